/*
 * Runs the options window: video, sound, input and game settings, plus the prompt that catches a
 * new key. OnOpened fills the elements from the stored settings. The video choice lives in members
 * as a working copy: a combo event changes them, Validate fits them to the device and the Fill
 * methods rebuild the dependent lists, while the configuration itself waits for ApplyVideo.
 * Volumes and key bindings are changed in the live configuration at once, so Cancel has to read
 * the stored ones back. A click on a key cell goes through ClickBinding, the prompt and Rebind.
 */
#include "game/ui/frontend/OptionsDialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "audio/Configuration.h"
#include "engine/MainLoop.h"
#include "game/session/GameLoop.h"
#include "game/session/GameSettings.h"
#include "game/session/GlobalData.h"
#include "game/ui/frontend/FrontEndIds.h"
#include "game/ui/frontend/MessageDialog.h"
#include "game/ui/frontend/SaveLoadDialog.h"
#include "input/Configuration.h"
#include "input/KeyCodes.h"
#include "io/Persistence.h"
#include "object/ExternalFactory.h"
#include "ui/ContainerElements.h"
#include "ui/ControlElements.h"
#include "ui/SliderElement.h"
#include "ui/StringTable.h"
#include "ui/TextElements.h"
#include "ui/UserInterface.h"
#include "video/Configuration.h"
#include "video/Device.h"

OBJECT_REGISTER(OptionsDialog, "UI::DialogInstance");
OBJECT_REGISTER(OptionInputBindDialog, "MessageDialog");

namespace {

const UI::StringTable* Table(const char* path) {
    Object::ExternalFactory* factory = Object::ExternalFactory::_singleton;
    return factory ? Object::Cast<UI::StringTable>(factory->FindOrLoad(path)) : nullptr;
}

System::String Text(const char* table, int32 index) { return UI::String(Table(table), index).ToString(); }

void Check(UI::CheckElement* box, bool on) {
    if (box) box->SetChecked(on);
}
// The fallback is the present setting, so a box the dialog lacks leaves its setting as it was.
bool Checked(const UI::CheckElement* box, bool fallback) { return box ? box->IsChecked() : fallback; }

void Slider(UI::SliderElement* slider, float minimum, float maximum, float value) {
    if (!slider) return;
    slider->SetRange(minimum, maximum);
    slider->SetValue(value);
}

// The index is the slider's place in m_volumes. A pointer is returned so that OnOpened can read
// and the slider event can write through the same table.
int32* VolumeOf(Audio::Configuration& audio, int32 index) {
    switch (index) {
    case 0: return &audio.m_interfaceVolume;
    case 1: return &audio.m_musicVolume;
    case 2: return &audio.m_ambientVolume;
    default: return &audio.m_effectVolume;
    }
}

// Null for an index out of range, which includes the -1 that a combo with nothing selected gives.
const Video::Adapter* AdapterOf(int32 interfaceIndex, int32 adapter) {
    Video::Device& device = Video::Device::Get();
    if (interfaceIndex < 0 || interfaceIndex >= device.GetInterfaceCount()) return nullptr;
    const Video::Interface& in = device.GetInterface(interfaceIndex);
    if (adapter < 0 || adapter >= in.GetAdapterCount()) return nullptr;
    return &in.GetAdapter(adapter);
}

}  // namespace

OptionsDialog::OptionsDialog(UI::UserInterface* ui, const UI::Dialog* dialog) : UI::DialogInstance(ui, dialog) {}

// Gives the position of a stored filter in the list FillFilter builds, whose data run -1, 0, 1, 2,
// 4, 6, 8 and so on. So 1 is item 2, 2 is item 3, 8 is item 8 / 2 + 2 = 6 and 16 is item 10. The
// two methods must change together.
int32 OptionsDialog::FilterItem(int32 filter) {
    if (filter < 0) return 0;
    if (filter == 0) return 1;
    if (filter == 1) return 2;
    return filter / 2 + 2;
}

int32 OptionsDialog::AutosaveItem(int32 setting) {
    // The settings keep "off" as any value outside the periods: the last item, "Never".
    return setting >= 0 && setting < AutosaveItems ? setting : AutosaveItems - 1;
}

// Corrects only what the slider shows; the stored value stays until Apply writes the slider's
// number back.
int32 OptionsDialog::ClampUIScale(int32 stored) {
    const int32 shown = std::clamp(stored, MinUIScale, MaxUIScale);
    if (shown != stored)
        std::fprintf(stderr, "steading: settings: \"UIScale\" %d is outside %d..%d, shown as %d\n", stored, MinUIScale,
                     MaxUIScale, shown);
    return shown;
}

// With five tabs a stored 7 becomes 4. The inner max keeps the upper bound at 0 when there are no
// tabs, because std::clamp needs its bounds in order.
int32 OptionsDialog::ClampTab(int32 stored, int32 tabs) {
    const int32 shown = std::clamp(stored, 0, std::max(0, tabs - 1));
    if (shown != stored)
        std::fprintf(stderr, "steading: settings: \"LastOption\" %d names no tab of the options, shown as %d\n", stored,
                     shown);
    return shown;
}

