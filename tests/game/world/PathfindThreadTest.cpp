// Suites here run under ThreadSanitizer as well (their names contain "Thread").
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "WorldTestSupport.h"
#include "game/world/PathfindThread.h"

using namespace WorldTest;

namespace {

void FillOpen(PathfindThread& thread, int32 size) {
    PathSearch& search = thread.GetSearchForSetup();
    for (int32 i = 0; i < size * size; ++i) search.SetType(i, CellType::Open);
    thread.SetAllowedTypes(CellMask::Walkable);
    thread.SetSearchFlags(true, false, false);
}

TEST(PathfindThread, SerialsAndNullHandles) {
    PathfindThread thread(8);
    FillOpen(thread, 8);
    RouteHandle a = thread.RequestPath(0, 7);
    RouteHandle b = thread.RequestPath(0, 9);
    EXPECT_NE(a.serial, b.serial);
    EXPECT_NE(a.slot, b.slot);
    thread.SetNextSerial(-1);
    RouteHandle c = thread.RequestPath(0, 1);
    RouteHandle d = thread.RequestPath(0, 2);
    EXPECT_EQ(c.serial, -1);
    EXPECT_EQ(d.serial, 1);   // 0 is never handed out
    thread.PublishResults();
    RouteHandle none;
    EXPECT_FALSE(thread.IsPathReady(none));
    int32 out[8];
    EXPECT_EQ(thread.TakePath(none, out, 8), 0);
    EXPECT_TRUE(none.IsNull());
    // A taken handle is nulled; a copy of it no longer reads ready.
    RouteHandle copy = a;
    EXPECT_EQ(thread.TakePath(a, out, 8), 8);
    EXPECT_TRUE(a.IsNull());
    EXPECT_FALSE(thread.IsPathReady(copy));
    // A released slot is reused, and the old handle never matches it.
    thread.ReleaseSlot(b);
    RouteHandle e = thread.RequestPath(0, 3);
    EXPECT_TRUE(e.slot == copy.slot || e.slot == b.slot);
    thread.PublishResults();
    EXPECT_FALSE(thread.IsPathReady(b));
    EXPECT_FALSE(thread.IsPathReady(copy));
    EXPECT_TRUE(thread.IsPathReady(e));
    thread.Stop();
}

TEST(PathfindThread, RoutesBecomeReadableAtTheNextStep) {
    PathfindThread thread(400);
    FillOpen(thread, 400);
    RouteHandle h = thread.RequestPath(0, 299);
    thread.Stop();   // the search is surely done now, and still not readable
    EXPECT_FALSE(thread.IsPathReady(h));
    EXPECT_EQ(thread.PathLength(h), 0);
    thread.PublishResults();
    ASSERT_TRUE(thread.IsPathReady(h));
    EXPECT_EQ(thread.PathLength(h), 300);
    std::vector<int32> out(256, -1);
    EXPECT_EQ(thread.TakePath(h, out.data(), 256), 256);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[255], 255);
    EXPECT_EQ(thread.GetSlotCount(), 1);
}

// Taking a route early gives nothing, however far the worker got: what a step reads must not
// depend on the worker's speed. The slot is freed all the same.
TEST(PathfindThread, TakingARouteBeforeItIsPublishedReadsEmpty) {
    PathfindThread thread(16);
    FillOpen(thread, 16);
    RouteHandle h = thread.RequestPath(0, 15);
    thread.Stop();   // searched, not published
    int32 out[32];
    EXPECT_EQ(thread.TakePath(h, out, 32), 0);
    EXPECT_TRUE(h.IsNull());
    RouteHandle next = thread.RequestPath(0, 15);
    EXPECT_EQ(next.slot, 0);
    thread.PublishResults();
    EXPECT_EQ(thread.TakePath(next, out, 32), 16);
    EXPECT_EQ(thread.GetSlotCount(), 1);
}

TEST(PathfindThread, StopRunsEveryQueuedCommand) {
    PathfindThread thread(8);
    for (int32 i = 0; i < 5; ++i) thread.SetCellType(i, CellType::Blocked);
    thread.Stop();
    for (int32 i = 0; i < 5; ++i) EXPECT_EQ(thread.GetSearchForSetup().GetGridByte(i), CellType::Blocked);
    EXPECT_FALSE(thread.IsRunning());
}

