// The home search: the first reachable empty household in the town's list order, whatever has
// emptied, left or been reordered since the last search; nobody moves house while another adult
// has none, nor out of a house of its own while others share one.
#include "CitizenTestSupport.h"
#include "game/citizen/ResidenceComponent.h"

using namespace CitizenTest;

namespace {

class HomeSearch : public CitizenTown {
protected:
    // What a walk over the whole list answers for a homeless citizen who takes any building.
    ComponentEntity* FirstVacancyByWalk() const {
        ComponentEntity* shared = nullptr;
        for (int32 i = 0; i < registry->CountResidences(); ++i) {
            ComponentEntity* r = registry->GetResidence(i);
            const auto* residence = r->GetComponent<ResidenceComponent>();
            if (!residence || residence->GetEmptyHouseholds() == 0) continue;
            if (residence->households.size() == 1) return r;
            if (!shared) shared = r;
        }
        return shared;
    }
    static ComponentEntity* Search(CitizenComponent* c, bool anyBuilding = true) {
        int32 slot = -1;
        return c->FindHome(slot, anyBuilding);
    }
    // A house whose one household the adult fills.
    CitizenComponent* Settle(ComponentEntity* house, float age = 4.0f) {
        CitizenComponent* c = Citizen(age, 1);
        c->SetHome(house, 0);
        return c;
    }
};

TEST_F(HomeSearch, TheFirstListedVacancyWinsAsHouseholdsEmptyAndResidencesComeAndGo) {
    std::vector<ComponentEntity*> houses;
    for (int32 i = 0; i < 5; ++i) houses.push_back(AddHouse(4 + 5 * i, 8));
    CitizenComponent* seeker = Citizen(3.0f, 0);
    std::vector<CitizenComponent*> settled;
    for (int32 i = 0; i < 4; ++i) settled.push_back(Settle(houses[size_t(i)]));
    EXPECT_EQ(Search(seeker), houses[4]);

    // A household that empties is found again, before the later vacancy.
    settled[1]->SetHome(nullptr, -1);
    EXPECT_EQ(Search(seeker), houses[1]);
    // A residence that leaves the list is not found; back, it is listed last.
    registry->RemoveResidence(houses[1]);
    EXPECT_EQ(Search(seeker), houses[4]);
    registry->AddResidence(houses[1]);
    EXPECT_EQ(Search(seeker), houses[4]);
    settled.push_back(Settle(houses[4]));
    EXPECT_EQ(Search(seeker), houses[1]);
    settled.push_back(Settle(houses[1]));
    EXPECT_EQ(Search(seeker), nullptr);

    // Reordered lists answer as a walk over them does.
    settled[0]->SetHome(nullptr, -1);
    settled[2]->SetHome(nullptr, -1);
    for (int32 round = 0; round < 6; ++round) {
        registry->ShuffleResidences();
        EXPECT_EQ(Search(seeker), FirstVacancyByWalk()) << "round " << round;
    }
    // A citizen who dies empties its household too.
    EXPECT_TRUE(settled[3]->Die(CitizenLimits::DeathDisaster));
    EXPECT_EQ(houses[3]->GetComponent<ResidenceComponent>()->GetEmptyHouseholds(), 1);
    EXPECT_EQ(Search(seeker), FirstVacancyByWalk());
}

TEST_F(HomeSearch, AHouseOfSeveralHouseholdsIsOnlyRememberedAndOnlyTakenWhenAnyBuildingWill) {
    ComponentEntity* shared = AddHouse(4, 8);
    ComponentEntity* single = AddHouse(12, 8);
    // A house of two households, made so before anyone lives in it.
    ComponentEntity* two = Place("House", 20, 8);
    two->GetComponent<ResidenceComponent>()->households.resize(2);
    registry->RemoveResidence(shared);
    registry->AddResidence(two);
    registry->AddResidence(shared);
    CitizenComponent* seeker = Citizen(3.0f, 0);
    EXPECT_EQ(Search(seeker), single);
    Settle(single);
    // The shared house is listed first, but a house of one household after it wins.
    EXPECT_EQ(Search(seeker), shared);
    Settle(shared);
    EXPECT_EQ(Search(seeker), two);
    EXPECT_EQ(Search(seeker, false), nullptr);
}

TEST_F(HomeSearch, NobodyMovesWhileAnotherAdultHasNoHomeOrOthersShare) {
    ComponentEntity* first = AddHouse(4, 8);
    ComponentEntity* second = AddHouse(12, 8);
    CitizenComponent* mother = Settle(first, 6.0f);
    CitizenComponent* son = Citizen(2.5f, 1);
    son->SetParent(mother);
    ASSERT_EQ(son->home, first);

    CitizenComponent* stranger = Citizen(4.0f, 0);   // an adult without a home
    Citizen(0.5f, 1);                                 // a homeless child does not count
    EXPECT_EQ(Search(son), nullptr);
    stranger->SetHome(second, 0);
    ComponentEntity* third = AddHouse(20, 8);
    EXPECT_EQ(Search(son), third);

    // An adult in a house of two households keeps one from leaving a house of its own.
    ComponentEntity* two = Place("House", 26, 8);
    two->GetComponent<ResidenceComponent>()->households.resize(2);
    registry->AddResidence(two);
    CitizenComponent* lodger = Citizen(4.0f, 0);
    lodger->SetHome(two, 1);
    EXPECT_EQ(Search(son), nullptr);
    lodger->SetHome(nullptr, -1);
    EXPECT_EQ(Search(son), nullptr);   // now homeless: still blocks
    registry->RemoveCitizen(lodger);
    EXPECT_EQ(Search(son), third);
}

}  // namespace
