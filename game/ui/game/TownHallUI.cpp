#include "game/ui/game/TownHallUI.h"

#include <algorithm>
#include <cmath>

#include "game/citizen/CitizenComponent.h"
#include "game/citizen/CitizenDescription.h"
#include "game/data/Profession.h"
#include "game/data/ProfessionList.h"
#include "game/entity/ComponentEntity.h"
#include "game/data/Calendar.h"
#include "game/session/GameLoop.h"
#include "game/town/TownRegistry.h"
#include "game/ui/game/PlayerLink.h"
#include "game/ui/game/StatusBarUI.h"
#include "game/work/WorkPlaceComponent.h"
#include "io/Serializer.h"
#include "ui/ContainerElements.h"
#include "ui/ControlElements.h"
#include "ui/Dialog.h"
#include "ui/DialogInstance.h"
#include "ui/NumberEditElement.h"
#include "ui/NumberElement.h"
#include "ui/SpinnerElement.h"
#include "ui/TextElements.h"
#include "ui/UIConstants.h"

OBJECT_REGISTER(TownHallUI, "UI::DialogController");

namespace {
constexpr int32 CloseId = 6499;
constexpr int32 SpinnerFirstId = 6502;
constexpr int32 ButtonFirstId = 6553;
// The spinner ids end where the buttons' begin.
constexpr int32 MaxRows = ButtonFirstId - SpinnerFirstId;

GameLoop* Game() { return GameLoop::GetRunning(); }

bool IsAdult(const CitizenComponent& c) {
    const CitizenDescription* d = c.GetCitizenDescription();
    return d && c.age >= d->adultAge;
}
}  // namespace

void TownHallUI::OnCreated() {
    UI::DialogInstance* w = GetWindow();
    GameLoop* game = Game();
    if (!w || !game) return;
    m_tabs = w->FindElement<UI::TabElement>("tabs");
    if (auto* close = w->FindElement<UI::ButtonElement>("buttonClose")) close->SetElementId(CloseId);
    m_hearts.Bind(w->FindElement("groupHearts"));
    m_stars.Bind(w->FindElement("groupStars"));

    m_rows.clear();
    auto* table = w->FindElement<UI::TableElement>("tableProfessions");
    ProfessionList* list = game->GetProfessions();
    if (!table || !list || table->ChildCount() == 0 || !table->Child(0)) return;
    const UI::ElementDescription* rowTemplate = table->Child(0)->GetDescription();
    const int32 n = std::min(list->GetCount(), MaxRows);
    table->RemoveChildren();
    table->SetSize(n, 1);
    for (int32 i = 0; i < n; ++i) {
        UI::Element* element = UI::Dialog::CreateElement(w, rowTemplate);
        table->SetChild(element, i, 0);
        Row row;
        row.profession = list->Get(i);
        if (element) {
            row.label = Object::Cast<UI::LabelElement>(element->Child(0));
            row.spinner = Object::Cast<UI::SpinnerElement>(element->Child(1));
            row.placesNumber = Object::Cast<UI::NumberElement>(element->Child(2));
            row.workPlacesNumber = Object::Cast<UI::NumberElement>(element->Child(3));
            row.button = Object::Cast<UI::ButtonElement>(element->Child(4));
        }
        const Profession* p = row.profession;
        if (row.label && p) {
            row.label->SetText(UI::String(p->GetStringTable(), p->GetNameKey()));
            row.label->SetSprite(UI::Sprite(p->GetSpriteSheet(), p->GetNameKey().c_str()));
            row.label->SetTooltip(UI::String(p->GetStringTable(), p->GetTooltipKey()));
        }
        if (row.spinner) row.spinner->SetElementId(SpinnerFirstId + i);
        if (row.button) row.button->SetElementId(ButtonFirstId + i);
        m_rows.push_back(row);
    }
}

