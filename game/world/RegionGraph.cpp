/*
 * Cuts the map into square regions and makes each connected walkable part of a region one node,
 * linked to the parts it touches in the regions around it, so that rough routes and distances are
 * found over nodes instead of cells. A changed cell only puts regions on two pending lists; the
 * queries call Refresh, which builds nodes first and links them afterwards. The single search and
 * the search for many targets share one set of records, one heap and one generation counter, so a
 * parent chain lasts only until the next search. A save holds ids and pending work, and
 * RestoreNodes derives the rest from the map's cells.
 */
#include "game/world/RegionGraph.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "game/world/Map.h"
#include "game/world/MapLimits.h"
#include "io/Serializer.h"

namespace {

constexpr int32 Side = MapLimits::RegionSide;

// Straight-line length cut down to a whole number: (3, 4) gives 5 and (8, 3) gives 8, from 8.54.
// The squares are added in int32, so their sum must fit it.
int32 TruncDistance(int32 dx, int32 dy) {
    return static_cast<int32>(std::sqrt(static_cast<float>(dx * dx + dy * dy)));
}

// Smaller estimate first, then the newer entry.
struct OpenLater {
    template <class E>
    bool operator()(const E& a, const E& b) const {
        // The standard heap functions keep the greatest element in front, so this answers true
        // when a is to come out after b. Sequences differ within one search, so no two entries tie
        // and the order of the pops does not depend on how the heap is laid out.
        if (a.f != b.f) return a.f > b.f;
        return a.sequence < b.sequence;
    }
};

}  // namespace

// Every region starts on both pending lists, so the first Refresh builds the whole graph. A graph
// without columns has no regions, so the loop below never divides by zero.
RegionGraph::RegionGraph(Map& map, int32 regionsAcross, int32 regionsDown)
    : m_map(map), m_across(std::max(regionsAcross, 0)), m_down(std::max(regionsDown, 0)) {
    m_regions.resize(static_cast<size_t>(m_across) * static_cast<size_t>(m_down));
    for (int32 i = 0; i < static_cast<int32>(m_regions.size()); ++i) {
        m_regions[i].column = i % m_across;
        m_regions[i].row = i / m_across;
        m_rebuild.push_back(i);
        m_relink.push_back(i);
    }
}

// The last column and row of regions may stick out over the map's edge and are cut to it: on a map
// of 100 cells, region column 12 starts at cell 96 and is 4 wide.
void RegionGraph::RegionBounds(int32 region, int32& x0, int32& y0, int32& w, int32& h) const {
    const Region& r = m_regions[static_cast<size_t>(region)];
    int32 size = m_map.GetSize();
    x0 = r.column * Side;
    y0 = r.row * Side;
    w = std::min(Side, size - x0);
    h = std::min(Side, size - y0);
}

int32 RegionGraph::GetRegionIndexOfCell(int32 column, int32 row) const {
    int32 rx = column / Side, ry = row / Side;
    if (rx < 0 || ry < 0 || rx >= m_across || ry >= m_down) return -1;
    return rx + m_across * ry;
}

// A rebuild gives the region's parts new ids, which the regions around it still hold in their
// links, so those eight are marked for relinking too. They need no rebuild: their border cells
// depend on their own cells alone. If the region is already pending, its surroundings were marked
// along with it.
void RegionGraph::MarkCellChanged(int32 column, int32 row) {
    int32 region = GetRegionIndexOfCell(column, row);
    if (region < 0) return;
    Region& r = m_regions[static_cast<size_t>(region)];
    if (r.rebuildPending) return;
    r.rebuildPending = true;
    m_rebuild.push_back(region);
    for (int32 y = r.row - 1; y <= r.row + 1; ++y)
        for (int32 x = r.column - 1; x <= r.column + 1; ++x)
            if (x >= 0 && y >= 0 && x < m_across && y < m_down) MarkRelink(x + m_across * y);
}

// The mark keeps a region from being listed twice when several regions around it change.
void RegionGraph::MarkRelink(int32 region) {
    Region& r = m_regions[static_cast<size_t>(region)];
    if (r.relinkPending) return;
    r.relinkPending = true;
    m_relink.push_back(region);
}

