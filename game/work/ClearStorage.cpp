/*
 * Each Assign gives one citizen one load: the first stock entry with unreserved units that another
 * storage accepts is cut down to what he can carry and queued as a haul. Haulers stay in m_workers
 * until their task reports done or abandoned, or until CancelWorkers or PruneWorkers drops them.
 * The set only records who is busy; what is left to carry is read from the stock on each call.
 */
#include "game/work/ClearStorage.h"

#include "game/citizen/CitizenComponent.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/economy/StorageComponent.h"
#include "game/economy/StorageLocationComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/town/InteractComponent.h"
#include "game/town/TownRegistry.h"
#include "game/world/Map.h"
#include "io/Serializer.h"

OBJECT_REGISTER(ClearStorage, "Work");

ClearStorage::ClearStorage(ComponentEntity* site) : Work(site) {}

int32 ClearStorage::Assign(CitizenComponent* citizen, System::Time* clock) {
    const WorkServices& services = Services();
    ComponentEntity* site = GetSite();
    Map* map = services.map;
    WorkCitizens* citizens = services.citizens;
    auto* stock = site ? site->GetComponent<StorageComponent>() : nullptr;
    if (!citizen || !stock || !map || !citizens || !services.registry || stock->GetEntries().empty())
        return WorkLimits::NotNow;
    const int32 from = citizens->GetCell(*citizen);
    const int32 siteCell = GetSiteTile();
    // A copy: the entries may change while the chain is built (reservations).
    const std::vector<StorageEntry> entries = stock->GetEntries();
    for (size_t index = 0; index < entries.size(); ++index) {
        const StorageEntry& entry = entries[index];
        if (entry.count - entry.reserved <= 0) continue;
        const RawMaterialDescription* goods = GetGoods(entry.itemType);
        // At least 1, so the division below also works for goods with no description or no space
        // set. With 30 free units of space 4 and room for 50, 120 does not fit and the load
        // becomes 50 / 4 = 12.
        const int32 space = goods && goods->spacePerUnit > 0 ? goods->spacePerUnit : 1;
        const int32 room = citizens->GetFreeCarryCapacity(*citizen);
        int32 amount = entry.count - entry.reserved;
        if (room < amount * space) amount = room / space;
        // Not even one unit fits, so he unloads first. He is not entered in m_workers, because no
        // haul of this job was queued.
        if (amount <= 0) {
            citizens->DeliverCarriedGoods(*citizen);
            return WorkLimits::Taken;
        }
        Math::Vector3 destinationPoint;
        ComponentEntity* destination =
            services.registry->FindStorageFor(siteCell, entry.itemType, amount, true, destinationPoint, site);
        // Goods that no storage accepts must not hold up the rest, so the next entry gets its
        // turn. The path check below does not depend on the entry and therefore ends the call.
        if (!destination) continue;
        if (!map->IsValidCell(from) || !map->IsValidCell(siteCell) ||
            !map->AreConnected(WorkLimits::WalkMask, from, siteCell))
            return WorkLimits::NotNow;
        Math::Vector3 pickupPoint;
        int32 reachCell = -1;
        if (const auto* location = site->GetComponent<StorageLocationComponent>()) {
            if (location->FindAccessCell(map->CellIndexAt(destinationPoint), pickupPoint) < 0) return WorkLimits::NotNow;
            reachCell = map->CellIndexAt(destinationPoint);
        } else {
            const auto* interact = site->GetComponent<InteractComponent>();
            if (!interact || interact->CountPoints(InteractDescription::Use) == 0) return WorkLimits::NotNow;
            pickupPoint = interact->GetPointTransform(InteractDescription::Use, 0);
            reachCell = map->CellIndexAt(pickupPoint);
        }
        if (!IsWithinReach(citizen, reachCell, from, clock)) return WorkLimits::Cannot;
        HaulOrder order;
        order.jobId = GetJobId();
        order.destination = destination;
        order.destinationPoint = destinationPoint;
        order.source = site;
        order.sourcePoint = pickupPoint;
        order.item = entry.itemType;
        order.amount = amount;
        // 12 units of entry 3 give 12 << 8 | 3 = 3075.
        order.taskArgument = amount << 8 | static_cast<int32>(index);
        order.completeAtPickup = true;
        citizens->Haul(*citizen, order);
        citizens->SetCurrentJob(*citizen, GetJobId(), services.general);
        m_workers.insert(citizen);
        return WorkLimits::Taken;
    }
    return WorkLimits::NotNow;
}

bool ClearStorage::OnTaskDone(CitizenComponent* worker, ComponentEntity*, int32) {
    m_workers.erase(worker);
    return false;
}

void ClearStorage::OnTaskAbandoned(CitizenComponent* worker, ComponentEntity*, int32) { m_workers.erase(worker); }

void ClearStorage::CancelWorkers() {
    WorkCitizens* citizens = Services().citizens;
    while (!m_workers.empty()) {
        // Clearing his actions can report the task abandoned, which erases him from the set during
        // the loop. Taking begin() afresh avoids a stale iterator, and the erase by key ends the
        // loop even when no report came.
        CitizenComponent* worker = *m_workers.begin();
        if (citizens && worker) citizens->ClearActions(*worker);
        m_workers.erase(worker);
    }
}

// Drops the workers for whom FindWorkerTask finds no task. Returns true when the set was already
// correct.
bool ClearStorage::PruneWorkers() {
    bool dropped = false;
    for (auto it = m_workers.begin(); it != m_workers.end();) {
        if (FindWorkerTask(*it)) ++it;
        else it = m_workers.erase(it), dropped = true;
    }
    return !dropped;
}

void ClearStorage::Persist(IO::Stream& stream) {
    Work::Persist(stream);
    IO::Serializer s(stream, WorkLimits::ClearStorageVersion);
    SerializeWorkers(s, m_workers, "workers");
}
