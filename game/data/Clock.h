#pragma once
// Clocks and timers the town saves and play steps. A clock that counts the time since something
// stops at LongestClock, and a timer left to run down past zero stops at minus that: a thousand
// game years, past every period a reader compares them with and inside what a load reads back, so
// a town loaded with a clock at the edge of that range still saves after any length of play.
// The entity manager's and the work manager's clocks, the game's own time, stop there too: a
// load refuses them past it.
#include <algorithm>

#include "game/data/Calendar.h"
#include "game/entity/EntityLimits.h"
#include "system/Time.h"

namespace GameClock {

constexpr System::Time LongestClock = CalendarTime::YearLength * int64(1000);
static_assert(LongestClock.Ticks() < System::Time::MaxSavedTicks, "a stopped clock must stay inside what a load reads");
static_assert(LongestClock == EntityLimits::LongestClock, "the entity manager's clock stops where the others do");

// Adds elapsed to a clock that counts up.
inline void CountOn(System::Time& clock, System::Time elapsed) { clock = std::min(clock + elapsed, LongestClock); }
// Takes elapsed from a timer; what it overshoots by is kept (the callers carry it into the next
// period), up to the stop.
inline void RunDown(System::Time& timer, System::Time elapsed) { timer = std::max(timer - elapsed, -LongestClock); }

}  // namespace GameClock
