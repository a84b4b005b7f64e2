#pragma once
// The fishing place's job: one slot per standing point (interaction points of kind 0) and one
// state per catch spot (kind 2: free, reserved by a fisher, used while its catch may still lie
// there). A fisher takes a free slot and a free spot and fishes where the water is covered by the
// fishing places; the catch per trip is shared among the places covering the cell he fishes.
#include <vector>

#include "game/work/Work.h"

class FishingWork : public Work {
    OBJECT_TYPE(FishingWork)

    FishingWork() = default;
    explicit FishingWork(ComponentEntity* site);
    void Persist(IO::Stream& stream) override;

    int32 Assign(CitizenComponent* citizen, System::Time* clock) override;
    bool OnTaskDone(CitizenComponent* worker, ComponentEntity* target, int32 flags) override;
    void OnTaskAbandoned(CitizenComponent* worker, ComponentEntity* target, int32 flags) override;
    void CancelWorkers() override;
    bool PruneWorkers() override;
    const Profession* GetProfession() const override;
    // True while any slot holds a fisher.
    bool HasWorkers() const override;

    int32 GetSlotCount() const { return static_cast<int32>(m_slots.size()); }
    CitizenComponent* GetSlot(int32 i) const { return m_slots[size_t(i)]; }
    int32 GetSpotCount() const { return static_cast<int32>(m_spots.size()); }
    int32 GetSpotState(int32 i) const { return m_spots[size_t(i)]; }
    int32 GetWaitCount() const { return m_waitCount; }

private:
    void ReleaseTask(int32 flags);

    std::vector<CitizenComponent*> m_slots;
    std::vector<int32> m_spots;
    int32 m_waitCount = 0;
};
