#pragma once
// The few things the game's windows ask of the Player, in one place.
class ComponentEntity;
namespace UI { class DialogInstance; }

namespace PlayerLink {
// The follow window is open (the wheel zooms over the interface meanwhile).
void SetFollowMode(bool on);
bool GetFollowMode();
// The camera is flying to a place the game shows (the tutorial's flights).
bool IsFlying();
// Puts the camera on the entity and opens its window.
void ShowEntity(UI::DialogInstance* caller, ComponentEntity* entity);
}  // namespace PlayerLink
