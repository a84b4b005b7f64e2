#pragma once
// The controller of the tutorial's window: it hands the tutorial the two texts and the image
// table, hides the window's close button (the tutorial is left only through "quitButton", back to
// the main menu) and hides its own buttons while the tutorial's lock covers them.
#include "ui/DialogController.h"

class TutorialStep;
namespace UI {
class ButtonElement;
class TableElement;
class TextElement;
}  // namespace UI

namespace TutorialUILimits {
constexpr int32 NextButtonId = 1400;
constexpr int32 QuitButtonId = 1401;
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
};
