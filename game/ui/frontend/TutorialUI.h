#pragma once
// The controller of the tutorial's window: it hands the tutorial the two texts and the image
// table, hides the window's close button (the tutorial is left only through "quitButton", back to
// the main menu) and hides its own buttons while the tutorial's lock covers them. Until the
// player moves it, it keeps clear of what the lesson points at: the ground it marks, the
// element it frames, the building it shows. Wherever it stands, it is whole on the screen and
// clear of the building or trade window its lesson opens.
#include <utility>
#include <vector>

#include "system/String.h"
#include "ui/DialogHandle.h"
#include "ui/DialogController.h"

class TutorialStep;
namespace Volume { struct Rectangle; }
namespace UI {
struct Rect;
class Element;
class UserInterface;
class ButtonElement;
class TableElement;
class TextElement;
class StringTable;
}  // namespace UI

namespace TutorialUILimits {
constexpr int32 NextButtonId = 1400;
constexpr int32 QuitButtonId = 1401;
// Units the window keeps between itself and what the lesson points at.
constexpr int32 TargetClearance = 8;
// Units between the window and a building's or trade window that it makes room for.
constexpr int32 RoomGap = 8;
// The narrowest it becomes to make that room.
constexpr int32 NarrowestWidth = 240;
}  // namespace TutorialUILimits

class TutorialUI : public UI::DialogController {
    OBJECT_TYPE(TutorialUI)

    void OnCreated() override;
    void OnUpdateLayout() override;
    void OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) override;

    // What a running lesson shows, in interface units, for the boxes that follow the pointer to
    // keep clear of: the lesson's window and what its pointers show (an arrow, a frame, the
    // building under an arrow). Empty outside the lessons.
    static void GatherLessonRects(UI::UserInterface& ui, std::vector<Volume::Rectangle>& out);

    // The step's texts (a text whose string is not valid is hidden) and its pictures.
    void ShowStep(const TutorialStep* step);
    // Why what the player just did does not count: the text of key in table, shown under the
    // step's words; an empty or unknown key hides it.
    void ShowWhy(const UI::StringTable* table, const System::String& key);
    // "Leave lessons": asks first (the lessons' town is not kept), then back to the main menu.
    void AskToLeave();
    void QuitToMenu();

    UI::TextElement* preText = nullptr;
    UI::TextElement* postText = nullptr;
    UI::TextElement* whyText = nullptr;
    UI::TableElement* imageTable = nullptr;
    UI::ButtonElement* nextButton = nullptr;
    UI::ButtonElement* quitButton = nullptr;

private:
    // The screen rectangles, in interface units, of what the lesson points at outside its window.
    void GatherTargets(std::vector<UI::Rect>& targets) const;
    // The screen rectangle, in interface units, of the ground the lesson marks for a building.
    static bool MarkedGround(UI::Rect& units);
    // The rectangles, in interface units, of the open building and trade windows a lesson opens.
    void GatherLessonWindows(std::vector<UI::Rect>& windows) const;
    // A building's or trade window opens over the middle of the screen, where it would hide the
    // lesson that asks for it: the first time it is seen over this window, it goes beside it.
    void MoveNewWindowsAside();
    // Where the window stands: at its own place (the right edge, or where the player moved it),
    // whole on the screen and clear of the lesson's building or trade window; at the right edge,
    // clear of the targets too if it can be.
    void Place();
    // While a building's window or a trade window is open that does not fit beside it (the
    // trade window on a small screen), the window and its texts narrow and grow taller, keeping
    // their right edge, so that the two stand side by side.
    void FitWidth();

    // The window's width as its dialog gives it, the width it has now, and the elements that span
    // it with the fixed widths the dialog gives them.
    int32 m_fullWidth = 0;
    int32 m_width = 0;
    std::vector<std::pair<UI::Element*, int32>> m_spans;
    // The building and trade windows seen already (each moved aside once at most: where the
    // player puts one afterwards is the player's).
    std::vector<UI::DialogHandle> m_seenWindows;
};
