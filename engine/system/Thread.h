#pragma once
// A worker thread: subclasses put their body in Run. A finished thread can be started again.
#include <atomic>
#include <pthread.h>

#include "system/Limits.h"
#include "system/Types.h"

namespace System {

class Thread {
public:
    static constexpr size_t MinimumStackSize = MinimumThreadStackSize;

    // The stack size is a minimum (raised to MinimumStackSize).
    explicit Thread(size_t stackSize = 65536);
    // Waits for a running body to end; a subclass must stop its body before its own members go.
    virtual ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts Run on a new thread; false when it is already running or the thread cannot be made.
    bool Start();
    // True from Start until Run and OnCompleted have returned.
    bool IsRunning() const { return m_running.load(std::memory_order_acquire); }
    // Blocks until the body has finished (at once when it is not running).
    void WaitForFinish();

protected:
    virtual void Run() = 0;
    // Called on the thread after Run returns.
    virtual void OnCompleted() {}

private:
    static void* Entry(void* self);

    size_t m_stackSize;
    pthread_t m_handle{};
    bool m_joinable = false;   // touched by the owning thread only
    std::atomic<bool> m_running{false};
};

}  // namespace System
