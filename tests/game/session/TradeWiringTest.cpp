// A trading post in a new game on a generated map: the running game gives its boats the terrain's
// main river, a boat made for a visit sails in from beyond the map's edge by its own sail, the
// visit ends (docked and gone, or passed by) with the boat removed, and a save taken while the
// boat is on the water loads back to the same body.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "SessionFixture.h"
#include "game/citizen/CharacterComponent.h"
#include "game/economy/AnimalComponent.h"
#include "game/economy/BoatComponent.h"
#include "game/economy/LivestockComponent.h"
#include "game/economy/PastureComponent.h"
#include "game/economy/TradeComponent.h"
#include "game/economy/TradeServices.h"
#include "game/entity/EntityManager.h"
#include "game/entity/StateMachineComponent.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/terrain/ClimateGenerator.h"
#include "game/terrain/MapGenerator.h"
#include "game/session/GameLoopTrade.h"
#include "game/terrain/TerrainGenerator.h"
#include "game/town/InteractComponent.h"
#include "game/town/MapComponent.h"
#include "game/town/TownRegistry.h"
#include "game/world/Map.h"
#include "game/world/MapTypes.h"
#include "object/ExternalFactory.h"

using namespace SessionTest;

namespace {

class TradeWiring : public EngineFixture {
protected:
    const char* DataFolder() const override { return "."; }

