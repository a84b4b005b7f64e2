/*
 * Connects one game loop to the trade code and answers the river and walking questions that
 * trading posts raise. An adapter object per loop forwards each trade request to the loop's
 * terrain, event log and random source, and installing makes that adapter the current trade
 * service. The free functions below it keep no state: they read the terrain, map and town registry
 * through the loop, or the components of the entity passed in. The start check needs the town's
 * trade sites to be registered already, so it runs after placement.
 */
#include "game/session/GameLoopTrade.h"

#include <cmath>
#include <map>
#include <memory>

#include "game/data/NameDatabase.h"
#include "game/data/SelectDescription.h"
#include "game/economy/TradeLimits.h"
#include "game/economy/AnimalComponent.h"
#include "game/economy/TradeComponent.h"
#include "game/economy/WildlifeLimits.h"
#include "game/economy/TradeServices.h"
#include "game/entity/ComponentEntity.h"
#include "game/town/InteractComponent.h"
#include "game/world/Map.h"
#include "game/world/MapTypes.h"
#include "game/session/EventLog.h"
#include "game/session/GameLoop.h"
#include "game/terrain/Terrain.h"
#include "game/town/TownRegistry.h"

namespace {

// A merchant's animals are at most this share of their lifespan old.
constexpr float BoughtAgeOfLifespan = 0.5f;

class GameTradeServices : public TradeServices {
public:
    explicit GameTradeServices(GameLoop& loop) : m_loop(loop) {}

    // The first river path counts as the main one, and its points are given at height 0. Points
    // are appended, so whatever the caller's array already holds stays in front of them.
    bool GetMainRiver(Collection::Array<Math::Vector3>& points) override {
        const Terrain* terrain = m_loop.GetTerrain();
        if (!terrain || terrain->GetRiverPaths().empty()) return false;
        for (const Math::Vector2& p : terrain->GetRiverPaths().front()) points.Append(Math::Vector3(p.x, p.y, 0.0f));
        return !points.IsEmpty();
    }
    void PostMerchantArrived(ComponentEntity& post) override {
        if (EventLog* log = m_loop.GetEventLog())
            log->Post(TradeLimits::MerchantEventType, TradeLimits::MerchantEventKind, &post);
    }
    System::String GeneratePersonName(bool female) override {
        return ::GeneratePersonName(m_loop.GetGameRandom(), female);
    }
    int32 GetSelectCategory(const ComponentDescription* templ) override { return ::GetSelectCategory(templ); }
    // A bought animal waits in its pen without a home cell until a pasture of its kind takes it.
    bool PlaceBoughtAnimal(const BoughtAnimal& bought) override {
        auto* animal = bought.animal ? bought.animal->GetComponent<AnimalComponent>() : nullptr;
        if (!animal) return false;
        animal->PlaceAt(bought.position, bought.heading, bought.female);
        animal->SetFlags(0, WildlifeLimits::AnimalPlaced);
        AnimalWindow window;
        window.x = static_cast<int16>(bought.column);
        window.y = static_cast<int16>(bought.row);
        window.width = static_cast<int16>(bought.width);
        window.height = static_cast<int16>(bought.height);
        animal->SetWindow(window);
        // Scales the share by half the lifespan: a share of 0.8 with a lifespan of 10 gives an age
        // of 4.
        animal->SetAge(bought.ageShare * animal->GetLifespan() * BoughtAgeOfLifespan);
        animal->UpdateModelScale();
        return true;
    }

private:
    GameLoop& m_loop;
};

// Keyed by the loop's address. The adapters are held by pointer, so the one handed out as current
// keeps its address while other loops are added or removed.
std::map<const GameLoop*, std::unique_ptr<GameTradeServices>>& Installed() {
    static std::map<const GameLoop*, std::unique_ptr<GameTradeServices>> installed;
    return installed;
}

}  // namespace

void WireTradeServices(GameLoop& loop, bool install) {
    auto& installed = Installed();
    auto found = installed.find(&loop);
    if (!install) {
        if (found == installed.end()) return;
        // Another loop may have installed its adapter since, so the current service is cleared
        // only if it is this loop's. This must come before the erase, which destroys the object.
        if (&TradeServices::GetCurrent() == found->second.get()) TradeServices::SetCurrent(nullptr);
        installed.erase(found);
        return;
    }
    // A repeated install reuses the loop's adapter and makes it current again.
    if (found == installed.end()) found = installed.emplace(&loop, std::make_unique<GameTradeServices>(loop)).first;
    TradeServices::SetCurrent(found->second.get());
}

