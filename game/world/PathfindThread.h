#pragma once
// The route searches of the map, on search workers (PathfindWorker). The main thread posts grid
// changes (to every worker) and route requests (to the least busy worker) and reads finished
// routes from result slots; it touches a worker's search state only through RunHere, while the
// worker's thread leaves it alone.
//
// Posts never wake a worker. A town's ordinary route is searched in microseconds, less than a
// wake-up costs, so it is left queued and the step it falls due runs its worker's queue up to it
// on the main thread (PathfindWorker::RunHere), unless the worker is awake by then. A worker is
// woken only for work worth a thread: a burst (MapLimits::MaxUnwokenRoutes routes queued) or a
// far route (MapLimits::FarRouteCells), at the next PublishResults or at the end of a frame
// (WakeWaitingWorkers: the workers search while the frame is drawn and waits for the next). A
// burst is dealt out to the workers in turn, so that they finish its routes in about the order
// the steps publish them. Where the process has cores to spare, the program keeps the first
// worker (which takes the ordinary routes) awake a while after its work and wakes it for any
// route: it then searches them while the steps go on, and a step seldom searches one itself.
//
// Determinism: a route requested between two steps is published no sooner than a fixed number
// of steps later (the latency): PublishResults, once per step, makes readable the routes due at
// that step, in request order, while the step's credit of searched cells lasts
// (MapLimits::RouteCellsPerStep), waiting only for those still being searched. The credit is
// spent by the cells each search expanded, which depend only on the grid and the request, so
// when a burst is held back to later steps it is the same in every run. A route's cells depend
// on the grid when it was asked for, never on how fast the workers are or which worker searched
// it. WaitForPath makes one route readable at once, for a caller that needs it now (it spends
// no credit).
//
// Work shared between identical requests: a published route is kept, with the box of cells its
// search read, and a later request of the same settings is answered from it at once while no grid
// change has fallen inside that box since the first was asked. The search is a pure function of
// the request and the bytes it read, so the answer (cells, length, searched cells, the step it is
// published at and the credit it spends) is the one a search would give; only less work is done.
//
// Slots live in fixed blocks that never move; a worker writes a result into its slot only under
// the lock and only while the slot still carries the request's serial, so a request the main
// thread has given up (released, or taken over by a newer request) is never written. The fields
// only the main thread writes (whether a route is published, what was asked, which worker has it)
// it also reads and writes without the lock: a walker asks every step whether its route is in.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "game/world/MapLimits.h"
#include "game/world/MapTypes.h"
#include "game/world/PathfindWorker.h"
#include "game/world/RouteRequest.h"

namespace IO { class Stream; }

struct PathfindSettings {
    int32 size = 0;
    int32 latencySteps = MapLimits::RouteLatencySteps;
    int32 workers = 0;   // 0: as many as the machine spares, up to MapLimits::MaxPathfindWorkers
    // The searched cells a step may publish, and the most that may build up (at least a step's).
    int64 cellsPerStep = MapLimits::RouteCellsPerStep;
    int64 cellsBurst = MapLimits::RouteCellsBurst;
    // How long the first worker stays awake after its work; 0: as the program chose
    // (PathfindThread::_spinOnSpareCores).
    int32 spinMicros = 0;
};

class PathfindThread {
public:
    // The program lets its first worker stay awake a while after each search where the process
    // has cores to spare; tests, many to a machine, leave every worker to sleep.
    static inline bool _spinOnSpareCores = false;

    // 2: the credit and each pending route's searched cells.
    static constexpr int32 SaveVersion = 2;

    explicit PathfindThread(const PathfindSettings& settings);
    explicit PathfindThread(int32 size) : PathfindThread(PathfindSettings{size}) {}
    ~PathfindThread();
    PathfindThread(const PathfindThread&) = delete;
    PathfindThread& operator=(const PathfindThread&) = delete;

