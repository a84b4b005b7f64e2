// Walking on a real map with the real pathfinding workers: around water, further than one leg,
// and two walkers crowding each other.
#include <bit>
#include <functional>

#include "ChainTown.h"
#include "game/citizen/CharacterComponent.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/citizen/actions/MoveTo.h"
#include "game/citizen/actions/ActionLimits.h"
#include "game/world/MapLimits.h"
#include "game/world/MapTypes.h"
#include "game/world/PathfindThread.h"
#include "game/world/SpatialTree.h"
#include "graphics/MeshInstance.h"

namespace {

// A member that counts its steps.
class CountingLookout : public Action {
    OBJECT_TYPE(CountingLookout)
public:
    int32 Start(ActionStack&) override { return ActionResult::Running; }
    int32 Update(ActionStack&, const System::Time&) override {
        ++steps;
        return steps == finishAfter ? ActionResult::Finished : ActionResult::Running;
    }
    int32 steps = 0;
    int32 finishAfter = -1;
};

class Walking : public ChainTest::Town {
protected:
    // Replaces the chain tests' small town with one drawn from the picture.
    void Use(const std::vector<std::string>& picture) {
        MakeTownFrom(picture);
        actionWorld.map = world->map.get();
        actionWorld.registry = registry.get();
        tree = std::make_unique<SpatialTree>(float(picture.size()), CharacterComponent::GetSpatialCharacters());
        actionWorld.spatial = tree.get();
        world->map->StartPathfinder();
    }
    MoveTo* Send(CitizenComponent& c, Math::Vector3 target) {
        WalkOrder order;
        order.target = target;
        order.speedFactor = 1.0f;
        return static_cast<MoveTo*>(Stack(c).Push(std::make_unique<MoveTo>(Character(c), order)));
    }
    static CharacterComponent* Character(CitizenComponent& c) { return c.GetOwner()->GetComponent<CharacterComponent>(); }
    // One step of a walker alone, routes first.
    void StepAlone(CitizenComponent& walker) {
        world->map->PublishRoutes(Step());
        walker.GetOwner()->DispatchUpdate(Step());
    }
    // A walker sent across open ground, stepped until its walk skips its steps inside a cell.
    CitizenComponent* CruisingWalker() {
        Use(std::vector<std::string>(24, std::string(24, '.')));
        CitizenComponent* walker = MakeWalker(3, 3);
        Send(*walker, CellCentre(17, 3));
        for (int32 n = 0; n < MapLimits::RouteLatencySteps + 5 && !Character(*walker)->GetCruisingWalk(); ++n) StepAlone(*walker);
        return walker;
    }
    // Steps the walkers as the game does (routes first, every component, the walk's slow update
    // every 30th step: the citizen's own life stays out of it) until all have arrived; records every cell a walker stood on. The steps taken.
    int32 Step(const std::vector<CitizenComponent*>& walkers, int32 maxSteps, std::vector<int32>* cells = nullptr) {
        const System::Time step = System::Time::FromSeconds(1.0 / 60.0);
        int32 n = 0;
        for (; n < maxSteps; ++n) {
            bool walking = false;
            world->map->PublishRoutes(step);
            for (CitizenComponent* c : walkers) {
                if (Stack(*c).IsEmpty()) continue;
                walking = true;
                c->GetOwner()->DispatchUpdate(step);
                if (n % 30 == 0) Character(*c)->SlowUpdate(step * 30);
                if (cells) cells->push_back(world->map->CellIndexAt(Where(*c)));
            }
            if (!walking) break;
        }
        return n;
    }
    // A carrier whose walk moves it (one unit a second; half that when crowded).
    CitizenComponent* MakeWalker(int32 column, int32 row) {
        auto* templ = Load<ComponentDescription>("citizen/Walker.rsc");
        EXPECT_NE(templ, nullptr) << Errors();
        auto* e = new ComponentEntity(templ);
        entities.push_back(e);
        e->GetComponent<ModelComponent>()->transform = Math::Transform::FromTranslation(CellCentre(column, row));
        e->DispatchOnAddToWorld();
        auto* citizen = e->GetComponent<CitizenComponent>();
        carriers.push_back(citizen);
        return citizen;
    }
    // A walker's entity stepped by the manager, as the running game steps it.
    ComponentEntity* AddWalkerEntity(int32 column, int32 row) {
        auto* templ = Load<ComponentDescription>("citizen/Walker.rsc");
        if (!templ) return nullptr;
        auto* e = new ComponentEntity(templ);
        e->GetComponent<ModelComponent>()->transform = Math::Transform::FromTranslation(CellCentre(column, row));
        manager->Add(e, EntityLimits::NoGroup);
        return e;
    }
    // A lone walker on open ground, stepped by the manager; over a ground that counts its changes
    // when asked.
    ComponentEntity* LoneWalker(bool groundCounts) {
        Use(std::vector<std::string>(24, std::string(24, '.')));
        world->ground->notesChanges = groundCounts;
        return AddWalkerEntity(6, 6);
    }
    static System::Time Step() { return System::Time::FromSeconds(1.0 / 60.0); }
    void Run(int32 steps) {
        for (int32 i = 0; i < steps; ++i) manager->Update(Step());
    }
    std::unique_ptr<SpatialTree> tree;
};

float Ground(Math::Vector3 a, Math::Vector3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

OBJECT_REGISTER(CountingLookout, "Action");

TEST_F(Walking, AroundALakeNeverThroughIt) {
    // A lake across the middle with land round its northern and southern ends.
    std::vector<std::string> picture(40, std::string(40, '.'));
    for (int32 r = 6; r < 34; ++r)
        for (int32 c = 16; c < 24; ++c) picture[size_t(r)][size_t(c)] = '~';
    Use(picture);
    CitizenComponent* walker = MakeWalker(6, 20);
    const Math::Vector3 target = CellCentre(33, 20);
    Send(*walker, target);
    std::vector<int32> cells;
    const int32 steps = Step({walker}, 20000, &cells);
    EXPECT_TRUE(Stack(*walker).IsEmpty()) << "still walking after " << steps << " steps";
    EXPECT_LT(Ground(Where(*walker), target), 0.5f);
    // Turns may clip a corner of the shore; the lake itself is never crossed.
    for (int32 cell : cells) {
        const int32 column = cell % 40, row = cell / 40;
        ASSERT_FALSE(column > 16 && column < 23 && row > 6 && row < 33) << column << "," << row;
    }
    // Round an end of the lake: the walk reached row 5 or below, or row 34 or above.
    bool rounded = false;
    for (int32 cell : cells) rounded |= cell / 40 <= 5 || cell / 40 >= 34;
    EXPECT_TRUE(rounded);
}

TEST_F(Walking, FurtherThanOneLegInLegs) {
    Use(std::vector<std::string>(300, std::string(300, '.')));
    CitizenComponent* walker = MakeWalker(4, 150);
    const Math::Vector3 target = CellCentre(296, 150);
    MoveTo* walk = Send(*walker, target);
    // The first leg is a full one: the route is longer than a leg holds.
    Step({walker}, MapLimits::RouteLatencySteps + 2);
    ASSERT_FALSE(walk->IsWaitingForRoute());
    EXPECT_EQ(walk->GetPathSize(), ActionLimits::RouteLegCells);
    const int32 steps = Step({walker}, 200000);
    EXPECT_TRUE(Stack(*walker).IsEmpty()) << "still walking after " << steps << " steps";
    EXPECT_LT(Ground(Where(*walker), target), 0.5f);
    // Every leg gave its slot back.
    EXPECT_EQ(world->map->GetPathfinder()->CountLiveSlots(), 0);
}

TEST_F(Walking, CrowdingSlowsExactlyOneOfTwo) {
    Use(std::vector<std::string>(48, std::string(48, '.')));
    CitizenComponent* first = MakeWalker(4, 20);
    CitizenComponent* second = MakeWalker(4, 20);
    Send(*first, CellCentre(44, 20));
    Send(*second, CellCentre(44, 20));
    // Side by side and the same way, the one made first gives way and the other keeps its pace
    // until they are a crowd's width apart; then both walk on at full speed.
    float slowest[2] = {1.0f, 1.0f};
    for (int32 k = 0; k < 20; ++k) {
        Step({first, second}, 30);
        slowest[0] = std::min(slowest[0], Character(*first)->speed);
        slowest[1] = std::min(slowest[1], Character(*second)->speed);
    }
    EXPECT_FLOAT_EQ(slowest[0], 0.5f);
    EXPECT_FLOAT_EQ(slowest[1], 1.0f);
    EXPECT_GT(Where(*second).x - Where(*first).x, ActionLimits::CrowdDistance);
    EXPECT_FLOAT_EQ(Character(*first)->speed, Character(*second)->speed);
    Step({first, second}, 20000);
    EXPECT_TRUE(Stack(*first).IsEmpty());
    EXPECT_TRUE(Stack(*second).IsEmpty());
}

TEST_F(Walking, OneStandingStillStaysPutUntilMovedOrTurned) {
    Use(std::vector<std::string>(24, std::string(24, '.')));
    CitizenComponent* walker = MakeWalker(6, 6);
    CharacterComponent* character = Character(*walker);
    ModelComponent* model = character->GetModel();
    const System::Time step = System::Time::FromSeconds(1.0 / 60.0);
    auto run = [&](int32 steps) {
        for (int32 i = 0; i < steps; ++i) walker->GetOwner()->DispatchUpdate(step);
    };
    character->targetHeading = 30.0f;
    run(120);
    const Math::Vector3 settled = Where(*walker);
    const float heading = model->yaw;
    run(60);
    EXPECT_EQ(Where(*walker), settled);
    EXPECT_EQ(model->yaw, heading);
    // Settled, it rests: no step reaches it until something wakes it.
    EXPECT_TRUE(walker->GetOwner()->IsResting(character));

    // Set down elsewhere by something else (which wakes it, as a direct write must): the next step
    // takes it up there (the index finds it).
    model->transform = Math::Transform::FromTranslation(CellCentre(16, 16));
    character->Wake();
    run(1);
    EXPECT_EQ(tree->FindNearestInBox(CellCentre(16, 16), Math::Vector3(1, 1, 1), 0, nullptr), character);
    EXPECT_EQ(tree->FindNearestInBox(settled, Math::Vector3(1, 1, 1), 0, nullptr), nullptr);

    // A new heading turns it as before, and a slow update finds it standing where it was.
    character->targetHeading = -90.0f;
    character->Wake();
    run(120);
    EXPECT_NEAR(model->yaw - character->GetCharacterDescription()->headingOffset, -90.0f, 0.11f);
    const Math::Vector3 there = Where(*walker);
    character->SlowUpdate(step * 30);
    run(1);
    EXPECT_EQ(Where(*walker), there);
}

TEST_F(Walking, RestingOneWakesAtItsSlowUpdateOnlyOffTheGround) {
    ComponentEntity* e = LoneWalker(false);
    ASSERT_NE(e, nullptr) << Errors();
    auto* character = e->GetComponent<CharacterComponent>();
    ModelComponent* model = character->GetModel();
    const System::Time step = Step();
    auto run = [&](int32 steps) { Run(steps); };
    character->targetHeading = 45.0f;
    run(120);
    ASSERT_TRUE(e->IsResting(character));
    const Math::Transform settled = model->transform;

    // On the ground it stood on, its slow update leaves it resting, where it is.
    character->SlowUpdate(step * 30);
    run(2);
    EXPECT_TRUE(e->IsResting(character));
    EXPECT_EQ(model->transform.GetTranslation(), settled.GetTranslation());

    // Lifted off the ground behind its back (nothing woke it): its slow update sees it and the
    // next step sets it down where it was, heading kept, and it rests again.
    Math::Transform lifted = settled;
    lifted.SetTranslation(settled.GetTranslation() + Math::Vector3(0.0f, 0.0f, 2.0f));
    model->transform = lifted;
    run(1);
    EXPECT_EQ(model->transform.GetTranslation().z, lifted.GetTranslation().z);
    character->SlowUpdate(step * 30);
    run(2);
    EXPECT_EQ(model->transform.GetTranslation(), settled.GetTranslation());
    EXPECT_EQ(model->transform.GetAxis(1), settled.GetAxis(1));
    EXPECT_TRUE(e->IsResting(character));
}

// Over a ground that counts its changes, a resting one's slow update looks at the ground only when
// some ground changed since: heights, a path made under it, a floor laid. Nothing else does.
TEST_F(Walking, RestingOneLooksAgainOnlyAfterTheGroundChanged) {
    ComponentEntity* e = LoneWalker(true);
    ASSERT_NE(e, nullptr) << Errors();
    auto* character = e->GetComponent<CharacterComponent>();
    ModelComponent* model = character->GetModel();
    const System::Time step = Step();
    auto run = [&](int32 steps) { Run(steps); };
    const int32 cell = world->map->CellIndexAt(model->transform.GetTranslation());
    world->ground->heights[size_t(cell)] = 0.5f;
    character->targetHeading = 45.0f;
    run(120);
    ASSERT_TRUE(e->IsResting(character));
    ASSERT_EQ(model->transform.GetTranslation().z, 0.5f);

    world->ground->rayDowns = 0;
    for (int32 i = 0; i < 3; ++i) {
        character->SlowUpdate(step * 30);
        run(2);
    }
    EXPECT_EQ(world->ground->rayDowns, 0);
    EXPECT_TRUE(e->IsResting(character));

    // Each change is met at the next slow update; it settles and rests again.
    struct Change {
        const char* what;
        std::function<void()> make;
        float z;
    };
    const Change changes[] = {
        {"heights", [&] { world->ground->heights[size_t(cell)] = 1.5f; GroundChanges::Note(); }, 1.5f},
        {"a path", [&] { world->map->SetCellType(cell, CellType::Path); }, 0.0f},
        {"the path gone", [&] { world->map->SetCellType(cell, CellType::Open); }, 1.5f},
    };
    for (const Change& change : changes) {
        change.make();
        character->SlowUpdate(step * 30);
        run(2);
        EXPECT_EQ(model->transform.GetTranslation().z, change.z) << change.what;
        EXPECT_TRUE(e->IsResting(character)) << change.what;
    }

    // Moved behind its back (nothing woke it, no ground changed): still met.
    Math::Transform lifted = model->transform;
    lifted.SetTranslation(lifted.GetTranslation() + Math::Vector3(0.0f, 0.0f, 2.0f));
    model->transform = lifted;
    character->SlowUpdate(step * 30);
    run(2);
    EXPECT_EQ(model->transform.GetTranslation().z, 1.5f);
}

// A citizen's slow update comes every step: at full speed it owes a look at the ground after each
// one, which only the frame's last step (the one doing the ground work) pays. The steps between
// leave it where it stands, as their pass would; ground that rose under it is met at that last step.
TEST_F(Walking, StandingOneLooksAtTheGroundOnlyAtTheFramesLastStep) {
    ComponentEntity* e = LoneWalker(false);
    ASSERT_NE(e, nullptr) << Errors();
    auto* character = e->GetComponent<CharacterComponent>();
    ModelComponent* model = character->GetModel();
    const System::Time step = Step();
    // A step and the character's slow update after it, as its update group gives it.
    auto stepOnce = [&](bool groundWork) {
        Graphics::MeshInstance::_rootOnlyUpdates = !groundWork;
        manager->Update(step);
        character->SlowUpdate(step);
        Graphics::MeshInstance::_rootOnlyUpdates = false;
    };
    character->targetHeading = 45.0f;
    for (int32 i = 0; i < 200; ++i) stepOnce(i % 10 == 9);
    const Math::Transform settled = model->transform;
    EXPECT_FALSE(e->IsResting(character));

    world->ground->heights[size_t(world->map->CellIndexAt(settled.GetTranslation()))] = 1.5f;
    for (int32 i = 0; i < 9; ++i) stepOnce(false);
    EXPECT_EQ(model->transform.GetTranslation(), settled.GetTranslation());
    stepOnce(true);
    EXPECT_EQ(model->transform.GetTranslation().z, 1.5f);
    EXPECT_EQ(model->transform.GetAxis(1), settled.GetAxis(1));
    EXPECT_FALSE(e->IsResting(character));
}

// At full speed only a frame's last step places the model in full; the steps before it move the
// walker and its heading exactly as full steps would, and that last step leaves the model where
// and as turned as a run of full steps leaves it.
TEST_F(Walking, AWalkStepsTheSameWhenOnlyTheFramesLastStepTurnsTheModel) {
    Use(std::vector<std::string>(24, std::string(24, '.')));
    CitizenComponent* framed = MakeWalker(3, 3);
    CitizenComponent* full = MakeWalker(3, 3);
    // A winding walk: round corners, over cell edges, diagonally.
    const Math::Vector3 target = CellCentre(17, 9) + Math::Vector3(0.21f, -0.33f, 0);
    Send(*framed, target);
    Send(*full, target);
    ModelComponent* a = Character(*framed)->GetModel();
    ModelComponent* b = Character(*full)->GetModel();
    const System::Time step = Step();
    int32 n = 0;
    for (; n < 5000 && !(Stack(*framed).IsEmpty() && Stack(*full).IsEmpty()); ++n) {
        world->map->PublishRoutes(step);
        const bool last = n % 10 == 9;
        Graphics::MeshInstance::_rootOnlyUpdates = !last;
        framed->GetOwner()->DispatchUpdate(step);
        Graphics::MeshInstance::_rootOnlyUpdates = false;
        full->GetOwner()->DispatchUpdate(step);
        ASSERT_EQ(a->yaw, b->yaw) << "step " << n;
        const Math::Vector3 p = a->transform.GetTranslation(), q = b->transform.GetTranslation();
        ASSERT_TRUE(p.x == q.x && p.y == q.y) << "step " << n;
        ASSERT_EQ(a->meshInstance.GetTransform().GetTranslation().x, p.x) << "step " << n;
        if (last) {
            ASSERT_EQ(a->transform, b->transform) << "step " << n;
            ASSERT_EQ(a->meshInstance.GetTransform(), b->meshInstance.GetTransform()) << "step " << n;
        }
    }
    EXPECT_TRUE(Stack(*framed).IsEmpty() && Stack(*full).IsEmpty()) << n;
    EXPECT_LT(Ground(Where(*framed), target), ActionLimits::ArriveDistance);
    EXPECT_GT(n, 600);
}

// While a walk carries a model, its character steps the model's clock at its own turn and the
// model rests; inside a cell the walk's own step is skipped. A walker stepped that way and one
// stepped in full, its model stepping itself, go through a winding walk, the blend into standing
// at its end and the idle after it alike, to the bit, at every step.
TEST_F(Walking, AWalkStepsTheSameWhenItsCharacterStepsTheModelsClockAndSkipsTheWalksStep) {
    Use(std::vector<std::string>(24, std::string(24, '.')));
    CitizenComponent* carried = MakeWalker(3, 3);
    CitizenComponent* own = MakeWalker(3, 3);
    const Math::Vector3 target = CellCentre(17, 9) + Math::Vector3(0.21f, -0.33f, 0);
    Send(*carried, target);
    Send(*own, target);
    ModelComponent* a = Character(*carried)->GetModel();
    ModelComponent* b = Character(*own)->GetModel();
    const System::Time step = Step();
    auto bits = [](float v) { return std::bit_cast<uint32>(v); };
    int32 handedOver = 0, cruising = 0, afterArrival = 0, n = 0;
    for (; n < 5000 && afterArrival < 120; ++n) {
        world->map->PublishRoutes(step);
        Graphics::MeshInstance::_rootOnlyUpdates = n % 10 != 9;
        carried->GetOwner()->DispatchUpdate(step);
        ModelComponent::_ownSteps = CharacterComponent::_fullWalkSteps = true;
        own->GetOwner()->DispatchUpdate(step);
        ModelComponent::_ownSteps = CharacterComponent::_fullWalkSteps = false;
        Graphics::MeshInstance::_rootOnlyUpdates = false;
        handedOver += carried->GetOwner()->IsResting(a) && a->IsHandedOver();
        cruising += Character(*carried)->GetCruisingWalk() != nullptr;
        ASSERT_FALSE(own->GetOwner()->IsResting(b) && b->IsHandedOver()) << "step " << n;
        const Math::Vector3 p = a->transform.GetTranslation(), q = b->transform.GetTranslation();
        ASSERT_TRUE(bits(p.x) == bits(q.x) && bits(p.y) == bits(q.y) && bits(p.z) == bits(q.z)) << "step " << n;
        ASSERT_EQ(bits(a->yaw), bits(b->yaw)) << "step " << n;
        ASSERT_EQ(a->meshInstance.GetAnimationIndex(), b->meshInstance.GetAnimationIndex()) << "step " << n;
        ASSERT_EQ(a->meshInstance.GetAnimationTime(), b->meshInstance.GetAnimationTime()) << "step " << n;
        ASSERT_EQ(bits(a->meshInstance.RootAnimationOffset().y), bits(b->meshInstance.RootAnimationOffset().y)) << "step " << n;
        if (Stack(*carried).IsEmpty() && Stack(*own).IsEmpty()) ++afterArrival;
    }
    ASSERT_EQ(afterArrival, 120) << "still walking after " << n << " steps";
    EXPECT_LT(Ground(Where(*carried), target), ActionLimits::ArriveDistance);
    // The walk was carried (not just stepped the old way twice), and the standing model has its
    // clock back once the walk blended out.
    EXPECT_GT(handedOver, 500);
    EXPECT_GT(cruising, 300);
    EXPECT_FALSE(a->IsHandedOver());
    EXPECT_EQ(a->meshInstance.HasRootMotion(), false);
}

// With index nodes wider than a map cell and not lined up with the cells (some cells straddle two
// nodes), a walk skipping its steps inside a cell leaves the spatial index alone only where that
// keeps it in the node it would have: it crosses from node to node with one stepped in full.
TEST_F(Walking, ASkippingWalkSitsInTheIndexNodeOfAFullOne) {
    Use(std::vector<std::string>(24, std::string(24, '.')));
    tree = std::make_unique<SpatialTree>(500.0f, CharacterComponent::GetSpatialCharacters());
    actionWorld.spatial = tree.get();
    CitizenComponent* skipping = MakeWalker(2, 2);
    CitizenComponent* full = MakeWalker(2, 2);
    const Math::Vector3 target = CellCentre(21, 14) + Math::Vector3(0.21f, -0.33f, 0);
    Send(*skipping, target);
    Send(*full, target);
    const int32 a = Character(*skipping)->GetSpatialHandle(), b = Character(*full)->GetSpatialHandle();
    const System::Time step = Step();
    int32 cruising = 0, nodeChanges = 0, n = 0;
    for (int32 last = tree->GetEntryNode(a); n < 5000 && !(Stack(*skipping).IsEmpty() && Stack(*full).IsEmpty()); ++n) {
        world->map->PublishRoutes(step);
        Graphics::MeshInstance::_rootOnlyUpdates = n % 10 != 9;
        skipping->GetOwner()->DispatchUpdate(step);
        CharacterComponent::_fullWalkSteps = true;
        full->GetOwner()->DispatchUpdate(step);
        CharacterComponent::_fullWalkSteps = false;
        Graphics::MeshInstance::_rootOnlyUpdates = false;
        ASSERT_EQ(Where(*skipping), Where(*full)) << "step " << n;
        ASSERT_EQ(tree->GetEntryNode(a), tree->GetEntryNode(b)) << "step " << n;
        cruising += Character(*skipping)->GetCruisingWalk() != nullptr;
        nodeChanges += tree->GetEntryNode(a) != last;
        last = tree->GetEntryNode(a);
    }
    EXPECT_LT(Ground(Where(*skipping), target), ActionLimits::ArriveDistance);
    EXPECT_GT(cruising, 300);
    EXPECT_GE(nodeChanges, 4);
}

// A walk that skips its steps inside a cell still meets what its slow update finds: crowded by one
// made after it and facing its way, it slows at the very next step, and takes up its pace again at
// the step after the slow update that finds the crowd gone, all inside the one cell.
TEST_F(Walking, ASkippingWalkMeetsACrowdAtTheStepAfterItsSlowUpdate) {
    CitizenComponent* walker = CruisingWalker();
    CharacterComponent* character = Character(*walker);
    ASSERT_NE(character->GetCruisingWalk(), nullptr);
    const System::Time step = Step();
    auto stepOnce = [&] { StepAlone(*walker); };
    const int32 cell = world->map->CellIndexAt(Where(*walker));
    EXPECT_EQ(character->speed, 1.0f);

    CitizenComponent* other = MakeWalker(3, 3);
    Character(*other)->direction = character->direction;
    character->SlowUpdate(step * 30);
    stepOnce();
    EXPECT_EQ(character->speed, 0.5f);

    other->GetOwner()->GetComponent<ModelComponent>()->transform = Math::Transform::FromTranslation(CellCentre(20, 20));
    tree->Update(Character(*other)->GetSpatialHandle());
    stepOnce();
    EXPECT_EQ(character->speed, 0.5f);
    character->SlowUpdate(step * 30);
    stepOnce();
    EXPECT_EQ(character->speed, 1.0f);
    EXPECT_EQ(world->map->CellIndexAt(Where(*walker)), cell);
}

// A walk skipping its steps inside a cell goes on skipping through what its step does not read
// (a slow update that finds the crowd as it was, a cell changed elsewhere) and takes its step at
// once when it does: a road laid under it. Stepped that way and in full, two walkers go the same
// winding way to the bit, at every step, with their slow updates and the roads in between.
TEST_F(Walking, ASkippingWalkOutlastsWhatItsStepDoesNotReadAndMeetsWhatItDoes) {
    Use(std::vector<std::string>(24, std::string(24, '.')));
    // Made first, the skipping one is never slowed by the other, which the index does not hold.
    CitizenComponent* skipping = MakeWalker(3, 3);
    CitizenComponent* full = MakeWalker(3, 3);
    tree->Remove(Character(*full)->GetSpatialHandle());
    auto* description = const_cast<CharacterDescription*>(Character(*skipping)->GetCharacterDescription());
    // The shared description goes back as it was, whatever the test finds.
    struct Restore {
        CharacterDescription* d;
        float road;
        ~Restore() { d->roadSpeedFactor = road; }
    } restore{description, description->roadSpeedFactor};
    description->roadSpeedFactor = 1.5f;
    const Math::Vector3 target = CellCentre(17, 9) + Math::Vector3(0.21f, -0.33f, 0);
    Send(*skipping, target);
    Send(*full, target);
    CharacterComponent* a = Character(*skipping);
    CharacterComponent* b = Character(*full);
    const System::Time step = Step();
    auto bits = [](float v) { return std::bit_cast<uint32>(v); };
    Map& map = *world->map;
    int32 keptBySlowUpdates = 0, keptByFarCells = 0, roadStep = -1, n = 0;
    const Action* beforeFarCell = nullptr;
    for (; n < 5000 && !(Stack(*skipping).IsEmpty() && Stack(*full).IsEmpty()); ++n) {
        map.PublishRoutes(step);
        Graphics::MeshInstance::_rootOnlyUpdates = n % 10 != 9;
        skipping->GetOwner()->DispatchUpdate(step);
        ModelComponent::_ownSteps = CharacterComponent::_fullWalkSteps = true;
        full->GetOwner()->DispatchUpdate(step);
        ModelComponent::_ownSteps = CharacterComponent::_fullWalkSteps = false;
        Graphics::MeshInstance::_rootOnlyUpdates = false;
        const Math::Vector3 p = Where(*skipping), q = Where(*full);
        ASSERT_TRUE(bits(p.x) == bits(q.x) && bits(p.y) == bits(q.y) && bits(p.z) == bits(q.z)) << "step " << n;
        ASSERT_EQ(bits(a->speed), bits(b->speed)) << "step " << n;
        ASSERT_EQ(bits(a->GetHeading()), bits(b->GetHeading())) << "step " << n;
        if (roadStep >= 0 && n == roadStep + 1) {
            EXPECT_EQ(a->speed, 1.5f);
        }

        const Action* walk = a->GetCruisingWalk();
        keptByFarCells += beforeFarCell && walk == beforeFarCell;
        beforeFarCell = nullptr;
        if (n % 30 == 0) {
            a->SlowUpdate(step * 30);
            b->SlowUpdate(step * 30);
            keptBySlowUpdates += walk && a->GetCruisingWalk() == walk;
        }
        if (n % 45 == 20) {
            // A cell in another square of the grid's change stamps, away from the way.
            map.SetCellType(map.CellIndex(22, 22 - n % 3), n % 2 ? CellType::Road1 : CellType::Open);
            beforeFarCell = a->GetCruisingWalk();
        }
        if (roadStep < 0 && n >= 300 && walk) {
            ASSERT_TRUE(map.SetCellType(map.CellIndexAt(p), CellType::Road1));
            roadStep = n;
        }
    }
    EXPECT_TRUE(Stack(*skipping).IsEmpty() && Stack(*full).IsEmpty()) << n;
    EXPECT_LT(Ground(Where(*skipping), target), ActionLimits::ArriveDistance);
    EXPECT_GT(keptBySlowUpdates, 3);
    EXPECT_GT(keptByFarCells, 3);
    EXPECT_GE(roadStep, 300);
}

// Inside its target's cell a walk turns toward the point at every step: the carried model goes on
// resting with its clock handed over, rather than waking only to hand it over again.
TEST_F(Walking, TurningTowardThePointLeavesTheCarriedModelResting) {
    Use(std::vector<std::string>(24, std::string(24, '.')));
    CitizenComponent* walker = MakeWalker(3, 3);
    const Math::Vector3 target = CellCentre(6, 3) + Math::Vector3(0.3f, 0.2f, 0);
    Send(*walker, target);
    ModelComponent* model = Character(*walker)->GetModel();
    const int32 last = world->map->CellIndexAt(target);
    int32 approaching = 0, woken = 0;
    for (int32 n = 0; n < 2000 && !Stack(*walker).IsEmpty(); ++n) {
        StepAlone(*walker);
        if (Stack(*walker).IsEmpty() || world->map->CellIndexAt(Where(*walker)) != last) continue;
        ++approaching;
        woken += !(walker->GetOwner()->IsResting(model) && model->IsHandedOver());
    }
    EXPECT_TRUE(Stack(*walker).IsEmpty());
    EXPECT_GT(approaching, 10);
    EXPECT_EQ(woken, 0);
}

// A member linked to a walk that skips its steps inside a cell takes its own step at once.
TEST_F(Walking, AMemberLinkedToASkippingWalkStepsAtOnce) {
    CitizenComponent* walker = CruisingWalker();
    ASSERT_NE(Character(*walker)->GetCruisingWalk(), nullptr);
    auto lookout = std::make_unique<CountingLookout>();
    CountingLookout* counted = lookout.get();
    lookout->SetStarted(true);
    const int32 cell = world->map->CellIndexAt(Where(*walker));
    Stack(*walker).LinkToTop(std::move(lookout));
    StepAlone(*walker);
    StepAlone(*walker);
    EXPECT_EQ(world->map->CellIndexAt(Where(*walker)), cell);
    EXPECT_EQ(counted->steps, 2);
}

// A walk waiting for its route skips its steps until the route is due, and takes it at the step a
// walk asking at every step does: two walkers, one stepped that way and one in full, are sent on
// three walks in turn and go alike to the bit, at every step.
TEST_F(Walking, AWalkWaitingForItsRouteSkipsItsStepsAndTakesTheRouteWithOneThatAsks) {
    Use(std::vector<std::string>(24, std::string(24, '.')));
    CitizenComponent* skipping = MakeWalker(3, 3);
    CitizenComponent* full = MakeWalker(3, 3);
    tree->Remove(Character(*full)->GetSpatialHandle());
    const Math::Vector3 targets[] = {CellCentre(9, 4), CellCentre(5, 12) + Math::Vector3(0.2f, 0.1f, 0), CellCentre(15, 15)};
    const System::Time step = Step();
    auto bits = [](float v) { return std::bit_cast<uint32>(v); };
    int32 skipped = 0;
    for (const Math::Vector3& target : targets) {
        MoveTo* a = Send(*skipping, target);
        MoveTo* b = Send(*full, target);
        int32 waited = 0, n = 0;
        for (; n < 3000 && !(Stack(*skipping).IsEmpty() && Stack(*full).IsEmpty()); ++n) {
            world->map->PublishRoutes(step);
            skipping->GetOwner()->DispatchUpdate(step);
            CharacterComponent::_fullWalkSteps = true;
            full->GetOwner()->DispatchUpdate(step);
            CharacterComponent::_fullWalkSteps = false;
            if (!Stack(*skipping).IsEmpty()) {
                ASSERT_EQ(a->IsWaitingForRoute(), b->IsWaitingForRoute()) << "step " << n;
                waited += a->IsWaitingForRoute();
                skipped += a->IsWaitingForRoute() && Character(*skipping)->GetAwaitingWalk() == a;
            }
            ASSERT_EQ(Stack(*skipping).IsEmpty(), Stack(*full).IsEmpty()) << "step " << n;
            const Math::Vector3 p = Where(*skipping), q = Where(*full);
            ASSERT_TRUE(bits(p.x) == bits(q.x) && bits(p.y) == bits(q.y) && bits(p.z) == bits(q.z)) << "step " << n;
            ASSERT_EQ(bits(Character(*skipping)->GetHeading()), bits(Character(*full)->GetHeading())) << "step " << n;
        }
        EXPECT_TRUE(Stack(*skipping).IsEmpty()) << n;
        EXPECT_LT(Ground(Where(*skipping), target), ActionLimits::ArriveDistance);
        EXPECT_GE(waited, MapLimits::RouteLatencySteps - 1);
    }
    EXPECT_GE(skipped, 3 * (MapLimits::RouteLatencySteps - 2));
    EXPECT_EQ(world->map->GetPathfinder()->CountLiveSlots(), 0);
}

// A group pushed over a walk that skips its steps waiting for its route is stepped at once; the
// walk, uncovered, asks again and gets there, its request given back in between.
TEST_F(Walking, AGroupPushedOverAWalkWaitingForItsRouteStepsAtOnce) {
    Use(std::vector<std::string>(24, std::string(24, '.')));
    CitizenComponent* walker = MakeWalker(3, 3);
    const Math::Vector3 target = CellCentre(12, 3);
    MoveTo* walk = Send(*walker, target);
    StepAlone(*walker);
    ASSERT_TRUE(walk->IsWaitingForRoute());
    ASSERT_EQ(Character(*walker)->GetAwaitingWalk(), walk);
    auto lookout = std::make_unique<CountingLookout>();
    CountingLookout* counted = lookout.get();
    counted->finishAfter = 3;
    Stack(*walker).Push(std::move(lookout));
    StepAlone(*walker);
    StepAlone(*walker);
    EXPECT_EQ(counted->steps, 2);
    EXPECT_FALSE(walk->IsWaitingForRoute());
    EXPECT_EQ(world->map->GetPathfinder()->CountLiveSlots(), 0);
    const int32 steps = Step({walker}, 3000);
    EXPECT_TRUE(Stack(*walker).IsEmpty()) << steps;
    EXPECT_LT(Ground(Where(*walker), target), ActionLimits::ArriveDistance);
}
