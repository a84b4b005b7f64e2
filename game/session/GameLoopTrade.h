#pragma once
// Installs the running game's trade services (the terrain's main river, the event log, names)
// for a game loop, or takes them away again before its world goes.
namespace System { class String; }
class GameLoop;

void WireTradeServices(GameLoop& loop, bool install);

// A new game's town with a trading post needs a river for its merchants: false, with the reason,
// when the start placed one on a map without.
bool CheckStartTrade(const GameLoop& loop, System::String& error);
