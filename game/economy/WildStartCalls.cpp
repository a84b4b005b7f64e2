/*
 * Places a start animal by passing its position, yaw, sex flag and age on unchanged.
 */
#include "game/economy/WildStartCalls.h"

#include "game/economy/AnimalComponent.h"

void WildStartCalls::PlaceAnimal(ComponentEntity& animal, const Math::Vector3& position, float yaw, bool sexFlag,
                                 float age) {
    AnimalComponent::PlaceNew(animal, position, yaw, sexFlag, age);
}
