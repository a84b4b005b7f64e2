#pragma once
// A wall-clock moment (seconds since 1970, UTC), for save dates.
#include "system/String.h"
#include "system/Types.h"

namespace System {

class DateTime {
public:
    constexpr DateTime() = default;
    explicit constexpr DateTime(int64 secondsSinceEpoch) : m_seconds(secondsSinceEpoch) {}

    static DateTime Now();
    constexpr int64 GetSeconds() const { return m_seconds; }

    // "YYYY-MM-DD HH:MM" in local time (in UTC when asked).
    String AsString(bool utc = false) const;

    friend constexpr auto operator<=>(const DateTime&, const DateTime&) = default;

    template <class Serializer>
    void Serialize(Serializer& s, const char* label = nullptr) { s.Serialize(m_seconds, label); }

private:
    int64 m_seconds = 0;
};

}  // namespace System
