#pragma once
// Limits and fixed values of the game-data resources.
#include "system/Types.h"

namespace DataLimits {

// Resources read their fields positionally in one block of this version; the format is told
// by the class's file version.
constexpr int32 ResourceFieldsVersion = 0;

// Name generation works in a fixed buffer on the stack; the longest name a caller may ask for
// leaves room for the four start letters, every added letter and the terminating zero.
constexpr int32 NameBufferSize = 256;
constexpr int32 NameStartLetters = 4;
// Letters a candidate may add: 2 x maximum - 3 (the generator's own cut). With the buffer above
// the largest maximum that always fits is (256 - 1 - 4 + 3) / 2 = 127.
constexpr int32 MaxNameLength = (NameBufferSize - 1 - NameStartLetters + 3) / 2;
constexpr int32 NameAttempts = 50;
// Mask bits 0..25 are the letters 'a'..'z', bit 26 the end of a name.
constexpr int32 NameLetterCount = 26;
constexpr uint32 NameEndBit = 1u << 26;
constexpr uint32 NameMaskBits = (1u << 27) - 1;
// The start list holds 16-bit indexes into the context table.
constexpr int32 MaxNameContexts = 65536;

// Person names: minimum 3, maximum 10 letters asked of the generator.
constexpr int32 PersonNameMin = 3;
constexpr int32 PersonNameMax = 10;
// Town names: minimum length 5.
constexpr int32 TownNameMin = 5;

// Given when a name database is missing or broken, so that a citizen or a town always has a name.
constexpr const char* DefaultPersonName = "Alder";
constexpr const char* DefaultTownName = "Newfield";

// Music tracks: months 0..11, moods 0..1.
constexpr int32 MonthsPerYear = 12;
constexpr int32 MaxMusicTracks = 256;

// The four roles a profession list names, by position.
enum ProfessionRole : int32 {
    RoleGeneral = 0,
    RoleConstruction = 1,
    RoleChild = 2,
    RolePupil = 3,
    ProfessionRoleCount = 4,
};

// Sound type of animation sounds in the audio scene.
constexpr int32 AnimationSoundType = 4;
// Sound type of music tracks.
constexpr int32 MusicSoundType = 2;

}  // namespace DataLimits
