// Pastures and their animals: adopting free animals of the chosen kind, turning what they give
// into piles at the drop points, births up to a little over capacity, the pasture's job (pickups
// first, tending, slaughter beyond the kept count), moving animals away, removal and saved games.
#include <gtest/gtest.h>

#include "game/economy/FarmLimits.h"
#include "game/economy/FarmTestSupport.h"
#include "game/economy/LivestockComponent.h"
#include "game/economy/TrackerComponent.h"
#include "game/work/PastureWork.h"

using namespace FarmTest;

namespace {

class Pastures : public Farmland {
protected:
    ComponentEntity* MakePasture(int32 column, int32 row, int32 w, int32 h, bool chooseSheep = true) {
        ComponentEntity* e = Build("farm/Pasture.rsc", column, row, w, h);
        PastureComponent* p = e->GetComponent<PastureComponent>();
        if (chooseSheep) p->SetAnimalKind(Template("farm/Sheep.rsc"));
        return e;
    }
    // A sheep standing on the cell, waiting for a pasture.
    ComponentEntity* Sheep(int32 column, int32 row, float age, bool female) {
        ComponentDescription* templ = Template("farm/Sheep.rsc");
        auto* e = new ComponentEntity(templ);
        AnimalComponent* a = e->GetComponent<AnimalComponent>();
        a->PlaceAt(world->map->GetCellSurfacePoint(column, row), 0.0f, female);
        a->SetAge(age);
        manager->Add(e, templ->GetUpdateGroup());
        return e;
    }
    static PastureComponent& P(ComponentEntity* e) { return *e->GetComponent<PastureComponent>(); }
    ComponentEntity* PileOn(int32 column, int32 row) const {
        ComponentEntity* g = Ground(column, row);
        return g && g->GetComponent<RawMaterialComponent>() ? g : nullptr;
    }
};

TEST_F(Pastures, APastureAdoptsFreeAnimalsOfItsKindAndDropsWhatTheyGiveAtItsPoints) {
    for (int32 i = 0; i < 5; ++i) Sheep(2 + i, 2, 2.0f, true);
    EXPECT_EQ(registry->CountLivestock(), 5);
    // 4 x 3 cells for animals of 4 cells each: room for 3.
    ComponentEntity* e = MakePasture(10, 10, 4, 3);
    EXPECT_EQ(P(e).GetAnimalCapacity(), 3);
    EXPECT_EQ(P(e).desiredCount, 3);
    Pass(0.1);
    ASSERT_EQ(P(e).GetAnimalCount(), 3);
    EXPECT_EQ(registry->CountLivestock(), 2);
    // Kept animals keep to the pasture.
    for (LivestockComponent* l : P(e).GetLivestock()) {
        const AnimalComponent* a = l->GetOwner()->GetComponent<AnimalComponent>();
        EXPECT_EQ(a->GetWindow(), (AnimalWindow{10, 10, 4, 3}));
        EXPECT_FALSE(a->IsPlaced());
    }

    // Three sheep give 3 a month: a pile of 3 once the counter passes 3 (at 6, leaving 3), at the first point.
    const ComponentDescription* wool = Template("farm/Wool.rsc");
    Pass(1.05);
    EXPECT_EQ(P(e).productionCounter, 3);
    EXPECT_EQ(PileTotal(wool), 0);
    Pass(1.0);
    EXPECT_EQ(P(e).productionCounter, 3);
    ComponentEntity* first = PileOn(11, 11);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetComponent<RawMaterialComponent>()->GetQuantity(), 3);
    EXPECT_EQ(e->GetComponent<TrackerComponent>()->GetAmountOf(TrackerComponent::Current, wool), 3);
    Pass(1.0);
    ASSERT_NE(PileOn(12, 11), nullptr);
    // Both points hold a pile: what is made next is lost, never stacked.
    Pass(2.0);
    EXPECT_EQ(PileTotal(wool), 6);
    EXPECT_EQ(e->GetComponent<TrackerComponent>()->GetAmountOf(TrackerComponent::Current, wool), 6);
}

