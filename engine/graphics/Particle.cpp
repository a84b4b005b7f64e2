/*
 * Simulates particle systems on the CPU and draws them as camera-facing quads. A Particle holds
 * the shared description, and a ParticleInstance holds the records, the live ones packed at the
 * front of an array that SetParticle sizes, so SetParticle has to come before any stepping. A step
 * spawns, moves and retires particles and gathers their bounds, which AddDrawItems then tests
 * against the view before queuing a draw. Time given to Defer is only banked, and AddDrawItems
 * plays it back through CatchUp once the system might be seen. ParticleSystemInstance wraps
 * whichever instance its description creates and passes its own transform and opacity down.
 */
#include "graphics/Particle.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "graphics/Camera.h"
#include "graphics/GraphicsLimits.h"
#include "graphics/Material.h"
#include "graphics/Renderer.h"
#include "graphics/ResourceText.h"
#include "io/Serializer.h"
#include "math/Scalar.h"
#include "video/Backend.h"
#include "video/Context.h"

OBJECT_REGISTER_ABSTRACT(Graphics::Particle, "Object::External");
OBJECT_REGISTER(Graphics::EmitterParticle, "Graphics::Particle");

namespace Graphics {

uint32 ParticleInstance::_frameIndex = 0;

// One generator serves all callers and starts from a fixed seed, so the numbers a system draws
// depend on the order in which systems are stepped.
System::Random& ParticleInstance::GetRandom() {
    static System::Random random(0x5EED0F5A4Cull);
    return random;
}

// Out-of-range values are clamped here, whereas Serialize rejects them. Instances size their
// arrays from the capacity in SetParticle, so set it before then.
void Particle::SetCapacity(int32 capacity) {
    m_capacity = std::clamp(capacity, 0, Limits::MaxParticles);
}

bool Particle::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, GetFileVersion());
    m_material.Serialize(s, "material");
    s.Serialize(m_capacity, "capacity");
    // Checked only when reading, and only if nothing has failed yet, so an earlier error is not
    // followed by a second one about a value that was never read.
    if (s.IsReading() && !s.HasFailed() && (m_capacity < 0 || m_capacity > Limits::MaxParticles))
        FailField(s, "capacity", System::String::Format("capacity must be 0 to %i", Limits::MaxParticles));
    return !s.HasFailed();
}

// ---------------------------------------------------------------------------------------

ParticleInstance::ParticleInstance() { SetFlags(1); }
ParticleInstance::~ParticleInstance() = default;

// Starts over: all records are reset and any owed time is dropped. A null particle leaves an empty
// array, which UpdateParticles treats as nothing to do.
void ParticleInstance::SetParticle(const Particle* particle) {
    m_particle = particle;
    m_particles.assign(size_t(particle ? particle->GetCapacity() : 0), ParticleRecord());
    m_liveCount = 0;
    m_accumulator = m_elapsed = m_deferred = System::Time::Zero();
    m_workBounds.Clear();
    SetBounds(Volume::Box());
}

// Banks time instead of simulating it. Beyond the cap the excess is lost, which bounds the work
// CatchUp can face after a long absence.
void ParticleInstance::Defer(System::Time dt) {
    if (dt <= System::Time::Zero()) return;
    const System::Time most = System::Time::FromSeconds(Limits::MaxParticleDeferredSeconds);
    m_deferred = m_deferred + dt > most ? most : m_deferred + dt;
}

