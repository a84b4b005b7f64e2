/*
 * Hands a citizen one piece of pasture work per call and remembers who is doing it. Assign tries
 * pending pickups first, then chooses between Slaughter and TendOrCollect by comparing the herd
 * with the desired count. Tenders go into m_workers; slaughterers go into m_slaughterers together
 * with their animal, because a marked animal must be unmarked when its slaughterer is lost. The
 * task reports, CancelWorkers and PruneWorkers take entries out again, and all unmarking goes
 * through Untarget, which touches only animals still in the herd.
 */
#include "game/work/PastureWork.h"

#include "game/citizen/ChainBuildersNature.h"
#include "game/citizen/CitizenComponent.h"
#include "game/economy/FarmLimits.h"
#include "game/economy/FarmNature.h"
#include "game/economy/LivestockComponent.h"
#include "game/economy/PastureComponent.h"
#include "game/economy/RawMaterialComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/town/InteractComponent.h"
#include "game/town/MapComponent.h"
#include "game/work/AutoPickupWork.h"
#include "game/work/FarmJobs.h"
#include "game/work/FarmWorkLimits.h"
#include "game/work/TileMap.h"
#include "game/work/WorkComponent.h"
#include "game/work/WorkManager.h"
#include "game/world/Map.h"
#include "io/Serializer.h"
#include "system/Random.h"

OBJECT_REGISTER(PastureWork, "Work");

using namespace FarmWorkLimits;

PastureWork::PastureWork(ComponentEntity* site) : AutoPickupWork(site) {}

PastureComponent* PastureWork::GetPasture() const {
    ComponentEntity* site = GetSite();
    return site ? site->GetComponent<PastureComponent>() : nullptr;
}

const Profession* PastureWork::GetProfession() const { return FarmJobs::SiteProfession(GetSite()); }

int32 PastureWork::Assign(CitizenComponent* citizen, System::Time*) {
    ComponentEntity* site = GetSite();
    PastureComponent* pasture = GetPasture();
    if (!citizen || !site || !pasture) return WorkLimits::NotNow;
    // Tried ahead of the two checks below, so a pasture that those checks would turn away can
    // still have its pending goods carried off.
    if (TryAutoPickups(citizen) == WorkLimits::Taken) return WorkLimits::Taken;
    if (FarmJobs::IsOverWorkerLimit(*this, static_cast<int32>(m_workers.size()))) return WorkLimits::NotNow;
    if (FarmJobs::IsFoodFull(site)) return WorkLimits::NotNow;
    // With 12 animals and 10 desired the citizen is sent to slaughter; at 10 he tends. When
    // Slaughter finds nothing to do its answer stands, and tending is not tried in the same call.
    if (pasture->GetAnimalCount() > pasture->desiredCount) return Slaughter(citizen, *pasture);
    return TendOrCollect(citizen);
}

int32 PastureWork::Slaughter(CitizenComponent* citizen, PastureComponent& pasture) {
    const WorkServices& services = Services();
    Map* map = services.map;
    if (!map || !services.citizens) return WorkLimits::NotNow;
    const int32 i = pasture.FindOldestMatureAnimal();
    if (i < 0) return WorkLimits::NotNow;
    LivestockComponent* livestock = pasture.GetLivestock()[size_t(i)];
    ComponentEntity* animal = livestock ? livestock->GetOwner() : nullptr;
    AnimalComponent* a = FarmNature::AnimalOf(animal);
    // An animal already marked has a slaughterer on his way. The call gives up here and does not
    // look for the next oldest, so the surplus is worked off without sending two men after one
    // animal.
    if (!a || FarmNature::IsAnimalTargeted(*a)) return WorkLimits::NotNow;
    const auto* model = animal->GetComponent<ModelComponent>();
    const int32 cell = model ? map->CellIndexAt(model->transform.GetTranslation()) : -1;
    const int32 stand = FindStandCell(*map, cell, services.citizens->GetCell(*citizen), FarmLimits::PastureStandMask);
    if (stand < 0) return WorkLimits::NotNow;
    ButcherChain chain;
    chain.jobId = GetJobId();
    chain.point = CellPoint(stand);
    chain.outputCell = cell;
    chain.animal = animal;
    chain.newChain = true;
    services.citizens->Butcher(*citizen, chain);
    // Marked here as well, so no second slaughterer is sent whatever the chain's neighbours do.
    FarmNature::SetAnimalTargeted(*a, true);
    services.citizens->SetCurrentJob(*citizen, GetJobId(), GetProfession());
    // The animal is kept beside its slaughterer so that CancelWorkers and PruneWorkers know which
    // mark to clear when no task report names it.
    m_slaughterers[citizen] = animal;
    return WorkLimits::Taken;
}

