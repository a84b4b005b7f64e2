// Where citizens and carriers go: storage, suppliers, food, warmth, healing, burial, leisure.
// Candidates are walked in list order; a later one wins only when strictly cheaper.
#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "game/citizen/ResidenceComponent.h"
#include "game/citizen/AttendanceComponent.h"
#include "game/citizen/CemeteryComponent.h"
#include "game/citizen/HappinessComponent.h"
#include "game/citizen/HealerComponent.h"
#include "game/citizen/WellComponent.h"
#include "game/economy/MarketLocationComponent.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/economy/StorageComponent.h"
#include "game/economy/StorageLocationComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/town/AccessCell.h"
#include "game/town/ContentReport.h"
#include "game/town/InteractComponent.h"
#include "game/town/TownRegistry.h"
#include "game/work/WorkPlaceComponent.h"
#include "game/world/Map.h"
#include "game/world/MapLimits.h"
#include "system/Random.h"

namespace {

constexpr int32 NeedFood = 0;
constexpr int32 NoLeisureKind = 5;

}  // namespace

namespace {

// Whether the store holds goods for the need that are not promised: what PickStoredGoodForNeed
// answers without drawing.
bool HoldsGoodsForNeed(const ComponentEntity& entity, int32 need) {
    const StorageComponent* storage = entity.GetComponent<StorageComponent>();
    const uint32 flag = GetNeedFlag(need);
    if (!storage || flag == 0) return false;
    for (const StorageEntry& e : storage->GetEntries()) {
        const RawMaterialDescription* goods = GetGoods(e.itemType);
        if (goods && (goods->flags & flag) && e.Available() > 0) return true;
    }
    return false;
}

}  // namespace

// The goods a store offers for a need: the last preferred one, else a random one.
const ComponentDescription* PickStoredGoodForNeed(const ComponentEntity& entity, int32 need, System::Random* random) {
    const StorageComponent* storage = entity.GetComponent<StorageComponent>();
    const uint32 flag = GetNeedFlag(need);
    if (!storage || flag == 0) return nullptr;
    // Asked of every store on every supplier search: the list is kept between calls.
    thread_local std::vector<const ComponentDescription*> matches;
    matches.clear();
    const ComponentDescription* preferred = nullptr;
    for (const StorageEntry& e : storage->GetEntries()) {
        const RawMaterialDescription* goods = GetGoods(e.itemType);
        if (!goods || !(goods->flags & flag) || e.Available() <= 0) continue;
        matches.push_back(e.itemType);
        if (goods->preferred) preferred = e.itemType;
    }
    if (matches.empty()) return nullptr;
    if (preferred) return preferred;
    const int32 n = static_cast<int32>(matches.size());
    return matches[size_t(random ? random->Rand(n) : 0)];
}

int32 TownRegistry::PointCell(const ComponentEntity* building, Math::Vector3& point) const {
    const InteractComponent* interact = building ? building->GetComponent<InteractComponent>() : nullptr;
    if (!interact) {
        // Every building these queries visit should have one: a content error, skipped.
        ContentReport::Once(building, "town building without an interact component");
        return -1;
    }
    point = interact->GetPointTransform(0, 0);
    return Town::CellOfPoint(point, MapSize());
}

