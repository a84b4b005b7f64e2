#include "game/session/GameCamera.h"
#include "io/Serializer.h"
#include "video/Device.h"
GameCamera::GameCamera(const Volume::Frustum& frustum, float yaw, float pitch, float distance)
    : m_yaw(yaw), m_pitch(pitch), m_distance(distance) {
    UpdateTransform();
    m_camera.SetFrustum(frustum);
}
void GameCamera::UpdateTransform() {
    const Math::Vector3 direction = Math::Vector3::FromYawPitch(m_yaw, m_pitch);
    m_transform = Math::Transform::FromLookAt(m_lookAt - direction * m_distance, m_lookAt);
    m_camera.SetCameraToWorld(m_transform);
}
void GameCamera::SetFrustum(float fov, float nearDistance, float farDistance) {
    Video::Device& video = Video::Device::Get();
    const float w = video.GetWidth() > 0 ? static_cast<float>(video.GetWidth()) : 1.0f;
    const float h = video.GetHeight() > 0 ? static_cast<float>(video.GetHeight()) : 1.0f;
    m_camera.SetFrustum(Volume::Frustum(nearDistance, farDistance, fov * w / h, fov));
}
bool GameCamera::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, 0);
    m_transform.Serialize(s);
    m_lookAt.Serialize(s);
    s.Serialize(m_yaw);
    s.Serialize(m_pitch);
    s.Serialize(m_distance);
    return !s.HasFailed();
}
