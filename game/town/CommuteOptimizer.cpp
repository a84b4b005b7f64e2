/*
 * Runs the commute pass as a state machine. Restart gathers the distinct region nodes of houses
 * and work places, and Step then does one phase's share of work per call until the matching ends
 * and Clear returns to Idle. The phases share one cost table, a row per source and a column per
 * home, which Measure fills and LookupCost reads from either end. Places remember their node's
 * epoch, so the table is not consulted for a node rebuilt in mid-pass. Serialize saves the pass
 * and derives the indexes and orders again after reading.
 */
#include "game/town/CommuteOptimizer.h"

#include <algorithm>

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

// Sort key that stays the same between runs, unlike an address; null ranks first with 0.
uint64 Serial(const Object::Base* o) { return o ? o->GetOrderSerial() : 0; }

}  // namespace

int32 CommuteOptimizer::RegionNode(int32 cell) const {
    Map* map = m_town.GetServices().map;
    return map && map->IsValidCell(cell) ? map->FindRegionNode(cell) : -1;
}

// The range check comes before the graph is asked about the node, since a stored id may lie
// outside the present graph. An equal epoch shows that the node is still the one the place was
// made for.
bool CommuteOptimizer::IsCurrent(const Place& place) const {
    Map* map = m_town.GetServices().map;
    const RegionGraph* graph = map ? map->GetRegionGraph() : nullptr;
    return graph && place.node >= 0 && place.node < graph->GetNodeCount() &&
           graph->GetNode(place.node).region >= 0 && graph->GetNodeEpoch(place.node) == place.epoch;
}

// Node ids index straight into the vector, which reaches only as far as the highest id filed, so
// an id past its end simply has no place.
int32 CommuteOptimizer::FindPlace(const std::vector<int32>& index, const std::vector<Place>& places, int32 node) const {
    if (node < 0 || node >= static_cast<int32>(index.size())) return -1;
    const int32 i = index[size_t(node)];
    return i >= 0 && IsCurrent(places[size_t(i)]) ? i : -1;
}

// Leaves the step budget and the two counters alone, so they can still be read after a pass has
// ended.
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

// Buildings whose access cells share a region node become one place, and only their counts add up:
// three houses at one node make a single home with 3 in m_houses. Does nothing while a pass runs,
// as the phases hold indexes into these lists.
void CommuteOptimizer::Restart() {
    if (IsRunning()) return;
    Clear();
    m_fullSearches = 0;
    Map* map = m_town.GetServices().map;
    TownProfessions* professions = m_town.GetServices().professions;
    const RegionGraph* graph = map ? map->GetRegionGraph() : nullptr;
    if (!graph || !professions) return;
    // Files one building under its node, making the place on first sight. The cell kept is that of
    // the first building found there; buildings without a valid node are left out.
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
    // Stored row by row: with 4 homes, source 2 and home 1 meet at entry 2 * 4 + 1 = 9. Adding a
    // home would therefore shift every row after the first.
    m_costs.assign(m_sources.size() * m_homes.size(), NotMeasured);
    m_bounds.assign(m_sources.size(), NotSearched);
    m_orders.assign(m_sources.size(), {});
    // Counts down from the last source, so -1 means that none is left to measure.
    m_pending = static_cast<int32>(m_sources.size()) - 1;
    m_phase = Phase::Measuring;
}

// Fills one row of the table, then its bound and its order, in that sequence because BuildOrder
// reads both. Without a graph, a full search still marks the source as searched to the end, so
// that it does not look unsearched afterwards.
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
    // The door has no node any more. The row is emptied but its bound stays Unbounded, so the
    // source counts as fully searched with no houses to offer.
    if (node < 0) {
        std::fill(row, row + count, NotMeasured);
    } else if (nearestOnly) {
        // The search is asked for a number of houses that grows with the workers at this source
        // but never falls below CommuteMinHouses. m_houses goes along because one home node can
        // hold several houses.
        const RegionGraph::Nearest nearest{
            m_houses.data(),
            std::max<int64>(TownLimits::CommuteMinHouses, int64(TownLimits::CommuteHousesPerWorker) * m_workers[size_t(source)]),
            TownLimits::CommuteNearReach};
        bound = graph->EstimateDistances(node, m_homeNodes.data(), count, row, nearest, &settled);
        // A search that stopped early cannot tell an unreachable home from one beyond its bound,
        // so negative entries become NotMeasured. After a search that ran to the end, -1 stays and
        // does mean unreachable.
        if (bound != RegionGraph::Unbounded)
            for (int32 h = 0; h < count; ++h)
                if (row[h] < 0) row[h] = NotMeasured;
    } else {
        graph->EstimateDistances(node, m_homeNodes.data(), count, row, RegionGraph::Nearest{}, &settled);
    }
    m_bounds[size_t(source)] = bound;
    BuildOrder(source);
    // The price of the search in step units: nodes settled plus homes put in order. Step uses it
    // to decide whether another search fits.
    return int64(settled) * TownLimits::CommuteNodeUnits +
           int64(m_orders[size_t(source)].size()) * TownLimits::CommuteCandidateUnits;
}