TownHallUI::Overview TownHallUI::Count() const {
    Overview o;
    GameLoop* game = Game();
    TownRegistry* town = game ? game->GetTownRegistry() : nullptr;
    if (!town) return o;
    o.homes = town->CountResidences();
    int32 clothed = 0, educated = 0;
    for (int32 i = 0; i < town->CountCitizens(); ++i) {
        const CitizenComponent& c = *town->GetCitizen(i);
        ++o.citizens;
        const bool school = c.GetSchool() != nullptr;
        if (school) ++o.students;
        if (IsAdult(c) && !school) {
            ++o.adults;
            // A couple is one family: counted by its partner of sex 0.
            if (!c.partner || c.sex == 0) ++o.families;
            const CitizenDescription* d = c.GetCitizenDescription();
            if (d && c.lessons >= d->requiredLessons) ++educated;
        }
        if (!IsAdult(c) && !school) ++o.children;
        if (c.clothingKind != 0) ++clothed;
    }
    o.clothedPercent = o.citizens > 0 ? static_cast<int32>(double(clothed) * 100.0 / o.citizens + 0.5) : 0;
    o.educatedPercent = o.adults > 0 ? static_cast<int32>(double(educated) / o.adults * 100.0 + 0.5) : 0;
    return o;
}

void TownHallUI::RefreshOverview() {
    UI::DialogInstance* w = GetWindow();
    GameLoop* game = Game();
    if (!w || !game) return;
    const Overview o = Count();
    auto number = [&](const char* name, int32 v) {
        if (auto* e = w->FindElement<UI::NumberElement>(name)) e->SetValue(v);
    };
    auto percent = [&](const char* name, int32 v) {
        if (auto* e = w->FindElement<UI::TextElement>(name)) e->SetParameter(0, System::String::Format("%i", v));
    };
    if (Calendar* calendar = game->GetCalendar()) {
        number("numberYear", calendar->GetYear());
        if (auto* month = w->FindElement<UI::TextElement>("textMonth"))
            month->SetText(UI::String(month->GetStringTable(), StatusBarUI::MonthIndex(calendar->GetTime().AsSeconds())));
    }
    number("numberHomes", o.homes);
    number("numberFamily", o.families);
    number("numberCitizens", o.citizens);
    number("numberAdults", o.adults);
    number("numberStudents", o.students);
    number("numberChildren", o.children);
    percent("percentClothed", o.clothedPercent);
    percent("percentEducated", o.educatedPercent);

    TownRegistry* town = game->GetTownRegistry();
    const int32 n = town ? town->CountCitizens() : 0;
    const CitizenDescription* first = n > 0 ? town->GetCitizen(0)->GetCitizenDescription() : nullptr;
    if (!first) {
        m_hearts.SetValue(0.0f, 1.0f);
        m_stars.SetValue(0.0f, 1.0f);
        return;
    }
    float health = 0.0f, happiness = 0.0f;
    for (int32 i = 0; i < n; ++i) {
        health += town->GetCitizen(i)->health;
        happiness += town->GetCitizen(i)->happiness;
    }
    m_hearts.SetValue(health / float(n), first->maxHealth);
    m_stars.SetValue(happiness / float(n), first->maxHappiness);
}

