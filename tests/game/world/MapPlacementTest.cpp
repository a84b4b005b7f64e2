#include <gtest/gtest.h>

#include "WorldTestSupport.h"
#include "game/world/MapLimits.h"
#include "io/MemoryStream.h"
#include "picking/PickingMesh.h"

using namespace WorldTest;

namespace {

TEST(MapPlacement, LayoutIndexInEveryRotation) {
    // Two rows of three cells ("abc|def|"): at 0 and 180 the rectangle is 3 x 2, at 90 and 270 it
    // is 2 x 3. The table gives the layout index read at each rectangle offset.
    struct Case {
        int32 rotation, w, h, dx, dy, index;
    } cases[] = {
        {0, 3, 2, 0, 0, 4},   {0, 3, 2, 0, 1, 0},   {0, 3, 2, 2, 1, 2},   {180, 3, 2, 0, 0, 2},
        {180, 3, 2, 2, 1, 4}, {90, 2, 3, 0, 0, 0},  {90, 2, 3, 1, 1, 5},  {90, 2, 3, 1, 2, 6},
        {270, 2, 3, 0, 0, 6}, {270, 2, 3, 1, 2, 0}, {45, 3, 2, 0, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Map::FootprintLayoutIndex(c.dx, c.dy, c.w, c.h, c.rotation), c.index)
            << c.rotation << " (" << c.dx << "," << c.dy << ")";
}

TEST(MapPlacement, FootprintPlacedAndClearedInEveryRotation) {
    // "#_." over "##." : a full cell, an open-land cell, an unclaimed cell per row.
    const System::String layout = "#_.|##.|";
    for (int32 rotation : {0, 90, 180, 270}) {
        auto w = MakeOpenWorld(8);
        Map& map = *w->map;
        bool turned = rotation == 90 || rotation == 270;
        int32 rw = turned ? 2 : 3, rh = turned ? 3 : 2;
        ComponentEntity* house = Entity(1);
        ASSERT_TRUE(map.SetFootprint(house, CellType::Blocked, 2, 2, rw, rh, layout, rotation));
        int32 full = 0, open = 0, free = 0;
        for (int32 dy = 0; dy < rh; ++dy)
            for (int32 dx = 0; dx < rw; ++dx) {
                int32 cell = w->Cell(2 + dx, 2 + dy);
                char ch = layout.c_str()[Map::FootprintLayoutIndex(dx, dy, rw, rh, rotation)];
                if (ch == '#') {
                    ++full;
                    EXPECT_EQ(map.GetCellType(cell), CellType::Blocked);
                    EXPECT_EQ(map.GetOccupant(cell), house);
                } else if (ch == '_') {
                    ++open;
                    EXPECT_EQ(map.GetCellType(cell), CellType::Open);
                    EXPECT_EQ(map.GetOccupant(cell), house);
                } else {
                    ++free;
                    EXPECT_EQ(map.GetOccupant(cell), nullptr);
                }
            }
        EXPECT_EQ(full, 3) << rotation;
        EXPECT_EQ(open, 1) << rotation;
        EXPECT_EQ(free, 2) << rotation;
        // A '.' cell may lie on a road, a '#' cell never.
        map.ClearFootprint(house, 2, 2, rw, rh, layout, rotation);
        EXPECT_TRUE(map.IsAreaEmpty(2, 2, rw, rh));
        for (int32 dy = 0; dy < rh; ++dy)
            for (int32 dx = 0; dx < rw; ++dx) EXPECT_EQ(map.GetCellType(w->Cell(2 + dx, 2 + dy)), CellType::Open);
    }
}

TEST(MapPlacement, CanPlaceFootprintRules) {
    auto w = MakeOpenWorld(8);
    Map& map = *w->map;
    map.PlanRoadCell(w->Cell(4, 2), 0, 5, nullptr);   // a road claim at the rectangle's (2, 0)
    const System::String dotOnRoad = "##.|###|";      // at rotation 0 the first row is map row 3
    const System::String fullOnRoad = "###|###|";
    const PlacementRules loose{.heightTolerance = 100};
    // A walkable-only site of w x h at (x, y) with the shape given.
    auto site = [](int32 x, int32 y, int32 w, int32 h, const System::String& shape = "") {
        return FootprintSite{.x = x, .y = y, .w = w, .h = h, .shapeLayout = shape, .defaultMask = CellMask::Walkable};
    };
    EXPECT_TRUE(map.CanPlaceFootprint(site(2, 2, 3, 2, "###|##.|"), loose));
    EXPECT_FALSE(map.CanPlaceFootprint(site(2, 2, 3, 2, fullOnRoad), loose));
    EXPECT_FALSE(map.CanPlaceFootprint(site(2, 2, 3, 2, dotOnRoad), loose));
    // Out of the map, wrong type, too steep, too high.
    EXPECT_FALSE(map.CanPlaceFootprint(site(6, 6, 3, 2), loose));
    EXPECT_FALSE(map.CanPlaceFootprint(FootprintSite{.x = 0, .y = 0, .w = 2, .h = 2, .defaultMask = TypeBit(CellType::Rough)},
                                       loose));
    w->ground->normalZ[size_t(w->Cell(1, 1))] = 0.8f;
    EXPECT_FALSE(map.CanPlaceFootprint(site(0, 0, 2, 2), PlacementRules{.minNormalZ = 0.9f, .heightTolerance = 100}));
    w->ground->heights[size_t(w->Cell(6, 6))] = 0.7f;
    EXPECT_FALSE(map.CanPlaceFootprint(site(5, 5, 2, 2), PlacementRules{.heightTolerance = 0.5f}));
    EXPECT_TRUE(map.CanPlaceFootprint(site(5, 5, 2, 2), PlacementRules{.heightTolerance = 0.75f}));
    // Mask layouts pick a table entry per cell; a digit past the table allows nothing.
    const uint32 table[2] = {TypeBit(CellType::Open), TypeBit(CellType::Deep)};
    auto masked = [&](const System::String& maskLayout) {
        return FootprintSite{.x = 0, .y = 5, .w = 2, .h = 1, .maskTable = table, .maskTableCount = 2, .maskLayout = maskLayout};
    };
    EXPECT_TRUE(map.CanPlaceFootprint(masked("00|"), loose));
    EXPECT_FALSE(map.CanPlaceFootprint(masked("01|"), loose));
    EXPECT_FALSE(map.CanPlaceFootprint(masked("07|"), loose));
}

TEST(MapPlacement, ZonesBlockOthersButNotTheirOwnKind) {
    auto w = MakeOpenWorld(8);
    Map& map = *w->map;
    ComponentEntity* field = Entity(3);
    w->entities.templates[field] = Template(1);
    map.SetZoneCells(field, 0, 0, 3, 1, "#.#|", 0);
    EXPECT_EQ(map.GetZone(w->Cell(0, 0)), field);
    EXPECT_EQ(map.GetZone(w->Cell(1, 0)), nullptr);
    EXPECT_EQ(map.GetRoadCount(w->Cell(1, 0)), 1);
    const PlacementRules loose{.heightTolerance = 100};
    EXPECT_FALSE(map.CanPlaceOnCell(0, 0, CellMask::Walkable, false, loose));
    const PlacementRules occupied{.heightTolerance = 100, .allowOccupied = true};
    const PlacementRules ownKind{.heightTolerance = 100, .ownTemplate = Template(1)};
    const PlacementRules otherKind{.heightTolerance = 100, .ownTemplate = Template(2)};
    EXPECT_TRUE(map.CanPlaceOnCell(0, 0, CellMask::Walkable, false, occupied));
    EXPECT_TRUE(map.CanPlaceOnCell(0, 0, CellMask::Walkable, false, ownKind));
    EXPECT_FALSE(map.CanPlaceOnCell(0, 0, CellMask::Walkable, false, otherKind));
    map.SetZoneCells(nullptr, 0, 0, 3, 1, "#.#|", 0);
    EXPECT_EQ(map.GetZone(w->Cell(0, 0)), nullptr);
    EXPECT_EQ(map.GetRoadCount(w->Cell(1, 0)), 0);
}

TEST(MapPlacement, FootprintDisplacesOnlyWhatMayGo) {
    auto w = MakeOpenWorld(8);
    Map& map = *w->map;
    ComponentEntity* tree = Entity(1);
    ComponentEntity* house = Entity(2);
    ComponentEntity* barn = Entity(3);
    w->entities.displaceable = {tree};
    ASSERT_TRUE(map.SetFootprint(tree, CellType::Slow, 1, 1, 2, 2, "", 0));
    ASSERT_TRUE(map.SetFootprint(house, CellType::Blocked, 4, 4, 2, 2, "", 0));
    // A barn over part of the tree removes the tree once; over the house it is refused whole.
    EXPECT_TRUE(map.SetFootprint(barn, CellType::Blocked, 2, 2, 2, 2, "", 0));
    ASSERT_EQ(w->entities.removed.size(), 1u);
    EXPECT_EQ(w->entities.removed[0], tree);
    EXPECT_EQ(map.GetOccupant(w->Cell(2, 2)), barn);
    EXPECT_FALSE(map.SetFootprint(barn, CellType::Blocked, 3, 3, 2, 2, "", 0));
    EXPECT_EQ(map.GetOccupant(w->Cell(4, 4)), house);
    EXPECT_EQ(map.GetOccupant(w->Cell(3, 4)), nullptr);   // nothing written
    // The same entity again is left alone.
    EXPECT_TRUE(map.SetFootprint(house, CellType::Blocked, 4, 4, 2, 2, "", 0));
    // When the displaced tree finally leaves, the barn's cells stay the barn's.
    map.ClearFootprint(tree, 1, 1, 2, 2, "", 0);
    EXPECT_EQ(map.GetOccupant(w->Cell(2, 2)), barn);
    EXPECT_EQ(map.GetCellType(w->Cell(2, 2)), CellType::Blocked);
    EXPECT_EQ(map.GetOccupant(w->Cell(1, 1)), nullptr);
}

TEST(MapPlacement, ClearingOverWaterInsideAnotherZoneLeavesOpenLand) {
    auto w = MakeWorld({"~~~", "~~~", "~~~"});
    Map& map = *w->map;
    ComponentEntity* bridge = Entity(1);
    ComponentEntity* zone = Entity(2);
    map.SetFootprint(bridge, CellType::Ford, 0, 1, 3, 1, "", 0);
    map.SetZoneCells(zone, 1, 1, 1, 1, "", 0);
    map.ClearFootprint(bridge, 0, 1, 3, 1, "", 0);
    EXPECT_EQ(map.GetCellType(w->Cell(0, 1)), CellType::Deep);
    EXPECT_EQ(map.GetCellType(w->Cell(1, 1)), CellType::Open);
}

TEST(MapPlacement, AreaQueriesClipToTheMap) {
    auto w = MakeOpenWorld(8);
    Map& map = *w->map;
    ComponentEntity* barn = Entity(1);
    ComponentEntity* rock = Entity(2);
    w->entities.resources = {rock};
    w->entities.templates[rock] = Template(3);
    w->entities.footprints[barn] = {6, 6, 2, 2};
    map.SetFootprint(barn, CellType::Blocked, 6, 6, 2, 2, "", 0);
    map.SetFootprint(rock, CellType::Blocked, 0, 0, 1, 1, "", 0);
    map.PlanRoadCell(w->Cell(7, 0), 0, 1, nullptr);
    EXPECT_FALSE(map.IsAreaEmpty(5, 5, 50, 50));
    EXPECT_TRUE(map.IsAreaEmpty(-10, 1, 15, 4));
    EXPECT_FALSE(map.IsAreaFreeOfRoads(6, -3, 10, 4));
    EXPECT_FALSE(map.IsAreaFreeOfResources(-2, -2, 3, 3, nullptr));
    EXPECT_FALSE(map.IsAreaFreeOfResources(-2, -2, 3, 3, Template(3)));
    EXPECT_TRUE(map.IsAreaFreeOfResources(-2, -2, 3, 3, Template(4)));
    map.SetAreaOwner(-5, -5, 7, 7, Template(5));
    EXPECT_TRUE(map.AreaHasOwner(1, 1, 1, 1, Template(5)));
    EXPECT_FALSE(map.AreaHasOwner(2, 2, 1, 1, Template(5)));

    Collection::Array<AreaEntry> list;
    list.Append(AreaEntry{0, 0, nullptr});   // already there: collection appends
    map.CollectFootprintEntities(barn, list, false);
    EXPECT_EQ(list.GetCount(), 5);   // a 2 x 2 building is listed once per cell
    map.CollectEntitiesInArea(5, -1, 9, 3, list, true);
    ASSERT_EQ(list.GetCount(), 6);
    EXPECT_EQ(list[5].cell, w->Cell(7, 0));
    EXPECT_EQ(list[5].entity, nullptr);
    map.SortCellsByDistance(list, w->Cell(7, 7));
    EXPECT_EQ(list[0].key, 0);
    EXPECT_EQ(list[list.GetCount() - 1].key, 49 + 49);
    Collection::Array<AreaEntry> none;
    map.CollectFootprintEntities(Entity(9), none, true);
    EXPECT_EQ(none.GetCount(), 0);
}

TEST(MapPlacement, NearestFreeCellAndNeighbourToward) {
    auto w = MakeOpenWorld(16);
    Map& map = *w->map;
    EXPECT_EQ(map.FindNearestFreeCell(w->Cell(8, 8), false, 0), w->Cell(8, 8));
    map.SetFootprint(Entity(1), CellType::Blocked, 8, 8, 1, 1, "", 0);
    EXPECT_EQ(map.FindNearestFreeCell(w->Cell(8, 8), false, 0), w->Cell(7, 7));   // ring 1, first row, first column
    w->ground->normalZ[size_t(w->Cell(7, 7))] = 0.96f;
    EXPECT_EQ(map.FindNearestFreeCell(w->Cell(8, 8), false, 0), w->Cell(8, 7));
    EXPECT_EQ(map.FindNearestFreeCell(w->Cell(8, 8), true, TypeBit(CellType::Open)), w->Cell(7, 7));
    // Every cell within seven rings taken: nothing.
    ASSERT_TRUE(map.SetFootprint(Entity(1), CellType::Blocked, 1, 1, 15, 15, "", 0));
    EXPECT_EQ(map.FindNearestFreeCell(w->Cell(8, 8), false, 0), -1);

    auto v = MakeWorld({".....", ".....", "..^..", ".....", "....."});
    // From the centre toward the far corner (3, 3) is nearest, toward (2, 0) it is (2, 1).
    EXPECT_EQ(v->map->FindNeighbourToward(v->Cell(2, 2), v->Cell(4, 4), CellMask::Walkable), v->Cell(3, 3));
    EXPECT_EQ(v->map->FindNeighbourToward(v->Cell(2, 2), v->Cell(2, 0), CellMask::Walkable), v->Cell(2, 1));
    // Equal distances go to the first examined, column by column: toward the cell itself the four
    // side neighbours tie and (1, 2) comes first.
    EXPECT_EQ(v->map->FindNeighbourToward(v->Cell(2, 2), v->Cell(2, 2), CellMask::Walkable), v->Cell(1, 2));
    EXPECT_EQ(v->map->FindNeighbourToward(v->Cell(0, 0), v->Cell(4, 4), TypeBit(CellType::Steep)), -1);
}

TEST(MapPlacement, RoadPlannedCompletedAndCancelled) {
    auto w = MakeOpenWorld(8);
    Map& map = *w->map;
    int32 cell = w->Cell(3, 3);
    // Plan on a fresh cell: a claim, a job remembering the cell, the planned mark.
    map.PlanRoadCell(cell, 1, 7, nullptr);
    EXPECT_TRUE(map.HasRoad(cell));
    EXPECT_TRUE(map.HasPlannedRoads());
    EXPECT_EQ(map.GetRoadCount(cell), 1);
    EXPECT_EQ(map.GetCell(cell).groundKind, Map::GroundPlannedRoad);
    ASSERT_EQ(w->roads.jobs.size(), 1u);
    EXPECT_EQ(w->roads.jobs[0].level, 255);
    EXPECT_EQ(w->roads.jobs[0].type, CellType::Open);
    // Cancelling restores the cell and reports no road left.
    EXPECT_FALSE(map.CancelPlannedRoad(cell));
    EXPECT_FALSE(map.HasRoad(cell));
    EXPECT_EQ(map.GetRoadCount(cell), 0);
    EXPECT_EQ(map.GetCell(cell).groundKind, 0);
    EXPECT_TRUE(w->roads.jobs.empty());
    EXPECT_FALSE(map.HasPlannedRoads());

    // Plan and complete as grade 1.
    map.PlanRoadCell(cell, 1, 7, nullptr);
    map.CompleteRoadCell(cell, 3, CellType::Road1);
    EXPECT_EQ(map.GetCellType(cell), CellType::Road1);
    EXPECT_EQ(map.GetCell(cell).roadLevel, 1);
    EXPECT_EQ(map.GetCell(cell).groundKind, 3);
    EXPECT_FALSE(map.IsPlannedRoad(cell));
    EXPECT_FALSE(w->ground->vertexWrites.empty());
    w->roads.jobs.clear();   // the job completed
    // The same or a worse grade is ignored; a better grade queues an upgrade without a new claim.
    map.PlanRoadCell(cell, 1, 7, nullptr);
    EXPECT_TRUE(w->roads.jobs.empty());
    map.PlanRoadCell(cell, 0, 9, nullptr);
    ASSERT_EQ(w->roads.jobs.size(), 1u);
    EXPECT_EQ(w->roads.jobs[0].level, 1);
    EXPECT_EQ(map.GetRoadCount(cell), 1);
    // Cancelling the upgrade leaves the built road: true, and the grade-1 road is back.
    EXPECT_TRUE(map.CancelPlannedRoad(cell));
    EXPECT_EQ(map.GetCell(cell).roadLevel, 1);
    EXPECT_EQ(map.GetCellType(cell), CellType::Road1);
    EXPECT_EQ(map.GetCell(cell).groundKind, 3);
    EXPECT_EQ(map.GetRoadCount(cell), 1);
    // Cancelling on a built road changes nothing.
    EXPECT_TRUE(map.CancelPlannedRoad(cell));
    EXPECT_EQ(map.GetCellType(cell), CellType::Road1);
    // Removal.
    map.CompleteRoadCell(cell, 0, CellType::Open);
    EXPECT_FALSE(map.HasRoad(cell));
    EXPECT_EQ(map.GetRoadCount(cell), 0);
    EXPECT_EQ(map.GetCellType(cell), CellType::Open);
}

}  // namespace

namespace {

// The stand bytes a walker reads (type and floor mark) against the plain cells, after random
// type changes, road work, floors laid and taken up (partly off the map), saves and loads, and a
// grid made afresh.
TEST(MapPlacement, StandBytesFollowTheCells) {
    Picking::PickingMesh deck;
    System::String error;
    ASSERT_TRUE(MakeSquareDeck(deck, error)) << error.c_str();

    constexpr int32 Size = 12;
    auto w = MakeWorld({"..~~..rr^^..", "..~~..rr^^..", ",,,,........", "....##..pp..", "............",
                        "..==..ss..ff", "............", "~~~~~~......", "......^^^...", "............",
                        "...rr.......", "............"});
    std::unique_ptr<World> loaded;
    Map* map = w->map.get();
    auto check = [&](const char* when, int32 round) {
        for (int32 cell = 0; cell < Size * Size; ++cell) {
            const MapCell& c = map->GetCell(cell);
            const uint8 stand = map->GetStand(cell);
            ASSERT_EQ(stand & MapGrid::StandTypeMask, c.type) << when << " round " << round << " cell " << cell;
            ASSERT_EQ((stand & MapGrid::StandFloor) != 0, c.meshCount > 0) << when << " round " << round << " cell " << cell;
            ASSERT_EQ(map->GetCellType(cell), c.type) << when << " round " << round << " cell " << cell;
        }
    };
    struct Floor {
        uint32 handle;
        int32 x, y, w, h;
    };
    std::vector<Floor> floors;
    uint32 seed = 12345;
    auto next = [&](uint32 below) {
        seed = seed * 1664525u + 1013904223u;
        return int32((seed >> 8) % below);
    };
    check("made", 0);
    for (int32 round = 0; round < 400; ++round) {
        const int32 cell = next(Size * Size);
        switch (next(7)) {
            case 0:
            case 1: map->SetCellType(cell, uint8(next(MapLimits::HighestCellType + 2))); break;   // one beyond: refused
            case 2: {
                const Floor f{0, next(Size + 2) - 2, next(Size + 2) - 2, 1 + next(4), 1 + next(4)};
                floors.push_back(f);
                floors.back().handle =
                    map->AddPickingMesh(&deck, Math::Transform::FromTranslation(Math::Vector3(0, 0, 1)), f.x, f.y, f.w, f.h);
                break;
            }
            case 3:
                if (!floors.empty()) {
                    const size_t k = size_t(next(uint32(floors.size())));
                    map->RemovePickingMesh(floors[k].handle, floors[k].x, floors[k].y, floors[k].w, floors[k].h);
                    floors.erase(floors.begin() + std::ptrdiff_t(k));
                }
                break;
            case 4: map->PlanRoadCell(cell, uint8(next(2)), 1, nullptr); break;
            case 5:
                if (next(2)) map->CompleteRoadCell(cell, 255, uint8(next(2)));
                else map->CancelPlannedRoad(cell);
                break;
            case 6:
                if (next(8) == 0) {
                    // Saved and read into a fresh map, which the rounds go on with; the floors are
                    // counted in the saved cells, so only their meshes are put back, as a load does.
                    IO::MemoryStream saved;
                    ASSERT_TRUE(map->Serialize(saved));
                    loaded = MakeOpenWorld(4);
                    IO::MemoryStream in(saved.GetBytes());
                    ASSERT_TRUE(loaded->map->Serialize(in));
                    map = loaded->map.get();
                    check("loaded", round);
                    for (Floor& f : floors)
                        f.handle = map->AddPickingMesh(&deck, Math::Transform::FromTranslation(Math::Vector3(0, 0, 1)),
                                                       f.x, f.y, f.w, f.h, false);
                }
                break;
        }
        check("edited", round);
    }
    // A grid made afresh over a map with floors forgets them.
    map->Init(Size);
    floors.clear();
    check("made again", 0);
}

TEST(MapPlacement, BridgeDeckRaisesTheSurface) {
    auto w = MakeWorld({"..~~..", "..~~..", "..~~..", "..~~..", "..~~..", "..~~.."});
    Map& map = *w->map;
    // A flat deck 2 units above the origin, covering the water columns of rows 2 and 3.
    Picking::PickingMesh deck;
    System::String error;
    ASSERT_TRUE(MakeSquareDeck(deck, error)) << error.c_str();
    uint32 handle = map.AddPickingMesh(&deck, Math::Transform::FromTranslation(Math::Vector3(0, 0, 2)), 2, 2, 2, 2);
    EXPECT_EQ(map.GetCell(w->Cell(2, 2)).meshCount, 1);
    Math::Vector3 normal;
    Math::Vector3 top = map.GetSurfacePoint(-0.5f, -0.5f, false, &normal);
    EXPECT_FLOAT_EQ(top.z, 2.0f);
    EXPECT_NEAR(normal.z, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(map.GetSurfacePoint(-0.5f, -0.5f, true).z, -2.0f);
    // Surface refresh writes the deck height into the terrain vertices under the road.
    map.RefreshAreaSurface(2, 2, 2, 2);
    ASSERT_EQ(w->ground->vertexWrites.size(), 1u);
    EXPECT_FLOAT_EQ(w->ground->vertexWrites[0].z, 2.0f);
    map.RemovePickingMesh(handle, 2, 2, 2, 2);
    EXPECT_EQ(map.GetCell(w->Cell(2, 2)).meshCount, 0);
    EXPECT_FLOAT_EQ(map.GetSurfacePoint(-0.5f, -0.5f, false).z, -2.0f);

    // A deck put back after a load: the saved cells are counted already, only the scene needs it.
    handle = map.AddPickingMesh(&deck, Math::Transform::FromTranslation(Math::Vector3(0, 0, 2)), 2, 2, 2, 2);
    IO::MemoryStream saved;
    ASSERT_TRUE(map.Serialize(saved));
    auto v = MakeOpenWorld(4);
    IO::MemoryStream in(saved.GetBytes());
    ASSERT_TRUE(v->map->Serialize(in));
    Map& loaded = *v->map;
    EXPECT_EQ(loaded.GetCell(w->Cell(2, 2)).meshCount, 1);
    uint32 again = loaded.AddPickingMesh(&deck, Math::Transform::FromTranslation(Math::Vector3(0, 0, 2)), 2, 2, 2, 2,
                                         false);
    EXPECT_EQ(loaded.GetCell(w->Cell(2, 2)).meshCount, 1);
    EXPECT_FLOAT_EQ(loaded.GetSurfacePoint(-0.5f, -0.5f, false).z, 2.0f);
    loaded.RemovePickingMesh(again, 2, 2, 2, 2);
    EXPECT_EQ(loaded.GetCell(w->Cell(2, 2)).meshCount, 0);
    map.RemovePickingMesh(handle, 2, 2, 2, 2);
}

}  // namespace

namespace {

// Cancelling a plan on a cell that never had one leaves the ground as it is: a wall stays shut.
TEST(MapPlacement, CancellingNoPlanKeepsAWallShut) {
    auto w = MakeWorld({"..#..", "..#..", "..#..", "..#..", "..#.."});
    Map& map = *w->map;
    for (int32 r = 0; r < 5; ++r) {
        EXPECT_FALSE(map.CancelPlannedRoad(w->Cell(2, r)));
        EXPECT_EQ(map.GetCellType(w->Cell(2, r)), CellType::Blocked) << r;
    }
    EXPECT_FALSE(map.AreConnected(CellMask::Walkable, w->Cell(0, 0), w->Cell(4, 0)));
}

// A type beyond the highest is refused where it enters, so every later save still loads.
TEST(MapPlacement, TypesAboveTheHighestAreRefused) {
    auto w = MakeOpenWorld(4);
    Map& map = *w->map;
    const uint8 bad = MapLimits::HighestCellType + 1;
    EXPECT_FALSE(map.SetCellType(5, bad));
    EXPECT_FALSE(map.SetCellType(5, 255));
    EXPECT_TRUE(map.SetCellType(5, MapLimits::HighestCellType));
    EXPECT_FALSE(map.SetFootprint(Entity(1), bad, 0, 0, 2, 2, "", 0));
    EXPECT_EQ(map.GetOccupant(0), nullptr);
    EXPECT_EQ(map.GetCellType(0), CellType::Open);
    EXPECT_FALSE(map.SetOccupantAndType(Entity(2), 200, 1));
    EXPECT_EQ(map.GetOccupant(1), nullptr);
    map.CompleteRoadCell(2, 0, 99);
    EXPECT_EQ(map.GetCellType(2), CellType::Open);
    IO::MemoryStream out;
    ASSERT_TRUE(map.Serialize(out));
    auto v = MakeOpenWorld(2);
    IO::MemoryStream in(out.GetBytes());
    EXPECT_TRUE(v->map->Serialize(in)) << in.GetError().c_str();
}

}  // namespace
