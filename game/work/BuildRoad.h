#pragma once
// One planned road cell, built by one builder at a time: a pile on the cell is handed to its own
// pickup job, a natural resource is removed first, then the cell is built (fetching one unit of
// the road's material when it needs one). The map registers the job and, when the plan is
// cancelled, takes it back with the cell values it remembers. Task argument: 1 builds the cell,
// 0 removes a resource.
#include "game/work/Work.h"

struct RoadPlan {
    int32 cell = -1;
    int32 roadValue = 2;   // the cell type the finished segment gets
    const ComponentDescription* material = nullptr;
    int32 previousPlannedLevel = 255;
    int32 previousGroundValue = 0;
    int32 previousCellType = 2;
};

class BuildRoad : public Work {
    OBJECT_TYPE(BuildRoad)

    BuildRoad() = default;
    BuildRoad(ComponentEntity* site, const RoadPlan& plan);
    void Persist(IO::Stream& stream) override;

    int32 Assign(CitizenComponent* citizen, System::Time* clock) override;
    bool OnTaskDone(CitizenComponent* worker, ComponentEntity* target, int32 flags) override;
    void OnTaskAbandoned(CitizenComponent* worker, ComponentEntity* target, int32 flags) override;
    void CancelWorkers() override;
    bool PruneWorkers() override;
    const Profession* GetProfession() const override { return Services().construction; }
    bool HasWorkers() const override { return m_worker != nullptr; }

    const RoadPlan& GetPlan() const { return m_plan; }
    CitizenComponent* GetWorker() const { return m_worker; }

    static constexpr int32 TaskBuild = 1;
    static constexpr int32 TaskRemoveResource = 0;

private:
    CitizenComponent* m_worker = nullptr;
    RoadPlan m_plan;
};
