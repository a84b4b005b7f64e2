#pragma once
// Harvests every ripe plant of a crop field, two neighbours at a time. The field's own pending
// pickups are offered first; nothing is harvested while the town's food stock is at its limit.
#include <vector>

#include "game/work/TileMap.h"
#include "game/work/AutoPickupWork.h"

class HarvestArea : public AutoPickupWork {
    OBJECT_TYPE(HarvestArea)

    HarvestArea() = default;
    explicit HarvestArea(ComponentEntity* site);
    void Persist(IO::Stream& stream) override;

    int32 Assign(CitizenComponent* citizen, System::Time* clock) override;
    bool OnTaskDone(CitizenComponent* worker, ComponentEntity* target, int32 flags) override;
    void OnTaskAbandoned(CitizenComponent* worker, ComponentEntity* target, int32 flags) override;
    void CancelWorkers() override { m_tiles.CancelWorkers(); }
    bool PruneWorkers() override;
    const Profession* GetProfession() const override;
    bool HasWorkers() const override { return !m_tiles.IsEmpty(); }

    const TileMap& GetTileMap() const { return m_tiles; }
    const std::vector<uint8>& GetFlags() const { return m_flags; }

private:

    TileMap m_tiles;
    std::vector<uint8> m_flags;   // 1: still to harvest
};
