// Crop fields through their year: sowing in the spring months when it is warm enough, tending,
// reaping in late summer or when the crop is ready, clearing again; frost, lost tiles and fields
// nobody can reach.
#include <gtest/gtest.h>

#include "game/economy/FarmLimits.h"
#include "game/economy/FarmTestSupport.h"
#include "game/work/HarvestArea.h"
#include "game/work/PlantArea.h"
#include "game/work/TendArea.h"

using namespace FarmTest;

namespace {

class CropFields : public Farmland {
protected:
    ComponentEntity* MakeField(int32 column, int32 row, int32 w, int32 h) {
        ComponentEntity* e = Build("farm/Field.rsc", column, row, w, h);
        field = e->GetComponent<CropFieldComponent>();
        field->SetCrop(Template("farm/Crop.rsc"));
        return e;
    }
    // Passes time until the field is in the state (at most the months given).
    bool PassUntil(ComponentEntity* e, int32 state, double months) {
        for (int32 i = 0; i < int32(months * 10.0); ++i) {
            if (StateOf(e) == state) return true;
            Pass(0.1);
        }
        return StateOf(e) == state;
    }
    int32 CountTiles(int32 state) const {
        int32 n = 0;
        for (const CropTile& t : field->GetTiles()) n += t.state == state;
        return n;
    }
    // What reaping the standing crop will drop: each bearing plant's yield at its growth.
    int32 ExpectedYield() const {
        int32 total = 0;
        for (const CropTile& t : field->GetTiles())
            if (t.state == FarmLimits::TilePlanted && t.yields)
                total += int32(4.0f * std::min(t.resource->GetGrowth(), 1.0f));
        return total;
    }

