#pragma once
// A small deterministic generator (PCG-32: 64-bit state, 32-bit output). The same seed gives
// the same draws on every machine, and Serialize saves the exact position in the sequence.
#include "system/Types.h"

namespace System {

class Random {
public:
    // Each default-constructed generator gets its own seed from a process-wide sequence, so
    // independent generators differ from one another but a run still repeats exactly.
    Random();
    explicit Random(uint64 seed);

    void Seed(uint64 seed);

    // A raw non-negative value, 0 .. 0x7FFFFFFF.
    int32 Rand();
    // 0 .. n-1; 0 when n <= 0.
    int32 Rand(int32 n);
    // a .. b, both ends included (the bounds may come in either order).
    int32 Rand(int32 a, int32 b);
    // -n .. n, both ends included; 0 when n is 0 (a negative n counts as its magnitude).
    int32 RandTol(int32 n);
    // [0, 1).
    float RandFloat();
    // [-1, 1], both ends included.
    float RandFloatTol();

    uint64 GetState() const { return m_state; }
    void SetState(uint64 state) { m_state = state; }

    // Saves or restores the generator's state: a restored generator continues the sequence.
    template <class Serializer>
    void Serialize(Serializer& s, const char* label = nullptr) { s.Serialize(m_state, label); }

    friend bool operator==(const Random& a, const Random& b) { return a.m_state == b.m_state; }

private:
    uint32 Next();
    // Uniform in 0 .. range-1 without modulo bias; range >= 1.
    uint32 Below(uint64 range);

    uint64 m_state = 0;
};

}  // namespace System
