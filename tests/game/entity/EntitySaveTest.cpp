// The manager's two-pass save and load: the same entities, components, groups and states come back,
// a changed template is reconciled, and a damaged save fails without crashing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "EntityDoubles.h"
#include "game/entity/EntityManager.h"
#include "io/MemoryStream.h"
#include "object/PersistScope.h"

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
        for (int32 i = 0; i < e->GetComponentCount(); ++i) {
            EXPECT_EQ(e->GetComponentAt(i)->GetOwner(), e);
            EXPECT_EQ(e->GetComponentExact(e->GetComponentAt(i)->Type()), e->GetComponentAt(i)) << "found by class";
        }
        const bool kept = std::find(c.expected.begin(), c.expected.end(), "SubProbeComponent") != c.expected.end();
        EXPECT_EQ(e->GetComponentExact(SubProbeComponent::GetStaticType()) != nullptr, kept)
            << "a retired component is out of lookup";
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

namespace {
// The offset of the first run of these 32-bit values at or after from; -1 when there is none.
ptrdiff_t FindWords(const std::vector<uint8>& bytes, std::initializer_list<int32> words, size_t from = 0) {
    std::vector<uint8> pattern;
    for (int32 w : words) {
        const auto* raw = reinterpret_cast<const uint8*>(&w);
        pattern.insert(pattern.end(), raw, raw + 4);
    }
    auto at = std::search(bytes.begin() + static_cast<ptrdiff_t>(from), bytes.end(), pattern.begin(), pattern.end());
    return at == bytes.end() ? -1 : at - bytes.begin();
}

void PutWord(std::vector<uint8>& bytes, ptrdiff_t at, int32 value) {
    std::memcpy(bytes.data() + at, &value, 4);
}
}  // namespace

TEST_F(SaveTest, ComponentsNeverBringTheDeadMarkAlong) {
    EntityManager m;
    ComponentEntity* e = Make(Template("DeadMark", {Probe(31, 0x08)}, 1));
    m.Add(e, 1);
    // A component's own word may hold anything; the entity's marks never follow it.
    e->GetComponentAt(0)->SetFlags(EntityLimits::EntityDead | EntityLimits::EntityLeaving, 0);
    EXPECT_FALSE(e->IsDead());
    EntityManager loaded;
    ASSERT_TRUE(Load(loaded, Save(m)));
    ComponentEntity* le = loaded.GetEntity(0);
    EXPECT_FALSE(le->IsDead());
    EXPECT_EQ(le->GetComponentAt(0)->GetFlags() & EntityLimits::EntityMarks, 0u);
    EXPECT_TRUE(le->IsInWorld());
    loaded.Remove(le);
    loaded.Update(kStep);
    EXPECT_EQ(loaded.GetEntityCount(), 0);
}

TEST_F(SaveTest, AComponentListedByTwoEntitiesBelongsToTheFirst) {
    // Objects in writing order: A 0, its component P 1, B 2, its components Q 3 and R 4. The save
    // is made to list P where B's R stands; A's template meanwhile lost its probe, so P is retired.
    ComponentDescription* ta = Template("SharedA", {Probe(41, 0)}, 6);
    ComponentDescription* tb = Template("SharedB", {Probe(42, 0), Probe(43, 0)}, 6);
    EntityManager m;
    m.Add(Make(ta), 6);
    m.Add(Make(tb), 6);
    std::vector<uint8> bytes = Save(m);
    const ptrdiff_t r = FindWords(bytes, {4, Object::SavedObjectVersion});
    ASSERT_GE(r, 0);
    PutWord(bytes, r, 1);

    Description* probe = ta->GetDescriptions()[0];
    ta->GetDescriptions().SetCount(0);
    {
        EntityManager loaded;
        g_calls.clear();
        ASSERT_TRUE(Load(loaded, bytes));
        // R's slot got a new component: the listed P stayed with A.
        EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "create:43"), g_calls.end());
        const ComponentEntity* a = loaded.GetEntity(0);
        const ComponentEntity* b = loaded.GetEntity(1);
        EXPECT_EQ(a->GetRetiredCount(), 1);
        ASSERT_EQ(b->GetComponentCount(), 2);
        for (int32 i = 0; i < b->GetComponentCount(); ++i) EXPECT_EQ(b->GetComponentAt(i)->GetOwner(), b);
        EXPECT_NE(b->GetComponentAt(0), b->GetComponentAt(1));
        // Both are deleted once at teardown (the sanitizer build checks).
    }
    ta->GetDescriptions().Append(probe);
}

