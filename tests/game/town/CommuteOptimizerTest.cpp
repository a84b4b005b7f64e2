/*
 * Checks the pass that pairs homes and jobs by travel cost, on small towns built by hand. The
 * Commute fixture places houses and work places, registers them and settles citizens. A test then
 * restarts an optimizer, steps it until it is idle and compares homes, jobs and professions with
 * what it expects. Other tests save an optimizer to bytes between steps, load those bytes into a
 * second one and require the same continuation, or damage the bytes and require a failed load that
 * leaves the target idle. Optimizers built inside a test work on the same registry as the fixture,
 * so a finished pass changes the shared citizens, and CommuteCrowd puts their jobs back before the
 * next run.
 */
#include "TownTestSupport.h"
#include "game/citizen/ResidenceComponent.h"
#include "game/economy/StorageComponent.h"
#include "game/town/AccessCell.h"
#include "game/town/CommuteOptimizer.h"
#include "game/work/WorkPlaceComponent.h"
#include "game/world/RegionGraph.h"
#include "io/MemoryStream.h"

#include <cstring>

using namespace TownTest;

namespace {

// Counts the first-worker and last-worker events its entity receives.
class EventCounterDescription : public Description {
    OBJECT_RESOURCE_TYPE(EventCounterDescription)
    bool Serialize(IO::Stream&) override { return true; }
    // Defined further down, because its body needs EventCounterComponent to be declared first.
    Object::Type GetComponentType() const override;
};

class EventCounterComponent : public Component {
    OBJECT_TYPE(EventCounterComponent)
    void OnEvent(int32 code) override {
        // Both codes go into one tally, so a place that is emptied and then filled again adds 2
        // instead of cancelling out.
        if (code == EntityLimits::EventFirstOccupant || code == EntityLimits::EventLastOccupantGone) ++count;
    }
    int32 count = 0;
};

class Commute : public TownTest::Town {
protected:
    void SetUp() override {
        Town::SetUp();
        MakeTown(64);
    }
    ComponentEntity* House(int32 column, int32 row) {
        ComponentEntity* h = Place("House", column, row);
        registry->AddResidence(h);
        return h;
    }
    // The workshop gets its profession and slot count before it is registered, so the registry
    // first sees it complete. It is placed from "CountedWorkshop", whose event counter Events()
    // reads.
    ComponentEntity* Work(int32 column, int32 row, int32 slots) {
        ComponentEntity* w = Place("CountedWorkshop", column, row);
        auto* place = w->GetComponent<WorkPlaceComponent>();
        place->profession = Prof(1);
        place->SetWorkerSlots(slots);
        registry->AddWorkPlace(w, Prof(1));
        return w;
    }
    // The home is set before the job. Without a work argument the citizen is left unassigned and
    // is only a candidate for the next pass.
    CitizenComponent* Resident(ComponentEntity* house, ComponentEntity* work = nullptr) {
        CitizenComponent* c = AddCitizen();
        CitizenComponent::SetHome(c, house, 0);
        if (work) TownRegistry::AssignCitizen(c, work, Prof(1));
        return c;
    }
    // Runs one whole pass; returns the number of steps it took.
    int32 RunPass() {
        // Restart drops into an idle state when there is nothing to pair; the first Step then
        // returns false and the result is 0. Otherwise the step that ends the pass is counted too,
        // because the counter goes up before IsRunning is checked.
        CommuteOptimizer& o = registry->GetCommuteOptimizer();
        o.Restart();
        int32 steps = 0;
        while (o.Step()) {
            ++steps;
            if (!o.IsRunning()) break;
        }
        return steps;
    }
    // The entity must carry an EventCounterComponent, since the pointer is used without a null
    // check.
    static int32 Events(ComponentEntity* e) { return e->GetComponent<EventCounterComponent>()->count; }
};

}  // namespace

OBJECT_REGISTER(EventCounterComponent, "Component");
OBJECT_REGISTER(EventCounterDescription, "Description");
Object::Type EventCounterDescription::GetComponentType() const { return EventCounterComponent::GetStaticType(); }

