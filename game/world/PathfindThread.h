#pragma once
// The worker that runs route searches. The main thread never touches the search state: it posts
// commands (grid changes, costs, switches, route requests) to a queue guarded by a lock and
// reads finished routes from result slots. The worker runs while commands wait and ends when the
// queue runs dry; the next post starts it again.
//
// Determinism: a finished route becomes readable only when the main thread publishes results at
// the start of the next simulation step, and publishing first waits for every route requested
// before it. So a route asked for in step N is readable from step N + 1, however fast the worker.
//
// Slots live in fixed blocks that never move; the worker writes a result into its slot only under
// the lock and only while the slot still carries the request's serial, so a request the main
// thread has given up (released, or taken over by a newer request) is never written.
#include <deque>
#include <memory>
#include <vector>

#include "game/world/MapLimits.h"
#include "game/world/MapTypes.h"
#include "game/world/PathSearch.h"
#include "system/CriticalSection.h"
#include "system/Thread.h"

class PathfindThread : public System::Thread {
public:
    enum CommandKind : int32 {
        CommandAllowedTypes = 0,
        CommandTypeCost = 1,
        CommandCellType = 2,
        CommandBlocked = 3,
        CommandSwitches = 4,
        CommandRoute = 5,
    };
    struct Command {
        int32 kind = -1;
        int32 a = 0, b = 0, c = 0;
        int32 serial = 0;   // route requests: the slot serial the result is for
    };

    explicit PathfindThread(int32 size);
    ~PathfindThread() override;

    void Post(const Command& command);
    void SetAllowedTypes(uint32 mask);
    void SetTypeCost(int32 type, int32 cost);
    void SetCellType(int32 cell, uint8 type);
    void SetBlocked(int32 cell, bool blocked);
    void SetSearchFlags(bool diagonal, bool manhattan, bool respectBlocked);

    RouteHandle RequestPath(int32 start, int32 goal);
    RouteHandle AllocateSlot();
    bool IsPathReady(const RouteHandle& handle) const;
    int32 PathLength(const RouteHandle& handle) const;
    // True when the handle's finished search found a route longer than the route buffer (the
    // route then reads as empty rather than cut short).
    bool WasPathTooLong(const RouteHandle& handle) const;
    // Copies up to maximum cells of a published route and frees the slot; a route not yet
    // published reads as empty (the slot is freed all the same). The handle becomes null.
    int32 TakePath(RouteHandle& handle, int32* out, int32 maximum);
    void ReleaseSlot(const RouteHandle& handle);
    int32 FindPathBlocking(int32 start, int32 goal, uint32 mask, int32* out, int32 maximum);

    // Makes routes finished so far readable; waits for every route requested before the call.
    void PublishResults();
    // Waits until the queue is empty and the worker has finished.
    void Stop();

    // Runs every later command at once on the calling thread. Only while nothing is queued.
    bool SetSynchronous(bool synchronous);
    bool IsSynchronous() const { return m_synchronous; }

    // Direct grid access for filling it before any command is posted.
    PathSearch& GetSearchForSetup() { return m_search; }

    // The settings last sent (what the next queued search will use).
    uint32 GetLastAllowedTypes() const { return m_lastAllowed; }
    int32 GetLastTypeCost(int32 type) const { return m_lastCosts[type & 31]; }
    bool GetLastDiagonal() const { return m_lastDiagonal; }
    bool GetLastManhattan() const { return m_lastManhattan; }
    bool GetLastRespectBlocked() const { return m_lastRespectBlocked; }
    int32 GetNextSerial() const { return m_nextSerial; }
    // Where the serials continue (0 is taken as 1).
    void SetNextSerial(int32 serial) { m_nextSerial = serial == 0 ? 1 : serial; }
    int32 GetSlotCount() const { return m_slotCount; }
    int32 GetPostedCount() const { return m_postedCount; }   // commands posted (tests)

protected:
    void Run() override;

private:
    struct Slot {
        bool ready = false;      // published: readable by the main thread
        bool done = false;       // the worker has filled it (under the lock)
        bool tooLong = false;
        int32 serial = 0;        // 0 = free
        std::vector<int32> route;
    };
    static constexpr int32 SlotsPerBlock = 64;
    struct SlotBlock {
        Slot slots[SlotsPerBlock];
    };

    Slot& SlotAt(int32 index) const { return m_blocks[static_cast<size_t>(index / SlotsPerBlock)]->slots[index % SlotsPerBlock]; }
    const Slot* FindSlot(const RouteHandle& handle) const;
    void Execute(const Command& command);
    void StartWorker();   // called with the lock not held
    template <class Done>
    void WaitUntil(Done&& done);
    void FreeSlot(Slot& slot);

    mutable System::CriticalSection m_lock;
    int32 m_nextSerial = 1;
    bool m_synchronous = false;
    bool m_workerActive = false;   // under the lock: the worker will look at the queue again
    std::deque<Command> m_queue;
    int32 m_outstandingRoutes = 0;  // under the lock: route commands not yet executed
    PathSearch m_search;
    std::vector<std::unique_ptr<SlotBlock>> m_blocks;
    int32 m_slotCount = 0;
    int32 m_freeHint = 0;
    std::vector<int32> m_buffer;    // the worker's route buffer (not on its small stack)

    // Main thread only.
    int32 m_lastCosts[MapLimits::TypeCostCount];
    uint32 m_lastAllowed = 0;
    bool m_lastDiagonal = false;
    bool m_lastManhattan = false;
    bool m_lastRespectBlocked = false;
    int32 m_postedCount = 0;
};
