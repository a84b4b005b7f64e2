/*
 * Loads the four volumes from the settings store, writes them back and turns them into mixing
 * factors. The first instance built becomes the singleton; stored volumes apply only after
 * Startup, and until then the defaults hold.
 */
#include "audio/Configuration.h"

#include <algorithm>

#include "audio/AudioLimits.h"
#include "io/Persistence.h"

namespace Audio {

Configuration* Configuration::_singleton = nullptr;

Configuration::Configuration() {
    if (!_singleton) _singleton = this;
}

Configuration::~Configuration() {
    if (_singleton == this) _singleton = nullptr;
}

float Configuration::GetChannelVolume(int32 type) const {
    int32 v = 100;
    switch (type) {
        case SoundTypeInterface: v = m_interfaceVolume; break;
        case SoundTypeMusic: v = m_musicVolume; break;
        case SoundTypeAmbient: v = m_ambientVolume; break;
        case SoundTypeEffect: v = m_effectVolume; break;
        default: break;
    }
    // The fields are public, so the range is enforced again here: 130 gives 1.0 and 80 gives 0.8.
    // A type without its own volume gets 1.0.
    return static_cast<float>(std::clamp(v, 0, 100)) / 100.0f;
}

}  // namespace Audio

namespace Audio {

namespace {
constexpr const char* Section = "Audio";
void Read(const char* key, int32& value) {
    int32 stored = value;
    // A missing key leaves value at the default Startup has just set, while a stored 250 becomes
    // 100.
    if (IO::Persistence::Get(Section, key, stored)) value = std::clamp(stored, 0, 100);
}
}  // namespace

bool Configuration::Startup() {
    m_interfaceVolume = m_musicVolume = m_ambientVolume = m_effectVolume = DefaultVolume;
    Read("InterfaceVolume", m_interfaceVolume);
    Read("MusicVolume", m_musicVolume);
    Read("AmbientVolume", m_ambientVolume);
    Read("EffectVolume", m_effectVolume);
    return true;
}

bool Configuration::Save() const {
    IO::Persistence::Set(Section, "InterfaceVolume", m_interfaceVolume);
    IO::Persistence::Set(Section, "MusicVolume", m_musicVolume);
    IO::Persistence::Set(Section, "AmbientVolume", m_ambientVolume);
    IO::Persistence::Set(Section, "EffectVolume", m_effectVolume);
    return true;
}

}  // namespace Audio
