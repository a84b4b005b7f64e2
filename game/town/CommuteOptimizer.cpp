#include "game/town/CommuteOptimizer.h"

#include <algorithm>
#include <optional>
#include <queue>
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

// A table entry no search has filled yet (its work place changed before its turn).
constexpr int32 NotMeasured = -2;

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
    m_sourceIndex.clear();
    m_homeIndex.clear();
    m_extra.clear();
}

void CommuteOptimizer::Restart() {
    if (IsRunning()) return;
    Clear();
    Map* map = m_town.GetServices().map;
    TownProfessions* professions = m_town.GetServices().professions;
    const RegionGraph* graph = map ? map->GetRegionGraph() : nullptr;
    if (!graph || !professions) return;
    auto add = [&](std::vector<Place>& places, std::vector<int32>& index, int32 cell) {
        const int32 node = RegionNode(cell);
        if (node < 0) return;
        if (node >= static_cast<int32>(index.size())) index.resize(size_t(node) + 1, -1);
        if (index[size_t(node)] >= 0) return;
        index[size_t(node)] = static_cast<int32>(places.size());
        places.push_back({node, cell, graph->GetNodeEpoch(node)});
    };
    for (int32 i = 0; i < m_town.CountResidences(); ++i)
        if (const ComponentEntity* r = m_town.GetResidence(i)) add(m_homes, m_homeIndex, GetEntityAccessCell(*r));
    for (int32 p = 0; p < professions->CountListed(); ++p) {
        const Profession* profession = professions->GetListed(p);
        for (int32 i = 0; i < m_town.CountWorkPlaces(profession); ++i)
            if (const ComponentEntity* place = m_town.GetWorkPlace(profession, i))
                add(m_sources, m_sourceIndex, GetEntityAccessCell(*place));
    }
    if (m_sources.empty() || m_homes.empty()) {
        Clear();
        return;
    }
    m_costs.assign(m_sources.size() * m_homes.size(), NotMeasured);
    m_pending = static_cast<int32>(m_sources.size()) - 1;
    m_phase = Phase::Measuring;
}

void CommuteOptimizer::Measure(int32 source) {
    Map* map = m_town.GetServices().map;
    RegionGraph* graph = map ? map->GetRegionGraph() : nullptr;
    const Place& from = m_sources[size_t(source)];
    if (!graph || !IsCurrent(from)) return;   // rebuilt since: its pairs are looked up one by one
    std::vector<int32> targets(m_homes.size());
    for (size_t h = 0; h < m_homes.size(); ++h) targets[h] = m_homes[h].node;
    graph->EstimateDistances(from.node, targets.data(), static_cast<int32>(targets.size()),
                             &m_costs[size_t(source) * m_homes.size()]);
}

