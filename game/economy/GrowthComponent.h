#pragma once
// Makes a natural resource grow. Its slow update advances the resource's growth by elapsed time
// under the temperature response, kills the plant in frost or past its age limit (a targeted
// plant survives while its worker is on the way), and lets a grown wild plant seed its own kind
// on free cells nearby. A plant leaving its cell wears the soil. Once a frame it eases the shown
// size toward the growth. Every draw comes from the game's generator in the order of the rules.
#include "game/economy/NatureLimits.h"
#include "game/entity/Component.h"

class ComponentDescription;
class GrowthDescription;
class ModelComponent;
class NaturalResourceComponent;

class GrowthComponent : public Component {
    OBJECT_TYPE(GrowthComponent)

    GrowthComponent();

    void Persist(IO::Stream& stream) override;
    void OnCreate() override;
    void OnRemoveFromWorld() override;
    void SlowUpdate(const System::Time& elapsed) override;
    void FrameHook() override;
    uint32 GetSavedFlags() const override;
    System::String LinkParts() override;
    void Rebuild() override;

    // Starts the plant at fraction of its life (of its age limit; without one, of one growth).
    void SetGrowth(float fraction);
    // Whether a plant of that description may stand on the cell, judged by its neighbours.
    static bool CanSeedAt(const GrowthDescription& description, int32 column, int32 row);
    // The cell tests a seed and a spawned plant share: open ground without structure or road,
    // level and near the water line, and accepted by CanSeedAt.
    static bool IsSeedCell(const GrowthDescription& description, int32 column, int32 row);
    // Scales the cell's soil value: factor < 0 recovers it by |factor|.
    static void WearSoil(int32 cell, float factor);
    // A new plant of the template placed on the cell at growth 0, not yet in the world (the
    // caller adds it); null when the template makes no natural resource or the cell is off the map.
    static ComponentEntity* MakePlant(ComponentDescription* templ, int32 cell);
    // The temperature response: 1 at the best temperature, 0 at the edge of the tolerance,
    // -10 outside it at freezing or below.
    static float TemperatureResponse(float temperature, float best, float tolerance);

    // While no frame draws the world, the shown size eases without frame hooks: the frames owed
    // are worked through in one go here (at the slow update, before the growth changes, and
    // before a save), with the same sums and in the same number as the hooks would have run.
    void CatchUpEasing();
    bool IsEasingWithoutFrames() const { return m_easingWithoutFrames; }

    // One seeding attempt; the new plant or null.
    ComponentEntity* TrySeed();

    NaturalResourceComponent* GetNaturalResource() const;
    ModelComponent* GetModel() const;
    const GrowthDescription* GetGrowthDescription() const { return m_growthDescription; }
    float GetAgeLimit() const { return m_ageLimit; }
    float GetDisplayedScale() const { return m_displayedScale; }
    System::Time GetSeedingTimer() const { return m_seedingTimer; }

private:
    void WriteShading(float shown);
    // One frame of easing toward the growth; true when it snapped onto it (easing is over).
    bool EaseOneFrame();
    // What the shown size eases toward: the growth, capped at full size, never below the smallest.
    float EaseTarget() const;
    // Eases from now on, by frame hooks while frames draw the world, else by CatchUpEasing.
    void StartEasing();
    void StopEasing();
    uint64 FrameCount() const;
    void Die(float soilFactor, bool ofAge);

    NaturalResourceComponent* m_resource = nullptr;   // siblings on the same entity
    ModelComponent* m_model = nullptr;
    const GrowthDescription* m_growthDescription = nullptr;
    System::Time m_seedingTimer;
    float m_displayedScale = 1.0f;
    float m_ageLimit = 1.0f;
    bool m_easingWithoutFrames = false;
    uint64 m_easedToFrame = 0;
};
