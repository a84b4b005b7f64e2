#include "game/town/CommuteOptimizer.h"

#include <algorithm>
#include <unordered_map>

#include "game/citizen/CitizenComponent.h"
#include "game/citizen/ResidenceComponent.h"
#include "game/economy/StorageComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/town/AccessCell.h"
#include "game/town/TownRegistry.h"
#include "game/work/WorkPlaceComponent.h"
#include "game/world/Map.h"
#include "game/world/RegionGraph.h"
#include "io/Serializer.h"

namespace {

// A table entry no search has filled yet (beyond the nearest houses, or its work place changed
// before its turn), and a source no search has measured.
constexpr int32 NotMeasured = -2;
constexpr int32 NotSearched = -1;

// The cost a measured entry ranks by: unreachable ones last.
int32 EffectiveCost(int32 table) { return table == -1 ? TownLimits::UnreachableCost : table; }

uint64 Serial(const Object::Base* o) { return o ? o->GetOrderSerial() : 0; }

int32 HomeCell(const CitizenComponent& c) { return c.home ? GetEntityAccessCell(*c.home) : -1; }

const Profession* WorkPlaceProfession(const ComponentEntity* e) {
    const WorkPlaceComponent* w = e ? e->GetComponent<WorkPlaceComponent>() : nullptr;
    return w ? w->profession : nullptr;
}

}  // namespace

int32 CommuteOptimizer::RegionNode(int32 cell) const {
    Map* map = m_town.GetServices().map;
    return map && map->IsValidCell(cell) ? map->FindRegionNode(cell) : -1;
}

bool CommuteOptimizer::IsCurrent(const Place& place) const {
    Map* map = m_town.GetServices().map;
    const RegionGraph* graph = map ? map->GetRegionGraph() : nullptr;
    return graph && place.node >= 0 && place.node < graph->GetNodeCount() &&
           graph->GetNode(place.node).region >= 0 && graph->GetNodeEpoch(place.node) == place.epoch;
}

int32 CommuteOptimizer::FindPlace(const std::vector<int32>& index, const std::vector<Place>& places, int32 node) const {
    if (node < 0 || node >= static_cast<int32>(index.size())) return -1;
    const int32 i = index[size_t(node)];
    return i >= 0 && IsCurrent(places[size_t(i)]) ? i : -1;
}

void CommuteOptimizer::Clear() {
    m_phase = Phase::Idle;
    m_pending = -1;
    m_sources.clear();
    m_homes.clear();
    m_costs.clear();
    m_bounds.clear();
    m_houses.clear();
    m_workers.clear();
    m_sourceIndex.clear();
    m_homeIndex.clear();
    m_homeNodes.clear();
    m_orders.clear();
    m_extra.clear();
    m_match = Matching{};
}

void CommuteOptimizer::Restart() {
    if (IsRunning()) return;
    Clear();
    m_fullSearches = 0;
    Map* map = m_town.GetServices().map;
    TownProfessions* professions = m_town.GetServices().professions;
    const RegionGraph* graph = map ? map->GetRegionGraph() : nullptr;
    if (!graph || !professions) return;
    auto add = [&](std::vector<Place>& places, std::vector<int32>& index, std::vector<int32>& counts, int32 cell,
                   int32 count) {
        const int32 node = RegionNode(cell);
        if (node < 0) return;
        if (node >= static_cast<int32>(index.size())) index.resize(size_t(node) + 1, -1);
        if (index[size_t(node)] < 0) {
            index[size_t(node)] = static_cast<int32>(places.size());
            places.push_back({node, cell, graph->GetNodeEpoch(node)});
            counts.push_back(0);
        }
        counts[size_t(index[size_t(node)])] += count;
    };
    for (int32 i = 0; i < m_town.CountResidences(); ++i)
        if (const ComponentEntity* r = m_town.GetResidence(i)) add(m_homes, m_homeIndex, m_houses, GetEntityAccessCell(*r), 1);
    for (int32 p = 0; p < professions->CountListed(); ++p) {
        const Profession* profession = professions->GetListed(p);
        for (int32 i = 0; i < m_town.CountWorkPlaces(profession); ++i)
            if (const ComponentEntity* place = m_town.GetWorkPlace(profession, i)) {
                const WorkPlaceComponent* w = place->GetComponent<WorkPlaceComponent>();
                add(m_sources, m_sourceIndex, m_workers, GetEntityAccessCell(*place), w ? w->GetWorkerCount() : 0);
            }
    }
    if (m_sources.empty() || m_homes.empty()) {
        Clear();
        return;
    }
    for (const Place& h : m_homes) m_homeNodes.push_back(h.node);
    m_costs.assign(m_sources.size() * m_homes.size(), NotMeasured);
    m_bounds.assign(m_sources.size(), NotSearched);
    m_orders.assign(m_sources.size(), {});
    m_pending = static_cast<int32>(m_sources.size()) - 1;
    m_phase = Phase::Measuring;
}

