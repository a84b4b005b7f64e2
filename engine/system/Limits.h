#pragma once
// Limits of the system layer, with the reasons for them.
#include <cstddef>

namespace System {

// The largest single block MemAlloc hands out. Nothing in the game needs more; larger requests
// come from corrupt counts, and the sanitizer runtime aborts on huge requests instead of
// returning null, so they are refused before reaching the heap.
inline constexpr size_t MaxAllocationSize = size_t(1) << 36;

// The smallest stack a worker thread gets, whatever it asks for: sanitizer builds use far more
// stack than the thread bodies themselves need.
inline constexpr size_t MinimumThreadStackSize = 512 * 1024;

}  // namespace System
