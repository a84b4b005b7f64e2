#pragma once
// Shortens the walks between homes and work places for the whole town, every 300 seconds of game
// time. A pass first measures the travel cost from every work place to its nearest houses, a few
// work places' region nodes per step (one search reaches all the houses it needs); the step after
// the last measurement moves families into nearer empty houses; then the employed citizens are
// re-matched to work places over as many steps as the matching needs, so that every work place
// keeps its number of workers and every profession its number of citizens.
//
// Owned by the TownRegistry, which paces it and saves a pass under way with its own block, so a
// loaded game finishes the pass the saved one was in. Every order here is by creation serial
// (citizens, houses) or list order, never by address. Citizens who end up where they were are not
// touched: no work is cancelled, no event raised.
#include <map>
#include <utility>
#include <vector>

#include "game/town/TownLimits.h"
#include "system/Types.h"

class CitizenComponent;
class ComponentEntity;
class Profession;
class ResidenceComponent;
class TownRegistry;
namespace IO { class Serializer; class Stream; }

class CommuteOptimizer {
public:
    // 2: searches bounded to the nearest houses, and the matching spread over steps.
    static constexpr int32 SaveVersion = 2;

    enum class Phase : int32 { Idle = 0, Measuring = 1, Relocating = 2, Assigning = 3, Matching = 4 };

    explicit CommuteOptimizer(TownRegistry& town) : m_town(town) {}

    // Starts a pass when none is running; a town with nothing to pair stays idle.
    void Restart();
    // False when no pass is running; otherwise does the pass's next piece of work.
    bool Step();
    bool IsRunning() const { return m_phase != Phase::Idle; }
    Phase GetPhase() const { return m_phase; }
    // Work places' nodes still to measure.
    int32 CountPendingSources() const { return m_phase == Phase::Measuring ? m_pending + 1 : 0; }
    // Searches the matching ran again to the end, for a work place whose nearest houses ran out.
    int32 CountFullSearches() const { return m_fullSearches; }
    // Matchings dropped because the town's workers changed under them.
    int32 CountDroppedMatchings() const { return m_droppedMatchings; }
    // The work one step may do, in step units (tests cut a pass into many small steps).
    void SetStepUnits(int64 units) { m_stepUnits = units; }

    int32 LookupCost(int32 from, int32 to);
    uint32 HouseholdCommuteCost(const ResidenceComponent& residence, const ComponentEntity& house);
    void RelocateHomes();
    // The whole matching at once.
    void Assign();