int64 CommuteOptimizer::Measure(int32 source, bool nearestOnly) {
    Map* map = m_town.GetServices().map;
    RegionGraph* graph = map ? map->GetRegionGraph() : nullptr;
    Place& from = m_sources[size_t(source)];
    int32 node = from.node;
    if (!graph) {
        if (!nearestOnly) m_bounds[size_t(source)] = RegionGraph::Unbounded;
        return 0;
    }
    if (!IsCurrent(from)) {
        // Rebuilt since: a pass still measuring leaves it to be looked up pair by pair; the
        // matching searches from whatever node now holds the door.
        if (nearestOnly) return 0;
        node = RegionNode(from.cell);
    }
    int32* row = &m_costs[size_t(source) * m_homes.size()];
    const int32 count = static_cast<int32>(m_homes.size());
    int32 settled = 0;
    int32 bound = RegionGraph::Unbounded;
    if (node < 0) {
        std::fill(row, row + count, NotMeasured);
    } else if (nearestOnly) {
        const RegionGraph::Nearest nearest{
            m_houses.data(),
            std::max<int64>(TownLimits::CommuteMinHouses, int64(TownLimits::CommuteHousesPerWorker) * m_workers[size_t(source)]),
            TownLimits::CommuteNearReach};
        bound = graph->EstimateDistances(node, m_homeNodes.data(), count, row, nearest, &settled);
        if (bound != RegionGraph::Unbounded)
            for (int32 h = 0; h < count; ++h)
                if (row[h] < 0) row[h] = NotMeasured;
    } else {
        graph->EstimateDistances(node, m_homeNodes.data(), count, row, RegionGraph::Nearest{}, &settled);
    }
    m_bounds[size_t(source)] = bound;
    BuildOrder(source);
    return int64(settled) * TownLimits::CommuteNodeUnits +
           int64(m_orders[size_t(source)].size()) * TownLimits::CommuteCandidateUnits;
}

void CommuteOptimizer::BuildOrder(int32 source) {
    std::vector<int32>& order = m_orders[size_t(source)];
    order.clear();
    if (m_bounds[size_t(source)] == NotSearched) return;
    for (int32 h = 0; h < static_cast<int32>(m_homes.size()); ++h)
        if (TableCost(source, h) != NotMeasured) order.push_back(h);
    auto cost = [&](int32 h) { return EffectiveCost(TableCost(source, h)); };
    std::sort(order.begin(), order.end(), [&](int32 a, int32 b) {
        const int32 ca = cost(a), cb = cost(b);
        return ca != cb ? ca < cb : a < b;
    });
}

bool CommuteOptimizer::Step() {
    switch (m_phase) {
    case Phase::Idle:
        return false;
    case Phase::Measuring: {
        // Work places while the step has room for another search like the last one.
        int64 units = 0, last = 0;
        while (m_pending >= 0 && (units == 0 || units + last <= m_stepUnits)) {
            last = Measure(m_pending, true);
            units += last;
            --m_pending;
        }
        if (m_pending < 0) m_phase = Phase::Relocating;
        return true;
    }
    case Phase::Relocating:
        // Homes move a step before the jobs are matched, so no single step does both.
        RelocateHomes();
        m_phase = Phase::Assigning;
        return true;
    case Phase::Assigning:
        BeginMatching();
        m_phase = Phase::Matching;
        return true;
    case Phase::Matching:
        if (ContinueMatching(m_stepUnits)) Clear();
        return true;
    }
    return false;
}

int32 CommuteOptimizer::LookupCost(int32 a, int32 b) {
    Map* map = m_town.GetServices().map;
    if (!map || a < 0 || !map->IsValidCell(a) || !map->IsValidCell(b) || !map->AreConnected(CellMask::Walkable, a, b))
        return TownLimits::UnreachableCost;
    const int32 na = RegionNode(a), nb = RegionNode(b);
    if (na < 0 || nb < 0 || na == nb) return Town::StraightDistance(a, b, map->GetSize());
    // The table holds work places against houses; either end may be asked first.
    int32 source = FindPlace(m_sourceIndex, m_sources, nb), home = FindPlace(m_homeIndex, m_homes, na);
    if (source < 0 || home < 0) source = FindPlace(m_sourceIndex, m_sources, na), home = FindPlace(m_homeIndex, m_homes, nb);
    int32 cost = NotMeasured;
    if (source >= 0 && home >= 0) cost = m_costs[size_t(source) * m_homes.size() + size_t(home)];
    if (cost == NotMeasured) {
        const std::pair<int32, int32> key{std::max(na, nb), std::min(na, nb)};
        auto it = m_extra.find(key);
        if (it != m_extra.end()) return it->second;
        cost = map->TravelCost(a, b);
        if (cost == 0 || cost == 1) cost = Town::StraightDistance(a, b, map->GetSize());
        m_extra.emplace(key, cost);
        return cost;
    }
    if (cost < 0) return TownLimits::UnreachableCost;
    return cost <= 1 ? Town::StraightDistance(a, b, map->GetSize()) : cost;
}

uint32 CommuteOptimizer::HouseholdCommuteCost(const ResidenceComponent& residence, const ComponentEntity& house) {
    Map* map = m_town.GetServices().map;
    const TownProfessions* professions = m_town.GetServices().professions;
    const Profession* general = professions ? professions->GetGeneral() : nullptr;
    if (!map || residence.households.empty()) return 0;
    const int32 door = GetEntityAccessCell(house);
    uint32 sum = 0;
    for (const CitizenComponent* c : residence.households[0]) {
        if (!c || !c->IsEligible() || !c->workPlace || c->profession == general) continue;
        const int32 w = GetEntityAccessCell(*c->workPlace);
        if (door >= 0 && w >= 0 && map->AreConnected(CellMask::Walkable, door, w))
            sum += static_cast<uint32>(map->TravelCost(door, w));
    }
    return sum;
}

