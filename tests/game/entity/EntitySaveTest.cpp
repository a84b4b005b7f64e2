// The manager's two-pass save and load: the same entities, components, groups and states come back,
// a changed template is reconciled, and a damaged save fails without crashing.
#include <gtest/gtest.h>

#include "EntityDoubles.h"
#include "game/entity/EntityManager.h"
#include "io/MemoryStream.h"

using namespace EntityTest;

namespace {
const System::Time kStep = System::Time::FromTicks(100);

std::vector<uint8> Save(EntityManager& m) { return SaveManager(m); }
bool Load(EntityManager& m, const std::vector<uint8>& bytes) { return LoadManager(m, bytes); }

std::vector<std::string> TypesOf(const ComponentEntity* e) {
    std::vector<std::string> names;
    for (int32 i = 0; i < e->GetComponentCount(); ++i) {
        const Component* c = e->GetComponentAt(i);
        names.push_back(c ? c->TypeName() : "null");
    }
    return names;
}

ComponentEntity* Make(ComponentDescription* t) { return new ComponentEntity(t); }

struct SaveTest : ::testing::Test {
    void TearDown() override {
        ProbeComponent::s_action = nullptr;
        g_calls.clear();
    }
};
}  // namespace

TEST_F(SaveTest, RoundTripGivesTheSameEntitiesComponentsAndStates) {
    EntityManager m;
    ComponentDescription* slow = Template("SaveSlow", {Probe(1, 0x08), Probe(2, 0x04, true)}, 0);
    ComponentDescription* rare = Template("SaveRare", {Probe(3, 0x08 | 0x10)}, 3);
    ComponentDescription* door = Template("SaveDoor", {MachineDescription(), Door(), Probe(4, 0)}, 6);
    for (int32 i = 0; i < 60; ++i) m.Add(Make(slow), 0);
    for (int32 i = 0; i < 7; ++i) m.Add(Make(rare), 3);
    ComponentEntity* d = Make(door);
    m.Add(d, 6);
    for (int32 s = 0; s < 3; ++s) m.Update(kStep);
    // A request made between steps is saved as pending; a removed entity is not saved at all.
    auto* machine = d->GetComponent<StateMachineComponent>();
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->GetMachine().GetState(), 2);
    m.Remove(m.GetEntity(5));
    m.Update(System::Time());   // deletes it
    ASSERT_EQ(machine->GetMachine().RequestState(3), 3);
    m.Remove(m.GetEntity(7));   // pending removal at save time

    const std::vector<uint8> bytes = Save(m);
    EXPECT_EQ(m.GetEntityCount(), 66);   // the save deleted the pending one first

    EntityManager loaded;
    g_calls.clear();
    ASSERT_TRUE(Load(loaded, bytes));
    // No OnCreate or OnAddToWorld when restoring; every component is rebuilt.
    for (const auto& call : g_calls) {
        EXPECT_EQ(call.rfind("create", 0), std::string::npos) << call;
        EXPECT_EQ(call.rfind("add", 0), std::string::npos) << call;
    }
    ASSERT_EQ(loaded.GetEntityCount(), m.GetEntityCount());
    EXPECT_EQ(loaded.GetClock(), m.GetClock());
    for (int32 g = 0; g < 5; ++g) {
        EXPECT_EQ(loaded.GetGroupCount(g), m.GetGroupCount(g));
        EXPECT_EQ(loaded.GetGroupCursor(g), m.GetGroupCursor(g));
    }
    for (int32 i = 0; i < m.GetEntityCount(); ++i) {
        const ComponentEntity* a = m.GetEntity(i);
        const ComponentEntity* b = loaded.GetEntity(i);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->GetTemplate(), a->GetTemplate());
        EXPECT_EQ(TypesOf(b), TypesOf(a));
        EXPECT_EQ(b->GetIndex(), i);
        EXPECT_EQ(b->GetGroup(), a->GetGroup());
        EXPECT_EQ(b->GetGroupSlot(), a->GetGroupSlot());
        EXPECT_EQ(b->GetLastUpdate(), a->GetLastUpdate());
        EXPECT_EQ(b->GetFlags(), a->GetFlags());
        EXPECT_EQ(b->GetManager(), &loaded);
        for (int32 k = 0; k < a->GetComponentCount(); ++k) {
            EXPECT_EQ(b->GetComponentAt(k)->GetOwner(), b);
            EXPECT_EQ(b->GetComponentAt(k)->GetDescription(), a->GetComponentAt(k)->GetDescription());
            if (auto* pa = Object::Cast<ProbeComponent>(static_cast<Object::Base*>(a->GetComponentAt(k)))) {
                auto* pb = static_cast<ProbeComponent*>(b->GetComponentAt(k));
                EXPECT_EQ(pb->slowUpdates, pa->slowUpdates);
                EXPECT_EQ(pb->elapsedTicks, pa->elapsedTicks);
            }
        }
    }
    // The sets are rebuilt by the first update, not by the load.
    EXPECT_EQ(loaded.GetStepSetCount(), 0);

    ComponentEntity* ld = nullptr;
    for (int32 i = 0; i < loaded.GetEntityCount(); ++i)
        if (loaded.GetEntity(i)->GetTemplate() == door) ld = loaded.GetEntity(i);
    ASSERT_NE(ld, nullptr);
    StateMachine& lm = ld->GetComponent<StateMachineComponent>()->GetMachine();
    EXPECT_EQ(lm.GetCurrentState(), 2);
    EXPECT_EQ(lm.GetState(), 3);
    g_calls.clear();
    loaded.Update(kStep);
    EXPECT_EQ(lm.GetCurrentState(), 3);
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "door.enter3"), g_calls.end());
    EXPECT_EQ(loaded.GetStepSetCount(), m.GetStepSetCount());

    // Both continue identically: the same slow-update turns on the next steps.
    m.Update(kStep);
    for (int32 s = 0; s < 5; ++s) {
        m.Update(kStep);
        loaded.Update(kStep);
    }
    for (int32 i = 0; i < m.GetEntityCount(); ++i)
        EXPECT_EQ(loaded.GetEntity(i)->GetLastUpdate(), m.GetEntity(i)->GetLastUpdate()) << i;
}

