// Suites here run under ThreadSanitizer as well (their names contain "Thread").
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <random>
#include <vector>

#include "WorldTestSupport.h"
#include "game/world/PathfindThread.h"
#include "io/MemoryStream.h"

using namespace WorldTest;

namespace {

void FillOpen(PathfindThread& thread, int32 size) {
    for (int32 i = 0; i < size * size; ++i) thread.SetupCell(i, CellType::Open, false);
}

RouteRequest Walk(int32 from, int32 to) {
    return RouteRequest::ForProfile(ProfileWalk, CellMask::Walkable, from, to);
}

// Runs the steps until routes requested now are due.
void PublishDue(PathfindThread& thread) {
    for (int32 i = 0; i < thread.GetLatencySteps(); ++i) thread.PublishResults();
}

TEST(PathfindThread, SerialsAndNullHandles) {
    PathfindThread thread(8);
    FillOpen(thread, 8);
    RouteHandle a = thread.RequestPath(Walk(0, 7));
    RouteHandle b = thread.RequestPath(Walk(0, 9));
    EXPECT_NE(a.serial, b.serial);
    EXPECT_NE(a.slot, b.slot);
    thread.SetNextSerial(-1);
    RouteHandle c = thread.RequestPath(Walk(0, 1));
    RouteHandle d = thread.RequestPath(Walk(0, 2));
    EXPECT_EQ(c.serial, -1);
    EXPECT_EQ(d.serial, 1);   // 0 is never handed out
    PublishDue(thread);
    RouteHandle none;
    EXPECT_FALSE(thread.IsPathReady(none));
    int32 out[8];
    EXPECT_EQ(thread.TakePath(none, out, 8), 0);
    EXPECT_TRUE(none.IsNull());
    // A taken handle is nulled; a copy of it no longer reads ready.
    RouteHandle copy = a;
    EXPECT_EQ(thread.TakePath(a, out, 8), 8);
    EXPECT_TRUE(a.IsNull());
    EXPECT_FALSE(thread.IsPathReady(copy));
    // A released slot is reused, and the old handle never matches it.
    thread.ReleaseSlot(b);
    RouteHandle e = thread.RequestPath(Walk(0, 3));
    EXPECT_TRUE(e.slot == copy.slot || e.slot == b.slot);
    PublishDue(thread);
    EXPECT_FALSE(thread.IsPathReady(b));
    EXPECT_FALSE(thread.IsPathReady(copy));
    EXPECT_TRUE(thread.IsPathReady(e));
    thread.Stop();
}

// A route is published exactly the latency's number of steps after its request, however fast
// the workers are.
TEST(PathfindThread, RoutesBecomeReadableAfterTheLatency) {
    PathfindThread thread(400);
    FillOpen(thread, 400);
    ASSERT_GT(thread.GetLatencySteps(), 1);
    RouteHandle h = thread.RequestPath(Walk(0, 299));
    thread.Stop();   // the search is surely done now, and still not readable
    thread.PublishResults();
    RouteHandle later = thread.RequestPath(Walk(0, 5));
    for (int32 step = 2; step < thread.GetLatencySteps(); ++step) {
        thread.PublishResults();
        EXPECT_FALSE(thread.IsPathReady(h)) << step;
        EXPECT_EQ(thread.PathLength(h), 0);
    }
    thread.PublishResults();
    ASSERT_TRUE(thread.IsPathReady(h));
    EXPECT_FALSE(thread.IsPathReady(later));   // asked a step later, due a step later
    EXPECT_EQ(thread.PathLength(h), 300);
    std::vector<int32> out(256, -1);
    EXPECT_EQ(thread.TakePath(h, out.data(), 256), 256);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[255], 255);
    thread.PublishResults();
    EXPECT_TRUE(thread.IsPathReady(later));
}

// Taking a route early gives nothing, however far the worker got: what a step reads must not
// depend on the worker's speed. The slot is freed all the same.
TEST(PathfindThread, TakingARouteBeforeItIsPublishedReadsEmpty) {
    PathfindThread thread(PathfindSettings{16, 1, 1});
    FillOpen(thread, 16);
    RouteHandle h = thread.RequestPath(Walk(0, 15));
    thread.Stop();   // searched, not published
    int32 out[32];
    EXPECT_EQ(thread.TakePath(h, out, 32), 0);
    EXPECT_TRUE(h.IsNull());
    RouteHandle next = thread.RequestPath(Walk(0, 15));
    EXPECT_EQ(next.slot, 0);
    thread.PublishResults();
    EXPECT_EQ(thread.TakePath(next, out, 32), 16);
    EXPECT_EQ(thread.GetSlotCount(), 1);
}

