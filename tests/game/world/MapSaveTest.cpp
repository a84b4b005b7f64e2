#include <gtest/gtest.h>

#include "WorldTestSupport.h"
#include "game/world/PathfindThread.h"
#include "game/world/RegionGraph.h"
#include "io/MemoryStream.h"
#include "picking/PickingMesh.h"

#include <cstring>

using namespace WorldTest;

namespace {

std::unique_ptr<World> LoadInto(const std::vector<uint8>& bytes, std::unique_ptr<World> target, bool* ok,
                                System::String* error = nullptr) {
    IO::MemoryStream in(bytes);
    *ok = target->map->Serialize(in);
    if (error) *error = in.GetError();
    return target;
}

TEST(MapSave, RoundTripRestoresCellsLabelsAndPlannedRoads) {
    auto w = MakeWorld({"..~.....", "..~.....", "..~.....", "..~.....", "..~.....", "..~.....", "..~.....", "..~....."});
    Map& map = *w->map;
    map.SetFootprint(Entity(4), CellType::Blocked, 4, 4, 2, 2, "", 0);
    map.SetZoneCells(Entity(5), 0, 0, 2, 2, "#.|##|", 0);
    map.SetOwner(w->Cell(7, 7), Template(2));
    map.PlanRoadCell(w->Cell(6, 1), 0, 3, nullptr);
    map.PlanRoadCell(w->Cell(7, 1), 1, 3, nullptr);
    map.CompleteRoadCell(w->Cell(7, 1), 9, CellType::Road1);
    map.AddCircleInfluence(3, 6, 6, 1, 2);
    map.AddAreaCount(0, 0, 3, 3, 1);
    map.AdjustFertility(w->Cell(1, 7), -0.5f);
    map.UpdateWalkRegions();
    map.GetRegionGraph()->Refresh();

    IO::MemoryStream out;
    ASSERT_TRUE(map.Serialize(out));
    bool ok = false;
    auto v = LoadInto(out.GetBytes(), MakeOpenWorld(3), &ok);
    ASSERT_TRUE(ok);
    Map& loaded = *v->map;
    ASSERT_EQ(loaded.GetSize(), 8);
    for (int32 cell = 0; cell < 64; ++cell) {
        const MapCell& a = map.GetCell(cell);
        const MapCell& b = loaded.GetCell(cell);
        EXPECT_EQ(a.zone, b.zone) << cell;
        EXPECT_EQ(a.occupant, b.occupant) << cell;
        EXPECT_EQ(a.owner, b.owner) << cell;
        EXPECT_EQ(a.walkRegion, b.walkRegion) << cell;
        EXPECT_EQ(a.type, b.type) << cell;
        EXPECT_EQ(a.roadCount, b.roadCount) << cell;
        EXPECT_EQ(a.roadLevel, b.roadLevel) << cell;
        EXPECT_EQ(a.groundKind, b.groundKind) << cell;
        EXPECT_EQ(a.fertility, b.fertility) << cell;
        EXPECT_EQ(0, std::memcmp(a.influence, b.influence, sizeof a.influence)) << cell;
        EXPECT_EQ(a.regionNode >= 0, b.regionNode >= 0) << cell;   // node ids are rebuilt, not saved
    }
    for (int32 k = 0; k < Map::InfluenceKinds; ++k) EXPECT_EQ(loaded.GetInfluenceTotal(k), map.GetInfluenceTotal(k));
    EXPECT_TRUE(loaded.IsPlannedRoad(w->Cell(6, 1)));
    EXPECT_FALSE(loaded.IsPlannedRoad(w->Cell(7, 1)));
    EXPECT_EQ(loaded.GetPlannedRoadCount(), 1);
    // The loaded map routes around the zone it restored.
    ASSERT_NE(loaded.GetPathfinder(), nullptr);
    EXPECT_EQ(loaded.GetPathfinder()->GetGridByte(w->Cell(0, 0)) & 0x80, 0x80);
}

// A map block written the way older versions wrote it. plannedCell carries a planned grade-0
// road's marks; version 5 blocks end with the planned-road list.
std::vector<uint8> OldBlock(int32 version, int32 size, int32 count, const std::vector<uint8>& types,
                            const std::vector<int32>& occupants, uint8 roadCount = 0, int32 plannedCell = -1,
                            const std::vector<int32>& plannedList = {}) {
    IO::MemoryStream out;
    {
        IO::Serializer s(out, version);
        s.Serialize(size);
        s.Serialize(count);
        for (int32 i = 0; i < int32(types.size()); ++i) {
            int32 zone = 0, occupant = occupants[size_t(i)], owner = 0;
            s.Serialize(zone);
            s.Serialize(occupant);
            s.Serialize(owner);
            uint8 influence[9] = {};
            s.SerializeBytes(influence, 9);
            uint16 walk = 0;
            s.Serialize(walk);
            if (version < 3) s.Serialize(walk);
            uint8 level = i == plannedCell ? 0 : 255, ground = i == plannedCell ? 128 : 0, fertility = 0;
            uint8 type = types[size_t(i)];
            uint8 rc = roadCount;
            int8 mesh = 0;
            s.Serialize(rc);
            s.Serialize(type);
            s.Serialize(level);
            s.Serialize(ground);
            s.Serialize(fertility);
            s.Serialize(mesh);
        }
        int16 total = 0;
        for (int k = 0; k < 9; ++k) s.Serialize(total);
        if (version >= 5) {
            int32 n = int32(plannedList.size());
            s.Serialize(n);
            for (int32 cell : plannedList) s.Serialize(cell);
        }
    }
    return out.GetBytes();
}

TEST(MapSave, VersionOneReclassifiesOpenCellsOnly) {
    auto target = MakeOpenWorld(2);
    // The terrain under the loaded 2 x 2 map: cell 0 water, the rest flat.
    target->ground = std::make_unique<FakeGround>(2);
    target->ground->heights[0] = -2.0f;
    target->ground->heights[1] = -2.0f;
    MapServices services = target->map->GetServices();
    services.ground = target->ground.get();
    target->map->SetServices(services);
    std::vector<uint8> bytes = OldBlock(1, 2, 4, {CellType::Rough, CellType::Blocked, CellType::Rough, CellType::Rough}, {0, 3, 0, 0});
    bool ok = false;
    auto v = LoadInto(bytes, std::move(target), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(v->map->GetCellType(0), CellType::Deep);      // reclassified from the terrain
    EXPECT_EQ(v->map->GetCellType(1), CellType::Blocked);   // occupied: kept
    EXPECT_EQ(v->map->GetCellType(2), CellType::Open);
    EXPECT_EQ(v->map->GetOccupant(1), Entity(2));
}

TEST(MapSave, RoadCountsRepairedOnLoad) {
    std::vector<uint8> bytes = OldBlock(4, 2, 4, {CellType::Road0, CellType::Open, CellType::Open, CellType::Open}, {0, 0, 0, 0}, 255);
    bool ok = false;
    auto v = LoadInto(bytes, MakeOpenWorld(2), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(v->map->GetRoadCount(0), 1);   // a road with no claim gets one
    EXPECT_EQ(v->map->GetRoadCount(1), 0);   // 255 from an old save becomes 0
}

// Blocks from before the planned-road list: a cell still marked as a planned road is planned
// again, so cancelling it restores what it was instead of taking it for a built road.
TEST(MapSave, OlderBlocksRecoverPlannedRoadsFromTheirMarks) {
    std::vector<uint8> bytes = OldBlock(4, 2, 4, {2, 2, 2, 2}, {0, 0, 0, 0}, 1, 3);
    bool ok = false;
    auto v = LoadInto(bytes, MakeOpenWorld(2), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(v->map->GetPlannedRoadCount(), 1);
    EXPECT_TRUE(v->map->IsPlannedRoad(3));
    EXPECT_FALSE(v->map->CancelPlannedRoad(3));
    EXPECT_EQ(v->map->GetCell(3).roadLevel, 255);
    EXPECT_EQ(v->map->GetRoadCount(3), 0);
    EXPECT_FALSE(v->map->HasPlannedRoads());
}

TEST(MapSave, BadBlocksFailWithAMessageAndChangeNothing) {
    struct Case {
        const char* name;
        std::vector<uint8> bytes;
        const char* message;
    };
    std::vector<uint8> good = OldBlock(4, 2, 4, {2, 2, 2, 2}, {0, 0, 0, 0});
    std::vector<uint8> truncated(good.begin(), good.end() - 30);
    std::vector<Case> cases = {
        {"count does not match size", OldBlock(4, 2, 3, {2, 2, 2}, {0, 0, 0}), "does not match"},
        {"size out of range", OldBlock(4, 5000, 0, {}, {}), "out of range"},
        {"negative size", OldBlock(4, -3, 9, std::vector<uint8>(9, 2), std::vector<int32>(9, 0)), "out of range"},
        {"huge count", OldBlock(4, 2048, 2048 * 2048, {}, {}), "do not fit"},
        {"unknown cell type", OldBlock(4, 2, 4, {2, 2, 77, 2}, {0, 0, 0, 0}), "unknown cell type"},
        {"truncated", truncated, ""},
        {"planned road outside the map", OldBlock(5, 2, 4, {2, 2, 2, 2}, {0, 0, 0, 0}, 1, 0, {0, 4}), "outside the map"},
        {"more planned roads than cells", OldBlock(5, 2, 4, {2, 2, 2, 2}, {0, 0, 0, 0}, 1, 0, {0, 1, 2, 3, 0}),
         "planned roads on a map"},
    };
    for (const Case& c : cases) {
        auto w = MakeOpenWorld(4);
        w->map->SetFootprint(Entity(1), CellType::Blocked, 1, 1, 1, 1, "", 0);
        bool ok = true;
        System::String error;
        auto v = LoadInto(c.bytes, std::move(w), &ok, &error);
        EXPECT_FALSE(ok) << c.name;
        EXPECT_NE(error.str().find(c.message), std::string::npos) << c.name << ": " << error.c_str();
        EXPECT_EQ(v->map->GetSize(), 4) << c.name;
        EXPECT_EQ(v->map->GetOccupant(v->Cell(1, 1)), Entity(1)) << c.name;
        EXPECT_NE(v->map->GetPathfinder(), nullptr) << c.name;
    }
}

}  // namespace

namespace {

// A small game on the map: walkers ask for routes every step, walls go up and come down, and
// travel costs are asked for and cached. Returns what the steps read, in order.
struct Traffic {
    std::vector<RouteHandle> pending;
    std::vector<int32> log;
};

void RunSteps(Map& map, Traffic& t, int32 first, int32 count) {
    std::vector<int32> route(256);
    for (int32 step = first; step < first + count; ++step) {
        map.PublishRoutes(System::Time::FromSeconds(1.0 / 60.0));
        for (RouteHandle& h : t.pending)
            if (!h.IsNull() && map.IsPathReady(h)) {
                int32 n = map.TakePath(h, 256, route.data());
                t.log.push_back(n);
                t.log.insert(t.log.end(), route.begin(), route.begin() + n);
            }
        const int32 size = map.GetSize();
        // A wall cell toggles each step; it lies across routes asked for before and after.
        int32 wall = map.CellIndex(8, (step * 3) % size);
        map.SetCellType(wall, map.GetCellType(wall) == CellType::Blocked ? CellType::Open : CellType::Blocked);
        for (int32 k = 0; k < 3; ++k) {
            int32 from = map.CellIndex((step + k) % 6, (step * 5 + k) % size);
            int32 to = map.CellIndex(size - 1 - k, (step * 7 + 3 * k) % size);
            t.pending.push_back(map.RequestPath(CellMask::Walkable, from, to));
            t.log.push_back(map.TravelCost(from, to));
        }
        if (step % 4 == 0) map.UsePathCostProfile(step % 8 == 0 ? ProfileAnimal : ProfileWalk);
    }
}

std::vector<uint8> Save(Map& map) {
    IO::MemoryStream out;
    EXPECT_TRUE(map.Serialize(out)) << out.GetError().c_str();
    return out.GetBytes();
}

// A game saved and loaded mid-way goes on exactly as the one that never stopped: the same routes
// at the same steps (those pending at the save included) and the same travel costs.
TEST(MapSave, ALoadedGameGoesOnAsTheUninterruptedOne) {
    auto a = MakeOpenWorld(16);
    Traffic ta;
    RunSteps(*a->map, ta, 0, 13);
    std::vector<uint8> bytes = Save(*a->map);

    auto b = MakeOpenWorld(5);
    IO::MemoryStream in(bytes);
    ASSERT_TRUE(b->map->Serialize(in)) << in.GetError().c_str();
    Traffic tb;
    tb.pending = ta.pending;   // the walkers' handles come back with their own saved state
    RunSteps(*a->map, ta, 13, 25);
    RunSteps(*b->map, tb, 13, 25);
    std::vector<int32> tail(ta.log.end() - long(tb.log.size()), ta.log.end());
    EXPECT_GT(tb.log.size(), 100u);
    EXPECT_EQ(tail, tb.log);
    // And the two maps now save alike.
    EXPECT_EQ(Save(*a->map), Save(*b->map));
}

// Nothing derived is saved stale: save -> load -> save gives the same bytes, even with walk
// labels and region nodes waiting to be recomputed.
TEST(MapSave, SaveLoadSaveIsByteIdentical) {
    auto w = MakeOpenWorld(16);
    Traffic t;
    RunSteps(*w->map, t, 0, 7);
    for (int32 r = 0; r < 16; ++r) w->map->SetCellType(w->Cell(5, r), CellType::Steep);   // labels now stale
    ASSERT_TRUE(w->map->AreWalkRegionsDirty());
    ASSERT_TRUE(w->map->GetRegionGraph()->IsDirty());
    std::vector<uint8> first = Save(*w->map);
    auto v = MakeOpenWorld(3);
    IO::MemoryStream in(first);
    ASSERT_TRUE(v->map->Serialize(in));
    EXPECT_EQ(Save(*v->map), first);
}

// Loads into a map that has played and loaded before reuse the storage of the travel costs it
// cached: none of those costs may survive into the loaded game, a failed load between them
// included.
TEST(MapSave, RepeatedLoadsOverAPlayedMapGoOnAsTheUninterruptedOne) {
    auto a = MakeOpenWorld(16);
    Traffic ta;
    RunSteps(*a->map, ta, 0, 13);
    const std::vector<uint8> bytes = Save(*a->map);
    const std::vector<RouteHandle> pendingAtSave = ta.pending;

    // What the saved game does next, loaded into a map that never played.
    auto fresh = MakeOpenWorld(16);
    IO::MemoryStream first(bytes);
    ASSERT_TRUE(fresh->map->Serialize(first));
    Traffic expected;
    expected.pending = pendingAtSave;
    RunSteps(*fresh->map, expected, 13, 25);
    const std::vector<uint8> expectedSave = Save(*fresh->map);

    auto b = MakeOpenWorld(16);
    Traffic own;
    RunSteps(*b->map, own, 40, 20);   // other walls, other cached costs
    for (int32 round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        IO::MemoryStream in(bytes);
        ASSERT_TRUE(b->map->Serialize(in)) << in.GetError().c_str();
        if (round == 1) {
            // A damaged load in between fails and leaves the loaded game as it was.
            std::vector<uint8> shortened(bytes.begin(), bytes.end() - 40);
            IO::MemoryStream damaged(shortened);
            EXPECT_FALSE(b->map->Serialize(damaged));
        }
        Traffic tb;
        tb.pending = pendingAtSave;
        RunSteps(*b->map, tb, 13, 25);
        EXPECT_EQ(tb.log, expected.log);
        EXPECT_EQ(Save(*b->map), expectedSave);
    }
}

TEST(MapSave, WithoutAnEntityServiceSavingFails) {
    auto w = MakeOpenWorld(4);
    MapServices services = w->map->GetServices();
    services.entities = nullptr;
    w->map->SetServices(services);
    IO::MemoryStream out;
    EXPECT_FALSE(w->map->Serialize(out));
    EXPECT_NE(out.GetError().str().find("entity service"), std::string::npos) << out.GetError().c_str();
}

// Damaged route parts of a block fail the load and leave the map as it was.
TEST(MapSave, DamagedRouteBlocksChangeNothing) {
    auto w = MakeOpenWorld(8);
    Traffic t;
    RunSteps(*w->map, t, 0, 3);
    std::vector<uint8> bytes = Save(*w->map);
    for (size_t cut : {size_t(8), size_t(40), size_t(200)}) {
        std::vector<uint8> shortened(bytes.begin(), bytes.end() - long(cut));
        auto v = MakeOpenWorld(4);
        v->map->SetFootprint(Entity(1), CellType::Blocked, 1, 1, 1, 1, "", 0);
        IO::MemoryStream in(shortened);
        EXPECT_FALSE(v->map->Serialize(in)) << cut;
        EXPECT_EQ(v->map->GetSize(), 4) << cut;
        EXPECT_EQ(v->map->GetOccupant(v->Cell(1, 1)), Entity(1)) << cut;
        ASSERT_NE(v->map->GetPathfinder(), nullptr);
        RouteHandle h = v->map->RequestPath(CellMask::Walkable, 0, 15);
        EXPECT_TRUE(v->map->WaitForPath(h)) << cut;
    }
}

}  // namespace

namespace {

uint64 Fnv1a(const std::vector<uint8>& bytes) {
    uint64 h = 14695981039346656037ull;
    for (uint8 b : bytes) {
        h ^= b;
        h *= 1099511628211ull;
    }
    return h;
}

// The bytes of a saved map are pinned: a map with every kind of cell state (footprints, zones with
// open cells, owners, planned and finished roads, influence, fertility, floor counts, pending
// routes with the steps' credit, and cached travel costs) must save exactly as it always has.
TEST(MapSave, SavedBytesArePinned) {
    auto w = MakeWorld({"....,~~.........", "....,~~.........", "...r,~~.........", "...r,,,.........",
                        "..^r............", "................", "....####........", "................",
                        "......s.........", "......f.........", "......p.........", "................",
                        "................", "................", "................", "................"});
    Map& map = *w->map;
    w->entities.displaceable.push_back(Entity(9));
    map.SetFootprint(Entity(9), CellType::Slow, 12, 12, 1, 1, "", 0);
    map.SetFootprint(Entity(4), CellType::Blocked, 10, 2, 3, 2, "#_.|##.|", 90);
    map.SetFootprint(Entity(6), CellType::Blocked, 12, 12, 2, 2, "", 0);
    map.SetZoneCells(Entity(5), 1, 9, 3, 2, "#.#|###|", 180);
    map.SetOwner(w->Cell(14, 1), Template(2));
    map.SetAreaOwner(0, 13, 3, 2, Template(3));
    map.PlanRoadCell(w->Cell(8, 5), 0, 3, nullptr);
    map.PlanRoadCell(w->Cell(9, 5), 1, 4, nullptr);
    map.PlanRoadCell(w->Cell(10, 5), 1, 4, nullptr);
    map.CompleteRoadCell(w->Cell(9, 5), 9, CellType::Road1);
    map.CancelPlannedRoad(w->Cell(10, 5));
    map.AddCircleInfluence(1, 6, 6, 3, 2);
    map.AddCircleInfluence(Map::InfluenceFish, 5, 1, 2, 7);
    map.AddAreaCount(0, 0, 4, 4, 1);
    map.AdjustFertility(w->Cell(1, 7), -0.5f);
    map.AdjustFertility(w->Cell(1, 7), 1.5f);
    Picking::PickingMesh deck;
    System::String error;
    ASSERT_TRUE(MakeSquareDeck(deck, error)) << error.c_str();
    map.AddPickingMesh(&deck, Math::Transform::FromTranslation(Math::Vector3(0, 0, 2)), 7, 12, 2, 3);
    Traffic t;
    RunSteps(map, t, 0, 9);

    std::vector<uint8> bytes = Save(map);
    EXPECT_EQ(bytes.size(), 9548u);
    EXPECT_EQ(Fnv1a(bytes), 3893515646986031276ull);
    // The routes and costs handed out on the way are pinned with it.
    std::vector<uint8> log(t.log.size() * sizeof(int32));
    std::memcpy(log.data(), t.log.data(), log.size());
    EXPECT_EQ(Fnv1a(log), 4548444508290237295ull);
}

}  // namespace
