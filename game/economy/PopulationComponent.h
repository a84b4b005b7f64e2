#pragma once
// The wildlife grid of the map entity: a coarse grid over the map whose cells may or may not hold
// wild animals (their capacity, from the cell types and structures under them), grouped into
// square sectors with one wild herd each. It answers the herds' questions (how habitable is a
// sector, where in it may a herd settle) and keeps a population figure per grid cell that regrows
// monthly, smoothed over a 5 x 5 neighbourhood. Random draws come from the session's generator,
// in grid order; the herds are created in sector order when the component is created.
#include <vector>

#include "game/economy/WildlifeLimits.h"
#include "game/entity/Component.h"
#include "system/Time.h"

class ComponentEntity;
class Map;
class PopulationDescription;

struct PopulationCell {
    int32 capacity = 0;
    int32 current = 0;
    int32 smoothed = 0;
};

class PopulationComponent : public Component {
    OBJECT_TYPE(PopulationComponent)

    PopulationComponent();
    void Persist(IO::Stream& stream) override;
    void OnCreate() override;
    void OnAddToWorld() override;
    void OnRemoveFromWorld() override;
    void SlowUpdate(const System::Time& elapsed) override;

    // Share of the sector's grid cells with capacity (0 for a sector out of range or empty).
    float SectorHabitatFraction(int32 sector) const;
    // The map cell at the centre of a random habitable grid cell of the sector; -1 when none.
    int32 PickRandomHabitableCell(int32 sector);
    // Capacity of the grid cell that holds the map cell (0 off the grid).
    int32 GetCapacityAt(int32 mapCell) const;

    // Recomputes every capacity and sets current and smoothed to it (map changes, tests).
    void ComputeAllCapacities();
    int32 ComputeCapacity(int32 gridCell) const;
    void RunMonthlyPass();

    int32 GetGridSide() const { return m_gridSide; }
    int32 GetSectorSide() const { return m_sectorSide; }
    int32 GetCellCount() const { return static_cast<int32>(m_cells.size()); }
    const PopulationCell& GetGridCell(int32 index) const { return m_cells[size_t(index)]; }
    int32 GetHerdCount() const { return static_cast<int32>(m_herds.size()); }
    ComponentEntity* GetHerd(int32 index) const { return m_herds[size_t(index)]; }
    System::Time GetAccumulator() const { return m_accumulator; }
    int32 GetRescanIndex() const { return m_rescanIndex; }
    const PopulationDescription* GetPopulation() const;

private:
    void SizeGrid();
    void CreateHerds();
    int32 CellSize() const;

    int32 m_gridSide = 0;
    int32 m_sectorSide = 0;
    std::vector<PopulationCell> m_cells;
    std::vector<ComponentEntity*> m_herds;
    System::Time m_accumulator;
    int32 m_rescanIndex = 0;
    int32 m_spare = 0;
};
