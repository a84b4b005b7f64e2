// A path that climbs out of the engine to reach the game.
#include "math/Vector3.h"
#include "../../game/world/Map.h"
