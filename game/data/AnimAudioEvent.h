#pragma once
// The sound an animation plays at a marked frame (a footstep, an axe on wood).
//
//   AnimAudioEvent chop {
//       sound = ref "Audio/Work/Chop.rsc"
//       chance = 0.5      # 0 .. 1: how often the sound plays when the frame is reached
//   }
//
// Animation sounds are presentation: the chance is drawn from the game's presentation
// generator (AnimAudioEventHost), never from the simulation's. Outside a running game (the
// menu backdrop) no host is installed and the event does nothing.
#include "graphics/AnimationEvent.h"
#include "object/ExternalPtr.h"

namespace Audio {
class Scene;
class SoundEffect;
}  // namespace Audio
namespace System { class Random; }

// What an animation sound needs of the running game.
class AnimAudioEventHost {
public:
    virtual ~AnimAudioEventHost() = default;
    static AnimAudioEventHost* GetCurrent() { return s_current; }
    static void SetCurrent(AnimAudioEventHost* host) { s_current = host; }

    virtual Audio::Scene* GetAudioScene() = 0;
    // The generator of presentation effects.
    virtual System::Random& GetPresentationRandom() = 0;

private:
    static inline AnimAudioEventHost* s_current = nullptr;
};

class AnimAudioEvent : public Graphics::AnimationEvent {
    OBJECT_RESOURCE_TYPE(AnimAudioEvent)

    static constexpr int32 FileVersion = 2;

    AnimAudioEvent() = default;
    ~AnimAudioEvent() override = default;

    int32 GetFileVersion() const override { return FileVersion; }
    bool Serialize(IO::Stream& stream) override;
    void Trigger(const Math::Transform& transform) override;
    // The same with an explicit host (null: nothing plays); returns whether a sound started.
    bool TriggerWith(AnimAudioEventHost* host, const Math::Transform& transform);

    Audio::SoundEffect* GetSound() const { return m_sound; }
    float GetChance() const { return m_chance; }

private:
    Object::ExternalPtr<Audio::SoundEffect> m_sound;
    float m_chance = 1.0f;
};
