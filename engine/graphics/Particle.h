#pragma once
// Particle effects. A Particle resource describes an effect and makes the drawable instance
// that plays it (CreateInstance). ParticleInstance keeps the particle records, the emission
// accumulator, the elapsed time and the bounds; subclasses move the particles. A
// ParticleSystemInstance is what owners put in the scene: it holds the instance its
// particle made, and its opacity is the effect's fade level.
//
//     EmitterParticle { material = ref "Material/Smoke.rsc" capacity = 64
//                       rate = 8 lifetime = 3 lifetimeSpread = 0.5 speed = 1.5 spread = 15
//                       gravity = 0.2 sizeStart = 0.3 sizeEnd = 1.2
//                       colourStart = 0xC0A0A0A0 colourEnd = 0x00808080 }
#include <cstddef>
#include <memory>
#include <vector>

#include "graphics/Geometry.h"
#include "math/Vector3.h"
#include "math/Vector4.h"
#include "object/External.h"
#include "object/ExternalPtr.h"
#include "system/Color.h"
#include "system/Random.h"
#include "system/Time.h"

namespace Graphics {

class MaterialInstance;
class ParticleInstance;

// One particle, 112 bytes, the layout particle drawing reads.
struct alignas(16) ParticleRecord {
    System::Time lifetime;
    System::Time age;
    Math::Vector3 position;
    Math::Vector3 previousPosition;
    Math::Vector4 colour;           // r, g, b, 0
    Math::Vector4 previousColour;
    float alpha = 0;
    float previousAlpha = 0;
    float angle = 0;                // degrees
    float previousAngle = 0;
    float size = 0;
    float previousSize = 0;
    uint8 spare[8] = {};
};
static_assert(sizeof(ParticleRecord) == 112, "particle drawing reads 112-byte records");
static_assert(offsetof(ParticleRecord, position) == 16 && offsetof(ParticleRecord, colour) == 48 &&
                  offsetof(ParticleRecord, alpha) == 80 && offsetof(ParticleRecord, angle) == 88 &&
                  offsetof(ParticleRecord, size) == 96,
              "particle effects written elsewhere rely on these offsets");

class Particle : public Object::External {
    OBJECT_TYPE(Particle)

    // The base format's version; subclasses report it with their own bits added.
    static constexpr int32 BaseFileVersion = 2;
    int32 GetFileVersion() const override { return BaseFileVersion; }
    // The base fields, in their own block: the material and the most particles alive at
    // once. Subclasses call it first, then open their own block for their fields.
    bool Serialize(IO::Stream& stream) override;

    // A new drawable instance for this effect (owned by the caller).
    virtual ParticleInstance* CreateInstance() const = 0;

    const MaterialInstance* GetMaterial() const { return m_material; }
    int32 GetCapacity() const { return m_capacity; }
    void SetCapacity(int32 capacity);
    void SetMaterial(const MaterialInstance* material) { m_material = const_cast<MaterialInstance*>(material); }

private:
    Object::ExternalPtr<MaterialInstance> m_material;
    int32 m_capacity = 64;
};

class ParticleInstance : public Geometry {
public:
    ParticleInstance();
    ~ParticleInstance() override;

    // Advanced once per simulation step; particle effects draw it as their animation frame.
    static uint32 _frameIndex;
    // The generator every particle effect draws from (presentation only, never the game's).
    static System::Random& GetRandom();

    // The effect this instance plays: sizes the particle array to its capacity and starts
    // empty.
    virtual void SetParticle(const Particle* particle);
    const Particle* GetParticle() const { return m_particle; }

    // Geometry's per-step slot; runs UpdateParticles.
    void Update(System::Time dt) override;
    // The step: the base answers false when there is no effect to play (subclasses stop
    // then), true otherwise; subclasses emit, move and retire particles after calling it.
    virtual bool UpdateParticles(System::Time dt);
    // Game time that passed while nobody looked: it is played when a frame next draws the
    // effect in view, so effects off screen or in a game with no window cost nothing.
    void Defer(System::Time dt);
    System::Time GetDeferred() const { return m_deferred; }
    // Plays the deferred time now, in bounded steps.
    void CatchUp();

