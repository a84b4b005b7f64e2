/*
 * Keeps the camera on one citizen while a small window names the citizen and its current action.
 * Open closes the window before it, stores the new one in s_current and hands it to the interface;
 * OnOpened then finds the elements and raises the player's follow flag. OnUpdate first decides
 * whether following may go on and only then moves the camera, while OnUpdateLayout refreshes the
 * texts. The class ends a window through CloseFollow, and OnClosed lowers the flag unless another
 * window has taken over.
 */
#include "game/ui/game/FollowDialog.h"

#include <algorithm>

#include "game/citizen/CitizenAIComponent.h"
#include "game/citizen/CitizenComponent.h"
#include "game/citizen/CitizenDescription.h"
#include "game/data/Profession.h"
#include "game/data/ProfessionList.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/session/GameCamera.h"
#include "game/session/GameLoop.h"
#include "game/town/TownRegistry.h"
#include "game/ui/game/GameUILimits.h"
#include "game/ui/game/PlayerLink.h"
#include "game/work/Work.h"
#include "game/work/WorkManager.h"
#include "input/Configuration.h"
#include "ui/ControlElements.h"
#include "ui/DialogInstance.h"
#include "ui/Element.h"
#include "ui/TextElements.h"
#include "ui/UIConstants.h"
#include "ui/UserInterface.h"

OBJECT_REGISTER(FollowDialog, "UI::DialogInstance");

UI::DialogHandle FollowDialog::s_current;

FollowDialog::FollowDialog(UI::UserInterface* ui, const UI::Dialog* dialog, UI::DialogController* owner,
                           CitizenComponent* citizen)
    : UI::DialogInstance(ui, dialog), m_citizen(citizen), m_owner(owner) {}

FollowDialog* FollowDialog::Open(UI::UserInterface* ui, const UI::Dialog* dialog, UI::DialogController* owner,
                                 CitizenComponent* citizen) {
    // The owner may be null, since it is only stored. The previous window must be closed before
    // s_current changes, because GetCurrent finds it through that handle.
    if (!ui || !dialog || !citizen) return nullptr;
    if (FollowDialog* previous = GetCurrent()) previous->CloseFollow();
    auto* window = new FollowDialog(ui, dialog, owner, citizen);
    // Set before AddDialog, so that a replaced window whose OnClosed runs late already sees its
    // successor and leaves the follow flag alone.
    s_current.Reset(window);
    ui->AddDialog(window);
    return window;
}

bool FollowDialog::StepAside(UI::DialogInstance& window) {
    UI::UserInterface* ui = window.GetInterface();
    UI::Element* root = window.GetRoot();
    if (!ui || !root) return false;
    const UI::Rect r = root->GetRect();
    const int32 width = ui->GetScreenUnitsWidth(), height = ui->GetScreenUnitsHeight();
    // The citizen stands on the middle of the screen: its figure and a little room round it.
    const int32 cx = width / 2, cy = height / 2;
    // On a screen of 800 by 600 units the centre is 400, 300, so the figure spans 368 to 432
    // across and 228 to 316 down.
    const UI::Rect figure{cx - ClearHalfWidth, cy - ClearAbove,
                          2 * ClearHalfWidth, ClearAbove + ClearBelow};
    // The comparisons are strict, so touching edges do not count as covering. A window that was
    // placed flush against the figure therefore stays put on a second call.
    const bool covers = r.x < figure.x + figure.width && figure.x < r.x + r.width && r.y < figure.y + figure.height &&
                        figure.y < r.y + r.height;
    if (!covers) return false;
    const int32 leftRoom = figure.x, rightRoom = width - (figure.x + figure.width);
    const bool leftFits = r.width <= leftRoom, rightFits = r.width <= rightRoom;
    const bool mostlyLeft = r.x + r.width / 2 < cx;
    // The side the window mostly lies on wins unless it fits only on the other. At width 801 the
    // rooms are 368 left and 369 right, so a window 369 wide that lies mostly left still goes
    // right.
    bool left = mostlyLeft ? (leftFits || !rightFits) : !(rightFits || !leftFits);
    // When it fits on neither side the larger room decides, and equal rooms give the left.
    if (!leftFits && !rightFits) left = leftRoom >= rightRoom;
    const int32 x = left ? figure.x - r.width : figure.x + figure.width;
    window.SetUpperLeft(x, r.y, true);
    return true;
}

// Reads the citizen's owner to compare it, so this must be called while the citizen component
// still exists.
void FollowDialog::OnEntityRemoved(const ComponentEntity* entity) {
    FollowDialog* window = GetCurrent();
    if (window && entity && window->m_citizen && window->m_citizen->GetOwner() == entity) window->CloseFollow();
}

bool FollowDialog::CitizenStillLives() const {
    if (!m_citizen) return false;
    // Without a running game or a town the citizen counts as gone, which makes OnUpdate close the
    // window.
    GameLoop* game = GameLoop::GetRunning();
    TownRegistry* town = game ? game->GetTownRegistry() : nullptr;
    if (!town) return false;
    // Compares pointers only: a citizen that died may already be gone from memory.
    for (int32 i = 0; i < town->CountCitizens(); ++i)
        if (town->GetCitizen(i) == m_citizen) return true;
    return false;
}

