// Weather resources, the precipitation box and the tornado funnel.
#include <gtest/gtest.h>

#include <cmath>

#include "TestResources.h"
#include "game/terrain/PrecipitationGeometry.h"
#include "game/terrain/Tornado.h"
#include "game/terrain/Weather.h"
#include "graphics/Camera.h"
#include "math/Transform3.h"
#include "volume/Frustum.h"

namespace {

// Load gives null for a resource that fails and leaves the reason in Errors(), so the null checks
// on loads print that text when they stop a test.
class WeatherTest : public TestResources::FreshResources {};

// Builds a right-handed frame from a position and a view direction: right is forward x world up,
// and up is right x forward. Forward goes in as the second axis of the transform.
Graphics::Camera CameraAt(const Math::Vector3& position, const Math::Vector3& forward) {
    Math::Vector3 f = forward.Normalized();
    Math::Vector3 right = f.Cross(Math::Vector3(0, 0, 1));
    // Looking straight up or down makes the cross product vanish, and normalizing it would give no
    // usable axis, so x stands in. Forward (0, 0, -1) then gets right (1, 0, 0) and up (0, 1, 0).
    if (right.LengthSquared() < 1e-6f) right = Math::Vector3(1, 0, 0);
    right.Normalize();
    const Math::Vector3 up = right.Cross(f).Normalized();
    return Graphics::Camera(Volume::Frustum(1.0f, 500.0f, 90.0f, 70.0f), Math::Transform3(right, f, up, position), true);
}

}  // namespace

TEST_F(WeatherTest, AFadeTimeOfZeroFailsTheLoad) {
    EXPECT_EQ(Load<Weather>("terrain/BadWeather.rsc"), nullptr);
    EXPECT_NE(Errors().find("BadWeather.rsc"), std::string::npos);
    EXPECT_NE(Errors().find("fadeTime"), std::string::npos) << Errors();
    // A good resource still has to load after the failed one.
    Weather* rain = Load<Weather>("terrain/Weather.rsc:rain");
    ASSERT_NE(rain, nullptr) << Errors();
    EXPECT_EQ(rain->particleCount, 40);
    EXPECT_TRUE(rain->streaks);
    EXPECT_EQ(rain->GetLighting().fogStart, 40.0f);
}

TEST_F(WeatherTest, IntensityFadesInAndOutOverTheFadeTime) {
    Weather* rain = Load<Weather>("terrain/Weather.rsc:rain");   // 4 seconds
    ASSERT_NE(rain, nullptr) << Errors();
    PrecipitationGeometry g;
    g.Setup(rain);
    EXPECT_EQ(g.GetParticles().size(), 40u);
    // Each particle is a quad of four vertices and six indices, so 40 particles need 240. Index 6
    // opens the second quad at vertex 4 and index 11 closes it at vertex 7.
    EXPECT_EQ(g.GetIndices().size(), 240u);
    EXPECT_EQ(g.GetIndices()[6], 4);
    EXPECT_EQ(g.GetIndices()[11], 7);
    // 240 steps of a sixtieth of a second make up the 4 second fade. The step is a whole number of
    // ticks, so a dropped remainder may leave the sum a little short, hence the tolerance.
    for (int32 i = 0; i < 4 * 60; ++i) g.Update(System::Time::FromTicks(System::Time::TicksPerSecond / 60));
    EXPECT_NEAR(g.GetIntensity(), 1.0f, 1e-4f);
    // A further second takes the fade past its end, where the intensity has to stop at exactly 1.
    g.Update(System::Time::FromSeconds(1));
    EXPECT_EQ(g.GetIntensity(), 1.0f);
    g.SetFadeDirection(-1.0f);
    for (int32 i = 0; i < 4 * 60; ++i) g.Update(System::Time::FromTicks(System::Time::TicksPerSecond / 60));
    EXPECT_NEAR(g.GetIntensity(), 0.0f, 1e-4f);
}

