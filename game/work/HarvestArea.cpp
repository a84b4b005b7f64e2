/*
 * Hands out the tiles of a crop field, one or two per task, by keeping two records in step. A flag
 * per tile says that the tile still waits to be handed out, and the tile map says which citizen
 * holds it. Assign moves a tile from the first record to the second and packs its number into the
 * task. That number comes back when the task is done or abandoned, so the tile map can let go of
 * the right tiles.
 */
#include "game/work/HarvestArea.h"

#include "game/citizen/ChainBuildersNature.h"
#include "game/economy/CropFieldComponent.h"
#include "game/economy/FarmNature.h"
#include "game/entity/ComponentEntity.h"
#include "game/work/FarmJobs.h"
#include "game/work/FarmWorkLimits.h"
#include "game/world/Map.h"
#include "io/Serializer.h"

OBJECT_REGISTER(HarvestArea, "Work");

using namespace FarmWorkLimits;

HarvestArea::HarvestArea(ComponentEntity* site) : AutoPickupWork(site) {
    const auto* field = site ? site->GetComponent<CropFieldComponent>() : nullptr;
    // Every tile starts as waiting, planted or not; Assign sorts out the bare ones when it reaches
    // them. Without a site or field the flags stay empty and Assign finds nothing to loop over.
    if (field) m_flags.assign(size_t(field->GetTileCount()), 1);
}

const Profession* HarvestArea::GetProfession() const { return FarmJobs::SiteProfession(GetSite()); }

int32 HarvestArea::Assign(CitizenComponent* citizen, System::Time*) {
    const WorkServices& services = Services();
    ComponentEntity* site = GetSite();
    if (!citizen || !site) return WorkLimits::NotNow;
    // Pickups come before the food and worker limits, so goods already lying there are still
    // fetched when harvesting has to pause.
    if (TryAutoPickups(citizen) == WorkLimits::Taken) return WorkLimits::Taken;
    if (FarmJobs::IsFoodFull(site)) return WorkLimits::NotNow;
    if (FarmJobs::IsOverWorkerLimit(*this, m_tiles.GetCount())) return WorkLimits::NotNow;
    const auto* field = site->GetComponent<CropFieldComponent>();
    Map* map = services.map;
    if (!field || !map || !services.citizens) return WorkLimits::NotNow;
    // The smaller of the two sizes bounds the loop, so neither the tiles nor the flags are indexed
    // past their end if they differ in length.
    const int32 count = std::min(field->GetTileCount(), static_cast<int32>(m_flags.size()));
    const int32 from = services.citizens->GetCell(*citizen);
    auto cropAt = [&](int32 tile) {
        const int32 cell = field->GetTiles()[size_t(tile)].cell;
        return map->IsValidCell(cell) ? map->GetGroundEntity(cell) : nullptr;
    };
    for (int32 j = 0; j < count; ++j) {
        if (!m_flags[size_t(j)] || m_tiles.Has(j)) continue;
        ComponentEntity* crop = cropAt(j);
        NaturalResourceComponent* resource = FarmNature::ResourceOf(crop);
        if (!resource) {
            // Nothing (or no plant) there: nothing to harvest on this tile.
            m_flags[size_t(j)] = 0;
            continue;
        }
        const int32 stand = FindStandCell(*map, field->GetTiles()[size_t(j)].cell, from, PlantStandMask);
        // The flag stays set here, unlike for a bare tile: the obstacle may pass, so a later call
        // tries this tile again.
        if (stand < 0 || FarmNature::IsTargeted(*resource)) continue;
        ComponentEntity* other = nullptr;
        // The partner is the next tile by index. It gets no stand cell of its own, because the
        // worker is sent to the one found for tile j.
        if (j + 1 < count && m_flags[size_t(j + 1)] && !m_tiles.Has(j + 1)) {
            ComponentEntity* next = cropAt(j + 1);
            const NaturalResourceComponent* r = FarmNature::ResourceOf(next);
            if (r && !FarmNature::IsTargeted(*r)) other = next;
        }
        // Without a partner this is count, one past the last tile of the loop. With count 12 and j
        // 4, it is 5 for a pair and 12 for a single tile.
        const int32 second = other ? j + 1 : count;
        HarvestCropChain chain;
        chain.jobId = GetJobId();
        chain.resources = {crop};
        if (other) chain.resources.push_back(other);
        chain.point = CellPoint(stand);
        // The shift binds tighter than the bitwise or, so the first tile sits in the low bits and
        // the second above them. The first number must therefore stay below 1 << SecondTileShift.
        chain.taskArgument = j | second << SecondTileShift;
        services.citizens->HarvestCrops(*citizen, chain);
        services.citizens->SetCurrentJob(*citizen, GetJobId(), GetProfession());
        m_tiles.Put(j, citizen);
        // The flag is cleared at hand-out, not on completion, so no second citizen is sent to the
        // same tile.
        m_flags[size_t(j)] = 0;
        if (other) {
            m_tiles.Put(second, citizen);
            m_flags[size_t(second)] = 0;
        }
        return WorkLimits::Taken;
    }
    return WorkLimits::NotNow;
}

bool HarvestArea::OnTaskDone(CitizenComponent*, ComponentEntity*, int32 flags) {
    m_tiles.Release(flags, m_flags, false);
    return false;
}

void HarvestArea::OnTaskAbandoned(CitizenComponent*, ComponentEntity*, int32 flags) {
    // Differs from OnTaskDone just in the last argument, which tells the tile map that the work
    // was not carried out.
    m_tiles.Release(flags, m_flags, true);
}

bool HarvestArea::PruneWorkers() { return m_tiles.Prune(*this, m_flags); }

void HarvestArea::Persist(IO::Stream& stream) {
    AutoPickupWork::Persist(stream);
    IO::Serializer s(stream, HarvestAreaVersion);
    // Tiles and flags share one versioned block; their order is part of the save format.
    m_tiles.Serialize(s, "tiles");
    SerializeTileFlags(s, m_flags, "flags");
}