// A tool that needs its route now gets it without a step passing.
TEST(PathfindThread, WaitingForOneRouteMakesItReadableAtOnce) {
    PathfindThread thread(32);
    FillOpen(thread, 32);
    RouteHandle other = thread.RequestPath(Walk(0, 31));
    RouteHandle h = thread.RequestPath(Walk(0, 31 * 32));
    ASSERT_TRUE(thread.WaitForPath(h));
    EXPECT_TRUE(thread.IsPathReady(h));
    EXPECT_FALSE(thread.IsPathReady(other));   // the others keep their step
    EXPECT_EQ(thread.PathLength(h), 32);
    RouteHandle copy = h;
    int32 out[64];
    EXPECT_EQ(thread.TakePath(h, out, 64), 32);
    EXPECT_FALSE(thread.WaitForPath(copy));   // taken: names no route any more
    EXPECT_FALSE(thread.WaitForPath(RouteHandle{}));
    PublishDue(thread);
    EXPECT_TRUE(thread.IsPathReady(other));
}

TEST(PathfindThread, StopRunsEveryQueuedCommand) {
    PathfindThread thread(8);
    for (int32 i = 0; i < 5; ++i) thread.SetCellType(i, CellType::Blocked);
    thread.Stop();
    EXPECT_FALSE(thread.IsRunning());
    for (int32 i = 0; i < 5; ++i) EXPECT_EQ(thread.GetGridByte(i), CellType::Blocked);
}

// Grid changes go to every worker; requests, each with its own settings, to one.
TEST(PathfindThread, EachRequestCarriesItsOwnSettings) {
    PathfindThread thread(PathfindSettings{8, 1, 2});
    ASSERT_EQ(thread.GetWorkerCount(), 2);
    FillOpen(thread, 8);
    int32 before = thread.GetPostedCount();
    thread.SetCellType(3, 2);
    thread.SetCellType(3, 2);   // grid changes always go
    EXPECT_EQ(thread.GetPostedCount() - before, 2);
    // The same pair, four-way and diagonal, interleaved: neither leaks into the other.
    RouteRequest diagonal = Walk(0, 63);
    RouteRequest fourWay = diagonal;
    fourWay.flags.diagonal = false;
    RouteHandle a = thread.RequestPath(fourWay);
    RouteHandle b = thread.RequestPath(diagonal);
    RouteHandle c = thread.RequestPath(fourWay);
    EXPECT_EQ(thread.GetLastRequest(), fourWay);
    thread.PublishResults();
    EXPECT_EQ(thread.PathLength(a), 15);
    EXPECT_EQ(thread.PathLength(b), 8);
    EXPECT_EQ(thread.PathLength(c), 15);
}

TEST(PathfindThread, SynchronousModeRunsOnTheCaller) {
    PathfindThread thread(PathfindSettings{16, 1, 2});
    FillOpen(thread, 16);
    ASSERT_TRUE(thread.SetSynchronous(true));
    thread.SetCellType(5, CellType::Blocked);
    EXPECT_EQ(thread.GetGridByte(5), CellType::Blocked);
    RouteHandle h = thread.RequestPath(Walk(0, 15));
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_FALSE(thread.IsPathReady(h));   // still readable only when due
    thread.PublishResults();
    EXPECT_TRUE(thread.IsPathReady(h));
    int32 out[32];
    EXPECT_EQ(thread.FindPathBlocking(Walk(0, 15 * 16), out, 32), 16);
}

// The steps publish searched cells at a bounded pace: with a credit of one cell a step, every
// step publishes exactly one route, in request order, from the latency on. A route given up
// while held back spends nothing, and a burst under the credit comes at the latency.
TEST(PathfindThread, ABurstBeyondTheCreditIsPublishedInRequestOrder) {
    PathfindSettings oneAStep{16, 2, 2};
    oneAStep.cellsPerStep = 1;
    oneAStep.cellsBurst = 1;
    PathfindThread thread(oneAStep);
    FillOpen(thread, 16);
    std::vector<RouteHandle> burst;
    for (int32 i = 0; i < 5; ++i) burst.push_back(thread.RequestPath(Walk(i, 255 - i)));
    thread.ReleaseSlot(burst[2]);
    std::vector<int32> readyAt(burst.size(), -1);
    for (int32 step = 1; step <= 8; ++step) {
        thread.PublishResults();
        for (size_t i = 0; i < burst.size(); ++i)
            if (readyAt[i] < 0 && thread.IsPathReady(burst[i])) readyAt[i] = step;
        if (step == 2) {
            EXPECT_EQ(thread.CountHeldBack(), 3);
        }
    }
    EXPECT_EQ(readyAt, (std::vector<int32>{2, 3, -1, 4, 5}));
    EXPECT_EQ(thread.CountHeldBack(), 0);
    EXPECT_EQ(thread.PathLength(burst[4]), 16);

    // The game's own pace: the same burst all at the latency, spending what the searches expanded.
    PathfindThread game(PathfindSettings{16, 2, 2});
    FillOpen(game, 16);
    const int64 full = game.GetCredit();
    burst.clear();
    for (int32 i = 0; i < 5; ++i) burst.push_back(game.RequestPath(Walk(i, 255 - i)));
    game.PublishResults();
    game.PublishResults();
    for (const RouteHandle& h : burst) EXPECT_TRUE(game.IsPathReady(h));
    EXPECT_LT(game.GetCredit(), full);
    EXPECT_GT(game.GetCredit(), 0);
}

