#pragma once
#include "game/entity/Component.h"
#include "game/work/WorkServices.h"