void RegionGraph::Refresh() {
    if (!IsDirty()) return;
    for (int32 region : m_rebuild) {
        RebuildRegion(region);
        m_regions[static_cast<size_t>(region)].rebuildPending = false;
    }
    // Linking reads the node ids of cells in other regions, so it may start only when every
    // pending region has written its new ids; otherwise it could pick up ids just freed.
    for (int32 region : m_relink) {
        RelinkRegion(region);
        m_regions[static_cast<size_t>(region)].relinkPending = false;
    }
    m_rebuild.clear();
    m_relink.clear();
    // The searches index the records by node id, so they must grow with the nodes.
    m_records.resize(m_nodes.size());
}

// The old ids are freed before new ones are taken, so the region tends to get its own ids back,
// the last freed first. The ids are stored in label order, label 1 at index 0, which WriteNodeIds
// and RestoreNodes count on.
void RegionGraph::RebuildRegion(int32 region) {
    Region& r = m_regions[static_cast<size_t>(region)];
    for (int32 id : r.nodes) FreeNode(id);
    r.nodes.clear();
    int32 n = LabelRegion(region);
    for (int32 label = 1; label <= n; ++label) {
        int32 id = BuildNode(region, label);
        m_regions[static_cast<size_t>(region)].nodes.push_back(id);
    }
    WriteNodeIds(region);
}

namespace {

// A region's cells as the bits of a word, bit row * 8 + column.
static_assert(MapLimits::RegionSide == 8, "a region's cells fill one 64-bit word");

// The cells next to any of the given ones, diagonals included (the eight-connected step).
uint64 GrowByOneCell(uint64 cells) {
    // A shift by one carries a cell from the last column of a row into the first column of the
    // next, or the other way round. The masks drop those bits, so a part cannot grow through the
    // side of the region.
    constexpr uint64 FirstColumn = 0x0101010101010101ull;
    constexpr uint64 LastColumn = 0x8080808080808080ull;
    const uint64 row = cells | ((cells << 1) & ~FirstColumn) | ((cells >> 1) & ~LastColumn);
    // The row is already widened, so moving it up and down also covers the diagonals: bit 9 alone
    // grows to bits 0 to 2, 8 to 10 and 16 to 18.
    return row | (row << 8) | (row >> 8);
}

}  // namespace

// Eight-connected parts of the region, numbered in the order of their first cell row by row.
int32 RegionGraph::LabelRegion(int32 region) {
    int32 x0, y0, w, h;
    RegionBounds(region, x0, y0, w, h);
    uint64 open = 0;
    for (int32 row = 0; row < h; ++row)
        for (int32 column = 0; column < w; ++column)
            if (IsWalkableType(m_map.GetCellType(m_map.CellIndex(x0 + column, y0 + row))))
                open |= uint64(1) << (row * Side + column);
    std::fill(std::begin(m_labels), std::end(m_labels), 0);
    int32 label = 0;
    for (uint64 left = open; left != 0;) {
        ++label;
        uint64 part = left & (~left + 1);   // the first cell not labelled yet
        // Grows the part until a pass adds nothing. Cutting it to the open cells after each step
        // keeps it from jumping over a wall one cell thick.
        for (uint64 before = 0; part != before;) {
            before = part;
            part = GrowByOneCell(part) & open;
        }
        left &= ~part;
        // Each pass takes the lowest set bit, whose number is the cell's index in m_labels, and
        // then clears it.
        for (uint64 bits = part; bits != 0; bits &= bits - 1) m_labels[std::countr_zero(bits)] = label;
    }
    return label;
}

// Takes the id freed last, so the order of the free list decides which ids come next. Adding a
// node can move the whole array, so no reference to a node may be held across this call.
int32 RegionGraph::AllocNode() {
    if (!m_freeNodes.empty()) {
        int32 id = m_freeNodes.back();
        m_freeNodes.pop_back();
        return id;
    }
    m_nodes.emplace_back();
    m_epochs.push_back(0);
    return static_cast<int32>(m_nodes.size()) - 1;
}

void RegionGraph::FreeNode(int32 id) {
    Node& n = m_nodes[static_cast<size_t>(id)];
    n.region = -1;
    n.x = n.y = -1;
    n.neighbours.clear();
    n.borderCells.clear();
    // The epoch goes up each time an id is freed, so the same number taken again for another part
    // can be told from the earlier one.
    ++m_epochs[static_cast<size_t>(id)];
    m_freeNodes.push_back(id);
}

