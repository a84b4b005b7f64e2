#pragma once
// Mixes the voices the audio scene starts into the sound device's stereo stream. The engine's
// thread starts, changes and stops voices; SDL's audio thread calls Mix. The voice table is
// guarded by one lock held only for table changes and one mixing pass, so neither side waits
// long. Samples are copied at the start, so a voice never reads a sound that was unloaded.
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/Backend.h"
#include "system/Types.h"

namespace Sdl {

class Mixer {
public:
    explicit Mixer(int32 outputRate);

    void StartVoice(uint32 voice, const Platform::SoundSource& source, bool loop, double startSeconds,
                    const Platform::VoiceState& state);
    void UpdateVoice(uint32 voice, const Platform::VoiceState& state);
    void StopVoice(uint32 voice);
    void StopAll();
    int32 GetVoiceCount() const;

    // Writes frames stereo frames (left, right interleaved) of the voices mixed together; voices
    // that ran out without looping leave the table.
    void Mix(int16* out, int32 frames);
    int32 GetOutputRate() const { return m_outputRate; }

private:
    struct Voice {
        std::shared_ptr<const std::vector<int16>> samples;
        int32 sampleRate = 22050;
        double position = 0.0;   // in source samples
        bool loop = false;
        Platform::VoiceState state;
    };

    int32 m_outputRate;
    mutable std::mutex m_mutex;
    std::map<uint32, Voice> m_voices;   // by id: a stable mixing order
    std::vector<float> m_accumulator;   // scratch of the audio thread
};

}  // namespace Sdl
