#include "game/world/PathfindThread.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

#include "io/Serializer.h"

namespace {

// The cores this process may run on (a machine's share, or what taskset left it).
int32 UsableCores() {
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) return CPU_COUNT(&set);
#endif
    return static_cast<int32>(std::thread::hardware_concurrency());
}

int32 WorkerCountFor(int32 asked) {
    if (asked > 0) return std::min(asked, MapLimits::MaxPathfindWorkers);
    // Leave one core to the main thread.
    return std::clamp(UsableCores() - 1, 1, MapLimits::MaxPathfindWorkers);
}

}  // namespace

PathfindThread::PathfindThread(const PathfindSettings& settings)
    : m_latency(std::max(settings.latencySteps, 1)),
      m_cellsPerStep(std::max<int64>(settings.cellsPerStep, 1)),
      m_cellsBurst(std::max(settings.cellsBurst, m_cellsPerStep)),
      m_credit(m_cellsBurst) {
    m_size = std::max(settings.size, 0);
    m_tilesAcross = (m_size + (1 << ChangeTileShift) - 1) >> ChangeTileShift;
    m_tileChanged.assign(static_cast<size_t>(m_tilesAcross) * static_cast<size_t>(m_tilesAcross), 0);
    m_known.resize(KnownRouteCount);
    int32 workers = WorkerCountFor(settings.workers);
    PathfindWorker::RouteSink sink;
    sink.wanted = [this](int32 slot, int32 serial) { return Wanted(slot, serial); };
    sink.deliver = [this](int32 slot, int32 serial, const int32* route, int32 length, bool tooLong, int64 expanded,
                          const SearchBox& read) { Deliver(slot, serial, route, length, tooLong, expanded, read); };
    for (int32 i = 0; i < workers; ++i) m_workers.push_back(std::make_unique<PathfindWorker>(settings.size, sink));
    // With cores to spare, the first worker (which takes the ordinary routes) stays awake a while
    // after its work: the steps then rarely search a route themselves.
    if (settings.spinMicros > 0) m_workers.front()->SetSpin(settings.spinMicros);
    else if (_spinOnSpareCores && UsableCores() >= MapLimits::SpinningWorkerCores)
        m_workers.front()->SetSpin(MapLimits::RouteWorkerSpinMicros);
    m_routesGiven.assign(static_cast<size_t>(workers), 0);
    m_unwoken.assign(static_cast<size_t>(workers), Unwoken{});
}

PathfindThread::~PathfindThread() {
    // The workers must be over before the slots they write go.
    Stop();
    m_workers.clear();
}

bool PathfindThread::IsRunning() const {
    for (const auto& worker : m_workers)
        if (worker->IsRunning()) return true;
    return false;
}

void PathfindThread::Broadcast(const PathfindCommandValue& command) {
    ++m_postedCount;
    for (size_t i = 0; i < m_workers.size(); ++i) {
        if (m_synchronous) {
            m_workers[i]->Execute(command);
        } else {
            m_workers[i]->Post(command, false);
            ++m_unwoken[i].commands;
        }
    }
}

void PathfindThread::WakeWorkers() {
    for (size_t i = 0; i < m_workers.size(); ++i) {
        Unwoken& u = m_unwoken[i];
        if (u.commands == 0) continue;
        if (u.farRoutes > 0 || u.routes >= MapLimits::MaxUnwokenRoutes || (u.routes > 0 && m_workers[i]->Spins())) {
            u = Unwoken{};
            ++m_wakeUps;
            m_workers[i]->Wake();
        } else if (u.commands >= MapLimits::MaxUnwokenCommands) {
            // Grid changes piling up on a worker that nothing wakes: applied here, at no wake.
            u = Unwoken{};
            m_workers[i]->RunHere();
        }
    }
}

void PathfindThread::RunOrWaitFor(std::unique_lock<std::mutex>& hold, int32 slot, int32 serial) {
    if (SlotAt(slot).done) return;
    const size_t worker = static_cast<size_t>(SlotAt(slot).worker);
    hold.unlock();
    if (m_workers[worker]->RunHere(slot, serial)) {
        Unwoken& u = m_unwoken[worker];
        u.routes = std::min(u.routes, m_workers[worker]->GetQueuedRoutes());
    } else {
        // Its worker is at a command: awake, but it may have been left to sleep on the rest.
        m_unwoken[worker] = Unwoken{};
        m_workers[worker]->Wake();
    }
    hold.lock();
    WaitDone(hold, slot, serial);
}

