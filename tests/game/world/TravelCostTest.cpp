#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "WorldTestSupport.h"
#include "game/world/MapLimits.h"
#include "game/world/PathCostCache.h"
#include "game/world/RegionGraph.h"
#include "io/MemoryStream.h"

using namespace WorldTest;

namespace {

TEST(TravelCost, SameNodeCostsOne) {
    auto w = MakeOpenWorld(32);
    Map& map = *w->map;
    EXPECT_EQ(map.TravelCost(w->Cell(8, 8), w->Cell(15, 15)), 1);
    EXPECT_EQ(map.GetRegionNode(w->Cell(8, 8)), map.GetRegionNode(w->Cell(15, 15)));
    int32 far = map.TravelCost(w->Cell(0, 0), w->Cell(31, 31));
    EXPECT_GT(far, 30);
    EXPECT_LT(far, 32 + 45);   // reachable: less than the fallback
}

TEST(TravelCost, WallSplitsARegionIntoTwoNodes) {
    auto w = MakeOpenWorld(32);
    Map& map = *w->map;
    RegionGraph& graph = *map.GetRegionGraph();
    int32 region = graph.GetRegionIndexOfCell(10, 10);
    EXPECT_EQ(graph.GetRegion(region).nodes.size(), 1u);
    int32 west = w->Cell(9, 10), east = w->Cell(14, 10);
    EXPECT_EQ(map.TravelCost(west, east), 1);
    // A wall down the region's middle, open further south so the two halves stay connected.
    for (int32 r = 0; r < 24; ++r) map.SetCellType(w->Cell(12, r), CellType::Steep);
    // The node ids are read after the pending rebuild: the two sides are different nodes now.
    int32 cost = map.TravelCost(west, east);
    EXPECT_EQ(graph.GetRegion(region).nodes.size(), 2u);
    EXPECT_NE(map.GetRegionNode(west), map.GetRegionNode(east));
    EXPECT_GT(cost, 20);   // around the wall's southern end, not the fallback of 32 + 5
    EXPECT_EQ(map.GetRegionPathCost(west, east, false), cost);
}

// A region's parts join through diagonals but never across the region's own row ends, and are
// numbered in the order of their first cell, row by row.
TEST(TravelCost, ARegionSplitsIntoItsEightConnectedParts) {
    auto w = MakeWorld({".######.", "#.######", "########", "###.####", "####.###", "#######.", ".#######",
                        "########", "", "", "", ""});
    Map& map = *w->map;
    RegionGraph& graph = *map.GetRegionGraph();
    graph.Refresh();
    const auto node = [&](int32 c, int32 r) { return map.GetRegionNode(w->Cell(c, r)); };
    const std::vector<int32>& nodes = graph.GetRegion(graph.GetRegionIndexOfCell(0, 0)).nodes;
    ASSERT_EQ(nodes.size(), 5u);
    EXPECT_EQ(node(1, 1), node(0, 0));
    EXPECT_EQ(node(4, 4), node(3, 3));
    EXPECT_NE(node(0, 6), node(7, 5));   // the end of one row does not touch the start of the next
    EXPECT_EQ(std::vector<int32>({node(0, 0), node(7, 0), node(3, 3), node(7, 5), node(0, 6)}), nodes);
    EXPECT_EQ(node(2, 2), -1);
    EXPECT_NE(node(8, 0), node(7, 0));   // the next region's cells are its own nodes
}

// A node's border list holds every cell outside its region that touches one of its cells on the
// region's edge, each once, in the order met (its edge cells row by row, each one's neighbours row
// by row): a node linked to its neighbours in another order would route differently. The map's
// side (13) leaves a narrow last column and row of regions, and a wall splits one region in two.
TEST(TravelCost, ANodeListsTheCellsAroundItsRegionOnceInTheOrderMet) {
    std::vector<std::string> picture(13, std::string(13, '.'));
    for (int32 r = 0; r < 8; ++r) picture[size_t(r)][3] = '#';
    auto w = MakeWorld(picture);
    Map& map = *w->map;
    RegionGraph& graph = *map.GetRegionGraph();
    graph.Refresh();
    int32 checked = 0;
    for (int32 region = 0; region < graph.GetRegionCount(); ++region) {
        const RegionGraph::Region& r = graph.GetRegion(region);
        const int32 x0 = r.column * 8, y0 = r.row * 8;
        const int32 x1 = std::min(x0 + 8, 13), y1 = std::min(y0 + 8, 13);
        for (int32 id : r.nodes) {
            std::vector<int32> expected;
            for (int32 y = y0; y < y1; ++y)
                for (int32 x = x0; x < x1; ++x) {
                    const bool edge = x == x0 || y == y0 || x == x1 - 1 || y == y1 - 1;
                    if (!edge || map.GetRegionNode(w->Cell(x, y)) != id) continue;
                    for (int32 ny = y - 1; ny <= y + 1; ++ny)
                        for (int32 nx = x - 1; nx <= x + 1; ++nx) {
                            const bool outside = nx < x0 || ny < y0 || nx >= x1 || ny >= y1;
                            if (!outside || nx < 0 || ny < 0 || nx >= 13 || ny >= 13) continue;
                            const int32 cell = w->Cell(nx, ny);
                            if (std::find(expected.begin(), expected.end(), cell) == expected.end())
                                expected.push_back(cell);
                        }
                }
            EXPECT_EQ(graph.GetNode(id).borderCells, expected) << "region " << region << ", node " << id;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 5);   // four regions, the first split by the wall
}

TEST(TravelCost, RebuiltNodesAreNotServedFromTheCache) {
    auto w = MakeOpenWorld(32);
    Map& map = *w->map;
    int32 a = w->Cell(2, 2), b = w->Cell(29, 2);
    int32 open = map.TravelCost(a, b);
    int32 nb = map.GetRegionNode(b);
    // A wall right through b's region, leaving b's side reachable only from the south. The region's
    // first walkable cell is now on b's side, so b's part gets the old node id back.
    for (int32 r = 0; r < 28; ++r) map.SetCellType(w->Cell(26, r), CellType::Steep);
    map.SetCellType(w->Cell(24, 0), CellType::Steep);
    map.SetCellType(w->Cell(25, 0), CellType::Steep);
    map.GetRegionGraph()->Refresh();
    ASSERT_EQ(map.GetRegionNode(b), nb);
    int32 walled = map.TravelCost(a, b);
    EXPECT_GT(walled, open + 30);
}

TEST(TravelCost, NoRouteIsNeverZero) {
    // An island in the middle of water: unreachable from the shore.
    std::vector<std::string> picture(24, std::string(24, '.'));
    for (int32 r = 8; r < 16; ++r)
        for (int32 c = 0; c < 24; ++c) picture[size_t(r)][size_t(c)] = '~';
    auto w = MakeWorld(picture);
    Map& map = *w->map;
    int32 north = w->Cell(3, 2), south = w->Cell(20, 20);
    EXPECT_EQ(map.GetRegionPathCost(north, south, true), -1);
    int32 dr = 18, dc = 17;
    EXPECT_EQ(map.TravelCost(north, south), 24 + int32(std::sqrt(float(dr * dr + dc * dc))));
    // Different places never cost 0, however close their nodes' centres.
    for (int32 r = 0; r < 8; ++r)
        for (int32 c = 0; c < 24; ++c) EXPECT_GT(map.TravelCost(north, w->Cell(c, r)), 0);
}

TEST(TravelCost, BuildingCellsUseTheNearestNodeWithinThreeRings) {
    auto w = MakeOpenWorld(32);
    Map& map = *w->map;
    map.SetFootprint(Entity(1), CellType::Blocked, 10, 10, 3, 3, "", 0);
    map.GetRegionGraph()->Refresh();
    EXPECT_EQ(map.GetRegionNode(w->Cell(11, 11)), -1);
    EXPECT_GE(map.FindRegionNode(w->Cell(11, 11)), 0);
    EXPECT_GT(map.TravelCost(w->Cell(11, 11), w->Cell(30, 30)), 0);
    EXPECT_LT(map.TravelCost(w->Cell(11, 11), w->Cell(30, 30)), 32);
    // A 9 x 9 block: its centre has no walkable cell within three rings.
    map.SetFootprint(Entity(1), CellType::Blocked, 18, 18, 9, 9, "", 0);
    map.GetRegionGraph()->Refresh();
    EXPECT_EQ(map.FindRegionNode(w->Cell(22, 22)), -1);
    EXPECT_EQ(map.TravelCost(w->Cell(22, 22), w->Cell(22, 0)), 32 + 22);
}

TEST(TravelCost, MapSidesNotAMultipleOfEightKeepEveryCellInARegion) {
    auto w = MakeOpenWorld(13);
    Map& map = *w->map;
    EXPECT_EQ(map.GetRegionGraph()->GetRegionsAcross(), 2);
    for (int32 cell = 0; cell < 13 * 13; ++cell) ASSERT_GE(map.GetRegionNode(cell), 0) << cell;
    EXPECT_LT(map.TravelCost(w->Cell(0, 0), w->Cell(12, 12)), 13);
}

TEST(TravelCost, CacheKeepsCostsForTheWindowOnly) {
    auto w = MakeOpenWorld(32);
    Map& map = *w->map;
    int32 a = w->Cell(1, 1), b = w->Cell(30, 30);
    int32 na = map.GetRegionNode(a), nb = map.GetRegionNode(b);
    PathCostCache& cache = *map.GetCostCache();
    EXPECT_EQ(cache.Lookup(na, nb), -1);
    int32 cost = map.TravelCost(a, b);
    EXPECT_EQ(cache.Lookup(nb, na), cost);
    map.UpdatePathCostCache(System::Time::FromSeconds(120.0));
    EXPECT_EQ(cache.Lookup(na, nb), cost);   // not older than the window yet
    map.UpdatePathCostCache(System::Time::FromSeconds(0.5));
    EXPECT_EQ(cache.Lookup(na, nb), -1);
    EXPECT_EQ(map.GetRegionPathCost(a, b, false), cost);
    EXPECT_EQ(cache.Lookup(na, nb), -1);     // not stored without the flag
}

TEST(PathCostCache, PairsShareAnEntryAndTheOldestIsEvicted) {
    PathCostCache cache(System::Time::FromSeconds(120.0));
    cache.Store(7, 3, 42);
    EXPECT_EQ(cache.Lookup(3, 7), 42);
    cache.Store(3, 7, 43);   // overwrite keeps the entry's age
    EXPECT_EQ(cache.Lookup(7, 3), 43);
    cache.Update(System::Time::FromSeconds(100.0));
    cache.Store(3, 7, 44);
    cache.Update(System::Time::FromSeconds(30.0));
    EXPECT_EQ(cache.Lookup(7, 3), -1);

    PathCostCache full(System::Time::FromSeconds(120.0));
    const int32 n = MapLimits::CostCacheEntries;
    for (int32 i = 0; i < n; ++i) full.Store(i + 1, 0, i);
    EXPECT_EQ(full.Lookup(1, 0), -1);
    EXPECT_EQ(full.Lookup(2, 0), 1);
    EXPECT_EQ(full.Lookup(n, 0), n - 1);
    EXPECT_EQ(full.GetLiveCount(), n - 1);
}

TEST(PathCostCache, TheRingWrappingThriceKeepsExactlyTheNewestEntries) {
    // Every store past the capacity evicts the oldest entry, so the index loses and gains keys
    // all the time; pairs with a shared high id crowd the same probe runs.
    PathCostCache cache(System::Time::FromSeconds(120.0));
    const int32 n = MapLimits::CostCacheEntries;
    const auto high = [](int32 i) { return i / 5 + 10; };
    const auto low = [](int32 i) { return i % 5; };
    for (int32 i = 0; i < 3 * n; ++i) cache.Store(low(i), high(i), i);
    EXPECT_EQ(cache.GetLiveCount(), n - 1);
    for (int32 i = 0; i < 3 * n; i += 7) {
        const int32 want = i > 2 * n ? i : -1;
        ASSERT_EQ(cache.Lookup(high(i), low(i)), want) << i;
    }
    cache.Update(System::Time::FromSeconds(121.0));
    EXPECT_EQ(cache.GetLiveCount(), 0);
    EXPECT_EQ(cache.Lookup(high(3 * n - 1), low(3 * n - 1)), -1);
}

TEST(PathCostCache, EntriesForRebuiltNodesAreDropped) {
    PathCostCache cache(System::Time::FromSeconds(120.0));
    cache.Store(4, 9, 30, 1, 5);
    EXPECT_EQ(cache.Lookup(9, 4, 5, 1), 30);
    EXPECT_EQ(cache.Lookup(4, 9, 2, 5), -1);   // node 4 was rebuilt since
    EXPECT_EQ(cache.Lookup(4, 9), -1);
    cache.Store(4, 9, 31, 2, 5);
    EXPECT_EQ(cache.Lookup(4, 9, 2, 5), 31);
}

std::vector<uint8> SavedCache(PathCostCache& cache) {
    IO::MemoryStream out;
    EXPECT_TRUE(cache.Serialize(out)) << out.GetError().c_str();
    return out.GetBytes();
}

// A cache read over one that held other costs keeps its storage but serves only the saved costs,
// and goes on storing and evicting as the saved one does; a damaged read changes nothing.
TEST(PathCostCache, AReadOverAnotherCacheServesOnlyTheSavedCosts) {
    const System::Time window = System::Time::FromSeconds(120.0);
    PathCostCache saved(window);
    for (int32 i = 0; i < 300; ++i) saved.Store(i + 1, 0, 1000 + i);
    EXPECT_EQ(saved.Lookup(5, 0, 9, 9), -1);   // dropped inside the window
    saved.Update(System::Time::FromSeconds(10.0));
    const std::vector<uint8> bytes = SavedCache(saved);

    PathCostCache over(window);
    for (int32 i = 0; i < 5000; ++i) over.Store(i + 2, 1, i);
    over.Store(3, 0, 7);   // a key the saved cache holds too, with another cost
    over.Update(System::Time::FromSeconds(50.0));
    IO::MemoryStream in(bytes);
    ASSERT_TRUE(over.Serialize(in)) << in.GetError().c_str();
    EXPECT_EQ(over.GetLiveCount(), saved.GetLiveCount());
    for (int32 i = 0; i < 300; ++i) ASSERT_EQ(over.Lookup(i + 1, 0), saved.Lookup(i + 1, 0)) << i;
    for (int32 i = 0; i < 5000; ++i) ASSERT_EQ(over.Lookup(i + 2, 1), -1) << i;
    EXPECT_EQ(SavedCache(over), bytes);

    // Both wrap the ring alike and expire alike.
    const int32 n = MapLimits::CostCacheEntries;
    for (PathCostCache* c : {&saved, &over})
        for (int32 i = 0; i < n + 50; ++i) c->Store(i % 7, i / 7 + 400, i);
    EXPECT_EQ(SavedCache(over), SavedCache(saved));
    saved.Update(System::Time::FromSeconds(121.0));
    over.Update(System::Time::FromSeconds(121.0));
    EXPECT_EQ(over.GetLiveCount(), 0);
    EXPECT_EQ(SavedCache(over), SavedCache(saved));
}

TEST(PathCostCache, ARepeatedKeyFailsTheReadAndChangesNothing) {
    PathCostCache saved(System::Time::FromSeconds(120.0));
    saved.Store(1000001, 77, 5);
    saved.Store(1000002, 77, 6);
    saved.Store(1000003, 77, 7);
    std::vector<uint8> bytes = SavedCache(saved);
    // The second entry takes the first one's key.
    const int32 from = 1000002, to = 1000001;
    auto at = std::search(bytes.begin(), bytes.end(), reinterpret_cast<const uint8*>(&from),
                          reinterpret_cast<const uint8*>(&from) + 4);
    ASSERT_NE(at, bytes.end());
    std::memcpy(&*at, &to, 4);

    PathCostCache kept(System::Time::FromSeconds(120.0));
    kept.Store(4, 2, 9);
    const std::vector<uint8> before = SavedCache(kept);
    IO::MemoryStream in(bytes);
    EXPECT_FALSE(kept.Serialize(in));
    EXPECT_NE(in.GetError().str().find("entry 1 (1000001, 77) is malformed or repeated"), std::string::npos)
        << in.GetError().c_str();
    EXPECT_EQ(kept.Lookup(2, 4), 9);
    EXPECT_EQ(kept.Lookup(1000001, 77), -1);
    EXPECT_EQ(SavedCache(kept), before);
}

}  // namespace

TEST(TravelCost, OneSearchToManyNodesAgreesWithSingleSearches) {
    // Open ground, a wall with a gap, and a walled-off pocket no route reaches.
    std::vector<std::string> picture(40, std::string(40, '.'));
    for (int32 r = 0; r < 34; ++r) picture[size_t(r)][20] = '#';
    for (int32 c = 30; c < 40; ++c) picture[30][size_t(c)] = '#';
    for (int32 r = 30; r < 40; ++r) picture[size_t(r)][30] = '#';
    auto w = MakeWorld(picture);
    Map& map = *w->map;
    RegionGraph& graph = *map.GetRegionGraph();
    graph.Refresh();
    std::vector<int32> targets;
    for (int32 n = 0; n < graph.GetNodeCount(); ++n)
        if (graph.GetNode(n).region >= 0) targets.push_back(n);
    targets.push_back(-1);   // not a node
    const int32 source = map.FindRegionNode(w->Cell(2, 2));
    std::vector<int32> out(targets.size(), 99);
    graph.EstimateDistances(source, targets.data(), int32(targets.size()), out.data());
    int32 unreachable = 0;
    for (size_t i = 0; i + 1 < targets.size(); ++i) {
        const int32 single = graph.EstimateDistance(source, targets[i]);
        if (single < 0) {
            EXPECT_EQ(out[i], -1) << "node " << targets[i];
            ++unreachable;
        } else {
            // Never longer than the single search's route, and never "right here" elsewhere.
            EXPECT_LE(out[i], single) << "node " << targets[i];
            EXPECT_GE(out[i], targets[i] == source ? 0 : 1);
        }
    }
    EXPECT_GT(unreachable, 0);   // the pocket
    EXPECT_EQ(out.back(), -1);
}

TEST(TravelCost, ASearchForTheNearestTargetsAgreesWithTheWholeSearch) {
    std::vector<std::string> picture(48, std::string(48, '.'));
    for (int32 r = 0; r < 40; ++r) picture[size_t(r)][24] = '#';
    auto w = MakeWorld(picture);
    Map& map = *w->map;
    RegionGraph& graph = *map.GetRegionGraph();
    graph.Refresh();
    std::vector<int32> targets, weights;
    for (int32 n = 0; n < graph.GetNodeCount(); ++n)
        if (graph.GetNode(n).region >= 0) {
            targets.push_back(n);
            weights.push_back(1 + n % 3);
        }
    const int32 source = map.FindRegionNode(w->Cell(3, 3));
    std::vector<int32> whole(targets.size());
    graph.EstimateDistances(source, targets.data(), int32(targets.size()), whole.data());
    // Stopped after a few targets, or a few and some distance; and a bound never reached.
    struct Case {
        int64 enough;
        int32 atLeast;
        bool stops;
    };
    for (const Case& c : {Case{5, 0, true}, Case{5, 20, true}, Case{1000000, 0, false}}) {
        std::vector<int32> near(targets.size());
        int32 settled = 0;
        const int32 through = graph.EstimateDistances(source, targets.data(), int32(targets.size()), near.data(),
                                                      RegionGraph::Nearest{weights.data(), c.enough, c.atLeast}, &settled);
        EXPECT_GT(settled, 0);
        if (!c.stops) {
            EXPECT_EQ(through, RegionGraph::Unbounded);
            EXPECT_EQ(near, whole);
            continue;
        }
        ASSERT_NE(through, RegionGraph::Unbounded) << c.enough;
        EXPECT_GE(through, c.atLeast);
        int64 weight = 0;
        for (size_t i = 0; i < targets.size(); ++i) {
            if (near[i] >= 0) {
                // Everything it reached is as the whole search has it, and within the bound.
                EXPECT_EQ(near[i], whole[i]) << targets[i];
                EXPECT_LE(near[i], std::max(through, 1));
                weight += weights[i];
            } else {
                // Everything it left out lies beyond the bound.
                EXPECT_TRUE(whole[i] < 0 || whole[i] > through) << targets[i];
            }
        }
        EXPECT_GE(weight, c.enough);
        EXPECT_LT(settled, int32(targets.size()));
    }
}
