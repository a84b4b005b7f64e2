#pragma once
// Tends random tiles of a crop field (mode 0) or trees of an orchard (any other mode) while the
// crop grows; the chain tells the owner, which helps the plant along.
#include "game/work/Work.h"

class TendArea : public Work {
    OBJECT_TYPE(TendArea)

    static constexpr int32 FieldMode = 0;
    static constexpr int32 OrchardMode = 1;

    TendArea() = default;
    TendArea(ComponentEntity* site, int32 mode);
    void Persist(IO::Stream& stream) override;

    int32 Assign(CitizenComponent* citizen, System::Time* clock) override;
    bool OnTaskDone(CitizenComponent* worker, ComponentEntity* target, int32 flags) override;
    void OnTaskAbandoned(CitizenComponent* worker, ComponentEntity* target, int32 flags) override;
    void CancelWorkers() override;
    bool PruneWorkers() override;
    const Profession* GetProfession() const override;
    bool HasWorkers() const override { return !m_workers.empty(); }

    int32 GetMode() const { return m_mode; }
    const WorkerSet& GetWorkers() const { return m_workers; }

private:
    WorkerSet m_workers;
    int32 m_mode = FieldMode;
};