void CommuteOptimizer::RelocateHomes() {
    std::vector<ComponentEntity*> empty;
    std::vector<std::pair<uint32, ComponentEntity*>> occupied;
    for (int32 i = 0; i < m_town.CountResidences(); ++i) {
        ComponentEntity* e = m_town.GetResidence(i);
        const ResidenceComponent* r = e ? e->GetComponent<ResidenceComponent>() : nullptr;
        if (!r || r->households.size() > 1) continue;
        if (r->households.empty() || r->households[0].empty()) {
            if (std::find(empty.begin(), empty.end(), e) == empty.end()) empty.push_back(e);
        } else if (std::none_of(occupied.begin(), occupied.end(), [&](const auto& o) { return o.second == e; })) {
            occupied.push_back({HouseholdCommuteCost(*r, *e), e});
        }
    }
    if (empty.empty()) return;
    std::sort(empty.begin(), empty.end(), [](auto* a, auto* b) { return Serial(a) < Serial(b); });
    std::sort(occupied.begin(), occupied.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : Serial(a.second) < Serial(b.second);
    });
    for (auto& [cost, from] : occupied) {
        ResidenceComponent* residence = from->GetComponent<ResidenceComponent>();
        uint32 best = cost;
        size_t choice = empty.size();
        for (size_t i = 0; i < empty.size(); ++i) {
            const uint32 e = HouseholdCommuteCost(*residence, *empty[i]);
            if (e < best) best = e, choice = i;
        }
        if (choice == empty.size()) continue;
        ComponentEntity* target = empty[choice];
        while (!residence->households[0].empty()) {
            CitizenComponent* c = residence->households[0].front();
            CitizenComponent::SetHome(c, target, 0);
            if (!residence->households[0].empty() && residence->households[0].front() == c) break;   // it did not move
        }
        StorageComponent* src = from->GetComponent<StorageComponent>();
        StorageComponent* dst = target->GetComponent<StorageComponent>();
        if (src && dst) {
            std::vector<StorageEntry> moved;
            for (const StorageEntry& e : src->GetEntries())
                if (dst->CanStore(e.itemType, e.Available())) {
                    dst->Add(e.itemType, e.Available());
                    moved.push_back(e);
                }
            for (const StorageEntry& e : moved) src->Remove(e.itemType, e.count - e.reserved);
        }
        empty.erase(empty.begin() + static_cast<long>(choice));
        if (empty.empty()) return;
    }
}

namespace {

// Outcomes of a rank in the matching: a record index, untaken, or a leftover's quota.
constexpr int32 Untaken = -1;
int32 Leftover(int32 quota) { return -2 - quota; }

// Work places are named by their place in the registry's lists, which a saved game keeps.
constexpr int32 NoWork = -1;
constexpr int32 OtherWork = -2;
constexpr int32 ListedShift = 20;

template <class C>
bool CandidateLater(const C& a, const C& b) {
    return a.cost != b.cost ? a.cost > b.cost : a.rank > b.rank;
}

// The queue's top is the largest key, then the earliest record.
template <class E>
bool EntryBefore(const E& a, const E& b) {
    if (a.key != b.key) return a.key < b.key;
    if (a.record != b.record) return a.record > b.record;
    return a.stamp < b.stamp;
}

std::unordered_map<const ComponentEntity*, int32> WorkPlaceIds(TownRegistry& town, const TownProfessions& professions) {
    std::unordered_map<const ComponentEntity*, int32> ids;
    for (int32 p = 0; p < professions.CountListed(); ++p) {
        const Profession* profession = professions.GetListed(p);
        for (int32 i = 0; i < town.CountWorkPlaces(profession); ++i)
            if (const ComponentEntity* e = town.GetWorkPlace(profession, i)) ids.try_emplace(e, (p << ListedShift) | i);
    }
    return ids;
}

int32 WorkIdOf(const std::unordered_map<const ComponentEntity*, int32>& ids, const ComponentEntity* e) {
    if (!e) return NoWork;
    auto it = ids.find(e);
    return it != ids.end() ? it->second : OtherWork;
}

// Homes likewise, by their place in the registry's residences.
constexpr int32 NoHome = -1;
constexpr int32 OtherHome = -2;

std::unordered_map<const ComponentEntity*, int32> ResidenceIds(TownRegistry& town) {
    std::unordered_map<const ComponentEntity*, int32> ids;
    ids.reserve(size_t(std::max(town.CountResidences(), 0)));
    for (int32 i = 0; i < town.CountResidences(); ++i)
        if (const ComponentEntity* e = town.GetResidence(i)) ids.try_emplace(e, i);
    return ids;
}

int32 HomeIdOf(const std::unordered_map<const ComponentEntity*, int32>& ids, const ComponentEntity* e) {
    if (!e) return NoHome;
    auto it = ids.find(e);
    return it != ids.end() ? it->second : OtherHome;
}

int32 RecordKey(int32 cost, int32 free, int32 total) {
    return static_cast<int32>(static_cast<float>(cost) *
                              (1.0f - static_cast<float>(total - free) / static_cast<float>(total)));
}

}  // namespace

int64 CommuteOptimizer::SearchCostEstimate() const {
    Map* map = m_town.GetServices().map;
    const RegionGraph* graph = map ? map->GetRegionGraph() : nullptr;
    return int64(graph ? graph->GetNodeCount() : 0) * TownLimits::CommuteNodeUnits +
           int64(m_homes.size()) * TownLimits::CommuteCandidateUnits;
}

void CommuteOptimizer::Assign() {
    BeginMatching();
    while (!ContinueMatching(INT64_MAX)) {}
    m_match = Matching{};
}

