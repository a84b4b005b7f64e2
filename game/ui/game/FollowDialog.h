#pragma once
// The small window that keeps the camera on one citizen and says what the citizen is doing.
//
// Contract:
// - One follow window at a time: opening one closes the one before, so the Player's follow flag
//   is set exactly while a follow window is open.
// - The opener (the citizen panel) holds it by UI::DialogHandle, which empties when it closes;
//   the window never reaches back into its opener.
// - The window never reads a citizen that left the world: OnEntityRemoved closes it at once,
//   and each frame it checks the citizen is still one of the town's before touching it.
#include "system/Types.h"
#include "ui/DialogHandle.h"
#include "ui/DialogInstance.h"

class CitizenComponent;
class ComponentEntity;
class Profession;
namespace UI { class ButtonElement; class TextElement; }

class FollowDialog : public UI::DialogInstance {
    OBJECT_TYPE(FollowDialog)

    FollowDialog() = default;
    FollowDialog(UI::UserInterface* ui, const UI::Dialog* dialog, UI::DialogController* owner,
                 CitizenComponent* citizen);

    // Builds and adds a follow window for the citizen, closing any other first. Null when
    // the resource or the citizen is missing.
    static FollowDialog* Open(UI::UserInterface* ui, const UI::Dialog* dialog, UI::DialogController* owner,
                              CitizenComponent* citizen);
    // The open follow window, if any.
    static FollowDialog* GetCurrent() { return s_current.Get<FollowDialog>(); }
    // An entity leaves the world: a window following it closes.
    static void OnEntityRemoved(const ComponentEntity* entity);
    // The camera holds the followed citizen at the middle of the screen: a window over that spot
    // (the citizen's own, where Follow was pressed) moves beside it, to the side it mostly lies
    // on, or to the side with more room when it does not fit there. False when it did not move.
    static bool StepAside(UI::DialogInstance& window);
    // The room the followed citizen's figure takes round the middle of the screen (interface
    // units) that StepAside keeps clear.
    static constexpr int32 ClearHalfWidth = 32;
    static constexpr int32 ClearAbove = 72;
    static constexpr int32 ClearBelow = 16;

    void OnOpened() override;
    void OnClosed() override;
    void OnUpdateLayout() override;
    void OnUpdate(float seconds) override;
    void OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) override;

    // Closes the window once; later calls do nothing.
    void CloseFollow();

    CitizenComponent* GetCitizen() const { return m_citizen; }
    UI::DialogController* GetOwner() const { return m_owner; }
    // What the action text shows: the citizen's behaviour, 16 for a job of another trade.
    int32 GetActionNumber() const;
    // The profession the window names: pupil, child or the citizen's own.
    const Profession* GetShownProfession() const;

private:
    bool CitizenStillLives() const;

    CitizenComponent* m_citizen = nullptr;
    UI::DialogController* m_owner = nullptr;   // not dereferenced: the opener holds a handle
    UI::TextElement* m_followText = nullptr;
    UI::TextElement* m_actionText = nullptr;
    bool m_closing = false;
    bool m_closeTakesCancel = false;

    static UI::DialogHandle s_current;
};
