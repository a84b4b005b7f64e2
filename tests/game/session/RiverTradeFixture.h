#pragma once
// What the tests of a river-trade town share, over either fixture (the session's or the game
// windows'): the town's trading post, goods templates by name, traders at the post, open ground
// for a pasture near the middle of the map, and running the town a second at a time until
// something holds, its goods and people checked on the way.
#include <functional>
#include <string>
#include <vector>

#include "SessionFixture.h"
#include "game/economy/TradeComponent.h"
#include "game/entity/EntityManager.h"
#include "game/session/TownInvariants.h"
#include "game/town/TownRegistry.h"
#include "game/work/WorkPlaceComponent.h"
#include "game/world/Map.h"
#include "game/world/MapTypes.h"

namespace SessionTest {

template <class Fixture>
class RiverTradeFixture : public Fixture {
protected:
    const char* DataFolder() const override { return "../../data"; }

    static ComponentEntity* FindPost(GameLoop& game) {
        EntityManager& entities = *game.GetEntityManager();
        for (int32 i = 0; i < entities.GetEntityCount(); ++i)
            if (ComponentEntity* e = entities.GetEntity(i); !e->IsDead() && e->GetComponent<TradeComponent>()) return e;
        return nullptr;
    }
    static const ComponentDescription* Goods(const char* name) {
        return Object::Cast<ComponentDescription>(Object::ExternalFactory::_singleton->FindOrLoad(
            System::String(("Template/Goods/" + std::string(name) + ".rsc").c_str())));
    }
    // Two of the town's people hired at the post; false when the town had nobody to hire.
    static bool StaffPost(GameLoop& game, ComponentEntity& post) {
        auto* place = post.GetComponent<WorkPlaceComponent>();
        if (!place) return false;
        for (int32 i = 0; i < 2; ++i)
            if (!game.GetTownRegistry()->AssignWorkerForProfession(place->profession)) return false;
        return true;
    }
    // The open square of side cells nearest the middle of the map, free of buildings and ground
    // entities; false when there is none.
    static bool FindOpenSquare(Map& map, int32 side, int32& column, int32& row) {
        const int32 h = map.GetSize() / 2;
        int32 best = 1 << 30;
        column = row = -1;
        for (int32 r = 0; r + side <= map.GetSize(); ++r)
            for (int32 c = 0; c + side <= map.GetSize(); ++c) {
                const int32 d = (c - h) * (c - h) + (r - h) * (r - h);
                if (d >= best) continue;
                bool open = true;
                for (int32 y = r; y < r + side && open; ++y)
                    for (int32 x = c; x < c + side && open; ++x) {
                        const int32 cell = map.CellIndex(x, y);
                        open = map.GetCellType(cell) == CellType::Open && !map.GetStructure(cell) && !map.GetGroundEntity(cell);
                    }
                if (open) best = d, column = c, row = r;
            }
        return column >= 0;
    }
    static std::string Join(const std::vector<std::string>& problems) {
        std::string all;
        for (const std::string& p : problems) all += p + "; ";
        return all;
    }

    // Runs a second at a time until done() or the limit, checking the town every half minute;
    // false when the limit came first or the town broke.
    bool RunUntil(GameLoop& game, TownInvariants& check, int32 seconds, const std::function<bool()>& done) {
        for (int32 s = 0; s < seconds; ++s) {
            if (done()) return true;
            Fixture::RunGameTime(game, System::Time::FromSeconds(1));
            if (s % 30 == 29) {
                const std::vector<std::string> problems = check.Check(game);
                EXPECT_TRUE(problems.empty()) << Join(problems);
                if (!problems.empty()) return false;
            }
        }
        return done();
    }
};

}  // namespace SessionTest
