#pragma once
// Carriers bring a construction site the materials its BuildDescription requires (count x the
// site's multiplier), from the town's storages. Delivered and in-transit amounts are kept per
// material; a delivery moves its amount from one to the other when its task ends. Task argument:
// material index | amount << 8.
#include <vector>

#include "game/work/Work.h"

class GatherRawMaterials : public Work {
    OBJECT_TYPE(GatherRawMaterials)

    GatherRawMaterials() = default;
    explicit GatherRawMaterials(ComponentEntity* site);
    void Persist(IO::Stream& stream) override;

    int32 Assign(CitizenComponent* citizen, System::Time* clock) override;
    bool OnTaskDone(CitizenComponent* worker, ComponentEntity* target, int32 flags) override;
    void OnTaskAbandoned(CitizenComponent* worker, ComponentEntity* target, int32 flags) override;
    void CancelWorkers() override;
    bool PruneWorkers() override;
    const Profession* GetProfession() const override { return Services().general; }
    bool HasWorkers() const override { return !m_workers.empty(); }
    void AfterLoad(int32 managerVersion) override;

    const std::vector<int32>& GetDelivered() const { return m_delivered; }
    const std::vector<int32>& GetInTransit() const { return m_inTransit; }
    const WorkerSet& GetWorkers() const { return m_workers; }

private:
    void Forget(CitizenComponent* worker, int32 flags, bool delivered);

    std::vector<int32> m_delivered;
    std::vector<int32> m_inTransit;
    WorkerSet m_workers;
};
