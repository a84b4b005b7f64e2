#pragma once
// The program's version and build numbers and their display forms.
#include "system/String.h"
#include "system/Types.h"

namespace System {

// Versions pack major.minor.patch as 0xMMmmpppp.
constexpr uint32 MakeVersion(uint32 major, uint32 minor, uint32 patch) {
    return (major & 0xFF) << 24 | (minor & 0xFF) << 16 | (patch & 0xFFFF);
}

class Configuration {
public:
    static constexpr uint32 CurrentVersion = MakeVersion(0, 1, 0);
    static constexpr uint32 CurrentBuildId = 1;

    // "0.1" in the short form, "0.1.0" in the long one.
    static String GetVersionString(uint32 version, bool longForm);
};

}  // namespace System
