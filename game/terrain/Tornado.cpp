/*
 * Saves and loads the settings of a funnel effect, and moves its particles each frame. Loading
 * rejects rates and times that the update could not work with. The update emits new particles from
 * accumulated time, then recomputes each live particle from its age as a fraction of its lifetime:
 * position, size, colour and alpha are functions of that fraction, not sums of earlier steps. The
 * sway direction is shared by the whole funnel and turns with the spin kept in the instance.
 * Bounds are gathered during the same pass and committed before dead particles are dropped.
 */
#include "game/terrain/Tornado.h"

#include <algorithm>
#include <cmath>

#include "game/entity/FieldError.h"
#include "game/terrain/TerrainLimits.h"
#include "io/Serializer.h"

OBJECT_REGISTER(Tornado, "Graphics::Particle");

namespace {
constexpr float Pi = 3.14159265f;
}

bool Tornado::Serialize(IO::Stream& stream) {
    if (!Particle::Serialize(stream)) return false;
    IO::Serializer s(stream, 0);
    const bool reading = s.IsReading();
    s.Serialize(funnelRadius, "funnelRadius");
    s.Serialize(funnelHeight, "funnelHeight");
    s.Serialize(swayAmplitude, "swayAmplitude");
    s.Serialize(twist, "twist");
    s.Serialize(emissionRate, "emissionRate");
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    // The HasFailed test keeps a value that was never read from being judged.
    if (reading && !s.HasFailed() && !(emissionRate > 0.0f))
        EntityIO::FailField(s, "emissionRate", "emissionRate must be above 0 particles a second");
    s.Serialize(lifetime, "lifetime");
    if (reading && !s.HasFailed() && !(lifetime > 0.0f))
        EntityIO::FailField(s, "lifetime", "a funnel particle's lifetime must be above 0 seconds");
    s.Serialize(lifetimeSpread, "lifetimeSpread");
    s.Serialize(minimumSize, "minimumSize");
    s.Serialize(maximumSize, "maximumSize");
    startColour.Serialize(s, "startColour");
    endColour.Serialize(s, "endColour");
    fadeIn.Serialize(s, "fadeIn");
    fadeOut.Serialize(s, "fadeOut");
    if (reading && !s.HasFailed() && (fadeIn < System::Time::Zero() || fadeOut < System::Time::Zero()))
        EntityIO::FailField(s, "fadeOut", "fade times must not be negative");
    s.Serialize(swaySpeed, "swaySpeed");
    s.Serialize(sizeScale, "sizeScale");
    return !s.HasFailed();
}

Graphics::ParticleInstance* Tornado::CreateInstance() const { return new TornadoInstance(); }

