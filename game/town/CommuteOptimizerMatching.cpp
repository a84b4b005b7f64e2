// The commute optimizer's matching: work places take the nearest available citizens, the hardest
// to staff first, a bounded piece of work a step. Its state is plain numbers and positions in the
// registry's lists, so a saved game carries it and nothing dangles between steps.
#include <algorithm>
#include <unordered_map>

#include "game/citizen/CitizenComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/town/AccessCell.h"
#include "game/town/CommuteOptimizer.h"
#include "game/town/TownRegistry.h"
#include "game/work/WorkPlaceComponent.h"
#include "game/world/Map.h"
#include "game/world/RegionGraph.h"
#include "io/Serializer.h"

namespace {

// The creation serial that orders citizens; a null object gives 0.
uint64 Serial(const Object::Base* o) { return o ? o->GetOrderSerial() : 0; }

int32 HomeCell(const CitizenComponent& c) { return c.home ? GetEntityAccessCell(*c.home) : -1; }

// Null for a missing entity or one without the component. BeginMatching then sees a mismatch and
// lets the worker go, unless the worker's own profession is null too.
const Profession* WorkPlaceProfession(const ComponentEntity* e) {
    const WorkPlaceComponent* w = e ? e->GetComponent<WorkPlaceComponent>() : nullptr;
    return w ? w->profession : nullptr;
}

// Outcomes of a rank in the matching: a record index, untaken, or a leftover's quota.
constexpr int32 Untaken = -1;
// Quota 0 gives -2 and quota 3 gives -5, so leftovers stay apart from Untaken (-1) and from record
// indices (0 and up). FinishMatching turns the value back with -2 - o.
int32 Leftover(int32 quota) { return -2 - quota; }

// Work places are named by their place in the registry's lists, which a saved game keeps.
constexpr int32 NoWork = -1;
// A work place that is not in the registry's lists. All such places share this value, so a move
// from one to another is not noticed.
constexpr int32 OtherWork = -2;
// The list number sits above the place's index: list 3, place 5 gives 3 * 1048576 + 5 = 3145733.
// Indices must stay below 1048576, or they would run into the list number.
constexpr int32 ListedShift = 20;

// The standard heaps keep the greatest element in front, so the comparison is reversed: the front
// is the lowest cost, and at equal cost the lowest rank.
template <class C>
bool CandidateLater(const C& a, const C& b) {
    return a.cost != b.cost ? a.cost > b.cost : a.rank > b.rank;
}

// The queue's top is the largest key, then the earliest record.
template <class E>
bool EntryBefore(const E& a, const E& b) {
    if (a.key != b.key) return a.key < b.key;
    if (a.record != b.record) return a.record > b.record;
    // Of one record's entries with the same key the newest comes up first; the older ones are then
    // dropped by their stamp.
    return a.stamp < b.stamp;
}

// Maps each listed work place to its number. The addresses are good only for the moment, so the
// map is built anew at the start and at the end of a matching. A place listed twice keeps its
// first number.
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

// NoHome for a citizen without a home, OtherHome for a home the registry does not list. HomeSlot
// gives the first a shared slot and the second none.
int32 HomeIdOf(const std::unordered_map<const ComponentEntity*, int32>& ids, const ComponentEntity* e) {
    if (!e) return NoHome;
    auto it = ids.find(e);
    return it != ids.end() ? it->second : OtherHome;
}

// Cost times the share of slots still free, cut to a whole number: cost 60 with 4 of 4 free gives
// 60, with 3 free 45, with 1 free 15. A place therefore loses urgency as it fills. The total must
// be above 0; places with no workers get no record, and a load refuses such a total.
int32 RecordKey(int32 cost, int32 free, int32 total) {
    return static_cast<int32>(static_cast<float>(cost) *
                              (1.0f - static_cast<float>(total - free) / static_cast<float>(total)));
}

}  // namespace