TEST(PathfindThread, RepeatedSettingsPostNothing) {
    PathfindThread thread(8);
    int32 before = thread.GetPostedCount();
    thread.SetAllowedTypes(0xE1F);
    thread.SetAllowedTypes(0xE1F);
    thread.SetTypeCost(2, 4);
    thread.SetTypeCost(2, 4);
    thread.SetSearchFlags(true, false, false);
    thread.SetSearchFlags(true, false, false);
    EXPECT_EQ(thread.GetPostedCount() - before, 3);
    thread.SetCellType(3, 2);
    thread.SetCellType(3, 2);   // grid changes always go
    EXPECT_EQ(thread.GetPostedCount() - before, 5);
    thread.Stop();
}

TEST(PathfindThread, SynchronousModeRunsOnTheCaller) {
    PathfindThread thread(16);
    FillOpen(thread, 16);
    ASSERT_TRUE(thread.SetSynchronous(true));
    thread.SetCellType(5, CellType::Blocked);
    EXPECT_EQ(thread.GetSearchForSetup().GetGridByte(5), CellType::Blocked);
    RouteHandle h = thread.RequestPath(0, 15);
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_FALSE(thread.IsPathReady(h));   // still readable only from the next step
    thread.PublishResults();
    EXPECT_TRUE(thread.IsPathReady(h));
    int32 out[32];
    EXPECT_EQ(thread.FindPathBlocking(0, 15 * 16, CellMask::Walkable, out, 32), 16);
}

// Many requests per step from the main thread while the worker searches: some given up before
// they finish, some after; every route read back must be the one its request asked for.
TEST(PathfindThreadStress, RequestsCancellationsAndSlotReuse) {
    const int32 size = 48;
    PathfindThread thread(size);
    PathSearch reference(size);
    std::mt19937 rng(11);
    std::vector<uint8> types(size_t(size) * size);
    for (auto& t : types) t = (rng() % 5 == 0) ? CellType::Blocked : CellType::Open;
    for (int32 i = 0; i < size * size; ++i) {
        thread.GetSearchForSetup().SetType(i, types[size_t(i)]);
        reference.SetType(i, types[size_t(i)]);
    }
    thread.SetAllowedTypes(CellMask::Walkable);
    thread.SetSearchFlags(true, false, false);
    reference.SetAllowedTypes(CellMask::Walkable);
    reference.SetSwitches(true, false, false);

    struct Pending {
        RouteHandle handle;
        int32 start, goal;
    };
    std::vector<Pending> pending;
    std::vector<int32> out(size_t(size) * size), expected(size_t(size) * size);
    int32 read = 0;
    for (int step = 0; step < 60; ++step) {
        thread.PublishResults();
        // Read what is ready; give up on a few others.
        for (size_t i = 0; i < pending.size();) {
            Pending& p = pending[i];
            if (thread.IsPathReady(p.handle)) {
                int32 n = thread.TakePath(p.handle, out.data(), int32(out.size()));
                int32 m = reference.FindPath(p.start, p.goal, expected.data(), int32(expected.size()));
                ASSERT_EQ(n, m);
                for (int32 k = 0; k < n; ++k) ASSERT_EQ(out[size_t(k)], expected[size_t(k)]);
                ++read;
                pending.erase(pending.begin() + long(i));
            } else if (rng() % 4 == 0) {
                thread.ReleaseSlot(p.handle);
                pending.erase(pending.begin() + long(i));
            } else {
                ++i;
            }
        }
        for (int k = 0; k < 12; ++k) {
            int32 a = int32(rng() % uint32(size * size)), b = int32(rng() % uint32(size * size));
            RouteHandle h = thread.RequestPath(a, b);
            if (rng() % 5 == 0) {
                thread.ReleaseSlot(h);   // abandoned at once, maybe while the worker searches it
                continue;
            }
            pending.push_back({h, a, b});
        }
    }
    thread.PublishResults();
    for (Pending& p : pending) EXPECT_TRUE(thread.IsPathReady(p.handle));
    EXPECT_GT(read, 300);
    // Slots are reused: far fewer than the 720 requests made.
    EXPECT_LT(thread.GetSlotCount(), 120);
    thread.Stop();
}

// A post that lands just as the worker finds its queue empty must still be served.
TEST(PathfindThreadStress, NoLostWakeUp) {
    PathfindThread thread(16);
    FillOpen(thread, 16);
    int32 out[64];
    for (int i = 0; i < 400; ++i) {
        thread.SetCellType(i % 200 + 20, CellType::Open);
        RouteHandle h = thread.RequestPath(0, 255);
        thread.PublishResults();
        ASSERT_TRUE(thread.IsPathReady(h)) << i;
        ASSERT_EQ(thread.TakePath(h, out, 64), 16);
        ASSERT_EQ(thread.FindPathBlocking(0, 15, CellMask::Walkable, out, 64), 16);
    }
    thread.Stop();
}

