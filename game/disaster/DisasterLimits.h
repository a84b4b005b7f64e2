#pragma once
// Versions, bits and codes of the disasters: crop and herd disease, fire, tornado.
#include "system/Types.h"

namespace DisasterLimits {

// Resource file versions.
constexpr int32 DiseaseDescriptionFileVersion = 1;
constexpr int32 FireDescriptionFileVersion = 4;
constexpr int32 TornadoDescriptionFileVersion = 1;
constexpr int32 DescriptionBlockVersion = 0;

// Saved blocks. A disease block of version 0 registers the site again when it is read.
constexpr int32 DiseaseVersion = 1;
// 1: the visit count at the last spread cycle.
constexpr int32 FireVersion = 1;
constexpr int32 TornadoVersion = 0;

// The game's disabled-disaster bits.
constexpr uint32 NoOutbreaks = 0x20;
constexpr uint32 NoFires = 0x40;
constexpr uint32 NoTornadoes = 0x80;

// Game months are 300 s; a year is 3600 s.
constexpr float SecondsPerMonth = 300.0f;
constexpr float SecondsPerYear = 3600.0f;
constexpr int32 MonthsPerYear = 12;

// Event log: kind 3 colours a disaster.
constexpr int32 EventKind = 3;
constexpr int32 EventOutbreak = 12;
constexpr int32 EventTornado = 30;
constexpr int32 EventFire = 31;

// Entity states a disaster reads.
constexpr int32 StateOperating = 2;

// Picks made for the one crop or animal a sickness takes.
constexpr int32 KillPicks = 50;

// Fire fighting is job kind 14.
constexpr int32 FireJobMask = 0x4000;

// The tornado's path: 129 points, displaced by halves.
constexpr int32 TornadoLastPoint = 128;
constexpr int32 TornadoEndDraws = 100;
constexpr float TornadoLookAhead = 10.0f;
constexpr float TornadoReach = 3.0f;
// A path whose ends fall on one cell is laid again from another end; after this many the
// end is pushed off by one cell.
constexpr int32 TornadoSameCellDraws = 100;

// Cause of death of a citizen the storm takes.
constexpr int32 DeathByDisaster = 5;

}  // namespace DisasterLimits
