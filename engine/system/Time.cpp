/*
 * Rounds tick counts beyond the inline range, and NaN, through llround.
 */
#include "system/Time.h"

#include <cmath>


namespace System {

int64 Time::RoundOutOfRange(double ticks) { return static_cast<int64>(std::llround(ticks)); }


}  // namespace System
