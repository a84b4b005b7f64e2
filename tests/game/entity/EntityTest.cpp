// Registration of the framework classes, and entities built from templates.
#include <gtest/gtest.h>

#include "EntityDoubles.h"
#include "game/entity/EntityLimits.h"
#include "object/TypeInfo.h"

using namespace EntityTest;

namespace {
// Hands over the hook log and empties it, so each call returns only what was logged since the one
// before. As a bare statement it drops entries the test does not compare, such as those from
// construction, and keeps them out of later tests that share the log.
std::vector<std::string> Calls() {
    auto c = g_calls;
    g_calls.clear();
    return c;
}
using Log = std::vector<std::string>;
}  // namespace

TEST(EntityRegistration, ParentNamesAreCutAfterTheLastColon) {
    const struct {
        const char* written;
        const char* stored;
    } cases[] = {
        {"UI::DialogController", "DialogController"},
        {"Object::External", "External"},
        {"public UI::DialogInstance", "DialogInstance"},
        {"::Achievement::Achievement", "Achievement"},
        {"Component", "Component"},
    };
    // Only the last colon counts, so "::Achievement::Achievement" loses both qualifiers and a
    // "public " prefix goes with the scope. A name without a colon comes back whole.
    for (const auto& c : cases) EXPECT_STREQ(Object::BaseTypeInfo::CutName(c.written), c.stored) << c.written;
    EXPECT_STREQ(Component::_typeInfo.parentName, "Internal");
    EXPECT_STREQ(ControllerComponent::_typeInfo.parentName, "Component");
    EXPECT_STREQ(ComponentDescription::_typeInfo.parentName, "External");
    EXPECT_STREQ(StateMachineDescription::_typeInfo.parentName, "Description");
}

TEST(EntityRegistration, AbstractBasesCreateNothingAndConcreteClassesCreate) {
    for (Object::Type t : {Component::GetStaticType(), ControllerComponent::GetStaticType(), Description::GetStaticType()}) {
        // A nonzero type shows that the abstract class has a type of its own, although the factory
        // returns null for it.
        EXPECT_NE(t, 0u);
        EXPECT_EQ(Object::Factory::CreateObject(t), nullptr);
    }
    for (Object::Type t : {ComponentEntity::GetStaticType(), StateMachineComponent::GetStaticType(),
                           ComponentDescription::GetStaticType(), StateMachineDescription::GetStaticType()}) {
        Object::Base* object = Object::Factory::CreateObject(t);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->Type(), t);
        // The caller owns what the factory returns.
        delete object;
    }
}

TEST(EntityRegistration, DerivationFollowsTheTree) {
    SubProbeComponent sub;
    EXPECT_STREQ(sub.TypeName(), "SubProbeComponent");
    EXPECT_NE(sub.Type(), ProbeComponent::GetStaticType());
    EXPECT_TRUE(sub.IsDerivedFrom(ProbeComponent::GetStaticType()));
    EXPECT_TRUE(sub.IsDerivedFrom(Component::GetStaticType()));
    EXPECT_TRUE(sub.IsDerivedFrom(Object::Internal::GetStaticType()));
    // Both classes sit under Component on separate branches, so sharing an ancestor must not count
    // as derivation.
    EXPECT_FALSE(sub.IsDerivedFrom(ControllerComponent::GetStaticType()));
    DoorController door;
    EXPECT_TRUE(door.IsDerivedFrom(ControllerComponent::GetStaticType()));
    StateMachineDescription d;
    EXPECT_TRUE(d.IsDerivedFrom(Description::GetStaticType()));
    EXPECT_TRUE(d.IsDerivedFrom(Object::External::GetStaticType()));
}

TEST(ComponentEntity, BuildsOneComponentPerDescriptionInOrder) {
    // Nulls (a reference that failed to load) and descriptions that make nothing are skipped.
    ComponentDescription* t = Template("Order", {Probe(1, 0x01), nullptr, Probe(2, 0x04, false, true),
                                                 Probe(3, 0x08, true), Probe(4, 0x10)});
    Calls();
    ComponentEntity e(t);
    // Five entries give three components: the null is passed over, and so is probe 2, whose last
    // argument makes its description create nothing. The list closes up, so probe 3 sits at index
    // 1.
    ASSERT_EQ(e.GetComponentCount(), 3);
    EXPECT_EQ(e.GetComponentAt(0)->Type(), ProbeComponent::GetStaticType());
    EXPECT_EQ(e.GetComponentAt(1)->Type(), SubProbeComponent::GetStaticType());
    for (int32 i = 0; i < 3; ++i) {
        EXPECT_EQ(e.GetComponentAt(i)->GetOwner(), &e);
        // Every sibling exists when OnCreate runs.
        EXPECT_EQ(static_cast<ProbeComponent*>(e.GetComponentAt(i))->siblingsAtCreate, 3);
    }
    EXPECT_EQ(Calls(), (Log{"create:1", "create:3", "create:4"}));
    // The entity's flags are the union of its components' flags: the 0x80 a new component starts
    // with, plus 0x01, 0x08 and 0x10, giving 0x99. The 0x04 of the skipped probe 2 must not
    // appear.
    EXPECT_EQ(e.GetFlags(), 0x80u | 0x01 | 0x08 | 0x10);
    EXPECT_EQ(e.GetManager(), nullptr);
    EXPECT_EQ(e.GetIndex(), -1);
    EXPECT_EQ(e.GetGroupSlot(), -1);
}