void TownHallUI::RefreshProfessions() {
    GameLoop* game = Game();
    TownRegistry* town = game ? game->GetTownRegistry() : nullptr;
    if (!town) return;
    for (Row& row : m_rows) {
        row.members = 0;
        row.places = 0;
        row.workPlaces.clear();
        for (int32 k = 0; k < town->CountWorkPlaces(row.profession); ++k) {
            ComponentEntity* place = town->GetWorkPlace(row.profession, k);
            if (!place) continue;
            row.workPlaces.push_back(place);
            auto* work = place->GetComponent<WorkPlaceComponent>();
            if (work && work->enabled) row.places += work->GetWorkerSlots();
        }
        if (row.placesNumber) row.placesNumber->SetValue(row.places);
        if (row.workPlacesNumber) row.workPlacesNumber->SetValue(static_cast<int32>(row.workPlaces.size()));
        if (row.button) row.button->Enable(!row.workPlaces.empty());
    }
    for (int32 i = 0; i < town->CountCitizens(); ++i) {
        const CitizenComponent& c = *town->GetCitizen(i);
        if (!IsAdult(c) || c.GetSchool()) continue;
        for (Row& row : m_rows)
            if (row.profession == c.profession) {
                ++row.members;
                break;
            }
    }
    const int32 general = m_rows.empty() ? 0 : m_rows[0].members;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        Row& row = m_rows[i];
        if (!row.spinner || row.spinner->IsActive()) continue;
        if (i == 0) row.spinner->SetRange(row.members, row.members);
        else row.spinner->SetRange(0, row.members + general);
        row.spinner->SetValue(row.members);
    }
}

void TownHallUI::OnUpdate(float) { RefreshProfessions(); }

void TownHallUI::OnUpdateLayout() { RefreshOverview(); }

ComponentEntity* TownHallUI::NextWorkPlace(int32 r) {
    if (r < 0 || r >= GetRowCount() || m_rows[size_t(r)].workPlaces.empty()) return nullptr;
    const int32 count = static_cast<int32>(m_rows[size_t(r)].workPlaces.size());
    // The cursor is shared by rows of different lengths: wrap whenever it is not below this
    // row's count, not only at it.
    ++m_cursor;
    if (m_cursor < 0 || m_cursor >= count) m_cursor = 0;
    return m_rows[size_t(r)].workPlaces[size_t(m_cursor)];
}

void TownHallUI::SetMembers(int32 r, int32 value) {
    GameLoop* game = Game();
    TownRegistry* town = game ? game->GetTownRegistry() : nullptr;
    if (!town || r <= 0 || r >= GetRowCount()) return;   // the general trade is what is left over
    Row& row = m_rows[size_t(r)];
    const int32 general = m_rows[0].members;
    const int32 v = std::clamp(value, 0, row.members + general);
    for (int32 k = row.members; k < v; ++k)
        if (!town->AssignWorkerForProfession(row.profession)) break;
    for (int32 k = v; k < row.members; ++k) town->ReleaseWorkerOfProfession(row.profession);
    RefreshProfessions();
}

void TownHallUI::OnElementEvent(UI::Element*, int32 type, int32 id, int32 a, int32, int32, void*) {
    const int32 n = GetRowCount();
    if (type == UI::EventClick && id == CloseId) {
        GetWindow()->Close();
    } else if (type == UI::EventClick && id >= ButtonFirstId && id < ButtonFirstId + n) {
        if (ComponentEntity* place = NextWorkPlace(id - ButtonFirstId)) PlayerLink::ShowEntity(GetWindow(), place);
    } else if (type == UI::EventSpinner && id >= SpinnerFirstId && id < SpinnerFirstId + n) {
        SetMembers(id - SpinnerFirstId, a);
    }
}

void TownHallUI::OnSerializeSettings(IO::Stream& stream) {
    IO::Serializer s(stream, 1);
    // The page, then the choices of the stock, inventory and graph pages (kept as they are read
    // until those pages are shown here).
    int32 tab = m_tabs ? m_tabs->GetActiveTab() : 0;
    int32 production = 0, inventory = 0, sort = 0, time = 0, graph = 0;
    s.Serialize(tab, "tab");
    s.Serialize(production, "production");
    s.Serialize(inventory, "inventory");
    if (s.GetVersion() > 0) s.Serialize(sort, "sort");
    s.Serialize(time, "time");
    s.Serialize(graph, "graph");
    if (!s.IsReading() || s.HasFailed()) return;
    // A blob from a damaged settings file names pages the window may not have.
    if (m_tabs && tab >= 0 && tab < m_tabs->GetTabCount()) m_tabs->SetActiveTab(tab);
}
