#include "game/world/PathfindThread.h"

#include <algorithm>

#include "system/Application.h"

PathfindThread::PathfindThread(int32 size)
    : System::Thread(MapLimits::PathfindStackSize), m_search(size) {
    for (int32& c : m_lastCosts) c = 1;
    m_buffer.resize(static_cast<size_t>(MapLimits::RouteBufferCells));
}

PathfindThread::~PathfindThread() {
    // The body must be over before the members it uses go.
    Stop();
}

void PathfindThread::StartWorker() {
    if (Start()) return;
    // The previous run may still be returning after it saw the queue empty: let it end first.
    WaitForFinish();
    if (Start()) return;
    // No thread to be had: run what waits on this thread rather than leave it stranded.
    Run();
}

void PathfindThread::Post(const Command& command) {
    ++m_postedCount;
    if (m_synchronous) {
        if (command.kind == CommandRoute) {
            System::StackCriticalSection hold(m_lock);
            ++m_outstandingRoutes;
        }
        Execute(command);
        return;
    }
    bool start = false;
    {
        System::StackCriticalSection hold(m_lock);
        m_queue.push_back(command);
        if (command.kind == CommandRoute) ++m_outstandingRoutes;
        if (!m_workerActive) {
            m_workerActive = true;
            start = true;
        }
    }
    if (start) StartWorker();
}

void PathfindThread::Run() {
    for (;;) {
        Command command;
        {
            System::StackCriticalSection hold(m_lock);
            if (m_queue.empty()) {
                // Decided under the lock: a post after this point starts a new run.
                m_workerActive = false;
                return;
            }
            command = m_queue.front();
            m_queue.pop_front();
        }
        Execute(command);
    }
}

void PathfindThread::Execute(const Command& command) {
    switch (command.kind) {
    case CommandAllowedTypes: m_search.SetAllowedTypes(static_cast<uint32>(command.a)); break;
    case CommandTypeCost: m_search.SetTypeCost(command.a, command.b); break;
    case CommandCellType: m_search.SetType(command.a, static_cast<uint8>(command.b)); break;
    case CommandBlocked: m_search.SetBlocked(command.a, command.b != 0); break;
    case CommandSwitches: m_search.SetSwitches(command.a != 0, command.b != 0, command.c != 0); break;
    case CommandRoute: {
        bool wanted;
        {
            System::StackCriticalSection hold(m_lock);
            wanted = command.c >= 0 && command.c < m_slotCount && SlotAt(command.c).serial == command.serial;
        }
        int32 n = 0;
        bool tooLong = false;
        if (wanted) {
            n = m_search.FindPath(command.a, command.b, m_buffer.data(), static_cast<int32>(m_buffer.size()));
            tooLong = m_search.WasLastRouteTooLong();
        }
        System::StackCriticalSection hold(m_lock);
        --m_outstandingRoutes;
        if (command.c >= 0 && command.c < m_slotCount) {
            Slot& slot = SlotAt(command.c);
            if (slot.serial == command.serial && wanted) {
                slot.route.assign(m_buffer.begin(), m_buffer.begin() + n);
                slot.tooLong = tooLong;
                slot.done = true;
            }
        }
        break;
    }
    default: break;
    }
}

void PathfindThread::SetAllowedTypes(uint32 mask) {
    if (mask == m_lastAllowed) return;
    m_lastAllowed = mask;
    Post(Command{CommandAllowedTypes, static_cast<int32>(mask), 0, 0, 0});
}

void PathfindThread::SetTypeCost(int32 type, int32 cost) {
    if (type < 0 || type >= MapLimits::TypeCostCount || m_lastCosts[type] == cost) return;
    m_lastCosts[type] = cost;
    Post(Command{CommandTypeCost, type, cost, 0, 0});
}

void PathfindThread::SetCellType(int32 cell, uint8 type) { Post(Command{CommandCellType, cell, type, 0, 0}); }

void PathfindThread::SetBlocked(int32 cell, bool blocked) { Post(Command{CommandBlocked, cell, blocked ? 1 : 0, 0, 0}); }

void PathfindThread::SetSearchFlags(bool diagonal, bool manhattan, bool respectBlocked) {
    if (diagonal == m_lastDiagonal && manhattan == m_lastManhattan && respectBlocked == m_lastRespectBlocked) return;
    m_lastDiagonal = diagonal;
    m_lastManhattan = manhattan;
    m_lastRespectBlocked = respectBlocked;
    Post(Command{CommandSwitches, diagonal ? 1 : 0, manhattan ? 1 : 0, respectBlocked ? 1 : 0, 0});
}

