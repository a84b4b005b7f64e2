/*
 * Hands a crop field out to citizens by means of two records: a flag of 1 while a tile waits, and
 * a tile map entry while a citizen holds it. Assign moves a tile from the first to the second and
 * packs its index into the task argument, which Release unpacks when the task ends. A tile with
 * neither flag nor entry was planted or given up. Once no tile has either, the next Assign tells
 * the field to end its planting.
 */
#include "game/work/PlantArea.h"

#include <algorithm>

#include "game/citizen/ChainBuildersNature.h"
#include "game/economy/CropFieldComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/work/FarmJobs.h"
#include "game/work/FarmWorkLimits.h"
#include "game/world/Map.h"
#include "io/Serializer.h"

OBJECT_REGISTER(PlantArea, "Work");

using namespace FarmWorkLimits;

PlantArea::PlantArea(ComponentEntity* site, const ComponentDescription* crop)
    : Work(site), m_crop(const_cast<ComponentDescription*>(crop)) {
    if (CropFieldComponent* field = GetField()) m_flags.assign(size_t(field->GetTileCount()), 1);
}

CropFieldComponent* PlantArea::GetField() const {
    ComponentEntity* site = GetSite();
    return site ? site->GetComponent<CropFieldComponent>() : nullptr;
}

const Profession* PlantArea::GetProfession() const { return FarmJobs::SiteProfession(GetSite()); }

int32 PlantArea::Assign(CitizenComponent* citizen, System::Time*) {
    const WorkServices& services = Services();
    CropFieldComponent* field = GetField();
    if (!citizen || !field || !services.map || !services.citizens) return WorkLimits::NotNow;
    if (FarmJobs::IsOverWorkerLimit(*this, m_tiles.GetCount())) return WorkLimits::NotNow;
    const int32 count = std::min(field->GetTileCount(), static_cast<int32>(m_flags.size()));
    // The miss counts are not saved, so after a load they are empty here and start again from
    // zero.
    m_misses.resize(m_flags.size(), 0);
    const int32 from = services.citizens->GetCell(*citizen);
    for (int32 k = 0; k < count; ++k) {
        if (!m_flags[size_t(k)]) continue;
        if (m_tiles.Has(k)) continue;
        // Only tile k is tested for a stand cell; its neighbour shares the same chain point. In a
        // field of 10, k = 4 pairs with 5 when both wait, while k = 9 gets second = 10, the count,
        // which Release skips as past the flags. Zero could not mark a missing second tile, as it
        // is a real index.
        const bool paired = k + 1 < count && m_flags[size_t(k + 1)] && !m_tiles.Has(k + 1);
        const int32 second = paired ? k + 1 : count;
        const int32 cell = field->GetTiles()[size_t(k)].cell;
        const int32 stand = FindStandCell(*services.map, cell, from, PlantStandMask);
        if (stand < 0) {
            // A tile nobody can reach would keep the field planting for ever: give it up.
            if (++m_misses[size_t(k)] >= MaxUnreachableTries) m_flags[size_t(k)] = 0;
            continue;
        }
        PlantCropChain chain;
        chain.jobId = GetJobId();
        chain.crop = m_crop.Get();
        chain.point = CellPoint(stand);
        chain.tileCells = {cell};
        chain.tileMessages = {k};
        if (paired) {
            chain.tileCells.push_back(field->GetTiles()[size_t(second)].cell);
            chain.tileMessages.push_back(second);
        }
        chain.taskArgument = k | second << SecondTileShift;
        chain.field = GetSite();
        chain.messageType = CropFieldComponent::GetStaticType();
        services.citizens->PlantCrops(*citizen, chain);
        services.citizens->SetCurrentJob(*citizen, GetJobId(), GetProfession());
        m_tiles.Put(k, citizen);
        m_flags[size_t(k)] = 0;
        if (paired) {
            m_tiles.Put(second, citizen);
            m_flags[size_t(second)] = 0;
        }
        return WorkLimits::Taken;
    }
    // Everything handed out was planted or given up: the field's planting may end.
    if (m_tiles.IsEmpty() && std::find(m_flags.begin(), m_flags.end(), uint8(1)) == m_flags.end())
        field->AbandonUnplantedTiles();
    return WorkLimits::NotNow;
}

bool PlantArea::OnTaskDone(CitizenComponent*, ComponentEntity*, int32 flags) {
    // Passing false leaves the flag at the 0 Assign gave it, so a finished tile is not offered
    // again.
    m_tiles.Release(flags, m_flags, false);
    return false;
}

void PlantArea::OnTaskAbandoned(CitizenComponent*, ComponentEntity*, int32 flags) {
    m_tiles.Release(flags, m_flags, true);
}

// A worker who held a pair loses both entries, and both flags return to 1.
bool PlantArea::PruneWorkers() { return m_tiles.Prune(*this, m_flags); }

void PlantArea::Persist(IO::Stream& stream) {
    Work::Persist(stream);
    IO::Serializer s(stream, PlantAreaVersion);
    m_tiles.Serialize(s, "tiles");
    SerializeTileFlags(s, m_flags, "flags");
    m_crop.Serialize(s, "crop");
}