// Checks both ways of having nothing to do: an optimizer that was never restarted, and a restart
// in a town with a house but no work place.
TEST_F(Commute, IdleWithNothingToPair) {
    CommuteOptimizer& o = registry->GetCommuteOptimizer();
    EXPECT_FALSE(o.Step());
    House(4, 44);
    o.Restart();   // a house but no work place
    EXPECT_FALSE(o.IsRunning());
    EXPECT_FALSE(o.Step());
}

// The worker keeps the job and changes house: the far house is 40 columns and 32 rows from the
// workshop, the near one 8 rows in the same column. Goods the new house accepts move along, and
// the rest stay behind in the old one.
TEST_F(Commute, AFamilyMovesNearItsWorkWithTheGoodsThatFit) {
    ComponentEntity* far = House(4, 44);
    ComponentEntity* near = House(44, 20);
    ComponentEntity* work = Work(44, 12, 1);
    CitizenComponent* worker = Resident(far, work);
    far->GetComponent<StorageComponent>()->Add(Template("Bread"), 5);
    far->GetComponent<StorageComponent>()->Add(Template("Logs"), 2);   // the house does not take wood
    EXPECT_GT(RunPass(), 0);
    EXPECT_EQ(worker->home, near);
    EXPECT_EQ(near->GetComponent<StorageComponent>()->GetAvailable(Template("Bread")), 5);
    EXPECT_EQ(far->GetComponent<StorageComponent>()->GetAvailable(Template("Bread")), 0);
    EXPECT_EQ(far->GetComponent<StorageComponent>()->GetAvailable(Template("Logs")), 2);
    EXPECT_EQ(worker->workPlace, work);
    EXPECT_FALSE(registry->GetCommuteOptimizer().IsRunning());
}

// There is one slot and two citizens, so hiring the nearer one must also release the farther one.
// The two exchange professions, Prof(1) for Prof(0), which leaves the number of citizens in each
// profession as it was.
TEST_F(Commute, TheNearestCitizenTakesTheJobAndProfessionsKeepTheirCounts) {
    ComponentEntity* farHouse = House(4, 44);
    ComponentEntity* nearHouse = House(44, 20);
    ComponentEntity* work = Work(44, 12, 1);
    CitizenComponent* farWorker = Resident(farHouse, work);
    CitizenComponent* nearLaborer = Resident(nearHouse);
    RunPass();
    EXPECT_EQ(nearLaborer->workPlace, work);
    EXPECT_EQ(nearLaborer->profession, Prof(1));
    EXPECT_EQ(farWorker->workPlace, nullptr);
    EXPECT_EQ(farWorker->profession, Prof(0));
    EXPECT_EQ(work->GetComponent<WorkPlaceComponent>()->GetWorkerCount(), 1);
}

TEST_F(Commute, TwoPlacesWantTheSameCitizen) {
    // Doors along row 34, in 8-cell regions: west (region 4) and east (region 7) both have A
    // (region 5) as their nearest candidate. East, the costlier to staff, takes A first; west
    // then takes its next nearest, B (region 3); C, far away, is left over.
    ComponentEntity* houseA = House(40, 36);
    ComponentEntity* houseB = House(28, 36);
    ComponentEntity* houseC = House(4, 4);
    ComponentEntity* east = Work(60, 36, 1);
    ComponentEntity* west = Work(36, 36, 1);
    // Citizens a and b each start in the job the other should end up with, so the expected result
    // needs a real exchange and cannot come from leaving everybody in place.
    CitizenComponent* a = Resident(houseA, west);
    CitizenComponent* b = Resident(houseB, east);
    CitizenComponent* c = Resident(houseC);
    CommuteOptimizer& o = registry->GetCommuteOptimizer();
    // The scenario depends on east being the costlier of the two for A. Asserting it first
    // separates a wrong layout from a wrong matching.
    ASSERT_GT(o.LookupCost(GetEntityAccessCell(*houseA), GetEntityAccessCell(*east)),
              o.LookupCost(GetEntityAccessCell(*houseA), GetEntityAccessCell(*west)));
    RunPass();
    EXPECT_EQ(a->workPlace, east);
    EXPECT_EQ(b->workPlace, west);
    EXPECT_EQ(c->workPlace, nullptr);
    EXPECT_EQ(c->profession, Prof(0));
}

