// The player's hands each frame on a new river town of the game's own content: a 6 x 6 building's
// footprint under the cursor (its test and its overlay cells), the Player's whole frame with the
// game's toolbar open, and the same frame with a bar of 80 made-up entries refreshing too.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "backend/headless/HeadlessBackend.h"
#include "engine/Engine.h"
#include "engine/MainLoop.h"
#include "game/entity/ComponentDescription.h"
#include "game/session/GameCamera.h"
#include "game/session/GameLoop.h"
#include "game/session/GameSettings.h"
#include "game/session/GlobalData.h"
#include "game/session/Player.h"
#include "game/tools/PlacementTool.h"
#include "game/tools/Toolbar.h"
#include "game/tools/ToolbarDialog.h"
#include "game/world/Map.h"
#include "input/Configuration.h"
#include "math/Vector2.h"
#include "object/ExternalFactory.h"
#include "save/SavedState.h"
#include "ui/Dialog.h"
#include "ui/UserInterface.h"

namespace {

struct TownUp {
    TownUp() {
        const std::string data = std::string(STEADING_SOURCE_DIR) + "/data";
        setenv("STEADING_DATA_DIR", data.c_str(), 1);
        setenv("STEADING_SAVE_DIR", "/tmp/steading_bench_tools/save", 1);
        setenv("STEADING_CONFIG_DIR", "/tmp/steading_bench_tools/config", 1);
        backend.Install();
        engine.Startup("", 0x20000000u, false);
        main = std::make_unique<Engine::MainLoop>(&engine);
        settings.SetDefaults();
        GameSettings::SetCurrent(&settings);
        Object::ExternalFactory::_singleton->SetQuiet(true);
        RegisterInputBindings();
        auto* factory = Object::ExternalFactory::_singleton;
        GameStart start;
        start.seed = 5;
        start.townName = "Brackenford";
        start.terrainGenerator = factory->FindOrLoad(System::String("Game/Terrain/Meadows.rsc"));
        start.climateGenerator = factory->FindOrLoad(System::String("Game/Climate/Temperate.rsc"));
        start.mapGenerator = factory->FindOrLoad(System::String("Game/StartCondition/RiverTrade.rsc"));
        game = std::make_unique<GameLoop>(std::move(start));
        game->LoadAll();
        game->Startup();
        game->GetPlayer()->paused = true;
        const int32 c = game->GetMapSize() / 2;
        Math::Vector3 p = game->GetMap()->GetCellSurfacePoint(c, c);
        p.z = 0.0f;
        game->GetCamera()->SetLookAt(p);
        game->GetCamera()->UpdateTransform();
        Math::Vector2 screen;
        if (game->GetCamera()->WorldToScreen(game->GetMap()->GetCellSurfacePoint(c, c), screen))
            backend.SetMousePosition(screen.x, screen.y);
        Frame();
    }
    void Frame() {
        Input::Configuration::Get()->GetDevice().Update();
        game->Update(Engine::MainLoop::FixedStep);
    }
    Headless::HeadlessBackend backend;
    Engine::Engine engine;
    std::unique_ptr<Engine::MainLoop> main;
    GlobalData global;
    GameSettings settings;
    std::unique_ptr<GameLoop> game;
};

TownUp& Up() {
    static TownUp up;
    return up;
}

// The 6 x 6 market under the cursor: the footprint, the map's test and the overlay's cells.
void BM_SixBySixFootprintTestAndOverlay(benchmark::State& state) {
    TownUp& up = Up();
    Player& player = *up.game->GetPlayer();
    player.SetTool(Object::Cast<ComponentDescription>(
        Object::ExternalFactory::_singleton->FindOrLoad(System::String("Template/Building/Market.rsc"))));
    auto* tool = Object::Cast<PlacementTool>(player.GetTool());
    if (!tool) {
        state.SkipWithError("no placement tool");
        return;
    }
    Collection::Array<OverlayCell> cells;
    FootprintOverlay overlay;
    overlay.terrainClassMask = 0x0C;
    for (auto _ : state) {
        PlacedFootprint f;
        const bool ok = tool->GetFootprint(f);
        benchmark::DoNotOptimize(ok && tool->CanPlace(f));
        overlay.x0 = f.x0, overlay.y0 = f.y0, overlay.x1 = f.x1, overlay.y1 = f.y1;
        player.BuildFootprintOverlay(overlay, cells);
        benchmark::DoNotOptimize(cells.GetCount());
    }
    player.SetTool(nullptr);
}
BENCHMARK(BM_SixBySixFootprintTestAndOverlay);

// The Player's whole frame (keys, camera, the active tool) with the game's toolbar open.
void BM_PlayerFrame(benchmark::State& state) {
    TownUp& up = Up();
    Player& player = *up.game->GetPlayer();
    player.SetTool(Object::Cast<ComponentDescription>(
        Object::ExternalFactory::_singleton->FindOrLoad(System::String("Template/Building/Cottage.rsc"))));
    for (auto _ : state) benchmark::DoNotOptimize(player.Update(Engine::MainLoop::FixedStep, true));
    player.SetTool(nullptr);
}
BENCHMARK(BM_PlayerFrame);

// A bar of 80 entries of every kind the refresh looks at (tools of the game's templates, show
// buttons, speed and pause buttons, the speed label), refreshed as the interface does each frame,
// then the Player's frame.
void BM_PlayerFrameWithEightyEntryBar(benchmark::State& state) {
    TownUp& up = Up();
    Player& player = *up.game->GetPlayer();
    auto* factory = Object::ExternalFactory::_singleton;
    static ToolbarDialog* bar = nullptr;
    if (!bar) {
        // The entries sit under a hidden sub-bar entry of their own, out of the game's bars.
        auto* level = new Toolbar();
        level->shown = false;
        factory->Add(System::String("Bench/Toolbar/Level"), level);
        const char* templates[] = {"Template/Building/Cottage.rsc", "Template/Building/Storehouse.rsc",
                                   "Template/Building/Market.rsc", "Template/Building/Fence.rsc",
                                   "Template/Building/DirtRoad.rsc"};
        const uint32 kinds[] = {ToolbarLimits::ToolButton, ToolbarLimits::Show,   ToolbarLimits::ToolButton,
                                ToolbarLimits::Faster,     ToolbarLimits::Slower, ToolbarLimits::Pause,
                                ToolbarLimits::Resume,     ToolbarLimits::SpeedLabel};
        for (int32 i = 0; i < 80; ++i) {
            auto* entry = new Toolbar();
            entry->entryType = kinds[i % 8];
            entry->order = i;
            entry->parent = level;
            entry->description = Object::Cast<ComponentDescription>(factory->FindOrLoad(System::String(templates[i % 5])));
            factory->Add(System::String::Format("Bench/Toolbar/Entry%02i", i), entry);
        }
        UI::UserInterface* ui = up.game->GetUserInterface();
        const auto* dialog = Object::Cast<UI::Dialog>(factory->FindOrLoad(System::String(ToolbarDialog::DialogPath)));
        bar = new ToolbarDialog(ui, dialog, nullptr, level);
        ui->AddDialog(bar);
    }
    if (bar->GetButtonCount() != 80) {
        state.SkipWithError("the bar did not take its 80 entries");
        return;
    }
    player.SetTool(Object::Cast<ComponentDescription>(factory->FindOrLoad(System::String("Template/Building/Cottage.rsc"))));
    for (auto _ : state) {
        bar->OnUpdateLayout();
        benchmark::DoNotOptimize(player.Update(Engine::MainLoop::FixedStep, true));
    }
    player.SetTool(nullptr);
}
BENCHMARK(BM_PlayerFrameWithEightyEntryBar);

}  // namespace
