/*
 * Keeps per-cell counters by adding and subtracting, so a source is taken away by repeating its
 * call with the same area and the opposite delta. Cells are written directly, without telling the
 * grid's watcher or raising its change count. A kind's total moves once per call, however many
 * cells were reached.
 */
#include "game/world/MapInfluence.h"

#include <algorithm>
#include <cmath>

#include "game/world/MapGrid.h"
#include "io/Serializer.h"

void MapInfluence::SerializeTotals(IO::Serializer& s, InfluenceTotals& totals) {
    for (int16& t : totals) s.Serialize(t, "influenceTotal");
}

// Counts kinds, not strength: amenity counters of 5 and 1 with nuisance 1 score 2 - 1 = 1.
int32 MapInfluence::GetHappinessScore(int32 cell) const {
    const MapCell& c = m_grid.GetCell(cell);
    int32 sources = 0;
    for (int32 k = 0; k < Influence::Amenities; ++k)
        if (c.influence[k] != 0) ++sources;
    return std::max(0, sources - static_cast<int32>(c.influence[Influence::Nuisance]));
}

int32 MapInfluence::GetInfluence(int32 cell, int32 kind) const { return m_grid.GetCell(cell).influence[kind]; }

void MapInfluence::AddCircleInfluence(int32 kind, int32 x, int32 y, int32 radius, int32 delta) {
    if (kind < 0 || kind >= Influence::Kinds) return;
    const int32 size = m_grid.GetSize();
    int64 r2 = static_cast<int64>(radius) * radius;
    for (int32 w = std::max(0, y - radius); w <= std::min(size - 1, y + radius); ++w)
        for (int32 c = std::max(0, x - radius); c <= std::min(size - 1, x + radius); ++c) {
            int64 dc = c - x, dw = w - y;
            // A negative delta works by wrapping: -1 becomes 255, and 3 + 255 wraps to 2. With
            // radius 2, offset (1, 1) is inside (2 <= 4) and (2, 1) outside (5 > 4).
            if (dc * dc + dw * dw <= r2) m_grid.Cell(m_grid.CellIndex(c, w)).influence[kind] += static_cast<uint8>(delta);
        }
    m_totals[static_cast<size_t>(kind)] = static_cast<int16>(m_totals[static_cast<size_t>(kind)] + delta);
}

void MapInfluence::AddAreaCount(int32 x0, int32 y0, int32 x1, int32 y1, int32 delta) {
    const int32 size = m_grid.GetSize();
    for (int32 r = std::max(0, y0); r <= std::min(size - 1, y1); ++r)
        for (int32 c = std::max(0, x0); c <= std::min(size - 1, x1); ++c)
            m_grid.Cell(m_grid.CellIndex(c, r)).influence[Influence::Fire] += static_cast<uint8>(delta);
    m_totals[Influence::Fire] = static_cast<int16>(m_totals[Influence::Fire] + delta);
}

void MapInfluence::AdjustFertility(int32 cell, float amount) {
    MapCell& c = m_grid.Cell(cell);
    float v = c.fertility / 255.0f;
    // From 204 (0.8), an amount of 0.5 gives 0.64 * 0.5 = 0.32, stored as 81; an amount of 0 gives
    // 0.
    float next = amount < 0 ? v - amount : v * v * amount;
    float scaled = std::trunc(next * 255.0f);
    c.fertility = static_cast<uint8>(std::clamp(scaled, 0.0f, 255.0f));
}
