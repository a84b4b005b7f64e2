/*
 * Builds six inward-facing planes and eight corners in camera space, then answers culling queries
 * from the planes. Both constructors fill in the side limits before calling Build, which reads
 * them. Transform rewrites the planes and corners only, so TestBox, Contains and GetCorners work
 * in the moved space, while GetScreenDirection, Project and GetProjection still use the unmoved
 * camera-space values.
 */
#include "volume/Frustum.h"

#include <cmath>

#include "math/Scalar.h"

namespace Volume {

using Math::Vector3;
using Math::Vector4;

Frustum::Frustum(float nearDistance, float farDistance, float horizontalFov, float verticalFov)
    : m_near(nearDistance), m_far(farDistance), m_hfov(horizontalFov), m_vfov(verticalFov) {
    m_tanH = std::tan(horizontalFov * 0.5f * Math::Scalar::DegToRad);
    m_tanV = std::tan(verticalFov * 0.5f * Math::Scalar::DegToRad);
    // In perspective these four are slopes, the offsets at distance 1, and Build multiplies them
    // by depth. A 90 degree field gives tan(45) = 1, so the sides lie at -10 and 10 at depth 10.
    m_left = -m_tanH;
    m_right = m_tanH;
    m_top = m_tanV;
    m_bottom = -m_tanV;
    Build();
}

Frustum::Frustum(float nearDistance, float farDistance, float left, float right, float top, float bottom)
    : m_orthographic(true), m_near(nearDistance), m_far(farDistance), m_hfov(0), m_vfov(0),
      m_left(left), m_right(right), m_top(top), m_bottom(bottom) {
    Build();
}

void Frustum::Build() {
    m_planes[0] = Vector4(0, 1, 0, -m_near);
    m_planes[1] = Vector4(0, -1, 0, m_far);
    if (m_orthographic) {
        m_planes[2] = Vector4(1, 0, 0, -m_left);
        m_planes[3] = Vector4(-1, 0, 0, m_right);
        m_planes[4] = Vector4(0, 0, 1, -m_bottom);
        m_planes[5] = Vector4(0, 0, -1, m_top);
    } else {
        // The side planes pass through the eye, so w is 0: x + tanH * y >= 0 means x >= -tanH * y.
        // The normals are not unit length, so a plane's value is a scaled distance whose sign
        // still holds.
        m_planes[2] = Vector4(1, m_tanH, 0, 0);
        m_planes[3] = Vector4(-1, m_tanH, 0, 0);
        m_planes[4] = Vector4(0, m_tanV, 1, 0);
        m_planes[5] = Vector4(0, m_tanV, -1, 0);
    }
    for (int i = 0; i < 8; ++i) {
        float depth = (i & 4) ? m_far : m_near;
        float side = (i & 1) ? m_right : m_left;
        float height = (i & 2) ? m_top : m_bottom;
        m_corners[i] = m_orthographic ? Vector3(side, depth, height) : Vector3(side * depth, depth, height * depth);
    }
}

void Frustum::Transform(const Math::Transform& t) { Transform(Math::Transform3(t)); }

void Frustum::Transform(const Math::Transform3& t) {
    // A plane n.p + d >= 0 becomes n'.q + d' >= 0 with n' = inverse-transpose(M) n and
    // d' = d - n'.translation.
    Math::Transform3 inv = t.Inverse();
    for (Vector4& plane : m_planes) {
        Vector3 n(plane.x, plane.y, plane.z);
        // inverse-transpose times n: dot n with each column of the inverse's linear part.
        Vector3 n2(inv.GetAxis(0).Dot(n), inv.GetAxis(1).Dot(n), inv.GetAxis(2).Dot(n));
        // Moving by (0, 5, 0) turns the near plane (0, 1, 0, -1) into (0, 1, 0, -6), that is y >=
        // 6.
        plane = Vector4(n2, plane.w - n2.Dot(t.GetTranslation()));
    }
    for (Vector3& c : m_corners) c = t.Apply(c);
}

int Frustum::GetCorners(Vector3 out[8]) const {
    for (int i = 0; i < 8; ++i) out[i] = m_corners[i];
    return 8;
}

Vector3 Frustum::GetScreenDirection(float u, float v) const {
    if (m_orthographic) return Vector3(0, 1, 0);
    return Vector3((2 * u - 1) * m_tanH, 1, (1 - 2 * v) * m_tanV).Normalized();
}

bool Frustum::Project(const Vector3& p, float& u, float& v) const {
    if (m_orthographic) {
        if (m_right == m_left || m_top == m_bottom) return false;
        u = (p.x - m_left) / (m_right - m_left);
        v = (m_top - p.z) / (m_top - m_bottom);
        return true;
    }
    // Rejecting y <= 0 first keeps the divisions valid; u and v stay untouched on false. Points
    // outside the view still succeed, with u or v outside 0..1.
    if (p.y <= 0 || m_tanH == 0 || m_tanV == 0) return false;
    u = (p.x / (p.y * m_tanH) + 1) * 0.5f;
    v = (1 - p.z / (p.y * m_tanV)) * 0.5f;
    return true;
}

Math::Matrix Frustum::GetProjection() const {
    Math::Matrix m;
    float n = m_near, f = m_far;
    for (auto& row : m.m)
        for (float& x : row) x = 0;
    if (m_orthographic) {
        m.m[0][0] = 2 / (m_right - m_left);
        m.m[0][3] = -(m_right + m_left) / (m_right - m_left);
        m.m[1][2] = 2 / (m_top - m_bottom);
        m.m[1][3] = -(m_top + m_bottom) / (m_top - m_bottom);
        m.m[2][1] = 2 / (f - n);
        m.m[2][3] = -(f + n) / (f - n);
        m.m[3][3] = 1;
    } else {
        m.m[0][0] = 1 / m_tanH;
        m.m[1][2] = 1 / m_tanV;
        // After division by w = y, depth runs from -1 at near to 1 at far: with n = 1 and f = 100,
        // y = 1 gives (101 - 200) / 99 = -1.
        m.m[2][1] = (f + n) / (f - n);
        m.m[2][3] = -2 * f * n / (f - n);
        m.m[3][1] = 1;
    }
    return m;
}

int Frustum::TestBox(const Box& box) const {
    if (box.IsEmpty()) return Outside;
    Vector3 c = box.GetCenter();
    Vector3 h = box.GetSize() * 0.5f;
    int mask = 0;
    for (int i = 0; i < 6; ++i) {
        const Vector4& p = m_planes[i];
        // The box's half extent projected on the plane normal, in the same scale as s, so normals
        // of other lengths compare correctly.
        float reach = std::fabs(p.x) * h.x + std::fabs(p.y) * h.y + std::fabs(p.z) * h.z;
        float s = p.x * c.x + p.y * c.y + p.z * c.z + p.w;
        if (s < -reach) return Outside;
        // Six planes give at most 63, so a mask cannot equal Outside. A box beyond no single plane
        // gets a mask even if it misses the volume near an edge.
        if (s < reach) mask |= 1 << i;
    }
    return mask;
}

bool Frustum::Contains(const Vector3& q) const {
    for (const Vector4& p : m_planes)
        if (p.x * q.x + p.y * q.y + p.z * q.z + p.w < 0) return false;
    return true;
}

}  // namespace Volume

