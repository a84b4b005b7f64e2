#pragma once
// The counters that buildings and crops keep on the cells for the town to read: the nine
// influence kinds (amenities, nuisance, fire danger, fish) with one map-wide total per kind, and
// the soil's fertility. Nothing else in the map reads them.
#include <array>

#include "game/world/MapTypes.h"

namespace IO { class Serializer; }
class MapGrid;

using InfluenceTotals = std::array<int16, Influence::Kinds>;

class MapInfluence {
public:
    explicit MapInfluence(MapGrid& grid) : m_grid(grid) {}

    void ClearTotals() { m_totals.fill(0); }
    const InfluenceTotals& GetTotals() const { return m_totals; }
    void SetTotals(const InfluenceTotals& totals) { m_totals = totals; }
    // The totals' saved fields; the same code writes and reads them.
    static void SerializeTotals(IO::Serializer& s, InfluenceTotals& totals);

    // The amenity kinds reaching the cell, less its nuisance, never below 0.
    int32 GetHappinessScore(int32 cell) const;
    int32 GetInfluence(int32 cell, int32 kind) const;
    int32 GetInfluenceTotal(int32 kind) const { return m_totals[static_cast<size_t>(kind)]; }
    // Every cell within radius of (x, y) (clipped to the map) changes by delta; so does the total.
    void AddCircleInfluence(int32 kind, int32 x, int32 y, int32 radius, int32 delta);
    // Fire danger over the rectangle x0..x1, y0..y1 (inclusive, clipped).
    void AddAreaCount(int32 x0, int32 y0, int32 x1, int32 y1, int32 delta);

    // A negative amount adds its size to the fertility (0 to 1); a positive one scales its square.
    void AdjustFertility(int32 cell, float amount);

private:
    MapGrid& m_grid;
    InfluenceTotals m_totals = {};
};