TEST_F(Commute, CitizensWhoStayAreNotReHired) {
    ComponentEntity* houseA = House(44, 28);
    ComponentEntity* houseB = House(48, 28);
    ComponentEntity* work = Work(44, 36, 2);
    CitizenComponent* a = Resident(houseA, work);
    CitizenComponent* b = Resident(houseB, work);
    const int32 before = Events(work);
    // The event count alone would miss one worker being released and hired again while the other
    // keeps the place occupied. Comparing the whole list, order included, also catches a worker
    // who was taken out and appended again.
    const std::vector<CitizenComponent*> workers = work->GetComponent<WorkPlaceComponent>()->workers;
    for (int32 pass = 0; pass < 3; ++pass) RunPass();
    EXPECT_EQ(Events(work), before);
    EXPECT_EQ(work->GetComponent<WorkPlaceComponent>()->workers, workers);
    EXPECT_EQ(a->workPlace, work);
    EXPECT_EQ(b->workPlace, work);
}

TEST_F(Commute, PacedByTheRegistryClock) {
    ComponentEntity* house = House(4, 44);
    ComponentEntity* work = Work(44, 12, 1);
    Resident(house, work);
    // 300 * 60 updates of 1/60 s add up to 300 s, apart from rounding in the time type. The extra
    // update after the loop takes the clock beyond that point.
    for (int32 i = 0; i < 300 * 60; ++i) registry->Update(System::Time::FromSeconds(1.0 / 60.0));
    registry->Update(System::Time::FromSeconds(1.0 / 60.0));   // the clock passes 300 s: a pass starts
    int32 steps = 1;
    // The limit of 100 keeps a pass that never ends from hanging the test; the expectation after
    // the loop then reports it.
    while (registry->GetCommuteOptimizer().IsRunning() && steps < 100) {
        registry->Update(System::Time::FromSeconds(1.0 / 60.0));
        ++steps;
    }
    EXPECT_FALSE(registry->GetCommuteOptimizer().IsRunning());
    // The updates made during the pass add less than 2 s, so a clock that was not wound back when
    // the pass began would still be above 300 s here. It must also have moved on from zero.
    EXPECT_LE(registry->GetCommuteClock(), System::Time::FromSeconds(300));
    EXPECT_GT(registry->GetCommuteClock(), System::Time());
}

namespace {

// Serialize handles both directions, and the stream decides which: an empty MemoryStream collects
// the bytes, while one built from bytes is read in LoadOptimizer.
std::vector<uint8> SaveOptimizer(CommuteOptimizer& o) {
    IO::MemoryStream out;
    EXPECT_TRUE(o.Serialize(out));
    return out.GetBytes();
}

bool LoadOptimizer(CommuteOptimizer& o, const std::vector<uint8>& bytes) {
    IO::MemoryStream in(bytes);
    // Both checks must pass, so a stream that ran out of bytes counts as a failed load even if
    // Serialize returned true.
    return o.Serialize(in) && !in.HasFailed();
}

}  // namespace

TEST_F(Commute, APassSavedHalfWayGoesOnAsIfUninterrupted) {
    // Gives houses at columns 4, 16, 28 and 40 of row 44, and one-slot work places at (8, 4), (20,
    // 12), (32, 20) and (44, 28), so there are four sources to measure.
    for (int32 i = 0; i < 4; ++i) Resident(House(4 + 12 * i, 44), Work(8 + 12 * i, 4 + 8 * i, 1));
    CommuteOptimizer& running = registry->GetCommuteOptimizer();
    CommuteOptimizer loaded(*registry);
    // One work place a step.
    running.SetStepUnits(1);
    loaded.SetStepUnits(1);
    running.Restart();
    ASSERT_TRUE(running.Step());
    // More than one source must be left after the first step, or the step-by-step comparison below
    // would have almost nothing to compare.
    ASSERT_GT(running.CountPendingSources(), 1);
    const std::vector<uint8> saved = SaveOptimizer(running);
    ASSERT_TRUE(LoadOptimizer(loaded, saved));
    // Saving the loaded copy again must give identical bytes, which shows that reading and writing
    // agree on every stored value.
    EXPECT_EQ(SaveOptimizer(loaded), saved);
    // Both measure the same pairs to the same costs, step for step.
    while (running.CountPendingSources() > 0) {
        ASSERT_TRUE(running.Step());
        ASSERT_TRUE(loaded.Step());
        ASSERT_EQ(SaveOptimizer(loaded), SaveOptimizer(running));
    }
    // An idle optimizer saves and reads back as idle.
    CommuteOptimizer idle(*registry);
    // The target still holds the state of the pass it was following, so this also checks that
    // loading replaces old state instead of adding to it.
    ASSERT_TRUE(LoadOptimizer(loaded, SaveOptimizer(idle)));
    EXPECT_FALSE(loaded.IsRunning());
}