void ParticleInstance::CatchUp() {
    if (m_deferred <= System::Time::Zero()) return;
    // The usual frame's few steps play one by one; a long absence in coarser steps.
    const System::Time frame = System::Time::FromTicks(System::Time::TicksPerSecond / 60);
    // Rounds up, so two and a half frames owed become three steps. As some time is owed here,
    // there is at least one step to divide by.
    int64 steps = (m_deferred.Ticks() + frame.Ticks() - 1) / frame.Ticks();
    if (steps > Limits::MaxParticleCatchUpSteps) steps = Limits::MaxParticleCatchUpSteps;
    const System::Time each = System::Time::FromTicks(m_deferred.Ticks() / steps);
    System::Time left = m_deferred;
    // Cleared before stepping, so a CatchUp reached from within Update would find nothing owed and
    // the time is not played twice.
    m_deferred = System::Time::Zero();
    for (int64 i = 0; i < steps; ++i) {
        // The last step takes what the integer division left over: 100 ticks in 3 steps play as
        // 33, 33 and 34.
        const System::Time dt = i + 1 < steps ? each : left;
        left -= dt;
        Update(dt);
    }
}

void ParticleInstance::Update(System::Time dt) {
    UpdateParticles(dt);
    UpdateChildren();
}

// The base moves nothing; its result tells an override whether there is a description and room for
// at least one particle.
bool ParticleInstance::UpdateParticles(System::Time) { return m_particle != nullptr && !m_particles.empty(); }

// Takes the first slot after the live ones, or returns null when full. The slot is reset because
// it may still hold a retired particle. The pointer is good only until the records are next
// compacted or reassigned.
ParticleRecord* ParticleInstance::AddParticle() {
    if (m_liveCount >= GetCapacity()) return nullptr;
    ParticleRecord* record = &m_particles[size_t(m_liveCount++)];
    *record = ParticleRecord();
    return record;
}

// Closes the gaps while keeping the order: with records 1 and 3 of five dead, 0, 2 and 4 end up in
// slots 0, 1 and 2. Only the records move, so a class with a parallel array has to compact both
// together, as EmitterInstance does.
void ParticleInstance::RemoveDead() {
    int32 kept = 0;
    for (int32 i = 0; i < m_liveCount; ++i) {
        if (m_particles[size_t(i)].age >= m_particles[size_t(i)].lifetime) continue;
        if (kept != i) m_particles[size_t(kept)] = m_particles[size_t(i)];
        ++kept;
    }
    m_liveCount = kept;
}

Math::Transform ParticleInstance::GetInstanceTransform(float interpolation) const {
    return GetInterpolatedTransform(interpolation);
}

void ParticleInstance::AddDrawItems(Scene&, Renderer& renderer) {
    if (!m_particle || renderer.GetShader() != Renderer::ShaderMain) return;
    // With time owed, the bounds are out of date, so they are widened around the origin by a fixed
    // reach. If even that box is out of view the debt stays banked; otherwise it is played and the
    // fresh bounds are tested below.
    if (m_deferred > System::Time::Zero()) {
        Volume::Box reach = GetWorldBounds();
        const Math::Vector3 origin = GetTransform().GetTranslation();
        const Math::Vector3 margin(Limits::ParticleDeferredReach, Limits::ParticleDeferredReach,
                                   Limits::ParticleDeferredReach);
        reach.Extend(origin - margin);
        reach.Extend(origin + margin);
        if (renderer.IsOutside(reach)) {
            renderer.NoteCulled();
            return;
        }
        CatchUp();
    }
    // Tested after CatchUp, since catching up can both spawn and retire particles.
    if (m_liveCount == 0) return;
    if (renderer.IsOutside(GetWorldBounds())) {
        renderer.NoteCulled();
        return;
    }
    renderer.AddDrawItem(this, m_particle->GetMaterial(), Renderer::LayerBlended, 0, 0.0f, 1.0f, 1, nullptr, 0);
}