// An identical request is answered from the first one's route while no grid change falls where
// that search looked: the same cells, published at the same step, spending the same credit.
TEST(PathfindThread, ARouteAskedAgainIsSharedUntilTheGroundItCrossedChanges) {
    const int32 size = 64;
    PathfindThread thread(PathfindSettings{size, 3, 1});
    FillOpen(thread, size);
    auto cell = [&](int32 x, int32 y) { return y * size + x; };
    const RouteRequest along = Walk(cell(2, 2), cell(9, 2));
    const int64 full = thread.GetCredit();
    struct Answer {
        std::vector<int32> route;
        int64 spent = 0;
    };
    // Asks, checks the route comes exactly at the latency, and reads what it spent.
    auto ask = [&](const RouteRequest& request) {
        RouteHandle h = thread.RequestPath(request);
        for (int32 step = 1; step < thread.GetLatencySteps(); ++step) {
            thread.PublishResults();
            EXPECT_FALSE(thread.IsPathReady(h)) << step;
        }
        thread.PublishResults();
        EXPECT_TRUE(thread.IsPathReady(h));
        Answer a;
        a.spent = full - thread.GetCredit();
        a.route.resize(64);
        a.route.resize(size_t(thread.TakePath(h, a.route.data(), 64)));
        for (int32 i = 0; i < 8; ++i) thread.PublishResults();   // the credit fills up again
        return a;
    };
    const Answer first = ask(along);
    ASSERT_EQ(first.route.size(), 8u);
    EXPECT_GT(first.spent, 0);
    EXPECT_EQ(thread.GetSharedRoutes(), 0);
    const Answer again = ask(along);
    EXPECT_EQ(thread.GetSharedRoutes(), 1);
    EXPECT_EQ(again.route, first.route);
    EXPECT_EQ(again.spent, first.spent);

    struct Case {
        const char* what;
        int32 changedCell;   // -1: no change
        uint8 type;
        RouteRequest request;
        bool shared;
    };
    RouteRequest fourWay = along;
    fourWay.flags.diagonal = false;
    const RouteRequest reversed = Walk(cell(9, 2), cell(2, 2));
    const Case cases[] = {
        {"a change far away", cell(60, 60), CellType::Blocked, along, true},
        {"other stepping", -1, 0, fourWay, false},
        {"the other way", -1, 0, reversed, false},
        {"a wall across the route", cell(5, 2), CellType::Blocked, along, false},
        {"asked again behind the wall", -1, 0, along, true},
        {"the wall set again, the same type", cell(5, 2), CellType::Blocked, along, false},
        {"the wall taken down", cell(5, 2), CellType::Open, along, false},
        {"asked again on open ground", -1, 0, along, true},
    };
    for (const Case& c : cases) {
        if (c.changedCell >= 0) thread.SetCellType(c.changedCell, c.type);
        const int32 sharedBefore = thread.GetSharedRoutes();
        const Answer a = ask(c.request);
        EXPECT_EQ(thread.GetSharedRoutes() - sharedBefore, c.shared ? 1 : 0) << c.what;
        ASSERT_EQ(a.route.size(), 8u) << c.what;
        EXPECT_EQ(a.route.front(), c.request.from) << c.what;
        EXPECT_EQ(a.route.back(), c.request.to) << c.what;
        // Shared or not: what a search of the grid as it stands gives.
        std::vector<int32> searched(64);
        searched.resize(size_t(thread.FindPathBlocking(c.request, searched.data(), 64)));
        EXPECT_EQ(a.route, searched) << c.what;
    }
    std::vector<int32> out(64);
    out.resize(size_t(thread.FindPathBlocking(along, out.data(), 64)));
    EXPECT_EQ(out, first.route);   // straight again once the wall is down
    thread.Stop();
}

