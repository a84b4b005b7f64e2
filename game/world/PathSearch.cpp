#include "game/world/PathSearch.h"

#include <algorithm>
#include <cstdlib>
#include <type_traits>

namespace {

constexpr int32 DirX[8] = {+1, -1, 0, 0, +1, +1, -1, -1};
constexpr int32 DirY[8] = {0, 0, +1, -1, +1, -1, -1, +1};

// Bucketed open lists are used while the cost spread of one step stays small; beyond this the
// binary heap is cheaper in memory and equally exact.
constexpr int32 MaxBuckets = 4096;

// Heap order: smaller estimate first, then the newer entry (larger sequence) first.
struct HeapLater {
    template <class E>
    bool operator()(const E& a, const E& b) const {
        if (a.f != b.f) return a.f > b.f;
        return a.sequence < b.sequence;
    }
};

}  // namespace

PathSearch::PathSearch(int32 size) : m_size(size > 0 ? size : 0) {
    size_t cells = static_cast<size_t>(m_size) * static_cast<size_t>(m_size);
    m_records.resize(cells);
    m_grid.assign(cells, 0);
    for (int32& c : m_typeCosts) c = 1;
}

void PathSearch::NextGeneration() {
    // Stamps hold the generation in 27 bits; start over before it could wrap.
    if (m_generation >= MaxGeneration) {
        std::fill(m_records.begin(), m_records.end(), Record{});
        m_generation = 1;
    }
    ++m_generation;
}

int32 PathSearch::ParentOf(int32 cell) const {
    uint32 d = (m_records[static_cast<size_t>(cell)].stamp >> 1) & 15u;
    if (d >= NoDirection) return -1;
    return cell - (DirX[d] + DirY[d] * m_size);
}

int32 PathSearch::Neighbour(int32 cell, int32 direction) const {
    if (direction < 0 || direction > 7 || cell < 0 || cell >= m_size * m_size) return -1;
    int32 x = cell % m_size + DirX[direction];
    int32 y = cell / m_size + DirY[direction];
    if (x < 0 || y < 0 || x >= m_size || y >= m_size) return -1;
    int32 n = x + y * m_size;
    uint8 b = m_grid[n];
    if (m_respectBlocked && (b & 0x80)) return -1;
    if (!((m_allowed >> ((b & 0x7F) & 31)) & 1u)) return -1;
    return n;
}

int32 PathSearch::StepCost(int32 from, int32 to) const {
    int32 dx = std::abs(from % m_size - to % m_size);
    int32 dy = std::abs(from / m_size - to / m_size);
    int32 factor = m_typeCosts[(m_grid[to] & 0x7F) & 31];
    return factor * (dx + dy == 1 ? 10 : 14);
}

int32 PathSearch::HeuristicTo(int32 x, int32 y, int32 gx, int32 gy) const {
    int32 dx = std::abs(x - gx);
    int32 dy = std::abs(y - gy);
    if (m_diagonal) return 10 * (dx + dy) - 6 * std::min(dx, dy);
    if (m_manhattan) return 10 * (dx + dy);
    return 10 * std::max(dx, dy);
}

int32 PathSearch::Heuristic(int32 cell, int32 goal) const {
    return HeuristicTo(cell % m_size, cell / m_size, goal % m_size, goal / m_size);
}

uint8 PathSearch::SetType(int32 cell, uint8 type) {
    if (cell < 0 || cell >= m_size * m_size) return 0;
    m_grid[cell] = static_cast<uint8>((m_grid[cell] & 0x80) | (type & 0x7F));
    return m_grid[cell];
}

uint8 PathSearch::SetBlocked(int32 cell, bool blocked) {
    if (cell < 0 || cell >= m_size * m_size) return 0;
    m_grid[cell] = static_cast<uint8>((m_grid[cell] & 0x7F) | (blocked ? 0x80 : 0));
    return static_cast<uint8>(m_grid[cell] & 0x7F);
}