void ParticleInstance::Draw(Video::Context& context, const Camera& camera, const MaterialInstance* material,
                            float interpolation, int32, int32, int32) {
    if (m_liveCount == 0) return;
    MaterialInstance::Setup(material, context, Video::ProgramParticle);
    context.SetVertexLayout(Video::LayoutParticle);
    Math::Transform world = GetInstanceTransform(interpolation);
    context.SetTransform(world);
    float opacity = GetInterpolatedOpacity(interpolation);
    context.SetColor(1, 1, 1, opacity);
    // Camera-facing quads, in the system's own space.
    Math::Vector3 right = world.InverseRotate(camera.GetRight());
    // The camera axes are in world space, while the context applies the world transform to every
    // vertex. Undoing the rotation first leaves the quads facing the camera once it is applied.
    Math::Vector3 up = world.InverseRotate(camera.GetUp());
    struct QuadVertex {
        float x, y, z;
        uint32 colour;
        float u, v;
    };
    // Three floats, a packed colour and two floats make 12 + 4 + 8 = 24 bytes, the stride passed
    // to BeginIndexedVertices.
    static_assert(sizeof(QuadVertex) == 24);
    void* vertexMemory = nullptr;
    uint16* indices = nullptr;
    if (!context.BeginIndexedVertices(4 * m_liveCount, 24, 6 * m_liveCount, vertexMemory, indices)) return;
    QuadVertex* out = static_cast<QuadVertex*>(vertexMemory);
    for (int32 i = 0; i < m_liveCount; ++i) {
        const ParticleRecord& p = m_particles[size_t(i)];
        Math::Vector3 centre = Math::Vector3::Lerp(p.previousPosition, p.position, interpolation);
        float half = 0.5f * Math::Scalar::Lerp(p.previousSize, p.size, interpolation);
        float alpha = Math::Scalar::Clamp(Math::Scalar::Lerp(p.previousAlpha, p.alpha, interpolation), 0, 1);
        Math::Vector4 c = p.previousColour + (p.colour - p.previousColour) * interpolation;
        // Rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.
        auto channel = [](float v) { return uint32(Math::Scalar::Clamp(v, 0, 1) * 255.0f + 0.5f); };
        // Alpha goes in the top byte, then red, green and blue, so opaque red is 0xFFFF0000.
        uint32 colour = channel(alpha) << 24 | channel(c.x) << 16 | channel(c.y) << 8 | channel(c.z);
        Math::Vector3 a = right * half, b = up * half;
        const Math::Vector3 corners[4] = {centre - a + b, centre + a + b, centre + a - b, centre - a - b};
        const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int k = 0; k < 4; ++k)
            out[4 * i + k] = {corners[k].x, corners[k].y, corners[k].z, colour, uv[k][0], uv[k][1]};
        // Indices are 16 bits, so one draw can address 16384 quads (4 * 16383 + 3 = 65535). Keep
        // this in mind before raising Limits::MaxParticles.
        uint16 t = static_cast<uint16>(4 * i);
        // Two triangles share the diagonal from corner 0 to corner 2; particle 2 gets 8, 9, 10 and
        // 8, 10, 11.
        const uint16 quad[6] = {t, uint16(t + 1), uint16(t + 2), t, uint16(t + 2), uint16(t + 3)};
        std::memcpy(indices + 6 * i, quad, sizeof(quad));
    }
    context.EndIndexedVertices(Video::PrimitiveTriangleList);
}

// ---------------------------------------------------------------------------------------

bool EmitterParticle::Serialize(IO::Stream& stream) {
    if (!Particle::Serialize(stream)) return false;
    IO::Serializer s(stream, GetFileVersion());
    const bool reading = s.IsReading();
    s.Serialize(rate, "rate");
    // Written as "not in range" rather than "out of range" so that a NaN, for which every
    // comparison is false, is rejected too. The checks below do the same.
    if (reading && !s.HasFailed() && !(rate >= 0 && rate <= Limits::MaxParticleRate))
        FailField(s, "rate", System::String::Format("rate must be 0 to %g a second", double(Limits::MaxParticleRate)));
    s.Serialize(lifetime, "lifetime");
    if (reading && !s.HasFailed() && !(lifetime > 0 && lifetime <= Limits::MaxParticleSeconds))
        FailField(s, "lifetime",
                  System::String::Format("a particle's lifetime must be above 0 and at most %g seconds",
                                         double(Limits::MaxParticleSeconds)));
    s.Serialize(lifetimeSpread, "lifetimeSpread");
    if (reading && !s.HasFailed() && !(lifetimeSpread >= 0 && lifetimeSpread <= Limits::MaxParticleSeconds))
        FailField(s, "lifetimeSpread",
                  System::String::Format("lifetimeSpread must be 0 to %g seconds", double(Limits::MaxParticleSeconds)));
    s.Serialize(speed, "speed");
    s.Serialize(spread, "spread");
    s.Serialize(gravity, "gravity");
    s.Serialize(sizeStart, "sizeStart");
    s.Serialize(sizeEnd, "sizeEnd");
    colourStart.Serialize(s, "colourStart");
    colourEnd.Serialize(s, "colourEnd");
    return !s.HasFailed();
}

