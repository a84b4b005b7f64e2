// The autosave's interval passes by the clock, however slow the frames: a window that draws three
// frames a second runs only a few fixed steps a frame, and the save must not wait for the steps.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ClockedBackend.h"
#include "TestData.h"
#include "game/session/GameLoop.h"
#include "game/session/Player.h"
#include "game/session/RunGame.h"
#include "save/SaveLoad.h"
#include "system/Application.h"
#include "ui/UserInterface.h"

namespace {

// Every frame of the window takes a third of a second.
class SlowFrames : public ClockedBackend {
public:
    static constexpr double FrameSeconds = 1.0 / 3.0;
    bool PumpEvents() override {
        AdvanceClock(FrameSeconds);
        return ClockedBackend::PumpEvents();
    }
};

TEST(AutosaveClock, EveryMinuteSavesAfterAMinuteAtThreeFramesASecond) {
    const std::string dir = (std::filesystem::temp_directory_path() /
                             ("steading_autosave_clock_" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/save");
    std::filesystem::create_directories(dir + "/config");
    setenv("STEADING_SAVE_DIR", (dir + "/save").c_str(), 1);
    setenv("STEADING_CONFIG_DIR", (dir + "/config").c_str(), 1);
    setenv("STEADING_DATA_DIR", TestData::Path("../../data").c_str(), 1);
    std::ofstream(dir + "/config/settings.ini") << "[Game]\nAutosaveInterval = 0\n";   // every minute
    SlowFrames backend;
    backend.Install();
    System::Application::ResetQuit();

    double startedAt = -1.0, savedAt = -1.0;
    RunReport report;
    int32 step = 0;
    report.onFrame = [&](UI::UserInterface& ui, long long) {
        // A new town from the main menu, as a player starts one.
        if (step == 0 && ui.Click("buttonNew")) ++step;
        if (step == 1 && ui.FindOpenElement("editSeed") && ui.Click("buttonOk")) ++step;
        GameLoop* game = GameLoop::GetRunning();
        if (!game || !game->HasLoaded()) return;
        if (startedAt < 0.0) {
            startedAt = backend.GetClockSeconds();
            game->GetPlayer()->paused = true;   // the interval is the player's, not the town's
        }
        Save::SaveLoad* store = game->GetSaveLoad();
        if (store && store->GetOperation() == Save::OperationSave && savedAt < 0.0) {
            savedAt = backend.GetClockSeconds();
            System::Application::Quit();
        }
    };
    RunOptions options;
    options.headless = true;
    options.frames = 4000;   // updates: about 330 s of these frames at four a frame
    EXPECT_EQ(RunGame(nullptr, options, &report), 0) << report.error;
    System::Application::ResetQuit();
    std::filesystem::remove_all(dir);

    ASSERT_EQ(step, 2) << "the new town was not started";
    ASSERT_GE(startedAt, 0.0) << "the game never ran";
    ASSERT_GE(savedAt, 0.0) << "no autosave in " << backend.GetClockSeconds() - startedAt << " s";
    // The timer starts as the game opens, a frame or so before the first one noted here.
    EXPECT_NEAR(savedAt - startedAt, 60.0, 1.0);
}

}  // namespace
