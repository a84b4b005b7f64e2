#pragma once
// Range checks of resource fields: a bad value fails the stream at the field just read, so the
// error names the file and line in resource text.
#include "game/data/Clock.h"
#include "io/Serializer.h"
#include "io/TextReader.h"
#include "system/String.h"

namespace DataField {

// True while the serializer reads real data (not writing, not the dependency pass, not failed).
inline bool Reading(const IO::Serializer& s) { return s.IsReading() && !s.IsDependencyPass() && !s.HasFailed(); }

inline void Fail(IO::Serializer& s, const char* label, const System::String& why) {
    if (IO::TextReader* text = s.GetStream().GetTextReader()) text->FailValue(label, why);
    else s.Fail(System::String(label) + ": " + why);
}

// Fails the field unless ok (checked only while reading).
inline void Check(IO::Serializer& s, bool ok, const char* label, const System::String& why) {
    if (Reading(s) && !ok) Fail(s, label, why);
}

// The periods and durations content gives the town's clocks. A clock that catches up with its
// period in a loop turns once for each period it holds: a period shorter than ShortestPeriod would
// turn it for ever. A timer set to a duration, or a clock that counts to one, is saved: nothing
// content gives may pass the longest clock, which a load reads back.
constexpr double ShortestPeriodSeconds = 1.0;
constexpr double LongestSpanSeconds = double(GameClock::LongestClock.Ticks()) / double(System::Time::TicksPerSecond);

// Fails the field unless value units of unitSeconds make a period a clock can step with.
inline void CheckPeriod(IO::Serializer& s, double value, double unitSeconds, const char* label, const char* unit) {
    const double seconds = value * unitSeconds;
    Check(s, seconds >= ShortestPeriodSeconds && seconds <= LongestSpanSeconds, label,
          System::String::Format("%g is not a period the town can keep: must be %g to %g %s", value,
                                 ShortestPeriodSeconds / unitSeconds, LongestSpanSeconds / unitSeconds, unit));
}

// Fails the field unless value units of unitSeconds (0 allowed) fit a saved timer.
inline void CheckSpan(IO::Serializer& s, double value, double unitSeconds, const char* label, const char* unit) {
    const double seconds = value * unitSeconds;
    Check(s, seconds >= 0.0 && seconds <= LongestSpanSeconds, label,
          System::String::Format("%g is not a time the town can keep: must be 0 to %g %s", value,
                                 LongestSpanSeconds / unitSeconds, unit));
}

// Every content field that becomes a period or a saved time is read through these, so that the
// loader and rsccheck refuse alike and the error names the field's own line. A period is what a
// clock steps by or a chance is spread over; a span is what a timer is set to or a clock counts to.
template <class T>
void Period(IO::Serializer& s, T& value, const char* label, double unitSeconds, const char* unit) {
    s.Serialize(value, label);
    CheckPeriod(s, double(value), unitSeconds, label, unit);
}
template <class T>
void Span(IO::Serializer& s, T& value, const char* label, double unitSeconds, const char* unit) {
    s.Serialize(value, label);
    CheckSpan(s, double(value), unitSeconds, label, unit);
}
// A time given in ticks.
inline void Span(IO::Serializer& s, System::Time& value, const char* label) {
    int64 ticks = value.Ticks();
    s.Serialize(ticks, label);
    CheckSpan(s, double(ticks), 1.0 / double(System::Time::TicksPerSecond), label, "ticks");
    if (!s.HasFailed()) value = System::Time::FromTicks(ticks);
}

// A chance of once in rate years, scaled (a scale of 0 never fires): its rate, and the wait it
// makes with its scale, is a period.
inline void CheckRate(IO::Serializer& s, double rate, double scale, const char* label) {
    constexpr double YearSeconds = double(CalendarTime::YearSeconds);
    CheckPeriod(s, rate, YearSeconds, label, "years");
    if (scale > 0.0) CheckPeriod(s, rate * scale, YearSeconds, label, "years, times its scale");
}

}  // namespace DataField
