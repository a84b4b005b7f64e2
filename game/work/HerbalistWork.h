#pragma once
// The herbalist's job: pending pickups first, then a grown herb plant of the hut's kinds at a
// random point within its radius; nothing while the town's stock of the product is full.
#include "game/work/NatureWork.h"

class HerbalistWork : public NatureWork {
    OBJECT_TYPE(HerbalistWork)

    HerbalistWork() = default;
    explicit HerbalistWork(ComponentEntity* site) : NatureWork(site) {}
    void Persist(IO::Stream& stream) override;

    int32 Assign(CitizenComponent* citizen, System::Time* clock) override;
};
