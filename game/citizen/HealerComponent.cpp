/*
 * Keeps the town's healer list in step with the building's states: entering operation adds the
 * component, and entering removal or leaving the world takes it out. With no town registry set,
 * these steps do nothing.
 */
#include "game/citizen/HealerComponent.h"

#include "game/citizen/SiteLimits.h"
#include "game/citizen/SiteServices.h"
#include "game/entity/StateMachine.h"
#include "game/town/TownRegistry.h"
#include "io/Serializer.h"

OBJECT_REGISTER(HealerComponent, "ControllerComponent");
OBJECT_REGISTER(HealerDescription, "Description");
STATE_TABLE_REGISTER(HealerComponent);

namespace {

// Neither is handled alone: the house's work place and its service open and close with it.
bool EnterOperating(HealerComponent& c, StateMachine&) {
    if (TownRegistry* town = SiteServices::GetCurrent().registry) town->AddHealer(&c);
    return false;
}
bool EnterRemoval(HealerComponent& c, StateMachine&) {
    if (TownRegistry* town = SiteServices::GetCurrent().registry) town->RemoveHealer(&c);
    return false;
}

}  // namespace

int32 HealerDescription::GetFileVersion() const { return SiteLimits::HealerDescriptionFileVersion; }

Object::Type HealerDescription::GetComponentType() const { return HealerComponent::GetStaticType(); }

// The block holds no fields, so the result tells only whether the serializer itself failed.
bool HealerDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, SiteLimits::DescriptionBlockVersion);
    return !s.HasFailed();
}

// Production has a transition but no handlers here. Nothing unlists the building on the way there,
// so it stays available to the town while producing.
bool HealerComponent::SetupStates() {
    using T = StateTable<HealerComponent>;
    T::AddState(SiteLimits::StateOperating, T::Enter(::EnterOperating));
    T::AddTransition(SiteLimits::StateRemoval);
    T::AddTransition(SiteLimits::StateProducing);
    T::AddState(SiteLimits::StateRemoval, T::Enter(::EnterRemoval));
    T::AddTransition(SiteLimits::StateDamaged);
    T::AddTransition(SiteLimits::StateEmptying);
    T::AddTransition(SiteLimits::StateDeconstruction);
    return true;
}

HealerComponent::HealerComponent() : m_node(this) { SetFlags(EntityLimits::HookRemoveFromWorld, 0); }

// The list holds a plain pointer to this component, so it must also be dropped when the building
// leaves the world without passing through the removal state.
void HealerComponent::OnRemoveFromWorld() {
    if (TownRegistry* town = SiteServices::GetCurrent().registry) town->RemoveHealer(this);
}

// Writes no fields of its own; list membership is not part of this record.
void HealerComponent::Persist(IO::Stream& stream) {
    ControllerComponent::Persist(stream);
    IO::Serializer s(stream, SiteLimits::HealerVersion);
}
