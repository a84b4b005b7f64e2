/*
 * Polls the host's audio scene and, when the player's effect has ended, collects the tracks that
 * suit the month and mood and starts one of them. The effect id tells whether music is still
 * running; the last sound keeps the choice from repeating. Saving stores the generator and that
 * last sound, and loading ties the player to whatever music the restored scene already plays.
 */
#include "game/session/MusicPlayer.h"

#include "audio/Scene.h"
#include "audio/SoundEffect.h"
#include "collection/Array.h"
#include "game/data/DataLimits.h"
#include "game/data/MusicList.h"
#include "game/session/SessionLimits.h"
#include "io/Serializer.h"
#include "object/ExternalPtr.h"

MusicPlayer::MusicPlayer(const MusicList* list, MusicPlayerHost* host, uint64 seed)
    : m_list(list), m_host(host), m_random(seed) {}

int32 MusicPlayer::AvoidRepeat(int32 pick, int32 count, int32 lastIndex) {
    if (count <= 1) return 0;
    if (pick == lastIndex) ++pick;
    return pick >= count ? 0 : pick;
}

// Both averages are scaled to their maximum and weighted equally. Two citizens with health sum 100
// and happiness sum 50, both maxima 100, give (0.5 + 0.25) * 0.5 = 0.375.
float MusicPlayer::ComputeMood(int32 citizens, float healthSum, float happinessSum, float maxHealth,
                               float maxHappiness) {
    if (citizens <= 0 || maxHealth <= 0.0f || maxHappiness <= 0.0f) return 0.0f;
    const float n = static_cast<float>(citizens);
    return (healthSum / n / maxHealth + happinessSum / n / maxHappiness) * 0.5f;
}

void MusicPlayer::Update() {
    if (!m_host || !m_list) return;
    Audio::Scene* scene = m_host->GetAudioScene();
    if (!scene) return;
    if (m_playing != NoEffect && scene->IsEffectPlaying(m_playing)) return;

    const float mood = m_host->GetMood();
    const int32 month = m_host->GetMonth();
    // Small fixed list: the candidates fit on the stack.
    const Audio::SoundEffect* candidates[DataLimits::MaxMusicTracks];
    int32 count = 0;
    for (int32 i = 0; i < m_list->GetCount() && count < DataLimits::MaxMusicTracks; ++i) {
        const MusicTrack& track = m_list->Get(i);
        if (!track.sound || !track.Matches(month, mood)) continue;
        candidates[count++] = track.sound;
    }
    if (count == 0) return;
    int32 k = 0;
    // A single candidate is played without drawing a number, even if it repeats, so the generator
    // does not advance.
    if (count >= 2) {
        k = m_random.Rand(count);
        // k is passed as its own last index, so the call steps on by one: of 3 candidates, 2
        // becomes 3 and wraps to 0.
        if (candidates[k] == m_lastSound) k = AvoidRepeat(k, count, k);
    }
    m_playing = scene->PlayEffect(candidates[k], DataLimits::MusicSoundType, System::Time());
    m_lastSound = candidates[k];
}

bool MusicPlayer::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, SessionLimits::MusicPlayerVersion);
    // Works on copies, so a failed read leaves the player as it was.
    System::Random random = m_random;
    Audio::SoundEffect* last = const_cast<Audio::SoundEffect*>(m_lastSound);
    if (s.IsReading()) last = nullptr;
    random.Serialize(s, "random");
    Object::ExternalPtr<Audio::SoundEffect>::Serialize(s, last, "lastSound");
    if (!s.IsReading() || s.IsDependencyPass()) return !s.HasFailed();
    if (s.HasFailed()) return false;
    m_random = random;
    AdoptPlaying();
    // Must follow AdoptPlaying, which sets the last sound from the running effect; the saved one
    // takes precedence.
    m_lastSound = last;
    return true;
}

void MusicPlayer::AdoptPlaying() {
    Audio::Scene* scene = m_host ? m_host->GetAudioScene() : nullptr;
    const uint32 id = scene ? scene->FindEffectOfType(DataLimits::MusicSoundType) : Audio::NoEffect;
    m_playing = id == Audio::NoEffect ? NoEffect : id;
    if (m_playing != NoEffect) m_lastSound = scene->GetEffectSound(id);
}
