/*
 * Opens the game window with its OpenGL context and sound device, then carries calls and events
 * between SDL and the engine. Create builds everything in order, and the destructor takes it down
 * from any stage that was reached. While installed, the engine pumps events through HandleEvent
 * into one input queue, and drawing calls back through PresentFrame to show a frame and through
 * ChangeWindowOf to alter the window. Window changes and size events both meet in Resized, which
 * keeps the drawing size and the main loop in step. Voices pass straight to the mixer, which SDL's
 * audio thread drains through AudioCallback.
 */
#include "backend/sdl/SdlBackend.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <thread>

#include <SDL.h>
#include <epoxy/gl.h>

#include "backend/sdl/KeyMapping.h"
#include "backend/sdl/LeakCheck.h"
#include "engine/MainLoop.h"
#include "video/Configuration.h"
#include "video/Device.h"

namespace Sdl {

namespace {
// Both the mixer and the device request use this rate, so mixed frames play at the right pitch
// without another conversion here.
constexpr int32 OutputRate = 44100;
constexpr int32 OutputFrames = 1024;   // about 23 ms a buffer

// Runs on SDL's audio thread. SDL gives the buffer length in bytes, and a stereo frame of two
// 16-bit samples takes 4, so 4096 bytes ask the mixer for 1024 frames.
void AudioCallback(void* user, Uint8* stream, int bytes) {
    static_cast<Mixer*>(user)->Mix(reinterpret_cast<int16*>(stream), bytes / 4);
}
}  // namespace

SdlBackend::SdlBackend() : m_mixer(OutputRate) {}

// Only what the video settings cover is filled in; audio, frame cap, fixed step, title and hidden
// keep the defaults of Options.
SdlBackend::Options SdlBackend::OptionsFromSettings() {
    Options options;
    const Video::Configuration& c = Video::Configuration::Get();
    options.fullscreen = c.IsFullscreen();
    options.verticalSync = c.IsVerticalSync();
    const int32 w = c.GetOption(Video::Configuration::OptionWindowWidth);
    const int32 h = c.GetOption(Video::Configuration::OptionWindowHeight);
    // Width and height are taken as a pair or not at all: 1024x200 fails the height test, so both
    // stay at the default 1280x720.
    if (w >= 320 && h >= 240) {
        options.width = w;
        options.height = h;
    }
    options.modeWidth = c.GetWidth();
    options.modeHeight = c.GetHeight();
    // The rate is stored as a fraction and cut to whole hertz: 60000/1001 gives 59. A zero
    // denominator gives 0, which asks for any rate.
    options.refresh = c.GetRefreshDenominator() > 0 ? c.GetRefreshNumerator() / c.GetRefreshDenominator() : 0;
    options.multisample = c.GetMultisample();
    options.textureFilter = c.GetTextureFilter();
    return options;
}

std::unique_ptr<SdlBackend> SdlBackend::Create(const Options& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display for a window (") + SDL_GetError() + "); run with --headless to play without one";
        return nullptr;
    }
    // Without a display SDL falls back to drawing off screen: nobody would see the game, so that
    // counts as no display unless it was asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        !(asked && std::strcmp(asked, driver) == 0)) {
        // No backend object exists yet whose destructor would do this, so the subsystems started
        // above are shut down by hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        error = "no display for a window (is DISPLAY set?); run with --headless to play without one";
        return nullptr;
    }
    // From here each early return destroys the half-built backend, and its destructor releases
    // whatever was made so far. Plain new is used because the constructor is private, out of reach
    // of make_unique.
    std::unique_ptr<SdlBackend> backend(new SdlBackend());
    // A window never starts larger than the screen's usable area.
    int32 width = options.width, height = options.height;
    SDL_Rect usable;
    // If the display cannot tell its usable area, the requested size stands.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        width = std::min(width, int32(usable.w));
        height = std::min(height, int32(usable.h));
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    // Smoothing is chosen with the drawing surface; a driver that cannot give it still gets a
    // window, drawn without.
    const int32 wantedSamples = options.multisample > 0 ? options.multisample + 1 : 0;
    // Attempt 0 asks for smoothing and attempt 1 goes without; with no smoothing wanted the loop
    // starts at 1 and runs once. A multisample option of 3 means 4 samples in the first attempt.
    for (int32 attempt = wantedSamples > 0 ? 0 : 1; attempt < 2 && !backend->m_context; ++attempt) {
        const bool smooth = attempt == 0;
        // SDL reads these attributes when it creates the window and the context, so they must be
        // set before both, and set again for the second attempt.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, smooth ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, smooth ? wantedSamples : 0);
        backend->m_window = SDL_CreateWindow(options.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                             height, flags);
        if (backend->m_window) backend->m_context = SDL_GL_CreateContext(backend->m_window);
        if (backend->m_context) break;
        if (smooth) {
            std::fprintf(stderr, "steading: no %d-sample smoothing here (%s); drawing without it\n", wantedSamples,
                         SDL_GetError());
            // The pixel format belongs to the window, so the plain attempt needs a new one. A
            // window left by the last attempt is kept, which lets the checks below tell a missing
            // window from a missing context.
            if (backend->m_window) SDL_DestroyWindow(backend->m_window);
            backend->m_window = nullptr;
        }
    }
    if (!backend->m_window) {
        error = std::string("cannot open a window (") + SDL_GetError() + ")";
        return nullptr;
    }
    if (!backend->m_context) {
        error = std::string("no OpenGL 3.3 context (") + SDL_GetError() + ")";
        return nullptr;
    }
    // The swap interval and the GL calls below act on the current context, so this comes before
    // them.
    SDL_GL_MakeCurrent(backend->m_window, backend->m_context);
    backend->SetVerticalSync(options.verticalSync);
    backend->m_frameCap = options.frameCap;
    backend->m_fixedStep = options.fixedStep;

    backend->m_video = std::make_unique<GlVideo>();
    System::String glError;
    if (!backend->m_video->Initialise(glError)) {
        error = std::string("OpenGL: ") + glError.c_str();
        return nullptr;
    }
    // Both callbacks keep the raw address of the backend. It lives on the heap, so the address
    // stays valid when the returned unique_ptr is moved.
    backend->m_video->SetPresent(&SdlBackend::PresentFrame, backend.get());
    backend->m_video->SetWindowChanger(&SdlBackend::ChangeWindowOf, backend.get());
    int sampleBuffers = 0, drawnSamples = 0;
    // Asks what the driver really gave, which may differ from the request, and turns it back into
    // the option's coding: 4 samples become 3, and one sample or no sample buffer becomes 0.
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &sampleBuffers);
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &drawnSamples);
    backend->m_video->SetRunningMultisample(sampleBuffers > 0 && drawnSamples > 1 ? drawnSamples - 1 : 0);
    backend->m_video->SetTextureFilter(options.textureFilter);
    backend->m_windowWidth = width;
    backend->m_windowHeight = height;
    if (options.fullscreen) {
        // Opened as a window first, so that leaving full screen has a size to go back to.
        Video::DisplaySettings settings;
        settings.fullscreen = true;
        settings.width = options.modeWidth > 0 ? options.modeWidth : width;
        settings.height = options.modeHeight > 0 ? options.modeHeight : height;
        settings.refresh = options.refresh;
        settings.windowWidth = width;
        settings.windowHeight = height;
        settings.verticalSync = options.verticalSync;
        // A refusal does not make Create fail; the game then starts in the window already opened.
        backend->ChangeWindow(settings);
    }
    // Must come before the capabilities, whose fallback mode below reads the drawing size.
    backend->UpdateSize();

    Video::Capabilities caps;
    caps.interfaceName = "OpenGL 3.3";
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    caps.adapterName = renderer ? renderer : "OpenGL";
    int display = SDL_GetWindowDisplayIndex(backend->m_window);
    for (int i = 0, n = SDL_GetNumDisplayModes(display < 0 ? 0 : display); i < n; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(display < 0 ? 0 : display, i, &mode) == 0)
            caps.modes.push_back({mode.w, mode.h, mode.refresh_rate});
    }
    // The mode list is never left empty: a display that reports nothing yields one entry of the
    // current drawing size at 60 Hz.
    if (caps.modes.empty()) caps.modes.push_back({backend->m_video->GetWidth(), backend->m_video->GetHeight(), 60});
    GLint samples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &samples);
    caps.maxSamples = samples > 0 ? samples : 1;
    caps.maxAnisotropy = 1;
    // The limit may only be queried where the extension exists; elsewhere it stays 1, meaning no
    // anisotropic filtering.
    if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic")) {
        GLfloat anisotropy = 1.0f;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &anisotropy);
        caps.maxAnisotropy = int32(anisotropy);
    }
    backend->m_video->SetCapabilities(caps);

    if (options.audio) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            SDL_AudioSpec want{}, have{};
            want.freq = OutputRate;
            want.format = AUDIO_S16SYS;
            want.channels = 2;
            want.samples = OutputFrames;
            want.callback = AudioCallback;
            want.userdata = &backend->m_mixer;
            // The last argument allows no changes, so SDL converts to the hardware's format itself
            // and the callback can count on 16-bit stereo at OutputRate.
            backend->m_audioDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        }
        // The id is 0 both when the audio subsystem failed to start and when the device did not
        // open. An opened device starts paused, so the callback first runs after the unpause
        // below.
        if (backend->m_audioDevice == 0)
            std::fprintf(stderr, "steading: no sound device (%s); playing silently\n", SDL_GetError());
        else
            SDL_PauseAudioDevice(backend->m_audioDevice, 0);
    }
    // SDL sends SDL_TEXTINPUT events only while text input is on.
    SDL_StartTextInput();
    return backend;
}

