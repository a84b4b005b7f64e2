#include "utility/PerlinNoise.h"

#include <bit>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The scaled sum kept within -1..1; a sum that is not a number (an amplitude past the float
// range) gives 0.
float Clamp(float total, float scale) {
    const float r = total * scale;
    return r < -1 ? -1 : (r > 1 ? 1 : (r == r ? r : 0));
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
    // |x| below this keeps every octave's x * frequency + offset under 2^23, where a float's
    // floor is exact by truncation.
    m_vectorLimit = std::ldexp(1.0f, 22 - (m_octaves - 1));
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

namespace {

// An octave's steps for the y of a row, as Octave takes them.
struct RowOctave {
    float frequency, amplitude, offsetX;
    float y, y1, v;   // y within its lattice cell, y - 1, and its fade
    int iy;
};

#if defined(__SSE2__)
// floor for |x| < 2^23: truncation, a step down for negative fractions, and x's sign, which
// keeps floor(-0) = -0 as std::floor has it.
__m128 Floor(__m128 x) {
    const __m128 truncated = _mm_cvtepi32_ps(_mm_cvttps_epi32(x));
    const __m128 stepped = _mm_sub_ps(truncated, _mm_and_ps(_mm_cmpgt_ps(truncated, x), _mm_set1_ps(1.0f)));
    return _mm_or_ps(stepped, _mm_and_ps(x, _mm_set1_ps(-0.0f)));
}

__m128 Fade(__m128 t) {
    const __m128 inner = _mm_add_ps(_mm_mul_ps(t, _mm_sub_ps(_mm_mul_ps(t, _mm_set1_ps(6.0f)), _mm_set1_ps(15.0f))),
                                    _mm_set1_ps(10.0f));
    return _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(t, t), t), inner);
}

// p[0] | p[1] << 8: two neighbouring table entries in one read (SSE2 machines are little-endian).
uint32 PairAt(const uint8* p) {
    static_assert(std::endian::native == std::endian::little);
    uint16 pair;
    std::memcpy(&pair, p, sizeof(pair));
    return pair;
}

__m128 Lerp(__m128 a, __m128 b, __m128 t) { return _mm_add_ps(a, _mm_mul_ps(_mm_sub_ps(b, a), t)); }

__m128 Select(__m128 mask, __m128 a, __m128 b) { return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b)); }

// Gradient of the table for hashes in bits 0-2 of each lane (higher bits are ignored): sign
// flips and a sum instead of products with 1, -1 and 0. Those products are exact, so the values
// match but for the sign of a zero, which no lerp or octave sum lets through.
__m128 Gradient(__m128i hash, __m128 x, __m128 y) {
    const __m128 sign0 = _mm_castsi128_ps(_mm_slli_epi32(hash, 31));
    const __m128 sign1 = _mm_castsi128_ps(_mm_slli_epi32(_mm_srli_epi32(hash, 1), 31));
    const __m128 axisY = _mm_castsi128_ps(_mm_srai_epi32(_mm_slli_epi32(hash, 30), 31));
    const __m128 diagonal = _mm_castsi128_ps(_mm_srai_epi32(_mm_slli_epi32(hash, 29), 31));
    const __m128 px = _mm_xor_ps(x, Select(diagonal, sign1, sign0));
    const __m128 py = _mm_xor_ps(y, sign0);
    return Select(diagonal, _mm_mul_ps(_mm_set1_ps(Diagonal), _mm_add_ps(px, py)), Select(axisY, py, px));
}
#endif

}  // namespace

