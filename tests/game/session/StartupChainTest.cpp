// The whole chain through RunGame on the headless backend: loader, splash, loading screen, menu
// (or a scripted game in its place), with minimum display times counted in frames.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "SessionFixture.h"
#include "backend/headless/HeadlessBackend.h"
#include "game/citizen/CitizenComponent.h"
#include "game/town/TownRegistry.h"
#include "game/session/LoaderLoops.h"
#include "game/session/RunGame.h"
#include "engine/MainLoop.h"
#include "object/ExternalFactory.h"
#include "system/Application.h"
#include "ui/Cursor.h"
#include "ui/DrawList.h"
#include "ui/SpriteSheet.h"
#include "ui/StringTable.h"
#include "ui/TextElements.h"
#include "ui/DialogInstance.h"
#include "ui/UserInterface.h"

namespace {

class StartupChain : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = SessionTest::ScratchDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        setenv("STEADING_SAVE_DIR", (m_dir + "/save").c_str(), 1);
        setenv("STEADING_CONFIG_DIR", (m_dir + "/config").c_str(), 1);
        setenv("STEADING_DATA_DIR", TestData::Path("session").c_str(), 1);
        m_backend.Install();
        System::Application::ResetQuit();
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    int Run(RunOptions options, RunReport& report) {
        report.onLoopStarted = [this](const char* loop, long long frame) {
            m_started.emplace(loop, frame);
            if (m_quitAt == loop) System::Application::Quit();
            if (m_atGame && std::string(loop) == "game" && GameLoop::GetRunning()) m_atGame(*GameLoop::GetRunning());
        };
        const int code = RunGame(nullptr, options, &report);
        System::Application::ResetQuit();
        return code;
    }

    Headless::HeadlessBackend m_backend;
    std::multimap<std::string, long long> m_started;
    std::string m_quitAt;
    std::function<void(GameLoop&)> m_atGame;   // told of the game as it starts
    std::string m_dir;
};

long long FirstFrame(const std::multimap<std::string, long long>& m, const char* loop) {
    auto it = m.find(loop);
    return it == m.end() ? -1 : it->second;
}

}  // namespace

TEST_F(StartupChain, ReachesTheMenuAfterTheMinimumTimesAndQuits) {
    m_quitAt = "menu";
    RunOptions options;
    options.headless = true;
    options.frames = 2000;   // a safety net: the quit at the menu ends the run long before
    RunReport report;
    EXPECT_EQ(Run(options, report), 0) << report.error;
    const long long splash = FirstFrame(m_started, "splash");
    const long long loading = FirstFrame(m_started, "loading");
    const long long menu = FirstFrame(m_started, "menu");
    ASSERT_GE(splash, 0);
    ASSERT_GT(loading, splash);
    ASSERT_GT(menu, loading);
    // 60 frames a second: the splash stays 2 s and the loading screen 0.5 s, each plus its fade.
    EXPECT_GE(loading - splash, 120);
    EXPECT_GE(menu - loading, 30);
    EXPECT_EQ(FirstFrame(m_started, "game"), -1);
}

TEST_F(StartupChain, ANewGameFromTheCommandLineGivesTheSameHashTwiceAndAnotherForAnotherSeed) {
    RunOptions options;
    options.headless = true;
    options.newGame = true;
    options.seed = 42;
    options.months = 1;
    options.hash = true;
    RunReport a, b, c;
    ASSERT_EQ(Run(options, a), 0) << a.error;
    EXPECT_GE(FirstFrame(m_started, "game"), 0);
    ASSERT_EQ(Run(options, b), 0) << b.error;
    options.seed = 43;
    ASSERT_EQ(Run(options, c), 0) << c.error;
    EXPECT_EQ(a.hashLine.rfind("hash ", 0), 0u);
    EXPECT_EQ(a.hashLine, b.hashLine);
    EXPECT_NE(a.hashLine, c.hashLine);
}

TEST_F(StartupChain, ASavedGameFileReachesTheGameAndADamagedOneFails) {
    RunOptions options;
    options.headless = true;
    options.newGame = true;
    options.seed = 5;
    options.saveFile = m_dir + "/five.sav";
    RunReport saved;
    ASSERT_EQ(Run(options, saved), 0) << saved.error;

    RunOptions load;
    load.headless = true;
    load.loadFile = options.saveFile;
    load.hash = true;
    RunReport loaded;
    EXPECT_EQ(Run(load, loaded), 0) << loaded.error;
    EXPECT_FALSE(loaded.hashLine.empty());

    std::filesystem::resize_file(options.saveFile, 40);
    RunReport broken;
    EXPECT_EQ(Run(load, broken), 1);
    EXPECT_NE(broken.error.find("cannot load"), std::string::npos) << broken.error;
}

