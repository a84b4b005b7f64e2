// The menu's backdrop as the shipped scenes give it: every scene appears over starts, each is
// seen from above its town, never from inside it, and the program shows another scene from one
// start to the next (each start a process of its own).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "SessionFixture.h"
#include "engine/MainLoop.h"
#include "game/session/GameCamera.h"
#include "game/session/MenuLoop.h"
#include "game/session/MenuScene.h"
#include "game/session/RunGame.h"
#include "game/session/SessionLimits.h"
#include "system/Application.h"

extern char** environ;

namespace {

class MenuBackdrop : public SessionTest::EngineFixture {
protected:
    const char* DataFolder() const override { return "../../data"; }
};

TEST_F(MenuBackdrop, EveryShippedSceneAppearsAndIsSeenFromAboveItsTown) {
    std::set<int32> seen;
    for (int32 start = 0; start < 400 && seen.size() < size_t(SessionLimits::MenuSceneCount); ++start) {
        MenuLoop menu(System::String("Dialog/MainMenu.rsc"));
        ASSERT_TRUE(menu.LoadAll());
        const MenuScene* scene = menu.GetScene();
        ASSERT_NE(scene, nullptr) << "scene " << menu.GetSceneNumber();
        if (!seen.insert(menu.GetSceneNumber()).second) continue;
        const GameCamera& camera = *menu.GetCamera();
        const Math::Vector3 eye = camera.GetTransform().GetTranslation();
        const Math::Vector3 lookAt = camera.GetLookAt();
        SCOPED_TRACE(menu.GetSceneNumber());
        EXPECT_GT(camera.GetDistance(), 20.0f);
        EXPECT_GT(eye.z, 15.0f);
        EXPECT_LT(std::hypot(lookAt.x, lookAt.y), SessionLimits::MenuTownReach);
        // Looking down at the town: the ground disc lies ahead, not the empty sky.
        EXPECT_LT(camera.GetPitch(), -30.0f);
        for (int32 i = 0; i < scene->placedMeshes.GetCount(); ++i) {
            const MenuScene::PlacedMesh& p = scene->placedMeshes[i];
            EXPECT_GT(std::hypot(eye.x - p.x, eye.y - p.y, eye.z - p.z), 10.0f) << "placed mesh " << i;
        }
    }
    EXPECT_EQ(seen.size(), size_t(SessionLimits::MenuSceneCount));
}

constexpr const char* SceneReportVariable = "STEADING_TEST_SCENE_REPORT";

// One program start, as a player makes it, to the menu: the scene it shows is written to the file
// the variable names. Run only by the test below, in a process of its own.
TEST(MenuBackdropStart, OneProgramStartWritesItsScene) {
    const char* file = std::getenv(SceneReportVariable);
    if (!file) GTEST_SKIP() << "a program start for MenuBackdropStart.EachProgramStartMayShowAnotherScene";
    Headless::HeadlessBackend backend;
    backend.Install();
    System::Application::ResetQuit();
    int32 scene = -1;
    RunReport report;
    report.onLoopStarted = [&scene](const char* loop, long long) {
        auto* menu = dynamic_cast<MenuLoop*>(Engine::MainLoop::Get()->GetCurrentLoop());
        if (std::string(loop) != "menu" || !menu) return;
        scene = menu->GetScene() ? menu->GetSceneNumber() : -1;
        System::Application::Quit();
    };
    RunOptions options;
    options.headless = true;
    options.frames = 2000;
    EXPECT_EQ(RunGame(nullptr, options, &report), 0) << report.error;
    std::ofstream(file) << scene << "\n";
}

// Processes of their own, so that nothing a generator kept from one start reaches the next: a
// scene chosen by a generator seeded alike in every process would show one scene at every start.
TEST(MenuBackdropStart, EachProgramStartMayShowAnotherScene) {
    if (std::getenv(SceneReportVariable)) GTEST_SKIP();
    const std::string dir = SessionTest::ScratchDir("program_starts");
    char self[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
    ASSERT_GT(length, 0);
    setenv("STEADING_SAVE_DIR", (dir + "/save").c_str(), 1);
    setenv("STEADING_CONFIG_DIR", (dir + "/config").c_str(), 1);
    setenv("STEADING_DATA_DIR", TestData::Path("../../data").c_str(), 1);
    std::vector<int32> scenes;
    std::set<int32> seen;
    // With ten scenes, eight starts that all show one are a chance of one in ten million.
    for (int32 start = 0; start < 8 && seen.size() < 2; ++start) {
        const std::string file = dir + "/scene" + std::to_string(start);
        setenv(SceneReportVariable, file.c_str(), 1);
        std::string filter = "--gtest_filter=MenuBackdropStart.OneProgramStartWritesItsScene";
        char* argv[] = {self, filter.data(), nullptr};
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        const int spawned = posix_spawn(&child, self, &quiet, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&quiet);
        unsetenv(SceneReportVariable);
        ASSERT_EQ(spawned, 0) << "cannot start " << self;
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "program start " << start << " failed";
        int32 scene = -1;
        std::ifstream(file) >> scene;
        ASSERT_GE(scene, 0) << "program start " << start << " showed no scene";
        ASSERT_LT(scene, SessionLimits::MenuSceneCount);
        scenes.push_back(scene);
        seen.insert(scene);
    }
    std::string shown;
    for (int32 scene : scenes) shown += " " + std::to_string(scene);
    EXPECT_GE(seen.size(), 2u) << "every program start showed the same scene:" << shown;
    std::filesystem::remove_all(dir);
}

}  // namespace