namespace {

// A travel cost is never below half the straight distance between the two cells less this
// reach. The cost between cells is 1 within one region node, else the sum of the truncated
// distances between the centres of the nodes along the path (each leg of at least one cell
// keeps at least half its length, a leg of nothing adds nothing), else the map size plus the
// straight distance. A cell's node is the one of its region, or of a region up to the searched
// rings away, and a node's centre is the mean of its cells, inside its region.
constexpr float NodeReach = float(MapLimits::RegionSide - 1 + MapLimits::RegionNodeRings) * 1.4143f;

int32 SquaredDistance(int32 a, int32 b, int32 size) {
    const int32 dr = a / size - b / size, dc = a % size - b % size;
    return dr * dr + dc * dc;
}

// The squared distance from which every travel cost is above the given cost (with a unit to
// spare for rounding).
float SquaredReachBeyond(int32 cost) {
    const float straight = 2.0f * (float(cost) + 2.0f) + 2.0f * NodeReach;
    return straight * straight;
}

struct StoreCandidate {
    ComponentEntity* entity = nullptr;
    int32 cell = -1;
    int32 distance = 0;  // squared straight distance from the asking cell
    int32 cost = -1;  // -1 until measured; NoCost when the place does not suit
};

// A storage's cheapest reachable access point, or a market's stall drawn at random; -1 for none.
int32 AccessCost(const ComponentEntity& e, const StorageLocationComponent* place, int32 from, Math::Vector3& point) {
    if (place) return place->FindAccessCell(from, point);
    if (const auto* market = e.GetComponent<MarketLocationComponent>()) return market->PickLocation(from, point);
    return -1;
}

// The supplier and food searches walk the storages in list order and take one only when it is
// strictly cheaper than the best so far and holds goods for the need. A storage without such
// goods, or whose straight distance alone shows it costs no less than that best, is passed over
// without measuring it: the walk chooses and draws the same, and only the travel costs kept for
// later (saved with the map) are fewer.
class StoreReach {
public:
    StoreReach(int32 from, int32 size, int32 best) : m_from(from), m_size(size) {
        m_on = size > 0 && from >= 0 && from < size * size;
        Tighten(best);
    }
    void Tighten(int32 best) { m_beyond = SquaredReachBeyond(best); }
    bool Beyond(int32 cell) const {
        return m_on && cell >= 0 && cell < m_size * m_size && float(SquaredDistance(cell, m_from, m_size)) >= m_beyond;
    }

private:
    int32 m_from;
    int32 m_size;
    bool m_on = false;
    float m_beyond = 0.0f;
};

// Whether the place takes the amount (store) or holds it available (fetch).
bool Suits(const ComponentEntity& e, const StorageLocationComponent* place, const ComponentDescription* item,
           int32 amount, bool store) {
    if (place && !place->Accepts(item)) return false;
    const StorageComponent* storage = e.GetComponent<StorageComponent>();
    if (store) return storage && storage->CanStore(item, amount);
    return (storage ? storage->GetAvailable(item) : 0) >= amount;
}

}  // namespace

int32 TownRegistry::StorageCell(size_t i) const {
    if (m_storageCells.size() != m_storages.size()) m_storageCells.assign(m_storages.size(), StorageCellEntry{});
    const ComponentEntity* e = m_storages[i];
    StorageCellEntry& known = m_storageCells[i];
    if (known.entity == e && known.cell >= 0) return known.cell;
    if (!e) return -1;
    const auto* place = e->GetComponent<StorageLocationComponent>();
    const int32 cell = place ? place->GetTownCell() : GetEntityAccessCell(*e);
    // Only a storage location keeps its cell once found; anything else is asked again.
    if (place && cell >= 0) known = StorageCellEntry{e, cell};
    return cell;
}

void TownRegistry::RefileHolding(const StorageComponent& storage, int32 position) const {
    const uint32 mask = storage.GetNeedMask();
    for (int32 need = 0; need < EconomyLimits::NeedCount; ++need) {
        std::vector<int32>& list = m_holding[need];
        const auto at = std::lower_bound(list.begin(), list.end(), position);
        const bool filed = at != list.end() && *at == position;
        if ((mask >> need & 1u) != 0) {
            if (!filed) list.insert(at, position);
        } else if (filed) {
            list.erase(at);
        }
    }
}

