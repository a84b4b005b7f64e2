#pragma once
// The engine's heap: aligned blocks, null on failure rather than an exception or an abort.
#include <cstddef>

#include "system/Limits.h"
#include "system/Types.h"

namespace System {

class MemoryAllocator {
public:
    static constexpr size_t MaxAllocationSize = System::MaxAllocationSize;

    // A block of at least size bytes aligned to align (a power of two: 1, 4, 8, 16, ...).
    // A zero size still gives a distinct block. Null when align is not a power of two, the size
    // is above MaxAllocationSize or the heap is exhausted.
    static void* MemAlloc(size_t size, size_t align = 16);
    // Frees a block from MemAlloc; null is ignored.
    static void MemFree(void* block);

    // Blocks handed out and not yet freed, for leak checks in tests and at shutdown.
    static int64 GetLiveBlockCount();
};

}  // namespace System
