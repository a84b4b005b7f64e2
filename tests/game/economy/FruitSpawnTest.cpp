// Fruit on grown trees through the year, and hosts spawning plants around themselves.
#include <gtest/gtest.h>

#include "NatureTestSupport.h"
#include "game/economy/FruitComponent.h"
#include "game/economy/GrowthComponent.h"
#include "game/economy/SpawnComponent.h"

namespace {

System::Time Seconds(double s) { return System::Time::FromSeconds(s); }

// One fruit tree on a small land. The tests set growth, month and temperature directly and call
// SlowUpdate themselves, so each passes exactly the time it names.
class Fruit : public NatureTest::Land {
protected:
    void SetUp() override {
        Land::SetUp();
        MakeLand(16);
        tree = Put("nature/FruitTree.rsc", 5, 5);
        fruit = tree->GetComponent<FruitComponent>();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use fruit
        // without checking it.
        ASSERT_NE(fruit, nullptr);
    }
    // Months last 300 s, and the extra 10 s keep clear of the border: month 3 is 910 s. The time
    // always lies in the first year, so going from month 11 to 0 sets the calendar back instead of
    // on.
    void SetMonth(int32 month) { calendar.SetTime(Seconds(month * 300.0 + 10.0)); }
    ComponentEntity* tree = nullptr;
    FruitComponent* fruit = nullptr;
};

// Growth 0.9 is not enough however long the update. At 1.0, 150 s give half a ripeness, so a full
// one takes 300 s; AdvanceBy adds its share directly, and the huge last step must stop at 1.
TEST_F(Fruit, RipensOnlyOnAGrownTreeAndStopsAtOne) {
    tree->GetComponent<NaturalResourceComponent>()->SetGrowth(0.9f);
    fruit->SlowUpdate(Seconds(3000));
    EXPECT_FLOAT_EQ(fruit->GetRipeness(), 0.0f) << "a young tree bears nothing";
    tree->GetComponent<NaturalResourceComponent>()->SetGrowth(1.0f);
    fruit->SlowUpdate(Seconds(150));
    EXPECT_NEAR(fruit->GetRipeness(), 0.5f, 1e-5f);
    fruit->AdvanceBy(0.25f);
    EXPECT_NEAR(fruit->GetRipeness(), 0.75f, 1e-5f);
    fruit->SlowUpdate(Seconds(100000));
    EXPECT_FLOAT_EQ(fruit->GetRipeness(), 1.0f);
    EXPECT_EQ(fruit->GetFruit(), Template("nature/Wood.rsc"));
}

TEST_F(Fruit, FrostRotsTheFruitBackToNothing) {
    tree->GetComponent<NaturalResourceComponent>()->SetGrowth(1.0f);
    fruit->SetRipeness(0.2f);
    session.temperature = 10.0f;
    fruit->SlowUpdate(Seconds(30));
    EXPECT_FLOAT_EQ(fruit->GetRipeness(), 0.0f);
    // A second frosty update on bare branches shows that ripeness does not sink below 0.
    fruit->SlowUpdate(Seconds(30));
    EXPECT_FLOAT_EQ(fruit->GetRipeness(), 0.0f);
}

// The mark depends on the month of the update. A tree picked in month 8 keeps it through 11 and
// loses it in 0; one picked in month 3 loses it at the next update, still in month 3; one picked
// in 11 keeps it in month 7. Where between 3 and 7 the change lies is not tested.
TEST_F(Fruit, APickedTreeRestsUntilTheYearTurns) {
    tree->GetComponent<NaturalResourceComponent>()->SetGrowth(1.0f);
    const struct {
        int32 pickedIn;
        std::vector<int32> months;   // the months that follow, each with one update
        std::vector<bool> picked;    // the mark after each
    } cases[] = {
        {8, {8, 9, 11, 0, 1}, {true, true, true, false, false}},
        {3, {3}, {false}},
        {11, {11, 7}, {true, true}},
    };
    for (const auto& c : cases) {
        SetMonth(c.pickedIn);
        fruit->SetRipeness(1.0f);
        fruit->Pick();
        EXPECT_FLOAT_EQ(fruit->GetRipeness(), 0.0f);
        for (size_t i = 0; i < c.months.size(); ++i) {
            SetMonth(c.months[i]);
            fruit->SlowUpdate(Seconds(30));
            EXPECT_EQ(fruit->IsHarvested(), c.picked[i]) << "picked in " << c.pickedIn << ", month " << c.months[i];
            // Also fixes the order within an update: in the step that clears the mark the tree
            // must already ripen, by 30 / 300 = 0.1, so the mark has to be cleared before ripening
            // is worked out.
            EXPECT_EQ(fruit->GetRipeness() > 0.0f, !c.picked[i]) << "a resting tree does not ripen";
        }
        // The cases share one tree, so a mark left from this one would carry over into the next.
        fruit->SetHarvested(false);
    }
}

TEST_F(Fruit, SavedBlockReadsBack) {
    fruit->SetRipeness(0.375f);
    fruit->Pick();
    // Pick sets the mark but empties the ripeness, so a new value is set afterwards. Both fields
    // then differ from those of a fresh tree, and 0.125 is exact in binary.
    fruit->SetRipeness(0.125f);
    const std::vector<uint8> bytes = SaveAlone(tree);
    ComponentEntity* copy = ReadBack(bytes);
    ASSERT_NE(copy, nullptr);
    auto* f = copy->GetComponent<FruitComponent>();
    EXPECT_FLOAT_EQ(f->GetRipeness(), 0.125f);
    EXPECT_TRUE(f->IsHarvested());
    // The link must lead to the copy's own component, not to that of the tree that was saved.
    EXPECT_EQ(f->GetNaturalResource(), copy->GetComponent<NaturalResourceComponent>());
    EXPECT_EQ(SaveAlone(copy), bytes);
}

// One host in the middle of the land, far enough from the edges that the whole area around it is
// ground. The tests read the spawn timers and count the shrubs that appear.
class Spawning : public NatureTest::Land {
protected:
    void SetUp() override {
        Land::SetUp();
        MakeLand(32);
        host = Put("nature/Host.rsc", 16, 16);
        spawn = host->GetComponent<SpawnComponent>();
        ASSERT_NE(spawn, nullptr);
        shrub = Template("nature/Shrub.rsc");
    }
    void SetHostGrowth(float g) { host->GetComponent<NaturalResourceComponent>()->SetGrowth(g); }
    // Shrubs around the host, all within the spawned kind's radius.
    int32 Shrubs() {
        int32 n = 0;
        // Columns and rows 14 to 18 are the square within 2 cells of the host at (16, 16).
        // CountLive looks at the whole world, so a shrub outside the square makes the two counts
        // differ.
        for (int32 r = 14; r <= 18; ++r)
            for (int32 c = 14; c <= 18; ++c)
                if (ComponentEntity* e = Ground(c, r); e && !e->IsDead() && e->GetTemplate() == shrub) ++n;
        EXPECT_EQ(n, CountLive(shrub)) << "none spawned farther out";
        return n;
    }
    ComponentEntity* host = nullptr;
    SpawnComponent* spawn = nullptr;
    ComponentDescription* shrub = nullptr;
};

TEST_F(Spawning, AHostOutsideItsBandSpawnsNothingAndKeepsItsTimers) {
    ASSERT_EQ(spawn->GetTimers().size(), 1u);
    SetHostGrowth(1.5f);
    // Growth 1.5 lies inside the band, so the timer runs to 250 s, short of the 600 s an attempt
    // needs. Growths 0.5 and 3.5 lie outside, and there it must neither run on nor fall back to
    // zero.
    spawn->SlowUpdate(Seconds(250));
    for (float growth : {0.5f, 3.5f}) {
        SetHostGrowth(growth);
        spawn->SlowUpdate(Seconds(10000));
        EXPECT_EQ(spawn->GetTimers()[0], Seconds(250)) << growth;
        spawn->PopulateInitial();
    }
    EXPECT_EQ(Shrubs(), 0);
}

TEST_F(Spawning, OneAttemptPerGrowthTimeOfTheSpawnedKindNeverOnTheHost) {
    // Where a shrub lands is left to chance, so several seeds are tried. Each makes a new land,
    // and host and spawn are set again to match it.
    for (uint64 seed = 1; seed <= 6; ++seed) {
        MakeLand(32, seed);
        host = Put("nature/Host.rsc", 16, 16);
        spawn = host->GetComponent<SpawnComponent>();
        SetHostGrowth(2.0f);
        spawn->SlowUpdate(Seconds(1300));
        // 1300 = 2 * 600 + 100: the time left after the attempts stays in the timer and is not
        // lost.
        EXPECT_EQ(spawn->GetTimers()[0], Seconds(100)) << "two attempts of 600 s, seed " << seed;
        EXPECT_EQ(Ground(16, 16), host) << "the host keeps its cell";
        // Only an upper limit, as an attempt need not leave a shrub of its own.
        EXPECT_LE(Shrubs(), 2);
        for (int32 cell = 0; cell < world->map->GetCellCount(); ++cell)
            if (ComponentEntity* e = world->map->GetGroundEntity(cell); e && e->GetTemplate() == shrub) {
                // Plants spawned by an update start at growth 0, even when the attempt fell due
                // long before the end of that update. PopulateInitial, by contrast, gives them a
                // random growth.
                EXPECT_FLOAT_EQ(e->GetComponent<NaturalResourceComponent>()->GetGrowth(), 0.0f);
            }
    }
}

TEST_F(Spawning, MapGenerationFillsTheSurroundingsByTheHostsAge) {
    SetHostGrowth(2.5f);
    spawn->PopulateInitial();
    // Three attempts (2.5 / age limit 1.0, plus one); two may land on one cell.
    const int32 n = Shrubs();
    EXPECT_GE(n, 0);
    EXPECT_LE(n, 3);
    EXPECT_EQ(Ground(16, 16), host);
    for (int32 cell = 0; cell < world->map->GetCellCount(); ++cell)
        if (ComponentEntity* e = world->map->GetGroundEntity(cell); e && e->GetTemplate() == shrub) {
            const float g = e->GetComponent<NaturalResourceComponent>()->GetGrowth();
            EXPECT_GE(g, 0.0f);
            EXPECT_LE(g, 1.0f) << "a random point of its life";
        }
    // In a scripted game even entry 0, which exists, spawns nothing.
    session.flags = NatureLimits::ScriptedGameFlag;
    EXPECT_EQ(spawn->SpawnOne(0, false), nullptr);
    EXPECT_EQ(spawn->SpawnOne(5, false), nullptr) << "no such entry";
}

TEST_F(Spawning, SavedTimersReadBack) {
    // Growth 1.0 has to count as inside the band, since the timer runs only there.
    SetHostGrowth(1.0f);
    session.flags = NatureLimits::ScriptedGameFlag;
    // Below the 600 s of an attempt, so the whole time stays in the timer. The half second would
    // be lost if timers were saved in whole seconds.
    spawn->SlowUpdate(Seconds(432.5));
    const std::vector<uint8> bytes = SaveAlone(host);
    ComponentEntity* copy = ReadBack(bytes);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->GetComponent<SpawnComponent>()->GetTimers().size(), 1u);
    // Both subtractions take away nothing, so the expected timer is 432.5 s.
    EXPECT_EQ(copy->GetComponent<SpawnComponent>()->GetTimers()[0], Seconds(432.5 - 300.0 * 0) - Seconds(0));
    EXPECT_EQ(SaveAlone(copy), bytes);
}

}  // namespace
