#include "game/session/GameLoopTrade.h"

#include <map>
#include <memory>

#include "game/data/NameDatabase.h"
#include "game/economy/TradeLimits.h"
#include "game/economy/TradeServices.h"
#include "game/session/EventLog.h"
#include "game/session/GameLoop.h"
#include "game/terrain/Terrain.h"
#include "game/town/TownRegistry.h"

namespace {

class GameTradeServices : public TradeServices {
public:
    explicit GameTradeServices(GameLoop& loop) : m_loop(loop) {}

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

private:
    GameLoop& m_loop;
};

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
        if (&TradeServices::GetCurrent() == found->second.get()) TradeServices::SetCurrent(nullptr);
        installed.erase(found);
        return;
    }
    if (found == installed.end()) found = installed.emplace(&loop, std::make_unique<GameTradeServices>(loop)).first;
    TradeServices::SetCurrent(found->second.get());
}

bool CheckStartTrade(const GameLoop& loop, System::String& error) {
    const TownRegistry* town = loop.GetTownRegistry();
    if (!town || town->CountTradeSites() == 0) return true;
    const Terrain* terrain = loop.GetTerrain();
    if (terrain && !terrain->GetRiverPaths().empty() && !terrain->GetRiverPaths().front().empty()) return true;
    error = System::String("the start condition places a trading post, but the map has no river for its merchants");
    return false;
}