int32 RegionGraph::BuildNode(int32 region, int32 label) {
    int32 id = AllocNode();
    FillNode(id, region, label);
    return id;
}

// Works from the labels of the last LabelRegion call and leaves the id and its epoch alone, so
// RestoreNodes can fill saved ids with it. The centre is the mean of the cells, rounded down
// (columns 8 and 9 give 8), and may fall on a cell outside the part.
void RegionGraph::FillNode(int32 id, int32 region, int32 label) {
    Node& node = m_nodes[static_cast<size_t>(id)];
    node.borderCells.clear();
    node.neighbours.clear();
    node.region = region;
    int32 x0, y0, w, h;
    RegionBounds(region, x0, y0, w, h);
    int64 sx = 0, sy = 0, count = 0;
    BorderSeen seen = {};
    for (int32 row = 0; row < h; ++row)
        for (int32 column = 0; column < w; ++column) {
            if (m_labels[row * Side + column] != label) continue;
            sx += x0 + column;
            sy += y0 + row;
            ++count;
            // Only a cell on the rim of the region has neighbours outside it. Comparing with w and
            // h covers regions cut short by the map's edge.
            if (column == 0 || row == 0 || column == w - 1 || row == h - 1)
                AddBorderCells(node, region, x0, y0, x0 + column, y0 + row, seen);
        }
    node.x = count ? static_cast<int32>(sx / count) : -1;
    node.y = count ? static_cast<int32>(sy / count) : -1;
}

void RegionGraph::AddBorderCells(Node& node, int32 region, int32 x0, int32 y0, int32 column, int32 row,
                                 BorderSeen& seen) {
    for (int32 y = row - 1; y <= row + 1; ++y)
        for (int32 x = column - 1; x <= column + 1; ++x) {
            // The map test comes first because integer division rounds towards zero: column -1
            // would otherwise count as region column 0. Blocked cells are listed too, so the list
            // stays right when a neighbouring region changes.
            if (!m_map.IsInsideCell(x, y) || GetRegionIndexOfCell(x, y) == region) continue;
            // A cell outside the region lies in the ring one cell wide around its square; the
            // node lists it once, where it was first met.
            const int32 ring = (y - y0 + 1) * (Side + 2) + (x - x0 + 1);
            // Side + 2 is 10, so ring runs from 0 at the upper left corner to 99 at the lower
            // right and takes two words: 99 is bit 35 of the second.
            uint64& word = seen[static_cast<size_t>(ring >> 6)];
            const uint64 bit = uint64(1) << (ring & 63);
            if (word & bit) continue;
            word |= bit;
            node.borderCells.push_back(m_map.CellIndex(x, y));
        }
}

// Cells that cannot be walked get -1, which also wipes the ids of nodes the region had before.
void RegionGraph::WriteNodeIds(int32 region) {
    int32 x0, y0, w, h;
    RegionBounds(region, x0, y0, w, h);
    const Region& r = m_regions[static_cast<size_t>(region)];
    for (int32 row = 0; row < h; ++row)
        for (int32 column = 0; column < w; ++column) {
            int32 label = m_labels[row * Side + column];
            m_map.SetRegionNode(m_map.CellIndex(x0 + column, y0 + row), label ? r.nodes[static_cast<size_t>(label - 1)] : -1);
        }
}

// Parts of the same region are never linked directly, as border cells lie outside it. Several
// border cells often belong to one part, hence the test for duplicates. The links keep the order
// of the border cells, which settles ties in the searches.
void RegionGraph::RelinkRegion(int32 region) {
    for (int32 id : m_regions[static_cast<size_t>(region)].nodes) {
        Node& node = m_nodes[static_cast<size_t>(id)];
        node.neighbours.clear();
        for (int32 cell : node.borderCells) {
            int32 other = m_map.GetRegionNode(cell);
            if (other >= 0 && std::find(node.neighbours.begin(), node.neighbours.end(), other) == node.neighbours.end())
                node.neighbours.push_back(other);
        }
    }
}

