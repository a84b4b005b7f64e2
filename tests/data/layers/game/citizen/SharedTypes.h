#pragma once
#include "game/session/ChanceRate.h"
#include "game/session/GameLoop.h"
