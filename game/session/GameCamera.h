#pragma once
// Interim game camera until the session data classes land (replaced on merge).
#include "graphics/Camera.h"
#include "math/Transform.h"
#include "math/Vector3.h"
#include "volume/Frustum.h"
namespace IO { class Stream; }
class GameCamera {
public:
    GameCamera() = default;
    GameCamera(const Volume::Frustum& frustum, float yaw, float pitch, float distance);
    void UpdateTransform();
    void SetFrustum(float fov, float nearDistance, float farDistance);
    void SetLookAt(const Math::Vector3& p) { m_lookAt = p; }
    const Math::Vector3& GetLookAt() const { return m_lookAt; }
    Math::Vector3 GetPosition() const { return m_transform.GetTranslation(); }
    float GetYaw() const { return m_yaw; }
    void SetYaw(float yaw) { m_yaw = yaw; }
    float GetPitch() const { return m_pitch; }
    const Graphics::Camera& GetEngineCamera() const { return m_camera; }
    bool Serialize(IO::Stream& stream);
private:
    Math::Transform m_transform;
    Math::Vector3 m_lookAt;
    float m_yaw = 0, m_pitch = 0, m_distance = 0;
    Graphics::Camera m_camera;
};
