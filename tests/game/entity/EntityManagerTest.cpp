// The manager's passes: per-step set, round-robin groups, frame hooks and deferred deletion.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <memory>

#include "EntityDoubles.h"
#include "game/entity/EntityManager.h"
#include "game/entity/EntitySet.h"

using namespace EntityTest;

namespace {
using Log = std::vector<std::string>;
// The hooks a manager pass produced (construction's OnCreate is not the manager's).
Log Calls() {
    Log c;
    for (const auto& call : g_calls)
        if (call.rfind("create:", 0) != 0) c.push_back(call);
    g_calls.clear();
    return c;
}
const System::Time kStep = System::Time::FromTicks(100);

ComponentEntity* Make(ComponentDescription* t) { return new ComponentEntity(t); }

struct ManagerTest : ::testing::Test {
    EntityManager manager;
    void TearDown() override {
        ProbeComponent::s_action = nullptr;
        manager.ClearAll();
        g_calls.clear();
    }
};
}  // namespace

TEST_F(ManagerTest, AddRegistersThenRunsOnAddToWorld) {
    ComponentEntity* e = Make(Template("M1", {Probe(1, 0x01)}));
    ProbeComponent::s_action = [&](ProbeComponent& p, const char* hook) {
        if (std::string(hook) == "add") {
            EXPECT_EQ(p.GetOwner()->GetManager(), &manager);
            EXPECT_EQ(p.GetOwner()->GetIndex(), 0);
        }
    };
    Calls();
    manager.Add(e, 2);
    ProbeComponent::s_action = nullptr;
    EXPECT_EQ(Calls(), (Log{"add:1"}));
    EXPECT_EQ(e->GetGroup(), 2);
    EXPECT_EQ(e->GetGroupSlot(), 0);
    EXPECT_EQ(manager.GetGroupCount(2), 1);
    // Groups outside 0-4 mean "no group".
    for (int32 g : {6, 5, -1, 7, 127}) {
        ComponentEntity* x = Make(Template("M1", {}));
        manager.Add(x, g);
        EXPECT_EQ(x->GetGroup(), 6) << g;
        EXPECT_EQ(x->GetGroupSlot(), -1) << g;
    }
}

TEST_F(ManagerTest, PerStepSetFollowsTheUpdateBitFromTheNextStep) {
    ComponentDescription* t = Template("Step", {Probe(1, 0x04)});
    ComponentEntity* a = Make(t);
    manager.Add(a, 6);
    manager.Update(kStep);
    EXPECT_EQ(Calls(), (Log{"update:1"}));

    // Added during a step: first Update in the next step.
    ProbeComponent::s_action = [&](ProbeComponent&, const char* hook) {
        if (std::string(hook) == "update") {
            ProbeComponent::s_action = nullptr;
            manager.Add(Make(Template("Step2", {Probe(2, 0x04)})), 6);
        }
    };
    manager.Update(kStep);
    EXPECT_EQ(Calls(), (Log{"update:1"}));
    manager.Update(kStep);
    Log log = Calls();
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (Log{"update:1", "update:2"}));

    // Clearing the bit takes the entity out at the next step; setting it again puts it back.
    a->GetComponentAt(0)->SetFlags(0, 0x04);
    manager.Update(kStep);
    EXPECT_EQ(Calls(), (Log{"update:2"}));
    EXPECT_EQ(manager.GetStepSetCount(), 1);
    a->GetComponentAt(0)->SetFlags(0x04, 0);
    manager.Update(kStep);
    EXPECT_EQ(manager.GetStepSetCount(), 2);
}

TEST_F(ManagerTest, PassesRunInCreationOrder) {
    std::vector<ComponentEntity*> made;
    for (int32 i = 0; i < 20; ++i) made.push_back(Make(Template("Ordered", {Probe(7, 0x04 | 0x10)})));
    // Added in reverse: the per-step and per-frame passes still follow creation order.
    for (auto it = made.rbegin(); it != made.rend(); ++it) manager.Add(*it, 6);
    std::vector<ComponentEntity*> seen;
    ProbeComponent::s_action = [&](ProbeComponent& p, const char* hook) {
        if (std::string(hook) == "update" || std::string(hook) == "frame") seen.push_back(p.GetOwner());
    };
    manager.Update(kStep);
    EXPECT_EQ(seen, made);
    seen.clear();
    manager.FrameHook();
    EXPECT_EQ(seen, made);
}

