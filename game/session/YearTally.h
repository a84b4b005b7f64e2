#pragma once
// The town's year in one line: population, births (children born in the town), deaths, newcomers
// (those who came to it, children too), food and fuel in the town's stores and market stalls (not
// what lies on the ground, sits in a larder or is carried), and the town's children who came of age.
// Citizens are told apart by creation serial, so a newborn in a dead citizen's memory still
// counts as a birth and a death. The town is looked at every frame (Note): a child born and dead,
// or a newcomer come and dead, within the year counts in both columns.
#include <map>
#include <set>
#include <string>

#include "system/Types.h"

class GameLoop;

struct YearRecord {
    int32 year = 0;
    int32 population = 0;
    int32 births = 0;
    int32 deaths = 0;
    int32 newcomers = 0;
    int64 food = 0;
    int64 fuel = 0;
    int32 grown = 0;

    std::string ToLine() const;
};

class YearTally {
public:
    // The citizens alive now are the ones the next record starts from.
    void Begin(const GameLoop& game);
    // Remembers who has joined the town since Begin; the run calls it every frame.
    void Note(const GameLoop& game);
    // Closes the year: who was born, who died, who came and who grew up since Begin; then begins
    // anew.
    YearRecord Close(const GameLoop& game, int32 year);

private:
    std::set<uint64> m_present;
    std::set<uint64> m_children;
    std::map<uint64, bool> m_joined;   // serial -> born in the town
};