    // Grid changes, in order with the requests around them.
    void SetCellType(int32 cell, uint8 type);
    void SetBlocked(int32 cell, bool blocked);
    // Fills a cell of every worker's grid directly: only before anything is posted.
    void SetupCell(int32 cell, uint8 type, bool blocked);
    // The same for every cell at once, from grid bytes (type bits, 0x80 blocked).
    void SetupGrid(const std::vector<uint8>& grid);
    // The grid byte a search sees (type bits, 0x80 blocked), once the queues are drained.
    uint8 GetGridByte(int32 cell);

    RouteHandle RequestPath(const RouteRequest& request);
    bool IsPathReady(const RouteHandle& handle) const;
    // True while the handle names a request of this thread, pending or finished.
    bool IsPathKnown(const RouteHandle& handle) const;
    int32 PathLength(const RouteHandle& handle) const;
    // True when the handle's finished search found a route longer than the route buffer (the
    // route then reads as empty rather than cut short).
    bool WasPathTooLong(const RouteHandle& handle) const;
    // Copies up to maximum cells of a published route and frees the slot; a route not yet
    // published reads as empty (the slot is freed all the same). The handle becomes null.
    int32 TakePath(RouteHandle& handle, int32* out, int32 maximum);
    void ReleaseSlot(const RouteHandle& handle);
    // Waits for this one route and makes it readable now; false for a handle that names none.
    bool WaitForPath(const RouteHandle& handle);
    int32 FindPathBlocking(const RouteRequest& request, int32* out, int32 maximum);

    // One simulation step: publishes the routes due now while the credit lasts, waiting for those
    // not searched yet.
    void PublishResults();
    // Wakes every worker given a burst or a far route (the end of a frame: the workers search
    // while the frame is drawn and waits for the next).
    void WakeWaitingWorkers() { WakeWorkers(); }
    // Waits until every worker has run its queue, then ends the worker threads (a later post
    // starts them again).
    void Stop();

    // Runs every later command at once on the calling thread. Only while nothing is queued.
    bool SetSynchronous(bool synchronous);
    bool IsSynchronous() const { return m_synchronous; }
    bool IsRunning() const;

    // The slots in use with their due steps and finished routes, so that a loaded game publishes
    // the same routes at the same steps. Waits for every search before writing. Reading fails
    // (and changes nothing) on slots or counts that do not fit.
    bool Serialize(IO::Stream& stream);

    int32 GetNextSerial() const { return m_nextSerial; }
    // Where the serials continue (0 is taken as 1).
    void SetNextSerial(int32 serial) { m_nextSerial = serial == 0 ? 1 : serial; }
    int32 GetSlotCount() const { return m_slotCount; }
    // Requests pending or finished and not yet taken or given back.
    int32 CountLiveSlots() const;
    int32 GetPostedCount() const { return m_postedCount; }   // commands posted (tests)
    int32 GetWorkerCount() const { return static_cast<int32>(m_workers.size()); }
    int32 GetLatencySteps() const { return m_latency; }
    // Searched cells the steps may still publish.
    int64 GetCredit() const { return m_credit; }
    // Routes due and not yet published.
    int32 CountHeldBack() const;
    // The last route request posted (tests).
    const RouteRequest& GetLastRequest() const { return m_lastRequest; }
    int64 GetStep() const { return m_step; }
    // Requests handed to each worker so far (tests).
    int32 GetRoutesGivenTo(int32 worker) const { return m_routesGiven[static_cast<size_t>(worker)]; }
    // Sleeping workers woken for a far route or a burst so far (tests).
    int32 GetWakeUps() const { return m_wakeUps; }
    // Requests answered from an earlier identical route without a search (tests, measuring).
    int32 GetSharedRoutes() const { return m_sharedRoutes; }

private:
    struct Slot {
        bool ready = false;      // published: readable by the main thread
        bool done = false;       // a worker has filled it (under the lock)
        bool tooLong = false;
        int32 serial = 0;        // 0 = free
        int64 expanded = 0;      // cells the search expanded (once done)
        int64 due = 0;           // the step it is published at
        int32 worker = 0;        // the worker it was posted to
        bool searched = false;   // searched for this request (not loaded, not shared): worth keeping
        int64 asked = 0;         // the grid changes posted before the request
        RouteRequest request;
        SearchBox read;          // the cells its search read (once done)
        std::vector<int32> route;
    };
    // A published route kept for the same request asked again.
    struct KnownRoute {
        bool valid = false;
        bool tooLong = false;
        int64 asked = 0;
        int64 expanded = 0;
        RouteRequest request;
        SearchBox read;
        std::vector<int32> route;
    };
    static constexpr int32 KnownRouteCount = 4096;   // a power of two
    // Longer routes are searched every time: they seldom repeat, and the kept ones stay a few MB.
    static constexpr int32 KnownRouteMaxCells = 512;
    static constexpr int32 ChangeTileShift = 4;      // grid changes are noted per 16 x 16 cells
    static constexpr int32 SlotsPerBlock = 64;
    struct SlotBlock {
        Slot slots[SlotsPerBlock];
    };
    struct Due {
        int32 slot;
        int32 serial;
        int64 step;
    };