void CommuteOptimizer::BeginMatching() {
    m_match = Matching{};
    Matching& m = m_match;
    const TownServices& services = m_town.GetServices();
    if (!services.professions) return;
    const Profession* general = services.professions->GetGeneral();

    // Clean-up: a worker of another profession than its work place's is really let go. Every
    // eligible citizen is then available, ranked by creation.
    std::vector<std::pair<uint64, int32>> eligible;
    eligible.reserve(size_t(std::max(m_town.CountCitizens(), 0)));
    for (int32 i = 0; i < m_town.CountCitizens(); ++i) {
        CitizenComponent* c = m_town.GetCitizen(i);
        if (!c || !c->IsEligible()) continue;
        if (c->workPlace && c->profession != WorkPlaceProfession(c->workPlace)) {
            CitizenComponent::SetWorkplace(c, nullptr);
            c->profession = general;
        }
        eligible.push_back({Serial(c), i});
    }
    // The registry lists citizens as they came, mostly in creation order already.
    if (!std::is_sorted(eligible.begin(), eligible.end())) std::sort(eligible.begin(), eligible.end());

    // One record per staffed work place of a listed profession.
    for (int32 p = 0; p < services.professions->CountListed(); ++p) {
        const Profession* profession = services.professions->GetListed(p);
        for (int32 i = 0; i < m_town.CountWorkPlaces(profession); ++i) {
            ComponentEntity* place = m_town.GetWorkPlace(profession, i);
            const WorkPlaceComponent* w = place ? place->GetComponent<WorkPlaceComponent>() : nullptr;
            if (!w || w->GetWorkerCount() <= 0) continue;
            Record r;
            r.listed = p;
            r.index = i;
            r.cell = GetEntityAccessCell(*place);
            r.free = r.total = w->GetWorkerCount();
            m.records.push_back(std::move(r));
            m.recordProfessions.push_back(w->profession);
        }
    }

    // Each profession held is a quota; a town has few, so they are found by walking the list.
    const size_t n = eligible.size();
    auto find = [](const std::vector<const Profession*>& list, const Profession* p) {
        return static_cast<int32>(std::find(list.begin(), list.end(), p) - list.begin());
    };
    for (const auto& [serial, i] : eligible) {
        const Profession* p = m_town.GetCitizen(i)->profession;
        if (find(m.professions, p) == static_cast<int32>(m.professions.size())) m.professions.push_back(p);
    }
    std::stable_sort(m.professions.begin(), m.professions.end(), [&](const Profession* a, const Profession* b) {
        return services.professions->GetOrderKey(a) < services.professions->GetOrderKey(b);
    });
    const int32 quotaCount = static_cast<int32>(m.professions.size());
    m.quotas.assign(m.professions.size(), 0);
    for (size_t r = 0; r < m.records.size(); ++r) {
        const int32 q = find(m.professions, m.recordProfessions[r]);
        m.records[r].quota = q < quotaCount ? q : -1;
    }
    const auto ids = WorkPlaceIds(m_town, *services.professions);
    const auto homes = ResidenceIds(m_town);
    m.citizen.resize(n);
    m.quotaOf.resize(n);
    m.workOf.resize(n);
    m.homeOf.resize(n);
    m.outcome.assign(n, Untaken);
    int32 last = 0;
    for (size_t k = 0; k < n; ++k) {
        const CitizenComponent* c = m_town.GetCitizen(eligible[k].second);
        m.citizen[k] = eligible[k].second;
        if (m.professions[size_t(last)] != c->profession) last = find(m.professions, c->profession);
        m.quotaOf[k] = last;
        ++m.quotas[size_t(last)];
        m.workOf[k] = WorkIdOf(ids, c->workPlace);
        m.homeOf[k] = HomeIdOf(homes, c->home);
    }
}

bool CommuteOptimizer::BuildGroups(int64 budget, int64& units) {
    // Citizens of one home share their costs: they are candidates as one household, taken in
    // rank order, and its door is looked up once, not once per member. Citizens without a home
    // are one household too; one whose home is not listed is a household of its own (equal
    // costs rank by rank all the same).
    Matching& m = m_match;
    if (m.groupOfHome.empty()) {
        // By residence, the homeless last; made again after a load from the households so far.
        m.groupOfHome.assign(size_t(std::max(m_town.CountResidences(), 0)) + 1, -1);
        for (size_t g = 0; g < m.groups.size(); ++g) {
            const int32 slot = m.groups[g].members.empty() ? -1 : HomeSlot(m.homeOf[size_t(m.groups[g].members[0])]);
            if (slot >= 0) m.groupOfHome[size_t(slot)] = static_cast<int32>(g);
        }
    }
    const int32 n = static_cast<int32>(m.citizen.size());
    for (; m.next < n; ++m.next) {
        if (units >= budget) return false;
        const int32 k = m.next;
        const int32 h = m.homeOf[size_t(k)];
        const int32 slot = HomeSlot(h);
        if (slot >= 0 && m.groupOfHome[size_t(slot)] >= 0) {
            m.groups[size_t(m.groupOfHome[size_t(slot)])].members.push_back(k);
            units += TownLimits::CommuteCitizenUnits;
            continue;
        }
        Group g;
        if (h >= 0 && h < m_town.CountResidences()) {
            if (const ComponentEntity* home = m_town.GetResidence(h)) g.home = GetEntityAccessCell(*home);
        } else if (h == OtherHome) {
            const int32 i = m.citizen[size_t(k)];
            const CitizenComponent* c = i >= 0 && i < m_town.CountCitizens() ? m_town.GetCitizen(i) : nullptr;
            g.home = c ? HomeCell(*c) : -1;
        }
        g.row = FindPlace(m_homeIndex, m_homes, RegionNode(g.home));
        g.members.push_back(k);
        if (slot >= 0) m.groupOfHome[size_t(slot)] = static_cast<int32>(m.groups.size());
        m.groups.push_back(std::move(g));
        units += TownLimits::CommuteHomeUnits;
    }
    m.groupOfHome.clear();
    BuildRowGroups();
    return true;
}

int32 CommuteOptimizer::HomeSlot(int32 home) const {
    const int32 homeless = static_cast<int32>(m_match.groupOfHome.size()) - 1;
    if (home == NoHome) return homeless;
    return home >= 0 && home < homeless ? home : -1;
}

