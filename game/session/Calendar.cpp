/*
 * Counts years and the time within the year: Advance carries whole years over, and Serialize works
 * on copies, so a failed read leaves the calendar unchanged.
 */
#include "game/session/Calendar.h"
#include "game/session/SessionLimits.h"
#include "io/Serializer.h"
void Calendar::Advance(System::Time dt) {
    m_time += dt;
    while (m_time >= SessionLimits::YearLength) {
        m_time -= SessionLimits::YearLength;
        ++m_year;
    }
}
bool Calendar::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, 0);
    int32 year = m_year;
    System::Time time = m_time;
    s.Serialize(year);
    time.Serialize(s);
    if (s.HasFailed()) return false;
    m_year = year;
    m_time = time;
    return true;
}
