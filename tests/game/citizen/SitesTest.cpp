// Schools, cemeteries and graves, amenities, healers and wells.
#include "SiteTestSupport.h"
#include "game/citizen/AttendanceComponent.h"
#include "game/citizen/CemeteryComponent.h"
#include "game/citizen/HappinessComponent.h"
#include "game/citizen/HealerComponent.h"
#include "game/citizen/TombstoneComponent.h"
#include "game/citizen/WellComponent.h"
#include "game/economy/StorageComponent.h"
#include "game/town/MultiObjectComponent.h"
#include "game/work/WorkPlaceComponent.h"

using namespace SiteTest;

namespace {

// Puts schools, pupils and staff into the fixture's town; tests for the other sites spawn their
// templates directly.
class SiteComponents : public Sites {
protected:
    ComponentEntity* School(int32 column, int32 row) {
        ComponentEntity* e = Spawn("citizen/School.rsc", column, row);
        // The operating state is entered by a direct call, without driving the entity's state
        // machine. A school made here still has no staff, so it admits nobody until Staff is
        // called.
        e->GetComponent<AttendanceComponent>()->EnterOperating();
        return e;
    }
    CitizenComponent* Pupil(int32 column, int32 row) {
        ComponentEntity* e = Spawn("citizen/Pupil.rsc", column, row);
        return e->GetComponent<CitizenComponent>();
    }
    static void Staff(ComponentEntity* school, CitizenComponent* teacher) {
        teacher->profession = nullptr;   // the town's professions here are tokens: no trade to look up
        school->GetComponent<WorkPlaceComponent>()->AddWorker(teacher);
    }
};

}  // namespace

// The template's capacity is two: a and b fit, and c is refused although the school is staffed and
// c stands right beside them.
TEST_F(SiteComponents, ASchoolAdmitsUpToItsCapacityWhileStaffedAndReachable) {
    ComponentEntity* e = School(10, 10);
    auto* school = e->GetComponent<AttendanceComponent>();
    CitizenComponent* a = Pupil(12, 14);
    CitizenComponent* b = Pupil(13, 14);
    CitizenComponent* c = Pupil(14, 14);
    EXPECT_FALSE(school->AddAttendee(a));   // no staff yet
    Staff(e, AddCitizen());
    EXPECT_TRUE(school->AddAttendee(a));
    EXPECT_TRUE(school->AddAttendee(b));
    EXPECT_TRUE(school->IsFull());
    EXPECT_FALSE(school->AddAttendee(c));
    EXPECT_EQ(school->attendees, (std::vector<CitizenComponent*>{a, b}));
    // One school of the kind, full: the kind is full until someone leaves.
    EXPECT_TRUE(school->IsKindFull());
    school->RemoveAttendee(a);
    EXPECT_FALSE(school->IsKindFull());
    // One place is free again at this point, so the refusal is due to the null and not to a full
    // school.
    EXPECT_FALSE(school->AddAttendee(nullptr));
}

TEST_F(SiteComponents, AnUnreachablePupilIsRefused) {
    std::vector<std::string> picture(64, std::string(64, '.'));
    // Blocks column 30 in all 64 rows, which cuts the map in two. The school at column 10 can be
    // reached from column 20 but not from column 40.
    for (auto& row : picture) row[30] = '#';
    MakeTownFrom(picture);
    // SetUp pointed the services at the first town. MakeTownFrom has built another, so both
    // pointers must be renewed before anything is spawned.
    sites.map = world->map.get();
    sites.registry = registry.get();
    ComponentEntity* e = School(10, 10);
    Staff(e, AddCitizen());
    EXPECT_FALSE(e->GetComponent<AttendanceComponent>()->AddAttendee(Pupil(40, 14)));
    EXPECT_TRUE(e->GetComponent<AttendanceComponent>()->AddAttendee(Pupil(20, 14)));
}

