#pragma once
// The town, the jobs and the chains wired to one session the way the running game wires them;
// the services go when the town does.
#include "Session.h"
#include "game/citizen/CharacterComponent.h"
#include "game/citizen/actions/ActionWorld.h"
#include "game/town/TownRegistry.h"
#include "game/town/TownServices.h"
#include "game/work/WorkCalls.h"
#include "game/work/WorkManager.h"
#include "game/world/SpatialTree.h"

namespace Integration {

struct JobTown {
    explicit JobTown(Session& s) {
        town.map = &s.map;
        town.random = &s.random;
        town.registry = &registry;
        registry.SetServices(town);
        registry.Init(s.map.GetSize());
        work.work = &jobs;
        work.map = &s.map;
        work.registry = &registry;
        work.entities = &s.entities;
        work.random = &s.random;
        work.citizens = &citizens;
        work.goods = &goods;
        actions.map = &s.map;
        actions.spatial = &spatial;
        actions.entities = &s.entities;
        actions.work = &jobs;
        actions.registry = &registry;
        actions.random = &s.random;
        actions.neighbours = &neighbours;
        Reinstall();
    }
    ~JobTown() {
        ActionWorld::SetCurrent(nullptr);
        WorkServices::SetCurrent(nullptr);
        TownServices::SetCurrent(nullptr);
    }
    JobTown(const JobTown&) = delete;
    JobTown& operator=(const JobTown&) = delete;

    // Puts this town's services back, after another town was made and gone.
    void Reinstall() {
        TownServices::SetCurrent(&town);
        WorkServices::SetCurrent(&work);
        ActionWorld::SetCurrent(&actions);
    }
    // Every stock row's limit well above what a test town holds.
    void RaiseLimits() {
        for (int32 c = 0; c < 10; ++c) registry.SetLimit(c, 1000);
    }

    // Characters steer only while indexed: the tree comes before any of them.
    SpatialTree spatial{64.0f, CharacterComponent::GetSpatialCharacters()};
    TownRegistry registry;
    TownServices town;
    WorkManager jobs;
    CitizenCalls citizens;
    GoodsCalls goods;
    JobNeighbours neighbours;
    WorkServices work;
    ActionWorld actions;
};

}  // namespace Integration