void PathSearch::SetSwitches(bool diagonal, bool manhattan, bool respectBlocked) {
    m_enterCostsStale |= respectBlocked != m_respectBlocked;
    m_diagonal = diagonal;
    m_manhattan = manhattan;
    m_respectBlocked = respectBlocked;
}

void PathSearch::SetTypeCost(int32 type, int32 cost) {
    if (type < 0 || type >= MapLimits::TypeCostCount) return;
    // A negative step would let a search go round a loop for ever, and the main thread waits for
    // every search to end: such a cost counts as free.
    const int32 kept = std::max(cost, 0);
    m_enterCostsStale |= kept != m_typeCosts[type];
    m_typeCosts[type] = kept;
}

void PathSearch::Configure(const int32* costs, int32 count, uint32 allowed, bool diagonal, bool manhattan,
                           bool respectBlocked) {
    for (int32 type = 0; type < MapLimits::TypeCostCount; ++type) SetTypeCost(type, type < count ? costs[type] : 1);
    SetAllowedTypes(allowed);
    SetSwitches(diagonal, manhattan, respectBlocked);
}

void PathSearch::BuildEnterCosts() {
    m_enterCostsStale = false;
    int32 minCost = INT32_MAX;
    int32 maxCost = 0;
    for (int32 b = 0; b < 256; ++b) {
        int32 type = (b & 0x7F) & 31;
        bool open = ((m_allowed >> type) & 1u) && !(m_respectBlocked && (b & 0x80));
        m_enterCost[b] = open ? m_typeCosts[type] : -1;
        if (open) {
            minCost = std::min(minCost, m_typeCosts[type]);
            maxCost = std::max(maxCost, m_typeCosts[type]);
        }
    }
    m_minEnterCost = minCost;
    m_maxEnterCost = maxCost;
}

void PathSearch::SetReadBox(int32 x0, int32 y0, int32 x1, int32 y1) {
    m_lastBox = SearchBox{};
    if (x1 < x0 || y1 < y0) return;
    m_lastBox.x0 = std::max(x0 - 1, 0);
    m_lastBox.y0 = std::max(y0 - 1, 0);
    m_lastBox.x1 = std::min(x1 + 1, m_size - 1);
    m_lastBox.y1 = std::min(y1 + 1, m_size - 1);
}

bool PathSearch::Search(int32 start, int32 goal) {
    m_lastExpanded = 0;
    m_lastBox = SearchBox{};
    int32 cells = m_size * m_size;
    if (start < 0 || start >= cells || goal < 0 || goal >= cells) return false;
    if (m_enterCostsStale) BuildEnterCosts();
    const int32 minCost = m_minEnterCost, maxCost = m_maxEnterCost;
    // With step costs of at least one unit the estimates never overestimate a step, so the
    // smallest open estimate never decreases and a ring of buckets gives the same order as a
    // sorted list. The ring must span the largest jump of an estimate in one step.
    if (minCost >= 1 && maxCost <= (MaxBuckets - 15) / 14) {
        int32 span = maxCost * 14 + 15;
        int32 buckets = 16;
        while (buckets < span + 1) buckets <<= 1;
        if (m_diagonal) return SearchBuckets<EstimateDiagonal>(start, goal, buckets);
        if (m_manhattan) return SearchBuckets<EstimateManhattan>(start, goal, buckets);
        return SearchBuckets<EstimateChebyshev>(start, goal, buckets);
    }
    return SearchHeap(start, goal);
}

