/*
 * Mixes the playing voices into interleaved 16-bit stereo, resampling each mono source to the
 * output rate. Control calls start, change and stop voices by id while Mix advances their
 * positions, with one mutex guarding the voice map they share. A voice leaves the map when it is
 * stopped or when Mix finds it finished.
 */
#include "backend/sdl/Mixer.h"

#include <algorithm>
#include <cmath>

namespace Sdl {

// Mix divides by this rate, so it must never be zero.
Mixer::Mixer(int32 outputRate) : m_outputRate(outputRate > 0 ? outputRate : 44100) {}

void Mixer::StartVoice(uint32 voice, const Platform::SoundSource& source, bool loop, double startSeconds,
                       const Platform::VoiceState& state) {
    // The copy is made outside the lock: the audio thread never waits for it.
    Voice v;
    v.samples = std::make_shared<const std::vector<int16>>(source.GetSamples());
    // A rate of zero would give a step of zero in Mix, and the voice would never advance or end.
    v.sampleRate = source.GetSampleRate() > 0 ? source.GetSampleRate() : 22050;
    v.loop = loop;
    v.state = state;
    double start = std::isfinite(startSeconds) && startSeconds > 0.0 ? startSeconds * v.sampleRate : 0.0;
    size_t count = v.samples->size();
    // Positions count source samples: 1.5 seconds at 22050 is 33075. In a sound of 22050 samples a
    // loop wraps that to 11025, while a one-shot keeps it and is dropped by the next Mix. The
    // empty check avoids fmod by zero, which gives NaN.
    if (count > 0) v.position = loop ? std::fmod(start, double(count)) : start;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_voices[voice] = std::move(v);
}

void Mixer::UpdateVoice(uint32 voice, const Platform::VoiceState& state) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_voices.find(voice);
    // An unknown id is ignored, since Mix may already have removed a voice that ended.
    if (it != m_voices.end()) it->second.state = state;
}

void Mixer::StopVoice(uint32 voice) {
    // Must be declared before the lock: locals are destroyed in reverse order, so the mutex is
    // released first.
    std::shared_ptr<const std::vector<int16>> released;   // freed after the lock is let go
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_voices.find(voice);
    if (it == m_voices.end()) return;
    released = std::move(it->second.samples);
    m_voices.erase(it);
}

void Mixer::StopAll() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_voices.clear();
}

int32 Mixer::GetVoiceCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int32>(m_voices.size());
}

void Mixer::Mix(int16* out, int32 frames) {
    if (!out || frames <= 0) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_accumulator.assign(size_t(frames) * 2, 0.0f);
    for (auto it = m_voices.begin(); it != m_voices.end();) {
        Voice& v = it->second;
        const std::vector<int16>& samples = *v.samples;
        const double count = double(samples.size());
        // Tested before the pause, so a finished or empty voice goes even while paused.
        if (count == 0 || (!v.loop && v.position >= count)) {
            it = m_voices.erase(it);
            continue;
        }
        if (v.state.paused) {
            ++it;
            continue;
        }
        float volume = std::clamp(v.state.volume, 0.0f, 1.0f);
        float pan = std::clamp(v.state.pan, -1.0f, 1.0f);
        // Balance: the far side fades out, the near side keeps full volume.
        float left = volume * (pan > 0.0f ? 1.0f - pan : 1.0f);
        float right = volume * (pan < 0.0f ? 1.0f + pan : 1.0f);
        float pitch = std::isfinite(v.state.pitch) ? std::clamp(v.state.pitch, 0.05f, 8.0f) : 1.0f;
        // Source samples per output frame: 22050 played at 44100 with pitch 1 steps by 0.5.
        double step = double(pitch) * v.sampleRate / m_outputRate;
        bool ended = false;
        for (int32 f = 0; f < frames; ++f) {
            if (v.position >= count) {
                if (!v.loop) {
                    ended = true;
                    break;
                }
                // Keeps the fraction past the end, so the loop point adds no timing drift.
                v.position = std::fmod(v.position, count);
            }
            size_t i = size_t(v.position);
            double t = v.position - double(i);
            // The last sample blends into the first when looping, and otherwise with itself, so
            // the read stays in range.
            size_t j = i + 1 < samples.size() ? i + 1 : (v.loop ? 0 : i);
            float s = float((1.0 - t) * samples[i] + t * samples[j]);
            m_accumulator[size_t(f) * 2] += s * left;
            m_accumulator[size_t(f) * 2 + 1] += s * right;
            v.position += step;
        }
        if (ended) it = m_voices.erase(it);
        else ++it;
    }
    // Clamped only after summing: two voices at 30000 make 60000, which becomes 32767 instead of
    // overflowing.
    for (size_t k = 0; k < m_accumulator.size(); ++k)
        out[k] = static_cast<int16>(std::clamp(m_accumulator[k], -32768.0f, 32767.0f));
}

}  // namespace Sdl
