// The temperature model, the weather rolls, precipitation with its sound, lighting and the
// Environment's saved block.
#include <gtest/gtest.h>

#include <cmath>

#include "EnvironmentTestSupport.h"
#include "game/entity/presentation/AmbientEmitterComponent.h"
#include "game/terrain/PrecipitationGeometry.h"
#include "game/terrain/TerrainLimits.h"
#include "io/MemoryStream.h"
#include "system/Random.h"
#include "video/Context.h"
#include "video/Device.h"

using EnvironmentTest::World;

namespace {

// Drives an Environment through a small test World whose clock, visibility and disabled features
// the tests set by hand. The fixture loads the shared description, the temperate climate and the
// rain sound, and Make binds them to a random generator and a world. Most tests then step until
// the weather they need appears, and check the temperature, the precipitation slots, the companion
// sound or the lighting. Slot 0 is rain and slot 1 is snow throughout. The save tests use
// Serialize in both directions, always after Init on the loading side.
class EnvironmentFixture : public TestResources::FreshResources {
protected:
    void SetUp() override {
        TestResources::FreshResources::SetUp();
        description = Load<EnvironmentDescription>("terrain/Weather.rsc:environment");
        temperate = Load<ClimateGenerator>("terrain/Weather.rsc");
        // A fatal failure in SetUp keeps the test body from running, so the tests use these
        // pointers without checking them again.
        ASSERT_NE(description, nullptr) << Errors();
        ASSERT_NE(temperate, nullptr) << Errors();
        rainSound = Load<ComponentDescription>("terrain/Weather.rsc:rainSound");
        ASSERT_NE(rainSound, nullptr) << Errors();
    }
    // The environment is given the addresses of the random generator and the world, so callers
    // declare both before it: locals are destroyed in reverse order and the environment goes
    // first.
    std::unique_ptr<Environment> Make(ClimateGenerator* climate, System::Random& random, World& world) {
        auto e = std::make_unique<Environment>();
        e->Init(description, climate, &random, &world);
        return e;
    }
    static System::Time At(double seconds) { return System::Time::FromSeconds(seconds); }
    EnvironmentDescription* description = nullptr;
    ClimateGenerator* temperate = nullptr;
    ComponentDescription* rainSound = nullptr;
};

}  // namespace

// The year is 3600 s, twelve months of 300 s, and the curve is a sine shifted by one month.
// UpdateTemperature is called directly, without a step, so no weather roll comes between the clock
// and the result.
TEST_F(EnvironmentFixture, TemperatureFollowsEachClimatesYearlyCurve) {
    struct Case {
        const char* path;
        float mean, amplitude;
    } cases[] = {{"terrain/Weather.rsc", 50, 30}, {"terrain/Weather.rsc:cold", 20, 15}, {"terrain/Weather.rsc:hot", 80, 10}};
    for (const Case& c : cases) {
        ClimateGenerator* climate = Load<ClimateGenerator>(c.path);
        ASSERT_NE(climate, nullptr) << Errors();
        World world;
        System::Random random(1);
        auto e = Make(climate, random, world);
        for (int32 month = 0; month <= 12; ++month) {
            // Month 12 would be 3600 s, the end of the year, so it wraps to 0 and repeats the
            // first case.
            world.time = At(month * 300.0 >= 3600.0 ? 0.0 : month * 300.0);
            e->UpdateTemperature();
            const double t = world.time.AsSecondsDouble();
            const double expected = std::sin((t - 300.0) / 3600.0 * 2.0 * 3.14159265358979) * c.amplitude + c.mean;
            EXPECT_NEAR(e->GetTemperature(), expected, 1e-3) << c.path << " month " << month;
        }
        // The sine is zero at 300 s. The peak comes a quarter of a year later, at 300 + 900 = 1200
        // s, and the trough at 300 + 2700 = 3000 s; for the temperate climate these are 50, 80 and
        // 20.
        world.time = At(300);
        e->UpdateTemperature();
        EXPECT_NEAR(e->GetTemperature(), c.mean, 1e-4);
        world.time = At(1200);
        e->UpdateTemperature();
        EXPECT_NEAR(e->GetTemperature(), c.mean + c.amplitude, 1e-4);
        world.time = At(3000);
        e->UpdateTemperature();
        EXPECT_NEAR(e->GetTemperature(), c.mean - c.amplitude, 1e-4);
    }
}

