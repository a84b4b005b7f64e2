/*
 * Runs two panels over the town's professions: one shows a single workplace's staffing, the other
 * lists every profession with its head count and job slots. Neither keeps its own record of who
 * works where. They recount the town's eligible citizens on each refresh, write the numbers into
 * the elements, and send changes to the town registry or the workplace. Elements are looked up or
 * created first and given numeric ids, and the event handlers use those ids to find the action or
 * row. Both panels can also step through citizens and ask the window host to show the chosen one.
 */
#include "game/ui/game/WorkPlaceUI.h"

#include <algorithm>

#include "game/citizen/CitizenComponent.h"
#include "game/data/Profession.h"
#include "game/data/ProfessionList.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/session/GameLoop.h"
#include "game/tools/BuildComponent.h"
#include "game/town/InteractComponent.h"
#include "game/town/TownRegistry.h"
#include "game/ui/game/PanelKit.h"
#include "game/work/WorkComponent.h"
#include "game/work/WorkPlaceComponent.h"
#include "system/Filename.h"
#include "ui/ContainerElements.h"
#include "ui/ControlElements.h"
#include "ui/ElementDescription.h"
#include "ui/NumberEditElement.h"
#include "ui/NumberElement.h"
#include "ui/SpinnerElement.h"
#include "ui/TextElements.h"
#include "ui/UserInterface.h"

OBJECT_REGISTER(WorkPlaceUI, "UI::DialogController");
OBJECT_REGISTER(ProfessionUI, "UI::DialogController");

using PanelKit::Find;

namespace {
// Returns null while there is no game, so callers check the list before reading from it.
ProfessionList* Professions() {
    GameLoop* game = PanelKit::Game();
    return game ? game->GetProfessions() : nullptr;
}
}  // namespace

// Looks up the panel's elements once and keeps the pointers. An element the layout lacks stays
// null and is skipped later, so a layout may leave parts out.
void WorkPlaceUI::OnCreated() {
    UI::Element* scope = PanelKit::Scope(*this);
    m_count = Find<UI::LabelElement>(scope, "workPlaceCount");
    m_icon = Find<UI::ImageElement>(scope, "workPlaceIcon");
    m_max = Find<UI::TextElement>(scope, "maxCount");
    m_workerUp = scope ? scope->FindElement("workerCountUp") : nullptr;
    m_workerDown = scope ? scope->FindElement("workerCountDown") : nullptr;
    m_jobUp = scope ? scope->FindElement("jobCountUp") : nullptr;
    m_jobDown = scope ? scope->FindElement("jobCountDown") : nullptr;
    // The ids set here are the ones OnElementEvent switches on; a button without its id would do
    // nothing.
    if (m_workerUp) m_workerUp->SetElementId(IdWorkerUp);
    if (m_workerDown) m_workerDown->SetElementId(IdWorkerDown);
    if (m_jobUp) m_jobUp->SetElementId(IdJobUp);
    if (m_jobDown) m_jobDown->SetElementId(IdJobDown);
    if (UI::Element* next = scope ? scope->FindElement("workPlaceButton") : nullptr) next->SetElementId(IdNextWorker);
    ComponentEntity* e = PanelKit::EntityOf(GetUserObject());
    // The flag comes from the entity's template, so an entity without a template or work
    // description counts as not adjustable. This is only the starting state: OnUpdateLayout
    // decides again and also allows construction sites.
    const WorkDescription* d = e && e->GetTemplate() ? e->GetTemplate()->FindDescription<WorkDescription>() : nullptr;
    if (!d || !d->panelFlag) {
        PanelKit::ShowIf(m_jobUp, false);
        PanelKit::ShowIf(m_jobDown, false);
    }
}