TEST(ComponentEntity, EmptyTemplateGivesNoComponentsAndNoOnCreate) {
    ComponentEntity e(Template("Empty", {Probe(5, 0, false, true)}));
    EXPECT_EQ(e.GetComponentCount(), 0);
    // Zero rather than 0x80, since that bit comes from components and there are none.
    EXPECT_EQ(e.GetFlags(), 0u);
    EXPECT_TRUE(Calls().empty());
}

TEST(ComponentEntity, LookupComparesExactTypes) {
    ComponentEntity e(Template("Lookup", {Probe(1, 0, true), Probe(2, 0), Probe(3, 0)}));
    ProbeComponent* p = e.GetComponent<ProbeComponent>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Tag(), 2);   // the SubProbe before it is not a ProbeComponent by exact type
    EXPECT_EQ(e.GetComponent<SubProbeComponent>()->Tag(), 1);
    EXPECT_EQ(e.GetComponent<StateMachineComponent>(), nullptr);
    // Each component here derives from Component, yet asking for the base type finds nothing.
    EXPECT_EQ(e.GetComponentExact(Component::GetStaticType()), nullptr);
    Calls();
}

TEST(ComponentEntity, LookupFindsTheFirstOfAClassWhateverTheEntitySize) {
    // Past the classes an entity keeps at hand, the lookup reads the components themselves.
    for (int32 count : {2, 16, 17, 40}) {
        std::vector<Description*> list;
        // The last probe is the only SubProbe, so finding it means looking past all the others.
        // With 40 components the tags run from 100 to 139, and the SubProbe has 139.
        for (int32 i = 0; i < count; ++i) list.push_back(Probe(100 + i, 0, i == count - 1));
        ComponentEntity e(Template(System::String::Format("Sized%i", count).c_str(), list));
        ASSERT_EQ(e.GetComponentCount(), count);
        EXPECT_EQ(e.GetComponent<ProbeComponent>()->Tag(), 100) << count;
        EXPECT_EQ(e.GetComponent<SubProbeComponent>()->Tag(), 100 + count - 1) << count;
        EXPECT_EQ(e.GetComponent<StateMachineComponent>(), nullptr) << count;
    }
    Calls();
}

TEST(ComponentEntity, HooksReachOnlyComponentsWithTheirBit) {
    // Probe 1 carries the add and update bits, probe 2 the removal and slow update bits, probe 3
    // the frame bit. Each dispatch below should therefore log exactly one probe.
    ComponentEntity e(Template("Hooks", {Probe(1, 0x01 | 0x04), Probe(2, 0x02 | 0x08), Probe(3, 0x10)}));
    Calls();
    const System::Time step = System::Time::FromTicks(10);
    e.DispatchOnAddToWorld();
    e.DispatchUpdate(step);
    e.DispatchSlowUpdate(step);
    e.DispatchFrameHook();
    e.BroadcastEvent(4);   // every component, whatever the flags
    EXPECT_EQ(Calls(), (Log{"add:1", "update:1", "slow:2", "frame:3", "event4:1", "event4:2", "event4:3"}));
    // The removal hook runs inside Kill, so its entry is in the log as soon as Kill returns.
    e.Kill();
    EXPECT_TRUE(e.IsDead());
    EXPECT_EQ(Calls(), (Log{"remove:2"}));
    // A dead entity gets no more per-step hooks.
    e.DispatchUpdate(step);
    e.DispatchSlowUpdate(step);
    e.DispatchFrameHook();
    EXPECT_TRUE(Calls().empty());
}

TEST(ComponentEntity, KillWithoutRemoveHookStillMarksDead) {
    ComponentEntity e(Template("NoRemove", {Probe(1, 0x04)}));
    Calls();
    e.Kill();
    EXPECT_TRUE(e.IsDead());
    EXPECT_TRUE(Calls().empty());
}