// The order matters. Closing the device first ends the callbacks, so none can reach the mixer
// while it is destroyed. Uninstall then needs m_video and the context alive to move resources
// away, and the context goes before the window it was made for. Null checks let this run on a
// backend that Create gave up on.
SdlBackend::~SdlBackend() {
    if (m_audioDevice) SDL_CloseAudioDevice(m_audioDevice);
    Uninstall();
    m_video.reset();   // its GL names go while the context is still there
    KeepLoadedModulesUntilExit();
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// The engine receives raw pointers to this object and its GlVideo, so both must live until
// Uninstall has run.
void SdlBackend::Install() {
    Platform::Backend::Set(this);
    Video::Device::Get().SetBackend(m_video.get());
    m_installed = true;
}

// Does nothing when not installed, so calling it by hand before the destructor calls it again is
// harmless.
void SdlBackend::Uninstall() {
    if (!m_installed) return;
    m_installed = false;
    // Another platform backend may have been set since; it is then left in place.
    if (Platform::Backend::Get() == this) Platform::Backend::Set(nullptr);
    // Everything alive moves back to headless before the context goes.
    if (m_video) Video::Device::Get().SetBackend(nullptr);
}

// Takes the size of the GL drawing surface in pixels, which need not equal the window size in
// screen units.
void SdlBackend::UpdateSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    m_video->SetSize(w, h);
}

