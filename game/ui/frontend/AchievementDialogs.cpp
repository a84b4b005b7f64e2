/*
 * Fills the achievement window and the scenario goal window, with one table row for each entry.
 * OnOpened builds the rows and keeps pointers to their elements; OnUpdateLayout then brings the
 * marks, and for achievements the colours and the percentage, up to date. Position links the two
 * steps: row i stands for achievement or goal i. Achievements come from the manager singleton,
 * goals from the running game's scenario. Elements a layout lacks are null pointers, which are
 * skipped.
 */
#include "game/ui/frontend/AchievementDialogs.h"

#include "achievement/Achievement.h"
#include "achievement/AchievementInstance.h"
#include "achievement/AchievementManager.h"
#include "achievement/Goal.h"
#include "achievement/GoalInstance.h"
#include "game/session/GameLoop.h"
#include "ui/ContainerElements.h"
#include "ui/ControlElements.h"
#include "ui/Dialog.h"
#include "ui/ElementDescription.h"
#include "ui/Sprite.h"
#include "ui/String.h"
#include "ui/TextElements.h"
#include "ui/UIConstants.h"
#include "ui/UserInterface.h"

OBJECT_REGISTER(AchievementDialog, "UI::DialogInstance");
OBJECT_REGISTER(GoalDialog, "UI::DialogInstance");

namespace {
constexpr int32 EventClick = 18;

// Null if the row is missing, has no element of that name or has one of another type, so callers
// test the result before use.
template <class T>
T* In(UI::Element* row, std::string_view name) {
    return row ? Object::Cast<T>(row->FindElement(name)) : nullptr;
}

// A row from the dialog's first template, placed as row i of the table (null without either).
UI::Element* MakeRow(UI::DialogInstance& window, UI::TableElement* table, int32 i) {
    const UI::Dialog* dialog = window.GetDialog();
    const UI::ElementDescription* templ = dialog ? dialog->GetTemplate(0) : nullptr;
    if (!table || !templ) return nullptr;
    UI::Element* row = UI::Dialog::CreateElement(&window, templ);
    // Once SetChild has failed the pointer is no longer valid, so null is returned in its place.
    if (row && !table->SetChild(row, i)) return nullptr;   // the table deleted it
    return row;
}

// The first argument sets flags and the second clears them, so showing an element means clearing
// its hidden flag. Null is ignored.
void Show(UI::Element* e, bool shown) {
    if (e) e->SetFlagsOnOff(shown ? 0 : UI::FlagHidden, shown ? UI::FlagHidden : 0);
}
}  // namespace

// --- AchievementDialog ----------------------------------------------------------------------

int32 AchievementDialog::Percentage(int32 awarded, int32 count) {
    // No achievements listed: nothing to share out, so nothing is awarded.
    if (count <= 0) return 0;
    // The casts keep the division from being done in whole numbers, and adding 0.5 before cutting
    // off the fraction rounds to the nearest: 2 of 3 gives 66.67 + 0.5, so 67, and 1 of 3 gives
    // 33.
    return static_cast<int32>(static_cast<float>(awarded) / static_cast<float>(count) * 100.0f + 0.5f);
}

void AchievementDialog::OnOpened() {
    if (auto* ok = FindElement<UI::ButtonElement>("buttonOk")) {
        // OnElementEvent recognises the button by this id; without it a click would not close the
        // window.
        ok->SetElementId(AchievementDialogLimits::OkButtonId);
        ok->SetHotKeyInput(AchievementDialogLimits::CancelInput);
    }
    auto* table = FindElement<UI::TableElement>("tableAchievement");
    // The old pointers belong to rows of an earlier opening, so they are dropped before new ones
    // are added.
    rows.clear();
    if (auto* manager = Achievement::AchievementManager::_singleton) {
        for (int32 i = 0; i < manager->GetAchievementCount(); ++i) {
            UI::Element* element = MakeRow(*this, table, i);
            // Filled by position, so the order here has to follow the order of Row's fields.
            Row row{In<UI::ImageElement>(element, "imageIcon"), In<UI::ImageElement>(element, "imageStar"),
                    In<UI::TextElement>(element, "textTitle"), In<UI::TextElement>(element, "textDescription")};
            const Achievement::Achievement* a = manager->GetAchievement(i);
            if (row.icon && a) row.icon->SetSprite(UI::Sprite(a->GetSpriteSheet(), a->GetSpriteName().str()));
            Show(row.star, false);
            if (row.title && a) row.title->SetText(UI::String(a->GetStringTable(), a->GetTitle()));
            if (row.description && a) row.description->SetText(UI::String(a->GetStringTable(), a->GetDescription()));
            // Added even if the element or the achievement was null: a gap would shift the later
            // rows against their achievement index and lower the count the percentage is taken
            // from.
            rows.push_back(row);
        }
    }
    // Looked up without regard to the manager: with none there are no rows, and the text shows 0.
    textComplete = FindElement<UI::TextElement>("textComplete");
}

