// The game's own farm templates under data/: they load, and a wheat field and a sheep pasture
// built from them do their year's work.
#include <gtest/gtest.h>

#include "game/economy/FarmLimits.h"
#include "game/economy/FarmTestSupport.h"
#include "game/economy/LivestockComponent.h"
#include "game/economy/RawMaterialComponent.h"
#include "game/economy/TrackerComponent.h"

using namespace FarmTest;

namespace {

class FarmContent : public Farmland {};

TEST_F(FarmContent, EveryFarmTemplateLoads) {
    for (const char* path : {"Template/Crop/Wheat.rsc", "Template/Crop/Potato.rsc", "Template/Crop/Bean.rsc",
                             "Template/Crop/Cabbage.rsc", "Template/Nature/AppleTree.rsc", "Template/Nature/PearTree.rsc",
                             "Template/Nature/PlumTree.rsc", "Template/Animal/Sheep.rsc", "Template/Animal/Cattle.rsc",
                             "Template/Animal/Hen.rsc", "Template/Building/CropField.rsc", "Template/Building/Orchard.rsc",
                             "Template/Building/Pasture.rsc"})
        EXPECT_NE(Template(path), nullptr) << path;
}

TEST_F(FarmContent, AWheatFieldAndASheepPastureFromTheCatalogDoTheirYearsWork) {
    ComponentEntity* field = Build("Template/Building/CropField.rsc", 4, 4, 8, 8);
    field->GetComponent<CropFieldComponent>()->SetCrop(Template("Template/Crop/Wheat.rsc"));
    ComponentEntity* pasture = Build("Template/Building/Pasture.rsc", 18, 18, 10, 10);
    auto& p = *pasture->GetComponent<PastureComponent>();
    p.SetAnimalKind(Template("Template/Animal/Sheep.rsc"));
    EXPECT_EQ(p.GetAnimalCapacity(), 8);
    for (int32 i = 0; i < 8; ++i) {
        ComponentDescription* sheep = Template("Template/Animal/Sheep.rsc");
        auto* e = new ComponentEntity(sheep);
        e->GetComponent<AnimalComponent>()->PlaceAt(world->map->GetCellSurfacePoint(2 + i, 28), 0.0f, i % 2 == 0);
        manager->Add(e, sheep->GetUpdateGroup());
    }
    Worker(2, 4);
    Worker(2, 6);
    // Nobody here carries piles away: the month's piles go as a town's carriers would take them,
    // so the pasture's drop points are free again.
    auto carryAway = [&] {
        for (int32 i = 0; i < manager->GetEntityCount(); ++i)
            if (ComponentEntity* e = manager->GetEntity(i); e && !e->IsDead() && e->GetComponent<RawMaterialComponent>())
                manager->Remove(e);
    };
    for (int32 month = 0; month < 12; ++month) {
        WorkAt(field, 8);
        Pass(1.0);
        carryAway();
    }
    // A year of grain off 64 tiles, and the sheep's wool.
    EXPECT_GT(registry->GetProduced(EconomyLimits::Category::Food), 100);
    EXPECT_EQ(p.GetAnimalCount(), 8);
    EXPECT_GT(pasture->GetComponent<TrackerComponent>()->GetAmountOf(TrackerComponent::Current, Template("Template/Goods/Wool.rsc")), 10);
}

// A sheep past its years dies in the very hook that brings it into the world. Neither the town's
// list of animals waiting for a pasture nor a pasture may keep it: its entity is freed at the end
// of the step, and the pasture's next look at its flock (births, the cull) would read it.
TEST_F(FarmContent, ASheepPastItsYearsDiesOnArrivalAndNoPastureKeepsIt) {
    ComponentEntity* pasture = Build("Template/Building/Pasture.rsc", 18, 18, 10, 10);
    auto& p = *pasture->GetComponent<PastureComponent>();
    ComponentDescription* sheep = Template("Template/Animal/Sheep.rsc");
    p.SetAnimalKind(sheep);
    auto bring = [&](int32 column, float yearsPastItsLife) {
        auto* e = new ComponentEntity(sheep);
        auto* a = e->GetComponent<AnimalComponent>();
        a->PlaceAt(world->map->GetCellSurfacePoint(column, 28), 0.0f, true);
        a->SetAge(a->GetLifespan() + yearsPastItsLife);
        manager->Add(e, sheep->GetUpdateGroup());
        return e;
    };
    ComponentEntity* ewe = bring(2, -1.0f);
    ComponentEntity* old = bring(4, 0.1f);
    ASSERT_FALSE(ewe->IsDead());
    ASSERT_TRUE(old->IsDead()) << "a sheep past its years lives on";
    auto* oldStock = old->GetComponent<LivestockComponent>();
    for (int32 i = 0; i < registry->CountLivestock(); ++i)
        EXPECT_NE(registry->GetLivestock(i), oldStock) << "a dead sheep waits for a pasture";
    // The hand that brought it gives it to the pasture, as a trader's pen does.
    oldStock->SetPasture(&p);
    EXPECT_FALSE(p.Holds(oldStock));
    Pass(0.2);
    EXPECT_EQ(p.GetAnimalCount(), 1);
    EXPECT_TRUE(p.Holds(ewe->GetComponent<LivestockComponent>()));
}

}  // namespace

namespace {

TEST_F(FarmContent, BadFarmDescriptionsNameTheFileAndField) {
    const struct {
        const char* path;
        const char* field;
    } cases[] = {
        {"farm/bad/NoProductionTime.rsc", "productionMonths"},
        {"farm/bad/NoSpacing.rsc", "columnSpacing"},
        {"farm/bad/NegativeBoost.rsc", "tendingBoost"},
    };
    for (const auto& c : cases) {
        const std::string error = TestResources::LoadError(c.path);
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }
}

}  // namespace

namespace {

// A field, an orchard and a pasture saved alone (nothing planted or kept yet) and cut short at
// several places: each reads as nothing, never half a farm.
TEST_F(FarmContent, DamagedSavedFarmsReadAsNothing) {
    ComponentEntity* field = Build("farm/Field.rsc", 4, 4, 3, 2);
    field->GetComponent<CropFieldComponent>()->SetCrop(Template("farm/Crop.rsc"));
    ComponentEntity* orchard = Build("farm/Orchard.rsc", 12, 4, 4, 4);
    orchard->GetComponent<OrchardComponent>()->SetTreeKind(Template("farm/FruitTree.rsc"));
    ComponentEntity* pasture = Build("farm/Pasture.rsc", 20, 20, 6, 6);
    pasture->GetComponent<PastureComponent>()->SetAnimalKind(Template("farm/Sheep.rsc"));
    holdTemperature = true;
    session.temperature = 60.0f;
    calendar.SetTime(System::Time::FromSeconds(300.0));
    Pass(0.1);
    ASSERT_EQ(field->GetComponent<CropFieldComponent>()->GetTileCount(), 6);
    ASSERT_EQ(orchard->GetComponent<OrchardComponent>()->GetSlotCount(), 4);
    for (ComponentEntity* e : {field, orchard, pasture}) {
        const std::vector<uint8> bytes = SaveAlone(e);
        for (size_t keep : {size_t(8), bytes.size() / 3, bytes.size() / 2, bytes.size() - 4, bytes.size() - 1}) {
            const std::vector<uint8> cut(bytes.begin(), bytes.begin() + long(keep));
            EXPECT_EQ(ReadBack(cut), nullptr) << e->GetTemplate()->GetPath().str() << " cut to " << keep;
        }
        EXPECT_NE(ReadBack(bytes), nullptr);
    }
}

}  // namespace
