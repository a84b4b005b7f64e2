#pragma once
// Empties a storage that is going away (or a house nobody lives in): carries its goods, as much as
// one citizen can take at a time, to the nearest other storage that accepts them. Its creator
// withdraws it. Task argument: amount << 8 | entry index (not used).
#include "game/work/Work.h"

class ClearStorage : public Work {
    OBJECT_TYPE(ClearStorage)

    ClearStorage() = default;
    explicit ClearStorage(ComponentEntity* site);
    void Persist(IO::Stream& stream) override;

    int32 Assign(CitizenComponent* citizen, System::Time* clock) override;
    bool OnTaskDone(CitizenComponent* worker, ComponentEntity* target, int32 flags) override;
    void OnTaskAbandoned(CitizenComponent* worker, ComponentEntity* target, int32 flags) override;
    void CancelWorkers() override;
    bool PruneWorkers() override;
    const Profession* GetProfession() const override { return Services().general; }
    bool HasWorkers() const override { return !m_workers.empty(); }

    const WorkerSet& GetWorkers() const { return m_workers; }

private:
    WorkerSet m_workers;
};
