/*
 * Runs real threads to check starting, waiting, restarting and locking. One worker drains a shared
 * queue, another adds to a shared counter, and a third spins until the test lets it go. Each
 * thread class waits for its thread in its own destructor, because Run uses members that are
 * destroyed before the base class destructor is reached.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <vector>

#include "system/Application.h"
#include "system/CriticalSection.h"
#include "system/Thread.h"

namespace {

// A worker shaped like the game's route thread: it drains a locked queue and ends when the
// queue is empty; the poster restarts it when it has stopped.
class QueueWorker : public System::Thread {
public:
    QueueWorker() : Thread(65536) {}
    ~QueueWorker() override { WaitForFinish(); }

    void Post(int value) {
        System::StackCriticalSection hold(m_lock);
        m_queue.push_back(value);
        // A worker that has just found the queue empty may still count as running. The value then
        // stays queued until a later Post or Drain starts a new run.
        if (!IsRunning()) Start();
    }
    // Waits until every posted value is handled, restarting a worker that ended early.
    void Drain() {
        for (;;) {
            {
                System::StackCriticalSection hold(m_lock);
                if (m_queue.empty()) break;
                if (!IsRunning()) Start();
            }
            // Yields outside the block above, because the worker needs the same lock to take its
            // next value.
            System::Application::YieldToThreads();
        }
        // An empty queue does not mean the work is done: the last value may be taken but not yet
        // stored in m_done. Waiting for the thread closes that gap.
        WaitForFinish();
    }
    std::vector<int> Done() {
        System::StackCriticalSection hold(m_lock);
        return m_done;
    }
    int completions = 0;   // written by the worker, read after WaitForFinish

protected:
    void Run() override {
        for (;;) {
            int value;
            {
                System::StackCriticalSection hold(m_lock);
                if (m_queue.empty()) return;
                value = m_queue.front();
                m_queue.pop_front();
            }
            // The lock is released between taking a value and storing its result, so a poster can
            // get in. Results still keep their order because only one run is active at a time.
            System::StackCriticalSection hold(m_lock);
            m_done.push_back(value * 2);
        }
    }
    void OnCompleted() override { ++completions; }

private:
    System::CriticalSection m_lock;
    std::deque<int> m_queue;
    std::vector<int> m_done;
};

class Counter : public System::Thread {
public:
    Counter(System::CriticalSection& lock, long& shared) : m_lock(lock), m_shared(shared) {}
    ~Counter() override { WaitForFinish(); }

protected:
    void Run() override {
        for (int i = 0; i < 20000; ++i) {
            System::StackCriticalSection hold(m_lock);
            ++m_shared;
        }
    }

private:
    System::CriticalSection& m_lock;
    long& m_shared;
};

class Gate : public System::Thread {
public:
    // Atomic because the test sets it while the thread reads it without a lock.
    std::atomic<bool> open{false};
    ~Gate() override { WaitForFinish(); }

protected:
    void Run() override {
        while (!open.load()) System::Application::YieldToThreads();
    }
};

}  // namespace

TEST(Thread, QueueIsDrainedInOrderAcrossRestarts) {
    QueueWorker worker;
    std::vector<int> expected;
    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < 50; ++i) {
            worker.Post(round * 100 + i);
            expected.push_back((round * 100 + i) * 2);
        }
        // Drains in rounds 0, 4, 8, 12 and 16 only. In the other rounds the worker may run on or
        // stop by itself, so posts meet it in both states.
        if (round % 4 == 0) worker.Drain();
    }
    worker.Drain();
    EXPECT_EQ(worker.Done(), expected);
    EXPECT_FALSE(worker.IsRunning());
    // How often the worker ends and restarts depends on timing, so only the lower bound is
    // certain.
    EXPECT_GE(worker.completions, 1);
}

TEST(Thread, CriticalSectionGuardsSharedCounter) {
    System::CriticalSection lock;
    long shared = 0;
    // Declared after the lock and the counter, so these threads are destroyed, and therefore
    // waited for, before what they refer to goes away.
    Counter a(lock, shared), b(lock, shared), c(lock, shared);
    ASSERT_TRUE(a.Start());
    ASSERT_TRUE(b.Start());
    ASSERT_TRUE(c.Start());
    for (int i = 0; i < 20000; ++i) {
        System::StackCriticalSection hold(lock);
        ++shared;
    }
    a.WaitForFinish();
    b.WaitForFinish();
    c.WaitForFinish();
    // Three threads and the test itself add 20000 each; unguarded increments could overlap and
    // lose some.
    EXPECT_EQ(shared, 80000);
}

TEST(Thread, StartWhileRunningIsRefusedAndAFinishedThreadRestarts) {
    Gate gate;
    gate.WaitForFinish();   // never started: returns at once
    ASSERT_TRUE(gate.Start());
    EXPECT_TRUE(gate.IsRunning());
    EXPECT_FALSE(gate.Start());
    gate.open = true;
    gate.WaitForFinish();
    EXPECT_FALSE(gate.IsRunning());
    EXPECT_TRUE(gate.Start());   // runs through at once: the gate is open
    gate.WaitForFinish();
    EXPECT_FALSE(gate.IsRunning());
}

TEST(Thread, CriticalSectionIsReentrant) {
    System::CriticalSection lock;
    System::StackCriticalSection outer(lock);
    System::StackCriticalSection inner(lock);
    // A third hold by the same thread, which the explicit Leave gives back. The two guards release
    // their own holds when the test ends.
    EXPECT_TRUE(lock.TryEnter());
    lock.Leave();
}
