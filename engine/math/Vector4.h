/*
 * Gives four floats a 16-byte aligned slot with componentwise arithmetic in which w takes full
 * part, unlike the padding w of Vector3. Except for Serialize the work is inline, and the
 * operators return new values or change the vector in place.
 */
#pragma once
// A four-component vector (colours, homogeneous points, blends).
#include <cmath>

#include "math/Vector3.h"
#include "system/Types.h"

namespace IO { class Serializer; }

namespace Math {

struct alignas(16) Vector4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4(const Vector3& v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

    // Drops w without dividing by it: (2, 4, 6, 2) gives (2, 4, 6).
    constexpr Vector3 XYZ() const { return {x, y, z}; }

    constexpr Vector4 operator+(const Vector4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(const Vector4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vector4 operator*(const Vector4& o) const { return {x * o.x, y * o.y, z * o.z, w * o.w}; }
    friend constexpr Vector4 operator*(float s, const Vector4& v) { return v * s; }
    Vector4& operator+=(const Vector4& o) { x += o.x; y += o.y; z += o.z; w += o.w; return *this; }
    Vector4& operator*=(float s) { x *= s; y *= s; z *= s; w *= s; return *this; }

    constexpr float Dot(const Vector4& o) const { return x * o.x + y * o.y + z * o.z + w * o.w; }
    // w counts as well: (1, 2, 2, 4) has length 5.
    float Length() const { return std::sqrt(Dot(*this)); }

    // Exact float comparison; a vector holding a NaN is unequal even to itself.
    friend constexpr bool operator==(const Vector4& a, const Vector4& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }

    void Serialize(IO::Serializer& s, const char* label = nullptr);
    static constexpr int32 MinSerializedBytes = 16;   // four floats
};

}  // namespace Math
