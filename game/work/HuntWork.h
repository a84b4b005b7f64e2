#pragma once
// The hunter's job: pending pickups first; a hunter who carries goods delivers them; then, while
// the town has room for food, he is sent to a random free spot within the lodge's radius (or waits
// where he stands) and looks out for game there. The job never finishes: its producer withdraws it.
#include "game/work/NatureWork.h"

class HuntWork : public NatureWork {
    OBJECT_TYPE(HuntWork)

    HuntWork() = default;
    explicit HuntWork(ComponentEntity* site) : NatureWork(site) {}
    void Persist(IO::Stream& stream) override;

    int32 Assign(CitizenComponent* citizen, System::Time* clock) override;
};