TEST_F(Commute, DamagedPassBlocksFailAndLeaveTheOptimizerIdle) {
    Resident(House(4, 44), Work(44, 12, 1));
    Resident(House(20, 44), Work(8, 12, 1));
    CommuteOptimizer& running = registry->GetCommuteOptimizer();
    running.SetStepUnits(1);
    running.Restart();
    running.Step();
    const std::vector<uint8> good = SaveOptimizer(running);
    // phase, then pending, then the two place lists (count, then node/cell/epoch), then the
    // costs, then the search bounds, houses and workers (count, two values each).
    struct Case {
        const char* what;
        size_t at;       // int32 offset into the block after its header
        int32 value;
    };
    // The body is measured back from the end, so the header size need not be known. With two work
    // places and two houses the body is 12 + 24 + 4 + 24 + 4 + 16 + 36 = 120 bytes, or 30 int32
    // values. A change to the saved layout must be repeated here and in the offsets below.
    const size_t header = good.size() - (4 + 4 + 4 + 2 * 12 + 4 + 2 * 12 + 4 + 4 * 4 + 3 * (4 + 2 * 4));
    // Each offset skips whole fields. The cost count, for example, is at 2 + 1 + 6 + 1 + 6 = 16:
    // phase and pending, then a count and two three-value places, twice. The true count there is 4
    // (2 work places by 2 houses), and the case writes 3.
    const Case cases[] = {
        {"unknown phase", 0, 9},
        {"pending past the work places", 1, 7},
        {"no sources", 2, 0},
        {"negative node", 3, -5},
        {"cost table of another size", 2 + 1 + 6 + 1 + 6, 3},
        {"search bound below not searched", 2 + 1 + 6 + 1 + 6 + 1 + 4 + 1, -9},
        {"house counts of another size", 2 + 1 + 6 + 1 + 6 + 1 + 4 + 3, 5},
    };
    for (const Case& c : cases) {
        std::vector<uint8> bytes = good;
        std::memcpy(&bytes[header + 4 * c.at], &c.value, 4);
        // A new optimizer for each case keeps a state left by one damaged block from affecting the
        // next.
        CommuteOptimizer target(*registry);
        EXPECT_FALSE(LoadOptimizer(target, bytes)) << c.what;
        EXPECT_FALSE(target.IsRunning()) << c.what;
    }
    // Dropping 6 bytes removes the last int32 and half of the one before it, so the block ends in
    // the middle of a value.
    std::vector<uint8> cut(good.begin(), good.end() - 6);
    CommuteOptimizer target(*registry);
    EXPECT_FALSE(LoadOptimizer(target, cut));
    EXPECT_FALSE(target.IsRunning());
}

