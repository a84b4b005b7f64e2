#pragma once
// Limits of the io subsystem, in one place.
#include "system/Types.h"

namespace IO {

// Resource text nests records and arrays a few levels deep; a file nesting deeper than this is
// broken (or hostile) and fails before the parser's recursion can exhaust the stack.
constexpr int32 MaxTextNesting = 64;

// A resource file larger than this is refused before it is read.
constexpr int64 MaxTextFileSize = int64(256) << 20;

}  // namespace IO
