/*
 * Chooses the next task for a forester: a pending pickup first, otherwise whatever random samples
 * of the lodge's disc turn up. Bare ground that passes the planting tests gets a tree, a grown
 * tree is felled, and the first suitable cell ends the search. Sampling, idle counting and
 * enlisting are inherited from NatureWork, so the class itself holds no state.
 */
#include "game/work/ForesterWork.h"

#include <cmath>

#include "game/citizen/ChainBuildersNature.h"
#include "game/citizen/CitizenComponent.h"
#include "game/economy/EconomyLimits.h"
#include "game/economy/ForesterComponent.h"
#include "game/economy/GrowthComponent.h"
#include "game/economy/GrowthDescription.h"
#include "game/economy/NaturalResourceComponent.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/town/AccessCell.h"
#include "game/work/NatureWorkLimits.h"
#include "game/world/Map.h"
#include "io/Serializer.h"

OBJECT_REGISTER(ForesterWork, "NatureWork");

namespace {

using namespace NatureWorkLimits;

// The type picks one bit of the mask; type 2, for example, tests the bit of value 4.
bool IsWalkableType(uint8 type) { return ((1u << type) & UnwalkableTypes) == 0; }

}  // namespace

int32 ForesterWork::Assign(CitizenComponent* citizen, System::Time* clock) {
    const WorkServices& services = Services();
    Map* map = services.map;
    ComponentEntity* site = GetSite();
    const auto* forester = site ? site->GetComponent<ForesterComponent>() : nullptr;
    if (!citizen || !map || !services.citizens || !forester) return WorkLimits::NotNow;
    if (TryPendingPickups(*citizen)) return WorkLimits::Taken;
    // A forester keeps planting while the wood stock is full, but fells nothing.
    const bool woodFull = CheckStockFull(EconomyLimits::Category::Wood);
    // Tested after the pickups, which are therefore handed out even when the job is over its
    // limit.
    if (IsOverWorkerLimit()) return WorkLimits::NotNow;

    const int32 radius = GetRadius();
    const int32 tries = CountTries(radius);
    if (!ShouldSearch(clock, tries)) return WaitOrLetGo(*citizen, tries);
    const int32 access = GetEntityAccessCell(*site);
    const int32 from = CitizenCell(*citizen);
    const ForesterDescription* d = forester->GetForester();
    ComponentDescription* tree = d ? d->tree.Get() : nullptr;
    // A missing tree kind or growth description rules out planting, while felling goes on.
    const GrowthDescription* growth = tree ? tree->FindDescription<GrowthDescription>() : nullptr;
    const int32 n = map->GetSize();
    for (int32 t = 0; t < tries && map->IsValidCell(access) && map->IsValidCell(from); ++t) {
        const int32 cell = SampleDiscCell(radius);
        if (cell < 0) continue;
        if (!IsWalkableType(map->GetCellType(cell)) || !map->AreConnected(WorkLimits::WalkMask, cell, access) ||
            map->GetStructure(cell))
            continue;
        // Connected ground may still be a long way round, so the travel cost is also held to a
        // multiple of the radius.
        if (map->TravelCost(access, cell) > ReachFactor * radius) continue;
        ComponentEntity* ground = map->GetGroundEntity(cell);
        // With planting on, a bare cell is either planted or skipped and does not reach the
        // felling tests.
        if (forester->IsPlantingOn() && !ground) {
            if (!tree || !growth || !map->AreConnected(WorkLimits::WalkMask, cell, from) ||
                map->GetCellType(cell) != PlainCellType || map->HasRoad(cell))
                continue;
            Math::Vector3 normal(0.0f, 0.0f, 1.0f);
            const Math::Vector3 centre = map->GetCellCentrePoint(cell, true);
            const Math::Vector3 point = map->GetSurfacePoint(centre.x, centre.y, true, &normal);
            // The z of a unit normal is 1 on level ground and falls with the slope, to about 0.87
            // at 30 degrees. The height limit applies above and below zero alike.
            if (normal.z < PlantMinNormalZ || std::fabs(point.z) > PlantMaxHeight) continue;
            if (!GrowthComponent::CanSeedAt(*growth, cell % n, cell / n)) continue;
            m_idleCount = 0;
            PlantTreeChain chain;
            chain.jobId = GetJobId();
            chain.plant = tree;
            chain.point = CellPoint(cell);
            chain.cell = cell;
            services.citizens->PlantTree(*citizen, chain);
            Enlist(*citizen);
            return WorkLimits::Taken;
        }
        auto* resource = ground ? ground->GetComponent<NaturalResourceComponent>() : nullptr;
        if (!forester->IsCuttingOn() || !resource || woodFull) continue;
        if (GetGoodsFlags(resource->GetProduct()) & NotFelledFlags) continue;
        // Growth of 1 means fully grown; a tree already targeted is left to the worker it was
        // given to.
        if (resource->GetGrowth() < 1.0f || resource->IsTargeted()) continue;
        // If the worker cannot be sent, the search goes on with the next sample.
        if (SendToRemove(*citizen, *ground, cell, from)) return WorkLimits::Taken;
    }
    return WaitOrLetGo(*citizen, tries);
}

void ForesterWork::Persist(IO::Stream& stream) {
    // The base class block comes first in the stream, so reading and writing must keep this order.
    NatureWork::Persist(stream);
    IO::Serializer s(stream, NatureWorkLimits::ForesterWorkVersion);
    SerializeOwn(s);
}