void CommuteOptimizer::BuildRowGroups() {
    Matching& m = m_match;
    m.rowStart.assign(m_homes.size() + 1, 0);
    m.rowGroups.clear();
    m.homeless.clear();
    for (const Group& g : m.groups)
        if (g.row >= 0) ++m.rowStart[size_t(g.row) + 1];
    for (size_t h = 0; h < m_homes.size(); ++h) m.rowStart[h + 1] += m.rowStart[h];
    m.rowGroups.resize(size_t(m.rowStart.back()));
    std::vector<int32> fill(m.rowStart.begin(), m.rowStart.end() - 1);
    for (size_t g = 0; g < m.groups.size(); ++g) {
        const int32 row = m.groups[g].row;
        if (row >= 0) m.rowGroups[size_t(fill[size_t(row)]++)] = static_cast<int32>(g);
        else m.homeless.push_back(static_cast<int32>(g));
    }
}

int32 CommuteOptimizer::HeadOf(Group& g) const {
    const size_t count = g.members.size();
    size_t next = size_t(g.next);
    while (next < count && m_match.outcome[size_t(g.members[next])] != Untaken) ++next;
    g.next = static_cast<int32>(next);
    return next < count ? g.members[next] : -1;
}

void CommuteOptimizer::Pull(Record& r, int32 home, int64& units) {
    Matching& m = m_match;
    const int32 table = TableCost(r.column, home);
    for (int32 i = m.rowStart[size_t(home)]; i < m.rowStart[size_t(home) + 1]; ++i) {
        const int32 g = m.rowGroups[size_t(i)];
        const int32 head = HeadOf(m.groups[size_t(g)]);
        if (head < 0) continue;
        // Within one node or next to it the nodes' distance says nothing: the cells decide.
        const bool near = table == 0 || table == 1;
        const int32 cost = near ? LookupCost(m.groups[size_t(g)].home, r.cell) : EffectiveCost(table);
        r.heap.push_back({cost, head, g});
        std::push_heap(r.heap.begin(), r.heap.end(), CandidateLater<Candidate>);
        units += near ? TownLimits::CommuteLookupUnits : TownLimits::CommuteCandidateUnits;
    }
}

void CommuteOptimizer::SetUpRecord(Record& r, int64& units) {
    if (r.ready) return;
    Matching& m = m_match;
    r.ready = 1;
    const int32 node = RegionNode(r.cell);
    auto add = [&](int32 g) {
        const int32 head = HeadOf(m.groups[size_t(g)]);
        if (head >= 0) r.heap.push_back({LookupCost(m.groups[size_t(g)].home, r.cell), head, g});
        units += TownLimits::CommuteLookupUnits;
    };
    if (node < 0) {
        for (size_t g = 0; g < m.groups.size(); ++g) add(static_cast<int32>(g));
    } else {
        r.column = FindPlace(m_sourceIndex, m_sources, node);
        if (r.column < 0) {
            // A work place whose node was not measured: searched when it first draws.
            Map* map = m_town.GetServices().map;
            r.column = static_cast<int32>(m_sources.size());
            if (node >= static_cast<int32>(m_sourceIndex.size())) m_sourceIndex.resize(size_t(node) + 1, -1);
            m_sourceIndex[size_t(node)] = r.column;
            m_sources.push_back({node, r.cell, map->GetRegionGraph()->GetNodeEpoch(node)});
            m_costs.resize(m_costs.size() + m_homes.size(), NotMeasured);
            m_bounds.push_back(NotSearched);
            m_workers.push_back(0);
            m_orders.emplace_back();
        }
        for (int32 g : m.homeless) add(g);
    }
    std::make_heap(r.heap.begin(), r.heap.end(), CandidateLater<Candidate>);
}

CommuteOptimizer::Draw CommuteOptimizer::Lowest(Record& r, int32& cost, int32& rank, int64& units) {
    Matching& m = m_match;
    for (;;) {
        if (r.column >= 0) {
            // Houses come nearest first: draw every one that could rank before the best queued.
            const std::vector<int32>& order = m_orders[size_t(r.column)];
            while (size_t(r.cursor) < order.size()) {
                const int32 next = EffectiveCost(TableCost(r.column, order[size_t(r.cursor)]));
                if (!r.heap.empty() && next > 1 && next > r.heap.front().cost) break;
                Pull(r, order[size_t(r.cursor)], units);
                ++r.cursor;
            }
            const int32 bound = m_bounds[size_t(r.column)];
            if (bound != RegionGraph::Unbounded && (r.heap.empty() || r.heap.front().cost > bound)) return Draw::NeedSearch;
        }
        if (r.heap.empty()) return Draw::Empty;
        const Candidate top = r.heap.front();
        const int32 head = HeadOf(m.groups[size_t(top.group)]);
        if (head >= 0 && head == top.rank) {
            cost = top.cost;
            rank = head;
            return Draw::Found;
        }
        // Taken since it was queued: the household's next member, or none.
        std::pop_heap(r.heap.begin(), r.heap.end(), CandidateLater<Candidate>);
        if (head < 0) {
            r.heap.pop_back();
        } else {
            r.heap.back().rank = head;
            std::push_heap(r.heap.begin(), r.heap.end(), CandidateLater<Candidate>);
        }
        units += TownLimits::CommuteCandidateUnits;
    }
}

