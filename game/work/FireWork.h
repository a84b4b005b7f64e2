#pragma once
// Fighting the fire of a burning building: any number of citizens up to a limit each fetch water
// at the nearest shore or well and throw it on the fire. Every visit done frees its worker, and
// the job stays offered until the fire is out and the building withdraws it.
#include "game/work/Work.h"

class FireWork : public Work {
    OBJECT_TYPE(FireWork)

    FireWork() = default;
    FireWork(ComponentEntity* site, int32 maxWorkers);

    void Persist(IO::Stream& stream) override;
    int32 Assign(CitizenComponent* citizen, System::Time* clock) override;
    bool OnTaskDone(CitizenComponent* worker, ComponentEntity* target, int32 flags) override;
    void OnTaskAbandoned(CitizenComponent* worker, ComponentEntity* target, int32 flags) override;
    void CancelWorkers() override;
    bool PruneWorkers() override;
    const Profession* GetProfession() const override;
    bool HasWorkers() const override { return !m_workers.empty(); }

    int32 GetMaxWorkers() const { return m_maxWorkers; }
    const WorkerSet& GetWorkers() const { return m_workers; }

private:
    // The building's nearest fire point (interaction kind 0) to the position; false for none.
    bool FindFirePoint(const Math::Vector3& from, Math::Vector3& point) const;

    int32 m_maxWorkers = 0;
    WorkerSet m_workers;
};