void OptionsDialog::OnOpened() {
    const char* buttons[3] = {"buttonOk", "buttonCancel", "buttonApply"};
    for (int32 i = 0; i < 3; ++i)
        if (auto* b = FindElement<UI::ButtonElement>(buttons[i])) {
            // The names above must keep the order of the ids IdOk, IdCancel, IdApply; the same
            // counting from a first id is used for the volume sliders and the video combos below.
            b->SetElementId(IdOk + i);
            if (i == 1) b->SetHotKeyInput(FrontEnd::InputCancel);
        }
    const char* volumes[4] = {"sliderUI", "sliderMusic", "sliderAmbient", "sliderEffect"};
    Audio::Configuration* audio = Audio::Configuration::Get();
    for (int32 i = 0; i < 4; ++i) {
        m_volumes[i] = FindElement<UI::SliderElement>(volumes[i]);
        if (!m_volumes[i]) continue;
        m_volumes[i]->SetElementId(IdSliderUI + i);
        Slider(m_volumes[i], 0.0f, 100.0f, audio ? static_cast<float>(*VolumeOf(*audio, i)) : 100.0f);
    }

    m_renderer = FindElement<UI::ComboElement>("comboRenderer");
    m_adapter = FindElement<UI::ComboElement>("comboAdapter");
    m_resolution = FindElement<UI::ComboElement>("comboResolution");
    m_refresh = FindElement<UI::ComboElement>("comboRefresh");
    m_antialias = FindElement<UI::ComboElement>("comboAntialias");
    m_filter = FindElement<UI::ComboElement>("comboFilter");
    UI::ComboElement* video[6] = {m_renderer, m_adapter, m_resolution, m_refresh, m_antialias, m_filter};
    for (int32 i = 0; i < 6; ++i)
        if (video[i]) video[i]->SetElementId(IdRenderer + i);
    const Video::Configuration& config = Video::Configuration::Get();
    // From here on the members hold the player's choice, and the configuration keeps the values in
    // force until ApplyVideo compares the two.
    m_interface = config.GetInterface();
    m_adapterIndex = config.GetAdapter();
    m_width = config.GetWidth();
    m_height = config.GetHeight();
    m_refreshNumerator = config.GetRefreshNumerator();
    m_refreshDenominator = config.GetRefreshDenominator();
    m_multisample = config.GetMultisample();
    m_textureFilter = config.GetTextureFilter();
    // A stored size or rate the display does not list (a fresh settings file, another screen)
    // would leave both boxes blank: they show the listed mode nearest to it, which OK keeps.
    if (const Video::Adapter* adapter = AdapterOf(m_interface, m_adapterIndex)) {
        // A size that is not listed gives a negative mode and leaves rateListed false, so one test
        // covers both an unknown size and an unknown rate.
        const int32 mode = adapter->FindDisplayMode(m_width, m_height);
        bool rateListed = false;
        if (mode >= 0)
            for (const Video::RefreshRate& r : adapter->GetDisplayMode(mode).rates)
                rateListed |= r.numerator == m_refreshNumerator && r.denominator == m_refreshDenominator;
        if (!rateListed) Validate();
    }
    FillVideo();

    m_shadowResolution = FindElement<UI::ComboElement>("comboShadowResolution");
    m_shadowQuality = FindElement<UI::ComboElement>("comboShadowQuality");
    m_reflectionQuality = FindElement<UI::ComboElement>("comboReflectionQuality");
    // For these three boxes the setting is the item's position itself, and ApplyVideo reads it
    // back with GetCurrentItem. Reordering their items would change the meaning of stored
    // settings.
    if (m_shadowResolution) m_shadowResolution->SetCurrentItem(config.GetShadowResolution());
    if (m_shadowQuality) m_shadowQuality->SetCurrentItem(config.GetShadowQuality());
    if (m_reflectionQuality) m_reflectionQuality->SetCurrentItem(config.GetReflectionQuality());
    m_fullscreen = FindElement<UI::CheckElement>("checkFullscreen");
    m_vsync = FindElement<UI::CheckElement>("checkVSync");
    Check(m_fullscreen, config.IsFullscreen());
    Check(m_vsync, config.IsVerticalSync());
    Input::Configuration* input = Input::Configuration::Get();
    m_softwareMouse = FindElement<UI::CheckElement>("checkSoftwareMouse");
    Check(m_softwareMouse, input && input->IsSoftwareMouse());

    m_inputList = FindElement("inputList");
    RefreshBindings();

    const GameSettings& settings = GameSettings::Current();
    m_autosave = FindElement<UI::ComboElement>("comboAutosave");
    if (m_autosave) {
        m_autosave->RemoveAllItems();
        const UI::StringTable* table = Table("Dialog/StringTable.rsc:autoSave");
        for (int32 i = 0; i < AutosaveItems; ++i) m_autosave->AddItem(UI::String(table, i), UI::Sprite(), i);
        // The item's position is what Apply stores, so the order of the string table is part of
        // the settings format.
        m_autosave->SetCurrentItem(AutosaveItem(settings.autosaveInterval));
    }
    m_statusIcon = FindElement<UI::CheckElement>("checkStatusIcon");
    m_edgeScroll = FindElement<UI::CheckElement>("checkEdgeScroll");
    m_celsius = FindElement<UI::CheckElement>("checkShowCelsius");
    m_weather = FindElement<UI::CheckElement>("checkShowWeather");
    m_autoSlow = FindElement<UI::CheckElement>("checkAutoslow");
    m_autoPause = FindElement<UI::CheckElement>("checkAutopause");
    Check(m_statusIcon, settings.statusIconEnable);
    Check(m_edgeScroll, settings.edgeScroll);
    Check(m_celsius, settings.showCelcius);
    Check(m_weather, settings.showWeather);
    Check(m_autoSlow, settings.autoSlow);
    Check(m_autoPause, settings.autoPause);
    m_uiScale = FindElement<UI::SliderElement>("sliderUIScale");
    Slider(m_uiScale, static_cast<float>(MinUIScale), static_cast<float>(MaxUIScale),
           static_cast<float>(ClampUIScale(settings.uiScale)));
    m_statusIconOpacity = FindElement<UI::SliderElement>("sliderStatusIcon");
    Slider(m_statusIconOpacity, 0.0f, 100.0f, static_cast<float>(settings.statusIconOpacity));
    m_statusIconScale = FindElement<UI::SliderElement>("sliderStatusIconScale");
    // The two factors cancel out: a stored 150 is shown as 150. What float rounding leaves behind
    // is removed by SliderNumber.
    Slider(m_statusIconScale, 25.0f, 200.0f, static_cast<float>(settings.statusIconScale) * 0.01f * 100.0f);
    m_mouseClip = FindElement<UI::CheckElement>("checkMouseClip");
    Check(m_mouseClip, input && input->IsMouseClipping());
    m_tabs = FindElement<UI::TabElement>("tabOptions");
    // The stored tab can come from a window with more tabs, hence the clamp against the present
    // count.
    if (m_tabs) m_tabs->SetActiveTab(ClampTab(settings.lastOption, m_tabs->GetTabCount()));
    ShowSliderValues();
    // Measured last, when the lists, boxes and slider numbers are filled in.
    SizePages();
}

