#include <gtest/gtest.h>

#include <functional>

#include "WorldTestSupport.h"
#include "game/entity/ComponentEntity.h"
#include "game/world/MapGrid.h"
#include "game/world/RegionGraph.h"

using namespace WorldTest;

namespace {

TEST(MapGrid, CellCoordinatesAtEdgesAndCentre) {
    auto w = MakeOpenWorld(8);
    Map& map = *w->map;
    struct Case {
        float x, y;
        int32 column, row;
    } cases[] = {
        {0.0f, 0.0f, 4, 4},      // the origin is the corner shared by the four centre cells
        {-0.5f, -0.5f, 3, 3},    // trunc(-0.5 + 4) = 3 on both axes
        {-4.0f, -4.0f, 0, 0},
        {3.99f, 3.99f, 7, 7},
        {100.0f, -100.0f, 7, 0},  // clamped
        {-4.5f, 0.0f, 0, 4},     // trunc(-0.5) = 0: less than a cell outside still reads column 0
    };
    for (const Case& c : cases) EXPECT_EQ(map.CellIndexAt(Math::Vector3(c.x, c.y, 0)), c.column + 8 * c.row) << c.x << "," << c.y;
    EXPECT_TRUE(map.IsInside(Math::Vector3(-4.5f, 0, 0)));
    EXPECT_FALSE(map.IsInside(Math::Vector3(-5.0f, 0, 0)));
    EXPECT_FALSE(map.IsInside(Math::Vector3(4.0f, 0, 0)));
    // Cell centres lie half a cell inside: column 0 of a size-8 map is centred at -3.5.
    Math::Vector3 p = map.GetCellCentrePoint(w->Cell(0, 7), true);
    EXPECT_FLOAT_EQ(p.x, -3.5f);
    EXPECT_FLOAT_EQ(p.y, 3.5f);
    EXPECT_EQ(map.CellIndexAt(p), w->Cell(0, 7));
    Math::Vector3 corner = map.GetCellCornerPoint(w->Cell(0, 7));
    EXPECT_FLOAT_EQ(corner.x, -4.0f);
    EXPECT_FLOAT_EQ(corner.y, 3.0f);
}

TEST(MapGrid, ClassificationFromTerrain) {
    struct Case {
        float height, normalZ;
        uint8 type;
    } cases[] = {
        {-0.25f, 0.95f, CellType::Open}, {-1.4f, 1.0f, CellType::Shallow}, {-1.41f, 1.0f, CellType::Deep},
        {0.8f, 1.0f, CellType::Rough},   {2.0f, 1.0f, CellType::Steep},    {0.75f, 0.9f, CellType::Open},
        {0.5f, 0.89f, CellType::Rough},  {1.99f, 0.2f, CellType::Rough},   {-0.26f, 1.0f, CellType::Shallow},
    };
    auto w = MakeOpenWorld(4);
    for (const Case& c : cases) {
        w->ground->heights[5] = c.height;
        w->ground->normalZ[5] = c.normalZ;
        EXPECT_EQ(w->map->ComputeCellType(5), c.type) << c.height << " " << c.normalZ;
    }
}

TEST(MapGrid, WalkRegionsJoinAndSplitWithAWall) {
    auto w = MakeOpenWorld(8);
    Map& map = *w->map;
    int32 left = w->Cell(1, 4), right = w->Cell(6, 4);
    EXPECT_TRUE(map.AreConnected(CellMask::Walkable, left, right));
    for (int32 r = 0; r < 8; ++r) map.SetCellType(w->Cell(3, r), CellType::Steep);
    EXPECT_TRUE(map.AreWalkRegionsDirty());
    EXPECT_FALSE(map.AreConnected(CellMask::Walkable, left, right));
    EXPECT_NE(map.GetWalkRegion(left), 0);
    EXPECT_NE(map.GetWalkRegion(right), 0);
    EXPECT_EQ(map.GetWalkRegion(w->Cell(3, 2)), 0);
    // One gap reopens the way.
    map.SetCellType(w->Cell(3, 7), CellType::Open);
    EXPECT_TRUE(map.AreConnected(CellMask::Walkable, left, right));
}

// An answer kept from a rectangle's cells holds while the rectangle's last change stands: every
// change of a type or zone inside must raise it, and a new grid raises every rectangle.
TEST(MapGrid, ARectanglesLastChangeRisesWithEveryChangeInside) {
    auto w = MakeOpenWorld(40);
    Map& map = *w->map;
    ComponentEntity building;
    ComponentEntity* hut = &building;
    // The rectangle: columns 5..20, rows 17..33 (it straddles squares, as answers' rings do).
    const auto last = [&] { return map.GetLastCellChangeIn(5, 17, 20, 33); };
    struct Case {
        const char* what;
        std::function<void()> change;
        bool inside;
    };
    const Case cases[] = {
        {"a type at the top-left corner", [&] { map.SetCellType(w->Cell(5, 17), CellType::Rough); }, true},
        {"a type at the bottom-right corner", [&] { map.SetCellType(w->Cell(20, 33), CellType::Rough); }, true},
        {"a zone at the far column", [&] { map.SetStructure(w->Cell(20, 17), hut); }, true},
        {"the zone taken away", [&] { map.SetStructure(w->Cell(20, 17), nullptr); }, true},
        {"a type in the middle", [&] { map.SetCellType(w->Cell(12, 25), CellType::Steep); }, true},
        {"a type far to the right", [&] { map.SetCellType(w->Cell(39, 25), CellType::Rough); }, false},
        {"a type far above", [&] { map.SetCellType(w->Cell(12, 0), CellType::Rough); }, false},
        {"a refused type inside", [&] { map.SetCellType(w->Cell(12, 25), 255); }, false},
        {"a new grid", [&] { map.Init(40); }, true},
    };
    for (const Case& c : cases) {
        const uint64 before = last();
        const uint64 counted = CellChanges::Get();
        c.change();
        if (c.inside) {
            EXPECT_GT(last(), counted) << c.what;
            EXPECT_LE(last(), CellChanges::Get()) << c.what;
        } else {
            EXPECT_EQ(last(), before) << c.what;
        }
    }
    // Rectangles reaching past the map are clipped, and one wholly outside has no cells to change.
    map.SetCellType(w->Cell(0, 39), CellType::Rough);
    EXPECT_EQ(map.GetLastCellChangeIn(-10, 30, 3, 60), CellChanges::Get());
    EXPECT_EQ(map.GetLastCellChangeIn(50, 50, 60, 60), 0u);
}

TEST(MapGrid, WalkableToWalkableChangeKeepsRegionsClean) {
    auto w = MakeOpenWorld(8);
    Map& map = *w->map;
    map.UpdateWalkRegions();
    map.GetRegionGraph()->Refresh();
    map.SetCellType(10, CellType::Slow);
    EXPECT_FALSE(map.AreWalkRegionsDirty());
    EXPECT_FALSE(map.GetRegionGraph()->IsDirty());
    map.SetCellType(10, CellType::Blocked);
    EXPECT_TRUE(map.AreWalkRegionsDirty());
    EXPECT_TRUE(map.GetRegionGraph()->IsDirty());
    map.UpdateWalkRegions();
    map.SetCellType(10, CellType::Steep);   // unwalkable to unwalkable
    EXPECT_FALSE(map.AreWalkRegionsDirty());
}

TEST(MapGrid, CornerTouchingCellsShareARegionAlsoAtTheEdges) {
    // Walkable cells touch only at corners, along a diagonal that runs through both edge columns.
    auto w = MakeWorld({"^^^^.",
                        "^^^.^",
                        "^^.^^",
                        "^.^^^",
                        ".^^^^"});
    Map& map = *w->map;
    EXPECT_TRUE(map.AreConnected(CellMask::Walkable, w->Cell(0, 4), w->Cell(4, 0)));
    auto v = MakeWorld({".^^^.",
                        "^^^^^",
                        "^^^^^",
                        "^^^^^",
                        ".^^^."});
    EXPECT_FALSE(v->map->AreConnected(CellMask::Walkable, v->Cell(0, 0), v->Cell(4, 0)));
    EXPECT_FALSE(v->map->AreConnected(CellMask::Walkable, v->Cell(0, 0), v->Cell(0, 4)));
}

TEST(MapGrid, AreConnectedAssumesAWayToUnwalkableCells) {
    auto w = MakeWorld({"..~..",
                        "..~..",
                        "..~..",
                        "..~..",
                        "..~.."});
    Map& map = *w->map;
    EXPECT_TRUE(map.AreConnected(CellMask::Walkable, w->Cell(0, 0), w->Cell(2, 2)));    // land to water
    EXPECT_FALSE(map.AreConnected(CellMask::Walkable, w->Cell(0, 0), w->Cell(4, 4)));   // two islands
    EXPECT_TRUE(map.AreConnected(CellMask::Boats, w->Cell(0, 0), w->Cell(4, 4)));       // mask holds water
}

TEST(MapGrid, LabelsDoNotWrapOnMapsWithManyAreas) {
    // Isolated walkable cells two apart: (512 / 2)^2 = 65536 separate areas, one more than 16 bits.
    const int32 size = 512;
    std::vector<std::string> picture(size, std::string(size, '^'));
    for (int32 r = 0; r < size; r += 2)
        for (int32 c = 0; c < size; c += 2) picture[size_t(r)][size_t(c)] = '.';
    auto w = MakeWorld(picture);
    Map& map = *w->map;
    int32 first = w->Cell(0, 0), last = w->Cell(size - 2, size - 2);
    EXPECT_FALSE(map.AreConnected(CellMask::Walkable, first, last));
    EXPECT_EQ(map.GetWalkRegion(last), 65536);
}

TEST(MapGrid, ShorePairsRegisteredOncePerLandCell) {
    auto w = MakeWorld({"...",
                        ".~.",
                        "..."});
    // Every land cell touches the single water cell; each is registered once, with it.
    ASSERT_EQ(w->town.pairs.size(), 8u);
    EXPECT_EQ(w->town.pairs[0], std::make_pair(w->Cell(0, 0), w->Cell(1, 1)));
    auto v = MakeWorld({"~..",
                        ".~.",
                        "..."});
    // (1, 0) sees (0, 0) before (1, 1) in row-then-column order.
    bool found = false;
    for (auto& p : v->town.pairs)
        if (p.first == v->Cell(1, 0)) {
            EXPECT_EQ(p.second, v->Cell(0, 0));
            found = true;
        }
    EXPECT_TRUE(found);
}

TEST(MapGrid, FertilityRule) {
    auto w = MakeOpenWorld(4);
    Map& map = *w->map;
    struct Case {
        int32 before;
        float amount;
        int32 after;
    } cases[] = {{128, -0.2f, 179}, {200, 0.5f, 78}, {255, -0.5f, 255}, {0, 1.0f, 0}, {255, 1.0f, 255}};
    for (const Case& c : cases) {
        // Raise to the starting value through the subtractive branch from 0.
        while (map.GetCell(0).fertility != c.before) {
            int32 missing = c.before - map.GetCell(0).fertility;
            if (missing < 0) {
                map.AdjustFertility(0, 0.0f);   // v * v * 0 = 0
                continue;
            }
            map.AdjustFertility(0, -(missing + 0.5f) / 255.0f);
        }
        map.AdjustFertility(0, c.amount);
        EXPECT_EQ(map.GetCell(0).fertility, c.after) << c.before << " " << c.amount;
    }
}

TEST(MapGrid, InfluenceCountersAndTotals) {
    auto w = MakeOpenWorld(16);
    Map& map = *w->map;
    map.AddCircleInfluence(2, 0, 0, 2, 1);
    EXPECT_EQ(map.GetInfluence(w->Cell(2, 0), 2), 1);
    EXPECT_EQ(map.GetInfluence(w->Cell(2, 1), 2), 0);   // 4 + 1 > 4
    EXPECT_EQ(map.GetInfluenceTotal(2), 1);
    map.AddAreaCount(-3, -3, 1, 1, 2);
    EXPECT_EQ(map.GetInfluence(w->Cell(0, 0), Map::InfluenceFire), 2);
    EXPECT_EQ(map.GetInfluence(w->Cell(2, 2), Map::InfluenceFire), 0);
    EXPECT_EQ(map.GetInfluenceTotal(Map::InfluenceFire), 2);
    EXPECT_TRUE(map.AnyFireDanger());
    map.AddAreaCount(5, 5, 4, 4, -2);   // empty rectangle still moves the total
    EXPECT_FALSE(map.AnyFireDanger());
    EXPECT_TRUE(map.HasFireDanger(w->Cell(1, 1)));
    // Counters wrap modulo 256 instead of clamping.
    map.AddCircleInfluence(5, 8, 8, 0, -1);
    EXPECT_EQ(map.GetInfluence(w->Cell(8, 8), 5), 255);
    map.AddCircleInfluence(0, 8, 8, 0, 1);
    map.AddCircleInfluence(1, 8, 8, 0, 1);
    map.AddCircleInfluence(5, 8, 8, 0, 1);
    EXPECT_EQ(map.GetHappinessScore(w->Cell(8, 8)), 2);
    map.AddCircleInfluence(5, 8, 8, 0, 1);
    EXPECT_EQ(map.GetHappinessScore(w->Cell(8, 8)), 1);
}

TEST(MapGrid, InitRejectsSizesOutOfRange) {
    Map map;
    EXPECT_FALSE(map.Init(0));
    EXPECT_FALSE(map.Init(-8));
    EXPECT_FALSE(map.Init(1 << 20));
    EXPECT_EQ(map.GetSize(), 0);
}

// The grid is the only writer of types and zones, and the routes see exactly what it tells
// them: every accepted change once, in order, with whether it crossed walkability; a refused one
// not at all.
TEST(MapGrid, TellsItsWatcherEveryTypeAndZoneChangeInOrder) {
    struct Recorder : MapGridWatcher {
        void CellTypeChanged(int32 cell, uint8 type, bool crosses) override {
            events.push_back({'t', cell, type, crosses});
        }
        void ZoneChanged(int32 cell, bool claimed) override { events.push_back({'z', cell, 0, claimed}); }
        struct Event {
            char kind;
            int32 cell;
            int32 type;
            bool flag;
            bool operator==(const Event&) const = default;
        };
        std::vector<Event> events;
    } recorder;
    MapGrid grid(recorder);
    grid.Reset(4);
    for (int32 cell = 0; cell < 16; ++cell) grid.ClassifyCell(cell, CellType::Open);
    grid.UpdateWalkRegions();
    ASSERT_TRUE(recorder.events.empty());   // a fresh grid is the caller's to fill

    EXPECT_TRUE(grid.SetCellType(5, CellType::Rough));     // walkable to walkable
    EXPECT_FALSE(grid.AreWalkRegionsDirty());
    EXPECT_TRUE(grid.SetCellType(6, CellType::Blocked));   // walkable to unwalkable
    EXPECT_TRUE(grid.AreWalkRegionsDirty());
    EXPECT_FALSE(grid.SetCellType(7, 12));                  // no such type
    EXPECT_FALSE(grid.SetCellType(16, CellType::Open));     // no such cell
    grid.SetZone(9, Entity(1));
    grid.SetZone(9, nullptr);
    using E = Recorder::Event;
    EXPECT_EQ(recorder.events, (std::vector<E>{{'t', 5, CellType::Rough, false},
                                               {'t', 6, CellType::Blocked, true},
                                               {'z', 9, 0, true},
                                               {'z', 9, 0, false}}));
    EXPECT_EQ(grid.GetCell(7).type, CellType::Open);
}

}  // namespace