const std::vector<int32>& TownRegistry::HoldingStores(int32 need) const {
    static const std::vector<int32> none;
    if (need < 0 || need >= EconomyLimits::NeedCount) return none;
    const uint64 now = StorageComponent::GetListedNeedChanges();
    // Only the storages whose mask changed since are filed again, while the log still reaches.
    if (!m_holdingStale && m_holdingAt != now && m_holdingAt >= StorageComponent::GetNeedLogStart()) {
        const std::vector<const StorageComponent*>& log = StorageComponent::GetNeedLog();
        const uint64 start = StorageComponent::GetNeedLogStart();
        for (uint64 n = m_holdingAt; n < now && !m_holdingStale; ++n) {
            const auto at = m_holdingPlace.find(log[size_t(n - start)]);
            if (at == m_holdingPlace.end()) continue;
            if (at->second < 0) m_holdingStale = true;
            else RefileHolding(*at->first, at->second);
        }
        if (!m_holdingStale) m_holdingAt = now;
    }
    if (m_holdingStale || m_holdingAt != now) {
        for (std::vector<int32>& list : m_holding) list.clear();
        m_holdingPlace.clear();
        for (size_t i = 0; i < m_storages.size(); ++i) {
            StorageComponent* storage = m_storages[i] ? m_storages[i]->GetComponent<StorageComponent>() : nullptr;
            if (!storage) continue;
            // From now on a change of what it holds shows in the count.
            storage->SetTownListed(true);
            const auto [at, fresh] = m_holdingPlace.try_emplace(storage, int32(i));
            if (!fresh) at->second = -1;
            for (uint32 mask = storage->GetNeedMask(); mask != 0; mask &= mask - 1)
                m_holding[std::countr_zero(mask)].push_back(int32(i));
        }
        m_holdingAt = StorageComponent::GetListedNeedChanges();
        m_holdingStale = false;
    }
    return m_holding[need];
}

void TownRegistry::CheckHoldingIndex(std::vector<std::string>& out) const {
    // Brought up to date first, as a search would find it.
    (void)HoldingStores(0);
    for (int32 need = 0; need < EconomyLimits::NeedCount; ++need) {
        std::vector<int32> holding;
        for (size_t i = 0; i < m_storages.size(); ++i)
            if (m_storages[i] && HoldsGoodsForNeed(*m_storages[i], need)) holding.push_back(int32(i));
        if (holding != m_holding[need])
            out.push_back("the stores holding goods for need " + std::to_string(need) + ": " + std::to_string(m_holding[need].size()) +
                          " indexed, " + std::to_string(holding.size()) + " found");
    }
}

