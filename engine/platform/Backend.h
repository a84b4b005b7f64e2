#pragma once
// What a window backend does besides graphics: pump the window's events, read the keyboard and
// mouse, and play the voices the audio scene asks for. All state the game reads back (the key map,
// effect ids, emitters) stays in the engine; a backend only reports devices and makes sound.
// Drawing and presenting go through Video.
#include <string>
#include <vector>

#include "system/Types.h"

namespace Platform {

// Raw device state, read once per frame. Key and button indices are the engine's own codes
// (input/KeyCodes.h); a backend maps its physical keys onto them.
struct InputSnapshot {
    static constexpr int32 KeyCount = 105;          // keyboard codes 0 .. 104
    static constexpr int32 MouseButtonCount = 8;    // mouse codes 4 .. 11
    bool keys[KeyCount] = {};
    bool mouseButtons[MouseButtonCount] = {};
    // Pixels from the window's left and top edges; -1 while no pointer is over the window (none
    // has come in yet, it has left, or there is no window), so that nothing reads a pointer
    // resting at a corner and scrolls the camera there.
    float mouseX = -1.0f;
    float mouseY = -1.0f;
    float wheel = 0.0f;    // wheel steps since the last read, positive away from the user
    // UTF-8 text typed since the last read (editing keys such as Backspace are keys); consumed by
    // the read.
    std::string text;
    // The system's auto-repeats of held keys since the last read (a key held down reports here
    // at the repeat rate, not as new presses); consumed by the read.
    uint8 keyRepeats[KeyCount] = {};
    // Presses and releases since the last read, counted as they came: a key or button that went
    // down and up again between two reads shows no change in its state, only here. Consumed by
    // the read.
    uint8 keyPresses[KeyCount] = {};
    uint8 keyReleases[KeyCount] = {};
    uint8 mousePresses[MouseButtonCount] = {};
    uint8 mouseReleases[MouseButtonCount] = {};
    // Forgets what a read consumes (the wheel, text and the counts), keeping the held state.
    void ClearEvents() {
        wheel = 0.0f;
        text.clear();
        for (int32 i = 0; i < KeyCount; ++i) keyRepeats[i] = keyPresses[i] = keyReleases[i] = 0;
        for (int32 i = 0; i < MouseButtonCount; ++i) mousePresses[i] = mouseReleases[i] = 0;
    }
    // A key or button changed; the count saturates rather than wrapping.
    static void Count(uint8& counter) {
        if (counter < 255) ++counter;
    }
};

// Sample data a voice plays: mono 16-bit PCM, produced by the engine from a sound resource.
class SoundSource {
public:
    virtual ~SoundSource() = default;
    virtual int32 GetSampleRate() const = 0;
    virtual const std::vector<int16>& GetSamples() const = 0;
};

// How a playing voice sounds this frame.
struct VoiceState {
    float volume = 1.0f;   // 0 .. 1, after channel volume and distance
    float pan = 0.0f;      // -1 left .. 1 right
    float pitch = 1.0f;    // playback rate
    bool paused = false;
};

class Backend {
public:
    virtual ~Backend() = default;

    // The backend the engine runs on; null until one is installed (the program or a test does that
    // before Engine::Engine::Startup).
    static Backend* Get();
    static void Set(Backend* backend);

    virtual const char* GetName() const = 0;

    // Window. PumpEvents handles pending window events and answers false once the user asked to
    // close the window.
    virtual bool PumpEvents() = 0;
    // False while the window is in the background (the application then counts as paused).
    virtual bool IsActive() const = 0;
    // True when frames advance by a fixed step rather than by the clock (no window: tests, scripts).
    virtual bool UsesFixedStep() const = 0;
    // A monotonic clock in seconds, for frame timing when the step is not fixed.
    virtual double GetClockSeconds() const = 0;

    // Keyboard and mouse.
    virtual void ReadInput(InputSnapshot& state) = 0;
    virtual void SetMouseClipping(bool clip) = 0;
    virtual void SetSystemCursorVisible(bool visible) = 0;

    // Sound. Voice ids are chosen by the engine and are never 0. A voice that reaches the end of
    // its samples without looping falls silent by itself; the engine times effects on its own.
    // startSeconds: where in the sound to begin (a restored game resumes its music mid-phrase).
    virtual void StartVoice(uint32 voice, const SoundSource& source, bool loop, double startSeconds,
                            const VoiceState& state) = 0;
    virtual void UpdateVoice(uint32 voice, const VoiceState& state) = 0;
    virtual void StopVoice(uint32 voice) = 0;
};

}  // namespace Platform
