// The front end's windows one by one: every dialog resource has the elements its window looks
// for, of the kinds it expects; the rules the windows follow, as tables; the message box.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../session/SessionFixture.h"
#include "audio/Scene.h"
#include "game/ui/frontend/MainMenuDialog.h"
#include "game/ui/frontend/MessageDialog.h"
#include "game/ui/frontend/NewGameDialog.h"
#include "game/ui/frontend/NoiseUI.h"
#include "game/ui/frontend/OptionsDialog.h"
#include "game/ui/frontend/SaveLoadDialog.h"
#include "input/Configuration.h"
#include "object/ExternalFactory.h"
#include "object/ExternalList.h"
#include "save/SavedState.h"
#include "ui/BorderElement.h"
#include "ui/ContainerElements.h"
#include "ui/ControlElements.h"
#include "ui/Dialog.h"
#include "ui/NumberEditElement.h"
#include "ui/NumberElement.h"
#include "ui/SliderElement.h"
#include "ui/TextElements.h"
#include "ui/UserInterface.h"

namespace {

// Checks the front end's windows against the resources in the data folder, and the rules behind
// them as plain tables. The fixture tests build dialogs on a bare user interface or start a game
// and finish it with EndGame. Questions that block are answered through a modal pump, a callback
// that gets the frame number, may click or press a key, and returns false to give up. The
// FrontEndRules tests call static functions and need neither resources nor a game. The noise panel
// test at the end is built only when NDEBUG is not defined.
class FrontEndContent : public SessionTest::EngineFixture {
protected:
    const char* DataFolder() const override { return "../../data"; }
};

// One element a window looks up by name, with the kind it must have. The kind is held as a
// function, so the type is asked for when the check runs and not while the table is built.
struct Expected {
    const char* name;
    Object::Type (*type)();
};
// Gives every element class a plain function of the same signature, whose address fits
// Expected::type.
template <class T>
Object::Type TypeOf() { return T::GetStaticType(); }

// The path may name a dialog inside a resource after a colon, as in "Dialog/Pause.rsc" against
// "Dialog/Options.rsc:inputBind". An empty templateElements list skips the row check.
struct DialogCase {
    const char* path;
    std::vector<Expected> elements;
    // Elements of template 0, for windows that build rows from it.
    std::vector<Expected> templateElements;
};

TEST_F(FrontEndContent, EveryDialogHasTheElementsItsWindowFinds) {
    using B = UI::ButtonElement;
    using T = UI::TextElement;
    using C = UI::ComboElement;
    using K = UI::CheckElement;
    using S = UI::SliderElement;
    using I = UI::ImageElement;
    // When a window starts to look for another element, its row here needs that name too,
    // otherwise a resource without it goes unnoticed by this test.
    const std::vector<DialogCase> cases = {
        {"Dialog/MainMenu.rsc", {{"buttonNew", TypeOf<B>}, {"buttonLoad", TypeOf<B>}, {"buttonOptions", TypeOf<B>},
                                 {"buttonQuit", TypeOf<B>}, {"buttonMod", TypeOf<B>}, {"buttonAchievement", TypeOf<B>},
                                 {"buttonScenario", TypeOf<B>}, {"buttonTutorial", TypeOf<B>}}, {}},
        {"Dialog/MainMenu.rsc:startFailed", {{"textMessage", TypeOf<T>}, {"buttonOk", TypeOf<B>}}, {}},
        {"Dialog/Pause.rsc", {{"buttonResume", TypeOf<B>}, {"buttonSave", TypeOf<B>}, {"buttonLoad", TypeOf<B>},
                              {"buttonMap", TypeOf<B>}, {"buttonGoal", TypeOf<B>}, {"buttonOptions", TypeOf<B>},
                              {"buttonMod", TypeOf<B>}, {"buttonMenu", TypeOf<B>}, {"buttonQuit", TypeOf<B>}}, {}},
        {"Dialog/BuildId.rsc", {{"textBuildNotice", TypeOf<T>}}, {}},
        {"Dialog/NewGame.rsc", {{"comboTerrain", TypeOf<C>}, {"comboTerrainSize", TypeOf<C>}, {"comboClimate", TypeOf<C>},
                                {"comboCondition", TypeOf<C>}, {"comboDisaster", TypeOf<C>},
                                {"editName", TypeOf<UI::EditElement>}, {"editSeed", TypeOf<UI::NumberEditElement>},
                                {"buttonOk", TypeOf<B>}, {"buttonCancel", TypeOf<B>}, {"buttonNewName", TypeOf<B>},
                                {"buttonNewSeed", TypeOf<B>}, {"textDescription", TypeOf<T>}}, {}},
        {"Dialog/MapParams.rsc", {{"editName", TypeOf<UI::EditElement>}, {"numberSeed", TypeOf<UI::NumberElement>},
                                  {"textTerrain", TypeOf<T>}, {"textTerrainSize", TypeOf<T>}, {"textClimate", TypeOf<T>},
                                  {"textCondition", TypeOf<T>}, {"textDisaster", TypeOf<T>}, {"buttonOk", TypeOf<B>},
                                  {"buttonCancel", TypeOf<B>}, {"buttonNewName", TypeOf<B>}}, {}},
        {"Dialog/SaveLoad.rsc", {{"mainPage", TypeOf<UI::PageElement>}, {"labelLoad", TypeOf<T>}, {"labelSave", TypeOf<T>},
                                 {"tableSaveList", TypeOf<UI::TableElement>}, {"textLoading", TypeOf<T>},
                                 {"textSaving", TypeOf<T>}, {"textPleaseWait", TypeOf<T>}, {"loadingImage", TypeOf<I>},
                                 {"buttonSave", TypeOf<B>}, {"buttonLoad", TypeOf<B>}, {"buttonCancel", TypeOf<B>},
                                 {"buttonDelete", TypeOf<B>}},
         {{"labelSaveName", TypeOf<T>}, {"labelSaveDate", TypeOf<T>}, {"imageSaveIcon", TypeOf<I>},
          {"borderSave", TypeOf<UI::BorderElement>}, {"selectSave", TypeOf<UI::BorderElement>}, {"imageCorrupt", TypeOf<I>}}},
        {"Dialog/AutoSave.rsc", {{"savingImage", TypeOf<I>}, {"animatedImage", TypeOf<I>}}, {}},
        {"Dialog/Scenario.rsc", {{"tableScenario", TypeOf<UI::TableElement>}, {"buttonOk", TypeOf<B>}, {"buttonCancel", TypeOf<B>}},
         {{"imageIcon", TypeOf<I>}, {"textTitle", TypeOf<T>}, {"textDescription", TypeOf<T>}, {"selectSave", TypeOf<UI::BorderElement>}}},
        {"Dialog/Tutorial.rsc", {{"tableScenario", TypeOf<UI::TableElement>}, {"buttonOk", TypeOf<B>}, {"buttonCancel", TypeOf<B>}},
         {{"imageIcon", TypeOf<I>}, {"textTitle", TypeOf<T>}, {"textDescription", TypeOf<T>}, {"selectSave", TypeOf<UI::BorderElement>}}},
        {"Dialog/Options.rsc", {{"comboRenderer", TypeOf<C>}, {"comboAdapter", TypeOf<C>}, {"comboResolution", TypeOf<C>},
                                {"comboRefresh", TypeOf<C>}, {"comboAntialias", TypeOf<C>}, {"checkFullscreen", TypeOf<K>},
                                {"checkVSync", TypeOf<K>}, {"comboFilter", TypeOf<C>}, {"comboShadowResolution", TypeOf<C>},
                                {"comboShadowQuality", TypeOf<C>}, {"comboReflectionQuality", TypeOf<C>},
                                {"inputList", TypeOf<UI::Element>}, {"checkSoftwareMouse", TypeOf<K>}, {"sliderUI", TypeOf<S>},
                                {"sliderMusic", TypeOf<S>}, {"sliderAmbient", TypeOf<S>}, {"sliderEffect", TypeOf<S>},
                                {"sliderUIScale", TypeOf<S>}, {"comboAutosave", TypeOf<C>}, {"checkStatusIcon", TypeOf<K>},
                                {"sliderStatusIcon", TypeOf<S>}, {"sliderStatusIconScale", TypeOf<S>},
                                {"checkEdgeScroll", TypeOf<K>}, {"checkShowCelsius", TypeOf<K>}, {"checkShowWeather", TypeOf<K>},
                                {"checkAutoslow", TypeOf<K>}, {"checkAutopause", TypeOf<K>}, {"checkMouseClip", TypeOf<K>},
                                {"tabOptions", TypeOf<UI::TabElement>}, {"buttonOk", TypeOf<B>}, {"buttonCancel", TypeOf<B>},
                                {"buttonApply", TypeOf<B>}}, {}},
        {"Dialog/Options.rsc:inputBind", {{"textMessage", TypeOf<T>}, {"buttonYes", TypeOf<B>}, {"buttonCancel", TypeOf<B>}}, {}},
        {"Dialog/Options.rsc:inputBound", {{"textMessage", TypeOf<T>}, {"buttonYes", TypeOf<B>}, {"buttonNo", TypeOf<B>}}, {}},
    };
    // Names of dialogs inside SaveLoad.rsc, checked below for a message with a Yes and a No
    // button.
    std::vector<std::string> questions = {"confirmSave", "confirmLoad", "confirmDelete", "modsMissing",
                                          "modsOutOfDate", "modsVersion", "modsChanged"};
    UI::UserInterface ui;
    // The ASSERT macros return from the function they stand in, which here is the lambda. A
    // missing dialog or element thus ends the check of that one dialog, and the remaining ones
    // still run.
    auto check = [&ui](const char* path, const std::vector<Expected>& elements, const std::vector<Expected>& rows) {
        const UI::Dialog* dialog = LoadDialogResource(path);
        ASSERT_NE(dialog, nullptr) << path;
        // Built only to be searched; it is never added to the user interface and goes away with
        // the lambda.
        UI::DialogInstance window(&ui, dialog);
        for (const Expected& e : elements) {
            UI::Element* element = window.FindElement(e.name);
            ASSERT_NE(element, nullptr) << path << ": " << e.name;
            // A derived kind passes as well. The inputList entry asks only for UI::Element, so
            // there it is the name that counts.
            EXPECT_TRUE(element->IsDerivedFrom(e.type())) << path << ": " << e.name;
        }
        if (rows.empty()) return;
        ASSERT_NE(dialog->GetTemplate(0), nullptr) << path;
        // Rows are not part of the finished window, so one is made from template 0 and searched by
        // itself. The pointer frees it at the end of the check.
        std::unique_ptr<UI::Element> row(dialog->GetTemplate(0)->CreateInstance(nullptr));
        for (const Expected& e : rows) {
            UI::Element* element = row->FindElement(e.name);
            ASSERT_NE(element, nullptr) << path << " row: " << e.name;
            EXPECT_TRUE(element->IsDerivedFrom(e.type())) << path << " row: " << e.name;
        }
    };
    for (const DialogCase& c : cases) check(c.path, c.elements, c.templateElements);
    // The joined path is a temporary string, which lives until the call returns, so handing on its
    // c_str() is enough.
    for (const std::string& q : questions)
        check(("Dialog/SaveLoad.rsc:" + q).c_str(), {{"textMessage", TypeOf<T>}, {"buttonYes", TypeOf<B>}, {"buttonNo", TypeOf<B>}}, {});
    // Notices have nothing to decide: they carry an OK button in place of Yes and No.
    for (const char* notice : {"saveFailed", "loadFailed", "autosaveFailed"})
        check((std::string("Dialog/SaveLoad.rsc:") + notice).c_str(), {{"textMessage", TypeOf<T>}, {"buttonOk", TypeOf<B>}}, {});
    // Forty-five binding rows, three cells each, for the inputs after the pointer's.
    UI::DialogInstance options(&ui, LoadDialogResource("Dialog/Options.rsc"));
    // Counted from the binding constants, so a new input without its row of cells in the resource
    // fails here: 45 rows of 3 cells make 135 children.
    EXPECT_EQ(options.FindElement("inputList")->ChildCount(), 3 * (InputBindingCount - OptionsDialog::FirstListedInput));
}

// The message box answers by its buttons; a window nobody can answer by a click gives up with
// Cancel, and a missing one is no question at all.
TEST_F(FrontEndContent, MessageBoxAnswers) {
    UI::UserInterface ui;
    // Installs a pump that clicks the given button on frame 1 and gives up at frame 20, so a click
    // that does nothing ends in a wrong answer and not in a hang. Each call replaces the pump
    // before it. The name is captured as a pointer, so it must outlive the question, as a literal
    // does.
    auto clicking = [&ui](const char* button) {
        ui.SetModalPump([button](UI::UserInterface& modal, int32 frame) {
            if (frame == 1) modal.Click(button);
            return frame < 20;
        });
    };
    clicking("buttonYes");
    EXPECT_EQ(MessageDialog::Ask(&ui, "Dialog/SaveLoad.rsc:confirmSave"), MessageDialog::ResultYes);
    clicking("buttonNo");
    EXPECT_EQ(MessageDialog::Ask(&ui, "Dialog/SaveLoad.rsc:confirmSave"), MessageDialog::ResultNo);
    // Only OK there: a caller waiting for Yes treats it as no.
    clicking("buttonOk");
    // The extra argument is the detail handed to the message. The answer is ResultOk, which
    // differs from ResultYes, so a test for Yes fails.
    EXPECT_EQ(MessageDialog::Ask(&ui, "Dialog/SaveLoad.rsc:saveFailed", {"disk full"}), MessageDialog::ResultOk);
    int32 frames = 0;
    // Counts its own calls; the count staying at 0 proves that the loop was never entered. The
    // limit of 1000 only matters if a window does open.
    ui.SetModalPump([&frames](UI::UserInterface&, int32) { return ++frames < 1000; });
    EXPECT_EQ(MessageDialog::Ask(&ui, "Dialog/NoSuchQuestion.rsc"), MessageDialog::ResultCancel);
    EXPECT_EQ(frames, 0) << "a missing question is not shown";
    // A window without any of the four buttons is answered by the Cancel input.
    MessageDialog buttonless(&ui, LoadDialogResource("Dialog/BuildId.rsc"));
    ui.SetModalPump([this](UI::UserInterface&, int32 frame) {
        if (frame == 1) {
            // Goes through the key map to find the key bound to input 8, the one PressInput(8)
            // uses for Cancel further down, so the test holds whatever key that is.
            Input::KeyMap& keys = Input::Configuration::Get()->GetKeyMap();
            m_backend.SetKey(keys.GetInputForId(8, 0), true);
        }
        // The key set on the backend only reaches the input device through this update, so it runs
        // in each pumped frame and not just in the one with the press.
        Input::Configuration::Get()->GetDevice().Update();
        return frame < 20;
    });
    EXPECT_EQ(ui.ShowDialog(&buttonless), MessageDialog::ResultCancel);
    EXPECT_TRUE(buttonless.IsUnanswerable());
    // The pump only ever presses the key, so it is let go here.
    m_backend.ReleaseAll();
}

// A question asked in a game is heard (its clicks sound) but is no part of the town: answering
// it leaves the saved game as it was.
TEST_F(FrontEndContent, AQuestionAnsweredInAGameLeavesTheTownAsItWas) {
    // The global content is loaded before the game starts, as the test needs the button sounds to
    // exist.
    m_global->Load(Object::Cast<Object::ExternalList>(
        Object::ExternalFactory::_singleton->FindOrLoad(System::String("Game/Global.rsc"))));
    GameLoop& game = Start(NewGame(11));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    UI::UserInterface& ui = *game.GetUserInterface();
    ui.Update(0.0f);
    // Without this sound the play count below could stay the same for want of a sound and not of a
    // click.
    ASSERT_NE(ui.GetSound(UI::SoundButtonUp), nullptr);
    // Taken after the first update, so anything that update changes is not blamed on the question.
    const std::vector<uint8> before = game.WriteBody();
    // Earlier sounds are counted in, so only a rise above this number shows that the click was
    // heard.
    const int32 heard = ui.GetPlayCount(UI::SoundButtonDown) + ui.GetPlayCount(UI::SoundButtonUp);
    ui.SetModalPump([](UI::UserInterface& modal, int32 frame) {
        if (frame == 1) { EXPECT_TRUE(modal.Click("buttonYes")); }
        return frame < 20;
    });
    EXPECT_EQ(MessageDialog::Ask(&ui, "Dialog/SaveLoad.rsc:confirmSave"), MessageDialog::ResultYes);
    // The question is over, so the pump is taken off before the town is written again.
    ui.SetModalPump(nullptr);
    EXPECT_GT(ui.GetPlayCount(UI::SoundButtonDown) + ui.GetPlayCount(UI::SoundButtonUp), heard);
    // The two byte vectors are compared inside EXPECT_TRUE, so a mismatch prints the message and
    // not their contents.
    EXPECT_TRUE(game.WriteBody() == before) << "the answered question changed the saved town";
    EndGame(game);
}

// The pause menu's role rules: a scenario game has goals and no map window, a free game the
// other way round, and a scripted tutorial game keeps saving and mods visible but off, Save
// saying why.
TEST_F(FrontEndContent, PauseMenuButtonsFollowTheGame) {
    // One kind of game and what its pause menu must show. The flags are added to those the game
    // already has, and saveEnabled stands for the Mods button too.
    struct Case {
        int32 scenario;
        uint32 flags;
        bool mapShown, goalShown, saveEnabled;
    };
    // Scenario -1 is a free game and 0 is a scenario game. The last row is a free game with one
    // flag added: map and goals stay as in the first row, and only Save and Mods go off.
    const Case cases[] = {
        {-1, 0, true, false, true},
        {0, 0, false, true, true},
        {-1, 0x400u, true, false, false},
    };
    for (const Case& c : cases) {
        // Start takes the description by move, so each case makes a new one.
        GameStart start = NewGame(11);
        start.scenarioIndex = c.scenario;
        GameLoop& game = Start(std::move(start));
        // Set before the menu opens, so that the menu is built with the flag in place. Or-ing
        // keeps the flags the game set for itself.
        game.SetFlags(game.GetFlags() | c.flags);
        UI::UserInterface& ui = *game.GetUserInterface();
        MainMenuDialog* menu = MainMenuDialog::OpenPauseMenu(game);
        ui.Update(0.0f);
        auto shown = [menu](const char* name) { return menu->FindElement(name)->IsVisible(); };
        EXPECT_EQ(shown("buttonMap"), c.mapShown) << c.scenario << " " << c.flags;
        EXPECT_EQ(shown("buttonGoal"), c.goalShown) << c.scenario << " " << c.flags;
        EXPECT_TRUE(shown("buttonSave"));
        EXPECT_EQ(menu->FindElement("buttonSave")->IsEnabled(), c.saveEnabled);
        EXPECT_EQ(menu->FindElement("buttonMod")->IsEnabled(), c.saveEnabled);
        // A grey Save or Mods says why in its tooltip.
        for (const char* button : {"buttonSave", "buttonMod"}) {
            const UI::String tip = menu->FindElement(button)->GetTooltip();
            // Both sides must agree: a button that is off needs a tooltip with text, and one that
            // is on must have none. A string that is not valid and one that is empty both count as
            // none.
            EXPECT_EQ(tip.IsValid() && !tip.ToString().IsEmpty(), !c.saveEnabled) << button << " " << c.scenario << " " << c.flags;
        }
        // Checked while the menu is open, so the check after Cancel proves that the sound came
        // back and not that it never stopped.
        EXPECT_TRUE(game.GetAudioScene()->IsPaused(3));
        ui.PressInput(8);
        ui.Update(0.0f);
        EXPECT_FALSE(game.GetAudioScene()->IsPaused(3)) << "Cancel closed it and the sound is back";
        EndGame(game);
    }
}

// The save a mod reload keeps while the game is made again: gone once the game runs, still there
// when it does not.
TEST_F(FrontEndContent, AKeptSaveServesUntilTheGameRuns) {
    // This first game exists only to give a real saved state; it is ended before the kept file
    // comes into play.
    GameLoop& made = Start(NewGame(5));
    ASSERT_TRUE(made.HasLoaded()) << made.GetLoadError().c_str();
    const Save::SavedState state = Save(made);
    EndGame(made);
    const std::string kept = m_dir + "/kept.sav";
    // The same file is used in both passes. It survives the damaged pass, and the second pass
    // overwrites it, so neither pass depends on what the other left behind.
    for (bool whole : {false, true}) {
        SCOPED_TRACE(whole ? "whole" : "damaged");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the game starts. Its text is no save: the town comes from the state, and only the file's
        // presence is tested.
        std::ofstream(kept) << "the town";
        // Three bytes are no town, so loading fails and the game does not run.
        GameStart start = whole ? Saved(state) : Saved(Save::SavedState(std::vector<uint8>{1, 2, 3}));
        start.keptSave = kept;
        GameLoop& game = Start(std::move(start));
        EXPECT_EQ(game.HasLoaded(), whole);
        // Whole state: the game has loaded and the file is gone. Damaged state: not loaded, and
        // the file must still be there to go back to.
        EXPECT_EQ(std::filesystem::exists(kept), !whole);
        EndGame(game);
    }
}

// Content that offers no start condition, terrain or climate: the new-town window says so and
// its OK stays off, so no game starts without a generator.
TEST_F(FrontEndContent, ANewTownWithNothingToChooseFromCannotStart) {
    UI::UserInterface ui;
    auto* window = new NewGameDialog(&ui, LoadDialogResource("Dialog/NewGame.rsc"), nullptr);
    ui.AddDialog(window);
    ui.Update(0.0f);
    auto* ok = window->FindElement<UI::ButtonElement>("buttonOk");
    ASSERT_NE(ok, nullptr);
    // A town name is filled in even so; the missing choices block only the start.
    EXPECT_FALSE(window->FindElement<UI::EditElement>("editName")->GetText().IsEmpty());
    EXPECT_FALSE(ok->IsEnabled());
    // Find gives -1 when the text is not there, so any other value means the reason is shown.
    EXPECT_NE(window->FindElement<UI::TextElement>("textDescription")->GetText().Find("No start condition"), -1);
    // Click refuses a button that is off and says so by returning false. The event sent next goes
    // around that refusal and reaches the window's own handling.
    EXPECT_FALSE(ui.Click("buttonOk"));
    ui.SendEvent(ok, 18);   // even a click that reaches it starts nothing
    ui.Update(0.0f);
    // The window still being open is the sign that neither attempt was accepted.
    EXPECT_TRUE(ui.IsDialogOpen(window));
}

TEST(FrontEndRules, SaveTableCells) {
    // The rows agree with rounding up to full rows of three with at least six cells: 7 saves need
    // 9 cells, 10 need 12, and 200 need 67 rows, which is 201.
    const std::pair<int32, int32> cases[] = {{0, 6}, {1, 6}, {6, 6}, {7, 9}, {9, 9}, {10, 12}, {200, 201}};
    for (auto [saves, cells] : cases) EXPECT_EQ(SaveLoadDialog::CellCount(saves), cells) << saves;
}

TEST(FrontEndRules, AutosaveSettingsAndItems) {
    // setting, minutes, options item
    const int32 cases[][3] = {{0, 1, 0}, {1, 5, 1}, {6, 45, 6}, {7, 60, 7}, {8, 0, 8}, {12, 0, 8}, {-1, 0, 8}};
    // Settings 0 to 7 select the item with the same number. 8, 12 and -1 all give 0 minutes and
    // item 8, so a stored number outside the list still lands on an item that exists.
    for (const auto& c : cases) {
        EXPECT_EQ(AutoSaveDialog::MinutesFor(c[0]), c[1]) << c[0];
        EXPECT_EQ(OptionsDialog::AutosaveItem(c[0]), c[2]) << c[0];
    }
}

TEST(FrontEndRules, FilterItemsAndStoredValuesShownInRange) {
    // Items are not the filter value itself: -1, 0 and 1 take the first three, and the larger rows
    // here fit filter / 2 + 2, so 8 gives 6 and 16 gives 10.
    const std::pair<int32, int32> filters[] = {{-1, 0}, {0, 1}, {1, 2}, {2, 3}, {8, 6}, {16, 10}};
    for (auto [filter, item] : filters) EXPECT_EQ(OptionsDialog::FilterItem(filter), item) << filter;
    // Stored scales are held between 75 and 150: 50 shows as 75, 900 as 150, and 100 is left
    // alone.
    const std::pair<int32, int32> scales[] = {{50, 75}, {0, 75}, {100, 100}, {150, 150}, {900, 150}};
    for (auto [stored, shown] : scales) EXPECT_EQ(OptionsDialog::ClampUIScale(stored), shown) << stored;
    // The second argument is the number of tabs, so with 4 the last valid index is 3: a stored 63
    // opens tab 3 and -2 opens tab 0.
    const std::pair<int32, int32> tabs[] = {{0, 0}, {3, 3}, {4, 3}, {63, 3}, {-2, 0}};
    for (auto [stored, shown] : tabs) EXPECT_EQ(OptionsDialog::ClampTab(stored, 4), shown) << stored;
}

TEST(FrontEndRules, SeedsCoverTheWholeFieldEvenAtTheLargestLimit) {
    // Seeded with a fixed number, so a failing draw comes back on the next run.
    System::Random random(7);
    bool high = false;
    for (int32 i = 0; i < 2000; ++i) {
        // The limit itself may be drawn, and INT_MAX + 1 does not fit an int32. A draw that made
        // that sum in int32 would overflow, which the checks for negative seeds and for the upper
        // half are there to notice.
        const int32 seed = NewGameDialog::DrawSeed(random, INT_MAX);
        ASSERT_GE(seed, 0);
        // One seed above the middle is enough. With an even spread, 2000 draws that all miss the
        // upper half are practically impossible.
        high |= seed > INT_MAX / 2;
    }
    EXPECT_TRUE(high);
    for (int32 i = 0; i < 200; ++i) {
        // A small limit shows the upper end: 0 to 3 are allowed, 4 is not.
        const int32 seed = NewGameDialog::DrawSeed(random, 3);
        ASSERT_GE(seed, 0);
        ASSERT_LE(seed, 3);
    }
    // With a limit of 0 there is one possible seed.
    EXPECT_EQ(NewGameDialog::DrawSeed(random, 0), 0);
}

}  // namespace

