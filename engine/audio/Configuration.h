#pragma once
// The player's volumes, kept in the settings store under "Audio".
#include "system/Types.h"

namespace Audio {

class Configuration {
public:
    static constexpr int32 DefaultVolume = 80;

    Configuration();
    ~Configuration();
    Configuration(const Configuration&) = delete;
    Configuration& operator=(const Configuration&) = delete;

    static Configuration* _singleton;
    static Configuration* Get() { return _singleton; }

    // Reads the volumes from the settings store (missing or out-of-range values fall back to or
    // are clamped into 0 .. 100); Save writes them.
    bool Startup();
    bool Save() const;

    // 0 .. 100 each.
    int32 m_interfaceVolume = DefaultVolume;
    int32 m_musicVolume = DefaultVolume;
    int32 m_ambientVolume = DefaultVolume;
    int32 m_effectVolume = DefaultVolume;

    // The volume of a sound type as a factor 0 .. 1.
    float GetChannelVolume(int32 type) const;
};

}  // namespace Audio