TEST_F(ManagerTest, GroupsVisitAtMostTheirBudgetPerStep) {
    const int32 budgets[5] = {50, 15, 8, 5, 2};
    for (int32 g = 0; g < 5; ++g) {
        EntityManager m;
        ComponentDescription* t = Template(("Budget" + std::to_string(g)).c_str(), {Probe(9, 0x08)}, g);
        const int32 n = 3 * budgets[g] + 1;
        for (int32 i = 0; i < n; ++i) m.Add(Make(t), g);
        Calls();
        m.Update(kStep);   // everyone was added at clock 0: the first turns all have elapsed 100
        EXPECT_EQ(static_cast<int32>(Calls().size()), budgets[g]) << "group " << g;
        // Over enough steps every entity gets the same number of turns.
        for (int32 s = 1; s < n; ++s) m.Update(kStep);
        std::map<int32, int32> turns;
        for (int32 i = 0; i < m.GetEntityCount(); ++i)
            turns[static_cast<ProbeComponent*>(m.GetEntity(i)->GetComponentAt(0))->slowUpdates]++;
        EXPECT_EQ(turns.size(), 1u) << "group " << g;
        EXPECT_EQ(turns.begin()->first, budgets[g]) << "group " << g;
        m.ClearAll();
        g_calls.clear();
    }
}

TEST_F(ManagerTest, RoundRobinContinuesWhereItStoppedAndSumsElapsedTime) {
    ComponentDescription* t = Template("Robin", {Probe(3, 0x08)}, 0);
    std::vector<ComponentEntity*> es;
    for (int32 i = 0; i < 120; ++i) {
        es.push_back(Make(t));
        manager.Add(es.back(), 0);
    }
    auto turns = [&](int32 i) { return static_cast<ProbeComponent*>(es[i]->GetComponentAt(0))->slowUpdates; };
    manager.Update(kStep);
    EXPECT_EQ(turns(49), 1);
    EXPECT_EQ(turns(50), 0);
    EXPECT_EQ(manager.GetGroupCursor(0), 50);
    manager.Update(kStep);
    EXPECT_EQ(turns(99), 1);
    EXPECT_EQ(turns(100), 0);
    manager.Update(kStep);   // 100-119, then 0-29
    EXPECT_EQ(turns(119), 1);
    EXPECT_EQ(turns(29), 2);
    EXPECT_EQ(turns(30), 1);
    EXPECT_EQ(manager.GetGroupCursor(0), 30);
    // Entity 0: first turn after step 1 (elapsed 1 step), second at step 3 (2 more steps).
    EXPECT_EQ(static_cast<ProbeComponent*>(es[0]->GetComponentAt(0))->elapsedTicks, 3 * kStep.Ticks());
}

TEST_F(ManagerTest, SmallGroupVisitsEachOnceAndJustAddedGetsNoTurn) {
    ComponentDescription* t = Template("Small", {Probe(4, 0x08)}, 2);
    for (int32 i = 0; i < 3; ++i) manager.Add(Make(t), 2);
    Calls();
    manager.Update(kStep);
    EXPECT_EQ(Calls().size(), 3u);
    EXPECT_EQ(manager.GetGroupCursor(2), 0);

    // An entity added by a hook during the step joins the group with last update = clock; the
    // group reaches it in the same step only after the budget allows, and then elapsed is 0.
    EntityManager m;
    ComponentEntity* a = Make(t);
    m.Add(a, 2);
    m.Update(kStep);
    Calls();
    ComponentEntity* late = Make(t);
    m.Add(late, 2);   // at clock 100
    m.Update(System::Time());   // zero step: nobody has elapsed time
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(late->GetLastUpdate(), m.GetClock());
    m.ClearAll();
}

TEST_F(ManagerTest, LastUpdateAdvancesWithoutTheSlowUpdateBit) {
    ComponentDescription* t = Template("NoSlow", {Probe(5, 0)}, 1);
    ComponentEntity* e = Make(t);
    manager.Add(e, 1);
    manager.Update(kStep);
    manager.Update(kStep);
    EXPECT_EQ(e->GetLastUpdate(), manager.GetClock());
    EXPECT_TRUE(Calls().empty());
    // Group 6 is never visited.
    ComponentEntity* none = Make(Template("NoGroupSlow", {Probe(6, 0x08)}));
    manager.Add(none, 6);
    manager.Update(kStep);
    EXPECT_EQ(none->GetLastUpdate(), System::Time::FromTicks(2 * kStep.Ticks()));
    EXPECT_TRUE(Calls().empty());
}

