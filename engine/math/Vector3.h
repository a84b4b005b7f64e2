#pragma once
// A 3D vector in a 16-byte slot (the fourth float is padding). World axes: x, y on the
// ground, z up. Yaw turns about z, counter-clockwise seen from above; yaw 0 faces +y.
// Pitch tilts toward +z; negative pitch looks down.
#include <cmath>

#include "math/Scalar.h"
#include "system/Types.h"

namespace IO { class Serializer; }

namespace Math {

struct alignas(16) Vector3 {
    float x = 0, y = 0, z = 0;
    float w = 0;   // padding; kept 0

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 Zero() { return {}; }
    static constexpr Vector3 UnitX() { return {1, 0, 0}; }
    static constexpr Vector3 UnitY() { return {0, 1, 0}; }
    static constexpr Vector3 UnitZ() { return {0, 0, 1}; }

    // The unit direction of a yaw and pitch in degrees: (-sin yaw cos pitch, cos yaw cos pitch, sin pitch).
    static Vector3 FromYawPitch(float yaw, float pitch) {
        float sy, cy, sp, cp;
        Scalar::SinCos(yaw, sy, cy);
        Scalar::SinCos(pitch, sp, cp);
        return {-sy * cp, cy * cp, sp};
    }
    // The yaw in degrees (-180 .. 180) this vector points along; 0 for a vertical or zero vector.
    float Heading() const {
        if (x == 0 && y == 0) return 0;
        return Scalar::Atan2Deg(-x, y);
    }
    // The pitch in degrees (-90 .. 90).
    float Pitch() const {
        float h = std::sqrt(x * x + y * y);
        if (h == 0 && z == 0) return 0;
        return Scalar::Atan2Deg(z, h);
    }

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    friend constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }
    // Component by component.
    constexpr Vector3 operator*(const Vector3& o) const { return {x * o.x, y * o.y, z * o.z}; }
    Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }

    constexpr float Dot(const Vector3& o) const { return x * o.x + y * o.y + z * o.z; }
    constexpr Vector3 Cross(const Vector3& o) const {
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }
    constexpr float LengthSquared() const { return x * x + y * y + z * z; }
    float Length() const { return std::sqrt(LengthSquared()); }
    // Makes the vector unit length (a zero vector stays zero); returns the old length.
    float Normalize() {
        float len = Length();
        if (len > 0) { x /= len; y /= len; z /= len; }
        return len;
    }
    Vector3 Normalized() const { Vector3 v = *this; v.Normalize(); return v; }
    float Distance(const Vector3& o) const { return (*this - o).Length(); }
    // Length in the ground plane (x, y only).
    float Length2D() const { return std::sqrt(x * x + y * y); }
    float Distance2D(const Vector3& o) const { return (*this - o).Length2D(); }

    static Vector3 Min(const Vector3& a, const Vector3& b) {
        return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
    }
    static Vector3 Max(const Vector3& a, const Vector3& b) {
        return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
    }
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }

    friend constexpr bool operator==(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

    // Saved as x, y, z (in text: a record { x = .. y = .. z = .. }).
    void Serialize(IO::Serializer& s, const char* label = nullptr);
    static constexpr int32 MinSerializedBytes = 12;   // three floats
};

static_assert(sizeof(Vector3) == 16 && alignof(Vector3) == 16);

}  // namespace Math
