// Wild herds: their ranges at the map's edges, the first filling, growth toward what the sector
// supports (and never by more than double), recovery after hunting, the rest-and-travel cycle,
// leaving a sector that lost its habitat, and the saved herd with its members.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "WildlifeTestSupport.h"
#include "game/economy/AnimalDescription.h"
#include "game/economy/HerdDescription.h"
#include "game/entity/presentation/ModelComponent.h"
#include "io/MemoryStream.h"
#include "io/Serializer.h"
#include "object/PersistScope.h"

using WildlifeTest::Land;

namespace {

// Exercises herds on a 64-cell map by spawning a population grid and a herd, then handing the herd
// chosen spans of time through SlowUpdate. The grid tells how much habitat a sector has, which
// decides where a herd's centre may lie and how large it may grow. One update can both grow the
// herd and end its rest, so tests note the old range before it if they need it. The animals do not
// walk between such direct calls; tests stand them where they should be and let the next update
// notice. Rest and growth periods are counted in multiples of this constant.
const System::Time Month = System::Time::FromSeconds(300.0);

// 64 cells: sectors 0 (top left) and 2, 3 all land; sector 1 (top right) water but for its
// bottom grid row, so a quarter of it is habitat.
std::vector<std::string> QuarterLand() {
    std::vector<std::string> picture(64, std::string(64, '.'));
    // Sector 1 covers columns 32 to 63 and rows 0 to 31. Water on 24 of its 32 rows leaves 8, a
    // quarter.
    for (int32 r = 0; r < 24; ++r) picture[size_t(r)].replace(32, 32, 32, '~');
    return picture;
}

// Picture is virtual so that a derived fixture can change the land alone. SetUp may call it
// because the object is fully built by then, which would not hold in the constructor.
class Herds : public Land {
protected:
    void SetUp() override {
        Land::SetUp();
        MakeLandFrom(Picture());
        // The grid must exist before any herd, as NewHerd passes it on, and it is spawned after
        // the land it measures.
        ComponentEntity* e = Spawn("BareGrid");
        grid = e ? e->GetComponent<PopulationComponent>() : nullptr;
        ASSERT_NE(grid, nullptr);
    }
    virtual std::vector<std::string> Picture() const { return QuarterLand(); }
    // SetPopulation comes before Setup, because Setup needs the grid and sector to pick a centre
    // and place the members. Failures are reported with EXPECT, since ASSERT cannot be used in a
    // function that returns a value; callers must check for null. Herds from earlier calls stay on
    // the map.
    HerdComponent* NewHerd(int32 sector, int32 size) {
        ComponentEntity* e = Spawn("Herd");
        auto* herd = e ? e->GetComponent<HerdComponent>() : nullptr;
        EXPECT_NE(herd, nullptr);
        if (!herd) return nullptr;
        herd->SetPopulation(grid, sector);
        herd->Setup(size);
        return herd;
    }
    AnimalComponent* MemberAnimal(const HerdComponent& herd, int32 i) const {
        return herd.GetMember(i)->GetOwner()->GetComponent<AnimalComponent>();
    }
    // Recomputes the range from the herd's present centre, so the result changes once the herd has
    // moved on. A test that needs the old range has to keep a copy.
    AnimalWindow RangeOf(const HerdComponent& herd) const {
        return HerdComponent::ComputeRangeWindow(herd.GetCentre(), 12, 64);
    }
    // Stands every member at the centre of its range.
    void Arrive(HerdComponent& herd) {
        // Changes nothing but the models' positions. The herd stays in its travelling state until
        // its next SlowUpdate looks at them.
        const Math::Vector3 centre = world->map->GetCellCentrePoint(herd.GetCentre(), false);
        for (int32 i = 0; i < herd.GetMemberCount(); ++i)
            MemberAnimal(herd, i)->GetModel()->transform = Math::Transform::FromTranslation(centre);
    }
    // One growth check (the rest timer runs too).
    void GrowthCheck(HerdComponent& herd) { herd.SlowUpdate(Month * int64(6) + System::Time::FromSeconds(1.0)); }

