#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "utility/PerlinNoise.h"

using Utility::PerlinNoise;

namespace {

struct Params { float persistence, octaves; int32 seedB, seedA; };

// The parameter pairs the terrain and climate use, plus out-of-range ones.
const Params kParams[] = {
    {0.25f, 4.0f, 17, -3},   {0.5f, 5.0f, 0xFFFFFF, -0xFFFFFF}, {0.25f, 5.0f, 0, 0},
    {1.0f, 8.0f, 123, 456},  {2.0f, 3.0f, 9, 9},                {0.5f, 0.0f, 1, 2},
    {-0.5f, 4.0f, 5, 6},     {0.5f, 100.0f, 7, 8},
};

}  // namespace

TEST(PerlinNoise, SameParametersSameField) {
    for (const Params& p : kParams) {
        PerlinNoise a(p.persistence, p.octaves, p.seedB, p.seedA);
        PerlinNoise b(p.persistence, p.octaves, p.seedB, p.seedA);
        for (int i = 0; i < 200; ++i) {
            float x = i * 0.173f - 9, y = i * -0.291f + 4;
            ASSERT_EQ(a.Generate(x, y), b.Generate(x, y));
        }
    }
}

TEST(PerlinNoise, SeedsChangeTheField) {
    PerlinNoise base(0.25f, 4, 1, 2), otherB(0.25f, 4, 3, 2), otherA(0.25f, 4, 1, 3), swapped(0.25f, 4, 2, 1);
    int differB = 0, differA = 0, differSwapped = 0;
    for (int i = 0; i < 100; ++i) {
        float x = i * 0.37f, y = i * 0.11f;
        differB += base.Generate(x, y) != otherB.Generate(x, y);
        differA += base.Generate(x, y) != otherA.Generate(x, y);
        differSwapped += base.Generate(x, y) != swapped.Generate(x, y);
    }
    EXPECT_GT(differB, 90);
    EXPECT_GT(differA, 90);
    EXPECT_GT(differSwapped, 90);
}

TEST(PerlinNoise, StaysWithinRangeAndUsesIt) {
    for (const Params& p : kParams) {
        PerlinNoise n(p.persistence, p.octaves, p.seedB, p.seedA);
        float lo = 1, hi = -1;
        double sum = 0;
        int count = 0;
        for (int i = 0; i < 120; ++i)
            for (int j = 0; j < 120; ++j) {
                float v = n.Generate(i * 0.137f - 8, j * 0.119f + 3);
                ASSERT_GE(v, -1.0f);
                ASSERT_LE(v, 1.0f);
                lo = std::min(lo, v);
                hi = std::max(hi, v);
                sum += v;
                ++count;
            }
        EXPECT_LT(lo, -0.25f) << p.persistence << "/" << p.octaves;
        EXPECT_GT(hi, 0.25f) << p.persistence << "/" << p.octaves;
        EXPECT_NEAR(sum / count, 0.0, 0.2) << "centred on zero";
    }
    // Far from the origin and at odd inputs it stays finite and in range.
    PerlinNoise n(0.5f, 5, 1, 2);
    for (float x : {1e6f, -1e6f, 3e9f, 1e30f, -1e30f}) {
        float v = n.Generate(x, x * 0.5f);
        EXPECT_TRUE(v >= -1 && v <= 1) << x;
    }
    EXPECT_EQ(n.Generate(std::numeric_limits<float>::quiet_NaN(), 0), 0.0f);
    EXPECT_EQ(n.Generate(0, std::numeric_limits<float>::infinity()), 0.0f);
    // Where a higher octave's coordinate passes the float range, and where the amplitudes do
    // (their sum is then no number), the noise is 0 rather than not a number.
    for (float x : {3e38f, -3e38f}) {
        EXPECT_EQ(n.Generate(x, 1.5f), 0.0f) << x;
        EXPECT_EQ(n.Generate(1.5f, x), 0.0f) << x;
    }
    PerlinNoise wild(1e30f, 4, 1, 2);
    for (int i = 0; i < 50; ++i) {
        const float v = wild.Generate(i * 0.37f, i * 0.11f);
        EXPECT_TRUE(v >= -1 && v <= 1) << v;
    }
}

TEST(PerlinNoise, IsSmooth) {
    // Neighbouring samples differ by at most a bounded slope; no jumps at lattice lines.
    PerlinNoise n(0.25f, 4, 11, 22);
    const float h = 1e-3f;
    float worst = 0;
    for (int i = 0; i < 4000; ++i) {
        float x = i * 0.0071f - 10, y = i * 0.0033f + 1;
        float v = n.Generate(x, y);
        worst = std::max(worst, std::fabs(n.Generate(x + h, y) - v));
        worst = std::max(worst, std::fabs(n.Generate(x, y + h) - v));
    }
    EXPECT_LT(worst, 0.02f);
    EXPECT_GT(worst, 0.0f);
    // Across whole-unit lattice lines as well.
    for (int k = -5; k <= 5; ++k)
        EXPECT_LT(std::fabs(n.Generate(k - h, 0.3f) - n.Generate(k + h, 0.3f)), 0.04f) << k;
}

// A row gives exactly what point by point gives, bit for bit, including far out, negative and
// non-finite inputs. Rows are worked four cells at a time where the inputs allow: every start
// offset puts the odd inputs in each lane, and the inputs around each noise's limit for that
// (2^22 over its highest frequency) land on both sides of it.
TEST(PerlinNoise, RowMatchesPointByPoint) {
    const Utility::PerlinNoise noises[] = {Utility::PerlinNoise(0.5f, 5.0f, 11, 22), Utility::PerlinNoise(0.25f, 4.0f, -7, 3),
                                           Utility::PerlinNoise(0.6f, 1.0f, 0, 0), Utility::PerlinNoise(2.0f, 16.0f, 5, 9),
                                           Utility::PerlinNoise(1e30f, 4.0f, 1, 2)};
    std::vector<float> xs;
    for (int i = -40; i < 300; ++i) xs.push_back(float(i) * 0.37f);
    xs.insert(xs.end(), {0.0f, -0.0f, 1e9f, -3e7f, std::numeric_limits<float>::infinity(), std::nanf("")});
    xs.insert(xs.end(), {-0.5f, -1e-7f, 1e-40f, -1e-40f, 255.999f, 256.0f, -256.0f, 127.99f, 128.0f, -128.0f, 262143.9f,
                         262144.0f, -262144.0f, 4194303.0f, 4194304.0f, -4194304.0f, 3e38f});
    for (int i = 0; i < 64; ++i) xs.push_back(float(i) * -1.7f + 0.03f);
    const float ys[] = {0.0f, -0.0f, -5.25f, 123.4f, 2e8f, std::numeric_limits<float>::quiet_NaN()};
    std::vector<float> row(xs.size());
    for (const Utility::PerlinNoise& noise : noises)
        for (float y : ys)
            for (size_t start = 0; start < 4; ++start) {
                const int count = int(xs.size() - start);
                noise.GenerateRow(xs.data() + start, count, y, row.data());
                for (size_t k = 0; k < size_t(count); ++k) {
                    const float point = noise.Generate(xs[start + k], y);
                    ASSERT_EQ(std::memcmp(&row[k], &point, sizeof(float)), 0)
                        << "x " << xs[start + k] << " y " << y << " start " << start;
                }
            }
}
