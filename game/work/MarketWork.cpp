/*
 * Keeps a market stall stocked according to the share each goods category should have of its
 * capacity. Assign first measures every category, then either carries an excess away to a storage
 * or picks one storage and puts together a mixed load for the shortest categories. The worker map
 * remembers what each carrier is bringing, and those loads count in the next Assign, so several
 * carriers do not fetch the same shortage. Entries disappear when a task ends, is cancelled or is
 * pruned.
 */
#include "game/work/MarketWork.h"

#include <algorithm>

#include "game/citizen/CitizenComponent.h"
#include "game/economy/ConsumeProduceComponent.h"
#include "game/economy/MarketComponent.h"
#include "game/economy/MarketDescription.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/economy/StorageComponent.h"
#include "game/economy/StorageLocationComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/town/AccessCell.h"
#include "game/town/InteractComponent.h"
#include "game/town/TownRegistry.h"
#include "game/work/WorkComponent.h"
#include "game/work/WorkPlaceComponent.h"
#include "game/world/Map.h"
#include "io/Serializer.h"
#include "object/ExternalPtr.h"
#include "system/Random.h"

OBJECT_REGISTER(MarketWork, "Work");

namespace {

// Goods without a description or with no positive size count as 1, so the divisions by this value
// cannot hit zero.
int32 SpaceOf(const ComponentDescription* item) {
    const RawMaterialDescription* goods = GetGoods(item);
    return goods && goods->spacePerUnit > 0 ? goods->spacePerUnit : 1;
}

// One common bit is enough, so an item can match more than one category.
bool Matches(uint32 mask, const ComponentDescription* item) { return (GetGoodsFlags(item) & mask) != 0; }

// One of the stall's categories as one Assign sees it; amounts in space units.
struct Category {
    uint32 mask = 0;
    float share = 0.0f;
    // Unreserved goods on the stall.
    int32 stock = 0;
    // Goods that carriers are still bringing.
    int32 transit = 0;
    float fill = 0.0f;
    // Fill divided by share: 1 means the category is exactly at its share, less means it is short.
    float relative = 0.0f;
    // Space still missing up to the share; negative when the category is above it.
    int32 need = 0;
};

struct Candidate {
    const ComponentDescription* item = nullptr;
    int32 available = 0;
    // Points into Assign's category list, so candidates of the same category draw on one common
    // need.
    Category* category = nullptr;
    // Units already on the stall or on the way; the lowest is loaded first.
    int32 key = 0;
};

// A random work place of the market; false when it has none.
bool RandomWorkPlace(const ComponentEntity& market, System::Random& random, Math::Vector3& point) {
    const auto* interact = market.GetComponent<InteractComponent>();
    const int32 count = interact ? interact->CountPoints(InteractDescription::Use) : 0;
    if (count <= 0) return false;
    point = interact->GetPointTransform(InteractDescription::Use, random.Rand(count));
    return true;
}

}  // namespace

