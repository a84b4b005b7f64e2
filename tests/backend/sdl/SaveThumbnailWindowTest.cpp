// A town saved from the pause menu in a real window keeps a picture of its world, and the load
// list shows that picture: neither is a black square.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "engine/MainLoop.h"
#include "game/session/GameLoop.h"
#include "game/session/Player.h"
#include "game/session/RunGame.h"
#include "object/ExternalFactory.h"
#include "save/SaveLoad.h"
#include "system/Application.h"
#include "ui/ControlElements.h"
#include "ui/UserInterface.h"

namespace {

// Pixels that are neither black nor nearly so.
int32 LitPixels(const std::vector<uint32>& pixels) {
    return static_cast<int32>(std::count_if(pixels.begin(), pixels.end(), [](uint32 p) {
        return std::max({WindowTest::Red(p), WindowTest::Green(p), WindowTest::Blue(p)}) > 24;
    }));
}

TEST(SaveThumbnailWindow, ASavedTownKeepsAPictureOfItsWorldAndTheLoadListShowsIt) {
    REQUIRE_WINDOW();
    Sdl::SdlBackend* window = WindowTest::Window();
    const std::string dir = ::testing::TempDir() + "steading_thumbnail_window";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/config");
    std::filesystem::create_directories(dir + "/save");
    setenv("STEADING_SAVE_DIR", (dir + "/save").c_str(), 1);
    setenv("STEADING_CONFIG_DIR", (dir + "/config").c_str(), 1);
    std::ofstream(dir + "/config/settings.ini") << "[Game]\nUIScale = 50\n";
    window->KeepLastFrame(true);
    Object::ExternalFactory& factory = *Object::ExternalFactory::_singleton;
    const std::vector<System::String> searched = factory.GetSearchDirectories();

    enum class Stage { Town, SaveList, Saving, LoadList, Done } stage = Stage::Town;
    int32 settled = 0;
    std::vector<uint32> stored;
    int32 storedWidth = 0, storedHeight = 0;
    int32 iconPixels = 0, iconLit = 0;
    RunReport report;
    report.onFrame = [&](UI::UserInterface& ui, long long) {
        GameLoop* game = dynamic_cast<GameLoop*>(Engine::MainLoop::Get()->GetCurrentLoop());
        auto shownButton = [&ui](const char* name) {
            auto* b = Object::Cast<UI::ButtonElement>(ui.FindOpenElement(name));
            return b && b->IsVisible() && b->IsEnabled() ? b : nullptr;
        };
        switch (stage) {
        case Stage::Town:
            if (!game || !game->HasLoaded() || ++settled < 60) return;
            game->GetPlayer()->OpenPauseMenu();
            ui.Update(0.0f);
            ASSERT_TRUE(ui.Click("buttonSave"));
            stage = Stage::SaveList;
            return;
        case Stage::SaveList:
            if (!ui.FindOpenElement("tableSaveList") || !shownButton("buttonSave")) return;
            ASSERT_TRUE(ui.Click("buttonSave"));
            stage = Stage::Saving;
            return;
        case Stage::Saving: {
            if (ui.FindOpenElement("tableSaveList")) return;
            std::vector<std::string> files;
            for (const auto& entry : std::filesystem::directory_iterator(dir + "/save"))
                if (entry.is_regular_file()) files.push_back(entry.path().string());
            ASSERT_EQ(files.size(), 1u);
            Save::SaveInfo info;
            System::String error;
            ASSERT_TRUE(Save::SaveLoad::ReadSaveFile(System::String(files[0].c_str()), info, nullptr, error))
                << error.c_str();
            stored = info.thumbnailPixels;
            storedWidth = info.thumbnailWidth;
            storedHeight = info.thumbnailHeight;
            ASSERT_TRUE(ui.Click("buttonLoad"));
            settled = 0;
            stage = Stage::LoadList;
            return;
        }
        case Stage::LoadList: {
            if (!ui.FindOpenElement("tableSaveList") || !shownButton("buttonLoad") || ++settled < 10) return;
            std::vector<uint32> frame;
            int32 width = 0, height = 0;
            ASSERT_TRUE(window->GetLastFrame(frame, width, height));
            const UI::Rect r = ui.FindOpenElement("imageSaveIcon")->GetScreenRect();
            for (int32 y = std::max(0, r.y + 2); y < std::min(height, r.y + r.height - 2); ++y)
                for (int32 x = std::max(0, r.x + 2); x < std::min(width, r.x + r.width - 2); ++x) {
                    const uint32 p = frame[size_t(y) * size_t(width) + size_t(x)];
                    iconLit += std::max({WindowTest::Red(p), WindowTest::Green(p), WindowTest::Blue(p)}) > 24;
                    ++iconPixels;
                }
            ui.Click("buttonCancel");
            stage = Stage::Done;
            System::Application::Quit();
            return;
        }
        case Stage::Done: return;
        }
    };
    RunOptions options;
    options.newGame = true;
    options.seed = 5;
    options.mapSize = 0;
    options.frames = 4000;
    System::Application::ResetQuit();
    EXPECT_EQ(RunGame(nullptr, options, &report), 0) << report.error;
    System::Application::ResetQuit();
    window->KeepLastFrame(false);
    factory.SetLoadBit(-1);
    factory.Clean();
    factory.SetSearchDirectories(searched);

    ASSERT_EQ(stage, Stage::Done);
    ASSERT_GT(storedWidth, 0);
    ASSERT_EQ(stored.size(), size_t(storedWidth) * size_t(storedHeight));
    EXPECT_GE(LitPixels(stored) * 2, static_cast<int32>(stored.size())) << "the saved picture is dark";
    ASSERT_GT(iconPixels, 0);
    EXPECT_GE(iconLit * 2, iconPixels) << "the load list's picture is dark";
    std::filesystem::remove_all(dir);
}

}  // namespace