// Rounds to the nearest whole number, so 99.6 is 100 where a plain cast would give 99. The shown
// number and the stored one both come from here and therefore agree.
int32 OptionsDialog::SliderNumber(float value) { return static_cast<int32>(std::lround(value)); }

// Called when the window opens and again on layout updates. m_shownSliderValues remembers the
// number last written for each slider, so a text is touched only when its rounded number changes:
// moving from 40.1 to 40.3 does nothing.
void OptionsDialog::ShowSliderValues() {
    UI::SliderElement* sliders[7] = {m_volumes[0], m_volumes[1],        m_volumes[2],     m_volumes[3],
                                     m_uiScale,    m_statusIconOpacity, m_statusIconScale};
    for (int32 i = 0; i < 7; ++i) {
        if (!sliders[i]) continue;
        const int32 number = SliderNumber(sliders[i]->GetValue());
        if (number == m_shownSliderValues[i]) continue;
        m_shownSliderValues[i] = number;
        sliders[i]->SetParameter(0, System::String::Format("%d", number));
    }
}

// Gives the pages one common size, so the window does not jump when the tab changes. The first
// pass finds the largest width and the largest height separately: pages of 300 x 200 and 250 x 260
// both become 300 x 260.
void OptionsDialog::SizePages() {
    if (!m_tabs) return;
    int32 width = 0, height = 0;
    for (int32 i = 0; i < m_tabs->GetTabCount(); ++i)
        if (UI::Element* page = m_tabs->GetTabPage(i)) {
            int32 w = 0, h = 0;
            page->GetPaddedSize(w, h);
            width = std::max(width, w);
            height = std::max(height, h);
        }
    for (int32 i = 0; i < m_tabs->GetTabCount(); ++i)
        if (UI::Element* page = m_tabs->GetTabPage(i)) page->SetFixedSize(width, height);
}

void OptionsDialog::OnUpdateLayout() { ShowSliderValues(); }

// --- Video lists ----------------------------------------------------------------------------

void OptionsDialog::FillVideo() {
    // Rebuilds the lists from the members, outermost choice first. Each item carries its index as
    // data, which the combo events read back.
    if (m_renderer) {
        m_renderer->RemoveAllItems();
        Video::Device& device = Video::Device::Get();
        for (int32 i = 0; i < device.GetInterfaceCount(); ++i)
            m_renderer->AddItem(UI::String(device.GetInterface(i).GetName()), UI::Sprite(), i);
        m_renderer->SetCurrentItem(m_interface);
    }
    FillAdapters();
    FillResolutions();
    FillAntialias();
    FillFilter();
}

// An interface out of range leaves the list empty.
void OptionsDialog::FillAdapters() {
    if (!m_adapter) return;
    m_adapter->RemoveAllItems();
    Video::Device& device = Video::Device::Get();
    if (m_interface >= 0 && m_interface < device.GetInterfaceCount()) {
        const Video::Interface& in = device.GetInterface(m_interface);
        for (int32 i = 0; i < in.GetAdapterCount(); ++i)
            m_adapter->AddItem(UI::String(in.GetAdapter(i).GetName()), UI::Sprite(), i);
    }
    m_adapter->SetCurrentItem(m_adapterIndex);
}

