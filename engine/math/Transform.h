#pragma once
// A rigid placement: a rotation (three orthonormal axes) and a translation.
//
// Products read left to right as "this, then that": (local * parent).Apply(p) equals
// parent.Apply(local.Apply(p)), so a part's world placement is part * model.
// Axes of a placed object or camera: x right, y forward, z up.
#include "math/Matrix.h"
#include "math/Quaternion.h"
#include "math/Vector3.h"

namespace IO { class Serializer; }

namespace Math {

class Transform {
public:
    constexpr Transform() = default;
    Transform(const Quaternion& rotation, const Vector3& translation) : m_translation(translation) {
        rotation.ToAxes(m_axis[0], m_axis[1], m_axis[2]);
    }

    static constexpr Transform Identity() { return {}; }
    // Turned by yaw about z, tilted by pitch about the turned x axis (degrees), then moved to
    // offset. Its forward axis is Vector3::FromYawPitch(yaw, pitch).
    static Transform FromYawPitchOffset(float yaw, float pitch, const Vector3& offset);
    // Placed at eye with its forward axis toward target and its right axis level (up given).
    // Looking straight along up, the right axis falls back to +x.
    static Transform FromLookAt(const Vector3& eye, const Vector3& target, const Vector3& up = Vector3(0, 0, 1));
    static Transform FromTranslation(const Vector3& t) { Transform r; r.m_translation = t; return r; }

    // The image of a point.
    Vector3 Apply(const Vector3& p) const { return m_axis[0] * p.x + m_axis[1] * p.y + m_axis[2] * p.z + m_translation; }
    // The image of a direction (rotation only).
    Vector3 Rotate(const Vector3& v) const { return m_axis[0] * v.x + m_axis[1] * v.y + m_axis[2] * v.z; }
    // The inverse rotation applied to a direction.
    Vector3 InverseRotate(const Vector3& v) const { return {m_axis[0].Dot(v), m_axis[1].Dot(v), m_axis[2].Dot(v)}; }
    Vector3 InverseApply(const Vector3& p) const { return InverseRotate(p - m_translation); }

    // "this, then o".
    Transform operator*(const Transform& o) const {
        Transform r;
        r.m_axis[0] = o.Rotate(m_axis[0]);
        r.m_axis[1] = o.Rotate(m_axis[1]);
        r.m_axis[2] = o.Rotate(m_axis[2]);
        r.m_translation = o.Apply(m_translation);
        return r;
    }
    Transform& operator*=(const Transform& o) { return *this = *this * o; }
    Transform Inverse() const;

    const Vector3& GetTranslation() const { return m_translation; }
    void SetTranslation(const Vector3& t) { m_translation = t; }
    // Axis 0 right, 1 forward, 2 up.
    const Vector3& GetAxis(int i) const { return m_axis[i]; }
    Quaternion GetRotation() const { return Quaternion::FromAxes(m_axis[0], m_axis[1], m_axis[2]); }
    void SetRotation(const Quaternion& q) { q.ToAxes(m_axis[0], m_axis[1], m_axis[2]); }
    Matrix ToMatrix() const;

    friend bool operator==(const Transform& a, const Transform& b) {
        return a.m_axis[0] == b.m_axis[0] && a.m_axis[1] == b.m_axis[1] && a.m_axis[2] == b.m_axis[2] &&
               a.m_translation == b.m_translation;
    }

    // The three axes and the translation, in full, so a reloaded placement is bit for bit the same.
    void Serialize(IO::Serializer& s, const char* label = nullptr);

private:
    Vector3 m_axis[3] = {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)};
    Vector3 m_translation;
};

}  // namespace Math