TEST(ComponentEntity, FlagChangesKeepTheDeadMark) {
    ComponentEntity e(Template("Flags", {Probe(1, 0), Probe(2, 0)}));
    Component* c = e.GetComponentAt(1);
    // The first argument holds the bits to set, the second the bits to clear. The entity's own
    // flags must follow the change.
    c->SetFlags(0x04, 0);
    EXPECT_EQ(e.GetFlags() & 0x04, 0x04u);
    c->SetFlags(0x100000, 0);   // private bits never reach the entity
    EXPECT_EQ(e.GetFlags() & 0xFFFF0000u, 0u);
    e.Kill();
    // Probe 2 was the only component with 0x04, so clearing it there must also clear it on the
    // entity, without losing the dead mark.
    c->SetFlags(0, 0x04);
    EXPECT_TRUE(e.IsDead());
    EXPECT_EQ(e.GetFlags() & 0x04, 0u);
    Calls();
}

TEST(ComponentEntity, UpdateStopsOnceAComponentRemovesItsEntity) {
    ComponentEntity e(Template("SelfKill", {Probe(1, 0x04), Probe(2, 0x04)}));
    // The action is static and shared by all probes, so it picks its target by hook name and tag.
    ProbeComponent::s_action = [](ProbeComponent& p, const char* hook) {
        if (std::string(hook) == "update" && p.Tag() == 1) p.GetOwner()->Kill();
    };
    Calls();
    e.DispatchUpdate(System::Time::FromTicks(1));
    // Reset before the entity is destroyed, since probes also call the action from their
    // destructors, and so that later tests start without one.
    ProbeComponent::s_action = nullptr;
    // Probe 2 has the update bit too, but the walk ends once probe 1 has killed the entity. No
    // removal entry appears because neither probe has that bit.
    EXPECT_EQ(Calls(), (Log{"update:1"}));
}

// A component started during a step is reached in it when it comes later in the list, one stopped
// is not; one started behind the walk waits for the next step.
TEST(ComponentEntity, UpdateFollowsHooksChangedDuringTheStep) {
    ComponentEntity e(Template("Changing", {Probe(1, 0x04), Probe(2, 0x04), Probe(3, 0), Probe(4, 0x04)}));
    ProbeComponent::s_action = [&e](ProbeComponent& p, const char* hook) {
        if (std::string(hook) != "update") return;
        if (p.Tag() == 1) {
            // Indexes start at 0 and tags at 1, so index 1 is probe 2 and index 2 is probe 3.
            e.GetComponentAt(1)->SetFlags(0, 0x04);
            e.GetComponentAt(2)->SetFlags(0x04, 0);
        } else if (p.Tag() == 4) {
            e.GetComponentAt(1)->SetFlags(0x04, 0);
        }
    };
    Calls();
    e.DispatchUpdate(System::Time::FromTicks(1));
    // The action holds a reference to the local entity, so it must not outlive this test. Clearing
    // it here also leaves the second step free of flag changes.
    ProbeComponent::s_action = nullptr;
    // Probe 1 stops probe 2 and starts probe 3, both still ahead of the walk, so 2 is skipped and
    // 3 runs. Probe 4 restarts probe 2, which the walk has already passed.
    EXPECT_EQ(Calls(), (Log{"update:1", "update:3", "update:4"}));
    e.DispatchUpdate(System::Time::FromTicks(1));
    // Probes 2 and 3 kept the bits set during the first step, so now all four run.
    EXPECT_EQ(Calls(), (Log{"update:1", "update:2", "update:3", "update:4"}));
}

TEST(ComponentEntity, NewComponentHasBaseFlagsAndNoOwner) {
    ProbeComponent p;
    EXPECT_EQ(p.GetFlags(), 0x80u);
    EXPECT_EQ(p.GetOwner(), nullptr);
    p.SetFlags(0x04, 0);   // no owner to tell
    EXPECT_EQ(p.GetFlags(), 0x84u);
    EXPECT_EQ(p.GetToggleState(1), 0);
}

TEST(ComponentEntity, DestructorsFindDeletedSiblingsGone) {
    std::vector<std::string> seen;
    ProbeComponent::s_action = [&](ProbeComponent& p, const char* hook) {
        // Ignores the other hooks, and probes without an owner, which have no sibling list to
        // read.
        if (std::string(hook) != "dtor" || !p.GetOwner()) return;
        const ComponentEntity* owner = p.GetOwner();
        std::string s;
        // The owner can still be queried while it is being destroyed: its count stays 3, and a
        // deleted component's slot reads as null, written here as "-".
        for (int32 i = 0; i < owner->GetComponentCount(); ++i) s += owner->GetComponentAt(i) ? "c" : "-";
        seen.push_back(s);
    };
    {
        // The inner scope destroys the entity while the action is still set, which is what fills
        // the list.
        ComponentEntity e(Template("Siblings", {Probe(1, 0), Probe(2, 0), Probe(3, 0)}));
    }
    ProbeComponent::s_action = nullptr;
    Calls();
    // Each destructor sees itself gone and only the siblings not yet deleted.
    EXPECT_EQ(seen, (std::vector<std::string>{"-cc", "--c", "---"}));
}