bool CommuteOptimizer::ContinueMatching(int64 budget) {
    Matching& m = m_match;
    if (!m_town.GetServices().professions) return true;
    int64 units = 0;
    // A search to the end is the largest piece of work: it starts a step, or fits in what is left.
    auto search = [&](int32 column) {
        if (units > 0 && units + SearchCostEstimate() > budget) return false;
        units += Measure(column, false);
        ++m_fullSearches;
        return true;
    };
    auto push = [&](const Entry& e) {
        m.queue.push_back(e);
        std::push_heap(m.queue.begin(), m.queue.end(), EntryBefore<Entry>);
    };
    auto pop = [&] {
        std::pop_heap(m.queue.begin(), m.queue.end(), EntryBefore<Entry>);
        m.queue.pop_back();
    };
    int32 cost = 0, rank = 0;
    if (m.stage == 0) {
        if (!BuildGroups(budget, units)) return false;
        m.stage = 1;
        m.next = 0;
    }
    if (m.stage == 1) {
        // Each record's first candidate gives its place in the queue.
        while (m.next < static_cast<int32>(m.records.size())) {
            if (units >= budget) return false;
            Record& r = m.records[size_t(m.next)];
            SetUpRecord(r, units);
            const Draw d = Lowest(r, cost, rank, units);
            if (d == Draw::NeedSearch) {
                if (!search(r.column)) return false;
                continue;
            }
            if (d == Draw::Found) push({RecordKey(cost, r.free, r.total), m.next, 0});
            ++m.next;
        }
        m.stage = 2;
    }
    if (m.stage == 2) {
        // Work places take citizens, the hardest to staff first: lowest cost scaled by the share
        // of slots still free.
        for (;;) {
            if (units >= budget) return false;
            if (m.requeue >= 0) {
                Record& s = m.records[size_t(m.requeue)];
                const Draw d = Lowest(s, cost, rank, units);
                if (d == Draw::NeedSearch) {
                    if (!search(s.column)) return false;
                    continue;
                }
                if (d == Draw::Found) push({RecordKey(cost, s.free, s.total), m.requeue, ++s.stamp});
                m.requeue = -1;
                continue;
            }
            if (m.queue.empty()) break;
            const Entry top = m.queue.front();
            Record& s = m.records[size_t(top.record)];
            if (top.stamp != s.stamp || s.free <= 0) {
                pop();
                continue;
            }
            const Draw d = Lowest(s, cost, rank, units);
            if (d == Draw::NeedSearch) {
                if (!search(s.column)) return false;
                continue;
            }
            pop();
            if (d == Draw::Empty) continue;   // fewer eligible citizens than counted workers: left to hiring
            const int32 expected = RecordKey(cost, s.free, s.total);
            if (expected != top.key) {   // its best candidate went elsewhere: queue it again
                push({expected, top.record, ++s.stamp});
                continue;
            }
            m.outcome[size_t(rank)] = top.record;
            if (s.quota >= 0 && m.quotas[size_t(s.quota)] > 0) --m.quotas[size_t(s.quota)];
            if (--s.free > 0) m.requeue = top.record;
            units += TownLimits::CommuteCandidateUnits;
        }
        m.stage = 3;
        // Applied on a step of its own.
        if (budget != INT64_MAX) return false;
    }
    FinishMatching();
    return true;
}

void CommuteOptimizer::FinishMatching() {
    Matching& m = m_match;
    const TownServices& services = m_town.GetServices();
    const Profession* general = services.professions->GetGeneral();
    const size_t n = m.citizen.size();

    // Nothing is applied when the town's workers changed since the matching began: a citizen
    // gone, grown up, moved, hired or let go, a work place gone or staffed otherwise.
    bool same = true;
    int32 live = 0;
    for (int32 i = 0; i < m_town.CountCitizens(); ++i)
        if (const CitizenComponent* c = m_town.GetCitizen(i); c && c->IsEligible()) ++live;
    same = live == static_cast<int32>(n);
    const auto ids = WorkPlaceIds(m_town, *services.professions);
    const auto homes = ResidenceIds(m_town);
    std::vector<CitizenComponent*> eligible(n, nullptr);
    std::vector<uint8> seen(size_t(std::max(m_town.CountCitizens(), 0)), 0);
    for (size_t k = 0; k < n && same; ++k) {
        const int32 i = m.citizen[k];
        CitizenComponent* c = i >= 0 && i < m_town.CountCitizens() && !seen[size_t(i)] ? m_town.GetCitizen(i) : nullptr;
        if (!c || !c->IsEligible() || c->profession != m.professions[size_t(m.quotaOf[k])] ||
            WorkIdOf(ids, c->workPlace) != m.workOf[k] || HomeIdOf(homes, c->home) != m.homeOf[k]) {
            same = false;
            break;
        }
        seen[size_t(i)] = 1;
        eligible[k] = c;
    }
    std::vector<ComponentEntity*> places(m.records.size(), nullptr);
    for (size_t r = 0; r < m.records.size() && same; ++r) {
        const Record& record = m.records[r];
        const Profession* profession =
            record.listed < services.professions->CountListed() ? services.professions->GetListed(record.listed) : nullptr;
        ComponentEntity* place = profession && record.index < m_town.CountWorkPlaces(profession)
                                     ? m_town.GetWorkPlace(profession, record.index) : nullptr;
        const WorkPlaceComponent* w = place ? place->GetComponent<WorkPlaceComponent>() : nullptr;
        if (!w || w->profession != m.recordProfessions[r] || w->GetWorkerCount() != record.total) same = false;
        places[r] = place;
    }
    if (!same) {
        ++m_droppedMatchings;
        return;
    }

    // Professions no work place took go to the citizens left over, lowest rank first.
    size_t nextFree = 0;
    for (size_t q = 0; q < m.quotas.size(); ++q)
        while (m.quotas[q] > 0) {
            while (nextFree < n && m.outcome[nextFree] != Untaken) ++nextFree;
            if (nextFree >= n) break;
            m.outcome[nextFree] = Leftover(static_cast<int32>(q));
            --m.quotas[q];
        }

    // Apply only the changes: joins before leaves, so a work place whose count stays the same
    // never looks empty or newly staffed, and a citizen who stays keeps its current work.
    std::vector<std::pair<CitizenComponent*, ComponentEntity*>> leaving;
    for (size_t k = 0; k < n; ++k) {
        CitizenComponent* c = eligible[k];
        const int32 o = m.outcome[k];
        ComponentEntity* place = o >= 0 ? places[size_t(o)] : nullptr;
        const Profession* profession = o >= 0 ? m.recordProfessions[size_t(o)]
                                       : o == Untaken ? general : m.professions[size_t(-2 - o)];
        if (c->workPlace != place) {
            if (place)
                if (auto* w = place->GetComponent<WorkPlaceComponent>()) w->AddWorker(c);
            leaving.push_back({c, c->workPlace});
            c->workPlace = place;
        }
        c->profession = profession;
    }
    for (auto& [c, old] : leaving)
        if (old)
            if (auto* w = old->GetComponent<WorkPlaceComponent>()) w->RemoveWorker(c);
}