// Refreshes the whole panel from the entity's current components. The container is hidden while
// the entity has no workplace or no profession, and is shown again once it has one.
void WorkPlaceUI::OnUpdateLayout() {
    ComponentEntity* e = PanelKit::EntityOf(GetUserObject());
    auto* w = e ? e->GetComponent<WorkPlaceComponent>() : nullptr;
    const Profession* p = w ? w->profession : nullptr;
    UI::Element* container = GetContainer();
    if (!p) {
        PanelKit::ShowIf(container, false);
        return;
    }
    PanelKit::ShowIf(container, true);
    auto* k = e->GetComponent<WorkComponent>();
    const WorkDescription* d = e->GetTemplate() ? e->GetTemplate()->FindDescription<WorkDescription>() : nullptr;
    ProfessionList* list = Professions();
    // A construction site is recognised by two things together: its workplace uses the list's
    // construction profession and the entity has a BuildComponent. Its slots can be adjusted even
    // when the template's flag is off.
    const bool building = list && p == list->GetConstruction() && e->GetComponent<BuildComponent>();
    const bool adjustable = (d && d->panelFlag) || building;
    PanelKit::ShowIf(m_jobUp, adjustable);
    PanelKit::ShowIf(m_jobDown, adjustable);
    if (m_count) {
        // A picture taller than the count's line would lie over the lines below it.
        if (m_icon) m_icon->SetSprite(PanelKit::ProfessionSprite(p));
        else m_count->SetSprite(PanelKit::ProfessionSprite(p));
        m_count->SetParameter(0, PanelKit::Int(w->GetWorkerCount()));
        m_count->SetParameter(1, PanelKit::Int(w->GetWorkerSlots()));
    }
    // One pass over the town counts both the citizens already in this profession and those in the
    // general one. The general count is the pool a new worker is drawn from, so adding needs it
    // above zero, while releasing needs someone in the trade anywhere in town, not just at this
    // place.
    int32 inTrade = 0, general = 0;
    if (TownRegistry* town = PanelKit::Town()) {
        const Profession* g = list ? list->GetGeneral() : nullptr;
        for (int32 i = 0; i < town->CountCitizens(); ++i) {
            const CitizenComponent* c = town->GetCitizen(i);
            if (!c || !PanelKit::IsEligible(*c)) continue;
            if (c->profession == p) ++inTrade;
            if (g && c->profession == g) ++general;
        }
    }
    if (m_max) m_max->SetParameter(0, PanelKit::Int(inTrade));
    PanelKit::EnableIf(m_workerUp, general > 0);
    PanelKit::EnableIf(m_workerDown, inTrade > 0);
    int32 m = 0;
    if (k) {
        m = k->GetCachedMaxWorkers();
        // A cached maximum of 0 is taken as not yet worked out, so it is computed here and stored
        // for later passes.
        if (m == 0) {
            m = k->ComputeMaxWorkers();
            k->SetMaxWorkers(m);
        }
    }
    // Without a work description the limits fall back to 1 and 100.
    const int32 highest = d ? d->highestCount : 100;
    const int32 lowest = d ? d->lowestCount : 1;
    if (building) {
        // A site cannot take more workers than it has build points. With a highest count of 8 and
        // 5 build points, top is 5, and the up button goes dead once the maximum reaches 5. The
        // lower limit for a site is 1, whatever the description says.
        int32 top = highest;
        if (auto* interact = e->GetComponent<InteractComponent>())
            top = std::min(top, interact->CountPoints(InteractDescription::Build));
        PanelKit::EnableIf(m_jobUp, m < top);
        PanelKit::EnableIf(m_jobDown, m > 1);
    } else {
        PanelKit::EnableIf(m_jobUp, m < highest);
        PanelKit::EnableIf(m_jobDown, m > lowest);
    }
}

// Steps to the next worker and wraps to the first: with 3 workers, 1 gives 2 and 2 gives 0. A
// negative result also becomes 0. With no workers it still returns 0, so the caller must check the
// count before indexing.
int32 WorkPlaceUI::NextCycleIndex(int32 index, int32 workers) {
    // Workers may have left since the last press: an index past them wraps as well.
    ++index;
    return index >= workers || index < 0 ? 0 : index;
}

void WorkPlaceUI::OnElementEvent(UI::Element* element, int32 type, int32 id, int32, int32, int32, void*) {
    if (type != 18) return;
    // A window can hold the panel twice (a site's page has its own): each answers its own buttons.
    const UI::Element* scope = PanelKit::Scope(*this);
    // Climbs from the element that raised the event until it meets this panel's scope. Running out
    // of parents means the event belongs to another panel; with no scope, every event is accepted.
    const UI::Element* from = element;
    while (from && from != scope) from = from->GetParent();
    if (scope && !from) return;
    ComponentEntity* e = PanelKit::EntityOf(GetUserObject());
    auto* w = e ? e->GetComponent<WorkPlaceComponent>() : nullptr;
    if (!w) return;
    TownRegistry* town = PanelKit::Town();
    switch (id) {
        case IdWorkerUp:
            // Hiring and releasing go through the town by profession, not by place, so this
            // workplace's own count need not change.
            if (town && w->profession) town->AssignWorkerForProfession(w->profession);
            break;
        case IdWorkerDown:
            if (town && w->profession) town->ReleaseWorkerOfProfession(w->profession);
            break;
        case IdJobUp: w->SetWorkerSlots(w->GetWorkerSlots() + 1); break;
        case IdJobDown: w->SetWorkerSlots(w->GetWorkerSlots() - 1); break;
        case IdNextWorker:
            if (w->GetWorkerCount() > 0) {
                // The index is stored even if the worker entry is null, so the next press moves on
                // past it.
                cycleIndex = NextCycleIndex(cycleIndex, w->GetWorkerCount());
                CitizenComponent* worker = w->workers[static_cast<size_t>(cycleIndex)];
                if (EntityWindowHost* host = EntityWindowHost::Get(); host && worker)
                    host->ShowEntity(GetWindow(), worker->GetOwner());
            }
            break;
        default: break;
    }
}

