// A town started from the command line in a window, with no game time, save, hash or frame count
// to end it, is a person's game: the pause key and the speed buttons work from its first frame, and
// after "Main menu" the games started from the menu are the player's too (the tutorial's speed
// lesson can be finished). Played through the program's own run with the window's events: the
// pause key, and the mouse on the speed buttons (they have no key of their own).
#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "backend/sdl/KeyMapping.h"
#include "engine/MainLoop.h"
#include "game/session/GameLoop.h"
#include "game/session/MenuLoop.h"
#include "game/session/Player.h"
#include "game/session/RunGame.h"
#include "game/session/SessionLimits.h"
#include "game/ui/frontend/SaveLoadDialog.h"
#include "input/Configuration.h"
#include "object/ExternalFactory.h"
#include "system/Application.h"
#include "ui/ControlElements.h"
#include "ui/TextElements.h"
#include "ui/UserInterface.h"

// Named, not anonymous: the window tests compile in one unity batch.
namespace CommandLineGameTest {

GameLoop* RunningGame() { return dynamic_cast<GameLoop*>(Engine::MainLoop::Get()->GetCurrentLoop()); }
bool InMenu() { return dynamic_cast<MenuLoop*>(Engine::MainLoop::Get()->GetCurrentLoop()) != nullptr; }

// A key tapped as the keyboard gives it: down and up in the window system's queue.
void TapScancode(SDL_Scancode scancode) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = scancode;
    WindowTest::PushEvent(key);
    key.type = SDL_KEYUP;
    WindowTest::PushEvent(key);
}

bool AutoSaving(const UI::UserInterface& ui) {
    for (UI::DialogInstance* d = ui.GetFirstDialog(); d; d = ui.GetNextDialog(d))
        if (dynamic_cast<AutoSaveDialog*>(d)) return true;
    return false;
}

// The key bound to a named input, tapped.
void TapInput(const char* name) {
    Input::KeyMap& keys = Input::Configuration::Get()->GetKeyMap();
    const int32 id = keys.FindId(name);
    ASSERT_GE(id, 0) << name;
    const int32 code = keys.GetInputForId(id, 0);
    for (int32 sc = 0; sc < SDL_NUM_SCANCODES; ++sc)
        if (Sdl::MapScancode(sc) == code) return TapScancode(static_cast<SDL_Scancode>(sc));
    ADD_FAILURE() << "no key gives " << name;
}

// A click of the mouse on a button where it is drawn: the pointer moves there in one frame and
// presses in the next (the speed buttons have no key of their own).
bool ClickShown(UI::UserInterface& ui, const char* name, bool& pointed) {
    UI::Element* element = ui.FindOpenElement(name);
    if (!element || !element->IsVisible()) return false;
    const UI::Rect r = element->GetScreenRect();
    const int32 x = r.x + r.width / 2, y = r.y + r.height / 2;
    if (!pointed) {
        WindowTest::PointerTo(x, y);
        pointed = true;
        return false;
    }
    WindowTest::PointerButton(x, y, true);
    WindowTest::PointerButton(x, y, false);
    pointed = false;
    return true;
}

// The speed the toolbar's label shows ("2x").
std::string SpeedShown(UI::UserInterface& ui) {
    UI::Element* label = ui.FindOpenElement("Toolbar_Speed");
    auto* text = label && label->ChildCount() > 1 ? Object::Cast<UI::TextElement>(label->Child(1)) : nullptr;
    return text ? std::string(text->GetText().c_str()) : std::string();
}

