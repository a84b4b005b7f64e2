/*
 * Reads the system clock in whole seconds and formats a stored moment to the minute.
 */
#include "system/DateTime.h"

#include <ctime>


namespace System {

DateTime DateTime::Now() { return DateTime(static_cast<int64>(std::time(nullptr))); }

String DateTime::AsString(bool utc) const {
    std::time_t t = static_cast<std::time_t>(m_seconds);
    std::tm parts{};
    bool ok = utc ? gmtime_r(&t, &parts) != nullptr : localtime_r(&t, &parts) != nullptr;
    if (!ok) return String("?");
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions.
    return String::Format("%04d-%02d-%02d %02d:%02d", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                          parts.tm_hour, parts.tm_min);
}


}  // namespace System