// A* from a to b. On success the parents in m_records lead from b back to a, where the parent is
// -1.
bool RegionGraph::SearchNodes(int32 a, int32 b) {
    // Records are not cleared between searches; a stamp of an older generation counts as
    // untouched. Before the counter would run out, all are wiped, so that no old stamp can match a
    // generation used again.
    if (m_generation >= 0x3FFFFFFF) {
        std::fill(m_records.begin(), m_records.end(), Record{});
        m_generation = 1;
    }
    ++m_generation;
    // The low bit of a stamp says closed: generation 5 stamps open nodes 10 and closed ones 11.
    const uint32 openStamp = static_cast<uint32>(m_generation) << 1;
    const int32 bx = m_nodes[static_cast<size_t>(b)].x, by = m_nodes[static_cast<size_t>(b)].y;
    auto h = [&](int32 n) {
        const Node& node = m_nodes[static_cast<size_t>(n)];
        return TruncDistance(node.x - bx, node.y - by);
    };
    m_open.clear();
    m_sequence = 0;
    auto open = [&](int32 n, int32 parent, int32 g, int32 f) {
        Record& r = m_records[static_cast<size_t>(n)];
        r.parent = parent;
        r.g = g;
        r.stamp = openStamp;
        r.sequence = m_sequence;
        m_open.push_back(OpenEntry{f, m_sequence, n});
        std::push_heap(m_open.begin(), m_open.end(), OpenLater{});
        ++m_sequence;
    };
    open(a, -1, 0, h(a));
    while (!m_open.empty()) {
        std::pop_heap(m_open.begin(), m_open.end(), OpenLater{});
        OpenEntry e = m_open.back();
        m_open.pop_back();
        Record& rn = m_records[static_cast<size_t>(e.node)];
        // A node reached more cheaply is pushed again and its older entry stays in the heap. Only
        // the entry with the sequence in the record counts; the others are dropped here.
        if (rn.stamp != openStamp || rn.sequence != e.sequence) continue;
        if (e.node == b) return true;
        rn.stamp = openStamp | 1u;
        const Node& node = m_nodes[static_cast<size_t>(e.node)];
        for (int32 m : node.neighbours) {
            if (m < 0) continue;
            const Node& next = m_nodes[static_cast<size_t>(m)];
            int32 g = rn.g + TruncDistance(node.x - next.x, node.y - next.y);
            Record& rm = m_records[static_cast<size_t>(m)];
            // Closed nodes are compared as well and may open again. Legs are cut one by one, so
            // the estimate can exceed the real cost: three legs of (1, 1) cost 3, while (3, 3) is
            // estimated at 4. A node is opened again only for a strictly smaller cost, so the
            // start keeps its parent of -1 and the chain ends.
            if ((rm.stamp >> 1) == (openStamp >> 1) && g >= rm.g) continue;
            open(m, e.node, g, g + h(m));
        }
    }
    return false;
}

// Returns the number of nodes on the path, both ends included, even when it exceeds the capacity;
// 0 means no path. A null out only counts.
int32 RegionGraph::FindRegionPath(int32 a, int32 b, int32* out, int32 capacity) {
    // Refreshing can free a or b, so the ids are checked after it.
    Refresh();
    int32 count = static_cast<int32>(m_nodes.size());
    if (a < 0 || b < 0 || a >= count || b >= count) return 0;
    if (m_nodes[static_cast<size_t>(a)].region < 0 || m_nodes[static_cast<size_t>(b)].region < 0) return 0;
    if (!SearchNodes(a, b)) return 0;
    int32 n = 0;
    for (int32 c = b; c >= 0; c = m_records[static_cast<size_t>(c)].parent) ++n;
    if (out) {
        int32 i = n;
        for (int32 c = b; c >= 0; c = m_records[static_cast<size_t>(c)].parent) {
            --i;
            // The chain runs backwards from b, so the array is filled from its end and what does
            // not fit is cut at b's side: with 5 nodes and a capacity of 3, out gets the first 3
            // from a.
            if (i < capacity) out[i] = c;
        }
    }
    return n;
}

int32 RegionGraph::EstimateDistance(int32 a, int32 b) {
    Refresh();
    if (a == b) return 0;
    int32 n = FindRegionPath(a, b, nullptr, 0);
    // Different ids give a path of at least two nodes, so a smaller count means that b cannot be
    // reached.
    if (n <= 1) return -1;
    // Sum along the parent chain left by the search (each leg truncated on its own).
    int32 sum = 0;
    for (int32 c = b; m_records[static_cast<size_t>(c)].parent >= 0; c = m_records[static_cast<size_t>(c)].parent) {
        const Node& p = m_nodes[static_cast<size_t>(m_records[static_cast<size_t>(c)].parent)];
        const Node& q = m_nodes[static_cast<size_t>(c)];
        sum += TruncDistance(p.x - q.x, p.y - q.y);
    }
    // Distinct places never cost nothing: a zero would rank them with "right here".
    return std::max(sum, 1);
}