// m_syncHolds is true only when the driver accepted the interval. When sync is off or refused it
// is false, and PresentFrame paces frames by the cap instead.
void SdlBackend::SetVerticalSync(bool on) {
    m_syncHolds = on && SDL_GL_SetSwapInterval(1) == 0;
    if (!on) SDL_GL_SetSwapInterval(0);
}

void SdlBackend::KeepOnDisplay(int display, int32 width, int32 height) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    // The frame the window system draws around it, where it says (none under a bare X server).
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(m_window, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    int x = 0, y = 0;
    SDL_GetWindowPosition(m_window, &x, &y);
    // Too large for the area even so (its size was cut to the area without the frame): the top
    // left corner stays on it, title bar and all.
    const int minX = usable.x + left, minY = usable.y + top;
    // SDL positions exclude the frame, hence the border offsets. Take an area of 1920x1040 at 0,0,
    // borders of 30 on top and 1 elsewhere, and a 1280x720 window at 1000,500: x may range from 1
    // to 639 and y from 30 to 319, so it moves to 639,319. The max keeps the upper limit from
    // falling below the lower one, which std::clamp requires.
    const int maxX = std::max(minX, usable.x + usable.w - right - width);
    const int maxY = std::max(minY, usable.y + usable.h - bottom - height);
    const int toX = std::clamp(x, minX, maxX), toY = std::clamp(y, minY, maxY);
    if (toX != x || toY != y) SDL_SetWindowPosition(m_window, toX, toY);
}

void SdlBackend::Resized() {
    // A GL context survives a resize; the loop still hears of it so that screen sized
    // resources are made again at the new size.
    Engine::MainLoop* loop = Engine::MainLoop::Get();
    // The loop is told before and after the new size is set, so resources are remade only once
    // GetWidth and GetHeight are current. Without a loop, only the size is updated.
    if (loop) loop->OnVideoError();
    UpdateSize();
    if (loop) loop->OnVideoRestart();
}

