/*
 * Registers the mine's component and description as object types and gives them versioned blocks
 * with no fields of their own, so a mine's saved state is its base component's.
 */
#include "game/economy/MineComponent.h"

#include "io/Serializer.h"

OBJECT_REGISTER(MineComponent, "Component");
OBJECT_REGISTER(MineDescription, "Description");

Object::Type MineDescription::GetComponentType() const { return MineComponent::GetStaticType(); }

bool MineDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, EconomyLimits::DescriptionBlockVersion);
    return !s.HasFailed();
}

void MineComponent::Persist(IO::Stream& stream) {
    Component::Persist(stream);
    IO::Serializer s(stream, EconomyLimits::MineVersion);
}
