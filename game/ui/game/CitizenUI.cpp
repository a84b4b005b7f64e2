/*
 * Fills a citizen's window from the citizen the window is attached to, and turns its button
 * presses into moves to other windows. OnCreated finds the elements once and gives the buttons the
 * ids OnElementEvent tests for. After that each layout update looks the citizen up again and
 * writes its current state into the elements, so no pointer to the citizen is kept in a field. The
 * one thing the panel owns beyond its window is the follow window, held through a handle and
 * closed along with the panel.
 */
#include "game/ui/game/CitizenUI.h"

#include "game/citizen/AttendanceComponent.h"
#include "game/citizen/CitizenAIComponent.h"
#include "game/citizen/CitizenComponent.h"
#include "game/citizen/CitizenDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/session/GameLoop.h"
#include "game/ui/game/FollowDialog.h"
#include "game/ui/game/PanelKit.h"
#include "game/ui/game/ToolUI.h"
#include "game/work/Work.h"
#include "game/work/WorkManager.h"
#include "object/ExternalFactory.h"
#include "ui/ControlElements.h"
#include "ui/Dialog.h"
#include "ui/UserInterface.h"
#include "ui/NumberElement.h"
#include "ui/TextElements.h"

OBJECT_REGISTER(CitizenUI, "UI::DialogController");

using PanelKit::FindInWindow;

namespace {
constexpr const char* FollowDialogPath = "Dialog/Follow.rsc";
}

// Looked up on each use; null when the window has no entity or the entity is no citizen, so
// callers test it first.
CitizenComponent* CitizenUI::Citizen() const {
    ComponentEntity* e = PanelKit::EntityOf(GetUserObject());
    return e ? e->GetComponent<CitizenComponent>() : nullptr;
}

void CitizenUI::OnCreated() {
    UI::DialogInstance* w = GetWindow();
    m_male = w->FindElement("imageMale");
    m_female = w->FindElement("imageFemale");
    m_age = FindInWindow<UI::NumberElement>(w, "numberAge");
    m_name = FindInWindow<UI::TextElement>(w, "textName");
    m_nameIs = FindInWindow<UI::TextElement>(w, "textNameIs");
    m_profession = FindInWindow<UI::TextElement>(w, "textProfession");
    m_educatedNo = w->FindElement("textEducatedNo");
    m_educatedYes = w->FindElement("textEducatedYes");
    m_clothing = FindInWindow<UI::TextElement>(w, "textClothing");
    m_tool = FindInWindow<UI::TextElement>(w, "textTool");
    m_action = FindInWindow<UI::TextElement>(w, "textAction");
    m_work = w->FindElement("buttonProfession");
    m_home = w->FindElement("buttonHome");
    // Presses arrive by id, so a button left without one here would do nothing in OnElementEvent.
    if (m_work) m_work->SetElementId(IdProfession);
    if (m_home) m_home->SetElementId(IdHome);
    if (UI::Element* follow = w->FindElement("buttonFollow")) follow->SetElementId(IdFollow);
    m_hearts.Bind(w->FindElement("groupHearts"));
    m_stars.Bind(w->FindElement("groupStars"));
}

void CitizenUI::OnClosed() {
    // The follow window may have been closed already, which leaves the handle empty and nothing to
    // close.
    if (UI::DialogInstance* follow = m_follow.Get())
        if (UI::UserInterface* ui = follow->GetInterface()) ui->CloseDialog(follow);
    m_follow.Reset();
}

// Having no tool outranks the rating. A citizen with tools but no description cannot be compared
// with the standard and gets entry 2.
int32 CitizenUI::ToolEntryOf(const CitizenComponent& c) {
    if (c.toolCount <= 0) return 0;
    const CitizenDescription* d = c.GetCitizenDescription();
    return d && c.toolRating == d->standardToolRating ? 1 : 2;
}

