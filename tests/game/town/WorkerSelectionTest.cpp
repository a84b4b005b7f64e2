#include "TownTestSupport.h"
#include "game/citizen/ResidenceComponent.h"
#include "game/work/WorkPlaceComponent.h"

using namespace TownTest;

namespace {

// Houses along row 10 and work places along row 20; members are "L" laborer, "P" of the
// profession, "W" of the profession working at the work place, "C" a child.
struct HouseSpec {
    int32 column;
    std::vector<std::string> households;
};

struct SelectionCase {
    const char* name;
    std::vector<HouseSpec> houses;
    int32 workPlaceColumn;   // -1: no work place of the profession
    int32 freeSlots;
    // Expected pick: house index, household, member index; -1 for none.
    int32 house, household, member;
    bool placed;             // the pick works at the work place
};

class WorkerSelection : public TownTest::Town, public ::testing::WithParamInterface<SelectionCase> {};

}  // namespace

TEST_P(WorkerSelection, PicksTheExpectedLaborer) {
    const SelectionCase& p = GetParam();
    MakeTown(64);
    std::vector<std::vector<std::vector<CitizenComponent*>>> members;
    ComponentEntity* workPlace = nullptr;
    if (p.workPlaceColumn >= 0) {
        workPlace = Place("Workshop", p.workPlaceColumn, 20);
        auto* w = workPlace->GetComponent<WorkPlaceComponent>();
        w->profession = Prof(1);
        // Zero slots read as the description's count, so a full place is a switched-off one.
        if (p.freeSlots > 0) w->SetWorkerSlots(p.freeSlots);
        else w->enabled = false;
        registry->AddWorkPlace(workPlace, Prof(1));
    }
    for (const HouseSpec& h : p.houses) {
        ComponentEntity* house = Place("House", h.column, 10);
        auto* residence = house->GetComponent<ResidenceComponent>();
        residence->households.resize(h.households.size());
        registry->AddResidence(house);
        members.emplace_back();
        for (size_t k = 0; k < h.households.size(); ++k) {
            members.back().emplace_back();
            for (char m : h.households[k]) {
                CitizenComponent* c = AddCitizen(m == 'C' ? 5.0f : 30.0f);
                if (m == 'P' || m == 'W') c->profession = Prof(1);
                CitizenComponent::SetHome(c, house, int32(k));
                members.back().back().push_back(c);
            }
        }
    }
    CitizenComponent* picked = registry->AssignWorkerForProfession(Prof(1));
    if (p.house < 0) {
        EXPECT_EQ(picked, nullptr);
        return;
    }
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked, members[size_t(p.house)][size_t(p.household)][size_t(p.member)]);
    EXPECT_EQ(picked->profession, Prof(1));
    EXPECT_EQ(picked->workPlace, p.placed ? workPlace : nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WorkerSelection,
    ::testing::Values(
        // No room anywhere: the first laborer living with a member of the profession joins it, idle.
        SelectionCase{"NoRoomTakesHousemateWithoutWork", {{4, {"LL"}}, {8, {"PL"}}}, 30, 0, 1, 0, 1, false},
        // With room: the last household holding a laborer of the chosen house, its first laborer.
        SelectionCase{"LastHouseholdOfTheHouse", {{4, {"PL", "LL"}}}, 30, 2, 0, 1, 0, true},
        // No housemate of the profession: the nearest laborer's home wins (later on ties).
        SelectionCase{"NearestLaborer", {{4, {"L"}}, {40, {"L"}}}, 44, 2, 1, 0, 0, true},
        // Children never work; nobody else: nothing.
        SelectionCase{"OnlyChildren", {{4, {"CC"}}}, 30, 2, -1, 0, 0, false},
        // Without a work place, the largest household gives its first laborer.
        SelectionCase{"LargestHousehold", {{4, {"L"}}, {8, {"LLL"}}}, -1, 0, 1, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorkerSelection, AssigningAgainChangesNothingAndReleasePrefersIdleMembers) {
    MakeTown(64);
    ComponentEntity* workPlace = Place("Workshop", 30, 20);
    auto* w = workPlace->GetComponent<WorkPlaceComponent>();
    w->profession = Prof(1);
    registry->AddWorkPlace(workPlace, Prof(1));
    CitizenComponent* worker = AddCitizen();
    TownRegistry::AssignCitizen(worker, workPlace, Prof(1));
    ASSERT_EQ(w->GetWorkerCount(), 1);
    // The same place and profession again: no leave and join (the list is left as it is).
    w->workers.clear();
    TownRegistry::AssignCitizen(worker, workPlace, Prof(1));
    EXPECT_EQ(w->GetWorkerCount(), 0);
    w->workers.push_back(worker);

    CitizenComponent* idle = AddCitizen();
    idle->profession = Prof(1);
    registry->ReleaseWorkerOfProfession(Prof(1));
    EXPECT_EQ(idle->profession, Prof(0));
    EXPECT_EQ(worker->profession, Prof(1));
    registry->ReleaseWorkerOfProfession(Prof(1));
    EXPECT_EQ(worker->profession, Prof(0));
    EXPECT_EQ(worker->workPlace, nullptr);
    EXPECT_EQ(w->GetWorkerCount(), 0);
}