TEST_F(EnvironmentFixture, SeasonBlendAcrossTheYear) {
    World world;
    System::Random random(1);
    auto e = Make(temperate, random, world);
    // Each case gives a time of year and a temperature, then the x, y and z expected of the blend.
    struct Case {
        double time;
        float temperature;
        float x, y, z;
    } cases[] = {{75, 32.0f, 0, 0, 0.5f},   {2325, 31.5f, 0.5f, 1, 0.5f}, {2025, 40.0f, 0, 0.5f, 0},
                 {3450, 20.0f, 1, 1, 1},    {0, 10.0f, 1, 0, 1},             {1500, 60.0f, 0, 0, 0}};
    for (const Case& c : cases) {
        world.time = At(c.time);
        // Setting the temperature by hand frees the case from the climate's curve: at 1500 s that
        // curve would give about 76, but the case wants 60.
        e->SetTemperatureForTest(c.temperature);
        // The call returns z, while x and y are read back from the stored blend, so it has to come
        // before the getters.
        const float z = e->ComputeSeasonBlend();
        EXPECT_NEAR(e->GetSeasonBlend().x, c.x, 1e-5f) << c.time;
        EXPECT_NEAR(e->GetSeasonBlend().y, c.y, 1e-5f) << c.time;
        EXPECT_NEAR(z, c.z, 1e-5f) << c.time;
        EXPECT_EQ(e->GetSeasonBlend().w, 0.0f);
    }
}

TEST_F(EnvironmentFixture, TheFirstStepRollsAndRenewsTheYearsTargets) {
    World world;
    System::Random random(42);
    auto e = Make(temperate, random, world);
    // An index of -1 means no quarter has been entered yet. That is why the very first step rolls,
    // even though the clock is still in quarter 0.
    EXPECT_EQ(e->GetQuarterIndex(), -1);
    EXPECT_EQ(e->GetTargetMean(), 50.0f);
    world.Step(*e);
    EXPECT_EQ(e->GetQuarterIndex(), 0);
    EXPECT_NE(e->GetTargetMean(), 50.0f);
    // The renewed mean may drift at most 10 from the climate's own 50, and the check above it
    // requires that it moved at all.
    EXPECT_NEAR(e->GetTargetMean(), 50.0f, 10.0f);
    EXPECT_NE(e->GetTargetThresholdOffset(), 0.0f);
    // Within the quarter nothing more is drawn, however many steps run.
    const System::Random after = random;
    // Sixty steps are one second, far short of the 75 s a quarter lasts. The generator's whole
    // state is compared, so even one extra draw would show, except when the tornado timer stands
    // at zero.
    for (int32 i = 0; i < 60; ++i) world.Step(*e);
    EXPECT_TRUE(random == after || e->GetTornadoTimer() == System::Time::Zero());
}

