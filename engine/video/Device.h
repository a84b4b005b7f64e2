#pragma once
// The video device: the screen size, the lock that brackets texture uploads, the list of
// graphics interfaces and modes the options window offers, and the drawing context.
// Headless by default: a fixed 1920x1080 screen and a backend that draws nothing.
#include <memory>
#include <mutex>
#include <vector>

#include "system/String.h"
#include "system/Types.h"
#include "video/Backend.h"

namespace Video {

class Context;
class GpuBuffer;
class ImageBuffer;

struct RefreshRate {
    int32 numerator = 60;
    int32 denominator = 1;
};

struct DisplayMode {
    int32 width = 0;
    int32 height = 0;
    std::vector<RefreshRate> rates;
};

class Adapter {
public:
    const System::String& GetName() const { return m_name; }
    int32 GetDisplayModeCount() const { return static_cast<int32>(m_modes.size()); }
    const DisplayMode& GetDisplayMode(int32 index) const { return m_modes[index]; }
    // Index of the mode of that size, -1 when there is none.
    int32 FindDisplayMode(int32 width, int32 height) const;

    System::String m_name;
    std::vector<DisplayMode> m_modes;
};

class Interface {
public:
    const System::String& GetName() const { return m_name; }
    int32 GetAdapterCount() const { return static_cast<int32>(m_adapters.size()); }
    const Adapter& GetAdapter(int32 index) const { return m_adapters[index]; }

    System::String m_name;
    std::vector<Adapter> m_adapters;
};

class Device {
public:
    Device();
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // The program's device.
    static Device& Get();

    int32 GetWidth() const;
    int32 GetHeight() const;

    // Brackets texture and buffer uploads; nests on one thread.
    void Lock();
    void Unlock();
    int32 GetLockDepth() const { return m_lockDepth; }

    Context& GetContext() { return *m_context; }
    Backend& GetBackend() { return m_backend ? *m_backend : m_headless; }
    // A window backend takes over drawing (not owned); null goes back to headless. Every live
    // buffer and texture moves over (released on the old backend, rebuilt on the new), and the
    // offered modes become the backend's own.
    void SetBackend(Backend* backend);
    HeadlessBackend& GetHeadlessBackend() { return m_headless; }
    // False while drawing goes to the headless backend, which shows nothing.
    bool ShowsFrames() const { return m_backend != nullptr; }

    // Graphics interfaces, adapters and modes.
    int32 GetInterfaceCount() const { return static_cast<int32>(m_interfaces.size()); }
    const Interface& GetInterface(int32 index) const { return m_interfaces[index]; }
    int32 GetActiveInterface() const { return m_activeInterface; }
    int32 GetMultisampleModeCount() const;
    bool IsMultisampleModeSupported(int32 mode) const;
    int32 GetMaxAnisotropy() const;
    // Brings a wished-for configuration to one the device can run: unknown interfaces,
    // adapters, modes and rates fall back to the nearest offered ones. True when nothing had
    // to change. The eighth value is the adapter that the mode list was taken from.
    bool ValidateConfiguration(int32& interfaceIndex, int32& adapter, int32& width, int32& height,
                               int32& refreshNumerator, int32& refreshDenominator, int32& multisample,
                               int32& modeAdapter) const;

    // Start and stop of the device, and of the resources that a device loss discards.
    bool Startup();
    void Shutdown();
    bool IsStarted() const { return m_started; }
    // Device loss: every live buffer and texture drops its backend side (the bytes stay), and
    // comes back with RecreateDynamic.
    void ReleaseDynamic();
    bool RecreateDynamic();
    // Buffers and images made through Create are known here until destroyed.
    void RegisterBuffer(GpuBuffer* buffer);
    void ForgetBuffer(GpuBuffer* buffer);
    void RegisterImage(ImageBuffer* image);
    void ForgetImage(ImageBuffer* image);
    int32 GetLiveBufferCount() const { return static_cast<int32>(m_liveBuffers.size()); }
    int32 GetLiveImageCount() const { return static_cast<int32>(m_liveImages.size()); }
    // Puts the configuration into effect without a restart: the window's size, full screen in
    // the chosen mode and rate, vertical sync, texture filtering. False when the backend refused.
    bool ApplyChangedSettings();
    // The configuration's smoothing differs from the one the frames are drawn with: it takes
    // effect at the next start.
    bool MultisampleWaitsForRestart() const;

    void Present();

private:
    void BuildInterfaces();

    HeadlessBackend m_headless;
    Backend* m_backend = nullptr;
    std::unique_ptr<Context> m_context;
    std::vector<Interface> m_interfaces;
    int32 m_activeInterface = 0;
    bool m_started = true;
    std::recursive_mutex m_mutex;
    int32 m_lockDepth = 0;
    Capabilities m_capabilities;
    std::mutex m_registryMutex;
    std::vector<GpuBuffer*> m_liveBuffers;    // in creation order
    std::vector<ImageBuffer*> m_liveImages;
};

}  // namespace Video
