// Buildings on fire: the zone they mark and take back, the job they offer, the first-fire event,
// spreading to neighbours, fire fighters who walk to water and to the fire, and the ruin left.
#include <gtest/gtest.h>

#include <algorithm>

#include "DisasterSave.h"
#include "DisasterTown.h"
#include "game/disaster/DisasterLimits.h"
#include "game/disaster/FireComponent.h"
#include "game/tools/DestroyComponent.h"
#include "game/work/FireWork.h"
#include "game/work/WorkComponent.h"

namespace {

using namespace DisasterTest;

constexpr int32 Damaged = 6, Ruin = 7, Complete = 2;

class Fire : public Town {
protected:
    void SetUp() override {
        Town::SetUp();
        session.flags = DisasterLimits::NoFires;   // only the fires a test lights
    }
    ComponentEntity* House(int32 column, int32 row) {
        ComponentEntity* house = Add("House", column, row, 2, 2);
        Run(2);
        EXPECT_EQ(StateOf(house), Complete);
        return house;
    }
    static FireComponent* FireOf(ComponentEntity* e) { return e->GetComponent<FireComponent>(); }
    FireWork* JobOf(ComponentEntity* e) {
        auto* w = e->GetComponent<WorkComponent>();
        return Object::Cast<FireWork>(static_cast<Object::Base*>(jobs.GetWork(w->GetJobId())));
    }
    // Cells whose fire zone counter is n.
    int32 CellsAt(int32 n) const {
        const std::vector<int32> zones = FireZones();
        return int32(std::count(zones.begin(), zones.end(), n));
    }
    int32 ZoneAt(int32 column, int32 row) const { return world->map->GetInfluence(Cell(column, row), Influence::Fire); }
};

TEST_F(Fire, ABurningHouseMarksItsZoneOffersTheJobFirstAndLeavesARuinWithEveryCountRestored) {
    ComponentEntity* a = House(10, 10);
    ComponentEntity* edge = House(30, 30);
    // A job offered earlier: the fire's job is put before it.
    ComponentEntity* other = House(20, 4);
    other->GetComponent<WorkComponent>()->OfferWork(WorkLimits::MaskPlain, false, std::make_unique<FireWork>(other, 1));
    const int32 otherKey = jobs.GetWork(other->GetComponent<WorkComponent>()->GetJobId())->GetPriorityKey();

    FireOf(a)->Ignite();
    ASSERT_TRUE(FireOf(a)->IsBurning());
    EXPECT_EQ(StateOf(a), Damaged);
    // Footprint 10..11 grown by 2 on every side: 6 x 6 cells.
    EXPECT_EQ(CellsAt(1), 36);
    EXPECT_EQ(ZoneAt(8, 8), 1);
    EXPECT_EQ(ZoneAt(13, 13), 1);
    EXPECT_EQ(ZoneAt(14, 13), 0);
    EXPECT_EQ(BurningCount(), 1);
    FireWork* job = JobOf(a);
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->GetMaxWorkers(), 2);
    EXPECT_LT(job->GetPriorityKey(), otherKey);
    EXPECT_EQ(session.CountEvents(DisasterLimits::EventFire), 1);

    // A second fire posts nothing; at the map's corner its zone is clipped to 4 x 4 cells.
    FireOf(edge)->Ignite();
    EXPECT_EQ(session.CountEvents(DisasterLimits::EventFire), 1);
    EXPECT_EQ(BurningCount(), 2);
    EXPECT_EQ(CellsAt(1), 36 + 16);
    // Lighting a burning house again changes nothing.
    FireOf(a)->Ignite();
    EXPECT_EQ(BurningCount(), 2);

