/*
 * Keeps the number of wild animals on a coarse square grid over the map, and one herd for each
 * sector, a larger square of grid cells. Creation sizes the grid first, because working out the
 * capacities and creating the herds both loop over the sizes it sets. Slow updates then run a
 * monthly pass that regrows and smooths the numbers, and may rescan a slice of the grid for
 * changed land. The queries by sector and by map cell read the capacity, not the current number of
 * animals.
 */
#include "game/economy/PopulationComponent.h"

#include <algorithm>
#include <memory>

#include "game/data/Clock.h"
#include "game/economy/HerdComponent.h"
#include "game/economy/HerdDescription.h"
#include "game/economy/PopulationDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/town/TownRegistry.h"
#include "game/town/TownServices.h"
#include "game/work/WorkServices.h"
#include "game/world/Map.h"
#include "io/Serializer.h"
#include "system/Random.h"

OBJECT_REGISTER(PopulationComponent, "Component");


PopulationComponent::PopulationComponent() {
    SetFlags(EntityLimits::HookCreate | EntityLimits::HookUntested | EntityLimits::HookSlowUpdate |
                 EntityLimits::HookRemoveFromWorld | EntityLimits::HookAddToWorld,
             0);
}

const PopulationDescription* PopulationComponent::GetPopulation() const {
    return GetDescriptionAs<PopulationDescription>();
}

// The result is at least 1, because callers divide by it.
int32 PopulationComponent::CellSize() const {
    const PopulationDescription* d = GetPopulation();
    return d && d->cellSize > 0 ? d->cellSize : 1;
}

void PopulationComponent::OnCreate() {
    SizeGrid();
    ComputeAllCapacities();
    CreateHerds();
}

// Both sides are whole divisions: a map of 250 with cells of 8 gives a grid side of 31, and the
// last 2 rows and columns of the map belong to no grid cell. Without a map or a description the
// grid is empty.
void PopulationComponent::SizeGrid() {
    const Map* map = TownServices::GetCurrent().map;
    const PopulationDescription* d = GetPopulation();
    const int32 size = map ? map->GetSize() : 0;
    // Sizes of 0 are refused when the description loads; a description made in code is guarded.
    m_gridSide = d && d->cellSize > 0 ? size / d->cellSize : 0;
    m_sectorSide = d && d->sectorSize > 0 ? size / d->sectorSize : 0;
    m_cells.assign(static_cast<size_t>(m_gridSide) * static_cast<size_t>(m_gridSide), PopulationCell{});
}

// Each cell starts full, so there is nothing to regrow until animals are lost or the land changes.
void PopulationComponent::ComputeAllCapacities() {
    for (int32 g = 0; g < GetCellCount(); ++g) {
        PopulationCell& c = m_cells[size_t(g)];
        c.capacity = ComputeCapacity(g);
        c.current = c.smoothed = c.capacity;
    }
}

// One forbidden map cell, or one zoned cell where structures forbid, makes the whole square 0,
// while a single habitat cell is enough for the full capacity. Grid cells are numbered row by row:
// with side 31 and cells of 8, cell 33 is column 2, row 1, and covers x 16 to 23 and y 8 to 15.
int32 PopulationComponent::ComputeCapacity(int32 g) const {
    const Map* map = TownServices::GetCurrent().map;
    const PopulationDescription* d = GetPopulation();
    if (!map || !d || m_gridSide <= 0 || g < 0 || g >= GetCellCount()) return 0;
    const int32 n = CellSize(), size = map->GetSize();
    const int32 x0 = (g % m_gridSide) * n, y0 = (g / m_gridSide) * n;
    const int32 x1 = std::min(x0 + n, size), y1 = std::min(y0 + n, size);
    int32 habitat = 0;
    for (int32 y = y0; y < y1; ++y)
        for (int32 cell = y * size + x0, end = y * size + x1; cell < end; ++cell) {
            const MapCell& c = map->GetCell(cell);
            // Each cell type is one bit in the description's masks, so types must stay below 32; a
            // larger shift is undefined.
            const uint32 bit = 1u << c.type;
            if ((d->forbiddenTypes & bit) || (d->structuresForbid && c.zone)) return 0;
            if (d->habitatTypes & bit) ++habitat;
        }
    return habitat > 0 ? d->capacity : 0;
}

