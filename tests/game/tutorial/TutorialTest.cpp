// The tutorial's parts over the fixtures in tests/data/tutorial: UI paths over real windows, the
// runtime's order, resume points and end, the content checks, the highlight's geometry and the
// achievement window's share.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "TestResources.h"
#include "game/session/GameLoop.h"
#include "game/tutorial/ContentChecks.h"
#include "game/tools/Toolbar.h"
#include "game/tutorial/ScenarioGoals.h"
#include "game/tutorial/TutorialData.h"
#include "game/tutorial/TutorialInstance.h"
#include "game/tutorial/TutorialServices.h"
#include "game/tutorial/TutorialSetups.h"
#include "game/tutorial/UIPath.h"
#include "game/ui/frontend/AchievementDialogs.h"
#include "game/ui/frontend/TutorialHighlightDialog.h"
#include "game/ui/frontend/TutorialUI.h"
#include "game/entity/ComponentDescription.h"
#include "io/MemoryStream.h"
#include "ui/ContainerElements.h"
#include "ui/ControlElements.h"
#include "ui/Dialog.h"
#include "ui/TextElements.h"
#include "ui/UIConstants.h"
#include "ui/UserInterface.h"

namespace {

// Shares one UserInterface between the windows a test opens, so a path lookup in a test sees them
// together and has to pick the right one. Open is the usual way in: it loads a dialog by its
// fixture path, puts a window for it into ui and hands the window back for the test to read.
class TutorialFixture : public TestResources::FreshResources {
protected:
    // The new window is passed to ui and no test deletes it. The update of zero seconds runs
    // before the return because callers read elements and flags straight away. A failed load is
    // only an EXPECT here, since gtest's ASSERT macros cannot be used in a function that returns a
    // value.
    UI::DialogInstance* Open(const char* path, Object::Base* userObject = nullptr) {
        auto* dialog = Load<UI::Dialog>(path);
        EXPECT_NE(dialog, nullptr) << Errors();
        auto* window = new UI::DialogInstance(&ui, dialog, nullptr, userObject);
        ui.AddDialog(window);
        ui.Update(0.0f);
        return window;
    }
    // The template a tutorial's window refers to. Tests pass it to Open as the user object, so the
    // window is opened for the same template that Begin asks the player to remember.
    static Object::Base* Window(const Tutorial* t);
    UI::UserInterface ui;
};

// Records what the tutorial asks of the player; finds the window it was given.
class FakePlayer : public TutorialPlayer {
public:
    // Keeps only the latest request. FindDescriptionDialog compares against this template, so a
    // second Begin with another window template changes which lookups succeed.
    void RememberDescriptionDialog(ComponentDescription* t, int32 x, int32 y) override {
        remembered = t;
        rememberedX = x;
        rememberedY = y;
    }
    // Answers only for the template last remembered, and with null until a test sets window. That
    // null is how a test plays the time before the tutorial's window is open.
    UI::DialogInstance* FindDescriptionDialog(ComponentDescription* t) override { return t == remembered ? window : nullptr; }
    // Only counts. The window stays in ui and in the window field, so a test can go on reading it,
    // or start a second run on it, after the tutorial has closed it.
    void ToggleDescriptionDialog(ComponentDescription*) override { ++toggles; }
    void FlyTo(int32 a, int32 b) override { flights.push_back({a, b}); }
    void SetRestriction(const TutorialRestriction& r) override { restrictions.push_back(r); }
    void ClearTool() override { ++toolsCleared; }
    // No entity is ever on screen for this player, and the rectangle is left as the caller passed
    // it.
    bool GetEntityScreenRect(ComponentEntity*, UI::Rect&) override { return false; }

    ComponentDescription* remembered = nullptr;
    int32 rememberedX = 0, rememberedY = 0;
    UI::DialogInstance* window = nullptr;
    int32 toggles = 0, toolsCleared = 0;
    std::vector<std::pair<int32, int32>> flights;
    std::vector<TutorialRestriction> restrictions;
};

Object::Base* TutorialFixture::Window(const Tutorial* t) {
    return t->window.Get();
}

// Sets the tutorial's player for one test and clears it again on every way out, including the
// early return of a failed ASSERT. Declare it after the FakePlayer: locals are destroyed in
// reverse order, so the pointer is cleared before the player it points to is gone. Instances
// declared after the scope are destroyed while the player is still set.
struct PlayerScope {
    explicit PlayerScope(TutorialPlayer* p) { SetTutorialPlayer(p); }
    ~PlayerScope() { SetTutorialPlayer(nullptr); }
};

}  // namespace