TEST_F(EnvironmentFixture, TheSameSeedGivesTheSameWeatherAtThirtyAndSixtyFramesASecond) {
    // A window runs as many fixed 1/60 s steps as real time calls for, then draws the frame.
    const auto run = [&](int32 framesPerSecond) {
        World world;
        System::Random random(2024);
        auto e = Make(Load<ClimateGenerator>("terrain/Weather.rsc:noisy"), random, world);
        Video::Context context(Video::Device::Get());
        std::vector<std::tuple<int32, int32, float, bool>> sequence;
        // At 30 frames each frame runs two steps, at 60 only one.
        const int32 stepsPerFrame = 60 / framesPerSecond;
        world.time = At(900);
        // The frame count scales with the rate so that both runs cover 150 s: 4500 frames of two
        // steps or 9000 of one, 9000 records either way. Starting at 900 s, this crosses the
        // quarter boundary at 975 s.
        for (int32 frame = 0; frame < 20 * 75 * framesPerSecond / 10; ++frame) {
            for (int32 s = 0; s < stepsPerFrame; ++s) {
                world.Step(*e);
                sequence.emplace_back(e->GetWeatherOutcome(), e->GetWeatherLevel(), e->GetTemperature(),
                                      e->IsPrecipitating(0));
            }
            // Lighting is applied once a frame, so the 60 frame run does it twice as often. It
            // must not draw random numbers or change the weather, or the sequences would part.
            e->ApplyLighting(context);
        }
        return sequence;
    };
    const auto thirty = run(30);
    const auto sixty = run(60);
    ASSERT_EQ(thirty.size(), sixty.size());
    // The tuples hold float temperatures and are compared exactly, with no tolerance.
    EXPECT_TRUE(thirty == sixty);
    bool rained = false;
    for (const auto& s : sixty) rained |= std::get<3>(s);
    EXPECT_TRUE(rained) << "the sequence should cover some rain";
}

TEST_F(EnvironmentFixture, RainBringsOneSoundEntityThatFollowsItsIntensity) {
    World world;
    System::Random random(3);
    auto e = Make(temperate, random, world);
    world.time = At(1200);
    // The limit is 60 steps a second for 48 quarters of 75 s, a full year, so a climate that never
    // rains fails the assertion instead of hanging.
    int32 steps = 0;
    while (!e->IsPrecipitating(0) && steps++ < 60 * 75 * 48) world.Step(*e);
    ASSERT_TRUE(e->IsPrecipitating(0));
    EXPECT_EQ(e->GetWeatherOutcome(), 0);
    ComponentEntity* sound = e->GetCompanion(0);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(world.CountLive(rainSound), 1);
    PrecipitationGeometry* rain = e->GetGeometry(0);
    ASSERT_NE(rain, nullptr);
    EXPECT_EQ(rain->GetScene(), &world.scene);
    for (int32 i = 0; i < 60; ++i) world.Step(*e);
    auto* emitter = sound->GetComponent<AmbientEmitterComponent>();
    ASSERT_NE(emitter, nullptr);
    ASSERT_GT(emitter->slots.GetCount(), 0);
    // The sound's first slot takes its volume from the rain's intensity, so the two rise and fall
    // together.
    EXPECT_FLOAT_EQ(emitter->slots[0].volume, e->GetGeometry(0)->GetIntensity());
    EXPECT_GT(emitter->slots[0].volume, 0.0f);
    // Switched off: the outcome turns 3, the rain fades and the sound goes with it.
    const float intensityBefore = e->GetGeometry(0)->GetIntensity();
    e->SetPrecipitation(0, false);
    EXPECT_EQ(e->GetWeatherOutcome(), 3);
    // IsPrecipitating turns false at once, while the geometry lives on until its fade ends. Code
    // that needs to know whether drops are still there must look at the geometry.
    EXPECT_FALSE(e->IsPrecipitating(0));
    int32 fade = 0;
    while (e->GetGeometry(0) && fade++ < 60 * 5) world.Step(*e);
    EXPECT_EQ(e->GetGeometry(0), nullptr) << "a 4 s fade is over within 5 s";
    EXPECT_EQ(e->GetCompanion(0), nullptr);
    // A full fade takes 240 steps, so one from a partial intensity takes that share of them: from
    // 0.5 at least 120 - 2 = 118 steps. The 2 allows for rounding at the ends.
    EXPECT_GE(fade, 60 * 4 * intensityBefore - 2);
    EXPECT_EQ(world.CountLive(rainSound), 0);
}