// A registered runtime class whose name is as long as "ProbeComponent", so a save can be made to
// name it in place.
class NotAComponentX : public Object::Internal {
    OBJECT_TYPE(NotAComponentX)
};
OBJECT_REGISTER(NotAComponentX, "Object::Internal");

TEST_F(SaveTest, AnotherClassInAComponentSlotFailsTheLoadWithoutLeaking) {
    EntityManager m;
    m.Add(Make(Template("WrongClass", {Probe(51, 0), Probe(52, 0)}, 6)), 6);
    std::vector<uint8> bytes = Save(m);
    const std::string name = "ProbeComponent", other = "NotAComponentX";
    ASSERT_EQ(name.size(), other.size());
    auto at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
    ASSERT_NE(at, bytes.end());
    std::copy(other.begin(), other.end(), at);
    EntityManager loaded;
    EXPECT_FALSE(Load(loaded, bytes));
    // Nothing of the wrong class was made; the entity read so far is owned and freed (the
    // sanitizer build checks both).
    EXPECT_EQ(loaded.GetEntityCount(), 1);
    loaded.ClearAll();
}

TEST_F(SaveTest, SavedBytesDependOnTheGameNotOnTheResourceLoadOrder) {
    auto* factory = Object::ExternalFactory::_singleton;
    auto build = [&](bool reversed) {
        factory->SetLoadBit(-1);
        factory->Clean();
        std::vector<std::pair<std::string, ProbeDescription*>> probes;
        for (int32 tag : {61, 62, 63}) {
            auto* d = new ProbeDescription();
            d->tag = tag;
            d->flags = 0x08;
            probes.emplace_back("Test/Order/Probe" + std::to_string(tag) + ".rsc", d);
        }
        if (reversed) std::reverse(probes.begin(), probes.end());
        for (auto& [path, d] : probes) factory->Add(path, d);
        auto probe = [&](int32 tag) { return static_cast<Description*>(factory->Find(System::String::Format("Test/Order/Probe%i.rsc", tag))); };
        auto* first = new ComponentDescription();
        first->GetDescriptions().Append(probe(62));
        auto* second = new ComponentDescription();
        second->GetDescriptions().Append(probe(63));
        second->GetDescriptions().Append(probe(61));
        factory->Add(reversed ? "Test/Order/Second.rsc" : "Test/Order/First.rsc", reversed ? second : first);
        factory->Add(reversed ? "Test/Order/First.rsc" : "Test/Order/Second.rsc", reversed ? first : second);
        EntityManager m;
        for (int32 i = 0; i < 4; ++i) m.Add(Make(i % 2 ? second : first), i % 5);
        m.Update(kStep);
        return Save(m);
    };
    const std::vector<uint8> one = build(false);
    const std::vector<uint8> other = build(true);
    EXPECT_EQ(one, other);
    factory->SetLoadBit(-1);
    factory->Clean();
}

namespace {
constexpr int32 ExtraBlockVersion = 1;

// The manager's block, then a block naming one more entity, which the manager's list leaves out;
// reading, the second block fails after it.
struct StrayBody : Object::SavedBody {
    StrayBody(EntityManager& m, ComponentEntity* e) : manager(m), extra(e) {}
    bool Serialize(IO::Stream& stream) override {
        bool good = manager.Serialize(stream);
        IO::Serializer s(stream, ExtraBlockVersion);
        Object::InternalBasePtr::SerializeAs(s, extra, "extra");
        if (s.IsReading()) s.Fail("damaged after the entities");
        return good && !s.HasFailed();
    }
    void PostLoad(IO::Stream& stream) override { manager.PostLoad(stream); }
    EntityManager& manager;
    ComponentEntity* extra;
};
}  // namespace

