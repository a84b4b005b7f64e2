#pragma once
// The one cell that stands for an entity in every distance question, and the cell conversions the
// town shares with the map.
#include "math/Vector3.h"
#include "system/Types.h"

class ComponentEntity;
class Map;

namespace Town {

// The clamped cell of a world point on a map of size cells a side.
int32 CellOfPoint(const Math::Vector3& point, int32 size);
// trunc(sqrt(dr² + dc²)) of two cells, single precision.
int32 StraightDistance(int32 a, int32 b, int32 size);

}  // namespace Town

// Use point 0 when the entity has one, else its footprint's centre cell, else -1. With a point
// out, it receives the ground point of the cell's centre.
int32 GetEntityAccessCell(const ComponentEntity& entity, Math::Vector3* point = nullptr);