ComponentEntity* TownRegistry::FindStorageFor(int32 from, const ComponentDescription* item, int32 amount, bool store,
                                              Math::Vector3& point, const ComponentEntity* excluded) {
    int32 best = TownLimits::NoCost;
    ComponentEntity* result = nullptr;
    Math::Vector3 chosen;
    const int32 size = MapSize();

    // Storages. Walked in list order, a candidate beating the best so far has its access points
    // searched, which in a big town is most candidates. The answer of that walk is found with
    // far fewer searches: the cheapest candidate (the first of equal ones) beats every earlier
    // one, so the walk searches it whatever came before; when its access point costs no more
    // than the building it beats whatever best stood then too, and nothing after it is cheaper:
    // the walk ends on it. Finding the cheapest measures only the candidates near enough to
    // cost no more than the cheapest so far. Only when the cheapest's access point costs more is
    // the walk done in full. The candidates are the copy of the list that is walked.
    std::vector<StoreCandidate> candidates;
    candidates.reserve(m_storages.size());
    if (size > 0 && from >= 0 && from < size * size)
        for (size_t i = 0; i < m_storages.size(); ++i) {
            ComponentEntity* e = m_storages[i];
            if (!e || e == excluded) continue;
            const int32 cell = StorageCell(i);
            if (cell >= 0) candidates.push_back({e, cell, SquaredDistance(cell, from, size)});
        }
    // Whether the place suits is asked only of those measured.
    const auto measure = [&](StoreCandidate& k) {
        if (k.cost >= 0) return k.cost;
        const auto* place = k.entity->GetComponent<StorageLocationComponent>();
        k.cost = Suits(*k.entity, place, item, amount, store) ? Cost(k.cell, from) : TownLimits::NoCost;
        return k.cost;
    };
    const auto access = [&](const StoreCandidate& k, Math::Vector3& at) {
        return AccessCost(*k.entity, k.entity->GetComponent<StorageLocationComponent>(), from, at);
    };
    // The nearest candidate's cost bounds the cheapest; then, in list order, every candidate
    // that could cost no more than the cheapest so far is measured.
    int32 nearest = -1;
    for (int32 i = 0; i < int32(candidates.size()); ++i)
        if (nearest < 0 || candidates[size_t(i)].distance < candidates[size_t(nearest)].distance) nearest = i;
    int32 cheapest = -1;
    int32 cheapestCost = TownLimits::NoCost;
    const auto consider = [&](int32 i) {
        const int32 c = measure(candidates[size_t(i)]);
        if (c < cheapestCost || (c == cheapestCost && i < cheapest)) {
            cheapest = i;
            cheapestCost = c;
        }
    };
    if (nearest >= 0) consider(nearest);
    float beyond = SquaredReachBeyond(cheapestCost);
    for (int32 i = 0; i < int32(candidates.size()); ++i) {
        if (i == nearest || float(candidates[size_t(i)].distance) >= beyond) continue;
        const int32 before = cheapestCost;
        consider(i);
        if (cheapestCost != before) beyond = SquaredReachBeyond(cheapestCost);
    }
    if (cheapest >= 0) {
        const StoreCandidate& first = candidates[size_t(cheapest)];
        Math::Vector3 firstPoint;
        const int32 firstAccess = access(first, firstPoint);
        if (firstAccess >= 0 && firstAccess <= first.cost) {
            best = first.cost;
            result = first.entity;
            chosen = firstPoint;
        } else {
            for (int32 i = 0; i < int32(candidates.size()); ++i) {
                StoreCandidate& k = candidates[size_t(i)];
                if (measure(k) >= best) continue;
                Math::Vector3 candidate = firstPoint;
                const int32 v = i == cheapest ? firstAccess : access(k, candidate);
                if (v < 0 || v >= best) continue;
                best = k.cost;
                result = k.entity;
                chosen = candidate;
            }
        }
    }

    // Markets, in list order: each search draws a stall on the game's generator, so the walk
    // stays as it is.
    const std::vector<ComponentEntity*> markets = m_markets;
    for (ComponentEntity* e : markets) {
        if (!e || e == excluded) continue;
        const StorageLocationComponent* place = e->GetComponent<StorageLocationComponent>();
        if (!Suits(*e, place, item, amount, store)) continue;
        const int32 c = Cost(GetEntityAccessCell(*e), from);
        if (c >= best) continue;
        Math::Vector3 candidate;
        const int32 v = AccessCost(*e, place, from, candidate);
        if (v < 0 || v >= best) continue;
        best = c;
        result = e;
        chosen = candidate;
    }
    point = chosen;
    return result;
}

bool TownRegistry::CanStoreAnywhere(const ComponentDescription* item, int32 amount) const {
    // The goods' description once, not once a storage: every idle hauler asks this of every pile.
    const RawMaterialDescription* goods = GetGoods(item);
    if (!goods || goods->flags == 0 || amount < 0) return false;
    // Between two changes of any store's room the answer stands: every idle hauler asks it of
    // every pile, and most steps change no store.
    if (m_storeAnswersAt != StorageComponent::GetRoomChanges()) {
        m_storeAnswers.clear();
        m_storeAnswersAt = StorageComponent::GetRoomChanges();
    }
    StoreAnswer* known = nullptr;
    for (StoreAnswer& a : m_storeAnswers)
        if (a.item == item) known = &a;
    if (known && amount <= known->fits) return true;
    if (known && amount >= known->fitsNot) return false;
    bool fits = false;
    for (ComponentEntity* e : m_storages) {
        // Room first: in a busy town most stores are full, and that answer needs one lookup.
        const StorageComponent* storage = e ? e->GetComponent<StorageComponent>() : nullptr;
        if (!storage || !storage->CanStoreGoods(goods, amount)) continue;
        const StorageLocationComponent* place = e->GetComponent<StorageLocationComponent>();
        if (place && (place->GetAcceptedFlags() & goods->flags) != 0) {
            fits = true;
            break;
        }
    }
    if (!known) {
        m_storeAnswers.push_back(StoreAnswer{item});
        known = &m_storeAnswers.back();
    }
    if (fits) known->fits = std::max(known->fits, amount);
    else known->fitsNot = std::min(known->fitsNot, amount);
    return fits;
}

