// Homes: households moving in and out, eviction, the first and last resident, heating, and the
// saved form with members that no longer resolve.
#include <algorithm>
#include <functional>

#include "SiteTestSupport.h"
#include "game/citizen/CitizenAIComponent.h"
#include "game/citizen/ResidenceComponent.h"
#include "game/economy/StorageComponent.h"
#include "game/work/WorkComponent.h"
#include "game/work/WorkManager.h"
#include "game/work/WorkServices.h"
#include "io/Serializer.h"

using namespace SiteTest;

// Records the entity events its home broadcasts.
class EventProbe : public Component {
    OBJECT_TYPE(EventProbe)
    void OnEvent(int32 code) override { events.push_back(code); }
    // In the order they were broadcast; they pile up until TakeEvents drains them.
    std::vector<int32> events;
};
// The description half of the probe: the component is made from a description, so the probe needs
// one even though it has nothing to configure.
class EventProbeDescription : public Description {
    OBJECT_RESOURCE_TYPE(EventProbeDescription)
    int32 GetFileVersion() const override { return 1; }
    // Reads no fields of its own; opening the serializer is the whole load, and it fails only if
    // that fails.
    bool Serialize(IO::Stream& stream) override {
        IO::Serializer s(stream, 0);
        return !s.HasFailed();
    }
    Object::Type GetComponentType() const override { return EventProbe::GetStaticType(); }
};
OBJECT_REGISTER(EventProbe, "Component");
OBJECT_REGISTER(EventProbeDescription, "Description");

namespace {

// One spawned home per test, with the pointers the tests use most. The probe hears what the home
// broadcasts, so a test can check which moves were announced and which were not.
class Homes : public Sites {
protected:
    // The base comes first: it sets up the town that Spawn places the home in.
    void SetUp() override {
        Sites::SetUp();
        home = Spawn("citizen/Home.rsc", 10, 10);
        residence = home->GetComponent<ResidenceComponent>();
        probe = home->GetComponent<EventProbe>();
    }
    // Hands over the events so far and leaves the list empty, so each check sees only what has
    // happened since the one before.
    std::vector<int32> TakeEvents() { return std::exchange(probe->events, {}); }
    StorageComponent* Larder() const { return home->GetComponent<StorageComponent>(); }

    ComponentEntity* home = nullptr;
    ResidenceComponent* residence = nullptr;
    EventProbe* probe = nullptr;
};

}  // namespace

// Follows the home from empty to full and back. The first-occupant event goes by household, the
// last-occupant event by the whole building.
TEST_F(Homes, MovingInAndOutTellsTheBuildingOfItsFirstAndLastResident) {
    ASSERT_NE(residence, nullptr);
    ASSERT_EQ(residence->households.size(), 2u);
    CitizenComponent* a = AddCitizen();
    CitizenComponent* b = AddCitizen();
    CitizenComponent* c = AddCitizen();
    CitizenComponent::SetHome(a, home, 0);
    EXPECT_EQ(TakeEvents(), (std::vector<int32>{EntityLimits::EventFirstOccupant}));
    CitizenComponent::SetHome(b, home, 0);
    CitizenComponent::SetHome(c, home, 1);
    // Only an empty household's first member announces itself.
    EXPECT_EQ(TakeEvents(), (std::vector<int32>{EntityLimits::EventFirstOccupant}));
    // a and b share household 0 and c has household 1: three residents, two occupied households,
    // none empty.
    EXPECT_EQ(residence->GetResidentCount(), 3);
    EXPECT_EQ(residence->GetOccupiedHouseholds(), 2);
    EXPECT_EQ(residence->GetEmptyHouseholds(), 0);
    EXPECT_FALSE(residence->IsHouseholdFull(0));
    // The third member fills household 0, which still had room with a and b in it.
    CitizenComponent::SetHome(AddCitizen(), home, 0);
    EXPECT_TRUE(residence->IsHouseholdFull(0));
    EXPECT_TRUE(residence->IsHouseholdFull(7));   // no such household: no room
    TakeEvents();

    // Household 0 keeps b and the unnamed fourth citizen while household 1 loses its only member.
    // The building is still lived in, so neither departure is announced.
    CitizenComponent::SetHome(a, nullptr, -1);
    CitizenComponent::SetHome(c, nullptr, -1);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_EQ(residence->GetEmptyHouseholds(), 1);
    // Someone not listed leaving changes nothing.
    residence->RemoveResident(0, a);
    EXPECT_EQ(residence->GetResidentCount(), 2);
    // Two residents go at once, yet the building reports its last occupant gone a single time, and
    // the evicted citizens forget both home and slot.
    residence->Evict();
    EXPECT_EQ(residence->GetResidentCount(), 0);
    EXPECT_EQ(TakeEvents(), (std::vector<int32>{EntityLimits::EventLastOccupantGone}));
    EXPECT_EQ(b->home, nullptr);
    EXPECT_EQ(b->homeSlot, -1);
}