void PopulationComponent::CreateHerds() {
    const PopulationDescription* d = GetPopulation();
    ComponentDescription* kind = d ? d->herdKind.Get() : nullptr;
    const HerdDescription* herdKind = kind ? kind->FindDescription<HerdDescription>() : nullptr;
    EntityManager* entities = WorkServices::GetCurrent().entities;
    System::Random* random = TownServices::GetCurrent().random;
    if (!herdKind || !entities) return;
    for (int32 s = 0; s < m_sectorSide * m_sectorSide; ++s) {
        auto entity = std::make_unique<ComponentEntity>(kind);
        auto* herd = entity->GetComponent<HerdComponent>();
        // The same kind serves every sector, so a kind without a herd component ends the loop at
        // the first one, and the unique_ptr frees the entity.
        if (!herd) return;
        herd->SetPopulation(this, s);
        // Equal sizes give that size; the draw is skipped rather than asked for Rand(0).
        const int32 spread = herdKind->largestSize - herdKind->smallestSize;
        // Without a random source each herd gets the smallest size.
        const int32 n = (spread > 0 && random ? random->Rand(spread) : 0) + herdKind->smallestSize;
        herd->Setup(n);
        // The entity manager takes the entity over from here; m_herds keeps a plain pointer for
        // lookup and saving.
        ComponentEntity* placed = entity.release();
        entities->Add(placed, kind->GetUpdateGroup());
        m_herds.push_back(placed);
    }
}

void PopulationComponent::OnAddToWorld() {
    if (TownRegistry* registry = TownServices::GetCurrent().registry) registry->AddPopulationSite(this);
}

void PopulationComponent::OnRemoveFromWorld() {
    if (TownRegistry* registry = TownServices::GetCurrent().registry) registry->RemovePopulationSite(this);
}

// The share of the sector's grid cells with any capacity, so it does not fall when the animals do.
// The remainder of the division is left out: a grid side of 31 with 4 sectors a side gives a span
// of 7, sector 5 covers columns and rows 7 to 13, and grid columns 28 to 30 lie in no sector.
float PopulationComponent::SectorHabitatFraction(int32 sector) const {
    if (m_sectorSide <= 0 || sector < 0 || sector >= m_sectorSide * m_sectorSide) return 0.0f;
    const int32 span = m_gridSide / m_sectorSide;
    if (span <= 0) return 0.0f;
    const int32 gx0 = (sector % m_sectorSide) * span, gy0 = (sector / m_sectorSide) * span;
    int32 habitable = 0;
    for (int32 gy = gy0; gy < gy0 + span; ++gy)
        for (int32 gx = gx0; gx < gx0 + span; ++gx)
            if (m_cells[size_t(gx + gy * m_gridSide)].capacity > 0) ++habitable;
    return static_cast<float>(habitable) / static_cast<float>(span * span);
}

// Returns a map cell, not a grid cell: the middle of a habitable square drawn from the sector.
// Grid cell 33 with side 31 and cells of 8 gives x = 2 * 8 + 4 = 20 and y = 1 * 8 + 4 = 12. The
// result is -1 for a sector out of range, one with no habitable square, or no map, so callers must
// test it.
int32 PopulationComponent::PickRandomHabitableCell(int32 sector) {
    if (m_sectorSide <= 0 || sector < 0 || sector >= m_sectorSide * m_sectorSide) return -1;
    const int32 span = m_gridSide / m_sectorSide;
    const int32 gx0 = (sector % m_sectorSide) * span, gy0 = (sector / m_sectorSide) * span;
    std::vector<int32> habitable;
    for (int32 gy = gy0; gy < gy0 + span; ++gy)
        for (int32 gx = gx0; gx < gx0 + span; ++gx)
            if (m_cells[size_t(gx + gy * m_gridSide)].capacity > 0) habitable.push_back(gx + gy * m_gridSide);
    const Map* map = TownServices::GetCurrent().map;
    if (habitable.empty() || !map) return -1;
    System::Random* random = TownServices::GetCurrent().random;
    const int32 pick = habitable[size_t(random ? random->Rand(static_cast<int32>(habitable.size())) : 0)];
    const int32 n = CellSize();
    return map->CellIndex((pick % m_gridSide) * n + n / 2, (pick / m_gridSide) * n + n / 2);
}

