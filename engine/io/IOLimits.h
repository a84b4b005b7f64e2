#pragma once
// Limits of the io subsystem, in one place.
#include "system/Types.h"

namespace IO {

// Resource text nests records and arrays a few levels deep; a file nesting deeper than this is
// broken (or hostile) and fails before the parser's recursion can exhaust the stack.
constexpr int32 MaxTextNesting = 64;

// A resource file larger than this is refused before it is read.
constexpr int64 MaxTextFileSize = int64(256) << 20;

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