// Takes a picture of the town: who is eligible, what profession, work and home each has, and how
// many workers each place has. ContinueMatching works on this picture alone until FinishMatching
// compares it with the town again.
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
        // After this pass a citizen who keeps its work place has that place's profession, so the
        // professions counted below are those really held.
        if (c->workPlace && c->profession != WorkPlaceProfession(c->workPlace)) {
            CitizenComponent::SetWorkplace(c, nullptr);
            c->profession = general;
        }
        // The registry index breaks ties between equal serials. A citizen's position in this list
        // after sorting is its rank, the index used for citizen, quotaOf, workOf, homeOf and
        // outcome.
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
            // A place without workers takes no part, which also keeps the total above 0 for the
            // division in RecordKey.
            if (!w || w->GetWorkerCount() <= 0) continue;
            Record r;
            r.listed = p;
            r.index = i;
            r.cell = GetEntityAccessCell(*place);
            // The slots to fill are the workers the place has now, not its vacancies: the matching
            // changes who works where, while the head count is meant to stay.
            r.free = r.total = w->GetWorkerCount();
            m.records.push_back(std::move(r));
            // Runs in step with records; both are read with the same index.
            m.recordProfessions.push_back(w->profession);
        }
    }

    // Each profession held is a quota; a town has few, so they are found by walking the list.
    const size_t n = eligible.size();
    // Gives the list's size when the profession is absent, which the callers test for.
    auto find = [](const std::vector<const Profession*>& list, const Profession* p) {
        return static_cast<int32>(std::find(list.begin(), list.end(), p) - list.begin());
    };
    for (const auto& [serial, i] : eligible) {
        const Profession* p = m_town.GetCitizen(i)->profession;
        if (find(m.professions, p) == static_cast<int32>(m.professions.size())) m.professions.push_back(p);
    }
    // Leftover professions are handed out in this order, so it must be settled before any index
    // into the list is stored. Equal order keys keep the order in which the ranks first showed
    // them.
    std::stable_sort(m.professions.begin(), m.professions.end(), [&](const Profession* a, const Profession* b) {
        return services.professions->GetOrderKey(a) < services.professions->GetOrderKey(b);
    });
    const int32 quotaCount = static_cast<int32>(m.professions.size());
    m.quotas.assign(m.professions.size(), 0);
    for (size_t r = 0; r < m.records.size(); ++r) {
        const int32 q = find(m.professions, m.recordProfessions[r]);
        // No eligible citizen holds this profession: the place can still take someone, but there
        // is no quota to lower.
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
        // Neighbours in rank often share a profession, so the last index is tried before the list
        // is walked. With no citizens the loop does not run and the empty list is not read.
        if (m.professions[size_t(last)] != c->profession) last = find(m.professions, c->profession);
        m.quotaOf[k] = last;
        // In the end the quotas add up to the number of eligible citizens, one for each.
        ++m.quotas[size_t(last)];
        m.workOf[k] = WorkIdOf(ids, c->workPlace);
        m.homeOf[k] = HomeIdOf(homes, c->home);
    }
}

// Returns false when the budget is used up; m.next then holds the first rank not yet placed, and
// the next call goes on from there.
bool CommuteOptimizer::BuildGroups(int64 budget, int64& units) {
    // Citizens of one home share their costs: they are candidates as one household, taken in
    // rank order, and its door is looked up once, not once per member. Citizens without a home
    // are one household too; one whose home is not listed is a household of its own (equal
    // costs rank by rank all the same).
    Matching& m = m_match;
    // Empty means not made yet: once made it has at least the slot for the homeless, even in a
    // town without residences.
    if (m.groupOfHome.empty()) {
        // By residence, the homeless last; made again after a load from the households so far.
        m.groupOfHome.assign(size_t(std::max(m_town.CountResidences(), 0)) + 1, -1);
        for (size_t g = 0; g < m.groups.size(); ++g) {
            // All members of a household share a home, so the first one is enough to find its
            // slot.
            const int32 slot = m.groups[g].members.empty() ? -1 : HomeSlot(m.homeOf[size_t(m.groups[g].members[0])]);
            if (slot >= 0) m.groupOfHome[size_t(slot)] = static_cast<int32>(g);
        }
    }
    const int32 n = static_cast<int32>(m.citizen.size());
    for (; m.next < n; ++m.next) {
        // Tested before each citizen, so a step may go over its budget by one citizen's work.
        if (units >= budget) return false;
        const int32 k = m.next;
        const int32 h = m.homeOf[size_t(k)];
        const int32 slot = HomeSlot(h);
        if (slot >= 0 && m.groupOfHome[size_t(slot)] >= 0) {
            // Ranks arrive in rising order, so each member list is sorted without further work;
            // HeadOf counts on that.
            m.groups[size_t(m.groupOfHome[size_t(slot)])].members.push_back(k);
            units += TownLimits::CommuteCitizenUnits;
            continue;
        }
        Group g;
        if (h >= 0 && h < m_town.CountResidences()) {
            if (const ComponentEntity* home = m_town.GetResidence(h)) g.home = GetEntityAccessCell(*home);
        } else if (h == OtherHome) {
            // An unlisted home has no index to look it up by, so its cell is read through the
            // citizen. The registry may have changed since the matching began, hence the checks.
            const int32 i = m.citizen[size_t(k)];
            const CitizenComponent* c = i >= 0 && i < m_town.CountCitizens() ? m_town.GetCitizen(i) : nullptr;
            g.home = c ? HomeCell(*c) : -1;
        }
        // The row is the household's place among the measured homes. A negative row sends it to
        // the homeless list in BuildRowGroups, even if it has a home.
        g.row = FindPlace(m_homeIndex, m_homes, RegionNode(g.home));
        g.members.push_back(k);
        if (slot >= 0) m.groupOfHome[size_t(slot)] = static_cast<int32>(m.groups.size());
        m.groups.push_back(std::move(g));
        units += TownLimits::CommuteHomeUnits;
    }
    // Needed only while citizens are being placed; the next matching makes its own.
    m.groupOfHome.clear();
    BuildRowGroups();
    return true;
}