// ---- ProfessionUI ---------------------------------------------------------------------------

void ProfessionUI::OnOpened() {
    // Rebuilds the table from the profession list. The vectors filled here run parallel, with one
    // entry per profession in list order, and the index map leads back from a profession to its
    // position. They must be resized together, since the rest of the class uses one index for all
    // of them.
    ProfessionList* list = Professions();
    UI::Element* scope = PanelKit::Scope(*this);
    auto* table = Find<UI::TableElement>(scope, "professionTable");
    m_professions.clear();
    if (list)
        for (int32 i = 0; i < list->GetCount(); ++i) m_professions.push_back(list->Get(i));
    const int32 n = static_cast<int32>(m_professions.size());
    counts.assign(static_cast<size_t>(n), 0);
    edits.assign(static_cast<size_t>(n), nullptr);
    spinners.assign(static_cast<size_t>(n), nullptr);
    jobs.assign(static_cast<size_t>(n), nullptr);
    index.clear();
    if (table && table->GetRowTemplate() && n > 0) {
        const int32 columns = std::max(1, table->GetColumnCount());
        // Rounds the row count up so every profession gets a cell: 10 professions in 3 columns
        // give (10 + 2) / 3 = 4 rows.
        table->SetSize((n + columns - 1) / columns, columns);
        const int32 rows = std::max(1, table->GetRowCount());
        for (int32 j = 0; j < n; ++j) {
            UI::Element* cell = table->GetRowTemplate()->CreateInstance(GetWindow());
            // Cells fill down each column before moving right. With 4 rows, entry 5 lands in row
            // 1, column 1.
            table->SetChild(cell, j % rows, j / rows);
            const Profession* p = m_professions[static_cast<size_t>(j)];
            // The parts of a cell are found by child position, so the order of children in the row
            // template matters. A missing child or one of another type leaves its vector entry
            // null, and the later loops skip it.
            if (auto* label = cell->ChildCount() > 0 ? Object::Cast<UI::LabelElement>(
                                                           static_cast<Object::Base*>(cell->Child(0)))
                                                     : nullptr) {
                label->SetText(PanelKit::ProfessionName(p));
                label->SetSprite(PanelKit::ProfessionSprite(p));
                label->SetTooltip(UI::String(p->GetStringTable(), p->GetTooltipKey()));
            }
            if (cell->ChildCount() > 1)
                if (auto* spinner = Object::Cast<UI::SpinnerElement>(static_cast<Object::Base*>(cell->Child(1)))) {
                    spinner->SetName(System::Filename::GetPathIdentifer(p->GetPath()));
                    // The row number is added to the base id, and OnElementEvent subtracts it
                    // again to find the row.
                    spinner->SetElementId(IdSpinner + j);
                    // The spinner's inner edit field is kept as well, because that is what Refresh
                    // compares with the focused element and what SpinnerChanged reads.
                    edits[static_cast<size_t>(j)] = spinner->GetField();
                    spinners[static_cast<size_t>(j)] = spinner;
                }
            if (cell->ChildCount() > 3)
                jobs[static_cast<size_t>(j)] =
                    Object::Cast<UI::NumberElement>(static_cast<Object::Base*>(cell->Child(3)));
            if (cell->ChildCount() > 4) cell->Child(4)->SetElementId(IdCycle + j);
            if (list && p == list->GetGeneral()) {
                if (cell->ChildCount() > 2) cell->Child(2)->Hide(true);
                if (cell->ChildCount() > 3) cell->Child(3)->Hide(true);
            }
            index[p] = j;
        }
    }
    Refresh();
}

void ProfessionUI::OnUpdate(float) { Refresh(); }

