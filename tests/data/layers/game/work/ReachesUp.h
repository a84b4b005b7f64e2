#pragma once
#include "game/citizen/actions/ActionWorld.h"
#include "game/town/TownRegistry.h"
#include "game/citizen/CitizenComponent.h"
#include "game/work/WorkServices.h"