// Nobody sees the drops of a world no frame draws: they stand still, while the rain's fade, its
// sound and everything the game keeps go exactly as in a drawn world.
TEST_F(EnvironmentFixture, AnUndrawnWorldsRainFadesAsADrawnOnesButItsDropsStandStill) {
    World drawn, undrawn;
    undrawn.drawn = false;
    // Each world has its own generator with the same seed. Sharing one would interleave the draws
    // and make the two weathers differ.
    System::Random randomA(3), randomB(3);
    auto a = Make(temperate, randomA, drawn);
    auto b = Make(temperate, randomB, undrawn);
    drawn.time = undrawn.time = At(1200);
    int32 steps = 0;
    // Only the drawn world ends the loop. The undrawn one must start raining on the same step,
    // which the assertions after it check.
    while (!a->IsPrecipitating(0) && steps++ < 60 * 75 * 48) {
        drawn.Step(*a);
        undrawn.Step(*b);
    }
    ASSERT_TRUE(a->IsPrecipitating(0));
    ASSERT_TRUE(b->IsPrecipitating(0));
    // These are copies, because the particles are read again after the steps and a reference would
    // show the moved positions on both sides.
    const std::vector<PrecipitationGeometry::Particle> placedA = a->GetGeometry(0)->GetParticles();
    const std::vector<PrecipitationGeometry::Particle> placedB = b->GetGeometry(0)->GetParticles();
    for (int32 i = 0; i < 90; ++i) {
        drawn.Step(*a);
        undrawn.Step(*b);
        // The intensities must be equal at every one of the 90 steps, not just at the end, so a
        // fade that depends on drawing fails at the first step where it differs.
        ASSERT_EQ(a->GetGeometry(0)->GetIntensity(), b->GetGeometry(0)->GetIntensity()) << i;
    }
    EXPECT_EQ(a->GetTemperature(), b->GetTemperature());
    const auto* soundA = a->GetCompanion(0)->GetComponent<AmbientEmitterComponent>();
    const auto* soundB = b->GetCompanion(0)->GetComponent<AmbientEmitterComponent>();
    EXPECT_EQ(soundA->slots[0].volume, soundB->slots[0].volume);
    ASSERT_FALSE(placedB.empty());
    const auto& movedA = a->GetGeometry(0)->GetParticles();
    const auto& movedB = b->GetGeometry(0)->GetParticles();
    EXPECT_NE(movedA.front().position.z, placedA.front().position.z);
    EXPECT_EQ(movedB.front().position.z, placedB.front().position.z);
}

TEST_F(EnvironmentFixture, SavingAndLoadingDuringRainLeavesOneSoundEntity) {
    World world;
    System::Random random(3);
    auto e = Make(temperate, random, world);
    world.time = At(1200);
    int32 steps = 0;
    while (!e->IsPrecipitating(0) && steps++ < 60 * 75 * 48) world.Step(*e);
    ASSERT_TRUE(e->IsPrecipitating(0));
    for (int32 i = 0; i < 30; ++i) world.Step(*e);
    ASSERT_EQ(world.CountLive(rainSound), 1);

    // Each round loads what the last one saved, so a sound added by a single load would add up
    // over the rounds.
    for (int32 round = 0; round < 3; ++round) {
        IO::MemoryStream out;
        ASSERT_TRUE(e->Serialize(out));
        const float intensity = e->GetGeometry(0)->GetIntensity();
        const int32 level = e->GetWeatherLevel(), quarter = e->GetQuarterIndex();
        e.reset();   // the old session goes; its entities came back with the save
        // Counted after the old environment is gone, so that whatever its destruction does to the
        // entities is not blamed on the load.
        const int32 before = world.entities.GetEntityCount();
        e = std::make_unique<Environment>();
        e->Init(description, temperate, &random, &world);
        // A stream built from bytes makes the same Serialize call read instead of write.
        IO::MemoryStream in(out.GetBytes());
        ASSERT_TRUE(e->Serialize(in)) << in.GetError().c_str();
        EXPECT_EQ(world.entities.GetEntityCount(), before) << "no entity is made while loading";
        ASSERT_NE(e->GetGeometry(0), nullptr);
        EXPECT_FLOAT_EQ(e->GetGeometry(0)->GetIntensity(), intensity);
        EXPECT_EQ(e->GetWeatherOutcome(), 0);
        // Ten steps give the loaded slot time to find its existing sound again, or to spawn a
        // second one by mistake.
        for (int32 i = 0; i < 10; ++i) world.Step(*e);
        EXPECT_EQ(world.CountLive(rainSound), 1) << "round " << round;
        EXPECT_EQ(e->GetCompanion(0)->GetTemplate(), rainSound);
        EXPECT_EQ(e->GetQuarterIndex(), quarter);
        EXPECT_EQ(e->GetWeatherLevel(), level) << "no roll until the next quarter";
    }
    // This counts every rain sound ever spawned in the world, so one that was made and removed
    // again between the checks would also fail.
    EXPECT_EQ(world.SpawnedOf(rainSound), 1);
}