void ProfessionUI::Refresh() {
    std::fill(counts.begin(), counts.end(), 0);
    TownRegistry* town = PanelKit::Town();
    // The empty check also protects the reads of counts[0] below.
    if (!town || counts.empty()) return;
    for (int32 i = 0; i < town->CountCitizens(); ++i) {
        const CitizenComponent* c = town->GetCitizen(i);
        if (!c || !PanelKit::IsEligible(*c)) continue;
        // Citizens whose profession is not in the table are left out of the counts.
        auto it = index.find(c->profession);
        if (it != index.end()) ++counts[static_cast<size_t>(it->second)];
    }
    const UI::Element* typing = GetWindow()->GetInterface() ? GetWindow()->GetInterface()->GetFocus() : nullptr;
    for (size_t i = 0; i < edits.size(); ++i) {
        UI::NumberEditElement* edit = edits[i];
        if (!edit) continue;
        // Entry 0 is treated as the pool the other rows draw from, so the profession list must
        // keep that profession first. Its own range is pinned to its count. Any other row can grow
        // by the whole pool: with 4 in the pool and 3 in the trade, its range is 0 to 7.
        const int32 lowest = i == 0 ? counts[0] : 0;
        const int32 highest = i == 0 ? counts[0] : counts[i] + counts[0];
        // The count being typed is left alone until it is committed: setting a range or a value
        // rewrites the field's text.
        if (edit == typing) continue;
        if (UI::SpinnerElement* spinner = spinners[i]) {
            // The range goes first so that the new count already fits when it is set, and it is
            // only touched when a limit has changed.
            if (spinner->GetMinimum() != lowest || spinner->GetMaximum() != highest) spinner->SetRange(lowest, highest);
            spinner->SetValue(counts[i]);
        } else {
            if (edit->GetMinimum() != lowest || edit->GetMaximum() != highest) edit->SetRange(lowest, highest);
            edit->SetValue(counts[i]);
        }
    }
    for (size_t i = 0; i < jobs.size(); ++i) {
        if (!jobs[i]) continue;
        const Profession* p = m_professions[i];
        int32 slots = 0;
        for (int32 k = 0; k < town->CountWorkPlaces(p); ++k) {
            ComponentEntity* place = town->GetWorkPlace(p, k);
            auto* w = place ? place->GetComponent<WorkPlaceComponent>() : nullptr;
            // Disabled workplaces add no slots to the total.
            if (w && w->enabled) slots += w->GetWorkerSlots();
        }
        jobs[i]->SetValue(slots);
    }
}

// Turns the entered number into single assignments or releases. Going from 3 to 5 runs the first
// loop twice and the second not at all; going from 3 to 1 does the reverse. The final Refresh
// recounts the citizens, so the table follows what the town really did.
void ProfessionUI::SpinnerChanged(int32 i) {
    TownRegistry* town = PanelKit::Town();
    UI::NumberEditElement* edit = edits[static_cast<size_t>(i)];
    if (!town || !edit) return;
    const Profession* p = m_professions[static_cast<size_t>(i)];
    const int32 v = edit->GetValue();
    const int32 c = counts[static_cast<size_t>(i)];
    for (int32 k = c; k < v; ++k) town->AssignWorkerForProfession(p);
    for (int32 k = v; k < c; ++k) town->ReleaseWorkerOfProfession(p);
    Refresh();
}

// Looks for the next eligible citizen of the profession, starting just after the last position
// reached. That position is an index into all the town's citizens and is shared by every row, so
// switching rows carries on from the same place.
void ProfessionUI::Cycle(int32 i) {
    TownRegistry* town = PanelKit::Town();
    if (!town) return;
    const Profession* p = m_professions[static_cast<size_t>(i)];
    const int32 n = town->CountCitizens();
    int32 eligible = 0;
    for (int32 k = 0; k < n; ++k)
        if (town->GetCitizen(k) && PanelKit::IsEligible(*town->GetCitizen(k))) ++eligible;
    // Leaving here with nobody eligible also guarantees that n is above zero for the modulo below.
    if (eligible == 0) return;
    ++cycleIndex;
    // Wraps at the end of the list, and also covers a town that has shrunk since the last search.
    if (cycleIndex < 0 || cycleIndex >= n) cycleIndex = 0;
    CitizenComponent* found = nullptr;
    for (int32 examined = 0; examined < eligible + 1; ++examined) {
        // The first pass looks at the position already advanced above; only later passes step on.
        if (examined > 0) cycleIndex = (cycleIndex + 1) % n;
        CitizenComponent* c = town->GetCitizen(cycleIndex);
        if (c && PanelKit::IsEligible(*c) && c->profession == p) {
            found = c;
            break;
        }
    }
    if (found)
        if (EntityWindowHost* host = EntityWindowHost::Get()) host->ShowEntity(GetWindow(), found->GetOwner());
}

void ProfessionUI::OnElementEvent(UI::Element*, int32 type, int32 id, int32, int32, int32, void*) {
    const int32 n = static_cast<int32>(m_professions.size());
    // Ids are checked against the current number of professions, so the row passed on is always a
    // valid index into the vectors.
    if (type == 21 && id >= IdSpinner && id < IdSpinner + n) SpinnerChanged(id - IdSpinner);
    else if (type == 18 && id >= IdCycle && id < IdCycle + n) Cycle(id - IdCycle);
}