    Slot& SlotAt(int32 index) const { return m_blocks[static_cast<size_t>(index / SlotsPerBlock)]->slots[index % SlotsPerBlock]; }
    const Slot* FindSlot(const RouteHandle& handle) const;
    RouteHandle AllocateSlot();
    int32 AddSlot();
    void FreeSlot(Slot& slot);
    void Broadcast(const PathfindCommandValue& command);
    bool Wanted(int32 slot, int32 serial) const;
    void Deliver(int32 slot, int32 serial, const int32* route, int32 length, bool tooLong, int64 expanded,
                 const SearchBox& read);
    // Waits (the lock held through the guard) until the slot is done or no longer the request's.
    void WaitDone(std::unique_lock<std::mutex>& hold, int32 slot, int32 serial);
    void DrainAll();
    // Wakes the workers given a far route or a burst since their last wake; runs here the grid
    // changes piled up on a worker nothing wakes.
    void WakeWorkers();
    // Makes the slot's route done: searched here while its worker is not at a command (the
    // worker's queue up to it), else waited for. The lock is held on entry and on return.
    void RunOrWaitFor(std::unique_lock<std::mutex>& hold, int32 slot, int32 serial);
    bool IsFarRoute(const RouteRequest& request) const;
    // Grid changes, noted by the tiles they fall in so that a kept route can tell whether it is
    // still the answer.
    void NoteGridChange(int32 cell);
    void ForgetKnownRoutes();
    bool ChangedSince(const SearchBox& box, int64 asked) const;
    KnownRoute& KnownFor(const RouteRequest& request);
    // Keeps a route just published (the lock held).
    void Remember(const Slot& slot);

    mutable std::mutex m_lock;
    std::condition_variable m_done;   // a worker finished a route
    std::vector<std::unique_ptr<SlotBlock>> m_blocks;
    int32 m_slotCount = 0;

    // Main thread only.
    std::vector<std::unique_ptr<PathfindWorker>> m_workers;
    std::vector<int32> m_routesGiven;
    struct Unwoken {
        int32 commands = 0;
        int32 routes = 0;
        int32 farRoutes = 0;
    };
    std::vector<Unwoken> m_unwoken;   // per worker: posted since its last wake
    std::deque<Due> m_dueQueue;   // requests in order; due steps only grow
    int32 m_latency = 1;
    int64 m_cellsPerStep = 0;
    int64 m_cellsBurst = 0;
    int64 m_credit = 0;
    int64 m_step = 0;
    int32 m_nextSerial = 1;
    int32 m_freeHint = 0;
    bool m_synchronous = false;
    int32 m_postedCount = 0;
    int32 m_wakeUps = 0;
    RouteRequest m_lastRequest;

    // Main thread only: the kept routes and the grid changes they are checked against.
    std::vector<KnownRoute> m_known;
    int32 m_size = 0;
    int32 m_tilesAcross = 0;
    std::vector<int64> m_tileChanged;   // per tile: the count of grid changes after its last one
    int64 m_gridChanges = 0;
    int32 m_sharedRoutes = 0;
};