// The order in a household comes from its members, not from the order in which they moved in.
TEST_F(Homes, AFamilyStandsParentlessFirstAndMenFirst) {
    CitizenComponent* daughter = AddCitizen(1.0f);
    CitizenComponent* mother = AddCitizen();
    CitizenComponent* son = AddCitizen(1.0f);
    CitizenComponent* father = AddCitizen();
    son->sex = father->sex = 1;
    mother->AddChild(daughter);
    mother->AddChild(son);
    // Moved in as daughter, mother, son, father, so a list that merely appended would fail the
    // check below. Each must also be listed once, even where a parent and her children are both
    // told to move.
    for (CitizenComponent* c : {daughter, mother, son, father}) CitizenComponent::SetHome(c, home, 1);
    EXPECT_EQ(residence->households[1], (std::vector<CitizenComponent*>{father, mother, son, daughter}));
    // Children follow their parent out.
    CitizenComponent::SetHome(mother, nullptr, -1);
    EXPECT_EQ(residence->households[1], (std::vector<CitizenComponent*>{father}));
    EXPECT_EQ(son->home, nullptr);
}

// The offer to carry the stock away depends on two things, nobody living here and goods in the
// larder. The test takes away one and then the other.
TEST_F(Homes, AnEmptyHomeHasItsStockCarriedAwayUntilSomeoneMovesIn) {
    WorkManager jobs;
    WorkServices work;
    work.work = &jobs;
    // Must be current before the first update, so that the home's offer reaches this test's own
    // manager, whose jobs are counted below.
    WorkServices::SetCurrent(&work);
    auto* offer = home->GetComponent<WorkComponent>();
    ASSERT_NE(offer, nullptr);
    CitizenComponent* a = AddCitizen();
    CitizenComponent::SetHome(a, home, 0);
    // Without stock there would be nothing to carry away, and the home would make no offer even
    // when empty.
    Larder()->Add(Load<ComponentDescription>("town/Bread.rsc"), 3);
    residence->OperatingUpdate(System::Time::FromSeconds(1.0));
    EXPECT_FALSE(offer->HasWork());   // someone lives here
    CitizenComponent::SetHome(a, nullptr, -1);
    residence->OperatingUpdate(System::Time::FromSeconds(1.0));
    EXPECT_TRUE(offer->HasWork());
    residence->OperatingUpdate(System::Time::FromSeconds(1.0));
    EXPECT_EQ(jobs.GetJobCount(), 1);   // one job, not one per update
    // Moving in withdraws the offer at once: no update runs between this call and the check.
    CitizenComponent::SetHome(a, home, 1);
    EXPECT_FALSE(offer->HasWork());
    // Emptied by the carriers, the job goes as well.
    CitizenComponent::SetHome(a, nullptr, -1);
    residence->OperatingUpdate(System::Time::FromSeconds(1.0));
    Larder()->Clear();
    residence->OperatingUpdate(System::Time::FromSeconds(1.0));
    EXPECT_FALSE(offer->HasWork());
    // The manager and the services are locals of this test; left current, the pointer would
    // outlive them.
    WorkServices::SetCurrent(nullptr);
}

