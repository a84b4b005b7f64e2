// 2,000 characters walking on a 512 map with the real route workers: what the model's animation
// and the character's step (turning, root motion, the walk's cell-by-cell steering) cost per
// character and step, walks renewed as they finish.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "game/citizen/CharacterComponent.h"
#include "game/citizen/CitizenComponent.h"
#include "game/citizen/actions/ActionWorld.h"
#include "game/citizen/actions/MoveTo.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/town/TownRegistry.h"
#include "game/town/TownServices.h"
#include "game/world/Map.h"
#include "game/world/PathfindThread.h"
#include "game/world/SpatialTree.h"
#include "object/ExternalFactory.h"
#include "system/Random.h"
#include "BenchTemplates.h"

namespace {

using namespace BenchTemplates;

// Runs the load on the first call alone: the static keeps the template, so every later walker
// shares one description and no file is read again. The search directories must be set before
// FindOrLoad, since the resource is named relative to them.
ComponentDescription* Walker() {
    static ComponentDescription* walker = [] {
        Object::ExternalFactory& factory = *Object::ExternalFactory::_singleton;
        factory.SetSearchDirectories({System::String((std::string(STEADING_SOURCE_DIR) + "/tests/data").c_str())});
        return Object::Cast<ComponentDescription>(factory.FindOrLoad("citizen/Walker.rsc"));
    }();
    return walker;
}

// A town of open ground and walkers. The map, registry, services and world hold raw pointers to
// this object's members, so it has to stay where it was built.
struct WalkTown {
    static constexpr int32 Size = 512;
    explicit WalkTown(int32 walkers) {
        MapServices m;
        m.ground = &ground;
        m.town = &registry;
        map.SetServices(m);
        services.map = &map;
        services.random = &random;
        services.registry = &registry;
        registry.SetServices(services);
        TownServices::SetCurrent(&services);
        registry.Init(Size);
        map.Init(Size);
        map.StartPathfinder();
        tree = std::make_unique<SpatialTree>(float(Size), CharacterComponent::GetSpatialCharacters());
        world.map = &map;
        world.spatial = tree.get();
        world.registry = &registry;
        world.random = &random;
        ActionWorld::SetCurrent(&world);
        for (int32 i = 0; i < walkers; ++i) {
            entities.push_back(std::make_unique<ComponentEntity>(Walker()));
            ComponentEntity* e = entities.back().get();
            // Sets the position before the entity joins the world, so it joins at its own cell.
            // With Rand below its argument, columns and rows run from 64 to 447, well clear of the
            // edges.
            e->GetComponent<ModelComponent>()->transform = Math::Transform::FromTranslation(Centre(64 + random.Rand(384), 64 + random.Rand(384)));
            e->DispatchOnAddToWorld();
            characters.push_back(e->GetComponent<CharacterComponent>());
            models.push_back(e->GetComponent<ModelComponent>());
        }
    }
    ~WalkTown() {
        // Each MoveTo holds a raw pointer to its character, so all walks are dropped while every
        // character still exists. The current ActionWorld and TownServices stay set until the
        // entities are gone.
        for (CharacterComponent* c : characters) c->actions.Clear();
        for (auto it = entities.rbegin(); it != entities.rend(); ++it) (*it)->Kill();
        entities.clear();
        ActionWorld::SetCurrent(nullptr);
        TownServices::SetCurrent(nullptr);
    }
    // World position of a cell's centre, with the origin at the middle of the map. Half is 255.5,
    // so column 0 lies at -255.5, column 256 at 0.5 and column 511 at 255.5.
    Math::Vector3 Centre(int32 column, int32 row) const {
        const float half = float(Size / 2) - 0.5f;
        return Math::Vector3(float(column) - half, float(row) - half, 0);
    }
    // A walk of 20 to 120 cells from where the character stands.
    void Send(CharacterComponent& c) {
        const Math::Vector3 p = c.GetPosition();
        const float half = float(Size / 2) - 0.5f;
        // Adding half undoes Centre, giving back the column. The offset is -120 to 120 on each
        // axis, and the clamp keeps the target 8 cells from the edge: column 500 with offset 50
        // gives 550, cut to 504.
        const int32 column = std::clamp(int32(p.x + half) + random.Rand(241) - 120, 8, Size - 8);
        const int32 row = std::clamp(int32(p.y + half) + random.Rand(241) - 120, 8, Size - 8);
        WalkOrder order;
        order.target = Centre(column, row);
        order.speedFactor = 1.0f;
        c.actions.Push(std::make_unique<MoveTo>(&c, order));
    }
    // One simulation step: routes first, then every walker; each walk's slow update once in 30
    // steps, spread over the steps.
    void Step() {
        const System::Time step = System::Time::FromSeconds(1.0 / 60.0);
        map.PublishRoutes(step);
        for (size_t i = 0; i < characters.size(); ++i) {
            CharacterComponent& c = *characters[i];
            // An empty stack means the last walk has finished; a new one at once keeps the load
            // even throughout the run.
            if (c.actions.IsEmpty()) Send(c);
            models[i]->Update(step);
            c.Update(step);
            // The index shifts each character's turn: character 0 is due at steps 0, 30 and 60,
            // character 1 at 29 and 59. Of 2,000, 66 or 67 are due in a step, and each is given
            // the time of 30 steps.
            if ((i + size_t(steps)) % 30 == 0) c.SlowUpdate(step * 30);
        }
        ++steps;
    }

    FlatGround ground;
    Map map;
    TownRegistry registry;
    TownServices services;
    ActionWorld world;
    std::unique_ptr<SpatialTree> tree;
    System::Random random{23};
    std::vector<std::unique_ptr<ComponentEntity>> entities;
    std::vector<CharacterComponent*> characters;
    std::vector<ModelComponent*> models;
    // Runs on from the warm-up into the timed loop, so the slow updates keep their rotation.
    int64 steps = 0;
};

void BM_TwoThousandWalkers(benchmark::State& state) {
    const int32 walkers = int32(state.range(0));
    WalkTown town(walkers);
    for (int32 i = 0; i < 120; ++i) town.Step();   // routes in, everyone under way
    for (auto _ : state) town.Step();
    int32 live = town.map.GetPathfinder()->CountLiveSlots();
    // Rate with invert gives time divided by count, in seconds: 2,000 walkers at 400 microseconds
    // a step come to 200 ns each. By default the time is this thread's CPU time, so the route
    // workers' own is left out.
    state.counters["ns_per_character_step"] =
        benchmark::Counter(double(walkers) * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["live_route_slots"] = live;
}
BENCHMARK(BM_TwoThousandWalkers)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
