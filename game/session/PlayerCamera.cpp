// The player's camera: keys and mouse turned into the GameCamera's look-at point, yaw, pitch and
// distance once a frame; the bookmarks; the tutorial's fly-to.
#include <algorithm>

#include "game/session/GameCamera.h"
#include "game/session/GameLoop.h"
#include "game/session/GameSettings.h"
#include "game/session/Player.h"
#include "game/session/PlayerInput.h"
#include "game/session/PlayerLimits.h"
#include "game/world/Map.h"
#include "ui/UserInterface.h"
#include "video/Device.h"


// Moves the camera in a set order: yaw, then zoom and pitch, then the look-at point, which is
// panned, bounded by the map and lastly drawn toward a flight's target. Zoom and pitch go through
// m_distanceTarget and m_pitchTarget, which the camera is eased toward, while yaw and panning act
// at once. Bookmarks store and set those same targets, and GoToBookmark ends in UpdateCamera so
// that its view meets the same bounds. Without a running game and its camera, nothing is moved or
// stored.
void Player::UpdateCamera(bool overWorld, System::Time elapsed) {
    GameLoop* game = GameLoop::GetRunning();
    GameCamera* camera = game ? game->GetCamera() : nullptr;
    if (!camera) return;
    const PlayerInput input;
    const float dt = elapsed.AsSeconds();

    float yaw = camera->GetYaw();
    if (input.Held(InputRotateLeft)) yaw -= PlayerLimits::RotateSpeed * dt;
    if (input.Held(InputRotateRight)) yaw += PlayerLimits::RotateSpeed * dt;
    // The mouse delta is already one frame's movement, so it is not multiplied by dt as the keys
    // are: 100 pixels turn the camera 20 degrees.
    if (input.Held(InputMouseMiddle)) yaw -= input.GetValue(InputMouseDeltaX) * PlayerLimits::MouseRotateFactor;

    float dx = 0.0f, dy = 0.0f;
    if (GameSettings::Current().edgeScroll) {
        const Video::Device& video = Video::Device::Get();
        const int32 w = video.GetWidth(), h = video.GetHeight();
        const float mx = input.GetValue(InputMouseX), my = input.GetValue(InputMouseY);
        const float edge = static_cast<float>(PlayerLimits::EdgePixels);
        if (mx >= 0.0f && mx < edge) dx = -1.0f;
        else if (mx > static_cast<float>(w - 1) - edge && mx < static_cast<float>(w)) dx = 1.0f;
        if (my >= 0.0f && my < edge) dy = -1.0f;
        else if (my > static_cast<float>(h - 1) - edge && my < static_cast<float>(h)) dy = 1.0f;
    }
    if (input.Held(InputLeft)) dx = -1.0f;
    if (input.Held(InputRight)) dx = 1.0f;
    if (input.Held(InputForward)) dy = -1.0f;
    if (input.Held(InputBack)) dy = 1.0f;
    // A flight wins over panning: a pointer resting at an edge, or a key held, would otherwise keep
    // the look-at point a few units short of the target and the flight would never end.
    if (m_flyTo.active) dx = dy = 0.0f;

    // Zero means no target yet, so the first call adopts the camera's own distance instead of
    // easing toward zero.
    if (m_distanceTarget == 0.0f) m_distanceTarget = camera->GetDistance();
    const float wheel = overWorld || followMode ? input.GetValue(InputMouseWheel) : 0.0f;
    float zoom = wheel;
    if (input.Pressed(InputZoomIn)) zoom = 1.0f;
    else if (input.Pressed(InputZoomOut)) zoom = -1.0f;
    if (input.Pressed(InputPitchUp)) m_pitchBlend += PlayerLimits::PitchBlendStep;
    else if (input.Pressed(InputPitchDown)) m_pitchBlend -= PlayerLimits::PitchBlendStep;
    m_pitchBlend = std::clamp(m_pitchBlend, 0.0f, 1.0f);
    if (zoom != 0.0f) {
        // Only the sign of zoom counts: a fast turn of the wheel still gives one step of 5 units
        // in a call, and a positive value brings the camera nearer.
        m_distanceTarget += zoom > 0.0f ? -PlayerLimits::ZoomStep : PlayerLimits::ZoomStep;
        m_distanceTarget = std::clamp(m_distanceTarget, PlayerLimits::NearestDistance, PlayerLimits::FarthestDistance);
    }
    const float a = (m_distanceTarget - PlayerLimits::NearestDistance) /
                    (PlayerLimits::FarthestDistance - PlayerLimits::NearestDistance);
    const float b = m_pitchBlend;
    // Blends four angles: at the nearest distance the pitch runs from -60 (blend 0) to -25 (blend
    // 1), at the farthest from -85 to -65. At a target of 75, a is 0.5, and a blend of 0.75 then
    // gives half of -33.75 plus half of -70, about -51.9.
    m_pitchTarget = (b * -25.0f - (1.0f - b) * 60.0f) * (1.0f - a) + (b * -65.0f - (1.0f - b) * 85.0f) * a;

    camera->SetYaw(yaw);
    camera->SetPitch((1.0f - PlayerLimits::EaseKeep) * m_pitchTarget + PlayerLimits::EaseKeep * camera->GetPitch());
    camera->SetDistance(PlayerLimits::EaseKeep * camera->GetDistance() + (1.0f - PlayerLimits::EaseKeep) * m_distanceTarget);

    Math::Vector3 lookAt = camera->GetLookAt();
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length > 0.0f) {
        const float nx = dx / length, ny = dy / length;
        const float speed = PlayerLimits::FarPanSpeed * a + PlayerLimits::NearPanSpeed * (1.0f - a);
        camera->ComputeTransform();
        Math::Vector3 right = camera->GetTransform().Rotate(Math::Vector3(1.0f, 0.0f, 0.0f));
        // Flattening the right axis keeps panning level however steeply the camera is pitched; its
        // cross product with up points back toward the viewer along the ground.
        right.z = 0.0f;
        right.Normalize();
        const Math::Vector3 back = right.Cross(Math::Vector3(0.0f, 0.0f, 1.0f));
        lookAt = lookAt + (right * nx + back * ny) * (speed * dt);
    }
    const int32 size = game->GetMapSize();
    // Uses the eased distance, not its target. The factor is 1 up to 100 and 0.8 at 130, where a
    // 200-cell map allows 80 units either way from the centre.
    const float f = std::clamp(1.0f - (camera->GetDistance() - PlayerLimits::ClampFullDistance) /
                                          PlayerLimits::ClampShrinkSpan, 0.0f, 1.0f);
    const float limit = static_cast<float>(size) * 0.5f * f;
    lookAt.x = std::clamp(lookAt.x, -limit, limit);
    lookAt.y = std::clamp(lookAt.y, -limit, limit);
    lookAt.z = 0.0f;

    if (m_flyTo.active && game->GetMap() && size > 0) {
        Map& map = *game->GetMap();
        const int32 cells = size * size;
        if (m_flyTo.cellA < 0 || m_flyTo.cellA >= cells || m_flyTo.cellB < 0 || m_flyTo.cellB >= cells) {
            m_flyTo.active = false;   // nowhere to go
        } else {
            Math::Vector3 m = (map.GetCellCentrePoint(m_flyTo.cellA, false) + map.GetCellCentrePoint(m_flyTo.cellB, false)) * 0.5f;
            if (m_flyTo.aside) {
                camera->ComputeTransform();
                Math::Vector3 right = camera->GetTransform().Rotate(Math::Vector3(1.0f, 0.0f, 0.0f));
                right.z = 0.0f;
                right.Normalize();
                m = m + right * (camera->GetDistance() * PlayerLimits::FlyToAside);
            }
            // A target beyond the reach of this distance is flown to as near as the view may go.
            m.x = std::clamp(m.x, -limit, limit);
            m.y = std::clamp(m.y, -limit, limit);
            m.z = 0.0f;
            // A fifth of the way is covered per call, so a fixed target 10 units off comes within
            // 0.1 after 21 calls. Both points already lie inside the limit, hence so does their
            // blend.
            lookAt = m * (1.0f - PlayerLimits::FlyToKeep) + lookAt * PlayerLimits::FlyToKeep;
            if (lookAt.Distance(m) < PlayerLimits::FlyToArrival) m_flyTo.active = false;
        }
    }
    camera->SetLookAt(lookAt);

    m_moveSoundCooldown = m_moveSoundCooldown - elapsed;
    if (m_moveSoundCooldown < System::Time()) m_moveSoundCooldown = System::Time();
}