// Lists the modes of the chosen adapter, with the mode index as item data. When m_width x m_height
// is not among them, selected stays -1 and the box is blank. The rates belong to the mode, so the
// refresh list is rebuilt in the same call, even when the dialog has no resolution box.
void OptionsDialog::FillResolutions() {
    if (m_resolution) {
        m_resolution->RemoveAllItems();
        int32 selected = -1;
        if (const Video::Adapter* adapter = AdapterOf(m_interface, m_adapterIndex))
            for (int32 i = 0; i < adapter->GetDisplayModeCount(); ++i) {
                const Video::DisplayMode& mode = adapter->GetDisplayMode(i);
                m_resolution->AddItem(UI::String(System::String::Format("%ix%i", mode.width, mode.height)), UI::Sprite(), i);
                if (mode.width == m_width && mode.height == m_height) selected = i;
            }
        m_resolution->SetCurrentItem(selected);
    }
    FillRefresh();
}

void OptionsDialog::FillRefresh() {
    if (!m_refresh) return;
    m_refresh->RemoveAllItems();
    int32 selected = -1;
    const Video::Adapter* adapter = AdapterOf(m_interface, m_adapterIndex);
    const int32 mode = adapter ? adapter->FindDisplayMode(m_width, m_height) : -1;
    if (mode >= 0) {
        const Video::DisplayMode& m = adapter->GetDisplayMode(mode);
        for (int32 i = 0; i < static_cast<int32>(m.rates.size()); ++i) {
            const Video::RefreshRate& r = m.rates[static_cast<size_t>(i)];
            // Whole hertz, for display only: 60000 / 1001 is shown as 59 Hz. The selection below
            // compares numerator and denominator, because two rates can show the same number. A
            // zero denominator shows 0 Hz instead of dividing.
            const int32 hz = r.denominator != 0 ? r.numerator / r.denominator : 0;
            m_refresh->AddItem(UI::String(System::String::Format("%i Hz", hz)), UI::Sprite(), i);
            if (r.numerator == m_refreshNumerator && r.denominator == m_refreshDenominator) selected = i;
        }
    }
    m_refresh->SetCurrentItem(selected);
}

void OptionsDialog::FillAntialias() {
    if (!m_antialias) return;
    m_antialias->RemoveAllItems();
    Video::Device& device = Video::Device::Get();
    int32 selected = -1;
    for (int32 i = 0; i < device.GetMultisampleModeCount(); ++i) {
        // Skipped modes make the item's position differ from the mode's index. With modes 0, 1 and
        // 3 supported, the items 0, 1, 2 carry the data 0, 1, 3 and the last is labelled 4x. That
        // is why the selection uses the position AddItem returned, and readers must take the item
        // data.
        if (!device.IsMultisampleModeSupported(i)) continue;
        const int32 item =
            i == 0 ? m_antialias->AddItem(UI::String(Text("Dialog/StringTable.rsc:multiSample", 0)), UI::Sprite(), 0)
                   : m_antialias->AddItem(UI::String(System::String::Format(
                                              "%ix %s", i + 1, Text("Dialog/StringTable.rsc:multiSample", 1).c_str())),
                                          UI::Sprite(), i);
        if (i == m_multisample) selected = item;
    }
    m_antialias->SetCurrentItem(selected);
}

// The data are the filter values as stored: -1 and 0 for the two plain filters, then the
// anisotropy. A device maximum of 16 adds 1x, 2x, 4x, 6x and so on up to 16x; a maximum of 0 adds
// none. FilterItem computes positions from this exact order, so an item put in between would shift
// its result.
void OptionsDialog::FillFilter() {
    if (!m_filter) return;
    m_filter->RemoveAllItems();
    const char* table = "Dialog/StringTable.rsc:textureFilter";
    m_filter->AddItem(UI::String(Text(table, 0)), UI::Sprite(), -1);
    m_filter->AddItem(UI::String(Text(table, 1)), UI::Sprite(), 0);
    const int32 maximum = Video::Device::Get().GetMaxAnisotropy();
    if (maximum > 0) {
        const System::String word = Text(table, 2);
        m_filter->AddItem(UI::String(System::String::Format("%s 1x", word.c_str())), UI::Sprite(), 1);
        for (int32 i = 2; i <= maximum; i += 2)
            m_filter->AddItem(UI::String(System::String::Format("%s %ix", word.c_str(), i)), UI::Sprite(), i);
    }
    m_filter->SetCurrentItem(FilterItem(m_textureFilter));
}

// Hands the wished mode to the device, which fits the members to something it offers. The texture
// filter is not part of this. Whoever calls it must then refill the lists that depend on the
// changed members, or the boxes show the old choice.
void OptionsDialog::Validate() {
    int32 modeAdapter = m_adapterIndex;
    Video::Device::Get().ValidateConfiguration(m_interface, m_adapterIndex, m_width, m_height, m_refreshNumerator,
                                               m_refreshDenominator, m_multisample, modeAdapter);
}

