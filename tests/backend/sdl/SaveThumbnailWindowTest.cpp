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
#include "game/town/TownRegistry.h"
#include "game/session/Player.h"
#include "game/session/RunGame.h"
#include "object/ExternalFactory.h"
#include "save/SaveLoad.h"
#include "system/Application.h"
#include "ui/ControlElements.h"
#include "ui/UserInterface.h"
#include "video/Device.h"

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
    // Room in the upper left corner beside the windows for the store's indicator.
    ASSERT_TRUE(WindowTest::Resize(1280, 720));
    window->KeepLastFrame(true);
    Object::ExternalFactory& factory = *Object::ExternalFactory::_singleton;
    const std::vector<System::String> searched = factory.GetSearchDirectories();

    enum class Stage { Town, SaveList, Saving, LoadList, Done } stage = Stage::Town;
    int32 settled = 0;
    std::vector<uint32> stored;
    int32 storedWidth = 0, storedHeight = 0;
    int32 iconPixels = 0, iconLit = 0;
    std::vector<uint32> busyFrame, idleFrame;
    int32 frameWidth = 0, frameHeight = 0, busyFrames = 0;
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
            settled = 0;
            stage = Stage::SaveList;
            return;
        case Stage::SaveList: {
            // The store lists the saves: its indicator turns in the upper left corner.
            Save::SaveLoad* store = game ? game->GetSaveLoad() : nullptr;
            // A frame drawn while it works (the last one shown may predate the start).
            if (store && store->GetOperation() == Save::OperationList && busyFrame.empty() && ++busyFrames == 3) {
                ASSERT_TRUE(window->GetLastFrame(busyFrame, frameWidth, frameHeight));
            }
            if (!ui.FindOpenElement("tableSaveList") || !shownButton("buttonSave")) return;
            if (++settled < 10) return;
            ASSERT_TRUE(window->GetLastFrame(idleFrame, frameWidth, frameHeight));
            ASSERT_TRUE(ui.Click("buttonSave"));
            stage = Stage::Saving;
            return;
        }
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
    WindowTest::Resize(WindowTest::Width, WindowTest::Height);
    factory.SetLoadBit(-1);
    factory.Clean();
    factory.SetSearchDirectories(searched);

    ASSERT_EQ(stage, Stage::Done);
    // What the store turned while it listed: the save picture's sky and hills, not a white block.
    ASSERT_FALSE(busyFrame.empty());
    ASSERT_EQ(busyFrame.size(), idleFrame.size());
    int32 changed = 0, picture = 0, white = 0, overMap = 0;
    const int32 corner = frameHeight / 6;
    // The lower right corner is the town's map: the indicator leaves it alone (the town stands
    // still under the menu).
    for (int32 y = frameHeight - corner; y < frameHeight; ++y)
        for (int32 x = frameWidth - corner; x < frameWidth; ++x)
            overMap += busyFrame[size_t(y) * size_t(frameWidth) + size_t(x)] != idleFrame[size_t(y) * size_t(frameWidth) + size_t(x)];
    EXPECT_LT(overMap, 20) << "the indicator is drawn over the map";
    for (int32 y = 0; y < corner; ++y)
        for (int32 x = 0; x < corner; ++x) {
            const uint32 busy = busyFrame[size_t(y) * size_t(frameWidth) + size_t(x)];
            if (busy == idleFrame[size_t(y) * size_t(frameWidth) + size_t(x)]) continue;
            ++changed;
            const int32 r = WindowTest::Red(busy), g = WindowTest::Green(busy), b = WindowTest::Blue(busy);
            white += std::min({r, g, b}) > 235;
            picture += (b > r + 40 && b > 160) || (g > r + 30 && g > b + 30 && g > 150);
        }
    EXPECT_GT(changed, 200) << "no indicator while the store works";
    EXPECT_GT(picture * 2, changed) << "the indicator is not the save picture";
    EXPECT_LT(white * 4, changed) << "a white block turns in the corner";
    ASSERT_GT(storedWidth, 0);
    ASSERT_EQ(stored.size(), size_t(storedWidth) * size_t(storedHeight));
    EXPECT_GE(LitPixels(stored) * 2, static_cast<int32>(stored.size())) << "the saved picture is dark";
    ASSERT_GT(iconPixels, 0);
    EXPECT_GE(iconLit * 2, iconPixels) << "the load list's picture is dark";
    std::filesystem::remove_all(dir);
}