int32 PastureWork::TendOrCollect(CitizenComponent* citizen) {
    const WorkServices& services = Services();
    ComponentEntity* site = GetSite();
    Map* map = services.map;
    if (!map || !services.citizens || !services.random) return WorkLimits::NotNow;
    if (const auto* interact = site->GetComponent<InteractComponent>(); interact && services.work)
        for (int32 i = 0; i < interact->CountPoints(FarmLimits::DropPointKind); ++i) {
            const int32 cell = map->CellIndexAt(interact->GetPointTransform(FarmLimits::DropPointKind, i));
            ComponentEntity* pile = map->IsValidCell(cell) ? map->GetGroundEntity(cell) : nullptr;
            if (!pile || !pile->GetComponent<RawMaterialComponent>()) continue;
            const auto* pileWork = pile->GetComponent<WorkComponent>();
            // The pile's own job takes the citizen on, so he is not entered in m_workers and does
            // not count as a tender. A pile whose job turns him down is passed over for the next
            // drop point.
            if (pileWork && services.work->TryWorkById(citizen, pileWork->GetJobId(), true)) return WorkLimits::Taken;
        }
    const auto* footprint = site->GetComponent<MapComponent>();
    int32 x = 0, y = 0, w = 0, h = 0;
    if (footprint) footprint->GetRect(x, y, w, h);
    // A pasture without ground has nothing to tend (and no range to draw from).
    if (w <= 0 || h <= 0) return WorkLimits::NotNow;
    const int32 r = services.random->Rand(h);
    const int32 c = services.random->Rand(w);
    // Row and column are offsets from the footprint's corner: a corner at (20, 30) with c = 5 and
    // r = 3 gives cell (25, 33). The citizen stands on a cell found for this target and faces the
    // target itself.
    const int32 target = map->CellIndex(x + c, y + r);
    const int32 stand = FindStandCell(*map, target, services.citizens->GetCell(*citizen), TendStandMask);
    if (stand < 0) return WorkLimits::Cannot;
    TendChain chain;
    chain.jobId = GetJobId();
    chain.target = site;
    chain.point = CellPoint(stand);
    chain.facingPoint = CellPoint(target);
    chain.messageType = PastureComponent::GetStaticType();
    chain.messageNumber = PastureTendedCode;
    chain.messageArgument = 0;
    services.citizens->Tend(*citizen, chain);
    services.citizens->SetCurrentJob(*citizen, GetJobId(), GetProfession());
    m_workers.insert(citizen);
    return WorkLimits::Taken;
}

ComponentEntity* PastureWork::OwnAnimal(ComponentEntity* animal) const {
    const PastureComponent* pasture = GetPasture();
    if (!animal || !pasture) return nullptr;
    for (LivestockComponent* l : pasture->GetLivestock())
        if (l && l->GetOwner() == animal) return animal;
    return nullptr;
}

void PastureWork::Untarget(ComponentEntity* animal) const {
    if (AnimalComponent* a = FarmNature::AnimalOf(OwnAnimal(animal))) FarmNature::SetAnimalTargeted(*a, false);
}

