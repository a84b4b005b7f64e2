#include "game/town/CommuteOptimizer.h"

#include <algorithm>
#include <queue>

#include "game/citizen/CitizenComponent.h"
#include "game/citizen/ResidenceComponent.h"
#include "game/economy/StorageComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/town/AccessCell.h"
#include "game/town/TownRegistry.h"
#include "game/work/WorkPlaceComponent.h"
#include "game/world/Map.h"

namespace {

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

void CommuteOptimizer::Restart() {
    if (m_pending >= 0) return;
    Map* map = m_town.GetServices().map;
    TownProfessions* professions = m_town.GetServices().professions;
    m_cache.clear();
    m_pairs.clear();
    if (!map || !professions) return;
    std::vector<int32> houses;
    for (int32 i = 0; i < m_town.CountResidences(); ++i)
        if (const ComponentEntity* r = m_town.GetResidence(i)) houses.push_back(GetEntityAccessCell(*r));
    for (int32 p = 0; p < professions->CountListed(); ++p) {
        const Profession* profession = professions->GetListed(p);
        for (int32 i = 0; i < m_town.CountWorkPlaces(profession); ++i) {
            const ComponentEntity* place = m_town.GetWorkPlace(profession, i);
            const int32 w = place ? GetEntityAccessCell(*place) : -1;
            const int32 nw = RegionNode(w);
            if (nw < 0) continue;
            for (int32 r : houses) {
                const int32 nr = RegionNode(r);
                if (nr < 0) continue;
                const NodeKey key{std::max(nw, nr), std::min(nw, nr)};
                if (!m_cache.emplace(key, 0).second) continue;
                m_pairs.push_back({std::max(w, r), std::min(w, r)});
            }
        }
    }
    m_pending = static_cast<int32>(m_pairs.size()) - 1;
}

bool CommuteOptimizer::Step() {
    if (m_pending < 0) return false;
    Map* map = m_town.GetServices().map;
    const int32 size = map ? map->GetSize() : 0;
    for (int32 n = std::min(m_pending, TownLimits::PairsPerStep - 1) + 1; n > 0; --n) {
        const auto [a, b] = m_pairs[size_t(m_pending)];
        int32 cost = map ? map->GetRegionPathCost(a, b, false) : -1;
        if (cost == 0 || cost == 1) cost = Town::StraightDistance(a, b, size);
        const int32 na = RegionNode(a), nb = RegionNode(b);
        m_cache[{std::max(na, nb), std::min(na, nb)}] = cost;
        --m_pending;
    }
    if (m_pending < 0) {
        RelocateHomes();
        Assign();
        m_pairs.clear();
    }
    return true;
}

int32 CommuteOptimizer::LookupCost(int32 a, int32 b) {
    Map* map = m_town.GetServices().map;
    if (!map || a < 0 || !map->IsValidCell(a) || !map->IsValidCell(b) || !map->AreConnected(CellMask::Walkable, a, b))
        return TownLimits::UnreachableCost;
    const int32 na = RegionNode(a), nb = RegionNode(b);
    if (na < 0 || nb < 0) return Town::StraightDistance(a, b, map->GetSize());
    const NodeKey key{std::max(na, nb), std::min(na, nb)};
    auto it = m_cache.find(key);
    if (it != m_cache.end()) return it->second < 0 ? TownLimits::UnreachableCost : it->second;
    int32 cost = map->TravelCost(a, b);
    if (cost == 0 || cost == 1) cost = Town::StraightDistance(a, b, map->GetSize());
    m_cache.emplace(key, cost);
    return cost;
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
        uint64 serial;
        int32 citizen;   // index into eligible
    };
    struct Record {
        ComponentEntity* place;
        const Profession* profession;
        int32 cell;
        int32 free;
        int32 total;
        std::vector<Candidate> candidates;
        size_t next = 0;   // first candidate not yet taken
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
    std::map<int32, std::vector<int32>> homeCosts;
    for (size_t k = 0; k < eligible.size(); ++k) {
        CitizenComponent* c = eligible[k];
        if (quota[c->profession]++ == 0)
            quotaOrder.push_back({services.professions->GetOrderKey(c->profession), c->profession});
        outcome[k].profession = general;
        // Members of one household share their costs: look them up once per home.
        const int32 home = HomeCell(*c);
        auto [at, fresh] = homeCosts.try_emplace(home);
        if (fresh) {
            at->second.reserve(records.size());
            for (const Record& r : records) at->second.push_back(LookupCost(home, r.cell));
        }
        for (size_t r = 0; r < records.size(); ++r)
            records[r].candidates.push_back({at->second[r], Serial(c), static_cast<int32>(k)});
    }
    for (Record& r : records)
        std::sort(r.candidates.begin(), r.candidates.end(), [](const Candidate& a, const Candidate& b) {
            return a.cost != b.cost ? a.cost < b.cost : a.serial < b.serial;
        });

    // 4. Work places take citizens, the hardest to staff first: lowest cost scaled by the share
    // of slots still free.
    auto lowest = [&](Record& r) -> const Candidate* {
        while (r.next < r.candidates.size() && outcome[size_t(r.candidates[r.next].citizen)].taken) ++r.next;
        return r.next < r.candidates.size() ? &r.candidates[r.next] : nullptr;
    };
    auto key = [](const Record& r, const Candidate& c) {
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
        if (const Candidate* c = lowest(records[i])) queue.push({key(records[i], *c), static_cast<int32>(i), 0});
    while (!queue.empty()) {
        const Entry top = queue.top();
        queue.pop();
        Record& s = records[size_t(top.record)];
        if (top.stamp != s.stamp || s.free <= 0) continue;
        const Candidate* c = lowest(s);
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
            if (const Candidate* next = lowest(s)) queue.push({key(s, *next), top.record, ++s.stamp});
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
