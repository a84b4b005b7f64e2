/*
 * Keeps a trading post near its stock targets by sending citizens on single haul trips. Assign
 * weighs each raw material's target against the stock and the trips under way, then hands a
 * difference to StartSurplusTrip or StartShortageTrip, which queue the haul and record it in
 * m_trips. The next Assign counts that map through GetPlanned, and task reports, CancelWorkers or
 * PruneWorkers remove its entries. Both trip starters rely on Assign having checked the post, its
 * storage and the services.
 */
#include "game/work/TradeWork.h"

#include <algorithm>
#include <vector>

#include "game/citizen/CitizenComponent.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/economy/StorageComponent.h"
#include "game/economy/TradeComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/town/InteractComponent.h"
#include "game/town/TownRegistry.h"
#include "game/work/WorkComponent.h"
#include "game/work/WorkPlaceComponent.h"
#include "game/world/Map.h"
#include "io/Serializer.h"
#include "system/Random.h"

OBJECT_REGISTER(TradeWork, "Work");

namespace {

constexpr int32 TradeWorkVersion = 0;
constexpr int32 MinTripBytes = 6;
// Task arguments: goods taken from the post, goods brought to it.
constexpr int32 TaskCarryAway = 1;
constexpr int32 TaskFetch = 0;

// The amount is positive for a surplus and a shortage alike; the list that holds the entry tells
// the direction.
struct Difference {
    const ComponentDescription* itemType = nullptr;
    int32 amount = 0;
};

}  // namespace

TradeWork::TradeWork(ComponentEntity* post) : Work(post) {}

const Profession* TradeWork::GetProfession() const {
    const ComponentEntity* site = GetSite();
    const auto* place = site ? site->GetComponent<WorkPlaceComponent>() : nullptr;
    return place ? place->profession : nullptr;
}

// Signs cancel: one worker bringing 30 and another taking away 10 of a kind give 20.
int32 TradeWork::GetPlanned(const ComponentDescription* itemType) const {
    int32 sum = 0;
    for (const auto& [worker, trip] : m_trips)
        if (trip.itemType == itemType) sum += trip.amount;
    return sum;
}

bool TradeWork::PickPostPoint(Math::Vector3& point) const {
    const ComponentEntity* site = GetSite();
    const auto* interact = site ? site->GetComponent<InteractComponent>() : nullptr;
    const int32 n = interact ? interact->CountPoints(InteractDescription::Use) : 0;
    if (n <= 0) return false;
    System::Random* random = Services().random;
    point = interact->GetPointTransform(InteractDescription::Use, random ? random->Rand(n) : 0);
    return true;
}

// Answers Taken or NotNow, never Cannot, since the walk-range rule is not asked here. The clock is
// unused.
int32 TradeWork::Assign(CitizenComponent* citizen, System::Time*) {
    const WorkServices& services = Services();
    ComponentEntity* post = GetSite();
    WorkCitizens* citizens = services.citizens;
    if (!citizen || !post || !citizens || !services.registry) return WorkLimits::NotNow;
    auto* work = post->GetComponent<WorkComponent>();
    const auto* trade = post->GetComponent<TradeComponent>();
    const auto* stock = post->GetComponent<StorageComponent>();
    if (!work || !trade || !stock) return WorkLimits::NotNow;
    if (static_cast<int32>(m_trips.size()) >= work->GetMaxWorkers()) return WorkLimits::NotNow;
    // Goods in hand are delivered first. That counts as Taken, though no trip is recorded and no
    // worker place is used up.
    if (citizens->IsCarrying(*citizen)) {
        citizens->DeliverCarriedGoods(*citizen);
        return WorkLimits::Taken;
    }
    // Both lists are filled before a trip starts, so a surplus of any kind goes ahead of every
    // shortage.
    std::vector<Difference> surplus, shortage;
    TownRegistry& registry = *services.registry;
    for (int32 i = 0; i < registry.CountRawMaterials(); ++i) {
        const ComponentDescription* item = registry.GetRawMaterial(i);
        // With a target of 100, 150 in stock and a worker sent to take 20 away, this gives 100 +
        // 20 - 150 = -30, so 30 are still surplus.
        const int32 difference = trade->GetStockTarget(item) - GetPlanned(item) - stock->GetAvailable(item);
        if (difference < 0) surplus.push_back({item, -difference});
        else if (difference > 0) shortage.push_back({item, difference});
    }
    // A kind that cannot move now does not end the search; the next one is tried.
    for (const Difference& d : surplus)
        if (StartSurplusTrip(*citizen, d.itemType, d.amount) == WorkLimits::Taken) return WorkLimits::Taken;
    for (const Difference& d : shortage)
        if (StartShortageTrip(*citizen, d.itemType, d.amount) == WorkLimits::Taken) return WorkLimits::Taken;
    return WorkLimits::NotNow;
}

