/*
 * Checks the random generator from two sides: that a seed or a saved state fully decides the
 * sequence, and that the draws keep to their ranges. The sequence tests share one helper that
 * mixes the call forms and compare whole vectors of results. The range tests use fixed seeds, so a
 * failure repeats on the next run. Changing how a form consumes the generator's state can break
 * the comparisons even when its own range stays right.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

#include "io/MemoryStream.h"
#include "io/Serializer.h"
#include "system/Random.h"

using System::Random;

namespace {

// A mix of every call form, so a sequence check covers them all.
std::vector<double> Draws(Random& r, int n) {
    std::vector<double> out;
    // Six draws per pass in a fixed order. A double holds any 32-bit integer exactly, so integer
    // and float results can share one vector without loss.
    for (int i = 0; i < n; ++i) {
        out.push_back(r.Rand());
        out.push_back(r.Rand(17));
        out.push_back(r.Rand(-4, 9));
        out.push_back(r.RandTol(3));
        out.push_back(r.RandFloat());
        out.push_back(r.RandFloatTol());
    }
    return out;
}

}  // namespace

TEST(Random, SameSeedGivesSameSequence) {
    Random a(12345), b(12345), c(12346);
    auto da = Draws(a, 500);
    EXPECT_EQ(da, Draws(b, 500));
    EXPECT_NE(da, Draws(c, 500));
}

TEST(Random, ReseedingRestartsTheSequence) {
    Random a(99);
    auto first = Draws(a, 50);
    a.Seed(99);
    EXPECT_EQ(first, Draws(a, 50));
}

// Seeded worlds and saved games depend on this exact sequence; a change here must be deliberate.
TEST(Random, SequenceIsPinned) {
    Random r(42);
    std::vector<int32> got;
    for (int i = 0; i < 5; ++i) got.push_back(r.Rand(1000));
    EXPECT_EQ(got, (std::vector<int32>{761, 418, 448, 266, 959}));
}

TEST(Random, DefaultConstructedGeneratorsAreIndependent) {
    Random a, b;
    EXPECT_NE(Draws(a, 20), Draws(b, 20));
}

TEST(Random, SerializeContinuesTheSequence) {
    Random original(777);
    // Moves the generator 78 draws past its seed, so a restore that merely reseeded would not
    // match.
    Draws(original, 13);

    IO::MemoryStream out;
    {
        IO::Serializer s(out, 1);
        original.Serialize(s, "random");
    }
    ASSERT_FALSE(out.HasFailed());
    // Drawn after the save, so these are the values that the saved state has to produce next.
    auto expected = Draws(original, 200);

    IO::MemoryStream in(out.GetBytes());
    // A different seed from the original, so a match can only come from the loaded state.
    Random restored(1);
    {
        IO::Serializer s(in, 1);
        restored.Serialize(s, "random");
    }
    ASSERT_FALSE(in.HasFailed());
    EXPECT_EQ(Draws(restored, 200), expected);
}

TEST(Random, TruncatedStreamFailsWithoutCrashing) {
    Random original(5);
    IO::MemoryStream out;
    {
        IO::Serializer s(out, 1);
        original.Serialize(s);
    }
    std::vector<uint8> bytes = out.GetBytes();
    // Cuts into the end of the saved state, so the read runs out of bytes part of the way through.
    bytes.resize(bytes.size() - 3);
    IO::MemoryStream in(bytes);
    Random restored(1);
    {
        IO::Serializer s(in, 1);
        restored.Serialize(s);
    }
    EXPECT_TRUE(in.HasFailed());
    restored.Rand(10);   // still usable
}

TEST(Random, EmptyRangesGiveZero) {
    Random r(3);
    // A range of 1 holds only 0, and zero or negative sizes give the same answer. INT_MIN is
    // listed because it has no positive counterpart in 32 bits.
    for (int32 n : {0, -1, -1000, INT_MIN, 1}) {
        for (int i = 0; i < 20; ++i) EXPECT_EQ(r.Rand(n), 0) << "Rand(" << n << ")";
    }
    for (int i = 0; i < 20; ++i) EXPECT_EQ(r.RandTol(0), 0);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(r.Rand(5, 5), 5);
}

TEST(Random, EveryFormStaysInItsRangeAndReachesBothEnds) {
    struct Case {
        const char* form;
        std::function<double(Random&)> draw;
        double lo, hi;
        bool endsReachable;   // small integer ranges must produce both bounds
    };
    // The two-argument form includes both bounds and accepts them in either order. The tolerance
    // form ignores the sign of its argument, so 2 and -2 both span -2 to 2. The upper limit for
    // RandFloat() shuts out 1.0 itself.
    const Case cases[] = {
        {"Rand()", [](Random& r) { return r.Rand(); }, 0, INT_MAX, false},
        {"Rand(6)", [](Random& r) { return r.Rand(6); }, 0, 5, true},
        {"Rand(2)", [](Random& r) { return r.Rand(2); }, 0, 1, true},
        {"Rand(3, 7)", [](Random& r) { return r.Rand(3, 7); }, 3, 7, true},
        {"Rand(7, 3)", [](Random& r) { return r.Rand(7, 3); }, 3, 7, true},
        {"Rand(-2, 2)", [](Random& r) { return r.Rand(-2, 2); }, -2, 2, true},
        {"Rand(INT_MIN, INT_MAX)", [](Random& r) { return r.Rand(INT_MIN, INT_MAX); }, INT_MIN, INT_MAX, false},
        {"RandTol(2)", [](Random& r) { return r.RandTol(2); }, -2, 2, true},
        {"RandTol(-2)", [](Random& r) { return r.RandTol(-2); }, -2, 2, true},
        {"RandTol(0x7FFFFFF)", [](Random& r) { return r.RandTol(0x7FFFFFF); }, -0x7FFFFFF, 0x7FFFFFF, false},
        {"RandTol(INT_MIN)", [](Random& r) { return r.RandTol(INT_MIN); }, INT_MIN, INT_MAX, false},
        {"RandFloat()", [](Random& r) { return r.RandFloat(); }, 0, 0.99999999, false},
        {"RandFloatTol()", [](Random& r) { return r.RandFloatTol(); }, -1, 1, false},
    };
    for (const Case& c : cases) {
        // Each case starts from the same seed, so adding or reordering cases does not change the
        // draws of the others.
        Random r(2024);
        double seenLo = 1e300, seenHi = -1e300;
        for (int i = 0; i < 20000; ++i) {
            double v = c.draw(r);
            ASSERT_GE(v, c.lo) << c.form;
            ASSERT_LE(v, c.hi) << c.form;
            seenLo = std::min(seenLo, v);
            seenHi = std::max(seenHi, v);
        }
        if (c.endsReachable) {
            EXPECT_EQ(seenLo, c.lo) << c.form;
            EXPECT_EQ(seenHi, c.hi) << c.form;
        } else {
            // Wide ranges: the draws must at least spread over most of the range.
            double span = c.hi - c.lo;
            EXPECT_LT(seenLo, c.lo + span * 0.05) << c.form;
            EXPECT_GT(seenHi, c.hi - span * 0.05) << c.form;
        }
    }
}

TEST(Random, SmallRangesAreEvenlySpread) {
    Random r(8);
    for (int32 n : {3, 10, 7919}) {
        std::vector<int> counts(static_cast<size_t>(n), 0);
        // The wide range gets fewer draws per bucket to limit the work: 7919 * 40 is 316760 draws.
        // The limits below use integer division, so with 40 per bucket a count must lie between 14
        // and 119, and with 10000 between 3334 and 29999.
        const int perBucket = n > 100 ? 40 : 10000;
        for (int i = 0; i < n * perBucket; ++i) ++counts[static_cast<size_t>(r.Rand(n))];
        for (int k = 0; k < n; ++k) {
            EXPECT_GT(counts[static_cast<size_t>(k)], perBucket / 3) << "n=" << n << " k=" << k;
            EXPECT_LT(counts[static_cast<size_t>(k)], perBucket * 3) << "n=" << n << " k=" << k;
        }
    }
}
