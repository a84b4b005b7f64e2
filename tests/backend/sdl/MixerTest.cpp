// The mixer's output for known sounds: sample values, side by side, with SDL's dummy driver.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "audio/SoundEffect.h"
#include "backend/sdl/Mixer.h"

namespace {

// A constant sound: every sample the same, so the output is easy to predict.
class Constant : public Platform::SoundSource {
public:
    Constant(int16 value, int32 count) : m_samples(size_t(count), value) {}
    int32 GetSampleRate() const override { return 44100; }
    const std::vector<int16>& GetSamples() const override { return m_samples; }

private:
    std::vector<int16> m_samples;
};

Platform::VoiceState State(float volume, float pan, bool paused = false) {
    Platform::VoiceState s;
    s.volume = volume;
    s.pan = pan;
    s.paused = paused;
    return s;
}

TEST(Mixer, PanVolumeAndPauseShapeTheSamples) {
    Sdl::Mixer mixer(44100);
    Constant sound(10000, 44100);
    struct Row {
        float volume, pan;
        bool paused;
        int16 left, right;
    };
    const Row rows[] = {
        {1.0f, 0.0f, false, 10000, 10000},   // centre
        {1.0f, -1.0f, false, 10000, 0},      // hard left
        {1.0f, 1.0f, false, 0, 10000},       // hard right
        {0.5f, 0.5f, false, 2500, 5000},     // half volume, leaning right
        {1.0f, 0.0f, true, 0, 0},            // paused: silent, and keeps its place
    };
    std::vector<int16> out(2 * 64);
    for (const Row& row : rows) {
        mixer.StartVoice(7, sound, false, 0.0, State(row.volume, row.pan, row.paused));
        mixer.Mix(out.data(), 64);
        for (int i = 0; i < 64; ++i) {
            ASSERT_NEAR(out[size_t(2 * i)], row.left, 1) << row.pan;
            ASSERT_NEAR(out[size_t(2 * i + 1)], row.right, 1) << row.pan;
        }
        mixer.StopVoice(7);
    }
    EXPECT_EQ(mixer.GetVoiceCount(), 0);
}

TEST(Mixer, VoicesAddUpClipAndEndUnlessLooping) {
    Sdl::Mixer mixer(44100);
    Constant loud(30000, 100);
    mixer.StartVoice(1, loud, false, 0.0, State(1, 0));
    mixer.StartVoice(2, loud, true, 0.0, State(1, 0));
    std::vector<int16> out(2 * 150);
    mixer.Mix(out.data(), 150);
    EXPECT_EQ(out[0], 32767);     // two loud voices clip instead of wrapping round
    EXPECT_EQ(out[2 * 120], 30000);   // the one-shot has run out, the loop goes on
    EXPECT_EQ(mixer.GetVoiceCount(), 1);
    // A pitch of 2 runs through the sound twice as fast; the start time skips into it.
    mixer.StopAll();
    mixer.StartVoice(3, loud, false, 50.0 / 44100.0, State(1, 0));
    Platform::VoiceState fast = State(1, 0);
    fast.pitch = 2.0f;
    mixer.UpdateVoice(3, fast);
    mixer.Mix(out.data(), 40);
    EXPECT_EQ(mixer.GetVoiceCount(), 0);   // 50 samples left at two a frame: gone in 25
}

TEST(Mixer, SynthesisedEffectThroughTheWindowBackendSide) {
    REQUIRE_WINDOW();
    Sdl::SdlBackend& backend = *WindowTest::Window();
    Audio::SoundEffect effect;
    effect.Set(Audio::SoundEffect::WaveSquare, 441.0f, 0.5f, false);
    backend.StartVoice(11, effect, false, 0.0, State(1.0f, -1.0f));
    std::vector<int16> out(2 * 256);
    backend.GetMixer().Mix(out.data(), 256);
    int32 peakLeft = 0, peakRight = 0;
    for (int i = 0; i < 256; ++i) {
        peakLeft = std::max(peakLeft, std::abs(int32(out[size_t(2 * i)])));
        peakRight = std::max(peakRight, std::abs(int32(out[size_t(2 * i + 1)])));
    }
    EXPECT_GT(peakLeft, 1000);
    EXPECT_EQ(peakRight, 0);
    backend.UpdateVoice(11, State(1.0f, 0.0f, true));
    backend.GetMixer().Mix(out.data(), 256);
    for (int16 s : out) ASSERT_EQ(s, 0);
    backend.StopVoice(11);
    EXPECT_EQ(backend.GetMixer().GetVoiceCount(), 0);
}

}  // namespace