// Lists the measured homes of a source by rising cost, with unreachable ones ranked by
// UnreachableCost. Ties go to the lower home index, which makes the order repeatable: Serialize
// rebuilds it rather than saving it, and saved cursors point into it. Costs 5, -2, 3, 5 give homes
// 2, 0, 3.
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
        // The first search runs whatever it costs, so a small budget still makes progress. The
        // last cost predicts the next: with a budget of 100 and searches of 40, two run, as 80 +
        // 40 would exceed it.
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
        // The step that finishes the matching still returns true; the next one finds Idle and
        // returns false.
        if (ContinueMatching(m_stepUnits)) Clear();
        return true;
    }
    return false;
}

// The walking cost between two cells, taken from the table where it has one and otherwise asked of
// the map and remembered. Cells that are invalid or not connected on foot cost UnreachableCost.
int32 CommuteOptimizer::LookupCost(int32 a, int32 b) {
    Map* map = m_town.GetServices().map;
    if (!map || a < 0 || !map->IsValidCell(a) || !map->IsValidCell(b) || !map->AreConnected(CellMask::Walkable, a, b))
        return TownLimits::UnreachableCost;
    const int32 na = RegionNode(a), nb = RegionNode(b);
    // Region nodes cannot tell apart two cells within the same node, so the straight distance
    // between the cells stands in.
    if (na < 0 || nb < 0 || na == nb) return Town::StraightDistance(a, b, map->GetSize());
    // The table holds work places against houses; either end may be asked first.
    int32 source = FindPlace(m_sourceIndex, m_sources, nb), home = FindPlace(m_homeIndex, m_homes, na);
    if (source < 0 || home < 0) source = FindPlace(m_sourceIndex, m_sources, na), home = FindPlace(m_homeIndex, m_homes, nb);
    int32 cost = NotMeasured;
    if (source >= 0 && home >= 0) cost = m_costs[size_t(source) * m_homes.size() + size_t(home)];
    if (cost == NotMeasured) {
        // The larger node goes first, so both directions share an entry: nodes 5 and 12 are filed
        // as {12, 5} whichever is asked first.
        const std::pair<int32, int32> key{std::max(na, nb), std::min(na, nb)};
        auto it = m_extra.find(key);
        if (it != m_extra.end()) return it->second;
        cost = map->TravelCost(a, b);
        if (cost == 0 || cost == 1) cost = Town::StraightDistance(a, b, map->GetSize());
        m_extra.emplace(key, cost);
        return cost;
    }
    // NotMeasured was dealt with above, so a negative cost here is the table's -1 for unreachable.
    // Costs of 0 and 1 are too coarse to compare and give way to the straight distance.
    if (cost < 0) return TownLimits::UnreachableCost;
    return cost <= 1 ? Town::StraightDistance(a, b, map->GetSize()) : cost;
}

// Sums the walks the first household would have from the given house. House and residence are
// separate arguments so that RelocateHomes can price a family against a house it does not live in.
// Members who are ineligible, without a work place or of the general profession do not count.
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

