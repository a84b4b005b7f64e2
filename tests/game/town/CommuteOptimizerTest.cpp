#include "TownTestSupport.h"
#include "game/citizen/ResidenceComponent.h"
#include "game/economy/StorageComponent.h"
#include "game/town/AccessCell.h"
#include "game/town/CommuteOptimizer.h"
#include "game/work/WorkPlaceComponent.h"
#include "io/MemoryStream.h"

#include <cstring>

using namespace TownTest;

namespace {

// Counts the first-worker and last-worker events its entity receives.
class EventCounterDescription : public Description {
    OBJECT_RESOURCE_TYPE(EventCounterDescription)
    bool Serialize(IO::Stream&) override { return true; }
    Object::Type GetComponentType() const override;
};

class EventCounterComponent : public Component {
    OBJECT_TYPE(EventCounterComponent)
    void OnEvent(int32 code) override {
        if (code == EntityLimits::EventFirstOccupant || code == EntityLimits::EventLastOccupantGone) ++count;
    }
    int32 count = 0;
};

class Commute : public Town {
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
    ComponentEntity* Work(int32 column, int32 row, int32 slots) {
        ComponentEntity* w = Place("CountedWorkshop", column, row);
        auto* place = w->GetComponent<WorkPlaceComponent>();
        place->profession = Prof(1);
        place->SetWorkerSlots(slots);
        registry->AddWorkPlace(w, Prof(1));
        return w;
    }
    CitizenComponent* Resident(ComponentEntity* house, ComponentEntity* work = nullptr) {
        CitizenComponent* c = AddCitizen();
        CitizenComponent::SetHome(c, house, 0);
        if (work) TownRegistry::AssignCitizen(c, work, Prof(1));
        return c;
    }
    // Runs one whole pass; returns the number of steps it took.
    int32 RunPass() {
        CommuteOptimizer& o = registry->GetCommuteOptimizer();
        o.Restart();
        int32 steps = 0;
        while (o.Step()) {
            ++steps;
            if (!o.IsRunning()) break;
        }
        return steps;
    }
    static int32 Events(ComponentEntity* e) { return e->GetComponent<EventCounterComponent>()->count; }
};

}  // namespace

OBJECT_REGISTER(EventCounterComponent, "Component");
OBJECT_REGISTER(EventCounterDescription, "Description");
Object::Type EventCounterDescription::GetComponentType() const { return EventCounterComponent::GetStaticType(); }

TEST_F(Commute, IdleWithNothingToPair) {
    CommuteOptimizer& o = registry->GetCommuteOptimizer();
    EXPECT_FALSE(o.Step());
    House(4, 44);
    o.Restart();   // a house but no work place
    EXPECT_FALSE(o.IsRunning());
    EXPECT_FALSE(o.Step());
}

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
    CitizenComponent* a = Resident(houseA, west);
    CitizenComponent* b = Resident(houseB, east);
    CitizenComponent* c = Resident(houseC);
    CommuteOptimizer& o = registry->GetCommuteOptimizer();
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
    for (int32 i = 0; i < 300 * 60; ++i) registry->Update(System::Time::FromSeconds(1.0 / 60.0));
    registry->Update(System::Time::FromSeconds(1.0 / 60.0));   // the clock passes 300 s: a pass starts
    int32 steps = 1;
    while (registry->GetCommuteOptimizer().IsRunning() && steps < 100) {
        registry->Update(System::Time::FromSeconds(1.0 / 60.0));
        ++steps;
    }
    EXPECT_FALSE(registry->GetCommuteOptimizer().IsRunning());
    EXPECT_LE(registry->GetCommuteClock(), System::Time::FromSeconds(300));
    EXPECT_GT(registry->GetCommuteClock(), System::Time());
}

namespace {

std::vector<uint8> SaveOptimizer(CommuteOptimizer& o) {
    IO::MemoryStream out;
    EXPECT_TRUE(o.Serialize(out));
    return out.GetBytes();
}

bool LoadOptimizer(CommuteOptimizer& o, const std::vector<uint8>& bytes) {
    IO::MemoryStream in(bytes);
    return o.Serialize(in) && !in.HasFailed();
}

}  // namespace

TEST_F(Commute, APassSavedHalfWayGoesOnAsIfUninterrupted) {
    for (int32 i = 0; i < 4; ++i) Resident(House(4 + 12 * i, 44), Work(8 + 12 * i, 4 + 8 * i, 1));
    CommuteOptimizer& running = registry->GetCommuteOptimizer();
    running.Restart();
    ASSERT_TRUE(running.Step());
    ASSERT_GT(running.CountPendingSources(), 1);
    CommuteOptimizer loaded(*registry);
    const std::vector<uint8> saved = SaveOptimizer(running);
    ASSERT_TRUE(LoadOptimizer(loaded, saved));
    EXPECT_EQ(SaveOptimizer(loaded), saved);
    // Both measure the same pairs to the same costs, step for step.
    while (running.CountPendingSources() > 0) {
        ASSERT_TRUE(running.Step());
        ASSERT_TRUE(loaded.Step());
        ASSERT_EQ(SaveOptimizer(loaded), SaveOptimizer(running));
    }
    // An idle optimizer saves and reads back as idle.
    CommuteOptimizer idle(*registry);
    ASSERT_TRUE(LoadOptimizer(loaded, SaveOptimizer(idle)));
    EXPECT_FALSE(loaded.IsRunning());
}

TEST_F(Commute, DamagedPassBlocksFailAndLeaveTheOptimizerIdle) {
    Resident(House(4, 44), Work(44, 12, 1));
    Resident(House(20, 44), Work(8, 12, 1));
    CommuteOptimizer& running = registry->GetCommuteOptimizer();
    running.Restart();
    running.Step();
    const std::vector<uint8> good = SaveOptimizer(running);
    // phase, then pending, then the two place lists (count, then node/cell/epoch), then the costs.
    struct Case {
        const char* what;
        size_t at;       // int32 offset into the block after its header
        int32 value;
    };
    const size_t header = good.size() - (4 + 4 + 4 + 2 * 12 + 4 + 2 * 12 + 4 + 4 * 4);
    const Case cases[] = {
        {"unknown phase", 0, 9},
        {"pending past the work places", 1, 7},
        {"no sources", 2, 0},
        {"negative node", 3, -5},
        {"cost table of another size", 2 + 1 + 6 + 1 + 6, 3},
    };
    for (const Case& c : cases) {
        std::vector<uint8> bytes = good;
        std::memcpy(&bytes[header + 4 * c.at], &c.value, 4);
        CommuteOptimizer target(*registry);
        EXPECT_FALSE(LoadOptimizer(target, bytes)) << c.what;
        EXPECT_FALSE(target.IsRunning()) << c.what;
    }
    std::vector<uint8> cut(good.begin(), good.end() - 6);
    CommuteOptimizer target(*registry);
    EXPECT_FALSE(LoadOptimizer(target, cut));
    EXPECT_FALSE(target.IsRunning());
}
