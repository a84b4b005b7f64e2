#pragma once
// Checks that the running town holds together: every citizen's home, workplace, partner, parent
// and children are live entities that point back (no line of parents comes back round); every herd's
// members name it; every map cell's occupant and structure are
// live entities standing on it by their own record, and a cemetery's plots lie on its own
// ground; the goods in stores, piles and hands change only by what the town
// counted as made or used; the pathfinder's slots stay bounded; no couple are kin. A run calls
// it as a debug check, tests call it after each stretch of game time. Each problem is one line
// naming the first thing found broken; an empty list means the town is sound.
#include <array>
#include <string>
#include <vector>

#include "game/town/TownLimits.h"
#include "system/Types.h"

class CitizenComponent;
class GameLoop;

class TownInvariants {
public:
    // The goods baseline is taken at the first check (or after Reset): later checks compare
    // against it.
    std::vector<std::string> Check(const GameLoop& game);
    // What Check asks of the town's links alone (citizens, families, couples who are kin, homes,
    // workers, herds, map cells), without the goods: every load asks it before the first frame,
    // and refuses a town that fails it.
    static std::vector<std::string> CheckLinks(const GameLoop& game);
    // How the two are kin by their lifelong records (parent and child, one who raised the other,
    // a parent's partner and its child, full, half or step brother and sister), or null.
    static const char* KinKind(const CitizenComponent& a, const CitizenComponent& b);
    void Reset() { m_hasBaseline = false; }

    // Stock of each category over every store, pile and carrier.
    static std::array<int64, TownLimits::CategoryCount> CountGoods(const GameLoop& game);

private:
    std::array<int64, TownLimits::CategoryCount> m_stock0{};
    std::array<int64, TownLimits::CategoryCount> m_net0{};
    bool m_hasBaseline = false;
};