TEST_F(WeatherTest, ParticlesWrapInsideTheBoxWithTheirTrail) {
    Weather* snow = Load<Weather>("terrain/Weather.rsc:snow");   // box 20
    ASSERT_NE(snow, nullptr) << Errors();
    PrecipitationGeometry g;
    g.Setup(snow);
    // A reference into the geometry's own array: the checks after Update read the moved particle
    // through it.
    PrecipitationGeometry::Particle& p = g.Particles()[0];
    // Half a second takes z from 9.9 to 10.4, past the half box of 10, so 20 comes off and leaves
    // -9.6. The previous position goes from 9.9 to -10.1 and may lie outside the box; left at 9.9
    // it would stretch the trail across the whole box.
    p.position = Math::Vector3(0, 0, 9.9f);
    p.velocity = Math::Vector3(0, 0, 1.0f);
    g.Update(System::Time::FromSeconds(0.5));
    EXPECT_NEAR(p.position.z, -9.6f, 1e-4f);
    EXPECT_NEAR(p.previous.z, -10.1f, 1e-4f);   // shifted by the same box
    for (const auto& q : g.GetParticles()) {
        EXPECT_LE(std::fabs(q.position.x), 10.0f);
        EXPECT_LE(std::fabs(q.position.z), 10.0f);
    }
    p.position = Math::Vector3(0, 0, 0);
    // The step is 50 boxes long, so moving the particle back by a single box would leave it at
    // -980.
    p.velocity = Math::Vector3(0, 0, -1000.0f);   // a long step comes back in at once
    g.Update(System::Time::FromSeconds(1));
    EXPECT_LE(std::fabs(p.position.z), 10.0f);
}

TEST_F(WeatherTest, CellsAroundTheCameraStartAtItsBoxCorner) {
    Weather* rain = Load<Weather>("terrain/Weather.rsc:rain");   // box 30
    ASSERT_NE(rain, nullptr) << Errors();
    PrecipitationGeometry g;
    g.Setup(rain);
    // The corner is rounded down, not towards zero: 45 / 30 gives cell 1 and x = 30, while -1 / 30
    // gives cell -1 and y = -30.
    const Graphics::Camera camera = CameraAt(Math::Vector3(45, -1, 0), Math::Vector3(0, 1, 0));
    const std::vector<Math::Vector3> cells = g.VisibleCells(camera);
    ASSERT_FALSE(cells.empty());
    EXPECT_LT(cells.size(), 125u);   // the boxes behind the camera are left out
    // Cell origin (30, -30, 0): every centre lies at origin + box x k + 15.
    for (const Math::Vector3& c : cells) {
        // fmod takes the sign of its dividend, so ten boxes (300) are added to keep it positive
        // without changing the remainder. A centre at x = 45 gives 300, which leaves 0.
        EXPECT_FLOAT_EQ(std::fmod(c.x - 30.0f - 15.0f + 300.0f, 30.0f), 0.0f);
        EXPECT_FLOAT_EQ(std::fmod(c.y + 30.0f - 15.0f + 300.0f, 30.0f), 0.0f);
    }
}

TEST_F(WeatherTest, QuadsFaceTheCameraAndStreaksNeverBreak) {
    Weather* snow = Load<Weather>("terrain/Weather.rsc:snow");    // billboards
    Weather* still = Load<Weather>("terrain/Weather.rsc:still");  // streaks that do not move
    ASSERT_NE(snow, nullptr) << Errors();
    ASSERT_NE(still, nullptr) << Errors();
    const Graphics::Camera camera = CameraAt(Math::Vector3(0, 0, 20), Math::Vector3(0, 0, -1));
    PrecipitationGeometry flakes;
    flakes.Setup(snow);
    std::vector<PrecipitationGeometry::Vertex> v;
    flakes.BuildVertices(camera, v);
    ASSERT_EQ(v.size(), 4u * 30u);
    const auto& p0 = flakes.GetParticles()[0].position;
    // Vertices 0 to 3 belong to the first particle, and the mean of 0 and 2 must fall on it.
    const float cx = (v[0].x + v[2].x) / 2, cz = (v[0].z + v[2].z) / 2;
    EXPECT_NEAR(cx, p0.x, 1e-4f);   // both ends at the particle
    EXPECT_NEAR(cz, p0.z, 1e-4f);
    // Rain falling straight along the view (or not moving at all) has no side to stretch across.
    PrecipitationGeometry drops;
    drops.Setup(still);
    drops.BuildVertices(camera, v);
    for (const auto& q : v) EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z));
    // This velocity is parallel to the camera's forward axis, so their cross product is zero. No
    // Update runs in between, so the vertices are built from the velocity set here.
    drops.Particles()[0].velocity = Math::Vector3(0, 0, -5);
    drops.BuildVertices(camera, v);
    for (const auto& q : v) EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z));
}

namespace {

// Pairs a loaded effect with one running instance. The instance is owned here, the effect is not,
// and SetParticle comes before the first Update.
struct Funnel {
    Tornado* effect;
    std::unique_ptr<Graphics::ParticleInstance> instance;
    explicit Funnel(Tornado* t) : effect(t), instance(t->CreateInstance()) { instance->SetParticle(t); }
};

}  // namespace

