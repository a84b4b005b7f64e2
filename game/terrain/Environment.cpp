/*
 * Steps the temperature and the weather and turns them into rain or snow, sound, light and now and
 * then a tornado. Update first moves the fades of the slots, then the eased means, temperature and
 * season blend, then rolls if a new quarter has begun, and last switches the slots. The outcome
 * links the roll to the slots, and SetPrecipitation writes it too. Geometries, companions and
 * missing flags are parallel vectors with one element per description entry, sized by Init.
 */
#include "game/terrain/Environment.h"

#include <algorithm>
#include <cmath>

#include "game/data/Clock.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/presentation/AmbientEmitterComponent.h"
#include "game/terrain/ClimateGenerator.h"
#include "game/terrain/EnvironmentDescription.h"
#include "game/terrain/EnvironmentServices.h"
#include "game/terrain/PrecipitationGeometry.h"
#include "game/terrain/TerrainLimits.h"
#include "game/terrain/Weather.h"
#include "graphics/Scene.h"
#include "graphics/SunLight.h"
#include "io/Serializer.h"
#include "math/Vector3.h"
#include "object/ExternalPtr.h"
#include "system/Random.h"
#include "video/Context.h"

using namespace TerrainLimits;

Environment::Environment() {
    // Until the first renewal the noise comes from fixed seeds, so that the weather depends only
    // on the game's seed and not on how many generators the process made before; a loaded game
    // restores the saved seeds.
    RenewNoise(InitialNoiseSeedA, InitialNoiseSeedB);
}

Environment::~Environment() {
    // The scene was given a plain pointer to each geometry, so each must be taken out of it before
    // its memory goes.
    for (int32 slot = 0; slot < int32(m_geometries.size()); ++slot) DestroyGeometry(slot);
}

void Environment::RenewNoise(int32 seedA, int32 seedB) {
    m_noiseSeedA = seedA;
    m_noiseSeedB = seedB;
    // The seeds are kept because a saved game stores them instead of the generator. Seed B is
    // passed before seed A; swapping them would change the weather that a saved pair of seeds
    // gives.
    m_noise = std::make_unique<Utility::PerlinNoise>(0.25f, 4.0f, seedB, seedA);
}

void Environment::Init(EnvironmentDescription* description, ClimateGenerator* climate, System::Random* random,
                       EnvironmentServices* services) {
    // Must come before the vectors are cleared, since clearing alone would free geometries that a
    // scene still lists.
    for (int32 slot = 0; slot < int32(m_geometries.size()); ++slot) DestroyGeometry(slot);
    m_description = description;
    m_climate = climate;
    m_random = random;
    m_services = services;
    const size_t slots = description ? size_t(description->entries.GetCount()) : 0;
    m_geometries.clear();
    m_geometries.resize(slots);
    m_companions.assign(slots, nullptr);
    m_companionMissing.assign(slots, false);
    // Both means start at the climate's own, so there is nothing to ease until a roll sets a new
    // target.
    m_currentMean = m_targetMean = climate ? climate->meanTemperature : 0.0f;
}

float Environment::TimeOfYear() const {
    return m_services ? float(m_services->GetTimeOfYear().AsSecondsDouble()) : 0.0f;
}

bool Environment::ShowWeather() const { return m_services ? m_services->IsWeatherShown() : false; }

bool Environment::IsPrecipitating(int32 slot) const {
    const PrecipitationGeometry* g = GetGeometry(slot);
    // A slot that is fading out still holds a geometry but does not count as precipitating.
    return g && g->GetFadeDirection() > 0.0f;
}

PrecipitationGeometry* Environment::GetGeometry(int32 slot) const {
    return slot >= 0 && slot < int32(m_geometries.size()) ? m_geometries[size_t(slot)].get() : nullptr;
}

ComponentEntity* Environment::GetCompanion(int32 slot) const {
    return slot >= 0 && slot < int32(m_companions.size()) ? m_companions[size_t(slot)] : nullptr;
}

void Environment::UpdateTemperature() {
    if (!m_climate) return;
    const float s = TimeOfYear();
    // The sine crosses the mean one month into the year and peaks a quarter year later. With a
    // mean of 50 and an amplitude of 30, second 300 gives 50, second 1200 gives 80 and second 3000
    // gives 20, before the noise.
    float t = std::sin(((s - MonthSeconds) / YearSeconds) * 360.0f * DegreesToRadians) * m_climate->yearlyAmplitude +
              m_currentMean;
    t += m_noise->Generate(s / 180.0f, 0.0f) * m_climate->noiseAmplitude;
    m_temperature = t;
}

