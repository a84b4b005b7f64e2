#include "audio/SoundEffect.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioLimits.h"
#include "io/Serializer.h"
#include "io/TextReader.h"

namespace Audio {

OBJECT_REGISTER(SoundEffect, "Object::External");

namespace {

const char* const g_waveNames[] = {"sine", "square", "triangle", "saw", "noise"};
constexpr int32 WaveCount = 5;

}  // namespace

bool SoundEffect::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, GetFileVersion());
    const bool reading = s.IsReading() && !s.IsDependencyPass();
    // A bad value fails the stream at the field just read, so text errors name its line.
    auto check = [&](bool ok, const char* label, const System::String& message) {
        if (!reading || ok || s.HasFailed()) return;
        if (IO::TextReader* text = stream.GetTextReader()) text->FailValue(label, message);
        else s.Fail(System::String(label) + ": " + message);
    };
    System::String wave = g_waveNames[std::clamp(m_waveform, 0, WaveCount - 1)];
    s.Serialize(wave, "waveform");
    int32 found = -1;
    for (int32 i = 0; i < WaveCount; ++i)
        if (wave == g_waveNames[i]) found = i;
    check(found >= 0, "waveform",
          System::String::Format("unknown waveform \"%s\" (sine, square, triangle, saw or noise)", wave.c_str()));
    if (reading) m_waveform = std::max(found, 0);
    s.Serialize(m_frequency, "frequency");
    check(m_frequency > 0.0f, "frequency", "must be above 0 Hz");
    s.Serialize(m_endFrequency, "endFrequency");
    check(m_endFrequency >= 0.0f, "endFrequency", "must be 0 (no sweep) or above");
    s.Serialize(m_duration, "duration");
    check(m_duration > 0.0f && m_duration <= MaxSoundSeconds, "duration",
          System::String::Format("%g is not between 0 and %g seconds", m_duration, MaxSoundSeconds));
    s.Serialize(m_volume, "volume");
    check(m_volume >= 0.0f && m_volume <= 1.0f, "volume", "must be 0 .. 1");
    s.Serialize(m_attack, "attack");
    check(m_attack >= 0.0f, "attack", "must be 0 or above");
    s.Serialize(m_release, "release");
    check(m_release >= 0.0f, "release", "must be 0 or above");
    s.Serialize(m_looping, "looping");
    s.Serialize(m_pitchVariation, "pitchVariation");
    check(m_pitchVariation >= 0.0f && m_pitchVariation < 1.0f, "pitchVariation", "must be 0 .. below 1");
    if (reading) m_samples.clear();
    return !s.HasFailed();
}

void SoundEffect::Set(int32 waveform, float frequency, float duration, bool looping) {
    m_waveform = std::clamp(waveform, 0, WaveCount - 1);
    m_frequency = frequency;
    m_duration = duration;
    m_looping = looping;
    m_samples.clear();
}

int32 SoundEffect::GetSampleRate() const { return SampleRate; }

const std::vector<int16>& SoundEffect::GetSamples() const {
    if (!m_samples.empty()) return m_samples;
    float seconds = std::clamp(m_duration, 0.0f, MaxSoundSeconds);
    int32 count = std::max(1, static_cast<int32>(seconds * SampleRate));
    m_samples.resize(count);
    float end = m_endFrequency > 0.0f ? m_endFrequency : m_frequency;
    double phase = 0.0;
    uint32 noise = 0x12345678u;   // fixed: the same sound every time
    for (int32 i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / SampleRate;
        float along = static_cast<float>(i) / count;
        float frequency = m_frequency + (end - m_frequency) * along;
        phase += frequency / SampleRate;
        phase -= std::floor(phase);
        float p = static_cast<float>(phase);
        float v = 0.0f;
        switch (m_waveform) {
            case WaveSine: v = std::sin(p * 6.2831853f); break;
            case WaveSquare: v = p < 0.5f ? 1.0f : -1.0f; break;
            case WaveTriangle: v = p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p; break;
            case WaveSaw: v = 2.0f * p - 1.0f; break;
            default:
                noise = noise * 1664525u + 1013904223u;
                v = static_cast<float>(noise >> 8) / 8388608.0f - 1.0f;
                break;
        }
        float envelope = 1.0f;
        if (m_attack > 0.0f && t < m_attack) envelope = t / m_attack;
        if (m_release > 0.0f && seconds - t < m_release) envelope = std::min(envelope, (seconds - t) / m_release);
        m_samples[i] = static_cast<int16>(std::clamp(v * envelope * m_volume, -1.0f, 1.0f) * 32767.0f);
    }
    return m_samples;
}

}  // namespace Audio