void FollowDialog::OnOpened() {
    if (auto* close = FindElement<UI::ButtonElement>("buttonClose")) {
        close->SetElementId(GameUI::FollowCloseId);
        m_closeTakesCancel = close->GetHotKeyInput() == GameUI::InputCancel;
    }
    m_followText = FindElement<UI::TextElement>("textFollow");
    m_actionText = FindElement<UI::TextElement>("textAction");
    // The name is filled in once here; parameter 1, the profession, is set again on each layout
    // because it can change while the window is open.
    if (m_followText && m_citizen) m_followText->SetParameter(0, m_citizen->name);
    // A window opened straight after another took over the flag; the earlier one cleared it.
    PlayerLink::SetFollowMode(true);
}

void FollowDialog::OnClosed() {
    // Only the window that steers lets go of the flag: a replaced window closing late must not
    // clear it under its successor.
    FollowDialog* current = GetCurrent();
    if (!current || current == this) PlayerLink::SetFollowMode(false);
}

const Profession* FollowDialog::GetShownProfession() const {
    if (!m_citizen) return nullptr;
    GameLoop* game = GameLoop::GetRunning();
    ProfessionList* list = game ? game->GetProfessions() : nullptr;
    const CitizenDescription* description = m_citizen->GetCitizenDescription();
    const bool adult = description && m_citizen->age >= description->adultAge;
    // School is tested before age, so an adult at school still shows as a pupil. A citizen without
    // a description is never taken for an adult and shows as a child.
    if (m_citizen->GetSchool()) return list ? list->GetPupil() : nullptr;
    if (adult) return m_citizen->profession;
    return list ? list->GetChild() : nullptr;
}

int32 FollowDialog::GetActionNumber() const {
    if (!m_citizen || !m_citizen->GetOwner()) return 0;
    auto* ai = m_citizen->GetOwner()->GetComponent<CitizenAIComponent>();
    int32 action = ai ? ai->GetCurrentBehaviour() : 0;
    // Only own work with a job assigned is looked at more closely. If the job cannot be found, the
    // plain behaviour number stays.
    if (action == CitizenBehaviour::OwnWork && m_citizen->currentJob >= 0) {
        GameLoop* game = GameLoop::GetRunning();
        WorkManager* work = game ? game->GetWorkManager() : nullptr;
        Work* job = work ? work->GetWork(m_citizen->currentJob) : nullptr;
        if (job && job->GetProfession() != m_citizen->profession) action = GameUI::ActionForeignJob;
    }
    return action;
}

void FollowDialog::OnUpdateLayout() {
    // A layout can come before OnUpdate has noticed a loss, so the citizen is checked here too;
    // the texts then keep their last content.
    if (m_closing || !CitizenStillLives()) return;
    if (m_followText) {
        const Profession* profession = GetShownProfession();
        m_followText->SetParameter(
            1, profession ? UI::String(profession->GetStringTable(), profession->GetNameKey()).ToString()
                          : System::String());
    }
    if (m_actionText) {
        // The number picks a string from the text's table, so it is held to 0 to 16: a behaviour
        // of 20 would show string 16.
        const int32 action = std::clamp(GetActionNumber(), 0, GameUI::ActionCount - 1);
        m_actionText->SetText(UI::String(m_actionText->GetStringTable(), action));
    }
}

void FollowDialog::OnUpdate(float seconds) {
    (void)seconds;
    if (m_closing) return;
    // Must come before anything below that reads m_citizen.
    if (!CitizenStillLives()) {
        CloseFollow();
        return;
    }
    // A flight takes the camera to a place the game wants seen: following would hold the camera
    // back every frame and the flight would never arrive, so the flight wins.
    if (PlayerLink::IsFlying()) {
        CloseFollow();
        return;
    }
    GameLoop* game = GameLoop::GetRunning();
    ComponentEntity* entity = m_citizen->GetOwner();
    auto* model = entity ? entity->GetComponent<ModelComponent>() : nullptr;
    if (game && game->GetCamera() && model) {
        const Math::Vector3 at = model->transform.GetTranslation();
        // Height is fixed at 0, so the point looked at follows the model across the ground but not
        // up or down.
        game->GetCamera()->SetLookAt(Math::Vector3(at.x, at.y, 0.0f));
    }
    // A close button bound to Cancel already got the press from the interface, which hands one
    // press to one window only; polling as well would close this window under another's press.
    if (m_closeTakesCancel) return;
    Input::Configuration* input = Input::Configuration::Get();
    UI::UserInterface* ui = GetInterface();
    // While the interface holds the keyboard, Cancel belongs to it and does not end the following.
    if (input && !(ui && ui->HoldsKeyboard()) && input->GetKeyMap().Pressed(0, GameUI::InputCancel)) CloseFollow();
}

void FollowDialog::OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) {
    if (type == UI::EventClick && id == GameUI::FollowCloseId) {
        CloseFollow();
        return;
    }
    UI::DialogInstance::OnElementEvent(element, type, id, a, b, c, data);
}

void FollowDialog::CloseFollow() {
    if (m_closing) return;
    // Set before CloseDialog, so that a call coming back in during the closing returns at once.
    m_closing = true;
    if (UI::UserInterface* ui = GetInterface()) ui->CloseDialog(this);
}