// A town holding a value its load would refuse is not saved: `--save` exits 1 saying which field,
// and the file of that name from before stays as it was, with no half-written file beside it.
TEST_F(StartupChain, ATownItsLoadWouldRefuseIsNotSavedAndTheEarlierFileStays) {
    setenv("STEADING_DATA_DIR", TestData::Path("../../data").c_str(), 1);
    RunOptions options;
    options.headless = true;
    options.newGame = true;
    options.seed = 5;
    options.saveFile = m_dir + "/town.sav";
    RunReport first;
    ASSERT_EQ(Run(options, first), 0) << first.error;
    auto readAll = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const std::string before = readAll(options.saveFile);
    ASSERT_FALSE(before.empty());

    struct Case {
        const char* name;
        std::function<void(CitizenComponent&)> damage;
        const char* says;
    };
    const Case cases[] = {
        {"a hunger of NaN", [](CitizenComponent& c) { c.hunger = std::numeric_limits<float>::quiet_NaN(); },
         "a number (hunger) is not finite and cannot be saved"},
        {"an age of infinity", [](CitizenComponent& c) { c.age = std::numeric_limits<float>::infinity(); },
         "a number (age) is not finite and cannot be saved"},
        {"a clock past the saved range",
         [](CitizenComponent& c) { c.healthClock = System::Time::FromTicks(System::Time::MaxSavedTicks + 1); },
         "a time (healthClock) is out of range and cannot be saved"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool damaged = false;
        m_atGame = [&](GameLoop& game) {
            TownRegistry* town = game.GetTownRegistry();
            if (!town || town->CountCitizens() == 0) return;
            c.damage(*town->GetCitizen(0));
            damaged = true;
        };
        RunReport report;
        EXPECT_EQ(Run(options, report), 1);
        m_atGame = nullptr;
        EXPECT_TRUE(damaged);
        EXPECT_NE(report.error.find("cannot save " + options.saveFile), std::string::npos) << report.error;
        EXPECT_NE(report.error.find(c.says), std::string::npos) << report.error;
        EXPECT_TRUE(report.savedFile.empty());
        EXPECT_EQ(readAll(options.saveFile), before);
        int32 files = 0;
        for (const auto& e : std::filesystem::directory_iterator(m_dir))
            if (e.is_regular_file()) ++files;
        EXPECT_EQ(files, 1);
    }
}

// `--hash` on a town the save refuses prints no hash (the body is empty, and the hash of nothing
// is one number for every such town) and exits 1 with the save's message, as `--save` does.
TEST_F(StartupChain, ATownItsLoadWouldRefuseHasNoHash) {
    setenv("STEADING_DATA_DIR", TestData::Path("../../data").c_str(), 1);
    RunOptions options;
    options.headless = true;
    options.newGame = true;
    options.seed = 5;
    options.hash = true;
    RunReport sound;
    ASSERT_EQ(Run(options, sound), 0) << sound.error;
    ASSERT_FALSE(sound.hashLine.empty());

    m_atGame = [](GameLoop& game) {
        TownRegistry* town = game.GetTownRegistry();
        if (town && town->CountCitizens() > 0) town->GetCitizen(0)->hunger = std::numeric_limits<float>::quiet_NaN();
    };
    RunReport report;
    ::testing::internal::CaptureStdout();
    const int code = Run(options, report);
    const std::string printed = ::testing::internal::GetCapturedStdout();
    m_atGame = nullptr;
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(report.hashLine.empty()) << report.hashLine;
    EXPECT_EQ(printed.find("hash "), std::string::npos) << printed;
    EXPECT_NE(report.error.find("cannot hash the town"), std::string::npos) << report.error;
    EXPECT_NE(report.error.find("a number (hunger) is not finite and cannot be saved"), std::string::npos) << report.error;
}

// The first loading screen as the program draws it, frame by frame: its picture turns at 180
// degrees a second from one drawn frame to the next, and the pointer, the hourglass, is drawn
// over it, while the turning picture is another picture than the pointer's.
TEST_F(StartupChain, TheLoadingScreensPictureTurnsEveryFrameUnderThePointer) {
    setenv("STEADING_DATA_DIR", TestData::Path("../../data").c_str(), 1);
    std::vector<float> turns;
    int32 framesWithPointer = 0, framesWithoutPointer = 0;
    std::string picture, pointer;
    RunReport report;
    report.onLoadingFrame = [&](UI::UserInterface& ui) {
        auto* loading = dynamic_cast<LoaderDialogLoop*>(Engine::MainLoop::Get()->GetCurrentLoop());
        if (!loading || loading->GetDialogPath().Find("Loading") < 0) return;   // the splash
        const UI::Element* image = ui.FindOpenElement("loadingImage");
        ASSERT_NE(image, nullptr);
        const UI::Cursor* cursor = ui.GetCursor();
        const UI::Sprite shown = cursor ? cursor->GetSprite() : UI::Sprite();
        bool pointerDrawn = false;
        for (const UI::DrawItem& item : ui.GetDrawList()) {
            if (item.kind != UI::DrawItem::SpriteQuad) continue;
            if (item.element == image) {
                turns.push_back(item.rotation);
                if (const UI::SpriteSheet::SpriteInfo* info = item.sheet->GetSpriteInfo(item.sprite)) picture = info->name.c_str();
            }
            if (!item.element && shown.IsValid() && item.sheet == shown.GetSheet() && item.sprite == shown.GetIndex())
                pointerDrawn = true;
        }
        (pointerDrawn ? framesWithPointer : framesWithoutPointer) += 1;
        if (cursor) pointer = cursor->GetSpriteName().c_str();
    };
    m_quitAt = "menu";
    RunOptions options;
    options.headless = true;
    options.frames = 2000;
    EXPECT_EQ(Run(options, report), 0) << report.error;
    // The screen stays half a second, 60 frames a second, besides its fades.
    ASSERT_GE(turns.size(), 30u);
    for (size_t i = 1; i < turns.size(); ++i) {
        const float step = std::fmod(turns[i] - turns[i - 1] + 360.0f, 360.0f);
        EXPECT_NEAR(step, 3.0f, 0.01f) << "from drawn frame " << i - 1 << " to " << i;
    }
    EXPECT_EQ(framesWithoutPointer, 0) << "frames of the loading screen drawn without the pointer";
    EXPECT_GT(framesWithPointer, 0);
    EXPECT_EQ(pointer, "Hourglass");
    EXPECT_NE(picture, pointer) << "the turning picture would look like a second pointer";
}

TEST(LoadingTips, NeverEntryZeroAndNothingFromTablesWithoutTips) {
    System::Random random(9);
    EXPECT_EQ(LoaderDialogLoop::PickTip(0, random), -1);
    EXPECT_EQ(LoaderDialogLoop::PickTip(1, random), -1);
    EXPECT_EQ(LoaderDialogLoop::PickTip(2, random), 1);
    for (int i = 0; i < 200; ++i) {
        const int32 tip = LoaderDialogLoop::PickTip(5, random);
        EXPECT_GE(tip, 1);
        EXPECT_LE(tip, 4);
    }
}

// The loading screen in front of a new town of the content says each stage of the making of its
// land, in order, from the content's stage table; the screens before it show none.
TEST_F(StartupChain, ANewTownsLoadingScreenSaysEachStageOfTheLand) {
    setenv("STEADING_DATA_DIR", TestData::Path("../../data").c_str(), 1);
    std::vector<std::pair<std::string, int>> seen;
    std::vector<std::string> texts;
    RunReport report;
    report.onLoadingStage = [&](UI::UserInterface&, int stage) {
        auto* loading = dynamic_cast<LoaderDialogLoop*>(Engine::MainLoop::Get()->GetCurrentLoop());
        ASSERT_NE(loading, nullptr);
        seen.emplace_back(loading->GetDialogPath().Find("gameLoad") >= 0 ? "game" : "start", stage);
        if (seen.back().first != "game") return;
        // Without a window the screen is not drawn during the load: its dialog opens afterwards.
        auto* text = loading->GetDialogInstance()->FindElement<UI::TextElement>("descText");
        ASSERT_NE(text, nullptr);
        texts.push_back(text->GetText().c_str());
    };
    m_quitAt = "game";
    RunOptions options;
    options.headless = true;
    options.newGame = true;
    options.seed = 9;
    options.frames = 2000;
    Run(options, report);
    std::vector<int> gameStages;
    for (const auto& [screen, stage] : seen) {
        if (screen == "game") gameStages.push_back(stage);
        else EXPECT_EQ(stage, 0) << "a start-up screen makes no land";
    }
    EXPECT_EQ(gameStages, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    auto* stages = Object::Cast<UI::StringTable>(
        Object::ExternalFactory::_singleton->FindOrLoad(System::String("Dialog/Loading.rsc:stages")));
    ASSERT_NE(stages, nullptr);
    ASSERT_EQ(texts.size(), 6u);
    for (int stage = 1; stage <= 5; ++stage)
        EXPECT_EQ(texts[size_t(stage)], UI::String(stages, stage).ToString().str()) << "stage " << stage;
}
