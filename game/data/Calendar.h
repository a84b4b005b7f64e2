#pragma once
// The game's clock: a year counter and the time within the year. A year is 3600 s of game time,
// 12 months of 300 s, 48 quarter-months of 75 s; everything that speaks of months, seasons or
// years derives them from here.
//
// Time only moves forward, in whole simulation steps. A step of any length folds into the year:
// a step of two and a half years adds two years and leaves half a year.
#include "system/String.h"
#include "system/Time.h"
#include "system/Types.h"

namespace IO { class Stream; }

namespace CalendarTime {
constexpr int64 YearSeconds = 3600;
constexpr int32 MonthsPerYear = 12;
constexpr int32 QuarterMonthsPerYear = 48;
constexpr int64 MonthSeconds = YearSeconds / MonthsPerYear;
constexpr int64 QuarterMonthSeconds = YearSeconds / QuarterMonthsPerYear;
constexpr System::Time YearLength = System::Time::FromTicks(YearSeconds * System::Time::TicksPerSecond);
constexpr System::Time MonthLength = System::Time::FromTicks(MonthSeconds * System::Time::TicksPerSecond);
constexpr System::Time QuarterMonthLength = System::Time::FromTicks(QuarterMonthSeconds * System::Time::TicksPerSecond);
constexpr int32 FirstYear = 1;
}  // namespace CalendarTime

class Calendar {
public:
    static constexpr int32 CalendarVersion = 0;

    Calendar() = default;

    // Adds a step; whole years carry into the year counter. A negative step does nothing.
    void Advance(System::Time dt);

    int32 GetYear() const { return m_year; }
    void SetYear(int32 year);
    // Time within the year, 0 .. just below a year.
    System::Time GetTime() const { return m_time; }
    // Folded into the year like a step; a negative time counts as 0.
    void SetTime(System::Time time);

    int32 GetMonth() const;          // 0..11
    int32 GetQuarterMonth() const;   // 0..47
    // The year as the interface shows it ("%i").
    System::String FormatYear() const;

    // Year, then the time in year; a block with a year before the first or a time outside the
    // year fails and leaves the calendar as it was.
    bool Serialize(IO::Stream& stream);

    // The running game's calendar (null outside a game), for FormatCurrentYear.
    static const Calendar* GetCurrent() { return s_current; }
    static void SetCurrent(const Calendar* calendar) { s_current = calendar; }

private:
    int32 m_year = CalendarTime::FirstYear;
    System::Time m_time;
    static inline const Calendar* s_current = nullptr;
};

// The running game's year as text; empty outside a game.
System::String FormatCurrentYear();