// A citizen without an AI is shown at leisure. One on OwnWork whose current job belongs to another
// profession gets entry 16 instead of its behaviour's own; if the job cannot be found, the
// behaviour stands.
int32 CitizenUI::ActivityOf(const CitizenComponent& c) {
    ComponentEntity* owner = c.GetOwner();
    auto* ai = owner ? owner->GetComponent<CitizenAIComponent>() : nullptr;
    int32 a = ai ? ai->GetCurrentBehaviour() : CitizenBehaviour::Leisure;
    if (a == CitizenBehaviour::OwnWork && c.GetCurrentJob() >= 0) {
        GameLoop* game = PanelKit::Game();
        WorkManager* work = game ? game->GetWorkManager() : nullptr;
        if (Work* job = work ? work->GetWork(c.GetCurrentJob()) : nullptr)
            if (job->GetProfession() != c.profession) a = ActivityOtherJob;
    }
    return a;
}

void CitizenUI::OnUpdateLayout() {
    CitizenComponent* c = Citizen();
    if (!c) return;
    const CitizenDescription* d = c->GetCitizenDescription();
    PanelKit::ShowIf(m_male, c->sex != 0);
    PanelKit::ShowIf(m_female, c->sex == 0);
    // Without a description there is no lesson count to reach, so the citizen counts as educated.
    const bool educated = d ? c->lessons >= d->requiredLessons : true;
    PanelKit::ShowIf(m_educatedNo, !educated);
    PanelKit::ShowIf(m_educatedYes, educated);
    if (m_name) m_name->SetParameter(0, c->name);
    if (m_nameIs) m_nameIs->SetParameter(0, c->name);
    // The window is the citizen's: its name heads it.
    if (auto* frame = static_cast<ToolUI*>(GetWindow()->GetController(ToolUI::GetStaticType())))
        if (frame->title && !c->name.IsEmpty()) frame->title->SetText(UI::String(c->name));
    // The shown age is five times the stored one, cut to a whole number: 3.5 is shown as 17.
    if (m_age) m_age->SetValue(static_cast<int32>(c->age * 5.0f));
    if (m_clothing) m_clothing->SetText(UI::String(m_clothing->GetStringTable(), c->clothingKind));
    if (m_tool) m_tool->SetText(UI::String(m_tool->GetStringTable(), ToolEntryOf(*c)));
    if (m_profession) m_profession->SetText(PanelKit::ProfessionName(PanelKit::ShownProfession(*c)));
    // Both meters need the description's maximum as their scale, so without one they keep what
    // they last showed.
    if (d) {
        m_hearts.SetValue(c->health, d->maxHealth);
        m_stars.SetValue(c->happiness, d->maxHappiness);
    }
    // Enabled on the same two conditions OnElementEvent can act on, a school or a workplace.
    PanelKit::EnableIf(m_work, c->workPlace != nullptr || c->GetSchool() != nullptr);
    PanelKit::EnableIf(m_home, c->home != nullptr);
    if (m_action) m_action->SetText(UI::String(m_action->GetStringTable(), ActivityOf(*c)));
}

void CitizenUI::OnElementEvent(UI::Element*, int32 type, int32 id, int32, int32, int32, void*) {
    if (type != 18) return;
    CitizenComponent* c = Citizen();
    // Handled before the host is asked for, since following needs the interface but no
    // EntityWindowHost.
    if (c && id == IdFollow) {
        Follow(*c);
        return;
    }
    EntityWindowHost* host = EntityWindowHost::Get();
    if (!c || !host) return;
    if (id == IdHome) {
        if (c->home) host->ShowEntity(GetWindow(), c->home);
    } else if (id == IdProfession) {
        // School comes before workplace, so a citizen with both is led to its school.
        if (c->GetSchool()) host->ShowEntity(GetWindow(), c->GetSchool()->GetOwner());
        else if (c->workPlace) host->ShowEntity(GetWindow(), c->workPlace);
    }
}

void CitizenUI::Follow(CitizenComponent& citizen) {
    UI::UserInterface* ui = GetWindow()->GetInterface();
    if (!ui) return;
    // Compares the citizen too: a press for the one already followed must not open its window
    // anew.
    if (auto* open = m_follow.Get<FollowDialog>(); open && open->GetCitizen() == &citizen) {
        ui->BringDialogToFront(open);
        return;
    }
    auto* dialog = Object::Cast<UI::Dialog>(Object::ExternalFactory::_singleton->FindOrLoad(System::String(FollowDialogPath)));
    m_follow.Reset(FollowDialog::Open(ui, dialog, this, &citizen));
    // The camera puts the citizen where this window may stand: the window moves beside it.
    if (m_follow) FollowDialog::StepAside(*GetWindow());
}