RouteHandle PathfindThread::AllocateSlot() {
    int32 index = -1;
    for (int32 i = m_freeHint; i < m_slotCount; ++i)
        if (SlotAt(i).serial == 0) {
            index = i;
            break;
        }
    System::StackCriticalSection hold(m_lock);
    if (index < 0) {
        if (m_slotCount % SlotsPerBlock == 0) m_blocks.push_back(std::make_unique<SlotBlock>());
        index = m_slotCount++;
    }
    Slot& slot = SlotAt(index);
    slot.serial = m_nextSerial;
    slot.ready = slot.done = slot.tooLong = false;
    slot.route.clear();
    // Serials run through the negative numbers after the largest one; 0 is never handed out.
    m_nextSerial = m_nextSerial == -1 ? 1 : static_cast<int32>(static_cast<uint32>(m_nextSerial) + 1u);
    m_freeHint = index + 1;
    return RouteHandle{index, slot.serial};
}

RouteHandle PathfindThread::RequestPath(int32 start, int32 goal) {
    RouteHandle handle = AllocateSlot();
    Post(Command{CommandRoute, start, goal, handle.slot, handle.serial});
    return handle;
}

const PathfindThread::Slot* PathfindThread::FindSlot(const RouteHandle& handle) const {
    if (handle.slot < 0 || handle.slot >= m_slotCount || handle.serial == 0) return nullptr;
    const Slot& slot = SlotAt(handle.slot);
    return slot.serial == handle.serial ? &slot : nullptr;
}

bool PathfindThread::IsPathReady(const RouteHandle& handle) const {
    const Slot* slot = FindSlot(handle);
    return slot && slot->ready;
}

int32 PathfindThread::PathLength(const RouteHandle& handle) const {
    const Slot* slot = FindSlot(handle);
    return slot && slot->ready ? static_cast<int32>(slot->route.size()) : 0;
}

bool PathfindThread::WasPathTooLong(const RouteHandle& handle) const {
    const Slot* slot = FindSlot(handle);
    return slot && slot->ready && slot->tooLong;
}

void PathfindThread::FreeSlot(Slot& slot) {
    slot.serial = 0;
    slot.ready = slot.done = slot.tooLong = false;
    slot.route.clear();
}

int32 PathfindThread::TakePath(RouteHandle& handle, int32* out, int32 maximum) {
    System::StackCriticalSection hold(m_lock);
    const Slot* found = FindSlot(handle);
    if (!found) {
        handle = RouteHandle{};
        return 0;
    }
    Slot& slot = SlotAt(handle.slot);
    int32 n = 0;
    // Only a published route is read: taking one early must not depend on how far the worker got.
    if (slot.ready) {
        n = std::min(std::max(maximum, 0), static_cast<int32>(slot.route.size()));
        if (out) std::copy(slot.route.begin(), slot.route.begin() + n, out);
    }
    FreeSlot(slot);
    m_freeHint = std::min(m_freeHint, handle.slot);
    handle = RouteHandle{};
    return n;
}

void PathfindThread::ReleaseSlot(const RouteHandle& handle) {
    System::StackCriticalSection hold(m_lock);
    if (!FindSlot(handle)) return;
    FreeSlot(SlotAt(handle.slot));
    m_freeHint = std::min(m_freeHint, handle.slot);
}

// Yields until done() (asked under the lock) holds. A command left waiting while the worker ended
// starts it again, so no wait can hang on an idle worker.
template <class Done>
void PathfindThread::WaitUntil(Done&& done) {
    for (;;) {
        bool finished, restart = false;
        {
            System::StackCriticalSection hold(m_lock);
            finished = done();
            if (!finished && !m_queue.empty() && !m_workerActive) {
                m_workerActive = true;
                restart = true;
            }
        }
        if (finished) return;
        if (restart) StartWorker();
        System::Application::YieldToThreads();
    }
}

int32 PathfindThread::FindPathBlocking(int32 start, int32 goal, uint32 mask, int32* out, int32 maximum) {
    SetAllowedTypes(mask);
    RouteHandle handle = RequestPath(start, goal);
    WaitUntil([&] {
        Slot& slot = SlotAt(handle.slot);
        // The caller waits for this route itself, so it is readable at once.
        if (slot.done) slot.ready = true;
        return slot.done;
    });
    return TakePath(handle, out, maximum);
}

void PathfindThread::PublishResults() {
    WaitUntil([&] { return m_outstandingRoutes == 0; });
    System::StackCriticalSection hold(m_lock);
    for (int32 i = 0; i < m_slotCount; ++i) {
        Slot& slot = SlotAt(i);
        if (slot.serial != 0 && slot.done) slot.ready = true;
    }
}

void PathfindThread::Stop() {
    WaitUntil([&] { return m_queue.empty(); });
    WaitForFinish();
}

bool PathfindThread::SetSynchronous(bool synchronous) {
    Stop();
    m_synchronous = synchronous;
    return true;
}
