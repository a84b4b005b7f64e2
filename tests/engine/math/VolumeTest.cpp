/*
 * Checks the bounding volumes: building, turning and intersecting boxes, ray distances, frustum
 * classification in several spaces, and rectangles. Most tests are tables of named cases, so a
 * failure prints which geometric situation broke. Frustums start in camera space and are moved by
 * Transform, each call acting on the result of the one before. The expected values also fix the
 * order of the corners and of the plane bits, which callers can index by.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "io/MemoryStream.h"
#include "io/Serializer.h"
#include "math/Quaternion.h"
#include "math/Transform.h"
#include "volume/Box.h"
#include "volume/Frustum.h"
#include "volume/Rectangle.h"

using Math::Transform;
using Math::Vector3;
using Volume::Box;
using Volume::Frustum;

TEST(Box, ExtendGivesBoundsFromEmpty) {
    // A default box is empty and contains nothing, not even the origin; the first Extend then sets
    // min and max to the same point.
    Box b;
    EXPECT_TRUE(b.IsEmpty());
    EXPECT_FALSE(b.Contains({0, 0, 0}));
    b.Extend({1, -2, 3});
    EXPECT_FALSE(b.IsEmpty());
    EXPECT_EQ(b.min, Vector3(1, -2, 3));
    EXPECT_EQ(b.max, Vector3(1, -2, 3));
    b.Extend({-1, 5, 0});
    EXPECT_EQ(b.min, Vector3(-1, -2, 0));
    EXPECT_EQ(b.max, Vector3(1, 5, 3));
    b.Extend(Box());   // an empty box adds nothing
    EXPECT_EQ(b.max, Vector3(1, 5, 3));

    Box unit({0, 0, 0}, {1, 1, 1});
    // Yaw 90 takes (x, y) to (-y, x). The unit box therefore spans -1 to 0 in x, which the offset
    // of 10 moves to 9 to 10, while y stays 0 to 1.
    Box turned = unit.Transformed(Transform::FromYawPitchOffset(90, 0, {10, 0, 0}));
    EXPECT_TRUE(Near(turned.min, {9, 0, 0}));
    EXPECT_TRUE(Near(turned.max, {10, 1, 1}));
    Vector3 corners[8];
    EXPECT_EQ(unit.GetCorners(corners), 8);
    EXPECT_EQ(corners[0], Vector3(0, 0, 0));
    EXPECT_EQ(corners[7], Vector3(1, 1, 1));
    // The index reads as three bits, a set bit taking the max side: 5 is 101, so x and z are at
    // their max and y, the middle bit, at its min.
    EXPECT_EQ(corners[5], Vector3(1, 0, 1));
}

TEST(Box, IntersectCases) {
    const Box a({0, 0, 0}, {2, 2, 2});
    struct Case { const char* what; Box b; bool hit; };
    // Boxes are closed: sharing the face at x = 2 counts as a hit, while starting at 2.1 does not.
    // An empty box hits nothing, whichever side it is on.
    const Case cases[] = {
        {"overlap", Box({1, 1, 1}, {3, 3, 3}), true},
        {"inside", Box({0.5f, 0.5f, 0.5f}, {1, 1, 1}), true},
        {"encloses", Box({-5, -5, -5}, {5, 5, 5}), true},
        {"touching face", Box({2, 0, 0}, {3, 2, 2}), true},
        {"apart in x", Box({2.1f, 0, 0}, {3, 2, 2}), false},
        {"apart in y", Box({0, -3, 0}, {2, -0.1f, 2}), false},
        {"apart in z", Box({0, 0, 5}, {2, 2, 6}), false},
        {"empty", Box(), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(a.Intersect(c.b), c.hit) << c.what;
        EXPECT_EQ(c.b.Intersect(a), c.hit) << c.what << " (swapped)";
    }
}

TEST(Box, RayCases) {
    const Box box({-1, -1, -1}, {1, 1, 1});
    struct Case { const char* what; Vector3 origin, direction; float maxDistance; bool hit; float distance; };
    // Distances run from the origin to the entry point: from x = -5 to the face at -1 is 4, and an
    // origin inside gives 0. The limit is inclusive, so 4 reaches and 3.9 does not. Along an axis
    // where the direction is 0 there is no crossing to compute, so the hit depends on whether the
    // origin lies between the two faces.
    const Case cases[] = {
        {"head on", {-5, 0, 0}, {1, 0, 0}, 100, true, 4},
        {"from above", {0, 0, 10}, {0, 0, -1}, 100, true, 9},
        {"diagonal", {-3, -3, 0}, Vector3(1, 1, 0).Normalized(), 100, true, 2.8284271f},
        {"origin inside", {0, 0, 0}, {0, 1, 0}, 100, true, 0},
        {"pointing away", {-5, 0, 0}, {-1, 0, 0}, 100, false, 0},
        {"passes beside", {-5, 2, 0}, {1, 0, 0}, 100, false, 0},
        {"parallel inside slab", {-5, 0.5f, 0.5f}, {1, 0, 0}, 100, true, 4},
        {"parallel outside slab", {-5, 0, 1.5f}, {1, 0, 0}, 100, false, 0},
        {"too short", {-5, 0, 0}, {1, 0, 0}, 3.9f, false, 0},
        {"just reaches", {-5, 0, 0}, {1, 0, 0}, 4, true, 4},
        {"grazes an edge", {-5, 1, 0}, {1, 0, 0}, 100, true, 4},
        {"zero direction inside", {0, 0, 0}, {0, 0, 0}, 100, true, 0},
        {"zero direction outside", {5, 0, 0}, {0, 0, 0}, 100, false, 0},
    };
    for (const Case& c : cases) {
        // Compared on hits only; the table's distance of 0 for a miss is a filler. The call after
        // the loop shows that the pointer can be left out.
        float t = -1;
        EXPECT_EQ(box.IntersectRay(c.origin, c.direction, c.maxDistance, &t), c.hit) << c.what;
        if (c.hit) {
            EXPECT_NEAR(t, c.distance, 1e-5f) << c.what;
        }
    }
    EXPECT_FALSE(Box().IntersectRay({0, 0, 0}, {1, 0, 0}, 100));
}

TEST(Box, SerializeRoundTrip) {
    Box b({-1.5f, 2, 3}, {4, 5.25f, 6});
    IO::MemoryStream out;
    {
        IO::Serializer s(out, 0);
        b.Serialize(s, "bounds");
    }
    IO::MemoryStream in(out.GetBytes());
    Box back;
    {
        IO::Serializer s(in, 0);
        back.Serialize(s, "bounds");
    }
    ASSERT_FALSE(in.HasFailed());
    EXPECT_EQ(back, b);
}

TEST(Frustum, PerspectiveBoxTestInCameraSpace) {
    const Frustum f(1, 100, 90, 90);   // camera space: +y ahead, +z up, +x right
    struct Case { const char* what; Box box; int expected; };
    // The result is Outside, or a mask of the planes the box crosses, with 0 meaning wholly
    // inside. The bits run near, far, left, right, bottom, top. At 90 degrees the half-width
    // equals the distance ahead, so at y = 10 the left edge is x = -10 and a box from -12 to -8
    // straddles it.
    const Case cases[] = {
        {"ahead, inside", Box({-1, 10, -1}, {1, 12, 1}), 0},
        {"behind", Box({-1, -12, -1}, {1, -10, 1}), Frustum::Outside},
        {"beyond far", Box({-1, 150, -1}, {1, 160, 1}), Frustum::Outside},
        {"left, outside", Box({-30, 10, -1}, {-20, 12, 1}), Frustum::Outside},
        {"above, outside", Box({-1, 10, 20}, {1, 12, 30}), Frustum::Outside},
        {"across the near plane", Box({-0.1f, 0.5f, -0.1f}, {0.1f, 2, 0.1f}), 1 << 0},
        {"across the far plane", Box({-1, 99, -1}, {1, 101, 1}), 1 << 1},
        {"across the left plane", Box({-12, 10, -1}, {-8, 12, 1}), 1 << 2},
        {"across the right plane", Box({8, 10, -1}, {12, 12, 1}), 1 << 3},
        {"across bottom and top", Box({-1, 10, -20}, {1, 12, 20}), (1 << 4) | (1 << 5)},
        {"empty", Box(), Frustum::Outside},
    };
    for (const Case& c : cases) EXPECT_EQ(f.TestBox(c.box), c.expected) << c.what;
}

TEST(Frustum, MovedIntoWorldSpace) {
    // A camera at (0, 0, 10) facing -x (yaw 90), level.
    Frustum f(1, 100, 60, 40);
    // Yaw 90 turns the camera's +y ahead into world -x, so the box around x = -20 is in view and
    // the one around x = 20 lies behind.
    f.Transform(Transform::FromYawPitchOffset(90, 0, {0, 0, 10}));
    EXPECT_EQ(f.TestBox(Box({-21, -1, 9}, {-19, 1, 11})), 0);
    EXPECT_EQ(f.TestBox(Box({19, -1, 9}, {21, 1, 11})), Frustum::Outside);
    EXPECT_EQ(f.TestBox(Box({-21, 30, 9}, {-19, 32, 11})), Frustum::Outside);
    EXPECT_TRUE(f.Contains({-50, 0, 10}));
    // 30 above the axis at distance 50: even the wider angle of 60 reaches only 50 * tan 30, about
    // 28.9.
    EXPECT_FALSE(f.Contains({-50, 0, 40}));

    // Then into a local space whose origin sits at world (-40, 0, 0): the same box, moved.
    Transform worldToLocal = Transform::FromTranslation({-40, 0, 0}).Inverse();
    f.Transform(worldToLocal);
    // The inverse adds 40 to x, taking the world box from -21..-19 to 19..21. The frustum moved
    // with it, so the answer is still 0.
    EXPECT_EQ(f.TestBox(Box({19, -1, 9}, {21, 1, 11})), 0);

    Vector3 corners[8];
    f.GetCorners(corners);
    EXPECT_NEAR(corners[4].x, -100 + 40, 1e-3f) << "far corners lie at the far distance";
}

TEST(Frustum, OrthographicOverheadView) {
    // An overhead map view: near 0, far 512, a 128-wide square, camera at height 100 looking down.
    Frustum f(0, 512, -64, 64, 64, -64);
    EXPECT_TRUE(f.IsOrthographic());
    // Pitch -90 turns ahead (+y) into -z and up (+z) into +y, so the top of the view is world +y
    // and the ground lies 100 ahead.
    f.Transform(Transform(Math::Quaternion::FromYawPitch(0, -90), {0, 0, 100}));
    EXPECT_EQ(f.TestBox(Box({-10, -10, -1}, {10, 10, 1})), 0);
    EXPECT_EQ(f.TestBox(Box({70, 0, -1}, {80, 10, 1})), Frustum::Outside);
    // Straddles the right edge at x = 64, hence bit 3 alone.
    EXPECT_EQ(f.TestBox(Box({60, -10, -1}, {70, 10, 1})), 1 << 3);
    Vector3 corners[8];
    f.GetCorners(corners);
    EXPECT_TRUE(Near(corners[4 + 0], {-64, -64, 100 - 512}, 1e-3f));   // far, left, bottom
    EXPECT_TRUE(Near(corners[4 + 3], {64, 64, 100 - 512}, 1e-3f));     // far, right, top
}

TEST(Frustum, ScreenDirectionsCornersAndProjection) {
    const Frustum f(2, 512, 71.11f, 40);
    Vector3 corners[8];
    ASSERT_EQ(f.GetCorners(corners), 8);
    // Corners go left-bottom, right-bottom, left-top, right-top, first near and then far from
    // index 4. Screen v grows downwards, so (0, 0) matches corner 2 and (1, 0) matches corner 7,
    // the far one on the same ray as corner 3.
    EXPECT_TRUE(Near(f.GetScreenDirection(0.5f, 0.5f), {0, 1, 0}));
    // Screen (0, 0) is the top-left corner; (1, 1) the bottom-right.
    EXPECT_TRUE(Near(f.GetScreenDirection(0, 0), corners[2].Normalized()));
    EXPECT_TRUE(Near(f.GetScreenDirection(1, 1), corners[1].Normalized()));
    EXPECT_TRUE(Near(f.GetScreenDirection(1, 0), corners[7].Normalized()));
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners[i].y, 2, 1e-5f);
        EXPECT_NEAR(corners[4 + i].y, 512, 1e-3f);
        EXPECT_TRUE(Near(corners[i].Normalized(), corners[4 + i].Normalized()));
    }
    for (float u : {0.0f, 0.3f, 0.9f})
        for (float v : {0.1f, 0.5f, 1.0f}) {
            float pu, pv;
            // The factor 37 shows that distance along the ray does not change the screen position.
            // A point behind the camera has none, and Project returns false for it below.
            ASSERT_TRUE(f.Project(f.GetScreenDirection(u, v) * 37.0f, pu, pv));
            EXPECT_NEAR(pu, u, 1e-5f);
            EXPECT_NEAR(pv, v, 1e-5f);
        }
    float u, v;
    EXPECT_FALSE(f.Project({0, -1, 0}, u, v));

    Math::Matrix p = f.GetProjection();
    // After dividing by w the near plane lands at z = -1 and the far plane at 1; the far right-top
    // corner becomes (1, 1, 1).
    Math::Vector4 nearCentre = p * Math::Vector4(0, 2, 0, 1);
    Math::Vector4 farCorner = p * Math::Vector4(corners[7], 1);
    EXPECT_NEAR(nearCentre.z / nearCentre.w, -1, 1e-5f);
    EXPECT_NEAR(farCorner.x / farCorner.w, 1, 1e-4f);
    EXPECT_NEAR(farCorner.y / farCorner.w, 1, 1e-4f);
    EXPECT_NEAR(farCorner.z / farCorner.w, 1, 1e-4f);
}

TEST(Rectangle, HalfOpenContainmentAndIntersection) {
    // The left and top edges belong to the rectangle, the right and bottom ones do not, so two
    // rectangles sharing just the edge x = 10 do not intersect. The constructor takes edges while
    // FromSize takes a size: (1, 2) sized 3 by 4 ends at (4, 6).
    Volume::Rectangle r(0, 0, 10, 5);
    EXPECT_TRUE(r.Contains(0, 0));
    EXPECT_FALSE(r.Contains(10, 2));
    EXPECT_FALSE(r.Contains(2, 5));
    EXPECT_EQ(r.Intersection({5, 2, 20, 20}), Volume::Rectangle(5, 2, 10, 5));
    EXPECT_TRUE(r.Intersection({10, 0, 20, 5}).IsEmpty());
    EXPECT_FALSE(r.Intersects({10, 0, 20, 5}));
    EXPECT_EQ(Volume::Rectangle::FromSize(1, 2, 3, 4), Volume::Rectangle(1, 2, 4, 6));
}