bool CommuteOptimizer::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, SaveVersion);
    if (s.IsDependencyPass()) return true;
    const bool reading = s.IsReading();
    const int32 version = s.GetVersion();
    if (reading) Clear();
    int32 phase = static_cast<int32>(m_phase);
    s.Serialize(phase, "phase");
    const int32 lastPhase = static_cast<int32>(version >= 2 ? Phase::Matching : Phase::Assigning);
    if (reading && (phase < 0 || phase > lastPhase)) s.Fail("commute: unknown phase");
    auto ints = [&](std::vector<int32>& values, const char* label, size_t expected) {
        int32 count = static_cast<int32>(values.size());
        if (!s.BeginArray(count, label, 4)) return;
        if (reading) {
            if (size_t(count) != expected) {
                s.Fail(System::String("commute: ") + label + " do not match their places");
                return;
            }
            values.assign(size_t(count), 0);
        }
        for (int32& v : values) {
            if (s.HasFailed()) break;
            s.Serialize(v);
        }
        s.EndArray();
    };
    if (phase != 0 && !s.HasFailed()) {
        s.Serialize(m_pending, "pending");
        for (std::vector<Place>* places : {&m_sources, &m_homes}) {
            int32 count = static_cast<int32>(places->size());
            if (!s.BeginArray(count, "places", 3)) break;
            if (reading) {
                if (count <= 0 || count > TownLimits::MaxCommutePlaces) s.Fail("commute: place count out of range");
                else places->assign(size_t(count), Place{});
            }
            for (Place& p : *places) {
                if (s.HasFailed()) break;
                s.Serialize(p.node);
                s.Serialize(p.cell);
                s.Serialize(p.epoch);
                if (reading && (p.node < 0 || p.node >= TownLimits::MaxCommuteNodeId)) s.Fail("commute: node out of range");
            }
            s.EndArray();
        }
        if (!s.HasFailed()) ints(m_costs, "costs", m_sources.size() * m_homes.size());
        if (reading && !s.HasFailed() && phase == static_cast<int32>(Phase::Measuring) &&
            (m_pending < 0 || m_pending >= static_cast<int32>(m_sources.size())))
            s.Fail("commute: pending work place out of range");
        if (version >= 2) {
            if (!s.HasFailed()) ints(m_bounds, "bounds", m_sources.size());
            if (!s.HasFailed()) ints(m_houses, "houses", m_homes.size());
            if (!s.HasFailed()) ints(m_workers, "workers", m_sources.size());
            if (reading && !s.HasFailed()) {
                for (int32 b : m_bounds)
                    if (b < NotSearched) s.Fail("commute: bad search bound");
                for (int32 c : m_costs)
                    if (c < NotMeasured) s.Fail("commute: bad cost");
            }
        } else if (reading && !s.HasFailed()) {
            // Every work place measured before the save was searched to the end; one that was
            // skipped (its node rebuilt) is searched when the matching needs it.
            m_bounds.assign(m_sources.size(), NotSearched);
            for (size_t i = 0; i < m_sources.size(); ++i) {
                const bool measured = phase != static_cast<int32>(Phase::Measuring) || static_cast<int32>(i) > m_pending;
                for (size_t h = 0; h < m_homes.size() && measured; ++h)
                    if (m_costs[i * m_homes.size() + h] != NotMeasured) {
                        m_bounds[i] = RegionGraph::Unbounded;
                        break;
                    }
            }
            m_houses.assign(m_homes.size(), 1);
            m_workers.assign(m_sources.size(), 0);
        }
        if (phase == static_cast<int32>(Phase::Matching) && !s.HasFailed()) SerializeMatching(s);
    }
    if (!reading) return !s.HasFailed();
    if (s.HasFailed() || phase == 0) {
        Clear();
        return !s.HasFailed();
    }
    m_phase = static_cast<Phase>(phase);
    // Node ids map to the last place made for them: a place made during the matching replaces
    // one whose node was rebuilt.
    for (auto [places, index] : {std::pair{&m_sources, &m_sourceIndex}, std::pair{&m_homes, &m_homeIndex}}) {
        index->clear();
        for (size_t i = 0; i < places->size(); ++i) {
            const int32 node = (*places)[i].node;
            if (node >= static_cast<int32>(index->size())) index->resize(size_t(node) + 1, -1);
            (*index)[size_t(node)] = static_cast<int32>(i);
        }
    }
    for (const Place& h : m_homes) m_homeNodes.push_back(h.node);
    m_orders.assign(m_sources.size(), {});
    for (int32 i = 0; i < static_cast<int32>(m_sources.size()); ++i) BuildOrder(i);
    if (m_phase == Phase::Matching) {
        BuildRowGroups();
        for (const Record& r : m_match.records)
            if (r.column >= 0 && size_t(r.cursor) > m_orders[size_t(r.column)].size()) {
                Clear();
                stream.Fail("commute: a work place drew past its houses");
                return false;
            }
    }
    return true;
}