int32 PopulationComponent::GetCapacityAt(int32 mapCell) const {
    const Map* map = TownServices::GetCurrent().map;
    if (!map || !map->IsValidCell(mapCell) || m_gridSide <= 0) return 0;
    const int32 size = map->GetSize(), n = CellSize();
    const int32 gx = (mapCell % size) / n, gy = (mapCell / size) / n;
    // Map cells past the last whole grid cell have no entry: on a map of 250, x = 248 gives 248 /
    // 8 = 31, which equals the grid side and counts as no capacity.
    if (gx >= m_gridSide || gy >= m_gridSide) return 0;
    return m_cells[size_t(gx + gy * m_gridSide)].capacity;
}

void PopulationComponent::SlowUpdate(const System::Time& elapsed) {
    GameClock::CountOn(m_accumulator, elapsed);
    // Runs one pass for each month gone by, so a long step skips none, and the rest of the time
    // carries over to the next call.
    while (m_accumulator > WildlifeLimits::Month) {
        RunMonthlyPass();
        m_accumulator -= WildlifeLimits::Month;
    }
    const PopulationDescription* d = GetPopulation();
    const int32 count = GetCellCount();
    if (!d || !d->rescan || count == 0) return;
    // Rescans only a slice and goes on where the last call stopped, which spreads the reading of
    // the map over many calls.
    for (int32 i = 0; i < count / WildlifeLimits::RescanDivisor; ++i) {
        if (m_rescanIndex < 0 || m_rescanIndex >= count) m_rescanIndex = 0;
        PopulationCell& c = m_cells[size_t(m_rescanIndex)];
        c.capacity = ComputeCapacity(m_rescanIndex);
        // A capacity that fell cuts the animals at once; one that rose leaves them as they are,
        // and monthly regrowth fills the gap.
        c.current = std::min(c.current, c.capacity);
        c.smoothed = std::min(c.smoothed, c.capacity);
        m_rescanIndex = (m_rescanIndex + 1) % count;
    }
}

// The weight 16 - dx² - dy² is a part in dy less a part in dx, so the 5 x 5 weighted sums run as
// a pass along the rows and one along the columns: the same integers for a fraction of the work.
void PopulationComponent::RunMonthlyPass() {
    const PopulationDescription* d = GetPopulation();
    const int32 regrowth = d ? d->monthlyRegrowth : 0;
    // Regrowth comes before smoothing and stops at the capacity: 18 animals plus 5 with a capacity
    // of 20 make 20.
    for (PopulationCell& c : m_cells) c.current = std::min(c.current + regrowth, c.capacity);
    const int32 side = m_gridSide;
    const int32 reach = WildlifeLimits::SmoothReach;
    const size_t count = m_cells.size();
    // Row pass over the habitable cells: plain sums and sums weighted by dx², of the population
    // and of the cells themselves.
    std::vector<int64> rowValue(count), rowValueX2(count), rowCells(count), rowCellsX2(count);
    for (int32 r = 0; r < side; ++r)
        for (int32 c = 0; c < side; ++c) {
            int64 v = 0, vx = 0, n = 0, nx = 0;
            for (int32 dx = -reach; dx <= reach; ++dx) {
                const int32 x = c + dx;
                if (x < 0 || x >= side) continue;
                const PopulationCell& cell = m_cells[size_t(x + r * side)];
                // Cells without capacity are left out of the animals and of the cell count alike,
                // so barren land does not pull down the average of its neighbours.
                if (cell.capacity == 0) continue;
                v += cell.current, vx += int64(cell.current) * dx * dx, ++n, nx += dx * dx;
            }
            const size_t at = size_t(c + r * side);
            rowValue[at] = v, rowValueX2[at] = vx, rowCells[at] = n, rowCellsX2[at] = nx;
        }
    std::vector<int32> result(count, 0);
    for (int32 r = 0; r < side; ++r)
        for (int32 c = 0; c < side; ++c) {
            int64 sum = 0, total = 0;
            for (int32 dy = -reach; dy <= reach; ++dy) {
                const int32 y = r + dy;
                if (y < 0 || y >= side) continue;
                const size_t at = size_t(c + y * side);
                const int64 dy2 = dy * dy;
                // Example: 10 animals in the middle cell and 40 in the one to its right, no others
                // habitable. The row sums are 50 animals, 40 weighted, 2 cells, 1 weighted; sum is
                // 16 * 50 - 40 = 760, total 16 * 2 - 1 = 31, and the result 24. Weighting directly
                // gives the same: 16 * 10 + 15 * 40 = 760.
                sum += (WildlifeLimits::SmoothWeightBase - dy2) * rowValue[at] - rowValueX2[at];
                total += (WildlifeLimits::SmoothWeightBase - dy2) * rowCells[at] - rowCellsX2[at];
            }
            // With no habitable cell in reach total is 0, and the result is 0 instead of a
            // division by zero.
            result[size_t(c + r * side)] = total > 0 ? static_cast<int32>(sum / total) : 0;
        }
    for (size_t i = 0; i < count; ++i) m_cells[i].current = m_cells[i].smoothed = result[i];
}

