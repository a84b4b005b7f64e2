#pragma once
// The panel of a citizen's window: who the citizen is and what it does, with buttons to its
// home, its school or workplace, and a window that follows it. It only reads the citizen.
#include "game/ui/game/RatingMeter.h"
#include "ui/DialogController.h"
#include "ui/DialogHandle.h"

class CitizenComponent;
namespace UI { class ButtonElement; class Element; class ImageElement; class NumberElement; class TextElement; }

class CitizenUI : public UI::DialogController {
    OBJECT_TYPE(CitizenUI)

    static constexpr int32 IdHome = 550;
    static constexpr int32 IdProfession = 551;
    static constexpr int32 IdFollow = 552;
    // The activity shown for a citizen working its own behaviour on another trade's job.
    static constexpr int32 ActivityOtherJob = 16;

    void OnCreated() override;
    void OnClosed() override;
    void OnUpdateLayout() override;
    void OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) override;

    // The follow window this panel opened, while it is open.
    UI::DialogInstance* GetFollowWindow() const { return m_follow.Get(); }

    // The entry of "textAction" the citizen is shown with.
    static int32 ActivityOf(const CitizenComponent& citizen);
    // The entry of "textTool": 0 no tool left, 1 a standard tool, 2 a lesser one.
    static int32 ToolEntryOf(const CitizenComponent& citizen);

private:
    CitizenComponent* Citizen() const;
    void Follow(CitizenComponent& citizen);

    UI::Element* m_male = nullptr;
    UI::Element* m_female = nullptr;
    UI::NumberElement* m_age = nullptr;
    UI::TextElement* m_name = nullptr;
    UI::TextElement* m_nameIs = nullptr;
    UI::TextElement* m_profession = nullptr;
    UI::Element* m_educatedNo = nullptr;
    UI::Element* m_educatedYes = nullptr;
    UI::TextElement* m_clothing = nullptr;
    UI::TextElement* m_tool = nullptr;
    UI::TextElement* m_action = nullptr;
    UI::Element* m_home = nullptr;
    UI::Element* m_work = nullptr;
    RatingMeter m_hearts;
    RatingMeter m_stars;
    // One follow window at a time: a press brings it forward or, for another citizen, replaces
    // it; the handle empties when the window closes by any means.
    UI::DialogHandle m_follow;
};