TEST_F(Commute, AWorkPlaceWhoseNearestHousesAreTakenSearchesFurther) {
    // Eight houses round a one-slot work place in the middle; eight one-slot work places further
    // out take them first (their nearest cost more, so they are harder to staff). The middle one
    // must then look past the houses its first search reached: to the nearer of two far houses.
    std::vector<ComponentEntity*> ring;
    // Two rows of four: columns 24, 26, 28 and 30 at row 26, then the same columns at row 29.
    for (int32 i = 0; i < 8; ++i) ring.push_back(House(24 + 2 * (i % 4), i < 4 ? 26 : 29));
    ComponentEntity* nearFar = House(6, 6);
    ComponentEntity* farFar = House(58, 58);
    ComponentEntity* middle = Work(27, 27, 1);
    const int32 out[8][2] = {{14, 28}, {42, 28}, {28, 12}, {28, 42}, {18, 18}, {38, 18}, {18, 38}, {38, 38}};
    std::vector<ComponentEntity*> outer;
    for (const auto& at : out) outer.push_back(Work(at[0], at[1], 1));
    std::vector<CitizenComponent*> ringers;
    // There are nine slots for ten citizens. The ringers fill the eight outer places at the start
    // and `further` holds the middle one, so the pass has to replace him with `nearer` and leave
    // him without a job.
    for (int32 i = 0; i < 8; ++i) ringers.push_back(Resident(ring[size_t(i)], outer[size_t(i)]));
    CitizenComponent* nearer = Resident(nearFar);
    CitizenComponent* further = Resident(farFar, middle);
    Map& map = *world->map;
    // The middle work place must share a region node with a ring house, so that its nearest
    // candidates really are the ones the outer places take.
    ASSERT_EQ(map.FindRegionNode(GetEntityAccessCell(*middle)), map.FindRegionNode(GetEntityAccessCell(*ring[0])));

    RunPass();
    // Shows that the result came through the wider search and not from a first search that
    // happened to reach the far house.
    EXPECT_GE(registry->GetCommuteOptimizer().CountFullSearches(), 1);
    EXPECT_EQ(nearer->workPlace, middle);
    EXPECT_EQ(further->workPlace, nullptr);
    for (CitizenComponent* c : ringers) {
        ASSERT_NE(c->workPlace, nullptr);
        // The ringers may trade outer places among themselves; what matters is that each still has
        // a job and none took the middle one.
        EXPECT_NE(c->workPlace, middle);
    }
}

namespace {

// Who works where and as what.
struct Jobs {
    // Entry i of both lists belongs to citizens[i], and a null place means no job. The defaulted
    // comparison therefore checks citizen by citizen.
    std::vector<ComponentEntity*> places;
    std::vector<const Profession*> professions;
    bool operator==(const Jobs&) const = default;
};

}  // namespace

// Lets a test run several passes from one starting point: SetUp records the jobs in `start`, and
// Restore returns to them.
class CommuteCrowd : public Commute {
protected:
    // 20 full houses of three on a grid, six work places with 20 slots between them, staffed by
    // citizens picked out of order.
    void SetUp() override {
        Commute::SetUp();
        std::vector<ComponentEntity*> houses;
        // i % 5 picks the column and i / 5 the row, so house 7 is placed at (28, 18).
        for (int32 i = 0; i < 20; ++i) houses.push_back(House(4 + (i % 5) * 12, 4 + (i / 5) * 14));
        // Each entry is column, row and slots; the slots add up to 3 + 4 + 2 + 5 + 3 + 3 = 20.
        const int32 at[6][3] = {{10, 10, 3}, {34, 12, 4}, {56, 30, 2}, {20, 40, 5}, {46, 54, 3}, {8, 56, 3}};
        std::vector<ComponentEntity*> works;
        for (const auto& w : at) works.push_back(Work(w[0], w[1], w[2]));
        for (ComponentEntity* h : houses)
            for (int32 k = 0; k < 3; ++k) citizens.push_back(Resident(h));
        // `next` runs on across the work places. 37 shares no factor with the 60 citizens, so the
        // indices 0, 37, 14, 51 and so on do not repeat within the 20 picks, and nobody is
        // assigned twice.
        size_t next = 0;
        for (size_t w = 0; w < works.size(); ++w)
            for (int32 k = 0; k < at[w][2]; ++k, ++next)
                TownRegistry::AssignCitizen(citizens[(next * 37) % citizens.size()], works[w], Prof(1));
        start = Now();
    }
    Jobs Now() const {
        Jobs j;
        for (const CitizenComponent* c : citizens) {
            j.places.push_back(c->workPlace);
            j.professions.push_back(c->profession);
        }
        return j;
    }
    // Only citizens whose place differs are moved, and each leaves the current job before taking
    // the old one. Professions are written back for everyone, since clearing or assigning a job
    // can change them. Homes are not touched. The closing assertion reports a restore that did not
    // take, but it only leaves this helper, not the calling test.
    void Restore() {
        for (size_t i = 0; i < citizens.size(); ++i) {
            CitizenComponent* c = citizens[i];
            if (c->workPlace != start.places[i]) {
                CitizenComponent::SetWorkplace(c, nullptr);
                if (start.places[i]) TownRegistry::AssignCitizen(c, start.places[i], Prof(1));
            }
            c->profession = start.professions[i];
        }
        ASSERT_EQ(Now(), start);
    }
    // A whole pass of the optimizer; returns its steps in matching.
    static int32 Finish(CommuteOptimizer& o) {
        int32 matching = 0;
        // The phase is read before the step, so the step that completes the matching is counted.
        // The guard turns an endless pass into a failed expectation.
        for (int32 guard = 0; o.IsRunning() && guard < 10000; ++guard) {
            if (o.GetPhase() == CommuteOptimizer::Phase::Matching) ++matching;
            o.Step();
        }
        EXPECT_FALSE(o.IsRunning());
        return matching;
    }