void PathfindThread::SetCellType(int32 cell, uint8 type) {
    NoteGridChange(cell);
    Broadcast(PathfindCommand::CellType{cell, type});
}

void PathfindThread::SetBlocked(int32 cell, bool blocked) {
    NoteGridChange(cell);
    Broadcast(PathfindCommand::Blocked{cell, blocked});
}

void PathfindThread::NoteGridChange(int32 cell) {
    ++m_gridChanges;
    if (cell < 0 || cell >= m_size * m_size) return;   // the searches ignore it
    const int32 column = cell % m_size, row = cell / m_size;
    m_tileChanged[static_cast<size_t>((row >> ChangeTileShift) * m_tilesAcross + (column >> ChangeTileShift))] =
        m_gridChanges;
}

void PathfindThread::ForgetKnownRoutes() {
    for (KnownRoute& known : m_known) known.valid = false;
}

bool PathfindThread::ChangedSince(const SearchBox& box, int64 asked) const {
    if (m_gridChanges == asked || box.IsEmpty()) return false;
    for (int32 ty = box.y0 >> ChangeTileShift; ty <= box.y1 >> ChangeTileShift; ++ty)
        for (int32 tx = box.x0 >> ChangeTileShift; tx <= box.x1 >> ChangeTileShift; ++tx)
            if (m_tileChanged[static_cast<size_t>(ty * m_tilesAcross + tx)] > asked) return true;
    return false;
}

PathfindThread::KnownRoute& PathfindThread::KnownFor(const RouteRequest& request) {
    uint64 h = static_cast<uint32>(request.from) * 0x9E3779B97F4A7C15ull;
    h ^= (static_cast<uint64>(static_cast<uint32>(request.to)) + (h << 6) + (h >> 2)) * 0xC2B2AE3D27D4EB4Full;
    h ^= static_cast<uint64>(request.allowedTypes) * 0x165667B19E3779F9ull;
    h ^= static_cast<uint64>(request.profile) << 3 | (request.flags.diagonal ? 1u : 0u) |
         (request.flags.manhattan ? 2u : 0u) | (request.flags.respectBlocked ? 4u : 0u);
    h ^= h >> 29;
    return m_known[static_cast<size_t>(h & static_cast<uint64>(KnownRouteCount - 1))];
}

void PathfindThread::Remember(const Slot& slot) {
    if (!slot.searched || slot.route.size() > static_cast<size_t>(KnownRouteMaxCells)) return;
    KnownRoute& known = KnownFor(slot.request);
    known.valid = true;
    known.tooLong = slot.tooLong;
    known.asked = slot.asked;
    known.expanded = slot.expanded;
    known.request = slot.request;
    known.read = slot.read;
    known.route.assign(slot.route.begin(), slot.route.end());
}

void PathfindThread::SetupCell(int32 cell, uint8 type, bool blocked) {
    ForgetKnownRoutes();
    for (auto& worker : m_workers) {
        worker->GetSearch().SetType(cell, type);
        worker->GetSearch().SetBlocked(cell, blocked);
    }
}

void PathfindThread::SetupGrid(const std::vector<uint8>& grid) {
    ForgetKnownRoutes();
    for (auto& worker : m_workers) worker->GetSearch().SetGrid(grid);
}

uint8 PathfindThread::GetGridByte(int32 cell) {
    DrainAll();
    return m_workers.front()->GetSearch().GetGridByte(cell);
}

void PathfindThread::DrainAll() {
    for (auto& worker : m_workers) worker->Drain();
    m_unwoken.assign(m_workers.size(), Unwoken{});
}

bool PathfindThread::Wanted(int32 slot, int32 serial) const {
    std::lock_guard<std::mutex> hold(m_lock);
    return slot >= 0 && slot < m_slotCount && SlotAt(slot).serial == serial;
}

void PathfindThread::Deliver(int32 slot, int32 serial, const int32* route, int32 length, bool tooLong,
                             int64 expanded, const SearchBox& read) {
    {
        std::lock_guard<std::mutex> hold(m_lock);
        if (slot < 0 || slot >= m_slotCount) return;
        Slot& s = SlotAt(slot);
        if (s.serial != serial) return;
        s.route.assign(route, route + length);
        s.tooLong = tooLong;
        s.expanded = expanded;
        s.read = read;
        s.done = true;
    }
    m_done.notify_all();
}

int32 PathfindThread::AddSlot() {
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_slotCount % SlotsPerBlock == 0) m_blocks.push_back(std::make_unique<SlotBlock>());
    return m_slotCount++;
}

