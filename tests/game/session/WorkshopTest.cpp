// The content's workshops work for as long as they stand: none closes for good after a number of
// batches (only the quarry stops, when its pit is dug out), and a bakery of the default start
// bakes on past forty batches. Each batch makes what its recipe means.
#include <string>

#include "SessionFixture.h"
#include "game/citizen/CitizenComponent.h"
#include "game/economy/ConsumeProduceComponent.h"
#include "game/economy/ConsumeProduceDescription.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/economy/StorageComponent.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/town/MapComponent.h"
#include "game/town/TownRegistry.h"
#include "game/work/WorkPlaceComponent.h"
#include "game/world/Map.h"
#include "object/ExternalFactory.h"

using namespace SessionTest;

namespace {

class Workshops : public EngineFixture {
protected:
    const char* DataFolder() const override { return "../../data"; }

    static ComponentDescription* Template(const char* path) {
        return Object::Cast<ComponentDescription>(Object::ExternalFactory::_singleton->FindOrLoad(System::String(path)));
    }

    static GameStart Settlers(int32 seed) {
        GameStart start = NewGame(seed);
        start.mapGenerator = Object::ExternalFactory::_singleton->FindOrLoad(System::String("Game/StartCondition/Settlers.rsc"));
        return start;
    }

    static ComponentEntity* FirstOf(GameLoop& game, const ComponentDescription* templ) {
        EntityManager& entities = *game.GetEntityManager();
        for (int32 i = 0; i < entities.GetEntityCount(); ++i)
            if (ComponentEntity* e = entities.GetEntity(i); e && e->GetTemplate() == templ) return e;
        return nullptr;
    }
};

}  // namespace

TEST_F(Workshops, NoWorkshopOfTheContentHasALifetimeLimitButTheQuarry) {
    struct Case {
        const char* path;
        bool limited;
    };
    const Case cases[] = {
        {"Template/Building/Smithy.rsc", false},  {"Template/Building/Tailor.rsc", false},
        {"Template/Building/Brewery.rsc", false}, {"Template/Building/Mill.rsc", false},
        {"Template/Building/Bakery.rsc", false},  {"Template/Building/Woodcutter.rsc", false},
        {"Template/Building/Quarry.rsc", true},
    };
    for (const Case& c : cases) {
        const ComponentDescription* templ = Template(c.path);
        ASSERT_NE(templ, nullptr) << c.path;
        const auto* recipes = templ->FindDescription<ConsumeProduceDescription>();
        ASSERT_NE(recipes, nullptr) << c.path;
        if (c.limited) EXPECT_GT(recipes->outputLimit, 0) << c.path << ": the pit's depth";
        else EXPECT_LT(recipes->outputLimit, 0) << c.path << " would close for good";
    }
}

// A batch yields its output's own yield (a skilled worker's when schooled); the recipe's output
// amount is read by nobody. So every batch the content means is written in the goods, and no
// recipe carries a figure of its own that could say otherwise.
TEST_F(Workshops, EveryBatchOfTheContentMakesWhatItsRecipeMeans) {
    struct Input {
        const char* goods;
        int32 amount;
    };
    struct Case {
        const char* building;
        const char* recipe;
        Input inputs[2];
        const char* output;
        int32 batch, skilledBatch;
    };
    const Case cases[] = {
        {"Woodcutter", "splitLogs", {{"Logs", 1}}, "Firewood", 3, 4},
        {"Smithy", "forgeWithLogs", {{"Iron", 2}, {"Logs", 2}}, "Tools", 2, 2},
        {"Smithy", "forgeWithCoal", {{"Iron", 1}, {"Coal", 1}}, "Tools", 2, 2},
        {"Tailor", "sewLeather", {{"Hides", 2}}, "LeatherCoat", 1, 1},
        {"Tailor", "sewWool", {{"Wool", 2}}, "WoolCoat", 1, 1},
        {"Mill", "grind", {{"Wheat", 2}}, "Flour", 2, 2},
        {"Bakery", "bake", {{"Flour", 1}}, "Bread", 2, 2},
        {"Brewery", "brewAle", {{"Wheat", 2}}, "Ale", 2, 2},
        {"Brewery", "pressCider", {{"Apples", 3}}, "Cider", 2, 2},
        {"Mine", "mineIron", {}, "Iron", 2, 3},
        {"Mine", "mineCoal", {}, "Coal", 2, 3},
        {"Quarry", "cutStone", {}, "Stone", 3, 5},
    };
    const auto goods = [](const char* name) {
        return Template(("Template/Goods/" + std::string(name) + ".rsc").c_str());
    };
    for (const Case& c : cases) {
        const std::string at = std::string(c.building) + ":" + c.recipe;
        const ComponentDescription* templ = Template(("Template/Building/" + std::string(c.building) + ".rsc").c_str());
        ASSERT_NE(templ, nullptr) << at;
        const auto* recipes = templ->FindDescription<ConsumeProduceDescription>();
        ASSERT_NE(recipes, nullptr) << at;
        const Recipe* recipe = nullptr;
        for (const Recipe& r : recipes->recipes)
            if (r.nameKey == System::String(c.recipe)) recipe = &r;
        ASSERT_NE(recipe, nullptr) << at;
        EXPECT_EQ(recipe->outputAmount, 0u) << at << ": a batch size nothing reads";
        size_t wanted = 0;
        for (const Input& in : c.inputs)
            if (in.goods) ++wanted;
        ASSERT_EQ(recipe->inputs.size(), wanted) << at;
        for (size_t i = 0; i < wanted; ++i) {
            EXPECT_EQ(recipe->inputs[i].itemType.Get(), goods(c.inputs[i].goods)) << at << " input " << i;
            EXPECT_EQ(recipe->inputs[i].amount, c.inputs[i].amount) << at << " input " << i;
        }
        ASSERT_EQ(recipe->output.Get(), goods(c.output)) << at;
        const auto* made = recipe->output.Get()->FindDescription<RawMaterialDescription>();
        ASSERT_NE(made, nullptr) << at;
        EXPECT_EQ(made->basicYield, c.batch) << at;
        EXPECT_EQ(made->educatedYield, c.skilledBatch) << at;
    }
}