void RegionGraph::EstimateDistances(int32 source, const int32* targets, int32 count, int32* out) {
    EstimateDistances(source, targets, count, out, Nearest{});
}

// With weights, the search ends early once the targets settled weigh enough and the distance has
// reached atLeast. The result is the distance up to which the answers are complete: a target still
// at -1 is farther or cannot be reached. Unbounded means that nothing was cut off.
int32 RegionGraph::EstimateDistances(int32 source, const int32* targets, int32 count, int32* out, const Nearest& nearest,
                                     int32* settled) {
    if (settled) *settled = 0;
    Refresh();
    const int32 nodes = static_cast<int32>(m_nodes.size());
    auto isNode = [&](int32 n) { return n >= 0 && n < nodes && m_nodes[static_cast<size_t>(n)].region >= 0; };
    for (int32 i = 0; i < count; ++i) out[i] = -1;
    if (!isNode(source)) return Unbounded;
    if (m_generation >= 0x3FFFFFFF) {
        std::fill(m_records.begin(), m_records.end(), Record{});
        m_generation = 1;
    }
    ++m_generation;
    const uint32 openStamp = static_cast<uint32>(m_generation) << 1;
    // Marks are cleared again below, so no mark outlives the call.
    m_targetStamps.resize(m_nodes.size(), 0u);
    const bool bounded = nearest.weights != nullptr;
    if (bounded) m_targetWeights.resize(m_nodes.size(), 0);
    int32 remaining = 0;
    for (int32 i = 0; i < count; ++i)
        if (isNode(targets[i])) {
            const size_t t = static_cast<size_t>(targets[i]);
            // A node listed twice is waited for once, but its weights add up: node 7 with weights
            // 2 and 3 counts as one target of weight 5. The weight is zeroed at the first meeting
            // because earlier calls leave theirs behind.
            if (m_targetStamps[t] != openStamp) {
                m_targetStamps[t] = openStamp;
                ++remaining;
                if (bounded) m_targetWeights[t] = 0;
            }
            if (bounded) m_targetWeights[t] += nearest.weights[i];
        }
    int64 weight = 0;
    int32 through = Unbounded;   // set once the settled targets weigh enough
    int32 settledNodes = 0;
    // Dijkstra over the same truncated legs as the single search; it stops once every target
    // is settled, so a town in one corner of the map searches only that corner.
    m_open.clear();
    m_sequence = 0;
    // Sets no parent, as only distances are wanted; the records left here are no path to follow.
    auto open = [&](int32 n, int32 g) {
        Record& r = m_records[static_cast<size_t>(n)];
        r.g = g;
        r.stamp = openStamp;
        r.sequence = m_sequence;
        m_open.push_back(OpenEntry{g, m_sequence, n});
        std::push_heap(m_open.begin(), m_open.end(), OpenLater{});
        ++m_sequence;
    };
    open(source, 0);
    while (!m_open.empty() && remaining > 0) {
        // Nodes at exactly the limit are still settled, so targets equally far are treated alike.
        // If 10 is enough and targets of weight 6 lie at 20, 35, 35 and 50, the limit becomes 35,
        // both at 35 are answered and the last stays -1. Looking before the pop leaves the heap
        // filled, which the return value tests.
        if (through != Unbounded && m_open.front().f > through) break;
        std::pop_heap(m_open.begin(), m_open.end(), OpenLater{});
        const OpenEntry e = m_open.back();
        m_open.pop_back();
        Record& rn = m_records[static_cast<size_t>(e.node)];
        if (rn.stamp != openStamp || rn.sequence != e.sequence) continue;
        rn.stamp = openStamp | 1u;
        ++settledNodes;
        if (m_targetStamps[static_cast<size_t>(e.node)] == openStamp) {
            --remaining;
            if (bounded) weight += m_targetWeights[static_cast<size_t>(e.node)];
        }
        if (bounded && through == Unbounded && weight >= nearest.enough && rn.g >= nearest.atLeast) through = rn.g;
        const Node& node = m_nodes[static_cast<size_t>(e.node)];
        for (int32 m : node.neighbours) {
            if (m < 0) continue;
            Record& rm = m_records[static_cast<size_t>(m)];
            // Legs are never negative, so a settled distance is final and, unlike in SearchNodes,
            // no node opens again.
            if (rm.stamp == (openStamp | 1u)) continue;
            const Node& next = m_nodes[static_cast<size_t>(m)];
            const int32 g = rn.g + TruncDistance(node.x - next.x, node.y - next.y);
            if (rm.stamp == openStamp && g >= rm.g) continue;
            open(m, g);
        }
    }
    for (int32 i = 0; i < count; ++i) {
        const int32 t = targets[i];
        if (!isNode(t)) continue;
        if (t == source) out[i] = 0;
        else if (m_records[static_cast<size_t>(t)].stamp == (openStamp | 1u))
            out[i] = std::max(m_records[static_cast<size_t>(t)].g, 1);   // as EstimateDistance
    }
    for (int32 i = 0; i < count; ++i)
        if (isNode(targets[i])) m_targetStamps[static_cast<size_t>(targets[i])] = 0u;
    if (settled) *settled = settledNodes;
    return remaining > 0 && !m_open.empty() ? through : Unbounded;
}