TEST_F(Pastures, AKeptFlockGivesBreedsAndIsCulledThroughTwoYearsOfSeasons) {
    ComponentEntity* e = MakePasture(10, 10, 6, 6);   // room for 9
    registry->AddStorageLocation(Build("farm/Barn.rsc", 4, 20, 2, 2));
    for (int32 i = 0; i < 4; ++i) Sheep(2 + i, 2, 2.0f, i < 2);
    Pass(0.1);
    ASSERT_EQ(P(e).GetAnimalCount(), 4);
    P(e).desiredCount = 6;
    P(e).Toggle(FarmLimits::OptionEnable);
    Worker(8, 12);
    hands.room = 100;
    hands.range.minimum = hands.range.maximum = 1000;
    const ComponentDescription* wool = Template("farm/Wool.rsc");

    int32 most = 0;
    bool frostSeen = false;
    while (calendar.GetYear() < 3) {
        Pass(0.25);
        frostSeen = frostSeen || session.temperature <= 32.0f;
        most = std::max(most, P(e).GetAnimalCount());
        WorkAt(e, 4);
        Settle();
        ASSERT_LE(P(e).GetAnimalCount(), P(e).GetAnimalCapacity() + FarmLimits::BirthRoomOverCapacity);
    }
    EXPECT_TRUE(frostSeen);
    // The flock bred past the kept count and was culled back to it, oldest first.
    EXPECT_GT(most, 6);
    EXPECT_GT(hands.butcherings.size(), 0u);
    EXPECT_LE(P(e).GetAnimalCount(), 6);
    // Wool was made all year round and carried off the drop points.
    EXPECT_GT(e->GetComponent<TrackerComponent>()->GetAmountOf(TrackerComponent::Previous, wool), 0);
    EXPECT_GT(hands.pickups.size(), 4u);
    for (LivestockComponent* l : P(e).GetLivestock()) {
        const AnimalComponent* a = l->GetOwner()->GetComponent<AnimalComponent>();
        EXPECT_EQ(a->GetWindow(), (AnimalWindow{10, 10, 6, 6}));
        EXPECT_FALSE(a->IsTargeted());
    }
}

TEST_F(Pastures, BirthsFillThePastureToThreeOverCapacityAndTheRestAreLost) {
    ComponentEntity* e = MakePasture(10, 10, 4, 2);   // room for 2
    Sheep(2, 2, 2.0f, true);
    Sheep(3, 2, 2.0f, true);
    Pass(0.1);
    ASSERT_EQ(P(e).GetAnimalCount(), 2);
    for (int32 round = 0; round < 6; ++round) {
        for (LivestockComponent* l : P(e).GetLivestock()) l->GetOwner()->GetComponent<AnimalComponent>()->SetFlags(WildlifeLimits::AnimalBirthDue, 0);
        Pass(0.1);
    }
    EXPECT_EQ(P(e).GetAnimalCount(), 5);
    // Newborns stand by their mothers, young and scaled down.
    int32 young = 0;
    for (LivestockComponent* l : P(e).GetLivestock()) young += l->GetOwner()->GetComponent<AnimalComponent>()->GetAge() < 0.1f;
    EXPECT_EQ(young, 3);
}

