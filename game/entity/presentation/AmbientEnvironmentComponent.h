#pragma once
// Turns a square of map cells into a landscape sound: the dominant entry of the description over the
// area feeds its warm and cold sounds into slots 0 and 1 of the entity's ambient emitter,
// cross-faded by the temperature.
#include "collection/Array.h"
#include "game/entity/Component.h"
#include "math/Vector3.h"
#include "object/ExternalPtr.h"

namespace Audio { class SoundEffect; }
class ComponentDescription;

struct AmbientEnvironmentEntry {
    uint32 mask = 0;   // bit t for cell type t
    Object::ExternalPtr<ComponentDescription> templ;   // none: any object
    Object::ExternalPtr<Audio::SoundEffect> warmSound;
    Object::ExternalPtr<Audio::SoundEffect> coldSound;
    int32 weight = 1;
    void Serialize(IO::Serializer& s, const char* label = nullptr);
};

class AmbientEnvironmentDescription : public Description {
    OBJECT_RESOURCE_TYPE(AmbientEnvironmentDescription)

    int32 GetFileVersion() const override { return 2; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    Collection::Array<AmbientEnvironmentEntry> entries;
    float coldTemperature = 32.0f;
    float warmTemperature = 45.0f;
};

class AmbientEnvironmentComponent : public Component {
    OBJECT_TYPE(AmbientEnvironmentComponent)

    AmbientEnvironmentComponent();

    void Persist(IO::Stream& stream) override;
    void SlowUpdate(const System::Time& elapsed) override;

    void SetArea(int32 x, int32 y, int32 width, int32 height);
    void UpdateSound();
    // The entry that dominates the area now (-1 without entries).
    int32 FindDominantEntry() const;

    int32 x = 0, y = 0, width = 0, height = 0;
    Math::Vector3 position;
};
