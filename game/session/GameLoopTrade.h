#pragma once
// Installs the running game's trade services (the terrain's main river, the event log, names)
// for a game loop, or takes them away again before its world goes.
#include <vector>

#include "system/Types.h"

namespace Math { struct Vector3; }
namespace System { class String; }
class ComponentEntity;
class GameLoop;

void WireTradeServices(GameLoop& loop, bool install);

// A new game's town with a trading post needs a river for its merchants: false, with the reason,
// when the start placed one on a map without.
bool CheckStartTrade(const GameLoop& loop, System::String& error);

// The cells a merchant's boat reaches: every water cell joined to the main river inside the map,
// indexed by cell; empty when the map has no river.
std::vector<bool> MarkBoatWater(const GameLoop& loop);
// Where the boats moor at a trading post as it stands; false for anything else.
bool FindPostMooring(const ComponentEntity& entity, Math::Vector3& point);
// Whether every work place of the entity, as it stands, is dry land joined on foot to the cell.
bool CanWalkToPost(const GameLoop& loop, const ComponentEntity& entity, int32 cell);
// The walk region every use point of the post stands in; 0 when none, or when they differ.
int32 PostWorkRegion(const GameLoop& loop, const ComponentEntity& entity);
