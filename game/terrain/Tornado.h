#pragma once
// The visible funnel of a tornado: a particle effect whose instance emits particles at the
// ground, lifts each along a widening, twisting funnel over its lifetime, sways the funnel
// around a slowly turning direction, grows and recolours each particle and fades it in and out.
// Presentation only: its draws come from the particle effects' own generator.
//
//     Tornado {
//         material = ref "Material/Dust.rsc" capacity = 200
//         funnelRadius = 4 funnelHeight = 20 swayAmplitude = 5 twist = 1 emissionRate = 20
//         lifetime = 10 lifetimeSpread = 2 minimumSize = 0.2 maximumSize = 3
//         startColour = 0xFFFFFFFF endColour = 0x00FFFFFF fadeIn = 3600000 fadeOut = 3600000
//         swaySpeed = 45 sizeScale = 30
//     }
#include "graphics/Particle.h"
#include "system/Color.h"
#include "system/Time.h"

class Tornado : public Graphics::Particle {
    OBJECT_RESOURCE_TYPE(Tornado)

    int32 GetFileVersion() const override { return BaseFileVersion | 1; }
    // An emission rate or lifetime of 0 or less, or a negative fade, fails the load.
    bool Serialize(IO::Stream& stream) override;
    Graphics::ParticleInstance* CreateInstance() const override;

    float funnelRadius = 4.0f;
    float funnelHeight = 20.0f;
    float swayAmplitude = 5.0f;
    float swaySpeed = 45.0f;   // degrees a second
    float twist = 1.0f;
    float emissionRate = 1.0f;   // particles a second
    float lifetime = 10.0f;      // seconds
    float lifetimeSpread = 0.0f;   // always read from the file
    float minimumSize = 0.2f;
    float maximumSize = 3.0f;
    float sizeScale = 30.0f;
    System::Color startColour{0xFFFFFFFFu};
    System::Color endColour{0xFFFFFFFFu};
    System::Time fadeIn = System::Time::FromTicks(System::Time::TicksPerSecond);
    System::Time fadeOut = System::Time::FromTicks(System::Time::TicksPerSecond);
};

class TornadoInstance : public Graphics::ParticleInstance {
public:
    // A particle never lives shorter than this, whatever the spread drew (a zero or negative
    // lifetime would end it before it was seen and divide by zero).
    static constexpr float MinLifetime = 0.05f;

    bool UpdateParticles(System::Time dt) override;
    float GetSpinAngle() const { return m_spin; }

private:
    float m_spin = 0.0f;
};
