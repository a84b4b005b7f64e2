/*
 * Sends carriers to fetch a construction site's materials and counts, for each one, what has
 * arrived and what is on its way. Assign picks the first material still short that a storage can
 * supply, and books the amount as in transit. When the task ends, Forget takes the amount off
 * again and, if it was delivered, adds it to the delivered count. Both lists share their index
 * with the requirements of the BuildDescription, so their order must match it.
 */
#include "game/work/GatherRawMaterials.h"

#include <algorithm>

#include "game/citizen/CitizenComponent.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/economy/StorageComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/tools/BuildComponent.h"
#include "game/town/InteractComponent.h"
#include "game/town/TownRegistry.h"
#include "game/work/WorkManager.h"
#include "game/world/Map.h"
#include "io/Serializer.h"

OBJECT_REGISTER(GatherRawMaterials, "Work");

namespace {

const BuildDescription* Requirements(const ComponentEntity* site) {
    const auto* build = site ? site->GetComponent<BuildComponent>() : nullptr;
    return build ? build->GetBuildDescription() : nullptr;
}

}  // namespace

GatherRawMaterials::GatherRawMaterials(ComponentEntity* site) : Work(site) {
    const BuildDescription* d = Requirements(site);
    // Requirements beyond the maximum are not tracked. Without a description both lists stay
    // empty, and Assign then has nothing to offer.
    const size_t n = d ? std::min(d->requirements.size(), static_cast<size_t>(WorkLimits::MaxMaterials)) : 0;
    m_delivered.assign(n, 0);
    m_inTransit.assign(n, 0);
    const auto* storage = site ? site->GetComponent<StorageComponent>() : nullptr;
    // Goods already in the site's own storage count as delivered, so they are not ordered a second
    // time.
    for (size_t k = 0; k < n && storage; ++k)
        m_delivered[k] = std::max(storage->GetAvailable(d->requirements[k].item.Get()), 0);
}

int32 GatherRawMaterials::Assign(CitizenComponent* citizen, System::Time* clock) {
    const WorkServices& services = Services();
    ComponentEntity* site = GetSite();
    const auto* build = site ? site->GetComponent<BuildComponent>() : nullptr;
    const BuildDescription* d = Requirements(site);
    if (!citizen || !build || !d || !services.citizens || !services.registry || !services.map) return WorkLimits::NotNow;
    if (build->IsWorkPlaceDisabled() || m_delivered.empty()) return WorkLimits::NotNow;

    const int32 from = services.citizens->GetCell(*citizen);
    int32 k = -1;
    ComponentEntity* storage = nullptr;
    Math::Vector3 access;
    // A material that no storage can supply is passed over, so it does not hold up the ones after
    // it.
    for (size_t i = 0; i < m_delivered.size() && !storage; ++i) {
        const int32 required = build->GetNeeded(static_cast<int32>(i));
        // Goods under way count as well, or several carriers would fetch the same units: with 10
        // needed, 4 delivered and 6 in transit, nothing more is ordered.
        if (m_delivered[i] + m_inTransit[i] >= required) continue;
        storage = services.registry->FindStorageFor(from, d->requirements[i].item.Get(), 1, false, access, nullptr);
        if (storage) k = static_cast<int32>(i);
    }
    if (!storage) return WorkLimits::NotNow;
    const ComponentDescription* item = d->requirements[static_cast<size_t>(k)].item.Get();
    int32 want = build->GetNeeded(k) - m_inTransit[static_cast<size_t>(k)] - m_delivered[static_cast<size_t>(k)];
    const RawMaterialDescription* goods = GetGoods(item);
    // Falls back to 1 so that the division below has a positive divisor.
    const int32 space = goods && goods->spacePerUnit > 0 ? goods->spacePerUnit : 1;
    const int32 room = services.citizens->GetFreeCarryCapacity(*citizen);
    // Cuts the order to what the citizen can carry, rounded down: 4 units of space 3 need 12, so
    // with room for 7 he takes 2.
    if (room < want * space) want = room / space;
    // With no room for even one unit he first delivers what he carries. He counts as taken, but is
    // not entered as a worker of this job.
    if (want <= 0) {
        services.citizens->DeliverCarriedGoods(*citizen);
        return WorkLimits::Taken;
    }
    const auto* stock = storage->GetComponent<StorageComponent>();
    const int32 available = stock ? stock->GetAvailable(item) : 0;

    // Drop point: the construction point nearest the storage's access point.
    const auto* points = site->GetComponent<InteractComponent>();
    Math::Vector3 drop;
    int32 best = 0x7FFFFFFF;
    if (!points || !points->FindNearestPoint(InteractDescription::Build, access, drop, best)) return WorkLimits::NotNow;
    if (!IsWithinReach(citizen, services.map->CellIndexAt(drop), from, clock)) return WorkLimits::Cannot;

    // The storage may hold less than is wanted; the rest stays short in the counts and is left to
    // a later call.
    const int32 amount = std::min(available, want);
    if (amount <= 0) return WorkLimits::NotNow;
    HaulOrder order;
    order.jobId = GetJobId();
    order.destination = site;
    order.destinationPoint = drop;
    order.source = storage;
    order.sourcePoint = access;
    order.item = item;
    order.amount = amount;
    // Index in the low 8 bits, amount above: material 2 with 5 units gives 2 + 5 * 256 = 1282,
    // which Forget splits back into 2 and 5.
    order.taskArgument = k | amount << 8;
    services.citizens->Haul(*citizen, order);
    services.citizens->SetCurrentJob(*citizen, GetJobId(), services.general);
    m_workers.insert(citizen);
    // Booked at once, so that the next citizen assigned sees the smaller shortage.
    m_inTransit[static_cast<size_t>(k)] += amount;
    return WorkLimits::Taken;
}

