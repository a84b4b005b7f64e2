/*
 * Unpacks a packed version number into decimal text.
 */
#include "system/Configuration.h"

namespace System {

String Configuration::GetVersionString(uint32 version, bool longForm) {
    // 0x01020003 splits into 1, 2 and 3, giving "1.2.3" or "1.2".
    unsigned major = version >> 24, minor = (version >> 16) & 0xFF, patch = version & 0xFFFF;
    if (longForm) return String::Format("%u.%u.%u", major, minor, patch);
    return String::Format("%u.%u", major, minor);
}

}  // namespace System