// Greedy: the families with the longest commutes choose first, and each empty house goes to one
// family at most. A house vacated here is not offered to later families in the same pass.
// Residences with more than one household take no part.
void CommuteOptimizer::RelocateHomes() {
    std::vector<ComponentEntity*> empty;
    std::vector<std::pair<uint32, ComponentEntity*>> occupied;
    for (int32 i = 0; i < m_town.CountResidences(); ++i) {
        ComponentEntity* e = m_town.GetResidence(i);
        const ResidenceComponent* r = e ? e->GetComponent<ResidenceComponent>() : nullptr;
        if (!r || r->households.size() > 1) continue;
        if (r->households.empty() || r->households[0].empty()) {
            // The search keeps a residence that is listed twice from being offered twice.
            if (std::find(empty.begin(), empty.end(), e) == empty.end()) empty.push_back(e);
        } else if (std::none_of(occupied.begin(), occupied.end(), [&](const auto& o) { return o.second == e; })) {
            occupied.push_back({HouseholdCommuteCost(*r, *e), e});
        }
    }
    if (empty.empty()) return;
    // Houses stand in creation order, and the comparison below is strict, so equal costs go to the
    // oldest. For a family at 30 with empty houses at 20, 12 and 12, the second is chosen.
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
        // No empty house is strictly better, so the family stays, which also avoids moves that
        // gain nothing.
        if (choice == empty.size()) continue;
        ComponentEntity* target = empty[choice];
        // Takes the front member each time instead of iterating, because SetHome changes the list
        // being emptied. The check after it stops an endless loop when a citizen stays in place.
        while (!residence->households[0].empty()) {
            CitizenComponent* c = residence->households[0].front();
            CitizenComponent::SetHome(c, target, 0);
            if (!residence->households[0].empty() && residence->households[0].front() == c) break;   // it did not move
        }
        StorageComponent* src = from->GetComponent<StorageComponent>();
        StorageComponent* dst = target->GetComponent<StorageComponent>();
        if (src && dst) {
            // The goods follow the family, except reserved amounts and what the new house cannot
            // store. Removal waits for a second loop over copies, so the source's entries are not
            // altered while they are being walked.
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

// Prices a search as if it settled every node of the graph and put every home in order, so a
// search to the end can be weighed against a budget before it is run.
int64 CommuteOptimizer::SearchCostEstimate() const {
    Map* map = m_town.GetServices().map;
    const RegionGraph* graph = map ? map->GetRegionGraph() : nullptr;
    return int64(graph ? graph->GetNodeCount() : 0) * TownLimits::CommuteNodeUnits +
           int64(m_homes.size()) * TownLimits::CommuteCandidateUnits;
}

// Drops only the matching afterwards; the phase and the cost table stay as they were.
void CommuteOptimizer::Assign() {
    BeginMatching();
    while (!ContinueMatching(INT64_MAX)) {}
    m_match = Matching{};
}

// One path serves both reading and writing, so the order of the calls is the format. Reading
// clears the optimizer first, and a failure found on the way ends in Clear, never in a half-read
// pass.
bool CommuteOptimizer::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, SaveVersion);
    if (s.IsDependencyPass()) return true;
    const bool reading = s.IsReading();
    const int32 version = s.GetVersion();
    if (reading) Clear();
    int32 phase = static_cast<int32>(m_phase);
    // Version 1 had no Matching phase, so a save of that version claiming it is rejected.
    const int32 lastPhase = static_cast<int32>(version >= 2 ? Phase::Matching : Phase::Assigning);
    s.SerializeBounded(phase, 0, lastPhase, "phase");
    auto ints = [&](std::vector<int32>& values, const char* label, size_t expected) {
        int32 count = static_cast<int32>(values.size());
        if (!s.BeginArray(count, label, 4)) return;
        if (reading) {
            // The expected length follows from the places already read. A list of another length
            // would make later row and column indexing run outside it.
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
            // A pass under way has both kinds of place (it is cleared with none).
            int32 count = static_cast<int32>(places->size());
            if (!s.SerializeBounded(count, 1, TownLimits::MaxCommutePlaces, "places")) break;
            if (reading) places->assign(size_t(count), Place{});
            for (Place& p : *places) {
                // The index rebuilt below is sized by the highest node id, so the limit also caps
                // how much memory a damaged save can ask for.
                if (!s.SerializeBounded(p.node, 0, TownLimits::MaxCommuteNodeId - 1, "node")) break;
                s.Serialize(p.cell);
                s.Serialize(p.epoch);
            }
        }
        if (!s.HasFailed()) ints(m_costs, "costs", m_sources.size() * m_homes.size());
        // Step uses m_pending as an index while measuring, so with 5 sources it must lie in 0 to
        // 4. In the later phases it has run down to -1 and is not checked.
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
                // Measuring counts down, so the finished sources lie above m_pending: with 5
                // sources and 2 pending, those are 3 and 4. In later phases all have had their
                // turn.
                const bool measured = phase != static_cast<int32>(Phase::Measuring) || static_cast<int32>(i) > m_pending;
                for (size_t h = 0; h < m_homes.size() && measured; ++h)
                    if (m_costs[i * m_homes.size() + h] != NotMeasured) {
                        m_bounds[i] = RegionGraph::Unbounded;
                        break;
                    }
            }
            // Version 1 did not save these counts. One house per home and no workers let the
            // remaining searches aim for CommuteMinHouses.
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
    // The reading path cleared this list above, so it lines up with m_homes by position.
    for (const Place& h : m_homes) m_homeNodes.push_back(h.node);
    m_orders.assign(m_sources.size(), {});
    for (int32 i = 0; i < static_cast<int32>(m_sources.size()); ++i) BuildOrder(i);
    if (m_phase == Phase::Matching) {
        BuildRowGroups();
        // A cursor equal to the order's size is valid and means that all houses were drawn: with 4
        // houses, 0 to 4 pass. A negative cursor turns into a huge value in the cast and is
        // refused too. The check has to wait until BuildOrder has run.
        for (const Record& r : m_match.records)
            if (r.column >= 0 && size_t(r.cursor) > m_orders[size_t(r.column)].size()) {
                Clear();
                stream.Fail("commute: a work place drew past its houses");
                return false;
            }
    }
    return true;
}

// Moves the lists out of the loaded optimizer, which should not be stepped afterwards. The town,
// the step budget and the counters remain this one's own. m_extra is not saved, so it starts empty
// and LookupCost fills it again.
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
