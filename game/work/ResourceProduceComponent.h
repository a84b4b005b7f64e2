#pragma once
// The controller of producer buildings whose work is one job of their own (workshop, market,
// herbalist, fishing, forester, hunter). Once complete it produces (job offered, work place on)
// or idles (job withdrawn, work place off); the player's toggle switches between the two, and a
// producer may halt itself for good. Subclasses make the job in CreateWork.
#include <memory>

#include "game/entity/ControllerComponent.h"
#include "game/entity/StateNode.h"

class Work;

class ResourceProduceComponent : public ControllerComponent {
    OBJECT_TYPE(ResourceProduceComponent)

    ResourceProduceComponent();
    void Persist(IO::Stream& stream) override;
    int32 GetToggleState(int32 kind) override;
    int32 Toggle(int32 kind) override;
    int32 GetInitialState() const override { return 2; }
    StateNode& GetStateNode() override { return m_node; }
    static bool SetupStates();

    virtual std::unique_ptr<Work> CreateWork() = 0;
    virtual void OnProductionStarted() {}
    virtual void OnProductionStopped() {}
    virtual void UpdateProduction(const System::Time& /*elapsed*/) {}

    void Halt();
    bool IsHalted() const { return m_halted; }

    // State callbacks.
    static bool EnterComplete(ResourceProduceComponent& c, StateMachine& m);
    static bool EnterProducing(ResourceProduceComponent& c, StateMachine& m);
    static bool EnterIdle(ResourceProduceComponent& c, StateMachine& m);
    static bool UpdateProducing(ResourceProduceComponent& c, StateMachine& m, const System::Time& elapsed);
    static void ClearGroundUnderOutputs(ResourceProduceComponent& c, StateMachine& m, int32 state, int32 transition);
    static void StopOnRemoval(ResourceProduceComponent& c, StateMachine& m, int32 state, int32 transition);
    static bool TriggerIdle(ResourceProduceComponent& c, StateMachine& m, int32 trigger, int32 message);
    static bool TriggerProduce(ResourceProduceComponent& c, StateMachine& m, int32 trigger, int32 message);

private:
    StateMachine* GetMachine() const;

    TableStateNode<ResourceProduceComponent> m_node;
    bool m_halted = false;
};
