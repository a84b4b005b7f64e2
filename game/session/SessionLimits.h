#pragma once
// Named limits and fixed values of the running game's session: its loops, its frame and its
// saved body.
#include "system/Time.h"
#include "system/Types.h"

namespace SessionLimits {

// The saved-game body. Older bodies lack gated rows; anything newer is refused, since we cannot
// know what a newer writer put between the rows we know.
constexpr int32 BodyVersion = 4;
constexpr int32 BodyFlagsSince = 1;
constexpr int32 BodyEventLogSince = 2;
constexpr int32 BodyScenarioIndexSince = 3;
// The presentation generator and the music player: the sounds they start are saved, so a
// loaded game must start the same ones to save the same body.
constexpr int32 BodyPresentationSince = 4;
// Blocks of our own stand-ins (work manager, player) until their subsystems replace them.
constexpr int32 WorkManagerVersion = 1;
constexpr int32 PlayerVersion = 1;
constexpr int32 MusicPlayerVersion = 1;

// Loop chain: how long each screen stays at least, even when loading is instant.
constexpr System::Time SplashTime = System::Time::FromTicks(System::Time::TicksPerSecond * 2);
constexpr System::Time FirstLoadingTime = System::Time::FromTicks(System::Time::TicksPerSecond / 2);
constexpr System::Time SwitchLoadingTime = System::Time::FromTicks(System::Time::TicksPerSecond);
// Loading tips change this often while loading runs.
constexpr System::Time TipInterval = System::Time::FromTicks(System::Time::TicksPerSecond * 2);
// Loading screens lay out for a screen this many pixels high, whatever the player's scale.
constexpr float LoadingScreenUnits = 900.0f;
// The twelve loading dialogs with a tip, "gameLoad0" .. "gameLoad11".
constexpr int32 LoadingTipDialogs = 12;
constexpr uint32 FadeColour = 0xFF000000u;

// Game flags word.
constexpr uint32 FlagsNoDisasters = 0xF0u;
constexpr uint32 FlagCitizenDeathSwitch = 0x100u;
constexpr uint32 FlagTutorial = 0x400u;

// Frame: game speeds the player can choose, and the longest frame step the simulation takes.
// A hitch longer than this is simulated as this much time; at speed 10 it would otherwise become
// ten huge steps.
constexpr int32 FastestSpeed = 10;
constexpr System::Time MaxSimulationStep = System::Time::FromTicks(System::Time::TicksPerSecond / 10);
// Audio scenes see game time at this rate per unit of game speed.
constexpr int32 AudioTimeScale = 6;

// Event log: the kind (colour) of scenario and achievement events, and the achievement's own
// colour and category.
constexpr int32 EventKindScenario = 4;
constexpr uint32 AchievementColour = 0xFFEA7517u;
constexpr int32 AchievementCategory = 9;

// Calendar.
constexpr int32 FirstYear = 1;
constexpr System::Time YearLength = System::Time::FromTicks(System::Time::TicksPerSecond * 3600);
constexpr System::Time MonthLength = System::Time::FromTicks(System::Time::TicksPerSecond * 300);

// Camera.
constexpr float FrustumFieldOfView = 40.0f;
constexpr float FrustumNear = 2.0f;
constexpr float FrustumFar = 512.0f;

// World.
constexpr float SpatialTreeSide = 2048.0f;
constexpr int32 BucketCells = 8;
// The terrain's row of the body: whether the world has ground, then the terrain's own block.
constexpr int32 TerrainRowVersion = 1;
constexpr const char* EnvironmentPath = "Environment/Environment.rsc";
// Map sizes in cells by size index, for a world made without a terrain generator (flat ground).
constexpr int32 FallbackMapSizes[] = {96, 128, 192, 256};
constexpr int32 FallbackMapSizeCount = sizeof(FallbackMapSizes) / sizeof(FallbackMapSizes[0]);

// Menu: the number of backdrop scenes "Game/MenuScene/Scene0.rsc" .. "Scene9.rsc".
constexpr int32 MenuSceneCount = 10;
constexpr float MenuSwaySpeed = 11.25f;
constexpr float MenuSwayAmplitude = 2.0f;
// A scene read from its text file holds no camera; the menu frames the buildings within this
// reach of the scene's middle, looking down steeply enough that the ground disc (80 units across
// each way) fills the view to its top edge, with the sun over the viewer's shoulder.
constexpr float MenuTownReach = 24.0f;
constexpr float MenuCameraPitch = -42.0f;
constexpr float MenuCameraYawFromSun = 25.0f;
constexpr float MenuCameraNearest = 26.0f;
constexpr float MenuCameraFarthest = 48.0f;

// Command line: the largest index into a content list, and the longest scripted run.
constexpr int32 MaxListIndex = 1023;
constexpr int32 MaxRunMonths = 12 * 1000;

}  // namespace SessionLimits