// Repeated requests over a small grid that keeps changing under them: every route read back,
// shared or searched, is the one a fresh search of the grid as it stood at the request gives.
TEST(PathfindThreadStress, SharedRoutesMatchAFreshSearchWhileTheGridChanges) {
    const int32 size = 40;
    PathfindThread thread(PathfindSettings{size, 2, 2});
    std::mt19937 rng(17);
    std::vector<uint8> types(size_t(size) * size, CellType::Open);
    for (auto& t : types) t = rng() % 5 == 0 ? CellType::Blocked : CellType::Open;
    for (int32 i = 0; i < size * size; ++i) thread.SetupCell(i, types[size_t(i)], false);
    PathSearch reference(size);
    int32 costs[MapLimits::TypeCostCount];
    for (int32 t = 0; t < MapLimits::TypeCostCount; ++t) costs[t] = PathCosts::TypeCost(ProfileWalk, t);
    reference.Configure(costs, MapLimits::TypeCostCount, CellMask::Walkable, true, false, false);
    // A handful of pairs, so that most requests repeat one.
    std::vector<std::pair<int32, int32>> pairs;
    for (int32 i = 0; i < 12; ++i) pairs.push_back({int32(rng() % uint32(size * size)), int32(rng() % uint32(size * size))});
    struct Pending {
        RouteHandle handle;
        std::vector<int32> expected;
    };
    std::deque<Pending> pending;
    int32 checked = 0;
    for (int32 step = 0; step < 600; ++step) {
        if (rng() % 3 == 0) {
            const int32 changed = int32(rng() % uint32(size * size));
            types[size_t(changed)] = types[size_t(changed)] == CellType::Open ? CellType::Blocked : CellType::Open;
            thread.SetCellType(changed, types[size_t(changed)]);
        }
        for (int32 k = 0; k < 2; ++k) {
            const auto& pair = pairs[rng() % pairs.size()];
            for (int32 i = 0; i < size * size; ++i) reference.SetType(i, types[size_t(i)]);
            Pending p;
            p.expected.resize(size_t(size) * size);
            p.expected.resize(size_t(reference.FindPath(pair.first, pair.second, p.expected.data(), int32(p.expected.size()))));
            p.handle = thread.RequestPath(Walk(pair.first, pair.second));
            pending.push_back(std::move(p));
        }
        thread.PublishResults();
        while (!pending.empty() && thread.IsPathReady(pending.front().handle)) {
            Pending& p = pending.front();
            std::vector<int32> got(size_t(size) * size);
            got.resize(size_t(thread.TakePath(p.handle, got.data(), int32(got.size()))));
            ASSERT_EQ(got, p.expected) << "step " << step;
            ++checked;
            pending.pop_front();
        }
    }
    EXPECT_GT(checked, 1000);
    EXPECT_GT(thread.GetSharedRoutes(), 200);
    thread.Stop();
}

// Waking a worker costs more than a short search: an ordinary route is searched by the step it
// falls due on and wakes nobody, on the grid as it stood when it was asked for. A far route or
// a burst wakes its worker at the next step or the frame's end. Every route comes at its step.
TEST(PathfindThread, OnlyFarRoutesAndBurstsWakeAWorker) {
    const int32 size = 64;
    PathfindThread thread(PathfindSettings{size, 3, 1});
    FillOpen(thread, size);
    auto cell = [&](int32 x, int32 y) { return y * size + x; };
    int32 out[256];
    for (int32 i = 0; i < 12; ++i) {
        const bool blocked = i % 2 == 1;
        thread.SetCellType(cell(3, 1), blocked ? CellType::Blocked : CellType::Open);
        RouteHandle h = thread.RequestPath(Walk(cell(1, 1), cell(6, 1)));
        thread.SetCellType(cell(3, 1), blocked ? CellType::Open : CellType::Blocked);   // too late for it
        thread.WakeWaitingWorkers();
        thread.PublishResults();
        thread.PublishResults();
        EXPECT_FALSE(thread.IsPathReady(h)) << i;
        thread.PublishResults();
        ASSERT_TRUE(thread.IsPathReady(h)) << i;
        const int32 n = thread.TakePath(h, out, 256);
        ASSERT_EQ(n, 6) << i;
        EXPECT_EQ(std::find(out, out + n, cell(3, 1)) != out + n, !blocked) << i;
    }
    EXPECT_EQ(thread.GetWakeUps(), 0);

    RouteHandle far = thread.RequestPath(Walk(cell(0, 0), cell(MapLimits::FarRouteCells, 0)));
    thread.PublishResults();
    EXPECT_EQ(thread.GetWakeUps(), 1);
    PublishDue(thread);
    EXPECT_EQ(thread.PathLength(far), MapLimits::FarRouteCells + 1);

    std::vector<RouteHandle> burst;
    for (int32 i = 0; i < MapLimits::MaxUnwokenRoutes; ++i)
        burst.push_back(thread.RequestPath(Walk(cell(1, 10 + i), cell(4, 10 + i))));
    thread.WakeWaitingWorkers();
    EXPECT_EQ(thread.GetWakeUps(), 2);
    PublishDue(thread);
    for (const RouteHandle& h : burst) EXPECT_EQ(thread.PathLength(h), 4);
    thread.Stop();
}