TEST_F(EnvironmentFixture, ALoadedSlotWhoseSoundDidNotComeBackGetsOneOnTheNextStep) {
    World world;
    System::Random random(3);
    auto e = Make(temperate, random, world);
    world.time = At(1200);
    int32 steps = 0;
    while (!e->IsPrecipitating(0) && steps++ < 60 * 75 * 48) world.Step(*e);
    ASSERT_TRUE(e->IsPrecipitating(0));
    IO::MemoryStream out;
    ASSERT_TRUE(e->Serialize(out));
    e.reset();
    world.entities.ClearAll();
    world.entities.Update(System::Time());
    World fresh;   // a save whose entities were lost
    // The clock is carried over so that the loaded weather goes on from the moment it was saved.
    fresh.time = world.time;
    auto loaded = std::make_unique<Environment>();
    loaded->Init(description, temperate, &random, &fresh);
    IO::MemoryStream in(out.GetBytes());
    ASSERT_TRUE(loaded->Serialize(in));
    // Loading makes no entity itself; the missing sound is made by the step that follows.
    EXPECT_EQ(fresh.entities.GetEntityCount(), 0);
    fresh.Step(*loaded);
    EXPECT_EQ(fresh.CountLive(rainSound), 1);
    EXPECT_NE(loaded->GetCompanion(0), nullptr);
}

TEST_F(EnvironmentFixture, DamagedBlocksLeaveTheWeatherAsItWas) {
    World world;
    System::Random random(3);
    auto e = Make(temperate, random, world);
    world.time = At(1200);
    for (int32 i = 0; i < 10; ++i) world.Step(*e);
    IO::MemoryStream out;
    ASSERT_TRUE(e->Serialize(out));
    std::vector<uint8> bytes = out.GetBytes();
    // Only the last 6 bytes are cut, so the fields before them can still be read. A loader that
    // stored each field as it read it would leave the environment half changed.
    bytes.resize(bytes.size() - 6);
    auto other = Make(temperate, random, world);
    IO::MemoryStream in(bytes);
    EXPECT_FALSE(other->Serialize(in));
    // The values are those of an environment that has never stepped: no quarter entered and a
    // temperature of 0.
    EXPECT_EQ(other->GetQuarterIndex(), -1);
    EXPECT_EQ(other->GetTemperature(), 0.0f);
}

TEST_F(EnvironmentFixture, WeatherLevelStaysWithinItsRange) {
    struct Case {
        const char* climate;
        // The level the climate should have reached after a year of rolls, which is one end of the
        // range from 0 to 5.
        int32 bound;
    } cases[] = {{"terrain/Weather.rsc:soaked", 5}, {"terrain/Weather.rsc:parched", 0}};
    for (const Case& c : cases) {
        World world;
        world.shown = false;
        System::Random random(8);
        auto e = Make(Load<ClimateGenerator>(c.climate), random, world);
        for (int32 q = 0; q < 48; ++q) {
            world.time = At(q * 75.0);
            // The clock is moved by hand, one quarter a pass, and the update gets no elapsed time.
            // Each call therefore enters a new quarter, and 48 calls cover the year without
            // running its steps.
            e->Update(System::Time());
            EXPECT_GE(e->GetWeatherLevel(), 0);
            EXPECT_LE(e->GetWeatherLevel(), 5);
            EXPECT_EQ(e->GetGeometry(0), nullptr);   // weather hidden: nothing falls
            EXPECT_EQ(e->GetGeometry(1), nullptr);
        }
        EXPECT_EQ(e->GetWeatherLevel(), c.bound) << c.climate;
    }
}