bool PastureWork::OnTaskDone(CitizenComponent* worker, ComponentEntity*, int32) {
    // The worker may be in either collection, and erasing one who is absent does nothing, so both
    // are cleared without asking which work he did.
    m_workers.erase(worker);
    m_slaughterers.erase(worker);
    return false;
}

void PastureWork::OnTaskAbandoned(CitizenComponent* worker, ComponentEntity* target, int32) {
    m_workers.erase(worker);
    m_slaughterers.erase(worker);
    // The target need not be an animal, since tenders report here too. OwnAnimal turns whatever is
    // not in the herd into null.
    Untarget(target);
}

void PastureWork::CancelWorkers() {
    WorkCitizens* citizens = Services().citizens;
    WorkerSetSlots::Cancel(m_workers);
    while (!m_slaughterers.empty()) {
        // Clearing a worker's actions can call OnTaskAbandoned, which erases his entry and would
        // leave a running iterator dangling. So each turn starts again from the first entry and
        // copies worker and animal beforehand. Every turn removes that entry, by the report or
        // below, which is what ends the loop.
        const auto first = m_slaughterers.begin();
        CitizenComponent* worker = first->first;
        ComponentEntity* animal = first->second;
        if (worker && citizens) citizens->ClearActions(*worker);
        // The abandoned report freed the animal; a worker whose report never came leaves it marked.
        if (m_slaughterers.count(worker)) {
            Untarget(animal);
            m_slaughterers.erase(worker);
        }
    }
}

bool PastureWork::PruneWorkers() {
    // Prune answers true when nobody was dropped, hence the negation; this method answers in the
    // same sense, with false once either collection lost someone.
    bool dropped = !WorkerSetSlots::Prune(*this, m_workers);
    for (auto it = m_slaughterers.begin(); it != m_slaughterers.end();) {
        if (it->first && FindWorkerTask(it->first)) {
            ++it;
            continue;
        }
        // Unmark before erasing, as the entry is the only record here of which animal this
        // slaughterer was after.
        Untarget(it->second);
        it = m_slaughterers.erase(it), dropped = true;
    }
    return !dropped;
}

void PastureWork::Persist(IO::Stream& stream) {
    AutoPickupWork::Persist(stream);
    IO::Serializer s(stream, PastureWorkVersion);
    SerializeWorkers(s, m_workers, "workers");
    // Saves from before this version carry no slaughterers, so what the job held is emptied and
    // nothing more is read.
    if (s.GetVersion() < PastureSlaughterersSince) {
        if (s.IsReading()) m_slaughterers.clear();
        return;
    }
    int32 count = static_cast<int32>(m_slaughterers.size());
    // The count is checked before it drives the loop below, so a damaged save fails here instead
    // of asking for a huge number of entries.
    if (!s.SerializeCount(count, "slaughterers") || count > WorkLimits::MaxSavedWorkers) {
        if (!s.HasFailed()) s.Fail(System::String::Format("slaughterers: %i", count));
        return;
    }
    if (s.IsWriting()) {
        for (const auto& [worker, animal] : m_slaughterers) {
            CitizenComponent* c = worker;
            // An animal already slaughtered is no longer the pasture's: nothing to free.
            ComponentEntity* a = OwnAnimal(animal);
            Object::InternalBasePtr::SerializeAs(s, c, "worker");
            Object::InternalBasePtr::SerializeAs(s, a, "animal");
        }
        return;
    }
    m_slaughterers.clear();
    for (int32 i = 0; i < count && !s.HasFailed(); ++i) {
        CitizenComponent* c = nullptr;
        ComponentEntity* a = nullptr;
        Object::InternalBasePtr::SerializeAs(s, c, "worker");
        Object::InternalBasePtr::SerializeAs(s, a, "animal");
        // Both pointers are read before the worker is tested, which keeps the stream in step when
        // an entry is skipped. A null animal is kept with its worker: there is then nothing to
        // unmark.
        if (c) m_slaughterers[c] = a;
    }
}
