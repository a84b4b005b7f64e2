// The switches a player waits on, through the program's own path on the headless backend: from
// the new-game window's OK to the first frame of a town on the largest map, and from the pause
// menu's "buttonMenu" back to the main menu's first frame. Loading screens and fades count in
// frames of the fixed step here; in a window they add their own time (1.0 s and the fades).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "backend/headless/HeadlessBackend.h"
#include "engine/MainLoop.h"
#include "game/session/GameLoop.h"
#include "game/session/MenuLoop.h"
#include "game/session/RunGame.h"
#include "game/ui/frontend/MainMenuDialog.h"
#include "system/Application.h"
#include "ui/ControlElements.h"
#include "ui/UserInterface.h"

namespace {

using Clock = std::chrono::steady_clock;
const std::string Scratch = "/tmp/steading_bench_switch";

bool InMenu() { return dynamic_cast<MenuLoop*>(Engine::MainLoop::Get()->GetCurrentLoop()) != nullptr; }
GameLoop* Game() { return dynamic_cast<GameLoop*>(Engine::MainLoop::Get()->GetCurrentLoop()); }

// One run of the program: a new town on the largest map, then back to the menu. Answers the two
// waits in seconds (negative when the run did not get there).
void RunOnce(double& toGame, double& toMenu) {
    std::filesystem::remove_all(Scratch);
    std::filesystem::create_directories(Scratch + "/save");
    setenv("STEADING_DATA_DIR", (std::string(STEADING_SOURCE_DIR) + "/data").c_str(), 1);
    setenv("STEADING_SAVE_DIR", (Scratch + "/save").c_str(), 1);
    setenv("STEADING_CONFIG_DIR", (Scratch + "/config").c_str(), 1);
    Headless::HeadlessBackend backend;
    backend.Install();
    System::Application::ResetQuit();
    toGame = toMenu = -1.0;
    int step = 0;
    Clock::time_point started;
    RunReport report;
    report.onFrame = [&](UI::UserInterface& ui, long long) {
        switch (step) {
        case 0:
            if (InMenu() && ui.Click("buttonNew")) ++step;
            break;
        case 1: {
            auto* sizes = Object::Cast<UI::ComboElement>(ui.FindOpenElement("comboTerrainSize"));
            if (!sizes) break;
            ui.Pick("comboTerrainSize", sizes->GetItemCount() - 1);
            started = Clock::now();
            if (ui.Click("buttonOk")) ++step;
            break;
        }
        case 2:
            if (!Game()) break;
            toGame = std::chrono::duration<double>(Clock::now() - started).count();
            MainMenuDialog::OpenPauseMenu(*Game());
            ++step;
            break;
        case 3: {
            started = Clock::now();
            // The town is left unsaved: the question is answered Leave as soon as it shows.
            ui.SetModalPump([](UI::UserInterface& modal, int32 frame) {
                if (!Engine::MainLoop::Get()->RunModalFrame()) return false;
                if (frame == 1) modal.Click("buttonNo");
                return frame < 30;
            });
            const bool clicked = ui.Click("buttonMenu");
            ui.SetModalPump(nullptr);
            if (clicked) ++step;
            break;
        }
        case 4:
            if (!InMenu()) break;
            toMenu = std::chrono::duration<double>(Clock::now() - started).count();
            System::Application::Quit();
            ++step;
            break;
        default: break;
        }
    };
    RunOptions options;
    options.headless = true;
    options.frames = 20000;
    RunGame(nullptr, options, &report);
    System::Application::ResetQuit();
}

void BM_NewGameOkToFirstFrameLargestMap(benchmark::State& state) {
    for (auto _ : state) {
        double toGame = 0.0, toMenu = 0.0;
        RunOnce(toGame, toMenu);
        if (toGame < 0.0) {
            state.SkipWithError("the game did not start");
            break;
        }
        state.SetIterationTime(toGame);
    }
}
BENCHMARK(BM_NewGameOkToFirstFrameLargestMap)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BackToTheMainMenu(benchmark::State& state) {
    for (auto _ : state) {
        double toGame = 0.0, toMenu = 0.0;
        RunOnce(toGame, toMenu);
        if (toMenu < 0.0) {
            state.SkipWithError("the menu did not come back");
            break;
        }
        state.SetIterationTime(toMenu);
    }
}
BENCHMARK(BM_BackToTheMainMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
