#include "system/MemoryAllocator.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#define STEADING_LARGE_PAGES 1
#endif

namespace System {

namespace {
std::atomic<int64> g_liveBlocks{0};

#ifdef STEADING_LARGE_PAGES
// A large map's entities and components lie scattered over a heap of a hundred megabytes or
// more, and every step walks hundreds of them: with small pages nearly each one missed the
// address cache too. The heap grows in large steps, and each step is offered to the kernel for
// large pages before most of it is touched (a page touched first keeps its small pages).
constexpr size_t LargePage = size_t(2) << 20;
constexpr int HeapGrowth = 64 << 20;
constexpr uintptr_t SmallPage = 4096;
// The heap's first page: nothing below it (the program's own data) is advised.
uintptr_t g_heapStart = 0;
std::atomic<uintptr_t> g_advisedTop{0};

const bool g_heapSet = [] {
    g_heapStart = (reinterpret_cast<uintptr_t>(sbrk(0)) + SmallPage - 1) & ~(SmallPage - 1);
    g_advisedTop.store(g_heapStart, std::memory_order_relaxed);
    mallopt(M_TOP_PAD, HeapGrowth);
    // Kept where the dynamic threshold ends anyway, so large buffers share the advised heap.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    return true;
}();

void AdviseHeapGrowth() {
    const uintptr_t top = reinterpret_cast<uintptr_t>(sbrk(0));
    uintptr_t advised = g_advisedTop.load(std::memory_order_relaxed);
    if (advised == 0 || top <= advised ||
        !g_advisedTop.compare_exchange_strong(advised, top, std::memory_order_relaxed))
        return;
    // From the large page the last advice ended in, which it could not cover whole.
    const uintptr_t first = std::max(g_heapStart, advised & ~(uintptr_t(LargePage) - 1));
    // Refused by a kernel without the advice: the pages stay small.
    madvise(reinterpret_cast<void*>(first), top - first, MADV_HUGEPAGE);
}
#endif
}  // namespace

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
#ifdef STEADING_LARGE_PAGES
    AdviseHeapGrowth();
#endif
    return block;
}

void MemoryAllocator::MemFree(void* block) {
    if (!block) return;
    g_liveBlocks.fetch_sub(1, std::memory_order_relaxed);
    std::free(block);
}

int64 MemoryAllocator::GetLiveBlockCount() { return g_liveBlocks.load(std::memory_order_relaxed); }

}  // namespace System
