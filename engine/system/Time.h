#pragma once
// A duration in whole ticks, so that sums of frame steps are exact and replays repeat.
#include <compare>

#include "system/Types.h"

namespace System {

class Time {
public:
    // 3,600,000 ticks a second: a 1/60 s frame, a millisecond and a game hour are all whole.
    static constexpr int64 TicksPerSecond = 3600000;

    constexpr Time() = default;
    static constexpr Time FromTicks(int64 ticks) { Time t; t.m_ticks = ticks; return t; }
    // Rounds half away from zero, like llround, but inline: the town converts periods on every
    // citizen's step.
    static Time FromSeconds(double seconds) { return FromTicks(RoundTicks(seconds * TicksPerSecond)); }
    static constexpr Time Zero() { return Time(); }

    constexpr int64 Ticks() const { return m_ticks; }
    float AsSeconds() const { return static_cast<float>(static_cast<double>(m_ticks) / TicksPerSecond); }
    double AsSecondsDouble() const { return static_cast<double>(m_ticks) / TicksPerSecond; }
    constexpr bool IsZero() const { return m_ticks == 0; }

    constexpr Time operator+(Time o) const { return FromTicks(m_ticks + o.m_ticks); }
    constexpr Time operator-(Time o) const { return FromTicks(m_ticks - o.m_ticks); }
    constexpr Time operator-() const { return FromTicks(-m_ticks); }
    Time& operator+=(Time o) { m_ticks += o.m_ticks; return *this; }
    Time& operator-=(Time o) { m_ticks -= o.m_ticks; return *this; }
    constexpr Time operator*(int64 n) const { return FromTicks(m_ticks * n); }
    constexpr Time operator*(int n) const { return FromTicks(m_ticks * n); }   // so that time * 2 is not ambiguous
    Time operator*(double f) const { return FromTicks(RoundTicks(static_cast<double>(m_ticks) * f)); }
    friend constexpr auto operator<=>(Time a, Time b) = default;

    // The longest span a saved time may hold, either way: some 1.7e13 ticks, over a thousand
    // game years. A timer read as more would have a loop that steps it by months run for ages.
    static constexpr int64 MaxSavedTicks = int64(1) << 44;

    // Refused both ways: a time past the range is never written into a save that would not load.
    template <class Serializer>
    void Serialize(Serializer& s, const char* label = nullptr) {
        if constexpr (requires { s.FailOutOfRange("", label); }) {
            if (s.IsReading()) {
                s.Serialize(m_ticks, label);
                if (IsSavable()) [[likely]] return;
                m_ticks = 0;
            } else if (IsSavable() || s.IsDependencyPass()) [[likely]] {
                s.Serialize(m_ticks, label);
                return;
            }
            s.FailOutOfRange("time", label);
        } else {
            s.Serialize(m_ticks, label);
        }
    }
    constexpr bool IsSavable() const { return m_ticks <= MaxSavedTicks && m_ticks >= -MaxSavedTicks; }

    // Nearest whole tick, halves away from zero; what llround gives, NaN and overflow included.
    static int64 RoundTicks(double ticks) {
        // Within the range the cast truncates exactly, and the fraction left is exact too.
        if (ticks > -9.0e18 && ticks < 9.0e18) {
            int64 whole = static_cast<int64>(ticks);
            const double fraction = ticks - static_cast<double>(whole);
            if (fraction >= 0.5) ++whole;
            else if (fraction <= -0.5) --whole;
            return whole;
        }
        return RoundOutOfRange(ticks);
    }

private:
    static int64 RoundOutOfRange(double ticks);

    int64 m_ticks = 0;
};

}  // namespace System
