/*
 * Plays an animation's sound at the place of the given transform, subject to chance. Trigger
 * passes the installed host to TriggerWith, which takes both the audio scene and the random
 * generator from it.
 */
#include "game/data/AnimAudioEvent.h"

#include "audio/Scene.h"
#include "audio/SoundEffect.h"
#include "game/data/DataLimits.h"
#include "game/data/ResourceField.h"
#include "system/Random.h"

OBJECT_REGISTER(AnimAudioEvent, "Graphics::AnimationEvent");

bool AnimAudioEvent::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, DataLimits::ResourceFieldsVersion);
    m_sound.Serialize(s, "sound");
    s.Serialize(m_chance, "chance");
    DataField::Check(s, m_chance >= 0.0f && m_chance <= 1.0f, "chance",
                     System::String::Format("%g is not between 0 and 1", m_chance));
    return !s.HasFailed();
}

void AnimAudioEvent::Trigger(const Math::Transform& transform) { TriggerWith(AnimAudioEventHost::GetCurrent(), transform); }

bool AnimAudioEvent::TriggerWith(AnimAudioEventHost* host, const Math::Transform& transform) {
    if (!host) return false;
    Audio::Scene* scene = host->GetAudioScene();
    if (!scene) return false;
    // Drawn before the sound is checked, so the generator advances even for an event without a
    // sound, but not when host or scene is missing.
    const float r = host->GetPresentationRandom().RandFloat();
    if (r > m_chance || !m_sound) return false;
    scene->PlayEffect3D(m_sound, DataLimits::AnimationSoundType, System::Time(), transform.GetTranslation());
    return true;
}