TEST_F(Pastures, ThePasturesJobPicksUpTendsAndSlaughtersTheOldestBeyondTheKeptCount) {
    ComponentEntity* e = MakePasture(10, 10, 6, 6);
    registry->AddStorageLocation(Build("farm/Barn.rsc", 4, 20, 2, 2));
    ComponentEntity* oldest = Sheep(2, 2, 5.0f, false);
    Sheep(3, 2, 3.0f, true);
    ComponentEntity* lamb = Sheep(4, 2, 0.5f, true);
    Pass(0.1);
    ASSERT_EQ(P(e).GetAnimalCount(), 3);
    CitizenComponent* herder = Worker(8, 12);
    hands.room = 100;
    hands.range.minimum = hands.range.maximum = 1000;

    // Switched on, the pasture offers its job; off, it takes it back.
    EXPECT_EQ(JobOf(e), nullptr);
    P(e).Toggle(FarmLimits::OptionEnable);
    ASSERT_NE(Object::Cast<PastureWork>(static_cast<Object::Base*>(JobOf(e))), nullptr);
    EXPECT_EQ(P(e).GetToggleState(FarmLimits::OptionEnable), Component::ToggleAvailable | Component::ToggleOn);

    // A pile on a drop point is offered before tending.
    Pass(2.1);
    ASSERT_NE(PileOn(11, 11), nullptr);
    EXPECT_EQ(Ask(e, herder), WorkLimits::Taken);
    ASSERT_EQ(hands.pickups.size(), 1u);
    EXPECT_EQ(hands.pickups[0].pile, PileOn(11, 11));
    hands.busy.clear();
    manager->Remove(PileOn(11, 11));
    Settle();

    // Nothing lying: tend a cell of the pasture; the tending lets one animal breed.
    EXPECT_EQ(Ask(e, herder), WorkLimits::Taken);
    ASSERT_EQ(hands.tendings.size(), 1u);
    EXPECT_EQ(hands.tendings[0].messageType, PastureComponent::GetStaticType());
    hands.FinishAll();
    int32 breeding = 0;
    for (LivestockComponent* l : P(e).GetLivestock()) breeding += l->GetOwner()->GetComponent<AnimalComponent>()->MayBreed();
    EXPECT_EQ(breeding, 1);

    // Keep two: the oldest grown animal is slaughtered, never the lamb.
    P(e).desiredCount = 2;
    EXPECT_EQ(Ask(e, herder), WorkLimits::Taken);
    ASSERT_EQ(hands.butcherings.size(), 1u);
    EXPECT_EQ(hands.butcherings[0].animal, oldest);
    EXPECT_TRUE(oldest->GetComponent<AnimalComponent>()->IsTargeted());
    // A second herder finds nobody else to take: the next oldest is grown but the count is the point.
    hands.FinishAll();
    Settle();
    EXPECT_EQ(P(e).GetAnimalCount(), 2);
    EXPECT_EQ(Ask(e, herder), WorkLimits::Taken);   // at the kept count: tending again
    EXPECT_EQ(hands.butcherings.size(), 1u);
    hands.FinishAll();
    EXPECT_FALSE(lamb->IsDead());

    // Switched off, the job is withdrawn.
    P(e).Toggle(FarmLimits::OptionEnable);
    EXPECT_EQ(JobOf(e), nullptr);
}

TEST_F(Pastures, AWithdrawnOrCancelledSlaughterLetsTheAnimalGo) {
    ComponentEntity* e = MakePasture(10, 10, 6, 6);
    ComponentEntity* old = Sheep(2, 2, 5.0f, false);
    Sheep(3, 2, 3.0f, true);
    Pass(0.1);
    P(e).Toggle(FarmLimits::OptionEnable);
    P(e).desiredCount = 1;
    CitizenComponent* herder = Worker(8, 12);
    auto* animal = old->GetComponent<AnimalComponent>();

    // Cancelled on the way: free to be chosen again.
    ASSERT_EQ(Ask(e, herder), WorkLimits::Taken);
    ASSERT_TRUE(animal->IsTargeted());
    hands.ClearActions(*herder);
    EXPECT_FALSE(animal->IsTargeted());
    ASSERT_EQ(Ask(e, herder), WorkLimits::Taken);
    EXPECT_EQ(hands.butcherings.back().animal, old);

    // The job withdrawn while the slaughterer is on his way: his chain goes and the mark with it.
    P(e).Toggle(FarmLimits::OptionEnable);
    EXPECT_EQ(JobOf(e), nullptr);
    EXPECT_TRUE(hands.errands.empty());
    EXPECT_FALSE(animal->IsTargeted());
}

