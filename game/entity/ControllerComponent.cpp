/*
 * Registers the abstract controller class and persists it as component data plus a fieldless
 * versioned block.
 */
#include "game/entity/ControllerComponent.h"

#include "io/Serializer.h"

OBJECT_REGISTER_ABSTRACT(ControllerComponent, "Component");

void ControllerComponent::Persist(IO::Stream& stream) {
    Component::Persist(stream);
    IO::Serializer s(stream, ControllerComponentVersion);
}
