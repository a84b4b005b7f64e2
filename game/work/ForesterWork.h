#pragma once
// The forester's job: each worker is first offered the lodge's pending pickups, then sent to plant
// the lodge's tree kind on free level ground within its radius or to fell a grown tree there,
// found by sampling random points of the disc. A search that finds nothing makes the worker wait;
// after more fruitless searches in a row than a search has tries, the job lets him go.
#include "game/work/NatureWork.h"

class ForesterWork : public NatureWork {
    OBJECT_TYPE(ForesterWork)

    ForesterWork() = default;
    explicit ForesterWork(ComponentEntity* site) : NatureWork(site) {}
    void Persist(IO::Stream& stream) override;

    int32 Assign(CitizenComponent* citizen, System::Time* clock) override;
};