// A long run (release only): a bakery set up beside the default start, its baker given flour, bakes
// past the forty batches that once closed it for good.
TEST_F(Workshops, DISABLED_ABakeryBakesOnPastFortyBatches) {
    GameLoop& game = Start(Settlers(7));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    Map& map = *game.GetMap();
    TownRegistry& town = *game.GetTownRegistry();
    ComponentDescription* bakeryTemplate = Template("Template/Building/Bakery.rsc");
    ComponentDescription* flour = Template("Template/Goods/Flour.rsc");
    ASSERT_TRUE(bakeryTemplate && flour);

    // The open ground nearest the storehouse, with a cell to spare around the bakery's 4 x 3.
    ComponentEntity* store = FirstOf(game, Template("Template/Building/Storehouse.rsc"));
    ASSERT_NE(store, nullptr);
    int32 sx = 0, sy = 0, sw = 0, sh = 0;
    store->GetComponent<MapComponent>()->GetRect(sx, sy, sw, sh);
    constexpr int32 W = 4, D = 3;
    const int32 size = map.GetSize();
    int32 column = -1, row = -1, best = 1 << 30;
    for (int32 r = 1; r + D + 1 < size; ++r)
        for (int32 c = 1; c + W + 1 < size; ++c) {
            const int32 d = (c - sx) * (c - sx) + (r - sy) * (r - sy);
            if (d >= best) continue;
            bool open = true;
            for (int32 y = r - 1; y <= r + D && open; ++y)
                for (int32 x = c - 1; x <= c + W && open; ++x)
                    open = map.GetCellType(map.CellIndex(x, y)) == 2 && !map.GetStructure(map.CellIndex(x, y));
            if (open) best = d, column = c, row = r;
        }
    ASSERT_GE(column, 0);

    // Placed as the start places its buildings: standing finished.
    const uint32 flags = game.GetFlags();
    game.SetFlags(flags | 0x1u);
    auto* bakery = new ComponentEntity(bakeryTemplate);
    bakery->GetComponent<MapComponent>()->SetRect(column, row, W, D, 0);
    const float half = static_cast<float>(size / 2);
    const Math::Vector3 q1 = map.GetSurfacePoint(float(column) - half, float(row) - half, false);
    const Math::Vector3 q2 = map.GetSurfacePoint(float(column + W) - half, float(row + D) - half, false);
    bakery->GetComponent<ModelComponent>()->SetPositionYaw((q1 + q2) * 0.5f, 0.0f);
    game.GetEntityManager()->Add(bakery, bakeryTemplate->GetUpdateGroup());
    RunGameTime(game, System::Time::FromSeconds(5));
    game.SetFlags(flags);

    auto* place = bakery->GetComponent<WorkPlaceComponent>();
    auto* oven = bakery->GetComponent<ConsumeProduceComponent>();
    ASSERT_TRUE(place && oven);
    CitizenComponent* baker = nullptr;
    for (int32 i = 0; i < town.CountCitizens() && !baker; ++i)
        if (CitizenComponent* c = town.GetCitizen(i); c->IsAdult()) baker = c;
    ASSERT_NE(baker, nullptr);
    baker->SetProfession(place->GetOperatingProfession(), bakery);
    store->GetComponent<StorageComponent>()->Add(flour, 300);

    // A batch is 30 s at the oven besides the walks for flour: forty-odd in under a game year.
    for (int32 month = 0; month < 12 && oven->GetProducedCount() <= 44; ++month)
        RunGameTime(game, SessionLimits::MonthLength);
    EXPECT_GT(oven->GetProducedCount(), 44) << "the bakery stopped after " << oven->GetProducedCount() << " batches";
    EXPECT_TRUE(oven->BelowLimit());
}
