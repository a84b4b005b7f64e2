/*
 * Runs a subclass's body on a pthread and keeps the handle until it is joined. Start launches
 * Entry, which calls Run, then OnCompleted, then clears the running flag; the join comes later,
 * from WaitForFinish, the destructor or the next Start.
 */
#include "system/Thread.h"

namespace System {

Thread::Thread(size_t stackSize) : m_stackSize(stackSize < MinimumStackSize ? MinimumStackSize : stackSize) {}

Thread::~Thread() { WaitForFinish(); }

void* Thread::Entry(void* self) {
    Thread* thread = static_cast<Thread*>(self);
    thread->Run();
    thread->OnCompleted();
    thread->m_running.store(false, std::memory_order_release);
    return nullptr;
}

bool Thread::Start() {
    if (IsRunning()) return false;
    if (m_joinable) {   // reap the previous run before reusing the handle
        pthread_join(m_handle, nullptr);
        m_joinable = false;
    }
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) return false;
    pthread_attr_setstacksize(&attr, m_stackSize);
    // Set before the thread exists: a short body could otherwise clear the flag first and leave it
    // stuck at true.
    m_running.store(true, std::memory_order_release);
    int rc = pthread_create(&m_handle, &attr, &Thread::Entry, this);
    pthread_attr_destroy(&attr);
    if (rc != 0) {
        m_running.store(false, std::memory_order_release);
        return false;
    }
    m_joinable = true;
    return true;
}

void Thread::WaitForFinish() {
    if (!m_joinable) return;
    pthread_join(m_handle, nullptr);
    m_joinable = false;
}

}  // namespace System