ParticleInstance* EmitterParticle::CreateInstance() const { return new EmitterInstance(); }

// Velocities sit in a parallel array: index i in both arrays is the same particle, and every move
// must keep it so.
void EmitterInstance::SetParticle(const Particle* particle) {
    ParticleInstance::SetParticle(particle);
    m_velocities.assign(m_particles.size(), Math::Vector3());
}

bool EmitterInstance::UpdateParticles(System::Time dt) {
    if (!ParticleInstance::UpdateParticles(dt)) return false;
    const EmitterParticle* p = dynamic_cast<const EmitterParticle*>(GetParticle());
    // An emitter given no time reports success but changes nothing; a description of another kind
    // reports false.
    if (!p || dt <= System::Time::Zero()) return p != nullptr;
    const float s = dt.AsSeconds();
    System::Random& random = GetRandom();
    m_elapsed += dt;

    if (p->rate > 0) {
        m_accumulator += dt;
        const System::Time period = System::Time::FromSeconds(1.0 / p->rate);
        // Whole periods are spent and the remainder carries over: at 50 a second the period is
        // 0.02 s, so a 0.05 s step spawns two and keeps 0.01 s. A period that rounds to zero ticks
        // spawns nothing.
        while (period > System::Time::Zero() && m_accumulator >= period && m_liveCount < GetCapacity()) {
            m_accumulator -= period;
            // Read before AddParticle raises the count, so it names the slot the new record gets.
            int32 index = m_liveCount;
            ParticleRecord* r = AddParticle();
            // The floor keeps the lifetime positive when the spread takes the sum to zero or
            // below; the age is divided by it further down.
            float life = std::max(0.05f, p->lifetime + random.RandFloatTol() * p->lifetimeSpread);
            r->lifetime = System::Time::FromSeconds(life);
            float yaw = random.RandFloat() * 360.0f, tilt = random.RandFloat() * p->spread;
            float sy, cy, st, ct;
            Math::Scalar::SinCos(yaw, sy, cy);
            Math::Scalar::SinCos(tilt, st, ct);
            // A direction tilted away from +z and turned about it by yaw: tilt 0 gives (0, 0, 1),
            // and tilt 90 with yaw 0 gives (1, 0, 0).
            m_velocities[size_t(index)] = Math::Vector3(st * cy, st * sy, ct) * p->speed;
            r->colour = r->previousColour =
                Math::Vector4(p->colourStart.RedF(), p->colourStart.GreenF(), p->colourStart.BlueF(), 0);
            r->size = r->previousSize = p->sizeStart;
            r->angle = r->previousAngle = random.RandFloatTol() * 180.0f;
        }
        // A full system does not store up a burst for later.
        if (m_accumulator > period) m_accumulator = period;
    }

    // Gathered before the dead are removed, so particles ending in this step still count towards
    // the bounds.
    m_workBounds.Clear();
    for (int32 i = 0; i < m_liveCount; ++i) {
        ParticleRecord& r = m_particles[size_t(i)];
        Math::Vector3& v = m_velocities[size_t(i)];
        r.age += dt;
        // The share of life used, 0.25 at 0.5 s of 2 s. The clamp matters in the final step, when
        // the age can pass the lifetime.
        float t = Math::Scalar::Clamp(float(r.age.AsSecondsDouble() / r.lifetime.AsSecondsDouble()), 0, 1);
        v.z += p->gravity * s;
        // Each previous value is saved before its current one changes, because Draw blends between
        // the two.
        r.previousPosition = r.position;
        r.position += v * s;
        r.previousSize = r.size;
        r.size = Math::Scalar::Lerp(p->sizeStart, p->sizeEnd, t);
        r.previousColour = r.colour;
        r.colour = Math::Vector4(Math::Scalar::Lerp(p->colourStart.RedF(), p->colourEnd.RedF(), t),
                                 Math::Scalar::Lerp(p->colourStart.GreenF(), p->colourEnd.GreenF(), t),
                                 Math::Scalar::Lerp(p->colourStart.BlueF(), p->colourEnd.BlueF(), t), 0);
        r.previousAlpha = r.alpha;
        r.alpha = Math::Scalar::Lerp(p->colourStart.AlphaF(), p->colourEnd.AlphaF(), t);
        // A full size rather than half: a quad's corner lies about 0.71 of the size from its
        // centre, so this box holds it whichever way the camera looks.
        Math::Vector3 h(r.size, r.size, r.size);
        m_workBounds.Extend(r.position - h);
        m_workBounds.Extend(r.position + h);
    }
    // Retire the dead, keeping the others' order (velocities move with their particles).
    int32 kept = 0;
    for (int32 i = 0; i < m_liveCount; ++i) {
        if (m_particles[size_t(i)].age >= m_particles[size_t(i)].lifetime) continue;
        if (kept != i) {
            m_particles[size_t(kept)] = m_particles[size_t(i)];
            m_velocities[size_t(kept)] = m_velocities[size_t(i)];
        }
        ++kept;
    }
    m_liveCount = kept;
    CommitBounds();
    return true;
}

