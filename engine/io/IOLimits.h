#pragma once
// Limits of the io subsystem, in one place.
#include "system/Types.h"

namespace IO {

// Resource text nests records and arrays a few levels deep; a file nesting deeper than this is
// broken (or hostile) and fails before the parser's recursion can exhaust the stack.
constexpr int32 MaxTextNesting = 64;

// A resource file larger than this is refused before it is read.
constexpr int64 MaxTextFileSize = int64(256) << 20;

// What a file of each kind may weigh. Every file the game reads goes through FileSystem::ReadFile
// with its kind, which refuses a larger one before reading a byte: a runaway or hostile file costs
// at most its kind's bound in memory, never the machine's.
struct FileKind {
    const char* name;   // what the file is, in messages ("a saved game")
    int64 maxBytes;
};

namespace FileKinds {
// A saved game: its header, its info and its body at the largest the save store writes
// (save/SaveLimits.h holds the parts; the save store checks that they add up to this).
inline constexpr FileKind Save{"a saved game", 24 + (int64(1) << 20) + (int64(1) << 30)};
// Resource text, name databases among it; the parser's own bound (MaxTextTreeBytes) comes later.
inline constexpr FileKind Resource{"a resource file", MaxTextFileSize};
// settings.ini holds a few dozen keys: a few kilobytes.
inline constexpr FileKind Settings{"a settings file", int64(1) << 20};
// achievements.txt holds one path a line, one line for each award there is.
inline constexpr FileKind Awards{"an achievements file", int64(1) << 20};
// mods.list holds one line for each installed mod.
inline constexpr FileKind ModList{"a mod list", int64(1) << 20};
// A TrueType font: a large one with many scripts runs to tens of megabytes.
inline constexpr FileKind Font{"a font", int64(64) << 20};
// A picture: an uncompressed one of the largest texture size (8192 square, 32 bits) and its header.
inline constexpr FileKind Image{"a picture", (int64(256) << 20) + (int64(1) << 20)};
// The plain name lists the name databases are made from.
inline constexpr FileKind NameList{"a name list", int64(16) << 20};
}  // namespace FileKinds

// No array read from a stream may hold more elements than this: resource arrays hold a few
// thousand at most, and a damaged file claiming millions would take gigabytes before failing.
constexpr int32 MaxArrayElements = 1 << 20;

// What the parsed tree of one resource file may take in memory (values, fields and their text):
// a parsed value is about a hundred times the bytes of a short number, so a file well inside
// MaxTextFileSize can still ask for gigabytes; the parse fails at this bound instead.
constexpr int64 MaxTextTreeBytes = int64(32) << 20;

// What the arrays of one resource load may claim in all (elements times their smallest size).
constexpr int64 MaxLoadArrayBytes = int64(64) << 20;

}  // namespace IO