TEST(MapRoutesThread, RequestsThroughTheMap) {
    auto w = MakeWorld({"....~....",
                        "....~....",
                        "....~....",
                        "....~....",
                        "....~....",
                        "....~....",
                        "....~....",
                        "....~....",
                        "....~...."});
    Map& map = *w->map;
    PathfindThread* thread = map.GetPathfinder();
    ASSERT_NE(thread, nullptr);
    // Another island: refused at once, nothing posted.
    int32 posted = thread->GetPostedCount();
    RouteHandle none = map.RequestPath(CellMask::Walkable, w->Cell(0, 0), w->Cell(8, 0));
    EXPECT_TRUE(none.IsNull());
    EXPECT_EQ(thread->GetPostedCount(), posted);
    // A boat mask does not look at walk regions; both water types join the allowed mask.
    RouteHandle boat = map.RequestPath(CellMask::Boats, w->Cell(4, 0), w->Cell(4, 8));
    EXPECT_FALSE(boat.IsNull());
    EXPECT_EQ(thread->GetLastAllowedTypes(), CellMask::Boats);
    // A walker leaving a building cell may step off it for this request only.
    map.SetFootprint(Entity(1), CellType::Blocked, 0, 4, 1, 1, "", 0);
    RouteHandle out = map.RequestPath(CellMask::Walkable, w->Cell(0, 4), w->Cell(3, 4));
    EXPECT_EQ(thread->GetLastAllowedTypes(), CellMask::Walkable | TypeBit(CellType::Blocked));
    map.RequestPath(CellMask::Walkable, w->Cell(0, 0), w->Cell(3, 4));
    EXPECT_EQ(thread->GetLastAllowedTypes(), CellMask::Walkable);
    map.UpdatePathCostCache(System::Time::Zero());
    ASSERT_TRUE(map.IsPathReady(out));
    EXPECT_EQ(map.TakePath(out, 16, nullptr), 4);
    ASSERT_TRUE(map.IsPathReady(boat));
    EXPECT_EQ(map.TakePath(boat, 16, nullptr), 9);
}

TEST(MapRoutesThread, RoadAndWaterSearchesLeaveTheWalkingProfile) {
    auto w = MakeWorld({".........",
                        ".........",
                        "..sssss..",
                        "..sssss..",
                        "..sssss..",
                        "..sssss..",
                        "..sssss..",
                        ".........",
                        "~~~~~~~~~"});
    Map& map = *w->map;
    int32 a = w->Cell(0, 4), b = w->Cell(8, 4);
    RouteHandle before = map.RequestPath(CellMask::Walkable, a, b);
    map.UpdatePathCostCache(System::Time::Zero());
    std::vector<int32> walked(64);
    int32 n = map.TakePath(before, 64, walked.data());
    walked.resize(size_t(n));

    std::vector<int32> road(64);
    // Uniform costs, four-way, around the slow ground (no road across type 3).
    EXPECT_EQ(map.FindRoadRoute(0xFF7, a, b, road.data(), false, false), 15);
    std::vector<int32> water(64);
    EXPECT_EQ(map.FindWaterRoute(w->Cell(0, 8), w->Cell(8, 8), water.data()), 9);

    PathfindThread* thread = map.GetPathfinder();
    const int32 walk[11] = {3, 3, 4, 8, 16, 16, 16, 16, 16, 3, 4};
    for (int32 t = 0; t < 11; ++t) EXPECT_EQ(thread->GetLastTypeCost(t), walk[t]) << t;
    EXPECT_TRUE(thread->GetLastDiagonal());
    RouteHandle after = map.RequestPath(CellMask::Walkable, a, b);
    map.UpdatePathCostCache(System::Time::Zero());
    std::vector<int32> again(64);
    again.resize(size_t(map.TakePath(after, 64, again.data())));
    EXPECT_EQ(again, walked);
    EXPECT_GT(walked.size(), 9u);   // the walk goes around the slow ground
}

TEST(MapRoutesThread, ApplyingAProfileTwicePostsOnce) {
    auto w = MakeOpenWorld(8);
    Map& map = *w->map;
    map.UsePathCostProfile(ProfileAnimal);
    int32 posted = map.GetPathfinder()->GetPostedCount();
    map.UsePathCostProfile(ProfileAnimal);
    map.UsePathCostProfile(17);
    EXPECT_EQ(map.GetPathfinder()->GetPostedCount(), posted);
}

}  // namespace
