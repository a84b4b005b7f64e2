// Recipes and their choice, the automatic-pickup switch and the yearly tallies.
#include <gtest/gtest.h>

#include "EconomyTestSupport.h"
#include "game/economy/AutoPickupComponent.h"
#include "game/economy/ConsumeProduceDescription.h"
#include "game/economy/TrackerComponent.h"
#include "io/MemoryStream.h"
#include "system/Random.h"

using EconomyTest::Town;

namespace {

// A generator whose RandFloat gives a chosen value: found by drawing from a seed.
float FirstDraw(uint32 seed) {
    // A new generator is built on every call, so the result is exactly what another generator with
    // this seed returns first.
    System::Random r(seed);
    return r.RandFloat();
}

TEST(Recipes, WeightedChoiceTakesTheFirstRunningSumAboveTheDraw) {
    const std::vector<float> weights = {1.0f, 1.0f, 2.0f};
    // Each seed's first draw decides; the expected index follows from the running sums 1, 2, 4.
    for (uint32 seed = 1; seed < 40; ++seed) {
        // The draw is scaled by the total weight of 4. A draw of 0.4 gives 1.6, which is past the
        // sum 1 but below 2, so index 1; a draw of 0.5 gives exactly 2, which is not below 2, so
        // index 2.
        const float target = FirstDraw(seed) * 4.0f;
        const int32 expected = target < 1.0f ? 0 : target < 2.0f ? 1 : 2;
        System::Random r(seed);
        EXPECT_EQ(ChooseRecipeIndex(-1, weights, &r), expected) << seed;
    }
}

TEST(Recipes, FixedChoicesAndTheRuleForOtherNegatives) {
    const std::vector<float> weights = {1.0f, 1.0f};
    System::Random r(7);
    EXPECT_EQ(ChooseRecipeIndex(1, weights, &r), 1);
    EXPECT_EQ(ChooseRecipeIndex(0, weights, &r), 0);
    EXPECT_EQ(ChooseRecipeIndex(-2, weights, &r), 0) << "below -1 means recipe 0";
    EXPECT_EQ(ChooseRecipeIndex(-7, weights, &r), 0);
    // Index 0 comes back even for an empty list, so a caller has to know that a recipe exists
    // before using the result as an index.
    EXPECT_EQ(ChooseRecipeIndex(-1, {}, &r), 0) << "no recipes";
    EXPECT_EQ(ChooseRecipeIndex(-1, {0.0f, 0.0f}, &r), 0) << "nothing to draw";
    // Without a generator the random choice falls back to the first recipe.
    EXPECT_EQ(ChooseRecipeIndex(-1, weights, nullptr), 0);
}

class Production : public EconomyTest::Town {
protected:
    void SetUp() override {
        Town::SetUp();
        MakeTown(16);
    }
};

TEST_F(Production, RecipesReadInputsOutputsAndLimits) {
    auto* mill = Load<ConsumeProduceDescription>("economy/Workshop.rsc:recipes");
    ASSERT_NE(mill, nullptr) << Errors();
    ASSERT_EQ(mill->GetRecipeCount(), 2);
    const Recipe& bread = mill->recipes[0];
    ASSERT_EQ(bread.inputs.size(), 2u);
    // Comparing addresses works because the recipe's reference and the town's lookup lead to the
    // same template object.
    EXPECT_EQ(bread.inputs[0].itemType.Get(), Template("Wheat"));
    EXPECT_EQ(bread.inputs[0].amount, 2);
    EXPECT_EQ(bread.inputs[1].itemType.Get(), Template("Firewood"));
    EXPECT_EQ(bread.output.Get(), Template("Bread"));
    EXPECT_EQ(bread.outputAmount, 3u);
    EXPECT_EQ(bread.nameKey, System::String("bakeBread"));
    EXPECT_EQ(mill->recipes[1].inputs.size(), 1u);
    EXPECT_EQ(mill->stepsPerOutput, 2);
    EXPECT_EQ(mill->outputLimit, 12);
    // The value -1 leaves the choice to the weighted draw, as in ChooseRecipeIndex.
    EXPECT_EQ(mill->initialRecipe, -1);
    EXPECT_FLOAT_EQ(mill->workTime, 6.0f);
}

TEST_F(Production, BadRecipesNameTheFileAndLine) {
    for (const char* path : {"economy/bad/NoSteps.rsc", "economy/bad/NoSuchRecipe.rsc"}) {
        const std::string error = TestResources::LoadError(path);
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
}

TEST(AutoPickup, SwitchingOffForgetsTheJobsAndToggleReturnsTheNewState) {
    AutoPickupComponent pickup;
    pickup.OnCreate();   // no description: on
    pickup.AddPickupWork(11);
    pickup.AddPickupWork(12);
    pickup.AddPickupWork(13);
    // The argument is a position, not a job id: position 1 drops job 12 and moves 13 into its
    // place. Position 5 is past the end and changes nothing.
    pickup.RemovePickupWork(1);
    pickup.RemovePickupWork(5);
    ASSERT_EQ(pickup.GetPickupWorkCount(), 2);
    EXPECT_EQ(pickup.GetPickupWork(1), 13);
    // State 3 stands for on and 1 for off, as the two toggles below show.
    EXPECT_EQ(pickup.GetToggleState(0), 3);
    EXPECT_EQ(pickup.Toggle(0), 1);
    EXPECT_EQ(pickup.GetPickupWorkCount(), 0);
    pickup.AddPickupWork(14);
    EXPECT_EQ(pickup.GetPickupWorkCount(), 0) << "nothing is collected while off";
    EXPECT_EQ(pickup.Toggle(0), 3);
    EXPECT_EQ(pickup.GetPickupWorkCount(), 0) << "the old ids stay forgotten";
}

TEST(AutoPickup, SavedAndLoaded) {
    AutoPickupComponent pickup;
    pickup.AddPickupWork(4);
    pickup.AddPickupWork(9);
    IO::MemoryStream out;
    pickup.Persist(out);
    AutoPickupComponent back;
    // The target is switched off first, so finding it enabled after loading shows that the switch
    // came from the saved block.
    back.Toggle(0);
    IO::MemoryStream in(out.GetBytes());
    back.Persist(in);
    ASSERT_FALSE(in.HasFailed());
    EXPECT_TRUE(back.IsEnabled());
    ASSERT_EQ(back.GetPickupWorkCount(), 2);
    EXPECT_EQ(back.GetPickupWork(1), 9);
}

TEST_F(Production, TalliesOverTwoYearsRollOverAtTheYearEnd) {
    ComponentDescription* bread = Template("Bread");
    ComponentDescription* wheat = Template("Wheat");
    TrackerComponent tracker;
    const System::Time month = CalendarTime::MonthLength;
    // Year 1: 4 bread a month, 2 wheat every other month; year 2: 3 bread a month.
    for (int32 m = 0; m < 24; ++m) {
        // The year is read before the calendar advances, so month 11 still counts towards year 1.
        const bool first = calendar.GetYear() == 1;
        tracker.Add(bread, first ? 4 : 3);
        // Wheat is added in months 0, 2, 4, 6, 8 and 10, which makes 6 x 2 = 12, against 12 x 4 =
        // 48 bread.
        if (first && m % 2 == 0) tracker.Add(wheat, 2);
        if (m == 11) {
            EXPECT_EQ(tracker.GetAmountOf(TrackerComponent::Current, bread), 48);
            EXPECT_EQ(tracker.GetAmountOf(TrackerComponent::Current, wheat), 12);
            EXPECT_EQ(tracker.GetCount(TrackerComponent::Previous), 0);
        }
        calendar.Advance(month);
    }
    EXPECT_EQ(calendar.GetYear(), 3);
    // Nothing was added in year 3 yet: readers see year 2 as current.
    EXPECT_EQ(tracker.GetYear(), 2);
    EXPECT_EQ(tracker.GetAmountOf(TrackerComponent::Current, bread), 36);
    // Only bread is listed for year 2; wheat is not carried over as an entry of zero.
    EXPECT_EQ(tracker.GetCount(TrackerComponent::Current), 1);
    EXPECT_EQ(tracker.GetAmountOf(TrackerComponent::Previous, bread), 48);
    EXPECT_EQ(tracker.GetAmountOf(TrackerComponent::Previous, wheat), 12);
    // This first addition in year 3 triggers the rollover: the 36 of year 2 become the previous
    // tally, replacing the 48, and the current one starts from nothing. A negative amount is kept
    // as it is, hence -1.
    tracker.Add(bread, -1);
    EXPECT_EQ(tracker.GetAmountOf(TrackerComponent::Current, bread), -1);
    EXPECT_EQ(tracker.GetAmountOf(TrackerComponent::Previous, bread), 36);

    IO::MemoryStream out;
    tracker.Persist(out);
    TrackerComponent back;
    IO::MemoryStream in(out.GetBytes());
    back.Persist(in);
    ASSERT_FALSE(in.HasFailed());
    EXPECT_EQ(back.GetYear(), 3);
    // The saved kind is resolved to the very template object the town uses, so the tally can still
    // be looked up by address after loading.
    EXPECT_EQ(back.GetKind(TrackerComponent::Previous, 0), bread);
    EXPECT_EQ(back.GetAmount(TrackerComponent::Previous, 0), 36);
}

TEST(Tracker, FirstAdditionOfANewBuildingRecordsTheYear) {
    TrackerComponent tracker;
    // A new tracker holds -1 until a year is recorded. Moving from there to year 5 just sets the
    // year, since there is no earlier tally to hand down.
    EXPECT_EQ(tracker.GetYear(), -1);
    tracker.RollOverTo(5);
    EXPECT_EQ(tracker.GetYear(), 5);
    EXPECT_EQ(tracker.GetCount(TrackerComponent::Previous), 0);
}

}  // namespace