int32 MarketWork::Assign(CitizenComponent* citizen, System::Time*) {
    const WorkServices& services = Services();
    ComponentEntity* site = GetSite();
    Map* map = services.map;
    WorkCitizens* citizens = services.citizens;
    TownRegistry* town = services.registry;
    if (!citizen || !site || !map || !citizens || !town || !services.random) return WorkLimits::NotNow;
    WorkComponent* work = GetWorkComponent();
    // A site without a work component sets no limit here.
    if (work && static_cast<int32>(m_workers.size()) >= work->GetMaxWorkers()) return WorkLimits::NotNow;
    if (citizens->IsCarrying(*citizen)) {
        citizens->DeliverCarriedGoods(*citizen);
        // He is not entered in the worker map, as these goods are not a load for the stall.
        return WorkLimits::Taken;
    }
    const auto* stall = site->GetComponent<StorageComponent>();
    const auto* marketComponent = site->GetComponent<MarketComponent>();
    const MarketDescription* d = marketComponent ? marketComponent->GetMarket() : nullptr;
    if (!stall || !d) return WorkLimits::NotNow;
    const int32 cap = stall->GetCapacity();
    // A stall without room has no fill to keep (and would divide by zero).
    if (cap <= 0) return WorkLimits::NotNow;
    // This looks at the stall as a whole; a single short category does not bring a carrier once
    // the total reaches the threshold.
    if (static_cast<float>(stall->GetUsedSpace()) / static_cast<float>(cap) >= d->fillThreshold)
        return WorkLimits::NotNow;

    std::vector<Category> categories;
    categories.reserve(d->shares.size());
    for (const MarketDescription::StockShare& share : d->shares) {
        Category c;
        c.mask = share.categoryMask;
        c.share = share.share;
        for (const StorageEntry& e : stall->GetEntries())
            if (Matches(c.mask, e.itemType)) c.stock += (e.count - e.reserved) * SpaceOf(e.itemType);
        // Carriers who are taking an excess away have an empty load and add nothing here.
        for (const auto& [worker, load] : m_workers)
            for (const LoadItem& item : load)
                if (Matches(c.mask, item.item)) c.transit += item.amount * SpaceOf(item.item);
        c.fill = static_cast<float>(c.stock + c.transit) / static_cast<float>(cap);
        // A share of 0 asks for nothing: it counts as full, never as infinitely short.
        c.relative = c.share > 0.0f ? c.fill / c.share : 1.0f;
        // With capacity 200, share 0.25, stock 30 and transit 10, the target is 50 and the need
        // 10; the fill is 0.2 and the relative value 0.8.
        c.need = static_cast<int32>(static_cast<float>(cap) * c.share) - c.stock - c.transit;
        categories.push_back(c);
    }
    int32 room = citizens->GetFreeCarryCapacity(*citizen);
    const int32 from = citizens->GetCell(*citizen);

    // An overstocked category's excess goes to a storage first.
    for (const Category& c : categories) {
        // Just the goods on the stall count, not those in transit. With a share of 0 the limit is
        // 0, so any stock at all is excess and the amount to keep is 0 too.
        if (static_cast<float>(c.stock) / static_cast<float>(cap) <= WorkLimits::MarketOverstock * c.share) continue;
        const int32 keep = static_cast<int32>(c.share * WorkLimits::MarketKeep * static_cast<float>(cap));
        for (const StorageEntry& e : stall->GetEntries()) {
            if (!Matches(c.mask, e.itemType)) continue;
            const int32 space = SpaceOf(e.itemType);
            // Limited by the unreserved units, by what he can carry and by the excess above the
            // amount to keep. With stock 90, keep 60 and 4 space per unit, the excess allows 30 /
            // 4 = 7 units.
            const int32 n = std::min({e.count - e.reserved, room / space, (c.stock - keep) / space});
            if (n <= 0) continue;
            Math::Vector3 access;
            ComponentEntity* storage = town->FindStorageFor(from, e.itemType, n, true, access, site);
            // No storage takes this item, so the next entry is tried; if none works out, the call
            // goes on to fetching.
            if (!storage) continue;
            Math::Vector3 place;
            if (!RandomWorkPlace(*site, *services.random, place)) return WorkLimits::NotNow;
            HaulOrder order;
            order.jobId = GetJobId();
            order.source = site;
            order.sourcePoint = place;
            order.destination = storage;
            order.destinationPoint = access;
            order.item = e.itemType;
            order.amount = n;
            order.partialPickup = true;
            order.toolMode = true;
            citizens->Haul(*citizen, order);
            citizens->SetCurrentJob(*citizen, GetJobId(), GetProfession());
            // Indexing creates the entry, which counts him as a worker; the empty load keeps the
            // outgoing goods out of the transit sums.
            m_workers[citizen].clear();
            return WorkLimits::Taken;
        }
    }

    // The category furthest below its share first.
    std::vector<Category*> sorted;
    // The pointers refer to elements of categories, so that vector must not grow or be reordered
    // from here on.
    for (Category& c : categories)
        if (c.share > 0.0f) sorted.push_back(&c);
    // The stable sort keeps equally short categories in the order of the market's description.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Category* a, const Category* b) { return a->relative < b->relative; });

    // The one storage that best serves what the stall lacks, nearer ones weighing more.
    ComponentEntity* best = nullptr;
    // Starting from 0 with a strict comparison, a storage that has nothing useful to offer is not
    // chosen.
    float bestScore = 0.0f;
    if (map->IsValidCell(from))
        for (int32 i = 0; i < town->CountStorageLocations(); ++i) {
            ComponentEntity* storage = town->GetStorageLocation(i);
            // Buildings that consume or produce are left out, so their own goods are not carried
            // off to the market.
            if (!storage || storage == site || storage->IsDead() || storage->GetComponent<ConsumeProduceComponent>()) continue;
            const auto* stock = storage->GetComponent<StorageComponent>();
            const int32 access = GetEntityAccessCell(*storage);
            if (!stock || !map->IsValidCell(access) || !map->AreConnected(WorkLimits::WalkMask, access, from)) continue;
            int32 cost = map->GetRegionPathCost(access, from, true);
            // Without a path cost the straight distance plus the map size stands in, which makes
            // the storage weigh little but keeps it in the running.
            if (cost < 0) cost = map->GetSize() + Town::StraightDistance(access, from, map->GetSize());
            // A cost of 0 gets the full weight of 1 instead of a division by zero.
            const float weight = cost > 0 ? 1.0f / static_cast<float>(cost) : 1.0f;
            float sum = 0.0f;
            for (size_t k = 0; k < sorted.size(); ++k) {
                int32 amount = 0;
                for (const StorageEntry& e : stock->GetEntries())
                    if (Matches(sorted[k]->mask, e.itemType)) amount += (e.count - e.reserved) * SpaceOf(e.itemType);
                // Each category adds its shortage times what he could carry of it, divided by its
                // rank. With room 50, relative values 0.5 and 0.8 and amounts 40 and 100, the sum
                // is 0.5 * 40 + 0.2 * 50 / 2 = 25; a path cost of 10 makes the score 2.5. A
                // category above its share adds a negative part.
                sum += (1.0f - sorted[k]->relative) * static_cast<float>(std::min(amount, room)) /
                       static_cast<float>(k + 1);
            }
            const float score = weight * sum;
            // The comma joins both assignments under the one condition.
            if (score > bestScore) best = storage, bestScore = score;
        }
    if (!best) return WorkLimits::NotNow;

    // What to load: the least present kinds first, counted in units (in transit plus on the stall).
    std::vector<Candidate> candidates;
    for (const StorageEntry& e : best->GetComponent<StorageComponent>()->GetEntries()) {
        // The search follows the sorted order, so an item that matches several categories is
        // counted for the shortest one that is not overstocked.
        auto match = std::find_if(sorted.begin(), sorted.end(), [&e](const Category* c) {
            return Matches(c->mask, e.itemType) && c->fill < WorkLimits::MarketOverstock * c->share;
        });
        if (match == sorted.end()) continue;
        Candidate c;
        c.item = e.itemType;
        c.available = e.count - e.reserved;
        c.category = *match;
        c.key = stall->GetAvailable(e.itemType);
        for (const auto& [worker, load] : m_workers)
            for (const LoadItem& item : load)
                if (item.item == e.itemType) c.key += item.amount;
        candidates.push_back(c);
    }
    // Equal keys keep the order of the storage's entries.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) { return a.key < b.key; });
    LoadList load;
    for (const Candidate& c : candidates) {
        const int32 space = SpaceOf(c.item);
        // With room 50, 4 space per unit, 20 available and a need of 30, this is min(12, 20, 7) =
        // 7 units. That leaves room 22 and need 2, so another kind of the same category and size
        // gets 2 / 4 = 0 and is skipped. A negative need also ends in the skip below.
        const int32 n = std::min({room / space, c.available, c.category->need / space});
        if (n <= 0) continue;
        load.push_back({c.item, n});
        room -= n * space;
        c.category->need -= n * space;
    }
    if (load.empty()) return WorkLimits::NotNow;

    Math::Vector3 sourcePoint;
    // A storage location finds its own access cell relative to the carrier; other buildings use
    // their general one. A negative cell means there is no way in, and nothing has been ordered
    // yet.
    if (const auto* location = best->GetComponent<StorageLocationComponent>()) {
        if (location->FindAccessCell(from, sourcePoint) < 0) return WorkLimits::NotNow;
    } else if (GetEntityAccessCell(*best, &sourcePoint) < 0) {
        return WorkLimits::NotNow;
    }
    Math::Vector3 place;
    if (!RandomWorkPlace(*site, *services.random, place)) return WorkLimits::NotNow;
    HaulOrder order;
    order.jobId = GetJobId();
    order.source = best;
    order.sourcePoint = sourcePoint;
    order.destination = site;
    order.destinationPoint = place;
    // No single item or amount applies to this order; the kinds and their amounts go along in the
    // load list.
    order.amount = -1;
    order.partialPickup = true;
    order.toolMode = true;
    citizens->HaulLoad(*citizen, order, load);
    citizens->SetCurrentJob(*citizen, GetJobId(), GetProfession());
    // The load is moved away last, because HaulLoad still needs it. From now on it counts as
    // transit.
    m_workers[citizen] = std::move(load);
    return WorkLimits::Taken;
}

