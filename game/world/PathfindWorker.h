#pragma once
// One search worker of the pathfinding thread: its own copy of the grid, its own search records
// and its own queue of commands, which it takes in order. Grid changes go to every worker, a
// route to one; so a route is searched on the grid as it stood when it was requested, whichever
// worker takes it. The worker sleeps on a condition variable while its queue is empty.
// Posts may defer the wake-up, so that a step's requests cost one wake-up, not one each.
// While the worker is not at a command, the main thread may run its queue itself (RunHere):
// a town's ordinary routes are searched in a few microseconds, less than waking a thread costs.
// The worker thread leaves its queue alone while the main thread runs it, so the commands still
// run one at a time and in order on the worker's own grid.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <variant>
#include <vector>

#include "game/world/PathSearch.h"
#include "game/world/RouteRequest.h"
#include "system/Thread.h"

namespace PathfindCommand {
struct CellType {
    int32 cell = 0;
    uint8 type = 0;
};
struct Blocked {
    int32 cell = 0;
    bool blocked = false;
};
struct Route {
    RouteRequest request;
    int32 slot = -1;
    int32 serial = 0;
};
}  // namespace PathfindCommand

using PathfindCommandValue = std::variant<PathfindCommand::CellType, PathfindCommand::Blocked, PathfindCommand::Route>;

class PathfindWorker : public System::Thread {
public:
    // Asked before a route is searched (false: given up, skip it) and told its result after.
    struct RouteSink {
        std::function<bool(int32 slot, int32 serial)> wanted;
        std::function<void(int32 slot, int32 serial, const int32* route, int32 length, bool tooLong, int64 expanded,
                           const SearchBox& read)>
            deliver;
    };

    PathfindWorker(int32 size, RouteSink sink);
    ~PathfindWorker() override;

    // Queues a command, starting the thread when it is not running. Without wake, a sleeping
    // worker leaves it queued until the next Wake: one wake-up per batch instead of per command.
    void Post(const PathfindCommandValue& command, bool wake = true);
    // Wakes a sleeping worker to run what is queued.
    void Wake();
    // Runs a command at once on the calling thread (synchronous mode, or an idle worker).
    void Execute(const PathfindCommandValue& command);
    // Runs queued commands on the calling thread, in order, until the route of this slot and
    // serial has run (a slot of -1: the whole queue). False, running nothing, while the worker
    // thread is at a command: then wake it and wait.
    bool RunHere(int32 slot = -1, int32 serial = 0);
    // Waits until the queue is empty and the command in hand is done.
    void Drain();
    // Drains, then ends the thread.
    void Shutdown();
    int32 GetQueuedRoutes() const;
    // Once its queue runs dry, the worker stays awake this long for what comes next (posts do not
    // wake it) before it sleeps: on a machine with cores to spare, the main thread then seldom
    // searches a route itself. 0: it sleeps at once.
    void SetSpin(int32 microseconds) { m_spinMicros = microseconds; }
    bool Spins() const { return m_spinMicros > 0; }

    // The worker's grid, for filling while nothing is queued.
    PathSearch& GetSearch() { return m_search; }

protected:
    void Run() override;

private:
    RouteSink m_sink;
    PathSearch m_search;
    std::vector<int32> m_buffer;   // the route buffer (not on the small stack)

    mutable std::mutex m_lock;
    std::condition_variable m_wake;    // the worker: a command came, or quit
    std::condition_variable m_idle;    // waiters: the queue ran dry
    std::deque<PathfindCommandValue> m_queue;
    // Changed under the lock; read without it by the thread choosing a worker, for whom a count
    // a moment old does as well (any worker finds the same route).
    std::atomic<int32> m_queuedRoutes{0};
    // Commands queued: what a spinning worker watches without the lock.
    std::atomic<int32> m_queued{0};
    int32 m_spinMicros = 0;
    // Spins until a command is queued, the worker is told to end or the time is up.
    void SpinForWork() const;
    bool m_busy = false;      // a thread (this worker's or the caller of RunHere) is at a command
    bool m_runHere = false;   // the caller of RunHere holds the queue
    bool m_wakeAsked = false; // woken since the queue last ran dry
    // Changed under the lock; a spinning worker reads it without.
    std::atomic<bool> m_quit{false};
};
