#pragma once
// Installs the running game's trade services (the terrain's main river, the event log, names)
// for a game loop, or takes them away again before its world goes.
class GameLoop;

void WireTradeServices(GameLoop& loop, bool install);
