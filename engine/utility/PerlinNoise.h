#pragma once
// Smooth 2D gradient noise summed over octaves. The same parameters and seeds give the same
// field on every run; Generate stays within -1..1, and gives 0 at a point that is not finite or
// so far out that an octave's coordinate passes the float range.
#include "system/Types.h"

namespace Utility {

class PerlinNoise {
public:
    static constexpr int MaxOctaves = 16;

    // persistence: amplitude factor from one octave to the next (each doubles the frequency).
    // octaves: how many are summed (rounded, at least 1, at most MaxOctaves).
    PerlinNoise(float persistence, float octaves, int32 seedB, int32 seedA);

    // The noise at (x, y); the first octave has features about one unit apart.
    float Generate(float x, float y) const;
    // Generate(xs[k], y) into out[k] for k < count, the same values bit for bit; the y half of
    // each octave is worked out once for the row, and the cells four at a time where SSE2 is.
    void GenerateRow(const float* xs, int count, float y, float* out) const;

private:
    float Octave(int octave, float x, float y) const;

    float m_persistence;
    int m_octaves;
    float m_scale;         // 1 / the sum of the octave amplitudes
    float m_vectorLimit;   // the largest |x| GenerateRow takes four at a time
    uint8 m_perm[512];
    float m_offsetX[MaxOctaves];
    float m_offsetY[MaxOctaves];
};

}  // namespace Utility
