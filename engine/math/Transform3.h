#pragma once
// A general affine placement: any 3x3 linear part (scale and shear allowed) and a translation.
// Products read "this, then that", as with Transform.
#include "math/Matrix.h"
#include "math/Transform.h"
#include "math/Vector3.h"

namespace IO { class Serializer; }

namespace Math {

class Transform3 {
public:
    constexpr Transform3() = default;
    Transform3(const Transform& t) : m_translation(t.GetTranslation()) {
        for (int i = 0; i < 3; ++i) m_axis[i] = t.GetAxis(i);
    }
    Transform3(const Vector3& ax, const Vector3& ay, const Vector3& az, const Vector3& translation)
        : m_axis{ax, ay, az}, m_translation(translation) {}

    static constexpr Transform3 Identity() { return {}; }
    static Transform3 FromScale(const Vector3& s) {
        return Transform3(Vector3(s.x, 0, 0), Vector3(0, s.y, 0), Vector3(0, 0, s.z), Vector3());
    }

    Vector3 Apply(const Vector3& p) const { return m_axis[0] * p.x + m_axis[1] * p.y + m_axis[2] * p.z + m_translation; }
    Vector3 Rotate(const Vector3& v) const { return m_axis[0] * v.x + m_axis[1] * v.y + m_axis[2] * v.z; }

    Transform3 operator*(const Transform3& o) const {
        Transform3 r;
        for (int i = 0; i < 3; ++i) r.m_axis[i] = o.Rotate(m_axis[i]);
        r.m_translation = o.Apply(m_translation);
        return r;
    }
    // The inverse; the identity when the linear part is singular.
    Transform3 Inverse() const;

    const Vector3& GetTranslation() const { return m_translation; }
    void SetTranslation(const Vector3& t) { m_translation = t; }
    const Vector3& GetAxis(int i) const { return m_axis[i]; }
    void SetAxis(int i, const Vector3& v) { m_axis[i] = v; }
    Matrix ToMatrix() const;

    void Serialize(IO::Serializer& s, const char* label = nullptr);

private:
    Vector3 m_axis[3] = {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)};
    Vector3 m_translation;
};

}  // namespace Math