RouteHandle PathfindThread::AllocateSlot() {
    // Every slot below the hint is in use, so this is the first free slot.
    int32 index = -1;
    for (int32 i = m_freeHint; i < m_slotCount; ++i)
        if (SlotAt(i).serial == 0) {
            index = i;
            break;
        }
    if (index < 0) index = AddSlot();
    std::lock_guard<std::mutex> hold(m_lock);
    Slot& slot = SlotAt(index);
    slot.serial = m_nextSerial;
    slot.ready = slot.done = slot.tooLong = slot.searched = false;
    slot.expanded = 0;
    slot.read = SearchBox{};
    slot.due = m_step + m_latency;
    slot.worker = 0;
    slot.route.clear();
    // Serials run through the negative numbers after the largest one; 0 is never handed out.
    m_nextSerial = m_nextSerial == -1 ? 1 : static_cast<int32>(static_cast<uint32>(m_nextSerial) + 1u);
    m_freeHint = index + 1;
    return RouteHandle{index, slot.serial};
}

RouteHandle PathfindThread::RequestPath(const RouteRequest& request) {
    RouteHandle handle = AllocateSlot();
    m_dueQueue.push_back(Due{handle.slot, handle.serial, m_step + m_latency});
    m_lastRequest = request;
    const KnownRoute& known = KnownFor(request);
    if (known.valid && known.request == request && !ChangedSince(known.read, known.asked)) {
        // Asked before, and nothing it read has changed: the same answer, due at the same step.
        // No worker is given this serial, so the slot is the main thread's alone.
        Slot& slot = SlotAt(handle.slot);
        slot.route.assign(known.route.begin(), known.route.end());
        slot.tooLong = known.tooLong;
        slot.expanded = known.expanded;
        slot.done = true;
        ++m_sharedRoutes;
        return handle;
    }
    {
        Slot& slot = SlotAt(handle.slot);
        slot.searched = true;
        slot.asked = m_gridChanges;
        slot.request = request;
    }
    ++m_postedCount;
    PathfindCommand::Route command{request, handle.slot, handle.serial};
    if (m_synchronous) {
        m_workers.front()->Execute(command);
        return handle;
    }
    // The first worker takes it while its queue is short, so that few workers need waking;
    // otherwise the least busy (the first on a tie). Any worker finds the same route.
    size_t best = 0;
    int32 bestQueued = m_workers.front()->GetQueuedRoutes();
    for (size_t i = 1; i < m_workers.size() && bestQueued >= MapLimits::RoutesBeforeSpreading; ++i) {
        int32 queued = m_workers[i]->GetQueuedRoutes();
        if (queued < bestQueued) {
            best = i;
            bestQueued = queued;
        }
    }
    ++m_routesGiven[best];
    SlotAt(handle.slot).worker = static_cast<int32>(best);
    // A near route waits unwoken: the step it is due searches it here unless its worker is awake
    // by then. A far one, or a burst, wakes the worker at the next publish or the frame's end, so
    // that it searches ahead while the steps run or the frame is drawn.
    m_workers[best]->Post(command, false);
    Unwoken& u = m_unwoken[best];
    ++u.commands;
    ++u.routes;
    if (IsFarRoute(request)) ++u.farRoutes;
    return handle;
}

