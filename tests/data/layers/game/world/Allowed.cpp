// A game file including the game and the engine: allowed.
#include "game/entity/EntityManager.h"
#include "io/Serializer.h"
#include "ui/Dialog.h"