    // The pass under way (nodes, cells, costs measured so far and a matching half done); an idle
    // optimizer saves only its phase. A failed read leaves the optimizer idle.
    bool Serialize(IO::Stream& stream);
    // Takes over another optimizer's pass (the registry reads into a scratch registry first).
    void TakeState(CommuteOptimizer& loaded);

private:
    // A region node with the door cell it was first seen at and the node's epoch then: a node
    // rebuilt since under the same id is not the one measured.
    struct Place {
        int32 node = -1;
        int32 cell = -1;
        uint32 epoch = 0;
    };
    // A household as one candidate: its members by rank, the first of them not yet taken.
    struct Group {
        int32 home = -1;   // door cell
        int32 row = -1;    // home place, -1 when its node is not in the table
        int32 next = 0;
        std::vector<int32> members;
    };
    struct Candidate {
        int32 cost;
        int32 rank;    // of the group's first member untaken when it was queued
        int32 group;
    };
    struct Record {
        int32 listed = 0, index = 0;   // the work place in the registry's lists
        int32 cell = -1;
        int32 free = 0, total = 0;
        int32 quota = -1;              // its profession's quota, -1 when no citizen holds it
        uint32 stamp = 0;
        int32 ready = 0;
        int32 column = -1;             // source place whose houses it draws from, -1 none
        int32 cursor = 0;              // next house of the column's order to draw
        std::vector<Candidate> heap;
    };
    struct Entry {
        int32 key;
        int32 record;
        uint32 stamp;
    };
    // The state a matching keeps between steps. Citizens and work places are kept as positions
    // in the registry's lists and checked before anything is applied.
    struct Matching {
        int32 stage = 0;      // 0 households, 1 records take their first candidates, 2 work places choose, 3 apply
        int32 next = 0;       // citizen being put in a household, then record being set up
        int32 requeue = -1;   // record to queue again after its last pick
        std::vector<int32> citizen;     // registry position by rank (rank: creation order)
        std::vector<int32> quotaOf;     // quota index by rank
        std::vector<int32> workOf;      // work place id by rank when the matching began
        std::vector<int32> homeOf;      // home by rank: position in the registry's residences
        std::vector<int32> outcome;     // by rank: the record that took it, Untaken, or a leftover's quota
        std::vector<Group> groups;
        std::vector<const Profession*> professions;   // of the quotas, by order key
        std::vector<int32> quotas;
        std::vector<const Profession*> recordProfessions;
        std::vector<Record> records;
        std::vector<Entry> queue;
        // Rebuilt from the above, never saved.
        std::vector<int32> rowStart, rowGroups, homeless, groupOfHome;
    };
    enum class Draw { Found, Empty, NeedSearch };
    // A table entry no search has filled yet (beyond the nearest houses, or its work place
    // changed before its turn), and a source no search has measured.
    static constexpr int32 NotMeasured = -2;
    static constexpr int32 NotSearched = -1;
    // The cost a measured entry ranks by: unreachable ones last.
    static int32 EffectiveCost(int32 table) { return table == -1 ? TownLimits::UnreachableCost : table; }

    int32 RegionNode(int32 cell) const;
    bool IsCurrent(const Place& place) const;
    // Index of the place of the node in the list, -1 when it has none or it changed.
    int32 FindPlace(const std::vector<int32>& index, const std::vector<Place>& places, int32 node) const;
    void Clear();
    // Runs the search of one work place's node (to its nearest houses only, or to the end);
    // returns the work it took in step units.
    int64 Measure(int32 source, bool nearestOnly);
    int64 SearchCostEstimate() const;
    void BuildOrder(int32 source);
    int32 TableCost(int32 source, int32 home) const { return m_costs[size_t(source) * m_homes.size() + size_t(home)]; }

    void BeginMatching();
    // Puts citizens in households up to budget units; true when all are.
    bool BuildGroups(int64 budget, int64& units);
    // A home's entry in the households by home, -1 for none.
    int32 HomeSlot(int32 home) const;
    // Does up to budget units of the matching; true when it has finished.
    bool ContinueMatching(int64 budget);
    void SetUpRecord(Record& r, int64& units);
    Draw Lowest(Record& r, int32& cost, int32& rank, int64& units);
    int32 HeadOf(Group& g) const;
    void Pull(Record& r, int32 home, int64& units);
    void FinishMatching();
    void BuildRowGroups();
    bool SerializeMatching(IO::Serializer& s);

    TownRegistry& m_town;
    Phase m_phase = Phase::Idle;
    int32 m_pending = -1;          // next work place to measure, counting down
    std::vector<Place> m_sources;  // work places' nodes
    std::vector<Place> m_homes;    // houses' nodes
    std::vector<int32> m_costs;    // sources x homes; -1 unreachable, 0 same node, -2 not measured
    std::vector<int32> m_bounds;   // per source: costs complete through this, -1 not searched
    std::vector<int32> m_houses;   // per home: houses at its node
    std::vector<int32> m_workers;  // per source: workers of its work places
    std::vector<int32> m_sourceIndex, m_homeIndex;   // node id -> place index, -1 none
    std::vector<int32> m_homeNodes;
    std::vector<std::vector<int32>> m_orders;       // per source: measured homes, nearest first
    std::map<std::pair<int32, int32>, int32> m_extra;   // pairs outside the table, larger node first
    Matching m_match;
    int64 m_stepUnits = TownLimits::CommuteStepUnits;
    int32 m_fullSearches = 0;
    int32 m_droppedMatchings = 0;
};
