/*
 * Drives the actions for felling, harvesting, planting, butchering and hunting against a recorder
 * that takes the place of the plants, animals and hunting spots. The actions reach it through the
 * current ActionWorld, so a test sets the recorder's answers, starts or updates an action, then
 * compares the result with the recorder's log and its set of targeted animals. The log keeps
 * growing, so a test that checks several actions clears it between them. Hunts run on a
 * character's own action stack, while the other tests call the actions directly.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/citizen/CharacterComponent.h"
#include "game/citizen/actions/ActionWorld.h"
#include "game/citizen/actions/NatureActions.h"
#include "game/citizen/actions/WorkActions.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/town/TownTestSupport.h"
#include "game/world/SpatialTree.h"
#include "io/Serializer.h"

namespace {

// What hunters look for: a marker on the wild animals of these tests.
class WildMarker : public Component {
    OBJECT_TYPE(WildMarker)
};

class WildMarkerDescription : public Description {
    OBJECT_RESOURCE_TYPE(WildMarkerDescription)
public:
    int32 GetFileVersion() const override { return 1; }
    // The marker has no data, so nothing is read or written here and the result only reflects the
    // state of the serializer.
    bool Serialize(IO::Stream& stream) override {
        IO::Serializer s(stream, 0);
        return !s.HasFailed();
    }
    Object::Type GetComponentType() const override { return WildMarker::GetStaticType(); }
};

}  // namespace

OBJECT_REGISTER(WildMarker, "Component");
OBJECT_REGISTER(WildMarkerDescription, "Description");

namespace {

// Plants, animals and hunting spots as the actions reach them, recorded.
class RecordingNature : public ActionNeighbours {
public:
    void StartFalling(ComponentEntity&, int32 animation) override { log.push_back("fall " + std::to_string(animation)); }
    void HarvestResource(ComponentEntity&, CitizenComponent* worker, bool autoPickup) override {
        // The optional words let one string check both arguments: a worker with autoPickup gives
        // "harvest by worker auto", neither gives plain "harvest".
        log.push_back(std::string("harvest") + (worker ? " by worker" : "") + (autoPickup ? " auto" : ""));
    }
    void SetResourceClaim(ComponentEntity&, bool claimed) override { log.push_back(claimed ? "claim" : "unclaim"); }
    ComponentEntity* PlantResource(const ComponentDescription*, int32 cell) override {
        log.push_back("plant " + std::to_string(cell));
        return planted;
    }
    // Targeting is kept as a set rather than logged, because the actions must be able to read back
    // what a test or an earlier action has marked.
    bool IsAnimalTargeted(const ComponentEntity& animal) override { return targeted.count(&animal) != 0; }
    void SetAnimalTargeted(ComponentEntity& animal, bool on) override {
        if (on) targeted.insert(&animal);
        else targeted.erase(&animal);
    }
    bool IsHuntReady(const ComponentEntity&) override { return ready; }
    void ResetHunt(ComponentEntity&) override { log.push_back("reset hunt"); }
    void MoveHerdAway(ComponentEntity&) override { log.push_back("herd moves"); }
    // Hunts look for animals by component type id, so answering with the marker's id makes its
    // carriers the prey.
    int32 GetWildAnimalType() override { return int32(WildMarker::GetStaticType().GetId()); }

    std::vector<std::string> log;
    std::set<const ComponentEntity*> targeted;
    // What PlantResource hands back; null plays a resource that could not be made.
    ComponentEntity* planted = nullptr;
    bool ready = true;
};

class Nature : public TownTest::Town {
protected:
    void SetUp() override {
        TownTest::Town::SetUp();
        // The town has to exist before the lines below, which copy raw pointers to its map and
        // registry into the action world.
        MakeTown(64);
        spatial = std::make_unique<SpatialTree>(64.0f, CharacterComponent::GetSpatialCharacters());
        aw.map = world->map.get();
        aw.registry = registry.get();
        aw.random = &random;
        aw.spatial = spatial.get();
        aw.neighbours = &nature;
        ActionWorld::SetCurrent(&aw);
    }
    void TearDown() override {
        // The town goes first, while the action world is still current, so anything that reaches
        // for it during the teardown still finds it.
        TownTest::Town::TearDown();
        ActionWorld::SetCurrent(nullptr);
    }
    // A character of the template standing at the point, in the world.
    ComponentEntity* Stand(const char* file, const Math::Vector3& at) {
        ComponentDescription* templ = Load<ComponentDescription>(file);
        EXPECT_NE(templ, nullptr) << Errors();
        auto* e = new ComponentEntity(templ);
        entities.push_back(e);
        // The position is set before the entity enters the world, so components that react to
        // entering already see it in its final place.
        e->GetComponent<ModelComponent>()->transform = Math::Transform::FromTranslation(at);
        e->DispatchOnAddToWorld();
        return e;
    }

    std::unique_ptr<SpatialTree> spatial;
    ActionWorld aw;
    RecordingNature nature;
};

const System::Time Step = System::Time::FromSeconds(1.0 / 60.0);

}  // namespace

TEST_F(Nature, FallHarvestAndAnimalRemovalSteps) {
    // Any entity will do as the tree, since the recorder ignores which one it is told to fell or
    // harvest.
    ComponentEntity* tree = Make("House");
    ComponentEntity* hunter = Stand("citizen/DecidingCitizen.rsc", CellCentre(10, 10));
    CitizenComponent* worker = hunter->GetComponent<CitizenComponent>();
    ActionStack stack;
    struct Row {
        const char* name;
        std::unique_ptr<Action> action;
        int32 start;
        std::vector<std::string> log;
    };
    // Filled with push_back because a Row holds a unique_ptr, which cannot be copied out of an
    // initializer list.
    std::vector<Row> rows;
    // The last argument decides whether the fall holds up its chain: with true Start answers
    // Running, with false it answers Finished straight away.
    rows.push_back({"fall and wait", std::make_unique<AnimateNaturalResource>(tree, 0, true), ActionResult::Running, {"fall 0"}});
    rows.push_back({"fall and go on", std::make_unique<AnimateNaturalResource>(tree, 1, false), ActionResult::Finished, {"fall 1"}});
    rows.push_back({"harvest", std::make_unique<RemoveNaturalResource>(tree, worker, true), ActionResult::Finished,
                    {"harvest by worker auto"}});
    for (Row& r : rows) {
        nature.log.clear();
        EXPECT_EQ(r.action->Start(stack), r.start) << r.name;
        EXPECT_EQ(nature.log, r.log) << r.name;
        EXPECT_TRUE(r.action->RefersTo(tree)) << r.name;
    }
    // The waiting fall ends as soon as the model no longer animates (this one has none).
    EXPECT_EQ(rows[0].action->Update(stack, Step), ActionResult::Finished);

    // A cancelled harvest or butchering frees what its chain had claimed.
    nature.log.clear();
    // Never started, so the "unclaim" below can only come from Cancel. The action is given the
    // worker component, yet RefersTo must also recognise the entity that owns it.
    RemoveNaturalResource harvest(tree, worker, false);
    harvest.Cancel();
    EXPECT_EQ(nature.log, (std::vector<std::string>{"unclaim"}));
    EXPECT_TRUE(harvest.RefersTo(hunter));
    // Marked by hand, as the chain before the butchering would have left it; Cancel has to take
    // the mark off again.
    nature.SetAnimalTargeted(*tree, true);
    RemoveAnimal butcher(tree);
    butcher.Cancel();
    EXPECT_FALSE(nature.IsAnimalTargeted(*tree));
}

TEST_F(Nature, PlantingNeedsAFreeCellOfItsOwnSite) {
    ComponentEntity* field = Make("House");
    ComponentEntity* other = Make("House");
    ComponentEntity* crop = Make("House");
    ComponentDescription* cropType = Template("House");
    Map& map = *world->map;
    struct Row {
        const char* name;
        // Brings the cell into the row's state. The lambdas capture nothing, which is what lets
        // them convert to a plain function pointer.
        void (*prepare)(Map&, int32 cell, ComponentEntity* field, ComponentEntity* other);
        bool plants;
        int32 result;
    };
    // The first row is the only one that may plant. The second and fourth start from the same
    // field cell and spoil one condition, and the third gives the cell to another site.
    const Row rows[] = {
        {"free cell of the field", [](Map& m, int32 c, ComponentEntity* f, ComponentEntity*) { m.SetStructure(c, f); }, true,
         ActionResult::Finished},
        {"something lies there", [](Map& m, int32 c, ComponentEntity* f, ComponentEntity* o) {
             m.SetStructure(c, f);
             m.SetGroundEntity(c, o);
         }, false, ActionResult::Failed},
        {"another site's cell", [](Map& m, int32 c, ComponentEntity*, ComponentEntity* o) { m.SetStructure(c, o); }, false,
         ActionResult::Failed},
        {"a road reached it", [](Map& m, int32 c, ComponentEntity* f, ComponentEntity*) {
             m.SetStructure(c, f);
             m.SetCellType(c, CellType::Road0);
         }, false, ActionResult::Failed},
    };
    int32 column = 5;
    ActionStack stack;
    for (const Row& r : rows) {
        // Each row gets a column of its own, 5 to 8, so the structure or road left by one row
        // cannot affect the next.
        const int32 cell = Cell(column++, 5);
        r.prepare(map, cell, field, other);
        nature.log.clear();
        // The recorder is ready to deliver a crop in every row, so a failure must come from the
        // state of the cell.
        nature.planted = crop;
        CreateNaturalResource plant(cropType, field, cell);
        EXPECT_EQ(plant.Start(stack), r.result) << r.name;
        // PlantResource is what would write to the log here, so an empty log shows that a refused
        // planting never asked for the resource.
        EXPECT_EQ(!nature.log.empty(), r.plants) << r.name;
        EXPECT_TRUE(plant.RefersTo(field));
        map.SetGroundEntity(cell, nullptr);
    }
    // The resource could not be made: failed too.
    const int32 cell = Cell(20, 5);
    // The cell is as good as in the first row; only the null from PlantResource is left to make
    // the start fail.
    map.SetStructure(cell, field);
    nature.planted = nullptr;
    CreateNaturalResource plant(cropType, field, cell);
    EXPECT_EQ(plant.Start(stack), ActionResult::Failed);
}

struct HuntCase {
    const char* name;
    std::vector<float> preyDistances;   // along x from the hunter
    // Runs parallel to preyDistances and is indexed with it, so both need the same length.
    std::vector<bool> preyTargeted;
    bool ready;
    bool fenced;                        // the nearest prey's cell is walled off
    int32 killed;                       // index of the prey taken, -1 none
};

class Hunts : public Nature, public ::testing::WithParamInterface<HuntCase> {};

TEST_P(Hunts, TheLookOutTakesTheNearestFreeAnimalInReach) {
    const HuntCase& c = GetParam();
    const Math::Vector3 at = CellCentre(30, 30);
    ComponentEntity* hunterEntity = Stand("citizen/DecidingCitizen.rsc", at);
    CitizenComponent* hunter = hunterEntity->GetComponent<CitizenComponent>();
    ComponentEntity* spot = Make("House");
    std::vector<ComponentEntity*> prey;
    for (size_t i = 0; i < c.preyDistances.size(); ++i) {
        prey.push_back(Stand("citizen/WildAnimal.rsc", at + Math::Vector3(c.preyDistances[i], 0.0f, 0.0f)));
        if (c.preyTargeted[i]) nature.SetAnimalTargeted(*prey.back(), true);
    }
    // The fence goes round prey[0], so a fenced case has to list that animal first.
    if (c.fenced) {
        const int32 preyCell = world->map->CellIndexAt(prey[0]->GetComponent<ModelComponent>()->transform.GetTranslation());
        // Cell indices run along a row of 64 cells: index 1953 is column 33 (1953 % 64) in row 30
        // (1953 / 64).
        const int32 col = preyCell % 64, row = preyCell / 64;
        for (int32 dc = -1; dc <= 1; ++dc)
            for (int32 dr = -1; dr <= 1; ++dr)
                if (dc || dr) world->map->SetCellType(Cell(col + dc, row + dr), CellType::Blocked);
    }
    nature.ready = c.ready;
    // Some cases mark prey beforehand, so a hunt that takes nothing is compared with this copy and
    // not with an empty set.
    const std::set<const ComponentEntity*> targetedBefore = nature.targeted;

    ActionStack& stack = hunterEntity->GetComponent<CharacterComponent>()->actions;
    // LinkToTop needs a group to link to, so a short action is pushed first and the hunt becomes
    // its next in the same group. The pointer to the hunt is then fetched from the stack, which
    // owns it by now.
    stack.Push(std::make_unique<PlayAnimation>(hunterEntity, 0, 30.0f));
    stack.LinkToTop(std::make_unique<HuntAnimal>(hunter, spot));
    auto* hunt = static_cast<HuntAnimal*>(stack.GetTopGroup()->GetNext());
    // One update and one slow update are all the hunt gets, so its choice has to be made by then.
    stack.Update(Step);
    stack.SlowUpdate(System::Time::FromSeconds(1.0));

    EXPECT_EQ(hunt->IsDone(), c.killed >= 0) << c.name;
    if (c.killed >= 0) {
        EXPECT_GT(stack.GetCount(), 1) << c.name;   // the butchering covers the hunt
        EXPECT_TRUE(nature.IsAnimalTargeted(*prey[size_t(c.killed)])) << c.name;
        // The vector comparison fixes the order too: the herd moves off before the hunt is reset.
        EXPECT_EQ(nature.log, (std::vector<std::string>{"herd moves", "reset hunt"})) << c.name;
        // When the butchering is over the hunt group starts again and ends at once.
        EXPECT_EQ(hunt->Start(stack), ActionResult::Finished) << c.name;
    } else {
        // Without a kill nothing is stacked on top of the hunt, no further animal is marked and
        // the spot is left alone.
        EXPECT_EQ(stack.GetCount(), 1) << c.name;
        EXPECT_EQ(nature.targeted, targetedBefore) << c.name;
        EXPECT_TRUE(nature.log.empty()) << c.name;
    }
    EXPECT_TRUE(hunt->RefersTo(spot));
    EXPECT_TRUE(hunt->RefersTo(hunterEntity));
    // Destroys the hunt while its spot, the recorder and the action world still exist; the hunt
    // pointer is dead from here on.
    stack.Clear();
}

// 7.9 and 8.1 bracket a reach of 8. With prey at 6 and 3 the second is taken, so list order does
// not matter. With a taken animal at 2 and a free one at 5 the hunt takes nothing: it does not
// fall back to the next animal, even one within reach.
INSTANTIATE_TEST_SUITE_P(Cases, Hunts,
    ::testing::Values(HuntCase{"within reach", {7.9f}, {false}, true, false, 0},
                      HuntCase{"just out of reach", {8.1f}, {false}, true, false, -1},
                      HuntCase{"the nearer of two", {6.0f, 3.0f}, {false, false}, true, false, 1},
                      HuntCase{"nearest already taken", {2.0f, 5.0f}, {true, false}, true, false, -1},
                      HuntCase{"spot not ready", {3.0f}, {false}, false, false, -1},
                      HuntCase{"prey walled off", {3.0f}, {false}, true, true, -1}),
    [](const ::testing::TestParamInfo<HuntCase>& info) {
        std::string n = info.param.name;
        // GoogleTest accepts only letters, digits and underscores in these names, so "within
        // reach" becomes "within_reach". A case name with other punctuation needs its character
        // added here.
        for (char& ch : n) if (ch == ' ' || ch == '\'') ch = '_';
        return n;
    });