    // Both burn out: ruins, no job, no zone, no burning count.
    for (ComponentEntity* e : {a, edge}) FireOf(e)->SlowUpdate(System::Time::FromSeconds(61));
    Run(2);
    for (ComponentEntity* e : {a, edge}) {
        EXPECT_FALSE(FireOf(e)->IsBurning());
        EXPECT_EQ(StateOf(e), Ruin);
        EXPECT_FALSE(e->GetComponent<WorkComponent>()->HasWork());
    }
    EXPECT_EQ(CellsAt(0), Size * Size);
    EXPECT_EQ(BurningCount(), 0);
    // A ruin does not burn again.
    FireOf(a)->Ignite();
    EXPECT_FALSE(FireOf(a)->IsBurning());
    EXPECT_EQ(BurningCount(), 0);
}

TEST_F(Fire, TheFirstSpreadComesOneSpreadPeriodAfterIgnitionAndEachCycleLightsOneNeighbour) {
    // A house ringed by eight others: every cell of its spread square but its own is a neighbour.
    ComponentEntity* centre = House(10, 10);
    std::vector<ComponentEntity*> ring;
    for (int32 r = 8; r <= 12; r += 2)
        for (int32 c = 8; c <= 12; c += 2)
            if (c != 10 || r != 10) ring.push_back(House(c, r));
    for (int32 r = 8; r <= 13; ++r)
        for (int32 c = 8; c <= 13; ++c) ASSERT_NE(world->map->GetStructure(Cell(c, r)), nullptr) << c << "," << r;
    auto burning = [&] {
        return int32(std::count_if(ring.begin(), ring.end(), [](ComponentEntity* e) { return FireOf(e)->IsBurning(); }));
    };
    FireOf(centre)->Ignite();
    FireOf(centre)->SlowUpdate(System::Time::FromSeconds(1));
    EXPECT_EQ(burning(), 0) << "no spread before a whole period (15 s)";
    // One cycle: its cell may be the house's own, which lights nothing.
    FireOf(centre)->SlowUpdate(System::Time::FromSeconds(14.5));
    EXPECT_LE(burning(), 1);
    // Two periods at once run two cycles.
    FireOf(centre)->SlowUpdate(System::Time::FromSeconds(30));
    EXPECT_GE(burning(), 1);
    EXPECT_LE(burning(), 3);
    EXPECT_EQ(BurningCount(), 1 + burning());
    EXPECT_EQ(session.CountEvents(DisasterLimits::EventFire), 1);
}

TEST_F(Fire, RainAndFightingEachHalveTheChanceOfASpread) {
    // A ringed house tries once; 32 of the 36 cells it draws from are neighbours, and every
    // neighbour catches at a spread chance of 1. Rain halves it; so do more visits since the
    // last cycle than a fifth of those that put a fire out (4 / 5 = 0: one visit).
    const struct Case {
        bool raining;
        int32 visits;
        double rate;
    } cases[] = {{false, 0, 32.0 / 36}, {true, 0, 16.0 / 36}, {false, 1, 16.0 / 36}, {true, 1, 8.0 / 36}};
    for (const Case& c : cases) {
        session.raining = c.raining;
        const int32 trials = 100;
        int32 lit = 0;
        for (int32 t = 0; t < trials; ++t) {
            std::vector<ComponentEntity*> houses;
            for (int32 r = 8; r <= 12; r += 2)
                for (int32 col = 8; col <= 12; col += 2) houses.push_back(Add("House", col, r, 2, 2));
            Run(2);
            ComponentEntity* centre = houses[4];
            FireOf(centre)->Ignite();
            for (int32 v = 0; v < c.visits; ++v) FireOf(centre)->OnWorkEvent(0, nullptr, 0, 0);
            FireOf(centre)->SlowUpdate(System::Time::FromSeconds(15.5));
            lit += BurningCount() - 1;
            for (ComponentEntity* h : houses) manager.Remove(h);
            Run(1);
            ASSERT_EQ(BurningCount(), 0);
        }
        EXPECT_NEAR(double(lit) / trials, c.rate, 0.15) << "rain " << c.raining << " visits " << c.visits;
    }
    EXPECT_EQ(CellsAt(0), Size * Size);
}