    void AddDrawItems(Scene& scene, Renderer& renderer) override;
    void Draw(Video::Context& context, const Camera& camera, const MaterialInstance* material,
              float interpolation, int32 itemId, int32 value, int32 extra) override;
    Math::Transform GetInstanceTransform(float interpolation) const override;

    // The particle state subclasses work on.
    ParticleRecord* GetParticles() { return m_particles.data(); }
    const ParticleRecord* GetParticles() const { return m_particles.data(); }
    int32 GetCapacity() const { return static_cast<int32>(m_particles.size()); }
    int32 GetLiveCount() const { return m_liveCount; }
    // A new particle at the end (zeroed), or null when the array is full.
    ParticleRecord* AddParticle();
    // Removes every particle whose age has reached its lifetime, keeping the others' order.
    void RemoveDead();
    System::Time& Accumulator() { return m_accumulator; }
    System::Time& Elapsed() { return m_elapsed; }
    // The bounds box subclasses grow while they move particles (copied to the geometry's
    // bounds by CommitBounds).
    Volume::Box& WorkBounds() { return m_workBounds; }
    void CommitBounds() { SetBounds(m_workBounds); }

protected:
    std::vector<ParticleRecord> m_particles;
    int32 m_liveCount = 0;
    System::Time m_accumulator;
    System::Time m_elapsed;
    Volume::Box m_workBounds;

private:
    const Particle* m_particle = nullptr;
    System::Time m_deferred;
};

// The ordinary emitter: particles rise from the origin in a cone, slow under gravity, grow
// and fade from the start colour to the end colour over their life.
class EmitterParticle : public Particle {
    OBJECT_RESOURCE_TYPE(EmitterParticle)

    int32 GetFileVersion() const override { return BaseFileVersion | 0x100; }
    bool Serialize(IO::Stream& stream) override;
    ParticleInstance* CreateInstance() const override;

    float rate = 4;              // particles per second
    float lifetime = 2;          // seconds
    float lifetimeSpread = 0;    // seconds either way
    float speed = 1;             // units per second, along the cone
    float spread = 20;           // cone half angle, degrees
    float gravity = 0;           // upward acceleration (negative falls)
    float sizeStart = 0.2f;
    float sizeEnd = 0.6f;
    System::Color colourStart{0xFFFFFFFFu};
    System::Color colourEnd{0x00FFFFFFu};
};

class EmitterInstance : public ParticleInstance {
public:
    void SetParticle(const Particle* particle) override;
    bool UpdateParticles(System::Time dt) override;

private:
    std::vector<Math::Vector3> m_velocities;
};

// What owners put in the scene: the instance its particle made, placed and faded as a whole.
class ParticleSystemInstance : public Geometry {
public:
    ParticleSystemInstance();
    ~ParticleSystemInstance() override;

    // Makes the effect's instance (replacing any earlier one); null plays nothing.
    void SetParticle(const Particle* particle);
    const Particle* GetParticle() const { return m_particle; }
    ParticleInstance* GetInstance() const { return m_instance.get(); }

    // The fade level, 0 to 1 (the geometry's opacity).
    float GetFadeLevel() const { return GetOpacity(); }

    void Update(System::Time dt) override;
    void AddDrawItems(Scene& scene, Renderer& renderer) override;
    void Draw(Video::Context& context, const Camera& camera, const MaterialInstance* material,
              float interpolation, int32 itemId, int32 value, int32 extra) override;
    void Clean() override;

private:
    const Particle* m_particle = nullptr;
    std::unique_ptr<ParticleInstance> m_instance;
};

}  // namespace Graphics
