#pragma once
// A started engine on the headless backend with a game loop built directly (no chain), and the
// helpers the session tests share: run frames at a speed, save, restore.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TestData.h"
#include "backend/headless/HeadlessBackend.h"
#include "engine/Engine.h"
#include "engine/MainLoop.h"
#include "game/economy/PastureComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/data/Calendar.h"
#include "game/session/GameLoop.h"
#include "game/session/GameSettings.h"
#include "game/session/GlobalData.h"
#include "game/session/Player.h"
#include "game/session/SessionLimits.h"
#include "game/town/MapComponent.h"
#include "game/world/Map.h"
#include "object/ExternalFactory.h"
#include "save/SavedState.h"

namespace SessionTest {

inline std::string ScratchDir(const char* name) {
    const std::string dir = (std::filesystem::temp_directory_path() /
                             ("steading_session_" + std::to_string(::getpid()) + "_" + name)).string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The engine, the main loop and the global records, as RunGame makes them.
class EngineFixture : public ::testing::Test {
protected:
    // The content folder below tests/data the engine loads from.
    virtual const char* DataFolder() const { return "session"; }
    void SetUp() override {
        m_dir = ScratchDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        setenv("STEADING_SAVE_DIR", (m_dir + "/save").c_str(), 1);
        setenv("STEADING_CONFIG_DIR", (m_dir + "/config").c_str(), 1);
        setenv("STEADING_DATA_DIR", TestData::Path(DataFolder()).c_str(), 1);
        // Nothing loaded (or missed) by an earlier test of the program is known to this one.
        Object::ExternalFactory::_singleton->SetLoadBit(-1);
        Object::ExternalFactory::_singleton->Clean();
        m_backend.Install();
        m_engine = std::make_unique<Engine::Engine>();
        ASSERT_NE(m_engine->Startup("", 0x20000000u, false), 0) << m_engine->GetError().c_str();
        m_main = std::make_unique<Engine::MainLoop>(m_engine.get());
        m_global = std::make_unique<GlobalData>();
        m_settings.SetDefaults();
        GameSettings::SetCurrent(&m_settings);
    }
    void TearDown() override {
        m_games.clear();
        GameSettings::SetCurrent(nullptr);
        m_global.reset();
        m_main.reset();
        if (m_engine) m_engine->Shutdown();
        m_engine.reset();
        std::filesystem::remove_all(m_dir);
    }

    static GameStart NewGame(int32 seed, int32 sizeIndex = 0) {
        GameStart start;
        start.seed = seed;
        start.mapSizeIndex = sizeIndex;
        start.townName = "Brackenford";
        return start;
    }
    static GameStart Saved(const Save::SavedState& state) {
        GameStart start;
        start.savedState = std::make_unique<Save::SavedState>(state);
        return start;
    }

    // A loaded and started game loop, kept until the test ends.
    GameLoop& Start(GameStart start) {
        m_games.push_back(std::make_unique<GameLoop>(std::move(start)));
        GameLoop& game = *m_games.back();
        game.LoadAll();
        game.Startup();
        return game;
    }
    void EndGame(GameLoop& game) {
        game.Shutdown();
        for (auto& g : m_games)
            if (g.get() == &game) g.reset();
    }

    // Runs frames of 1/60 s at the game speed until the game time passed. The speed is set again
    // every frame: an alarm drops it to 1 for a player to look, and the frames counted here would
    // then pass a tenth of the time asked for.
    static void RunGameTime(GameLoop& game, System::Time time, int32 speed = SessionLimits::FastestSpeed) {
        const System::Time perFrame = Engine::MainLoop::FixedStep * static_cast<int64>(speed);
        for (System::Time t; t < time; t += perFrame) {
            game.GetPlayer()->paused = false;
            game.GetPlayer()->gameSpeed = speed;
            game.Update(Engine::MainLoop::FixedStep);
        }
    }

    static Save::SavedState Save(GameLoop& game) {
        Save::SavedState state;
        EXPECT_TRUE(game.Store(state)) << game.GetStoreError().c_str();
        return state;
    }

    Headless::HeadlessBackend m_backend;
    std::unique_ptr<Engine::Engine> m_engine;
    std::unique_ptr<Engine::MainLoop> m_main;
    std::unique_ptr<GlobalData> m_global;
    GameSettings m_settings;
    std::vector<std::unique_ptr<GameLoop>> m_games;
    std::string m_dir;
};

// Lays out a square pasture for the animal kind with its corner at (column, row), as the
// placement tool would, and makes it live.
inline ComponentEntity* PlacePasture(GameLoop& game, ComponentDescription* pastureTemplate,
                                     ComponentDescription* animal, int32 column, int32 row, int32 side) {
    Map& map = *game.GetMap();
    const int32 h = map.GetSize() / 2;
    auto* pasture = new ComponentEntity(pastureTemplate);
    pasture->GetComponent<MapComponent>()->SetRect(column, row, side, side, 0);
    pasture->GetComponent<ModelComponent>()->transform =
        Math::Transform::FromTranslation(map.GetSurfacePoint(float(column - h), float(row - h), false));
    pasture->GetComponent<PastureComponent>()->SetAnimalKind(animal);
    game.GetEntityManager()->Add(pasture, pastureTemplate->GetUpdateGroup());
    return pasture;
}

}  // namespace SessionTest
