#pragma once
// A sound resource: a short synthesised sound described in a few numbers, so the game ships no
// recordings and every sound can be read and changed as text.
//
//   SoundEffect {
//       waveform = "sine"        # sine, square, triangle, saw or noise
//       frequency = 660.0        # Hz at the start
//       endFrequency = 440.0     # Hz at the end (a sweep); 0 keeps the start frequency
//       duration = 0.15          # seconds
//       volume = 0.8             # 0 .. 1
//       attack = 0.01            # seconds to full volume
//       release = 0.05           # seconds of fade at the end
//       looping = false
//       pitchVariation = 0.05    # each play picks a pitch within 1 +- this
//       tempo = 100.0            # beats a minute of the notes below
//       notes = "E4 G4:0.5 A4:0.5 B4:2 -"   # a melody: note and octave, ":beats" (1 if left
//                                           # out), "#" or "b" after the letter, "-" a rest
//       bass = "E2:4"            # a lower voice under it, played softly in sines
//   }
// A sound with notes plays them in its waveform, each note with its own swell and fade, and
// lasts as long as its notes: its duration is left out.
#include <vector>

#include "object/External.h"
#include "platform/Backend.h"
#include "system/String.h"
#include "system/Time.h"

namespace Audio {

class SoundEffect : public Object::External, public Platform::SoundSource {
    OBJECT_RESOURCE_TYPE(SoundEffect)

    enum Waveform : int32 { WaveSine = 0, WaveSquare, WaveTriangle, WaveSaw, WaveNoise };

    SoundEffect() = default;
    ~SoundEffect() override = default;

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;

    System::Time GetDuration() const { return System::Time::FromSeconds(m_duration); }
    bool IsLooping() const { return m_looping; }
    float GetVolume() const { return m_volume; }
    float GetPitchVariation() const { return m_pitchVariation; }

    // Platform::SoundSource: the samples, synthesised on first use.
    int32 GetSampleRate() const override;
    const std::vector<int16>& GetSamples() const override;

    // Code-made sounds (tests, tools).
    void Set(int32 waveform, float frequency, float duration, bool looping);

    struct Note {
        float frequency = 0.0f;   // 0: a rest
        float beats = 1.0f;
    };
    // Reads a voice written as in the files; false with the reason for a token it cannot read.
    static bool ParseNotes(const System::String& text, std::vector<Note>& notes, float& beats, System::String& error);
    bool HasMelody() const { return !m_melody.empty(); }
    const std::vector<Note>& GetMelody() const { return m_melody; }
    float GetTempo() const { return m_tempo; }

private:
    int32 m_waveform = WaveSine;
    float m_frequency = 440.0f;
    float m_endFrequency = 0.0f;
    float m_duration = 1.0f;
    float m_volume = 1.0f;
    float m_attack = 0.0f;
    float m_release = 0.0f;
    bool m_looping = false;
    float m_pitchVariation = 0.0f;
    float m_tempo = 0.0f;
    System::String m_notesText;
    System::String m_bassText;
    std::vector<Note> m_melody;
    std::vector<Note> m_bass;
    mutable std::vector<int16> m_samples;

    void RenderMelody() const;
};

}  // namespace Audio