// One instance per estimate form, so that the estimate and the count of directions are settled
// at compile time rather than tested at every neighbour.
template <int32 Kind>
bool PathSearch::SearchBuckets(int32 start, int32 goal, int32 bucketCount) {
    constexpr bool Diagonal = Kind == EstimateDiagonal;
    const int32 size = m_size;
    const int32 gx = goal % size, gy = goal / size;
    const uint32 generation = static_cast<uint32>(m_generation) << 5;
    const int32 mask = bucketCount - 1;
    int32 shift = -1;
    if ((size & (size - 1)) == 0)
        for (shift = 0; (1 << shift) < size; ++shift) {}
    Record* records = m_records.data();
    const uint8* grid = m_grid.data();
    const int32* enterCost = m_enterCost;
    // Index steps of the eight directions, in the order of DirX / DirY.
    const int32 offsets[8] = {1, -1, size, -size, 1 + size, 1 - size, -1 - size, -1 + size};

    if (static_cast<int32>(m_buckets.size()) < bucketCount) m_buckets.resize(static_cast<size_t>(bucketCount));
    for (int32 b = 0; b < bucketCount; ++b) m_buckets[static_cast<size_t>(b)].clear();
    std::vector<int32>* buckets = m_buckets.data();
    int32 pending = 0;

    auto estimate = [&](int32 x, int32 y) __attribute__((always_inline)) -> int32 {
        const int32 dx = std::abs(x - gx), dy = std::abs(y - gy);
        if constexpr (Kind == EstimateDiagonal) return 10 * (dx + dy) - 6 * std::min(dx, dy);
        else if constexpr (Kind == EstimateManhattan) return 10 * (dx + dy);
        else return 10 * std::max(dx, dy);
    };
    // Within a bucket the newest entry comes first (a stack), as the open list orders equal
    // estimates. A cell opened again with a lower cost lands in an earlier bucket, so by the time
    // its older entries come up it is closed and they are skipped.
    auto open = [&](int32 cell, uint32 direction, int32 g, int32 f) __attribute__((always_inline)) {
        Record& r = records[cell];
        r.g = g;
        r.stamp = generation | (direction << 1);
        buckets[f & mask].push_back(cell);
        ++pending;
    };

    int32 current = estimate(start % size, start / size);
    open(start, NoDirection, 0, current);
    int64 expanded = 0;
    int32 minX = size, minY = size, maxX = -1, maxY = -1;
    while (pending > 0) {
        std::vector<int32>& bucket = buckets[current & mask];
        if (bucket.empty()) {
            ++current;
            continue;
        }
        const int32 c = bucket.back();
        bucket.pop_back();
        --pending;
        Record& rc = records[c];
        if (rc.stamp & 1u) continue;   // closed: an older entry of an expanded cell
        if (c == goal) {
            m_lastExpanded = expanded;
            SetReadBox(minX, minY, maxX, maxY);
            return true;
        }
        rc.stamp |= 1u;
        ++expanded;
        // Map sides are usually powers of two: a shift instead of a division per expansion.
        const int32 cx = shift >= 0 ? (c & (size - 1)) : c % size;
        const int32 cy = shift >= 0 ? (c >> shift) : c / size;
        minX = std::min(minX, cx);
        maxX = std::max(maxX, cx);
        minY = std::min(minY, cy);
        maxY = std::max(maxY, cy);
        const int32 gc = rc.g;
        // Forced in line: left to itself the compiler calls the diagonal visits out of line.
        auto visit = [&](auto direction) __attribute__((always_inline)) {
            constexpr int32 d = decltype(direction)::value;
            const int32 n = c + offsets[d];
            const int32 factor = enterCost[grid[n]];
            if (factor < 0) return;
            const int32 g = gc + factor * (d < 4 ? 10 : 14);
            Record& rn = records[n];
            if ((rn.stamp & ~31u) == generation && g >= rn.g) return;
            open(n, static_cast<uint32>(d), g, g + estimate(cx + DirX[d], cy + DirY[d]));
        };
        if (cx > 0 && cy > 0 && cx < size - 1 && cy < size - 1) {
            // Away from the edges every neighbour exists: a fixed step without bounds tests.
            visit(std::integral_constant<int32, 0>{});
            visit(std::integral_constant<int32, 1>{});
            visit(std::integral_constant<int32, 2>{});
            visit(std::integral_constant<int32, 3>{});
            if constexpr (Diagonal) {
                visit(std::integral_constant<int32, 4>{});
                visit(std::integral_constant<int32, 5>{});
                visit(std::integral_constant<int32, 6>{});
                visit(std::integral_constant<int32, 7>{});
            }
        } else {
            auto edgeVisit = [&](auto direction) __attribute__((always_inline)) {
                constexpr int32 d = decltype(direction)::value;
                if (static_cast<uint32>(cx + DirX[d]) < static_cast<uint32>(size) &&
                    static_cast<uint32>(cy + DirY[d]) < static_cast<uint32>(size))
                    visit(direction);
            };
            edgeVisit(std::integral_constant<int32, 0>{});
            edgeVisit(std::integral_constant<int32, 1>{});
            edgeVisit(std::integral_constant<int32, 2>{});
            edgeVisit(std::integral_constant<int32, 3>{});
            if constexpr (Diagonal) {
                edgeVisit(std::integral_constant<int32, 4>{});
                edgeVisit(std::integral_constant<int32, 5>{});
                edgeVisit(std::integral_constant<int32, 6>{});
                edgeVisit(std::integral_constant<int32, 7>{});
            }
        }
    }
    m_lastExpanded = expanded;
    SetReadBox(minX, minY, maxX, maxY);
    return false;
}