// --- Events ---------------------------------------------------------------------------------

void OptionsDialog::OnElementEvent(UI::Element*, int32 type, int32 id, int32, int32, int32, void*) {
    if (type == FrontEnd::EventSlider && id >= IdSliderUI && id <= IdSliderEffect) {
        // Volumes are heard at once; Cancel reads the stored ones back.
        if (Audio::Configuration* audio = Audio::Configuration::Get())
            if (m_volumes[id]) *VolumeOf(*audio, id) = SliderNumber(m_volumes[id]->GetValue());
        return;
    }
    if (type == FrontEnd::EventCombo) {
        // The data of the selected item, or -1 for a missing box or an empty selection.
        auto data = [](UI::ComboElement* combo) {
            return combo && combo->GetCurrentItem() >= 0 ? combo->GetItemData(combo->GetCurrentItem()) : -1;
        };
        // Looked up before the switch changes a member. Only the resolution and refresh cases use
        // it, and neither of them changes the interface or the adapter.
        const Video::Adapter* adapter = AdapterOf(m_interface, m_adapterIndex);
        switch (id) {
        case IdRenderer:
            m_interface = data(m_renderer);
            // The old adapter, size and rate may not exist on the new interface, so they are
            // fitted first and the lists are then built from the result. In the other order the
            // lists would show the choice from before the fitting.
            Validate();
            FillAdapters();
            FillResolutions();
            FillAntialias();
            FillFilter();
            break;
        case IdAdapter:
            m_adapterIndex = data(m_adapter);
            Validate();
            FillAntialias();
            FillFilter();
            FillResolutions();
            break;
        case IdResolution: {
            const int32 mode = data(m_resolution);
            if (adapter && mode >= 0 && mode < adapter->GetDisplayModeCount()) {
                m_width = adapter->GetDisplayMode(mode).width;
                m_height = adapter->GetDisplayMode(mode).height;
            }
            Validate();
            // Another size has its own list of rates; the one on show belongs to the size before.
            FillRefresh();
            break;
        }
        case IdRefresh: {
            // A rate is an index into the rates of one mode, so it means something only together
            // with the mode selected in the resolution box.
            const int32 mode = data(m_resolution);
            const int32 rate = data(m_refresh);
            if (adapter && mode >= 0 && mode < adapter->GetDisplayModeCount()) {
                const Video::DisplayMode& m = adapter->GetDisplayMode(mode);
                if (rate >= 0 && rate < static_cast<int32>(m.rates.size())) {
                    m_refreshNumerator = m.rates[static_cast<size_t>(rate)].numerator;
                    m_refreshDenominator = m.rates[static_cast<size_t>(rate)].denominator;
                }
            }
            Validate();
            break;
        }
        case IdAntialias:
            m_multisample = data(m_antialias);
            Validate();
            break;
        case IdFilter:
            m_textureFilter = data(m_filter);
            Validate();
            break;
        default: break;
        }
        return;
    }
    if (type != FrontEnd::EventClick) return;
    if (id == IdOk) {
        Apply();
        Close();
    } else if (id == IdCancel) {
        Cancel();
    } else if (id == IdApply) {
        Apply();
    } else if (id >= IdFirstBinding) {
        // The key cells take the ids from IdFirstBinding upwards without an end, so a new button
        // needs an id below it.
        ClickBinding(id);
    }
}

// --- Apply and Cancel -----------------------------------------------------------------------

