// Growth: the temperature response, frost, old age, seeding, the soil and the shown size.
#include <gtest/gtest.h>

#include <bit>

#include "NatureTestSupport.h"
#include "game/economy/GrowthComponent.h"
#include "game/economy/GrowthDescription.h"
#include "game/entity/EntityServices.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/world/MapTypes.h"

namespace {

// Exercises plants on a small land map by placing them with Put, setting their growth and calling
// GrowthComponent directly with chosen spans of time, so no clock has to run. Growth itself is
// kept in NaturalResourceComponent; the grower advances it, and from it derives death, the shown
// size and the seeding. The session's temperature and flags, the random stream and the map's
// fertility bytes come from the base fixture and steer the results, so a test sets them before the
// update they should affect. The last tests compare a saved plant with its copy, and easing by
// frame hooks with easing by owed frames.
class Growth : public NatureTest::Land {
protected:
    void SetUp() override {
        Land::SetUp();
        MakeLand(16);
    }
    static NaturalResourceComponent* Resource(ComponentEntity* e) { return e->GetComponent<NaturalResourceComponent>(); }
    static GrowthComponent* Grower(ComponentEntity* e) { return e->GetComponent<GrowthComponent>(); }
    static System::Time Seconds(double s) { return System::Time::FromSeconds(s); }
    uint8 Soil(int32 column, int32 row) const { return world->map->GetCell(Cell(column, row)).fertility; }
    // Sets the fertility byte through the map's own AdjustFertility. The ASSERT at the end leaves
    // just this helper when it fails, so the calling test still runs on.
    void SetSoil(int32 column, int32 row, uint8 value) {
        // Factor 0 empties the soil; from there a negative factor adds its size.
        world->map->AdjustFertility(Cell(column, row), 0.0f);
        // The extra half keeps float error from dropping the result one below the wanted byte when
        // it is cut to a whole number: 128 is added as 128.5 / 255 and reads back as 128.
        world->map->AdjustFertility(Cell(column, row), -(float(value) + 0.5f) / 255.0f);
        ASSERT_EQ(Soil(column, row), value);
    }
};

// Inside the band the response falls with the square of the distance: 70 around 60 with tolerance
// 20 gives 1 - (10/20)^2 = 0.75, and the band's edge gives 0. Outside it a mild reading such as 39
// or 81 gives 0, while 32 or less gives -10. At 32 the band still decides: 32 is the edge of 40 +-
// 8 and gives 0, but lies outside 50 +- 8 and gives -10. A tolerance of 0 must not divide: it
// yields 0 or -10, even at the best temperature.
TEST_F(Growth, TemperatureResponseAcrossTheBand) {
    const struct {
        float temperature, best, tolerance, response;
    } cases[] = {
        {60, 60, 20, 1.0f},   {70, 60, 20, 0.75f}, {80, 60, 20, 0.0f},  {40, 60, 20, 0.0f},
        {81, 60, 20, 0.0f},   {39, 60, 20, 0.0f},  {32, 40, 8, 0.0f},   {31, 40, 8, -10.0f},
        {32, 50, 8, -10.0f},  {60, 60, 0, 0.0f},   {30, 30, 0, -10.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(GrowthComponent::TemperatureResponse(c.temperature, c.best, c.tolerance), c.response)
            << c.temperature << " around " << c.best << " +- " << c.tolerance;
}

// Hard frost answers with -10, so a growth time of 300 s loses 10/300 of a growth per second, and
// a full growth is gone after 30 s.
TEST_F(Growth, FrostKillsAGrownPlantInATenthOfItsGrowthTime) {
    SetSoil(4, 4, 128);
    ComponentEntity* plant = Put("nature/Frosty.rsc", 4, 4);
    Grower(plant)->SetGrowth(1.0f);
    EXPECT_FLOAT_EQ(Resource(plant)->GetGrowth(), 1.0f) << "no age limit: the fraction of one growth";
    session.temperature = 20.0f;
    // 29 s take 29/30 of the growth and leave about 0.033, just enough to live.
    Grower(plant)->SlowUpdate(Seconds(29));
    EXPECT_FALSE(plant->IsDead());
    EXPECT_NEAR(Resource(plant)->GetGrowth(), 1.0f - 29.0f / 30.0f, 1e-5f);
    // Two more seconds cost 0.067, which carries the growth below zero, and that is what kills.
    Grower(plant)->SlowUpdate(Seconds(2));
    EXPECT_TRUE(plant->IsDead()) << "30 s of hard frost";
    EXPECT_EQ(Ground(4, 4), nullptr) << "a dead plant leaves no pile";
    // A negative factor adds its size to the soil: 128 + 0.1 x 255 = 153.5, cut to 153.
    EXPECT_EQ(Soil(4, 4), 153) << "its soil factor -0.1 lets the soil recover";
    // The cell keeps the template of the plant that died on it; the soil test below relies on this
    // to tell the same kind from another.
    EXPECT_TRUE(world->map->IsOwner(Cell(4, 4), plant->GetTemplate()));

    // A plant a worker is on the way to holds on, even below zero.
    ComponentEntity* targeted = Put("nature/Frosty.rsc", 6, 6);
    // 60 s of frost take 2.0 from this 0.1, far past the point of death, so being targeted is what
    // keeps the plant alive. Its growth still falls and is not held at zero.
    Grower(targeted)->SetGrowth(0.1f);
    Resource(targeted)->SetTargeted(true);
    Grower(targeted)->SlowUpdate(Seconds(60));
    EXPECT_FALSE(targeted->IsDead());
    EXPECT_LT(Resource(targeted)->GetGrowth(), 0.0f);
}

// Both temperatures would be far outside a band, yet 150 s of the 300 s growth time add exactly
// half a growth. The difference is measured from the value before, because the second pass starts
// where the first ended.
TEST_F(Growth, APlantNotHeldByTheWeatherGrowsOneGrowthPerGrowthTime) {
    ComponentEntity* plant = Put("nature/Sapling.rsc", 8, 8);
    Grower(plant)->SetGrowth(0.0f);
    for (float temperature : {-20.0f, 100.0f}) {
        session.temperature = temperature;
        const float before = Resource(plant)->GetGrowth();
        Grower(plant)->SlowUpdate(Seconds(150));
        EXPECT_FLOAT_EQ(Resource(plant)->GetGrowth() - before, 0.5f) << temperature;
    }
}

// First the drawn limits are checked over many plants, then a single plant is taken past its limit
// with one guard against dying at a time.
TEST_F(Growth, OldAgeComesWithinTheToleranceUnlessTargetedOrScripted) {
    // Replaces the 16-cell land of SetUp, which could not hold 40 plants six cells apart. It has
    // to come before the first Put.
    MakeLand(64);
    float lowest = 10, highest = 0;
    for (int32 i = 0; i < 40; ++i) {
        ComponentEntity* plant = Put("nature/Sapling.rsc", 2 + (i % 8) * 6, 2 + (i / 8) * 6);
        lowest = std::min(lowest, Grower(plant)->GetAgeLimit());
        highest = std::max(highest, Grower(plant)->GetAgeLimit());
    }
    EXPECT_GE(lowest, 2.5f);
    EXPECT_LE(highest, 3.5f);
    // Guards against one shared limit, which would pass both range checks above.
    EXPECT_GT(highest - lowest, 0.5f) << "each plant draws its own limit";

    ComponentEntity* plant = Put("nature/Sapling.rsc", 60, 60);
    const float limit = Grower(plant)->GetAgeLimit();
    Grower(plant)->SetGrowth(0.0f);
    // The resource takes growth in plain units, while the grower's SetGrowth takes a fraction of
    // the life. The plant starts 0.01 short of its limit, and the 30 s below add 0.1, so it is
    // past its age from then on.
    Resource(plant)->SetGrowth(limit - 0.01f);
    Resource(plant)->SetTargeted(true);
    Grower(plant)->SlowUpdate(Seconds(30));
    EXPECT_FALSE(plant->IsDead()) << "targeted";
    Resource(plant)->SetTargeted(false);
    // The scripted flag takes over from the targeting just cleared, so this update shows that it
    // is enough by itself. Once the flag is cleared too, the next second ends the plant.
    session.flags = NatureLimits::ScriptedGameFlag;
    Grower(plant)->SlowUpdate(Seconds(1));
    EXPECT_FALSE(plant->IsDead()) << "scripted game";
    session.flags = 0;
    Grower(plant)->SlowUpdate(Seconds(1));
    EXPECT_TRUE(plant->IsDead());
}

// A sapling's limit is at least 2.5, so half its life is a growth of 1.25 or more, and the shown
// scale is capped at 1.
TEST_F(Growth, SetGrowthStartsThePlantAtAFractionOfItsLifeAndShowsIt) {
    ComponentEntity* tree = Put("nature/Sapling.rsc", 3, 3);
    Grower(tree)->SetGrowth(0.5f);
    EXPECT_FLOAT_EQ(Resource(tree)->GetGrowth(), 0.5f * Grower(tree)->GetAgeLimit());
    EXPECT_FLOAT_EQ(Grower(tree)->GetDisplayedScale(), 1.0f) << "capped at grown";
    // SetGrowth puts the shown size straight at its goal, so no easing is left and no frame hook
    // is needed.
    EXPECT_FALSE(Grower(tree)->GetFlags() & EntityLimits::HookFrame);
    EXPECT_LT(Grower(tree)->GetSeedingTimer(), Seconds(300.001));

    // Two-stage shading: the first stage fills over 0.15 of the growth.
    ComponentEntity* plant = Put("nature/Frosty.rsc", 5, 5);
    // This plant has no age limit, so 0.06 is its growth as it stands. The first stage shows 0.06
    // / 0.15 = 0.4 in x and y, while z carries the growth itself.
    Grower(plant)->SetGrowth(0.06f);
    const Math::Vector4 shade = plant->GetComponent<ModelComponent>()->meshInstance.GetScale();
    EXPECT_NEAR(shade.x, 0.4f, 1e-5f);
    EXPECT_NEAR(shade.y, 0.4f, 1e-5f);
    EXPECT_NEAR(shade.z, 0.06f, 1e-5f);
    EXPECT_FLOAT_EQ(shade.w, 1.0f);
}

TEST_F(Growth, ShownSizeEasesTowardTheGrowthAndNeverBelowTheSmallest) {
    ComponentEntity* tree = Put("nature/Sapling.rsc", 3, 3);
    Grower(tree)->SetGrowth(0.0f);
    session.flags = NatureLimits::ScriptedGameFlag;   // no seeds in the way
    // A millisecond adds almost no growth, but the update notices that the shown size, 0, is below
    // the smallest scale and turns the frame hook on.
    Grower(tree)->SlowUpdate(Seconds(0.001));
    ASSERT_TRUE(Grower(tree)->GetFlags() & EntityLimits::HookFrame);
    Grower(tree)->FrameHook();
    // One frame covers 0.00999999 of the gap to the goal, so the first step from 0 toward 0.1 is
    // about 0.001.
    EXPECT_NEAR(Grower(tree)->GetDisplayedScale(), 0.1f * 0.00999999f, 1e-6f) << "toward the smallest scale 0.1";
    // Such steps shrink with the gap and would never quite arrive, so the easing has to set the
    // goal itself once it is close and then drop its hook. After 100 frames about 0.037 of the gap
    // of 0.1 is left, hence the lower bound. The cap of 10000 ends the loop if the hook stays on.
    int32 frames = 1;
    while ((Grower(tree)->GetFlags() & EntityLimits::HookFrame) && frames < 10000) Grower(tree)->FrameHook(), ++frames;
    EXPECT_FLOAT_EQ(Grower(tree)->GetDisplayedScale(), 0.1f);
    EXPECT_GT(frames, 100);
    EXPECT_LT(frames, 1000);
    const Math::Vector4 shade = tree->GetComponent<ModelComponent>()->meshInstance.GetScale();
    EXPECT_FLOAT_EQ(shade.x, 0.1f);
    EXPECT_FLOAT_EQ(shade.w, 0.1f);
}

TEST_F(Growth, NeighboursDecideWhereASeedMayStand) {
    // The description is borrowed from a plant in a far corner, outside the neighbourhoods of both
    // (5, 5) and (0, 0). It stays there for the whole test, so the pointer remains usable while
    // the cases are cleared away.
    const GrowthDescription* d = Grower(Put("nature/Sapling.rsc", 0, 15))->GetGrowthDescription();
    ASSERT_NE(d, nullptr);
    // Around (5, 5); the description accepts 3 occupied and 3 of its kind.
    const struct {
        std::vector<const char*> around;
        bool accepted;
    } cases[] = {
        {{}, true},
        {{"nature/Sapling.rsc", "nature/Sapling.rsc", "nature/Sapling.rsc"}, true},
        {{"nature/Sapling.rsc", "nature/Sapling.rsc", "nature/Sapling.rsc", "nature/Sapling.rsc"}, false},
        {{"nature/Rock.rsc", "nature/Host.rsc", "nature/Sapling.rsc"}, true},
        {{"nature/Rock.rsc", "nature/Host.rsc", "nature/Sapling.rsc", "nature/Frosty.rsc"}, false},
    };
    // The eight neighbours of (5, 5). A case fills them from the front, so its first entry stands
    // at (4, 4).
    const int32 ring[8][2] = {{4, 4}, {5, 4}, {6, 4}, {4, 5}, {6, 5}, {4, 6}, {5, 6}, {6, 6}};
    for (const auto& c : cases) {
        std::vector<ComponentEntity*> placed;
        for (size_t i = 0; i < c.around.size(); ++i) placed.push_back(Put(c.around[i], ring[i][0], ring[i][1]));
        // The cell itself is never counted.
        ComponentEntity* self = Put("nature/Rock.rsc", 5, 5);
        // The rock at (5, 5) would be the fourth occupied cell in the cases with three neighbours,
        // so their acceptance shows that the centre is skipped. In the last case just one
        // neighbour is of the same kind, so the refusal comes from the count of occupied cells.
        EXPECT_EQ(GrowthComponent::CanSeedAt(*d, 5, 5), c.accepted) << c.around.size();
        placed.push_back(self);
        // Clears the ring and the centre, or the next case would count leftovers as neighbours.
        for (ComponentEntity* e : placed) manager->Remove(e);
        Settle();
    }
    // On the map's edge only the neighbours on the map count.
    EXPECT_TRUE(GrowthComponent::CanSeedAt(*d, 0, 0));
}

// Foretells the target cell of each attempt from a copy of the random stream, so the test knows
// what stood there before the seed came.
TEST_F(Growth, ASeedTakesOpenGroundNearbyAndPushesAPileOrPlantAway) {
    ComponentEntity* tree = Put("nature/Sapling.rsc", 8, 8);
    Grower(tree)->SetGrowth(0.5f);
    for (int32 attempt = 0; attempt < 12; ++attempt) {
        // Must repeat the draws of TrySeed in their order: one float, then the column offset, then
        // the row offset, both from -2 to 2. A draw added or moved in TrySeed makes this preview
        // point at the wrong cell.
        System::Random preview = random;
        preview.RandFloat();
        const int32 column = 8 + preview.RandTol(2), row = 8 + preview.RandTol(2);
        ComponentEntity* before = Ground(column, row);
        ComponentEntity* seed = Grower(tree)->TrySeed();
        ASSERT_NE(seed, nullptr);
        EXPECT_EQ(Ground(column, row), seed);
        EXPECT_FLOAT_EQ(Resource(seed)->GetGrowth(), 0.0f);
        EXPECT_EQ(seed->GetComponent<ModelComponent>()->meshVariant, tree->GetComponent<ModelComponent>()->meshVariant);
        if (before) { EXPECT_TRUE(before->IsDead()) << "what stood there gave way"; }
        // An offset of (0, 0) hits the tree's own cell. The tree is dead then and can sow no more,
        // so the test ends early, as a pass.
        if (before == tree) return;   // it seeded over itself
        // A pile on the next target gives way too.
        preview = random;
        preview.RandFloat();
        const int32 c2 = 8 + preview.RandTol(2), r2 = 8 + preview.RandTol(2);
        // A pile is put down just where the next target is empty, so over the attempts both plants
        // and piles get pushed away.
        if (Ground(c2, r2) == nullptr) {
            auto* pile = new ComponentEntity(Template("nature/Wood.rsc"));
            ASSERT_TRUE(pile->GetComponent<RawMaterialComponent>()->PlaceAt(Cell(c2, r2), 0.0f));
            manager->Add(pile, EntityLimits::NoGroup);
            ASSERT_EQ(Ground(c2, r2), pile);
        }
        Settle();
        // Keep the ring around the tree sparse enough for the neighbour rule.
        for (int32 r = 6; r <= 10; ++r)
            for (int32 c = 6; c <= 10; ++c)
                if (ComponentEntity* e = Ground(c, r); e && e != tree && e->GetComponent<GrowthComponent>() && attempt % 3 == 2)
                    manager->Remove(e);
        Settle();
    }
}

// Refusal by the ground is checked first, then refusal by the scripted game.
TEST_F(Growth, NoSeedOnABuildingRoadOrOtherGroundAndNoneInAScriptedGame) {
    ComponentEntity* tree = Put("nature/Sapling.rsc", 8, 8);
    // Every cell within reach refuses.
    for (int32 r = 6; r <= 10; ++r)
        for (int32 c = 6; c <= 10; ++c)
            if (c != 8 || r != 8) world->map->SetCellType(Cell(c, r), (c + r) % 2 ? CellType::Rough : CellType::Road0);
    // The loop above leaves out the tree's own cell, which a seed can also hit, so a structure
    // blocks it. With that, none of the 25 cells within reach will take a seed.
    world->map->SetStructure(Cell(8, 8), WorldTest::Entity(1));
    for (int32 i = 0; i < 20; ++i) EXPECT_EQ(Grower(tree)->TrySeed(), nullptr);
    world->map->SetStructure(Cell(8, 8), nullptr);
    session.flags = NatureLimits::ScriptedGameFlag;
    // The null result alone proves little here, as the neighbouring cells still refuse. Comparing
    // the next number of both streams shows that TrySeed returned before drawing.
    const System::Random before = random;
    EXPECT_EQ(Grower(tree)->TrySeed(), nullptr);
    System::Random copy = before;
    EXPECT_EQ(random.Rand(), copy.Rand()) << "a scripted game draws nothing";
}

// The timer counts up, and each 300 s taken off it stand for one attempt.
TEST_F(Growth, SeedingMakesOneAttemptPerWholePeriodAndKeepsTheRest) {
    ComponentEntity* tree = Put("nature/Sapling.rsc", 8, 8);
    Grower(tree)->SetGrowth(0.2f);
    // 750 s add 2.5 growths to a fifth of the life. With a limit of 2.5 that makes 0.5 + 2.5 =
    // 3.0, so the tree could die of age before the checks.
    Resource(tree)->SetTargeted(true);   // lives past its age for the test
    const System::Time start = Grower(tree)->GetSeedingTimer();
    Grower(tree)->SlowUpdate(Seconds(750));
    // A start of 100 s gives 850, then 550, then 250: two attempts with 250 s kept. A timer at
    // exactly 300 s is left alone, as the comparison is strict.
    System::Time expected = start + Seconds(750);
    while (expected > Seconds(300)) expected -= Seconds(300);
    EXPECT_EQ(Grower(tree)->GetSeedingTimer(), expected);
    EXPECT_GE(CountLive(tree->GetTemplate()), 2) << "seeds were sown";
}

TEST_F(Growth, SoilWearsByTheSquareAndRecoversByTheSize) {
    const struct {
        uint8 soil;
        float factor;
        uint8 after;
    } cases[] = {{255, 1.0f, 255}, {128, 1.0f, 64}, {128, -0.1f, 153}, {128, 0.5f, 32}, {250, -0.5f, 255}, {10, 0.0f, 0}};
    // A positive factor squares the soil's share: 128 gives (128/255)^2 x 255 = 64.25, cut to 64,
    // and half of that, 32, for factor 0.5. A negative factor adds its size and stops at 255, as
    // 250 + 127.5 does.
    for (const auto& c : cases) {
        SetSoil(2, 2, c.soil);
        GrowthComponent::WearSoil(Cell(2, 2), c.factor);
        EXPECT_EQ(Soil(2, 2), c.after) << int(c.soil) << " x " << c.factor;
    }
    // A plant leaving its cell: the other-kind factor the first time, the same-kind one after.
    SetSoil(3, 3, 128);
    // The first sapling finds no trace of its own kind in the cell and wears the soil by factor 1:
    // 128 becomes 64. It leaves its template behind, so the second one is charged the same-kind
    // factor 0.5.
    ComponentEntity* first = Put("nature/Sapling.rsc", 3, 3);
    Resource(first)->SetGrowth(1.0f);
    manager->Remove(first);
    EXPECT_EQ(Soil(3, 3), 64);
    ComponentEntity* second = Put("nature/Sapling.rsc", 3, 3);
    Resource(second)->SetGrowth(1.0f);
    manager->Remove(second);
    EXPECT_EQ(Soil(3, 3), 8) << "64 -> (64/255)^2 x 0.5";
}

TEST_F(Growth, SavedBlockReadsBackWithItsSiblings) {
    ComponentEntity* tree = Put("nature/Sapling.rsc", 3, 3);
    Grower(tree)->SetGrowth(0.3f);
    // Moves growth and seeding timer on from what SetGrowth left, so the block is not saved in its
    // starting state.
    Grower(tree)->SlowUpdate(Seconds(20));
    const std::vector<uint8> bytes = SaveAlone(tree);
    ComponentEntity* copy = ReadBack(bytes);
    ASSERT_NE(copy, nullptr);
    GrowthComponent* g = Grower(copy);
    // The sibling pointers have to lead to the copy's own components, not to those of the tree it
    // was saved from.
    EXPECT_EQ(g->GetNaturalResource(), Resource(copy));
    EXPECT_EQ(g->GetModel(), copy->GetComponent<ModelComponent>());
    EXPECT_FLOAT_EQ(g->GetAgeLimit(), Grower(tree)->GetAgeLimit());
    EXPECT_EQ(g->GetSeedingTimer(), Grower(tree)->GetSeedingTimer());
    EXPECT_FLOAT_EQ(g->GetDisplayedScale(), Grower(tree)->GetDisplayedScale());
    // Writing the copy again also covers saved fields that have no getter checked above.
    EXPECT_EQ(SaveAlone(copy), bytes);
}

// While no frame draws the world, a plant eases its shown size by the frames it owes instead of
// a hook per frame: it reads the same as one eased by the hooks, frame for frame, across a
// growth changed from outside and a save.
TEST_F(Growth, ShownSizeEasedWithoutFramesMatchesTheFrameHooks) {
    struct Screen : EntityServices {
        bool drawn = true;
        bool IsWorldDrawn() const override { return drawn; }
    } screen;
    // Puts the earlier services back even when an ASSERT leaves the test early. It is declared
    // after screen and so destroyed before it, which keeps the global pointer from outliving the
    // local object.
    struct Restore {
        EntityServices* before = EntityServices::GetCurrent();
        ~Restore() { EntityServices::SetCurrent(before); }
    } restore;
    EntityServices::SetCurrent(&screen);
    session.flags = NatureLimits::ScriptedGameFlag;   // no seeds in the way
    ComponentEntity* shown = Put("nature/Sapling.rsc", 3, 3);
    ComponentEntity* hidden = Put("nature/Sapling.rsc", 9, 9);
    for (ComponentEntity* e : {shown, hidden}) Grower(e)->SetGrowth(0.0f);
    // Compares the bits rather than near values, since owed frames must repeat the very same float
    // steps. The hidden plant's saved flags are held against the live flags of the shown one,
    // because its own live flags lack the hook.
    auto same = [&](int32 frame) {
        EXPECT_EQ(std::bit_cast<uint32>(Grower(hidden)->GetDisplayedScale()),
                  std::bit_cast<uint32>(Grower(shown)->GetDisplayedScale()))
            << "frame " << frame;
        EXPECT_EQ(Grower(hidden)->GetSavedFlags(), Grower(shown)->GetFlags()) << "frame " << frame;
    };
    // The way of easing is chosen during SlowUpdate by whether the world is drawn, so the switch
    // is set before each call. It ends on false, the state the following frames run in.
    auto grow = [&](double seconds) {
        screen.drawn = true;
        Grower(shown)->SlowUpdate(Seconds(seconds));
        screen.drawn = false;
        Grower(hidden)->SlowUpdate(Seconds(seconds));
    };
    // 90 s of 300 s bring both plants to a growth of 0.3, the first goal of the easing.
    grow(90.0);
    ASSERT_TRUE(Grower(shown)->GetFlags() & EntityLimits::HookFrame);
    ASSERT_TRUE(Grower(hidden)->IsEasingWithoutFrames());
    EXPECT_FALSE(Grower(hidden)->GetFlags() & EntityLimits::HookFrame) << "no hook runs for it";
    for (int32 frame = 1; frame <= 1200; ++frame) {
        manager->FrameHook();
        if (frame == 40) {
            // Cut back by something else mid-easing: the frames before ease toward the old growth.
            for (ComponentEntity* e : {shown, hidden}) Resource(e)->SetGrowth(0.02f);
        }
        // Adds 400/300 to the 0.02, about 1.35, so both now ease up to the cap of 1. The 900
        // frames that remain are enough to settle.
        if (frame == 300) grow(400.0);
        if (frame % 20 == 0) {
            // Works off the owed frames in batches of 20. At frame 40 the growth has just been
            // cut, so frames 21 to 40 must still have eased toward 0.3.
            Grower(hidden)->CatchUpEasing();
            same(frame);
        }
    }
    EXPECT_FALSE(Grower(shown)->GetFlags() & EntityLimits::HookFrame) << "settled by the end";
    EXPECT_FALSE(Grower(hidden)->IsEasingWithoutFrames());
    // Saved mid-easing, it writes the hook as on, as the hooked plant does.
    for (ComponentEntity* e : {shown, hidden}) Resource(e)->SetGrowth(0.6f);
    grow(60.0);
    for (int32 frame = 0; frame < 7; ++frame) manager->FrameHook();
    ASSERT_TRUE(Grower(shown)->GetFlags() & EntityLimits::HookFrame);
    // Saving has to work off the seven owed frames itself: no CatchUpEasing is called before the
    // comparison that follows.
    const std::vector<uint8> bytes = SaveAlone(hidden);
    same(7);
    ComponentEntity* copy = ReadBack(bytes);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(Grower(copy)->GetFlags() & EntityLimits::HookFrame);
    EXPECT_EQ(std::bit_cast<uint32>(Grower(copy)->GetDisplayedScale()), std::bit_cast<uint32>(Grower(shown)->GetDisplayedScale()));
}

}  // namespace
