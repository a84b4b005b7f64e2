/*
 * Turns a short description of a sound into 16-bit samples. Serialize reads and checks the fields
 * and has ParseNotes turn the two note texts into lists of frequencies and beats. GetSamples
 * synthesises on first request: a sound with a melody goes to RenderMelody, which mixes two
 * voices, and one without is built from a waveform, a frequency sweep and an envelope. The result
 * stays in m_samples, where an empty vector means not rendered yet, so code that changes a field
 * must clear it, as Set and a reading Serialize do.
 */
#include "audio/SoundEffect.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "audio/AudioLimits.h"
#include "io/Serializer.h"
#include "io/TextReader.h"

namespace Audio {

OBJECT_REGISTER(SoundEffect, "Object::External");

namespace {

// The order must match the Waveform enum: the index of a name here is the value kept in
// m_waveform.
const char* const g_waveNames[] = {"sine", "square", "triangle", "saw", "noise"};
constexpr int32 WaveCount = 5;

}  // namespace

bool SoundEffect::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, GetFileVersion());
    const bool reading = s.IsReading() && !s.IsDependencyPass();
    // A bad value fails the stream at the field just read, so text errors name its line.
    auto check = [&](bool ok, const char* label, const System::String& message) {
        // The first failure wins, and nothing is checked while writing or in a dependency pass.
        // The range tests state what must hold, so a NaN, which compares false, is refused too.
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
    // An unknown name falls back to 0, sine, so m_waveform stays a valid index even after a failed
    // load.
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
    const float givenDuration = m_duration;
    s.Serialize(m_tempo, "tempo");
    check(m_tempo >= 0.0f && m_tempo <= MaxTempo, "tempo", System::String::Format("must be 0 .. %g beats a minute", MaxTempo));
    s.Serialize(m_notesText, "notes");
    std::vector<Note> melody, bass;
    float melodyBeats = 0.0f, bassBeats = 0.0f;
    System::String error;
    // ParseNotes runs while writing too, which is why it fills locals. The error text goes in by
    // reference, so check sees what ParseNotes wrote within the same expression.
    check(ParseNotes(m_notesText, melody, melodyBeats, error), "notes", error);
    check(melody.empty() || m_tempo > 0.0f, "notes", "notes need a tempo");
    s.Serialize(m_bassText, "bass");
    check(ParseNotes(m_bassText, bass, bassBeats, error), "bass", error);
    check(bass.empty() || !melody.empty(), "bass", "a bass needs notes to go under");
    check(bassBeats <= melodyBeats, "bass", "the bass lasts longer than the notes");
    if (reading && !s.HasFailed() && !melody.empty()) {
        // Five beats at 100 a minute last 5 * 60 / 100 = 3 seconds. The tempo is above 0 here,
        // since a melody without one has already failed the stream.
        const float seconds = static_cast<float>(static_cast<double>(melodyBeats) * 60.0 / m_tempo);
        check(seconds <= MaxSoundSeconds, "notes",
              System::String::Format("the notes last %g seconds, more than %g", seconds, MaxSoundSeconds));
        // 1 is the initial value of m_duration, so a duration still at 1 counts as left out.
        check(givenDuration == 1.0f, "notes", "a sound with notes lasts as long as they do: leave its duration out");
        m_duration = seconds;
    }
    if (reading) {
        m_melody = std::move(melody);
        m_bass = std::move(bass);
        m_samples.clear();
    }
    return !s.HasFailed();
}

