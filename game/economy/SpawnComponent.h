#pragma once
// Lets a natural resource (the host) scatter other plants around itself while its growth lies
// in each entry's band: one timer per entry, one attempt each time a timer passes the spawned
// kind's growth time, with the tests of natural seeding and the spawned kind's seeding values.
// At map generation the host fills its surroundings at once, more the older it is.
#include <vector>

#include "game/economy/NatureLimits.h"
#include "game/entity/Component.h"

class SpawnDescription;

class SpawnComponent : public Component {
    OBJECT_TYPE(SpawnComponent)

    SpawnComponent();

    void Persist(IO::Stream& stream) override;
    void OnCreate() override;
    void Rebuild() override;
    System::String LinkParts() override;
    void SlowUpdate(const System::Time& elapsed) override;

    // Once, by map generation, after the host is placed and has its growth.
    void PopulateInitial();
    // One attempt for the entry; with random growth the new plant starts at a random point of
    // its life. The new plant or null.
    ComponentEntity* SpawnOne(int32 entry, bool randomGrowth);

    const SpawnDescription* GetSpawnDescription() const;
    const std::vector<System::Time>& GetTimers() const { return m_timers; }

private:
    void SizeTimers();

    std::vector<System::Time> m_timers;
};