    CropFieldComponent* field = nullptr;
};

TEST_F(CropFields, AFieldSowsTendsAndReapsItsCropThenFrostTakesTheNextYearsCrop) {
    ComponentEntity* e = MakeField(10, 10, 4, 3);
    Worker(8, 10);
    Worker(8, 11);
    const ComponentDescription* grain = Template("farm/Grain.rsc");

    // Month 0 is frosty: the field waits; it sows in month 1.
    ASSERT_TRUE(PassUntil(e, FarmLimits::StatePlanting, 2.0));
    EXPECT_EQ(calendar.GetMonth(), 1);
    ASSERT_NE(Object::Cast<PlantArea>(static_cast<Object::Base*>(JobOf(e))), nullptr);
    ASSERT_EQ(field->GetTileCount(), 12);
    WorkAt(e);
    EXPECT_EQ(CountTiles(FarmLimits::TilePlanted), 12);
    // Planted in pairs of neighbours: six chains of two tiles.
    EXPECT_EQ(hands.plantings.size(), 6u);
    fprintf(stderr, "state %d planted %d empty %d unpl %d\n", StateOf(e), CountTiles(1), CountTiles(2), CountTiles(0));
    ASSERT_TRUE(PassUntil(e, FarmLimits::StateGrowing, 0.5));
    ASSERT_NE(Object::Cast<TendArea>(static_cast<Object::Base*>(JobOf(e))), nullptr);

    // Tending while it grows; it is reaped from month 6 on.
    for (int32 i = 0; i < 4 && StateOf(e) == FarmLimits::StateGrowing; ++i) {
        WorkAt(e, 1);
        Pass(1.0);
    }
    EXPECT_GT(hands.tendings.size(), 0u);
    ASSERT_TRUE(PassUntil(e, FarmLimits::StateHarvesting, 3.0));
    EXPECT_EQ(calendar.GetMonth(), FarmLimits::ReapingFirstMonth);
    const int32 expected = ExpectedYield();
    EXPECT_GT(expected, 0);
    WorkAt(e);
    Settle();
    EXPECT_EQ(PileTotal(grain), expected);
    EXPECT_EQ(registry->GetProduced(EconomyLimits::Category::Food), expected);

    // With every plant gone the field clears and waits for the next spring; the grain is carried off.
    for (int32 i = 0; i < manager->GetEntityCount(); ++i)
        if (manager->GetEntity(i)->GetTemplate() == grain) manager->Remove(manager->GetEntity(i));
    ASSERT_TRUE(PassUntil(e, FarmLimits::StateComplete, 1.0));
    EXPECT_EQ(JobOf(e), nullptr);
    ASSERT_TRUE(PassUntil(e, FarmLimits::StatePlanting, 8.0));
    EXPECT_EQ(calendar.GetYear(), 2);
    EXPECT_EQ(calendar.GetMonth(), 1);
    WorkAt(e);
    ASSERT_TRUE(PassUntil(e, FarmLimits::StateGrowing, 0.5));

    // A hard frost in spring kills the young crop: the field clears again without a harvest.
    holdTemperature = true;
    session.temperature = 20.0f;
    Pass(1.0);
    holdTemperature = false;
    ASSERT_TRUE(PassUntil(e, FarmLimits::StateComplete, 1.0));
    Settle();
    EXPECT_EQ(PileTotal(grain), 0);
    EXPECT_EQ(registry->GetProduced(EconomyLimits::Category::Food), expected);
    EXPECT_EQ(CountLive(Template("farm/Crop.rsc")), 0);
}

TEST_F(CropFields, TilesFollowTheFootprintInRowOrderAndOneInSpacingBears) {
    ComponentEntity* e = MakeField(6, 5, 4, 3);
    ASSERT_TRUE(PassUntil(e, FarmLimits::StatePlanting, 2.0));
    ASSERT_EQ(field->GetTileCount(), 12);
    int32 bearing = 0;
    for (int32 i = 0; i < 12; ++i) {
        EXPECT_EQ(field->GetTiles()[size_t(i)].cell, Cell(6 + i % 4, 5 + i / 4)) << i;
        bearing += field->GetTiles()[size_t(i)].yields;
    }
    EXPECT_EQ(bearing, 6);   // spacing 2
    EXPECT_TRUE(field->Yields());
}

TEST_F(CropFields, SowingWaitsForTheSpringMonthsAndFrostFreeWeather) {
    struct Case {
        int32 month;
        float temperature;
        bool sows;
    };
    for (const Case& c : {Case{3, 50.0f, false}, Case{2, 32.0f, false}, Case{2, 33.0f, true}, Case{0, 40.0f, true}}) {
        SCOPED_TRACE(testing::Message() << "month " << c.month << " at " << c.temperature);
        ComponentEntity* e = MakeField(4, 4, 2, 2);
        holdTemperature = true;
        session.temperature = 60.0f;
        calendar.SetTime(System::Time::FromSeconds(300.0 * 11));
        Pass(0.2);   // cleared and waiting (month 11 sows nothing)
        ASSERT_EQ(StateOf(e), FarmLimits::StateComplete);
        calendar.SetTime(System::Time::FromSeconds(300.0 * c.month));
        session.temperature = c.temperature;
        Pass(0.2);
        EXPECT_EQ(StateOf(e) == FarmLimits::StatePlanting, c.sows);
        manager->Remove(e);
        Settle();
    }
}

TEST_F(CropFields, AFieldNobodyCanReachGivesUpItsPlantingAndClearsAgain) {
    // A river between the worker and the field.
    std::vector<std::string> picture(32, std::string(32, '.'));
    for (std::string& row : picture) row[8] = '~', row[9] = '~';
    MakeFarmland(picture);
    ComponentEntity* e = MakeField(12, 12, 3, 2);
    Worker(2, 12);
    ASSERT_TRUE(PassUntil(e, FarmLimits::StatePlanting, 2.0));
    EXPECT_EQ(WorkAt(e), 0);
    // Every search found no stand cell; after a few the tiles are given up.
    for (int32 i = 0; i < 10; ++i) Ask(e, workers[0]);
    EXPECT_EQ(CountTiles(FarmLimits::TileEmpty), 6);
    // Out of planting (cleared again and waiting; too cold to sow at once).
    holdTemperature = true;
    session.temperature = 30.0f;
    Pass(0.2);
    EXPECT_EQ(StateOf(e), FarmLimits::StateComplete);
    EXPECT_EQ(JobOf(e), nullptr);
}

TEST_F(CropFields, APlantThatVanishedOrWasReplacedCountsAsAnEmptyTile) {
    ComponentEntity* e = MakeField(10, 10, 2, 1);
    Worker(8, 10);
    ASSERT_TRUE(PassUntil(e, FarmLimits::StatePlanting, 2.0));
    WorkAt(e);
    ASSERT_EQ(CountTiles(FarmLimits::TilePlanted), 2);
    // One plant removed by something else, the other's cell taken over by a new plant.
    manager->Remove(Ground(10, 10));
    Settle();
    ComponentEntity* stranger = Put("farm/Crop.rsc", 11, 10);
    ASSERT_EQ(Ground(11, 10), stranger);
    field->RefreshTiles();
    EXPECT_EQ(CountTiles(FarmLimits::TileEmpty), 2);
    EXPECT_EQ(field->MeanGrowth(), 0.0f);
    // A tend or a plant report for a tile outside the field changes nothing.
    field->OnWorkEvent(FarmLimits::WorkFieldTended, nullptr, 7, 0);
    field->OnWorkEvent(FarmLimits::WorkPlanted, nullptr, -1, 0);
}

// The step's check reads the plant's resource in place; the window's goes through FarmNature.
// Both must call the same tiles standing, whichever way a plant was lost.
TEST_F(CropFields, TheStepAndTheWindowAgreeOnWhichPlantsStillStand) {
    ComponentEntity* e = MakeField(10, 10, 4, 1);
    Worker(8, 10);
    ASSERT_TRUE(PassUntil(e, FarmLimits::StatePlanting, 2.0));
    WorkAt(e);
    ASSERT_EQ(CountTiles(FarmLimits::TilePlanted), 4);
    for (const CropTile& t : field->GetTiles()) t.resource->SetGrowth(0.5f);
    field->RefreshTiles();   // each plant found with its resource once: the next refresh trusts that
    ASSERT_EQ(CountTiles(FarmLimits::TilePlanted), 4);
    manager->Remove(Ground(10, 10));   // gone
    Settle();
    Put("farm/Crop.rsc", 11, 10);      // replaced by a stranger
    ComponentEntity* dying = Ground(12, 10);
    manager->Remove(dying);            // removed, not yet deleted
    ASSERT_TRUE(dying->IsDead());
    const float shown = field->MeanGrowthShown();
    field->RefreshTiles();
    EXPECT_EQ(CountTiles(FarmLimits::TileEmpty), 3);
    EXPECT_EQ(CountTiles(FarmLimits::TilePlanted), 1);
    EXPECT_EQ(field->GetTiles()[3].state, FarmLimits::TilePlanted) << "the untouched plant still stands";
    EXPECT_FLOAT_EQ(shown, 0.5f / 4.0f);
    EXPECT_EQ(field->MeanGrowthOfRefreshed(), shown);
    EXPECT_EQ(field->MeanGrowth(), shown);
    Settle();
}

TEST_F(CropFields, TheCropIsReapedEarlyOnlyWhenItIsAlmostFullyGrown) {
    ComponentEntity* e = MakeField(10, 10, 2, 1);
    Worker(8, 10);
    ASSERT_TRUE(PassUntil(e, FarmLimits::StatePlanting, 2.0));
    WorkAt(e);
    ASSERT_TRUE(PassUntil(e, FarmLimits::StateGrowing, 0.5));
    holdTemperature = true;
    session.temperature = 60.0f;
    calendar.SetTime(System::Time::FromSeconds(300.0 * 4));
    for (const CropTile& t : field->GetTiles()) t.resource->SetGrowth(0.99f);
    Pass(0.1);
    EXPECT_EQ(StateOf(e), FarmLimits::StateGrowing);
    for (const CropTile& t : field->GetTiles()) t.resource->SetGrowth(1.0f);
    Pass(0.1);
    EXPECT_EQ(StateOf(e), FarmLimits::StateHarvesting);
}

TEST_F(CropFields, AFieldReadsBackWhatItWrote) {
    ComponentEntity* e = MakeField(10, 10, 3, 2);
    Worker(8, 10);
    ASSERT_TRUE(PassUntil(e, FarmLimits::StatePlanting, 2.0));
    WorkAt(e);
    RoundTrip([&](EntityManager& loaded, WorkManager&) {
        ComponentEntity* copy = FindIn(loaded, e->GetTemplate());
        ASSERT_NE(copy, nullptr);
        const auto* f = copy->GetComponent<CropFieldComponent>();
        ASSERT_EQ(f->GetTileCount(), 6);
        EXPECT_EQ(f->GetCrop(), field->GetCrop());
        EXPECT_TRUE(f->IsEnabled());
        for (const CropTile& t : f->GetTiles()) {
            EXPECT_EQ(t.state, FarmLimits::TilePlanted);
            ASSERT_NE(t.plant, nullptr);
            EXPECT_EQ(t.resource, t.plant->GetComponent<NaturalResourceComponent>());
            EXPECT_NE(t.plant, e);
        }
    });
}

// A tile's state decides whether its plant means anything: only a planted tile is refreshed, so a
// plant named by a tile saved as empty or unplanted would stay named once it went, and the next
// save would write a freed entity. Such a tile, and a state the game never writes, is refused,
// naming the tile and the field; the planted field reads.
TEST_F(CropFields, ASavedTileWhoseStateAndPlantDisagreeIsRefused) {
    ComponentEntity* e = MakeField(10, 10, 3, 1);
    Worker(8, 10);
    ASSERT_TRUE(PassUntil(e, FarmLimits::StatePlanting, 2.0));
    WorkAt(e);
    ASSERT_EQ(CountTiles(FarmLimits::TilePlanted), 3);
    const std::string plant = field->GetTiles()[1].plant->GetTemplate()->GetPath().c_str();
    struct Case {
        int32 state;
        std::string says;
    };
    const Case cases[] = {
        {FarmLimits::TileEmpty, "tiles: tile 1: plant: a tile saved as empty (2) names " + plant},
        {FarmLimits::TileUnplanted, "tiles: tile 1: plant: a tile saved as unplanted (0) names " + plant},
        {7, "tiles: tile 1: state: 7 is no state of a tile"},
    };
    auto& tile = const_cast<CropTile&>(field->GetTiles()[1]);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        tile.state = c.state;
        const std::string error = LoadRefusal();
        tile.state = FarmLimits::TilePlanted;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_NE(error.find(e->GetTemplate()->GetPath().c_str()), std::string::npos) << error;
    }
    EXPECT_EQ(LoadRefusal(), "");
}

}  // namespace
