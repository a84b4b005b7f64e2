/*
 * Holds a lodge's planting and cutting switches and renews its job when they change between
 * something and nothing to do. Toggle flips a switch, RestartProduction enters the current state
 * again, and CreateWork builds the job for the owner. CreateWork can itself change the switches,
 * so they may differ after a restart from what was just set.
 */
#include "game/economy/ForesterComponent.h"

#include "game/entity/ComponentEntity.h"
#include "game/entity/StateMachine.h"
#include "game/entity/StateMachineComponent.h"
#include "game/work/ForesterWork.h"
#include "game/work/WorkLimits.h"
#include "io/Serializer.h"

OBJECT_REGISTER(ForesterComponent, "ResourceProduceComponent");
OBJECT_REGISTER(ForesterDescription, "Description");

const ForesterDescription* ForesterComponent::GetForester() const { return GetDescriptionAs<ForesterDescription>(); }

// A producing lodge with nothing to do would keep its foresters idle for good: both switches come
// back on. An idle lodge may keep both off.
std::unique_ptr<Work> ForesterComponent::CreateWork() {
    // Asks the base class by name, because the override below answers option 0 without the on bit,
    // whether or not the lodge produces.
    const bool producing = (ResourceProduceComponent::GetToggleState(0) & Component::ToggleOn) != 0;
    if (producing && !m_planting && !m_cutting) m_planting = m_cutting = true;
    return std::make_unique<ForesterWork>(GetOwner());
}

int32 ForesterComponent::GetToggleState(int32 option) {
    using namespace WildlifeLimits;
    if (option == OptionPlanting) return m_planting ? ToggleAvailable | ToggleOn : ToggleAvailable;
    if (option == OptionCutting) return m_cutting ? ToggleAvailable | ToggleOn : ToggleAvailable;
    return ToggleAvailable;
}

int32 ForesterComponent::Toggle(int32 option) {
    using namespace WildlifeLimits;
    // Only a change of the combined value restarts the lodge. With both on, turning planting off
    // leaves it true and the job stays; turning cutting off as well makes it false and restarts.
    const bool before = m_planting || m_cutting;
    if (option == OptionPlanting) m_planting = !m_planting;
    else if (option == OptionCutting) m_cutting = !m_cutting;
    else return GetToggleState(option);
    const bool after = m_planting || m_cutting;
    if (before != after) {
        RestartProduction();
        // Read after the restart, since CreateWork may have switched both options back on.
        return GetToggleState(option);
    }
    return after ? 1 : 0;
}

// The state itself does not change, so its enter function is called directly to run the entry
// steps again. In states other than producing and idle nothing happens.
void ForesterComponent::RestartProduction() {
    ComponentEntity* owner = GetOwner();
    auto* machine = owner ? owner->GetComponent<StateMachineComponent>() : nullptr;
    if (!machine) return;
    StateMachine& m = machine->GetMachine();
    if (m.GetState() == WorkLimits::StateProducing) EnterProducing(*this, m);
    else if (m.GetState() == WorkLimits::StateIdle) EnterIdle(*this, m);
}

void ForesterComponent::Persist(IO::Stream& stream) {
    ResourceProduceComponent::Persist(stream);
    IO::Serializer s(stream, WildlifeLimits::ForesterVersion);
    s.Serialize(m_planting, "planting");
    s.Serialize(m_cutting, "cutting");
}

Object::Type ForesterDescription::GetComponentType() const { return ForesterComponent::GetStaticType(); }

bool ForesterDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, WildlifeLimits::DescriptionBlockVersion);
    tree.Serialize(s, "tree");
    return !s.HasFailed();
}