bool OptionsDialog::ApplyVideo() {
    // Collects the choice, stops the device first if the interface or adapter changes, writes the
    // configuration and lets the device take it. Returns true when the device took it or nothing
    // had changed, false when it refused and the old settings were put back.
    Video::Configuration& config = Video::Configuration::Get();
    Video::Device& device = Video::Device::Get();
    Engine::MainLoop* main = Engine::MainLoop::Get();
    auto data = [](UI::ComboElement* combo, int32 fallback) {
        return combo && combo->GetCurrentItem() >= 0 ? combo->GetItemData(combo->GetCurrentItem()) : fallback;
    };
    const int32 chosenInterface = data(m_renderer, m_interface);
    const int32 chosenAdapter = data(m_adapter, m_adapterIndex);
    // The members are the starting point; the boxes replace them only when they name a listed mode
    // and rate. A blank resolution box thus keeps the size and the rate as they are.
    int32 width = m_width, height = m_height, numerator = m_refreshNumerator, denominator = m_refreshDenominator;
    if (const Video::Adapter* adapter = AdapterOf(chosenInterface, chosenAdapter)) {
        const int32 mode = data(m_resolution, -1);
        if (mode >= 0 && mode < adapter->GetDisplayModeCount()) {
            const Video::DisplayMode& m = adapter->GetDisplayMode(mode);
            width = m.width;
            height = m.height;
            // The position can be used directly here, since FillRefresh adds each rate without
            // skipping.
            const int32 rate = m_refresh ? m_refresh->GetCurrentItem() : -1;
            if (rate >= 0 && rate < static_cast<int32>(m.rates.size())) {
                numerator = m.rates[static_cast<size_t>(rate)].numerator;
                denominator = m.rates[static_cast<size_t>(rate)].denominator;
            }
        }
    }
    const int32 multisample = data(m_antialias, m_multisample);
    const int32 filter = data(m_filter, m_textureFilter);
    const int32 shadowResolution = m_shadowResolution ? m_shadowResolution->GetCurrentItem() : config.GetShadowResolution();
    const int32 shadowQuality = m_shadowQuality ? m_shadowQuality->GetCurrentItem() : config.GetShadowQuality();
    const int32 reflection = m_reflectionQuality ? m_reflectionQuality->GetCurrentItem() : config.GetReflectionQuality();
    const bool fullscreen = Checked(m_fullscreen, config.IsFullscreen());
    const bool vsync = Checked(m_vsync, config.IsVerticalSync());

    // The main loop hears of it while the device still exists, and the dynamic resources go before
    // the device they belong to.
    auto stop = [&] {
        if (main) main->OnVideoError();
        device.ReleaseDynamic();
        device.Shutdown();
    };
    bool restart = false;
    // Compared with what the device really runs on, not with the stored interface, as the two can
    // differ.
    if (device.GetActiveInterface() != chosenInterface) {
        stop();
        restart = true;
    } else {
        // The interface is known to match here, so these values decide. If none differs, the
        // device is not touched and nothing is saved, which lets Apply be pressed for a sound or
        // game setting without a change of video mode.
        const bool same = chosenAdapter == config.GetAdapter() && width == config.GetWidth() &&
                          height == config.GetHeight() && numerator == config.GetRefreshNumerator() &&
                          denominator == config.GetRefreshDenominator() && multisample == config.GetMultisample() &&
                          filter == config.GetTextureFilter() && shadowResolution == config.GetShadowResolution() &&
                          shadowQuality == config.GetShadowQuality() && reflection == config.GetReflectionQuality() &&
                          fullscreen == config.IsFullscreen() && vsync == config.IsVerticalSync();
        if (same) return true;
        if (chosenAdapter != config.GetAdapter()) {
            stop();
            restart = true;
        }
    }
    // Taken before the first setter runs: this copy is what a refusal goes back to.
    Video::Configuration previous = config;
    config.SetInterface(chosenInterface);
    config.SetAdapter(chosenAdapter);
    // Must come before SetWidth and SetHeight, which would make the comparison equal. A change of,
    // say, vertical sync alone leaves the window at its present size.
    if (width != config.GetWidth() || height != config.GetHeight()) config.SetWindowSize(width, height);
    config.SetWidth(width);
    config.SetHeight(height);
    config.SetRefreshRate(numerator, denominator);
    config.SetMultisample(multisample);
    config.SetTextureFilter(filter);
    config.SetShadowResolution(shadowResolution);
    config.SetShadowQuality(shadowQuality);
    config.SetReflectionQuality(reflection);
    config.SetFullscreen(fullscreen);
    config.SetVerticalSync(vsync);
    bool ok;
    if (restart) {
        // Resources are recreated only if the device started. The main loop is told in either
        // case, to answer the OnVideoError call made in stop.
        ok = device.Startup() && device.RecreateDynamic();
        if (main) main->OnVideoRestart();
    } else {
        ok = device.ApplyChangedSettings();
    }
    if (ok) {
        config.Save();
        return true;
    }
    // The device would not take it: everything but the window size goes back.
    const int32 windowWidth = config.GetWindowWidth(), windowHeight = config.GetWindowHeight();
    config = previous;
    config.SetWindowSize(windowWidth, windowHeight);
    // The old copy may name an interface the device is not running on; the configuration has to
    // match the active one, which the next ApplyVideo compares against.
    config.SetInterface(device.GetActiveInterface());
    return false;
}