// ---------------------------------------------------------------------------------------

ParticleSystemInstance::ParticleSystemInstance() { SetFlags(1); }
ParticleSystemInstance::~ParticleSystemInstance() = default;

void ParticleSystemInstance::SetParticle(const Particle* particle) {
    m_particle = particle;
    // The wrapper owns the instance it creates, and replacing the description destroys the old one
    // with its particles.
    m_instance.reset(particle ? particle->CreateInstance() : nullptr);
    if (m_instance) {
        m_instance->SetParticle(particle);
        m_instance->SetTransform(GetTransform());
        m_instance->Clean();
    }
    SetBounds(Volume::Box());
}

void ParticleSystemInstance::Update(System::Time dt) {
    if (m_instance) {
        // The transform goes down before the step and the bounds come back after it. Both objects
        // share one placement, so the local bounds can be copied unchanged.
        m_instance->SetTransform(GetTransform());
        if (m_instance->GetOpacity() != GetOpacity()) m_instance->SetOpacity(GetOpacity());
        m_instance->Update(dt);
        SetBounds(m_instance->GetBounds());
    }
    UpdateChildren();
}

void ParticleSystemInstance::AddDrawItems(Scene& scene, Renderer& renderer) {
    // The inner instance queues itself as the draw item. At zero opacity it is not asked, so any
    // time it has banked stays banked.
    if (m_instance && GetOpacity() > 0) m_instance->AddDrawItems(scene, renderer);
}

void ParticleSystemInstance::Draw(Video::Context& context, const Camera& camera, const MaterialInstance* material,
                                  float interpolation, int32 itemId, int32 value, int32 extra) {
    if (m_instance) m_instance->Draw(context, camera, material, interpolation, itemId, value, extra);
}

void ParticleSystemInstance::Clean() {
    Geometry::Clean();
    if (m_instance) m_instance->Clean();
}

}  // namespace Graphics