// With 10 residences the table has 11 slots: homes 0 to 9 use their own and the homeless use slot
// 10. Anything else gives -1, and the citizen becomes a household of its own.
int32 CommuteOptimizer::HomeSlot(int32 home) const {
    const int32 homeless = static_cast<int32>(m_match.groupOfHome.size()) - 1;
    if (home == NoHome) return homeless;
    return home >= 0 && home < homeless ? home : -1;
}

// Sorts the households by row with a counting pass, so that those of row h lie in rowGroups from
// rowStart[h] up to rowStart[h + 1]. Rows 1, 0, 1 over two homes give rowStart 0, 1, 3 and
// rowGroups 1, 0, 2. Households without a row go to the homeless list.
void CommuteOptimizer::BuildRowGroups() {
    Matching& m = m_match;
    m.rowStart.assign(m_homes.size() + 1, 0);
    m.rowGroups.clear();
    m.homeless.clear();
    for (const Group& g : m.groups)
        if (g.row >= 0) ++m.rowStart[size_t(g.row) + 1];
    for (size_t h = 0; h < m_homes.size(); ++h) m.rowStart[h + 1] += m.rowStart[h];
    m.rowGroups.resize(size_t(m.rowStart.back()));
    // A copy of the starts serves as write positions, since rowStart itself must stay as it is for
    // Pull.
    std::vector<int32> fill(m.rowStart.begin(), m.rowStart.end() - 1);
    for (size_t g = 0; g < m.groups.size(); ++g) {
        const int32 row = m.groups[g].row;
        if (row >= 0) m.rowGroups[size_t(fill[size_t(row)]++)] = static_cast<int32>(g);
        else m.homeless.push_back(static_cast<int32>(g));
    }
}

// The lowest rank of the household still untaken, or -1 when none is left. The position only moves
// forward, which is right because a taken rank does not become untaken again during the matching.
int32 CommuteOptimizer::HeadOf(Group& g) const {
    const size_t count = g.members.size();
    size_t next = size_t(g.next);
    while (next < count && m_match.outcome[size_t(g.members[next])] != Untaken) ++next;
    g.next = static_cast<int32>(next);
    return next < count ? g.members[next] : -1;
}

// Queues one candidate for each household of this row that still has someone free. The other
// members need no entries: Lowest puts the next one forward when the first is gone.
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

