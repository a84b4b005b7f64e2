/*
 * Sends a citizen who asks to a randomly drawn tile or tree slot. Assign picks the index and its
 * cell by mode, finds a stand cell beside it and builds a chain that carries the index in a
 * message to the site. Only the workers are remembered, not their tiles, so two citizens may tend
 * the same tile, and there is no list of work that could run out. A finished or abandoned task
 * just removes its worker from the set, whose size is checked against the worker limit.
 */
#include "game/work/TendArea.h"

#include "game/citizen/ChainBuildersNature.h"
#include "game/economy/CropFieldComponent.h"
#include "game/economy/OrchardComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/work/AutoPickupWork.h"
#include "game/work/FarmJobs.h"
#include "game/work/FarmWorkLimits.h"
#include "game/work/TileMap.h"
#include "game/world/Map.h"
#include "io/Serializer.h"
#include "system/Random.h"

OBJECT_REGISTER(TendArea, "Work");

using namespace FarmWorkLimits;

TendArea::TendArea(ComponentEntity* site, int32 mode) : Work(site), m_mode(mode) {}

const Profession* TendArea::GetProfession() const { return FarmJobs::SiteProfession(GetSite()); }

int32 TendArea::Assign(CitizenComponent* citizen, System::Time*) {
    const WorkServices& services = Services();
    ComponentEntity* site = GetSite();
    if (!citizen || !site || !services.map || !services.citizens || !services.random) return WorkLimits::NotNow;
    if (FarmJobs::IsOverWorkerLimit(*this, static_cast<int32>(m_workers.size()))) return WorkLimits::NotNow;
    int32 index = 0, cell = -1;
    Object::Type notify;
    if (m_mode == FieldMode) {
        const auto* field = site->GetComponent<CropFieldComponent>();
        // Nothing to tend yet: a draw from an empty range would mean nothing.
        if (!field || field->GetTileCount() == 0) return WorkLimits::NotNow;
        // The draw serves as an index, so it must stay below the tile count. With 12 tiles, a draw
        // of 7 reads the cell of tile 7, and 7 is later sent as the message argument.
        index = services.random->Rand(field->GetTileCount());
        cell = field->GetTiles()[size_t(index)].cell;
        notify = CropFieldComponent::GetStaticType();
    } else {
        const auto* orchard = site->GetComponent<OrchardComponent>();
        if (!orchard || orchard->GetSlotCount() == 0) return WorkLimits::NotNow;
        index = services.random->Rand(orchard->GetSlotCount());
        cell = orchard->GetSlots()[size_t(index)].cell;
        notify = OrchardComponent::GetStaticType();
    }
    const int32 from = services.citizens->GetCell(*citizen);
    const int32 stand = FindStandCell(*services.map, cell, from, TendStandMask);
    // The one drawn cell decides the answer: no other tile is tried in this search, and the next
    // call draws afresh.
    if (stand < 0) return WorkLimits::Cannot;
    TendChain chain;
    chain.jobId = GetJobId();
    chain.target = site;
    chain.point = CellPoint(stand);
    chain.facingPoint = CellPoint(cell);
    chain.messageType = notify;
    chain.messageNumber = m_mode == FieldMode ? FieldTendedCode : OrchardTendedCode;
    chain.messageArgument = index;
    services.citizens->Tend(*citizen, chain);
    services.citizens->SetCurrentJob(*citizen, GetJobId(), GetProfession());
    m_workers.insert(citizen);
    return WorkLimits::Taken;
}

bool TendArea::OnTaskDone(CitizenComponent* worker, ComponentEntity*, int32) {
    m_workers.erase(worker);
    return false;
}

void TendArea::OnTaskAbandoned(CitizenComponent* worker, ComponentEntity*, int32) { m_workers.erase(worker); }

void TendArea::CancelWorkers() { WorkerSetSlots::Cancel(m_workers); }

bool TendArea::PruneWorkers() { return WorkerSetSlots::Prune(*this, m_workers); }

void TendArea::Persist(IO::Stream& stream) {
    Work::Persist(stream);
    IO::Serializer s(stream, TendAreaVersion);
    SerializeWorkers(s, m_workers, "workers");
    s.Serialize(m_mode, "mode");
}