bool PathfindThread::IsFarRoute(const RouteRequest& request) const {
    const int32 size = m_workers.front()->GetSearch().GetSize();
    if (size <= 0 || request.from < 0 || request.to < 0) return false;
    const int32 dx = std::abs(request.from % size - request.to % size);
    const int32 dy = std::abs(request.from / size - request.to / size);
    return std::max(dx, dy) >= MapLimits::FarRouteCells;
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

int32 PathfindThread::CountLiveSlots() const {
    std::lock_guard<std::mutex> hold(m_lock);
    int32 live = 0;
    for (int32 i = 0; i < m_slotCount; ++i)
        if (SlotAt(i).serial != 0) ++live;
    return live;
}

bool PathfindThread::IsPathKnown(const RouteHandle& handle) const {
    return FindSlot(handle) != nullptr;
}

int32 PathfindThread::PathLength(const RouteHandle& handle) const {
    const Slot* slot = FindSlot(handle);
    return slot && slot->ready ? static_cast<int32>(slot->route.size()) : 0;
}

bool PathfindThread::WasPathTooLong(const RouteHandle& handle) const {
    const Slot* slot = FindSlot(handle);
    return slot && slot->ready && slot->tooLong;
}

int32 PathfindThread::CountHeldBack() const {
    std::lock_guard<std::mutex> hold(m_lock);
    int32 held = 0;
    for (const Due& due : m_dueQueue) {
        if (due.step > m_step) break;
        const Slot& slot = SlotAt(due.slot);
        if (slot.serial == due.serial && !slot.ready) ++held;
    }
    return held;
}

void PathfindThread::FreeSlot(Slot& slot) {
    slot.serial = 0;
    slot.expanded = 0;
    slot.ready = slot.done = slot.tooLong = slot.searched = false;
    slot.route.clear();
}

int32 PathfindThread::TakePath(RouteHandle& handle, int32* out, int32 maximum) {
    std::lock_guard<std::mutex> hold(m_lock);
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
    std::lock_guard<std::mutex> hold(m_lock);
    if (!FindSlot(handle)) return;
    FreeSlot(SlotAt(handle.slot));
    m_freeHint = std::min(m_freeHint, handle.slot);
}

void PathfindThread::WaitDone(std::unique_lock<std::mutex>& hold, int32 slot, int32 serial) {
    m_done.wait(hold, [&] {
        const Slot& s = SlotAt(slot);
        return s.serial != serial || s.done;
    });
}

bool PathfindThread::WaitForPath(const RouteHandle& handle) {
    std::unique_lock<std::mutex> hold(m_lock);
    if (!FindSlot(handle)) return false;
    RunOrWaitFor(hold, handle.slot, handle.serial);
    Slot& slot = SlotAt(handle.slot);
    if (slot.serial != handle.serial) return false;
    slot.ready = true;
    Remember(slot);
    return true;
}

int32 PathfindThread::FindPathBlocking(const RouteRequest& request, int32* out, int32 maximum) {
    RouteHandle handle = RequestPath(request);
    WaitForPath(handle);
    return TakePath(handle, out, maximum);
}

void PathfindThread::PublishResults() {
    ++m_step;
    m_credit = std::min(m_credit + m_cellsPerStep, m_cellsBurst);
    WakeWorkers();
    std::unique_lock<std::mutex> hold(m_lock);
    while (!m_dueQueue.empty() && m_dueQueue.front().step <= m_step) {
        Due due = m_dueQueue.front();
        Slot& slot = SlotAt(due.slot);
        if (slot.serial != due.serial || slot.ready) {   // given up, or waited for already
            m_dueQueue.pop_front();
            continue;
        }
        // Held back, with everything asked after it, until later steps bring credit.
        if (m_credit <= 0) break;
        m_dueQueue.pop_front();
        RunOrWaitFor(hold, due.slot, due.serial);
        if (slot.serial == due.serial) {
            slot.ready = true;
            m_credit -= std::min(slot.expanded, m_cellsBurst);
            Remember(slot);
        }
    }
}

void PathfindThread::Stop() {
    for (auto& worker : m_workers) worker->Shutdown();
    m_unwoken.assign(m_workers.size(), Unwoken{});
}

bool PathfindThread::SetSynchronous(bool synchronous) {
    Stop();
    m_synchronous = synchronous;
    return true;
}

bool PathfindThread::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, SaveVersion);
    if (s.IsDependencyPass()) return true;
    int32 nextSerial = m_nextSerial;
    int32 slotCount = 0;
    if (s.IsWriting()) {
        // Counted up to the last live slot, so a loaded game (which keeps no free slots after it)
        // saves the same bytes as the unbroken one.
        DrainAll();
        std::lock_guard<std::mutex> hold(m_lock);
        for (int32 i = 0; i < m_slotCount; ++i)
            if (SlotAt(i).serial != 0) slotCount = i + 1;
    }
    s.Serialize(nextSerial, "nextSerial");
    s.Serialize(slotCount, "slotCount");
    int64 credit = m_credit;
    if (s.GetVersion() >= 2) s.Serialize(credit, "credit");
    else credit = m_cellsBurst;
    if (s.IsWriting()) {
        std::lock_guard<std::mutex> hold(m_lock);
        int32 live = 0;
        for (int32 i = 0; i < m_slotCount; ++i)
            if (SlotAt(i).serial != 0) ++live;
        s.SerializeCount(live, "slots", 1);
        for (int32 i = 0; i < m_slotCount; ++i) {
            Slot& slot = SlotAt(i);
            if (slot.serial == 0) continue;
            int32 index = i;
            // Due steps are kept relative to now; a published route is due at once.
            int32 dueIn = slot.ready ? 0 : static_cast<int32>(std::max<int64>(slot.due - m_step, 0));
            int32 length = static_cast<int32>(slot.route.size());
            s.Serialize(index, "slot");
            s.Serialize(slot.serial, "serial");
            s.Serialize(slot.ready, "ready");
            s.Serialize(dueIn, "dueIn");
            s.Serialize(slot.tooLong, "tooLong");
            s.Serialize(slot.expanded, "expanded");
            s.SerializeCount(length, "route", 4);
            for (int32& cell : slot.route) s.Serialize(cell);
        }
        return !s.HasFailed();
    }

    // Reading: checked in full before anything is replaced.
    struct Loaded {
        int32 index = -1, serial = 0, dueIn = 0;
        bool ready = false, tooLong = false;
        int64 expanded = 0;
        std::vector<int32> route;
    };
    const int32 cells = m_workers.front()->GetSearch().GetSize() * m_workers.front()->GetSearch().GetSize();
    int32 live = 0;
    s.SerializeCount(live, "slots", 1);
    if (s.HasFailed()) return false;
    if (slotCount < 0 || slotCount > IO::Serializer::MaxCount || live > slotCount) {
        s.Fail(System::String::Format("routes: %i slots in use of %i", live, slotCount));
        return false;
    }
    std::vector<Loaded> loaded(static_cast<size_t>(live));
    int32 previous = -1;
    for (Loaded& l : loaded) {
        int32 length = 0;
        s.Serialize(l.index, "slot");
        s.Serialize(l.serial, "serial");
        s.Serialize(l.ready, "ready");
        s.Serialize(l.dueIn, "dueIn");
        s.Serialize(l.tooLong, "tooLong");
        if (s.GetVersion() >= 2) s.Serialize(l.expanded, "expanded");
        if (!s.SerializeCount(length, "route", 4)) return false;
        if (l.index <= previous || l.index >= slotCount || l.serial == 0 || l.dueIn < 0 || l.expanded < 0 ||
            length > MapLimits::RouteBufferCells) {
            s.Fail(System::String::Format("routes: slot %i (serial %i, due in %i, %i cells) does not fit", l.index,
                                          l.serial, l.dueIn, length));
            return false;
        }
        previous = l.index;
        l.route.resize(static_cast<size_t>(length));
        for (int32& cell : l.route) {
            s.Serialize(cell);
            if (cell < 0 || cell >= cells) {
                s.Fail(System::String::Format("routes: slot %i holds cell %i outside the map", l.index, cell));
                return false;
            }
        }
        if (s.HasFailed()) return false;
    }

    if (credit > m_cellsBurst || credit < -m_cellsBurst) {
        s.Fail(System::String::Format("routes: a credit of %lli searched cells does not fit",
                                      static_cast<long long>(credit)));
        return false;
    }

    // Only the slots up to the last live one come back: the free ones after it would be handed out
    // in the same order as new ones, and a damaged count must not allocate millions of them.
    const int32 needed = loaded.empty() ? 0 : loaded.back().index + 1;
    DrainAll();
    std::lock_guard<std::mutex> hold(m_lock);
    m_blocks.clear();
    m_slotCount = 0;
    while (m_slotCount < needed) {
        if (m_slotCount % SlotsPerBlock == 0) m_blocks.push_back(std::make_unique<SlotBlock>());
        ++m_slotCount;
    }
    m_step = 0;
    m_freeHint = 0;
    m_dueQueue.clear();
    // The queue in request order: by due step, then oldest serial first (serials count up from
    // the saved next one backwards), so a held-back burst resumes where it stood.
    auto age = [nextSerial](const Loaded& l) { return static_cast<uint32>(nextSerial) - static_cast<uint32>(l.serial); };
    std::stable_sort(loaded.begin(), loaded.end(), [&](const Loaded& a, const Loaded& b) {
        if (a.dueIn != b.dueIn) return a.dueIn < b.dueIn;
        return age(a) > age(b);
    });
    for (Loaded& l : loaded) {
        Slot& slot = SlotAt(l.index);
        slot.serial = l.serial;
        slot.ready = l.ready;
        slot.done = true;
        slot.searched = false;
        slot.tooLong = l.tooLong;
        slot.expanded = l.expanded;
        slot.due = l.dueIn;
        slot.route = std::move(l.route);
        if (!l.ready) m_dueQueue.push_back(Due{l.index, l.serial, l.dueIn});
    }
    m_credit = credit;
    SetNextSerial(nextSerial);
    return true;
}
