#pragma once
// A game of the real content (data/) in the test program's one window, sized for the test: the
// engine, the main loop and the global data started, saves and settings in a folder of its own.
// The window goes back to its small size, and the factory to tests/data, for the program's other
// tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "TestData.h"
#include "WindowFixture.h"
#include "engine/Engine.h"
#include "engine/MainLoop.h"
#include "game/session/GameLoop.h"
#include "game/session/GameSettings.h"
#include "game/session/GlobalData.h"
#include "input/Configuration.h"
#include "object/ExternalFactory.h"
#include "object/ExternalList.h"
#include "save/SavedState.h"

namespace WindowTest {

constexpr int32 FirstSteps = 4;   // the tutorial among the scenarios

class GameWindow : public ::testing::Test {
protected:
    GameWindow(int32 width, int32 height, std::string name) : m_width(width), m_height(height), m_name(std::move(name)) {}

    void SetUp() override {
        REQUIRE_WINDOW();
        ASSERT_TRUE(Resize(m_width, m_height)) << "the window keeps its size";
        m_dir = (std::filesystem::temp_directory_path() / ("steading_" + m_name + "_" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(m_dir);
        setenv("STEADING_SAVE_DIR", (m_dir + "/save").c_str(), 1);
        setenv("STEADING_CONFIG_DIR", (m_dir + "/config").c_str(), 1);
        setenv("STEADING_DATA_DIR", (TestData::Dir() + "/../../data").c_str(), 1);
        Object::ExternalFactory::_singleton->SetLoadBit(-1);
        Object::ExternalFactory::_singleton->Clean();
        m_engine = std::make_unique<Engine::Engine>();
        ASSERT_NE(m_engine->Startup("", 0x20000000u, false), 0) << m_engine->GetError().c_str();
        m_main = std::make_unique<Engine::MainLoop>(m_engine.get());
        m_global = std::make_unique<GlobalData>();
        m_global->Load(Object::Cast<Object::ExternalList>(
            Object::ExternalFactory::_singleton->FindOrLoad(System::String("Game/Global.rsc"))));
        m_settings.SetDefaults();
        GameSettings::SetCurrent(&m_settings);
    }

    void TearDown() override {
        if (m_game) m_game->Shutdown();
        m_game.reset();
        GameSettings::SetCurrent(nullptr);
        m_global.reset();
        m_main.reset();
        if (m_engine) m_engine->Shutdown();
        m_engine.reset();
        Object::ExternalFactory::_singleton->Clean();
        Object::ExternalFactory::_singleton->SetSearchDirectories({System::String(TestData::Dir())});
        Object::ExternalFactory::_singleton->SetQuiet(true);
        if (Window()) Resize(Width, Height);
        if (!m_dir.empty()) std::filesystem::remove_all(m_dir);
    }

    // A new town of the real content on the meadows in a temperate climate.
    GameLoop& StartGame(uint32 seed, const char* townName, const char* startCondition) {
        GameStart start;
        start.seed = seed;
        start.townName = townName;
        auto* factory = Object::ExternalFactory::_singleton;
        start.terrainGenerator = factory->FindOrLoad(System::String("Game/Terrain/Meadows.rsc"));
        start.climateGenerator = factory->FindOrLoad(System::String("Game/Climate/Temperate.rsc"));
        start.mapGenerator = factory->FindOrLoad(System::String(startCondition));
        m_game = std::make_unique<GameLoop>(std::move(start));
        m_game->LoadAll();
        m_game->Startup();
        EXPECT_TRUE(m_game->HasLoaded()) << m_game->GetLoadError().c_str();
        return *m_game;
    }
    // The river-trade start with its woods, on a seed that shows open ground and trees.
    GameLoop& StartRiverTown() { return StartGame(2718, "Ashbourne", "Game/StartCondition/RiverTrade.rsc"); }
    // Frames as the main loop runs them: events, devices, the game's update.
    void Frames(int32 count) {
        for (int32 i = 0; i < count; ++i) {
            Window()->PumpEvents();
            Input::Configuration::Get()->GetDevice().Update();
            m_game->Update(Engine::MainLoop::FixedStep);
        }
    }
    // A click as a person makes it: the pointer moved onto the point (pixels), pressed and let go
    // there, a frame or two apart.
    void ClickPixel(int32 x, int32 y) {
        WindowTest::PointerTo(x, y);
        Frames(2);
        WindowTest::PointerButton(x, y, true);
        Frames(1);
        WindowTest::PointerButton(x, y, false);
        Frames(2);
    }

    const int32 m_width;
    const int32 m_height;
    const std::string m_name;
    std::unique_ptr<Engine::Engine> m_engine;
    std::unique_ptr<Engine::MainLoop> m_main;
    std::unique_ptr<GlobalData> m_global;
    GameSettings m_settings;
    std::unique_ptr<GameLoop> m_game;
    std::string m_dir;
};

}  // namespace WindowTest