void AchievementDialog::OnUpdateLayout() {
    using namespace AchievementDialogLimits;
    auto* manager = Achievement::AchievementManager::_singleton;
    int32 awardedCount = 0;
    for (int32 i = 0; i < static_cast<int32>(rows.size()); ++i) {
        // Without a manager each row counts as not awarded.
        const bool awarded = manager && manager->IsAchievementAwarded(i);
        awardedCount += awarded ? 1 : 0;
        Row& row = rows[static_cast<size_t>(i)];
        // The star is only switched on here; OnOpened hid it once. The colours below are set
        // either way on each layout.
        if (awarded) Show(row.star, true);
        if (row.icon) row.icon->SetColor(System::Color(awarded ? AwardedIconColour : OpenIconColour));
        for (UI::TextElement* text : {row.title, row.description})
            if (text) text->SetColor(System::Color(awarded ? AwardedTextColour : OpenTextColour));
    }
    // The number of rows is the total, so the share refers to the achievements listed when the
    // window opened.
    if (textComplete)
        textComplete->SetParameter(0, System::String::Format("%i", Percentage(awardedCount, static_cast<int32>(rows.size()))));
}

void AchievementDialog::OnElementEvent(UI::Element*, int32 type, int32 id, int32, int32, int32, void*) {
    if (type == EventClick && id == AchievementDialogLimits::OkButtonId && GetInterface()) GetInterface()->CloseDialog(this);
}

// --- GoalDialog -----------------------------------------------------------------------------

namespace {
// Asked for anew on each use, since the game or its scenario may be gone while the window is still
// open.
Achievement::AchievementInstance* RunningScenario() {
    GameLoop* game = GameLoop::GetRunning();
    return game ? game->GetScenarioInstance() : nullptr;
}
}  // namespace

// Without a running scenario the table stays empty and the title is hidden, but the OK button
// still works.
void GoalDialog::OnOpened() {
    if (auto* ok = FindElement<UI::ButtonElement>("buttonOk")) ok->SetElementId(AchievementDialogLimits::OkButtonId);
    rows.clear();
    Achievement::AchievementInstance* instance = RunningScenario();
    if (instance) {
        auto* table = FindElement<UI::TableElement>("tableGoal");
        const Achievement::GoalList& goals = instance->GetGoalList();
        for (int32 i = 0; i < goals.GetGoalCount(); ++i) {
            UI::Element* element = MakeRow(*this, table, i);
            Row row{In<UI::ImageElement>(element, "imageComplete"), In<UI::ImageElement>(element, "imageFail"),
                    In<UI::TextElement>(element, "textGoal")};
            const Achievement::GoalInstance* goal = goals.GetGoal(i);
            const Achievement::Goal* resource = goal ? goal->GetGoal() : nullptr;
            if (row.text && resource) row.text->SetText(UI::String(resource->GetStringTable(), resource->GetText()));
            // Both marks start hidden; OnUpdateLayout decides which one shows.
            Show(row.complete, false);
            Show(row.fail, false);
            rows.push_back(row);
        }
    }
    if (auto* title = FindElement<UI::TextElement>("textScenario")) {
        const Achievement::Achievement* scenario = instance ? instance->GetAchievement() : nullptr;
        // The title goes in as a parameter of the text element, so the layout's own wording round
        // it is kept. With no scenario to name, the element is hidden instead.
        if (scenario) title->SetParameter(0, UI::String(scenario->GetStringTable(), scenario->GetTitle()).ToString());
        else Show(title, false);
    }
}

// Sets both marks in both directions, so a mark disappears again if the goal's state changes back.
// A goal neither met nor failed shows neither, and so does each row once the scenario is gone. The
// index relies on the goal list keeping the order it had in OnOpened.
void GoalDialog::OnUpdateLayout() {
    Achievement::AchievementInstance* instance = RunningScenario();
    for (int32 i = 0; i < static_cast<int32>(rows.size()); ++i) {
        const Achievement::GoalInstance* goal = instance ? instance->GetGoalList().GetGoal(i) : nullptr;
        Show(rows[static_cast<size_t>(i)].complete, goal && goal->IsMet());
        Show(rows[static_cast<size_t>(i)].fail, goal && goal->HasFailed());
    }
}

// Shares the OK button id with AchievementDialog; each window handles its own events, so the two
// do not clash.
void GoalDialog::OnElementEvent(UI::Element*, int32 type, int32 id, int32, int32, int32, void*) {
    if (type == EventClick && id == AchievementDialogLimits::OkButtonId && GetInterface()) GetInterface()->CloseDialog(this);
}
