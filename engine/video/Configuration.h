#pragma once
// The video settings the options window edits and the renderer reads. Values are kept by
// position so that code can save, switch and restore one option without naming it.
#include "system/Types.h"

namespace Video {

class Configuration {
public:
    enum Option : int32 {
        OptionInterface = 0,
        OptionAdapter,
        OptionWidth,
        OptionHeight,
        OptionWindowWidth,
        OptionWindowHeight,
        OptionMultisample,
        OptionTextureFilter,
        OptionShadowResolution,
        OptionShadowQuality,
        OptionReflectionQuality,
        OptionRefreshNumerator,
        OptionRefreshDenominator,
        OptionFullscreen,
        OptionVerticalSync,
        OptionCount
    };

    Configuration();

    // The settings in force (one per program).
    static Configuration& Get();

    // Out-of-range positions read 0 and ignore writes.
    int32 GetOption(int32 position) const;
    void SetOption(int32 position, int32 value);

    int32 GetInterface() const { return m_values[OptionInterface]; }
    int32 GetAdapter() const { return m_values[OptionAdapter]; }
    int32 GetWidth() const { return m_values[OptionWidth]; }
    int32 GetHeight() const { return m_values[OptionHeight]; }
    int32 GetMultisample() const { return m_values[OptionMultisample]; }
    int32 GetTextureFilter() const { return m_values[OptionTextureFilter]; }
    int32 GetShadowQuality() const { return m_values[OptionShadowQuality]; }
    int32 GetReflectionQuality() const { return m_values[OptionReflectionQuality]; }
    bool IsFullscreen() const { return m_values[OptionFullscreen] != 0; }
    bool IsVerticalSync() const { return m_values[OptionVerticalSync] != 0; }

    // The INI keys of each position (section "Video"), for the settings store.
    static const char* GetOptionKey(int32 position);
    static const char* GetSectionName() { return "Video"; }

    // Values out of range are corrected here: a bad setting never reaches the device.
    void Validate();
    void Reset();

    // From and to the settings store (IO::Persistence, section "Video"): keys that are
    // missing keep their values; what is read is validated.
    void Load();
    void Save() const;

private:
    int32 m_values[OptionCount];
};

}  // namespace Video