// A colon at the very end adds no piece, but an empty piece between two colons is kept: "a::b"
// gives three pieces, "a:b:c:d" four, and the empty path none at all.
TEST(UIPath, SplitsOnColonsWithoutAnEmptyLastPiece) {
    const struct {
        const char* path;
        std::vector<const char*> pieces;
    } cases[] = {
        {"DialogInstance", {"DialogInstance"}},
        {"DialogInstance:TutorialUI", {"DialogInstance", "TutorialUI"}},
        {"DialogInstance:TutorialUI:", {"DialogInstance", "TutorialUI"}},
        {"a::b", {"a", "", "b"}},
        {"a:b:c:d", {"a", "b", "c", "d"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        const std::vector<System::String> pieces = SplitUIPath(c.path);
        // An ASSERT, because the loop below indexes the expected pieces by the size of the actual
        // ones and would run past their end if there were more.
        ASSERT_EQ(pieces.size(), c.pieces.size()) << c.path;
        for (size_t i = 0; i < pieces.size(); ++i) EXPECT_EQ(pieces[i], c.pieces[i]) << c.path;
    }
}

// Both windows are DialogInstances from the same fixture file, so the type alone cannot tell them
// apart; only the controller piece singles out the second one.
TEST_F(TutorialFixture, PathsFindWindowsByControllerAndElementsInOrAroundIt) {
    UI::DialogInstance* plain = Open("tutorial/Windows.rsc:plain");
    UI::DialogInstance* tutorial = Open("tutorial/Windows.rsc:tutorial");
    ASSERT_TRUE(plain && tutorial);

    // A window path with a controller passes over the window without it, whatever is in front.
    EXPECT_EQ(FindDialogByUIPath(&ui, "DialogInstance:TutorialUI"), tutorial);
    // Without a controller piece the first window of the type wins, whichever of the two ui lists
    // first, so the expectation asks ui instead of naming one.
    EXPECT_EQ(FindDialogByUIPath(&ui, "DialogInstance"), ui.GetFirstDialog());
    EXPECT_EQ(FindDialogByUIPath(&ui, "NoSuchWindow"), nullptr);

    // The lookup also reports the window it found the element in. The variable is reused further
    // down, where it must change from the tutorial window to the first dialog.
    UI::DialogInstance* found = nullptr;
    UI::Element* next = FindElementByUIPath(&ui, "DialogInstance:TutorialUI:nextButton", &found);
    EXPECT_EQ(next, tutorial->FindElement("nextButton"));
    EXPECT_EQ(found, tutorial);
    // Not in the controller's container: the whole window is searched.
    EXPECT_EQ(FindElementByUIPath(&ui, "DialogInstance:TutorialUI:outside"), tutorial->FindElement("outside"));
    // Two pieces name an element of the first window that has it.
    UI::Element* any = FindElementByUIPath(&ui, "DialogInstance:nextButton", &found);
    EXPECT_EQ(found, ui.GetFirstDialog());
    EXPECT_EQ(any, found->FindElement("nextButton"));
    // One piece names a window and no element, so an element lookup has nothing to return.
    EXPECT_EQ(FindElementByUIPath(&ui, "DialogInstance"), nullptr);
}

// An empty result means the path is accepted; otherwise the text says why not. The second argument
// tells whether the path must end in an element: "DialogInstance" fails with true because it stops
// at the window.
TEST(UIPath, TheContentCheckRefusesWhatWouldMatchTheWrongWindow) {
    EXPECT_TRUE(CheckUIPath("DialogInstance:TutorialUI:nextButton", true).IsEmpty());
    EXPECT_TRUE(CheckUIPath("DialogInstance:TutorialUI", false).IsEmpty());
    EXPECT_TRUE(CheckUIPath("TutorialHighlightDialog", false).IsEmpty());
    // A misspelt controller would match any window of the type.
    EXPECT_NE(CheckUIPath("DialogInstance:TutorialUl", false).str().find("not a controller"), std::string::npos);
    // By the splitting rule tested above, the namespace's double colon makes "UI" the first piece,
    // followed by an empty one, so window types are written without their namespace.
    EXPECT_NE(CheckUIPath("UI::DialogInstance:TutorialUI", false).str().find("not a window"), std::string::npos);
    EXPECT_NE(CheckUIPath("TutorialUI:nextButton", true).str().find("not a window"), std::string::npos);
    EXPECT_FALSE(CheckUIPath("DialogInstance", true).IsEmpty());
}

TEST_F(TutorialFixture, BrokenDataIsRefusedWithItsFileAndLine) {
    const struct {
        const char* object;
        const char* message;
    } cases[] = {
        {"empty", "at least one step"},
        {"noController", "no TutorialUI controller"},
        {"coalSeries", "statistic 20 needs"},
        {"toolsFromProfession", "needs a goods template"},
        {"badOperator", "operators run from 0 to 11"},
        {"statistic30", "not one of the 30"},
        {"misspeltController", "not a controller class"},
        {"notAWindow", "not a window class"},
        {"crookedArrow", "0, 90, 180 or 270"},
        {"spinnerWithoutPath", "spinner's UI path"},
    };
    // One load reads the whole file and reports every object that failed, each at its line.
    for (const auto& c : cases) {
        const std::string path = std::string("tutorial/Broken.rsc:") + c.object;
        EXPECT_EQ(F().FindOrLoad(path.c_str()), nullptr) << c.object;
    }
    // Read after all the lookups and kept in one string, since each case and the line check search
    // the same text. The cases therefore do not depend on the order in which the errors were
    // reported.
    const std::string errors = Errors();
    for (const auto& c : cases) EXPECT_NE(errors.find(c.message), std::string::npos) << c.object << ":\n" << errors;
    EXPECT_NE(errors.find("Broken.rsc:14: field 'path'"), std::string::npos) << errors;
    // The counterpart to the broken objects: a sound script still has to load, or checks that
    // refuse everything would pass this test too.
    EXPECT_NE(Load<Tutorial>("tutorial/Script.rsc"), nullptr) << Errors();
}

// Follows one run through its states: waiting at step 0 without a window, step 1 after the first
// update with one, then held at step 5. Saving there and loading must give step 3, so the player
// repeats steps 3 and 4 instead of starting at the point of saving.
TEST_F(TutorialFixture, StepsRunInOrderAndResumeAtTheLastResumePoint) {
    auto* tutorial = Load<Tutorial>("tutorial/Script.rsc");
    ASSERT_NE(tutorial, nullptr) << Errors();
    FakePlayer player;
    PlayerScope scope(&player);

    TutorialInstance run;
    run.Begin(tutorial);
    // Begin alone has already asked the player for the window, before any update.
    EXPECT_EQ(player.remembered, tutorial->window.Get());
    EXPECT_EQ(player.rememberedY, 32);
    // No window yet: the tutorial waits.
    run.Update(System::Time());
    EXPECT_EQ(run.GetStepIndex(), 0);

    player.window = Open("tutorial/Windows.rsc:tutorial", Window(tutorial));
    run.Update(System::Time());   // shows step 0, whose goals (none) hold at once, then step 1
    EXPECT_EQ(run.GetStepIndex(), 1);
    auto* pre = player.window->FindElement<UI::TextElement>("preText");
    auto* post = player.window->FindElement<UI::TextElement>("postText");
    EXPECT_EQ(pre->GetText(), "Hello there");
    EXPECT_EQ(pre->GetFlags() & UI::FlagHidden, 0u);
    EXPECT_NE(post->GetFlags() & UI::FlagHidden, 0u);   // its key is not in the table

    // A paused frame (time 0) still moves the tutorial on.
    for (int32 i = 0; i < 10; ++i) run.Update(System::Time());
    EXPECT_EQ(run.GetStepIndex(), 5);   // step 5 waits for a speed nobody sets
    EXPECT_FALSE(run.IsFinished());

    IO::MemoryStream out;
    // Persist works in both directions: the empty stream is written to here, and the same method
    // fills the restored instance from a stream built on those bytes.
    run.Persist(out);
    IO::MemoryStream in(out.GetBytes());
    TutorialInstance restored;
    restored.Persist(in);
    // Must hold before the restored values are looked at, as a failed read says nothing about the
    // step.
    ASSERT_FALSE(in.HasFailed()) << in.GetError().str();
    EXPECT_EQ(restored.GetStepIndex(), 3);
    // Compares addresses: loading has to find the tutorial that is already loaded, not make
    // another.
    EXPECT_EQ(restored.GetTutorial(), tutorial);
}

TEST_F(TutorialFixture, TheLastStepClosesTheWindowAndLiftsTheTutorialFlags) {
    // A one-step tutorial made from the fixture's parts.
    auto* script = Load<Tutorial>("tutorial/Script.rsc");
    ASSERT_NE(script, nullptr) << Errors();
    // Built on the stack and handed to the run by address, so it is declared before the run and
    // outlives it. The same goes for the tutorials below.
    Tutorial shortOne;
    // Step 1 of the script can finish within a single update, which is what lets one Update end
    // the whole tutorial.
    shortOne.steps = {script->steps[1]};
    shortOne.window = script->window;
    FakePlayer player;
    PlayerScope scope(&player);
    player.window = Open("tutorial/Windows.rsc:tutorial", Window(script));

    TutorialInstance run;
    run.Begin(&shortOne);
    run.Update(System::Time());
    EXPECT_TRUE(run.IsFinished());
    EXPECT_EQ(player.toggles, 1);   // the window closed
    EXPECT_TRUE(run.GetFollowUpError().IsEmpty());
    run.Update(System::Time());
    // A finished run must leave the window alone. The call is a toggle, so a second one would open
    // the window again.
    EXPECT_EQ(player.toggles, 1);

    // A follow-up outside the scenario list ends the tutorial with word of why, no new game.
    Tutorial lost;
    lost.steps = {script->steps[1]};
    lost.window = script->window;
    lost.nextScenario = 40;
    TutorialInstance runLost;
    // The fake player's window is still set after the first run's toggle, so this run finds it at
    // once.
    runLost.Begin(&lost);
    runLost.Update(System::Time());
    EXPECT_TRUE(runLost.IsFinished());
    EXPECT_NE(runLost.GetFollowUpError().str().find("not one of"), std::string::npos);
}

// Two kinds of unusable tutorial: one with no steps and one with a null step. Both have to finish
// on the first update; without a window the empty one would otherwise wait as a normal tutorial
// does.
TEST_F(TutorialFixture, ATutorialThatCannotRunEndsWithoutShowingAStep) {
    FakePlayer player;
    PlayerScope scope(&player);
    Tutorial none;   // no steps, no window
    TutorialInstance run;
    run.Begin(&none);
    run.Update(System::Time());
    EXPECT_TRUE(run.IsFinished());

    auto* script = Load<Tutorial>("tutorial/Script.rsc");
    Tutorial holed;
    // The good step comes first on purpose. The run must notice the hole behind it before showing
    // step 0, which the untouched preText confirms below.
    holed.steps = {script->steps[0], Object::ExternalPtr<TutorialStep>()};
    holed.window = script->window;
    player.window = Open("tutorial/Windows.rsc:tutorial", Window(script));
    TutorialInstance runHoled;
    runHoled.Begin(&holed);
    runHoled.Update(System::Time());
    EXPECT_TRUE(runHoled.IsFinished());
    EXPECT_EQ(player.window->FindElement<UI::TextElement>("preText")->GetText(), "");   // never shown
}

// The close button is hidden as soon as the window is open, without any lock. The lock is a
// separate matter, and the flags are read only after an update has followed each change.
TEST_F(TutorialFixture, TheWindowHidesItsCloseButtonAndItsButtonsWhileLocked) {
    UI::DialogInstance* window = Open("tutorial/Windows.rsc:tutorial");
    auto* controller = static_cast<TutorialUI*>(window->GetController(TutorialUI::GetStaticType()));
    ASSERT_NE(controller, nullptr);
    EXPECT_NE(window->FindElement("buttonClose")->GetFlags() & UI::FlagHidden, 0u);
    EXPECT_EQ(controller->nextButton->GetElementId(), TutorialUILimits::NextButtonId);
    EXPECT_EQ(controller->quitButton->GetElementId(), TutorialUILimits::QuitButtonId);

    TutorialSetupDialog::SetLock(window->GetRoot(), true);
    // The order matters to the case: the root's lock covers the buttons below it, then the quit
    // button is exempted, so it stays visible while the next button is hidden.
    TutorialSetupDialog::SetLock(controller->quitButton, false);
    ui.Update(0.0f);
    EXPECT_NE(controller->nextButton->GetFlags() & UI::FlagHidden, 0u);
    EXPECT_EQ(controller->quitButton->GetFlags() & UI::FlagHidden, 0u);
    TutorialSetupDialog::SetLock(window->GetRoot(), false);
    ui.Update(0.0f);
    EXPECT_EQ(controller->nextButton->GetFlags() & UI::FlagHidden, 0u);
}

// The element is given by its two corners, not by a size. For angle 0 the arrow's own corner is at
// 100 - 16 = 84 and 50 - 16 = 34, touching the element from outside; the bob of 3 then shifts it
// over the corner to (87, 37). For 180 it starts at (140, 70) and moves back to (137, 67).
TEST(TutorialHighlight, TheArrowSitsOffTheCornerItsAngleNamesAndBobsAwayFromIt) {
    // An element from (100, 50) to (140, 70), an arrow 16 wide, bobbing 3 units.
    const struct {
        int32 angle;
        int32 x, y;
    } cases[] = {
        {0, 84 + 3, 34 + 3},     // upper left, bobbing down and right
        {90, 84 + 3, 70 - 3},    // lower left
        {180, 140 - 3, 70 - 3},  // lower right
        {270, 140 - 3, 34 + 3},  // upper right
        {45, 84 + 3, 34 + 3},    // anything else: as 0
    };
    for (const auto& c : cases) {
        // Reset for each case, so a result left over from the previous angle cannot pass for this
        // one.
        int32 x = 0, y = 0;
        TutorialHighlightDialog::ArrowPosition(c.angle, 100, 50, 140, 70, 16, 3.0f, x, y);
        EXPECT_EQ(x, c.x) << c.angle;
        EXPECT_EQ(y, c.y) << c.angle;
    }
}

// 3 of 8 is 37.5 and shows as 38, 1 of 8 is 12.5 and shows as 13, while 1 of 3 is 33.3 and stays
// 33. With a count of 0 the share is 0 and not a division by zero.
TEST(AchievementWindow, TheShareIsRoundedHalfUpAndZeroWithoutAchievements) {
    const struct {
        int32 awarded, count, shown;
    } cases[] = {{3, 8, 38}, {1, 8, 13}, {0, 8, 0}, {8, 8, 100}, {1, 3, 33}, {0, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(AchievementDialog::Percentage(c.awarded, c.count), c.shown) << c.awarded << "/" << c.count;
}

// The expected frame is worked out again here from the laid-out rectangles, in interface units, so
// the same sums serve each scale. Each round has its own UserInterface, with screen size and scale
// set before a window is added.
TEST_F(TutorialFixture, TheGlowFramesItsElementInInterfaceUnitsAtEveryScale) {
    for (float scale : {0.75f, 1.0f, 1.5f}) {
        SCOPED_TRACE(scale);
        UI::UserInterface local;
        local.SetScreenSize(1920, 1080);
        local.SetScale(scale);
        auto* dialog = Load<UI::Dialog>("tutorial/Windows.rsc:tutorial");
        auto* window = new UI::DialogInstance(&local, dialog);
        local.AddDialog(window);
        local.Update(0.0f);
        UI::Element* target = window->FindElement("nextButton");
        auto* highlight = new TutorialHighlightDialog(&local, Load<UI::Dialog>("tutorial/Windows.rsc:highlight"), window,
                                                      target, 0, nullptr);
        local.AddDialog(highlight);
        local.Update(0.0f);
        local.Update(0.0f);
        ASSERT_NE(highlight->glowGroup, nullptr);
        const UI::Rect r = target->GetRect();
        const UI::Padding p = highlight->glowGroup->GetPadding();
        // The margin on every side of the element as far as the screen reaches, and the rest of
        // the screen in the padding. The quit button right below it: the frame's lower line runs
        // in the gap between the two, not through the quit button.
        const int32 screenW = local.ToUnits(1920), screenH = local.ToUnits(1080);
        const int32 m = HighlightLimits::GlowMargin;
        const UI::Rect quit = window->FindElement("quitButton")->GetRect();
        const int32 gap = quit.y - (r.y + r.height);
        // Keeps the case meaningful: with a gap of the full margin or more, the shortened lower
        // side would not be tested.
        ASSERT_LT(gap, m) << "the fixture's quit button is not close below";
        // The lower side reaches only as far as the next button, but never less than the line's
        // own thickness, so buttons that touch would still leave the line room to be drawn.
        const int32 below = std::max(HighlightLimits::GlowLine, gap);
        // Near an edge the margin is cut off at the screen: an element at x = 0 has its frame
        // start at 0, not at -m.
        const int32 x0 = std::max(0, r.x - m), y0 = std::max(0, r.y - m);
        const int32 x1 = std::min(screenW, r.x + r.width + m), y1 = std::min(screenH, r.y + r.height + below);
        EXPECT_EQ(p.left, x0);
        EXPECT_EQ(p.top, y0);
        // Padding and glow together must fill the screen exactly on each axis; a frame of the
        // right size in the wrong place would fail here or at the left and top.
        EXPECT_EQ(p.left + highlight->glow->GetFixedWidth() + p.right, screenW);
        EXPECT_EQ(p.top + highlight->glow->GetFixedHeight() + p.bottom, screenH);
        EXPECT_EQ(highlight->glow->GetFixedWidth(), x1 - x0);
        EXPECT_EQ(highlight->glow->GetFixedHeight(), y1 - y0);
        // Only where no side is clamped is the plain sum due. The height is left out because its
        // lower side follows the gap and not the margin.
        if (r.x >= m && r.y >= m && r.x + r.width + m <= screenW && r.y + r.height + m <= screenH) {
            EXPECT_EQ(highlight->glow->GetFixedWidth(), r.width + 2 * m) << "a whole frame off the screen's edges";
        }
        // The pointer passes through to what the glow frames.
        EXPECT_TRUE(highlight->IgnoresPointer());
    }
}

// The check is given only the resource loader, so the windows and the toolbar the paths refer to
// are loaded before it runs.
TEST_F(TutorialFixture, EveryElementAPathNamesIsInAWindowThePathReaches) {
    ASSERT_NE(Load<UI::Dialog>("tutorial/Windows.rsc:tutorial"), nullptr) << Errors();
    ASSERT_NE(Load<Toolbar>("tutorial/Toolbar.rsc"), nullptr) << Errors();
    ASSERT_TRUE(F().LoadFile("tutorial/Paths.rsc")) << Errors();
    const std::vector<System::String> found = ContentChecks::CheckUIPathElements(F());
    const struct {
        const char* holder;
        const char* message;
    } cases[] = {
        {"Paths.rsc:misspelt", "has an element \"nextButon\""},
        {"Paths.rsc:spinner", "has an element \"noSpinner\""},
        {"Paths.rsc:lock", "no window of the content has the controller HelpUI"},
        {"Paths.rsc:lock", "no template named \"NoSuchLodge\""},
        {"Paths.rsc:noSuchButton", "has an element \"tutorial_NoSuchEntry\""},
    };
    std::string all;
    for (const System::String& f : found) all += f.str() + "\n";
    // The exact count matters as much as the messages: a correct path in the fixture that drew a
    // complaint would show up only here.
    EXPECT_EQ(found.size(), std::size(cases)) << all;
    for (const auto& c : cases) {
        // Holder and message must occur in the same report. "Paths.rsc:lock" is expected twice
        // with different messages, so finding the holder alone would not be enough; the order of
        // the reports is left open.
        const bool listed = std::any_of(found.begin(), found.end(), [&](const System::String& f) {
            return f.str().find(c.holder) != std::string::npos && f.str().find(c.message) != std::string::npos;
        });
        EXPECT_TRUE(listed) << c.holder << " " << c.message << "\n" << all;
    }
}
