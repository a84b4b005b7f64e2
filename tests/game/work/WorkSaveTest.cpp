/*
 * Checks that a WorkManager survives a round trip through a byte buffer, and how it loads older,
 * newer and truncated data. Save runs a writing callback through Object::PersistBody into memory,
 * and Load feeds such bytes to the Persist of a manager. Current data comes from Persist itself,
 * while WriteVersion2 lays out the older shape by hand. After a load, the tests compare keys, kind
 * maps, counters and clock, and check that the priority set agrees with the job map.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "WorkTestSupport.h"
#include "io/MemoryStream.h"
#include "io/Serializer.h"
#include "object/PersistScope.h"

namespace {

// Adapts a callable to SavedBody, so that a manager's own Persist and a hand-written block go
// through the same PersistBody path. Lambdas that capture by reference are fine here because a
// Body lives only for one call.
class Body : public Object::SavedBody {
public:
    explicit Body(std::function<bool(IO::Stream&)> blocks) : m_blocks(std::move(blocks)) {}
    bool Serialize(IO::Stream& stream) override { return m_blocks(stream); }

private:
    std::function<bool(IO::Stream&)> m_blocks;
};

std::vector<uint8> Save(const std::function<bool(IO::Stream&)>& blocks) {
    IO::MemoryStream out;
    Body body(blocks);
    // A gtest ASSERT cannot be used in a function that returns a value, so a failed write is
    // recorded and the bytes are still returned.
    EXPECT_TRUE(Object::PersistBody(out, body)) << out.GetError().str();
    return out.GetBytes();
}

bool Load(WorkManager& manager, const std::vector<uint8>& bytes) {
    IO::MemoryStream in(bytes);
    Body body([&](IO::Stream& stream) { return manager.Persist(stream); });
    // The result is returned unchecked because some tests expect the load to fail.
    return Object::PersistBody(in, body);
}

// One entry per job, with the job's own key.
void ExpectPrioritySetMatchesJobs(const WorkManager& manager) {
    // Equal sizes together with a matching entry for each job make the relation one to one: a
    // stale entry left in the set would show up as a size difference.
    EXPECT_EQ(manager.GetPrioritySet().size(), manager.GetJobs().size());
    for (const auto& [id, job] : manager.GetJobs()) {
        auto entry = manager.GetPrioritySet().find(job->GetPriorityKey());
        // Guards the dereference of entry below. On failure it leaves only this helper, and the
        // calling test goes on.
        ASSERT_NE(entry, manager.GetPrioritySet().end()) << "job " << id;
        EXPECT_EQ(entry->second, id);
    }
}

// What a game of the older shape wrote: 13 kind maps, keys never saved in the set.
bool WriteVersion2(IO::Stream& stream, std::vector<TileWork*>& jobs) {
    // The fields carry no room for reordering: they must be written in the order in which the
    // loader reads that version.
    IO::Serializer s(stream, WorkLimits::ManagerRebuildsKeysAt);
    auto map = [&](const std::vector<TileWork*>& entries, const char* label) {
        int32 count = int32(entries.size());
        s.SerializeCount(count, label, 4);
        for (TileWork* job : entries) {
            int32 id = job->GetJobId();
            s.Serialize(id, "id");
            Object::InternalBasePtr::SerializeAs(s, job, "job");
        }
    };
    map(jobs, "jobs");
    // Stops one short of KindCount, because this shape has one kind map fewer. Each map but the
    // wood one is written with a count of zero, since the loader still expects its count.
    for (int32 k = 1; k <= WorkLimits::KindCount - 1; ++k) map(k == WorkLimits::KindWood ? jobs : std::vector<TileWork*>(), "kind");
    // Ids start at 1 and the counter holds the last one given, so the number of jobs is the right
    // counter for a source whose ids run from 1 without gaps.
    int32 professions = 0, nextId = int32(jobs.size()), nextKey = 50;
    uint32 tick = 9;
    s.SerializeCount(professions, "professions", 4);
    s.Serialize(nextId, "nextJobId");
    s.Serialize(nextKey, "nextPriorityKey");
    // The block ends here with no work clock, which is why a manager loaded from it starts at time
    // zero.
    s.Serialize(tick, "searchTick");
    return !s.HasFailed();
}

TEST(WorkSave, AVersion3BlockGivesEveryJobItsOwnKeyBackInThePrioritySet) {
    WorkManager before;
    std::vector<int32> ids;
    ids.push_back(before.AddWork(std::make_unique<TileWork>(5, WorkLimits::Taken), 1 << WorkLimits::KindWood, false, 0));
    ids.push_back(before.AddWork(std::make_unique<TileWork>(6, WorkLimits::Taken), 1 << WorkLimits::KindFood, true, 40));
    ids.push_back(before.AddWork(std::make_unique<TileWork>(7, WorkLimits::Taken), WorkLimits::MaskSiteConstruction, false, 0));
    // The keys are now 0, 40 and -1 in id order. A load that numbered the jobs afresh would give
    // 0, 1 and 2 and be caught below.
    before.MoveToFront(ids[2]);
    const std::vector<uint8> bytes = Save([&](IO::Stream& stream) { return before.Persist(stream); });

    WorkManager after;
    ASSERT_TRUE(Load(after, bytes));
    ASSERT_EQ(after.GetJobCount(), 3);
    for (int32 id : ids) EXPECT_EQ(after.GetWork(id)->GetPriorityKey(), before.GetWork(id)->GetPriorityKey());
    ExpectPrioritySetMatchesJobs(after);
    EXPECT_EQ(after.GetKindMap(WorkLimits::KindFood).count(ids[1]), 1u);
    EXPECT_EQ(after.GetKindMap(WorkLimits::KindConstruction).count(ids[2]), 1u);
    EXPECT_EQ(after.GetNextJobId(), before.GetNextJobId());

    // A kept key never lands on a loaded job's key; removal and MoveToFront find the entries.
    const int32 kept = after.AddWork(std::make_unique<TileWork>(8, WorkLimits::Taken), 1, true, 40);
    EXPECT_EQ(after.GetWork(kept)->GetPriorityKey(), 39);
    after.RemoveWork(ids[1]);
    EXPECT_EQ(after.GetPrioritySet().count(40), 0u);
    // The smallest key is -1 at this point, so this job gets -2 and becomes the first entry of the
    // set.
    after.MoveToFront(ids[0]);
    EXPECT_EQ(after.GetPrioritySet().begin()->second, ids[0]);
    ExpectPrioritySetMatchesJobs(after);
}

TEST(WorkSave, AVersion2BlockNumbersTheJobsInIdOrderAndLeavesTheFireMapEmpty) {
    WorkManager source;
    std::vector<TileWork*> jobs;
    // The keys are out of id order on purpose: ids 1, 2 and 3 hold 30, 10 and 20, but must come
    // back with 0, 1 and 2.
    for (int32 key : {30, 10, 20}) {
        auto job = std::make_unique<TileWork>(key, WorkLimits::Taken);
        jobs.push_back(job.get());
        source.AddWork(std::move(job), 1, true, key);
    }
    const std::vector<uint8> bytes = Save([&](IO::Stream& stream) { return WriteVersion2(stream, jobs); });

    WorkManager after;
    ASSERT_TRUE(Load(after, bytes));
    ASSERT_EQ(after.GetJobCount(), 3);
    int32 expected = 0;
    for (const auto& [id, job] : after.GetJobs()) EXPECT_EQ(job->GetPriorityKey(), expected++) << "job " << id;
    ExpectPrioritySetMatchesJobs(after);
    EXPECT_EQ(after.GetKindMap(WorkLimits::KindWood).size(), 3u);
    EXPECT_TRUE(after.GetKindMap(WorkLimits::KindFire).empty());
    // The tick is the last field written, so reading 9 also shows that the fields before it were
    // consumed in step.
    EXPECT_EQ(after.GetSearchTick(), 9u);
    // Removing the first job takes its rebuilt entry with it.
    after.RemoveWork(after.GetJobs().begin()->first);
    ExpectPrioritySetMatchesJobs(after);
}

// A loaded game's jobs go on waiting as in the unbroken game: the clock and every reference on it
// come back as they were (older blocks restart both at 0).
TEST(WorkSave, TheWorkClockAndTheJobsReferencesComeBack) {
    WorkManager before;
    const System::Time step = System::Time::FromSeconds(1.0 / 60);
    // 90 steps of a sixtieth make about 1.5 seconds before the first job, and 30 more put the
    // second at about 2 seconds.
    for (int32 i = 0; i < 90; ++i) before.Advance(step);
    const int32 early = before.AddWork(std::make_unique<TileWork>(5, WorkLimits::Taken), 1, false, 0);
    for (int32 i = 0; i < 30; ++i) before.Advance(step);
    const int32 late = before.AddWork(std::make_unique<TileWork>(6, WorkLimits::Taken), 1, false, 0);
    // Without two different references, a load that gave both jobs the same time could pass.
    ASSERT_NE(before.GetWork(early)->GetReferenceTime(), before.GetWork(late)->GetReferenceTime());
    const std::vector<uint8> bytes = Save([&](IO::Stream& stream) { return before.Persist(stream); });

    WorkManager after;
    ASSERT_TRUE(Load(after, bytes));
    EXPECT_EQ(after.GetWorkClock(), before.GetWorkClock());
    for (int32 id : {early, late}) EXPECT_EQ(after.GetWork(id)->GetReferenceTime(), before.GetWork(id)->GetReferenceTime());

    // The first job has id 1, which fits the counter of 1 that WriteVersion2 derives from a list
    // of one.
    std::vector<TileWork*> jobs{static_cast<TileWork*>(before.GetWork(early))};
    const std::vector<uint8> old = Save([&](IO::Stream& stream) { return WriteVersion2(stream, jobs); });
    WorkManager fromOld;
    ASSERT_TRUE(Load(fromOld, old));
    EXPECT_EQ(fromOld.GetWorkClock(), System::Time());
    EXPECT_EQ(fromOld.GetWork(early)->GetReferenceTime(), System::Time());
}

TEST(WorkSave, ABlockFromANewerGameOrWithADamagedCountFailsAndKeepsNothing) {
    WorkManager source;
    source.AddWork(std::make_unique<TileWork>(1, WorkLimits::Taken), 1, false, 0);
    std::vector<uint8> bytes = Save([&](IO::Stream& stream) { return source.Persist(stream); });
    // One cut falls in the middle of the data and one just before its end, so even a loss of three
    // bytes must fail the load. Each cut gets a fresh manager.
    for (size_t cut : {bytes.size() / 2, bytes.size() - 3}) {
        WorkManager after;
        EXPECT_FALSE(Load(after, std::vector<uint8>(bytes.begin(), bytes.begin() + long(cut)))) << cut;
    }
    const std::vector<uint8> newer = Save([](IO::Stream& stream) {
        // The constructor alone puts the version into the block, so no fields follow it.
        IO::Serializer s(stream, WorkLimits::ManagerVersion + 1);
        return true;
    });
    WorkManager after;
    EXPECT_FALSE(Load(after, newer));
    EXPECT_EQ(after.GetJobCount(), 0);
}

}  // namespace
