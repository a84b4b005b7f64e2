#pragma once
// The audio scene: which effects play, on which channel, since when, and - for 3D effects - the
// emitters that place them in the world. An emitter is named by its effect's id and its
// position; several entities that want the same looping sound share one effect and add emitters
// to it. The scene keeps this bookkeeping itself (so it is saved and restored with a game, ids
// and all) and tells the backend which voices to play and how loud.
#include <vector>

#include "audio/AudioLimits.h"
#include "math/Vector3.h"
#include "system/Random.h"
#include "system/Time.h"
#include "system/Types.h"

namespace IO { class Stream; }

namespace Audio {

class SoundEffect;

class Scene {
public:
    Scene();
    // A scene that plays beside another (the interface's own, under a game's) names its backend
    // voices with this bit flipped, so that the two never stop or change each other's voices.
    explicit Scene(uint32 voiceBit);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // A 2D sound (interface, music). time: where to start, into the sound. Returns its id, or 0
    // for a null effect.
    uint32 PlayEffect(const SoundEffect* effect, int32 type, System::Time time);
    // A 2D sound that is no part of the saved scene: Serialize leaves it out, and it takes
    // neither an id of the saved ones nor a pitch from the scene's generator, so a game plays on
    // and saves the same with or without it (a notice of what the player earned).
    uint32 PlayUnsavedEffect(const SoundEffect* effect, int32 type, System::Time time);
    // A sound at a point in the world. Emitters added to it replace the point as its sources.
    uint32 PlayEffect3D(const SoundEffect* effect, int32 type, System::Time time, const Math::Vector3& position);
    // The first playing 3D effect of that sound, 0 when none.
    uint32 FindEffect3D(const SoundEffect* effect) const;
    // The first playing effect of that sound type, 0 when none.
    uint32 FindEffectOfType(int32 type) const;
    bool IsEffectPlaying(uint32 id) const;
    void StopEffect(uint32 id);
    void StopEffect3D(uint32 id) { StopEffect(id); }
    void StopAll();

    // Emitters of a 3D effect. Moves, volume changes and removals find the emitter by its exact
    // position; an unknown effect or position changes nothing.
    void AddEmitter(uint32 id, const Math::Vector3& position, float volume);
    void MoveEmitter(uint32 id, const Math::Vector3& from, const Math::Vector3& to);
    void SetEmitterVolume(uint32 id, const Math::Vector3& position, float volume);
    void RemoveEmitter(uint32 id, const Math::Vector3& position);
    int32 GetEmitterCount(uint32 id) const;

    // Channels are the sound types (AudioLimits.h). A paused channel's effects keep their place.
    void Pause(int32 channel, bool paused);
    bool IsPaused(int32 channel) const;
    // True when channel 2, the one a loop pauses when the window goes to the background, is paused.
    bool IsPaused() const { return IsPaused(SoundTypeMusic); }

    // Advances the effects by dt (paused channels stand still), ends one-shots that have run
    // out, and sets every voice's volume and pan from the listener. scaledTime and random are
    // the caller's game time and game generator; the scene takes neither (its sounds follow the
    // real frame time and its own generator, so sound never changes a game's outcome).
    void Update(System::Time dt, System::Time scaledTime, System::Random& random, const Math::Vector3& listener,
                float listenerDistance);
    // The same with the listener unchanged (menus, tests).
    void Update(System::Time dt);
    // The listener's right-hand direction in the world (the camera's right): 3D sounds pan
    // toward the side they lie on. Normalised here; a zero vector keeps the last one.
    void SetListenerRight(const Math::Vector3& right);

    // Saves or restores every effect with its id, place in the sound, emitters and channel, the
    // paused channels and the next id; unsaved effects are left out. Restoring replaces what
    // plays now; false when the block could not be read (nothing of it is kept).
    bool Serialize(IO::Stream& stream);

    int32 GetEffectCount() const { return static_cast<int32>(m_effects.size()); }
    const SoundEffect* GetEffectSound(uint32 id) const;
    System::Time GetEffectTime(uint32 id) const;
    // Volume and pan last given to the backend, for tests and debug displays.
    float GetEffectVolume(uint32 id) const;
    float GetEffectPan(uint32 id) const;

private:
    struct Emitter {
        Math::Vector3 position;
        float volume = 1.0f;
    };
    struct Effect {
        uint32 id = 0;
        int32 type = 0;
        const SoundEffect* sound = nullptr;
        bool is3D = false;
        bool saved = true;
        bool voiceStarted = false;
        float pitch = 1.0f;
        System::Time time;   // into the sound
        Math::Vector3 position;
        std::vector<Emitter> emitters;
        float volume = 0.0f;
        float pan = 0.0f;
    };

    uint32 Start(const SoundEffect* effect, int32 type, System::Time time, bool is3D, const Math::Vector3& position,
                 bool saved = true);
    Effect* Find(uint32 id);
    const Effect* Find(uint32 id) const;
    void StopVoice(Effect& effect);
    void Mix(Effect& effect);
    static int32 Channel(int32 type);

    uint32 Voice(uint32 id) const { return id ^ m_voiceBit; }

    std::vector<Effect> m_effects;   // in id order
    uint32 m_nextId = 1;
    uint32 m_nextUnsavedId = FirstUnsavedEffect;
    bool m_paused[ChannelCount] = {};
    Math::Vector3 m_listener;
    Math::Vector3 m_listenerRight{1, 0, 0};
    float m_listenerDistance = 0.0f;
    System::Random m_random;
    uint32 m_voiceBit = 0;
};

}  // namespace Audio