    std::vector<CitizenComponent*> citizens;
    Jobs start;
};

TEST_F(CommuteCrowd, SmallStepsSpreadThePassWithoutChangingIt) {
    CommuteOptimizer whole(*registry);
    whole.Restart();
    const int32 fewSteps = Finish(whole);
    const Jobs expected = Now();
    // If the pass changed nothing, the comparison at the end would hold even for an optimizer that
    // does no work.
    ASSERT_NE(expected, start);
    Restore();
    CommuteOptimizer spread(*registry);
    spread.SetStepUnits(100);
    spread.Restart();
    // Fewer units a step must stretch the matching over clearly more steps, otherwise the equal
    // result would say nothing about splitting it.
    EXPECT_GT(Finish(spread), fewSteps + 3);
    EXPECT_EQ(Now(), expected);
    EXPECT_EQ(spread.CountDroppedMatchings(), 0);
}

TEST_F(CommuteCrowd, APassSavedWhileMatchingGoesOnAsIfUninterrupted) {
    constexpr int64 Units = 100;
    CommuteOptimizer unbroken(*registry);
    unbroken.SetStepUnits(Units);
    unbroken.Restart();
    const int32 steps = Finish(unbroken);
    const Jobs expected = Now();
    // Saved after each step of the matching, read into another optimizer that finishes it.
    for (int32 savedAt = 0; savedAt < steps; ++savedAt) {
        // The previous round finished a pass and changed the jobs, so each round has to begin from
        // the same start for its result to be comparable.
        Restore();
        CommuteOptimizer running(*registry);
        running.SetStepUnits(Units);
        running.Restart();
        while (running.GetPhase() != CommuteOptimizer::Phase::Matching) running.Step();
        for (int32 k = 0; k < savedAt; ++k) running.Step();
        ASSERT_EQ(running.GetPhase(), CommuteOptimizer::Phase::Matching) << savedAt;
        const std::vector<uint8> saved = SaveOptimizer(running);
        CommuteOptimizer loaded(*registry);
        loaded.SetStepUnits(Units);
        ASSERT_TRUE(LoadOptimizer(loaded, saved)) << savedAt;
        EXPECT_EQ(SaveOptimizer(loaded), saved) << savedAt;
        // The loaded optimizer must need exactly the steps that were left, so no finished work is
        // repeated or skipped. With 10 steps in all and a save after 4, it takes 6.
        EXPECT_EQ(Finish(loaded), steps - savedAt) << savedAt;
        EXPECT_EQ(Now(), expected) << savedAt;
    }
}

TEST_F(CommuteCrowd, WorkersChangedDuringTheMatchingDropIt) {
    CommuteOptimizer o(*registry);
    o.SetStepUnits(100);
    o.Restart();
    while (o.GetPhase() != CommuteOptimizer::Phase::Matching) o.Step();
    // One step into the matching, so the change below happens after it has begun and before it has
    // ended.
    o.Step();
    // One worker leaves before the matching ends.
    CitizenComponent* worker = nullptr;
    // There is no break, so this ends with the last employed citizen in the list.
    for (CitizenComponent* c : citizens)
        if (c->workPlace) worker = c;
    ASSERT_NE(worker, nullptr);
    CitizenComponent::SetWorkplace(worker, nullptr);
    // Taken after the worker has left, so the final comparison requires the dropped matching to
    // have changed no job at all.
    const Jobs before = Now();
    Finish(o);
    EXPECT_EQ(o.CountDroppedMatchings(), 1);
    EXPECT_EQ(Now(), before);
}

