// The producers of markets, workshops and herbalist huts as their templates make them, the
// workshop's recipe choice and output limit, their saved blocks, and the pickup a pile offers.
#include <gtest/gtest.h>

#include <vector>

#include "EconomyTestSupport.h"
#include "game/economy/ConsumeProduceComponent.h"
#include "game/economy/ConsumeProduceDescription.h"
#include "game/economy/HerbalistComponent.h"
#include "game/economy/HerbalistDescription.h"
#include "game/economy/MarketComponent.h"
#include "game/economy/MarketDescription.h"
#include "game/economy/RawMaterialComponent.h"
#include "game/town/ContentReport.h"
#include "game/work/Pickup.h"
#include "game/work/WorkComponent.h"
#include "game/work/WorkManager.h"
#include "game/work/WorkServices.h"
#include "io/MemoryStream.h"
#include "io/Serializer.h"

using EconomyTest::Town;

namespace {

// Each test runs in a town of 16 with its own job manager and services. The services hold pointers
// to fixture members and are published as the current ones, so code under test reaches the same
// manager, map and generator that the test inspects.
class Producers : public EconomyTest::Town {
protected:
    // The town is made first because the services take the addresses of its map and registry; only
    // once they are filled in are they made current.
    void SetUp() override {
        Town::SetUp();
        MakeTown(16);
        work.work = &manager;
        work.map = world->map.get();
        work.registry = registry.get();
        work.random = &random;
        WorkServices::SetCurrent(&work);
    }
    // The town is torn down while the services are still current. The pointer is then cleared, as
    // it would otherwise outlive the fixture member it refers to.
    void TearDown() override {
        Town::TearDown();
        WorkServices::SetCurrent(nullptr);
    }
    // Each call makes a new building, so two calls with one name give separate workshops to save
    // from and load into. A missing component is reported here but still returned, since gtest's
    // ASSERT macros cannot be used in a function that returns a value.
    ConsumeProduceComponent* Workshop(const char* name) {
        auto* c = Make(name)->GetComponent<ConsumeProduceComponent>();
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    WorkManager manager;
    WorkServices work;
};

// Persist serves both directions: an empty stream is written to, while one built from bytes, as in
// LoadBlock, is read.
template <class T>
std::vector<uint8> SaveBlock(T& component) {
    IO::MemoryStream out;
    component.Persist(out);
    return out.GetBytes();
}

template <class T>
bool LoadBlock(T& component, const std::vector<uint8>& bytes) {
    IO::MemoryStream in(bytes);
    component.Persist(in);
    return !in.HasFailed();
}

TEST_F(Producers, TemplatesMakeTheirProducers) {
    auto* market = Make("Market")->GetComponent<MarketComponent>();
    ASSERT_NE(market, nullptr);
    ASSERT_NE(market->GetMarket(), nullptr);
    EXPECT_EQ(market->GetMarket()->shares.size(), 2u);
    EXPECT_EQ(market->GetInitialState(), 2);
    auto* hut = Make("HerbHut")->GetComponent<HerbalistComponent>();
    ASSERT_NE(hut, nullptr);
    ASSERT_NE(hut->GetHerbalist(), nullptr);
    EXPECT_EQ(hut->GetHerbalist()->radius, 5u);
    EXPECT_EQ(hut->GetInitialState(), 2);
    EXPECT_NE(Workshop("Bakehouse"), nullptr);
}

TEST_F(Producers, ANewWorkshopWeighsEveryRecipeAlikeAndTakesTheInitialRecipe) {
    ConsumeProduceComponent* bakehouse = Workshop("Bakehouse");
    EXPECT_EQ(bakehouse->GetWeights(), (std::vector<float>{1.0f, 1.0f}));
    EXPECT_EQ(bakehouse->GetSelectedRecipe(), -1) << "the bakehouse leaves it to chance";
    EXPECT_TRUE(bakehouse->IsRandomChoice());
    // This template names recipe 0 itself, so the choice is fixed from the start instead of being
    // left at -1.
    ConsumeProduceComponent* kiln = Workshop("Limited");
    EXPECT_EQ(kiln->GetSelectedRecipe(), 0);
    EXPECT_FALSE(kiln->IsRandomChoice());
}

TEST_F(Producers, RecipeChoiceDrawsOnTheGameGeneratorOnlyForMinusOne) {
    ConsumeProduceComponent* bakehouse = Workshop("Bakehouse");
    // Weights 1 and 1: a draw below one half takes the first recipe.
    for (uint32 seed = 1; seed < 20; ++seed) {
        // The probe shares the seed given to the game generator below, so its first draw predicts
        // the one ChooseRecipe makes. Scaled by the total weight of 2, a draw of 0.3 gives 0.6 and
        // recipe 0, while 0.7 gives 1.4 and recipe 1.
        System::Random probe(seed);
        const int32 expected = probe.RandFloat() * 2.0f < 1.0f ? 0 : 1;
        // The new state is assigned into the existing object, so the pointer held by the services
        // stays valid.
        random = System::Random(seed);
        EXPECT_EQ(bakehouse->ChooseRecipe(), expected) << seed;
    }
    struct Case {
        int32 selected;
        int32 chosen;
    };
    // Fixed choices stand; below -1 means the first; a choice past the recipes (the template lost
    // recipes since the game was saved) falls back to the first rather than past the list.
    for (Case c : {Case{1, 1}, Case{0, 0}, Case{-2, 0}, Case{-9, 0}, Case{2, 0}, Case{40, 0}}) {
        bakehouse->SetSelectedRecipe(c.selected);
        // The copy marks where the generator stood before the choice. Had ChooseRecipe drawn a
        // number, the live generator would be a step ahead and its next value would come from
        // further along the sequence.
        const System::Random before = random;
        EXPECT_EQ(bakehouse->ChooseRecipe(), c.chosen) << c.selected;
        EXPECT_EQ(random.Rand(1000), System::Random(before).Rand(1000)) << "no draw for " << c.selected;
    }
}

TEST_F(Producers, OutputLimitCountsProductionsForTheBuildingsLife) {
    ConsumeProduceComponent* bakehouse = Workshop("Bakehouse");  // 12 productions
    // The limit is exclusive: after 11 productions one more is allowed, and the twelfth reaches
    // the limit and closes it.
    for (int32 i = 0; i < 11; ++i) bakehouse->AddProduced();
    EXPECT_TRUE(bakehouse->BelowLimit());
    bakehouse->AddProduced();
    EXPECT_FALSE(bakehouse->BelowLimit());
    EXPECT_FALSE(Workshop("Limited")->BelowLimit()) << "a limit of 0 stops it before the first";
}

TEST_F(Producers, WorkshopBlockKeepsChoiceWeightsAndCount) {
    ConsumeProduceComponent* bakehouse = Workshop("Bakehouse");
    // Choice, count and halt are all moved away from what a new bakehouse has, so a field lost in
    // saving shows up after loading.
    bakehouse->SetSelectedRecipe(1);
    for (int32 i = 0; i < 5; ++i) bakehouse->AddProduced();
    bakehouse->Halt();
    const std::vector<uint8> bytes = SaveBlock(*bakehouse);

    ConsumeProduceComponent* back = Workshop("Bakehouse");
    ASSERT_TRUE(LoadBlock(*back, bytes));
    EXPECT_EQ(back->GetSelectedRecipe(), 1);
    EXPECT_EQ(back->GetProducedCount(), 5);
    EXPECT_EQ(back->GetWeights(), bakehouse->GetWeights());
    EXPECT_TRUE(back->IsHalted());

    // A damaged block changes nothing.
    ConsumeProduceComponent* fresh = Workshop("Bakehouse");
    // Without its last three bytes the block ends too early. The choice and count must still be
    // the new building's -1 and 0, not the saved 1 and 5, so values read before the failure may
    // not be left in the component.
    const std::vector<uint8> cut(bytes.begin(), bytes.end() - 3);
    EXPECT_FALSE(LoadBlock(*fresh, cut));
    EXPECT_EQ(fresh->GetSelectedRecipe(), -1);
    EXPECT_EQ(fresh->GetProducedCount(), 0);
}

// The producer part of a workshop, then a workshop block of the given version written by hand.
std::vector<uint8> CraftedWorkshopBlock(ConsumeProduceComponent& producerPart, int32 version, int32 selected,
                                        std::vector<float> weights, int32 produced) {
    IO::MemoryStream out;
    // The qualified call writes just the producer's share and bypasses the workshop's own Persist,
    // so the handwritten fields can follow it under any version.
    producerPart.ResourceProduceComponent::Persist(out);
    {
        // The inner scope ends the serializer before the bytes are taken. Choice, weights and
        // count must be written in the order in which the workshop reads them.
        IO::Serializer s(out, version);
        s.Serialize(selected);
        int32 count = int32(weights.size());
        s.BeginArray(count, "weights", 4);
        for (float& w : weights) s.Serialize(w);
        s.EndArray();
        s.Serialize(produced);
    }
    return out.GetBytes();
}

TEST_F(Producers, OldWorkshopBlocksFixTheFirstRecipeAndWeightsFollowTheRecipes) {
    ConsumeProduceComponent* bakehouse = Workshop("Bakehouse");
    ASSERT_TRUE(LoadBlock(*bakehouse, CraftedWorkshopBlock(*bakehouse, 0, -1, {1.0f, 1.0f}, 3)));
    EXPECT_EQ(bakehouse->GetSelectedRecipe(), 0) << "older saves knew no random choice";
    EXPECT_EQ(bakehouse->GetProducedCount(), 3);
    // Only the version differs from the block before, so it alone decides whether -1 becomes
    // recipe 0 or stays a random choice.
    ASSERT_TRUE(LoadBlock(*bakehouse, CraftedWorkshopBlock(*bakehouse, 1, -1, {1.0f, 1.0f}, 3)));
    EXPECT_EQ(bakehouse->GetSelectedRecipe(), -1);
    // Saved with three weights while the template now has two recipes, then with one.
    ASSERT_TRUE(LoadBlock(*bakehouse, CraftedWorkshopBlock(*bakehouse, 1, -1, {0.5f, 2.0f, 9.0f}, 3)));
    // The list is cut to the template's two recipes: 0.5 and 2 keep their places and the surplus 9
    // is dropped.
    EXPECT_EQ(bakehouse->GetWeights(), (std::vector<float>{0.5f, 2.0f}));
    ASSERT_TRUE(LoadBlock(*bakehouse, CraftedWorkshopBlock(*bakehouse, 1, -1, {3.0f}, 3)));
    // The recipe without a saved weight gets 1, the weight of a new workshop. The same building
    // held 2 there from the previous load, so a leftover value would be noticed.
    EXPECT_EQ(bakehouse->GetWeights(), (std::vector<float>{3.0f, 1.0f}));
}

TEST_F(Producers, MarketAndHutBlocksKeepTheProducerState) {
    auto* market = Make("Market")->GetComponent<MarketComponent>();
    market->Halt();
    auto* otherMarket = Make("Market")->GetComponent<MarketComponent>();
    ASSERT_TRUE(LoadBlock(*otherMarket, SaveBlock(*market)));
    EXPECT_TRUE(otherMarket->IsHalted());
    auto* hut = Make("HerbHut")->GetComponent<HerbalistComponent>();
    auto* otherHut = Make("HerbHut")->GetComponent<HerbalistComponent>();
    ASSERT_TRUE(LoadBlock(*otherHut, SaveBlock(*hut)));
    // The hut is still running here, so the halt seen after the next load can only come from the
    // market's block.
    EXPECT_FALSE(otherHut->IsHalted());
    // A market block read as a hut's: the same shape, so it loads.
    ASSERT_TRUE(LoadBlock(*otherHut, SaveBlock(*market)));
    EXPECT_TRUE(otherHut->IsHalted());
}

TEST_F(Producers, APileOffersItsPickupUnderTheKindOfItsGoods) {
    ComponentEntity* pile = Make("LogPile");
    auto* raw = pile->GetComponent<RawMaterialComponent>();
    // The pile gets its cell before it is announced to the world, and it is that announcement
    // which creates the job.
    ASSERT_TRUE(raw->PlaceAt(Cell(5, 6), 0.0f));
    pile->DispatchOnAddToWorld();
    auto* offer = pile->GetComponent<WorkComponent>();
    ASSERT_TRUE(offer->HasWork());
    // The cast yields null if the offered work is of another type, which the check below turns
    // into a failure.
    auto* job = dynamic_cast<Pickup*>(offer->GetWork());
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->GetSite(), pile);
    EXPECT_EQ(job->GetState(), Pickup::Free);
    // Wood is job kind 4 (mask 16).
    EXPECT_EQ(manager.GetKindMap(4).size(), 1u);
    // The other kinds must stay empty, so that the job is not listed under several at once.
    for (int32 kind : {1, 2, 3, 5, 6, 7, 8, 9}) EXPECT_EQ(manager.GetKindMap(kind).size(), 0u) << kind;

    // Offered again (the pile rejoins the world): the earlier job goes, one stays.
    pile->DispatchOnAddToWorld();
    // If the earlier job were not withdrawn, both the total and the list for kind 4 would show 2.
    EXPECT_EQ(manager.GetJobCount(), 1);
    EXPECT_EQ(manager.GetKindMap(4).size(), 1u);
}

TEST_F(Producers, APileWithoutAWorkComponentIsReportedAndOffersNothing) {
    // Reports are shared by the whole test program, so leftovers from other tests would upset the
    // count of one below. The list is cleared again at the end to keep this expected report out of
    // later tests.
    ContentReport::Clear();
    ComponentEntity* pile = Make("Logs");
    // The pile does have its goods component, so the absent job is due to the missing work
    // component alone.
    ASSERT_TRUE(pile->GetComponent<RawMaterialComponent>() != nullptr);
    pile->DispatchOnAddToWorld();
    EXPECT_EQ(manager.GetJobCount(), 0);
    ASSERT_EQ(ContentReport::GetReports().size(), 1u);
    ContentReport::Clear();
}

}  // namespace
