#pragma once
// One controller entity for many piece entities (a fence, a bridge): it writes the pieces'
// footprints when it starts operating, forwards every entity event to them and takes them out of
// the world with itself.
#include <algorithm>
#include <vector>

#include "game/entity/ControllerComponent.h"
#include "game/entity/StateNode.h"

class MultiObjectDescription : public Description {
    OBJECT_RESOURCE_TYPE(MultiObjectDescription)

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;
};

class MultiObjectComponent : public ControllerComponent {
    OBJECT_TYPE(MultiObjectComponent)

    static constexpr int32 SaveVersion = 0;

    MultiObjectComponent() : m_node(this) { SetHooks(EntityLimits::Hook::Create | EntityLimits::Hook::RemoveFromWorld); }
    int32 GetInitialState() const override { return 2; }
    StateNode& GetStateNode() override { return m_node; }
    static bool SetupStates();

    void OnRemoveFromWorld() override;
    void OnEvent(int32 code) override;
    void Persist(IO::Stream& stream) override;
    bool HasPart(const ComponentEntity* entity) const override {
        return entity && std::find(parts.begin(), parts.end(), entity) != parts.end();
    }

    void AddPart(ComponentEntity* part) {
        if (part) parts.push_back(part);
    }
    // Enter of state 2: every part's footprint, then its floor. A part without a map component
    // is content error: skipped and reported once.
    static bool PlaceParts(MultiObjectComponent& owner, StateMachine& machine);
    void PlaceParts();

    std::vector<ComponentEntity*> parts;
    int32 segmentCount = 1;

private:
    TableStateNode<MultiObjectComponent> m_node;
};