// When a burst is held back does not depend on the workers: one, three, or the caller's thread
// give every route the same step.
TEST(PathfindThread, HeldBackRoutesComeAtTheSameStepsWithAnyWorkers) {
    const int32 size = 48;
    std::mt19937 rng(5);
    std::vector<uint8> types(size_t(size) * size);
    for (auto& t : types) t = (rng() % 4 == 0) ? CellType::Blocked : CellType::Open;
    std::vector<std::pair<int32, int32>> pairs;
    for (int32 i = 0; i < 40; ++i) pairs.push_back({int32(rng() % uint32(size * size)), int32(rng() % uint32(size * size))});
    auto schedule = [&](int32 workers, bool synchronous, int32 spinMicros = 0) {
        PathfindSettings settings{size, 3, workers};
        settings.spinMicros = spinMicros;
        settings.cellsPerStep = 300;
        settings.cellsBurst = 900;
        PathfindThread thread(settings);
        for (int32 i = 0; i < size * size; ++i) thread.SetupCell(i, types[size_t(i)], false);
        thread.SetSynchronous(synchronous);
        std::vector<RouteHandle> handles;
        std::vector<int32> readyAt(pairs.size(), -1);
        for (int32 step = 0; step < 400; ++step) {
            thread.PublishResults();
            for (size_t i = 0; i < handles.size(); ++i)
                if (readyAt[i] < 0 && thread.IsPathReady(handles[i])) readyAt[i] = step;
            // Two waves: the second asked while the first is still held back.
            if (step == 0 || step == 6)
                for (size_t i = handles.size(), end = handles.size() + pairs.size() / 2; i < end; ++i)
                    handles.push_back(thread.RequestPath(Walk(pairs[i].first, pairs[i].second)));
        }
        thread.Stop();
        return readyAt;
    };
    const std::vector<int32> one = schedule(1, false);
    EXPECT_EQ(schedule(3, false), one);
    EXPECT_EQ(schedule(1, true), one);
    // A first worker kept awake takes the routes before their steps ask: the same steps.
    EXPECT_EQ(schedule(2, false, 5000), one);
    for (size_t i = 0; i < one.size(); ++i) {
        ASSERT_GE(one[i], (i < pairs.size() / 2 ? 0 : 6) + 3) << i;
        if (i > 0) {
            EXPECT_GE(one[i], one[i - 1]) << i;   // never ahead of an earlier request
        }
    }
    EXPECT_GT(one.back(), 6 + 3 + 5);   // the credit held the second wave back
}

// Many requests per step from the main thread while several workers search: some given up
// before they finish, some after; every route read back must be the one its request asked for,
// on the grid as it stood when it was asked for.
TEST(PathfindThreadStress, RequestsCancellationsAndSlotReuse) {
    const int32 size = 48;
    PathfindThread thread(PathfindSettings{size, 3, 3});
    std::mt19937 rng(11);
    std::vector<uint8> types(size_t(size) * size);
    for (auto& t : types) t = (rng() % 5 == 0) ? CellType::Blocked : CellType::Open;
    for (int32 i = 0; i < size * size; ++i) thread.SetupCell(i, types[size_t(i)], false);

    struct Pending {
        RouteHandle handle;
        std::vector<int32> expected;
    };
    PathSearch reference(size);
    std::vector<Pending> pending;
    std::vector<int32> out(size_t(size) * size);
    int32 read = 0;
    for (int step = 0; step < 60; ++step) {
        thread.PublishResults();
        // Read what is ready; give up on a few others.
        for (size_t i = 0; i < pending.size();) {
            Pending& p = pending[i];
            if (thread.IsPathReady(p.handle)) {
                int32 n = thread.TakePath(p.handle, out.data(), int32(out.size()));
                ASSERT_EQ(n, int32(p.expected.size()));
                for (int32 k = 0; k < n; ++k) ASSERT_EQ(out[size_t(k)], p.expected[size_t(k)]);
                ++read;
                pending.erase(pending.begin() + long(i));
            } else if (rng() % 4 == 0) {
                thread.ReleaseSlot(p.handle);
                pending.erase(pending.begin() + long(i));
            } else {
                ++i;
            }
        }
        // The grid changes between requests.
        int32 changed = int32(rng() % uint32(size * size));
        types[size_t(changed)] = types[size_t(changed)] == CellType::Open ? CellType::Blocked : CellType::Open;
        thread.SetCellType(changed, types[size_t(changed)]);
        for (int32 i = 0; i < size * size; ++i) reference.SetType(i, types[size_t(i)]);
        for (int k = 0; k < 12; ++k) {
            int32 a = int32(rng() % uint32(size * size)), b = int32(rng() % uint32(size * size));
            RouteRequest request = Walk(a, b);
            request.flags.diagonal = rng() % 2 == 0;
            RouteHandle h = thread.RequestPath(request);
            if (rng() % 5 == 0) {
                thread.ReleaseSlot(h);   // abandoned at once, maybe while a worker searches it
                continue;
            }
            int32 costs[MapLimits::TypeCostCount];
            for (int32 t = 0; t < MapLimits::TypeCostCount; ++t) costs[t] = PathCosts::TypeCost(ProfileWalk, t);
            reference.Configure(costs, MapLimits::TypeCostCount, CellMask::Walkable, request.flags.diagonal, false, false);
            std::vector<int32> expected(size_t(size) * size);
            expected.resize(size_t(reference.FindPath(a, b, expected.data(), int32(expected.size()))));
            pending.push_back({h, expected});
        }
    }
    PublishDue(thread);
    for (Pending& p : pending) EXPECT_TRUE(thread.IsPathReady(p.handle));
    EXPECT_GT(read, 300);
    // Slots are reused: far fewer than the 720 requests made.
    EXPECT_LT(thread.GetSlotCount(), 120);
    for (int32 w = 0; w < thread.GetWorkerCount(); ++w) EXPECT_GT(thread.GetRoutesGivenTo(w), 0) << w;
    thread.Stop();
}

