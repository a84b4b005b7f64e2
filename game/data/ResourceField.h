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

}  // namespace DataField