// Gives a record its column and the candidates that cannot come through the column's order of
// houses. It runs once per record; the ready mark is saved, so a loaded record is not filled
// twice.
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
    // Without a node there is no column to draw from, so every household is looked up by cell and
    // queued at once.
    if (node < 0) {
        for (size_t g = 0; g < m.groups.size(); ++g) add(static_cast<int32>(g));
    } else {
        r.column = FindPlace(m_sourceIndex, m_sources, node);
        if (r.column < 0) {
            // A work place whose node was not measured: searched when it first draws.
            Map* map = m_town.GetServices().map;
            r.column = static_cast<int32>(m_sources.size());
            // The source lists are indexed by the same column number, so each must grow by one
            // here, and m_costs by a whole column of one cost per home.
            if (node >= static_cast<int32>(m_sourceIndex.size())) m_sourceIndex.resize(size_t(node) + 1, -1);
            m_sourceIndex[size_t(node)] = r.column;
            m_sources.push_back({node, r.cell, map->GetRegionGraph()->GetNodeEpoch(node)});
            m_costs.resize(m_costs.size() + m_homes.size(), NotMeasured);
            m_bounds.push_back(NotSearched);
            m_workers.push_back(0);
            m_orders.emplace_back();
        }
        // These households have no row, so Pull cannot reach them; they are priced by their cells.
        for (int32 g : m.homeless) add(g);
    }
    // The entries above were simply appended; from here on Lowest and Pull need a proper heap.
    std::make_heap(r.heap.begin(), r.heap.end(), CandidateLater<Candidate>);
}

// Finds the cheapest citizen still free for this record and leaves it at the front of the heap.
// Taking it is up to the caller, by setting its outcome; other records notice that through HeadOf.
// On NeedSearch the caller measures the column and calls again.
CommuteOptimizer::Draw CommuteOptimizer::Lowest(Record& r, int32& cost, int32& rank, int64& units) {
    Matching& m = m_match;
    for (;;) {
        if (r.column >= 0) {
            // Houses come nearest first: draw every one that could rank before the best queued.
            const std::vector<int32>& order = m_orders[size_t(r.column)];
            while (size_t(r.cursor) < order.size()) {
                const int32 next = EffectiveCost(TableCost(r.column, order[size_t(r.cursor)]));
                // Costs of 0 and 1 are drawn regardless, because for near nodes Pull prices the
                // cells and the table's number says little. An equal cost is drawn too, since a
                // lower rank there would win the tie: with 30 in front, a house at 30 is pulled
                // and one at 31 waits.
                if (!r.heap.empty() && next > 1 && next > r.heap.front().cost) break;
                Pull(r, order[size_t(r.cursor)], units);
                ++r.cursor;
            }
            const int32 bound = m_bounds[size_t(r.column)];
            // The search has only settled costs up to the bound. A best candidate beyond it, or
            // none at all, could still be beaten by a house not yet measured.
            if (bound != RegionGraph::Unbounded && (r.heap.empty() || r.heap.front().cost > bound)) return Draw::NeedSearch;
        }
        if (r.heap.empty()) return Draw::Empty;
        const Candidate top = r.heap.front();
        const int32 head = HeadOf(m.groups[size_t(top.group)]);
        // Still the household's first free member, so nobody took this candidate after it was
        // queued.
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
            // Members of one household cost the same, so only the rank changes: if ranks 4 and 9
            // share a home at cost 30 and 4 is taken, the entry goes back as cost 30, rank 9.
            r.heap.back().rank = head;
            std::push_heap(r.heap.begin(), r.heap.end(), CandidateLater<Candidate>);
        }
        units += TownLimits::CommuteCandidateUnits;
    }
}

