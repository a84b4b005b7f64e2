#pragma once
// A view volume. In its own camera space x is right, y forward (the view direction) and z up.
// Perspective: fields of view in degrees. Orthographic: near, far and the four side planes.
// Transform moves the whole volume (planes and corners) into another space for culling there.
#include "math/Matrix.h"
#include "math/Transform.h"
#include "math/Transform3.h"
#include "math/Vector3.h"
#include "math/Vector4.h"
#include "volume/Box.h"

namespace Volume {

class Frustum {
public:
    // TestBox's answer for a box wholly outside.
    static constexpr int Outside = 64;

    Frustum() : Frustum(1.0f, 100.0f, 90.0f, 90.0f) {}
    Frustum(float nearDistance, float farDistance, float horizontalFov, float verticalFov);
    Frustum(float nearDistance, float farDistance, float left, float right, float top, float bottom);

    bool IsOrthographic() const { return m_orthographic; }
    float GetNear() const { return m_near; }
    float GetFar() const { return m_far; }
    float GetHorizontalFov() const { return m_hfov; }
    float GetVerticalFov() const { return m_vfov; }
    float GetLeft() const { return m_left; }
    float GetRight() const { return m_right; }
    float GetTop() const { return m_top; }
    float GetBottom() const { return m_bottom; }

    // Moves the volume by a placement mapping its current space into the new one (for the
    // camera frustum: camera-to-world, then world-to-local).
    void Transform(const Math::Transform& t);
    void Transform(const Math::Transform3& t);

    // The eight corners in the current space: 0-3 on the near plane, 4-7 on the far plane;
    // bit 0 picks the right side, bit 1 the top. Returns 8.
    int GetCorners(Math::Vector3 out[8]) const;
    // The unit view direction through the screen point (u, v), 0..1 from the top-left corner,
    // in the frustum's own camera space (not moved by Transform).
    Math::Vector3 GetScreenDirection(float u, float v) const;
    // The screen point (u, v) of a camera-space point; false when it lies at or behind the eye.
    bool Project(const Math::Vector3& cameraPoint, float& u, float& v) const;
    // Camera space to clip space: x, y and z within [-w, w] inside, w the distance ahead.
    Math::Matrix GetProjection() const;

    // 0 when the box is wholly inside, Outside when it is wholly outside one plane, otherwise a
    // mask of the planes it crosses (bit 0 near, 1 far, 2 left, 3 right, 4 bottom, 5 top).
    int TestBox(const Box& box) const;
    bool Contains(const Math::Vector3& p) const;

private:
    void Build();

    bool m_orthographic = false;
    float m_near = 1, m_far = 100;
    float m_hfov = 90, m_vfov = 90;
    float m_tanH = 1, m_tanV = 1;
    float m_left = -1, m_right = 1, m_top = 1, m_bottom = -1;
    // Inside where Dot(plane.xyz, p) + plane.w >= 0.
    Math::Vector4 m_planes[6];
    Math::Vector3 m_corners[8];
};

}  // namespace Volume
