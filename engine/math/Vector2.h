#pragma once
// A 2D vector (ground-plane x, y or texture u, v).
#include <cmath>

#include "system/Types.h"

namespace IO { class Serializer; }

namespace Math {

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    friend constexpr Vector2 operator*(float s, const Vector2& v) { return v * s; }
    Vector2& operator+=(const Vector2& o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(const Vector2& o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }

    constexpr float Dot(const Vector2& o) const { return x * o.x + y * o.y; }
    // z of the 3D cross product: positive when o lies counter-clockwise of this.
    constexpr float Cross(const Vector2& o) const { return x * o.y - y * o.x; }
    constexpr float LengthSquared() const { return x * x + y * y; }
    float Length() const { return std::sqrt(LengthSquared()); }
    // Makes the vector unit length (a zero vector stays zero); returns the old length.
    float Normalize() {
        float len = Length();
        if (len > 0) { x /= len; y /= len; }
        return len;
    }
    Vector2 Normalized() const { Vector2 v = *this; v.Normalize(); return v; }
    float Distance(const Vector2& o) const { return (*this - o).Length(); }

    friend constexpr bool operator==(const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }
    // Ordered by x, then y: a strict weak order, so vectors can key ordered maps.
    friend constexpr bool operator<(const Vector2& a, const Vector2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); }
    friend constexpr bool operator>(const Vector2& a, const Vector2& b) { return b < a; }

    void Serialize(IO::Serializer& s, const char* label = nullptr);
    static constexpr int32 MinSerializedBytes = 8;   // two floats
};

}  // namespace Math