TEST_F(CommuteCrowd, DamagedMatchingBlocksFailOrFinishSafely) {
    CommuteOptimizer running(*registry);
    running.SetStepUnits(100);
    running.Restart();
    while (running.GetPhase() != CommuteOptimizer::Phase::Matching) running.Step();
    running.Step();
    running.Step();
    const std::vector<uint8> good = SaveOptimizer(running);
    // Tries prefixes from the empty block upwards, 3 bytes apart, so cuts fall inside values as
    // well as between them.
    for (size_t cut = 0; cut < good.size(); cut += 3) {
        CommuteOptimizer target(*registry);
        EXPECT_FALSE(LoadOptimizer(target, std::vector<uint8>(good.begin(), good.begin() + long(cut)))) << cut;
        EXPECT_FALSE(target.IsRunning()) << cut;
    }
    // Any one word damaged: a clean failure, or a pass that runs to its end.
    for (size_t at = 0; at + 4 <= good.size(); at += 4)
        for (const int32 value : {-7, 1 << 30}) {
            std::vector<uint8> bytes = good;
            std::memcpy(&bytes[at], &value, 4);
            CommuteOptimizer target(*registry);
            if (!LoadOptimizer(target, bytes)) {
                EXPECT_FALSE(target.IsRunning()) << at;
                continue;
            }
            // A damaged block that still loads may assign jobs differently, so only the end of the
            // pass is checked here. Restore then undoes its effect for the next word.
            Finish(target);
            Restore();
        }
}

TEST_F(Commute, APassSavedByTheEarlierVersionGoesOn) {
    ComponentEntity* far = House(4, 44);
    ComponentEntity* near = House(44, 20);
    ComponentEntity* work = Work(44, 12, 1);
    CitizenComponent* worker = Resident(far, work);
    Map& map = *world->map;
    // Writes the three values of a place in the order node, cell, epoch. The values are copied
    // into locals because Serialize takes variables it could also read into. Node and epoch come
    // from the live map, so they match its current regions.
    auto place = [&](IO::Serializer& s, ComponentEntity* e) {
        const int32 cell = GetEntityAccessCell(*e);
        int32 node = map.FindRegionNode(cell);
        uint32 epoch = map.GetRegionGraph()->GetNodeEpoch(node);
        int32 c = cell;
        s.Serialize(node);
        s.Serialize(c);
        s.Serialize(epoch);
    };
    // Measuring, with the work place not yet measured; and about to match, every cost to be
    // looked up.
    for (const int32 phase : {1, 3}) {
        IO::MemoryStream out;
        {
            // The inner scope destroys the serializer before the bytes are fetched. The block ends
            // after the costs, without the search bounds, house counts and worker counts found in
            // the blocks damaged above.
            IO::Serializer s(out, 1);
            int32 v = phase;
            s.Serialize(v);
            // A pending value of 0 means one work place is still to be measured, and -1 means
            // none, as the CountPendingSources expectation below confirms.
            int32 pending = phase == 1 ? 0 : -1;
            s.Serialize(pending);
            int32 one = 1, two = 2;
            s.BeginArray(one, "places", 3);
            place(s, work);
            s.EndArray();
            s.BeginArray(two, "places", 3);
            place(s, far);
            place(s, near);
            s.EndArray();
            s.BeginArray(two, "costs", 1);
            for (int32 k = 0; k < 2; ++k) {
                int32 cost = -2;
                s.Serialize(cost);
            }
            s.EndArray();
        }
        // The round for phase 1 moves the worker to the near house, so the round for phase 3 has
        // to start by moving him back.
        CitizenComponent::SetHome(worker, far, 0);
        CommuteOptimizer o(*registry);
        ASSERT_TRUE(LoadOptimizer(o, out.GetBytes())) << phase;
        EXPECT_EQ(o.CountPendingSources(), phase == 1 ? 1 : 0);
        if (phase == 1) {
            while (o.IsRunning()) o.Step();
            EXPECT_EQ(worker->home, near);
        } else {
            while (o.IsRunning()) o.Step();   // homes stay: the earlier pass had moved them
            EXPECT_EQ(worker->home, far);
        }
        EXPECT_EQ(worker->workPlace, work);
    }
}