ComponentEntity* TownRegistry::FindSupplier(int32 from, int32 home, const ComponentDescription*& item,
                                            Math::Vector3& point, int32 need) {
    int32 best = TownLimits::NoCost;
    ComponentEntity* result = nullptr;
    bool marketInRange = false;
    for (ComponentEntity* m : m_markets) {
        if (!m) continue;
        const int32 cell = GetEntityAccessCell(*m);
        const RadiusDescription* radius = m->GetTemplate() ? m->GetTemplate()->FindDescription<RadiusDescription>() : nullptr;
        const bool inRange = home >= 0 && radius && Cost(cell, home) <= radius->radius;
        if (Cost(cell, from) >= best) continue;
        const ComponentDescription* goods = PickStoredGoodForNeed(*m, need, m_services.random);
        if (!goods) continue;
        if (inRange) marketInRange = true;
        const MarketLocationComponent* market = m->GetComponent<MarketLocationComponent>();
        Math::Vector3 candidate;
        const int32 v = market ? market->PickLocation(from, candidate) : -1;
        if (v < 0 || v >= best) continue;
        best = v;
        result = m;
        item = goods;
        point = candidate;
    }
    if (marketInRange && result) return result;
    StoreReach reach(from, MapSize(), best);
    for (const int32 at : HoldingStores(need)) {
        const size_t i = size_t(at);
        ComponentEntity* s = m_storages[i];
        const int32 cell = StorageCell(i);
        if (reach.Beyond(cell) || Cost(cell, from) >= best) continue;
        const StorageLocationComponent* place = s->GetComponent<StorageLocationComponent>();
        const ComponentDescription* goods = PickStoredGoodForNeed(*s, need, m_services.random);
        if (!goods) continue;
        if (!place || !place->Accepts(goods)) continue;
        Math::Vector3 candidate;
        const int32 v = place->FindAccessCell(from, candidate);
        if (v < 0 || v >= best) continue;
        best = v;
        result = s;
        item = goods;
        point = candidate;
        reach.Tighten(best);
    }
    return result;
}

ComponentEntity* TownRegistry::FindFoodSource(int32 from, const ComponentDescription*& item, Math::Vector3& point,
                                              ComponentEntity* home) {
    int32 best = TownLimits::NoCost;
    ComponentEntity* result = nullptr;
    if (home) {
        const int32 cell = GetEntityAccessCell(*home);
        if (Reachable(from, cell) && PickStoredGoodForNeed(*home, NeedFood, m_services.random)) {
            best = Cost(cell, from);
            result = home;
            point = m_services.map->GetCellCentrePoint(cell, false);
        }
    }
    for (ComponentEntity* m : m_markets) {
        if (!m || Cost(GetEntityAccessCell(*m), from) >= best) continue;
        const ComponentDescription* goods = PickStoredGoodForNeed(*m, NeedFood, m_services.random);
        if (!goods) continue;
        const MarketLocationComponent* market = m->GetComponent<MarketLocationComponent>();
        Math::Vector3 candidate;
        const int32 v = market ? market->PickLocation(from, candidate) : -1;
        if (v < 0 || v >= best) continue;
        best = v, result = m, item = goods, point = candidate;
    }
    StoreReach reach(from, MapSize(), best);
    for (const int32 at : HoldingStores(NeedFood)) {
        const size_t i = size_t(at);
        ComponentEntity* s = m_storages[i];
        const int32 cell = StorageCell(i);
        if (reach.Beyond(cell) || Cost(cell, from) >= best) continue;
        const StorageLocationComponent* place = s->GetComponent<StorageLocationComponent>();
        const ComponentDescription* goods = PickStoredGoodForNeed(*s, NeedFood, m_services.random);
        if (!goods) continue;
        if (!place || !place->Accepts(goods)) continue;
        Math::Vector3 candidate;
        const int32 v = place->FindAccessCell(from, candidate);
        if (v < 0 || v >= best) continue;
        best = v, result = s, item = goods, point = candidate;
        reach.Tighten(best);
    }
    // Empty homes, in list order: only those the index holds may be empty.
    if (m_residenceIndexStale) RebuildResidenceIndex();
    for (auto at = m_maybeEmpty.begin(); at != m_maybeEmpty.end();) {
        ComponentEntity* r = at->second;
        const ResidenceComponent* residence = r ? r->GetComponent<ResidenceComponent>() : nullptr;
        if (!residence || residence->GetResidentCount() != 0) {
            at = m_maybeEmpty.erase(at);
            continue;
        }
        ++at;
        Math::Vector3 p;
        const int32 t = PointCell(r, p);
        if (t < 0 || reach.Beyond(t)) continue;
        const int32 u = Cost(t, from);
        if (u >= best || !Reachable(from, t)) continue;
        const ComponentDescription* goods = PickStoredGoodForNeed(*r, NeedFood, m_services.random);
        if (!goods || u < 0) continue;
        best = u, result = r, item = goods, point = p;
        reach.Tighten(best);
    }
    return result;
}

