#pragma once
// The game's background music: whenever no track plays, starts one that fits the month and the
// town's mood, never the same twice in a row when another fits.
//
// Music is presentation: the player draws from its own generator, never from the simulation's,
// so a game plays out the same with or without sound. The generator and the last track are saved
// so that a loaded game picks the tracks the unbroken one would.
#include "system/Random.h"
#include "system/Types.h"

namespace IO { class Stream; }

namespace Audio {
class Scene;
class SoundEffect;
}  // namespace Audio
class MusicList;

// What the player reads of the running game.
class MusicPlayerHost {
public:
    virtual ~MusicPlayerHost() = default;
    virtual Audio::Scene* GetAudioScene() = 0;
    // The calendar month, 0..11.
    virtual int32 GetMonth() = 0;
    // The citizens' mood, 0..1 (MusicPlayer::ComputeMood).
    virtual float GetMood() = 0;
};

class MusicPlayer {
public:
    static constexpr uint32 NoEffect = 0xFFFFFFFF;
    // Path of the game's track list.
    static constexpr const char* TrackListPath = "Game/MusicTracks.rsc";

    // A null list plays nothing.
    MusicPlayer(const MusicList* list, MusicPlayerHost* host, uint64 seed);

    // Once a frame, paused or not.
    void Update();

    // Index into the candidates for a pick of k among count, given which one is the last sound:
    // a repeat moves on to the next, wrapping to the first.
    static int32 AvoidRepeat(int32 pick, int32 count, int32 lastIndex);
    // (H / n / maximum health + P / n / maximum happiness) x 0.5 in single precision; 0 without
    // citizens or maxima.
    static float ComputeMood(int32 citizens, float healthSum, float happinessSum, float maxHealth,
                             float maxHappiness);

    // Saves the generator and the last track. A restore takes the track that plays in the host's
    // scene (restored before) as its own, so no second one starts; false when the block could
    // not be read (nothing of it is kept).
    bool Serialize(IO::Stream& stream);
    // Takes the music playing in the host's scene as the player's track (a save without the
    // player's block).
    void AdoptPlaying();

    uint32 GetPlayingEffect() const { return m_playing; }
    const Audio::SoundEffect* GetLastSound() const { return m_lastSound; }

private:
    uint32 m_playing = NoEffect;
    const MusicList* m_list;
    const Audio::SoundEffect* m_lastSound = nullptr;
    MusicPlayerHost* m_host;
    System::Random m_random;
};
