#pragma once
// Two read-only windows of the front end: every achievement with the awarded ones starred and
// the share awarded, and the goals of the scenario being played with their marks. Rows are built
// once when the window opens; the marks follow the live state on every layout pass.
#include <vector>

#include "ui/DialogInstance.h"

namespace UI {
class ImageElement;
class TextElement;
}  // namespace UI

namespace AchievementDialogLimits {
constexpr int32 OkButtonId = 100;
constexpr int32 CancelInput = 8;
constexpr uint32 AwardedIconColour = 0xFFE0E0E0;
constexpr uint32 OpenIconColour = 0xFF303030;
constexpr uint32 AwardedTextColour = 0xFFC0C0C0;
constexpr uint32 OpenTextColour = 0xFFB0B0B0;
}  // namespace AchievementDialogLimits

class AchievementDialog : public UI::DialogInstance {
    OBJECT_TYPE(AchievementDialog)

    AchievementDialog() = default;
    AchievementDialog(UI::UserInterface* ui, const UI::Dialog* dialog) : UI::DialogInstance(ui, dialog) {}

    void OnOpened() override;
    void OnUpdateLayout() override;
    void OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) override;

    // The share awarded, to the nearest whole percent (halves up); 0 with no achievements.
    static int32 Percentage(int32 awarded, int32 count);

    struct Row {
        UI::ImageElement* icon = nullptr;
        UI::ImageElement* star = nullptr;
        UI::TextElement* title = nullptr;
        UI::TextElement* description = nullptr;
    };
    UI::TextElement* textComplete = nullptr;
    std::vector<Row> rows;
};

class GoalDialog : public UI::DialogInstance {
    OBJECT_TYPE(GoalDialog)

    GoalDialog() = default;
    GoalDialog(UI::UserInterface* ui, const UI::Dialog* dialog) : UI::DialogInstance(ui, dialog) {}

    void OnOpened() override;
    void OnUpdateLayout() override;
    void OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) override;

    struct Row {
        UI::ImageElement* complete = nullptr;
        UI::ImageElement* fail = nullptr;
        UI::TextElement* text = nullptr;
    };
    std::vector<Row> rows;
};
