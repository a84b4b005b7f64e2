// The road tool's search runs on the calling thread: it must answer while citizens' routes are
// queued, and a game that used it must save the same bytes as one that did not.
#include <gtest/gtest.h>

#include <vector>

#include "WorldTestSupport.h"
#include "game/world/MapRoutes.h"
#include "game/world/PathfindThread.h"
#include "io/MemoryStream.h"

using namespace WorldTest;

namespace {

std::vector<uint8> SaveRoutes(Map& map) {
    IO::MemoryStream stream;
    EXPECT_TRUE(map.GetRoutes().Serialize(stream));
    return stream.GetBytes();
}

TEST(RoadSearch, AnswersAtOnceAndLeavesTheQueuedRoutesAndTheSaveAsTheyWere) {
    auto w = MakeWorld({"........",
                        "........",
                        "..####..",
                        "..#..#..",
                        "..####..",
                        "........",
                        "........",
                        "........"});
    Map& map = *w->map;
    // Citizens' routes waiting in the queue, not yet due.
    RouteHandle walk = map.RequestPath(CellMask::Walkable, w->Cell(0, 0), w->Cell(7, 7));
    RouteHandle other = map.RequestPath(CellMask::Walkable, w->Cell(7, 0), w->Cell(0, 7));
    PathfindThread* thread = map.GetPathfinder();
    const int32 serial = thread->GetNextSerial();
    const int32 live = thread->CountLiveSlots();
    const int32 posted = thread->GetPostedCount();
    const std::vector<uint8> before = SaveRoutes(map);

    std::vector<int32> road(64);
    RouteFlags fourWay;
    fourWay.diagonal = false;
    fourWay.respectBlocked = true;
    const int32 n = map.FindRoadRoute(0xA17, w->Cell(0, 3), w->Cell(7, 3), road.data(), fourWay);
    EXPECT_EQ(n, 12) << "around the blocked square, four-way";
    EXPECT_EQ(road[0], w->Cell(0, 3));
    EXPECT_EQ(road[size_t(n - 1)], w->Cell(7, 3));

    EXPECT_EQ(thread->GetNextSerial(), serial);
    EXPECT_EQ(thread->CountLiveSlots(), live);
    EXPECT_EQ(thread->GetPostedCount(), posted);
    EXPECT_EQ(SaveRoutes(map), before);
    EXPECT_FALSE(map.IsPathReady(walk)) << "the queued routes are still due later";
    map.ReleasePath(walk);
    map.ReleasePath(other);
}

TEST(RoadSearch, FollowsTheGridAfterItsFirstSearch) {
    auto w = MakeOpenWorld(8);
    Map& map = *w->map;
    std::vector<int32> road(64);
    RouteFlags fourWay;
    fourWay.diagonal = false;
    const int32 a = w->Cell(0, 4), b = w->Cell(7, 4);
    EXPECT_EQ(map.FindRoadRoute(0xA17, a, b, road.data(), fourWay), 8);
    // A wall across the row, and then a structure claiming the gap left in it.
    for (int32 row = 0; row < 8; ++row)
        if (row != 6) map.SetCellType(w->Cell(4, row), CellType::Blocked);
    EXPECT_EQ(map.FindRoadRoute(0xA17, a, b, road.data(), fourWay), 12);
    fourWay.respectBlocked = true;
    map.SetZone(w->Cell(4, 6), reinterpret_cast<ComponentEntity*>(&w->entities));
    EXPECT_EQ(map.FindRoadRoute(0xA17, a, b, road.data(), fourWay), 0);
    fourWay.respectBlocked = false;
    EXPECT_EQ(map.FindRoadRoute(0xA17, a, b, road.data(), fourWay), 12) << "the preview crosses claims";
    map.SetZone(w->Cell(4, 6), nullptr);
}

}  // namespace
