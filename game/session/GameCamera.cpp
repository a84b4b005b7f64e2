/*
 * Turns a look-at point, yaw, pitch and distance into a placement, and hands that placement to the
 * engine camera. The setters change only the stored values, so UpdateTransform must run before
 * drawing or WorldToScreen sees them. The lens is separate: MakeFrustum derives it from the screen
 * size, and moving the camera leaves it alone. Serialize restores the stored placement directly
 * instead of recomputing it.
 */
#include "game/session/GameCamera.h"

#include <cmath>

#include "io/Serializer.h"
#include "math/Vector4.h"
#include "video/Device.h"

namespace {

constexpr float DegreesToRadians = 3.14159265358979f / 180.0f;

bool IsFinite(const Math::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

GameCamera::GameCamera(const Volume::Frustum& frustum, float yaw, float pitch, float distance)
    : m_yaw(yaw), m_pitch(pitch), m_distance(distance) {
    ComputeTransform();
    // Needs the placement computed just above; until here m_camera is only default-built.
    m_camera = Graphics::Camera(frustum, Math::Transform3(m_transform), true);
}

GameCamera::GameCamera() : m_camera(Volume::Frustum(1.0f, 100.0f, 90.0f, 90.0f), Math::Transform3(), true) {}

const Math::Transform& GameCamera::ComputeTransform() {
    const Math::Vector3 direction = Math::Vector3::FromYawPitch(m_yaw, m_pitch);
    // Backs away from the look-at point against the view direction, so a change of yaw or pitch
    // orbits that point.
    const Math::Vector3 eye = m_lookAt - direction * m_distance;
    m_transform = Math::Transform::FromLookAt(eye, m_lookAt);
    return m_transform;
}

void GameCamera::UpdateTransform() {
    ComputeTransform();
    m_camera.SetCameraToWorld(m_transform);
}

Volume::Frustum GameCamera::MakeFrustum(float fieldOfView, float nearDistance, float farDistance, int32 width,
                                        int32 height) {
    // A screen without area has no aspect; equal angles both ways avoid a division by zero height.
    if (width <= 0 || height <= 0) return Volume::Frustum(nearDistance, farDistance, fieldOfView, fieldOfView);
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    float horizontal;
    if (aspect > WideAspect) {
        // Keep the focal length of a 16:9 screen of this height; the extra width widens the view.
        const float half = static_cast<float>(width / 2);
        // Both branches agree at exactly 16:9, so the view does not jump there. With a 45 degree
        // field on 2560x1080, focal is 960 / tan(40°), about 1144, and the horizontal angle about
        // 96 degrees, where plain scaling would give about 107.
        const float focal = (static_cast<float>(height) * WideAspect * 0.5f) /
                            std::tan(fieldOfView * WideAspect * 0.5f * DegreesToRadians);
        horizontal = 2.0f * std::atan(half / focal) / DegreesToRadians;
    } else {
        horizontal = aspect * fieldOfView;
    }
    return Volume::Frustum(nearDistance, farDistance, horizontal, fieldOfView);
}

void GameCamera::SetFrustum(float fieldOfView, float nearDistance, float farDistance) {
    const Video::Device& device = Video::Device::Get();
    SetFrustum(fieldOfView, nearDistance, farDistance, device.GetWidth(), device.GetHeight());
}

void GameCamera::SetFrustum(float fieldOfView, float nearDistance, float farDistance, int32 width, int32 height) {
    m_camera.SetFrustum(MakeFrustum(fieldOfView, nearDistance, farDistance, width, height));
}

bool GameCamera::WorldToScreen(const Math::Vector3& point, Math::Vector2& screen) const {
    const Video::Device& device = Video::Device::Get();
    return WorldToScreen(point, screen, device.GetWidth(), device.GetHeight());
}

bool GameCamera::WorldToScreen(const Math::Vector3& point, Math::Vector2& screen, int32 width, int32 height) const {
    const Math::Vector4 clip = m_camera.GetViewProjection() * Math::Vector4(point, 1.0f);
    // Rejected before the divide, leaving screen untouched. A point in front but outside the view
    // still returns true, with coordinates beyond the screen.
    if (clip.w <= 0.0f) return false;
    const float x = clip.x / clip.w;
    const float y = clip.y / clip.w;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // Clip y grows upwards and pixel rows downwards, hence the flip: on 1920x1080, (0.5, 0.5)
    // lands at (1440, 270).
    screen = Math::Vector2(x * w / 2 + w / 2, h - (y * h / 2 + h / 2));
    return true;
}

bool GameCamera::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, GameCameraVersion);
    // Reading goes into copies, so a failure halfway leaves the members untouched; when writing,
    // the copies carry the current values.
    Math::Transform transform = m_transform;
    Math::Vector3 lookAt = m_lookAt;
    float yaw = m_yaw, pitch = m_pitch, distance = m_distance;
    transform.Serialize(s, "transform");
    lookAt.Serialize(s, "lookAt");
    s.Serialize(yaw, "yaw");
    s.Serialize(pitch, "pitch");
    s.Serialize(distance, "distance");
    if (s.HasFailed()) return false;
    // Members change only on a real read, not while writing or in the dependency pass.
    if (s.IsReading() && !s.IsDependencyPass()) {
        if (!IsFinite(lookAt) || !IsFinite(transform.GetTranslation()) || !std::isfinite(yaw) ||
            !std::isfinite(pitch) || !std::isfinite(distance)) {
            s.Fail("camera: a value is not a number");
            return false;
        }
        m_transform = transform;
        m_lookAt = lookAt;
        m_yaw = yaw;
        m_pitch = pitch;
        m_distance = distance;
        m_camera.SetCameraToWorld(m_transform);
    }
    return true;
}