class CommandLineGameWindow : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_WINDOW();
        m_dir = ::testing::TempDir() + "steading_command_line_game_window";
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir + "/config");
        std::filesystem::create_directories(m_dir + "/save");
        setenv("STEADING_SAVE_DIR", (m_dir + "/save").c_str(), 1);
        setenv("STEADING_CONFIG_DIR", (m_dir + "/config").c_str(), 1);
        std::ofstream(m_dir + "/config/settings.ini") << "[Game]\nUIScale = 50\n";
        m_searched = Object::ExternalFactory::_singleton->GetSearchDirectories();
    }
    void TearDown() override {
        Object::ExternalFactory& factory = *Object::ExternalFactory::_singleton;
        factory.SetLoadBit(-1);
        factory.Clean();
        factory.SetSearchDirectories(m_searched);
        if (!m_dir.empty()) std::filesystem::remove_all(m_dir);
    }

    // Runs the program with the options until the steps are done; each step is called once a
    // frame and answers true when it is done.
    using Step = std::function<bool(UI::UserInterface&)>;
    size_t Run(RunOptions options, std::vector<Step> steps) {
        size_t next = 0;
        RunReport report;
        report.onFrame = [&](UI::UserInterface& ui, long long frame) {
            if (next < steps.size() && steps[next](ui)) ++next;
            // A run that stops short of its steps ends rather than waiting for ever.
            if (next == steps.size() || frame > 20000) System::Application::Quit();
        };
        System::Application::ResetQuit();
        EXPECT_EQ(RunGame(nullptr, options, &report), 0) << report.error;
        System::Application::ResetQuit();
        return next;
    }

    // The town as the player finds it, then the pause key twice and the faster button twice: the
    // game answers each, and the speed chosen stays.
    std::vector<Step> PlayTheSpeeds() {
        auto settled = std::make_shared<int32>(0);
        auto wait = [settled](int32 frames) { return ++*settled >= frames ? (*settled = 0, true) : false; };
        auto pointed = std::make_shared<bool>(false);
        auto faster = [pointed](UI::UserInterface& ui) { return ClickShown(ui, "Toolbar_Faster", *pointed); };
        return {
            [wait](UI::UserInterface& ui) {
                GameLoop* game = RunningGame();
                if (!game || !game->HasLoaded() || !ui.FindOpenElement("Toolbar_Faster") || !wait(30)) return false;
                EXPECT_EQ(game->GetPlayer()->gameSpeed, 1) << "a person's game starts at normal speed";
                EXPECT_FALSE(game->GetPlayer()->paused);
                EXPECT_EQ(SpeedShown(ui), "1x");
                EXPECT_TRUE(AutoSaving(ui)) << "a person's game keeps its autosaves";
                TapInput("TogglePause");
                return true;
            },
            [wait](UI::UserInterface&) {
                if (!wait(5)) return false;
                EXPECT_TRUE(RunningGame()->GetPlayer()->paused) << "the pause key pauses";
                TapInput("TogglePause");
                return true;
            },
            [wait](UI::UserInterface&) {
                if (!wait(5)) return false;
                EXPECT_FALSE(RunningGame()->GetPlayer()->paused) << "and goes on again";
                return true;
            },
            faster,
            [wait](UI::UserInterface&) { return wait(5); },
            faster,
            [wait](UI::UserInterface& ui) {
                if (!wait(30)) return false;
                EXPECT_EQ(RunningGame()->GetPlayer()->gameSpeed, 5) << "the faster key, twice";
                EXPECT_EQ(SpeedShown(ui), "5x");
                return true;
            },
        };
    }

    std::string m_dir;
    std::vector<System::String> m_searched;
};

