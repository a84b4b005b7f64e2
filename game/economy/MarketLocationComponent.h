#pragma once
// Makes a finished market a place citizens fetch goods from: while complete it is listed in the
// town registry's market locations, and it picks the stall a visitor walks to.
#include "game/economy/EconomyLimits.h"
#include "game/entity/ControllerComponent.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/StateNode.h"
#include "math/Vector3.h"
#include "object/ExternalPtr.h"

namespace Graphics { class MaterialInstance; }

class StateMachine;

class MarketLocationDescription : public Description {
    OBJECT_RESOURCE_TYPE(MarketLocationDescription)

    int32 GetFileVersion() const override { return EconomyLimits::MarketLocationFileVersion; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;
};

class MarketLocationComponent : public ControllerComponent {
    OBJECT_TYPE(MarketLocationComponent)

    MarketLocationComponent();

    void Persist(IO::Stream& stream) override;
    void OnRemoveFromWorld() override;
    int32 GetInitialState() const override { return EconomyLimits::StateComplete; }
    StateNode& GetStateNode() override { return m_node; }
    static bool SetupStates();

    // A stall drawn at random from the market's kind-0 points (a draw on the game's generator on
    // every call) and the travel cost to it from the cell; -1 when it is unreachable, or when the
    // market has no stall at all (a content error, reported once).
    int32 PickLocation(int32 fromCell, Math::Vector3& point) const;

private:
    static bool EnterComplete(MarketLocationComponent& owner, StateMachine& machine);
    static bool EnterTerminated(MarketLocationComponent& owner, StateMachine& machine);

    TableStateNode<MarketLocationComponent> m_node;
};

// A building's reach in cells (a market's service area, a lodge's grounds), and the ring the
// ground shows around it while it is placed or inspected.
class RadiusDescription : public Description {
    OBJECT_RESOURCE_TYPE(RadiusDescription)

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override { return Object::Type(); }

    // Puts the ring around the cell on the ground: a terrain decal id, or -1 without a material
    // or a terrain. The caller takes it off with Terrain::RemoveDecal.
    int32 ShowRadius(int32 cell) const;

    int32 radius = 0;
    Object::ExternalPtr<Graphics::MaterialInstance> material;
};