    static GameStart RiverGame(int32 seed, bool ground = true, const char* condition = "economy/trade/River.rsc:start") {
        GameStart start = NewGame(seed);
        if (ground) {
            start.terrainGenerator = Object::Cast<TerrainGenerator>(
                Object::ExternalFactory::_singleton->FindOrLoad(System::String("economy/trade/River.rsc:ground")));
            start.climateGenerator = Object::Cast<ClimateGenerator>(
                Object::ExternalFactory::_singleton->FindOrLoad(System::String("economy/trade/River.rsc:mild")));
            EXPECT_NE(start.terrainGenerator, nullptr);
        }
        start.mapGenerator = Object::ExternalFactory::_singleton->FindOrLoad(System::String(condition));
        EXPECT_NE(Object::Cast<MapGenerator>(start.mapGenerator), nullptr);
        return start;
    }
    static ComponentEntity* FindWith(GameLoop& game, bool boat) {
        EntityManager& entities = *game.GetEntityManager();
        for (int32 i = 0; i < entities.GetEntityCount(); ++i) {
            ComponentEntity* e = entities.GetEntity(i);
            if (e->IsDead()) continue;
            if (boat ? e->GetComponent<BoatComponent>() != nullptr : e->GetComponent<TradeComponent>() != nullptr) return e;
        }
        return nullptr;
    }
};

TEST_F(TradeWiring, ABoatSailsInFromBeyondTheEdgeAndTheVisitEnds) {
    GameLoop& game = Start(RiverGame(5));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    ComponentEntity* post = FindWith(game, false);
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(game.GetTownRegistry()->CountTradeSites(), 1);
    Collection::Array<Math::Vector3> river;
    ASSERT_TRUE(TradeServices::GetCurrent().GetMainRiver(river));
    ASSERT_GE(river.GetCount(), 2);

    // Within a month the first boat is made.
    ComponentEntity* boat = nullptr;
    for (int32 i = 0; i < 600 && !boat; ++i) {
        RunGameTime(game, System::Time::FromSeconds(1));
        boat = FindWith(game, true);
    }
    ASSERT_NE(boat, nullptr);
    const float half = float(game.GetMap()->GetSize() / 2);
    const Math::Vector3 first = boat->GetComponent<BoatComponent>()->GetPath().WaypointAt(0);
    EXPECT_TRUE(std::fabs(first.x) >= half || std::fabs(first.y) >= half) << first.x << ", " << first.y;

    // A save on the water loads back to the same body.
    RunGameTime(game, System::Time::FromSeconds(2));
    const Save::SavedState state = Save(game);
    const std::vector<uint8> body = game.WriteBody();
    GameLoop& loaded = Start(Saved(state));
    ASSERT_TRUE(loaded.HasLoaded()) << loaded.GetLoadError().c_str();
    EXPECT_EQ(loaded.WriteBody(), body);
    EndGame(loaded);

    // The visit ends with the boat gone, docked or not, and the post waits for the next one.
    auto* trade = post->GetComponent<TradeComponent>();
    for (int32 i = 0; i < 600 && FindWith(game, true); ++i) {
        // A merchant at the post leaves at once.
        if (trade->GetMerchantKind() >= 0) trade->SetVisitTimer(System::Time());
        RunGameTime(game, System::Time::FromSeconds(1));
    }
    EXPECT_EQ(FindWith(game, true), nullptr);
    auto* machine = post->GetComponent<StateMachineComponent>();
    const int32 state2 = machine->GetMachine().GetState();
    EXPECT_TRUE(state2 == TradeLimits::StateWaiting || state2 == TradeLimits::StateTravelling) << state2;
}

// A post whose jetty reaches the river where its line is nearest the map's centre.
TEST_F(TradeWiring, ABoatDocksAtAPostOnTheGeneratedRiverTradesAndSailsOn) {
    GameLoop& game = Start(RiverGame(7, true, "economy/trade/River.rsc:empty"));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    Map& map = *game.GetMap();
    Collection::Array<Math::Vector3> river;
    ASSERT_TRUE(TradeServices::GetCurrent().GetMainRiver(river));
    Math::Vector3 dock;
    float best = 1e9f;
    for (int32 i = 0; i < river.GetCount(); ++i)
        if (river[i].Length2D() < best) best = river[i].Length2D(), dock = river[i];
    ASSERT_LT(best, float(map.GetSize() / 4));
    const int32 dockType = map.GetCellType(map.CellIndexAt(dock));
    ASSERT_TRUE(dockType >= 7 && dockType <= 9) << dockType;

    auto* templ = Object::Cast<ComponentDescription>(
        Object::ExternalFactory::_singleton->FindOrLoad(System::String("economy/trade/River.rsc:post")));
    ASSERT_NE(templ, nullptr);
    auto* post = new ComponentEntity(templ);
    post->GetComponent<ModelComponent>()->SetPositionYaw(Math::Vector3(dock.x + 3.0f, dock.y, 0.0f), 0.0f);
    game.GetEntityManager()->Add(post, templ->GetUpdateGroup());
    auto* trade = post->GetComponent<TradeComponent>();
    auto* machine = post->GetComponent<StateMachineComponent>();
    trade->SetVisitTimer(System::Time::FromSeconds(1));

    ComponentEntity* boat = nullptr;
    for (int32 i = 0; i < 300 && machine->GetMachine().GetState() != TradeLimits::StateAtPost; ++i) {
        RunGameTime(game, System::Time::FromSeconds(1));
        if (!boat) boat = FindWith(game, true);
    }
    ASSERT_NE(boat, nullptr);
    ASSERT_EQ(machine->GetMachine().GetState(), TradeLimits::StateAtPost);
    auto* control = boat->GetComponent<BoatComponent>();
    EXPECT_EQ(control->GetState(), TradeLimits::BoatDocked);
    EXPECT_LT(boat->GetComponent<ModelComponent>()->transform.GetTranslation().Distance2D(control->GetDockPoint()), 0.5f);
    EXPECT_FALSE(trade->GetOffers().empty());

    // A save while the merchant is here loads back the same.
    const Save::SavedState state = Save(game);
    const std::vector<uint8> body = game.WriteBody();
    GameLoop& loaded = Start(Saved(state));
    ASSERT_TRUE(loaded.HasLoaded()) << loaded.GetLoadError().c_str();
    EXPECT_EQ(loaded.WriteBody(), body);
    EndGame(loaded);

    trade->SetVisitTimer(System::Time());
    for (int32 i = 0; i < 300 && FindWith(game, true); ++i) RunGameTime(game, System::Time::FromSeconds(1));
    EXPECT_EQ(FindWith(game, true), nullptr);
    EXPECT_EQ(machine->GetMachine().GetState(), TradeLimits::StateWaiting);
    EXPECT_TRUE(trade->GetOffers().empty());
}

// The start condition puts the post inland of the start; the placement moves it to the nearest
// bank, and the first boat docks there.
TEST_F(TradeWiring, AStartsTradingPostStandsOnTheRiverBank) {
    for (int32 seed : {5, 7, 11}) {
        GameLoop& game = Start(RiverGame(seed));
        ASSERT_TRUE(game.HasLoaded()) << seed << ": " << game.GetLoadError().c_str();
        Map& map = *game.GetMap();
        ComponentEntity* post = FindWith(game, false);
        ASSERT_NE(post, nullptr) << seed;
        const std::vector<bool> water = MarkBoatWater(game);
        ASSERT_FALSE(water.empty()) << seed;
        Math::Vector3 mooring;
        ASSERT_TRUE(FindPostMooring(*post, mooring)) << seed;
        ASSERT_TRUE(map.IsInside(mooring)) << seed;
        EXPECT_TRUE(water[size_t(map.CellIndexAt(mooring))]) << seed << ": " << mooring.x << ", " << mooring.y;
        // The footprint is dry land the post took.
        int32 c = 0, r = 0, w = 0, d = 0;
        post->GetComponent<MapComponent>()->GetRect(c, r, w, d);
        ASSERT_GT(w * d, 0) << seed;
        for (int32 y = r; y < r + d; ++y)
            for (int32 x = c; x < c + w; ++x) {
                ASSERT_TRUE(map.IsInsideCell(x, y)) << seed;
                EXPECT_FALSE(water[size_t(map.CellIndex(x, y))]) << seed << ": " << x << ", " << y;
            }
        if (seed != 5) continue;
        auto* machine = post->GetComponent<StateMachineComponent>();
        post->GetComponent<TradeComponent>()->SetVisitTimer(System::Time::FromSeconds(1));
        for (int32 i = 0; i < 300 && machine->GetMachine().GetState() != TradeLimits::StateAtPost; ++i)
            RunGameTime(game, System::Time::FromSeconds(1));
        EXPECT_EQ(machine->GetMachine().GetState(), TradeLimits::StateAtPost);
    }
}

// A merchant's sheep are let out by the post, in the pen between its two create points, young
// enough, with no home of their own, as the town's free livestock; they wait there until a
// pasture of their kind is laid out, which takes them in.
TEST_F(TradeWiring, BoughtAnimalsWaitByThePostUntilAPastureTakesThemIn) {
    GameLoop& game = Start(RiverGame(7));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    Map& map = *game.GetMap();
    ComponentEntity* post = FindWith(game, false);
    ASSERT_NE(post, nullptr);
    auto* factory = Object::ExternalFactory::_singleton;
    auto* pastureTemplate = Object::Cast<ComponentDescription>(factory->FindOrLoad(System::String("farm/Pasture.rsc")));
    auto* sheep = Object::Cast<ComponentDescription>(factory->FindOrLoad(System::String("farm/Sheep.rsc")));
    ASSERT_TRUE(pastureTemplate && sheep);

    ASSERT_EQ(TradeComponent::SpawnBoughtAnimals(*post, sheep, 3), 3);
    std::vector<AnimalComponent*> bought;
    EntityManager& entities = *game.GetEntityManager();
    for (int32 i = 0; i < entities.GetEntityCount(); ++i)
        if (auto* a = entities.GetEntity(i)->GetComponent<AnimalComponent>()) bought.push_back(a);
    ASSERT_EQ(bought.size(), 3u);
    TownRegistry& town = *game.GetTownRegistry();
    EXPECT_EQ(town.CountLivestock(), 3);
    // The pen: the cells of the two create points and those between them.
    const auto* interact = post->GetComponent<InteractComponent>();
    const int32 a = map.CellIndexAt(interact->GetCreatePoint(0)), b = map.CellIndexAt(interact->GetCreatePoint(1));
    const int32 size = map.GetSize();
    const int32 x0 = std::min(a % size, b % size), y0 = std::min(a / size, b / size);
    const AnimalWindow pen{int16(x0), int16(y0), int16(std::max(a % size, b % size) - x0 + 1),
                           int16(std::max(a / size, b / size) - y0 + 1)};
    ASSERT_GT(pen.width * pen.height, 1);
    for (size_t i = 0; i < bought.size(); ++i) {
        const AnimalComponent& animal = *bought[i];
        EXPECT_FALSE(animal.IsPlaced()) << i;
        EXPECT_EQ(animal.GetWindow(), pen) << i;
        EXPECT_GE(animal.GetAge(), 0.0f) << i;
        EXPECT_LE(animal.GetAge(), animal.GetLifespan() * 0.5f) << i;
        EXPECT_TRUE(animal.IsInWindow()) << i;
        if (i > 0) {
            EXPECT_NE(animal.IsFemale(), bought[i - 1]->IsFemale()) << i;
        }
    }

    // With no pasture they keep to the pen.
    RunGameTime(game, System::Time::FromSeconds(60));
    EXPECT_EQ(town.CountLivestock(), 3);
    for (AnimalComponent* animal : bought) EXPECT_EQ(animal->GetWindow(), pen);

    // The open ground nearest the centre.
    constexpr int32 Side = 8;
    int32 column = -1, row = -1, best = 1 << 30;
    const int32 h = size / 2;
    for (int32 r = 0; r + Side <= size; ++r)
        for (int32 c = 0; c + Side <= size; ++c) {
            const int32 d = (c - h) * (c - h) + (r - h) * (r - h);
            if (d >= best) continue;
            bool open = true;
            for (int32 y = r; y < r + Side && open; ++y)
                for (int32 x = c; x < c + Side && open; ++x)
                    open = map.GetCellType(map.CellIndex(x, y)) == 2 && !map.GetStructure(map.CellIndex(x, y));
            if (open) best = d, column = c, row = r;
        }
    ASSERT_GE(column, 0);
    ComponentEntity* pasture = PlacePasture(game, pastureTemplate, sheep, column, row, Side);
    RunGameTime(game, System::Time::FromSeconds(5));
    auto* herd = pasture->GetComponent<PastureComponent>();
    EXPECT_EQ(herd->GetAnimalCount(), 3);
    EXPECT_EQ(town.CountLivestock(), 0);
    const AnimalWindow field{int16(column), int16(row), Side, Side};
    for (AnimalComponent* animal : bought) EXPECT_EQ(animal->GetWindow(), field);
}

TEST_F(TradeWiring, ATradingPostOnAMapWithoutARiverIsAGenerationError) {
    GameLoop& game = Start(RiverGame(5, false));
    EXPECT_FALSE(game.HasLoaded());
    EXPECT_NE(std::string(game.GetLoadError().c_str()).find("no river"), std::string::npos) << game.GetLoadError().c_str();
}

}  // namespace