    PopulationComponent* grid = nullptr;
};

// A range starts 6 cells before its centre and is 12 wide: column 30 gives 24. At the low edges it
// is shifted and keeps its size, so column 0 gives 1 instead of -6. At the high edges it is cut
// short: column 63 starts at 57 and has 5 cells left, ending before column 62.
TEST_F(Herds, ARangeKeepsOneCellInsideTheMap) {
    const struct {
        int32 column, row;
        AnimalWindow window;
    } rows[] = {
        {0, 30, {1, 24, 12, 12}},   {30, 0, {24, 1, 12, 12}}, {30, 30, {24, 24, 12, 12}},
        {63, 30, {57, 24, 5, 12}},  {58, 63, {52, 57, 10, 5}},
    };
    for (const auto& r : rows) {
        const AnimalWindow w = HerdComponent::ComputeRangeWindow(r.row * 64 + r.column, 12, 64);
        EXPECT_EQ(w, r.window) << r.column << "," << r.row;
        EXPECT_GE(w.x, 1);
        EXPECT_GE(w.y, 1);
        EXPECT_LE(w.x + w.width, 62);
        EXPECT_LE(w.y + w.height, 62);
    }
}

TEST_F(Herds, TheFirstFillingSpreadsTheHerdOverItsRangeWithAlternatingSexes) {
    HerdComponent* herd = NewHerd(0, 7);
    ASSERT_NE(herd, nullptr);
    ASSERT_EQ(herd->GetMemberCount(), 7);
    EXPECT_FALSE(herd->IsTravelling());
    // The first rest has no lower bound here, unlike the rest after a journey, which lasts at
    // least one Month.
    EXPECT_LE(herd->GetRestTimer(), Month * int64(3));
    EXPECT_EQ(grid->GetCapacityAt(herd->GetCentre()), 4);
    const AnimalWindow range = RangeOf(*herd);
    int32 females = 0;
    for (int32 i = 0; i < 7; ++i) {
        AnimalComponent* a = MemberAnimal(*herd, i);
        EXPECT_EQ(a->GetWindow(), range);
        EXPECT_TRUE(a->IsInWindow()) << i;
        EXPECT_TRUE(a->IsPlaced());
        EXPECT_LT(a->GetAge(), a->GetAnimal()->lifespan);
        EXPECT_EQ(herd->GetMember(i)->GetHerd(), herd);
        if (i > 0) {
            // Sexes alternate in member order, so seven animals hold three or four females,
            // depending on the sex of the first.
            EXPECT_NE(a->IsFemale(), MemberAnimal(*herd, i - 1)->IsFemale());
        }
        females += a->IsFemale();
    }
    EXPECT_TRUE(females == 3 || females == 4);
}

// The new size is the smaller of the sector's support and twice the present size, but not less
// than the present size. In sector 1, which supports 5, two become min(5, 4) = 4, four become
// min(5, 8) = 5, and seven stay seven.
TEST_F(Herds, AHerdGrowsTowardWhatItsSectorSupportsButAtMostDoublesAtACheck) {
    const struct {
        int32 sector, size, after;
    } rows[] = {
        {1, 2, 4},    // a quarter of habitat supports 5; two animals become at most four
        {1, 4, 5},
        {1, 7, 7},    // never shrinks by growth
        {0, 6, 10},   // full habitat: the largest size
        {3, 3, 6},
    };
    for (const auto& r : rows) {
        HerdComponent* herd = NewHerd(r.sector, r.size);
        ASSERT_NE(herd, nullptr);
        // Has to be taken before the check: the same update places the newborns and then sends the
        // herd to a new centre.
        const AnimalWindow born = RangeOf(*herd);
        GrowthCheck(*herd);
        EXPECT_EQ(herd->GetMemberCount(), r.after) << r.sector << " " << r.size;
        // Newborns start at age 0, inside the range they were born in (the herd has moved on
        // since: its rest was over too).
        for (int32 i = r.size; i < herd->GetMemberCount(); ++i) {
            // Newborns are appended behind the old members, so the indices from r.size on are
            // theirs.
            EXPECT_FLOAT_EQ(MemberAnimal(*herd, i)->GetAge(), 0.0f);
            const int32 cell = CellOf(*MemberAnimal(*herd, i));
            EXPECT_TRUE(born.Contains(cell % 64, cell / 64)) << i;
        }
        // The six Months of the check outlast the longest rest of three.
        EXPECT_TRUE(herd->IsTravelling());
    }
}

// 18 Months hold three growth periods of six, yet the herd goes from 2 to 4 and not on to 8. One
// period is taken off the accumulator, and the other 12 Months and the odd second stay in it.
TEST_F(Herds, ALongPauseStillGrowsTheHerdOnlyOnce) {
    HerdComponent* herd = NewHerd(0, 2);
    ASSERT_NE(herd, nullptr);
    herd->SlowUpdate(Month * int64(18) + System::Time::FromSeconds(1.0));
    EXPECT_EQ(herd->GetMemberCount(), 4);
    EXPECT_EQ(herd->GetGrowthAccumulator(), Month * int64(12) + System::Time::FromSeconds(1.0));
}

TEST_F(Herds, AHuntedHerdRecoversAtItsGrowthChecks) {
    HerdComponent* herd = NewHerd(0, 8);
    ASSERT_NE(herd, nullptr);
    std::vector<ComponentEntity*> prey;
    // The owners are collected first, because each removal shortens the member list and would
    // shift the indices under a loop that removes as it goes.
    for (int32 i = 0; i < 5; ++i) prey.push_back(herd->GetMember(i)->GetOwner());
    for (ComponentEntity* e : prey) entityManager.Remove(e);
    ASSERT_EQ(herd->GetMemberCount(), 3);
    // Three survivors double to 6, then 12 is held to the full sector's 10, where the herd stays.
    const int32 sizes[] = {6, 10, 10};
    for (int32 expected : sizes) {
        GrowthCheck(*herd);
        // The check also sent the herd travelling. Standing the members in the new range lets the
        // next update find them arrived.
        Arrive(*herd);
        EXPECT_EQ(herd->GetMemberCount(), expected);
    }
}

TEST_F(Herds, AHerdRestsThenTravelsToANewRangeAndRestsAgainOnceAllHaveArrived) {
    HerdComponent* herd = NewHerd(3, 5);
    ASSERT_NE(herd, nullptr);
    // One second more than the drawn rest, so the rest ends whatever its length, well before a
    // growth check is due.
    herd->SlowUpdate(herd->GetRestTimer() + System::Time::FromSeconds(1.0));
    ASSERT_TRUE(herd->IsTravelling());
    const AnimalWindow range = RangeOf(*herd);
    for (int32 i = 0; i < 5; ++i) EXPECT_EQ(MemberAnimal(*herd, i)->GetWindow(), range);
    // One animal still on its way keeps the herd travelling.
    Arrive(*herd);
    // The column lies past the right side of the window, so the animal is outside whatever its
    // row.
    MemberAnimal(*herd, 2)->GetModel()->transform =
        Math::Transform::FromTranslation(world->map->GetCellCentrePoint(world->map->CellIndex(range.x + range.width + 2, 40), false));
    herd->SlowUpdate(System::Time::FromSeconds(1.0));
    EXPECT_TRUE(herd->IsTravelling());
    Arrive(*herd);
    herd->SlowUpdate(System::Time::FromSeconds(1.0));
    EXPECT_FALSE(herd->IsTravelling());
    // The new rest is drawn between one and three Months.
    EXPECT_GE(herd->GetRestTimer(), Month);
    EXPECT_LE(herd->GetRestTimer(), Month * int64(3));
}

TEST_F(Herds, AHerdWhoseSectorLostAllHabitatLeavesAndKeepsItsLastCentre) {
    HerdComponent* herd = NewHerd(2, 6);
    ASSERT_NE(herd, nullptr);
    const int32 centre = herd->GetCentre();
    std::vector<ComponentEntity*> members;
    for (int32 i = 0; i < 6; ++i) members.push_back(herd->GetMember(i)->GetOwner());
    // A single entity serves as the structure on all 32 x 32 cells of sector 2; what matters is
    // that the cells are built over.
    ComponentEntity* town = Make("HerbHut");
    for (int32 r = 32; r < 64; ++r)
        for (int32 c = 0; c < 32; ++c) world->map->SetStructure(Cell(c, r), town);
    // Computes the capacities anew after the map was changed, so the herd's next update meets a
    // sector without habitat.
    grid->ComputeAllCapacities();
    EXPECT_FLOAT_EQ(grid->SectorHabitatFraction(2), 0.0f);
    // The rest is cut short where the centre holds nothing any more.
    herd->SlowUpdate(System::Time::FromSeconds(1.0));
    EXPECT_EQ(herd->GetMemberCount(), 0);
    EXPECT_EQ(herd->GetCentre(), centre);
    // The pointers were gathered before the herd let go of its members. They can still be read
    // because the entities are dead but not yet deleted.
    for (ComponentEntity* e : members) EXPECT_TRUE(e->IsDead());
    // Twice nothing is nothing: an empty herd does not fill up again, however many growth checks
    // pass.
    for (int32 i = 0; i < 4; ++i) GrowthCheck(*herd);
    EXPECT_EQ(herd->GetMemberCount(), 0);
}

// Filled at random ages, some frail deer are past their own lifespan and die as they join the
// world; the herd must not keep them, or it walks freed animals once the manager deletes them.
TEST_F(Herds, AnimalsThatDieOnJoiningTheWorldNeverBecomeMembers) {
    ComponentEntity* e = Spawn("FrailHerd");
    auto* herd = e ? e->GetComponent<HerdComponent>() : nullptr;
    ASSERT_NE(herd, nullptr);
    herd->SetPopulation(grid, 0);
    herd->Setup(10);
    // This is the one herd in the world, so the living animals are exactly those it should have
    // kept.
    const int32 live = static_cast<int32>(LiveAnimals().size());
    // Without at least one death on joining, the checks below would pass without testing anything.
    ASSERT_LT(live, 10) << "the fixture should have some deer born past their end";
    EXPECT_EQ(herd->GetMemberCount(), live);
    for (int32 i = 0; i < herd->GetMemberCount(); ++i) {
        EXPECT_FALSE(herd->GetMember(i)->GetOwner()->IsDead()) << i;
        EXPECT_EQ(herd->GetMember(i)->GetHerd(), herd);
    }
    Run(1.0);   // the dead are deleted
    // Goes through the members after the dead have been deleted, so a dead animal left in the list
    // would be a dangling pointer here.
    herd->MoveToNewRange();
    EXPECT_EQ(herd->GetMemberCount(), live);
}

// Only the corner grid cell of sector 0 is land: every range there is centred on cell (4, 4).
class CornerHerds : public Herds {
protected:
    std::vector<std::string> Picture() const override {
        std::vector<std::string> picture(64, std::string(64, '~'));
        // Land is left at columns and rows 0 to 7, one grid cell of 8 x 8.
        for (int32 r = 0; r < 8; ++r) picture[size_t(r)].replace(0, 8, 8, '.');
        return picture;
    }
};

TEST_F(CornerHerds, NewbornsOfARangeAtTheMapsCornerStayInsideRangeAndMap) {
    HerdComponent* herd = NewHerd(0, 2);
    ASSERT_NE(herd, nullptr);
    ASSERT_EQ(herd->GetCentre(), Cell(4, 4));
    // Asks for the size directly, bypassing both the doubling rule and the sector's support. Forty
    // animals make it likely that some land near the edges of the range, which is shifted from -2
    // to 1 on both axes.
    herd->GrowTo(40);
    ASSERT_EQ(herd->GetMemberCount(), 40);
    for (int32 i = 0; i < 40; ++i) {
        AnimalComponent* a = MemberAnimal(*herd, i);
        EXPECT_TRUE(world->map->IsInside(a->GetModel()->transform.GetTranslation())) << i;
        EXPECT_TRUE(a->IsInWindow()) << i;
    }
}

TEST_F(Herds, ASavedHerdReadsBackWithItsMembersByteForByte) {
    HerdComponent* herd = NewHerd(0, 3);
    ASSERT_NE(herd, nullptr);
    // Runs the timers on, so the herd is not saved in the state Setup left it in.
    herd->SlowUpdate(Month);
    // This order fixes the indices used after loading: 0 is the grid, 1 the herd, and member i is
    // entity i + 2.
    std::vector<ComponentEntity*> entities = {grid->GetOwner(), herd->GetOwner()};
    for (int32 i = 0; i < 3; ++i) entities.push_back(herd->GetMember(i)->GetOwner());
    auto save = [](std::vector<ComponentEntity*>& list) {
        IO::MemoryStream out;
        {
            // One scope spans all the entities, so that pointers between them, from herd to grid
            // and to members, can be matched up. It closes before the bytes are taken.
            Object::PersistScope scope(out);
            IO::Serializer s(out, 0);
            for (ComponentEntity*& e : list) Object::InternalBasePtr::SerializeAs(s, e, "entity");
        }
        return out.GetBytes();
    };
    const std::vector<uint8> bytes = save(entities);
    std::vector<ComponentEntity*> loaded(entities.size(), nullptr);
    {
        IO::MemoryStream in(bytes);
        {
            Object::PersistScope scope(in);
            IO::Serializer s(in, 0);
            for (ComponentEntity*& e : loaded) Object::InternalBasePtr::SerializeAs(s, e, "entity");
        }
        ASSERT_FALSE(in.HasFailed());
    }
    auto* copy = loaded[1]->GetComponent<HerdComponent>();
    ASSERT_NE(copy, nullptr);
    // The copy must refer to the grid loaded with it, not to the one still alive in the world.
    EXPECT_EQ(copy->GetPopulation(), loaded[0]->GetComponent<PopulationComponent>());
    EXPECT_EQ(copy->GetSector(), 0);
    EXPECT_EQ(copy->GetCentre(), herd->GetCentre());
    ASSERT_EQ(copy->GetMemberCount(), 3);
    for (int32 i = 0; i < 3; ++i) {
        EXPECT_EQ(copy->GetMember(i)->GetOwner(), loaded[size_t(i) + 2]);
        EXPECT_EQ(copy->GetMember(i)->GetHerd(), copy);
    }
    EXPECT_EQ(save(loaded), bytes);
    // The loaded entities were never handed to the entity manager, so the test deletes them
    // itself, from the members back to the herd and then the grid.
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) delete *it;
}

}  // namespace
