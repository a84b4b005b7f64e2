#pragma once
// A rotation as a unit quaternion. The product a * b is the Hamilton product: rotating by
// a * b rotates by b first, then by a.
#include <cmath>

#include "math/Vector3.h"

namespace IO { class Serializer; }

namespace Math {

struct alignas(16) Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {}; }
    // A turn of degrees about an axis (normalised here), counter-clockwise looking down the axis.
    static Quaternion FromAxisAngle(const Vector3& axis, float degrees);
    // Rz(yaw) * Rx(pitch), the orientation of Transform::FromYawPitchOffset: its forward axis
    // is Vector3::FromYawPitch(yaw, pitch).
    static Quaternion FromYawPitch(float yaw, float pitch);
    // From the three axes of an orthonormal rotation (the images of x, y and z).
    static Quaternion FromAxes(const Vector3& ax, const Vector3& ay, const Vector3& az);

    constexpr Quaternion operator*(const Quaternion& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y,
                w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w,
                w * o.w - x * o.x - y * o.y - z * o.z};
    }
    constexpr Quaternion Conjugate() const { return {-x, -y, -z, w}; }
    constexpr float Dot(const Quaternion& o) const { return x * o.x + y * o.y + z * o.z + w * o.w; }
    void Normalize() {
        float len = std::sqrt(Dot(*this));
        if (len > 0) { x /= len; y /= len; z /= len; w /= len; }
        else *this = Quaternion();
    }
    Vector3 Rotate(const Vector3& v) const {
        Vector3 q(x, y, z);
        Vector3 t = q.Cross(v) * 2.0f;
        return v + t * w + q.Cross(t);
    }
    // The images of the x, y and z axes.
    void ToAxes(Vector3& ax, Vector3& ay, Vector3& az) const;
    // Shortest-arc interpolation, t in 0..1.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);

    friend constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }

    void Serialize(IO::Serializer& s, const char* label = nullptr);
};

}  // namespace Math