TEST_F(EnvironmentFixture, ColdWeatherSnowsAndNoTornadoFormsInIt) {
    World world;
    System::Random random(5);
    auto e = Make(Load<ClimateGenerator>("terrain/Weather.rsc:cold"), random, world);
    world.time = At(0);
    int32 steps = 0;
    while (!e->IsPrecipitating(1) && steps++ < 60 * 75 * 20) world.Step(*e);
    ASSERT_TRUE(e->IsPrecipitating(1));
    // Snow falls at or below this temperature, so the cold climate fills slot 1 and leaves the
    // rain slot empty.
    EXPECT_LE(e->GetTemperature(), TerrainLimits::SnowTemperature);
    EXPECT_EQ(e->GetGeometry(0), nullptr);
    EXPECT_EQ(e->GetCompanion(1), nullptr);   // snow has no sound
    EXPECT_EQ(world.CountLive(Load<ComponentDescription>("terrain/Weather.rsc:twister")), 0);
}

TEST_F(EnvironmentFixture, TornadoesFormInWarmRainUnlessDisabled) {
    // The same seed and climate run twice, and only the disabled flag differs, so the missing
    // tornadoes can be put down to the flag.
    for (uint32 disabled : {0u, TerrainLimits::NoTornadoes}) {
        World world;
        world.disabled = disabled;
        System::Random random(6);
        auto e = Make(temperate, random, world);   // a tornado about every 1/100 year of rain
        world.time = At(1200);
        // This is 600 s, or 8 quarters, starting at the warmest point of the year.
        for (int32 i = 0; i < 60 * 75 * 8; ++i) world.Step(*e);
        const int32 tornadoes = world.CountLive(Load<ComponentDescription>("terrain/Weather.rsc:twister"));
        if (disabled) EXPECT_EQ(tornadoes, 0);
        else EXPECT_GT(tornadoes, 0);
    }
}

TEST_F(EnvironmentFixture, LightingBlendsTheMonthsAndTheFallingWeather) {
    World world;
    System::Random random(3);
    auto e = Make(temperate, random, world);
    Video::Context context(Video::Device::Get());
    // At 3450 s the clock is halfway between two monthly settings, so each counts for half: fog
    // starts at (91 + 80) / 2 = 85.5.
    world.time = At(11.5 * 300.0);
    e->ApplyLighting(context);
    EXPECT_NEAR(context.GetFogStart(), (91.0f + 80.0f) / 2.0f, 1e-3f);
    const Math::Vector3 sun = Math::Vector3::FromYawPitch(155.0f, -65.0f);
    EXPECT_NEAR(world.sun.GetDirection().x, sun.x, 1e-4f);
    // The expected ambient is half of 110/255, cut down to a whole number of 255ths by the integer
    // cast.
    EXPECT_NEAR(world.sun.GetAmbient().x, float(int32((110.0f / 255.0f * 0.5f) * 255.0f)) / 255.0f, 1e-4f);
    // Rain at full strength takes the light over, but not the sun's angles.
    world.time = At(1200);
    // The loop waits for full intensity and not just for rain, since a partial one would leave
    // some of the month's light in the blend. The null check comes first because there is no
    // geometry until rain starts.
    int32 steps = 0;
    while ((!e->GetGeometry(0) || e->GetGeometry(0)->GetIntensity() < 1.0f) && steps++ < 60 * 75 * 48) world.Step(*e);
    ASSERT_NE(e->GetGeometry(0), nullptr);
    e->ApplyLighting(context);
    EXPECT_NEAR(context.GetFogStart(), 40.0f, 1e-3f);
    EXPECT_NEAR(context.GetFogColour().x, 0x60 / 255.0f, 1e-4f);
    EXPECT_EQ(context.GetUserPosition().w, 1.0f);
    // With the weather hidden the rain must lose its hold on the light at once, without a fade,
    // and the fog goes back out beyond 80.
    world.shown = false;
    e->ApplyLighting(context);
    EXPECT_GT(context.GetFogStart(), 80.0f);
}
