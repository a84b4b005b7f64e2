#pragma once
// Plants every tile of a crop field, two neighbouring tiles at a time when both are free. A tile
// handed out is kept in the tile map until its task ends; an abandoned task frees it again. When
// nothing is left to hand out the field is told, so that its planting can end. A tile whose stand
// cell stays out of reach is given up after a few searches, so the field never waits for it.
#include <vector>

#include "game/work/TileMap.h"
#include "game/work/Work.h"
#include "object/ExternalPtr.h"

class CropFieldComponent;

class PlantArea : public Work {
    OBJECT_TYPE(PlantArea)

    PlantArea() = default;
    PlantArea(ComponentEntity* site, const ComponentDescription* crop);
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
    const ComponentDescription* GetCrop() const { return m_crop.Get(); }

private:
    CropFieldComponent* GetField() const;

    TileMap m_tiles;
    std::vector<uint8> m_flags;   // 1: still to plant
    std::vector<uint8> m_misses;  // searches that found no stand cell (not saved)
    Object::ExternalPtr<ComponentDescription> m_crop;
};