bool MarketWork::OnTaskDone(CitizenComponent* worker, ComponentEntity*, int32) {
    // His load leaves the transit sums together with the entry.
    m_workers.erase(worker);
    return false;
}

void MarketWork::OnTaskAbandoned(CitizenComponent* worker, ComponentEntity*, int32) { m_workers.erase(worker); }

void MarketWork::CancelWorkers() {
    WorkCitizens* citizens = Services().citizens;
    // A null key would be dereferenced in the loop below, so it is removed first.
    m_workers.erase(nullptr);
    while (!m_workers.empty()) {
        CitizenComponent* worker = m_workers.begin()->first;
        // The entry goes before his actions are cleared, and the loop starts again from begin()
        // each time. A call back into this job that erases entries therefore cannot invalidate an
        // iterator in use.
        m_workers.erase(m_workers.begin());
        if (citizens) citizens->ClearActions(*worker);
    }
}

// Returns true when nobody had to be dropped. The iterator moves on through the result of erase,
// since the erased one is no longer valid.
bool MarketWork::PruneWorkers() {
    bool dropped = false;
    for (auto it = m_workers.begin(); it != m_workers.end();) {
        if (it->first && FindWorkerTask(it->first)) ++it;
        else it = m_workers.erase(it), dropped = true;
    }
    return !dropped;
}

