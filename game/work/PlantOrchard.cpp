/*
 * Sends citizens to plant the empty slots of an orchard, with the slot index as the task argument.
 * Assign takes the first reachable slot that has no tree, flag or worker and marks it in both the
 * flags and the tile map; a finished, abandoned or pruned task leads to Release, which clears both
 * marks. The flags run opposite to PlantArea's: 1 means taken, so a new job starts with zeros.
 */
#include "game/work/PlantOrchard.h"

#include "game/citizen/ChainBuildersNature.h"
#include "game/economy/OrchardComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/work/FarmJobs.h"
#include "game/work/FarmWorkLimits.h"
#include "game/world/Map.h"
#include "io/Serializer.h"

OBJECT_REGISTER(PlantOrchard, "Work");

using namespace FarmWorkLimits;

PlantOrchard::PlantOrchard(ComponentEntity* site, const ComponentDescription* treeKind)
    : Work(site), m_treeKind(const_cast<ComponentDescription*>(treeKind)) {
    if (auto* orchard = site ? site->GetComponent<OrchardComponent>() : nullptr) {
        orchard->ResetVanishedTrees();
        m_flags.assign(size_t(orchard->GetSlotCount()), 0);
    }
}

const Profession* PlantOrchard::GetProfession() const { return FarmJobs::SiteProfession(GetSite()); }

int32 PlantOrchard::Assign(CitizenComponent* citizen, System::Time*) {
    const WorkServices& services = Services();
    ComponentEntity* site = GetSite();
    auto* orchard = site ? site->GetComponent<OrchardComponent>() : nullptr;
    if (!citizen || !orchard || !services.map || !services.citizens) return WorkLimits::NotNow;
    // Done before the worker limit is checked, so it happens even when no more workers are
    // allowed. The loop below relies on slot.tree to tell an empty slot.
    orchard->ResetVanishedTrees();
    if (FarmJobs::IsOverWorkerLimit(*this, m_tiles.GetCount())) return WorkLimits::NotNow;
    const int32 count = std::min(orchard->GetSlotCount(), static_cast<int32>(m_flags.size()));
    const int32 from = services.citizens->GetCell(*citizen);
    for (int32 k = 0; k < count; ++k) {
        const TreeSlot& slot = orchard->GetSlots()[size_t(k)];
        if (m_flags[size_t(k)] || m_tiles.Has(k) || slot.tree) continue;
        const int32 stand = FindStandCell(*services.map, slot.cell, from, PlantStandMask);
        // Failures are not counted here, so a later search tries the slot again.
        if (stand < 0) continue;
        PlantTreeChain chain;
        chain.jobId = GetJobId();
        chain.plant = m_treeKind.Get();
        chain.point = CellPoint(stand);
        chain.cell = slot.cell;
        chain.taskArgument = k;
        chain.owner = site;
        chain.messageType = OrchardComponent::GetStaticType();
        chain.messageArgument = k;
        services.citizens->PlantTree(*citizen, chain);
        services.citizens->SetCurrentJob(*citizen, GetJobId(), GetProfession());
        m_tiles.Put(k, citizen);
        m_flags[size_t(k)] = 1;
        return WorkLimits::Taken;
    }
    return WorkLimits::NotNow;
}

void PlantOrchard::Release(int32 slot) {
    m_tiles.Erase(slot);
    if (slot >= 0 && slot < static_cast<int32>(m_flags.size())) m_flags[size_t(slot)] = 0;
}

bool PlantOrchard::OnTaskDone(CitizenComponent*, ComponentEntity*, int32 flags) {
    // Whether the slot got its tree is not recorded here: if slot.tree is still null, a later
    // search offers the slot again.
    Release(flags);
    return false;
}

void PlantOrchard::OnTaskAbandoned(CitizenComponent*, ComponentEntity*, int32 flags) { Release(flags); }

bool PlantOrchard::PruneWorkers() {
    std::vector<int32> dropped;
    // The overload with a plain list is used because the other sets flags to 1, which here means
    // taken. Prune has already erased the entries; Release is still needed to zero the flags.
    const bool none = m_tiles.Prune(*this, dropped);
    for (int32 slot : dropped) Release(slot);
    return none;
}

void PlantOrchard::Persist(IO::Stream& stream) {
    Work::Persist(stream);
    IO::Serializer s(stream, PlantOrchardVersion);
    m_tiles.Serialize(s, "tiles");
    SerializeTileFlags(s, m_flags, "flags");
    m_treeKind.Serialize(s, "treeKind");
}