TEST_F(ManagerTest, FrameHooksRunOncePerFrame) {
    ComponentEntity* e = Make(Template("Frame", {Probe(1, 0x10), Probe(2, 0)}));
    manager.Add(e, 6);
    manager.FrameHook();
    manager.FrameHook();
    EXPECT_EQ(Calls(), (Log{"frame:1", "frame:1"}));
    EXPECT_EQ(manager.GetFrameSetCount(), 1);
}

TEST_F(ManagerTest, RemovalIsDeferredToTheEndOfTheStep) {
    ComponentDescription* t = Template("Removal", {Probe(1, 0x02 | 0x04), Probe(2, 0x04 | 0x100)});
    ComponentEntity* a = Make(t);
    ComponentEntity* b = Make(t);
    manager.Add(a, 6);
    manager.Add(b, 6);
    manager.Update(kStep);
    Calls();
    // a removes b during the pass: b gets no Update, is told once, and is deleted at the end.
    ProbeComponent::s_action = [&](ProbeComponent& p, const char* hook) {
        if (std::string(hook) == "update" && p.GetOwner() == a && p.Tag() == 1) {
            manager.Remove(b);
            manager.Remove(b);
            EXPECT_EQ(manager.GetPendingRemovalCount(), 1);
        }
    };
    manager.Update(kStep);
    EXPECT_EQ(Calls(), (Log{"update:1", "remove:1", "update:2", "destroy:2"}));
    EXPECT_EQ(manager.GetEntityCount(), 1);
    EXPECT_EQ(manager.GetEntity(0), a);
    EXPECT_EQ(a->GetIndex(), 0);
    manager.Remove(nullptr);
}

TEST_F(ManagerTest, RemovalsMadeWhileDeletingAreDeletedToo) {
    ComponentDescription* t = Template("Chain", {Probe(1, 0x100)});
    ComponentEntity* a = Make(t);
    ComponentEntity* b = Make(t);
    ComponentEntity* c = Make(t);
    manager.Add(a, 0);
    manager.Add(b, 0);
    manager.Add(c, 0);
    // Deleting a removes b, deleting b removes c.
    ProbeComponent::s_action = [&](ProbeComponent& p, const char* hook) {
        if (std::string(hook) != "destroy") return;
        if (p.GetOwner() == a) manager.Remove(b);
        if (p.GetOwner() == b) manager.Remove(c);
    };
    manager.Remove(a);
    manager.Update(kStep);
    EXPECT_EQ(manager.GetEntityCount(), 0);
    EXPECT_EQ(manager.GetGroupCount(0), 0);
    EXPECT_EQ(manager.GetPendingRemovalCount(), 0);
}

TEST_F(ManagerTest, DeletionSwapsTheLastEntityIntoTheGap) {
    ComponentDescription* t = Template("Swap", {Probe(1, 0)}, 3);
    std::vector<ComponentEntity*> es;
    for (int32 i = 0; i < 5; ++i) {
        es.push_back(Make(t));
        manager.Add(es.back(), 3);
    }
    manager.Remove(es[0]);
    manager.Update(kStep);
    ASSERT_EQ(manager.GetEntityCount(), 4);
    EXPECT_EQ(manager.GetEntity(0), es[4]);
    EXPECT_EQ(es[4]->GetIndex(), 0);
    EXPECT_EQ(manager.GetGroupEntity(3, 0), es[4]);
    EXPECT_EQ(es[4]->GetGroupSlot(), 0);
}

TEST_F(ManagerTest, ClearAllRemovesEverythingAndRefusesAdditions) {
    ComponentDescription* t = Template("Clear", {Probe(1, 0x02 | 0x04 | 0x10)}, 1);
    for (int32 i = 0; i < 10; ++i) manager.Add(Make(t), 1);
    manager.Remove(manager.GetEntity(3));
    int32 refused = 0;
    ProbeComponent::s_action = [&](ProbeComponent&, const char* hook) {
        if (std::string(hook) == "remove") {
            manager.Add(Make(Template("ClearLate", {})), 1);   // deleted at once while clearing
            ++refused;
        }
    };
    manager.ClearAll();
    EXPECT_EQ(refused, 9);
    EXPECT_EQ(manager.GetEntityCount(), 0);
    EXPECT_EQ(manager.GetGroupCount(1), 0);
    ProbeComponent::s_action = nullptr;
    // The manager works again afterwards.
    manager.Add(Make(t), 1);
    manager.Update(kStep);
    EXPECT_EQ(manager.GetStepSetCount(), 1);
}