float Environment::ComputeSeasonBlend() {
    const float m = TimeOfYear() / MonthSeconds;
    // Rises from 0 to 1 over the first degree below the frost temperature.
    m_seasonBlend.x = std::clamp(FrostTemperature - m_temperature, 0.0f, 1.0f);
    // Starts at month 6, is full at month 7.5 and stays so until the year ends.
    m_seasonBlend.y = m < 6.0f ? 0.0f : std::clamp((m - 6.0f) / 1.5f, 0.0f, 1.0f);
    // Climbs from month 7.5 to 1 at month 8, holds over the turn of the year and is back at 0 by
    // month 0.5. Both ends of the year give 1, so there is no jump; months 0.25 and 7.75 both give
    // 0.5.
    m_seasonBlend.z = m < 0.5f ? 1.0f - std::clamp(m / 0.5f, 0.0f, 1.0f)
                      : m > 7.5f ? std::clamp((m - 7.5f) * 2.0f, 0.0f, 1.0f)
                                 : 0.0f;
    float w = 0.0f;
    for (const auto& g : m_geometries)
        if (g) w = std::max(w, g->GetIntensity());
    m_seasonBlend.w = w;
    return m_seasonBlend.z;
}

void Environment::RollWeather() {
    if (!m_random || !m_climate) return;
    // Second 160 is 160 / 75 = 2.13, so quarter 2. The remainder turns a time of exactly one year
    // into quarter 0 instead of an index past the last month.
    const int32 q = int32(TimeOfYear() / YearSeconds * float(QuarterCount)) % QuarterCount;
    const int32 month = std::clamp(q / 4, 0, MonthCount - 1);
    // Twice a year the noise and the targets for the mean and the threshold offset are drawn anew.
    // The current values are left alone; Update eases them over.
    if (q == 0 || q == QuarterCount / 2) {
        // Two statements keep the order of the draws fixed. Any draw added, dropped or moved in
        // this function changes all later weather from the same seed.
        const int32 a = m_random->Rand();
        const int32 b = m_random->Rand();
        RenewNoise(a, b);
        float u = 0.0f, v = 0.0f;
        // Adding twelve draws makes middling values likelier than extreme ones, so years far from
        // the climate's mean are rare.
        for (int32 i = 0; i < 12; ++i) {
            u += m_random->RandFloatTol() * TwelfthFactor;
            v += m_random->RandFloatTol() * TwelfthFactor;
        }
        m_targetMean = v * m_climate->meanSpread + m_climate->meanTemperature;
        m_targetOffset = u * m_climate->thresholdSpread;
    }
    // One draw is held against the month's thresholds in turn, and the first one above it wins.
    // With 0.2, 0.5, 0.8 and no offset, 0.6 gives outcome 2 and 0.9 gives 3. An offset of 0.05
    // lets 0.22 give outcome 0. The fourth threshold is not compared.
    const float d = m_random->RandFloat();
    m_outcome = 3;
    for (int32 n = 0; n < 3; ++n)
        if (d < m_currentOffset + m_climate->GetThreshold(month, n)) {
            m_outcome = n;
            break;
        }
    // Outcomes 1 and 2 leave the level as it is.
    if (m_outcome == 0) ++m_level;
    else if (m_outcome == 3) --m_level;
    m_level = std::clamp(m_level, 0, MaxWeatherLevel);
}

void Environment::CreateGeometry(int32 slot) {
    const WeatherEntry& entry = m_description->entries[slot];
    auto geometry = std::make_unique<PrecipitationGeometry>();
    geometry->Setup(entry.weather);
    geometry->SetShown(ShowWeather());
    if (Graphics::Scene* scene = m_services ? m_services->GetGraphicsScene() : nullptr) scene->AddGlobalObject(geometry.get());
    // Moving the pointer into the slot does not move the geometry, so the address given to the
    // scene stays good.
    m_geometries[size_t(slot)] = std::move(geometry);
}

void Environment::DestroyGeometry(int32 slot) {
    std::unique_ptr<PrecipitationGeometry>& g = m_geometries[size_t(slot)];
    if (!g) return;
    // Asks the geometry for its scene rather than the services, so it leaves the scene it is
    // really in.
    if (Graphics::Scene* scene = g->GetScene()) scene->RemoveGlobalObject(g.get());
    g.reset();
}

void Environment::SpawnCompanion(int32 slot) {
    // Cleared before the attempt, so a spawn that yields nothing is not repeated every step.
    m_companionMissing[size_t(slot)] = false;
    ComponentDescription* templ = m_description->entries[slot].companion;
    if (!templ || !m_services) return;
    ComponentEntity* entity = m_services->SpawnEntity(templ);
    m_companions[size_t(slot)] = entity;
    if (!entity) return;
    if (auto* emitter = entity->GetComponent<AmbientEmitterComponent>()) emitter->Move(Math::Vector3(0, 0, 0));
    // Starts silent; Update then makes the volume follow the intensity.
    SetCompanionVolume(slot, 0.0f);
}

