/*
 * Exercises the job registry and the priority search of WorkManager with a stub job that replies
 * as the test sets it. Ownership of each job passes to the manager in AddWork, so a test that
 * reads the stub's counters takes a raw pointer first and uses it while the manager lives. The
 * searches run with a null citizen, which the stub's Assign ignores, so the outcome rests on keys,
 * ids, replies and the current tick alone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/work/WorkManager.h"

namespace {

// A job that answers what it is told and counts how it was treated.
class ProbeWork : public Work {
    OBJECT_TYPE(ProbeWork)

    int32 Assign(CitizenComponent*, System::Time*) override {
        ++asked;
        return answer;
    }
    bool OnTaskDone(CitizenComponent*, ComponentEntity*, int32) override { return false; }
    void OnTaskAbandoned(CitizenComponent*, ComponentEntity*, int32) override {}
    void CancelWorkers() override { ++cancelled; }
    bool PruneWorkers() override { return true; }
    const Profession* GetProfession() const override { return nullptr; }
    bool HasWorkers() const override { return false; }

    int32 answer = WorkLimits::NotNow;
    int32 asked = 0;
    int32 cancelled = 0;
};

}  // namespace

OBJECT_REGISTER(ProbeWork, "Work");

namespace {

std::unique_ptr<ProbeWork> Probe(int32 answer = WorkLimits::NotNow) {
    auto job = std::make_unique<ProbeWork>();
    job->answer = answer;
    return job;
}

// The counter holds the id given out last, not the next one: set to LastJobId - 1, it makes the
// next AddWork return LastJobId.
TEST(WorkRegistry, IdsStartAtOneWrapAndSkipIdsInUse) {
    WorkManager manager;
    EXPECT_EQ(manager.AddWork(Probe(), 1, false, 0), 1);
    // The counter is about to reach the last id: that one is handed out, then 1 again, which is
    // still in use, so 2.
    manager.SetNextJobId(WorkLimits::LastJobId - 1);
    EXPECT_EQ(manager.AddWork(Probe(), 1, false, 0), WorkLimits::LastJobId);
    EXPECT_EQ(manager.AddWork(Probe(), 1, false, 0), 2);
    EXPECT_EQ(manager.GetJobCount(), 3);
}

TEST(WorkRegistry, KeptKeysStepDownPastTakenOnesAndNewKeysAppend) {
    WorkManager manager;
    const int32 a = manager.AddWork(Probe(), 1, false, 0);
    const int32 b = manager.AddWork(Probe(), 1, true, 7);
    // Key 7 belongs to b by now, so this request for 7 steps down to the free key 6.
    const int32 c = manager.AddWork(Probe(), 1, true, 7);
    EXPECT_EQ(manager.GetWork(a)->GetPriorityKey(), 0);
    EXPECT_EQ(manager.GetWork(b)->GetPriorityKey(), 7);
    EXPECT_EQ(manager.GetWork(c)->GetPriorityKey(), 6);
    EXPECT_EQ(manager.GetPrioritySet().size(), 3u);
    manager.RemoveWork(b);
    EXPECT_EQ(manager.GetPrioritySet().count(7), 0u);
    EXPECT_EQ(manager.GetPrioritySet().size(), 2u);
}

TEST(WorkRegistry, MoveToFrontTakesTheSmallestKeyMinusOne) {
    WorkManager manager;
    const int32 only = manager.AddWork(Probe(), 1, false, 0);
    manager.MoveToFront(only);
    EXPECT_EQ(manager.GetWork(only)->GetPriorityKey(), -1);
    // The first job now holds -1, so moving this one to the front must give -2. The set still has
    // two entries at the end because a move replaces the job's old key instead of adding a second
    // one.
    const int32 second = manager.AddWork(Probe(), 1, false, 0);
    manager.MoveToFront(second);
    EXPECT_EQ(manager.GetWork(second)->GetPriorityKey(), -2);
    EXPECT_EQ(manager.GetPrioritySet().size(), 2u);
}

TEST(WorkRegistry, KindMasksFileJobsAndRemovalCancelsWorkers) {
    WorkManager manager;
    const int32 id = manager.AddWork(Probe(), WorkLimits::MaskSiteConstruction, false, 0);
    for (int32 k = 1; k <= WorkLimits::KindCount; ++k)
        EXPECT_EQ(manager.GetKindMap(k).count(id), k == WorkLimits::KindConstruction ? 1u : 0u) << k;
    manager.RemoveWork(id);
    manager.RemoveWork(id);   // unknown ids are ignored
    EXPECT_FALSE(manager.IsRegistered(id));
    EXPECT_TRUE(manager.GetKindMap(WorkLimits::KindConstruction).empty());
}

TEST(WorkSearch, EqualKeysAskLowerIdsFirstAndNotNowHoldsForTheTick) {
    WorkManager manager;
    auto first = Probe(WorkLimits::NotNow);
    auto second = Probe(WorkLimits::Taken);
    ProbeWork* f = first.get();
    ProbeWork* s = second.get();
    manager.AddWork(std::move(first), 1, true, 5);
    manager.AddWork(std::move(second), 1, true, 5);   // gets key 4: asked first
    WorkCandidateSet set;
    // ProbeWork reports no profession, so its jobs are filed under the null key.
    manager.CollectByPriority(nullptr, *manager.GetProfessionJobs(nullptr), set);
    EXPECT_TRUE(manager.TryCandidates(nullptr, set));
    EXPECT_EQ(s->asked, 1);
    EXPECT_EQ(f->asked, 0);
    // A job that answered "not now" is skipped for the rest of the tick, asked again in the next.
    s->answer = WorkLimits::NotNow;
    // Taken did not block the second job, so it is asked again (count 2) and says not now; the
    // search then falls through to the first job (count 1). The repeated call asks neither.
    EXPECT_FALSE(manager.TryCandidates(nullptr, set));
    EXPECT_FALSE(manager.TryCandidates(nullptr, set));
    EXPECT_EQ(f->asked, 1);
    EXPECT_EQ(s->asked, 2);
    // Advancing the clock starts a new tick, which lifts the hold left by the earlier answers.
    manager.Advance(System::Time::FromSeconds(1.0 / 60));
    EXPECT_FALSE(manager.TryCandidates(nullptr, set));
    EXPECT_EQ(f->asked, 2);
}

TEST(WorkSearch, AnUnknownIdOrARefusedJobIsNotTried) {
    WorkManager manager;
    auto job = Probe(WorkLimits::NotNow);
    ProbeWork* p = job.get();
    const int32 id = manager.AddWork(std::move(job), 1, false, 0);
    EXPECT_FALSE(manager.TryWorkById(nullptr, id + 1, false));
    EXPECT_FALSE(manager.TryWorkById(nullptr, id, false));
    // The refusal one line up still holds in this tick, so Assign is not reached and the count
    // stays at 1.
    EXPECT_FALSE(manager.TryWorkById(nullptr, id, false));
    EXPECT_EQ(p->asked, 1);
}

}  // namespace