bool PathSearch::SearchHeap(int32 start, int32 goal) {
    const int32 size = m_size;
    const int32 gx = goal % size, gy = goal / size;
    const uint32 generation = static_cast<uint32>(m_generation) << 5;
    const int32 directions = NeighbourCount();
    Record* records = m_records.data();
    m_heap.clear();
    m_sequence = 0;
    auto open = [&](int32 cell, uint32 direction, int32 g, int32 f) {
        Record& r = records[cell];
        r.g = g;
        r.stamp = generation | (direction << 1);
        m_heap.push_back(HeapEntry{f, m_sequence, cell, g});
        std::push_heap(m_heap.begin(), m_heap.end(), HeapLater{});
        ++m_sequence;
    };
    open(start, NoDirection, 0, HeuristicTo(start % size, start / size, gx, gy));
    int64 expanded = 0;
    int32 minX = size, minY = size, maxX = -1, maxY = -1;
    while (!m_heap.empty()) {
        std::pop_heap(m_heap.begin(), m_heap.end(), HeapLater{});
        HeapEntry entry = m_heap.back();
        m_heap.pop_back();
        Record& rc = records[entry.cell];
        if ((rc.stamp & 1u) || rc.g != entry.g) continue;   // superseded
        int32 c = entry.cell;
        if (c == goal) {
            m_lastExpanded = expanded;
            SetReadBox(minX, minY, maxX, maxY);
            return true;
        }
        rc.stamp |= 1u;
        ++expanded;
        const int32 cx = c % size, cy = c / size;
        minX = std::min(minX, cx);
        maxX = std::max(maxX, cx);
        minY = std::min(minY, cy);
        maxY = std::max(maxY, cy);
        for (int32 d = 0; d < directions; ++d) {
            int32 nx = cx + DirX[d], ny = cy + DirY[d];
            if (nx < 0 || ny < 0 || nx >= size || ny >= size) continue;
            int32 n = nx + ny * size;
            int32 factor = m_enterCost[m_grid[n]];
            if (factor < 0) continue;
            int64 g64 = static_cast<int64>(rc.g) + static_cast<int64>(factor) * (d < 4 ? 10 : 14);
            int32 g = static_cast<int32>(std::min<int64>(g64, INT32_MAX / 2));
            Record& rn = records[n];
            // A closed cell is opened again when a cheaper way to it turns up.
            if ((rn.stamp & ~31u) == generation && g >= rn.g) continue;
            open(n, static_cast<uint32>(d), g, g + HeuristicTo(nx, ny, gx, gy));
        }
    }
    m_lastExpanded = expanded;
    SetReadBox(minX, minY, maxX, maxY);
    return false;
}

int32 PathSearch::FindPath(int32 start, int32 goal, int32* out, int32 capacity) {
    m_lastTooLong = false;
    NextGeneration();
    if (!Search(start, goal)) return 0;
    int32 n = 0;
    for (int32 c = goal; c >= 0; c = ParentOf(c)) ++n;
    if (!out) return n;
    if (n > capacity) {
        m_lastTooLong = true;
        return 0;
    }
    int32 i = n;
    for (int32 c = goal; c >= 0; c = ParentOf(c)) out[--i] = c;
    return n;
}
