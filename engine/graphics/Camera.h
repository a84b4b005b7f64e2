#pragma once
// A view: a frustum and a camera-to-world placement. Camera space: x right, y forward
// (the view direction), z up. The projection maps camera space to clip space with w the
// distance along the view direction, so a point behind the camera has w <= 0.
#include "math/Matrix.h"
#include "math/Transform.h"
#include "math/Transform3.h"
#include "math/Vector3.h"
#include "volume/Frustum.h"

namespace Graphics {

class Camera {
public:
    Camera();
    // The projection follows the frustum's own kind (perspective or orthographic); the flag
    // is kept for callers that read it back.
    Camera(const Volume::Frustum& frustum, const Math::Transform3& cameraToWorld, bool perspective);

    void SetCameraToWorld(const Math::Transform3& cameraToWorld);
    void SetCameraToWorld(const Math::Transform& cameraToWorld) { SetCameraToWorld(Math::Transform3(cameraToWorld)); }
    const Math::Transform3& GetCameraToWorld() const { return m_cameraToWorld; }
    const Math::Transform3& GetWorldToCamera() const { return m_worldToCamera; }

    void SetFrustum(const Volume::Frustum& frustum);
    const Volume::Frustum& GetFrustum() const { return m_frustum; }
    // The frustum brought into world space (for culling).
    Volume::Frustum GetWorldFrustum() const;

    // Camera space to clip space.
    const Math::Matrix& GetProjection() const { return m_projection; }
    Math::Matrix GetCameraToWorldMatrix() const { return m_cameraToWorld.ToMatrix(); }
    Math::Matrix GetWorldToCameraMatrix() const { return m_worldToCamera.ToMatrix(); }
    // World space to clip space.
    Math::Matrix GetViewProjection() const { return m_projection * m_worldToCamera.ToMatrix(); }

    Math::Vector3 GetPosition() const { return m_cameraToWorld.GetTranslation(); }
    Math::Vector3 GetRight() const { return m_cameraToWorld.GetAxis(0).Normalized(); }
    Math::Vector3 GetForward() const { return m_cameraToWorld.GetAxis(1).Normalized(); }
    Math::Vector3 GetUp() const { return m_cameraToWorld.GetAxis(2).Normalized(); }

    // The world ray through a screen point given as fractions of the screen (0,0 top left,
    // 1,1 bottom right): origin and unit direction.
    void GetScreenRay(float u, float v, Math::Vector3& origin, Math::Vector3& direction) const;
    bool IsPerspective() const { return m_perspective; }

private:
    void UpdateProjection();

    Volume::Frustum m_frustum;
    Math::Transform3 m_cameraToWorld;
    Math::Transform3 m_worldToCamera;
    Math::Matrix m_projection;
    bool m_perspective = true;
};

}  // namespace Graphics