TEST_F(Fire, ChanceIgnitionHonoursTheDisasterMaskAndAZeroScale) {
    auto* never = FreshResources::Load<FireDescription>("disaster/House.rsc:neverIgnites");
    ASSERT_NE(never, nullptr) << Errors();
    const struct Case {
        uint32 flags;
        bool neverIgnites;
        bool burns;
    } cases[] = {{0, false, true}, {DisasterLimits::NoFires, false, false}, {0, true, false}};
    for (const Case& c : cases) {
        ComponentEntity* house = House(4 + 3 * int32(&c - cases), 20);
        if (c.neverIgnites) FireOf(house)->SetDescription(never);
        session.flags = c.flags;
        // Far more than the mean year between fires: a sure fire unless something stops it.
        FireOf(house)->SlowUpdate(System::Time::FromSeconds(100000));
        EXPECT_EQ(FireOf(house)->IsBurning(), c.burns) << int32(&c - cases);
        EXPECT_EQ(FireOf(house)->GetIgnitionClock(), System::Time());
    }
}

TEST_F(Fire, AHouseThatLeavesTheWorldWhileBurningTakesItsZoneAndCountWithIt) {
    ComponentEntity* a = House(10, 10);
    ComponentEntity* b = House(20, 20);
    FireOf(a)->Ignite();
    FireOf(b)->Ignite();
    const int32 jobA = a->GetComponent<WorkComponent>()->GetJobId();
    ASSERT_EQ(BurningCount(), 2);
    manager.Remove(a);
    EXPECT_EQ(BurningCount(), 1);
    EXPECT_EQ(CellsAt(1), 36);
    EXPECT_EQ(ZoneAt(10, 10), 0);
    EXPECT_EQ(jobs.GetWork(jobA), nullptr);
    // The other one still ends by itself and takes back only its own.
    FireOf(b)->SlowUpdate(System::Time::FromSeconds(61));
    EXPECT_EQ(BurningCount(), 0);
    EXPECT_EQ(CellsAt(0), Size * Size);
}

TEST_F(Fire, FireFightersFetchWaterAtThePondCarryItToTheDoorAndTheJobEndsWithTheFire) {
    // The house's door is two cells south of its origin; the pond is in the south-west corner.
    ComponentEntity* house = House(10, 10);
    std::vector<CitizenComponent*> crew = {AddCarrier(14, 4), AddCarrier(15, 4), AddCarrier(16, 4)};
    FireOf(house)->Ignite();
    FireWork* job = JobOf(house);
    ASSERT_NE(job, nullptr);
    const int32 jobId = job->GetJobId();
    const Math::Vector3 door = CellCentre(10, 8);

    System::Time clock;
    int32 taken = 0, visits = 0, steps = 0;
    float farthestAtVisit = 0.0f;
    while (FireOf(house)->IsBurning() && steps < 60 * 60) {
        // The job search: every idle carrier asks the job while it is offered.
        if (Work* offered = jobs.GetWork(jobId))
            for (CitizenComponent* c : crew)
                if (Stack(*c).IsEmpty()) {
                    const int32 answer = offered->Assign(c, &clock);
                    if (answer == WorkLimits::Taken) ++taken;
                    else EXPECT_EQ(answer, WorkLimits::NotNow) << "the job is full";
                }
        Run(1);
        ++steps;
        if (FireOf(house)->GetFightSteps() > visits || !FireOf(house)->IsBurning()) {
            // The visit was thrown by a carrier standing at the door.
            float nearest = 1e9f;
            for (CitizenComponent* c : crew) nearest = std::min(nearest, (Where(*c) - door).Length());
            farthestAtVisit = std::max(farthestAtVisit, nearest);
            visits = FireOf(house)->GetFightSteps();
        }
        if (FireOf(house)->IsBurning()) { EXPECT_LE(int32(job->GetWorkers().size()), 2); }
    }
    EXPECT_FALSE(FireOf(house)->IsBurning()) << "put out within a minute of game time";
    EXPECT_LT(steps, 60 * 60);
    EXPECT_GE(taken, 4);
    EXPECT_LT(farthestAtVisit, 1.0f);
    // The job is gone with the fire, the house is a ruin and every count is back.
    EXPECT_EQ(jobs.GetWork(jobId), nullptr);
    Run(2);
    EXPECT_EQ(StateOf(house), Ruin);
    EXPECT_EQ(BurningCount(), 0);
    EXPECT_EQ(CellsAt(0), Size * Size);
    Run(600);
    for (CitizenComponent* c : crew) EXPECT_TRUE(Stack(*c).IsEmpty());
}

