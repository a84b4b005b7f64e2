#pragma once
// The base of the jobs whose work leaves piles near their work place (felling, gathering,
// harvesting, picking, slaughtering, hunting). When the work place's auto-pickup is on, its own
// workers are first offered the pickup jobs of the piles it produced, so that they clear away
// their produce before making more. The list of those pickups lives on the site's
// AutoPickupComponent and outlives the job; the job only reads it and drops ids the WorkManager
// no longer knows.
#include "game/work/Work.h"

class AutoPickupWork : public Work {
    OBJECT_TYPE(AutoPickupWork)

    AutoPickupWork() = default;
    explicit AutoPickupWork(ComponentEntity* site) : Work(site) {}

    // The base block, then an empty block of this layer.
    void Persist(IO::Stream& stream) override;

    // Taken when the worker took one of the site's pending pickups; Cannot otherwise (the
    // caller then goes on with its own work).
    int32 TryAutoPickups(CitizenComponent* worker);
};

// The worker-set slots that the gathering jobs share. A member stays while its chain still ends
// in a task of the job; a null member (a citizen gone since the save) is always dropped.
namespace WorkerSetSlots {

// True when none was dropped.
bool Prune(const Work& job, WorkerSet& workers);
// Empties the set by clearing each member's actions; the cancelled task end reports back to the
// job, but the member is taken out here as well, so that a report that never comes cannot stall.
void Cancel(WorkerSet& workers);

}  // namespace WorkerSetSlots