void OptionsDialog::Apply() {
    // Kept from before ApplyVideo, which overwrites it; afterwards there would be nothing to
    // compare with. After a refusal the first branch below is taken, so the player gets one
    // message and not two.
    const int32 multisample = Video::Configuration::Get().GetMultisample();
    if (!ApplyVideo()) {
        MessageDialog::Notify(GetInterface(), "Dialog/Options.rsc:videoRefused", {});
    } else if (Video::Configuration::Get().GetMultisample() != multisample &&
               Video::Device::Get().MultisampleWaitsForRestart()) {
        // Everything else took effect now; the player hears what did not.
        MessageDialog::Notify(GetInterface(), "Dialog/Options.rsc:restartNeeded", {});
    }
    if (Input::Configuration* input = Input::Configuration::Get()) {
        input->SetMouseClipping(Checked(m_mouseClip, input->IsMouseClipping()));
        input->SetSoftwareMouse(Checked(m_softwareMouse, input->IsSoftwareMouse()));
        if (UI::UserInterface* ui = GetInterface()) ui->EnableCursor(true);
        input->GetDevice().EnableMouseClipping(input->IsMouseClipping());
        input->Save();
    }
    // The slider events have already put the volumes into the configuration, so only saving is
    // left.
    if (Audio::Configuration* audio = Audio::Configuration::Get()) audio->Save();
    if (GameSettings* settings = GameSettings::GetCurrent()) {
        if (m_uiScale) settings->uiScale = SliderNumber(m_uiScale->GetValue());
        // With nothing selected this stores a negative number, which AutosaveItem reads as the
        // last item, "Never".
        if (m_autosave) settings->autosaveInterval = m_autosave->GetCurrentItem();
        settings->statusIconEnable = Checked(m_statusIcon, settings->statusIconEnable);
        if (m_statusIconOpacity) settings->statusIconOpacity = SliderNumber(m_statusIconOpacity->GetValue());
        if (m_statusIconScale) settings->statusIconScale = SliderNumber(m_statusIconScale->GetValue());
        settings->edgeScroll = Checked(m_edgeScroll, settings->edgeScroll);
        settings->showCelcius = Checked(m_celsius, settings->showCelcius);
        settings->showWeather = Checked(m_weather, settings->showWeather);
        settings->autoSlow = Checked(m_autoSlow, settings->autoSlow);
        settings->autoPause = Checked(m_autoPause, settings->autoPause);
        if (m_tabs) settings->lastOption = m_tabs->GetActiveTab();
        settings->Save();
    }
    UI::UserInterface* ui = GetInterface();
    // Comes after the new interval is in the settings, so the restarted autosave dialogs of a
    // running game can go by it.
    if (GameLoop* game = GameLoop::GetRunning())
        if (UI::UserInterface* gameUi = game->GetUserInterface()) AutoSaveDialog::RestartAll(*gameUi);
    if (ui)
        if (GlobalData* global = GlobalData::Get()) global->ApplyToUserInterface(*ui);
    // Only when this window lies in the running game's own interface; opened from another
    // interface, the game is left alone.
    if (GameLoop* game = GameLoop::GetRunning())
        if (game->GetUserInterface() == ui) game->Update(System::Time());
    // Written last, when the video, input, audio and game settings have had their turn above.
    IO::Persistence::WriteSettings();
}

// Takes back what was changed live, the volumes and the key bindings, by loading the stored
// settings again. Video needs nothing here, because its choice is only in this window's members
// until Apply. What an earlier Apply has saved stays, since that is now the stored state.
void OptionsDialog::Cancel() {
    IO::Persistence::ReadSettings();
    RegisterInputBindings();
    if (Input::Configuration* input = Input::Configuration::Get()) {
        // Loaded after RegisterInputBindings, so the stored keys have the last word over the
        // registered ones.
        input->Load();
        input->GetDevice().EnableMouseClipping(input->IsMouseClipping());
    }
    IO::Persistence::ReadSettings();
    if (Audio::Configuration* audio = Audio::Configuration::Get()) audio->Startup();
    IO::Persistence::ReadSettings();
    if (GameSettings* settings = GameSettings::GetCurrent()) {
        settings->Load();
        // Set after Load, which would replace it. The window so reopens on the same tab even after
        // Cancel, though nothing is saved here.
        if (m_tabs) settings->lastOption = m_tabs->GetActiveTab();
    }
    if (UI::UserInterface* ui = GetInterface())
        if (GlobalData* global = GlobalData::Get()) global->ApplyToUserInterface(*ui);
    Close();
}

// --- Key bindings ---------------------------------------------------------------------------

void OptionsDialog::RefreshBindings() {
    // The list's children come in threes: the name, the key in slot 0 and the key in slot 1. Row r
    // starts at child 3 * r and stands for the input FirstListedInput + r, so the rows must follow
    // the order of the inputs. Children left over after the last full three are ignored.
    if (!m_inputList) return;
    GlobalData* global = GlobalData::Get();
    Input::Configuration* input = Input::Configuration::Get();
    const int32 rows = m_inputList->ChildCount() / 3;
    for (int32 r = 0; r < rows; ++r) {
        const int32 id = FirstListedInput + r;
        if (UI::Element* nameCell = m_inputList->Child(3 * r))
            if (auto* name = Object::Cast<UI::TextElement>(nameCell->FindElement("textInputName")))
                if (global) name->SetText(global->GetGameKeyText(id));
        for (int32 slot = 0; slot < 2; ++slot) {
            UI::Element* cell = m_inputList->Child(3 * r + 1 + slot);
            if (!cell) continue;
            // Two ids per row: row 4, slot 1 gets IdFirstBinding + 9, and ClickBinding turns the 9
            // back into 9 / 2 = 4 and 9 % 2 = 1.
            cell->SetElementId(IdFirstBinding + 2 * r + slot);
            auto* key = Object::Cast<UI::TextElement>(cell->FindElement("textInputKey"));
            if (key && global && input) {
                const Input::KeyMap& map = input->GetKeyMap();
                key->SetText(global->GetBindingName(map.GetDeviceForId(id, slot), map.GetInputForId(id, slot)));
            }
        }
    }
}

void OptionsDialog::ClickBinding(int32 id) {
    const int32 row = (id - IdFirstBinding) / 2;
    const int32 slot = (id - IdFirstBinding) % 2;
    UI::UserInterface* ui = GetInterface();
    GlobalData* global = GlobalData::Get();
    if (!ui) return;
    auto prompt = std::make_unique<OptionInputBindDialog>(ui, LoadDialogResource("Dialog/Options.rsc:inputBind"));
    if (global) prompt->SetParameter(0, global->GetGameKeyText(FirstListedInput + row));
    const int32 result = ui->ShowDialog(prompt.get());
    // Device and code are read before the prompt is destroyed. It is gone before Rebind runs,
    // because that may open a question of its own.
    const int32 device = prompt->GetDevice();
    const int32 code = prompt->GetCode();
    prompt.reset();
    Rebind(row, slot, result, device, code);
}

