#include "utility/PerlinNoise.h"

#include <cmath>

#include "system/Random.h"

namespace Utility {

namespace {

float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Eight unit gradient directions, as (x sign, y sign, scale): x, -x, y, -y and the four
// diagonals scaled by sqrt(1/2). A table rather than a switch: the hash is random, so a branch
// per corner is mispredicted half the time. Products with 1, -1 and 0 are exact and the sums
// round as the written-out cases would, so the values are the same bit for bit (up to the
// sign of a zero, which the octave sum drops).
struct Direction {
    float x, y, scale;
};
constexpr float Diagonal = 0.70710678f;
constexpr Direction Directions[8] = {{1, 0, 1},         {-1, 0, 1},        {0, 1, 1},          {0, -1, 1},
                                     {1, 1, Diagonal}, {1, -1, Diagonal}, {-1, 1, Diagonal}, {-1, -1, Diagonal}};

float Gradient(uint8 hash, float x, float y) {
    const Direction& d = Directions[hash & 7];
    return d.scale * (d.x * x + d.y * y);
}

}  // namespace

PerlinNoise::PerlinNoise(float persistence, float octaves, int32 seedB, int32 seedA) : m_persistence(persistence) {
    int count = std::isfinite(octaves) ? static_cast<int>(std::lround(octaves)) : 1;
    m_octaves = count < 1 ? 1 : (count > MaxOctaves ? MaxOctaves : count);
    System::Random random((uint64(uint32(seedA)) << 32) | uint32(seedB));
    for (int i = 0; i < 256; ++i) m_perm[i] = uint8(i);
    for (int i = 255; i > 0; --i) {
        int j = random.Rand(i + 1);
        uint8 t = m_perm[i];
        m_perm[i] = m_perm[j];
        m_perm[j] = t;
    }
    for (int i = 0; i < 256; ++i) m_perm[256 + i] = m_perm[i];
    // Each octave sits at its own offset so that lattice points of the octaves do not line up.
    for (int i = 0; i < MaxOctaves; ++i) {
        m_offsetX[i] = random.RandFloat() * 256.0f;
        m_offsetY[i] = random.RandFloat() * 256.0f;
    }
    float sum = 0, amplitude = 1;
    for (int i = 0; i < m_octaves; ++i) {
        sum += std::fabs(amplitude);
        amplitude *= persistence;
    }
    m_scale = sum > 0 && std::isfinite(sum) ? 1.0f / sum : 0.0f;
}

float PerlinNoise::Octave(int octave, float x, float y) const {
    x += m_offsetX[octave];
    y += m_offsetY[octave];
    float fx = std::floor(x), fy = std::floor(y);
    // Wrapped into 0..255 without an integer conversion that could overflow far out.
    int ix = static_cast<int>(fx - 256.0f * std::floor(fx / 256.0f)) & 255;
    int iy = static_cast<int>(fy - 256.0f * std::floor(fy / 256.0f)) & 255;
    x -= fx;
    y -= fy;
    float u = Fade(x), v = Fade(y);
    int a = m_perm[ix] + iy, b = m_perm[ix + 1] + iy;
    float n00 = Gradient(m_perm[a], x, y);
    float n10 = Gradient(m_perm[b], x - 1, y);
    float n01 = Gradient(m_perm[a + 1], x, y - 1);
    float n11 = Gradient(m_perm[b + 1], x - 1, y - 1);
    // A unit-gradient 2D field peaks at sqrt(1/2); scale it to reach about 1.
    return Lerp(Lerp(n00, n10, u), Lerp(n01, n11, u), v) * 1.41421356f;
}

void PerlinNoise::GenerateRow(const float* xs, int count, float y, float* out) const {
    for (int k = 0; k < count; ++k) out[k] = 0;
    if (!std::isfinite(y)) return;
    float amplitude = 1, frequency = 1;
    for (int i = 0; i < m_octaves; ++i) {
        // Octave's steps for y, as it takes them.
        float oy = y * frequency + m_offsetY[i];
        const float fy = std::floor(oy);
        const int iy = static_cast<int>(fy - 256.0f * std::floor(fy / 256.0f)) & 255;
        oy -= fy;
        const float v = Fade(oy);
        for (int k = 0; k < count; ++k) {
            if (!std::isfinite(xs[k])) continue;
            float x = xs[k] * frequency + m_offsetX[i];
            const float fx = std::floor(x);
            const int ix = static_cast<int>(fx - 256.0f * std::floor(fx / 256.0f)) & 255;
            x -= fx;
            const float u = Fade(x);
            const int a = m_perm[ix] + iy, b = m_perm[ix + 1] + iy;
            const float n00 = Gradient(m_perm[a], x, oy);
            const float n10 = Gradient(m_perm[b], x - 1, oy);
            const float n01 = Gradient(m_perm[a + 1], x, oy - 1);
            const float n11 = Gradient(m_perm[b + 1], x - 1, oy - 1);
            out[k] += Lerp(Lerp(n00, n10, u), Lerp(n01, n11, u), v) * 1.41421356f * amplitude;
        }
        amplitude *= m_persistence;
        frequency *= 2;
    }
    for (int k = 0; k < count; ++k) {
        if (!std::isfinite(xs[k])) {
            out[k] = 0;
            continue;
        }
        const float r = out[k] * m_scale;
        out[k] = r < -1 ? -1 : (r > 1 ? 1 : r);
    }
}

float PerlinNoise::Generate(float x, float y) const {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0;
    float total = 0, amplitude = 1, frequency = 1;
    for (int i = 0; i < m_octaves; ++i) {
        total += Octave(i, x * frequency, y * frequency) * amplitude;
        amplitude *= m_persistence;
        frequency *= 2;
    }
    float r = total * m_scale;
    return r < -1 ? -1 : (r > 1 ? 1 : r);
}

}  // namespace Utility
