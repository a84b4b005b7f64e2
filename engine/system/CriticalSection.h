#pragma once
// A lock shared between threads. Re-entrant, so a holder may call helpers that lock it again.
#include <mutex>

namespace System {

class CriticalSection {
public:
    CriticalSection() = default;
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    void Enter() { m_mutex.lock(); }
    bool TryEnter() { return m_mutex.try_lock(); }
    void Leave() { m_mutex.unlock(); }

private:
    std::recursive_mutex m_mutex;
};

// Holds a critical section for the rest of the scope.
class StackCriticalSection {
public:
    explicit StackCriticalSection(CriticalSection& section) : m_section(section) { m_section.Enter(); }
    ~StackCriticalSection() { m_section.Leave(); }
    StackCriticalSection(const StackCriticalSection&) = delete;
    StackCriticalSection& operator=(const StackCriticalSection&) = delete;

private:
    CriticalSection& m_section;
};

}  // namespace System