void PopulationComponent::Persist(IO::Stream& stream) {
    Component::Persist(stream);
    IO::Serializer s(stream, WildlifeLimits::PopulationVersion);
    Object::ExternalPtr<Description> description(GetDescription());
    description.Serialize(s, "description");
    if (s.IsReading()) SetDescription(description.Get());
    // The cell array must be the grid the sides describe, or every lookup would read past it.
    int32 count = GetCellCount();
    // The order matters, as each check takes its bounds from a value checked before it. The count
    // has the same lower and upper bound, so only the exact square passes. A failed read leaves
    // both sides 0, and the queries then answer 0 or -1.
    if (!s.SerializeBounded(m_gridSide, 0, WildlifeLimits::MaxGridSide, "gridSide") ||
        !s.SerializeBounded(m_sectorSide, 0, m_gridSide, "sectorSide") ||
        !s.SerializeBounded(count, m_gridSide * m_gridSide, m_gridSide * m_gridSide, "cellCount")) {
        if (s.IsReading()) {
            m_gridSide = m_sectorSide = 0;
            m_cells.clear();
        }
        return;
    }
    if (s.IsReading()) m_cells.assign(size_t(count), PopulationCell{});
    // Animals a cell holds: the monthly pass adds to them, so a figure past what a range can
    // hold would overflow.
    for (PopulationCell& c : m_cells) {
        s.SerializeBounded(c.capacity, 0, WildlifeLimits::MaxCellPopulation, "capacity");
        s.SerializeBounded(c.smoothed, 0, WildlifeLimits::MaxCellPopulation, "smoothed");
        s.SerializeBounded(c.current, 0, WildlifeLimits::MaxCellPopulation, "current");
    }
    int32 herds = GetHerdCount();
    if (!s.SerializeBounded(herds, 0, WildlifeLimits::MaxHerds, "herdCount")) {
        if (s.IsReading()) m_herds.clear();
        return;
    }
    if (s.IsReading()) m_herds.assign(size_t(herds), nullptr);
    for (ComponentEntity*& herd : m_herds) {
        // Serialize takes a base pointer by reference, so each herd passes through this variable
        // and is cast back after reading.
        Object::Internal* object = herd;
        Object::InternalBasePtr::Serialize(s, object, Object::Internal::GetStaticType(), "herd");
        if (s.IsReading()) herd = Object::Cast<ComponentEntity>(static_cast<Object::Base*>(object));
    }
    // Herds that came back null are dropped, so the list may be shorter than the saved count.
    if (s.IsReading()) m_herds.erase(std::remove(m_herds.begin(), m_herds.end(), nullptr), m_herds.end());
    m_accumulator.Serialize(s, "accumulator");
    // An empty grid still allows index 0; count - 1 alone would put the upper bound at -1, below
    // the lower one.
    s.SerializeBounded(m_rescanIndex, 0, std::max(0, count - 1), "rescanIndex");
    s.Serialize(m_spare, "spare");
}
