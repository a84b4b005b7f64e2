/*
 * Keeps the town's list of well users in step with a well's life. Entering the operating state
 * adds the well to the current TownRegistry; entering removal, or leaving the world, takes it out.
 * Without a registry these steps do nothing, and the state is still entered.
 */
#include "game/citizen/WellComponent.h"

#include "game/citizen/SiteLimits.h"
#include "game/citizen/SiteServices.h"
#include "game/entity/StateMachine.h"
#include "game/town/TownRegistry.h"
#include "io/Serializer.h"

OBJECT_REGISTER(WellComponent, "ControllerComponent");
OBJECT_REGISTER(WellDescription, "Description");
STATE_TABLE_REGISTER(WellComponent);

namespace {

bool EnterOperating(WellComponent& c, StateMachine&) {
    if (TownRegistry* town = SiteServices::GetCurrent().registry) town->AddWellUser(&c);
    return true;
}
bool EnterRemoval(WellComponent& c, StateMachine&) {
    if (TownRegistry* town = SiteServices::GetCurrent().registry) town->RemoveWellUser(&c);
    return true;
}

}  // namespace

int32 WellDescription::GetFileVersion() const { return SiteLimits::WellDescriptionFileVersion; }

Object::Type WellDescription::GetComponentType() const { return WellComponent::GetStaticType(); }

bool WellDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, SiteLimits::DescriptionBlockVersion);
    return !s.HasFailed();
}

// Each transition belongs to the state added just before it, so the order of these calls matters:
// operating leads to removal, and removal to damaged, emptying or deconstruction.
bool WellComponent::SetupStates() {
    using T = StateTable<WellComponent>;
    T::AddState(SiteLimits::StateOperating, T::Enter(::EnterOperating));
    T::AddTransition(SiteLimits::StateRemoval);
    T::AddState(SiteLimits::StateRemoval, T::Enter(::EnterRemoval));
    T::AddTransition(SiteLimits::StateDamaged);
    T::AddTransition(SiteLimits::StateEmptying);
    T::AddTransition(SiteLimits::StateDeconstruction);
    return true;
}

WellComponent::WellComponent() : m_node(this) { SetFlags(EntityLimits::HookRemoveFromWorld, 0); }

// A well that went through removal has already been taken off the list, so RemoveWellUser can be
// called twice for the same well.
void WellComponent::OnRemoveFromWorld() {
    if (TownRegistry* town = SiteServices::GetCurrent().registry) town->RemoveWellUser(this);
}

void WellComponent::Persist(IO::Stream& stream) {
    ControllerComponent::Persist(stream);
    IO::Serializer s(stream, SiteLimits::WellVersion);
}