const Profession* MarketWork::GetProfession() const {
    const ComponentEntity* site = GetSite();
    const auto* place = site ? site->GetComponent<WorkPlaceComponent>() : nullptr;
    return place ? place->profession : nullptr;
}

void MarketWork::Persist(IO::Stream& stream) {
    Work::Persist(stream);
    IO::Serializer s(stream, WorkLimits::MarketWorkVersion);
    // Older saves list the workers without their loads. Each gets an empty load, so goods they
    // were bringing are missing from the transit sums until their tasks end.
    if (s.GetVersion() < WorkLimits::MarketWorkLoadsSince) {
        WorkerSet workers;
        SerializeWorkers(s, workers, "workers");
        m_workers.clear();
        for (CitizenComponent* c : workers) m_workers[c];
        return;
    }
    int32 count = static_cast<int32>(m_workers.size());
    // The count is checked against a limit before the loop trusts it. Fail is called just when no
    // error is recorded yet, which keeps the first one.
    if (!s.SerializeCount(count, "workers") || count > WorkLimits::MaxSavedWorkers) {
        if (!s.HasFailed()) s.Fail(System::String::Format("workers: %i", count));
        return;
    }
    if (s.IsWriting()) {
        for (auto& [worker, load] : m_workers) {
            CitizenComponent* c = worker;
            Object::InternalBasePtr::SerializeAs(s, c, "worker");
            int32 items = static_cast<int32>(load.size());
            s.SerializeCount(items, "items");
            for (LoadItem& item : load) {
                // The cast is there because the wrapper takes a non-const pointer; the item is
                // saved as a reference to its description, not as its contents.
                Object::ExternalPtr<ComponentDescription> kind(const_cast<ComponentDescription*>(item.item));
                kind.Serialize(s, "item");
                s.Serialize(item.amount, "amount");
            }
        }
        return;
    }
    // Loading replaces whatever the map held before.
    m_workers.clear();
    for (int32 i = 0; i < count && !s.HasFailed(); ++i) {
        CitizenComponent* c = nullptr;
        Object::InternalBasePtr::SerializeAs(s, c, "worker");
        int32 items = 0;
        // The same check as for the workers, applied to the number of items in each load.
        if (!s.SerializeCount(items, "items") || items > WorkLimits::MaxSavedLoadItems) {
            if (!s.HasFailed()) s.Fail(System::String::Format("items: %i", items));
            return;
        }
        LoadList load;
        for (int32 k = 0; k < items && !s.HasFailed(); ++k) {
            Object::ExternalPtr<ComponentDescription> kind;
            int32 amount = 0;
            kind.Serialize(s, "item");
            s.Serialize(amount, "amount");
            // Kind and amount are both read before this test, so an item whose kind cannot be
            // found is left out without shifting the data that follows.
            if (kind.Get()) load.push_back({kind.Get(), amount});
        }
        // A worker gone since the save: the next prune would drop him anyway.
        if (c) m_workers[c] = std::move(load);
    }
}
