#pragma once
// Limits of the object subsystem, in one place.
#include <cstddef>

namespace Object {

// Reading a saved object graph recurses once for every object first met inside another's
// Persist. A damaged or hostile save can chain objects deeper than any stack holds, so the
// read fails cleanly once less than this much of the thread's stack is left: enough for the
// deepest Persist of a single object, sanitizer builds included.
inline constexpr size_t MinimumStackLeftForObjectRead = 256 * 1024;

// A save names each class it holds once; more distinct classes than could ever be registered is
// a damaged table.
inline constexpr int MaxSavedClasses = 1 << 16;

}  // namespace Object
