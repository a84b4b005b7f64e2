#pragma once
// Doubles for the jobs' services: citizens standing on cells with a walk range, and a job on a
// cell that checks the walk-range rule and then answers what it is told.
#include <map>
#include <memory>
#include <vector>

#include "game/citizen/ChainBuildersWork.h"
#include "game/citizen/CitizenComponent.h"
#include "game/work/WorkManager.h"
#include "game/work/WorkServices.h"

namespace WorkTest {

// Citizens as the jobs see them: a cell, a walk range, carrying room and what they were sent to
// do. Task ends are "found" while the citizen is listed as busy with the job.
class Citizens : public WorkCitizens {
public:
    int32 GetCell(const CitizenComponent& c) override {
        auto it = cells.find(&c);
        return it != cells.end() ? it->second : -1;
    }
    WalkRange GetWalkRange(const CitizenComponent&) override { return range; }
    bool IsInDanger(const CitizenComponent&) override { return false; }
    void SetCurrentJob(CitizenComponent& c, int32 jobId, const Profession*) override { busy[&c] = jobId; }
    int32 GetFreeCarryCapacity(const CitizenComponent&) override { return room; }
    int32 GetCarried(const CitizenComponent&, const ComponentDescription*) override { return 0; }
    bool IsCarrying(const CitizenComponent&) override { return carrying; }
    void DeliverCarriedGoods(CitizenComponent&) override { ++deliveries; }
    ComponentEntity* FindWorkplace(CitizenComponent&, bool) override { return nullptr; }
    void ClearActions(CitizenComponent& c) override { busy.erase(&c); }
    bool FindTask(const CitizenComponent& c, int32 jobId, int32* argument) override {
        auto it = busy.find(&c);
        if (it == busy.end() || it->second != jobId) return false;
        if (argument) *argument = arguments.count(&c) ? arguments.at(&c) : 0;
        return true;
    }
    void Haul(CitizenComponent& c, const HaulOrder& o) override {
        hauls.push_back(o);
        arguments[&c] = o.taskArgument;
    }
    void Construct(CitizenComponent&, const ConstructionOrder& o) override { constructions.push_back(o); }
    void PickupItem(CitizenComponent&, const PickupOrder& o) override { pickups.push_back(o); }
    void RemoveNaturalResource(CitizenComponent&, const RemovalOrder&) override {}
    void BuildRoadSegment(CitizenComponent&, const RoadOrder& o) override { roads.push_back(o); }
    void HaulLoad(CitizenComponent& c, const HaulOrder& o, const std::vector<LoadItem>& load) override {
        hauls.push_back(o);
        loads.push_back(load);
        arguments[&c] = o.taskArgument;
    }
    void Produce(CitizenComponent& c, const ProduceChain& chain) override {
        produced.push_back(chain);
        arguments[&c] = chain.taskArgument;
    }
    void WorkAtLocation(CitizenComponent&, const LocationWorkChain& chain) override { visits.push_back(chain); }

    std::map<const CitizenComponent*, int32> cells;
    std::map<const CitizenComponent*, int32> busy;
    WalkRange range;
    int32 room = 0;
    bool carrying = false;
    int32 deliveries = 0;
    std::vector<HaulOrder> hauls;
    std::vector<ConstructionOrder> constructions;
    std::vector<PickupOrder> pickups;
    std::vector<RoadOrder> roads;
    std::vector<std::vector<LoadItem>> loads;
    std::vector<ProduceChain> produced;
    std::vector<LocationWorkChain> visits;
    std::map<const CitizenComponent*, int32> arguments;
};

}  // namespace WorkTest

// A job on a cell: refuses a citizen the walk-range rule keeps away, else answers as told.
class TileWork : public Work {
    OBJECT_TYPE(TileWork)

    TileWork() = default;
    TileWork(int32 cell, int32 answer) : answer(answer) { SetSiteTile(cell); }

    int32 Assign(CitizenComponent* citizen, System::Time* clock) override {
        ++asked;
        if (citizen && !IsWithinReach(citizen, GetSiteTile(), CitizenCell(*citizen), clock)) return WorkLimits::Cannot;
        return answer;
    }
    bool OnTaskDone(CitizenComponent*, ComponentEntity*, int32) override { return false; }
    void OnTaskAbandoned(CitizenComponent*, ComponentEntity*, int32) override {}
    void CancelWorkers() override {}
    bool PruneWorkers() override { return true; }
    const Profession* GetProfession() const override { return nullptr; }
    bool HasWorkers() const override { return false; }

    int32 answer = WorkLimits::Taken;
    int32 asked = 0;
};
