#pragma once
// The job of a market's vendors: keep the stall stocked in the shares its description asks for.
// One Assign sends one vendor on one trip: carry an overstocked category's excess to a storage,
// or go to the one storage that best serves what the stall lacks and bring back a mixed load.
// Each vendor's load is remembered until his task ends, so goods on their way count as present
// and two vendors are not sent for the same shortfall.
#include <map>
#include <vector>

#include "game/work/Work.h"

class MarketWork : public Work {
    OBJECT_TYPE(MarketWork)

    using LoadList = std::vector<LoadItem>;

    MarketWork() = default;
    explicit MarketWork(ComponentEntity* site) : Work(site) {}
    void Persist(IO::Stream& stream) override;

    int32 Assign(CitizenComponent* citizen, System::Time* clock) override;
    bool OnTaskDone(CitizenComponent* worker, ComponentEntity* target, int32 flags) override;
    void OnTaskAbandoned(CitizenComponent* worker, ComponentEntity* target, int32 flags) override;
    void CancelWorkers() override;
    bool PruneWorkers() override;
    const Profession* GetProfession() const override;
    bool HasWorkers() const override { return !m_workers.empty(); }

    const std::map<CitizenComponent*, LoadList, CitizenOrder>& GetWorkers() const { return m_workers; }

private:
    std::map<CitizenComponent*, LoadList, CitizenOrder> m_workers;
};
