#pragma once
// Named values of the player's seat: its saved block, the camera's reach and feel, and the
// placement sounds' pacing.
#include "system/Types.h"

namespace PlayerLimits {

// The saved player block. Version 1 was the early block of pause and speed alone; the full block
// starts at 2 so that neither is read as the other. 2 holds the camera targets and the
// description windows, 3 adds the pinned entity windows, 4 the camera bookmarks.
constexpr int32 EarlyVersion = 1;
constexpr int32 WindowsVersion = 2;
constexpr int32 EntityWindowsVersion = 3;
constexpr int32 BookmarksVersion = 4;
constexpr int32 Version = BookmarksVersion;

constexpr int32 BookmarkCount = 5;
// Saved window records are few; more than this in a save is damage.
constexpr int32 MaxSavedWindows = 4096;

// Game speeds the toolbar steps through.
constexpr int32 SpeedCount = 4;
constexpr int32 Speeds[SpeedCount] = {1, 2, 5, 10};

// Camera (one map cell is one world unit; angles in degrees).
constexpr float NearestDistance = 20.0f;
constexpr float FarthestDistance = 130.0f;
constexpr float ZoomStep = 5.0f;
constexpr float PitchBlendStep = 0.125f;
constexpr float InitialPitchBlend = 0.75f;
constexpr float RotateSpeed = 90.0f;          // degrees a second
constexpr float MouseRotateFactor = 0.2f;     // degrees per pixel of the middle-button drag
constexpr float EaseKeep = 0.9f;              // per frame, not per second
constexpr float NearPanSpeed = 12.0f;         // world units a second
constexpr float FarPanSpeed = 70.0f;
constexpr int32 EdgePixels = 4;
// The look-at point may go out to the whole half map at distance 100, shrinking beyond.
constexpr float ClampFullDistance = 100.0f;
constexpr float ClampShrinkSpan = 150.0f;
constexpr float FlyToKeep = 0.8f;
constexpr float FlyToArrival = 0.1f;
// A flight that keeps its target clear of the lesson window at the top right looks this share
// of the camera's distance to the target's right: on a 16:9 screen the target stands about a
// third of the width in from the left. A share of the distance, not of the screen, so the camera
// (which is saved) is the same on every screen.
constexpr float FlyToAside = 0.28f;

// Picking and overlays.
constexpr float PickLength = 400.0f;
constexpr float BoxCornerTop = 2.5f;
constexpr float CreateBarGlide = 0.25f;
// The pointer's picture when the interface has none of its own, in pixels from the hot spot.
constexpr float PointerPixels = 32.0f;
constexpr float BandRayHeight = 50.0f;
constexpr int32 OverlayTiles = 8;
// How far the overlay's cells come toward the eye, in world units: over the ground pictures laid
// on the same ground (yards, fields, roads) and the low furrows of a field, under anything that
// stands on it. Along the line of sight, so no cell moves on the screen.
constexpr float OverlayLift = 0.6f;
constexpr float ScreenRectFar = 1000000.0f;

constexpr uint32 ColourAllowed = 0xFF00FF00u;
constexpr uint32 ColourRefused = 0xFFFF0000u;
constexpr uint32 ColourForced = 0xFFFFFF00u;
constexpr uint32 ColourIconAllowed = 0xFFFFFFFFu;

// The move sound plays at most this often (microseconds of game time elapsed per frame).
constexpr double MoveSoundSeconds = 0.05;

// The audio scene's sound type of interface sounds.
constexpr int32 InterfaceSoundType = 1;

// The GameLoop's flags word: a scripted tutorial game.
constexpr uint32 FlagTutorial = 0x400u;

}  // namespace PlayerLimits
