#include "game/session/YearTally.h"

#include <cstdio>

#include "game/citizen/CitizenComponent.h"
#include "game/economy/GoodsCategory.h"
#include "game/entity/ComponentEntity.h"
#include "game/session/GameLoop.h"
#include "game/town/TownRegistry.h"

namespace {

constexpr uint32 FoodFlag = 0x20, FirewoodFlag = 0x80, CoalFlag = 0x100;

std::set<uint64> Present(const GameLoop& game, const TownRegistry* town, bool childrenOnly = false) {
    std::set<uint64> present;
    for (int32 i = 0; town && i < town->CountCitizens(); ++i)
        if (const CitizenComponent* c = town->GetCitizen(i); c && c->GetOwner() && (!childrenOnly || c->IsChild()))
            present.insert(c->GetOwner()->GetOrderSerial());
    (void)game;
    return present;
}

}  // namespace

std::string YearRecord::ToLine() const {
    char line[192];
    std::snprintf(line, sizeof(line),
                  "year %d: population %d, births %d, deaths %d, newcomers %d, food %lld, fuel %lld, grown %d", year,
                  population, births, deaths, newcomers, static_cast<long long>(food), static_cast<long long>(fuel), grown);
    return line;
}

void YearTally::Begin(const GameLoop& game) {
    m_present = Present(game, game.GetTownRegistry());
    m_children = Present(game, game.GetTownRegistry(), true);
    m_joined.clear();
}

void YearTally::Note(const GameLoop& game) {
    const TownRegistry* town = game.GetTownRegistry();
    for (int32 i = 0; town && i < town->CountCitizens(); ++i) {
        const CitizenComponent* c = town->GetCitizen(i);
        if (!c || !c->GetOwner()) continue;
        const uint64 serial = c->GetOwner()->GetOrderSerial();
        // By age alone a child born in the year's first days reads a year old at its end.
        if (!m_present.count(serial)) m_joined.emplace(serial, c->born);
    }
}

YearRecord YearTally::Close(const GameLoop& game, int32 year) {
    YearRecord r;
    r.year = year;
    const TownRegistry* town = game.GetTownRegistry();
    Note(game);
    const std::set<uint64> now = Present(game, town);
    for (const auto& [serial, born] : m_joined) {
        if (born) ++r.births;
        else ++r.newcomers;
        if (!now.count(serial)) ++r.deaths;
    }
    for (uint64 serial : m_present)
        if (!now.count(serial)) ++r.deaths;
    // A child of the year's start, still here and a child no more.
    const std::set<uint64> children = Present(game, town, true);
    for (uint64 serial : m_children)
        if (now.count(serial) && !children.count(serial)) ++r.grown;
    r.population = static_cast<int32>(now.size());
    // What the town's stores and market stalls hold, as its window shows it: goods lying on the
    // ground feed nobody until they are carried in.
    const auto row = [&](uint32 flag) -> int64 {
        const int32 c = GetResourceCategoryOfFlags(flag);
        return c >= 0 && town ? town->GetStock(c) : 0;
    };
    r.food = row(FoodFlag);
    r.fuel = row(FirewoodFlag) + row(CoalFlag);
    m_present = now;
    m_children = children;
    m_joined.clear();
    return r;
}
