#include "system/MemoryAllocator.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>

namespace System {

namespace {
std::atomic<int64> g_liveBlocks{0};
}

void* MemoryAllocator::MemAlloc(size_t size, size_t align) {
    if (align == 0 || (align & (align - 1)) != 0) return nullptr;
    if (size > MaxAllocationSize) return nullptr;
    if (align < sizeof(void*)) align = sizeof(void*);
    if (size == 0) size = 1;
    void* block = nullptr;
    // malloc already aligns this far, and is cheaper than posix_memalign.
    if (align <= alignof(std::max_align_t)) block = std::malloc(size);
    else if (posix_memalign(&block, align, size) != 0) block = nullptr;
    if (!block) return nullptr;
    g_liveBlocks.fetch_add(1, std::memory_order_relaxed);
    return block;
}

void MemoryAllocator::MemFree(void* block) {
    if (!block) return;
    g_liveBlocks.fetch_sub(1, std::memory_order_relaxed);
    std::free(block);
}

int64 MemoryAllocator::GetLiveBlockCount() { return g_liveBlocks.load(std::memory_order_relaxed); }

}  // namespace System