TEST_F(SiteComponents, LosingStaffOrBeingSwitchedOffSendsEveryoneHome) {
    ComponentEntity* e = School(10, 10);
    auto* school = e->GetComponent<AttendanceComponent>();
    CitizenComponent* teacher = AddCitizen();
    Staff(e, teacher);
    CitizenComponent* a = Pupil(12, 14);
    ASSERT_TRUE(school->AddAttendee(a));
    // The pupil's side of the link is set by hand, so that the test can see the school clear it
    // along with its own list.
    a->schoolPlace = school;
    EXPECT_EQ(school->GetToggleState(0), 3);
    EXPECT_EQ(school->Toggle(0), 1);
    EXPECT_TRUE(school->attendees.empty());
    EXPECT_EQ(a->schoolPlace, nullptr);
    school->Toggle(0);
    // Holds whether or not switching off dismissed the teacher: staff is added only if none is
    // left, so the teacher is never entered twice.
    if (e->GetComponent<WorkPlaceComponent>()->GetWorkerCount() == 0) Staff(e, teacher);
    ASSERT_TRUE(school->AddAttendee(a));
    e->GetComponent<WorkPlaceComponent>()->RemoveWorker(teacher);
    // The school is given a slow update to notice that its last worker has gone; attendance is
    // checked only after that.
    school->SlowUpdate(System::Time::FromSeconds(1.0));
    EXPECT_TRUE(school->attendees.empty());
}

TEST_F(SiteComponents, AttendeesSavedAndReadBackAndOnesThatNoLongerResolveAreDropped) {
    ComponentEntity* e = School(10, 10);
    auto* school = e->GetComponent<AttendanceComponent>();
    Staff(e, AddCitizen());
    CitizenComponent* a = Pupil(12, 14);
    CitizenComponent* b = Pupil(13, 14);
    ASSERT_TRUE(school->AddAttendee(a) && school->AddAttendee(b));
    const std::vector<uint8> bytes = SaveAlone(school);
    auto* loaded = ReadBack<AttendanceComponent>(bytes);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->attendees.size(), 2u);
    // Saving the loaded copy must give the same bytes, which also covers the order of the
    // attendees and fields the test does not look at one by one.
    EXPECT_EQ(SaveAlone(loaded), bytes);

    // The second attendee a back reference bent to the school itself: no citizen.
    school->attendees = {a, a};
    std::vector<uint8> bent = SaveAlone(school);
    // With the same pupil listed twice, the second entry is written as a reference to an object
    // already in the scope, where the school is 0 and the pupil 1. The assertion pins this layout,
    // so a change of format stops the test here instead of letting it alter some other byte.
    ASSERT_EQ(bent[bent.size() - 4], 1);
    bent[bent.size() - 4] = 0;
    loaded = ReadBack<AttendanceComponent>(bent);
    ASSERT_NE(loaded, nullptr);
    // A reference to the wrong type costs only that entry; the read itself succeeds and the first
    // attendee stays.
    EXPECT_EQ(loaded->attendees.size(), 1u);
    loaded->ReleaseAll();
    EXPECT_TRUE(loaded->attendees.empty());

    // Cut inside the last reference and again halfway through: a short stream must fail the whole
    // read, not give a school with fewer pupils.
    for (size_t keep : {bytes.size() - 2, bytes.size() / 2}) {
        std::vector<uint8> cut(bytes.begin(), bytes.begin() + std::ptrdiff_t(keep));
        EXPECT_EQ(ReadBack<AttendanceComponent>(cut), nullptr) << keep;
    }
}

