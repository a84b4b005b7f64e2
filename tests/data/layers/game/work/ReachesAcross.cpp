#include "game/work/ReachesUp.h"
#include "game/town/TownRegistry.h"