// Common end of a delivery, whether done or abandoned. The worker is removed even if the index is
// out of range, and the in-transit amount stops at zero, so a report arriving after PruneWorkers
// has cleared the counts cannot make it negative.
void GatherRawMaterials::Forget(CitizenComponent* worker, int32 flags, bool delivered) {
    m_workers.erase(worker);
    const size_t k = static_cast<size_t>(flags & 0xFF);
    const int32 amount = flags >> 8;
    if (k >= m_inTransit.size()) return;
    m_inTransit[k] = std::max(m_inTransit[k] - amount, 0);
    if (delivered) m_delivered[k] += amount;
}

bool GatherRawMaterials::OnTaskDone(CitizenComponent* worker, ComponentEntity*, int32 flags) {
    Forget(worker, flags, true);
    return false;
}

void GatherRawMaterials::OnTaskAbandoned(CitizenComponent* worker, ComponentEntity*, int32 flags) {
    Forget(worker, flags, false);
}

void GatherRawMaterials::CancelWorkers() {
    WorkCitizens* citizens = Services().citizens;
    while (!m_workers.empty()) {
        CitizenComponent* worker = *m_workers.begin();
        if (citizens && worker) citizens->ClearActions(*worker);
        // Erased again by value in case ClearActions did not lead to a report, so that the loop
        // shrinks the set on each pass.
        m_workers.erase(worker);
    }
}

bool GatherRawMaterials::PruneWorkers() {
    bool dropped = false;
    for (auto it = m_workers.begin(); it != m_workers.end();) {
        if (FindWorkerTask(*it)) ++it;
        else it = m_workers.erase(it), dropped = true;
    }
    if (dropped) {
        // A stale delivery's amount is unknown: call every delivery off, and only then forget what
        // was under way (the cancelled tasks subtract their own amounts first).
        CancelWorkers();
        // The delivered amounts stay as they are; just the open orders are reset, and later calls
        // to Assign order the shortage anew.
        std::fill(m_inTransit.begin(), m_inTransit.end(), 0);
    }
    return !dropped;
}

void GatherRawMaterials::AfterLoad(int32) {
    const WorkServices& services = Services();
    // Moves a loaded job from the construction profession to the general one, which is what
    // GetProfession returns.
    if (services.work) services.work->MoveProfession(GetJobId(), services.construction, services.general);
}

void GatherRawMaterials::Persist(IO::Stream& stream) {
    Work::Persist(stream);
    IO::Serializer s(stream, WorkLimits::GatherVersion);
    for (std::vector<int32>* list : {&m_delivered, &m_inTransit}) {
        int32 count = static_cast<int32>(list->size());
        if (!s.SerializeCount(count, "materials", 4) || count > WorkLimits::MaxMaterials) {
            if (!s.HasFailed()) s.Fail(System::String::Format("materials: %i", count));
            return;
        }
        if (s.IsReading()) list->assign(static_cast<size_t>(count), 0);
        for (int32& v : *list) s.Serialize(v, "amount");
    }
    // Both lists are indexed with the same material number, so their lengths must agree. If they
    // differ, the delivered list sets the length and nothing counts as under way.
    if (s.IsReading() && m_delivered.size() != m_inTransit.size()) m_inTransit.assign(m_delivered.size(), 0);
    SerializeWorkers(s, m_workers, "workers");
}
