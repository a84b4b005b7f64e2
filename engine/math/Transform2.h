#pragma once
// A 2D rotation and offset. Yaw turns counter-clockwise, as in 3D seen from above.
// Products read "this, then that", as with Transform.
#include "math/Scalar.h"
#include "math/Vector2.h"

namespace Math {

class Transform2 {
public:
    constexpr Transform2() = default;

    static Transform2 FromYawOffset(float yaw, const Vector2& offset = Vector2()) {
        Transform2 t;
        Scalar::SinCos(yaw, t.m_sin, t.m_cos);
        t.m_offset = offset;
        return t;
    }

    constexpr Vector2 Rotate(const Vector2& v) const { return {m_cos * v.x - m_sin * v.y, m_sin * v.x + m_cos * v.y}; }
    constexpr Vector2 Apply(const Vector2& p) const { return Rotate(p) + m_offset; }

    // "this, then o".
    constexpr Transform2 operator*(const Transform2& o) const {
        Transform2 r;
        r.m_cos = o.m_cos * m_cos - o.m_sin * m_sin;
        r.m_sin = o.m_sin * m_cos + o.m_cos * m_sin;
        r.m_offset = o.Apply(m_offset);
        return r;
    }
    constexpr Transform2 Inverse() const {
        Transform2 r;
        r.m_cos = m_cos;
        r.m_sin = -m_sin;
        r.m_offset = -r.Rotate(m_offset);
        return r;
    }

    constexpr const Vector2& GetOffset() const { return m_offset; }
    constexpr float GetSin() const { return m_sin; }
    constexpr float GetCos() const { return m_cos; }

private:
    float m_cos = 1, m_sin = 0;
    Vector2 m_offset;
};

}  // namespace Math