TEST_F(SaveTest, ChangedTemplatesAreReconciledByComponentClass) {
    ComponentDescription* t = Template("Reconcile", {});
    ProbeDescription* p = Probe(11, 0);
    ProbeDescription* q = Probe(12, 0, true);
    StateMachineDescription* r = MachineDescription();
    auto setTemplate = [&](std::vector<Description*> list) {
        t->GetDescriptions().SetCount(0);
        for (Description* d : list) t->GetDescriptions().Append(d);
    };
    const struct {
        std::vector<Description*> saved;
        std::vector<Description*> now;
        std::vector<std::string> expected;
        std::vector<std::string> created;
    } cases[] = {
        // Gained a description at the end, and in the middle: created in place, with OnCreate.
        {{p, q}, {p, q, r}, {"ProbeComponent", "SubProbeComponent", "StateMachineComponent"}, {}},
        {{p, r}, {p, q, r}, {"ProbeComponent", "SubProbeComponent", "StateMachineComponent"}, {"create:12"}},
        // Lost one, reordered: no class appears twice.
        {{p, q, r}, {p, r}, {"ProbeComponent", "StateMachineComponent"}, {}},
        {{q, p}, {p, q}, {"ProbeComponent", "SubProbeComponent"}, {}},
        {{p}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        setTemplate(c.saved);
        EntityManager m;
        m.Add(Make(t), 6);
        const auto bytes = Save(m);
        setTemplate(c.now);
        EntityManager loaded;
        g_calls.clear();
        ASSERT_TRUE(Load(loaded, bytes));
        std::vector<std::string> created;
        for (const auto& call : g_calls)
            if (call.rfind("create", 0) == 0) created.push_back(call);
        EXPECT_EQ(TypesOf(loaded.GetEntity(0)), c.expected);
        EXPECT_EQ(created, c.created);
        const ComponentEntity* e = loaded.GetEntity(0);
        for (int32 i = 0; i < e->GetComponentCount(); ++i) EXPECT_EQ(e->GetComponentAt(i)->GetOwner(), e);
    }
    setTemplate({});
}

TEST_F(SaveTest, DamagedSavesFailWithoutCrashing) {
    EntityManager m;
    ComponentDescription* t = Template("Damaged", {MachineDescription(), Door(), Probe(21, 0x08)}, 1);
    for (int32 i = 0; i < 6; ++i) m.Add(Make(t), 1);
    m.Update(kStep);
    std::vector<uint8> bytes = Save(m);
    // Every truncation, and a few flipped bytes (which garble paths: keep the factory quiet).
    Object::ExternalFactory::_singleton->SetQuiet(true);
    for (size_t cut = 0; cut < bytes.size(); cut += 7) {
        std::vector<uint8> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        EntityManager loaded;
        EXPECT_FALSE(Load(loaded, part)) << cut;
        loaded.ClearAll();
    }
    for (size_t at = 0; at < bytes.size(); at += 5) {
        std::vector<uint8> bad = bytes;
        bad[at] ^= 0xA5;
        EntityManager loaded;
        Load(loaded, bad);
        loaded.Update(kStep);   // whatever came back must be safe to run
        loaded.ClearAll();
    }
    Object::ExternalFactory::_singleton->SetQuiet(false);
    Object::ExternalFactory::_singleton->ClearErrors();
}