TEST_F(ManagerTest, StateMachineEntersTheFirstControllersStateWhenAdded) {
    ComponentEntity* door = Make(Template("MachineDoor", {MachineDescription(), Door()}, 4));
    ComponentEntity* bare = Make(Template("MachineBare", {MachineDescription()}, 4));
    g_calls.clear();
    manager.Add(door, 4);
    manager.Add(bare, 4);
    EXPECT_EQ(g_calls, (Log{"door.enter2"}));
    StateMachine& dm = door->GetComponent<StateMachineComponent>()->GetMachine();
    StateMachine& bm = bare->GetComponent<StateMachineComponent>()->GetMachine();
    EXPECT_EQ(dm.GetCurrentState(), 2);
    EXPECT_EQ(bm.GetCurrentState(), 0);
    EXPECT_EQ(bm.RequestState(2), -1);
    // A request from outside the hooks applies at the next step, even for an entity whose slow
    // update is far away (group 4 turns 2 entities per step).
    EXPECT_EQ(dm.RequestState(3), 3);
    EXPECT_EQ(dm.GetState(), 3);
    EXPECT_EQ(dm.GetCurrentState(), 2);
    g_calls.clear();
    manager.Update(kStep);
    EXPECT_EQ(dm.GetCurrentState(), 3);
    EXPECT_EQ(g_calls, (Log{"door.enter3"}));
    // State 3 asks for nothing each step: the machine rests, keeping its own update bit, and the
    // entity leaves the step pass until a request wakes it.
    auto* machine = door->GetComponent<StateMachineComponent>();
    EXPECT_TRUE(door->IsResting(machine));
    EXPECT_TRUE(machine->GetFlags() & 0x04);
    EXPECT_EQ(door->GetFlags() & 0xFF, 0xC9u);
    EXPECT_EQ(dm.RequestState(2), 2);
    EXPECT_FALSE(door->IsResting(machine));
    EXPECT_EQ(door->GetFlags() & 0xFF, 0xCDu);
    g_calls.clear();
    manager.Update(kStep);
    EXPECT_EQ(dm.GetCurrentState(), 2);
    EXPECT_EQ(g_calls, (Log{"door.enter2"}));
}

// A resting component keeps its update bit (and its saved flags) but is not stepped. Woken
// mid-pass it still gets this step when the pass has yet to reach it, and only the next when the
// pass went by: the steps it gets are those it would have had never resting.
TEST_F(ManagerTest, AWokenRestingComponentGetsTheStepsItWouldHaveHad) {
    ComponentEntity* early = Make(Template("RestEarly", {Probe(1, 0x04)}));
    ComponentEntity* waker = Make(Template("RestWaker", {Probe(2, 0x04)}));
    ComponentEntity* late = Make(Template("RestLate", {Probe(3, 0x04)}));
    for (ComponentEntity* e : {early, waker, late}) manager.Add(e, 6);
    manager.Update(kStep);
    EXPECT_EQ(Calls(), (Log{"update:1", "update:2", "update:3"}));

    early->SetResting(early->GetComponentAt(0));
    late->SetResting(late->GetComponentAt(0));
    EXPECT_TRUE(late->IsResting(late->GetComponentAt(0)));
    EXPECT_TRUE(late->GetComponentAt(0)->GetFlags() & 0x04);
    manager.Update(kStep);
    EXPECT_EQ(Calls(), (Log{"update:2"}));
    EXPECT_EQ(manager.GetStepSetCount(), 1);

    ProbeComponent::s_action = [&](ProbeComponent& p, const char* hook) {
        if (std::string(hook) != "update" || p.Tag() != 2) return;
        EXPECT_TRUE(early->HasSteppedThisPass(early->GetComponentAt(0)));
        EXPECT_FALSE(late->HasSteppedThisPass(late->GetComponentAt(0)));
        EXPECT_FALSE(waker->HasSteppedThisPass(&p)) << "its own step is running";
        early->Wake();
        late->Wake();
    };
    manager.Update(kStep);
    EXPECT_EQ(Calls(), (Log{"update:2", "update:3"}));
    ProbeComponent::s_action = nullptr;
    manager.Update(kStep);
    EXPECT_EQ(Calls(), (Log{"update:1", "update:2", "update:3"}));
    EXPECT_FALSE(early->IsResting(early->GetComponentAt(0)));
    EXPECT_TRUE(early->HasSteppedThisPass(early->GetComponentAt(0))) << "no pass is running";

    // Never resting (as tests compare), a component asking to rest goes on being stepped.
    ComponentEntity::_neverRest = true;
    early->SetResting(early->GetComponentAt(0));
    ComponentEntity::_neverRest = false;
    EXPECT_FALSE(early->IsResting(early->GetComponentAt(0)));
}

