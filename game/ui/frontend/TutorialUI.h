#pragma once
// The controller of the tutorial's window: it hands the tutorial the two texts and the image
// table, hides the window's close button (the tutorial is left only through "quitButton", back to
// the main menu) and hides its own buttons while the tutorial's lock covers them. Until the
// player moves it, it keeps clear of what the lesson points at: the ground it marks, the
// element it frames, the building it shows.
#include <vector>

#include "ui/DialogController.h"

class TutorialStep;
namespace UI {
struct Rect;
class ButtonElement;
class TableElement;
class TextElement;
}  // namespace UI

namespace TutorialUILimits {
constexpr int32 NextButtonId = 1400;
constexpr int32 QuitButtonId = 1401;
// Units the window keeps between itself and what the lesson points at.
constexpr int32 TargetClearance = 8;
}  // namespace TutorialUILimits

class TutorialUI : public UI::DialogController {
    OBJECT_TYPE(TutorialUI)

    void OnCreated() override;
    void OnUpdateLayout() override;
    void OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) override;

    // The step's texts (a text whose string is not valid is hidden) and its pictures.
    void ShowStep(const TutorialStep* step);
    void QuitToMenu();

    UI::TextElement* preText = nullptr;
    UI::TextElement* postText = nullptr;
    UI::TableElement* imageTable = nullptr;
    UI::ButtonElement* nextButton = nullptr;
    UI::ButtonElement* quitButton = nullptr;

private:
    // The screen rectangles, in interface units, of what the lesson points at outside its window.
    void GatherTargets(std::vector<UI::Rect>& targets) const;
    // Where the window stands while it is at its own place: clear of the targets if it can be.
    void KeepTargetsInSight();
};
