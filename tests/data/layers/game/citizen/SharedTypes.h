#pragma once
#include "game/data/ChanceRate.h"
#include "game/session/GameLoop.h"
