// Long work as the player sees it in the window, read back from the frames the window showed
// while the work ran: a new town's loading screen is shown before its load and at each stage of
// the making of the land, saying the stage; a save shows the save indicator before it writes;
// loading that save shows the loading screen before the town is restored.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "engine/MainLoop.h"
#include "game/session/GameLoop.h"
#include "game/session/LoaderLoops.h"
#include "game/session/RunGame.h"
#include "game/ui/frontend/SaveLoadDialog.h"
#include "object/ExternalFactory.h"
#include "save/SaveLoad.h"
#include "system/Application.h"
#include "ui/Element.h"
#include "ui/StringTable.h"
#include "ui/TextElements.h"
#include "ui/UserInterface.h"

namespace {

uint32 Brightest(uint32 p) { return std::max({WindowTest::Red(p), WindowTest::Green(p), WindowTest::Blue(p)}); }

// The share of an element's pixels in the frame brighter than a level, in percent.
int32 BrightShare(const std::vector<uint32>& frame, int32 width, int32 height, const UI::Element* element,
                  uint32 level) {
    if (!element) return 0;
    const UI::Rect r = element->GetScreenRect();
    int32 bright = 0, all = 0;
    for (int32 y = std::max(0, r.y); y < std::min(height, r.y + r.height); ++y)
        for (int32 x = std::max(0, r.x); x < std::min(width, r.x + r.width); ++x) {
            bright += Brightest(frame[size_t(y) * size_t(width) + size_t(x)]) >= level;
            ++all;
        }
    return all ? bright * 100 / all : 0;
}

// The loading screens are laid out for a desktop's height: the test's small window is made
// 1280 x 720 for them.
bool ResizeProgressWindow(Sdl::SdlBackend* window, int32 width, int32 height) {
    SDL_SetWindowSize(window->GetWindow(), width, height);
    for (int32 i = 0; i < 100; ++i) {
        window->PumpEvents();
        const Video::Device& video = Video::Device::Get();
        if (video.GetWidth() == width && video.GetHeight() == height) {
            // The GL surface takes the new size at a swap.
            for (int32 swap = 0; swap < 2; ++swap) SDL_GL_SwapWindow(window->GetWindow());
            return true;
        }
        SDL_Delay(10);
    }
    return false;
}

// Hands the save to the real source, but first keeps the frame the window showed by then.
class FrameKeepingSource : public Save::StateSource {
public:
    explicit FrameKeepingSource(Sdl::SdlBackend* window) : m_window(window) {}
    bool WriteState(Save::SavedState& state) override {
        frameKept = m_window->GetLastFrame(frame, width, height);
        asked = true;
        // Where the autosave window's images were while the work ran.
        if (GameLoop* game = GameLoop::GetRunning())
            for (int32 i = 0; i < 2; ++i)
                if (UI::Element* e = game->GetUserInterface()->FindOpenElement(i == 0 ? "savingImage" : "animatedImage"))
                    shares[i] = BrightShare(frame, width, height, e, 200);
        return real && real->WriteState(state);
    }
    Save::StateSource* real = nullptr;
    std::vector<uint32> frame;
    int32 width = 0, height = 0;
    bool frameKept = false, asked = false;
    int32 shares[2] = {0, 0};   // bright pixels of the autosave window's two images, in percent

private:
    Sdl::SdlBackend* m_window;
};

class ProgressWindow : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_WINDOW();
        m_window = WindowTest::Window();
        ASSERT_TRUE(ResizeProgressWindow(m_window, 1280, 720)) << "the window keeps its size";
        m_dir = ::testing::TempDir() + "steading_progress_window";
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir + "/config");
        setenv("STEADING_SAVE_DIR", (m_dir + "/save").c_str(), 1);
        setenv("STEADING_CONFIG_DIR", (m_dir + "/config").c_str(), 1);
        // No autosave of its own while the test saves.
        std::ofstream(m_dir + "/config/settings.ini") << "[Game]\nAutosaveInterval = 99\n";
        m_searched = Object::ExternalFactory::_singleton->GetSearchDirectories();
        m_window->KeepLastFrame(true);
    }
    void TearDown() override {
        if (!m_window) return;
        m_window->KeepLastFrame(false);
        ResizeProgressWindow(m_window, WindowTest::Width, WindowTest::Height);
        System::Application::ResetQuit();
        auto& factory = *Object::ExternalFactory::_singleton;
        factory.SetLoadBit(-1);
        factory.Clean();
        factory.SetSearchDirectories(m_searched);
        std::filesystem::remove_all(m_dir);
    }

    // The loading screen whose load runs, or null.
    static LoaderDialogLoop* Loading() {
        return dynamic_cast<LoaderDialogLoop*>(Engine::MainLoop::Get()->GetCurrentLoop());
    }

    // What every frame shown during a game's load must hold: the loading screen itself, not the
    // black of a fade, with its turning image and its text drawn.
    void ExpectLoadingScreenShown(UI::UserInterface& ui, int stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        std::vector<uint32> frame;
        int32 width = 0, height = 0;
        ASSERT_TRUE(m_window->GetLastFrame(frame, width, height));
        // The mill sails' canvas covers about a fifth of its square.
        EXPECT_GE(BrightShare(frame, width, height, ui.FindOpenElement("loadingImage"), 200), 12)
            << "the turning image";
        EXPECT_GE(BrightShare(frame, width, height, ui.FindOpenElement("descText"), 150), 2) << "the text's ink";
    }

    Sdl::SdlBackend* m_window = nullptr;
    std::string m_dir;
    std::vector<System::String> m_searched;
};