// Runs the matching in stages: 0 forms households, 1 queues every record, 2 hands out citizens, 3
// applies the result. It returns false when it stops early and true when finished; everything
// needed to go on is in m_match.
bool CommuteOptimizer::ContinueMatching(int64 budget) {
    Matching& m = m_match;
    if (!m_town.GetServices().professions) return true;
    int64 units = 0;
    // A search to the end is the largest piece of work: it starts a step, or fits in what is left.
    auto search = [&](int32 column) {
        // The first work of a step is let through whatever it costs; otherwise a search larger
        // than the whole budget would be put off forever.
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
        // The same counter now runs over records instead of citizens.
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
                // The record is not advanced: it draws again, now with its column searched.
                continue;
            }
            // A record that finds nobody is left out of the queue, and its slots stay unfilled.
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
            // The place that took a citizen last still has slots to fill and needs a new key. It
            // is kept in the saved state because its draw may need a search that has to wait for
            // another step.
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
            // An older entry of a record queued again since, or a place already full.
            if (top.stamp != s.stamp || s.free <= 0) {
                pop();
                continue;
            }
            // Drawn before the entry is popped: if a search must wait for the next step, the entry
            // is still in the queue.
            const Draw d = Lowest(s, cost, rank, units);
            if (d == Draw::NeedSearch) {
                if (!search(s.column)) return false;
                continue;
            }
            pop();
            if (d == Draw::Empty) continue;   // fewer eligible citizens than counted workers: left to hiring
            const int32 expected = RecordKey(cost, s.free, s.total);
            // With 3 of 4 slots free and cost 60 the key was 45. If that citizen is gone and the
            // next costs 80, the key is now 60, and the place must compete again with that.
            if (expected != top.key) {   // its best candidate went elsewhere: queue it again
                push({expected, top.record, ++s.stamp});
                continue;
            }
            // This one write takes the citizen: every other record passes over the rank from now
            // on.
            m.outcome[size_t(rank)] = top.record;
            // The place uses up one holder of its profession. A quota already at 0 stays there,
            // and the citizen taken still gets the place's profession.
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

// First checks that the town still matches the picture from BeginMatching, then applies the
// outcomes. The whole check comes before the first change, so a dropped matching leaves the town
// as it was.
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
    // The loop below only tests the citizens already known; the count reveals one who became
    // eligible since.
    same = live == static_cast<int32>(n);
    const auto ids = WorkPlaceIds(m_town, *services.professions);
    const auto homes = ResidenceIds(m_town);
    std::vector<CitizenComponent*> eligible(n, nullptr);
    // Refuses a citizen that appears under two ranks, which would otherwise get two outcomes.
    std::vector<uint8> seen(size_t(std::max(m_town.CountCitizens(), 0)), 0);
    for (size_t k = 0; k < n && same; ++k) {
        const int32 i = m.citizen[k];
        CitizenComponent* c = i >= 0 && i < m_town.CountCitizens() && !seen[size_t(i)] ? m_town.GetCitizen(i) : nullptr;
        // Work and home are compared by place in the lists, so a list that merely changed its
        // order can drop the matching as well.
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
    // If five citizens held a profession and places took three, two are left over: the next two
    // untaken ranks get it without a work place.
    for (size_t q = 0; q < m.quotas.size(); ++q)
        while (m.quotas[q] > 0) {
            while (nextFree < n && m.outcome[nextFree] != Untaken) ++nextFree;
            // Quotas can outnumber the citizens left, because a place whose quota was missing or
            // used up took someone without lowering any.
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
        // Leftover(2) is -4, and -2 - (-4) gives quota 2 back.
        const Profession* profession = o >= 0 ? m.recordProfessions[size_t(o)]
                                       : o == Untaken ? general : m.professions[size_t(-2 - o)];
        if (c->workPlace != place) {
            if (place)
                if (auto* w = place->GetComponent<WorkPlaceComponent>()) w->AddWorker(c);
            // The old place is noted before workPlace is overwritten; the second loop has no other
            // way to find it.
            leaving.push_back({c, c->workPlace});
            c->workPlace = place;
        }
        // Set even when the work place stays the same, because a citizen without work may still
        // receive another profession.
        c->profession = profession;
    }
    for (auto& [c, old] : leaving)
        if (old)
            if (auto* w = old->GetComponent<WorkPlaceComponent>()) w->RemoveWorker(c);
}

// One path writes and reads, so the order of the fields is the saved format. When reading, homes
// and sources must already be loaded, since rows and columns are checked against their sizes.
// Values used as indices are checked here before the matching goes on.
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
    // The upper end is excluded, so callers add 1 where the limit itself is allowed.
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
    // These run by rank like citizen, so their counts must equal n.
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
            // A next equal to the member count is valid: everyone in the household is taken.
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
        // The order of this list is the order in the saved game.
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
        // The candidates are saved in heap order and used as they are, so the order is checked:
        // push_heap and pop_heap need a true heap to begin with.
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
    // next counts citizens in stage 0 and records in stage 1, so the larger of the two is its
    // limit.
    if (!in(m.stage, 0, 4) || !in(m.next, 0, std::max(records, n) + 1) || !in(m.requeue, -1, records) ||
        !std::is_heap(m.queue.begin(), m.queue.end(), EntryBefore<Entry>))
        return fail("bad matching progress");
    // The lowest outcome allowed is the last quota's leftover: with 3 professions that is
    // Leftover(2) = -4, which equals -1 - 3.
    for (int32 k = 0; k < n; ++k)
        if (!in(m.quotaOf[size_t(k)], 0, quotaCount) || !in(m.outcome[size_t(k)], -1 - quotaCount, records) ||
            m.homeOf[size_t(k)] < OtherHome)
            return fail("bad citizen outcome");
    return true;
}

