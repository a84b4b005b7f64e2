/*
 * Hands out the trees of an orchard one by one and remembers which are left. A flag per slot marks
 * a tree still to be picked, while the tile map holds the slots that pickers are working on.
 * Assign clears the flag and enters the picker; a finished task just leaves the map, whereas an
 * abandoned or pruned one also gets its flag back. The slot number travels as the task's argument
 * and links the two ends.
 */
#include "game/work/HarvestOrchard.h"

#include <algorithm>

#include "game/citizen/ChainBuildersNature.h"
#include "game/economy/FarmNature.h"
#include "game/economy/OrchardComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/work/FarmJobs.h"
#include "game/work/FarmWorkLimits.h"
#include "game/world/Map.h"
#include "io/Serializer.h"

OBJECT_REGISTER(HarvestOrchard, "Work");

using namespace FarmWorkLimits;

HarvestOrchard::HarvestOrchard(ComponentEntity* site) : AutoPickupWork(site) {
    // Flags are pushed in slot order, so the flag index equals the slot index. Slots without a
    // tree start at 0 and are passed over.
    if (const auto* orchard = site ? site->GetComponent<OrchardComponent>() : nullptr)
        for (const TreeSlot& slot : orchard->GetSlots()) m_flags.push_back(slot.tree ? 1 : 0);
}

const Profession* HarvestOrchard::GetProfession() const { return FarmJobs::SiteProfession(GetSite()); }

// Both records must be empty. After the last tree is handed out the flags are all 0, yet its
// picker may still give up and set one back to 1, so the flags alone would report the end too
// early.
bool HarvestOrchard::IsExhausted() const {
    return m_tiles.IsEmpty() && std::find(m_flags.begin(), m_flags.end(), uint8(1)) == m_flags.end();
}

int32 HarvestOrchard::Assign(CitizenComponent* citizen, System::Time*) {
    const WorkServices& services = Services();
    ComponentEntity* site = GetSite();
    if (!citizen || !site) return WorkLimits::NotNow;
    if (TryAutoPickups(citizen) == WorkLimits::Taken) return WorkLimits::Taken;
    const auto* orchard = site->GetComponent<OrchardComponent>();
    if (!orchard || FarmJobs::IsOverWorkerLimit(*this, m_tiles.GetCount())) return WorkLimits::NotNow;
    if (FarmJobs::IsFoodFull(site)) return WorkLimits::NotNow;
    Map* map = services.map;
    if (!map || !services.citizens) return WorkLimits::NotNow;
    // Guards both arrays against a slot count that no longer matches the flags.
    const int32 count = std::min(orchard->GetSlotCount(), static_cast<int32>(m_flags.size()));
    const int32 from = services.citizens->GetCell(*citizen);
    for (int32 k = 0; k < count; ++k) {
        if (!m_flags[size_t(k)] || m_tiles.Has(k)) continue;
        const int32 cell = orchard->GetSlots()[size_t(k)].cell;
        ComponentEntity* tree = map->IsValidCell(cell) ? map->GetGroundEntity(cell) : nullptr;
        // Nothing stands in the slot any more, so it leaves this harvest for good.
        if (!tree) {
            m_flags[size_t(k)] = 0;
            continue;
        }
        const int32 stand = FindStandCell(*map, cell, from, PlantStandMask);
        // The flag is kept, so a tree that cannot be reached from here now is tried again by a
        // later call.
        if (stand < 0) continue;
        const NaturalResourceComponent* resource = FarmNature::ResourceOf(tree);
        const FruitComponent* fruit = FarmNature::FruitOf(tree);
        if (!resource || !fruit) {
            // No tree, or one that bears nothing: dropped from this harvest for good.
            m_flags[size_t(k)] = 0;
            continue;
        }
        // Something else already has this tree as its target; the slot stays flagged for a later
        // try.
        if (FarmNature::IsTargeted(*resource)) continue;
        OrchardHarvestChain chain;
        chain.jobId = GetJobId();
        chain.orchard = site;
        chain.point = CellPoint(stand);
        chain.fruit = FarmNature::GetFruitItem(*fruit);
        chain.createsFruit = k % 2 == 0;
        chain.fruitMultiplier = FarmNature::GetRipeness(*fruit);
        // The fruit is put out at the picker's own cell, not at the tree's.
        chain.outputCell = stand;
        chain.taskArgument = k;
        services.citizens->PickFruit(*citizen, chain);
        services.citizens->SetCurrentJob(*citizen, GetJobId(), GetProfession());
        m_tiles.Put(k, citizen);
        m_flags[size_t(k)] = 0;
        return WorkLimits::Taken;
    }
    return WorkLimits::NotNow;
}

bool HarvestOrchard::OnTaskDone(CitizenComponent*, ComponentEntity*, int32 flags) {
    // The flag was already cleared in Assign and stays 0, so a picked tree is not handed out
    // again.
    m_tiles.Erase(flags);
    return false;
}

void HarvestOrchard::OnTaskAbandoned(CitizenComponent*, ComponentEntity*, int32 flags) {
    m_tiles.Erase(flags);
    // The slot number comes from the task, so it is checked against the flags before it is used as
    // an index.
    if (flags >= 0 && flags < static_cast<int32>(m_flags.size())) m_flags[size_t(flags)] = 1;
}

bool HarvestOrchard::PruneWorkers() {
    std::vector<int32> dropped;
    // Prune lists the slots whose pickers it dropped; their trees are flagged again below, as
    // after an abandoned task.
    const bool none = m_tiles.Prune(*this, dropped);
    for (int32 slot : dropped)
        if (slot >= 0 && slot < static_cast<int32>(m_flags.size())) m_flags[size_t(slot)] = 1;
    return none;
}

void HarvestOrchard::Persist(IO::Stream& stream) {
    AutoPickupWork::Persist(stream);
    IO::Serializer s(stream, HarvestOrchardVersion);
    // The order of these two calls is part of the save format, for reading as well as writing.
    m_tiles.Serialize(s, "tiles");
    SerializeTileFlags(s, m_flags, "flags");
}
