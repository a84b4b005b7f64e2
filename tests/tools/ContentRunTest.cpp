// The program on the game's own content: start-up reaches the menu with its backdrop and music,
// and a new game from the command line runs a month.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

#include "backend/headless/HeadlessBackend.h"
#include "game/session/RunGame.h"
#include "system/Application.h"

namespace {

// Runs the game on a headless backend, once until the menu starts and once as a new game for a
// month, and judges it by its return code and by the loops that report starting. SetUp gives the
// process its own save and config directories and points the data directory at the source tree.
// Each test fills in RunOptions and goes through Run, which collects loop starts in m_started for
// the test to count afterwards.
class ContentRun : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = (std::filesystem::temp_directory_path() / ("steading_content_" + std::to_string(::getpid()))).string();
        std::filesystem::remove_all(m_dir);
        setenv("STEADING_SAVE_DIR", (m_dir + "/save").c_str(), 1);
        setenv("STEADING_CONFIG_DIR", (m_dir + "/config").c_str(), 1);
        setenv("STEADING_DATA_DIR", STEADING_SOURCE_DIR "/data", 1);
        m_backend.Install();
        System::Application::ResetQuit();
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    int Run(RunOptions options, RunReport& report) {
        options.headless = true;
        report.onLoopStarted = [this](const char* loop, long long frame) {
            m_started.emplace(loop, frame);
            // Quitting from inside the callback ends the run as soon as the named loop has
            // started.
            if (m_quitAt == loop) System::Application::Quit();
        };
        const int code = RunGame(nullptr, options, &report);
        // Drops the callback's quit request so that it cannot reach a later run in this process.
        System::Application::ResetQuit();
        return code;
    }

    Headless::HeadlessBackend m_backend;
    // A multimap keeps repeated starts, so a count of 1 also rules out a loop entered twice.
    std::multimap<std::string, long long> m_started;
    std::string m_quitAt;
    std::string m_dir;
};

}  // namespace

TEST_F(ContentRun, StartUpReachesTheMenu) {
    m_quitAt = "menu";
    RunOptions options;
    options.frames = 2000;
    RunReport report;
    EXPECT_EQ(Run(options, report), 0) << report.error;
    EXPECT_EQ(m_started.count("splash"), 1u);
    EXPECT_EQ(m_started.count("loading"), 1u);
    EXPECT_EQ(m_started.count("menu"), 1u);
}

TEST_F(ContentRun, ANewGameRunsAMonth) {
    RunOptions options;
    options.newGame = true;
    options.seed = 1;
    options.months = 1;
    options.hash = true;
    RunReport report;
    ASSERT_EQ(Run(options, report), 0) << report.error;
    EXPECT_EQ(m_started.count("game"), 1u);
    // Searching backwards from position 0 can match at the start alone, which makes this a prefix
    // test.
    EXPECT_EQ(report.hashLine.rfind("hash ", 0), 0u) << report.hashLine;
}
