/*
 * Builds rigid transforms from angles or a view target, inverts them and serializes them. The
 * three axes are right, forward and up, stored as the images of x, y and z. Inverse depends on
 * their being orthonormal.
 */
#include "math/Transform.h"

#include "io/Serializer.h"

namespace Math {

Transform Transform::FromYawPitchOffset(float yaw, float pitch, const Vector3& offset) {
    float sy, cy, sp, cp;
    Scalar::SinCos(yaw, sy, cy);
    Scalar::SinCos(pitch, sp, cp);
    Transform t;
    // Columns of Rz(yaw) * Rx(pitch): yaw 90 and pitch 0 give forward (-1, 0, 0).
    t.m_axis[0] = {cy, sy, 0};
    t.m_axis[1] = {-sy * cp, cy * cp, sp};
    t.m_axis[2] = {sy * sp, -cy * sp, cp};
    t.m_translation = offset;
    return t;
}

Transform Transform::FromLookAt(const Vector3& eye, const Vector3& target, const Vector3& up) {
    Transform t;
    t.m_translation = eye;
    Vector3 forward = (target - eye).Normalized();
    // With eye and target equal there is no direction, so the default axes stay.
    if (forward.LengthSquared() == 0) return t;
    Vector3 right = forward.Cross(up);
    // When forward is parallel to up, right is world x less its part along forward.
    if (right.LengthSquared() < 1e-12f) right = Vector3(1, 0, 0) - forward * forward.x;
    right.Normalize();
    t.m_axis[0] = right;
    t.m_axis[1] = forward;
    t.m_axis[2] = right.Cross(forward).Normalized();
    return t;
}

Transform Transform::Inverse() const {
    Transform r;
    r.m_axis[0] = {m_axis[0].x, m_axis[1].x, m_axis[2].x};
    r.m_axis[1] = {m_axis[0].y, m_axis[1].y, m_axis[2].y};
    r.m_axis[2] = {m_axis[0].z, m_axis[1].z, m_axis[2].z};
    // Uses the transposed axes just set, so they must come first.
    r.m_translation = -r.Rotate(m_translation);
    return r;
}

Matrix Transform::ToMatrix() const { return Matrix::FromAxes(m_axis, m_translation); }

void Transform::Serialize(IO::Serializer& s, const char* label) {
    s.BeginRecord(label);
    m_axis[0].Serialize(s, "right");
    m_axis[1].Serialize(s, "forward");
    m_axis[2].Serialize(s, "up");
    m_translation.Serialize(s, "translation");
    s.EndRecord();
}

}  // namespace Math
