#pragma once
// What the start of a new game asks of nature and of the wild animals: nature's calls, and the
// herds a start condition lets loose near the start placed, aged and sized as animals.
#include "game/economy/NatureStartCalls.h"

class WildStartCalls : public NatureStartCalls {
public:
    void PlaceAnimal(ComponentEntity& animal, const Math::Vector3& position, float yaw, bool sexFlag,
                     float age) override;
};