// A post that lands just as a worker goes to sleep must still be served.
TEST(PathfindThreadStress, NoLostWakeUp) {
    // Also with a first worker that stays awake between posts, and must still end when told.
    for (const int32 spin : {0, 300}) {
        PathfindSettings settings{16, 1, 2};
        settings.spinMicros = spin;
        PathfindThread thread(settings);
        FillOpen(thread, 16);
        int32 out[64];
        for (int i = 0; i < 400; ++i) {
            thread.SetCellType(i % 200 + 20, CellType::Open);
            RouteHandle h = thread.RequestPath(Walk(0, 255));
            thread.PublishResults();
            ASSERT_TRUE(thread.IsPathReady(h)) << i;
            ASSERT_EQ(thread.TakePath(h, out, 64), 16);
            ASSERT_EQ(thread.FindPathBlocking(Walk(0, 15), out, 64), 16);
            if (i % 50 == 0) thread.Stop();   // ended workers start again on the next post
        }
        thread.Stop();
    }
}

// Pending and published routes survive a save: the loaded thread publishes each at the same
// step, with the route searched on the grid of its request, and hands out the same slots.
TEST(PathfindThreadSave, PendingRoutesKeepTheirSteps) {
    PathfindThread thread(PathfindSettings{16, 4, 2});
    FillOpen(thread, 16);
    RouteHandle early = thread.RequestPath(Walk(0, 15));
    thread.PublishResults();
    thread.PublishResults();
    RouteHandle late = thread.RequestPath(Walk(0, 255));
    thread.SetCellType(17, CellType::Blocked);   // after the request: the route does not see it
    thread.PublishResults();
    thread.PublishResults();   // early is due now
    ASSERT_TRUE(thread.IsPathReady(early));

    IO::MemoryStream out;
    ASSERT_TRUE(thread.Serialize(out));
    PathfindThread loaded(PathfindSettings{16, 4, 1});
    for (int32 i = 0; i < 256; ++i) loaded.SetupCell(i, i == 17 ? CellType::Blocked : CellType::Open, false);
    IO::MemoryStream in(out.GetBytes());
    ASSERT_TRUE(loaded.Serialize(in));
    EXPECT_TRUE(loaded.IsPathReady(early));
    EXPECT_FALSE(loaded.IsPathReady(late));
    loaded.PublishResults();
    thread.PublishResults();
    EXPECT_FALSE(loaded.IsPathReady(late));
    loaded.PublishResults();
    thread.PublishResults();
    ASSERT_TRUE(loaded.IsPathReady(late));
    ASSERT_TRUE(thread.IsPathReady(late));
    std::vector<int32> a(64), b(64);
    RouteHandle lateCopy = late;
    EXPECT_EQ(loaded.TakePath(late, a.data(), 64), 16);
    EXPECT_EQ(thread.TakePath(lateCopy, b.data(), 64), 16);
    EXPECT_EQ(a, b);
    EXPECT_EQ(loaded.GetNextSerial(), thread.GetNextSerial());
    RouteHandle x = thread.RequestPath(Walk(0, 1));
    RouteHandle y = loaded.RequestPath(Walk(0, 1));
    EXPECT_EQ(x.serial, y.serial);
}

// A burst held back by the credit resumes after a load where it stood: the same routes at the
// same steps, in request order also where a later request took a lower slot.
TEST(PathfindThreadSave, HeldBackRoutesResumeInRequestOrder) {
    PathfindSettings settings{16, 2, 2};
    settings.cellsPerStep = 1;
    settings.cellsBurst = 1;
    PathfindThread thread(settings);
    FillOpen(thread, 16);
    std::vector<RouteHandle> handles;
    for (int32 i = 0; i < 3; ++i) handles.push_back(thread.RequestPath(Walk(0, 250 - i)));   // slots 0 to 2
    thread.PublishResults();
    thread.PublishResults();   // the first is published
    // In one step: a request into a new slot, then one into slot 0, freed between them.
    handles.push_back(thread.RequestPath(Walk(1, 240)));
    int32 out[64];
    ASSERT_EQ(thread.TakePath(handles[0], out, 64), 16);
    handles.push_back(thread.RequestPath(Walk(2, 230)));
    ASSERT_EQ(handles[3].slot, 3);
    ASSERT_EQ(handles[4].slot, 0);

    IO::MemoryStream saved;
    ASSERT_TRUE(thread.Serialize(saved));
    PathfindThread loaded(settings);
    FillOpen(loaded, 16);
    IO::MemoryStream in(saved.GetBytes());
    ASSERT_TRUE(loaded.Serialize(in));
    EXPECT_EQ(loaded.GetCredit(), thread.GetCredit());
    for (int32 step = 0; step < 6; ++step) {
        thread.PublishResults();
        loaded.PublishResults();
        for (size_t i = 1; i < handles.size(); ++i)
            EXPECT_EQ(loaded.IsPathReady(handles[i]), thread.IsPathReady(handles[i])) << step << " " << i;
    }
    for (size_t i = 1; i < handles.size(); ++i) {
        ASSERT_TRUE(thread.IsPathReady(handles[i])) << i;
        RouteHandle copy = handles[i];
        EXPECT_EQ(loaded.TakePath(copy, out, 64), thread.TakePath(handles[i], out, 64));
    }
}

