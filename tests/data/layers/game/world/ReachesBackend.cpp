// A game file that includes a backend header: the build and the layer check refuse it.
#include "game/world/Map.h"
#include "io/Serializer.h"
#include "backend/headless/HeadlessBackend.h"
