#pragma once
// The merchant's boat: enters where the main river comes into the map, sails by water to the
// post's dock, docks facing the way it travels, waits while the post trades, then sails on down
// the river and out of the map, where it removes itself. It moves as a character (direction,
// speed, target heading) and tells the post when it has docked or when its route ended without
// docking.
//
// The boat points at its post until SetRoute(none); it tells the post when it leaves the world,
// so neither keeps a pointer to the other once one has gone.
#include "game/economy/TradeLimits.h"
#include "game/entity/ControllerComponent.h"
#include "game/entity/Description.h"
#include "game/entity/StateNode.h"
#include "game/world/WaypointPath.h"
#include "math/Vector3.h"

class CharacterComponent;
class ModelComponent;
class StateMachine;

class BoatDescription : public Description {
    OBJECT_RESOURCE_TYPE(BoatDescription)

    int32 GetFileVersion() const override { return TradeLimits::BoatFileVersion; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;
};

class BoatComponent : public ControllerComponent {
    OBJECT_TYPE(BoatComponent)

    BoatComponent();
    ~BoatComponent() override;

    void Persist(IO::Stream& stream) override;
    void OnRemoveFromWorld() override;
    System::String LinkParts() override;
    int32 GetInitialState() const override { return TradeLimits::BoatArriving; }
    StateNode& GetStateNode() override { return m_node; }
    static bool SetupStates();

    // Plans the route to the post's dock and back out of the map; null sends the boat away.
    void SetRoute(ComponentEntity* post);

    ComponentEntity* GetPost() const { return m_post; }
    const Math::Vector3& GetDockPoint() const { return m_dockPoint; }
    float GetDockHeading() const { return m_dockHeading; }
    const WaypointPath& GetPath() const { return m_path; }
    int32 GetState() const;

    // The docking speed factor at distance d from the dock.
    static float DockingFactor(float d);

private:
    static bool EnterArriving(BoatComponent& c, StateMachine& m);
    static bool StepArriving(BoatComponent& c, StateMachine& m, const System::Time& step);
    static bool EnterDocking(BoatComponent& c, StateMachine& m);
    static bool StepDocking(BoatComponent& c, StateMachine& m, const System::Time& step);
    static bool EnterDocked(BoatComponent& c, StateMachine& m);
    static bool EnterLeaving(BoatComponent& c, StateMachine& m);
    static bool StepLeaving(BoatComponent& c, StateMachine& m, const System::Time& step);
    static bool EnterSailingAway(BoatComponent& c, StateMachine& m);
    static bool StepSailingAway(BoatComponent& c, StateMachine& m, const System::Time& step);
    static bool OnLeaveDock(BoatComponent& c, StateMachine& m, int32 trigger, int32 message);
    static bool OnSailAway(BoatComponent& c, StateMachine& m, int32 trigger, int32 message);

    // Steers along the path; false once it is exhausted.
    bool Steer();
    void TravelToward(const Math::Vector3& target);
    void PlayAnimation(int32 animation);
    Math::Vector3 GetPosition() const;
    void TellPost(int32 trigger);
    void RemoveSelf();
    StateMachine* GetMachine() const;

    TableStateNode<BoatComponent> m_node;
    ComponentEntity* m_post = nullptr;
    ModelComponent* m_model = nullptr;
    CharacterComponent* m_character = nullptr;
    Math::Vector3 m_dockPoint;
    float m_dockHeading = 0.0f;
    WaypointPath m_path;
};
