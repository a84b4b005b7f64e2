/*
 * Checks placements against points worked out by hand and checks the types against each other:
 * Transform with Quaternion, Matrix and Transform2, and Transform3 for scaled placements. Angles
 * are in degrees, and with no rotation x is right, y is forward and z is up. Positive yaw turns
 * forward towards -x and positive pitch raises it. In a product of transforms the left factor acts
 * first. Near and EXPECT_NEAR allow for rounding in computed results.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "io/MemoryStream.h"
#include "io/Serializer.h"
#include "math/Matrix.h"
#include "math/Quaternion.h"
#include "math/Scalar.h"
#include "math/Transform.h"
#include "math/Transform2.h"
#include "math/Transform3.h"

using Math::Matrix;
using Math::Quaternion;
using Math::Transform;
using Math::Transform2;
using Math::Transform3;
using Math::Vector2;
using Math::Vector3;
using Math::Vector4;

namespace {

// A spread of placements, including pitched and off-origin ones.
std::vector<Transform> Samples() {
    // Starts with the identity; the pitch of -80 comes close to looking straight down, and the
    // last one has a fractional angle with a small offset.
    return {Transform(),
            Transform::FromYawPitchOffset(90, 0, {10, 0, 0}),
            Transform::FromYawPitchOffset(-37, 25, {1, -2, 3}),
            Transform::FromYawPitchOffset(200, -80, {-50, 40, 7}),
            Transform::FromYawPitchOffset(13.5f, 0, {0.25f, 0.5f, 0})};
}

::testing::AssertionResult NearTransform(const Transform& a, const Transform& b, float tolerance = 1e-5f) {
    // The three axes are compared before the translation. On a mismatch Near runs a second time to
    // give the text, to which the number of the axis is added.
    for (int i = 0; i < 3; ++i)
        if (!Near(a.GetAxis(i), b.GetAxis(i), tolerance)) return Near(a.GetAxis(i), b.GetAxis(i), tolerance) << " axis " << i;
    return Near(a.GetTranslation(), b.GetTranslation(), tolerance);
}

}  // namespace

TEST(Transform, YawPitchOffsetPlacesPoints) {
    struct Case { float yaw, pitch; Vector3 offset, point, expected; };
    // Pitch acts before yaw, and the offset comes last. In the fourth row forward (0, 1, 0) turns
    // to (-1, 0, 0), and adding (10, 0, 0) gives (9, 0, 0). In the last row pitch leaves the right
    // axis alone and yaw then turns it to (0, 1, 0); the other order would point it down.
    const Case cases[] = {
        {0, 0, {0, 0, 0}, {1, 2, 3}, {1, 2, 3}},
        {0, 0, {5, 6, 7}, {1, 2, 3}, {6, 8, 10}},
        {90, 0, {10, 0, 0}, {0, 1, 0}, {9, 0, 0}},      // forward turns to -x
        {90, 0, {10, 0, 0}, {1, 0, 0}, {10, 1, 0}},     // right turns to +y
        {180, 0, {0, 0, 0}, {1, 2, 3}, {-1, -2, 3}},
        {-90, 0, {0, 0, 0}, {0, 1, 0}, {1, 0, 0}},
        {0, 90, {0, 0, 0}, {0, 1, 0}, {0, 0, 1}},       // pitched up: forward points up
        {0, -90, {0, 0, 100}, {0, 0, 1}, {0, 1, 100}},  // looking down: up turns to +y
        {90, -90, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}},     // the right axis stays level
    };
    for (const Case& c : cases) {
        Transform t = Transform::FromYawPitchOffset(c.yaw, c.pitch, c.offset);
        EXPECT_TRUE(Near(t.Apply(c.point), c.expected)) << c.yaw << "/" << c.pitch;
        EXPECT_TRUE(Near(t.Rotate(c.point), c.expected - c.offset)) << "Rotate ignores the offset";
        // Compared exactly, since the offset is only stored and not computed with.
        EXPECT_EQ(t.GetTranslation(), c.offset);
    }
    // Axis 1 is forward and must match the direction made from the same two angles. Axis 0 is
    // right, and its z stays at zero because yaw and pitch bring in no roll.
    for (float yaw = -180; yaw < 180; yaw += 17)
        for (float pitch = -80; pitch <= 80; pitch += 20) {
            Transform t = Transform::FromYawPitchOffset(yaw, pitch, {});
            EXPECT_TRUE(Near(t.GetAxis(1), Vector3::FromYawPitch(yaw, pitch)));
            EXPECT_NEAR(t.GetAxis(0).z, 0.0f, 1e-6f) << "right axis level";
        }
}

TEST(Transform, ProductReadsLocalThenParent) {
    // An attachment point one unit to the right of a model turned to face -x at (5, 5, 0).
    Transform local = Transform::FromYawPitchOffset(0, 0, {1, 0, 0});
    Transform model = Transform::FromYawPitchOffset(90, 0, {5, 5, 0});
    // The model's yaw turns the local (1, 0, 0) to (0, 1, 0), and its offset (5, 5, 0) makes that
    // (5, 6, 0).
    EXPECT_TRUE(Near((local * model).GetTranslation(), Vector3(5, 6, 0)));

    const Vector3 p(0.5f, -2, 3);
    // Goes through all 25 ordered pairs, so a product in the wrong order would show. The tolerance
    // is wider because offsets of up to 50 bring larger rounding errors.
    for (const Transform& a : Samples())
        for (const Transform& b : Samples()) EXPECT_TRUE(Near((a * b).Apply(p), b.Apply(a.Apply(p)), 1e-3f));

    // A point's heading, turned by its model: the headings add.
    for (float modelYaw : {0.0f, 90.0f, -45.0f, 170.0f})
        for (float pointYaw : {0.0f, 30.0f, -120.0f}) {
            Transform t = Transform::FromYawPitchOffset(modelYaw, 0, {3, 4, 0});
            float heading = t.Rotate(Vector3::FromYawPitch(pointYaw, 0)).Heading();
            // The heading may differ from the sum by a full turn, such as -160 against 170 + 30 =
            // 200. Wrapping the difference of -360 gives 0.
            EXPECT_NEAR(Math::Scalar::WrapDegrees(heading - (modelYaw + pointYaw)), 0.0f, 1e-3f);
        }
}

TEST(Transform, InverseUndoesThePlacement) {
    const Vector3 points[] = {{0, 0, 0}, {1, 2, 3}, {-40, 17, 0.5f}};
    for (const Transform& t : Samples()) {
        Transform inv = t.Inverse();
        // The inverse must cancel the placement from either side, as the two products are worked
        // out in different orders.
        EXPECT_TRUE(NearTransform(t * inv, Transform()));
        EXPECT_TRUE(NearTransform(inv * t, Transform()));
        for (const Vector3& p : points) {
            EXPECT_TRUE(Near(inv.Apply(t.Apply(p)), p, 1e-4f));
            // InverseApply has to give the same point as building the inverse and applying it.
            EXPECT_TRUE(Near(t.InverseApply(t.Apply(p)), p, 1e-4f));
        }
    }
}

TEST(Transform, LookAtMatchesTheOrbitCamera) {
    // Camera from a look-at point, yaw, pitch and distance, as the game's orbit camera builds it.
    const Vector3 lookAt(12, -8, 0);
    for (float yaw : {0.0f, 45.0f, 180.0f, -100.0f})
        for (float pitch : {-40.0f, -10.0f, -85.0f}) {
            // Steps back 25 units from the target against the view direction, so looking from the
            // eye to the target gives the same yaw and pitch again.
            Vector3 eye = lookAt - Vector3::FromYawPitch(yaw, pitch) * 25.0f;
            Transform camera = Transform::FromLookAt(eye, lookAt);
            EXPECT_TRUE(NearTransform(camera, Transform::FromYawPitchOffset(yaw, pitch, eye), 1e-4f)) << yaw << "/" << pitch;
            EXPECT_NEAR(camera.GetAxis(0).z, 0.0f, 1e-6f);
        }
    // Straight down: still a proper frame, no NaN.
    Transform down = Transform::FromLookAt({0, 0, 10}, {0, 0, 0});
    // Forward is parallel to the z axis here, so a cross product of the two is zero and gives no
    // right axis. Only forward is fixed; the other two axes need unit length and a right angle
    // between them, whatever way they face.
    EXPECT_TRUE(Near(down.GetAxis(1), Vector3(0, 0, -1)));
    EXPECT_NEAR(down.GetAxis(0).Length(), 1.0f, 1e-6f);
    EXPECT_NEAR(down.GetAxis(2).Length(), 1.0f, 1e-6f);
    EXPECT_NEAR(down.GetAxis(0).Dot(down.GetAxis(2)), 0.0f, 1e-6f);
    // Eye on the target: identity rotation rather than garbage.
    EXPECT_TRUE(NearTransform(Transform::FromLookAt({1, 1, 1}, {1, 1, 1}), Transform::FromTranslation({1, 1, 1})));
}

TEST(Transform, SerializeRoundTripIsBitExact) {
    Transform t = Transform::FromYawPitchOffset(33.3f, -12.1f, {1.1f, 2.2f, 3.3f});
    IO::MemoryStream out;
    {
        IO::Serializer s(out, 0);
        t.Serialize(s, "transform");
    }
    IO::MemoryStream in(out.GetBytes());
    // Starts at another place, so a read that did nothing would fail the comparison.
    Transform back = Transform::FromTranslation({9, 9, 9});
    {
        IO::Serializer s(in, 0);
        back.Serialize(s, "transform");
    }
    ASSERT_FALSE(in.HasFailed());
    // Exact equality, with no tolerance, because the binary form stores the floats and does not
    // rebuild them from angles.
    EXPECT_EQ(back, t);
}

TEST(Quaternion, AgreesWithTransformRotations) {
    // The pitch range includes -90 and 90, where forward points straight down or up.
    for (float yaw = -180; yaw < 180; yaw += 23)
        for (float pitch = -90; pitch <= 90; pitch += 30) {
            Quaternion q = Quaternion::FromYawPitch(yaw, pitch);
            Transform t = Transform::FromYawPitchOffset(yaw, pitch, {});
            Vector3 ax, ay, az;
            q.ToAxes(ax, ay, az);
            EXPECT_TRUE(Near(ax, t.GetAxis(0))) << yaw << "/" << pitch;
            EXPECT_TRUE(Near(ay, t.GetAxis(1)));
            EXPECT_TRUE(Near(az, t.GetAxis(2)));
            EXPECT_TRUE(Near(q.Rotate({1, 2, 3}), t.Rotate({1, 2, 3}), 1e-4f));
            Quaternion back = t.GetRotation();
            // q and -q stand for the same rotation, so the dot product may be 1 or -1 and only its
            // size counts.
            EXPECT_NEAR(std::fabs(back.Dot(q)), 1.0f, 1e-5f);
        }
    // Looking straight down from yaw 0: right stays +x and the top of the view is +y.
    Transform overhead(Quaternion::FromYawPitch(0, -90), {0, 0, 100});
    EXPECT_TRUE(Near(overhead.GetAxis(0), {1, 0, 0}));
    EXPECT_TRUE(Near(overhead.GetAxis(1), {0, 0, -1}));
    EXPECT_TRUE(Near(overhead.GetAxis(2), {0, 1, 0}));

    Quaternion a = Quaternion::FromAxisAngle({0, 0, 1}, 30), b = Quaternion::FromAxisAngle({0, 0, 1}, 60);
    // Both turns are about z, so they add up: 30 + 60 = 90. Halfway between them, the Slerp below
    // gives 45.
    EXPECT_TRUE(Near((a * b).Rotate({0, 1, 0}), Vector3::FromYawPitch(90, 0)));
    EXPECT_TRUE(Near(Quaternion::Slerp(a, b, 0.5f).Rotate({0, 1, 0}), Vector3::FromYawPitch(45, 0)));
}

TEST(Matrix, InverseAndVectorProduct) {
    for (const Transform& t : Samples()) {
        Matrix m = t.ToMatrix();
        Matrix inv;
        ASSERT_TRUE(m.Inverse(inv));
        Matrix i = m * inv;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) EXPECT_NEAR(i.m[r][c], r == c ? 1.0f : 0.0f, 1e-4f);
        Vector3 p(3, -1, 2);
        EXPECT_TRUE(Near(m.TransformPoint(p), t.Apply(p), 1e-4f));
        // With w at 1 the translation takes part in the product, so the result must match
        // TransformPoint.
        Vector4 h = m * Vector4(p, 1);
        EXPECT_TRUE(Near(h.XYZ(), t.Apply(p), 1e-4f));
        // A placement has no perspective part, so w comes through as exactly 1.
        EXPECT_EQ(h.w, 1.0f);
        EXPECT_TRUE(Near(inv.TransformPoint(t.Apply(p)), p, 1e-4f));
    }
    Matrix singular;
    singular.m[2][2] = 0;
    Matrix untouched;
    // Marks the matrix so that any write to it by the failed inversion can be seen.
    untouched.m[0][1] = 5;
    Matrix out = untouched;
    // The two forms handle a matrix without an inverse differently: Inverse returns false and
    // leaves its argument alone, while Inverted returns the identity.
    EXPECT_FALSE(singular.Inverse(out));
    EXPECT_EQ(out, untouched);
    EXPECT_EQ(singular.Inverted(), Matrix::Identity());
}

TEST(Transform3, ScaledPlacementsInvertAndCompose) {
    // A different factor for each axis makes a mix-up of axes visible. The point (1, 1, 1) is
    // scaled to (2, 3, 4) before place moves it.
    Transform3 scale = Transform3::FromScale({2, 3, 4});
    Transform3 place(Transform::FromYawPitchOffset(30, 10, {1, 2, 3}));
    Transform3 both = scale * place;
    Vector3 p(1, 1, 1);
    EXPECT_TRUE(Near(both.Apply(p), place.Apply({2, 3, 4})));
    EXPECT_TRUE(Near(both.Inverse().Apply(both.Apply(p)), p, 1e-4f));
    EXPECT_TRUE(Near(Transform3().Apply(p), p));
    // Scaling y to 0 loses that coordinate, so there is nothing to invert and the point comes back
    // unchanged.
    Transform3 flat = Transform3::FromScale({1, 0, 1});
    EXPECT_TRUE(Near(flat.Inverse().Apply(p), p)) << "singular falls back to identity";
}

TEST(Transform2, AgreesWithTheGroundPlaneOfTransform) {
    for (float yaw : {0.0f, 90.0f, -30.0f, 135.0f}) {
        // The same yaw and offset in two and three dimensions; with pitch and z at 0 the points
        // stay in the ground plane and x and y must agree.
        Transform2 t2 = Transform2::FromYawOffset(yaw, {2, -1});
        Transform t3 = Transform::FromYawPitchOffset(yaw, 0, {2, -1, 0});
        for (Vector2 p : {Vector2(1, 0), Vector2(0, 1), Vector2(-3, 5)}) {
            Vector2 a = t2.Apply(p);
            Vector3 b = t3.Apply({p.x, p.y, 0});
            EXPECT_NEAR(a.x, b.x, 1e-5f);
            EXPECT_NEAR(a.y, b.y, 1e-5f);
            Vector2 back = t2.Inverse().Apply(a);
            EXPECT_NEAR(back.x, p.x, 1e-5f);
            EXPECT_NEAR(back.y, p.y, 1e-5f);
        }
    }
    Transform2 a = Transform2::FromYawOffset(90, {1, 0}), b = Transform2::FromYawOffset(90, {0, 0});
    // First a turns (1, 0) to (0, 1) and shifts it to (1, 1), then b turns that to (-1, 1). With b
    // first the result would be (0, 0), so this fixes the order of the product.
    Vector2 r = (a * b).Apply({1, 0});
    EXPECT_NEAR(r.x, -1, 1e-6f);
    EXPECT_NEAR(r.y, 1, 1e-6f);
}