void Player::StoreBookmark(int32 slot) {
    GameLoop* game = GameLoop::GetRunning();
    GameCamera* camera = game ? game->GetCamera() : nullptr;
    if (!camera || slot < 0 || slot >= PlayerLimits::BookmarkCount) return;
    CameraBookmark& b = m_bookmarks[slot];
    b.position = camera->GetLookAt();
    b.yaw = camera->GetYaw();
    b.pitch = m_pitchTarget;
    // The target is stored rather than the eased value, so a bookmark taken in mid-zoom keeps the
    // distance the zoom was heading for.
    b.distance = m_distanceTarget;
    b.valid = true;
}

void Player::GoToBookmark(int32 slot) {
    GameLoop* game = GameLoop::GetRunning();
    GameCamera* camera = game ? game->GetCamera() : nullptr;
    if (!camera || slot < 0 || slot >= PlayerLimits::BookmarkCount || !m_bookmarks[slot].valid) return;
    const CameraBookmark& b = m_bookmarks[slot];
    camera->SetDistance(b.distance);
    camera->SetYaw(b.yaw);
    camera->SetLookAt(b.position);
    camera->SetPitch(b.pitch);
    // Without this the next update would ease the camera back to the distance wanted before the
    // jump.
    m_distanceTarget = b.distance;
    m_pitchTarget = b.pitch;
    // Zero elapsed time means that held turn and pan keys add nothing, while the look-at point is
    // still bounded for the new distance.
    UpdateCamera(false, System::Time());
}

const CameraBookmark* Player::GetBookmark(int32 slot) const {
    return slot >= 0 && slot < PlayerLimits::BookmarkCount ? &m_bookmarks[slot] : nullptr;
}

float Player::GetCameraDistance() const {
    GameLoop* game = GameLoop::GetRunning();
    GameCamera* camera = game ? game->GetCamera() : nullptr;
    if (!camera) return 0.0f;
    return camera->GetTransform().GetTranslation().Distance(camera->GetLookAt());
}

// The height is the camera's own, not the ground's: x and y come from the look-at point, z from
// the transform.
Math::Vector3 Player::GetCameraGroundPoint() const {
    GameLoop* game = GameLoop::GetRunning();
    GameCamera* camera = game ? game->GetCamera() : nullptr;
    if (!camera) return Math::Vector3();
    const Math::Vector3 lookAt = camera->GetLookAt();
    return Math::Vector3(lookAt.x, lookAt.y, camera->GetTransform().GetTranslation().z);
}
