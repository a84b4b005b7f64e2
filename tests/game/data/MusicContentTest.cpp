// The game's music as the content ships it: every month has a track for a content and for a
// troubled town, each track (and the menu's) is a tune of its own, and what the synthesiser
// renders of it is the written notes, one after another, not one long glide.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "TestData.h"
#include "audio/AudioLimits.h"
#include "audio/SoundEffect.h"
#include "game/data/MusicList.h"
#include "object/ExternalFactory.h"

namespace {

// The strength of one frequency in a stretch of samples (Goertzel), per sample.
double MusicToneLevel(const std::vector<int16>& samples, size_t first, size_t last, double frequency) {
    const double k = 2.0 * std::cos(2.0 * 3.14159265358979 * frequency / Audio::SampleRate);
    double s1 = 0.0, s2 = 0.0;
    for (size_t i = first; i < last && i < samples.size(); ++i) {
        const double s0 = samples[i] / 32768.0 + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return last > first ? std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - k * s1 * s2)) / double(last - first) : 0.0;
}

class MusicContent : public ::testing::Test {
protected:
    void SetUp() override {
        auto& factory = *Object::ExternalFactory::_singleton;
        m_searched = factory.GetSearchDirectories();
        factory.SetLoadBit(-1);
        factory.Clean();
        factory.SetSearchDirectories({System::String(TestData::Path("../../data").c_str())});
    }
    void TearDown() override {
        auto& factory = *Object::ExternalFactory::_singleton;
        factory.SetLoadBit(-1);
        factory.Clean();
        factory.SetSearchDirectories(m_searched);
    }
    std::vector<System::String> m_searched;
};

TEST_F(MusicContent, EveryMoodOfEveryMonthHasATuneAndEachTunePlaysItsNotes) {
    auto& factory = *Object::ExternalFactory::_singleton;
    const auto* list = Object::Cast<MusicList>(factory.FindOrLoad("Game/MusicTracks.rsc"));
    ASSERT_NE(list, nullptr);
    std::vector<const Audio::SoundEffect*> tunes;
    for (int32 month = 0; month < 12; ++month)
        for (float mood : {0.0f, 0.25f, 0.75f, 1.0f}) {
            bool found = false;
            for (int32 i = 0; i < list->GetCount(); ++i) {
                const MusicTrack& track = list->Get(i);
                if (!track.sound || !track.Matches(month, mood)) continue;
                found = true;
                if (std::find(tunes.begin(), tunes.end(), track.sound) == tunes.end()) tunes.push_back(track.sound);
            }
            EXPECT_TRUE(found) << "month " << month << ", mood " << mood;
        }
    EXPECT_GE(tunes.size(), 8u) << "a tune for each season and mood";
    const auto* menu = Object::Cast<Audio::SoundEffect>(factory.FindOrLoad("Audio/Music/Menu.rsc"));
    ASSERT_NE(menu, nullptr);
    tunes.push_back(menu);

    std::set<std::vector<float>> melodies;
    for (const Audio::SoundEffect* tune : tunes) {
        SCOPED_TRACE(tune->GetPath().c_str());
        ASSERT_TRUE(tune->HasMelody());
        const std::vector<Audio::SoundEffect::Note>& notes = tune->GetMelody();
        std::vector<float> written;
        std::set<float> pitches;
        for (const auto& note : notes) {
            written.push_back(note.frequency);
            written.push_back(note.beats);
            if (note.frequency > 0.0f) pitches.insert(note.frequency);
        }
        EXPECT_TRUE(melodies.insert(written).second) << "a tune of its own";
        EXPECT_GE(notes.size(), 24u);
        EXPECT_GE(pitches.size(), 7u);

        const std::vector<int16>& samples = tune->GetSamples();
        ASSERT_EQ(samples.size(), size_t(tune->GetDuration().AsSeconds() * Audio::SampleRate));
        // Each note of a beat or more, away from the track's own fade in and out, is led by its
        // own pitch among the tune's pitches.
        const double samplesPerBeat = 60.0 / tune->GetTempo() * Audio::SampleRate;
        double beat = 0.0;
        int32 heard = 0, led = 0;
        for (const auto& note : notes) {
            const size_t first = size_t(beat * samplesPerBeat) + Audio::SampleRate / 20;
            beat += note.beats;
            const size_t last = size_t(beat * samplesPerBeat) - Audio::SampleRate / 10;
            if (note.frequency <= 0.0f || note.beats < 1.0f || first < size_t(Audio::SampleRate) ||
                last + 3 * Audio::SampleRate > samples.size())
                continue;
            ++heard;
            const double level = MusicToneLevel(samples, first, last, note.frequency);
            bool leads = level > 0.002;
            for (float other : pitches)
                if (other != note.frequency && MusicToneLevel(samples, first, last, other) >= level) leads = false;
            led += leads;
        }
        EXPECT_GE(heard, 10);
        EXPECT_GE(led * 10, heard * 9) << led << " of " << heard << " notes sound as written";
    }
}

}  // namespace
