#pragma once
// Scalar helpers. Angles handed to the engine are in degrees.
#include <cmath>

namespace Math {

struct Scalar {
    static constexpr float Pi = 3.14159265358979323846f;
    static constexpr float TwoPi = 2.0f * Pi;
    static constexpr float DegToRad = Pi / 180.0f;
    static constexpr float RadToDeg = 180.0f / Pi;
    static constexpr float Epsilon = 1e-6f;

    // Sine then cosine of an angle in degrees. Whole quarter turns give exact 0 and +-1, so
    // a yaw of 90 makes an exact axis swap rather than a nearly-right one.
    static void SinCos(float degrees, float& sine, float& cosine) {
        double d = std::fmod(static_cast<double>(degrees), 360.0);
        if (d < 0) d += 360.0;
        int quarter = static_cast<int>(d / 90.0);
        if (quarter > 3) quarter = 3;
        double r = (d - 90.0 * quarter) * (3.14159265358979323846 / 180.0);
        double s = std::sin(r), c = std::cos(r);
        switch (quarter) {
        case 0: sine = float(s); cosine = float(c); break;
        case 1: sine = float(c); cosine = float(-s); break;
        case 2: sine = float(-s); cosine = float(-c); break;
        default: sine = float(-c); cosine = float(s); break;
        }
    }
    static float Sin(float degrees) { float s, c; SinCos(degrees, s, c); return s; }
    static float Cos(float degrees) { float s, c; SinCos(degrees, s, c); return c; }
    // atan2 in degrees, -180 .. 180.
    static float Atan2Deg(float y, float x) { return std::atan2(y, x) * RadToDeg; }

    static constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
    static constexpr float Abs(float v) { return v < 0 ? -v : v; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    // An angle brought into -180 .. 180 degrees.
    static float WrapDegrees(float degrees) {
        float d = std::fmod(degrees + 180.0f, 360.0f);
        if (d < 0) d += 360.0f;
        return d - 180.0f;
    }
};

}  // namespace Math
