/*
 * Declares the emitter list held as a resource and the component that turns its entries into
 * particle systems. Those systems exist only after OnCreate or Rebuild has run; before that, calls
 * by index find no emitter and do nothing.
 */
#pragma once
// An entity's particle effects: one particle system per emitter of the description, placed at a
// model node, a named point, the footprint's centre or the origin, faded in and out per emitter.
#include "collection/Array.h"
#include "game/entity/Component.h"
#include "object/ExternalPtr.h"
#include "system/String.h"
#include "system/Time.h"

namespace Graphics { class Particle; class ParticleInstance; }
namespace Pathfinding { class PointList; }

struct ParticleEmitterEntry {
    Object::ExternalPtr<Graphics::Particle> particle;
    // Looked up in the point list if there is one, else among the mesh's nodes.
    System::String node;
    // Takes effect only with a model on the entity and a node or point that was found.
    bool follow = false;
    bool startOnAdd = true;
    bool eventDriven = true;
    bool ignoreModel = false;
    System::Time warmUp;
    // One second by default; zero makes the fade instant.
    System::Time fadeTime = System::Time::FromTicks(System::Time::TicksPerSecond);
    void Serialize(IO::Serializer& s, const char* label = nullptr);
};

class ParticleDescription : public Description {
    OBJECT_RESOURCE_TYPE(ParticleDescription)

    int32 GetFileVersion() const override { return 7; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    Object::ExternalPtr<Pathfinding::PointList> pointList;
    Collection::Array<ParticleEmitterEntry> emitters;
};

class ParticleComponent : public Component {
    OBJECT_TYPE(ParticleComponent)

    struct Emitter {
        Graphics::ParticleInstance* system = nullptr;   // owned
        // -1 while the system is outside the scene.
        int32 sceneId = -1;
        int32 node = -1;
        // Opacity change per second: positive fades in, negative fades out, 0 holds.
        float fadeRate = 0;
    };

    ParticleComponent();
    ~ParticleComponent() override;

    void Persist(IO::Stream& stream) override;
    void OnCreate() override;
    void OnAddToWorld() override;
    void OnRemoveFromWorld() override;
    void Update(const System::Time& step) override;
    void Rebuild() override;
    void OnEvent(int32 code) override;

    void StartEmitter(int32 index);
    // Fades the emitter out; returns its fade time in seconds.
    float StopEmitter(int32 index);
    void StopAllEmitters();
    void StartAllEmitters();

    int32 GetEmitterCount() const { return emitters.GetCount(); }
    // The component keeps ownership, and Rebuild deletes the systems, so do not hold the pointer
    // across a load.
    Graphics::ParticleInstance* GetSystem(int32 index) const {
        return index >= 0 && index < emitters.GetCount() ? emitters[index].system : nullptr;
    }

    // One byte per emitter: 1 from Attach until Detach, so an emitter still fading out counts as
    // running.
    Collection::Array<uint8> running;
    Collection::Array<Emitter> emitters;

private:
    const ParticleDescription* Desc() const { return GetDescriptionAs<ParticleDescription>(); }
    const ParticleEmitterEntry* Entry(int32 index) const;
    float FadeRate(int32 index) const;
    void InitialiseEmitters();
    void DestroySystems();
    // Resets the scene id, so call it only for a system that is out of the scene.
    void Place(int32 index);
    void Attach(int32 index);
    void Detach(int32 index);
};
