#include "system/Time.h"

#include <cmath>


namespace System {

Time Time::FromSeconds(double seconds) {
    return FromTicks(static_cast<int64>(std::llround(seconds * TicksPerSecond)));
}

Time Time::operator*(double f) const {
    return FromTicks(static_cast<int64>(std::llround(static_cast<double>(m_ticks) * f)));
}


}  // namespace System
