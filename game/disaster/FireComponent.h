#pragma once
// A building that can burn. It may catch fire by chance; while it burns it marks a danger zone
// on the map (the fire zone counters and the map's burning count, which citizens and the job
// search read), offers a fire-fighting job, and now and then sets a neighbouring building on
// fire. Put out or burnt out, the building is left a ruin.
//
// The zone is added exactly once per fire and taken back exactly once: on extinction, or when
// the burning building leaves the world (demolished, removed), whichever comes first.
#include "game/entity/Component.h"
#include "game/data/ChanceRate.h"
#include "system/Time.h"

class FireDescription : public Description {
    OBJECT_RESOURCE_TYPE(FireDescription)

    int32 GetFileVersion() const override;
    // The spread period and the visits to put a fire out must be above 0.
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    // The whole burn time, and the time between two spread tries (also before the first).
    System::Time BurnTime() const;
    System::Time SpreadPeriod() const;

    float burnSeconds = 1.0f;
    float burnMonths = 0.0f;
    int32 particleEmitter = 1;
    int32 soundSlot = 0;
    float spreadMonths = 0.25f;
    float spreadChance = 0.5f;
    int32 zoneRadius = 8;
    int32 stepsToExtinguish = 100;
    int32 maxFighters = 50;
    ChanceRate ignitionRate = {1.0f, 1.0f};
};

class FireComponent : public Component {
    OBJECT_TYPE(FireComponent)

    FireComponent();
    void Persist(IO::Stream& stream) override;
    void OnRemoveFromWorld() override;
    void Rebuild() override;
    void SlowUpdate(const System::Time& elapsed) override;
    // Message 0: one fire-fighting visit.
    void OnWorkEvent(int32 message, ComponentEntity* sender, int32 a, int32 b) override;

    // Sets the building on fire unless it is damaged, a ruin, being removed, or a bare site.
    void Ignite();
    bool IsBurning() const { return m_burnTimer != System::Time(); }

    int32 GetFightSteps() const { return m_fightSteps; }
    int32 GetFightStepsAtLastSpread() const { return m_fightStepsAtLastSpread; }
    System::Time GetBurnTimer() const { return m_burnTimer; }
    System::Time GetSpreadTimer() const { return m_spreadTimer; }
    System::Time GetIgnitionClock() const { return m_ignitionClock; }
    bool HasZone() const { return m_zoneMarked; }

private:
    const FireDescription* Desc() const { return GetDescriptionAs<FireDescription>(); }
    void Spread();
    void Extinguish();
    // Adds delta to the zone over the footprint grown by the radius, and to the burning count.
    void MarkFireZone(int32 delta);

    int32 m_fightSteps = 0;
    int32 m_fightStepsAtLastSpread = 0;
    System::Time m_burnTimer;
    System::Time m_spreadTimer;
    System::Time m_ignitionClock;
    // The zone this component has added and not yet taken back (not saved: the map saves its
    // counters, and a loaded burning building holds its zone).
    bool m_zoneMarked = false;
};