// Free slots after the last live one are not saved: a loaded thread saves the same bytes as the
// unbroken one, and a damaged slot count does not make the loader allocate it.
TEST(PathfindThreadSave, OnlySlotsUpToTheLastLiveOneComeBack) {
    PathfindThread thread(PathfindSettings{8, 2, 1});
    FillOpen(thread, 8);
    RouteHandle kept = thread.RequestPath(Walk(0, 7));
    RouteHandle gone1 = thread.RequestPath(Walk(0, 6));
    RouteHandle gone2 = thread.RequestPath(Walk(0, 5));
    thread.PublishResults();
    thread.PublishResults();
    std::vector<int32> route(64);
    thread.TakePath(gone1, route.data(), 64);
    thread.TakePath(gone2, route.data(), 64);
    ASSERT_EQ(thread.GetSlotCount(), 3);

    IO::MemoryStream out;
    ASSERT_TRUE(thread.Serialize(out));
    const int32 serialAtSave = thread.GetNextSerial();
    PathfindThread loaded(PathfindSettings{8, 2, 1});
    FillOpen(loaded, 8);
    IO::MemoryStream in(out.GetBytes());
    ASSERT_TRUE(loaded.Serialize(in));
    EXPECT_EQ(loaded.GetSlotCount(), 1);
    EXPECT_TRUE(loaded.IsPathReady(kept));
    IO::MemoryStream again;
    ASSERT_TRUE(loaded.Serialize(again));
    EXPECT_EQ(again.GetBytes(), out.GetBytes());
    EXPECT_EQ(loaded.RequestPath(Walk(0, 3)).slot, thread.RequestPath(Walk(0, 3)).slot);

    // The count raised to the largest a block may hold.
    std::vector<uint8> bytes = out.GetBytes();
    const int32 saved[2] = {serialAtSave, 1}, damaged = IO::Serializer::MaxCount;
    auto at = std::search(bytes.begin(), bytes.end(), reinterpret_cast<const uint8*>(saved),
                          reinterpret_cast<const uint8*>(saved) + 8);
    ASSERT_NE(at, bytes.end());
    std::copy(reinterpret_cast<const uint8*>(&damaged), reinterpret_cast<const uint8*>(&damaged) + 4, at + 4);
    PathfindThread big(PathfindSettings{8, 2, 1});
    FillOpen(big, 8);
    IO::MemoryStream inBig(bytes);
    if (big.Serialize(inBig)) { EXPECT_LE(big.GetSlotCount(), 1); }
}

TEST(PathfindThreadSave, BadBlocksAreRefused) {
    PathfindThread thread(PathfindSettings{8, 2, 1});
    FillOpen(thread, 8);
    thread.RequestPath(Walk(0, 7));
    IO::MemoryStream out;
    ASSERT_TRUE(thread.Serialize(out));
    std::vector<uint8> bytes = out.GetBytes();
    // A loaded map of another size: the route's cells lie outside it.
    PathfindThread small(PathfindSettings{2, 2, 1});
    IO::MemoryStream in(bytes);
    EXPECT_FALSE(small.Serialize(in));
    EXPECT_NE(in.GetError().str().find("outside the map"), std::string::npos) << in.GetError().c_str();
    EXPECT_EQ(small.GetSlotCount(), 0);
    // A credit beyond what the steps can build up.
    std::vector<uint8> rich = bytes;
    const int32 head[2] = {thread.GetNextSerial(), 1};
    auto at = std::search(rich.begin(), rich.end(), reinterpret_cast<const uint8*>(head),
                          reinterpret_cast<const uint8*>(head) + 8);
    ASSERT_NE(at, rich.end());
    const int64 credit = MapLimits::RouteCellsBurst * 4;
    std::copy(reinterpret_cast<const uint8*>(&credit), reinterpret_cast<const uint8*>(&credit) + 8, at + 8);
    PathfindThread fresh(PathfindSettings{8, 2, 1});
    IO::MemoryStream inRich(rich);
    EXPECT_FALSE(fresh.Serialize(inRich));
    EXPECT_NE(inRich.GetError().str().find("credit"), std::string::npos) << inRich.GetError().c_str();
    EXPECT_EQ(fresh.GetSlotCount(), 0);
    // Truncated.
    std::vector<uint8> cut(bytes.begin(), bytes.end() - 6);
    PathfindThread other(PathfindSettings{8, 2, 1});
    IO::MemoryStream inCut(cut);
    EXPECT_FALSE(other.Serialize(inCut));
    EXPECT_EQ(other.GetSlotCount(), 0);
}