// Resting and waking touch only the components concerned: whatever the order of rests, wakes
// and hook changes, the entity's hook word, the components it steps and its place in the
// per-step set are those a full recount gives.
TEST_F(ManagerTest, RestsAndWakesLeaveWhatAFullRecountGives) {
    ComponentEntity* e = Make(Template("RestMix", {Probe(1, 0x04), Probe(2, 0x04 | 0x08), Probe(3, 0x04), Probe(4, 0x08)}));
    manager.Add(e, 6);
    auto stepped = [&] {
        Calls();
        e->DispatchUpdate(kStep);
        return Calls();
    };
    uint32 seed = 12345;
    auto next = [&seed](uint32 n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    // Which components rest, as IsResting must tell them (and of no other entity's component).
    std::set<const Component*> resting;
    ComponentEntity* other = Make(Template("RestOther", {Probe(5, 0x04)}));
    manager.Add(other, 6);
    other->SetResting(other->GetComponentAt(0));
    for (int32 round = 0; round < 300; ++round) {
        Component* c = e->GetComponentAt(static_cast<int32>(next(4)));
        const uint32 op = next(4);
        if (op == 0) e->SetResting(c), resting.insert(c);
        else if (op == 1) e->Wake(), resting.clear();
        else if (op == 2) c->SetFlags((c->GetFlags() & 0x04) ? 0 : 0x04, (c->GetFlags() & 0x04) ? 0x04 : 0);
        else manager.Update(kStep);
        Calls();
        const uint32 flags = e->GetFlags();
        const Log steps = stepped();
        e->RecomputeFlags();
        ASSERT_EQ(e->GetFlags(), flags) << "round " << round << ", op " << op;
        ASSERT_EQ(stepped(), steps) << "round " << round << ", op " << op;
        for (int32 i = 0; i < e->GetComponentCount(); ++i)
            ASSERT_EQ(e->IsResting(e->GetComponentAt(i)), resting.count(e->GetComponentAt(i)) > 0) << "round " << round;
        ASSERT_FALSE(e->IsResting(other->GetComponentAt(0))) << "round " << round;
        manager.Update(kStep);
        Calls();
        ASSERT_EQ(manager.GetStepSetCount(), (e->GetFlags() & 0x04) ? 1 : 0) << "round " << round;
    }
}

// The step and frame sets keep each slot's serial beside it: whatever the run of inserts, erases
// (holes left until the next compaction), re-inserts into those holes and late inserts of older
// entities, the set must walk exactly the members a plain ordered set holds, in serial order.
TEST(EntitySetTest, FollowsAnOrderedSetThroughInsertsErasesAndCompactions) {
    std::vector<std::unique_ptr<ComponentEntity>> pool;
    for (int32 i = 0; i < 40; ++i) pool.push_back(std::make_unique<ComponentEntity>());
    std::mt19937 rng(5);
    EntitySet set;
    std::map<uint64, ComponentEntity*> model;
    const auto check = [&](int32 round) {
        std::vector<ComponentEntity*> walked;
        for (int32 i = 0; i < set.GetSlotCount(); ++i)
            if (ComponentEntity* e = set.GetSlot(i)) walked.push_back(e);
        std::vector<ComponentEntity*> expected;
        for (const auto& [serial, e] : model) expected.push_back(e);
        ASSERT_EQ(walked, expected) << "round " << round;
        ASSERT_EQ(set.GetCount(), int32(model.size())) << "round " << round;
        for (const auto& e : pool) ASSERT_EQ(set.Contains(e.get()), model.count(e->GetOrderSerial()) > 0) << "round " << round;
    };
    for (int32 round = 0; round < 3000; ++round) {
        ComponentEntity* e = pool[rng() % pool.size()].get();
        switch (rng() % 7) {
        case 0: case 1: case 2:
            set.Insert(e);
            model[e->GetOrderSerial()] = e;
            break;
        case 3: case 4: case 5:
            set.Erase(e);
            model.erase(e->GetOrderSerial());
            break;
        default:
            set.Compact();
            EXPECT_EQ(set.GetSlotCount(), set.GetCount());
            break;
        }
        check(round);
    }
}