TEST_F(SiteComponents, CemeteryPlotsKeepTheWayFromTheGateFree) {
    struct Case {
        const char* name;
        int32 rotation;
        int32 gateColumn, gateRow;
        std::vector<std::pair<int32, int32>> plots;
    };
    // The site covers 20 to 26 both ways and plots use only the inside, 21 to 25. With the south
    // gate, columns 23 and 24 stay free as the way in, and graves lie in every second row. Turned
    // by 90 degrees the roles swap: rows 22 and 23 stay free, and graves lie in every second
    // column.
    const Case cases[] = {
        {"gate on the south side", 0, 22, 20,
         {{21, 21}, {22, 21}, {25, 21}, {21, 23}, {22, 23}, {25, 23}, {21, 25}, {22, 25}, {25, 25}}},
        {"gate on the west side", 90, 20, 21,
         {{21, 21}, {21, 24}, {21, 25}, {23, 21}, {23, 24}, {23, 25}, {25, 21}, {25, 24}, {25, 25}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComponentEntity* e = Spawn("citizen/Cemetery.rsc", 20, 20, 7, 7);
        // Spawn places the footprint with rotation 0, so it is set again with the rotation of the
        // case.
        e->GetComponent<MapComponent>()->SetRect(20, 20, 7, 7, c.rotation);
        e->GetComponent<MultiObjectComponent>()->AddPart(Spawn("citizen/Cemetery.rsc:gate", c.gateColumn, c.gateRow));
        auto* cemetery = e->GetComponent<CemeteryComponent>();
        // Drops any plots laid out before the gate was added, since the layout depends on where
        // the gate is.
        cemetery->plots.clear();
        cemetery->LayOutPlots();
        std::vector<int32> expected;
        for (auto [column, row] : c.plots) expected.push_back(Cell(column, row));
        // Order counts as well: column by column within a row for the south gate, row by row
        // within a column for the west gate.
        EXPECT_EQ(cemetery->plots, expected);
        // Clears the ground, as the next case builds on the same cells.
        manager->Remove(e);
    }
}

TEST_F(SiteComponents, GravesFillACemeteryAndGoWithItWhenItIsDemolished) {
    ComponentEntity* e = Spawn("citizen/Cemetery.rsc", 20, 20, 7, 7);
    e->GetComponent<MultiObjectComponent>()->AddPart(Spawn("citizen/Cemetery.rsc:gate", 22, 20));
    auto* cemetery = e->GetComponent<CemeteryComponent>();
    cemetery->plots.clear();
    cemetery->LayOutPlots();
    cemetery->EnterOperating();
    EXPECT_EQ(registry->FindCemetery(Cell(10, 10)), cemetery);
    std::vector<ComponentEntity*> graves;
    for (int32 i = 0; i < 9; ++i) {
        ComponentEntity* grave = cemetery->AddGraveAtRandom();
        ASSERT_NE(grave, nullptr);
        // A month is 300 seconds here, so the accepted 360 to 384 months are 108000 to 115200
        // seconds.
        const float months = grave->GetComponent<TombstoneComponent>()->lifetime.AsSeconds() / 300.0f;
        EXPECT_GE(months, 360.0f);
        EXPECT_LE(months, 384.0f);
        graves.push_back(grave);
    }
    EXPECT_EQ(cemetery->CountOccupiedPlots(), 9);
    EXPECT_EQ(cemetery->FindFreePlot(), -1);
    EXPECT_TRUE(cemetery->IsFull());
    EXPECT_EQ(cemetery->AddGraveAtRandom(), nullptr);
    // The cemetery still stands, but a full one is no longer offered to those looking for a plot.
    EXPECT_EQ(registry->FindCemetery(Cell(10, 10)), nullptr);
    // A grave whose time has come frees its plot at once.
    graves[0]->GetComponent<TombstoneComponent>()->SlowUpdate(System::Time::FromSeconds(400.0 * 300.0));
    EXPECT_TRUE(graves[0]->IsDead());
    EXPECT_EQ(cemetery->CountOccupiedPlots(), 8);
    EXPECT_NE(cemetery->FindFreePlot(), -1);
    // Demolished: its graves go with it.
    manager->Remove(e);
    // Starts at 1 because the first grave was already dead before the demolition.
    for (size_t i = 1; i < graves.size(); ++i) EXPECT_TRUE(graves[i]->IsDead()) << i;
    EXPECT_EQ(registry->CountCemeteries(), 0);
}

TEST_F(SiteComponents, AGraveSavedByAnOlderVersionHasHalfItsTimeLeft) {
    ComponentEntity* grave = Spawn("citizen/Grave.rsc", 5, 5);
    auto* tombstone = grave->GetComponent<TombstoneComponent>();
    tombstone->lifetime = System::Time::FromSeconds(1000.0);
    for (int32 version : {1, 2}) {
        SCOPED_TRACE(version);
        IO::MemoryStream out;
        {
            Object::PersistScope scope(out);
            // The qualified call writes only the base part. The lifetime follows by hand with the
            // chosen version, which imitates an old save that the component's own Persist would
            // not write.
            tombstone->Component::Persist(out);
            IO::Serializer s(out, version);
            tombstone->lifetime.Serialize(s, "lifetime");
        }
        IO::MemoryStream in(out.GetBytes());
        TombstoneComponent read;
        {
            Object::PersistScope scope(in);
            read.Persist(in);
        }
        EXPECT_FALSE(in.HasFailed());
        // Of the 1000 seconds saved, version 1 gives back 500 and version 2 the full 1000.
        EXPECT_EQ(read.lifetime, System::Time::FromSeconds(version < 2 ? 500.0 : 1000.0));
    }
}

TEST_F(SiteComponents, AnAmenityFollowsItsSupplyAndGivesItsInfluenceBackExactly) {
    ComponentEntity* e = Spawn("citizen/Tavern.rsc", 30, 30, 2, 2);
    auto* tavern = e->GetComponent<HappinessComponent>();
    auto* storage = e->GetComponent<StorageComponent>();
    // The 2 by 2 tavern covers 30 and 31. Column 34 is three cells from the centre at 31 and still
    // feels the influence; column 35 is four away and does not.
    const int32 centre = Cell(31, 31), edge = Cell(34, 31), outside = Cell(35, 31);
    EXPECT_FALSE(tavern->IsSupplied());
    ComponentDescription* bread = Load<ComponentDescription>("town/Bread.rsc");
    storage->Add(bread, 2);
    EXPECT_TRUE(tavern->IsSupplied());   // no work place: the staff test passes
    tavern->FollowSupply();
    EXPECT_TRUE(tavern->IsOpenForLeisure());
    EXPECT_EQ(world->map->GetInfluence(centre, 1), 1);
    EXPECT_EQ(world->map->GetInfluence(edge, 1), 1);
    EXPECT_EQ(world->map->GetInfluence(outside, 1), 0);
    EXPECT_EQ(registry->CountHappinessSites(), 1);
    // A visit uses one unit; fully reserved stock serves nobody but still counts as supply.
    tavern->OnWorkEvent(0, nullptr, 0, 0);
    EXPECT_EQ(storage->GetCount(bread), 1);
    // One of the two loaves is left and now reserved, so the second visit may not take it and the
    // count stays at 1. The tavern remains active because supply counts reserved stock too.
    storage->Reserve(bread, 1);
    tavern->OnWorkEvent(0, nullptr, 0, 0);
    EXPECT_EQ(storage->GetCount(bread), 1);
    tavern->FollowSupply();
    EXPECT_TRUE(tavern->active);
    storage->Clear();
    tavern->FollowSupply();
    EXPECT_FALSE(tavern->active);
    EXPECT_EQ(world->map->GetInfluence(centre, 1), 0);
    // The total over the map catches a remainder on other cells that the check at the centre would
    // miss.
    EXPECT_EQ(world->map->GetInfluenceTotal(1), 0);
    EXPECT_EQ(registry->CountHappinessSites(), 0);

    // A nuisance is on whatever it holds, and never open to visitors.
    ComponentEntity* n = Spawn("citizen/Tavern.rsc:nuisance", 10, 40, 1, 1);
    auto* smell = n->GetComponent<HappinessComponent>();
    EXPECT_TRUE(smell->IsSupplied() == false);   // kind 9 is not 5 itself: it needs its goods
    // Switched on directly, since without goods it does not count as supplied.
    smell->Activate();
    EXPECT_EQ(world->map->GetInfluence(Cell(10, 40), 5), 1);
    EXPECT_FALSE(smell->IsOpenForLeisure());
    manager->Remove(n);   // leaving the world takes the influence back
    EXPECT_EQ(world->map->GetInfluence(Cell(10, 40), 5), 0);
}

TEST_F(SiteComponents, HealersAndWellsAreListedWhileTheyOperate) {
    ComponentEntity* clinic = Spawn("citizen/Clinic.rsc", 10, 10);
    ComponentEntity* well = Spawn("citizen/Clinic.rsc:wellHouse", 20, 10);
    // Spawning is enough to get both listed; unlike the school, they need no call to enter the
    // operating state.
    EXPECT_EQ(registry->CountHealers(), 1);
    ASSERT_EQ(registry->CountWells(), 1);
    EXPECT_EQ(registry->GetWell(0), well->GetComponent<WellComponent>());
    // Removal state, then leaving the world: the lists stay consistent.
    for (ComponentEntity* e : {clinic, well}) {
        // Flush carries out the requested state change before the entity is removed. Each site
        // thus passes through two steps that can take it off its list, and together they must
        // remove it exactly once.
        Machine(e)->RequestState(3);
        Machine(e)->Flush();
        manager->Remove(e);
    }
    EXPECT_EQ(registry->CountHealers(), 0);
    // Asking for the first well of an empty list gives null, so callers have to check the result.
    EXPECT_EQ(registry->GetWell(0), nullptr);
}