// Passes when there is no registry or no trade site; the error text is written only on failure.
bool CheckStartTrade(const GameLoop& loop, System::String& error) {
    const TownRegistry* town = loop.GetTownRegistry();
    if (!town || town->CountTradeSites() == 0) return true;
    const Terrain* terrain = loop.GetTerrain();
    if (terrain && !terrain->GetRiverPaths().empty() && !terrain->GetRiverPaths().front().empty()) return true;
    error = System::String("the start condition places a trading post, but the map has no river for its merchants");
    return false;
}

// Flood fill that starts from the main river's points and spreads over cells whose type boats may
// use. A river that touches no such cell still gives a full-sized result, all false, unlike the
// empty one returned without a map or river.
std::vector<bool> MarkBoatWater(const GameLoop& loop) {
    const Terrain* terrain = loop.GetTerrain();
    const Map* map = loop.GetMap();
    if (!terrain || !map || map->GetSize() <= 0 || terrain->GetRiverPaths().empty()) return {};
    auto isWater = [map](int32 cell) { return (TypeBit(map->GetCellType(cell)) & CellMask::Boats) != 0; };
    const int32 size = map->GetSize();
    std::vector<bool> water(static_cast<size_t>(map->GetCellCount()), false);
    std::vector<int32> open;
    const float half = static_cast<float>(size / 2);
    for (const Math::Vector2& p : terrain->GetRiverPaths().front()) {
        // World coordinates have their origin mid-map. With size 256, x = -3.5 becomes 124.5 and
        // so column 124. Floor matters at the edge: -128.5 becomes -1 and is rejected, where a
        // plain cast would give column 0.
        const int32 c = static_cast<int32>(std::floor(p.x + half)), r = static_cast<int32>(std::floor(p.y + half));
        if (!map->IsInsideCell(c, r)) continue;
        const int32 cell = map->CellIndex(c, r);
        if (water[size_t(cell)] || !isWater(cell)) continue;
        // Marked when pushed, not when popped, so no cell enters the stack twice.
        water[size_t(cell)] = true;
        open.push_back(cell);
    }
    while (!open.empty()) {
        const int32 cell = open.back();
        open.pop_back();
        const int32 c = cell % size, r = cell / size;
        // Only the four side neighbours are joined; water touching at a corner alone stays
        // separate.
        const int32 next[4][2] = {{c - 1, r}, {c + 1, r}, {c, r - 1}, {c, r + 1}};
        for (const auto& n : next) {
            if (!map->IsInsideCell(n[0], n[1])) continue;
            const int32 k = map->CellIndex(n[0], n[1]);
            if (water[size_t(k)] || !isWater(k)) continue;
            water[size_t(k)] = true;
            open.push_back(k);
        }
    }
    return water;
}

bool FindPostMooring(const ComponentEntity& entity, Math::Vector3& point) {
    const auto* interact = entity.GetComponent<InteractComponent>();
    // An entity without a trade component is refused even if it has a point of the same name.
    if (!entity.GetComponent<TradeComponent>() || !interact) return false;
    float heading = 0.0f;
    return interact->FindNamedPoint(System::String(TradeLimits::DockPointName), point, heading);
}

int32 PostWorkRegion(const GameLoop& loop, const ComponentEntity& entity) {
    Map* map = loop.GetMap();
    const auto* interact = entity.GetComponent<InteractComponent>();
    if (!map || !interact || interact->CountUsePoints() == 0) return 0;
    // -1 means no point has been looked at yet. Points in regions 4 and 4 give 4; points in 4 and
    // 7 give 0, as does one point off the map or on ground that can't be walked.
    int32 region = -1;
    for (int32 i = 0; i < interact->CountUsePoints(); ++i) {
        const Math::Vector3 point = interact->GetUsePoint(i);
        if (!map->IsInside(point)) return 0;
        const int32 at = map->CellIndexAt(point);
        if (!IsWalkableType(map->GetCellType(at))) return 0;
        const int32 here = map->GetWalkRegion(at);
        if (region >= 0 && here != region) return 0;
        region = here;
    }
    return region > 0 ? region : 0;
}

bool CanWalkToPost(const GameLoop& loop, const ComponentEntity& entity, int32 cell) {
    Map* map = loop.GetMap();
    const auto* interact = entity.GetComponent<InteractComponent>();
    // With nothing to test, the answer is yes. An entity with no use points also passes, since the
    // loop below never runs, whereas PostWorkRegion answers 0 for it.
    if (!map || !interact || !map->IsValidCell(cell)) return true;
    for (int32 i = 0; i < interact->CountUsePoints(); ++i) {
        const Math::Vector3 point = interact->GetUsePoint(i);
        if (!map->IsInside(point)) return false;
        const int32 at = map->CellIndexAt(point);
        if (!IsWalkableType(map->GetCellType(at)) || !map->AreConnected(CellMask::Walkable, at, cell)) return false;
    }
    return true;
}
