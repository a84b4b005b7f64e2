// Natural resources: where they stand, what their removal leaves, and how the running game's
// removal chain reaches them.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "NatureTestSupport.h"
#include "game/citizen/CitizenComponent.h"
#include "game/citizen/actions/ActionWorld.h"
#include "game/data/Profession.h"
#include "game/economy/AutoPickupComponent.h"
#include "game/economy/GrowthComponent.h"
#include "game/economy/NaturalResourceDescription.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/town/MapComponent.h"
#include "game/work/WorkCalls.h"
#include "game/work/WorkComponent.h"

namespace {

// Places trees and rocks on a small map, harvests them directly, by depletion or through the calls
// that jobs use, and looks at what is left on the cell. Harvesting marks the object dead and may
// put a pile on the same cell, so most checks read the cell again through PileAt or Ground. Tests
// that loop over one cell remove the pile and call Settle before the next object goes there. The
// later tests cover placement, planting, saved blocks and faulty descriptions.
class NaturalResources : public NatureTest::Land {
protected:
    void SetUp() override {
        Land::SetUp();
        // Sixteen cells a side make 256 cells, so valid indices run from 0 to 255; the placement
        // test relies on this for its out-of-range cells.
        MakeLand(16);
    }
    NaturalResourceComponent* Resource(ComponentEntity* e) { return e->GetComponent<NaturalResourceComponent>(); }
    // The pile lying on the cell, or null.
    RawMaterialComponent* PileAt(int32 column, int32 row) {
        ComponentEntity* e = Ground(column, row);
        // A dead entity still found on the cell counts as no pile, and so does a live one without
        // the raw material component, so null does not prove that the cell is empty.
        return e && !e->IsDead() ? e->GetComponent<RawMaterialComponent>() : nullptr;
    }
};

// The expected piles follow from 10 units at full growth, with growth held between 0 and 1, half
// as much again for an educated harvest, and the fraction dropped. Growth 0.5 with education gives
// 10 * 0.5 * 1.5 = 7.5, so 7; growth 0.05 gives 0.5, so no pile at all; growth 2.5 gives the same
// 10 as 1.0.
TEST_F(NaturalResources, HarvestScalesTheYieldByGrowthAndAlwaysRemovesTheObject) {
    const struct {
        float growth;
        bool educated;
        bool hasProduct;
        int32 pile;   // 0: none
    } cases[] = {
        {1.0f, false, true, 10}, {0.3f, false, true, 3},   {0.05f, false, true, 0}, {2.5f, false, true, 10},
        {1.0f, true, true, 15},  {0.5f, true, true, 7},    {1.0f, false, false, 0}, {-0.5f, false, true, 0},
    };
    // Taken as a baseline, so the final check measures only what these cases add: 10 + 3 + 10 + 15
    // + 7 = 45.
    const int32 produced = registry->GetProduced(0);
    int32 expectedProduced = produced;
    for (const auto& c : cases) {
        ComponentEntity* tree = Put("nature/Sapling.rsc", 5, 5);
        Resource(tree)->SetGrowth(c.growth);
        Resource(tree)->SetEducatedHarvest(c.educated);
        Resource(tree)->SetHasProduct(c.hasProduct);
        Resource(tree)->Harvest(nullptr, true);
        EXPECT_TRUE(tree->IsDead()) << c.growth;
        RawMaterialComponent* pile = PileAt(5, 5);
        EXPECT_EQ(pile ? pile->GetQuantity() : 0, c.pile) << c.growth << " educated " << c.educated;
        expectedProduced += c.pile;
        // The next case reuses cell 5,5, and a pile left there could be mistaken for its yield.
        if (pile) manager->Remove(pile->GetOwner());
        Settle();
    }
    EXPECT_EQ(registry->GetProduced(0), expectedProduced) << "every pile counted for the town's wood";
}

// Both conditions are needed: a counted harvest without a harvester lists nothing, nor does an
// uncounted one by the hut. The pile itself appears in all three cases, so only the pickup list
// tells them apart.
TEST_F(NaturalResources, OnlyACountedHarvestWithAHarvesterFeedsItsAutoPickup) {
    ComponentDescription* hutTemplate = Template("nature/Lodge.rsc");
    ASSERT_NE(hutTemplate, nullptr);
    auto* hut = new ComponentEntity(hutTemplate);
    manager->Add(hut, EntityLimits::NoGroup);
    auto* pickup = hut->GetComponent<AutoPickupComponent>();
    ASSERT_NE(pickup, nullptr);
    ASSERT_TRUE(pickup->IsEnabled());
    const struct {
        ComponentEntity* harvester;
        bool counted;
        int32 listed;
    } cases[] = {{nullptr, true, 0}, {hut, false, 0}, {hut, true, 1}};
    for (const auto& c : cases) {
        // Emptied for each case, since the count is compared with that case's own number and an
        // earlier entry would add to it.
        pickup->ClearPickupWork();
        ComponentEntity* tree = Put("nature/Sapling.rsc", 3, 3);
        Resource(tree)->SetGrowth(1.0f);
        Resource(tree)->Harvest(c.harvester, c.counted);
        ASSERT_NE(PileAt(3, 3), nullptr);
        EXPECT_EQ(pickup->GetPickupWorkCount(), c.listed);
        // The list holds job ids, so the entry is matched against the id of the pile's work
        // component and not against the pile entity.
        if (c.listed) { EXPECT_EQ(pickup->GetPickupWork(0), PileAt(3, 3)->GetOwner()->GetComponent<WorkComponent>()->GetJobId()); }
        manager->Remove(PileAt(3, 3)->GetOwner());
        Settle();
    }
}

TEST_F(NaturalResources, DepletedObjectFallsThenTurnsIntoItsPileAndAStandingOneStays) {
    // Without a fall animation the pile comes in the same step.
    ComponentEntity* tree = Put("nature/Sapling.rsc", 2, 2);
    Resource(tree)->SetGrowth(1.0f);
    Resource(tree)->MarkDepleted();
    EXPECT_TRUE(tree->IsDead());
    ASSERT_NE(PileAt(2, 2), nullptr);
    EXPECT_EQ(PileAt(2, 2)->GetQuantity(), 10);

    // A standing object without a fall animation does not fall.
    ComponentEntity* other = Put("nature/Sapling.rsc", 4, 4);
    Resource(other)->StartFalling(NatureLimits::FallAnimation);
    EXPECT_FALSE(other->IsDead());

    // With one, it waits for the animation (none plays here) and harvests on its next step.
    ComponentEntity* rock = Put("nature/Rock.rsc", 6, 6);
    Resource(rock)->MarkDepleted();
    EXPECT_FALSE(rock->IsDead());
    // The update hook is what lets the rock finish on a later step; without it the manager's
    // update below would not bring the harvest about.
    EXPECT_TRUE(Resource(rock)->GetFlags() & EntityLimits::HookUpdate);
    // The rock may be deleted during this update, so its pointer is not used afterwards and only
    // the cell is examined.
    manager->Update(System::Time::FromSeconds(1.0 / 60));
    EXPECT_NE(PileAt(6, 6), nullptr) << "the rock harvested itself (and is gone)";

    // A second harvest of an object already gone leaves no second pile.
    ComponentEntity* twice = Put("nature/Sapling.rsc", 9, 2);
    Resource(twice)->SetGrowth(1.0f);
    Resource(twice)->Harvest(nullptr, true);
    ComponentEntity* pile = Ground(9, 2);
    // The pointer is still usable because no update has run since the first harvest; the object is
    // dead but not yet deleted. Settling before this line would make the call invalid.
    Resource(twice)->Harvest(nullptr, true);
    EXPECT_EQ(Ground(9, 2), pile);
    // The three are the piles at 2,2, at 6,6 and at 9,2. The sapling at 4,4 is still standing and
    // adds none, and a second pile from the repeated harvest would make four.
    EXPECT_EQ(CountLive(Template("nature/Wood.rsc")), 3);

    // A dead plant falls and leaves nothing.
    ComponentEntity* dead = Put("nature/Sapling.rsc", 8, 8);
    Resource(dead)->SetHasProduct(false);
    Resource(dead)->MarkDepleted();
    EXPECT_TRUE(dead->IsDead());
    EXPECT_EQ(Ground(8, 8), nullptr);
}

TEST_F(NaturalResources, PlaceAtCellPutsTheObjectOnItsCellWithThreeDraws) {
    ComponentEntity* tree = Put("nature/Sapling.rsc", 7, 9);
    EXPECT_EQ(Ground(7, 9), tree);
    EXPECT_EQ(Resource(tree)->GetCell(), Cell(7, 9));
    int32 x, y, w, h, rotation;
    tree->GetComponent<MapComponent>()->GetRectAndRotation(x, y, w, h, rotation);
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ((std::array<int32, 5>{x, y, w, h, rotation}), (std::array<int32, 5>{7, 9, 1, 1, 0}));
    // Jitter 0.25 keeps the model within a quarter cell of the centre.
    const Math::Vector3 p = tree->GetComponent<ModelComponent>()->transform.GetTranslation();
    // On a map of 16 cells the centre of cell i lies at i - 7.5, so column 7 is centred at -0.5
    // and x may run from -0.75 to -0.25. Row 9 is centred at 1.5.
    EXPECT_LE(std::fabs(p.x - (7 - 7.5f)), 0.25f);
    EXPECT_LE(std::fabs(p.y - (9 - 7.5f)), 0.25f);

    // The draws: y jitter, x jitter, yaw; the growth's SetGrowth and the look draw nothing here.
    System::Random expected = random;
    // Declarators are initialized from left to right, so the draws happen in the order y, x, yaw.
    // The first two values go unused but must be drawn to reach the yaw.
    const float dy = expected.RandFloatTol(), dx = expected.RandFloatTol(), yaw = expected.RandFloatTol() * 180.0f;
    auto* e = new ComponentEntity(Template("nature/Rock.rsc"));
    ASSERT_TRUE(Resource(e)->PlaceAtCell(Cell(1, 1)));
    EXPECT_FLOAT_EQ(e->GetComponent<ModelComponent>()->yaw, yaw);
    // Equal next numbers show that placement made exactly three draws; one more or one fewer would
    // leave the generators out of step.
    EXPECT_EQ(random.Rand(), expected.Rand());
    (void)dx, (void)dy;
    // One below the first cell and one past the last, 256, are both refused.
    EXPECT_FALSE(Resource(e)->PlaceAtCell(-1));
    EXPECT_FALSE(Resource(e)->PlaceAtCell(16 * 16));
    // This entity was never added to the manager, so the test still owns it and deletes it itself.
    delete e;
}

// The rock yields only to a worker of its trade; the general profession and no profession at all
// get nothing, yet the rock is removed in each case. The same worker is reused with its profession
// switched before each harvest.
TEST_F(NaturalResources, RemovalChainGivesTheYieldOnlyToTheRightTrade) {
    const Profession* trade = Load<Profession>("nature/Trade.rsc");
    ASSERT_NE(trade, nullptr) << Errors();
    const Profession* general = Load<Profession>("citizen/Profession.rsc:laborer");
    services.general = general;
    ComponentDescription* citizenTemplate = Template("citizen/Citizen.rsc");
    ASSERT_NE(citizenTemplate, nullptr);
    auto* body = new ComponentEntity(citizenTemplate);
    manager->Add(body, EntityLimits::NoGroup);
    CitizenComponent* worker = body->GetComponent<CitizenComponent>();
    ASSERT_NE(worker, nullptr);
    JobNeighbours calls;

    const struct {
        const Profession* profession;
        bool yields;
    } cases[] = {{trade, true}, {general, false}, {nullptr, false}};
    for (const auto& c : cases) {
        worker->profession = c.profession;
        ComponentEntity* rock = Put("nature/Rock.rsc", 10, 10);
        NaturalResourceInfo info;
        ASSERT_TRUE(calls.GetResourceInfo(*rock, info));
        EXPECT_EQ(info.resourceType, 1);
        EXPECT_FLOAT_EQ(info.workTime, 8.0f);
        EXPECT_TRUE(info.hasFellingAnimation);
        EXPECT_FLOAT_EQ(info.fellingTime, 2.5f);
        calls.SetResourceClaim(*rock, true);
        // The claim made through the job calls ends up as the resource's own targeted flag, the
        // one that saving keeps and GoodsCalls reports as claimed.
        EXPECT_TRUE(Resource(rock)->IsTargeted());
        calls.HarvestResource(*rock, worker, false);
        EXPECT_TRUE(rock->IsDead());
        EXPECT_EQ(PileAt(10, 10) != nullptr, c.yields);
        if (PileAt(10, 10)) manager->Remove(Ground(10, 10));
        Settle();
    }
    // A tree names no trade: anybody receives its yield.
    worker->profession = general;
    ComponentEntity* tree = Put("nature/Sapling.rsc", 11, 11);
    Resource(tree)->SetGrowth(1.0f);
    calls.HarvestResource(*tree, worker, false);
    EXPECT_NE(PileAt(11, 11), nullptr);

    // Planting: a new plant at growth 0 on the cell.
    ComponentEntity* planted = calls.PlantResource(Template("nature/Sapling.rsc"), Cell(12, 12));
    ASSERT_NE(planted, nullptr);
    EXPECT_EQ(Ground(12, 12), planted);
    EXPECT_FLOAT_EQ(Resource(planted)->GetGrowth(), 0.0f);
    EXPECT_EQ(calls.PlantResource(Template("nature/Wood.rsc"), Cell(13, 13)), nullptr) << "goods are no plant";
}

TEST_F(NaturalResources, PlantsAndRocksAreKnownToJobsByTheirGoods) {
    GoodsCalls goods;
    ComponentEntity* tree = Put("nature/Sapling.rsc", 1, 1);
    EXPECT_TRUE(goods.IsNaturalResource(tree));
    EXPECT_FALSE(goods.IsClaimed(tree));
    Resource(tree)->SetTargeted(true);
    EXPECT_TRUE(goods.IsClaimed(tree));
    EXPECT_EQ(goods.GetProductFlags(tree), 0x400);
    // Losing the product clears the goods flags only; the claim set above is a separate state.
    Resource(tree)->SetHasProduct(false);
    EXPECT_EQ(goods.GetProductFlags(tree), 0);
    // Kept out of the manager, so it is deleted by hand below.
    auto* pile = new ComponentEntity(Template("nature/Wood.rsc"));
    EXPECT_FALSE(goods.IsNaturalResource(pile));
    delete pile;
}

TEST_F(NaturalResources, SavedBlocksReadBackByteForByte) {
    ComponentEntity* tree = Put("nature/Sapling.rsc", 3, 4);
    // 0.625 is 5/8, which a float holds exactly.
    Resource(tree)->SetGrowth(0.625f);
    Resource(tree)->SetEducatedHarvest(true);
    Resource(tree)->SetHasProduct(false);
    Resource(tree)->SetTargeted(true);
    const std::vector<uint8> bytes = SaveAlone(tree);
    ComponentEntity* copy = ReadBack(bytes);
    ASSERT_NE(copy, nullptr);
    NaturalResourceComponent* nr = Resource(copy);
    ASSERT_NE(nr, nullptr);
    EXPECT_FLOAT_EQ(nr->GetGrowth(), 0.625f);
    EXPECT_TRUE(nr->IsEducatedHarvest());
    EXPECT_FALSE(nr->HasProduct());
    EXPECT_TRUE(nr->IsTargeted());
    // Saving the copy again also compares fields that the checks above do not read, such as any
    // the other components write.
    EXPECT_EQ(SaveAlone(copy), bytes);
}

TEST_F(NaturalResources, DamagedSavedPlantsReadAsNothing) {
    ComponentEntity* tree = Put("nature/Sapling.rsc", 3, 4);
    GrowthComponent* growth = tree->GetComponent<GrowthComponent>();
    growth->SetGrowth(0.4f);
    const std::vector<uint8> bytes = SaveAlone(tree);
    // The cuts run from the first few bytes to a single missing byte at the end, so a reader that
    // accepts a nearly complete block fails here too.
    for (size_t keep : {size_t(8), bytes.size() / 3, bytes.size() / 2, bytes.size() - 4, bytes.size() - 1}) {
        const std::vector<uint8> cut(bytes.begin(), bytes.begin() + long(keep));
        EXPECT_EQ(ReadBack(cut), nullptr) << "cut to " << keep << " of " << bytes.size();
    }
    // The uncut block still loads, which shows that the refusals above come from the missing bytes
    // and not from the block itself.
    EXPECT_NE(ReadBack(bytes), nullptr);
}

TEST_F(NaturalResources, BadDescriptionsNameTheFileAndField) {
    const struct {
        const char* path;
        const char* field;
    } cases[] = {
        {"nature/bad/SeedsWithoutPeriod.rsc", "seedingMonths"}, {"nature/bad/NoGrowthTime.rsc", "growthMonths"},
        {"nature/bad/NoRipeningTime.rsc", "ripeningMonths"},    {"nature/bad/NoVariantOdds.rsc", "variantRandomness"},
        {"nature/bad/WideJitter.rsc", "jitter"},
    };
    // The message must contain both the path and the field, so an error that names just one of
    // them fails the case.
    for (const auto& c : cases) {
        const std::string error = TestResources::LoadError(c.path);
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }
}

}  // namespace
