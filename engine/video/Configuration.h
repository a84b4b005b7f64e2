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

    // Named setters beside the positional one, for callers that write one option by meaning.
    void SetInterface(int32 value) { SetOption(OptionInterface, value); }
    void SetAdapter(int32 value) { SetOption(OptionAdapter, value); }
    void SetWidth(int32 value) { SetOption(OptionWidth, value); }
    void SetHeight(int32 value) { SetOption(OptionHeight, value); }
    void SetWindowSize(int32 width, int32 height) {
        SetOption(OptionWindowWidth, width);
        SetOption(OptionWindowHeight, height);
    }
    void SetMultisample(int32 value) { SetOption(OptionMultisample, value); }
    void SetTextureFilter(int32 value) { SetOption(OptionTextureFilter, value); }
    void SetShadowResolution(int32 value) { SetOption(OptionShadowResolution, value); }
    void SetShadowQuality(int32 value) { SetOption(OptionShadowQuality, value); }
    void SetReflectionQuality(int32 value) { SetOption(OptionReflectionQuality, value); }
    void SetRefreshRate(int32 numerator, int32 denominator) {
        SetOption(OptionRefreshNumerator, numerator);
        SetOption(OptionRefreshDenominator, denominator);
    }
    void SetFullscreen(bool on) { SetOption(OptionFullscreen, on ? 1 : 0); }
    void SetVerticalSync(bool on) { SetOption(OptionVerticalSync, on ? 1 : 0); }
    int32 GetWindowWidth() const { return m_values[OptionWindowWidth]; }
    int32 GetWindowHeight() const { return m_values[OptionWindowHeight]; }
    int32 GetShadowResolution() const { return m_values[OptionShadowResolution]; }
    int32 GetRefreshNumerator() const { return m_values[OptionRefreshNumerator]; }
    int32 GetRefreshDenominator() const { return m_values[OptionRefreshDenominator]; }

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