void Environment::SetCompanionVolume(int32 slot, float volume) {
    ComponentEntity* entity = m_companions[size_t(slot)];
    auto* emitter = entity ? entity->GetComponent<AmbientEmitterComponent>() : nullptr;
    if (emitter && emitter->slots.GetCount() > 0) emitter->SetSlotVolume(0, volume);
}

void Environment::SetPrecipitation(int32 slot, bool on) {
    // A description with fewer than two entries has no snow slot, or neither slot, and the request
    // is dropped.
    if (slot < 0 || slot >= int32(m_geometries.size())) return;
    PrecipitationGeometry* g = m_geometries[size_t(slot)].get();
    if (!on) {
        if (g) {
            g->SetFadeDirection(-1.0f);
            // While a geometry remains, switching it off also ends the wet outcome. If rain turns
            // cold, the rain slot sets 3 here before the snow slot is looked at, so snow waits for
            // a later roll of 0.
            m_outcome = 3;
        }
        return;
    }
    // A slot that is fading out is not turned round; it must empty before a new fall can start in
    // it.
    if (g) return;
    CreateGeometry(slot);
    m_outcome = 0;
    SpawnCompanion(slot);
}

void Environment::Update(System::Time dt) {
    const bool shown = ShowWeather();
    for (int32 slot = 0; slot < int32(m_geometries.size()); ++slot) {
        PrecipitationGeometry* g = m_geometries[size_t(slot)].get();
        if (!g) continue;
        if (m_companionMissing[size_t(slot)]) SpawnCompanion(slot);
        g->SetShown(shown);
        g->SetMoving(!m_services || m_services->IsWorldDrawn());
        g->Update(dt);
        SetCompanionVolume(slot, g->GetIntensity());
        // Tested after the geometry's own update, so one made at the end of the last step has had
        // a chance to fade in. Hidden weather goes at once without a fade, and the outcome is
        // kept.
        if (g->GetIntensity() == 0.0f || !shown) {
            DestroyGeometry(slot);
            if (m_services && m_companions[size_t(slot)]) m_services->RemoveEntity(m_companions[size_t(slot)]);
            m_companions[size_t(slot)] = nullptr;
        }
    }
    // The shares are per step and do not depend on dt, so a zero step eases too.
    m_currentMean = m_targetMean * MeanEaseTarget + m_currentMean * MeanEaseKeep;
    m_currentOffset = m_targetOffset * MeanEaseTarget + m_currentOffset * MeanEaseKeep;
    UpdateTemperature();
    ComputeSeasonBlend();
    const int32 q = int32(TimeOfYear() / YearSeconds * float(QuarterCount)) % QuarterCount;
    // The quarter starts at -1, so the first step always rolls. A jump over several quarters rolls
    // once.
    if (q != m_quarter) {
        m_quarter = q;
        RollWeather();
    }
    for (int32 slot : {RainSlot, SnowSlot}) {
        const bool cold = m_temperature <= SnowTemperature;
        const bool on = shown && m_outcome == 0 && (slot == RainSlot ? !cold : cold);
        SetPrecipitation(slot, on);
    }
    GameClock::CountOn(m_tornadoTimer, dt);
    // Test comes last because it empties the timer and may draw a random number. The timer runs on
    // through dry or cold spells, so the first test after one covers the whole wait.
    if (m_temperature > SnowTemperature && m_outcome == 0 && m_climate && m_random &&
        !(m_services && (m_services->GetDisabledDisasters() & NoTornadoes)) &&
        m_climate->tornadoChance.Test(m_tornadoTimer, *m_random)) {
        if (m_services && m_description && m_description->tornadoEntity)
            m_services->SpawnEntity(m_description->tornadoEntity);
    }
}

void Environment::ApplyLighting(Video::Context& context) {
    if (!m_description) return;
    const float t = TimeOfYear();
    const int32 a = int32(t / YearSeconds * float(MonthCount)) % MonthCount;
    // The share of the month gone by: second 450 is month 1 with x = 0.5, halfway to the light of
    // month 2. The last month blends toward month 0.
    const float x = (t - MonthSeconds * float(a)) / MonthSeconds;
    LightingKeyframe k = LightingKeyframe::Lerp(m_description->months[a], m_description->months[(a + 1) % MonthCount],
                                                x, true);
    if (ShowWeather())
        for (const auto& g : m_geometries)
            if (g && g->GetWeather()) k = LightingKeyframe::Lerp(k, g->GetWeather()->GetLighting(), g->GetIntensity(), false);
    context.SetUserPosition(m_seasonBlend);
    context.SetFog(k.fogStart, k.fogEnd, Math::Vector4(k.fog.RedF(), k.fog.GreenF(), k.fog.BlueF(), k.fogW));
    if (Graphics::SunLight* sun = m_services ? m_services->GetSunLight() : nullptr)
        sun->Set(Math::Vector3::FromYawPitch(k.sunYaw, -k.sunPitch),
                 Math::Vector4(k.sun.RedF(), k.sun.GreenF(), k.sun.BlueF(), 1.0f),
                 Math::Vector4(k.ambient.RedF(), k.ambient.GreenF(), k.ambient.BlueF(), 1.0f));
}

