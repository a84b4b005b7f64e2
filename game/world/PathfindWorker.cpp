#include "game/world/PathfindWorker.h"

#include <chrono>

#include "game/world/MapLimits.h"

namespace {

// Tells the core a loop is waiting, which spares its sibling thread and its power.
inline void Relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

}  // namespace

PathfindWorker::PathfindWorker(int32 size, RouteSink sink)
    : System::Thread(MapLimits::PathfindStackSize), m_sink(std::move(sink)), m_search(size) {
    m_buffer.resize(static_cast<size_t>(MapLimits::RouteBufferCells));
}

PathfindWorker::~PathfindWorker() {
    // The body must be over before the members it uses go.
    Shutdown();
}

void PathfindWorker::Post(const PathfindCommandValue& command, bool wake) {
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_queue.push_back(command);
        m_queued.fetch_add(1, std::memory_order_release);
        if (std::holds_alternative<PathfindCommand::Route>(command)) ++m_queuedRoutes;
        m_quit = false;
    }
    if (wake) m_wake.notify_one();
    // Started once and kept: the thread sleeps while the queue is empty. Start refuses while it
    // runs, so this costs one flag read per post.
    if (!IsRunning()) {
        if (!Start()) {
            // No thread to be had: run what waits on this thread rather than leave it stranded.
            Drain();
        }
    }
}

void PathfindWorker::Run() {
    std::unique_lock<std::mutex> hold(m_lock);
    for (;;) {
        if (m_queue.empty()) {
            m_wakeAsked = false;
            if (m_spinMicros > 0 && !m_quit) {
                hold.unlock();
                SpinForWork();
                hold.lock();
            }
        }
        m_wake.wait(hold, [&] { return !m_runHere && (m_quit || !m_queue.empty()); });
        if (m_queue.empty()) break;   // quit with nothing left
        PathfindCommandValue command = std::move(m_queue.front());
        m_queue.pop_front();
        m_queued.fetch_sub(1, std::memory_order_relaxed);
        m_busy = true;
        hold.unlock();
        Execute(command);
        hold.lock();
        if (std::holds_alternative<PathfindCommand::Route>(command)) --m_queuedRoutes;
        m_busy = false;
        if (m_queue.empty()) m_idle.notify_all();
    }
    m_idle.notify_all();
}

void PathfindWorker::Execute(const PathfindCommandValue& command) {
    if (const auto* c = std::get_if<PathfindCommand::CellType>(&command)) {
        m_search.SetType(c->cell, c->type);
    } else if (const auto* b = std::get_if<PathfindCommand::Blocked>(&command)) {
        m_search.SetBlocked(b->cell, b->blocked);
    } else if (const auto* r = std::get_if<PathfindCommand::Route>(&command)) {
        if (!m_sink.wanted(r->slot, r->serial)) return;
        const RouteRequest& q = r->request;
        int32 costs[MapLimits::TypeCostCount];
        for (int32 t = 0; t < MapLimits::TypeCostCount; ++t) costs[t] = PathCosts::TypeCost(q.profile, t);
        m_search.Configure(costs, MapLimits::TypeCostCount, q.allowedTypes, q.flags.diagonal, q.flags.manhattan,
                           q.flags.respectBlocked);
        int32 n = m_search.FindPath(q.from, q.to, m_buffer.data(), static_cast<int32>(m_buffer.size()));
        m_sink.deliver(r->slot, r->serial, m_buffer.data(), n, m_search.WasLastRouteTooLong(),
                       m_search.GetLastExpanded(), m_search.GetLastReadBox());
    }
}

void PathfindWorker::Wake() {
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_wakeAsked = true;
    }
    m_wake.notify_one();
}

bool PathfindWorker::RunHere(int32 slot, int32 serial) {
    std::unique_lock<std::mutex> hold(m_lock);
    if (m_busy) return false;
    m_busy = m_runHere = true;
    while (!m_queue.empty()) {
        PathfindCommandValue command = std::move(m_queue.front());
        m_queue.pop_front();
        m_queued.fetch_sub(1, std::memory_order_relaxed);
        hold.unlock();
        Execute(command);
        hold.lock();
        const auto* route = std::get_if<PathfindCommand::Route>(&command);
        if (!route) continue;
        --m_queuedRoutes;
        if (route->slot == slot && route->serial == serial) break;
    }
    m_busy = m_runHere = false;
    // The worker may have been woken for this queue and found it held: it runs the rest, as
    // asked. Without that wake the rest waits for the next one.
    const bool more = !m_queue.empty() && m_wakeAsked;
    if (m_queue.empty()) m_wakeAsked = false;
    hold.unlock();
    if (more) m_wake.notify_one();
    return true;
}

void PathfindWorker::Drain() {
    // A worker not at a command (asleep, or never started) is emptied here: cheaper than waking it.
    if (RunHere()) return;
    Wake();
    std::unique_lock<std::mutex> hold(m_lock);
    m_idle.wait(hold, [&] { return m_queue.empty() && !m_busy; });
}

void PathfindWorker::Shutdown() {
    Drain();
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_quit = true;
    }
    m_wake.notify_one();
    WaitForFinish();
}

void PathfindWorker::SpinForWork() const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(m_spinMicros);
    for (;;) {
        for (int32 i = 0; i < 64; ++i) {
            if (m_queued.load(std::memory_order_acquire) > 0) return;
            if (m_quit.load(std::memory_order_relaxed)) return;
            Relax();
        }
        if (std::chrono::steady_clock::now() >= until) return;
    }
}

int32 PathfindWorker::GetQueuedRoutes() const { return m_queuedRoutes.load(std::memory_order_relaxed); }