TEST_F(Pastures, FoodAtItsLimitStopsThePasturesJobBeforeAnythingElse) {
    ComponentEntity* e = MakePasture(10, 10, 6, 6);
    Sheep(2, 2, 5.0f, false);
    Pass(0.1);
    P(e).Toggle(FarmLimits::OptionEnable);
    CitizenComponent* herder = Worker(8, 12);
    registry->SetLimit(EconomyLimits::Category::Food, 0);
    EXPECT_EQ(Ask(e, herder), WorkLimits::NotNow);
    EXPECT_TRUE(hands.errands.empty());
}

TEST_F(Pastures, AnimalsMoveToOtherPasturesOfTheirKindAndAreLetGoWithTheirPasture) {
    ComponentEntity* a = MakePasture(4, 4, 8, 6);     // room for 12
    for (int32 i = 0; i < 11; ++i) Sheep(1 + i, 1, 2.0f, i % 2 == 0);
    Pass(0.1);
    ASSERT_EQ(P(a).GetAnimalCount(), 11);
    ComponentEntity* b = MakePasture(16, 16, 6, 6);   // room for 9
    ComponentEntity* other = MakePasture(16, 4, 6, 6, false);
    Pass(0.1);
    EXPECT_EQ(P(other).GetAnimalCapacity(), 0);
    // Half: 11 keeps 6 and moves 5.
    EXPECT_EQ(P(a).GetToggleState(FarmLimits::OptionMoveHalf), Component::ToggleAvailable);
    EXPECT_EQ(P(a).GetToggleState(FarmLimits::OptionMoveAll), 0);   // 9 spare for 11
    P(a).Toggle(FarmLimits::OptionMoveHalf);
    EXPECT_EQ(P(a).GetAnimalCount(), 6);
    EXPECT_EQ(P(b).GetAnimalCount(), 5);
    P(a).Toggle(FarmLimits::OptionMoveAll);   // 4 spare: refused
    EXPECT_EQ(P(a).GetAnimalCount(), 6);

    // A pasture that goes lets its animals go: they wait for another pasture.
    manager->Remove(b);
    Settle();
    EXPECT_EQ(registry->CountLivestock(), 5);
    for (int32 i = 0; i < registry->CountLivestock(); ++i) {
        const auto* l = Object::Cast<LivestockComponent>(static_cast<Object::Base*>(registry->GetLivestock(i)));
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->GetPasture(), nullptr);
        EXPECT_TRUE(l->GetOwner()->GetComponent<AnimalComponent>()->IsPlaced());
    }
}

TEST_F(Pastures, APastureAndAnimalsStillWaitingForOneReadBackWhatTheyWrote) {
    ComponentEntity* e = MakePasture(10, 10, 4, 2);   // room for 2
    for (int32 i = 0; i < 3; ++i) Sheep(2 + i, 2, 2.0f, true);
    Pass(1.2);
    ASSERT_EQ(P(e).GetAnimalCount(), 2);
    ASSERT_EQ(registry->CountLivestock(), 1);
    // The waiting animal has no window to keep to: reading it back rebuilds it without one.
    RoundTrip([&](EntityManager& loaded, WorkManager&) {
        const PastureComponent& p = *FindIn(loaded, e->GetTemplate())->GetComponent<PastureComponent>();
        EXPECT_EQ(p.GetAnimalCount(), 2);
        EXPECT_EQ(p.productionCounter, P(e).productionCounter);
        EXPECT_EQ(p.GetAnimalKind(), P(e).GetAnimalKind());
        int32 waiting = 0;
        for (int32 i = 0; i < loaded.GetEntityCount(); ++i)
            if (const auto* l = loaded.GetEntity(i)->GetComponent<LivestockComponent>()) {
                waiting += l->GetPasture() == nullptr;
                if (l->GetPasture()) { EXPECT_EQ(l->GetPasture(), &p); }
            }
        EXPECT_EQ(waiting, 1);
    });
}

}  // namespace