bool Environment::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, SaveVersion);
    const int32 version = s.GetVersion();
    // The locals start from the members, so the same calls write them when saving and overwrite
    // only the copies when loading.
    EnvironmentDescription* description = m_description;
    ClimateGenerator* climate = m_climate;
    Object::ExternalPtr<EnvironmentDescription>::Serialize(s, description, "description");
    Object::ExternalPtr<ClimateGenerator>::Serialize(s, climate, "climate");
    int32 outcome = m_outcome, level = m_level, quarter = m_quarter;
    float temperature = m_temperature, currentMean = m_currentMean, targetMean = m_targetMean;
    float currentOffset = m_currentOffset, targetOffset = m_targetOffset;
    Math::Vector4 blend = m_seasonBlend;
    s.SerializeBounded(outcome, 0, 3, "outcome");
    s.SerializeBounded(level, 0, MaxWeatherLevel, "level");
    s.Serialize(temperature, "temperature");
    blend.Serialize(s, "seasonBlend");
    s.Serialize(currentMean, "currentMean");
    s.Serialize(targetMean, "targetMean");
    s.Serialize(currentOffset, "currentOffset");
    s.Serialize(targetOffset, "targetOffset");
    s.SerializeBounded(quarter, -1, QuarterCount - 1, "quarter");

    struct SlotState {
        bool present = false;
        float direction = 1.0f, intensity = 0.0f;
        ComponentEntity* companion = nullptr;
    };
    // Counted from the description named in the block, which may not be the one now bound.
    const int32 slots = description ? description->entries.GetCount() : 0;
    std::vector<SlotState> states(size_t(std::max(slots, 0)));
    for (int32 slot = 0; slot < slots && !s.HasFailed(); ++slot) {
        SlotState& st = states[size_t(slot)];
        if (s.IsWriting()) {
            const PrecipitationGeometry* g = GetGeometry(slot);
            st.present = g != nullptr;
            if (g) st.direction = g->GetFadeDirection(), st.intensity = g->GetIntensity();
            st.companion = GetCompanion(slot);
        }
        s.Serialize(st.present, "present");
        if (!st.present) continue;
        s.Serialize(st.direction, "direction");
        s.Serialize(st.intensity, "intensity");
        // Written as a negated range so that a NaN fails as well.
        if (s.IsReading() && !(st.intensity >= 0.0f && st.intensity <= 1.0f)) s.Fail("environment block: bad intensity");
        if (version < 1) continue;
        if (m_services) m_services->SerializeEntity(s, st.companion);
        else s.Fail("environment block: its sound entities are saved through the game's services");
    }
    int32 seedA = m_noiseSeedA, seedB = m_noiseSeedB;
    System::Time timer = m_tornadoTimer;
    // An older block leaves the locals at the present seeds and timer.
    if (version >= 1) {
        s.Serialize(seedA, "noiseSeedA");
        s.Serialize(seedB, "noiseSeedB");
        timer.Serialize(s, "tornadoTimer");
    }
    if (s.HasFailed()) return false;
    if (s.IsWriting()) return true;

    // Everything read: only now does the Environment change.
    if (description != m_description || climate != m_climate) Init(description, climate, m_random, m_services);
    for (int32 slot = 0; slot < int32(m_geometries.size()); ++slot) DestroyGeometry(slot);
    m_outcome = outcome;
    m_level = level;
    m_temperature = temperature;
    m_seasonBlend = blend;
    m_currentMean = currentMean;
    m_targetMean = targetMean;
    m_currentOffset = currentOffset;
    m_targetOffset = targetOffset;
    m_quarter = quarter;
    if (version >= 1) {
        RenewNoise(seedA, seedB);
        m_tornadoTimer = timer;
    }
    for (int32 slot = 0; slot < int32(m_geometries.size()); ++slot) {
        const SlotState& st = states[size_t(slot)];
        m_companions[size_t(slot)] = nullptr;
        m_companionMissing[size_t(slot)] = false;
        if (!st.present) continue;
        CreateGeometry(slot);
        m_geometries[size_t(slot)]->SetFadeDirection(st.direction);
        m_geometries[size_t(slot)]->SetIntensity(st.intensity);
        m_companions[size_t(slot)] = st.companion;
        // Covers older blocks, which hold no companion, and references that did not resolve;
        // Update spawns the replacement.
        m_companionMissing[size_t(slot)] = st.companion == nullptr && m_description->entries[slot].companion.Get() != nullptr;
    }
    return true;
}