TEST_F(Homes, EvictionEndsEvenWhenAMemberNamesAnotherHome) {
    ComponentEntity* other = Spawn("citizen/Home.rsc", 30, 30);
    CitizenComponent* a = AddCitizen();
    CitizenComponent* b = AddCitizen();
    CitizenComponent::SetHome(a, home, 0);
    CitizenComponent::SetHome(b, home, 1);
    // A stale entry: the citizen believes he lives elsewhere.
    b->home = other, b->homeSlot = 0;
    // b is still listed in household 1 here but names the other home. An eviction that waited for
    // the list to empty while taking b off the home he names would never finish.
    residence->Evict();
    EXPECT_EQ(residence->GetResidentCount(), 0);
    EXPECT_EQ(a->home, nullptr);
}

// Each case starts with no warmth left and is judged by the fuel gone from the larder. 39 degrees
// counts as cold and 40 as mild.
TEST_F(Homes, FuelBurnsOnlyWhenItIsColdAndTheWarmthHasRunOut) {
    struct Case {
        const char* name;
        float temperature;
        int32 fuel, reserved;
        int32 steps;               // updates of 100 s each
        // Units gone after all steps. Nine cold updates of 100 s make 900 s, and at 300 s a unit
        // that is three units.
        int32 burnt;
        bool warm;                 // afterwards
    };
    const Case cases[] = {
        {"mild weather burns nothing and is warm", 40.0f, 3, 0, 10, 0, true},
        {"cold weather burns a unit whenever the last one's 300 s have run out", 39.0f, 5, 0, 9, 3, true},
        {"reserved fuel is not burnt", 20.0f, 1, 1, 4, 0, false},
        {"without fuel the house is cold", 20.0f, 0, 0, 2, 0, false},
        {"an empty house burns its fuel all the same", 20.0f, 1, 0, 1, 1, true},
    };
    ComponentDescription* peat = Load<ComponentDescription>("citizen/Peat.rsc");
    ASSERT_NE(peat, nullptr) << Errors();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Larder()->Clear();
        // Warmth left over from the case before would put off the first burn and spoil the count.
        residence->warmthTimer = System::Time::Zero();
        session.temperature = c.temperature;
        if (c.fuel > 0) Larder()->Add(peat, c.fuel);
        // Reserved fuel still counts as stock but not as available: with one unit in the larder
        // and one reserved, GetCount gives 1 and GetAvailable 0, so nothing may be burnt.
        if (c.reserved > 0) Larder()->Reserve(peat, c.reserved);
        for (int32 i = 0; i < c.steps; ++i) residence->OperatingUpdate(System::Time::FromSeconds(100.0));
        EXPECT_EQ(c.fuel - Larder()->GetCount(peat), c.burnt);
        EXPECT_EQ(residence->IsWarm(), c.warm);
        EXPECT_EQ(residence->GetAvailableFuel(), Larder()->GetAvailable(peat));
        EXPECT_EQ(residence->GetAvailableFood(), 0);
    }
    // A house left cold for ages, saved at the edge of what a load reads back, stays within it.
    Larder()->Clear();
    session.temperature = 20.0f;
    // One tick inside the limit, so another 100 s of cold would carry the timer past it unless it
    // is held there.
    residence->warmthTimer = -System::Time::FromTicks(System::Time::MaxSavedTicks - 1);
    residence->OperatingUpdate(System::Time::FromSeconds(100.0));
    EXPECT_FALSE(residence->IsWarm());
    EXPECT_GE(residence->warmthTimer.Ticks(), -System::Time::MaxSavedTicks);
}

TEST_F(Homes, ASavedHomeReadsBackByteForByte) {
    CitizenComponent* a = AddCitizen();
    CitizenComponent* b = AddCitizen(4.0f);
    CitizenComponent::SetHome(a, home, 0);
    CitizenComponent::SetHome(b, home, 0);
    // Neither zero nor a whole number of seconds, so a timer that was lost or rounded would show.
    residence->warmthTimer = System::Time::FromSeconds(123.5);
    const std::vector<uint8> bytes = SaveAlone(residence);
    auto* loaded = ReadBack<ResidenceComponent>(bytes);
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->households.size(), 2u);
    EXPECT_EQ(loaded->households[0].size(), 2u);
    EXPECT_EQ(loaded->warmthTimer, residence->warmthTimer);
    // Saving the copy again also catches differences in whatever is not compared by name above.
    EXPECT_EQ(SaveAlone(loaded), bytes);
}