// A run with a game time to play is the script's, at its fastest speed, until the player leaves
// for the menu: the games started there are the player's.
TEST_F(CommandLineGameWindow, LeavingAScriptsTownForTheMenuEndsItsHold) {
    int32 settled = 0;
    std::vector<Step> steps;
    steps.push_back([&settled](UI::UserInterface& ui) {
        GameLoop* game = RunningGame();
        if (!game || !game->HasLoaded() || !ui.FindOpenElement("Toolbar_Faster") || ++settled < 30) return false;
        settled = 0;
        EXPECT_EQ(game->GetPlayer()->gameSpeed, SessionLimits::FastestSpeed);
        TapInput("TogglePause");
        return true;
    });
    steps.push_back([&settled](UI::UserInterface&) {
        if (++settled < 5) return false;
        settled = 0;
        EXPECT_FALSE(RunningGame()->GetPlayer()->paused) << "the script plays on";
        return true;
    });
    // The pause menu's "Main menu", leaving without a save.
    steps.push_back([](UI::UserInterface& ui) {
        RunningGame()->GetPlayer()->OpenPauseMenu();
        ui.Update(0.0f);
        ui.SetModalPump([](UI::UserInterface& modal, int32 frame) {
            if (!Engine::MainLoop::Get()->RunModalFrame()) return false;
            if (frame == 2) {
                EXPECT_TRUE(modal.Click("buttonNo"));
            }
            return frame < 30;
        });
        const bool clicked = ui.Click("buttonMenu");
        ui.SetModalPump(nullptr);
        return clicked;
    });
    steps.push_back([](UI::UserInterface& ui) { return InMenu() && ui.Click("buttonTutorial"); });
    steps.push_back([](UI::UserInterface& ui) { return ui.Click("rowScenario"); });
    steps.push_back([](UI::UserInterface& ui) { return ui.Click("buttonOk"); });
    // The first lesson's "Go on", then the speed lesson: normal speed, the faster button usable,
    // and its press ends the lesson.
    steps.push_back([&settled](UI::UserInterface& ui) {
        GameLoop* game = RunningGame();
        if (!game || !game->HasLoaded() || !(game->GetFlags() & SessionLimits::FlagTutorial) || ++settled < 60) return false;
        settled = 0;
        return ui.Click("nextButton");
    });
    std::string lessonText;
    bool pointed = false;
    steps.push_back([&](UI::UserInterface& ui) {
        auto* faster = Object::Cast<UI::ButtonElement>(ui.FindOpenElement("Toolbar_Faster"));
        if (++settled < 30 || !faster) return false;
        settled = 0;
        EXPECT_EQ(RunningGame()->GetPlayer()->gameSpeed, 1) << "the speed lesson runs at normal speed";
        EXPECT_EQ(SpeedShown(ui), "1x");
        EXPECT_TRUE(faster->IsEnabled()) << "the faster button is greyed";
        auto* text = Object::Cast<UI::TextElement>(ui.FindOpenElement("preText"));
        lessonText = text ? text->GetText().c_str() : "";
        return true;
    });
    steps.push_back([&](UI::UserInterface& ui) { return ClickShown(ui, "Toolbar_Faster", pointed); });
    steps.push_back([&](UI::UserInterface& ui) {
        if (++settled < 30) return false;
        EXPECT_EQ(RunningGame()->GetPlayer()->gameSpeed, 2);
        auto* text = Object::Cast<UI::TextElement>(ui.FindOpenElement("preText"));
        EXPECT_NE(text ? std::string(text->GetText().c_str()) : std::string(), lessonText) << "the speed lesson is not over";
        return true;
    });

    RunOptions options;
    options.newGame = true;
    options.seed = 3;
    options.mapSize = 0;
    options.years = 50;
    options.timed = true;
    EXPECT_EQ(Run(options, steps), steps.size());
}

// A town loaded with no game time to play is the player's from its first frame, at normal speed
// even when a script saved it at its fastest.
TEST_F(CommandLineGameWindow, ALoadedTownIsThePlayers) {
    const std::string file = m_dir + "/town.sav";
    RunOptions script;
    script.newGame = true;
    script.seed = 3;
    script.mapSize = 0;
    // A month of play, so the script's run holds the town at its fastest when it writes it.
    script.months = 1;
    script.saveFile = file;
    {
        RunReport report;
        System::Application::ResetQuit();
        ASSERT_EQ(RunGame(nullptr, script, &report), 0) << report.error;
    }
    std::vector<Step> steps = PlayTheSpeeds();
    RunOptions options;
    options.loadFile = file;
    EXPECT_EQ(Run(options, steps), steps.size());
}

}  // namespace CommandLineGameTest
