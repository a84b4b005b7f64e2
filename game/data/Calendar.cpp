/*
 * Keeps the year and the time within it in whole ticks, and derives months and quarter-months by
 * integer division. Advance, SetTime and Serialize all keep the time from zero to just below a
 * year.
 */
#include "game/data/Calendar.h"

#include "io/Serializer.h"

void Calendar::Advance(System::Time dt) {
    if (dt.Ticks() <= 0) return;
    const int64 year = CalendarTime::YearLength.Ticks();
    const int64 total = m_time.Ticks() + dt.Ticks();
    // From the start of a year, a step of 9000 s adds 9000 / 3600 = 2 years and leaves 1800 s.
    m_year += static_cast<int32>(total / year);
    m_time = System::Time::FromTicks(total % year);
}

void Calendar::SetYear(int32 year) { m_year = year < CalendarTime::FirstYear ? CalendarTime::FirstYear : year; }

void Calendar::SetTime(System::Time time) {
    const int64 ticks = time.Ticks() < 0 ? 0 : time.Ticks();
    // Whole years are dropped here, not carried: 4000 s becomes 400 s and the year counter stays.
    m_time = System::Time::FromTicks(ticks % CalendarTime::YearLength.Ticks());
}

int32 Calendar::GetMonth() const {
    // Whole ticks: 300 s is month 1 exactly, with no rounding at the boundary.
    const int32 month = static_cast<int32>(m_time.Ticks() / CalendarTime::MonthLength.Ticks());
    return month >= CalendarTime::MonthsPerYear || month < 0 ? 0 : month;
}

int32 Calendar::GetQuarterMonth() const {
    // At 299 s this gives 3, at 300 s it gives 4.
    const int32 quarter = static_cast<int32>(m_time.Ticks() / CalendarTime::QuarterMonthLength.Ticks());
    return quarter >= CalendarTime::QuarterMonthsPerYear || quarter < 0 ? 0 : quarter;
}

System::String Calendar::FormatYear() const { return System::String::Format("%i", m_year); }

bool Calendar::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, CalendarVersion);
    // Works on copies, so a block that fails leaves the calendar untouched; they are stored only
    // after both range checks.
    int32 year = m_year;
    System::Time time = m_time;
    s.Serialize(year, "year");
    time.Serialize(s, "time");
    if (s.HasFailed()) return false;
    if (s.IsReading() && !s.IsDependencyPass()) {
        if (year < CalendarTime::FirstYear) {
            s.Fail(System::String::Format("calendar: year %i is before the first year", year));
            return false;
        }
        if (time.Ticks() < 0 || time >= CalendarTime::YearLength) {
            s.Fail("calendar: time in year is outside the year");
            return false;
        }
        m_year = year;
        m_time = time;
    }
    return true;
}

System::String FormatCurrentYear() {
    const Calendar* calendar = Calendar::GetCurrent();
    return calendar ? calendar->FormatYear() : System::String();
}
