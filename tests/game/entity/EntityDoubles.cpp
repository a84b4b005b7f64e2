/*
 * Supplies the entities, state machine and save helpers that entity tests run against. Probe
 * components append each callback to one shared call list as a name and tag, then run an optional
 * shared action, so a test can check the order of calls and step in at a chosen moment. The door
 * controller logs its state entries to the same list. Builder functions make descriptions and
 * templates and pass them to AddOnce under made-up paths. Saving and loading wrap an entity
 * manager in a body that Object::PersistBody drives.
 */
#include "EntityDoubles.h"

#include <gtest/gtest.h>

#include "game/entity/EntityManager.h"
#include "io/MemoryStream.h"
#include "io/Serializer.h"
#include "object/PersistScope.h"

using namespace EntityTest;

OBJECT_REGISTER(ProbeDescription, "Description");
OBJECT_REGISTER(ProbeComponent, "Component");
OBJECT_REGISTER(SubProbeComponent, "ProbeComponent");
OBJECT_REGISTER(DoorController, "ControllerComponent");
OBJECT_REGISTER(DoorDescription, "Description");
STATE_TABLE_REGISTER(DoorController);

namespace EntityTest {

std::vector<std::string> g_calls;
// One action serves all probes, and nothing here resets it: once set it also runs for later
// probes, their destructors included, until it is replaced or emptied.
std::function<void(ProbeComponent&, const char*)> ProbeComponent::s_action;

bool ProbeDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, GetFileVersion());
    s.Serialize(flags, "flags");
    s.Serialize(tag, "tag");
    s.Serialize(makesNothing, "makesNothing");
    s.Serialize(makesSub, "makesSub");
    return !s.HasFailed();
}

// makesNothing wins over makesSub, and the empty type it returns stands for no component.
Object::Type ProbeDescription::GetComponentType() const {
    if (makesNothing) return Object::Type();
    return makesSub ? SubProbeComponent::GetStaticType() : ProbeComponent::GetStaticType();
}

int32 ProbeComponent::Tag() const {
    auto* d = GetDescriptionAs<ProbeDescription>();
    return d ? d->tag : -1;
}

// An entry joins name and tag, so a probe with tag 7 logs "create:7"; without a probe description
// the tag is -1.
void ProbeComponent::Log(const std::string& what) const { g_calls.push_back(what + ":" + std::to_string(Tag())); }

#define PROBE_ACT(name) \
    if (s_action) s_action(*this, name)

// Not logged: only tests that look at what a destructor sees act on it.
ProbeComponent::~ProbeComponent() { PROBE_ACT("dtor"); }
void ProbeComponent::OnCreate() {
    // Taken during the callback itself, so it shows how many components the owner had at that
    // moment; -1 means no owner.
    siblingsAtCreate = GetOwner() ? GetOwner()->GetComponentCount() : -1;
    if (auto* d = GetDescriptionAs<ProbeDescription>()) SetFlags(d->flags, 0);
    Log("create");
    PROBE_ACT("create");
}
void ProbeComponent::OnDestroy() {
    Log("destroy");
    PROBE_ACT("destroy");
}
void ProbeComponent::OnAddToWorld() {
    Log("add");
    PROBE_ACT("add");
}
void ProbeComponent::OnRemoveFromWorld() {
    Log("remove");
    PROBE_ACT("remove");
}
void ProbeComponent::Update(const System::Time&) {
    Log("update");
    PROBE_ACT("update");
}
void ProbeComponent::SlowUpdate(const System::Time& elapsed) {
    // Both totals are updated before the action runs, so the action sees the current call counted.
    ++slowUpdates;
    elapsedTicks += elapsed.Ticks();
    Log("slow");
    PROBE_ACT("slow");
}
void ProbeComponent::FrameHook() {
    Log("frame");
    PROBE_ACT("frame");
}
void ProbeComponent::Rebuild() {
    Log("rebuild");
    PROBE_ACT("rebuild");
}
void ProbeComponent::OnEvent(int32 code) {
    // The code goes into the log only, as in "event5:7"; the action gets plain "event" for every
    // code.
    Log("event" + std::to_string(code));
    PROBE_ACT("event");
}

constexpr int32 ProbeVersion = 0;

void ProbeComponent::Persist(IO::Stream& stream) {
    Component::Persist(stream);
    IO::Serializer s(stream, ProbeVersion);
    s.Serialize(slowUpdates);
    s.Serialize(elapsedTicks);
}

namespace {
struct DoorCallbacks {
    static bool Enter(DoorController& c, StateMachine& m) {
        g_calls.push_back("door.enter" + std::to_string(m.GetCurrentState()));
        (void)c;
        return false;
    }
};
}  // namespace

bool DoorController::SetupStates() {
    using T = StateTable<DoorController>;
    // AddTransition names just a target and applies to the state added before it, so the order
    // matters: 2 leads to 3, and 3 back to 2.
    T::AddState(2, T::Enter(DoorCallbacks::Enter));
    T::AddTransition(3);
    T::AddState(3, T::Enter(DoorCallbacks::Enter));
    T::AddTransition(2);
    return true;
}

ProbeDescription* Probe(int32 tag, uint32 flags, bool sub, bool nothing) {
    auto* d = new ProbeDescription();
    d->flags = flags;
    d->tag = tag;
    d->makesSub = sub;
    d->makesNothing = nothing;
    // The path spells out all four values, so differing probes get differing paths: tag 7, flags
    // 0x10, sub true, nothing false gives "Test/Probe7_10_10.rsc".
    return AddOnce(System::String::Format("Test/Probe%i_%x_%i%i.rsc", tag, flags, sub, nothing).str(), d);
}

ComponentDescription* Template(const char* name, std::vector<Description*> descriptions, int32 group) {
    auto* t = new ComponentDescription();
    t->SetUpdateGroup(group);
    for (Description* d : descriptions) t->GetDescriptions().Append(d);
    // Only the name enters the path, so templates with other descriptions or another group need a
    // name of their own.
    return AddOnce(std::string("Test/Template") + name + ".rsc", t);
}

StateMachineDescription* MachineDescription() {
    return AddOnce("Test/Machine.rsc", new StateMachineDescription());
}

DoorDescription* Door() { return AddOnce("Test/Door.rsc", new DoorDescription()); }

namespace {
struct ManagerBody : Object::SavedBody {
    explicit ManagerBody(EntityManager& m) : manager(m) {}
    bool Serialize(IO::Stream& stream) override { return manager.Serialize(stream); }
    void PostLoad(IO::Stream& stream) override {
        // Runs after the manager's Serialize but before its PostLoad, letting a test change things
        // between the two; an empty function is skipped.
        if (beforeRebuild) beforeRebuild();
        manager.PostLoad(stream);
    }
    EntityManager& manager;
    std::function<void()> beforeRebuild;
};
}  // namespace

std::vector<uint8> SaveManager(EntityManager& manager) {
    IO::MemoryStream out;
    ManagerBody body(manager);
    // A failed save marks the test as failed but does not stop it, and the bytes written so far
    // are still returned.
    EXPECT_TRUE(Object::PersistBody(out, body)) << out.GetError().str();
    return out.GetBytes();
}

bool LoadManager(EntityManager& manager, const std::vector<uint8>& bytes, const std::function<void()>& beforeRebuild) {
    IO::MemoryStream in(bytes);
    ManagerBody body(manager);
    body.beforeRebuild = beforeRebuild;
    // The result goes back to the caller unchecked, so tests can also load bytes that are expected
    // to fail.
    return Object::PersistBody(in, body);
}

}  // namespace EntityTest
