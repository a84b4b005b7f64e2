#pragma once
// Shortens the walks between homes and work places for the whole town, every 300 seconds of game
// time. A pass first measures the travel cost from every work place to every house, one work
// place's region node per step (one search reaches all the houses); the step after the last
// measurement moves families into nearer empty houses, and the step after that re-matches
// employed citizens to work places so that every work place keeps its number of workers and every
// profession its number of citizens.
//
// Owned by the TownRegistry, which paces it and saves a pass under way with its own block, so a
// loaded game finishes the pass the saved one was in. Every order here is by creation serial
// (citizens, houses) or list order, never by address. Citizens who end up where they were are not
// touched: no work is cancelled, no event raised.
#include <map>
#include <utility>
#include <vector>

#include "system/Types.h"

class CitizenComponent;
class ComponentEntity;
class ResidenceComponent;
class TownRegistry;
namespace IO { class Stream; }

class CommuteOptimizer {
public:
    static constexpr int32 SaveVersion = 1;

    explicit CommuteOptimizer(TownRegistry& town) : m_town(town) {}

    // Starts a pass when none is running; a town with nothing to pair stays idle.
    void Restart();
    // False when no pass is running; otherwise does the pass's next piece of work.
    bool Step();
    bool IsRunning() const { return m_phase != Phase::Idle; }
    // Work places' nodes still to measure.
    int32 CountPendingSources() const { return m_phase == Phase::Measuring ? m_pending + 1 : 0; }

    int32 LookupCost(int32 from, int32 to);
    uint32 HouseholdCommuteCost(const ResidenceComponent& residence, const ComponentEntity& house);
    void RelocateHomes();
    void Assign();

    // The pass under way (nodes, cells and costs measured so far); an idle optimizer saves only
    // its phase. A failed read leaves the optimizer idle.
    bool Serialize(IO::Stream& stream);
    // Takes over another optimizer's pass (the registry reads into a scratch registry first).
    void TakeState(CommuteOptimizer& loaded);

private:
    enum class Phase : int32 { Idle = 0, Measuring = 1, Relocating = 2, Assigning = 3 };
    // A region node with the door cell it was first seen at and the node's epoch then: a node
    // rebuilt since under the same id is not the one measured.
    struct Place {
        int32 node = -1;
        int32 cell = -1;
        uint32 epoch = 0;
    };

    int32 RegionNode(int32 cell) const;
    bool IsCurrent(const Place& place) const;
    // Index of the place of the node in the list, -1 when it has none or it changed.
    int32 FindPlace(const std::vector<int32>& index, const std::vector<Place>& places, int32 node) const;
    void Clear();
    void Measure(int32 source);

    TownRegistry& m_town;
    Phase m_phase = Phase::Idle;
    int32 m_pending = -1;          // next work place to measure, counting down
    std::vector<Place> m_sources;  // work places' nodes
    std::vector<Place> m_homes;    // houses' nodes
    std::vector<int32> m_costs;    // sources x homes; -1 unreachable, 0 same node
    std::vector<int32> m_sourceIndex, m_homeIndex;   // node id -> place index, -1 none
    std::map<std::pair<int32, int32>, int32> m_extra;   // pairs outside the table, larger node first
};
