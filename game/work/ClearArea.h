#pragma once
// Clears a site's footprint: general workers remove the natural resources on it, turn road cells
// back into plain ground, and the piles lying there are handed to their own pickup jobs. Its
// creator withdraws it when the area is clear.
//
// Removals are keyed by the resource entity, cell clearings by the cell. A removal task reports
// flags RemovalFlags (its target is the resource); a cell clearing reports CellFlag | cell, so
// that finishing a removal can never erase the clearing of cell 0.
#include <map>

#include "game/work/Work.h"
#include "object/ExternalPtr.h"

struct ClearAreaSettings {
    const ComponentDescription* filter = nullptr;   // only resources of this template; null: all
    bool removeResources = true;
    bool clearRoads = false;
    bool pickUpPiles = true;
};

// Entities ordered by creation serial.
struct EntityOrder {
    bool operator()(const ComponentEntity* a, const ComponentEntity* b) const;
};

class ClearArea : public Work {
    OBJECT_TYPE(ClearArea)

    static constexpr int32 RemovalFlags = 0;
    static constexpr int32 CellFlag = 0x40000000;

    ClearArea() = default;
    ClearArea(ComponentEntity* site, const ClearAreaSettings& settings);
    void Persist(IO::Stream& stream) override;

    int32 Assign(CitizenComponent* citizen, System::Time* clock) override;
    bool OnTaskDone(CitizenComponent* worker, ComponentEntity* target, int32 flags) override;
    void OnTaskAbandoned(CitizenComponent* worker, ComponentEntity* target, int32 flags) override;
    void CancelWorkers() override;
    bool PruneWorkers() override;
    const Profession* GetProfession() const override { return Services().general; }
    bool HasWorkers() const override { return !m_removals.empty(); }

    const std::map<ComponentEntity*, CitizenComponent*, EntityOrder>& GetRemovals() const { return m_removals; }
    const std::map<int32, CitizenComponent*>& GetCellClearings() const { return m_cellClearings; }
    const ClearAreaSettings& GetSettings() const { return m_settings; }

private:
    void Forget(ComponentEntity* target, int32 flags);

    std::map<ComponentEntity*, CitizenComponent*, EntityOrder> m_removals;
    std::map<int32, CitizenComponent*> m_cellClearings;
    ClearAreaSettings m_settings;
};