// Acts on the prompt's answer: ResultYes empties the slot, ResultOk with a caught key binds it,
// and other answers change nothing. Device and code count only with ResultOk. The change goes into
// the live key map; Apply saves it and Cancel reloads the stored one.
void OptionsDialog::Rebind(int32 row, int32 slot, int32 result, int32 device, int32 code) {
    Input::Configuration* input = Input::Configuration::Get();
    GlobalData* global = GlobalData::Get();
    if (!input) return;
    Input::KeyMap& map = input->GetKeyMap();
    const int32 id = FirstListedInput + row;
    if (result == MessageDialog::ResultYes) {
        map.ClearInput(id, slot);
        RefreshBindings();
        return;
    }
    if (result != MessageDialog::ResultOk || device < 0) return;
    // A negative id means that no input has this key yet, so there is nothing to ask or to clear.
    const int32 other = map.GetIdForDeviceInput(device, code);
    if (other >= 0 && other != id) {
        const System::String otherName = global ? global->GetGameKeyText(other).ToString() : System::String();
        const System::String ownName = global ? global->GetGameKeyText(id).ToString() : System::String();
        // The question names both inputs, so it is skipped when they show the same name. The key
        // still moves from one to the other.
        if (otherName != ownName) {
            const System::String keyName = global ? global->GetBindingName(device, code).ToString() : System::String();
            const int32 answer =
                MessageDialog::Ask(GetInterface(), "Dialog/Options.rsc:inputBound", {keyName, otherName, ownName});
            if (answer != MessageDialog::ResultOk && answer != MessageDialog::ResultYes) {
                RefreshBindings();
                return;
            }
        }
    }
    // The key leaves whichever input had it (this one too, in its other slot) and lands here.
    if (other >= 0) map.ClearInput(other, device, code);
    map.SetInput(id, slot, device, code);
    // Drops the key states left over from the prompt, so that the press that chose the key does
    // not also act as the newly bound input.
    input->GetDevice().ResetState();
    RefreshBindings();
}

// --- The key prompt -------------------------------------------------------------------------

OptionInputBindDialog::OptionInputBindDialog(UI::UserInterface* ui, const UI::Dialog* dialog)
    : MessageDialog(ui, dialog) {}

// The pointer is converted to interface units to compare it with the buttons' rectangles. Left and
// top edges count as inside, right and bottom ones do not: x 100 with width 50 covers 100 to 149.
// Buttons this prompt does not have are passed over.
bool OptionInputBindDialog::OverOwnButton() const {
    UI::UserInterface* ui = GetInterface();
    if (!ui) return false;
    const int32 x = ui->ToUnits(ui->GetPointerX()), y = ui->ToUnits(ui->GetPointerY());
    for (const char* name : {"buttonCancel", "buttonOk", "buttonYes", "buttonNo"})
        if (UI::Element* button = FindElement(name)) {
            const UI::Rect r = button->GetScreenRect();
            if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) return true;
        }
    return false;
}

// Catches the first key or mouse button that is both pressed and released while the prompt is up.
// The release alone is not enough: the click that opened the prompt may end here, and it must not
// become the new key.
void OptionInputBindDialog::OnUpdate(float seconds) {
    MessageDialog::OnUpdate(seconds);
    Input::Configuration* input = Input::Configuration::Get();
    // The base update can close the prompt, for instance through one of its buttons; then no key
    // may be caught any more.
    if (!input || !IsOpen()) return;
    const Input::Device& device = input->GetDevice();
    for (int32 code = 0; code < Input::KeyCount; ++code) {
        if (device.Pressed(Input::DeviceKeyboard, 0, code)) m_keyDown[code] = true;
        if (m_keyDown[code] && device.Released(Input::DeviceKeyboard, 0, code)) {
            // Code and device are set before OnOk ends the prompt, since ClickBinding reads them
            // once ShowDialog returns. If two keys are released in the same update, the lower code
            // wins.
            m_code = code;
            m_device = Input::DeviceKeyboard;
            OnOk();
            return;
        }
    }
    const bool overButton = OverOwnButton();
    // The range ends before MouseWheel, so the wheel cannot be bound here.
    for (int32 code = Input::MouseLeft; code < Input::MouseWheel; ++code) {
        // A click on the prompt's own buttons answers the prompt; it is not the new key.
        if (device.Pressed(Input::DeviceMouse, 0, code)) m_mouseDown[code] = !overButton;
        // Both ends of the click must lie off the buttons: pressing beside one and letting go on
        // it, or the other way round, binds nothing.
        if (m_mouseDown[code] && device.Released(Input::DeviceMouse, 0, code) && !overButton) {
            m_code = code;
            m_device = Input::DeviceMouse;
            OnOk();
            return;
        }
    }
}