bool SdlBackend::ChangeWindowOf(void* self, const Video::DisplaySettings& settings) {
    return static_cast<SdlBackend*>(self)->ChangeWindow(settings);
}

bool SdlBackend::ChangeWindow(const Video::DisplaySettings& settings) {
    // The old size is noted before anything changes. Comparing it at the end means that a change
    // of sync alone does not remake screen-sized resources.
    const int32 oldWidth = m_video->GetWidth(), oldHeight = m_video->GetHeight();
    const bool wasFullscreen = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
    int display = SDL_GetWindowDisplayIndex(m_window);
    if (display < 0) display = 0;
    if (settings.fullscreen) {
        SDL_DisplayMode want{}, mode{};
        want.w = settings.width;
        want.h = settings.height;
        want.refresh_rate = settings.refresh;
        // SDL looks for the nearest mode at least as large as the one wanted, and returns null
        // when all are smaller.
        if (!SDL_GetClosestDisplayMode(display, &want, &mode)) {
            std::fprintf(stderr, "steading: the display offers no mode near %dx%d (%s); the window stays as it is\n",
                         settings.width, settings.height, SDL_GetError());
            return false;
        }
        if (SDL_SetWindowDisplayMode(m_window, &mode) != 0 || SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN) != 0) {
            std::fprintf(stderr, "steading: full screen at %dx%d %d Hz was refused (%s)\n", mode.w, mode.h,
                         mode.refresh_rate, SDL_GetError());
            // The mode may have been accepted before full screen was refused. A window that was
            // not full screen is put back to windowed; one that was is left as it is.
            if (!wasFullscreen) SDL_SetWindowFullscreen(m_window, 0);
            return false;
        }
    } else {
        if (wasFullscreen && SDL_SetWindowFullscreen(m_window, 0) != 0) {
            std::fprintf(stderr, "steading: full screen could not be left (%s)\n", SDL_GetError());
            return false;
        }
        // A window never grows past the screen's usable area.
        int32 width = settings.windowWidth > 0 ? settings.windowWidth : m_windowWidth;
        int32 height = settings.windowHeight > 0 ? settings.windowHeight : m_windowHeight;
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(display, &usable) == 0 && usable.w > 0 && usable.h > 0) {
            width = std::min(width, int32(usable.w));
            height = std::min(height, int32(usable.h));
        }
        int w = 0, h = 0;
        SDL_GetWindowSize(m_window, &w, &h);
        // An unchanged size skips the move too, so a window the player has placed is not shifted.
        if (w != width || h != height) {
            SDL_SetWindowSize(m_window, width, height);
            KeepOnDisplay(display, width, height);
        }
        // Set only in this windowed branch, so the size survives a spell in full screen and serves
        // when later settings give none.
        m_windowWidth = width;
        m_windowHeight = height;
    }
    // Reached only when the window part succeeded; a refusal above returns with sync untouched.
    SetVerticalSync(settings.verticalSync);
    // The new size counts from this frame on, not from when the window system reports it.
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    if (w != oldWidth || h != oldHeight) Resized();
    return true;
}

void SdlBackend::PresentFrame(void* self) {
    auto* backend = static_cast<SdlBackend*>(self);
    // The copy is taken before the swap, because the back buffer's contents are undefined
    // afterwards.
    if (backend->m_keepLastFrame) {
        const int32 w = backend->m_video->GetWidth(), h = backend->m_video->GetHeight();
        backend->m_lastFrame.resize(size_t(w > 0 ? w : 0) * size_t(h > 0 ? h : 0));
        if (w > 0 && h > 0 && backend->m_video->ReadFrame(backend->m_lastFrame.data(), w, h)) {
            backend->m_lastFrameWidth = w;
            backend->m_lastFrameHeight = h;
        } else {
            // A size of zero marks that no frame is held, which GetLastFrame checks.
            backend->m_lastFrameWidth = backend->m_lastFrameHeight = 0;
        }
    }
    SDL_GL_SwapWindow(backend->m_window);
    // Without a sync that holds the loop (or under a virtual display), wait out the frame.
    if (!backend->m_syncHolds && backend->m_frameCap > 0) {
        // m_nextFrame is the time the next frame is due. With a cap of 60, a frame due at 10.010
        // and ready at 10.000 sleeps 10 ms, and the next is due at 10.027 even if the sleep ran
        // over, so small errors do not add up.
        double period = 1.0 / backend->m_frameCap;
        double now = backend->GetClockSeconds();
        if (backend->m_nextFrame > now)
            std::this_thread::sleep_for(std::chrono::duration<double>(backend->m_nextFrame - now));
        // After a long stall the due time jumps to now rather than lagging behind, so no burst of
        // unpaced frames follows. The initial 0 is overtaken the same way.
        backend->m_nextFrame = std::max(backend->m_nextFrame + period, now);
    }
}

