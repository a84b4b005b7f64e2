/*
 * Keeps the video settings as one array of integers indexed by Option, with a parallel table of
 * key names that ties each position to its entry in the settings store. Load reads the store over
 * the current values and then clamps them, while Save writes them out as they stand. The setters
 * do no range check on the value, so code that writes options relies on a later Validate before
 * the values are used.
 */
#include "video/Configuration.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "io/Persistence.h"
#include "video/VideoLimits.h"

namespace Video {

namespace {
// Must stay in the order of the Option enum, because Load and Save pair a key with a value by
// position alone.
const char* const kKeys[Configuration::OptionCount] = {
    "Interface",      "Adapter",       "Width",           "Height",           "WindowWidth",
    "WindowHeight",   "Multisample",   "TextureFilter",   "ShadowResolution", "ShadowQuality",
    "ReflectionQuality", "RefreshNumerator", "RefreshDenominator", "Fullscreen", "VerticalSync",
};
}

Configuration::Configuration() { Reset(); }

// Built on first use with the Reset defaults; stored settings arrive only once Load is called.
Configuration& Configuration::Get() {
    static Configuration configuration;
    return configuration;
}

void Configuration::Reset() {
    // Interface, adapter, multisample and fullscreen get their default from this zero fill.
    for (int32& v : m_values) v = 0;
    m_values[OptionWidth] = m_values[OptionWindowWidth] = Limits::HeadlessWidth;
    m_values[OptionHeight] = m_values[OptionWindowHeight] = Limits::HeadlessHeight;
    m_values[OptionTextureFilter] = 0;
    m_values[OptionShadowResolution] = 1;
    m_values[OptionShadowQuality] = 1;
    m_values[OptionReflectionQuality] = 1;
    m_values[OptionRefreshNumerator] = 60;
    m_values[OptionRefreshDenominator] = 1;
    m_values[OptionVerticalSync] = 1;
}

int32 Configuration::GetOption(int32 position) const {
    if (position < 0 || position >= OptionCount) return 0;
    return m_values[position];
}

void Configuration::SetOption(int32 position, int32 value) {
    if (position < 0 || position >= OptionCount) return;
    m_values[position] = value;
}

const char* Configuration::GetOptionKey(int32 position) {
    if (position < 0 || position >= OptionCount) return "";
    return kKeys[position];
}

void Configuration::Load() {
    for (int32 i = 0; i < OptionCount; ++i) IO::Persistence::Get(GetSectionName(), kKeys[i], m_values[i]);
    int32 stored[OptionCount];
    // The copy is taken after reading and before clamping, so a difference afterwards marks a
    // corrected value: a stored ShadowQuality of 9 becomes 3 and is reported.
    std::copy(std::begin(m_values), std::end(m_values), stored);
    Validate();
    // A hand-edited value the game cannot use is named, with what is used instead.
    for (int32 i = 0; i < OptionCount; ++i)
        if (stored[i] != m_values[i])
            std::fprintf(stderr, "steading: settings: [%s] \"%s\" %d is out of range, using %d\n", GetSectionName(),
                         kKeys[i], stored[i], m_values[i]);
}

void Configuration::Save() const {
    for (int32 i = 0; i < OptionCount; ++i) IO::Persistence::Set(GetSectionName(), kKeys[i], m_values[i]);
}

void Configuration::Validate() {
    auto clamp = [this](int32 option, int32 lo, int32 hi) {
        int32& v = m_values[option];
        if (v < lo) v = lo;
        if (v > hi) v = hi;
    };
    clamp(OptionInterface, 0, 16);
    clamp(OptionAdapter, 0, 16);
    clamp(OptionWidth, 320, Limits::MaxTextureSize);
    clamp(OptionHeight, 200, Limits::MaxTextureSize);
    clamp(OptionWindowWidth, 320, Limits::MaxTextureSize);
    clamp(OptionWindowHeight, 200, Limits::MaxTextureSize);
    clamp(OptionMultisample, 0, 16);
    clamp(OptionTextureFilter, -1, 16);
    clamp(OptionShadowResolution, 0, 3);
    clamp(OptionShadowQuality, 0, 3);
    clamp(OptionReflectionQuality, 0, 3);
    // The lower bound of 1 on both parts keeps the refresh rate a valid fraction to divide.
    clamp(OptionRefreshNumerator, 1, 1000000);
    clamp(OptionRefreshDenominator, 1, 1000000);
    clamp(OptionFullscreen, 0, 1);
    clamp(OptionVerticalSync, 0, 1);
}

}  // namespace Video