int32 TradeWork::StartSurplusTrip(CitizenComponent& citizen, const ComponentDescription* itemType, int32 surplus) {
    const WorkServices& services = Services();
    ComponentEntity* post = GetSite();
    const auto* stock = post->GetComponent<StorageComponent>();
    // At least 1, as the next line divides by it. Room for 100 at 3 per unit allows 33 units; a
    // surplus of 20 and 15 available then cut the trip to 15.
    const int32 space = std::max(1, GetSpacePerUnit(itemType));
    const int32 limit = std::min(services.citizens->GetFreeCarryCapacity(citizen) / space, surplus);
    const int32 available = stock->GetAvailable(itemType);
    if (stock->FindEntry(itemType) < 0 || available <= 0) return WorkLimits::NotNow;
    const int32 n = std::min(available, limit);
    if (n <= 0) return WorkLimits::NotNow;
    Math::Vector3 destinationPoint;
    // Never the post itself: its goods would go round in a circle.
    ComponentEntity* destination = services.registry->FindStorageFor(services.citizens->GetCell(citizen), itemType, n,
                                                                      true, destinationPoint, post);
    if (!destination) return WorkLimits::NotNow;
    Math::Vector3 pickup;
    // The last test before the haul is queued: a refusal up to here leaves m_trips as it was.
    if (!PickPostPoint(pickup)) return WorkLimits::NotNow;
    HaulOrder order;
    order.jobId = GetJobId();
    order.source = post;
    order.sourcePoint = pickup;
    order.destination = destination;
    order.destinationPoint = destinationPoint;
    order.item = itemType;
    order.amount = n;
    order.taskArgument = TaskCarryAway;
    // The entry must go once the goods have left the stock, or they would count twice. With a
    // target of 100 and 20 lifted from 150, the difference is 100 - 130 = -30; a leftover trip of
    // -20 would make it -10.
    order.completeAtPickup = true;
    order.toolMode = true;
    services.citizens->Haul(citizen, order);
    services.citizens->SetCurrentJob(citizen, GetJobId(), GetProfession());
    m_trips[&citizen] = {itemType, -n};
    return WorkLimits::Taken;
}

