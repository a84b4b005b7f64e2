// The music player: tracks by month and mood, no direct repeats, its own generator.
#include <gtest/gtest.h>

#include "audio/Scene.h"
#include "audio/SoundEffect.h"
#include "game/data/MusicList.h"
#include "game/session/MusicPlayer.h"
#include "io/MemoryStream.h"

namespace {

// Drives a MusicPlayer with a hand-set month and mood and a real audio scene, and checks which
// track it picks. On Update the player starts a fitting track in its host's scene and leaves it
// alone while it plays. Tests therefore call Finish, which advances that scene, before the Update
// that should pick again. Saving takes both the scene and the player, since the player's effect
// number refers to an effect in the scene.
struct Host : MusicPlayerHost {
    Audio::Scene scene;
    int32 month = 0;
    float mood = 0.0f;
    Audio::Scene* GetAudioScene() override { return &scene; }
    int32 GetMonth() override { return month; }
    float GetMood() override { return mood; }
};

struct MusicPlayerTest : ::testing::Test {
    MusicPlayerTest() {
        for (auto* sound : {&a, &b, &c}) sound->Set(Audio::SoundEffect::WaveSine, 440.0f, 1.0f, false);
    }
    MusicTrack Track(Audio::SoundEffect* sound, float low, float high, int32 first, int32 last) {
        MusicTrack t;
        t.sound = sound;
        t.lowestMood = low;
        t.highestMood = high;
        t.firstMonth = first;
        t.lastMonth = last;
        return t;
    }
    // Lets the playing track run out.
    void Finish() {
        // Only host.scene moves on; a second host's scene has to be advanced separately.
        host.scene.Update(System::Time::FromSeconds(2.0));
    }
    Audio::SoundEffect a, b, c;
    Host host;
};

}  // namespace

TEST_F(MusicPlayerTest, AvoidRepeatMovesOnAndWraps) {
    // The arguments read as the drawn index, the number of candidates and the last index. A draw
    // equal to the last moves up by one and wraps: 1 of 2 after 1 gives 0, while 1 of 3 after 2
    // stays 1.
    EXPECT_EQ(MusicPlayer::AvoidRepeat(0, 1, 0), 0);   // one candidate plays again
    EXPECT_EQ(MusicPlayer::AvoidRepeat(0, 2, 0), 1);
    EXPECT_EQ(MusicPlayer::AvoidRepeat(1, 2, 1), 0);
    EXPECT_EQ(MusicPlayer::AvoidRepeat(1, 3, 2), 1);
    EXPECT_FLOAT_EQ(MusicPlayer::ComputeMood(0, 0.0f, 0.0f, 10.0f, 10.0f), 0.0f);
    EXPECT_FLOAT_EQ(MusicPlayer::ComputeMood(2, 10.0f, 20.0f, 10.0f, 10.0f), 0.75f);
    // With the fourth argument at 0 the mood is 0, though the same other values gave 0.75 just
    // above.
    EXPECT_FLOAT_EQ(MusicPlayer::ComputeMood(2, 10.0f, 20.0f, 0.0f, 10.0f), 0.0f);
}

TEST_F(MusicPlayerTest, PicksOnlyFittingTracksAndNeverRepeatsWhenAnotherFits) {
    MusicList list;
    list.Add(Track(&a, 0.0f, 0.5f, 0, 11));
    list.Add(Track(&b, 0.5f, 1.0f, 0, 11));
    list.Add(Track(&c, 0.0f, 1.0f, 8, 3));   // first month after the last: never plays
    MusicPlayer player(&list, &host, 5);

    // At 0.2 only the first track fits, as the second starts at 0.5 and month 0 lies before the
    // third's first month, 8.
    host.mood = 0.2f;
    player.Update();
    EXPECT_EQ(player.GetLastSound(), &a);
    const uint32 playing = player.GetPlayingEffect();
    player.Update();   // still playing: nothing new
    EXPECT_EQ(player.GetPlayingEffect(), playing);

    // Mood exactly on a shared bound: both fit, and the last one never comes twice in a row.
    host.mood = 0.5f;
    // With two tracks fitting, no repeat means strict alternation: a was the last one played, so
    // the rounds go b, a, b, a.
    const Audio::SoundEffect* last = player.GetLastSound();
    for (int i = 0; i < 20; ++i) {
        Finish();
        player.Update();
        ASSERT_NE(player.GetLastSound(), last) << i;
        ASSERT_NE(player.GetLastSound(), &c);
        last = player.GetLastSound();
    }

    // Nothing fits: silence, tried again next frame.
    host.mood = 2.0f;
    Finish();
    // The player keeps the number of the ended effect, so an unchanged number shows only that
    // nothing new started; the scene has to confirm the silence.
    const uint32 before = player.GetPlayingEffect();
    player.Update();
    EXPECT_EQ(player.GetPlayingEffect(), before);
    EXPECT_FALSE(host.scene.IsEffectPlaying(before));
}

TEST_F(MusicPlayerTest, WithoutListOrHostNothingHappens) {
    MusicPlayer noList(nullptr, &host, 1);
    noList.Update();
    EXPECT_EQ(noList.GetPlayingEffect(), MusicPlayer::NoEffect);
    MusicList list;
    list.Add(Track(&a, 0.0f, 1.0f, 0, 11));
    MusicPlayer noHost(&list, nullptr, 1);
    noHost.Update();
    EXPECT_EQ(noHost.GetPlayingEffect(), MusicPlayer::NoEffect);
}

TEST_F(MusicPlayerTest, ARestoredPlayerKeepsTheTrackAndPicksAsTheSavedOneWould) {
    MusicList list;
    for (auto* sound : {&a, &b, &c}) list.Add(Track(sound, 0.0f, 1.0f, 0, 11));
    MusicPlayer player(&list, &host, 5);
    player.Update();
    IO::MemoryStream sceneBytes, playerBytes;
    ASSERT_TRUE(host.scene.Serialize(sceneBytes));
    ASSERT_TRUE(player.Serialize(playerBytes));

    Host other;
    // The same Serialize call that wrote these streams reads them back after Reset.
    sceneBytes.Reset();
    playerBytes.Reset();
    ASSERT_TRUE(other.scene.Serialize(sceneBytes));
    // Built with 99 where the saved player had 5, so equal picks later have to come from the
    // restored state.
    MusicPlayer restored(&list, &other, 99);
    ASSERT_TRUE(restored.Serialize(playerBytes)) << playerBytes.GetError().c_str();
    restored.Update();
    EXPECT_EQ(other.scene.GetEffectCount(), 1) << "the saved track goes on alone";
    EXPECT_EQ(restored.GetPlayingEffect(), player.GetPlayingEffect());

    for (int i = 0; i < 10; ++i) {
        Finish();
        other.scene.Update(System::Time::FromSeconds(2.0));
        player.Update();
        restored.Update();
        ASSERT_EQ(restored.GetLastSound(), player.GetLastSound()) << i;
    }

    // A damaged block keeps the player as it was.
    std::vector<uint8> bytes = playerBytes.GetBytes();
    // Two bytes short, so the block ends before the player has read all it wrote; the failed load
    // must leave the last sound unchanged.
    bytes.resize(bytes.size() - 2);
    IO::MemoryStream damaged(std::move(bytes));
    const Audio::SoundEffect* last = restored.GetLastSound();
    EXPECT_FALSE(restored.Serialize(damaged));
    EXPECT_EQ(restored.GetLastSound(), last);
}
