#pragma once
// Numbers of the audio scene, in one place.
#include "system/Types.h"

namespace Audio {

// Sound types double as channels: each has its own volume and can be paused on its own.
enum SoundType : int32 {
    SoundTypeInterface = 1,
    SoundTypeMusic = 2,
    SoundTypeAmbient = 3,   // looping 3D sounds with emitters
    SoundTypeEffect = 4,    // 3D one-shots in the world
};
inline constexpr int32 ChannelCount = 5;   // channels 0 .. 4; 0 holds sounds of no known type

// Effect ids count up from 1: 0 answers "no effect" and 0xFFFFFFFF is the callers' "none".
inline constexpr uint32 NoEffect = 0;
inline constexpr uint32 CallersNoEffect = 0xFFFFFFFFu;
// Effects kept out of the saved scene (PlayUnsavedEffect) take ids from here up, far above any a
// saved effect reaches, so that they never move the ids a game saves (below the bit a second
// scene flips for its voices).
inline constexpr uint32 FirstUnsavedEffect = 0x40000000u;
inline constexpr uint32 LastUnsavedEffect = 0x7FFFFFFFu;

// Distance over which a 3D sound fades from full to silent, in world units (map cells). A
// village street heard from the default camera height stays audible; the far side of the map
// does not.
inline constexpr float HearingDistance = 60.0f;

// Synthesised sounds: sample rate, and the longest sound we render (music loops are built from
// short phrases, so nothing needs more).
inline constexpr int32 SampleRate = 22050;
inline constexpr float MaxSoundSeconds = 30.0f;
// The fastest tempo a melody may ask for, in beats a minute.
inline constexpr float MaxTempo = 400.0f;

}  // namespace Audio
