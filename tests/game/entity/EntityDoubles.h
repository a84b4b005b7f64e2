#pragma once
// Test components and descriptions: they log every hook they receive and can be told to act
// (remove their entity, change flags) from inside a hook.
#include <functional>
#include <string>
#include <vector>

#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/ControllerComponent.h"
#include "game/entity/StateMachineComponent.h"
#include "object/ExternalFactory.h"

class EntityManager;

namespace EntityTest {

extern std::vector<std::string> g_calls;

// Makes a Probe (or SubProbe) component with the given hook flags; tag names it in the log.
class ProbeDescription : public Description {
    OBJECT_RESOURCE_TYPE(ProbeDescription)

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    uint32 flags = 0;
    int32 tag = 0;
    bool makesNothing = false;
    bool makesSub = false;
};

class ProbeComponent : public Component {
    OBJECT_TYPE(ProbeComponent)

    ~ProbeComponent() override;
    void Persist(IO::Stream& stream) override;
    void OnCreate() override;
    void OnDestroy() override;
    void OnAddToWorld() override;
    void OnRemoveFromWorld() override;
    void Update(const System::Time& step) override;
    void SlowUpdate(const System::Time& elapsed) override;
    void FrameHook() override;
    void Rebuild() override;
    void OnEvent(int32 code) override;

    int32 Tag() const;
    void Log(const std::string& what) const;

    // Called from every hook with the hook's name, for tests that act inside hooks.
    static std::function<void(ProbeComponent&, const char*)> s_action;

    int32 siblingsAtCreate = -1;   // component count seen by OnCreate
    int32 slowUpdates = 0;         // saved
    int64 elapsedTicks = 0;        // sum of elapsed times given to SlowUpdate, saved
};

class SubProbeComponent : public ProbeComponent {
    OBJECT_TYPE(SubProbeComponent)
};

// A controller over a small table: 2 -> 3, 3 -> 2; the initial state is set per instance class.
class DoorController : public ControllerComponent {
    OBJECT_TYPE(DoorController)

    DoorController() : m_node(this) {}
    int32 GetInitialState() const override { return 2; }
    StateNode& GetStateNode() override { return m_node; }
    static bool SetupStates();

private:
    TableStateNode<DoorController> m_node;
};

class DoorDescription : public Description {
    OBJECT_RESOURCE_TYPE(DoorDescription)
    bool Serialize(IO::Stream&) override { return true; }
    Object::Type GetComponentType() const override { return DoorController::GetStaticType(); }
};

// Puts a test resource into the factory under path, once per run: later calls get the first one
// and fresh is deleted.
template <class T>
T* AddOnce(const std::string& path, T* fresh) {
    auto* factory = Object::ExternalFactory::_singleton;
    if (Object::External* found = factory->Find(path)) {
        delete fresh;
        return static_cast<T*>(found);
    }
    factory->Add(path, fresh);
    return fresh;
}

// Test resources live in the factory under these paths, made once per run.
ProbeDescription* Probe(int32 tag, uint32 flags, bool sub = false, bool nothing = false);
ComponentDescription* Template(const char* name, std::vector<Description*> descriptions, int32 group = 6);
StateMachineDescription* MachineDescription();
DoorDescription* Door();

// The manager saved as a whole body, as a game session saves it. beforeRebuild runs after a
// successful read, before the components are rebuilt (where the map would restore footprints).
std::vector<uint8> SaveManager(EntityManager& manager);
bool LoadManager(EntityManager& manager, const std::vector<uint8>& bytes,
                 const std::function<void()>& beforeRebuild = {});

}  // namespace EntityTest
