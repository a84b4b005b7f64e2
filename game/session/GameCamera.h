#pragma once
// The orbit camera of the game and of the menu backdrop: a point on the ground it looks at, a
// yaw, a pitch and a distance, from which the engine camera is built for drawing, picking and
// sound.
#include "graphics/Camera.h"
#include "math/Transform.h"
#include "math/Vector2.h"
#include "math/Vector3.h"
#include "volume/Frustum.h"

namespace IO { class Stream; }

class GameCamera {
public:
    static constexpr int32 GameCameraVersion = 0;
    // Beyond this aspect the view keeps the focal length of a 16:9 screen of the same height.
    static constexpr float WideAspect = 16.0f / 9.0f;

    // The game's camera.
    GameCamera(const Volume::Frustum& frustum, float yaw, float pitch, float distance);
    // The menu's camera: yaw, pitch and distance come from the menu scene.
    GameCamera();

    // Recomputes the placement and gives it to the engine camera.
    void UpdateTransform();
    // Recomputes and stores the placement only.
    const Math::Transform& ComputeTransform();

    // Frustum for the video device's screen, or for a given one.
    void SetFrustum(float fieldOfView, float nearDistance, float farDistance);
    void SetFrustum(float fieldOfView, float nearDistance, float farDistance, int32 width, int32 height);
    static Volume::Frustum MakeFrustum(float fieldOfView, float nearDistance, float farDistance, int32 width,
                                       int32 height);
    void SetEngineFrustum(const Volume::Frustum& frustum) { m_camera.SetFrustum(frustum); }

    float GetYaw() const { return m_yaw; }
    void SetYaw(float yaw) { m_yaw = yaw; }
    float GetPitch() const { return m_pitch; }
    void SetPitch(float pitch) { m_pitch = pitch; }
    float GetDistance() const { return m_distance; }
    void SetDistance(float distance) { m_distance = distance; }
    const Math::Vector3& GetLookAt() const { return m_lookAt; }
    void SetLookAt(const Math::Vector3& lookAt) { m_lookAt = lookAt; }
    const Math::Transform& GetTransform() const { return m_transform; }
    Graphics::Camera& GetCamera() { return m_camera; }
    const Graphics::Camera& GetCamera() const { return m_camera; }

    // Pixels from the top left of the video device's screen (or the given one); false for a
    // point behind the camera or in its plane.
    bool WorldToScreen(const Math::Vector3& point, Math::Vector2& screen) const;
    bool WorldToScreen(const Math::Vector3& point, Math::Vector2& screen, int32 width, int32 height) const;

    // Placement, look-at point, yaw, pitch, distance. A damaged block (short, or values that are
    // not finite) fails and leaves the camera as it was.
    bool Serialize(IO::Stream& stream);

private:
    Math::Transform m_transform;
    Math::Vector3 m_lookAt;
    float m_yaw = 0.0f;
    float m_pitch = 0.0f;
    float m_distance = 0.0f;
    Graphics::Camera m_camera;
};
