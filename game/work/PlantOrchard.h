#pragma once
// Plants a tree in every empty slot of an orchard, one slot per task. A slot being planted keeps
// its flag until its task ends; a slot that holds a tree is recognised by its tree entity.
#include <vector>

#include "game/work/TileMap.h"
#include "game/work/Work.h"
#include "object/ExternalPtr.h"

class PlantOrchard : public Work {
    OBJECT_TYPE(PlantOrchard)

    PlantOrchard() = default;
    PlantOrchard(ComponentEntity* site, const ComponentDescription* treeKind);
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
    const ComponentDescription* GetTreeKind() const { return m_treeKind.Get(); }

private:
    void Release(int32 slot);

    TileMap m_tiles;
    std::vector<uint8> m_flags;   // 1: being planted
    Object::ExternalPtr<ComponentDescription> m_treeKind;
};