bool CommuteOptimizer::SerializeMatching(IO::Serializer& s) {
    Matching& m = m_match;
    const bool reading = s.IsReading();
    TownProfessions* professions = m_town.GetServices().professions;
    if (!professions) {
        s.Fail("commute: no profession list to resolve references");
        return false;
    }
    auto fail = [&](const char* what) {
        s.Fail(System::String("commute: ") + what);
        return false;
    };
    // An array's count, checked against the limit or the count it must match (-1: any).
    auto count = [&](int32& n, const char* label, int32 minBytes, int32 expected) {
        if (!s.SerializeCount(n, label, minBytes)) return false;
        if (reading && (n < 0 || n > TownLimits::MaxSavedListCount || (expected >= 0 && n != expected)))
            return fail("matching count out of range");
        return true;
    };
    auto ints = [&](std::vector<int32>& values, const char* label, int32 expected) {
        int32 n = static_cast<int32>(values.size());
        if (!count(n, label, 4, expected)) return false;
        if (reading) values.assign(size_t(n), 0);
        for (int32& v : values) s.Serialize(v);
        return !s.HasFailed();
    };
    auto in = [](int32 v, int32 low, int32 high) { return v >= low && v < high; };

    s.Serialize(m.stage, "stage");
    s.Serialize(m.next, "next");
    s.Serialize(m.requeue, "requeue");
    int32 quotaCount = static_cast<int32>(m.professions.size());
    if (!count(quotaCount, "professions", 1, -1)) return false;
    if (reading) m.professions.assign(size_t(quotaCount), nullptr);
    for (const Profession*& p : m.professions) professions->SerializeRef(s, p, "profession");
    if (!ints(m.quotas, "quotas", quotaCount)) return false;
    if (!ints(m.citizen, "citizens", -1)) return false;
    const int32 n = static_cast<int32>(m.citizen.size());
    if (!ints(m.quotaOf, "quotaOf", n) || !ints(m.workOf, "workOf", n) || !ints(m.homeOf, "homeOf", n) ||
        !ints(m.outcome, "outcome", n))
        return false;

    int32 groups = static_cast<int32>(m.groups.size());
    if (!count(groups, "groups", 16, -1)) return false;
    if (reading) m.groups.assign(size_t(groups), Group{});
    for (Group& g : m.groups) {
        s.Serialize(g.home);
        s.Serialize(g.row);
        s.Serialize(g.next);
        if (!ints(g.members, "members", -1)) return false;
        if (reading) {
            if (!in(g.row, -1, static_cast<int32>(m_homes.size())) || !in(g.next, 0, static_cast<int32>(g.members.size()) + 1))
                return fail("bad household");
            for (int32 k : g.members)
                if (!in(k, 0, n)) return fail("bad household member");
        }
    }

    int32 records = static_cast<int32>(m.records.size());
    if (!count(records, "records", 40, -1)) return false;
    if (reading) {
        m.records.assign(size_t(records), Record{});
        m.recordProfessions.assign(size_t(records), nullptr);
    }
    for (int32 r = 0; r < records && !s.HasFailed(); ++r) {
        Record& rec = m.records[size_t(r)];
        professions->SerializeRef(s, m.recordProfessions[size_t(r)], "profession");
        for (int32* v : {&rec.listed, &rec.index, &rec.cell, &rec.free, &rec.total, &rec.quota, &rec.ready, &rec.column, &rec.cursor})
            s.Serialize(*v);
        s.Serialize(rec.stamp);
        int32 heap = static_cast<int32>(rec.heap.size());
        if (!count(heap, "candidates", 12, -1)) return false;
        if (reading) rec.heap.assign(size_t(heap), Candidate{0, 0, 0});
        for (Candidate& c : rec.heap) {
            s.Serialize(c.cost);
            s.Serialize(c.rank);
            s.Serialize(c.group);
            if (reading && (!in(c.rank, 0, n) || !in(c.group, 0, groups))) return fail("bad candidate");
        }
        if (reading && (rec.listed < 0 || rec.index < 0 || rec.total <= 0 || !in(rec.free, 0, rec.total + 1) ||
                        !in(rec.quota, -1, quotaCount) || !in(rec.column, -1, static_cast<int32>(m_sources.size())) ||
                        rec.cursor < 0 || !std::is_heap(rec.heap.begin(), rec.heap.end(), CandidateLater<Candidate>)))
            return fail("bad work place record");
    }
    int32 queue = static_cast<int32>(m.queue.size());
    if (!count(queue, "queue", 12, -1)) return false;
    if (reading) m.queue.assign(size_t(queue), Entry{0, 0, 0});
    for (Entry& e : m.queue) {
        s.Serialize(e.key);
        s.Serialize(e.record);
        s.Serialize(e.stamp);
        if (reading && !in(e.record, 0, records)) return fail("bad queue entry");
    }
    if (!reading || s.HasFailed()) return !s.HasFailed();
    if (!in(m.stage, 0, 4) || !in(m.next, 0, std::max(records, n) + 1) || !in(m.requeue, -1, records) ||
        !std::is_heap(m.queue.begin(), m.queue.end(), EntryBefore<Entry>))
        return fail("bad matching progress");
    for (int32 k = 0; k < n; ++k)
        if (!in(m.quotaOf[size_t(k)], 0, quotaCount) || !in(m.outcome[size_t(k)], -1 - quotaCount, records) ||
            m.homeOf[size_t(k)] < OtherHome)
            return fail("bad citizen outcome");
    return true;
}

void CommuteOptimizer::TakeState(CommuteOptimizer& loaded) {
    m_phase = loaded.m_phase;
    m_pending = loaded.m_pending;
    m_sources = std::move(loaded.m_sources);
    m_homes = std::move(loaded.m_homes);
    m_costs = std::move(loaded.m_costs);
    m_bounds = std::move(loaded.m_bounds);
    m_houses = std::move(loaded.m_houses);
    m_workers = std::move(loaded.m_workers);
    m_sourceIndex = std::move(loaded.m_sourceIndex);
    m_homeIndex = std::move(loaded.m_homeIndex);
    m_homeNodes = std::move(loaded.m_homeNodes);
    m_orders = std::move(loaded.m_orders);
    m_match = std::move(loaded.m_match);
    m_extra.clear();
}
