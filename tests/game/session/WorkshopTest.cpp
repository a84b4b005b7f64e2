// The content's workshops work for as long as they stand: none closes for good after a number of
// batches (only the quarry stops, when its pit is dug out), and a bakery of the default start
// bakes on past forty batches. Each batch makes what its goods say.
#include <filesystem>
#include <string>

#include "SessionFixture.h"
#include "game/citizen/CitizenComponent.h"
#include "game/economy/ConsumeProduceComponent.h"
#include "game/economy/ConsumeProduceDescription.h"
#include "game/economy/RawMaterialComponent.h"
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

    // A bakery set up on the open ground nearest the stockyard, standing finished as the start
    // places its buildings, an adult of the town its baker and the yard (where the trades'
    // materials are kept) given flour.
    ComponentEntity* SetUpBakery(GameLoop& game, ComponentEntity*& store, CitizenComponent*& baker, int32 flourGiven) {
        Map& map = *game.GetMap();
        TownRegistry& town = *game.GetTownRegistry();
        ComponentDescription* bakeryTemplate = Template("Template/Building/Bakery.rsc");
        ComponentDescription* flour = Template("Template/Goods/Flour.rsc");
        EXPECT_TRUE(bakeryTemplate && flour);
        store = FirstOf(game, Template("Template/Building/Stockyard.rsc"));
        EXPECT_NE(store, nullptr);
        if (!bakeryTemplate || !flour || !store) return nullptr;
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
        EXPECT_GE(column, 0);
        if (column < 0) return nullptr;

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
        EXPECT_TRUE(place && bakery->GetComponent<ConsumeProduceComponent>());
        baker = nullptr;
        for (int32 i = 0; i < town.CountCitizens() && !baker; ++i)
            if (CitizenComponent* c = town.GetCitizen(i); c->IsAdult()) baker = c;
        EXPECT_NE(baker, nullptr);
        if (!place || !baker) return nullptr;
        baker->SetProfession(place->GetOperatingProfession(), bakery);
        store->GetComponent<StorageComponent>()->Add(flour, flourGiven);
        return bakery;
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
// amount is read by nobody. So every recipe of the content makes goods that say their batch, and
// none carries a figure of its own that could say otherwise.
TEST_F(Workshops, EveryRecipeOfTheContentMakesGoodsThatSayTheirBatch) {
    int32 recipesSeen = 0;
    const std::filesystem::path folder = TestData::Path(DataFolder()) + "/Template/Building";
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        if (file.path().extension() != ".rsc") continue;
        const std::string path = "Template/Building/" + file.path().filename().string();
        const ComponentDescription* templ = Template(path.c_str());
        const auto* recipes = templ ? templ->FindDescription<ConsumeProduceDescription>() : nullptr;
        if (!recipes) continue;
        for (const Recipe& r : recipes->recipes) {
            const std::string at = path + ":" + r.nameKey.c_str();
            ++recipesSeen;
            EXPECT_EQ(r.outputAmount, 0u) << at << ": a batch size nothing reads";
            for (const RecipeInput& in : r.inputs) EXPECT_GT(in.amount, 0) << at;
            ASSERT_NE(r.output.Get(), nullptr) << at;
            const auto* made = r.output.Get()->FindDescription<RawMaterialDescription>();
            ASSERT_NE(made, nullptr) << at << ": the output is no goods";
            EXPECT_GT(made->basicYield, 0) << at;
            EXPECT_GE(made->educatedYield, made->basicYield) << at << ": schooling makes less";
        }
    }
    EXPECT_GE(recipesSeen, 12) << "the content's workshops";
}

// A baker of the default start, given flour, bakes: each batch takes the recipe's flour from the
// store and leaves a pile of bread as large as the bread's yield for his schooling.
TEST_F(Workshops, ABakerBakesABatchOfTheContentsBread) {
    GameLoop& game = Start(Settlers(7));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    ComponentEntity* store = nullptr;
    CitizenComponent* baker = nullptr;
    ComponentEntity* bakery = SetUpBakery(game, store, baker, 40);
    ASSERT_FALSE(HasFailure());
    auto* oven = bakery->GetComponent<ConsumeProduceComponent>();
    const Recipe& bake = oven->GetRecipes()->recipes.at(0);
    ASSERT_EQ(bake.inputs.size(), 1u);
    ComponentDescription* flour = Template("Template/Goods/Flour.rsc");
    ASSERT_EQ(bake.inputs[0].itemType.Get(), flour);
    StorageComponent& stock = *store->GetComponent<StorageComponent>();
    const int32 flourBefore = stock.GetCount(flour);
    const ComponentDescription* bread = bake.output.Get();
    const auto* goods = bread->FindDescription<RawMaterialDescription>();
    ASSERT_NE(goods, nullptr);

    // The first pile of bread on the ground, from the first batch.
    EntityManager& entities = *game.GetEntityManager();
    const RawMaterialComponent* pile = nullptr;
    for (int32 step = 0; step < 600 && !pile; ++step) {
        RunGameTime(game, System::Time::FromSeconds(1));
        for (int32 i = 0; i < entities.GetEntityCount() && !pile; ++i)
            if (ComponentEntity* e = entities.GetEntity(i); e && e->GetTemplate() == bread)
                if (const auto* raw = e->GetComponent<RawMaterialComponent>(); raw && raw->GetQuantity() > 0) pile = raw;
    }
    ASSERT_NE(pile, nullptr) << "no bread after " << oven->GetProducedCount() << " batches";
    EXPECT_GE(oven->GetProducedCount(), 1);
    EXPECT_EQ(pile->GetQuantity(), baker->IsEducated() ? goods->educatedYield : goods->basicYield);
    const int32 taken = flourBefore - stock.GetCount(flour);
    EXPECT_GE(taken, bake.inputs[0].amount) << "the batch's flour";
}

// A long run (release only): a bakery set up beside the default start, its baker given flour, bakes
// past the forty batches that once closed it for good.
TEST_F(Workshops, DISABLED_ABakeryBakesOnPastFortyBatches) {
    GameLoop& game = Start(Settlers(7));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    ComponentEntity* store = nullptr;
    CitizenComponent* baker = nullptr;
    ComponentEntity* bakery = SetUpBakery(game, store, baker, 300);
    ASSERT_FALSE(HasFailure());
    auto* oven = bakery->GetComponent<ConsumeProduceComponent>();

    // A batch is 30 s at the oven besides the walks for flour: forty-odd in under a game year.
    for (int32 month = 0; month < 12 && oven->GetProducedCount() <= 44; ++month)
        RunGameTime(game, SessionLimits::MonthLength);
    EXPECT_GT(oven->GetProducedCount(), 44) << "the bakery stopped after " << oven->GetProducedCount() << " batches";
    EXPECT_TRUE(oven->BelowLimit());
}
