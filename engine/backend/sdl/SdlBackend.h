#pragma once
// The window backend: an SDL2 window with an OpenGL 3.3 core context (drawing goes through
// GlVideo), the keyboard and mouse read from SDL's events, and SDL audio playing the voices
// through the Mixer. Create fails with one clear message when no display or context can be had;
// a missing sound device only means silence. Main thread only, except the Mixer's audio thread.
//
// Lifetime: Create, Install (the engine's platform and video backends point here), run, and
// destroy: the destructor hands drawing back to headless (every live buffer and texture moves
// back with it) before the GL context goes.
#include <memory>
#include <string>
#include <vector>

#include "backend/sdl/GlVideo.h"
#include "backend/sdl/Mixer.h"
#include "platform/Backend.h"
#include "platform/InputQueue.h"

struct SDL_Window;
union SDL_Event;

namespace Sdl {

class SdlBackend : public Platform::Backend {
public:
    struct Options {
        int32 width = 1280;
        int32 height = 720;
        bool fullscreen = false;
        // The full-screen display mode (the nearest offered); 0 takes the window's size.
        int32 modeWidth = 0;
        int32 modeHeight = 0;
        int32 refresh = 0;            // Hz; 0 any
        bool verticalSync = true;
        int32 multisample = 0;        // smoothing: 0 none, n: n + 1 samples a pixel
        int32 textureFilter = -1;     // -1 bilinear, 0 trilinear, n anisotropic n
        bool hidden = false;        // tests: a window nobody sees (it still draws)
        bool audio = true;
        int32 frameCap = 60;        // frames a second when sync does not hold the loop; 0: none
        // Recorded runs: every frame one fixed step, whatever the clock says, so a scripted play
        // in the window steps exactly as it does headless.
        bool fixedStep = false;
        const char* title = "Steading";
    };

    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // The window and its context, or null with the reason in error.
    static std::unique_ptr<SdlBackend> Create(const Options& options, std::string& error);
    // Options from the video settings (size, mode, full screen, sync, smoothing, filtering).
    static Options OptionsFromSettings();
    // Puts the window's part of changed display settings into effect at once: its size, full
    // screen in the nearest mode of the chosen size and rate, vertical sync. False (with a line
    // on stderr) when the window system refused; the window then stays as it was.
    bool ChangeWindow(const Video::DisplaySettings& settings);

    // Makes this the engine's platform backend and the video device's drawing backend.
    void Install();
    void Uninstall();

    const char* GetName() const override { return "sdl"; }
    bool PumpEvents() override;
    bool IsActive() const override { return m_active; }
    bool UsesFixedStep() const override { return m_fixedStep; }
    double GetClockSeconds() const override;

    void ReadInput(Platform::InputSnapshot& state) override;
    void SetMouseClipping(bool clip) override;
    void SetSystemCursorVisible(bool visible) override;

    void StartVoice(uint32 voice, const Platform::SoundSource& source, bool loop, double startSeconds,
                    const Platform::VoiceState& state) override;
    void UpdateVoice(uint32 voice, const Platform::VoiceState& state) override;
    void StopVoice(uint32 voice) override;

    GlVideo& GetVideo() { return *m_video; }
    Mixer& GetMixer() { return m_mixer; }
    bool HasAudioDevice() const { return m_audioDevice != 0; }
    SDL_Window* GetWindow() const { return m_window; }

    // Keeps a copy of every frame as it is shown, so that the last one can be written after the
    // run (the program's --screenshot). Each frame is read back: for scripted runs, not play.
    void KeepLastFrame(bool keep) { m_keepLastFrame = keep; }
    // The last frame shown while keeping them, rows from the top, 0xAARRGGBB; false when none.
    bool GetLastFrame(std::vector<uint32>& pixels, int32& width, int32& height) const;

    // One event as the window would receive it (PumpEvents calls this for each).
    void HandleEvent(const SDL_Event& event);

private:
    SdlBackend();
    static void PresentFrame(void* self);
    static bool ChangeWindowOf(void* self, const Video::DisplaySettings& settings);
    void UpdateSize();
    // The drawing surface changed size: screen-sized resources are made again.
    void Resized();
    void SetVerticalSync(bool on);
    // Moves the window, at its new size, as little as it takes to lie (frame and all) inside the
    // display's usable area: a window grown in place would hang off the screen.
    void KeepOnDisplay(int display, int32 width, int32 height);

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    std::unique_ptr<GlVideo> m_video;
    Mixer m_mixer;
    uint32 m_audioDevice = 0;
    // The events in order: a click is read where it was made, its move in the next frame.
    Platform::InputQueue m_input;
    bool m_active = true;
    bool m_closeRequested = false;
    bool m_installed = false;
    bool m_syncHolds = false;
    int32 m_frameCap = 60;
    int32 m_windowWidth = 0, m_windowHeight = 0;   // the size outside full screen
    bool m_fixedStep = false;
    double m_nextFrame = 0.0;
    bool m_keepLastFrame = false;
    std::vector<uint32> m_lastFrame;
    int32 m_lastFrameWidth = 0, m_lastFrameHeight = 0;
};

}  // namespace Sdl
