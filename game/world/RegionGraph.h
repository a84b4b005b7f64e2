#pragma once
// A coarse graph for travel-cost estimates: the map is cut into 8 x 8-cell regions (the last
// row and column of regions are narrower when the map side is not a multiple of 8), each
// region's walkable cells are split into their eight-connected parts (nodes), and nodes of
// neighbouring regions that touch are linked. Distances are estimated by an A* over the nodes.
// Regions are rebuilt lazily: a changed cell marks its region, the next refresh applies it.
#include <array>
#include <vector>

#include "game/world/MapLimits.h"
#include "system/Types.h"

class Map;
namespace IO { class Stream; }

class RegionGraph {
public:
    struct Node {
        int32 x = -1, y = -1;   // mean column and row of its cells
        int32 region = -1;      // -1 while free
        std::vector<int32> neighbours;
        std::vector<int32> borderCells;
    };
    struct Region {
        int32 column = 0, row = 0;
        bool rebuildPending = true;
        bool relinkPending = true;
        std::vector<int32> nodes;
    };

    static constexpr int32 SaveVersion = 1;

    RegionGraph(Map& map, int32 regionsAcross, int32 regionsDown);

    // Which node ids each region holds, the free ids and their epochs and the pending rebuilds:
    // ids are handed out by history, and cached costs are keyed by them. Reading fails (and
    // changes nothing) on a layout that does not fit; RestoreNodes then rebuilds the nodes'
    // contents from the map's cells under the saved ids.
    bool Serialize(IO::Stream& stream);
    void RestoreNodes();

    void MarkCellChanged(int32 column, int32 row);
    bool IsDirty() const { return !m_rebuild.empty() || !m_relink.empty(); }
    void Refresh();

    // The region-path length in cells between two nodes; 0 for the same node, -1 when the graph
    // has no route between them.
    int32 EstimateDistance(int32 a, int32 b);
    // The same lengths from one node to many in one search (a town measuring every house against
    // a work place): out[i] for targets[i], -1 for a target the search cannot reach or that is
    // not a node. A search for one target can settle on a longer route than this one finds.
    void EstimateDistances(int32 source, const int32* targets, int32 count, int32* out);
    // The same search stopped once the targets settled weigh `enough` in all and it has gone at
    // least `atLeast` far (every node as near as the last one settled is settled too), for a
    // caller that wants only its nearest targets. Returns the distance through which every target is settled, targets beyond it
    // reading -1 though they may be reachable; Unbounded when the search ran to its end.
    // `settled` counts the nodes the search settled, the measure of its cost.
    static constexpr int32 Unbounded = 0x7FFFFFFF;
    struct Nearest {
        const int32* weights = nullptr;   // per target; null: no bound
        int64 enough = 0;
        int32 atLeast = 0;
    };
    int32 EstimateDistances(int32 source, const int32* targets, int32 count, int32* out, const Nearest& nearest,
                            int32* settled = nullptr);
    // The node route from a to b (a first) into out, up to capacity nodes; its full length, 0
    // when there is none.
    int32 FindRegionPath(int32 a, int32 b, int32* out, int32 capacity);

    int32 GetNodeCount() const { return static_cast<int32>(m_nodes.size()); }
    const Node& GetNode(int32 id) const { return m_nodes[static_cast<size_t>(id)]; }
    // Increases every time the id is freed, so that costs remembered for an old node with the same
    // id can be told apart.
    uint32 GetNodeEpoch(int32 id) const { return m_epochs[static_cast<size_t>(id)]; }
    int32 GetRegionCount() const { return static_cast<int32>(m_regions.size()); }
    const Region& GetRegion(int32 index) const { return m_regions[static_cast<size_t>(index)]; }
    int32 GetRegionsAcross() const { return m_across; }
    int32 GetRegionIndexOfCell(int32 column, int32 row) const;

private:
    void RebuildRegion(int32 region);
    int32 LabelRegion(int32 region);
    int32 BuildNode(int32 region, int32 label);
    void FillNode(int32 id, int32 region, int32 label);
    // The cells of the ring around a region's square that a node has listed already.
    using BorderSeen = std::array<uint64, ((MapLimits::RegionSide + 2) * (MapLimits::RegionSide + 2) + 63) / 64>;
    void AddBorderCells(Node& node, int32 region, int32 x0, int32 y0, int32 column, int32 row, BorderSeen& seen);
    void WriteNodeIds(int32 region);
    void RelinkRegion(int32 region);
    void MarkRelink(int32 region);
    int32 AllocNode();
    void FreeNode(int32 id);
    bool SearchNodes(int32 a, int32 b);
    void RegionBounds(int32 region, int32& x0, int32& y0, int32& w, int32& h) const;

    struct Record {
        int32 g = 0;
        int32 parent = -1;
        uint32 stamp = 0;
        int32 sequence = 0;
    };
    struct OpenEntry {
        int32 f;
        int32 sequence;
        int32 node;
    };

    Map& m_map;
    int32 m_across = 0;
    int32 m_down = 0;
    int32 m_generation = 1;
    int32 m_sequence = 0;
    std::vector<Record> m_records;
    std::vector<OpenEntry> m_open;
    std::vector<Node> m_nodes;
    std::vector<uint32> m_epochs;
    std::vector<Region> m_regions;
    std::vector<int32> m_rebuild;
    std::vector<int32> m_relink;
    std::vector<int32> m_freeNodes;
    int32 m_labels[64] = {};
    std::vector<uint32> m_targetStamps;
    std::vector<int64> m_targetWeights;
};
