/*
 * Sends a hunter out to one randomly drawn cell, or lets him keep watch where he stands. Each
 * Assign makes a single draw and tests it; a bad draw is not repeated but turned into waiting, so
 * once the checks at the top have passed the citizen leaves with a task either way. The workers
 * are kept by the base class and saved here.
 */
#include "game/work/HuntWork.h"

#include "game/citizen/ChainBuildersNature.h"
#include "game/citizen/CitizenComponent.h"
#include "game/economy/EconomyLimits.h"
#include "game/entity/ComponentEntity.h"
#include "game/town/AccessCell.h"
#include "game/work/NatureWorkLimits.h"
#include "game/world/Map.h"
#include "io/Serializer.h"

OBJECT_REGISTER(HuntWork, "NatureWork");

int32 HuntWork::Assign(CitizenComponent* citizen, System::Time*) {
    const WorkServices& services = Services();
    Map* map = services.map;
    ComponentEntity* site = GetSite();
    if (!citizen || !map || !services.citizens || !site) return WorkLimits::NotNow;
    if (TryPendingPickups(*citizen)) return WorkLimits::Taken;
    // Delivery comes before the stock and worker checks, so a hunter with full hands is not held
    // up by them. He is not enlisted for it.
    if (services.citizens->IsCarrying(*citizen)) {
        services.citizens->DeliverCarriedGoods(*citizen);
        return WorkLimits::Taken;
    }
    if (CheckStockFull(EconomyLimits::Category::Food)) return WorkLimits::NotNow;
    if (IsOverWorkerLimit()) return WorkLimits::NotNow;

    const int32 radius = GetRadius();
    const int32 target = SampleDiscCell(radius);
    const int32 from = CitizenCell(*citizen);
    const int32 lodge = GetEntityAccessCell(*site);
    HuntChain chain;
    chain.jobId = GetJobId();
    chain.huntingSpot = site;
    // The order matters: the draw may be negative, so it is checked before it is used to look up
    // the map. The reach is measured from the lodge, whereas the last test asks whether the hunter
    // himself can walk there.
    const bool usable = target >= 0 && map->IsValidCell(from) && map->IsValidCell(lodge) &&
                        ((1u << map->GetCellType(target)) & NatureWorkLimits::UnwalkableTypes) == 0 &&
                        map->TravelCost(lodge, target) <= NatureWorkLimits::ReachFactor * radius &&
                        !map->GetGroundEntity(target) && map->AreConnected(WorkLimits::WalkMask, target, from);
    if (usable) {
        chain.point = CellPoint(target);
        chain.walk = true;
    } else {
        // No free spot in reach: he looks out for game where he stands.
        chain.waitSeconds = NatureWorkLimits::HuntWaitSeconds;
        // The chain's point is left unset in this case, since he does not walk.
        chain.walk = false;
    }
    services.citizens->Hunt(*citizen, chain);
    // A waiting hunter is enlisted just like a walking one.
    Enlist(*citizen);
    return WorkLimits::Taken;
}

void HuntWork::Persist(IO::Stream& stream) {
    NatureWork::Persist(stream);
    IO::Serializer s(stream, NatureWorkLimits::HuntWorkVersion);
    SerializeWorkers(s, m_workers, "workers");
}