bool CommuteOptimizer::Step() {
    switch (m_phase) {
    case Phase::Idle:
        return false;
    case Phase::Measuring:
        Measure(m_pending);
        if (--m_pending < 0) m_phase = Phase::Relocating;
        return true;
    case Phase::Relocating:
        // Homes move a step before the jobs are matched, so no single step does both.
        RelocateHomes();
        m_phase = Phase::Assigning;
        return true;
    case Phase::Assigning:
        Assign();
        Clear();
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

void CommuteOptimizer::Assign() {
    const TownServices& services = m_town.GetServices();
    if (!services.professions) return;
    const Profession* general = services.professions->GetGeneral();

    // 1. Clean-up: a worker of another profession than its work place's is really let go.
    for (int32 i = 0; i < m_town.CountCitizens(); ++i) {
        CitizenComponent* c = m_town.GetCitizen(i);
        if (c && c->IsEligible() && c->workPlace && c->profession != WorkPlaceProfession(c->workPlace)) {
            CitizenComponent::SetWorkplace(c, nullptr);
            c->profession = general;
        }
    }

    // 2. One record per staffed work place of a listed profession.
    struct Candidate {
        int32 cost;
        uint64 serial;   // of the household's first citizen: the order of the sort
        int32 group;
    };
    struct Record {
        ComponentEntity* place;
        const Profession* profession;
        int32 cell;
        int32 free;
        int32 total;
        std::vector<Candidate> candidates;
        uint32 stamp = 0;
    };
    std::vector<Record> records;
    for (int32 p = 0; p < services.professions->CountListed(); ++p) {
        const Profession* profession = services.professions->GetListed(p);
        for (int32 i = 0; i < m_town.CountWorkPlaces(profession); ++i) {
            ComponentEntity* place = m_town.GetWorkPlace(profession, i);
            const WorkPlaceComponent* w = place ? place->GetComponent<WorkPlaceComponent>() : nullptr;
            if (!w || w->GetWorkerCount() <= 0) continue;
            records.push_back({place, w->profession, GetEntityAccessCell(*place), w->GetWorkerCount(), w->GetWorkerCount(), {}});
        }
    }

    // 3. Every eligible citizen is available, tentatively released; its profession is a quota.
    // Citizens of one home share their costs: they are candidates as one household, taken in
    // serial order.
    std::vector<CitizenComponent*> eligible;
    for (int32 i = 0; i < m_town.CountCitizens(); ++i) {
        CitizenComponent* c = m_town.GetCitizen(i);
        if (c && c->IsEligible()) eligible.push_back(c);
    }
    std::sort(eligible.begin(), eligible.end(), [](auto* a, auto* b) { return Serial(a) < Serial(b); });
    std::vector<std::pair<uint64, const Profession*>> quotaOrder;
    std::map<const Profession*, int32> quota;
    struct Outcome {
        ComponentEntity* place = nullptr;
        const Profession* profession = nullptr;
        bool taken = false;
    };
    std::vector<Outcome> outcome(eligible.size());
    struct Group {
        int32 home;
        std::vector<int32> members;   // indices into eligible, by serial
        size_t next = 0;              // first member not yet taken
    };
    std::vector<Group> groups;
    // Keyed by the home itself: its door is looked up once, not once per member.
    std::unordered_map<const ComponentEntity*, int32> groupOfHome;
    for (size_t k = 0; k < eligible.size(); ++k) {
        CitizenComponent* c = eligible[k];
        if (quota[c->profession]++ == 0)
            quotaOrder.push_back({services.professions->GetOrderKey(c->profession), c->profession});
        outcome[k].profession = general;
        auto [at, fresh] = groupOfHome.try_emplace(c->home, static_cast<int32>(groups.size()));
        if (fresh) groups.push_back({HomeCell(*c), {}});
        groups[size_t(at->second)].members.push_back(static_cast<int32>(k));
    }
    const std::vector<int32> sourceOfRecord = [&] {
        std::vector<int32> columns;
        for (const Record& r : records) columns.push_back(FindPlace(m_sourceIndex, m_sources, RegionNode(r.cell)));
        return columns;
    }();
    for (Record& r : records) r.candidates.reserve(groups.size());
    for (size_t g = 0; g < groups.size(); ++g) {
        const int32 home = groups[g].home;
        const int32 row = FindPlace(m_homeIndex, m_homes, RegionNode(home));
        const uint64 serial = Serial(eligible[size_t(groups[g].members[0])]);
        for (size_t r = 0; r < records.size(); ++r) {
            // Straight from the pass's table where it has the pair and the two stand in
            // different nodes; everything else asks LookupCost.
            const int32 column = sourceOfRecord[r];
            const int32 measured = row >= 0 && column >= 0 ? m_costs[size_t(column) * m_homes.size() + size_t(row)] : NotMeasured;
            const int32 cost = measured > 1 ? measured : measured == -1 ? TownLimits::UnreachableCost : LookupCost(home, records[r].cell);
            records[r].candidates.push_back({cost, serial, static_cast<int32>(g)});
        }
    }
    // Each record's households as a heap: a work place takes few of them, so a full sort would
    // mostly order candidates nobody asks for.
    auto later = [](const Candidate& a, const Candidate& b) { return a.cost != b.cost ? a.cost > b.cost : a.serial > b.serial; };
    for (Record& r : records) std::make_heap(r.candidates.begin(), r.candidates.end(), later);

    // 4. Work places take citizens, the hardest to staff first: lowest cost scaled by the share
    // of slots still free.
    struct Pick {
        int32 cost;
        int32 citizen;   // index into eligible
    };
    auto head = [&](Group& g) -> int32 {
        while (g.next < g.members.size() && outcome[size_t(g.members[g.next])].taken) ++g.next;
        return g.next < g.members.size() ? g.members[g.next] : -1;
    };
    // The untaken citizen of lowest cost, then lowest serial. A household's entry keeps the serial
    // of its first citizen then untaken; serials only grow as members go, so an entry found stale
    // is put back with its new one.
    auto lowest = [&](Record& r) -> std::optional<Pick> {
        while (!r.candidates.empty()) {
            Candidate& top = r.candidates.front();
            const int32 h = head(groups[size_t(top.group)]);
            const uint64 serial = h >= 0 ? Serial(eligible[size_t(h)]) : 0;
            if (h >= 0 && serial == top.serial) return Pick{top.cost, h};
            std::pop_heap(r.candidates.begin(), r.candidates.end(), later);
            if (h < 0) {
                r.candidates.pop_back();
            } else {
                r.candidates.back().serial = serial;
                std::push_heap(r.candidates.begin(), r.candidates.end(), later);
            }
        }
        return std::nullopt;
    };
    auto key = [](const Record& r, const Pick& c) {
        return static_cast<int32>(static_cast<float>(c.cost) *
                                  (1.0f - static_cast<float>(r.total - r.free) / static_cast<float>(r.total)));
    };
    struct Entry {
        int32 key;
        int32 record;
        uint32 stamp;
        bool operator<(const Entry& o) const { return key != o.key ? key < o.key : record > o.record; }
    };
    std::priority_queue<Entry> queue;
    for (size_t i = 0; i < records.size(); ++i)
        if (const auto c = lowest(records[i])) queue.push({key(records[i], *c), static_cast<int32>(i), 0});
    while (!queue.empty()) {
        const Entry top = queue.top();
        queue.pop();
        Record& s = records[size_t(top.record)];
        if (top.stamp != s.stamp || s.free <= 0) continue;
        const auto c = lowest(s);
        if (!c) continue;   // fewer eligible citizens than counted workers: left to hiring
        const int32 expected = key(s, *c);
        if (expected != top.key) {   // its best candidate went elsewhere: queue it again
            queue.push({expected, top.record, ++s.stamp});
            continue;
        }
        Outcome& o = outcome[size_t(c->citizen)];
        o.taken = true;
        o.place = s.place;
        o.profession = s.profession;
        auto q = quota.find(s.profession);
        if (q != quota.end() && --q->second == 0) quota.erase(q);
        if (--s.free > 0)
            if (const auto next = lowest(s)) queue.push({key(s, *next), top.record, ++s.stamp});
    }

    // 5. Professions no work place took go to the citizens left over, lowest serial first.
    std::sort(quotaOrder.begin(), quotaOrder.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    size_t nextFree = 0;
    for (const auto& [order, profession] : quotaOrder) {
        auto q = quota.find(profession);
        while (q != quota.end() && q->second > 0) {
            while (nextFree < outcome.size() && outcome[nextFree].taken) ++nextFree;
            if (nextFree >= outcome.size()) break;
            outcome[nextFree].taken = true;
            outcome[nextFree].profession = profession;
            --q->second;
        }
    }

    // 6. Apply only the changes: joins before leaves, so a work place whose count stays the same
    // never looks empty or newly staffed, and a citizen who stays keeps its current work.
    std::vector<std::pair<CitizenComponent*, ComponentEntity*>> leaving;
    for (size_t k = 0; k < eligible.size(); ++k) {
        CitizenComponent* c = eligible[k];
        const Outcome& o = outcome[k];
        if (c->workPlace != o.place) {
            if (o.place)
                if (auto* w = o.place->GetComponent<WorkPlaceComponent>()) w->AddWorker(c);
            leaving.push_back({c, c->workPlace});
            c->workPlace = o.place;
        }
        c->profession = o.profession;
    }
    for (auto& [c, old] : leaving)
        if (old)
            if (auto* w = old->GetComponent<WorkPlaceComponent>()) w->RemoveWorker(c);
}

bool CommuteOptimizer::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, SaveVersion);
    if (s.IsDependencyPass()) return true;
    int32 phase = static_cast<int32>(m_phase);
    s.Serialize(phase, "phase");
    if (s.IsReading() && (phase < 0 || phase > static_cast<int32>(Phase::Assigning))) s.Fail("commute: unknown phase");
    if (phase != 0 && !s.HasFailed()) {
        s.Serialize(m_pending, "pending");
        for (std::vector<Place>* places : {&m_sources, &m_homes}) {
            int32 count = static_cast<int32>(places->size());
            if (!s.BeginArray(count, "places", 3)) break;
            if (s.IsReading()) {
                if (count <= 0 || count > TownLimits::MaxCommutePlaces) s.Fail("commute: place count out of range");
                else places->assign(size_t(count), Place{});
            }
            for (Place& p : *places) {
                if (s.HasFailed()) break;
                s.Serialize(p.node);
                s.Serialize(p.cell);
                s.Serialize(p.epoch);
                if (s.IsReading() && p.node < 0) s.Fail("commute: negative node");
            }
            s.EndArray();
        }
        int32 costs = static_cast<int32>(m_costs.size());
        if (s.BeginArray(costs, "costs", 1)) {
            if (s.IsReading()) {
                if (size_t(costs) != m_sources.size() * m_homes.size()) s.Fail("commute: cost table does not match its places");
                else m_costs.assign(size_t(costs), NotMeasured);
            }
            for (int32& c : m_costs) {
                if (s.HasFailed()) break;
                s.Serialize(c);
            }
            s.EndArray();
        }
        if (s.IsReading() && !s.HasFailed() && phase == static_cast<int32>(Phase::Measuring) &&
            (m_pending < 0 || m_pending >= static_cast<int32>(m_sources.size())))
            s.Fail("commute: pending work place out of range");
    }
    if (!s.IsReading()) return !s.HasFailed();
    if (s.HasFailed() || phase == 0) {
        Clear();
        return !s.HasFailed();
    }
    m_phase = static_cast<Phase>(phase);
    for (auto [places, index] : {std::pair{&m_sources, &m_sourceIndex}, std::pair{&m_homes, &m_homeIndex}}) {
        index->clear();
        for (size_t i = 0; i < places->size(); ++i) {
            const int32 node = (*places)[i].node;
            if (node >= static_cast<int32>(index->size())) index->resize(size_t(node) + 1, -1);
            if ((*index)[size_t(node)] < 0) (*index)[size_t(node)] = static_cast<int32>(i);
        }
    }
    return true;
}

void CommuteOptimizer::TakeState(CommuteOptimizer& loaded) {
    m_phase = loaded.m_phase;
    m_pending = loaded.m_pending;
    m_sources = std::move(loaded.m_sources);
    m_homes = std::move(loaded.m_homes);
    m_costs = std::move(loaded.m_costs);
    m_sourceIndex = std::move(loaded.m_sourceIndex);
    m_homeIndex = std::move(loaded.m_homeIndex);
    m_extra.clear();
}
