/*
 * Lets a job whose work leaves piles offer its worker one of the site's listed pickups first, and
 * gives jobs shared helpers to prune or empty a worker set. An offer ends in Taken, or in Cannot
 * when the list yields nothing or pickup is off.
 */
#include "game/work/AutoPickupWork.h"

#include "game/economy/AutoPickupComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/work/WorkManager.h"
#include "io/Serializer.h"

OBJECT_REGISTER_ABSTRACT(AutoPickupWork, "Work");

void AutoPickupWork::Persist(IO::Stream& stream) {
    Work::Persist(stream);
    IO::Serializer s(stream, WorkLimits::AutoPickupWorkVersion);
}

int32 AutoPickupWork::TryAutoPickups(CitizenComponent* worker) {
    ComponentEntity* site = GetSite();
    WorkManager* manager = Services().work;
    auto* pending = site ? site->GetComponent<AutoPickupComponent>() : nullptr;
    if (!pending || !manager || !pending->IsEnabled()) return WorkLimits::Cannot;
    // The index moves on only past an id that stays: after a removal the same i is looked up
    // again.
    for (int32 i = 0; i < pending->GetPickupWorkCount();) {
        const int32 id = pending->GetPickupWork(i);
        if (!manager->IsRegistered(id)) {
            pending->RemovePickupWork(i);
            continue;
        }
        // A refused pickup stays listed: it goes only when its pile is gone.
        if (manager->TryWorkById(worker, id, true)) return WorkLimits::Taken;
        ++i;
    }
    return WorkLimits::Cannot;
}

namespace WorkerSetSlots {

bool Prune(const Work& job, WorkerSet& workers) {
    bool dropped = false;
    for (auto it = workers.begin(); it != workers.end();) {
        if (*it && job.FindWorkerTask(*it)) ++it;
        else it = workers.erase(it), dropped = true;
    }
    return !dropped;
}

void Cancel(WorkerSet& workers) {
    WorkCitizens* citizens = WorkServices::GetCurrent().citizens;
    workers.erase(nullptr);
    while (!workers.empty()) {
        CitizenComponent* worker = *workers.begin();
        // Taken out before its actions are cleared, so a task end that reports back finds the set
        // already without it.
        workers.erase(workers.begin());
        if (citizens) citizens->ClearActions(*worker);
    }
}

}  // namespace WorkerSetSlots
