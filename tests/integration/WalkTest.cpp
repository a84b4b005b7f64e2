// A walker asks the map for a route around a building, reads it at the next step, and is carried
// along it by the root motion of its walk animation, as a character is in the game.
#include <algorithm>
#include <cmath>

#include "Fixture.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/world/MapLimits.h"

using namespace Integration;

namespace {

constexpr int32 kWalk = 1;   // in integration/Looks.rsc:moves, one unit a second

// Distance from p to the segment a-b on the ground plane.
float DistanceToSegment(const Math::Vector3& p, const Math::Vector3& a, const Math::Vector3& b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length2 = dx * dx + dy * dy;
    float t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const float ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

// The yaw (degrees) that turns the model's forward axis (+y) toward the direction.
float YawToward(const Math::Vector3& from, const Math::Vector3& to) {
    return std::atan2(-(to.x - from.x), to.y - from.y) * 180.0f / 3.14159265f;
}

TEST_F(IntegrationTest, WalkerFollowsItsRouteByRootMotion) {
    Session session;
    // A wall of a building across the straight line from the walker to its goal.
    ASSERT_NE(session.Place(kWorkshop, 15, 10, 3, 2), nullptr);
    ASSERT_NE(session.Place(kWorkshop, 15, 12, 3, 2), nullptr);
    ASSERT_NE(session.Place(kWorkshop, 15, 14, 3, 2), nullptr);
    const int32 from = session.map.CellIndex(12, 12), to = session.map.CellIndex(20, 12);
    ComponentEntity* walker = session.Spawn(kWalker, from);
    ASSERT_NE(walker, nullptr);
    auto* model = walker->GetComponent<ModelComponent>();
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->IsInScene());

    // Asked for now, readable from the step the latency names on.
    RouteHandle handle = session.map.RequestPath(CellMask::Walkable, from, to);
    ASSERT_FALSE(handle.IsNull());
    for (int32 i = 1; i < MapLimits::RouteLatencySteps; ++i) {
        session.Step(kStep);
        ASSERT_FALSE(session.map.IsPathReady(handle)) << i;
    }
    session.Step(kStep);
    ASSERT_TRUE(session.map.IsPathReady(handle));
    std::vector<int32> route(128);
    route.resize(static_cast<size_t>(session.map.TakePath(handle, 128, route.data())));
    ASSERT_GE(route.size(), 9u);
    EXPECT_EQ(route.front(), from);
    EXPECT_EQ(route.back(), to);
    for (int32 cell : route) EXPECT_EQ(session.map.GetOccupant(cell), nullptr) << cell;
    // Around the wall: somewhere the route leaves the walker's row.
    bool detour = false;
    for (int32 cell : route) detour |= cell / session.map.GetSize() != 12;
    EXPECT_TRUE(detour);

    // Walk: each step the animation carries the model forward; the walker turns it toward the
    // next cell of the route and moves it by what the step gave.
    model->PlayAnimation(kWalk, 0, 0, 1.0f);
    size_t next = 1;
    float travelled = 0;
    const int32 steps = 60;
    for (int32 i = 0; i < steps && next < route.size(); ++i) {
        const Math::Vector3 position = model->transform.GetTranslation();
        const Math::Vector3 target = session.CellCentre(route[next]);
        model->SetPositionYaw(position, YawToward(position, target));
        session.Step(kStep);
        const Math::Vector3 offset = model->meshInstance.RootAnimationOffset();
        ASSERT_NEAR(offset.y, 0.05f, 1e-4f) << i;   // a twentieth of a second at one unit a second
        Math::Vector3 moved = position + model->transform.Rotate(offset);
        const Math::Vector3 left = target - position;
        const float remaining = std::sqrt(left.x * left.x + left.y * left.y);
        if (remaining <= offset.y) {
            moved = target;
            ++next;
        }
        model->SetPositionYaw(moved, model->yaw);
        travelled += offset.y;
        // Always on the route's line, and the drawn instance goes with the model.
        EXPECT_LT(DistanceToSegment(moved, session.CellCentre(route[next - 1]),
                                    session.CellCentre(route[std::min(next, route.size() - 1)])),
                  1e-3f)
            << i;
        EXPECT_EQ(model->meshInstance.GetNodeToWorld(0).GetTranslation(), moved) << i;
    }
    EXPECT_NEAR(travelled, steps * 0.05f, 1e-3f);
    EXPECT_GT(next, 2u);   // a few cells along
    const int32 reached = session.map.CellIndexAt(model->transform.GetTranslation());
    EXPECT_NE(std::find(route.begin(), route.end(), reached), route.end());
    EXPECT_TRUE(model->meshInstance.IsAnimating());
}

}  // namespace
