/*
 * Inverts an affine transform, converts it to a matrix and saves it as a labelled record, working
 * directly on the three columns and the offset.
 */
#include "math/Transform3.h"

#include "io/Serializer.h"

namespace Math {

Transform3 Transform3::Inverse() const {
    const Vector3& a = m_axis[0];
    const Vector3& b = m_axis[1];
    const Vector3& c = m_axis[2];
    // Rows of the inverse are the cross products of the columns over the determinant.
    Vector3 r0 = b.Cross(c), r1 = c.Cross(a), r2 = a.Cross(b);
    float det = a.Dot(r0);
    if (det == 0) return Transform3();
    float k = 1.0f / det;
    r0 *= k;
    r1 *= k;
    r2 *= k;
    Transform3 r;
    // Rows turn into columns here: m_axis[0] takes the x of all three rows.
    r.m_axis[0] = {r0.x, r1.x, r2.x};
    r.m_axis[1] = {r0.y, r1.y, r2.y};
    r.m_axis[2] = {r0.z, r1.z, r2.z};
    // The offset goes through the new axes: scale 2 with translation 4 gives -2.
    r.m_translation = -r.Rotate(m_translation);
    return r;
}

Matrix Transform3::ToMatrix() const { return Matrix::FromAxes(m_axis, m_translation); }

void Transform3::Serialize(IO::Serializer& s, const char* label) {
    s.BeginRecord(label);
    m_axis[0].Serialize(s, "axisX");
    m_axis[1].Serialize(s, "axisY");
    m_axis[2].Serialize(s, "axisZ");
    m_translation.Serialize(s, "translation");
    s.EndRecord();
}

}  // namespace Math