// Reading works on local copies and replaces the members only after the last check, so a failed
// load leaves the graph as it was. Centres, border cells and links are not stored: RestoreNodes
// must fill them before the nodes are searched.
bool RegionGraph::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, SaveVersion);
    if (s.IsDependencyPass()) return true;
    const int32 regionCount = static_cast<int32>(m_regions.size());
    if (s.IsWriting()) {
        int32 nodeCount = static_cast<int32>(m_nodes.size());
        s.SerializeCount(nodeCount, "nodes", 4);
        for (uint32& epoch : m_epochs) s.Serialize(epoch);
        int32 freeCount = static_cast<int32>(m_freeNodes.size());
        s.SerializeCount(freeCount, "free", 4);
        // The free list and the pending lists keep their order, because it decides which ids the
        // next Refresh hands out.
        for (int32& id : m_freeNodes) s.Serialize(id);
        int32 regions = regionCount;
        s.SerializeCount(regions, "regions", 3);
        for (Region& r : m_regions) {
            s.Serialize(r.rebuildPending);
            s.Serialize(r.relinkPending);
            int32 n = static_cast<int32>(r.nodes.size());
            s.SerializeCount(n, "regionNodes", 4);
            for (int32& id : r.nodes) s.Serialize(id);
        }
        for (std::vector<int32>* list : {&m_rebuild, &m_relink}) {
            int32 n = static_cast<int32>(list->size());
            s.SerializeCount(n, "pending", 4);
            for (int32& region : *list) s.Serialize(region);
        }
        return !s.HasFailed();
    }

    // Reading: each id must be in exactly one region or the free list, each pending region
    // listed once with its mark set.
    auto fail = [&](const char* what, int32 value) {
        s.Fail(System::String::Format("region graph: %s %i does not fit", what, value));
        return false;
    };
    int32 nodeCount = 0;
    if (!s.SerializeCount(nodeCount, "nodes", 4)) return false;
    // A node has at least one cell of its own, so there can be no more nodes than cells.
    if (nodeCount > regionCount * MapLimits::RegionSide * MapLimits::RegionSide) return fail("node count", nodeCount);
    std::vector<uint32> epochs(static_cast<size_t>(nodeCount));
    for (uint32& epoch : epochs) s.Serialize(epoch);
    std::vector<uint8> seen(static_cast<size_t>(nodeCount), 0);
    // Accepts an id only in range and only once, so no node can belong to two regions or be both
    // free and in use.
    auto claim = [&](int32 id) {
        if (id < 0 || id >= nodeCount || seen[static_cast<size_t>(id)]) return false;
        seen[static_cast<size_t>(id)] = 1;
        return true;
    };
    int32 freeCount = 0;
    if (!s.SerializeCount(freeCount, "free", 4)) return false;
    if (freeCount > nodeCount) return fail("free count", freeCount);
    std::vector<int32> freeNodes(static_cast<size_t>(freeCount));
    for (int32& id : freeNodes) {
        s.Serialize(id);
        if (!s.HasFailed() && !claim(id)) return fail("free node", id);
    }
    int32 regions = 0;
    if (!s.SerializeCount(regions, "regions", 3)) return false;
    if (regions != regionCount) return fail("region count", regions);
    // Starts from the present regions to keep their columns and rows, which are not in the stream.
    std::vector<Region> loaded = m_regions;
    for (Region& r : loaded) {
        int32 n = 0;
        s.Serialize(r.rebuildPending);
        s.Serialize(r.relinkPending);
        if (!s.SerializeCount(n, "regionNodes", 4)) return false;
        if (n > MapLimits::RegionSide * MapLimits::RegionSide) return fail("region node count", n);
        r.nodes.assign(static_cast<size_t>(n), -1);
        for (int32& id : r.nodes) {
            s.Serialize(id);
            if (!s.HasFailed() && !claim(id)) return fail("region node", id);
        }
    }
    std::vector<int32> lists[2];
    for (int32 which = 0; which < 2; ++which) {
        int32 n = 0;
        if (!s.SerializeCount(n, "pending", 4)) return false;
        if (n > regionCount) return fail("pending count", n);
        std::vector<uint8> listed(static_cast<size_t>(regionCount), 0);
        lists[which].resize(static_cast<size_t>(n));
        for (int32& region : lists[which]) {
            s.Serialize(region);
            if (s.HasFailed()) return false;
            if (region < 0 || region >= regionCount || listed[static_cast<size_t>(region)]) return fail("pending region", region);
            listed[static_cast<size_t>(region)] = 1;
        }
        for (int32 region = 0; region < regionCount; ++region) {
            const Region& r = loaded[static_cast<size_t>(region)];
            // A region marked but not listed would never be rebuilt, as marking it again does
            // nothing; one listed without its mark could be listed twice.
            if ((which == 0 ? r.rebuildPending : r.relinkPending) != (listed[static_cast<size_t>(region)] != 0))
                return fail("pending mark of region", region);
        }
    }
    if (s.HasFailed()) return false;
    // An id neither free nor in a region would never be used again.
    for (int32 id = 0; id < nodeCount; ++id)
        if (!seen[static_cast<size_t>(id)]) return fail("unplaced node", id);

    m_nodes.assign(static_cast<size_t>(nodeCount), Node{});
    m_epochs = std::move(epochs);
    m_freeNodes = std::move(freeNodes);
    m_regions = std::move(loaded);
    for (int32 region = 0; region < regionCount; ++region)
        for (int32 id : m_regions[static_cast<size_t>(region)].nodes) m_nodes[static_cast<size_t>(id)].region = region;
    m_rebuild = std::move(lists[0]);
    m_relink = std::move(lists[1]);
    m_records.assign(m_nodes.size(), Record{});
    return true;
}

