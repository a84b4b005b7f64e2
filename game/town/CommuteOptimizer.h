#pragma once
// Shortens the walks between homes and work places for the whole town, every 300 seconds of game
// time. A pass first measures the travel cost between every house and every work place, a few
// region-node pairs per step (Step); the step that measures the last pair moves families into
// nearer empty houses and re-matches employed citizens to work places so that every work place
// keeps its number of workers and every profession its number of citizens.
//
// Owned by the TownRegistry, which paces it. Nothing of it is saved: a loaded game starts a new
// pass. Every order here is by creation serial (citizens, houses) or list order, never by address.
// Citizens who end up where they were are not touched: no work is cancelled, no event raised.
#include <map>
#include <utility>
#include <vector>

#include "system/Types.h"

class CitizenComponent;
class ComponentEntity;
class ResidenceComponent;
class TownRegistry;

class CommuteOptimizer {
public:
    explicit CommuteOptimizer(TownRegistry& town) : m_town(town) {}

    // Starts a pass when none is running; a town with nothing to pair stays idle.
    void Restart();
    // False when no pass is running; otherwise measures up to 7 pairs and finishes the pass
    // after the last.
    bool Step();
    bool IsRunning() const { return m_pending >= 0; }
    int32 GetPendingIndex() const { return m_pending; }
    int32 CountPairs() const { return static_cast<int32>(m_pairs.size()); }

    int32 LookupCost(int32 from, int32 to);
    uint32 HouseholdCommuteCost(const ResidenceComponent& residence, const ComponentEntity& house);
    void RelocateHomes();
    void Assign();

private:
    using NodeKey = std::pair<int32, int32>;   // larger region node first
    int32 RegionNode(int32 cell) const;

    TownRegistry& m_town;
    std::vector<std::pair<int32, int32>> m_pairs;
    int32 m_pending = -1;
    std::map<NodeKey, int32> m_cache;
};
