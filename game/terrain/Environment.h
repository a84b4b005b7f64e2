#pragma once
// The running game's weather: every simulation step it advances the temperature model of the
// climate, rolls a new weather outcome every quarter month (75 s), lets rain or snow fall
// through two precipitation slots with their ambient sound entities, and may start a tornado.
// Before each frame it sets the sun, the fog and the season blend from the monthly lights,
// blended toward the light of the falling precipitation.
//
// Determinism: the weather draws only from the game's generator handed to Init, once per
// simulation step in a fixed order; the precipitation particles draw from their own generator.
// The same seed gives the same weather whatever the frame rate, since only steps move it.
//
// Ownership: the slot geometries are the Environment's; the sound and tornado entities belong to
// the entity manager (made and removed through the services). A saved game keeps the sound
// entities with the other entities: loading relinks the restored ones instead of making more.
#include <memory>
#include <vector>

#include "math/Vector4.h"
#include "system/Time.h"
#include "utility/PerlinNoise.h"

namespace IO { class Stream; }
namespace System { class Random; }
namespace Video { class Context; }
class ClimateGenerator;
class ComponentEntity;
class EnvironmentDescription;
class EnvironmentServices;
class PrecipitationGeometry;

class Environment {
public:
    // 1: the noise seeds, the tornado timer and the sound entities are saved.
    static constexpr int32 SaveVersion = 1;
    static constexpr int32 InitialWeatherLevel = 4;
    static constexpr int32 InitialNoiseSeedA = 0x5EA5;
    static constexpr int32 InitialNoiseSeedB = 0x0C1D;

    Environment();
    ~Environment();
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

    // Binds the weather content and the climate; random is the game's generator, services the
    // running game's (either may be null in tools: then nothing is drawn or shown).
    void Init(EnvironmentDescription* description, ClimateGenerator* climate, System::Random* random,
              EnvironmentServices* services);
    // Once per simulation step (a zero step applies a calendar change at once).
    void Update(System::Time dt);
    // Once per frame, before the scene is drawn.
    void ApplyLighting(Video::Context& context);
    // The Environment's block of the saved game; a block that does not read whole fails the
    // stream and changes nothing.
    bool Serialize(IO::Stream& stream);

    float GetTemperature() const { return m_temperature; }
    int32 GetWeatherOutcome() const { return m_outcome; }
    int32 GetWeatherLevel() const { return m_level; }
    // The slot holds a geometry that is fading in or falling.
    bool IsPrecipitating(int32 slot) const;

    void RollWeather();
    void SetPrecipitation(int32 slot, bool on);
    void UpdateTemperature();
    // Recomputes the season blend; answers its third component.
    float ComputeSeasonBlend();

    const Math::Vector4& GetSeasonBlend() const { return m_seasonBlend; }
    float GetCurrentMean() const { return m_currentMean; }
    float GetTargetMean() const { return m_targetMean; }
    float GetThresholdOffset() const { return m_currentOffset; }
    float GetTargetThresholdOffset() const { return m_targetOffset; }
    int32 GetQuarterIndex() const { return m_quarter; }
    int32 GetSlotCount() const { return int32(m_geometries.size()); }
    // The loaded description itself: the developer panel edits its lighting keyframes.
    EnvironmentDescription* GetDescription() const { return m_description; }
    PrecipitationGeometry* GetGeometry(int32 slot) const;
    ComponentEntity* GetCompanion(int32 slot) const;
    System::Time GetTornadoTimer() const { return m_tornadoTimer; }
    // For the calendar-setting debug panel and tests.
    void SetTemperatureForTest(float temperature) { m_temperature = temperature; }

private:
    float TimeOfYear() const;
    bool ShowWeather() const;
    void CreateGeometry(int32 slot);
    void DestroyGeometry(int32 slot);
    void SpawnCompanion(int32 slot);
    void SetCompanionVolume(int32 slot, float volume);
    void RenewNoise(int32 seedA, int32 seedB);

    EnvironmentDescription* m_description = nullptr;
    ClimateGenerator* m_climate = nullptr;
    System::Random* m_random = nullptr;
    EnvironmentServices* m_services = nullptr;
    int32 m_outcome = 0;
    int32 m_level = InitialWeatherLevel;
    float m_temperature = 0.0f;
    Math::Vector4 m_seasonBlend;
    float m_currentMean = 0.0f;
    float m_targetMean = 0.0f;
    int32 m_noiseSeedA = 0, m_noiseSeedB = 0;
    std::unique_ptr<Utility::PerlinNoise> m_noise;
    float m_currentOffset = 0.0f;
    float m_targetOffset = 0.0f;
    int32 m_quarter = -1;
    std::vector<std::unique_ptr<PrecipitationGeometry>> m_geometries;
    std::vector<ComponentEntity*> m_companions;
    // A restored slot whose sound entity did not come back gets a new one on the next step,
    // never in the middle of a load.
    std::vector<bool> m_companionMissing;
    System::Time m_tornadoTimer;
};
