#pragma once
// A* over the map's cell grid, run by the pathfinding thread on its own byte copy of the grid
// (cell type in bits 0-6, "claimed by a zone" in bit 7).
//
// Per-cell records are never cleared: a generation stamp tells which belong to the current
// search. The open list hands out the smallest estimate first and, among equal estimates, the
// most recently opened cell; every implementation below keeps exactly that order, so routes do
// not depend on which one runs.
#include <vector>

#include "game/world/MapLimits.h"
#include "system/Types.h"

// The cells a search read, as a rectangle of columns and rows (inclusive); empty when it read none.
struct SearchBox {
    int32 x0 = 0;
    int32 y0 = 0;
    int32 x1 = -1;
    int32 y1 = -1;
    bool IsEmpty() const { return x1 < x0 || y1 < y0; }
};

class PathSearch {
public:
    explicit PathSearch(int32 size);

    int32 GetSize() const { return m_size; }

    // The route from start to goal into out (start first). Returns its cell count, 0 when there
    // is no route. A route longer than capacity is refused (0) rather than cut, and
    // WasLastRouteTooLong() tells that case apart. Without out, returns the route's length.
    int32 FindPath(int32 start, int32 goal, int32* out, int32 capacity = MapLimits::RouteBufferCells);
    bool WasLastRouteTooLong() const { return m_lastTooLong; }

    // The search proper; leaves the found route in the parent links.
    bool Search(int32 start, int32 goal);

    int32 Neighbour(int32 cell, int32 direction) const;
    int32 NeighbourCount() const { return m_diagonal ? 8 : 4; }
    int32 StepCost(int32 from, int32 to) const;
    int32 Heuristic(int32 cell, int32 goal) const;

    // Grid and settings, written through the thread's commands.
    uint8 SetType(int32 cell, uint8 type);
    uint8 SetBlocked(int32 cell, bool blocked);
    // Every cell at once (type bits, 0x80 blocked); a grid of another size changes nothing.
    void SetGrid(const std::vector<uint8>& grid) {
        if (grid.size() == m_grid.size()) m_grid = grid;
    }
    void SetAllowedTypes(uint32 mask) {
        m_enterCostsStale |= mask != m_allowed;
        m_allowed = mask;
    }
    void SetSwitches(bool diagonal, bool manhattan, bool respectBlocked);
    void SetTypeCost(int32 type, int32 cost);
    // Takes a request's whole setting at once: costs for types 0 .. count - 1 (the rest cost 1),
    // the allowed types and the switches.
    void Configure(const int32* costs, int32 count, uint32 allowed, bool diagonal, bool manhattan, bool respectBlocked);

    uint8 GetGridByte(int32 cell) const { return m_grid[cell]; }
    uint32 GetAllowedTypes() const { return m_allowed; }
    int32 GetTypeCost(int32 type) const { return m_typeCosts[type & 31]; }
    bool IsDiagonal() const { return m_diagonal; }
    bool IsManhattan() const { return m_manhattan; }
    bool RespectsBlocked() const { return m_respectBlocked; }

    // Cells taken off the open list by the last search (for measuring).
    int64 GetLastExpanded() const { return m_lastExpanded; }
    // The grid bytes the last search read all lie in this box: the same request on a grid whose
    // bytes there are unchanged expands the same cells and finds the same route.
    const SearchBox& GetLastReadBox() const { return m_lastBox; }
    int32 GetGeneration() const { return m_generation; }

private:
    // Eight bytes a cell, so that a 512 map's records stay in cache: the stamp holds the
    // generation (bits 5-31), the direction the cell was entered by (bits 1-4, 8 for the start)
    // and the closed flag (bit 0). The parent is the neighbour in the opposite direction.
    struct Record {
        int32 g = 0;
        uint32 stamp = 0;
    };
    struct HeapEntry {
        int32 f;
        int32 sequence;
        int32 cell;
        int32 g;      // an entry whose g is no longer the cell's was superseded
    };
    static constexpr uint32 NoDirection = 8;
    static constexpr int32 MaxGeneration = (1 << 27) - 1;
    int32 ParentOf(int32 cell) const;

    void NextGeneration();
    // The enter cost of every grid byte, worked out again only after the costs, the allowed types
    // or the blocked switch changed: walkers' requests mostly repeat one setting.
    void BuildEnterCosts();
    // The estimate's form, fixed for a whole search: the diagonal one goes with eight directions,
    // the others with four.
    enum EstimateKind : int32 { EstimateDiagonal, EstimateManhattan, EstimateChebyshev };
    template <int32 Kind>
    bool SearchBuckets(int32 start, int32 goal, int32 bucketCount);
    bool SearchHeap(int32 start, int32 goal);
    int32 HeuristicTo(int32 x, int32 y, int32 gx, int32 gy) const;
    // The expanded cells' bounds grown by the one ring of neighbours each expansion reads.
    void SetReadBox(int32 x0, int32 y0, int32 x1, int32 y1);

    int32 m_size = 0;
    int32 m_generation = 1;
    int32 m_sequence = 0;
    std::vector<Record> m_records;
    std::vector<uint8> m_grid;
    int32 m_typeCosts[MapLimits::TypeCostCount];
    uint32 m_allowed = 0;
    bool m_diagonal = false;
    bool m_manhattan = false;
    bool m_respectBlocked = false;
    bool m_lastTooLong = false;
    int64 m_lastExpanded = 0;
    SearchBox m_lastBox;

    int32 m_enterCost[256];
    int32 m_minEnterCost = 0;
    int32 m_maxEnterCost = 0;
    bool m_enterCostsStale = true;

    // Scratch of the open list, reused by every search.
    // One stack of cells per bucket, each contiguous; kept between searches for their capacity.
    std::vector<std::vector<int32>> m_buckets;
    std::vector<HeapEntry> m_heap;
};
