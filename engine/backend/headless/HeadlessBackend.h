#pragma once
// The backend with no window and no sound device. Input is whatever a test or script injects;
// voices are only recorded, so tests can see what the audio scene asked for.
#include <map>

#include "platform/Backend.h"
#include "platform/InputQueue.h"

namespace Headless {

class HeadlessBackend : public Platform::Backend {
public:
    struct Voice {
        bool loop = false;
        double startSeconds = 0.0;
        Platform::VoiceState state;
    };

    HeadlessBackend() = default;

    // Installs this backend as the engine's (and removes it again when destroyed).
    void Install() { Platform::Backend::Set(this); }
    ~HeadlessBackend() override;

    const char* GetName() const override { return "headless"; }
    bool PumpEvents() override { return !m_closeRequested; }
    bool IsActive() const override { return m_active; }
    bool UsesFixedStep() const override { return true; }
    double GetClockSeconds() const override { return m_clock; }

    void ReadInput(Platform::InputSnapshot& state) override;
    void SetMouseClipping(bool clip) override { m_mouseClipping = clip; }
    void SetSystemCursorVisible(bool visible) override { m_cursorVisible = visible; }

    void StartVoice(uint32 voice, const Platform::SoundSource& source, bool loop, double startSeconds,
                    const Platform::VoiceState& state) override;
    void UpdateVoice(uint32 voice, const Platform::VoiceState& state) override;
    void StopVoice(uint32 voice) override;

    // Injection. The state holds until changed; the wheel, the text and the presses and releases
    // (a button set down and up again before a read is a click) are consumed by the next read.
    // What one read cannot show as it was made (a move after a button's unread change, a release
    // after a drag, a second press) waits for the read after, as a window's does (InputQueue).
    void SetKey(int32 code, bool down);
    void SetMouseButton(int32 code, bool down);   // mouse codes 4 .. 11
    void SetMousePosition(float x, float y) { m_input.Move(x, y); }
    void AddWheel(float steps) { m_input.Wheel(steps); }
    void AddText(const std::string& text) { m_input.Text(text); }
    void ReleaseAll() { m_input.ReleaseAll(); }
    void RequestClose() { m_closeRequested = true; }
    void SetActive(bool active) { m_active = active; }
    void AdvanceClock(double seconds) { m_clock += seconds; }

    // Inspection.
    bool IsMouseClipping() const { return m_mouseClipping; }
    bool IsSystemCursorVisible() const { return m_cursorVisible; }
    const std::map<uint32, Voice>& GetVoices() const { return m_voices; }
    const Voice* FindVoice(uint32 voice) const;
    int32 GetStartedVoiceCount() const { return m_startedVoices; }

private:
    Platform::InputQueue m_input;
    std::map<uint32, Voice> m_voices;
    int32 m_startedVoices = 0;
    double m_clock = 0.0;
    bool m_closeRequested = false;
    bool m_active = true;
    bool m_mouseClipping = false;
    bool m_cursorVisible = true;
};

// Kept in the header: the backend is a handful of lines, and a header-only library adds no
// second copy of the engine to programs that link both.


inline HeadlessBackend::~HeadlessBackend() {
    if (Platform::Backend::Get() == this) Platform::Backend::Set(nullptr);
}

inline void HeadlessBackend::ReadInput(Platform::InputSnapshot& state) { m_input.Read(state); }

inline void HeadlessBackend::StartVoice(uint32 voice, const Platform::SoundSource&, bool loop, double startSeconds,
                                        const Platform::VoiceState& state) {
    m_voices[voice] = Voice{loop, startSeconds, state};
    ++m_startedVoices;
}

inline void HeadlessBackend::UpdateVoice(uint32 voice, const Platform::VoiceState& state) {
    auto it = m_voices.find(voice);
    if (it != m_voices.end()) it->second.state = state;
}

inline void HeadlessBackend::StopVoice(uint32 voice) { m_voices.erase(voice); }

inline const HeadlessBackend::Voice* HeadlessBackend::FindVoice(uint32 voice) const {
    auto it = m_voices.find(voice);
    return it == m_voices.end() ? nullptr : &it->second;
}

inline void HeadlessBackend::SetKey(int32 code, bool down) {
    if (code < 0 || code >= Platform::InputSnapshot::KeyCount || m_input.IsKeyDown(code) == down) return;
    m_input.Key(code, down);
}

inline void HeadlessBackend::SetMouseButton(int32 code, bool down) {
    int32 index = code - 4;
    if (index < 0 || index >= Platform::InputSnapshot::MouseButtonCount || m_input.IsButtonDown(index) == down) return;
    m_input.Button(index, down);
}

}  // namespace Headless
