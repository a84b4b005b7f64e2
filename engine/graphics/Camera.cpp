/*
 * Keeps a camera's frustum and placement together with what is derived from them. Setting the
 * placement refreshes its inverse and setting the frustum refreshes the projection, so both must
 * change through the setters.
 */
#include "graphics/Camera.h"

namespace Graphics {

Camera::Camera() { UpdateProjection(); }

Camera::Camera(const Volume::Frustum& frustum, const Math::Transform3& cameraToWorld, bool perspective)
    : m_frustum(frustum), m_perspective(perspective) {
    SetCameraToWorld(cameraToWorld);
    UpdateProjection();
}

void Camera::SetCameraToWorld(const Math::Transform3& cameraToWorld) {
    m_cameraToWorld = cameraToWorld;
    m_worldToCamera = cameraToWorld.Inverse();
}

void Camera::SetFrustum(const Volume::Frustum& frustum) {
    m_frustum = frustum;
    UpdateProjection();
}

void Camera::UpdateProjection() { m_projection = m_frustum.GetProjection(); }

Volume::Frustum Camera::GetWorldFrustum() const {
    // Transform works in place, so a copy is moved and m_frustum stays in camera space.
    Volume::Frustum world = m_frustum;
    world.Transform(m_cameraToWorld);
    return world;
}

void Camera::GetScreenRay(float u, float v, Math::Vector3& origin, Math::Vector3& direction) const {
    if (m_frustum.IsOrthographic()) {
        // Parallel rays from the near plane, through the point under (u, v).
        float x = m_frustum.GetLeft() + (m_frustum.GetRight() - m_frustum.GetLeft()) * u;
        // With top 3 and bottom -3, v = 0.25 gives 3 - 6 x 0.25 = 1.5.
        float z = m_frustum.GetTop() + (m_frustum.GetBottom() - m_frustum.GetTop()) * v;
        origin = m_cameraToWorld.Apply(Math::Vector3(x, m_frustum.GetNear(), z));
        direction = m_cameraToWorld.Rotate(Math::Vector3(0, 1, 0)).Normalized();
        return;
    }
    // In perspective the rays share the camera's position as origin, and only the direction
    // depends on (u, v).
    origin = m_cameraToWorld.GetTranslation();
    direction = m_cameraToWorld.Rotate(m_frustum.GetScreenDirection(u, v)).Normalized();
}

}  // namespace Graphics
