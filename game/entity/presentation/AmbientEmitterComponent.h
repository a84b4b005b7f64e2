#pragma once
// A row of sound slots played as 3D emitters at the entity's sound position. Entities that want a
// sound already playing add their emitter to the running effect instead of starting it again.
#include "collection/Array.h"
#include "game/entity/Component.h"
#include "math/Vector3.h"
#include "object/ExternalPtr.h"

namespace Audio { class SoundEffect; }

class AmbientEmitterDescription : public Description {
    OBJECT_RESOURCE_TYPE(AmbientEmitterDescription)

    int32 GetFileVersion() const override { return 2; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    Collection::Array<Object::ExternalPtr<Audio::SoundEffect>> sounds;
    bool autoplay = true;
};

class AmbientEmitterComponent : public Component {
    OBJECT_TYPE(AmbientEmitterComponent)

    struct Slot {
        uint32 effectId = 0;
        float volume = 1.0f;
        Object::ExternalPtr<Audio::SoundEffect> sound;
    };

    AmbientEmitterComponent();

    void Persist(IO::Stream& stream) override;
    void OnAddToWorld() override;
    void OnRemoveFromWorld() override { StopAllSlots(); }
    // Sounds come back running with the audio scene: a retired emitter stops them, a loaded one
    // stops those of slots its description has dropped since.
    void Retire() override { StopAllSlots(); }
    void Rebuild() override { MatchDescription(); }

    void Move(const Math::Vector3& position);
    void StartSlot(int32 index);
    void StopSlot(int32 index);
    void SetSlot(int32 index, Audio::SoundEffect* sound, float volume);
    void SetSlotVolume(int32 index, float volume);
    void StartAllSlots();
    void StopAllSlots();

    Math::Vector3 position;
    Collection::Array<Slot> slots;

private:
    void MatchDescription();
};