TEST_F(ProgressWindow, NewTownSaveAndLoadEachShowTheirIndicatorWhileTheWorkRuns) {
    // 1. A new town: its loading screen before the load and at the five stages of the land.
    std::vector<int> gameStages;
    std::vector<std::string> stageTexts;
    FrameKeepingSource keeper(m_window);
    int32 gameFrames = 0;
    bool saveStarted = false, saveChecked = false;
    RunReport report;
    report.onLoadingStage = [&](UI::UserInterface& ui, int stage) {
        LoaderDialogLoop* loading = Loading();
        ASSERT_NE(loading, nullptr);
        if (loading->GetDialogPath().Find("gameLoad") < 0) return;   // the start-up screens
        gameStages.push_back(stage);
        auto* text = dynamic_cast<UI::TextElement*>(ui.FindOpenElement("descText"));
        ASSERT_NE(text, nullptr);
        stageTexts.push_back(text->GetText().c_str());
        ExpectLoadingScreenShown(ui, stage);
    };
    report.onFrame = [&](UI::UserInterface&, long long) {
        GameLoop* game = GameLoop::GetRunning();
        if (!game || !game->HasLoaded() || saveChecked) return;
        Save::SaveLoad* store = game->GetSaveLoad();
        ASSERT_NE(store, nullptr);
        // 2. A save from the running town, as the autosave starts one, once the game has faded in.
        if (!saveStarted && ++gameFrames == 150) {
            // A scripted run opens no autosave window of its own; a player's game has it.
            AutoSaveDialog::Open(*game->GetUserInterface());
            keeper.real = Save::SaveLoad::GetStateSource();
            Save::SaveLoad::SetStateSource(&keeper);
            store->SetMinOperationTime(1.0f);
            store->SetSaveName(System::String("Progress"), 2);
            ASSERT_TRUE(store->SetOperation(4, -4));
            saveStarted = true;
            return;
        }
        if (!saveStarted || store->GetOperation() != 0) return;
        Save::SaveLoad::SetStateSource(keeper.real);
        EXPECT_TRUE(store->GetLastResult());
        ASSERT_TRUE(keeper.asked);
        ASSERT_TRUE(keeper.frameKept);
        // The frame shown before the state was written: the autosave window's images are up.
        EXPECT_GE(keeper.shares[0], 50) << "the save image";
        EXPECT_GE(keeper.shares[1], 40) << "the turning image";
        saveChecked = true;
        System::Application::Quit();
    };
    RunOptions options;
    options.newGame = true;
    options.seed = 11;
    options.frames = 4000;
    System::Application::ResetQuit();
    EXPECT_EQ(RunGame(nullptr, options, &report), 0) << report.error;
    EXPECT_EQ(gameStages, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    ASSERT_EQ(stageTexts.size(), 6u);
    EXPECT_NE(stageTexts[1], stageTexts[0]) << "the stages have their own words";
    EXPECT_EQ(std::set<std::string>(stageTexts.begin() + 1, stageTexts.end()).size(), 5u);
    EXPECT_TRUE(saveChecked);

    // 3. That save, loaded: the loading screen before the restore, and no land is made.
    std::string saved;
    for (const auto& entry : std::filesystem::directory_iterator(m_dir + "/save"))
        if (entry.is_regular_file()) saved = entry.path().string();
    ASSERT_FALSE(saved.empty()) << "the save left a file";
    gameStages.clear();
    bool loadedGameRan = false;
    report = RunReport();
    report.onLoadingStage = [&](UI::UserInterface& ui, int stage) {
        LoaderDialogLoop* loading = Loading();
        ASSERT_NE(loading, nullptr);
        if (loading->GetDialogPath().Find("gameLoad") < 0) return;
        gameStages.push_back(stage);
        ExpectLoadingScreenShown(ui, stage);
    };
    report.onFrame = [&](UI::UserInterface&, long long) {
        GameLoop* game = GameLoop::GetRunning();
        if (!game || !game->HasLoaded()) return;
        loadedGameRan = true;
        System::Application::Quit();
    };
    options = RunOptions();
    options.loadFile = saved;
    options.frames = 2000;
    System::Application::ResetQuit();
    EXPECT_EQ(RunGame(nullptr, options, &report), 0) << report.error;
    EXPECT_EQ(gameStages, (std::vector<int>{0}));
    EXPECT_TRUE(loadedGameRan);
}

}  // namespace