// When no frame is held, the three outputs are left untouched.
bool SdlBackend::GetLastFrame(std::vector<uint32>& pixels, int32& width, int32& height) const {
    if (m_lastFrameWidth <= 0 || m_lastFrameHeight <= 0) return false;
    width = m_lastFrameWidth;
    height = m_lastFrameHeight;
    pixels.assign(m_lastFrame.begin(), m_lastFrame.begin() + ptrdiff_t(width) * height);
    return true;
}

// The counter starts at an arbitrary point, so only differences between two readings mean
// anything.
double SdlBackend::GetClockSeconds() const {
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

void SdlBackend::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        // Nothing here clears the flag again, so once closing is asked for, every later PumpEvents
        // returns false.
        case SDL_QUIT: m_closeRequested = true; break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE: m_closeRequested = true; break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED: m_active = true; break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED: m_active = false; break;
                // A position outside the window keeps the pointer from resting on the last spot it
                // touched.
                case SDL_WINDOWEVENT_LEAVE: m_input.Move(-1.0f, -1.0f); break;
                // SDL sends this event for size changes made by the program as well as by the
                // user.
                case SDL_WINDOWEVENT_SIZE_CHANGED: Resized(); break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            int32 code = MapScancode(event.key.keysym.scancode);
            // Keys without a code in the snapshot's range are dropped before they reach the queue.
            if (code < 0 || code >= Platform::InputSnapshot::KeyCount) break;
            m_input.Key(code, event.type == SDL_KEYDOWN, event.key.repeat != 0);
            break;
        }
        case SDL_TEXTINPUT: m_input.Text(event.text.text); break;
        case SDL_MOUSEMOTION: m_input.Move(float(event.motion.x), float(event.motion.y)); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const float x = float(event.button.x), y = float(event.button.y);
            // A mapped code of 4 becomes button index 0. Codes below 4 or past the last button
            // still move the pointer to where the click happened.
            int32 index = MapMouseButton(event.button.button) - 4;
            if (index >= 0 && index < Platform::InputSnapshot::MouseButtonCount)
                m_input.Button(index, event.type == SDL_MOUSEBUTTONDOWN, x, y);
            else
                m_input.Move(x, y);
            break;
        }
        case SDL_MOUSEWHEEL:
            // With flipped scrolling SDL reports the opposite sign; negating it gives the same
            // direction on each system, so a flipped -1 counts as 1.
            m_input.Wheel(float(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y));
            break;
        default: break;
    }
}

// Empties the whole queue before answering, so input that arrived along with a close request is
// still recorded.
bool SdlBackend::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
    return !m_closeRequested;
}

void SdlBackend::ReadInput(Platform::InputSnapshot& state) { m_input.Read(state); }

void SdlBackend::SetMouseClipping(bool clip) { SDL_SetWindowGrab(m_window, clip ? SDL_TRUE : SDL_FALSE); }

void SdlBackend::SetSystemCursorVisible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

// Voices go to the mixer whether or not a sound device opened, so callers need not check; the
// mixer's own lock keeps these calls apart from the audio thread.
void SdlBackend::StartVoice(uint32 voice, const Platform::SoundSource& source, bool loop, double startSeconds,
                            const Platform::VoiceState& state) {
    m_mixer.StartVoice(voice, source, loop, startSeconds, state);
}

void SdlBackend::UpdateVoice(uint32 voice, const Platform::VoiceState& state) { m_mixer.UpdateVoice(voice, state); }

void SdlBackend::StopVoice(uint32 voice) { m_mixer.StopVoice(voice); }

}  // namespace Sdl
