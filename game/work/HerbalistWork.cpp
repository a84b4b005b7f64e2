/*
 * Finds herbs by random sampling rather than by scanning the whole area. After pickups and the
 * stock and worker limits, Assign draws a limited number of cells in a disc and sends the citizen
 * to the first suitable plant. When no search is due or no draw succeeds, the shared waiting rule
 * decides what becomes of the citizen. Worker handling and saved state come from the base class.
 */
#include "game/work/HerbalistWork.h"

#include "game/citizen/CitizenComponent.h"
#include "game/economy/GoodsCategory.h"
#include "game/economy/HerbalistComponent.h"
#include "game/economy/HerbalistDescription.h"
#include "game/economy/NaturalResourceComponent.h"
#include "game/economy/NaturalResourceDescription.h"
#include "game/economy/MarketLocationComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/town/AccessCell.h"
#include "game/work/NatureWorkLimits.h"
#include "game/world/Map.h"
#include "io/Serializer.h"

OBJECT_REGISTER(HerbalistWork, "NatureWork");

namespace {

// The stock row of what the hut gathers: the product of its first herb kind that has one.
int32 ProductCategory(const HerbalistDescription* d) {
    // Without a description, or when no herb kind yields a known category, the result falls back
    // to the herbs row.
    if (d)
        for (const auto& plant : d->herbPlants) {
            const ComponentDescription* templ = plant.Get();
            const auto* resource = templ ? templ->FindDescription<NaturalResourceDescription>() : nullptr;
            // A missing template or resource gives -1 and the loop moves on to the next kind.
            const int32 category = resource ? GetResourceCategory(resource->product.Get()) : -1;
            if (category >= 0) return category;
        }
    return EconomyLimits::Category::Herbs;
}

}  // namespace

int32 HerbalistWork::Assign(CitizenComponent* citizen, System::Time* clock) {
    const WorkServices& services = Services();
    Map* map = services.map;
    ComponentEntity* site = GetSite();
    const auto* hut = site ? site->GetComponent<HerbalistComponent>() : nullptr;
    if (!citizen || !map || !services.citizens || !hut) return WorkLimits::NotNow;
    // Goods waiting to be picked up are handled even when the stock is full or the worker limit is
    // reached.
    if (TryPendingPickups(*citizen)) return WorkLimits::Taken;
    const HerbalistDescription* d = hut->GetHerbalist();
    const bool full = CheckStockFull(ProductCategory(d));
    if (IsOverWorkerLimit() || full) return WorkLimits::NotNow;

    // The building's radius when its template gives one, else the hut's own.
    const int32 radius = site->GetTemplate() && site->GetTemplate()->FindDescription<RadiusDescription>()
                             ? GetRadius()
                             : static_cast<int32>(d ? d->radius : 0);
    const int32 tries = CountTries(radius);
    if (!ShouldSearch(clock, tries)) return WaitOrLetGo(*citizen, tries);
    const int32 access = GetEntityAccessCell(*site);
    const int32 from = CitizenCell(*citizen);
    // The conditions after the count do not change in the loop; if one is false, there is no draw
    // at all and the call ends in WaitOrLetGo.
    for (int32 t = 0; t < tries && d && map->IsValidCell(access) && map->IsValidCell(from); ++t) {
        const int32 cell = SampleDiscCell(radius);
        // A failed draw still uses up one of the tries.
        if (cell < 0) continue;
        // The mask has one bit per cell type: type 3, for example, is tested with 1 << 3, which is
        // 8.
        if ((1u << map->GetCellType(cell)) & NatureWorkLimits::UnwalkableTypes) continue;
        // The cost is measured from the hut, not from the citizen, so the gathering ground stays
        // tied to the building. A cell inside the disc can still fail here when the way to it is
        // long.
        if (map->TravelCost(access, cell) > NatureWorkLimits::ReachFactor * radius) continue;
        ComponentEntity* ground = map->GetGroundEntity(cell);
        auto* resource = ground ? ground->GetComponent<NaturalResourceComponent>() : nullptr;
        if (!resource) continue;
        for (const auto& herb : d->herbPlants) {
            // A plant qualifies when it is fully grown, is of one of the hut's kinds and is not
            // yet targeted.
            if (resource->GetGrowth() < 1.0f || ground->GetTemplate() != herb.Get() || resource->IsTargeted()) continue;
            // If he cannot be sent, the search goes on with the remaining draws.
            if (SendToRemove(*citizen, *ground, cell, from)) return WorkLimits::Taken;
        }
    }
    return WaitOrLetGo(*citizen, tries);
}

void HerbalistWork::Persist(IO::Stream& stream) {
    NatureWork::Persist(stream);
    IO::Serializer s(stream, NatureWorkLimits::HerbalistWorkVersion);
    SerializeOwn(s);
}