int32 TownRegistry::KnownResidencePoint(size_t i, Math::Vector3& point) {
    if (m_residencePoints.size() != m_residences.size()) m_residencePoints.assign(m_residences.size(), ResidencePointEntry{});
    const ResidencePointEntry& known = m_residencePoints[i];
    if (known.entity != m_residences[i] || known.cell < 0) return -1;
    point = known.point;
    return known.cell;
}

void TownRegistry::KeepResidencePoint(size_t i, int32 cell, const Math::Vector3& point) {
    if (cell >= 0 && i < m_residencePoints.size()) m_residencePoints[i] = ResidencePointEntry{m_residences[i], cell, point};
}

ComponentEntity* TownRegistry::FindWarmResidence(int32 from, Math::Vector3& point) {
    int32 best = TownLimits::NoCost;
    ComponentEntity* result = nullptr;
    const int32 size = MapSize();
    const bool measured = size > 0 && from >= 0 && from < size * size;
    // A house's cell, known or found (and kept) as the walk below finds it.
    const auto cellOf = [&](size_t i, const ResidenceComponent*& residence, Math::Vector3& p) {
        ComponentEntity* r = m_residences[i];
        const int32 known = KnownResidencePoint(i, p);
        if (known >= 0) return known;
        residence = r ? r->GetComponent<ResidenceComponent>() : nullptr;
        if (!residence) return -1;
        const int32 t = PointCell(r, p);
        KeepResidencePoint(i, t, p);
        return t;
    };
    const auto inMap = [&](int32 cell) { return measured && cell >= 0 && cell < size * size; };
    // The straight-nearest warm house bounds the cheapest: one costing more is never chosen, so
    // the list-order walk may pass, unopened, every house whose distance alone shows that.
    int32 bound = TownLimits::NoCost;
    if (measured) {
        int32 nearest = -1, nearestCell = -1;
        int32 nearestDistance = 0;
        for (size_t i = 0; i < m_residences.size(); ++i) {
            Math::Vector3 p;
            const int32 t = KnownResidencePoint(i, p);
            if (!inMap(t)) continue;
            const int32 d = SquaredDistance(t, from, size);
            if (nearest < 0 || d < nearestDistance) nearest = int32(i), nearestCell = t, nearestDistance = d;
        }
        const ResidenceComponent* residence =
            nearest >= 0 && m_residences[size_t(nearest)] ? m_residences[size_t(nearest)]->GetComponent<ResidenceComponent>() : nullptr;
        if (residence && residence->IsWarm()) {
            const int32 c = Cost(nearestCell, from);
            if (c >= 0 && c < best && Reachable(from, nearestCell)) bound = c;
        }
    }
    float beyond = SquaredReachBeyond(bound);
    for (size_t i = 0; i < m_residences.size(); ++i) {
        ComponentEntity* r = m_residences[i];
        const ResidenceComponent* residence = nullptr;
        Math::Vector3 p;
        const int32 t = cellOf(i, residence, p);
        if (t < 0 || (inMap(t) && float(SquaredDistance(t, from, size)) >= beyond)) continue;
        if (!residence) residence = r ? r->GetComponent<ResidenceComponent>() : nullptr;
        // Only a warm house can answer: a cold one is passed before its route is costed.
        if (!residence || !residence->IsWarm()) continue;
        const int32 c = Cost(t, from);
        if (c < best && c >= 0 && Reachable(from, t)) {
            best = c, result = r, point = p;
            beyond = SquaredReachBeyond(std::min(best, bound));
        }
    }
    return result;
}