// Needs the map's cells in place. Labels come out in the same order for the same cells, so label 1
// belongs to the first saved id again. Only the number of parts is compared.
void RegionGraph::RestoreNodes() {
    const int32 regionCount = static_cast<int32>(m_regions.size());
    for (int32 region = 0; region < regionCount; ++region) {
        Region& r = m_regions[static_cast<size_t>(region)];
        int32 x0, y0, w, h;
        RegionBounds(region, x0, y0, w, h);
        // A region pending a rebuild may have changed since its ids were given, so they are not
        // matched to its cells; Refresh will free them.
        if (!r.rebuildPending) {
            int32 n = LabelRegion(region);
            if (n == static_cast<int32>(r.nodes.size())) {
                for (int32 label = 1; label <= n; ++label) FillNode(r.nodes[static_cast<size_t>(label - 1)], region, label);
                WriteNodeIds(region);
                continue;
            }
            // The saved ids do not match the cells: build the region afresh at the next refresh.
            MarkCellChanged(x0, y0);
        }
        // Until that rebuild the cells name no node, so the linking below cannot pick up an id
        // about to be freed.
        for (int32 row = 0; row < h; ++row)
            for (int32 column = 0; column < w; ++column) m_map.SetRegionNode(m_map.CellIndex(x0 + column, y0 + row), -1);
    }
    // Runs after all ids are on the map, for the same reason as in Refresh, which links the
    // pending regions itself.
    for (int32 region = 0; region < regionCount; ++region)
        if (!m_regions[static_cast<size_t>(region)].relinkPending) RelinkRegion(region);
}
