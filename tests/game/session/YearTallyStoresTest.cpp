// The year line's food and fuel are what the town's stores hold: a town starving beside its
// harvest read "food 1761" over empty stores while the harvest lay on the ground.
#include "SessionFixture.h"
#include "game/economy/EconomyLimits.h"
#include "game/economy/RawMaterialComponent.h"
#include "game/session/YearTally.h"
#include "game/town/TownRegistry.h"

using namespace SessionTest;

namespace {

// Closes one year tally twice on a running game, before and after loose goods are put on the map,
// and compares food and fuel. The first close is checked against the town registry's stock, which
// gives the second a known base. The fixture only sets the data folder, from which the start
// condition and the goods templates are loaded by path.
class YearTallyStores : public EngineFixture {
protected:
    const char* DataFolder() const override { return "../../data"; }
};

ComponentDescription* Goods(const char* path) {
    return Object::Cast<ComponentDescription>(Object::ExternalFactory::_singleton->FindOrLoad(System::String(path)));
}

TEST_F(YearTallyStores, FoodAndFuelAreWhatTheStoresHoldNotWhatLiesOnTheGround) {
    GameStart start = NewGame(6);
    start.mapGenerator = Object::ExternalFactory::_singleton->FindOrLoad(System::String("Game/StartCondition/Settlers.rsc"));
    GameLoop& game = Start(std::move(start));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    RunGameTime(game, System::Time::FromSeconds(1.0));
    const TownRegistry& town = *game.GetTownRegistry();
    namespace C = EconomyLimits::Category;
    YearTally tally;
    tally.Begin(game);
    const YearRecord before = tally.Close(game, 1);
    EXPECT_EQ(before.food, town.GetStock(C::Food));
    // Fuel is the sum of two stock categories, firewood and coal, while food is a single one.
    EXPECT_EQ(before.fuel, town.GetStock(C::FireWood) + town.GetStock(C::Coal));
    EXPECT_GT(before.food, 0) << "the start's stock stands in its stores";

    // A harvest and a split lying where their workers put them down.
    Map& map = *game.GetMap();
    EntityManager& entities = *game.GetEntityManager();
    // The search starts 20 cells past the middle on both axes and 3 further for the second pile,
    // so the piles start from different cells.
    int32 corner = map.GetSize() / 2 + 20;
    for (const char* path : {"Template/Goods/Potatoes.rsc", "Template/Goods/Firewood.rsc"}) {
        ComponentDescription* kind = Goods(path);
        ASSERT_NE(kind, nullptr) << path;
        const int32 cell = map.FindNearestFreeCell(map.CellIndex(corner, corner), false, 0);
        corner += 3;
        ASSERT_GE(cell, 0);
        auto* pile = new ComponentEntity(kind);
        ASSERT_TRUE(pile->GetComponent<RawMaterialComponent>()->PlaceAt(cell, 0.0f));
        pile->GetComponent<RawMaterialComponent>()->SetQuantity(40);
        entities.Add(pile, kind->GetUpdateGroup());
    }
    // The tally is closed again without a new Begin. Counting loose goods would show here as 40
    // more of each.
    const YearRecord after = tally.Close(game, 2);
    EXPECT_EQ(after.food, before.food) << "40 potatoes on the ground";
    EXPECT_EQ(after.fuel, before.fuel) << "40 firewood on the ground";
}

}  // namespace
