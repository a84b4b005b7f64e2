/*
 * Pins down the numeric conventions of the scalar and vector helpers and the exact bytes that
 * vectors save as. Direction tests fix yaw 0 as +y, with positive yaw turning towards -x and pitch
 * 90 pointing to +z, then check that Heading and Pitch undo FromYawPitch. Serialization tests
 * write through one Serializer into a MemoryStream and read through a second one over a copy of
 * the bytes. Each Serializer sits in its own braces, because it has to be destroyed before the
 * bytes or the failure state are looked at.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "MathTestUtil.h"
#include "io/MemoryStream.h"
#include "io/Serializer.h"
#include "math/Quaternion.h"
#include "math/Scalar.h"
#include "math/Vector2.h"
#include "math/Vector3.h"
#include "math/Vector4.h"

using Math::Quaternion;
using Math::Scalar;
using Math::Vector2;
using Math::Vector3;
using Math::Vector4;

TEST(Scalar, SinCosInDegreesIsExactAtQuarterTurns) {
    struct Case { float degrees, sine, cosine; };
    // Compared with EXPECT_EQ, not a tolerance: the sine of a float pi is about -8.7e-8, so
    // converting 180 to radians and calling std::sin would not pass. 450 is one turn plus 90, and
    // -720 is two turns back.
    const Case cases[] = {
        {0, 0, 1},    {90, 1, 0},    {180, 0, -1}, {270, -1, 0},  {360, 0, 1},
        {-90, -1, 0}, {-180, 0, -1}, {450, 1, 0},  {-720, 0, 1},
    };
    for (const Case& c : cases) {
        float s, co;
        Scalar::SinCos(c.degrees, s, co);
        EXPECT_EQ(s, c.sine) << c.degrees;
        EXPECT_EQ(co, c.cosine) << c.degrees;
    }
    // Covers just over two turns each way in steps that mostly miss the quarter turns, so the
    // angles between them are compared with the standard library.
    for (float d = -725; d < 725; d += 7.3f) {
        float s, co;
        Scalar::SinCos(d, s, co);
        EXPECT_NEAR(s, std::sin(d * Scalar::DegToRad), 1e-5f) << d;
        EXPECT_NEAR(co, std::cos(d * Scalar::DegToRad), 1e-5f) << d;
    }
}

TEST(Vector3, YawPitchDirectionsAndHeading) {
    struct Case { float yaw, pitch; Vector3 direction; };
    // Follows (-sin yaw * cos pitch, cos yaw * cos pitch, sin pitch): yaw 45 gives (-0.707, 0.707,
    // 0).
    const Case cases[] = {
        {0, 0, {0, 1, 0}},   {90, 0, {-1, 0, 0}}, {180, 0, {0, -1, 0}}, {-90, 0, {1, 0, 0}},
        {0, 90, {0, 0, 1}},  {0, -90, {0, 0, -1}}, {45, 0, {-0.70710678f, 0.70710678f, 0}},
    };
    for (const Case& c : cases) EXPECT_TRUE(Near(Vector3::FromYawPitch(c.yaw, c.pitch), c.direction)) << c.yaw;

    // The steps run from -179 to 173, so they stay off the seam at 180, where 180 and -180 name
    // the same heading.
    for (float yaw = -179; yaw <= 180; yaw += 11) {
        Vector3 d = Vector3::FromYawPitch(yaw, 0);
        EXPECT_NEAR(d.Heading(), yaw, 1e-3f) << yaw;
        EXPECT_NEAR((d * 7.5f).Heading(), yaw, 1e-3f) << "heading ignores length";
        EXPECT_NEAR(Vector3::FromYawPitch(yaw, -40).Heading(), yaw, 1e-3f) << "heading ignores pitch";
        EXPECT_NEAR(Vector3::FromYawPitch(yaw, -40).Pitch(), -40, 1e-3f);
    }
    EXPECT_EQ(Vector3().Heading(), 0.0f);
}

TEST(Vector3, ArithmeticCrossAndNormalise) {
    EXPECT_EQ(Vector3(1, 0, 0).Cross(Vector3(0, 1, 0)), Vector3(0, 0, 1));   // right-handed
    EXPECT_EQ(Vector3(1, 2, 3).Dot(Vector3(4, -5, 6)), 12.0f);
    EXPECT_EQ(Vector3(1, 2, 3) + Vector3(1, 1, 1) * 2.0f, Vector3(3, 4, 5));

    Vector3 zero;
    EXPECT_EQ(zero.Normalize(), 0.0f);
    EXPECT_EQ(zero, Vector3());   // no NaN from a zero length
    Vector3 v(3, 0, 4);
    // Normalize works in place and returns the length from before: (3, 0, 4) gives 5 and becomes
    // (0.6, 0, 0.8).
    EXPECT_EQ(v.Normalize(), 5.0f);
    EXPECT_TRUE(Near(v, Vector3(0.6f, 0, 0.8f)));
    EXPECT_EQ(Vector3(3, 4, 12).Length2D(), 5.0f);

    EXPECT_EQ(sizeof(Vector3), 16u);
    EXPECT_EQ(alignof(Vector3), 16u);
}

TEST(Vector2, OrderingIsStrictAndKeysMaps) {
    struct Case { Vector2 a, b; bool less; };
    // x decides and y only breaks ties, so (0, 9) comes before (1, -9). Equal vectors are not less
    // either way, which std::map needs to treat them as one key.
    const Case cases[] = {
        {{0, 0}, {1, 0}, true},   {{1, 0}, {0, 0}, false}, {{0, 1}, {0, 2}, true},
        {{0, 2}, {0, 1}, false},  {{1, 1}, {1, 1}, false}, {{0, 9}, {1, -9}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a < c.b, c.less) << c.a.x << "," << c.a.y;
        EXPECT_EQ(c.b > c.a, c.less);
    }
    std::map<Vector2, int> m;
    m[{1, 2}] = 1;
    m[{1, 2}] = 2;
    m[{2, 1}] = 3;
    EXPECT_EQ(m.size(), 2u);
    EXPECT_EQ(m.begin()->second, 2);

    Vector2 z;
    EXPECT_EQ(z.Normalize(), 0.0f);
    EXPECT_EQ(z, Vector2());
    EXPECT_EQ(Vector2(3, 4).Length(), 5.0f);
    EXPECT_EQ(Vector2(1, 0).Cross(Vector2(0, 1)), 1.0f);
}

// Saves written a float at a time (every save before vectors moved whole) read the same, and a
// vector written whole gives the same bytes; a vector cut short by its block fails the read.
TEST(Vector, SavedVectorsKeepTheirBytesFieldByField) {
    const Vector3 v3(1.5f, -0.1f, 1e-30f);
    const Vector4 v4(0.25f, -0.5f, 0.75f, 3.0f);
    const Quaternion q(0.5f, -0.5f, 0.5f, 0.5f);
    IO::MemoryStream whole, byField;
    {
        IO::Serializer s(whole, 0);
        Vector3 a = v3;
        Vector4 b = v4;
        Quaternion c = q;
        a.Serialize(s, "a");
        b.Serialize(s, "b");
        c.Serialize(s, "c");
    }
    {
        IO::Serializer s(byField, 0);
        // Eleven floats: three of v3, whose w is not saved, then four each of v4 and q. No names
        // are passed here, so equal bytes also show that the names given above are not stored.
        for (float f : {v3.x, v3.y, v3.z, v4.x, v4.y, v4.z, v4.w, q.x, q.y, q.z, q.w}) s.Serialize(f);
    }
    EXPECT_EQ(whole.GetBytes(), byField.GetBytes());

    IO::MemoryStream in(byField.GetBytes());
    // Filled with 9 so that a component the read leaves alone shows up; w is not in the bytes and
    // must still come back as 0.
    Vector3 r3(9, 9, 9);
    r3.w = 9;
    Vector4 r4;
    Quaternion rq;
    {
        IO::Serializer s(in, 0);
        r3.Serialize(s, "a");
        r4.Serialize(s, "b");
        rq.Serialize(s, "c");
    }
    ASSERT_FALSE(in.HasFailed());
    EXPECT_EQ(r3, v3);
    EXPECT_EQ(r3.w, 0.0f);
    EXPECT_EQ(r4, v4);
    EXPECT_TRUE(rq.x == q.x && rq.y == q.y && rq.z == q.z && rq.w == q.w);

    // The saved block holds two floats: the third runs past it.
    IO::MemoryStream shortOut;
    {
        IO::Serializer s(shortOut, 0);
        for (float f : {1.0f, 2.0f}) s.Serialize(f);
    }
    IO::MemoryStream shortIn(shortOut.GetBytes());
    {
        IO::Serializer s(shortIn, 0);
        // Needs 12 bytes where the block has 8.
        Vector3 cut;
        cut.Serialize(s, "a");
    }
    EXPECT_TRUE(shortIn.HasFailed());
    EXPECT_NE(shortIn.GetError().str().find("past the end"), std::string::npos) << shortIn.GetError().c_str();
}

TEST(Vector, SerializeRoundTripIsExact) {
    Vector3 v3(1.5f, -0.1f, 1e-30f);
    Vector2 v2(-3.25f, 7.0f);
    Vector4 v4(0.25f, 0.5f, 0.75f, 1.0f);
    IO::MemoryStream out;
    {
        IO::Serializer s(out, 0);
        v3.Serialize(s, "position");
        v2.Serialize(s, "uv");
        v4.Serialize(s, "blend");
    }
    IO::MemoryStream in(out.GetBytes());
    Vector3 r3;
    Vector2 r2;
    Vector4 r4;
    {
        IO::Serializer s(in, 0);
        r3.Serialize(s, "position");
        r2.Serialize(s, "uv");
        r4.Serialize(s, "blend");
    }
    ASSERT_FALSE(in.HasFailed());
    EXPECT_EQ(r3, v3);
    EXPECT_EQ(r3.w, 0.0f);
    EXPECT_EQ(r2, v2);
    EXPECT_EQ(r4, v4);
}