TEST_F(Fire, TheJobRefusesWhenFullAndACitizenWithNoWaterInReach) {
    ComponentEntity* house = House(10, 10);
    FireOf(house)->Ignite();
    FireWork* job = JobOf(house);
    ASSERT_NE(job, nullptr);
    System::Time clock;
    CitizenComponent* a = AddCarrier(14, 4);
    CitizenComponent* b = AddCarrier(15, 4);
    CitizenComponent* c = AddCarrier(16, 4);
    EXPECT_EQ(job->Assign(a, &clock), WorkLimits::Taken);
    EXPECT_EQ(job->Assign(b, &clock), WorkLimits::Taken);
    EXPECT_EQ(job->Assign(c, &clock), WorkLimits::NotNow);
    EXPECT_TRUE(job->HasWorkers());
    // One gives up: the place is free again.
    Stack(*a).Clear();
    EXPECT_EQ(int32(job->GetWorkers().size()), 1);
    EXPECT_TRUE(job->PruneWorkers());

    // Looking no farther than his own cell, he finds no water and cannot take the job.
    auto* d = const_cast<CitizenDescription*>(c->GetCitizenDescription());
    d->waterSearchRange = 0;
    EXPECT_EQ(job->Assign(c, &clock), WorkLimits::Cannot);
    EXPECT_EQ(int32(job->GetWorkers().size()), 1);
}

TEST_F(Fire, DescriptionsRefuseValuesThatWouldHangOrDivideByZero) {
    // Each refusal names the file, the line and the field.
    const char* const faults[][2] = {{"zeroSpread", "BadFire.rsc:4: field 'spreadMonths'"},
                                     {"noVisits", "BadFire.rsc:8: field 'stepsToExtinguish'"},
                                     {"noBurn", "BadFire.rsc:13: field 'burnMonths'"}};
    for (const auto& f : faults)
        EXPECT_EQ(FreshResources::Load<FireDescription>((std::string("disaster/BadFire.rsc:") + f[0]).c_str()), nullptr);
    for (const auto& f : faults) EXPECT_NE(Errors().find(f[1]), std::string::npos) << Errors();
}

TEST_F(Fire, ABurningHouseAndItsJobReadBackByteForByte) {
    ComponentEntity* house = House(10, 10);
    FireOf(house)->Ignite();
    FireOf(house)->OnWorkEvent(0, nullptr, 0, 0);
    FireOf(house)->SlowUpdate(System::Time::FromSeconds(16));
    const std::vector<uint8> bytes = SaveObject(FireOf(house));
    std::unique_ptr<FireComponent> loaded = LoadObject<FireComponent>(bytes);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetBurnTimer(), FireOf(house)->GetBurnTimer());
    EXPECT_EQ(loaded->GetSpreadTimer(), FireOf(house)->GetSpreadTimer());
    EXPECT_EQ(loaded->GetFightSteps(), 1);
    EXPECT_EQ(loaded->GetFightStepsAtLastSpread(), 1);
    EXPECT_EQ(SaveObject(loaded.get()), bytes);
    // A loaded burning house holds the zone the saved map counts.
    loaded->Rebuild();
    EXPECT_TRUE(loaded->HasZone());

    FireWork job(nullptr, 7);
    const std::vector<uint8> jobBytes = SaveObject(&job);
    std::unique_ptr<FireWork> loadedJob = LoadObject<FireWork>(jobBytes);
    ASSERT_NE(loadedJob, nullptr);
    EXPECT_EQ(loadedJob->GetMaxWorkers(), 7);
    EXPECT_EQ(SaveObject(loadedJob.get()), jobBytes);
}

}  // namespace