TEST_F(Homes, AMemberThatNoLongerResolvesIsDroppedAndEvictionStillEnds) {
    CitizenComponent* a = AddCitizen();
    CitizenComponent::SetHome(a, home, 0);
    // The member listed twice: the second is a back reference, which is then bent to point at
    // the home itself (the first object of the save), something that is no citizen.
    residence->households[0].push_back(a);
    residence->warmthTimer = System::Time::FromTicks(0x0ABCDEF01234ll);   // a marker, within a saved time's range
    std::vector<uint8> bytes = SaveAlone(residence);
    // Only the save needed the duplicate. The live home must list the citizen once again before
    // the loaded copy is evicted, since that goes through the live home too.
    residence->households[0].pop_back();
    // The end of the save, low bytes first: reference 1 for the repeated member, a member count of
    // 0 for the empty second household, then the eight bytes of the timer marker. Setting the
    // first byte to 0 bends the reference to the home.
    const uint8 tail[] = {1, 0, 0, 0, 0, 0, 0, 0, 0x34, 0x12, 0xF0, 0xDE, 0xBC, 0x0A, 0x00, 0x00};
    auto at = std::search(bytes.begin(), bytes.end(), std::begin(tail), std::end(tail));
    ASSERT_NE(at, bytes.end());
    *at = 0;
    auto* loaded = ReadBack<ResidenceComponent>(bytes);
    ASSERT_NE(loaded, nullptr);
    // The bent entry is dropped rather than kept as null, and the good one before it survives.
    ASSERT_EQ(loaded->households[0].size(), 1u);
    EXPECT_NE(loaded->households[0][0], nullptr);
    // The loaded copy's citizen names the live home: eviction takes it off this list itself.
    loaded->Evict();
    EXPECT_EQ(loaded->GetResidentCount(), 0);
}

