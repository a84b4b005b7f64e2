/*
 * Steps a 64-bit state and scrambles its old value into 32 bits per draw, which the other methods
 * shape into ranges and fractions. Equal seeds and equal calls repeat the same sequence.
 */
#include "system/Random.h"

#include <atomic>


namespace System {

namespace {

constexpr uint64 Multiplier = 6364136223846793005ull;
constexpr uint64 Increment = 1442695040888963407ull;

// splitmix64: spreads consecutive default seeds across the state space.
uint64 Mix(uint64 x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

std::atomic<uint64> g_defaultSeeds{0};

}  // namespace

// Default generators differ within a process, but repeat between runs if constructed in the same
// order.
Random::Random() { Seed(Mix(g_defaultSeeds.fetch_add(1, std::memory_order_relaxed) + 0x5EED)); }

Random::Random(uint64 seed) { Seed(seed); }

void Random::Seed(uint64 seed) {
    // Clearing the state makes the sequence depend on the seed alone.
    m_state = 0;
    Next();
    m_state += seed;
    Next();
}

uint32 Random::Next() {
    uint64 old = m_state;
    m_state = old * Multiplier + Increment;
    uint32 xorShifted = uint32(((old >> 18) ^ old) >> 27);
    uint32 rot = uint32(old >> 59);
    // The mask keeps the left shift at 0 when rot is 0; shifting by 32 would be undefined.
    return (xorShifted >> rot) | (xorShifted << ((32 - rot) & 31));
}

uint32 Random::Below(uint64 range) {
    if (range <= 1) return 0;
    if (range > 0xFFFFFFFFull) {   // only Rand(a, b) over the whole int32 span
        uint64 wide = (uint64(Next()) << 32) | Next();
        return uint32(wide % range);
    }
    // Multiply-shift with rejection of the short last bucket.
    uint32 r = uint32(range);
    // This is 2^32 mod r: for r = 10 it is 6, and redrawing low words under 6 leaves every result
    // equally likely.
    uint32 threshold = uint32(-r) % r;
    for (;;) {
        uint64 m = uint64(Next()) * r;
        if (uint32(m) >= threshold) return uint32(m >> 32);
    }
}

int32 Random::Rand() { return int32(Next() >> 1); }

int32 Random::Rand(int32 n) {
    if (n <= 0) return 0;
    return int32(Below(uint64(n)));
}

int32 Random::Rand(int32 a, int32 b) {
    if (b < a) { int32 t = a; a = b; b = t; }
    // Both ends count, so the full int32 span is 2^32 and needs 64 bits.
    uint64 span = uint64(int64(b) - int64(a)) + 1;
    return int32(int64(a) + int64(Below(span)));
}

int32 Random::RandTol(int32 n) {
    int64 m = n < 0 ? -int64(n) : int64(n);
    if (m == 0) return 0;
    // For n = 3, Below(7) gives 0..6, shifted to -3..3.
    return int32(int64(Below(uint64(2 * m + 1))) - m);
}

// A float holds 24 bits exactly, so the result stays below 1.
float Random::RandFloat() { return float(Next() >> 8) * (1.0f / 16777216.0f); }

float Random::RandFloatTol() {
    // 24 bits spread over [-1, 1] so that both ends can come up.
    return float(double(Next() >> 8) * 2.0 / 16777215.0 - 1.0);
}


}  // namespace System
