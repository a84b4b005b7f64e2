/*
 * Answers three questions about a work site from its components and the town's registry, afresh on
 * each call and with no state of its own.
 */
#include "game/work/FarmJobs.h"

#include "game/economy/EconomyLimits.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/presentation/StatusIconComponent.h"
#include "game/town/TownRegistry.h"
#include "game/work/Work.h"
#include "game/work/WorkComponent.h"
#include "game/work/WorkLimits.h"
#include "game/work/WorkPlaceComponent.h"

namespace FarmJobs {

bool IsOverWorkerLimit(const Work& job, int32 count) {
    WorkComponent* work = job.GetWorkComponent();
    // A job without a work component counts as over the limit.
    return !work || count > work->GetMaxWorkers();
}

bool IsFoodFull(ComponentEntity* site) {
    const TownRegistry* town = WorkServices::GetCurrent().registry;
    const bool full = town && town->IsAtLimit(EconomyLimits::Category::Food);
    // The icon is set either way, so it goes out again once stock falls; a null site skips just
    // the icon.
    if (auto* icon = site ? site->GetComponent<StatusIconComponent>() : nullptr)
        icon->SetStatus(static_cast<uint32>(WorkLimits::IconOutputFull), full);
    return full;
}

const Profession* SiteProfession(const ComponentEntity* site) {
    const auto* place = site ? site->GetComponent<WorkPlaceComponent>() : nullptr;
    return place ? place->profession : nullptr;
}

}  // namespace FarmJobs