TEST_F(Homes, DamagedHomeBlocksFailCleanly) {
    // One member in each household: the search for the count below relies on the first member
    // count being 1.
    CitizenComponent::SetHome(AddCitizen(), home, 0);
    CitizenComponent::SetHome(AddCitizen(), home, 1);
    const std::vector<uint8> good = SaveAlone(residence);
    struct Case {
        const char* name;
        size_t keep;   // bytes kept; 0: all
        bool hugeCount;
    };
    const Case cases[] = {
        {"cut in the middle", good.size() / 2, false},
        {"cut before the warmth timer", good.size() - 4, false},
        {"cut after the class", 12, false},
        {"a household count beyond any house", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8> bytes = good;
        if (c.keep) bytes.resize(c.keep);
        if (c.hugeCount) {
            // The first household count is the two written just before the first member count.
            bool patched = false;
            // Looks for 2 and then 1 as four-byte numbers, low byte first, and stops at the first
            // match. Writing FF 7F over the low bytes turns the count of 2 into 32767.
            for (size_t i = 0; i + 8 <= bytes.size() && !patched; ++i)
                if (bytes[i] == 2 && bytes[i + 1] == 0 && bytes[i + 2] == 0 && bytes[i + 3] == 0 && bytes[i + 4] == 1 &&
                    bytes[i + 5] == 0 && bytes[i + 6] == 0 && bytes[i + 7] == 0)
                    bytes[i] = 0xFF, bytes[i + 1] = 0x7F, patched = true;
            // If the layout of the save changed and nothing matched, the undamaged block would
            // load and the failure below would mislead.
            ASSERT_TRUE(patched);
        }
        std::string error;
        EXPECT_EQ(ReadBack<ResidenceComponent>(bytes, &error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(Homes, AHouseholdCountBeyondAnyHouseIsRefusedWhereItIsWritten) {
    // The load must fail as a whole, and the message must name the field so that whoever wrote the
    // file can find it.
    EXPECT_EQ(Load<ResidenceDescription>("citizen/Home.rsc:tooMany"), nullptr);
    EXPECT_NE(Errors().find("householdCount"), std::string::npos) << Errors();
}

// A full load of food once filled a cottage's larder, and the fuel fetched after it stayed in the
// carrier's hands: each need keeps half the larder, and never more than its free space.
TEST_F(Homes, AHomeErrandFetchesOnlyWhatTheLarderHasRoomForWithinItsNeedsShare) {
    ComponentDescription* bread = Load<ComponentDescription>("town/Bread.rsc");
    ComponentDescription* peat = Load<ComponentDescription>("citizen/Peat.rsc");
    ASSERT_NE(bread, nullptr);
    ASSERT_NE(peat, nullptr);
    // The rooms expected below are worked out from this capacity: half of 40 gives each need 20.
    ASSERT_EQ(Larder()->GetCapacity(), 40);
    struct Case {
        int32 bread, peat, foodRoom, fuelRoom;
    };
    constexpr int32 food = 0, fuel = 1;   // the needs
    // Room is the smaller of what is left of the need's 20 and the free space, never below 0. With
    // 15 bread, food has 20 - 15 = 5. With 25 bread, food has 0, not -5, and fuel only the 15
    // still free. With 10 bread and 28 peat, food's share leaves 10 but the larder only 2.
    for (const Case& c : {Case{0, 0, 20, 20}, Case{15, 0, 5, 20}, Case{25, 0, 0, 15}, Case{10, 28, 2, 0},
                          Case{20, 20, 0, 0}}) {
        Larder()->Clear();
        if (c.bread) Larder()->Add(bread, c.bread);
        if (c.peat) Larder()->Add(peat, c.peat);
        EXPECT_EQ(CitizenAIComponent::LarderRoomFor(*Larder(), food), c.foodRoom) << c.bread << " bread " << c.peat << " peat";
        EXPECT_EQ(CitizenAIComponent::LarderRoomFor(*Larder(), fuel), c.fuelRoom) << c.bread << " bread " << c.peat << " peat";
    }
}

TEST_F(Homes, TheLarderCountFollowsEveryChangeOfItsGoods) {
    ComponentDescription* bread = Load<ComponentDescription>("town/Bread.rsc");
    ComponentDescription* peat = Load<ComponentDescription>("citizen/Peat.rsc");
    ASSERT_NE(bread, nullptr);
    ASSERT_NE(peat, nullptr);
    StorageComponent& larder = *Larder();
    struct Step {
        const char* name;
        std::function<void()> change;
        // What the home should report after the change: goods not reserved, rather than all goods
        // in stock.
        int32 food, fuel;
    };
    // The steps build on one another and must stay in this order. Six bread less two promised is
    // 4, and one promise let go makes it 5; four peat less three burnt is 1.
    const Step steps[] = {
        {"bread arrives", [&] { larder.Add(bread, 6); }, 6, 0},
        {"peat arrives", [&] { larder.Add(peat, 4); }, 6, 4},
        {"a carrier promises bread", [&] { larder.Reserve(bread, 2); }, 4, 4},
        {"and lets the promise go", [&] { larder.Unreserve(bread, 1); }, 5, 4},
        {"peat is burnt", [&] { larder.Remove(peat, 3); }, 5, 1},
        {"the last peat goes", [&] { larder.Remove(peat, 1); }, 5, 0},
        {"the larder is emptied", [&] { larder.Clear(); }, 0, 0},
        {"and filled again", [&] { larder.Add(peat, 2); }, 0, 2},
        {"and reset", [&] { larder.Reset(larder.GetAcceptedFlags(), larder.GetCapacity()); }, 0, 0},
    };
    for (const Step& step : steps) {
        // Asked before and after: an answer kept from before the change must not survive it.
        (void)residence->GetAvailableFood();
        step.change();
        EXPECT_EQ(residence->GetAvailableFood(), step.food) << step.name;
        EXPECT_EQ(residence->GetAvailableFuel(), step.fuel) << step.name;
    }
}