#ifndef NDEBUG
namespace {

// Covers the panel's two halves: the static mapping from noise to a grey level, and Generate,
// which must turn down bad settings without touching the image it already has.
TEST(NoisePanel, LevelsCutOffAndRefusedSettings) {
    // noise, cut-off, gradient, level
    const struct { float noise, cutOff, gradient; int32 level; } cases[] = {
        {-1.0f, 0.0f, 255.0f, 0},   {1.0f, 0.0f, 255.0f, 255}, {0.0f, 0.0f, 255.0f, 127},
        {-0.01f, 0.0f, 2.0f, 0},    {0.0f, 0.0f, 2.0f, 127},   {0.99f, 0.0f, 2.0f, 127},
        {1.0f, 0.0f, 2.0f, 255},    {-0.2f, 0.5f, 255.0f, 0},  {0.2f, 0.5f, 255.0f, 51},
    };
    // The rows agree with moving noise from -1..1 to 0..1, stretching what lies above the cut-off
    // and rounding down to gradient steps. Noise 0.99 with gradient 2 becomes 0.995, then 1.99,
    // then step 1 of 2, which is 127. Noise 0.2 with cut-off 0.5 becomes 0.6, then 0.2 of the
    // rest, which is 51.
    for (const auto& c : cases)
        EXPECT_EQ(NoiseUI::Level(c.noise, c.cutOff, c.gradient), c.level) << c.noise << " " << c.cutOff << " " << c.gradient;

    NoiseUI panel;
    NoiseUI::Settings good;
    ASSERT_TRUE(panel.Generate(good));
    // A copy, so that later calls to Generate are compared with the picture as it was after the
    // good settings.
    const std::vector<uint32> image = panel.GetPixels();
    // Each of the three spoils one value and leaves the others alone: the third is 0, the fourth
    // is 1, or the fifth is 0. A refusal therefore points at that value.
    for (auto broken : {NoiseUI::Settings{0.5f, 4.0f, 0.0f, 0.0f, 255.0f}, NoiseUI::Settings{0.5f, 4.0f, 32.0f, 1.0f, 255.0f},
                        NoiseUI::Settings{0.5f, 4.0f, 32.0f, 0.0f, 0.0f}}) {
        EXPECT_FALSE(panel.Generate(broken));
        EXPECT_FALSE(panel.GetError().IsEmpty());
        EXPECT_EQ(panel.GetPixels(), image) << "the image stays";
    }
    // Each press draws new seeds.
    ASSERT_TRUE(panel.Generate(good));
    // The settings are the same as for the first image, so the difference can only come from the
    // seeds.
    EXPECT_NE(panel.GetPixels(), image);
}

}  // namespace
#endif