bool TornadoInstance::UpdateParticles(System::Time dt) {
    if (!ParticleInstance::UpdateParticles(dt)) return false;
    const auto* p = dynamic_cast<const Tornado*>(GetParticle());
    if (!p) return false;
    const float s = dt.AsSeconds();
    m_accumulator += dt;
    m_elapsed += dt;
    System::Random& random = GetRandom();
    if (p->emissionRate > 0.0f) {
        // A rate of 20 gives a period of 0.05 seconds, so a frame of 0.1 seconds adds about two
        // particles.
        const System::Time period = System::Time::FromSeconds(1.0 / double(p->emissionRate));
        // A very high rate can round the period to zero, and subtracting zero would never drain
        // the accumulator, hence the first test. At full capacity the loop stops and the unused
        // time stays in the accumulator.
        while (period > System::Time::Zero() && m_accumulator > period && m_liveCount < GetCapacity()) {
            m_accumulator -= period;
            Graphics::ParticleRecord* r = AddParticle();
            const float life = std::max(MinLifetime, random.RandFloatTol() * p->lifetimeSpread + p->lifetime);
            r->lifetime = System::Time::FromSeconds(life);
            r->colour = r->previousColour =
                Math::Vector4(p->startColour.RedF(), p->startColour.GreenF(), p->startColour.BlueF(), 0.0f);
            // The starting angle also feeds the height below, so particles born together do not
            // all sit at one level.
            r->angle = r->previousAngle = random.RandFloatTol() * 180.0f;
            r->size = r->previousSize = p->minimumSize;
        }
    }

    // The box starts as a point at the origin, so the bounds always include the funnel's foot.
    m_workBounds = Volume::Box(Math::Vector3(), Math::Vector3());
    m_spin += s * p->swaySpeed;
    const float spin = m_spin * TerrainLimits::DegreesToRadians;
    const Math::Vector3 sway(std::sin(spin), std::cos(spin), 0.0f);
    const auto blend = [](float a, float b, float t) { return a + (b - a) * t; };
    for (int32 i = m_liveCount - 1; i >= 0; --i) {
        Graphics::ParticleRecord& r = m_particles[size_t(i)];
        r.age += dt;
        const float t = float(r.age.AsSecondsDouble() / r.lifetime.AsSecondsDouble());
        // Sway factor over the lifetime: about 0 at birth, so the foot hardly moves, 0.37 at t =
        // 0.2, -0.33 at t = 0.7 and 0.65 at t = 1. The negative part bends the funnel against the
        // sway direction.
        const float wobble = (std::cos((t - 0.2f) * Pi * 2.0f) * 0.5f + 0.5f) * (t + 0.5f) - 0.33f;
        const float grown = std::max(t - 0.3f, 0.0f);
        // Funnel profile as a multiple of funnelRadius: about 0.29 at birth, a waist of 0.05 at t
        // = 0.3, and 2.81 at t = 1. With a funnelRadius of 4 the top is about 11 wide from the
        // axis.
        const float radius = std::fabs((t - 0.4f) * (t - 0.4f) * (t - 0.4f)) * 3.7f + 0.05f + grown * grown * 4.0f;
        const float a = p->twist * t / Pi;
        r.previousPosition = r.position;
        r.position = Math::Vector3(std::sin(a), std::cos(a), 0.0f) * (radius * p->funnelRadius) +
                     sway * (p->swayAmplitude * wobble) +
                     Math::Vector3(0.0f, 0.0f, std::fabs(r.angle) / 40.0f + t * p->funnelHeight);
        m_workBounds.Extend(r.position);
        r.previousAngle = r.angle;
        r.angle += s * 90.0f;
        // Wrapping keeps the angle within 180 either way. The height term uses its absolute value,
        // at most 180 / 40 = 4.5, so the wrap causes no jump in height.
        if (r.angle > 180.0f) r.angle -= 360.0f;
        r.previousSize = r.size;
        const float size = radius * p->sizeScale;
        // std::clamp is undefined when the low bound exceeds the high one, so swapped limits are
        // handled apart.
        if (p->maximumSize < p->minimumSize) r.size = size < p->minimumSize ? p->minimumSize : p->maximumSize;
        else r.size = std::clamp(size, p->minimumSize, p->maximumSize);
        r.previousColour = r.colour;
        r.colour = Math::Vector4(blend(p->startColour.RedF(), p->endColour.RedF(), t),
                                 blend(p->startColour.GreenF(), p->endColour.GreenF(), t),
                                 blend(p->startColour.BlueF(), p->endColour.BlueF(), t), 0.0f);
        const double age = r.age.AsSecondsDouble(), life = r.lifetime.AsSecondsDouble();
        const double in = p->fadeIn.AsSecondsDouble(), out = p->fadeOut.AsSecondsDouble();
        // A fade of zero length is no fade.
        const float fadeA = in > 0.0 ? float(age / in) : 2.0f;
        const float fadeB = out > 0.0 ? float((life - age) / out) : 1.0f;
        // Fade-in applies until its time is over, then fade-out takes over; the 2.0 for a missing
        // fade-in goes straight there. With a life of 10 and fades of 1 second, age 0.5 gives 0.5,
        // age 5 gives 1 and age 9.5 gives 0.5. A particle past its lifetime in this step gets a
        // negative fade-out, clamped to 0.
        const float m = std::clamp(fadeA <= 1.0f ? fadeA : fadeB, 0.0f, 1.0f);
        r.alpha = r.previousAlpha = blend(p->startColour.AlphaF(), p->endColour.AlphaF(), t) * m;
    }
    CommitBounds();
    RemoveDead();
    return true;
}
