/*
 * Stands between the renderer and a replaceable backend, and falls back to a headless description
 * when no backend is set or it reports no modes. It lists the interfaces, adapters and display
 * modes on offer, and checks requested settings against that list. It also tracks the live buffers
 * and images, so that their platform side can be dropped and rebuilt when the backend changes.
 * Startup has to come before ApplyChangedSettings can succeed, and Present closes a frame by
 * clearing the context's statistics.
 */
#include "video/Device.h"

#include <algorithm>
#include <cstdlib>

#include "video/Buffers.h"
#include "video/Configuration.h"
#include "video/ImageBuffer.h"
#include "video/Context.h"
#include "video/VideoLimits.h"

namespace Video {

int32 Adapter::FindDisplayMode(int32 width, int32 height) const {
    for (int32 i = 0; i < GetDisplayModeCount(); ++i)
        if (m_modes[i].width == width && m_modes[i].height == height) return i;
    return -1;
}

// Handing out *this this early works because the Context constructor only stores the reference.
Device::Device() : m_context(std::make_unique<Context>(*this)) { BuildInterfaces(); }

// Either path leaves exactly one interface in the list, so index 0 is valid afterwards.
void Device::BuildInterfaces() {
    m_interfaces.clear();
    Capabilities caps;
    if (m_backend && m_backend->GetCapabilities(caps) && !caps.modes.empty()) {
        Interface iface;
        iface.m_name = caps.interfaceName;
        Adapter adapter;
        adapter.m_name = caps.adapterName;
        for (const Capabilities::Mode& m : caps.modes) {
            // The backend may list a size once per refresh rate. These are merged: 1920x1080 at 60
            // and again at 144 becomes one mode with two rates.
            int32 index = adapter.FindDisplayMode(m.width, m.height);
            if (index < 0) {
                DisplayMode mode;
                mode.width = m.width;
                mode.height = m.height;
                adapter.m_modes.push_back(mode);
                index = adapter.GetDisplayModeCount() - 1;
            }
            std::vector<RefreshRate>& rates = adapter.m_modes[size_t(index)].rates;
            // A refresh of 0 or less is taken as 60. The denominator is 1 for all rates built
            // here, which is why comparing numerators is enough to spot a duplicate.
            RefreshRate rate{m.refresh > 0 ? m.refresh : 60, 1};
            bool known = false;
            for (const RefreshRate& r : rates) known |= r.numerator == rate.numerator;
            if (!known) rates.push_back(rate);
        }
        // The adapter is copied into the list, so its modes must be complete by now.
        iface.m_adapters.push_back(adapter);
        m_interfaces.push_back(iface);
        m_capabilities = caps;
        return;
    }
    // The headless device offers one interface with the common desktop modes, so the
    // options window has something real to list and validate against.
    Interface headless;
    headless.m_name = "Headless";
    Adapter adapter;
    adapter.m_name = "Headless adapter";
    const int32 sizes[][2] = {{1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1080}, {2560, 1440}};
    for (const auto& s : sizes) {
        DisplayMode mode;
        mode.width = s[0];
        mode.height = s[1];
        mode.rates = {{60, 1}, {30, 1}};
        adapter.m_modes.push_back(mode);
    }
    headless.m_adapters.push_back(adapter);
    m_interfaces.push_back(headless);
    m_capabilities = Capabilities();
    m_capabilities.maxSamples = 8;
    m_capabilities.maxAnisotropy = 16;
}

// The order matters: resources are released while the old backend is still current, since their
// ids mean nothing to the new one. Then the interface list is rebuilt, the active index is brought
// back into range, and the resources are made again.
void Device::SetBackend(Backend* backend) {
    if (backend == m_backend) return;
    ReleaseDynamic();
    m_backend = backend;
    BuildInterfaces();
    if (m_activeInterface >= GetInterfaceCount()) m_activeInterface = 0;
    RecreateDynamic();
}

// The list holds plain pointers and owns nothing, so a buffer has to be forgotten before it is
// destroyed, or the next release or rebuild would call into freed memory.
void Device::RegisterBuffer(GpuBuffer* buffer) {
    std::lock_guard<std::mutex> lock(m_registryMutex);
    m_liveBuffers.push_back(buffer);
}

void Device::ForgetBuffer(GpuBuffer* buffer) {
    std::lock_guard<std::mutex> lock(m_registryMutex);
    auto it = std::find(m_liveBuffers.begin(), m_liveBuffers.end(), buffer);
    if (it != m_liveBuffers.end()) m_liveBuffers.erase(it);
}

void Device::RegisterImage(ImageBuffer* image) {
    std::lock_guard<std::mutex> lock(m_registryMutex);
    m_liveImages.push_back(image);
}

void Device::ForgetImage(ImageBuffer* image) {
    std::lock_guard<std::mutex> lock(m_registryMutex);
    auto it = std::find(m_liveImages.begin(), m_liveImages.end(), image);
    if (it != m_liveImages.end()) m_liveImages.erase(it);
}

Device::~Device() = default;

Device& Device::Get() {
    // Never destroyed: resources freed during static destruction still release their
    // textures and buffers through it.
    static Device* device = new Device();
    return *device;
}

int32 Device::GetWidth() const {
    return m_backend ? m_backend->GetWidth() : m_headless.GetWidth();
}

int32 Device::GetHeight() const {
    return m_backend ? m_backend->GetHeight() : m_headless.GetHeight();
}

// The depth changes only while the mutex is held: it is raised after locking and lowered before
// unlocking.
void Device::Lock() {
    m_mutex.lock();
    ++m_lockDepth;
}

void Device::Unlock() {
    if (m_lockDepth <= 0) return;   // an unbalanced unlock is ignored rather than undefined
    --m_lockDepth;
    m_mutex.unlock();
}

// Counts mode numbers, not supported modes: with 8 samples there are modes 0 to 7, of which 0, 1,
// 3 and 7 pass IsMultisampleModeSupported.
int32 Device::GetMultisampleModeCount() const { return std::max(1, m_capabilities.maxSamples); }

bool Device::IsMultisampleModeSupported(int32 mode) const {
    // Mode n is n + 1 samples: none, or a power of two the device offers.
    int32 samples = mode + 1;
    // A power of two shares no bits with the number below it. Mode 3 is 4 samples and 4 & 3 is 0,
    // so it passes; mode 2 is 3 samples and 3 & 2 is 2, so it is refused.
    return mode == 0 || (samples <= m_capabilities.maxSamples && (samples & (samples - 1)) == 0);
}

int32 Device::GetMaxAnisotropy() const { return std::max(1, m_capabilities.maxAnisotropy); }

// Corrects the arguments in place and returns true only if nothing had to change. The steps run
// from interface to adapter to mode to rate, because each choice is looked up inside the one
// before. With no interfaces it returns false and leaves the arguments as they were.
bool Device::ValidateConfiguration(int32& interfaceIndex, int32& adapter, int32& width, int32& height,
                                   int32& refreshNumerator, int32& refreshDenominator, int32& multisample,
                                   int32& modeAdapter) const {
    bool unchanged = true;
    auto set = [&unchanged](int32& v, int32 value) {
        if (v != value) {
            v = value;
            unchanged = false;
        }
    };
    if (m_interfaces.empty()) return false;
    if (interfaceIndex < 0 || interfaceIndex >= GetInterfaceCount()) set(interfaceIndex, m_activeInterface);
    const Interface& iface = m_interfaces[interfaceIndex];
    if (adapter < 0 || adapter >= iface.GetAdapterCount()) set(adapter, 0);
    const Adapter& a = iface.GetAdapter(adapter);
    int32 mode = a.FindDisplayMode(width, height);
    if (mode < 0 && a.GetDisplayModeCount() > 0) {
        // The offered mode nearest in size.
        int64 best = -1;
        for (int32 i = 0; i < a.GetDisplayModeCount(); ++i) {
            // Distance is the width difference plus the height difference. Among the headless
            // modes, 1700x1000 is 100 + 100 = 200 from 1600x900 and 220 + 80 = 300 from 1920x1080,
            // so 1600x900 is chosen. On a tie the earlier mode stays.
            int64 d = std::llabs(int64(a.GetDisplayMode(i).width) - width) +
                      std::llabs(int64(a.GetDisplayMode(i).height) - height);
            if (best < 0 || d < best) {
                best = d;
                mode = i;
            }
        }
        set(width, a.GetDisplayMode(mode).width);
        set(height, a.GetDisplayMode(mode).height);
    }
    if (mode >= 0) {
        const DisplayMode& m = a.GetDisplayMode(mode);
        bool found = false;
        for (const RefreshRate& r : m.rates)
            if (r.numerator == refreshNumerator && r.denominator == refreshDenominator) found = true;
        // A rate the mode does not list is replaced by its first one, numerator and denominator
        // together.
        if (!found && !m.rates.empty()) {
            set(refreshNumerator, m.rates[0].numerator);
            set(refreshDenominator, m.rates[0].denominator);
        }
    }
    if (!IsMultisampleModeSupported(multisample)) set(multisample, 0);
    set(modeAdapter, adapter);
    return unchanged;
}

bool Device::Startup() {
    m_started = true;
    // Reads the interface from the configuration, so stored settings should be loaded before this;
    // an index not on offer falls back to 0.
    m_activeInterface = Configuration::Get().GetInterface();
    if (m_activeInterface < 0 || m_activeInterface >= GetInterfaceCount()) m_activeInterface = 0;
    return true;
}

void Device::Shutdown() { m_started = false; }

void Device::ReleaseDynamic() {
    // Held while the resources are called, and a std::mutex cannot be taken twice by one thread,
    // so PlatformDestruct and Release must not register or forget anything. The same goes for
    // RecreateDynamic.
    std::lock_guard<std::mutex> lock(m_registryMutex);
    for (GpuBuffer* buffer : m_liveBuffers) buffer->PlatformDestruct();
    for (ImageBuffer* image : m_liveImages) image->Release();
}

bool Device::RecreateDynamic() {
    std::lock_guard<std::mutex> lock(m_registryMutex);
    bool ok = true;
    // The &= does not short-circuit, so one failure does not keep the remaining resources from
    // being rebuilt.
    for (GpuBuffer* buffer : m_liveBuffers) ok &= buffer->PlatformConstruct();
    for (ImageBuffer* image : m_liveImages) ok &= image->Recreate();
    // Before Startup this is false even when each resource was rebuilt.
    return m_started && ok;
}

bool Device::ApplyChangedSettings() {
    Configuration& config = Configuration::Get();
    // Runs before the started check, so the configuration is corrected even when nothing can be
    // applied yet.
    config.Validate();
    if (!m_started) return false;
    DisplaySettings settings;
    settings.width = config.GetWidth();
    settings.height = config.GetHeight();
    const int32 denominator = config.GetRefreshDenominator();
    // Whole hertz, rounded down: 60000 / 1001 gives 59.
    settings.refresh = denominator > 0 ? config.GetRefreshNumerator() / denominator : 0;
    settings.windowWidth = config.GetWindowWidth();
    settings.windowHeight = config.GetWindowHeight();
    settings.fullscreen = config.IsFullscreen();
    settings.verticalSync = config.IsVerticalSync();
    // Caps the filter at what the device offers, so 16 becomes 8 on a device with a maximum of 8;
    // values below the cap, -1 included, pass unchanged.
    settings.textureFilter = std::min(config.GetTextureFilter(), GetMaxAnisotropy());
    return GetBackend().ApplyDisplay(settings);
}

bool Device::MultisampleWaitsForRestart() const {
    // A negative answer means there is no running sample count to compare with, so no restart is
    // reported.
    const int32 running = m_backend ? m_backend->GetRunningMultisample() : -1;
    return running >= 0 && running != Configuration::Get().GetMultisample();
}

void Device::Present() {
    GetBackend().Present();
    // The counters start again here, so a frame's statistics must be read before Present.
    m_context->ResetStats();
}

}  // namespace Video