ComponentEntity* TownRegistry::FindNearestHealer(int32 from, Math::Vector3& point) {
    if (m_healers.empty()) return nullptr;
    int32 best = TownLimits::HealerCostBar;
    ComponentEntity* result = nullptr;
    Math::Vector3 chosen;
    for (HealerComponent* h : m_healers) {
        ComponentEntity* e = h ? h->GetOwner() : nullptr;
        const WorkPlaceComponent* work = e ? e->GetComponent<WorkPlaceComponent>() : nullptr;
        if (!work || work->GetWorkerCount() < 1) continue;
        Math::Vector3 p;
        const int32 w = PointCell(e, p);
        if (w < 0 || !Reachable(from, w)) continue;
        const int32 c = Cost(from, w);
        if (c < best) best = c, result = e, chosen = p;
    }
    point = chosen;
    return result;
}

CemeteryComponent* TownRegistry::FindCemetery(int32 from) {
    int32 best = TownLimits::NoCost;
    CemeteryComponent* result = nullptr;
    for (CemeteryComponent* cemetery : m_cemeteries) {
        if (!cemetery || !cemetery->GetOwner()) continue;
        Math::Vector3 p;
        const int32 m = PointCell(cemetery->GetOwner(), p);
        if (m < 0) continue;
        const int32 c = Cost(from, m);
        if (c < best && Reachable(from, m) && cemetery->FindFreePlot() >= 0) best = c, result = cemetery;
    }
    return result;
}

ComponentEntity* TownRegistry::FindLeisureSite(int32 from, int32 range) {
    std::vector<ComponentEntity*> candidates;
    for (HappinessComponent* h : m_happiness) {
        if (!h || !h->GetOwner()) continue;
        Math::Vector3 p;
        const int32 t = PointCell(h->GetOwner(), p);
        if (t < 0) continue;
        if (int64(Cost(from, t)) < 2 * int64(range) && Reachable(from, t) && h->GetInfluenceKind() != NoLeisureKind &&
            h->active)
            candidates.push_back(h->GetOwner());
    }
    if (candidates.empty()) return nullptr;
    return candidates[size_t(Rand(static_cast<int32>(candidates.size())))];
}

void TownRegistry::AddGoods(int32 mask, int32 amount) {
    std::vector<const ComponentDescription*> matches;
    for (const ComponentDescription* item : m_rawMaterials)
        if (GetGoodsFlags(item) & mask) matches.push_back(item);
    if (matches.empty() || amount <= 0) return;
    int32 placed = 0;
    for (;;) {
        const int32 before = placed;
        for (ComponentEntity* e : m_storages) {
            if (placed >= amount) break;
            StorageComponent* storage = e ? e->GetComponent<StorageComponent>() : nullptr;
            const ComponentDescription* item = matches[size_t(placed) % matches.size()];
            if (storage && storage->CanStore(item, 1)) {
                storage->Add(item, 1);
                ++placed;
            }
        }
        if (placed == before || placed >= amount) break;
    }
}
