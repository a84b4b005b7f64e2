/*
 * Checks the sound scene against a headless backend: the ids effects get, how emitters, pauses and
 * passing time act on them, and what a save keeps. The fixture installs a new backend for each
 * test and fetches three sounds from the shared resource factory. Tests start effects on a scene,
 * step it with Update and compare its answers with the backend's voices. Save tests write a scene
 * into a memory stream, turn it round with Reset and let the same Serialize call fill another
 * scene. Some cut or patch the saved bytes in between, so they depend on the block's layout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "TestData.h"
#include "audio/Configuration.h"
#include "audio/Scene.h"
#include "audio/SoundEffect.h"
#include "backend/headless/HeadlessBackend.h"
#include "io/MemoryStream.h"
#include "io/Persistence.h"
#include "object/ExternalFactory.h"

namespace {

using Math::Vector3;
using System::Time;

Time Seconds(double s) { return Time::FromSeconds(s); }

class AudioSceneTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, because the lookups in SetUp need the search
    // path in place.
    static void SetUpTestSuite() {
        Object::ExternalFactory::_singleton->SetSearchDirectories({System::String(TestData::Path("services"))});
    }
    void SetUp() override {
        backend.Install();
        auto& factory = *Object::ExternalFactory::_singleton;
        // The bare path yields the click; a name after the colon picks another sound out of the
        // same file.
        click = Object::Cast<Audio::SoundEffect>(factory.FindOrLoad("Audio/Sounds.rsc"));
        hum = Object::Cast<Audio::SoundEffect>(factory.FindOrLoad("Audio/Sounds.rsc:hum"));
        music = Object::Cast<Audio::SoundEffect>(factory.FindOrLoad("Audio/Sounds.rsc:music"));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // three pointers unchecked.
        ASSERT_TRUE(click && hum && music);
    }

    Headless::HeadlessBackend backend;
    // Save tests compare these pointers with what a restored scene returns, so a restore has to
    // find the very same sound objects and not load copies.
    Audio::SoundEffect* click = nullptr;
    Audio::SoundEffect* hum = nullptr;
    Audio::SoundEffect* music = nullptr;
};

TEST_F(AudioSceneTest, EffectsGetStableIdsAndEmittersAreFoundByPosition) {
    Audio::Scene scene;
    EXPECT_EQ(scene.PlayEffect(nullptr, 1, Time()), 0u);   // a missing sound plays nothing
    uint32 a = scene.PlayEffect(click, Audio::SoundTypeInterface, Time());
    uint32 b = scene.PlayEffect3D(hum, Audio::SoundTypeAmbient, Time(), Vector3());
    EXPECT_NE(a, 0u);
    EXPECT_GT(b, a);
    EXPECT_EQ(scene.FindEffect3D(hum), b);
    EXPECT_EQ(scene.FindEffect3D(click), 0u);   // only 3D effects are shared
    EXPECT_FALSE(scene.IsEffectPlaying(0xFFFFFFFFu));

    const Vector3 p(1, 2, 0), q(5, 5, 0), r(9, 9, 0);
    // An emitter has no id of its own. The effect's id and the emitter's position together name
    // it, so moving or removing one takes the place where it stands now.
    scene.AddEmitter(b, p, 1.0f);
    scene.AddEmitter(b, q, 0.5f);
    EXPECT_EQ(scene.GetEmitterCount(b), 2);
    scene.MoveEmitter(b, p, r);
    scene.RemoveEmitter(b, p);   // moved away: nothing there now
    EXPECT_EQ(scene.GetEmitterCount(b), 2);
    scene.RemoveEmitter(b, r);
    scene.RemoveEmitter(b, q);
    EXPECT_EQ(scene.GetEmitterCount(b), 0);
    scene.AddEmitter(12345, p, 1.0f);   // unknown effect: ignored
    EXPECT_EQ(scene.GetEmitterCount(12345), 0);

    // Stopping one effect leaves the others and their ids alone.
    scene.StopEffect3D(b);
    EXPECT_FALSE(scene.IsEffectPlaying(b));
    EXPECT_TRUE(scene.IsEffectPlaying(a));
    EXPECT_EQ(scene.FindEffect3D(hum), 0u);
    uint32 c = scene.PlayEffect3D(hum, Audio::SoundTypeAmbient, Time(), Vector3());
    EXPECT_GT(c, b);   // ids are never reused
}

TEST_F(AudioSceneTest, OneShotsEndAndPausedChannelsStandStill) {
    Audio::Scene scene;
    uint32 shot = scene.PlayEffect(click, Audio::SoundTypeInterface, Time());
    uint32 loop = scene.PlayEffect3D(hum, Audio::SoundTypeAmbient, Time(), Vector3());
    uint32 song = scene.PlayEffect(music, Audio::SoundTypeMusic, Time());
    // Paused before the first Update, so the song's time must still be exactly zero after the five
    // seconds below.
    scene.Pause(Audio::SoundTypeMusic, true);
    EXPECT_TRUE(scene.IsPaused());
    for (int i = 0; i < 300; ++i) scene.Update(Seconds(1.0 / 60));   // five seconds
    EXPECT_FALSE(scene.IsEffectPlaying(shot));
    EXPECT_TRUE(scene.IsEffectPlaying(loop));   // looping sounds play until stopped
    EXPECT_TRUE(scene.IsEffectPlaying(song));
    EXPECT_EQ(scene.GetEffectTime(song), Time());
    // Stops the test here on null, as the next line reads through the pointer.
    ASSERT_NE(backend.FindVoice(song), nullptr);
    EXPECT_TRUE(backend.FindVoice(song)->state.paused);
    EXPECT_EQ(backend.FindVoice(shot), nullptr);   // the voice went with the effect

    scene.Pause(Audio::SoundTypeMusic, false);
    EXPECT_FALSE(backend.FindVoice(song)->state.paused);
    // 181 steps of 1/60 s make about 3.02 s, counted from zero because the pause held the song
    // still. That is just enough for it to run out.
    for (int i = 0; i < 181; ++i) scene.Update(Seconds(1.0 / 60));
    EXPECT_FALSE(scene.IsEffectPlaying(song));

    // The looping hum is still playing at this point, so StopAll has a live effect and its voice
    // to clear.
    scene.StopAll();
    EXPECT_EQ(scene.GetEffectCount(), 0);
    EXPECT_TRUE(backend.GetVoices().empty());
}

TEST_F(AudioSceneTest, VolumeFollowsChannelSettingsAndDistance) {
    Audio::Configuration config;
    // No call hands this object to the scene, yet the 0.5 expected below is its 50 out of 100. It
    // has to be alive and set before the Update.
    config.m_ambientVolume = 50;
    Audio::Scene scene;
    uint32 near = scene.PlayEffect3D(hum, Audio::SoundTypeAmbient, Time(), Vector3());
    scene.AddEmitter(near, Vector3(0, 0, 0), 1.0f);
    scene.AddEmitter(near, Vector3(1, 0, 0), 1.0f);
    System::Random unused(1);
    scene.Update(Seconds(0.01), Time(), unused, Vector3(0, 0, 0), 10.0f);
    EXPECT_FLOAT_EQ(scene.GetEffectVolume(near), 0.5f);   // two loud emitters do not exceed full volume
    // At three hearing distances along x both emitters are out of reach, the second being only 1
    // nearer. The effect falls silent but keeps its voice, which is read two lines down.
    scene.Update(Seconds(0.01), Time(), unused, Vector3(Audio::HearingDistance * 3, 0, 0), 10.0f);
    EXPECT_EQ(scene.GetEffectVolume(near), 0.0f);
    EXPECT_EQ(backend.FindVoice(near)->state.volume, 0.0f);
}

TEST_F(AudioSceneTest, SoundNeverDrawsFromTheGamesGenerator) {
    System::Random game(42);
    // Update is handed the game's generator, so a scene that drew its pitch variation from it
    // would leave it different from this copy.
    const System::Random before = game;
    Audio::Scene scene;
    for (int i = 0; i < 20; ++i) {
        uint32 id = scene.PlayEffect3D(click, Audio::SoundTypeEffect, Time(), Vector3(1, 1, 0));
        const auto* voice = backend.FindVoice(id);
        ASSERT_NE(voice, nullptr);
        EXPECT_GE(voice->state.pitch, 0.9f);   // the click varies its pitch by up to 10 %
        EXPECT_LE(voice->state.pitch, 1.1f);
        scene.Update(Seconds(1.0 / 60), Seconds(0.1), game, Vector3(), 20.0f);
    }
    EXPECT_TRUE(game == before);
}

TEST(AudioConfiguration, VolumesComeFromTheSettingsStoreWithinRange) {
    // The store is static and outlives the test. It is cleared here so that InterfaceVolume is
    // truly unset and takes the default, and again at the end so that no later test sees these
    // values.
    IO::Persistence::Clear();
    IO::Persistence::Set("Audio", "MusicVolume", 35);
    IO::Persistence::Set("Audio", "EffectVolume", 250);
    IO::Persistence::Set("Audio", "AmbientVolume", -4);
    Audio::Configuration config;
    ASSERT_TRUE(config.Startup());
    EXPECT_EQ(config.m_musicVolume, 35);
    // Values outside 0 to 100 move to the nearer end: 250 becomes 100, and -4 becomes 0.
    EXPECT_EQ(config.m_effectVolume, 100);
    EXPECT_EQ(config.m_ambientVolume, 0);
    EXPECT_EQ(config.m_interfaceVolume, Audio::Configuration::DefaultVolume);
    EXPECT_FLOAT_EQ(config.GetChannelVolume(Audio::SoundTypeMusic), 0.35f);
    config.m_interfaceVolume = 10;
    ASSERT_TRUE(config.Save());
    // The fallback of -1 cannot be mistaken for the saved 10, so a key that Save left out would
    // show.
    EXPECT_EQ(IO::Persistence::GetInt("Audio", "InterfaceVolume", -1), 10);
    IO::Persistence::Clear();
}

TEST_F(AudioSceneTest, SerializeKeepsIdsEmittersAndPausedChannels) {
    IO::MemoryStream stream;
    // Declared outside the block because the ids are compared after the scene that gave them is
    // gone.
    uint32 loop, song, shot;
    const Vector3 p(3, 4, 0), q(-2, 7, 1);
    {
        Audio::Scene scene;
        shot = scene.PlayEffect(click, Audio::SoundTypeInterface, Time());
        loop = scene.PlayEffect3D(hum, Audio::SoundTypeAmbient, Time(), Vector3());
        scene.AddEmitter(loop, p, 0.25f);
        scene.AddEmitter(loop, q, 1.0f);
        song = scene.PlayEffect(music, Audio::SoundTypeMusic, Time());
        // 0.05 s is half the click's 0.1 s, so the one-shot is still playing when the scene is
        // saved and counts among the three restored effects.
        scene.Update(Seconds(0.05));
        scene.Pause(Audio::SoundTypeAmbient, true);
        // No effect plays on this channel. Its pause can only come back if the scene saves the
        // state per channel and not with the effects.
        scene.Pause(Audio::SoundTypeEffect, true);
        scene.Serialize(stream);
        ASSERT_FALSE(stream.HasFailed());
    }
    stream.Reset();
    Audio::Scene restored;
    restored.PlayEffect(music, Audio::SoundTypeMusic, Time());   // replaced by the restore
    restored.Serialize(stream);
    ASSERT_FALSE(stream.HasFailed()) << stream.GetError().c_str();

    EXPECT_EQ(restored.GetEffectCount(), 3);
    EXPECT_EQ(restored.GetEffectSound(shot), click);
    EXPECT_EQ(restored.GetEffectSound(song), music);
    EXPECT_EQ(restored.GetEffectTime(song), Seconds(0.05));
    EXPECT_EQ(restored.FindEffect3D(hum), loop);
    EXPECT_EQ(restored.GetEmitterCount(loop), 2);
    restored.SetEmitterVolume(loop, q, 0.5f);   // emitters answer to their old positions
    restored.RemoveEmitter(loop, p);
    EXPECT_EQ(restored.GetEmitterCount(loop), 1);
    EXPECT_TRUE(restored.IsPaused(Audio::SoundTypeAmbient));
    EXPECT_TRUE(restored.IsPaused(Audio::SoundTypeEffect));
    EXPECT_FALSE(restored.IsPaused(Audio::SoundTypeMusic));
    // New effects continue after the restored ids.
    EXPECT_GT(restored.PlayEffect(click, 1, Time()), song);
    // The restored sounds play again on the backend, from where they were.
    EXPECT_NE(backend.FindVoice(loop), nullptr);
    ASSERT_NE(backend.FindVoice(song), nullptr);
    EXPECT_NEAR(backend.FindVoice(song)->startSeconds, 0.05, 1e-6);
}

TEST_F(AudioSceneTest, ARestoredSceneVariesPitchesAsTheSavedOneWould) {
    Audio::Scene scene;
    scene.PlayEffect(click, Audio::SoundTypeInterface, Time());   // draws a pitch
    IO::MemoryStream stream;
    scene.Serialize(stream);
    // Copied before the stream is read and before the scene plays on, as the older block further
    // down is cut from these bytes.
    const std::vector<uint8> saved = stream.GetBytes();
    stream.Reset();
    Audio::Scene restored;
    restored.Serialize(stream);
    ASSERT_FALSE(stream.HasFailed()) << stream.GetError().c_str();
    // Both scenes draw their next pitch here. Comparing their whole saves makes the ids and
    // effects agree as well as the pitch.
    for (Audio::Scene* s : {&scene, &restored}) s->PlayEffect(click, Audio::SoundTypeInterface, Time());
    IO::MemoryStream a, b;
    scene.Serialize(a);
    restored.Serialize(b);
    EXPECT_EQ(a.GetBytes(), b.GetBytes()) << "the next pitch comes from the same place in the sequence";

    // A block of the first version has no generator: it still reads, effects and all.
    std::vector<uint8> old = saved;
    constexpr size_t RandomAt = 12, RandomSize = 8;   // after version, length and the id counter
    // Bytes 0 to 3 are the version, 4 to 7 the length and 8 to 11 the counter, so this takes out
    // bytes 12 to 19. The version and length must then be changed to match.
    old.erase(old.begin() + RandomAt, old.begin() + RandomAt + RandomSize);
    old[0] = 0;
    // Numbers are stored low byte first, and only the low byte of the length is lowered. This
    // holds while that byte is at least 8, since nothing is borrowed from the next one.
    old[4] = static_cast<uint8>(old[4] - RandomSize);
    IO::MemoryStream oldStream(std::move(old));
    Audio::Scene fromOld;
    fromOld.Serialize(oldStream);
    ASSERT_FALSE(oldStream.HasFailed()) << oldStream.GetError().c_str();
    EXPECT_EQ(fromOld.GetEffectCount(), 1);
    EXPECT_EQ(fromOld.GetEffectSound(1), click);
}

// A sound kept out of the saved scene plays, but the scene saves, numbers and tunes what comes
// after it as if it had never played.
TEST_F(AudioSceneTest, AnUnsavedEffectPlaysButLeavesTheSavedSceneAsItWas) {
    Audio::Scene plain, noted;
    // Both scenes start alike with one saved click. The unsaved sound that follows is the only
    // difference between them, so any mismatch later comes from it.
    for (Audio::Scene* s : {&plain, &noted}) s->PlayEffect(click, Audio::SoundTypeInterface, Time());
    const uint32 notice = noted.PlayUnsavedEffect(click, Audio::SoundTypeInterface, Time());
    EXPECT_TRUE(noted.IsEffectPlaying(notice));
    EXPECT_NE(backend.FindVoice(notice), nullptr) << "the unsaved sound is heard";
    // ids[0] collects from the plain scene and ids[1] from the noted one; the comparison used as
    // index is 0 or 1.
    std::vector<uint32> ids[2];
    for (int32 i = 0; i < 2; ++i)
        for (Audio::Scene* s : {&plain, &noted}) ids[s == &noted].push_back(s->PlayEffect(click, Audio::SoundTypeInterface, Time()));
    EXPECT_EQ(ids[0], ids[1]);
    IO::MemoryStream a, b;
    plain.Serialize(a);
    noted.Serialize(b);
    EXPECT_EQ(a.GetBytes(), b.GetBytes()) << "the unsaved sound moved the saved scene";
    // Read back, the scene holds the saved sounds alone.
    b.Reset();
    Audio::Scene restored;
    restored.Serialize(b);
    ASSERT_FALSE(b.HasFailed()) << b.GetError().c_str();
    // No Update runs in this test, so the clicks cannot have ended and the plain scene still holds
    // all three.
    EXPECT_EQ(restored.GetEffectCount(), plain.GetEffectCount());
    EXPECT_FALSE(restored.IsEffectPlaying(notice));
}

TEST_F(AudioSceneTest, DamagedSaveRestoresNothingAndKeepsWorking) {
    IO::MemoryStream stream;
    {
        Audio::Scene scene;
        uint32 id = scene.PlayEffect3D(hum, Audio::SoundTypeAmbient, Time(), Vector3());
        scene.AddEmitter(id, Vector3(1, 1, 1), 1.0f);
        scene.Serialize(stream);
    }
    std::vector<uint8> bytes = stream.GetBytes();
    // Half the bytes keep the start of the block and lose its end, so the stream runs out during
    // the read. The scene must end up empty, not half filled, and still give out a usable id.
    bytes.resize(bytes.size() / 2);
    IO::MemoryStream truncated(std::move(bytes));
    Audio::Scene restored;
    restored.Serialize(truncated);
    EXPECT_TRUE(truncated.HasFailed());
    EXPECT_EQ(restored.GetEffectCount(), 0);
    EXPECT_NE(restored.PlayEffect(click, 1, Time()), 0u);
}

TEST_F(AudioSceneTest, IdsStayUniqueWhenTheCounterWrapsOrASaveDamagedIt) {
    // A saved scene with one looping sound (id 1); its id counter is patched to each value.
    IO::MemoryStream stream;
    {
        Audio::Scene scene;
        ASSERT_EQ(scene.PlayEffect3D(hum, Audio::SoundTypeAmbient, Time(), Vector3()), 1u);
        scene.Serialize(stream);
    }
    const std::vector<uint8> saved = stream.GetBytes();
    constexpr size_t CounterAt = 8;   // after the block's version and length
    // The counter holds the next id, which is 2 after id 1. If the layout moves, this should stop
    // the test before the patches land on other bytes.
    ASSERT_EQ(saved[CounterAt], 2);
    // The counter is the first id to try; 0 and 0xFFFFFFFF are not given out, and 1 belongs to the
    // hum. From 0xFFFFFFFE the first sound takes that value, the next passes over 0xFFFFFFFF, 0
    // and 1 to get 2, and the third gets 3.
    struct Case {
        uint32 counter;
        std::vector<uint32> ids;   // of the next three sounds
    } cases[] = {
        {0u, {2, 3, 4}},
        {0xFFFFFFFFu, {2, 3, 4}},
        {0xFFFFFFFEu, {0xFFFFFFFEu, 2, 3}},
        {0xFFFFFFFDu, {0xFFFFFFFDu, 0xFFFFFFFEu, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        std::vector<uint8> bytes = saved;
        // Writes the counter low byte first: 0xFFFFFFFE becomes FE FF FF FF.
        for (int i = 0; i < 4; ++i) bytes[CounterAt + i] = static_cast<uint8>(c.counter >> (8 * i));
        IO::MemoryStream patched(std::move(bytes));
        Audio::Scene scene;
        scene.Serialize(patched);
        ASSERT_FALSE(patched.HasFailed());
        std::vector<uint32> ids;
        for (int i = 0; i < 3; ++i) ids.push_back(scene.PlayEffect(click, Audio::SoundTypeInterface, Time()));
        EXPECT_EQ(ids, c.ids);
        // Every sound is still found by its id, the old one too.
        EXPECT_EQ(scene.GetEffectSound(1), hum);
        for (uint32 id : ids) EXPECT_EQ(scene.GetEffectSound(id), click) << id;
        // Stopping the middle sound shows that ids on both sides of the wrap still lead to
        // separate effects.
        scene.StopEffect(ids[1]);
        EXPECT_FALSE(scene.IsEffectPlaying(ids[1]));
        EXPECT_TRUE(scene.IsEffectPlaying(ids[0]));
        EXPECT_TRUE(scene.IsEffectPlaying(ids[2]));
    }
}

TEST_F(AudioSceneTest, SoundResourcesAreCheckedWhenRead) {
    EXPECT_EQ(click->GetDuration(), Seconds(0.1));
    EXPECT_TRUE(hum->IsLooping());
    // 0.1 s at SampleRate samples a second is a tenth of SampleRate.
    EXPECT_EQ(static_cast<int32>(click->GetSamples().size()), Audio::SampleRate / 10);

    auto& factory = *Object::ExternalFactory::_singleton;
    factory.SetQuiet(true);
    // The message is a fragment that the factory's error has to contain, next to the path, so that
    // an author learns both the file and the cause.
    struct Case {
        const char* path;
        const char* message;
    } cases[] = {
        {"Audio/BadWaveform.rsc", "banjo"},
        {"Audio/BadDuration.rsc", "duration"},
        {"Audio/MissingField.rsc", "endFrequency"},
        {"Audio/BadNote.rsc", "H4:2"},
        {"Audio/NotesAndDuration.rsc", "leave its duration out"},
        {"Audio/LongBass.rsc", "bass lasts longer"},
    };
    // The factory reports a broken file once per run (a repeated test finds it quiet).
    static bool reported = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Cleared for each file so that the first error read below belongs to this one.
        factory.ClearErrors();
        EXPECT_EQ(factory.FindOrLoad(c.path), nullptr);
        // On a repeated run only the null result is checked, as there is no new report to read.
        if (reported) continue;
        ASSERT_FALSE(factory.GetErrors().empty());
        const std::string error = factory.GetErrors().front().str();
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    reported = true;
    // The factory is shared by the whole program, so later tests need it reporting again.
    factory.SetQuiet(false);
}

// The strength of one frequency in a stretch of samples (Goertzel), per sample.
double MelodyToneLevel(const std::vector<int16>& samples, double from, double to, double frequency) {
    const size_t first = size_t(from * Audio::SampleRate), last = size_t(to * Audio::SampleRate);
    // The filter's coefficient, twice the cosine of the angle the tone advances per sample. It
    // makes the loop below resonate at that one frequency.
    const double k = 2.0 * std::cos(2.0 * 3.14159265358979 * frequency / Audio::SampleRate);
    double s1 = 0.0, s2 = 0.0;
    for (size_t i = first; i < last && i < samples.size(); ++i) {
        const double s0 = samples[i] / 32768.0 + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    // Rounding can push the power a hair below zero, hence the max before the root. Dividing by
    // the length makes stretches of different lengths comparable: a steady sine of amplitude 1
    // gives about 0.5. The end must lie after the start, or the divisor is not a positive count.
    return std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - k * s1 * s2)) / double(last - first);
}

TEST_F(AudioSceneTest, AMelodyPlaysItsNotesInTurnAndLastsAsLongAsThey) {
    auto* tune = Object::Cast<Audio::SoundEffect>(Object::ExternalFactory::_singleton->FindOrLoad("Audio/Tune.rsc"));
    ASSERT_NE(tune, nullptr);
    EXPECT_EQ(tune->GetDuration(), Seconds(2.0));
    const std::vector<int16>& samples = tune->GetSamples();
    ASSERT_EQ(static_cast<int32>(samples.size()), Audio::SampleRate * 2);
    // Pitches in hertz, tuned to A4 at 440. A2 lies two octaves lower, so 440 / 4 = 110.
    const double a4 = 440.0, e5 = 659.255, cs5 = 554.365, a2 = 110.0;
    // Each stretch (inside its note, clear of the swell and fade) is led by its own note.
    struct Stretch {
        double from, to, note;
    } stretches[] = {{0.05, 0.4, a4}, {1.02, 1.2, e5}, {1.3, 1.9, cs5}};
    for (const Stretch& s : stretches) {
        SCOPED_TRACE(s.note);
        const double level = MelodyToneLevel(samples, s.from, s.to, s.note);
        // The floor keeps a nearly silent stretch from passing on the ratio alone. For a steady
        // sine, 0.02 means an amplitude of about 0.04.
        EXPECT_GT(level, 0.02);
        for (double other : {a4, e5, cs5})
            if (other != s.note) { EXPECT_LT(MelodyToneLevel(samples, s.from, s.to, other), level / 4); }
    }
    // The rest is silent; the bass comes in under the last note only.
    int32 loudest = 0;
    // From 0.55 s to 0.95 s, between the first two stretches. Silence must be exact here, with
    // every sample zero.
    for (size_t i = size_t(0.55 * Audio::SampleRate); i < size_t(0.95 * Audio::SampleRate); ++i)
        loudest = std::max(loudest, std::abs(int32(samples[i])));
    EXPECT_EQ(loudest, 0);
    // The limit is not zero because a finite stretch of A4 leaks a little into other frequencies.
    // It is a tenth of what the bass must reach under the last note.
    EXPECT_LT(MelodyToneLevel(samples, 0.05, 0.4, a2), 0.002);
    EXPECT_GT(MelodyToneLevel(samples, 1.3, 1.9, a2), 0.02);
}

}  // namespace