int32 TradeWork::StartShortageTrip(CitizenComponent& citizen, const ComponentDescription* itemType, int32 shortage) {
    const WorkServices& services = Services();
    ComponentEntity* post = GetSite();
    const auto* stock = post->GetComponent<StorageComponent>();
    Math::Vector3 sourcePoint;
    // The search asks for one unit only; the amount is cut afterwards to what the storage found
    // has available.
    ComponentEntity* source = services.registry->FindStorageFor(services.citizens->GetCell(citizen), itemType, 1,
                                                                 false, sourcePoint, post);
    const auto* held = source ? source->GetComponent<StorageComponent>() : nullptr;
    if (!held || held->FindEntry(itemType) < 0 || held->GetAvailable(itemType) <= 0) return WorkLimits::NotNow;
    const int32 space = std::max(1, GetSpacePerUnit(itemType));
    const int32 n = std::min({held->GetAvailable(itemType), shortage,
                              services.citizens->GetFreeCarryCapacity(citizen) / space});
    // The post must have room for the whole amount; a smaller load is not tried.
    if (n <= 0 || !stock->CanStore(itemType, n)) return WorkLimits::NotNow;
    Math::Vector3 delivery;
    if (!PickPostPoint(delivery)) return WorkLimits::NotNow;
    HaulOrder order;
    order.jobId = GetJobId();
    order.source = source;
    order.sourcePoint = sourcePoint;
    order.destination = post;
    order.destinationPoint = delivery;
    order.item = itemType;
    order.amount = n;
    order.taskArgument = TaskFetch;
    order.toolMode = true;
    services.citizens->Haul(citizen, order);
    services.citizens->SetCurrentJob(citizen, GetJobId(), GetProfession());
    m_trips[&citizen] = {itemType, n};
    return WorkLimits::Taken;
}

// Answers false because balancing the stock is never finished, so the job stays. Erasing a worker
// who has no trip does nothing.
bool TradeWork::OnTaskDone(CitizenComponent* worker, ComponentEntity*, int32) {
    m_trips.erase(worker);
    return false;
}

void TradeWork::OnTaskAbandoned(CitizenComponent* worker, ComponentEntity*, int32) { m_trips.erase(worker); }

void TradeWork::CancelWorkers() {
    WorkCitizens* citizens = Services().citizens;
    // Starts again from the first entry each round, since ClearActions can report back into
    // OnTaskAbandoned and erase the entry a loop iterator would stand on.
    while (!m_trips.empty()) {
        CitizenComponent* worker = m_trips.begin()->first;
        // The abandoned report removes the trip; erase anyway so a silent chain cannot loop.
        if (citizens && worker) citizens->ClearActions(*worker);
        m_trips.erase(worker);
    }
}

bool TradeWork::PruneWorkers() {
    bool dropped = false;
    for (auto it = m_trips.begin(); it != m_trips.end();) {
        if (it->first && FindWorkerTask(it->first)) ++it;
        else it = m_trips.erase(it), dropped = true;
    }
    return !dropped;
}

void TradeWork::Persist(IO::Stream& stream) {
    Work::Persist(stream);
    IO::Serializer s(stream, TradeWorkVersion);
    // A dependency pass shares the branch for writing and walks the trips held now; only a real
    // read builds new ones.
    const bool reading = s.IsReading() && !s.IsDependencyPass();
    int32 count = static_cast<int32>(m_trips.size());
    if (!s.SerializeCount(count, "tripCount", MinTripBytes)) return;
    if (!reading) {
        for (auto& [worker, trip] : m_trips) {
            CitizenComponent* w = worker;
            Object::InternalBasePtr::SerializeAs<CitizenComponent>(s, w, "worker");
            s.Serialize(trip.amount, "amount");
            auto* item = const_cast<ComponentDescription*>(trip.itemType);
            Object::ExternalPtr<ComponentDescription>::Serialize(s, item, "itemType");
        }
        return;
    }
    // Read into a separate map, so a failed stream leaves m_trips untouched.
    Trips loaded;
    for (int32 i = 0; i < count && !s.HasFailed(); ++i) {
        CitizenComponent* worker = nullptr;
        Trip trip;
        Object::InternalBasePtr::SerializeAs<CitizenComponent>(s, worker, "worker");
        s.Serialize(trip.amount, "amount");
        ComponentDescription* item = nullptr;
        Object::ExternalPtr<ComponentDescription>::Serialize(s, item, "itemType");
        trip.itemType = item;
        // A worker who loads as null is dropped only after his amount and kind were read, which
        // keeps the stream in step for the next trip.
        if (worker) loaded.emplace(worker, trip);
    }
    if (!s.HasFailed()) m_trips = std::move(loaded);
}