TEST_F(WeatherTest, FunnelEmitsAtItsRateUpToItsCapacity) {
    Tornado* t = Load<Tornado>("terrain/Funnel.rsc");   // rate 1, capacity 3
    ASSERT_NE(t, nullptr) << Errors();
    Funnel f(t);
    f.instance->Update(System::Time::FromSeconds(2.5));
    EXPECT_EQ(f.instance->GetLiveCount(), 2);
    EXPECT_EQ(f.instance->Accumulator(), System::Time::FromSeconds(0.5));
    // The half second left over plus 3 seconds would bring three more particles, five in all, but
    // the capacity stops the count at 3.
    f.instance->Update(System::Time::FromSeconds(3.0));
    EXPECT_EQ(f.instance->GetLiveCount(), 3);
    EXPECT_LE(dynamic_cast<TornadoInstance*>(f.instance.get())->GetSpinAngle(), 45.0f * 5.5f + 1e-3f);
}

TEST_F(WeatherTest, AParticleStartsOnItsFunnelAndDiesAtItsLifetime) {
    Tornado* t = Load<Tornado>("terrain/Funnel.rsc");
    ASSERT_NE(t, nullptr) << Errors();
    Funnel f(t);
    f.instance->Update(System::Time::FromSeconds(1.0));
    EXPECT_EQ(f.instance->GetLiveCount(), 0);   // the accumulator must exceed the period
    f.instance->Update(System::Time::FromTicks(1));
    ASSERT_EQ(f.instance->GetLiveCount(), 1);
    const Graphics::ParticleRecord& r = f.instance->GetParticles()[0];
    // Age is one tick: t about 0, r = 0.2868, on the y axis, moved by the sway.
    const float spin = 45.0f * 1.0f * 0.017453292f;
    // The cosine is about 0.309, which makes the wobble about -0.0027. Times 5 and the sine of 45
    // degrees, that is a sway of about -0.01, still well above the tolerance.
    const float wobble = (std::cos(-0.2f * 3.14159265f * 2) * 0.5f + 0.5f) * 0.5f - 0.33f;
    EXPECT_NEAR(r.position.x, std::sin(spin) * 5.0f * wobble, 1e-3f);
    EXPECT_NEAR(r.position.y, 0.2868f * 4.0f + std::cos(spin) * 5.0f * wobble, 1e-3f);
    EXPECT_LE(std::fabs(r.angle), 180.0f);
    EXPECT_NEAR(r.alpha, 0.0f, 1e-3f);   // fading in
    // 0.2868 x 30 is about 8.6, so the size is held at the upper limit of 3.
    EXPECT_FLOAT_EQ(r.size, std::clamp(0.2868f * 30.0f, 0.2f, 3.0f));
    for (int32 i = 0; i < 9; ++i) f.instance->Update(System::Time::FromSeconds(1.0));
    // The first particle was born with a 10 s life and is gone after it.
    bool firstAlive = false;
    for (int32 i = 0; i < f.instance->GetLiveCount(); ++i)
        firstAlive |= f.instance->GetParticles()[i].age >= System::Time::FromSeconds(10);
    EXPECT_FALSE(firstAlive);
}

TEST_F(WeatherTest, SpreadLargerThanTheLifetimeStillGivesLivingParticles) {
    Tornado* t = Load<Tornado>("terrain/Funnel.rsc:wide");   // lifetime 1, spread 3
    ASSERT_NE(t, nullptr) << Errors();
    Funnel f(t);
    // The checks run after each of the 60 small steps, so that particles with a very short life
    // are seen before they go.
    for (int32 i = 0; i < 60; ++i) {
        f.instance->Update(System::Time::FromTicks(System::Time::TicksPerSecond / 60));
        for (int32 k = 0; k < f.instance->GetLiveCount(); ++k) {
            const Graphics::ParticleRecord& r = f.instance->GetParticles()[k];
            // A spread of 3 on a lifetime of 1 can reach below zero, so the lifetime needs a
            // floor.
            EXPECT_GE(r.lifetime, System::Time::FromSeconds(TornadoInstance::MinLifetime));
            EXPECT_TRUE(std::isfinite(r.position.z) && std::isfinite(r.alpha));
        }
    }
    // Without a living particle the checks in the loop would pass without testing anything.
    EXPECT_GT(f.instance->GetLiveCount(), 0);
    EXPECT_EQ(Load<Tornado>("terrain/Funnel.rsc:stopped"), nullptr);   // emission rate 0
    EXPECT_NE(Errors().find("emissionRate"), std::string::npos) << Errors();
}
