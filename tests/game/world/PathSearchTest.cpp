/*
 * Checks a grid path search in two ways: against small maps whose answers can be worked out by
 * hand, and against a plain second search on random maps. The hand-drawn maps pass from picture to
 * byte grid to the search's settings, and then a route is asked for. The random tests draw from
 * fixed seeds, so a failing round comes back the same on the next run. Beside the route itself
 * they compare the count of expanded cells and the box of cells read, so a change that still finds
 * good routes but visits cells in another order fails here.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "game/world/MapTypes.h"
#include "game/world/PathSearch.h"

namespace {

// Both tables are indexed by cell type. A step pays the cost of the cell it enters, times 10 for a
// straight step or 14 for a diagonal one, so entering type 2 under Walk costs 40 or 56.
constexpr int32 Walk[11] = {3, 3, 4, 8, 16, 16, 16, 16, 16, 3, 4};
constexpr int32 Water[11] = {10, 10, 10, 10, 10, 10, 10, 5, 1, 5, 10};

// A square grid from a picture (rows padded with '#'): '.' open, '#' blocked, '~' deep water,
// '=' road, 'Z' open but claimed by a zone; 'S' and 'G' are open start and goal cells ('s' and
// 'g' the same on deep water).
struct Grid {
    // A start or goal of -1 means the picture named none.
    int32 size = 0, start = -1, goal = -1;
    // Row by row, cell = column + size * row. The low seven bits hold the type and the top bit the
    // zone's claim, which Load takes apart again.
    std::vector<uint8> bytes;
};

// Makes the grid square by taking the larger of the longest row and the number of rows. Short rows
// and missing rows stay blocked, so a single row "S...G" becomes a 5 by 5 grid that can only be
// crossed along its top.
Grid Parse(const std::vector<std::string>& picture) {
    Grid g;
    for (const auto& row : picture) g.size = std::max<int32>(g.size, int32(row.size()));
    g.size = std::max<int32>(g.size, int32(picture.size()));
    g.bytes.assign(size_t(g.size) * g.size, CellType::Blocked);
    for (int32 r = 0; r < int32(picture.size()); ++r)
        for (int32 c = 0; c < int32(picture[r].size()); ++c) {
            int32 cell = c + g.size * r;
            uint8 b = CellType::Blocked;
            switch (picture[r][c]) {
            case '.': b = CellType::Open; break;
            case '~': b = CellType::Deep; break;
            case '=': b = CellType::Road0; break;
            case 'Z': b = CellType::Open | 0x80; break;
            case 'S': b = CellType::Open; g.start = cell; break;
            case 'G': b = CellType::Open; g.goal = cell; break;
            case 's': b = CellType::Deep; g.start = cell; break;
            case 'g': b = CellType::Deep; g.goal = cell; break;
            default: break;
            }
            g.bytes[size_t(cell)] = b;
        }
    return g;
}

// Copies a parsed grid and its settings into a search. The costs go in for all 11 types at once,
// so a test that wants a different cost for one type must set it after this call.
void Load(PathSearch& search, const Grid& g, const int32 (&costs)[11], uint32 mask, bool diagonal, bool manhattan,
          bool respectBlocked) {
    for (int32 i = 0; i < int32(g.bytes.size()); ++i) {
        // The zone bit must not reach the type, or an open cell in a zone would count as another
        // type. It goes to the blocked flag below, which matters only when the search is told to
        // respect it.
        search.SetType(i, g.bytes[size_t(i)] & 0x7F);
        search.SetBlocked(i, (g.bytes[size_t(i)] & 0x80) != 0);
    }
    for (int32 t = 0; t < 11; ++t) search.SetTypeCost(t, costs[t]);
    search.SetAllowedTypes(mask);
    search.SetSwitches(diagonal, manhattan, respectBlocked);
}

struct RouteCase {
    const char* name;
    std::vector<std::string> picture;
    uint32 mask;
    bool diagonal, respectBlocked;
    // Picks the Water cost table instead of Walk. Which types may be entered at all is up to the
    // mask.
    bool water;
    int32 expected;   // cells on the route, 0 for none
};

TEST(PathSearch, RouteLengthsOnSmallGrids) {
    // Lengths count cells, the start included. With diagonal steps the way around the three-high
    // wall is 5 cells, no longer than the straight line; four-way it takes 4 steps across, 2 up
    // and 2 down, so 9 cells. A diagonal step may pass between two blocked cells that touch at the
    // corner.
    const std::vector<RouteCase> cases = {
        {"straight", {"S...G"}, CellMask::Walkable, true, false, false, 5},
        {"around a wall", {".....", "..#..", "S.#.G", "..#..", "....."}, CellMask::Walkable, true, false, false, 5},
        {"around a long wall", {".....", "..#..", "S.#.G", "..#..", "..#.."}, CellMask::Walkable, true, false, false, 5},
        {"four-way around a wall", {".....", "..#..", "S.#.G", "..#..", "....."}, CellMask::Walkable, false, false, false, 9},
        {"through a gap", {"..#..", "..#..", "S...G", "..#..", "..#.."}, CellMask::Walkable, true, false, false, 5},
        {"walled off", {"..#..", "..#..", "S.#.G", "..#..", "..#.."}, CellMask::Walkable, true, false, false, 0},
        {"diagonal between two blocked cells", {"S#.", "#G.", "..."}, CellMask::Walkable, true, false, false, 2},
        {"no diagonal steps when four-way", {"S#.", "#G.", "..."}, CellMask::Walkable, false, false, false, 0},
        {"zone ignored", {"..Z..", "..Z..", "S.Z.G", "..Z..", "..Z.."}, CellMask::Walkable, true, false, false, 5},
        {"zone respected", {"..Z..", "..Z..", "S.Z.G", "..Z..", "..Z.."}, CellMask::Walkable, true, true, false, 0},
        {"boats cross water", {"s~~~g", "....."}, CellMask::Boats, true, false, true, 5},
        {"walkers do not", {"s~~~g", "....."}, CellMask::Walkable, true, false, false, 0},
        {"goal type not allowed", {"S..~~", ".....", "....~"}, CellMask::Walkable, true, false, false, 0},
        {"start equals goal", {"S"}, CellMask::Walkable, true, false, false, 1},
        {"road preferred over open", {"S...G", "=====", "....."}, CellMask::Walkable, true, false, false, 5},
    };
    for (const RouteCase& c : cases) {
        Grid g = Parse(c.picture);
        // A picture without a goal asks for a route from the start to itself, which is one cell
        // long.
        if (g.goal < 0) g.goal = g.start;
        // Cell 3 is the first '~' of the top row. This has to follow the line above, which would
        // otherwise leave the goal on the start.
        if (std::string(c.name) == "goal type not allowed") g.goal = 3;
        PathSearch search(g.size);
        Load(search, g, c.water ? Water : Walk, c.mask, c.diagonal, false, c.respectBlocked);
        std::vector<int32> out(64, -1);
        int32 n = search.FindPath(g.start, g.goal, out.data(), int32(out.size()));
        EXPECT_EQ(n, c.expected) << c.name;
        if (n > 0) {
            EXPECT_EQ(out[0], g.start) << c.name;
            EXPECT_EQ(out[size_t(n - 1)], g.goal) << c.name;
            // Without a buffer the search still reports the length, and it must be the same one.
            EXPECT_EQ(search.FindPath(g.start, g.goal, nullptr), n) << c.name;
        }
    }
}

// Straight across is 8 steps at 40, or 320. Dipping costs 42 for the diagonal onto the road, 6
// times 30 along it and 56 for the diagonal back up, or 278, with the same 9 cells. The length
// alone would not tell the two apart, hence the check of rows.
TEST(PathSearch, RoadRouteTakesTheCheaperCells) {
    // The road row below costs 3 a step, open land 4: the route dips onto it and back.
    Grid g = Parse({"S.......G", "=========", "........."});
    PathSearch search(g.size);
    Load(search, g, Walk, CellMask::Walkable, true, false, false);
    std::vector<int32> out(32);
    int32 n = search.FindPath(g.start, g.goal, out.data(), 32);
    ASSERT_EQ(n, 9);
    // Both ends are left out, since start and goal lie on row 0.
    for (int32 i = 1; i + 1 < n; ++i) EXPECT_EQ(out[size_t(i)] / g.size, 1) << i;
}

TEST(PathSearch, HeuristicForms) {
    PathSearch search(16);
    int32 a = 1 + 16 * 2, b = 7 + 16 * 4;   // dx 6, dy 2
    // Four-way without the manhattan switch takes the larger distance alone: 10 * max(6, 2).
    search.SetSwitches(false, false, false);
    EXPECT_EQ(search.Heuristic(a, b), 60);
    search.SetSwitches(false, true, false);
    EXPECT_EQ(search.Heuristic(a, b), 80);
    // The diagonal form is 10 * (6 + 2) - 6 * min(6, 2) = 68, which is two diagonal steps at 14
    // and four straight ones at 10.
    search.SetSwitches(true, false, false);
    EXPECT_EQ(search.Heuristic(a, b), 80 - 12);
}

TEST(PathSearch, TypesBeyondTheCostTableStayInside) {
    PathSearch search(4);
    for (int32 i = 0; i < 16; ++i) search.SetType(i, CellType::Open);
    search.SetType(5, 100);   // 100 mod 32 = 4
    search.SetTypeCost(4, 7);
    search.SetTypeCost(40, 99);   // ignored: no such type
    search.SetAllowedTypes(TypeBit(2) | TypeBit(4));
    search.SetSwitches(true, false, false);
    // On a grid of side 4, cell 5 is one right and one down from cell 0, so the step is diagonal.
    // Its type 100 is priced as type 4, and the mask above must allow type 4 for the neighbour
    // check that follows.
    EXPECT_EQ(search.StepCost(0, 5), 7 * 14);
    EXPECT_EQ(search.Neighbour(0, 4), 5);
    // Reading a cost wraps the type as well: 40 mod 32 = 8.
    EXPECT_EQ(search.GetTypeCost(40), search.GetTypeCost(8));
}

// Costs of nothing (or less) still end every search: a cell is opened again only for a strictly
// cheaper way, and a negative cost counts as nothing.
TEST(PathSearch, FreeAndNegativeCostsEndEverySearch) {
    // The goal sits in a pocket that opens only at the bottom, so the search has to go around the
    // walls. With free cells every way there costs the same, and reopening cells on equal cost
    // could go on without end.
    Grid g = Parse({"S....", ".###.", ".#G#.", ".#.#.", "....."});
    for (int32 cost : {0, -5}) {
        PathSearch search(g.size);
        Load(search, g, Walk, CellMask::Walkable, true, false, false);
        search.SetTypeCost(CellType::Open, cost);
        // The cost of -5 must read back as 0: it is raised when stored or read, not passed on to
        // the search.
        EXPECT_EQ(search.GetTypeCost(CellType::Open), 0) << cost;
        std::vector<int32> out(64, -1);
        int32 n = search.FindPath(g.start, g.goal, out.data(), 64);
        ASSERT_GT(n, 0) << cost;
        EXPECT_EQ(out[0], g.start);
        EXPECT_EQ(out[size_t(n - 1)], g.goal);
    }
}

TEST(PathSearch, RouteLongerThanTheBufferIsRefusedNotCut) {
    // A serpentine: walls on every odd row with the gap at alternating ends.
    const int32 size = 201;
    PathSearch search(size);
    for (int32 r = 0; r < size; ++r)
        for (int32 c = 0; c < size; ++c) {
            // Row 1 has its gap in the last column, row 3 in the first, row 5 in the last again,
            // so each open row must be walked nearly from end to end.
            bool wall = (r % 2 == 1) && !((r / 2) % 2 == 0 ? c == size - 1 : c == 0);
            search.SetType(c + size * r, wall ? CellType::Blocked : CellType::Open);
        }
    for (int32 t = 0; t < 11; ++t) search.SetTypeCost(t, Walk[t]);
    search.SetAllowedTypes(CellMask::Walkable);
    search.SetSwitches(true, false, false);
    // The goal is the far end of the last row. Here size / 2 is 100, an even number, so that row
    // is walked left to right and ends in the last column.
    int32 goal = (size - 1) * size + ((size / 2) % 2 == 0 ? size - 1 : 0);
    int32 full = search.FindPath(0, goal, nullptr);
    // The gaps are taken by diagonal steps, which cuts the corners: 200 cells in the first and
    // last rows, 199 in each of the 99 between and 100 gaps make 20201. The buffer below is
    // smaller than that.
    ASSERT_GT(full, 16384);
    std::vector<int32> out(16384, -1);
    EXPECT_EQ(search.FindPath(0, goal, out.data(), 16384), 0);
    // A refused route and a missing one both return 0; this flag tells them apart, and the next
    // search that fits must clear it.
    EXPECT_TRUE(search.WasLastRouteTooLong());
    std::vector<int32> all(static_cast<size_t>(full));
    EXPECT_EQ(search.FindPath(0, goal, all.data(), full), full);
    EXPECT_FALSE(search.WasLastRouteTooLong());
    EXPECT_EQ(all.front(), 0);
    EXPECT_EQ(all.back(), goal);
}

// The search as first written: a sorted set of open entries, smallest estimate first and the
// newest first among equals. Every search must match it: the route cell for cell, the cells it
// expanded (they are charged to the steps that publish routes) and the box of cells it read.
struct Reference {
    std::vector<int32> route;
    int64 expanded = 0;
    SearchBox box;
};

Reference ReferenceSearch(const Grid& g, const int32* costs, uint32 mask, bool diagonal, bool manhattan, int32 start,
                          int32 goal) {
    const int32 n = g.size;
    // The order of neighbours is part of the answer: it sets the sequence numbers, and these
    // decide between equal estimates. The four straight steps come first, which is also what the
    // test d < 4 relies on for the price of a step.
    const int32 dx[8] = {1, -1, 0, 0, 1, 1, -1, -1}, dy[8] = {0, 0, 1, -1, 1, -1, -1, 1};
    // The diagonal switch wins over the manhattan one, so the latter has an effect only in
    // four-way searches.
    auto h = [&](int32 a) {
        int32 ax = std::abs(a % n - goal % n), ay = std::abs(a / n - goal / n);
        if (diagonal) return 10 * (ax + ay) - 6 * std::min(ax, ay);
        if (manhattan) return 10 * (ax + ay);
        return 10 * std::max(ax, ay);
    };
    std::vector<int32> parent(size_t(n) * n, -1), gcost(size_t(n) * n, 0), seqOf(size_t(n) * n, 0), fOf(size_t(n) * n, 0);
    std::vector<char> isOpen(size_t(n) * n, 0), isClosed(size_t(n) * n, 0);
    std::set<std::tuple<int32, int32, int32>> open;   // (f, -sequence, cell)
    int32 seq = 0;
    // Opens a cell, or moves it if it is open already. The old entry must be erased before the
    // arrays are overwritten, because its key is rebuilt from the old estimate and sequence. A
    // closed cell becomes open again here.
    auto push = [&](int32 c, int32 p, int32 gv, int32 f) {
        if (isOpen[size_t(c)]) open.erase({fOf[size_t(c)], -seqOf[size_t(c)], c});
        isClosed[size_t(c)] = 0;
        parent[size_t(c)] = p, gcost[size_t(c)] = gv, fOf[size_t(c)] = f, seqOf[size_t(c)] = seq, isOpen[size_t(c)] = 1;
        open.insert({f, -seq, c});
        ++seq;
    };
    Reference result;
    int32 x0 = n, y0 = n, x1 = -1, y1 = -1;
    // Expanding a cell reads its neighbours, so the box of expanded cells grows by one on each
    // side and is cut off at the map's edge. If nothing was expanded, as when start equals goal,
    // the box keeps its default.
    auto finish = [&] {
        if (x1 >= x0) result.box = SearchBox{std::max(x0 - 1, 0), std::max(y0 - 1, 0), std::min(x1 + 1, n - 1),
                                             std::min(y1 + 1, n - 1)};
        return result;
    };
    // The start's own type is not checked against the mask, so a search may begin on a cell it
    // could not step onto.
    push(start, -1, 0, h(start));
    while (!open.empty()) {
        auto [f, s, c] = *open.begin();
        // The goal is recognised when it is taken from the open set, not when it is first reached,
        // as a cheaper way may still turn up until then. It is therefore not counted as expanded.
        if (c == goal) {
            // The start's parent is -1, which ends the walk back. Inserting at the front turns the
            // route into start-to-goal order.
            for (int32 x = goal; x >= 0; x = parent[size_t(x)]) result.route.insert(result.route.begin(), x);
            return finish();
        }
        open.erase(open.begin());
        isOpen[size_t(c)] = 0;
        isClosed[size_t(c)] = 1;
        ++result.expanded;
        x0 = std::min(x0, c % n), x1 = std::max(x1, c % n), y0 = std::min(y0, c / n), y1 = std::max(y1, c / n);
        for (int32 d = 0; d < (diagonal ? 8 : 4); ++d) {
            int32 x = c % n + dx[d], y = c / n + dy[d];
            if (x < 0 || y < 0 || x >= n || y >= n) continue;
            int32 m = x + n * y;
            uint8 type = g.bytes[size_t(m)] & 0x7F;
            if (!((mask >> (type & 31)) & 1)) continue;
            int32 gv = gcost[size_t(c)] + costs[type & 31] * (d < 4 ? 10 : 14);
            // An equal cost leaves the cell, its parent and its sequence number alone. This keeps
            // ties stable and bounds the search when steps are free.
            if (isClosed[size_t(m)] && gv >= gcost[size_t(m)]) continue;
            if (isOpen[size_t(m)] && gv >= gcost[size_t(m)]) continue;
            push(m, c, gv, gv + h(m));
        }
    }
    return finish();
}

// Square sides of a power of two take the shifted cell arithmetic, the others the divided one;
// walled grids make searches that fail after expanding everything they reach.
TEST(PathSearch, SearchesMatchTheSortedOpenListOnRandomGrids) {
    std::mt19937 rng(7);
    struct Shape {
        int32 size;
        bool walled;
    };
    for (const Shape shape : {Shape{40, false}, Shape{64, false}, Shape{32, true}}) {
        const int32 size = shape.size;
        for (int round = 0; round < 48; ++round) {
            Grid g;
            g.size = size;
            g.bytes.resize(size_t(size) * size);
            const uint8 palette[] = {0, 2, 2, 2, 3, 4, 5, 6, 8, 9, 10, 11};
            // Type 2 appears three times to make it the most common ground. The values are taken
            // directly from the generator because the standard distributions may give different
            // numbers with different libraries.
            for (auto& b : g.bytes) b = palette[rng() % std::size(palette)];
            // A full blocked column splits the map; even diagonal steps cannot cross it, so pairs
            // on opposite sides have no route.
            if (shape.walled)
                for (int32 r = 0; r < size; ++r) g.bytes[size_t(r * size + size / 2)] = CellType::Blocked;
            int32 costs[32];
            for (int32& c : costs) c = 1;
            bool bigCosts = round % 3 == 2;   // forces the heap-ordered open list
            for (int32 t = 0; t < 11; ++t) costs[t] = bigCosts ? 1 + int32(rng() % 400) : Walk[t];
            // One round in four is four-way, and every other one of those uses the manhattan
            // estimate, as it would change nothing in a diagonal round. The cycle of three for big
            // costs runs across these, so each estimate meets both kinds of costs.
            bool diagonal = round % 4 != 3;
            bool manhattan = round % 8 == 3;
            PathSearch search(size);
            for (int32 i = 0; i < size * size; ++i) search.SetType(i, g.bytes[size_t(i)]);
            for (int32 t = 0; t < 32; ++t) search.SetTypeCost(t, costs[t]);
            search.SetAllowedTypes(CellMask::Walkable);
            search.SetSwitches(diagonal, manhattan, false);
            for (int q = 0; q < 10; ++q) {
                int32 a = int32(rng() % uint32(size * size)), b = int32(rng() % uint32(size * size));
                const Reference expected = ReferenceSearch(g, costs, CellMask::Walkable, diagonal, manhattan, a, b);
                // Room for every cell of the map, so that no route is refused for its length.
                // Without a route the buffer shrinks to nothing and equals the empty expected one.
                std::vector<int32> out(size_t(size) * size);
                int32 n = search.FindPath(a, b, out.data(), int32(out.size()));
                out.resize(size_t(n));
                const SearchBox box = search.GetLastReadBox();
                ASSERT_EQ(out, expected.route) << "size " << size << " round " << round << " query " << q;
                ASSERT_EQ(search.GetLastExpanded(), expected.expanded) << "size " << size << " round " << round;
                ASSERT_EQ(std::tie(box.x0, box.y0, box.x1, box.y1),
                          std::tie(expected.box.x0, expected.box.y0, expected.box.x1, expected.box.y1))
                    << "size " << size << " round " << round << " query " << q;
            }
        }
    }
}

// A search kept for many requests answers each as a fresh one set up the same way would, whichever
// of the costs, the allowed types and the blocked switch changed in between, or none.
TEST(PathSearch, AKeptSearchFollowsEveryChangeOfSetting) {
    std::mt19937 rng(31);
    const int32 size = 24;
    std::vector<uint8> grid(size_t(size) * size);
    // The last entry is open ground claimed by a zone; it makes the blocked switch matter.
    const uint8 palette[] = {CellType::Open, CellType::Open, CellType::Rough, CellType::Shallow, CellType::Road0,
                             CellType::Blocked, uint8(CellType::Open | 0x80)};
    for (auto& b : grid) b = palette[rng() % std::size(palette)];
    int32 costs[32];
    for (int32& c : costs) c = 1;
    uint32 allowed = CellMask::Walkable;
    bool respectBlocked = false;
    // The grid is loaded once and stays as it is. Only settings change between queries, so a
    // difference from the fresh search comes from something kept from earlier ones.
    PathSearch kept(size);
    for (int32 i = 0; i < size * size; ++i) {
        kept.SetType(i, grid[size_t(i)] & 0x7F);
        kept.SetBlocked(i, (grid[size_t(i)] & 0x80) != 0);
    }
    for (int q = 0; q < 300; ++q) {
        switch (rng() % 4) {
        case 0: costs[rng() % 11] = 1 + int32(rng() % 20); break;
        // Toggles one of the types 0 to 11. The changes add up over the queries, so the mask
        // drifts far from where it began.
        case 1: allowed ^= 1u << (rng() % 12); break;
        case 2: respectBlocked = !respectBlocked; break;
        default: break;
        }
        // Stepping is drawn anew for each query, on top of the at most one change above.
        const bool diagonal = rng() % 4 != 0;
        PathSearch fresh(size);
        for (int32 i = 0; i < size * size; ++i) {
            fresh.SetType(i, grid[size_t(i)] & 0x7F);
            fresh.SetBlocked(i, (grid[size_t(i)] & 0x80) != 0);
        }
        fresh.Configure(costs, 32, allowed, diagonal, false, respectBlocked);
        kept.Configure(costs, 32, allowed, diagonal, false, respectBlocked);
        const int32 a = int32(rng() % uint32(size * size)), b = int32(rng() % uint32(size * size));
        std::vector<int32> want(size_t(size) * size), got(size_t(size) * size);
        want.resize(size_t(fresh.FindPath(a, b, want.data(), int32(want.size()))));
        got.resize(size_t(kept.FindPath(a, b, got.data(), int32(got.size()))));
        ASSERT_EQ(got, want) << "query " << q;
        // Equal routes could hide leftover state that made the search look further, so the work
        // done is compared too.
        ASSERT_EQ(kept.GetLastExpanded(), fresh.GetLastExpanded()) << "query " << q;
    }
}

// The read box is what lets an identical request share an earlier answer: a change of any cell
// outside it must leave the route and the count of expanded cells as they were.
TEST(PathSearch, CellsOutsideTheReadBoxDoNotChangeTheSearch) {
    std::mt19937 rng(23);
    const int32 size = 20;
    // Guards the test itself: a box covering the whole map leaves no cell to change, and such a
    // query proves nothing.
    int32 boxesShorterThanTheMap = 0;
    for (int round = 0; round < 12; ++round) {
        const bool bigCosts = round % 3 == 2;   // the heap-ordered open list
        const bool diagonal = round % 4 != 3;
        int32 costs[11];
        for (int32 t = 0; t < 11; ++t) costs[t] = bigCosts ? 1 + int32(rng() % 400) : Walk[t];
        std::vector<uint8> grid(size_t(size) * size);
        const uint8 palette[] = {CellType::Open, CellType::Open, CellType::Open, CellType::Blocked, CellType::Rough};
        for (auto& b : grid) b = palette[rng() % std::size(palette)];
        PathSearch search(size);
        for (int32 t = 0; t < 11; ++t) search.SetTypeCost(t, costs[t]);
        search.SetAllowedTypes(CellMask::Walkable);
        search.SetSwitches(diagonal, false, false);
        auto load = [&] {
            for (int32 i = 0; i < size * size; ++i) search.SetType(i, grid[size_t(i)]);
        };
        for (int q = 0; q < 6; ++q) {
            load();
            const int32 a = int32(rng() % uint32(size * size)), b = int32(rng() % uint32(size * size));
            std::vector<int32> route(size_t(size) * size);
            route.resize(size_t(search.FindPath(a, b, route.data(), int32(route.size()))));
            const int64 expanded = search.GetLastExpanded();
            const SearchBox box = search.GetLastReadBox();
            if (box.IsEmpty() || (box.x1 - box.x0 + 1) * (box.y1 - box.y0 + 1) < size * size) ++boxesShorterThanTheMap;
            for (int32 cell = 0; cell < size * size; ++cell) {
                const int32 x = cell % size, y = cell / size;
                // An empty box means the search read no cells, so then each cell of the map is
                // tried.
                if (!box.IsEmpty() && x >= box.x0 && x <= box.x1 && y >= box.y0 && y <= box.y1) continue;
                const uint8 was = grid[size_t(cell)];
                // Open ground becomes a wall and anything else becomes open, so the change is one
                // a search reading that cell could notice.
                search.SetType(cell, was == CellType::Open ? CellType::Blocked : CellType::Open);
                std::vector<int32> again(size_t(size) * size);
                again.resize(size_t(search.FindPath(a, b, again.data(), int32(again.size()))));
                ASSERT_EQ(again, route) << "round " << round << " query " << q << " cell " << cell;
                ASSERT_EQ(search.GetLastExpanded(), expanded) << "round " << round << " cell " << cell;
                // Put back at once, so that each repeat differs from the first search in a single
                // cell.
                search.SetType(cell, was);
            }
        }
    }
    // Out of 72 queries, more than 20 must have left cells to try.
    EXPECT_GT(boxesShorterThanTheMap, 20);
}

}  // namespace
