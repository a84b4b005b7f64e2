#include <gtest/gtest.h>

#include <memory>

#include "TestResources.h"
#include "graphics/Particle.h"
#include "graphics/Renderer.h"
#include "graphics/Scene.h"
#include "video/Device.h"

namespace {

using System::Time;

// Records ages so the order of survivors can be checked.
class AgingInstance : public Graphics::ParticleInstance {
public:
    bool UpdateParticles(Time dt) override {
        if (!ParticleInstance::UpdateParticles(dt)) return false;
        for (int32 i = 0; i < GetLiveCount(); ++i) GetParticles()[i].age += dt;
        RemoveDead();
        return true;
    }
};

class AgingParticle : public Graphics::Particle {
    OBJECT_RESOURCE_TYPE(AgingParticle)
    Graphics::ParticleInstance* CreateInstance() const override { return new AgingInstance(); }
};

TEST(Particle, EmitterFollowsItsRateAndCapacity) {
    auto* smoke = TestResources::Load<Graphics::EmitterParticle>("graphics/Smoke.rsc");
    ASSERT_NE(smoke, nullptr);
    Graphics::ParticleSystemInstance system;
    system.SetParticle(smoke);
    ASSERT_NE(system.GetInstance(), nullptr);
    EXPECT_EQ(system.GetInstance()->GetCapacity(), 5);
    // Rate 2: a step of 1.25 s makes two particles and keeps a quarter second.
    system.Update(Time::FromSeconds(1.25));
    EXPECT_EQ(system.GetInstance()->GetLiveCount(), 2);
    EXPECT_EQ(system.GetInstance()->Accumulator(), Time::FromSeconds(0.25));
    // Lifetime 2 s: the first ones retire as new ones come, and never more than capacity.
    for (int i = 0; i < 40; ++i) {
        system.Update(Time::FromSeconds(0.1));
        EXPECT_LE(system.GetInstance()->GetLiveCount(), 5);
    }
    EXPECT_EQ(system.GetInstance()->GetLiveCount(), 4);
    // They rise along +z (no spread), so the bounds sit above the emitter.
    EXPECT_GT(system.GetBounds().max.z, 1.0f);
    EXPECT_FALSE(system.GetBounds().IsEmpty());
}

TEST(Particle, FadeLevelIsTheOpacityAndZeroDrawsNothing) {
    auto* smoke = TestResources::Load<Graphics::EmitterParticle>("graphics/Smoke.rsc");
    ASSERT_NE(smoke, nullptr);
    Graphics::ParticleSystemInstance system;
    system.SetParticle(smoke);
    system.SetTransform(Math::Transform::FromTranslation(Math::Vector3(0, 10, 0)));
    system.Update(Time::FromSeconds(1.0));
    Graphics::Scene scene;
    scene.AddObject(&system);
    Graphics::Renderer renderer;
    renderer.SetQuality(0);
    Graphics::Camera camera;
    system.SetOpacity(0);
    system.Update(Time());
    EXPECT_FLOAT_EQ(system.GetFadeLevel(), 0);
    renderer.Draw(Video::Device::Get().GetContext(), 1, scene, camera);
    EXPECT_EQ(renderer.GetCounters().items, 0);
    system.SetOpacity(0.5f);
    system.Update(Time());
    EXPECT_FLOAT_EQ(system.GetInstance()->GetOpacity(), 0.5f);
    renderer.Draw(Video::Device::Get().GetContext(), 1, scene, camera);
    EXPECT_EQ(renderer.GetCounters().items, 1);
    EXPECT_EQ(renderer.GetCounters().triangles, 2 * system.GetInstance()->GetLiveCount());
}

// What the game defers while nobody draws is played when a frame draws the effect in view,
// with the same emission as playing it step by step; behind the camera it stays deferred.
TEST(Particle, DeferredTimeIsPlayedWhenDrawnInView) {
    auto* smoke = TestResources::Load<Graphics::EmitterParticle>("graphics/Smoke.rsc");
    ASSERT_NE(smoke, nullptr);
    std::unique_ptr<Graphics::ParticleInstance> seen(smoke->CreateInstance()), behind(smoke->CreateInstance());
    seen->SetParticle(smoke);
    behind->SetParticle(smoke);
    seen->SetTransform(Math::Transform::FromTranslation(Math::Vector3(0, 10, 0)));
    behind->SetTransform(Math::Transform::FromTranslation(Math::Vector3(0, -1000, 0)));
    Graphics::Scene scene;
    scene.AddObject(seen.get());
    scene.AddObject(behind.get());
    for (Graphics::ParticleInstance* p : {seen.get(), behind.get()}) {
        for (int i = 0; i < 75; ++i) p->Defer(Time::FromSeconds(1.0 / 60.0));
        EXPECT_EQ(p->GetLiveCount(), 0);
        EXPECT_EQ(p->GetDeferred(), Time::FromSeconds(1.25));
    }
    Graphics::Renderer renderer;
    renderer.SetQuality(0);
    Graphics::Camera camera;
    renderer.Draw(Video::Device::Get().GetContext(), 1, scene, camera);
    // Rate 2: 1.25 s makes two particles and keeps a quarter second, as one step would.
    EXPECT_EQ(seen->GetLiveCount(), 2);
    EXPECT_EQ(seen->Accumulator(), Time::FromSeconds(0.25));
    EXPECT_EQ(seen->GetDeferred(), Time());
    EXPECT_EQ(renderer.GetCounters().items, 1);
    EXPECT_EQ(behind->GetLiveCount(), 0);
    EXPECT_EQ(behind->GetDeferred(), Time::FromSeconds(1.25));
    // A long absence is clipped and played in bounded steps; a new effect forgets it.
    behind->Defer(Time::FromSeconds(100000.0));
    EXPECT_EQ(behind->GetDeferred(), Time::FromSeconds(60.0));
    behind->CatchUp();
    EXPECT_EQ(behind->GetDeferred(), Time());
    EXPECT_GT(behind->GetLiveCount(), 0);
    behind->Defer(Time::FromSeconds(3.0));
    behind->SetParticle(smoke);
    EXPECT_EQ(behind->GetDeferred(), Time());
    EXPECT_EQ(behind->GetLiveCount(), 0);
}

TEST(Particle, RecordsAreAppendedAndRetiredInOrder) {
    AgingParticle effect;
    effect.SetCapacity(3);
    Graphics::ParticleSystemInstance system;
    system.SetParticle(&effect);
    Graphics::ParticleInstance& p = *system.GetInstance();
    const float sizes[] = {1, 2, 3};
    const double lives[] = {1.0, 0.5, 2.0};
    for (int i = 0; i < 3; ++i) {
        Graphics::ParticleRecord* r = p.AddParticle();
        ASSERT_NE(r, nullptr);
        r->size = sizes[i];
        r->lifetime = Time::FromSeconds(lives[i]);
    }
    EXPECT_EQ(p.AddParticle(), nullptr);   // full
    system.Update(Time::FromSeconds(0.5));  // the second reaches its lifetime exactly
    ASSERT_EQ(p.GetLiveCount(), 2);
    EXPECT_EQ(p.GetParticles()[0].size, 1);
    EXPECT_EQ(p.GetParticles()[1].size, 3);
    // No effect: the base step says stop.
    Graphics::ParticleSystemInstance empty;
    empty.SetParticle(nullptr);
    EXPECT_EQ(empty.GetInstance(), nullptr);
    empty.Update(Time::FromSeconds(1));
}

}  // namespace

OBJECT_REGISTER(AgingParticle, "Graphics::Particle");
