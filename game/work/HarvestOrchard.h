#pragma once
// Picks the fruit of every tree of an orchard, one tree per task. The orchard's own pending
// pickups are offered first; nothing is picked while the town's food stock is at its limit.
// Only even slots make fruit: the grid's odd slots are picked to clear the tree for next year.
#include <vector>

#include "game/work/TileMap.h"
#include "game/work/AutoPickupWork.h"

class HarvestOrchard : public AutoPickupWork {
    OBJECT_TYPE(HarvestOrchard)

    HarvestOrchard() = default;
    explicit HarvestOrchard(ComponentEntity* site);
    void Persist(IO::Stream& stream) override;

    int32 Assign(CitizenComponent* citizen, System::Time* clock) override;
    bool OnTaskDone(CitizenComponent* worker, ComponentEntity* target, int32 flags) override;
    void OnTaskAbandoned(CitizenComponent* worker, ComponentEntity* target, int32 flags) override;
    void CancelWorkers() override { m_tiles.CancelWorkers(); }
    bool PruneWorkers() override;
    const Profession* GetProfession() const override;
    bool HasWorkers() const override { return !m_tiles.IsEmpty(); }

    // Every tree was handed out and no picker is still on the way.
    bool IsExhausted() const;
    const TileMap& GetTileMap() const { return m_tiles; }
    const std::vector<uint8>& GetFlags() const { return m_flags; }

private:
    TileMap m_tiles;
    std::vector<uint8> m_flags;   // 1: still to pick
};
