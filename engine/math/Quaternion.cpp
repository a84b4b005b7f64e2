/*
 * Converts rotations between axis-angle, yaw and pitch, axis triples and unit quaternions, and
 * blends and serializes them. Constructions from angles use half angles, because a quaternion acts
 * twice in a rotation. FromAxes and ToAxes are inverses up to the overall sign, since q and -q are
 * the same rotation.
 */
#include "math/Quaternion.h"

#include <cstddef>

#include "io/Serializer.h"

namespace Math {

Quaternion Quaternion::FromAxisAngle(const Vector3& axis, float degrees) {
    Vector3 n = axis.Normalized();
    float s, c;
    // A 90 degree turn about z gives about (0, 0, 0.7071, 0.7071).
    Scalar::SinCos(degrees * 0.5f, s, c);
    return {n.x * s, n.y * s, n.z * s, c};
}

Quaternion Quaternion::FromYawPitch(float yaw, float pitch) {
    float sy, cy, sp, cp;
    Scalar::SinCos(yaw * 0.5f, sy, cy);
    Scalar::SinCos(pitch * 0.5f, sp, cp);
    // (0, 0, sy, cy) * (sp, 0, 0, cp)
    return {cy * sp, sy * sp, sy * cp, cy * cp};
}

Quaternion Quaternion::FromAxes(const Vector3& ax, const Vector3& ay, const Vector3& az) {
    // Matrix columns are the axes: m[row][col].
    float m00 = ax.x, m10 = ax.y, m20 = ax.z;
    float m01 = ay.x, m11 = ay.y, m21 = ay.z;
    float m02 = az.x, m12 = az.y, m22 = az.z;
    Quaternion q;
    float trace = m00 + m11 + m22;
    // Each branch divides by four times a component known to be at least about 0.5 in size, so s
    // stays well away from zero. The trace equals 4w² - 1, so a positive one means w is large
    // enough; otherwise the largest diagonal element picks x, y or z. A half turn about x has
    // diagonal 1, -1, -1, giving s = 4 and x = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    q.Normalize();
    return q;
}

// Relies on unit length; otherwise the axes come out neither unit nor perpendicular.
void Quaternion::ToAxes(Vector3& ax, Vector3& ay, Vector3& az) const {
    float xx = x * x, yy = y * y, zz = z * z;
    float xy = x * y, xz = x * z, yz = y * z, wx = w * x, wy = w * y, wz = w * z;
    ax = {1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy)};
    ay = {2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx)};
    az = {2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy)};
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion end = b;
    float cosine = a.Dot(b);
    // Negating one end keeps its rotation but takes the shorter way round.
    if (cosine < 0) { end = {-b.x, -b.y, -b.z, -b.w}; cosine = -cosine; }
    float wa, wb;
    // Near-equal ends would divide by a sine close to zero, so they blend linearly. This also
    // keeps a cosine rounded above 1 away from acos.
    if (cosine > 0.9995f) {
        wa = 1 - t;
        wb = t;
    } else {
        float angle = std::acos(cosine);
        float sine = std::sin(angle);
        wa = std::sin((1 - t) * angle) / sine;
        wb = std::sin(t * angle) / sine;
    }
    Quaternion q{a.x * wa + end.x * wb, a.y * wa + end.y * wb, a.z * wa + end.z * wb, a.w * wa + end.w * wb};
    q.Normalize();
    return q;
}

// Serialize passes &x as four consecutive floats, which needs this layout.
static_assert(offsetof(Quaternion, y) == 4 && offsetof(Quaternion, z) == 8 && offsetof(Quaternion, w) == 12);

void Quaternion::Serialize(IO::Serializer& s, const char* label) {
    if (s.MoveFloatsInline(&x, 4, label)) return;
    s.BeginRecord(label);
    s.Serialize(x, "x");
    s.Serialize(y, "y");
    s.Serialize(z, "z");
    s.Serialize(w, "w");
    s.EndRecord();
}

}  // namespace Math