// The files of a save folder.
std::vector<std::string> SaveFiles(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

Save::SaveInfo ReadInfo(const std::string& file) {
    Save::SaveInfo info;
    System::String error;
    EXPECT_TRUE(Save::SaveLoad::ReadSaveFile(System::String(file.c_str()), info, nullptr, error)) << error.c_str();
    return info;
}

// "Save and leave" on the question the pause menu's "Main menu" asks saves the town with no frame
// of its own in between: its picture is still the town as the menu stood over it, the same as a
// save from the Save window of that paused town, not a black square nor the question. It goes
// over the save the town was saved into, not into a new one.
TEST(SaveThumbnailWindow, SaveAndLeaveKeepsThePictureOfTheTownBehindTheQuestion) {
    REQUIRE_WINDOW();
    const std::string dir = ::testing::TempDir() + "steading_leave_thumbnail_window";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/config");
    std::filesystem::create_directories(dir + "/save");
    setenv("STEADING_SAVE_DIR", (dir + "/save").c_str(), 1);
    setenv("STEADING_CONFIG_DIR", (dir + "/config").c_str(), 1);
    std::ofstream(dir + "/config/settings.ini") << "[Game]\nUIScale = 100\n";
    Object::ExternalFactory& factory = *Object::ExternalFactory::_singleton;
    const std::vector<System::String> searched = factory.GetSearchDirectories();

    enum class Stage { Town, SaveList, Saving, Leave, Done } stage = Stage::Town;
    int32 settled = 0, questionFrames = 0;
    Save::SaveInfo fromWindow, fromQuestion;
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
            if (ui.FindOpenElement("tableSaveList") || !shownButton("buttonMenu")) return;
            const std::vector<std::string> files = SaveFiles(dir + "/save");
            ASSERT_EQ(files.size(), 1u);
            fromWindow = ReadInfo(files[0]);
            settled = 0;
            stage = Stage::Leave;
            return;
        }
        case Stage::Leave: {
            if (++settled < 10) return;
            // A change since the save (a stock limit, as the trade window sets it): leaving asks.
            game->GetTownRegistry()->SetLimit(0, game->GetTownRegistry()->GetLimit(0) + 1);
            // The question's frames as the program draws them, answered by its first button.
            ui.SetModalPump([&questionFrames](UI::UserInterface& modal, int32 frame) {
                if (!Engine::MainLoop::Get()->RunModalFrame()) return false;
                Video::Device& video = Video::Device::Get();
                modal.SetScreenSize(video.GetWidth(), video.GetHeight());
                modal.Draw(&video.GetContext());
                video.Present();
                ++questionFrames;
                if (frame == 3) {
                    EXPECT_TRUE(modal.Click("buttonYes"));
                }
                return frame < 30;
            });
            stage = Stage::Done;
            EXPECT_TRUE(ui.Click("buttonMenu"));
            ui.SetModalPump(nullptr);
            // The town saved from the window is saved again over its own save, not beside it.
            const std::vector<std::string> files = SaveFiles(dir + "/save");
            ASSERT_EQ(files.size(), 1u);
            fromQuestion = ReadInfo(files[0]);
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
    factory.SetLoadBit(-1);
    factory.Clean();
    factory.SetSearchDirectories(searched);

    ASSERT_EQ(stage, Stage::Done);
    EXPECT_GT(questionFrames, 2);
    ASSERT_GT(fromWindow.thumbnailWidth, 0);
    ASSERT_EQ(fromQuestion.thumbnailWidth, fromWindow.thumbnailWidth);
    ASSERT_EQ(fromQuestion.thumbnailPixels.size(), fromWindow.thumbnailPixels.size());
    const std::vector<uint32>& town = fromWindow.thumbnailPixels;
    const std::vector<uint32>& left = fromQuestion.thumbnailPixels;
    EXPECT_GE(LitPixels(left) * 2, static_cast<int32>(left.size())) << "the picture of a save on leaving is dark";
    // The same paused town: nearly every pixel as in the Save window's picture (no dimmed screen,
    // no question window in the middle).
    int32 alike = 0;
    for (size_t i = 0; i < town.size(); ++i) {
        const int32 d = std::max({std::abs(int32(WindowTest::Red(town[i])) - int32(WindowTest::Red(left[i]))),
                                  std::abs(int32(WindowTest::Green(town[i])) - int32(WindowTest::Green(left[i]))),
                                  std::abs(int32(WindowTest::Blue(town[i])) - int32(WindowTest::Blue(left[i])))});
        alike += d <= 24;
    }
    EXPECT_GE(alike * 10, static_cast<int32>(town.size()) * 9) << "the picture on leaving is not the town";
    std::filesystem::remove_all(dir);
}

}  // namespace
