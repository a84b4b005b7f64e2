#pragma once
// Builders work at a site's construction points until its BuildComponent (or, taking a building
// down, its DestroyComponent) has received enough work; that component withdraws the job. One
// worker holds one point. Task argument: the point index.
#include <vector>

#include "game/work/Work.h"

class BuildStructure : public Work {
    OBJECT_TYPE(BuildStructure)

    BuildStructure() = default;
    BuildStructure(ComponentEntity* site, bool demolish);
    void Persist(IO::Stream& stream) override;

    int32 Assign(CitizenComponent* citizen, System::Time* clock) override;
    bool OnTaskDone(CitizenComponent* worker, ComponentEntity* target, int32 flags) override;
    void OnTaskAbandoned(CitizenComponent* worker, ComponentEntity* target, int32 flags) override;
    void CancelWorkers() override;
    bool PruneWorkers() override;
    const Profession* GetProfession() const override { return Services().construction; }
    bool HasWorkers() const override { return !m_workers.empty(); }

    bool IsDemolish() const { return m_demolish; }
    int32 GetPointCursor() const { return m_pointCursor; }
    const std::vector<uint8>& GetTakenFlags() const { return m_taken; }
    const WorkerSet& GetWorkers() const { return m_workers; }

private:
    void Release(CitizenComponent* worker, int32 point);

    bool m_demolish = false;
    int32 m_pointCursor = 0;
    std::vector<uint8> m_taken;
    WorkerSet m_workers;
};
