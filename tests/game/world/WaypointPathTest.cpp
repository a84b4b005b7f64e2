#include <gtest/gtest.h>

#include "game/world/WaypointPath.h"
#include "io/MemoryStream.h"
#include "io/Serializer.h"

namespace {

TEST(WaypointPath, AdvanceKeepsOrSkipsAhead) {
    WaypointPath path;
    for (int i = 0; i < 6; ++i) path.Append(Math::Vector3(float(i * 2), 0, 3));
    EXPECT_EQ(path.GetCurrent(), 0);
    // Farther than the arrival radius from the target: unchanged.
    EXPECT_TRUE(path.Advance(Math::Vector3(-5, 0, 0), 3, 1));
    EXPECT_EQ(path.GetCurrent(), 0);
    // Within it: skip every waypoint nearer than the look-ahead (2 and 4 are within 5 of 0.5).
    EXPECT_TRUE(path.Advance(Math::Vector3(0.5f, 0, 0), 5, 1));
    EXPECT_EQ(path.GetCurrent(), 3);
    EXPECT_EQ(path.GetTarget(), Math::Vector3(6, 0, 0));
    EXPECT_TRUE(path.Advance(Math::Vector3(6, 0, 0), 100, 1) == false);
    EXPECT_EQ(path.NearestWaypoint(Math::Vector3(7.2f, 0, 3)), 4);
    EXPECT_EQ(path.WaypointAt(2), Math::Vector3(4, 0, 0));
    WaypointPath empty;
    EXPECT_EQ(empty.NearestWaypoint(Math::Vector3()), 0);
    EXPECT_EQ(empty.GetCurrent(), -1);
}

TEST(WaypointPath, SavedAndRestored) {
    WaypointPath path;
    path.Append(Math::Vector3(1, 2, 3));
    path.Append(Math::Vector3(4, 5, 6));
    path.Advance(Math::Vector3(1, 2, 0), 1, 1);
    IO::MemoryStream out;
    {
        IO::Serializer s(out, 0);
        path.Serialize(s);
    }
    WaypointPath loaded;
    IO::MemoryStream in(out.GetBytes());
    {
        IO::Serializer s(in, 0);
        loaded.Serialize(s);
    }
    EXPECT_EQ(loaded.GetCount(), 2);
    EXPECT_EQ(loaded.GetCurrent(), path.GetCurrent());
    EXPECT_EQ(loaded.GetTarget(), path.GetTarget());
}

// A boat on raised water or a tornado on a hill is as near a waypoint as the map shows it: every
// measure ignores height.
TEST(WaypointPath, MeasuresInTheGroundPlane) {
    WaypointPath path;
    for (int i = 0; i < 4; ++i) path.Append(Math::Vector3(float(i * 4), 0, 0));
    const Math::Vector3 high(0.5f, 0, 50);
    // Within arrival of the target in x, y although far above it.
    EXPECT_TRUE(path.Advance(high, 3, 1));
    EXPECT_EQ(path.GetCurrent(), 1);
    // From the start, the first waypoint 5 away in the plane is (8, 0); measured with the height
    // (4, 0) would already count.
    WaypointPath fresh;
    for (int i = 0; i < 4; ++i) fresh.Append(Math::Vector3(float(i * 4), 0, 0));
    EXPECT_EQ(fresh.NextBeyond(Math::Vector3(0, 0, 20), 5.0f), 2);
    // Nearest: (8, 0) in the plane, though (4, 0) is nearer in space to a point low under it.
    WaypointPath hills;
    hills.Append(Math::Vector3(4, 0, -30));
    hills.Append(Math::Vector3(8, 0, 40));
    EXPECT_EQ(hills.NearestWaypoint(Math::Vector3(7, 0, 40)), 1);
    EXPECT_EQ(hills.NearestWaypoint(Math::Vector3(5, 0, 40)), 0);
}

}  // namespace