TEST_F(SaveTest, AnEntityMetAfterTheListIsOwnedEvenWhenTheLoadFails) {
    EntityManager m;
    m.Add(Make(Template("Listed", {Probe(61, 0)}, 6)), 6);
    std::unique_ptr<ComponentEntity> stray(Make(Template("Stray", {MachineDescription(), Probe(62, 0)}, 6)));
    IO::MemoryStream out;
    StrayBody writing(m, stray.get());
    ASSERT_TRUE(Object::PersistBody(out, writing)) << out.GetError().str();

    EntityManager loaded;
    IO::MemoryStream in(out.GetBytes());
    StrayBody reading(loaded, nullptr);
    EXPECT_FALSE(Object::PersistBody(in, reading));
    // The stray and its state machine component are the manager's, freed with it (the sanitizer
    // build checks).
    EXPECT_EQ(loaded.GetEntityCount(), 2);
}

namespace {
// The manager's block, then a block naming a component that no entity lists, as a growth names
// its model: nothing else in the body is wrong.
struct UnclaimedBody : Object::SavedBody {
    UnclaimedBody(EntityManager& m, Component* c) : manager(m), extra(c) {}
    bool Serialize(IO::Stream& stream) override {
        bool good = manager.Serialize(stream);
        IO::Serializer s(stream, ExtraBlockVersion);
        Object::InternalBasePtr::SerializeAs(s, extra, "extra");
        return good && !s.HasFailed();
    }
    void PostLoad(IO::Stream& stream) override { manager.PostLoad(stream); }
    EntityManager& manager;
    Component* extra;
};
}  // namespace

TEST_F(SaveTest, AComponentNoEntityClaimsFailsTheLoadAndIsFreed) {
    EntityManager m;
    m.Add(Make(Template("Claimed", {Probe(71, 0)}, 6)), 6);
    std::unique_ptr<ComponentEntity> owner(Make(Template("Unlisted", {Probe(72, 0)}, 6)));
    IO::MemoryStream out;
    UnclaimedBody writing(m, owner->GetComponentAt(0));
    ASSERT_TRUE(Object::PersistBody(out, writing)) << out.GetError().str();

    EntityManager loaded;
    IO::MemoryStream in(out.GetBytes());
    UnclaimedBody reading(loaded, nullptr);
    EXPECT_FALSE(Object::PersistBody(in, reading));
    EXPECT_NE(in.GetError().str().find("belongs to no entity"), std::string::npos) << in.GetError().str();
    // The component is held by one entity of no template and freed with the rest (the sanitizer
    // build checks).
    EXPECT_EQ(loaded.GetEntityCount(), 2);
}

// Sets keyed by a component (a job's workers) walk by its serial: after a load, the components
// keep the relative order they were made in, even where removals reshuffled the entity list.
TEST_F(SaveTest, ComponentsKeepTheirCreationOrderThroughALoad) {
    EntityManager m;
    ComponentDescription* pair = Template("SaveOrderPair", {Probe(1, 0x08), Probe(2, 0)}, 0);
    for (int32 i = 0; i < 6; ++i) m.Add(Make(pair), 0);
    m.Remove(m.GetEntity(0));   // the last one made moves to the front of the list
    m.Remove(m.GetEntity(2));
    m.Update(System::Time());
    const std::vector<uint8> bytes = Save(m);
    EntityManager loaded;
    ASSERT_TRUE(Load(loaded, bytes));
    ASSERT_EQ(loaded.GetEntityCount(), m.GetEntityCount());

    auto serials = [](const EntityManager& manager) {
        std::vector<uint64> order;   // entity, then its components, by list position
        for (int32 i = 0; i < manager.GetEntityCount(); ++i) {
            const ComponentEntity* e = manager.GetEntity(i);
            order.push_back(e->GetOrderSerial());
            for (int32 k = 0; k < e->GetComponentCount(); ++k) order.push_back(e->GetComponentAt(k)->GetOrderSerial());
        }
        return order;
    };
    // Each object's rank among all of them.
    auto ranks = [](std::vector<uint64> order) {
        std::vector<uint64> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        for (uint64& s : order) s = uint64(std::lower_bound(sorted.begin(), sorted.end(), s) - sorted.begin());
        return order;
    };
    EXPECT_EQ(ranks(serials(loaded)), ranks(serials(m)));
}
