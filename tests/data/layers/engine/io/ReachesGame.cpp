// An engine file that includes a game header: the build and the layer check refuse it.
#include "io/Serializer.h"
#include "game/world/Map.h"