TEST(MapRoutesThread, RequestsThroughTheMap) {
    auto w = MakeWorld({"....~....",
                        "....~....",
                        "....~....",
                        "....~....",
                        "....~....",
                        "....~....",
                        "....~....",
                        "....~....",
                        "....~...."});
    Map& map = *w->map;
    PathfindThread* thread = map.GetPathfinder();
    ASSERT_NE(thread, nullptr);
    // Another island: refused at once, nothing posted.
    int32 posted = thread->GetPostedCount();
    RouteHandle none = map.RequestPath(CellMask::Walkable, w->Cell(0, 0), w->Cell(8, 0));
    EXPECT_TRUE(none.IsNull());
    EXPECT_EQ(thread->GetPostedCount(), posted);
    // A boat mask does not look at walk regions; both water types join the allowed mask.
    RouteHandle boat = map.RequestPath(CellMask::Boats, w->Cell(4, 0), w->Cell(4, 8));
    EXPECT_FALSE(boat.IsNull());
    EXPECT_EQ(thread->GetLastRequest().allowedTypes, CellMask::Boats);
    // A walker leaving a building cell may step off it for this request only.
    map.SetFootprint(Entity(1), CellType::Blocked, 0, 4, 1, 1, "", 0);
    RouteHandle out = map.RequestPath(CellMask::Walkable, w->Cell(0, 4), w->Cell(3, 4));
    EXPECT_EQ(thread->GetLastRequest().allowedTypes, CellMask::Walkable | TypeBit(CellType::Blocked));
    map.RequestPath(CellMask::Walkable, w->Cell(0, 0), w->Cell(3, 4));
    EXPECT_EQ(thread->GetLastRequest().allowedTypes, CellMask::Walkable);
    for (int32 i = 0; i < thread->GetLatencySteps(); ++i) map.PublishRoutes(System::Time::Zero());
    ASSERT_TRUE(map.IsPathReady(out));
    EXPECT_EQ(map.TakePath(out, 16, nullptr), 4);
    ASSERT_TRUE(map.IsPathReady(boat));
    EXPECT_EQ(map.TakePath(boat, 16, nullptr), 9);
}

TEST(MapRoutesThread, RoadAndWaterSearchesLeaveTheWalkingProfile) {
    auto w = MakeWorld({".........",
                        ".........",
                        "..sssss..",
                        "..sssss..",
                        "..sssss..",
                        "..sssss..",
                        "..sssss..",
                        ".........",
                        "~~~~~~~~~"});
    Map& map = *w->map;
    int32 a = w->Cell(0, 4), b = w->Cell(8, 4);
    RouteHandle before = map.RequestPath(CellMask::Walkable, a, b);
    ASSERT_TRUE(map.WaitForPath(before));
    std::vector<int32> walked(64);
    int32 n = map.TakePath(before, 64, walked.data());
    walked.resize(size_t(n));

    std::vector<int32> road(64);
    // Uniform costs, four-way, around the slow ground (no road across type 3).
    RouteFlags fourWay;
    fourWay.diagonal = false;
    EXPECT_EQ(map.FindRoadRoute(0xFF7, a, b, road.data(), fourWay), 15);
    // The road tool may allow diagonal steps.
    RouteFlags diagonal;
    EXPECT_EQ(map.FindRoadRoute(0xFF7, a, b, road.data(), diagonal), 11);
    std::vector<int32> water(64);
    EXPECT_EQ(map.FindWaterRoute(w->Cell(0, 8), w->Cell(8, 8), water.data()), 9);

    PathfindThread* thread = map.GetPathfinder();
    RouteHandle after = map.RequestPath(CellMask::Walkable, a, b);
    EXPECT_EQ(thread->GetLastRequest().profile, ProfileWalk);
    EXPECT_TRUE(thread->GetLastRequest().flags.diagonal);
    ASSERT_TRUE(map.WaitForPath(after));
    std::vector<int32> again(64);
    again.resize(size_t(map.TakePath(after, 64, again.data())));
    EXPECT_EQ(again, walked);
    EXPECT_GT(walked.size(), 9u);   // the walk goes around the slow ground
}

TEST(MapRoutesThread, AProfileIsTheWalkersChoiceAndPostsNothing) {
    auto w = MakeOpenWorld(8);
    Map& map = *w->map;
    int32 posted = map.GetPathfinder()->GetPostedCount();
    map.UsePathCostProfile(ProfileAnimal);
    map.UsePathCostProfile(ProfileAnimal);
    map.UsePathCostProfile(17);   // not a profile: ignored
    map.ApplyPathCostProfile(nullptr, ProfileWater);   // no thread: ignored
    EXPECT_EQ(map.GetPathfinder()->GetPostedCount(), posted);
    map.RequestPath(CellMask::Animals, 0, 63);
    EXPECT_EQ(map.GetPathfinder()->GetLastRequest().profile, ProfileAnimal);
    EXPECT_EQ(map.GetPathfinder()->GetPostedCount(), posted + 1);
    map.ApplyPathCostProfile(map.GetPathfinder(), ProfileWalk);
    map.RequestPath(CellMask::Walkable, 0, 63);
    EXPECT_EQ(map.GetPathfinder()->GetLastRequest().profile, ProfileWalk);
}

}  // namespace