namespace {

// The corner of the open square of side cells nearest the map's centre that lies clear of the
// rectangle [x0, x0 + w0) x [y0, y0 + h0) by a cell or more; -1, -1 when there is none.
std::pair<int32, int32> OpenSquare(const Map& map, int32 side, int32 x0 = 0, int32 y0 = 0, int32 w0 = 0, int32 h0 = 0) {
    const int32 size = map.GetSize(), h = size / 2;
    int32 column = -1, row = -1, best = 1 << 30;
    for (int32 r = 0; r + side <= size; ++r)
        for (int32 c = 0; c + side <= size; ++c) {
            const int32 d = (c - h) * (c - h) + (r - h) * (r - h);
            if (d >= best) continue;
            if (w0 > 0 && c <= x0 + w0 && c + side >= x0 && r <= y0 + h0 && r + side >= y0) continue;
            bool open = true;
            for (int32 y = r; y < r + side && open; ++y)
                for (int32 x = c; x < c + side && open; ++x)
                    open = map.GetCellType(map.CellIndex(x, y)) == CellType::Open && !map.GetStructure(map.CellIndex(x, y));
            if (open) best = d, column = c, row = r;
        }
    return {column, row};
}

}  // namespace

// Sheep moved from one pasture to another keep the cell they stood on in the first. Where the
// new pasture's ground gives them nowhere to walk, they stay in its window and wait: the cell of
// the old pasture is no home of theirs. A load gives a kept animal its pasture's window again,
// so a flock that had wandered back would go on otherwise after a save and a load.
TEST_F(TradeWiring, SheepMovedToAnotherPastureKeepToItAndALoadChangesNothing) {
    GameLoop& game = Start(RiverGame(7));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    Map& map = *game.GetMap();
    ComponentEntity* post = FindWith(game, false);
    ASSERT_NE(post, nullptr);
    auto* factory = Object::ExternalFactory::_singleton;
    auto* pastureTemplate = Object::Cast<ComponentDescription>(factory->FindOrLoad(System::String("farm/Pasture.rsc")));
    auto* sheep = Object::Cast<ComponentDescription>(factory->FindOrLoad(System::String("farm/Sheep.rsc")));
    ASSERT_TRUE(pastureTemplate && sheep);
    ASSERT_EQ(TradeComponent::SpawnBoughtAnimals(*post, sheep, 2), 2);
    std::vector<AnimalComponent*> flock;
    EntityManager& entities = *game.GetEntityManager();
    for (int32 i = 0; i < entities.GetEntityCount(); ++i)
        if (auto* a = entities.GetEntity(i)->GetComponent<AnimalComponent>()) flock.push_back(a);
    ASSERT_EQ(flock.size(), 2u);

    constexpr int32 Side = 5;
    const auto [ax, ay] = OpenSquare(map, Side);
    ASSERT_GE(ax, 0);
    PlacePasture(game, pastureTemplate, sheep, ax, ay, Side);
    RunGameTime(game, System::Time::FromSeconds(30));
    const auto [bx, by] = OpenSquare(map, Side, ax, ay, Side, Side);
    ASSERT_GE(bx, 0);
    ComponentEntity* second = PlacePasture(game, pastureTemplate, sheep, bx, by, Side);
    RunGameTime(game, System::Time::FromSeconds(1));
    // The new pasture's ground is steep: no cell of it is one to walk to.
    for (int32 y = by; y < by + Side; ++y)
        for (int32 x = bx; x < bx + Side; ++x) map.SetCellType(map.CellIndex(x, y), CellType::Steep);
    for (AnimalComponent* animal : flock) {
        auto* livestock = animal->GetOwner()->GetComponent<LivestockComponent>();
        ASSERT_NE(livestock, nullptr);
        livestock->SetPasture(second->GetComponent<PastureComponent>());
    }
    const AnimalWindow kept{int16(bx), int16(by), Side, Side};

    // Their turn to wander, each from where it stands: no cell of the window takes them.
    for (AnimalComponent* animal : flock) {
        animal->GetCharacter()->actions.Clear();
        animal->SlowUpdate(System::Time::FromSeconds(60));
        EXPECT_EQ(animal->GetWindow(), kept);
    }
    const Save::SavedState state = Save(game);
    RunGameTime(game, System::Time::FromSeconds(60));
    for (AnimalComponent* animal : flock) EXPECT_EQ(animal->GetWindow(), kept);
    const uint64 unbroken = game.HashGame();

    GameLoop& loaded = Start(Saved(state));
    ASSERT_TRUE(loaded.HasLoaded()) << loaded.GetLoadError().c_str();
    RunGameTime(loaded, System::Time::FromSeconds(60));
    EXPECT_EQ(loaded.HashGame(), unbroken) << "the loaded game went on otherwise";
}
