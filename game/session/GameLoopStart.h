#pragma once
// What the start placement asks of the running game: nature covers the land, and starting
// buildings stand finished, so the game's instant-construction flag is held while each one is added.
#include <memory>

#include "game/terrain/StartPlacement.h"

class GameLoop;

std::unique_ptr<StartNeighbours> CreateStartNeighbours(GameLoop& game);