// The beats returned include rests. Empty text gives no notes, 0 beats and true; on failure the
// outputs hold what came before the bad token.
bool SoundEffect::ParseNotes(const System::String& text, std::vector<Note>& notes, float& beats, System::String& error) {
    notes.clear();
    beats = 0.0f;
    // Semitones above C of each letter.
    static const int32 letters[7] = {9, 11, 0, 2, 4, 5, 7};   // A B C D E F G
    const std::string& all = text.str();
    size_t i = 0;
    while (i < all.size()) {
        if (all[i] == ' ' || all[i] == '\t' || all[i] == '\n' || all[i] == '|') {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < all.size() && all[end] != ' ' && all[end] != '\t' && all[end] != '\n' && all[end] != '|') ++end;
        const std::string token = all.substr(i, end - i);
        i = end;
        const size_t colon = token.find(':');
        const std::string pitch = token.substr(0, colon);
        Note note;
        if (colon != std::string::npos) {
            char* stop = nullptr;
            const std::string length = token.substr(colon + 1);
            note.beats = std::strtof(length.c_str(), &stop);
            // "G4:0.5" gives pitch "G4" and 0.5 beats, while "G4:2x" stops at the x and fails. The
            // negated test also catches NaN.
            if (length.empty() || *stop != '\0' || !(note.beats > 0.0f) || note.beats > 64.0f) {
                error = System::String::Format("\"%s\": the beats after ':' must be a number above 0", token.c_str());
                return false;
            }
        }
        if (pitch != "-") {
            size_t at = 0;
            // A token such as ":2" has no pitch at all; the '?' makes it fail the letter test
            // below.
            const char letter = pitch.empty() ? '?' : pitch[at++];
            if (letter < 'A' || letter > 'G') {
                error = System::String::Format("\"%s\": a note is a letter A to G and an octave, or - for a rest",
                                               token.c_str());
                return false;
            }
            int32 semitone = letters[letter - 'A'];
            // The result may leave the octave: Cb4 has semitone -1 and becomes 59 below, the same
            // as B3.
            if (at < pitch.size() && (pitch[at] == '#' || pitch[at] == 'b')) semitone += pitch[at++] == '#' ? 1 : -1;
            if (at + 1 != pitch.size() || pitch[at] < '0' || pitch[at] > '8') {
                error = System::String::Format("\"%s\": the octave is one digit 0 to 8", token.c_str());
                return false;
            }
            // C4 gives (4 + 1) * 12 + 0 = 60 and A4 gives 69, the 440 Hz reference. Twelve steps
            // double the frequency, so A5, at 81, is 880 Hz.
            const int32 midi = (pitch[at] - '0' + 1) * 12 + semitone;
            note.frequency = static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
        }
        beats += note.beats;
        notes.push_back(note);
    }
    return true;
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
    if (HasMelody()) {
        RenderMelody();
        return m_samples;
    }
    float seconds = std::clamp(m_duration, 0.0f, MaxSoundSeconds);
    // At least one sample, even for a duration of 0: an empty result would look unrendered and be
    // built again on the next call.
    int32 count = std::max(1, static_cast<int32>(seconds * SampleRate));
    m_samples.resize(count);
    float end = m_endFrequency > 0.0f ? m_endFrequency : m_frequency;
    // Phase counts cycles from 0 to 1 and grows by the frequency of the moment. Multiplying time
    // by a changing frequency instead would put a sweep at the wrong pitch.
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
                // The upper 24 bits, 0 to 16777215, become -1 to just under 1. Noise takes no
                // notice of the phase, so frequency and sweep do not change it.
                v = static_cast<float>(noise >> 8) / 8388608.0f - 1.0f;
                break;
        }
        float envelope = 1.0f;
        if (m_attack > 0.0f && t < m_attack) envelope = t / m_attack;
        // With 0.15 seconds and a release of 0.05 the fade starts at 0.10 and is at half by 0.125.
        // Where attack and release overlap, the lower one counts.
        if (m_release > 0.0f && seconds - t < m_release) envelope = std::min(envelope, (seconds - t) / m_release);
        m_samples[i] = static_cast<int16>(std::clamp(v * envelope * m_volume, -1.0f, 1.0f) * 32767.0f);
    }
    return m_samples;
}

namespace {

// Noise has no pitch to carry a tune, so a melody set to it falls to the default and plays as
// sine.
float SynthWave(int32 waveform, float p) {
    switch (waveform) {
        case SoundEffect::WaveSquare: return p < 0.5f ? 1.0f : -1.0f;
        case SoundEffect::WaveTriangle: return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
        case SoundEffect::WaveSaw: return 2.0f * p - 1.0f;
        default: return std::sin(p * 6.2831853f);
    }
}

// Adds one voice: each note swells in quickly, settles to a softer level and fades before the
// next, so that repeated notes are heard as notes.
void AddMelodyVoice(std::vector<float>& mix, const std::vector<SoundEffect::Note>& notes, float tempo, int32 waveform,
              float level) {
    const double samplesPerBeat = 60.0 / tempo * SampleRate;
    double beat = 0.0;
    double phase = 0.0;
    for (const SoundEffect::Note& note : notes) {
        // Both ends come from the running beat total, not from summed sample counts, so rounding
        // does not build up and the two voices stay in step.
        const size_t first = static_cast<size_t>(beat * samplesPerBeat);
        beat += note.beats;
        const size_t last = std::min(mix.size(), static_cast<size_t>(beat * samplesPerBeat));
        // A rest has already moved the beat on. The second test drops notes that start past the
        // mix or are shorter than a sample, which would make the length below 0 or wrap round.
        if (note.frequency <= 0.0f || first >= last) continue;
        const float length = static_cast<float>(last - first) / SampleRate;
        // Short notes fade over 30% of their length: one of 0.1 seconds fades for 0.03.
        const float fade = std::min(0.08f, length * 0.3f);
        for (size_t i = first; i < last; ++i) {
            const float t = static_cast<float>(i - first) / SampleRate;
            // Both halves give 1 at 0.012 seconds, so there is no step; after that the level sinks
            // toward 0.6.
            float envelope = t < 0.012f ? t / 0.012f : 0.6f + 0.4f * std::exp(-(t - 0.012f) * 4.0f);
            if (length - t < fade) envelope *= (length - t) / fade;
            phase += note.frequency / SampleRate;
            phase -= std::floor(phase);
            mix[i] += SynthWave(waveform, static_cast<float>(phase)) * envelope * level;
        }
    }
}

}  // namespace

void SoundEffect::RenderMelody() const {
    const float seconds = std::clamp(m_duration, 0.0f, MaxSoundSeconds);
    const int32 count = std::max(1, static_cast<int32>(seconds * SampleRate));
    std::vector<float> mix(static_cast<size_t>(count), 0.0f);
    // Together the voices can peak at 0.7 + 0.45 = 1.15, so the sum is clamped below before it
    // becomes int16, where it would overflow.
    AddMelodyVoice(mix, m_melody, m_tempo, m_waveform, 0.7f);
    AddMelodyVoice(mix, m_bass, m_tempo, WaveSine, 0.45f);
    m_samples.resize(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) {
        const float t = static_cast<float>(i) / SampleRate;
        float envelope = 1.0f;
        if (m_attack > 0.0f && t < m_attack) envelope = t / m_attack;
        if (m_release > 0.0f && seconds - t < m_release) envelope = std::min(envelope, (seconds - t) / m_release);
        m_samples[i] = static_cast<int16>(std::clamp(mix[i] * envelope * m_volume, -1.0f, 1.0f) * 32767.0f);
    }
}

}  // namespace Audio
