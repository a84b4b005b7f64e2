/*
 * Checks the bookkeeping of the town's registry: how entries are added, removed, ordered and
 * counted, and how two searches built on it answer. Each test first builds a town, by size or from
 * a picture of characters, and then works on the registry and world that the fixture holds. The
 * action tests push a small test action onto character stacks, have the registry abort whatever
 * refers to an entity, and look at which stacks were emptied. The water tests compare the bucketed
 * nearest-shore search with a plain walk over the land and water pairs, and then probe bucket
 * borders and map edges.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "TownTestSupport.h"
#include "game/citizen/CharacterComponent.h"
#include "game/citizen/AttendanceComponent.h"
#include "game/citizen/CemeteryComponent.h"
#include "game/citizen/HappinessComponent.h"
#include "game/citizen/HealerComponent.h"
#include "game/citizen/WellComponent.h"
#include "game/town/AccessCell.h"
#include "game/world/Map.h"

using namespace TownTest;

namespace {

class RegistryLists : public TownTest::Town {};

// Stays running until a test sets finish, so a stack's content changes only when the test wants it
// to. The target it reports through ListTargets is what ties the stack to an entity. Target and
// log are borrowed pointers: both must outlive the action, and a null log means that cancelling
// records nothing.
struct AimedAt : Action {
    explicit AimedAt(const ComponentEntity* e, std::vector<std::string>* cancels = nullptr, std::string name = {})
        : target(e), log(cancels), who(std::move(name)) {}
    int32 Start(ActionStack&) override { return ActionResult::Running; }
    int32 Update(ActionStack&, const System::Time&) override { return finish ? ActionResult::Finished : ActionResult::Running; }
    void Cancel() override {
        if (log) log->push_back(who);
    }
    void ListTargets(ActionTargets& out) const override { out.Add(target); }
    const ComponentEntity* target;
    std::vector<std::string>* log;
    std::string who;
    bool finish = false;
};

}  // namespace

TEST_F(RegistryLists, RemovesEveryOccurrenceAndKeepsTheOrderOfTheRest) {
    MakeTown(32);
    ComponentEntity* a = Make("Yard");
    ComponentEntity* b = Make("Yard");
    ComponentEntity* c = Make("Yard");
    // Adding does not filter duplicates here: a is held three times among five entries, so one
    // remove has to take out all three and leave b, c.
    for (ComponentEntity* e : {a, b, a, c, a}) registry->AddStorageLocation(e);
    registry->RemoveStorageLocation(a);
    ASSERT_EQ(registry->CountStorageLocations(), 2);
    EXPECT_EQ(registry->GetStorageLocation(0), b);
    EXPECT_EQ(registry->GetStorageLocation(1), c);
    registry->RemoveStorageLocation(a);   // absent: nothing changes
    EXPECT_EQ(registry->CountStorageLocations(), 2);

    // Construction sites: no duplicates, and a remove takes the first occurrence only.
    Component* site = a->GetComponent<MapComponent>();
    // The list takes a plain Component pointer, so the yard's footprint will do as an entry.
    registry->AddConstructionSite(site);
    registry->AddConstructionSite(site);
    EXPECT_EQ(registry->CountConstructionSites(), 1);
    registry->RemoveConstructionSite(site);
    EXPECT_EQ(registry->CountConstructionSites(), 0);
}

TEST_F(RegistryLists, WorkPlacesByProfessionAndZonesByTemplate) {
    MakeTown(32);
    ComponentEntity* w1 = Make("Workshop");
    ComponentEntity* w2 = Make("Workshop");
    registry->AddWorkPlace(w1, Prof(2));
    registry->AddWorkPlace(w1, Prof(2));   // at most once per profession
    registry->AddWorkPlace(w2, Prof(1));
    registry->AddWorkPlace(w2, Prof(2));
    // The repeated add of w1 does not count, which leaves w1 and w2 for this profession.
    EXPECT_EQ(registry->CountWorkPlaces(Prof(2)), 2);
    EXPECT_EQ(registry->CountWorkPlaces(Prof(1)), 1);
    EXPECT_EQ(registry->CountWorkPlaces(Prof(3)), 0);
    // Professions are walked in their own order, not in the order they were first met.
    ASSERT_EQ(registry->CountWorkPlaceProfessions(), 2);
    // Prof(2) was added first, yet Prof(1) comes out at index 0.
    EXPECT_EQ(registry->GetWorkPlaceProfession(0), Prof(1));
    registry->RemoveWorkPlace(w1, Prof(2));
    registry->RemoveWorkPlace(w1, Prof(3));   // absent profession: ignored
    EXPECT_EQ(registry->CountWorkPlaces(Prof(2)), 1);
    // Work place lists close the gap: w2 moves from index 1 to 0 once w1 is gone. An index into
    // them therefore does not survive a remove, unlike a well slot.
    EXPECT_EQ(registry->GetWorkPlace(Prof(2), 0), w2);

    // A zone lists itself by its template when it joins the world, and leaves with it.
    ComponentEntity* field = Place("Field", 4, 4, 3, 2);
    EXPECT_EQ(registry->CountZones(field->GetTemplate()), 1);
    EXPECT_EQ(registry->GetZone(field->GetTemplate(), 0), field);
    field->Kill();
    // The template is read from the field after Kill, so this relies on a killed entity staying
    // readable for the moment.
    EXPECT_EQ(registry->CountZones(field->GetTemplate()), 0);
}

// A well is filed in its bucket as a negative number made from its slot, -(slot + 1): slot 0 gives
// -1 and slot 1 gives -2. That is why a slot may not shift while other wells are registered.
TEST_F(RegistryLists, WellSlotsStayStableAndTheirBucketValuesFollow) {
    MakeTown(32);
    ComponentEntity* a = Place("Well", 3, 3);
    ComponentEntity* b = Place("Well", 20, 20);
    auto* wa = a->GetComponent<WellComponent>();
    auto* wb = b->GetComponent<WellComponent>();
    registry->AddWellUser(wa);
    registry->AddWellUser(wb);
    registry->RemoveWellUser(wa);
    ASSERT_EQ(registry->CountWells(), 2);
    // Removing blanks the slot and leaves the count at 2. Were the list closed up instead, wb
    // would move to slot 0 while its bucket still held -2.
    EXPECT_EQ(registry->GetWell(0), nullptr);
    EXPECT_EQ(registry->GetWell(1), wb);
    registry->AddWellUser(wa);   // takes the first empty slot again
    EXPECT_EQ(registry->GetWell(0), wa);
    const auto& bucket = registry->GetBucket(0);
    // One -1 after a remove and a second add shows that the remove also took the value out of the
    // bucket; otherwise there would be two.
    EXPECT_EQ(std::count(bucket.begin(), bucket.end(), -1), 1);
    // Buckets are 8 cells wide, so a side of 32 has 4 of them. Cell 20 falls in band 20 / 8 = 2 on
    // both axes, which gives index 2 + 2 * 4 = 10.
    const auto& far = registry->GetBucket(2 + 2 * 4);
    EXPECT_EQ(std::count(far.begin(), far.end(), -2), 1);
    // Rebuilding sized buckets does nothing.
    registry->RebuildBuckets();
    // The reference was taken before the rebuild, so reading it again also depends on the bucket
    // storage not having moved.
    EXPECT_EQ(std::count(bucket.begin(), bucket.end(), -1), 1);
}

TEST_F(RegistryLists, AbortActionsReachesEveryCharacterNotOnlyCitizens) {
    MakeTown(16);
    ComponentEntity* target = Make("Yard");
    ComponentEntity* other = Make("Yard");
    CitizenComponent* citizen = AddCitizen();
    ComponentEntity* animal = Make("Animal");
    animal->DispatchOnAddToWorld();
    auto* citizenActions = &citizen->GetOwner()->GetComponent<CharacterComponent>()->actions;
    auto* animalActions = &animal->GetComponent<CharacterComponent>()->actions;
    // The entry at the bottom aims elsewhere and only the one above it aims at the target, so an
    // empty stack afterwards proves that unrelated entries go too.
    citizenActions->Push(std::make_unique<AimedAt>(other));
    citizenActions->Push(std::make_unique<AimedAt>(target));
    animalActions->Push(std::make_unique<AimedAt>(target));
    ComponentEntity* bystander = Make("Animal");
    bystander->DispatchOnAddToWorld();
    auto* bystanderActions = &bystander->GetComponent<CharacterComponent>()->actions;
    bystanderActions->Push(std::make_unique<AimedAt>(other));

    registry->AbortActionsOn(target);
    EXPECT_TRUE(citizenActions->IsEmpty());   // the whole stack goes
    EXPECT_TRUE(animalActions->IsEmpty());
    EXPECT_EQ(bystanderActions->GetCount(), 1);
    // Aborting empties stacks but leaves the characters registered: one citizen and two animals.
    EXPECT_EQ(registry->CountCharacters(), 3);
    EXPECT_EQ(registry->CountCitizens(), 1);
}

TEST_F(RegistryLists, AbortActionsAsksTheCharactersInTheOrderTheyJoined) {
    MakeTown(16);
    ComponentEntity* target = Make("Yard");
    std::vector<std::string> cancelled;
    std::vector<CharacterComponent*> characters;
    for (const char* name : {"a", "b", "c", "d"}) {
        ComponentEntity* animal = Make("Animal");
        animal->DispatchOnAddToWorld();
        characters.push_back(animal->GetComponent<CharacterComponent>());
        characters.back()->actions.Push(std::make_unique<AimedAt>(target, &cancelled, name));
    }
    // "a" joins again (as a load's rebuild does) and goes last; "d" leaves the town.
    registry->RemoveCharacter(characters[0]);
    // The order goes from a, b, c, d to b, c, d, a, and to b, c, a once d has left.
    registry->AddCharacter(characters[0]);
    registry->RemoveCharacter(characters[3]);
    registry->AbortActionsOn(target);
    EXPECT_EQ(cancelled, (std::vector<std::string>{"b", "c", "a"}));
    // A character that is no longer registered is not asked, even though its action still aims at
    // the target.
    EXPECT_FALSE(characters[3]->actions.IsEmpty());
    // This action still points at the local list of cancelled names, so it is dropped before that
    // list goes out of scope.
    characters[3]->actions.Clear();
}

TEST_F(RegistryLists, AStackFilledBeforeItsCharacterJoinsIsFiledWhenItJoins) {
    // As a loaded stack is: read with no town to tell, then joined.
    MakeTown(16);
    ComponentEntity* target = Make("Yard");
    ComponentEntity* animal = Make("Animal");
    ActionStack& stack = animal->GetComponent<CharacterComponent>()->actions;
    // With no current services the push cannot reach the registry, so joining has to file what the
    // stack already holds. The services are put back before the join for that reason.
    TownServices::SetCurrent(nullptr);
    stack.Push(std::make_unique<AimedAt>(target));
    TownServices::SetCurrent(&services);
    animal->DispatchOnAddToWorld();
    EXPECT_EQ(registry->CheckIndexes(), std::vector<std::string>{});
    registry->AbortActionsOn(target);
    EXPECT_TRUE(stack.IsEmpty());
}

TEST_F(RegistryLists, AbortActionsClearsExactlyTheStacksWhoseHeadsReferToTheEntity) {
    // Stacks pushed and popped at random over a few targets: the aimed-at index files every
    // head, lists pruned along the way lose nothing, and an abort clears the same stacks as a
    // walk over every character would.
    MakeTown(16);
    std::vector<ComponentEntity*> targets;
    for (int32 i = 0; i < 3; ++i) targets.push_back(Make("Yard"));
    std::vector<ActionStack*> stacks;
    for (int32 i = 0; i < 12; ++i) {
        ComponentEntity* animal = Make("Animal");
        animal->DispatchOnAddToWorld();
        stacks.push_back(&animal->GetComponent<CharacterComponent>()->actions);
    }
    System::Random draw;
    // A fixed seed makes the rounds repeat exactly, so a round number in a failure message can be
    // reproduced.
    draw.Seed(11);
    const System::Time step = System::Time::FromSeconds(1.0 / 60.0);
    int32 aborts = 0;
    for (int32 round = 0; round < 600; ++round) {
        ActionStack& stack = *stacks[size_t(draw.Rand(int32(stacks.size())))];
        // Draws 0 to 5 push and 6 to 8 finish the top action. A 9 aborts, and so does a 6 to 8
        // that meets an empty stack.
        const int32 what = draw.Rand(10);
        if (what < 6) {
            stack.Push(std::make_unique<AimedAt>(targets[size_t(draw.Rand(int32(targets.size())))]));
        } else if (what < 9 && !stack.IsEmpty()) {
            // The cast holds because nothing but AimedAt is pushed onto these stacks. Setting the
            // flag lets the next update end the action and take it off.
            static_cast<AimedAt*>(stack.GetTopGroup())->finish = true;
            stack.Update(step);
        } else {
            const ComponentEntity* target = targets[size_t(draw.Rand(int32(targets.size())))];
            // Worked out before the abort, while the entries still exist: a stack with any entry
            // referring to the target must drop to 0, and the others must keep their count.
            std::vector<int32> expected;
            for (const ActionStack* s : stacks) {
                bool refers = false;
                for (int32 i = 0; i < s->GetCount(); ++i) refers = refers || s->GetEntry(i)->RefersTo(target);
                expected.push_back(refers ? 0 : s->GetCount());
            }
            registry->AbortActionsOn(target);
            for (size_t i = 0; i < stacks.size(); ++i) EXPECT_EQ(stacks[i]->GetCount(), expected[i]) << "round " << round;
            ++aborts;
        }
        // Checked after every round, so an index that goes wrong is caught at the step that broke
        // it and not at some later abort.
        ASSERT_EQ(registry->CheckIndexes(), std::vector<std::string>{}) << "round " << round;
    }
    // About 60 of the 600 rounds draw a 9, so the bound fails only if the abort branch has hardly
    // been exercised.
    EXPECT_GT(aborts, 30);
    for (ActionStack* s : stacks) s->Clear();
}

TEST_F(RegistryLists, AccessCellIsTheDoorElseTheFootprintCentreElseNone) {
    MakeTown(64);
    ComponentEntity* yard = Place("Yard", 10, 20, 3, 2);
    // The yard has a door point, which lies two rows above its corner cell (10, 20).
    EXPECT_EQ(GetEntityAccessCell(*yard), Cell(10, 18));
    ComponentEntity* field = Place("Field", 10, 20, 3, 2);
    // Without a door the centre is used: 10 + 3 / 2 = 11 and 20 + 2 / 2 = 21, in whole numbers.
    EXPECT_EQ(GetEntityAccessCell(*field), Cell(11, 21));
    ComponentEntity* citizen = Make("Citizen");
    EXPECT_EQ(GetEntityAccessCell(*citizen), -1);
    Math::Vector3 point;
    // The second argument is optional and receives the position that belongs to the returned cell.
    EXPECT_EQ(GetEntityAccessCell(*yard, &point), Cell(10, 18));
    EXPECT_EQ(point.x, CellCentre(10, 18).x);
}

// ---------------------------------------------------------------- nearest water

namespace {

struct NearestCase {
    const char* name;
    int32 size;
    uint64 seed;
};

class NearestWater : public TownTest::Town, public ::testing::WithParamInterface<NearestCase> {};

}  // namespace

// The expected answer comes from trying every land and water pair, so a bucket that the search
// skips wrongly shows up as a missed or dearer shore.
TEST_P(NearestWater, FindsTheCheapestShoreAsABruteForceSearchDoes) {
    const NearestCase& p = GetParam();
    System::Random layout(p.seed);
    std::vector<std::string> picture(size_t(p.size), std::string(size_t(p.size), '.'));
    // A few ponds and streams.
    for (int32 k = 0; k < 6; ++k) {
        // Each declarator is evaluated in full before the next, so these draws keep their order on
        // every compiler.
        const int32 c = layout.Rand(p.size), r = layout.Rand(p.size), w = 1 + layout.Rand(6), h = 1 + layout.Rand(6);
        // Ponds are cut off at the map's edge: on a side of 64, one starting at column 62 with
        // width 6 fills only columns 62 and 63.
        for (int32 y = r; y < std::min(p.size, r + h); ++y)
            for (int32 x = c; x < std::min(p.size, c + w); ++x) picture[size_t(y)][size_t(x)] = '~';
    }
    MakeTownFrom(picture);
    Map& map = *world->map;
    // With no shore at all both searches would agree on finding nothing, and the comparison would
    // prove nothing.
    ASSERT_GT(registry->CountWaterPairs(), 0);
    int32 checked = 0;
    for (int32 q = 0; q < 60; ++q) {
        // Drawn one at a time: the order of a call's arguments differs between compilers.
        const int32 row = layout.Rand(p.size);
        const int32 from = Cell(layout.Rand(p.size), row);
        if (!IsWalkableType(map.GetCellType(from))) continue;
        const int32 radius = 4 + layout.Rand(p.size);
        // Starting from the radius makes the limit exclusive: a shore that costs exactly the
        // radius does not count as found.
        int32 best = radius;
        for (int32 i = 0; i < registry->CountWaterPairs(); ++i) {
            const int32 land = registry->GetWaterPair(i).landCell;
            // Land that cannot be reached from the start is left out, so it cannot set the
            // expected cost.
            if (!map.AreConnected(0xE07, from, land)) continue;
            best = std::min(best, map.TravelCost(from, land));
        }
        Math::Vector3 stand, water;
        const bool found = registry->FindNearest(from, radius, stand, water);
        ASSERT_EQ(found, best < radius) << "from " << from << " radius " << radius;
        if (found) {
            // Costs are compared and not cells, since several shores may be equally cheap and
            // either search may settle on a different one.
            EXPECT_EQ(map.TravelCost(from, map.CellIndexAt(stand)), best) << "from " << from;
            ++checked;
        }
    }
    EXPECT_GT(checked, 5);
}

// A side of 64 divides evenly into 8 buckets, while 100 needs 13, the last of them only 4 cells
// wide.
INSTANTIATE_TEST_SUITE_P(Layouts, NearestWater,
                         ::testing::Values(NearestCase{"side64", 64, 1}, NearestCase{"side64b", 64, 7},
                                           NearestCase{"side100", 100, 3}, NearestCase{"side100b", 100, 11}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegistryLists, NearestWaterAcrossABucketBorder) {
    // The only shore lies one diagonal step across a bucket corner, with the radius just above its
    // travel cost: the corner bucket is one cell away by its nearest edge and must be searched.
    std::vector<std::string> picture(32, std::string(32, '.'));
    picture[9][9] = '~';
    MakeTownFrom(picture);
    // The start is the last cell of bucket (0, 0) and the shore is the first cell of bucket (1,
    // 1).
    const int32 from = Cell(7, 7), shore = Cell(8, 8);
    const int32 radius = world->map->TravelCost(from, shore) + 1;
    Math::Vector3 stand, water;
    ASSERT_TRUE(registry->FindNearest(from, radius, stand, water)) << "radius " << radius;
    EXPECT_EQ(world->map->CellIndexAt(stand), shore);
    EXPECT_EQ(world->map->CellIndexAt(water), Cell(9, 9));
    // Here the radius equals the travel cost, which is already too small because the cost must lie
    // below it.
    EXPECT_FALSE(registry->FindNearest(from, radius - 1, stand, water));
    EXPECT_FALSE(registry->FindNearest(from, 0, stand, water));
}

TEST_F(RegistryLists, NonMultipleOfEightSidesHaveBucketsForTheLastBand) {
    std::vector<std::string> picture(20, std::string(20, '.'));
    picture[19][19] = '~';
    MakeTownFrom(picture);
    // 20 / 8 is rounded up to 3 bands a side, hence 9 buckets. Rounding down would give 4 and
    // leave cells 16 to 19 without a bucket.
    EXPECT_EQ(registry->CountBuckets(), 9);
    Math::Vector3 stand, water;
    // Both the start and the water lie in that last, partial band, so the search has to work
    // inside it.
    ASSERT_TRUE(registry->FindNearest(Cell(17, 17), 10, stand, water));
    EXPECT_EQ(world->map->CellIndexAt(water), Cell(19, 19));
}
