#pragma once
// The options window: video (written only on OK or Apply), sound volumes (heard at once), key
// bindings and mouse, and the game's own settings; Cancel reads everything back from the store.
// OptionInputBindDialog is the prompt that waits for the key of a binding.
#include "game/ui/frontend/MessageDialog.h"
#include "ui/DialogInstance.h"

namespace UI { class ButtonElement; class CheckElement; class ComboElement; class SliderElement; class TabElement; }

class OptionsDialog : public UI::DialogInstance {
    OBJECT_TYPE(OptionsDialog)

    enum ElementId : int32 {
        IdSliderUI = 0,
        IdSliderMusic = 1,
        IdSliderAmbient = 2,
        IdSliderEffect = 3,
        IdRenderer = 4,
        IdAdapter = 5,
        IdResolution = 6,
        IdRefresh = 7,
        IdAntialias = 8,
        IdFilter = 9,
        IdOk = 10,
        IdCancel = 11,
        IdApply = 12,
        IdFirstBinding = 13,
    };
    // The first input the binding rows show: the pointer axes and the wheel are not rebound.
    static constexpr int32 FirstListedInput = 5;
    static constexpr int32 MinUIScale = 75;
    static constexpr int32 MaxUIScale = 150;
    static constexpr int32 AutosaveItems = 9;

    OptionsDialog() = default;
    OptionsDialog(UI::UserInterface* ui, const UI::Dialog* dialog);

    void OnOpened() override;
    void OnUpdateLayout() override;
    void OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) override;

    // The whole number a slider stands for: what its text shows and what is stored.
    static int32 SliderNumber(float value);

    void Apply();
    void Cancel();
    // Acts on the prompt's answer for a binding slot (1 a captured key, 2 unbind).
    void Rebind(int32 row, int32 slot, int32 result, int32 device, int32 code);
    void RefreshBindings();

    // The filter combo's item for a texture filter, and the autosave item for a setting.
    static int32 FilterItem(int32 filter);
    static int32 AutosaveItem(int32 setting);
    // The options shown from the stored settings, brought into the controls' ranges; each key
    // that had to change is named on the error log.
    static int32 ClampUIScale(int32 stored);
    static int32 ClampTab(int32 stored, int32 tabs);

private:
    // Every page as large as the largest, so that the window neither moves nor resizes when the
    // tab changes (a click meant for a tab would land on what moved under it).
    void SizePages();
    // Each slider's text shows its number.
    void ShowSliderValues();
    void FillVideo();
    void FillAdapters();
    void FillResolutions();
    void FillRefresh();
    void FillAntialias();
    void FillFilter();
    void Validate();
    bool ApplyVideo();
    void ClickBinding(int32 id);

    UI::ComboElement* m_renderer = nullptr;
    UI::ComboElement* m_adapter = nullptr;
    UI::ComboElement* m_resolution = nullptr;
    UI::ComboElement* m_refresh = nullptr;
    UI::ComboElement* m_antialias = nullptr;
    UI::CheckElement* m_fullscreen = nullptr;
    UI::CheckElement* m_vsync = nullptr;
    UI::ComboElement* m_filter = nullptr;
    UI::ComboElement* m_shadowResolution = nullptr;
    UI::ComboElement* m_shadowQuality = nullptr;
    UI::ComboElement* m_reflectionQuality = nullptr;
    UI::Element* m_inputList = nullptr;
    UI::CheckElement* m_softwareMouse = nullptr;
    UI::SliderElement* m_volumes[4] = {};
    UI::SliderElement* m_uiScale = nullptr;
    UI::ComboElement* m_autosave = nullptr;
    UI::CheckElement* m_statusIcon = nullptr;
    UI::SliderElement* m_statusIconOpacity = nullptr;
    UI::SliderElement* m_statusIconScale = nullptr;
    UI::CheckElement* m_edgeScroll = nullptr;
    UI::CheckElement* m_celsius = nullptr;
    UI::CheckElement* m_weather = nullptr;
    UI::CheckElement* m_autoSlow = nullptr;
    UI::CheckElement* m_autoPause = nullptr;
    // The video choice being edited: interface, adapter, width, height, refresh numerator and
    // denominator, multisample level, texture filter.
    int32 m_interface = 0;
    int32 m_adapterIndex = 0;
    int32 m_width = 0;
    int32 m_height = 0;
    int32 m_refreshNumerator = 60;
    int32 m_refreshDenominator = 1;
    int32 m_multisample = 0;
    int32 m_textureFilter = 0;
    UI::CheckElement* m_mouseClip = nullptr;
    UI::TabElement* m_tabs = nullptr;
    int32 m_shownSliderValues[7] = {-1, -1, -1, -1, -1, -1, -1};
};

class OptionInputBindDialog : public MessageDialog {
    OBJECT_TYPE(OptionInputBindDialog)

    OptionInputBindDialog() = default;
    OptionInputBindDialog(UI::UserInterface* ui, const UI::Dialog* dialog);

    void OnUpdate(float seconds) override;

    int32 GetCode() const { return m_code; }
    int32 GetDevice() const { return m_device; }

private:
    bool OverOwnButton() const;

    int32 m_code = 0;
    int32 m_device = -1;
    // Keys and buttons that went down while the prompt was open: only their release counts, so
    // the release of the click that opened it never becomes the new key.
    bool m_keyDown[128] = {};
    bool m_mouseDown[16] = {};
};