void PerlinNoise::GenerateRow(const float* xs, int count, float y, float* out) const {
    if (!std::isfinite(y)) {
        for (int k = 0; k < count; ++k) out[k] = 0;
        return;
    }
    RowOctave octaves[MaxOctaves];
    float amplitude = 1, frequency = 1;
    for (int i = 0; i < m_octaves; ++i) {
        const float scaled = y * frequency;
        if (!std::isfinite(scaled)) {
            for (int k = 0; k < count; ++k) out[k] = 0;
            return;
        }
        float oy = scaled + m_offsetY[i];
        const float fy = std::floor(oy);
        const int iy = static_cast<int>(fy - 256.0f * std::floor(fy / 256.0f)) & 255;
        oy -= fy;
        octaves[i] = {frequency, amplitude, m_offsetX[i], oy, oy - 1, Fade(oy), iy};
        amplitude *= m_persistence;
        frequency *= 2;
    }
    const auto cell = [&](float xk) {
        if (!std::isfinite(xk)) return 0.0f;
        float total = 0;
        for (int i = 0; i < m_octaves; ++i) {
            const RowOctave& o = octaves[i];
            const float scaled = xk * o.frequency;
            if (!std::isfinite(scaled)) return 0.0f;
            float x = scaled + o.offsetX;
            const float fx = std::floor(x);
            const int ix = static_cast<int>(fx - 256.0f * std::floor(fx / 256.0f)) & 255;
            x -= fx;
            const float u = Fade(x);
            const int a = m_perm[ix] + o.iy, b = m_perm[ix + 1] + o.iy;
            const float n00 = Gradient(m_perm[a], x, o.y);
            const float n10 = Gradient(m_perm[b], x - 1, o.y);
            const float n01 = Gradient(m_perm[a + 1], x, o.y1);
            const float n11 = Gradient(m_perm[b + 1], x - 1, o.y1);
            total += Lerp(Lerp(n00, n10, u), Lerp(n01, n11, u), o.v) * 1.41421356f * o.amplitude;
        }
        return Clamp(total, m_scale);
    };
    int k = 0;
#if defined(__SSE2__)
    // Four cells at a time, one lane each, every lane taking the scalar steps in the scalar order.
    // Lanes so far out that an octave leaves the exact range of Floor go the scalar way.
    const __m128 limit = _mm_set1_ps(m_vectorLimit);
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    for (; k + 4 <= count; k += 4) {
        const __m128 x0 = _mm_loadu_ps(xs + k);
        if (_mm_movemask_ps(_mm_cmplt_ps(_mm_and_ps(x0, magnitude), limit)) != 15) {
            for (int lane = 0; lane < 4; ++lane) out[k + lane] = cell(xs[k + lane]);
            continue;
        }
        __m128 total = _mm_setzero_ps();
        for (int i = 0; i < m_octaves; ++i) {
            const RowOctave& o = octaves[i];
            __m128 x = _mm_add_ps(_mm_mul_ps(x0, _mm_set1_ps(o.frequency)), _mm_set1_ps(o.offsetX));
            const __m128 fx = Floor(x);
            alignas(16) uint32 ix[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(ix), _mm_and_si128(_mm_cvttps_epi32(fx), _mm_set1_epi32(255)));
            // The four corners' hashes of a lane, a byte each: 00, 01, 10, 11, each pair of the
            // table read at once. Set from registers: four narrow stores read back as one vector
            // would stall the load.
            const uint32 iy = uint32(o.iy);
            const auto corners = [&](int lane) {
                const uint32 pair = PairAt(m_perm + ix[lane]);
                return int(PairAt(m_perm + (pair & 255) + iy) | PairAt(m_perm + (pair >> 8) + iy) << 16);
            };
            const __m128i hashes = _mm_setr_epi32(corners(0), corners(1), corners(2), corners(3));
            x = _mm_sub_ps(x, fx);
            const __m128 x1 = _mm_sub_ps(x, _mm_set1_ps(1.0f));
            const __m128 y = _mm_set1_ps(o.y), y1 = _mm_set1_ps(o.y1);
            const __m128 u = Fade(x);
            const __m128 n00 = Gradient(hashes, x, y);
            const __m128 n01 = Gradient(_mm_srli_epi32(hashes, 8), x, y1);
            const __m128 n10 = Gradient(_mm_srli_epi32(hashes, 16), x1, y);
            const __m128 n11 = Gradient(_mm_srli_epi32(hashes, 24), x1, y1);
            const __m128 value = Lerp(Lerp(n00, n10, u), Lerp(n01, n11, u), _mm_set1_ps(o.v));
            total = _mm_add_ps(total, _mm_mul_ps(_mm_mul_ps(value, _mm_set1_ps(1.41421356f)), _mm_set1_ps(o.amplitude)));
        }
        __m128 r = _mm_mul_ps(total, _mm_set1_ps(m_scale));
        r = _mm_and_ps(r, _mm_cmpord_ps(r, r));
        _mm_storeu_ps(out + k, _mm_min_ps(_mm_max_ps(r, _mm_set1_ps(-1.0f)), _mm_set1_ps(1.0f)));
    }
#endif
    for (; k < count; ++k) out[k] = cell(xs[k]);
}

float PerlinNoise::Generate(float x, float y) const {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0;
    float total = 0, amplitude = 1, frequency = 1;
    for (int i = 0; i < m_octaves; ++i) {
        const float sx = x * frequency, sy = y * frequency;
        // Past the float range an octave has no lattice cell: such a point counts as non-finite.
        if (!std::isfinite(sx) || !std::isfinite(sy)) return 0;
        total += Octave(i, sx, sy) * amplitude;
        amplitude *= m_persistence;
        frequency *= 2;
    }
    return Clamp(total, m_scale);
}

}  // namespace Utility
