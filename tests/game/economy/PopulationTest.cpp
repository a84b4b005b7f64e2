// The wildlife grid over the map: its geometry and herds, which grid cells can hold animals, the
// sectors' habitat, the monthly regrowth and smoothing, continuous rescanning, and its saved block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "WildlifeTestSupport.h"
#include "game/economy/PopulationDescription.h"
#include "io/MemoryStream.h"
#include "io/Serializer.h"

using WildlifeTest::Land;

namespace {

class PopulationGrid : public Land {
protected:
    PopulationComponent* Grid(const std::string& name) {
        ComponentEntity* e = Spawn(name);
        auto* grid = e ? e->GetComponent<PopulationComponent>() : nullptr;
        EXPECT_NE(grid, nullptr);
        return grid;
    }
    // Something standing on a cell: any entity will do as a structure.
    void Build(int32 column, int32 row) {
        ComponentEntity* hut = Make("HerbHut");
        world->map->SetStructure(Cell(column, row), hut);
    }
};

TEST_F(PopulationGrid, GridAndSectorsFollowTheMapSizeAndEachSectorGetsAHerd) {
    MakeLand(256);
    PopulationComponent* bare = Grid("BareGrid");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->GetGridSide(), 32);
    EXPECT_EQ(bare->GetSectorSide(), 8);
    EXPECT_EQ(bare->GetCellCount(), 1024);
    EXPECT_EQ(bare->GetHerdCount(), 0);
    EXPECT_EQ(registry->CountPopulationSites(), 1);

    PopulationComponent* grid = Grid("Wildlife");
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->GetHerdCount(), 64);
    for (int32 s = 0; s < 64; ++s) {
        auto* herd = grid->GetHerd(s)->GetComponent<HerdComponent>();
        ASSERT_NE(herd, nullptr);
        EXPECT_EQ(herd->GetSector(), s);
        // Sizes are drawn from the smallest to one below the largest.
        EXPECT_GE(herd->GetMemberCount(), 4) << s;
        EXPECT_LE(herd->GetMemberCount(), 8) << s;
    }
    EXPECT_EQ(registry->CountHerds(), 64);
    grid->GetOwner()->GetManager()->Remove(grid->GetOwner());
    EXPECT_EQ(registry->CountPopulationSites(), 1);
}

TEST_F(PopulationGrid, StructuresAndWaterLeaveAGridCellWithoutCapacity) {
    // Grid cells of 8: the top-left one is all water, the one right of it half water, the third
    // has one hut in a corner.
    std::vector<std::string> picture(64, std::string(64, '.'));
    for (int32 r = 0; r < 8; ++r) {
        picture[size_t(r)].replace(0, 8, 8, '~');
        picture[size_t(r)].replace(8, 4, 4, ',');
    }
    MakeLandFrom(picture);
    Build(23, 7);
    PopulationComponent* grid = Grid("BareGrid");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetGridCell(0).capacity, 0);
    EXPECT_EQ(grid->GetGridCell(1).capacity, 4);   // some habitat is enough
    EXPECT_EQ(grid->GetGridCell(2).capacity, 0);   // one structure forbids the cell
    EXPECT_EQ(grid->GetGridCell(3).capacity, 4);
    EXPECT_EQ(grid->GetGridCell(1).current, 4);
    EXPECT_EQ(grid->GetCapacityAt(Cell(17, 3)), 0);
    EXPECT_EQ(grid->GetCapacityAt(Cell(9, 3)), 4);
    EXPECT_EQ(grid->GetCapacityAt(-1), 0);
}

TEST_F(PopulationGrid, ASectorWithoutHabitatHasNoCellToOfferAndDrawsNothing) {
    // 64 cells: 2 x 2 sectors of 4 x 4 grid cells. Sector 0 is all water; sector 1 holds water in
    // three of its four grid rows.
    std::vector<std::string> picture(64, std::string(64, '.'));
    for (int32 r = 0; r < 32; ++r) picture[size_t(r)].replace(0, 32, 32, '~');
    for (int32 r = 0; r < 24; ++r) picture[size_t(r)].replace(32, 32, 32, '~');
    MakeLandFrom(picture);
    PopulationComponent* grid = Grid("BareGrid");
    ASSERT_NE(grid, nullptr);
    const System::Random before = random;
    EXPECT_EQ(grid->PickRandomHabitableCell(0), -1);
    EXPECT_TRUE(random == before);
    EXPECT_FLOAT_EQ(grid->SectorHabitatFraction(0), 0.0f);
    EXPECT_FLOAT_EQ(grid->SectorHabitatFraction(1), 0.25f);
    EXPECT_FLOAT_EQ(grid->SectorHabitatFraction(3), 1.0f);
    EXPECT_FLOAT_EQ(grid->SectorHabitatFraction(4), 0.0f);   // no such sector
    for (int32 i = 0; i < 20; ++i) {
        const int32 cell = grid->PickRandomHabitableCell(1);
        ASSERT_GE(cell, 0);
        // The centre of a grid cell of the bottom row of sector 1.
        EXPECT_EQ(cell / 64, 28);
        EXPECT_EQ(cell % 64 % 8, 4);
        EXPECT_GE(cell % 64, 32);
    }
}

TEST_F(PopulationGrid, TheMonthlyPassRunsOncePastAMonthAndSmoothsIntoCellsWithoutCapacity) {
    MakeLand(64);
    Build(12, 12);   // grid cell 9 (column 1, row 1) has no capacity
    PopulationComponent* grid = Grid("BareGrid");
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->GetGridCell(9).capacity, 0);
    ASSERT_EQ(grid->GetGridCell(9).current, 0);

    grid->SlowUpdate(System::Time::FromSeconds(300.0));
    EXPECT_EQ(grid->GetAccumulator(), System::Time::FromSeconds(300.0));
    EXPECT_EQ(grid->GetGridCell(9).current, 0);
    grid->SlowUpdate(System::Time::FromSeconds(1.0));
    EXPECT_EQ(grid->GetAccumulator(), System::Time::FromSeconds(1.0));
    // The cell receives the weighted mean of its habitable neighbours, all at 4; it contributes
    // nothing itself.
    EXPECT_EQ(grid->GetGridCell(9).current, 4);
    EXPECT_EQ(grid->GetGridCell(9).smoothed, 4);
    EXPECT_EQ(grid->GetGridCell(0).current, 4);
}

TEST_F(PopulationGrid, RescanningRefreshesASixteenthOfTheGridEachUpdate) {
    MakeLand(256);
    PopulationComponent* grid = Grid("BareGrid");
    ASSERT_NE(grid, nullptr);
    Build(4 * 8, 3 * 8);   // grid cell 3 x 32 + 4 = 100
    const System::Time tick = System::Time::FromSeconds(1.0);
    grid->SlowUpdate(tick);
    EXPECT_EQ(grid->GetRescanIndex(), 64);
    EXPECT_EQ(grid->GetGridCell(100).capacity, 4);
    grid->SlowUpdate(tick);
    EXPECT_EQ(grid->GetGridCell(100).capacity, 0);
    EXPECT_EQ(grid->GetGridCell(100).current, 0);
    EXPECT_EQ(grid->GetGridCell(100).smoothed, 0);
    for (int32 i = 2; i < 16; ++i) grid->SlowUpdate(tick);
    EXPECT_EQ(grid->GetRescanIndex(), 0);
}

TEST_F(PopulationGrid, SavedBlockReadsBackByteForByteAndADamagedGridIsRefused) {
    MakeLand(64);
    Build(12, 12);
    PopulationComponent* grid = Grid("BareGrid");
    ASSERT_NE(grid, nullptr);
    grid->SlowUpdate(System::Time::FromSeconds(450.0));
    IO::MemoryStream out;
    grid->Persist(out);

    PopulationComponent copy;
    IO::MemoryStream in(out.GetBytes());
    copy.Persist(in);
    ASSERT_FALSE(in.HasFailed());
    EXPECT_EQ(copy.GetGridSide(), 8);
    EXPECT_EQ(copy.GetGridCell(9).current, 4);
    EXPECT_EQ(copy.GetAccumulator(), System::Time::FromSeconds(150.0));
    IO::MemoryStream again;
    copy.Persist(again);
    EXPECT_EQ(again.GetBytes(), out.GetBytes());

    // A grid side that does not match the cells that follow: nothing of it is kept.
    struct Damage {
        int32 gridSide, sectorSide, cells;
    } damages[] = {{9, 2, 64}, {8, 2, 63}, {-1, 2, 1}, {8, 9, 64}};
    for (const Damage& d : damages) {
        IO::MemoryStream bad;
        {
            Component plain;
            plain.Component::Persist(bad);
            IO::Serializer s(bad, WildlifeLimits::PopulationVersion);
            Object::ExternalPtr<Description> none;
            none.Serialize(s);
            int32 side = d.gridSide, sectors = d.sectorSide, cells = d.cells;
            s.Serialize(side);
            s.Serialize(sectors);
            s.Serialize(cells);
            for (int32 i = 0; i < 3 * 64; ++i) {
                int32 v = 4;
                s.Serialize(v);
            }
        }
        PopulationComponent loaded;
        IO::MemoryStream read(bad.GetBytes());
        loaded.Persist(read);
        EXPECT_TRUE(read.HasFailed()) << d.gridSide << " " << d.cells;
        EXPECT_EQ(loaded.GetCellCount(), 0);
        EXPECT_EQ(loaded.GetCapacityAt(0), 0);
        EXPECT_EQ(loaded.PickRandomHabitableCell(0), -1);
    }

    // A cell's figure below nothing or past what a range can hold (the monthly pass adds to it and
    // would overflow): refused when read, naming the field, and never written.
    for (int32 figure : {-1, WildlifeLimits::MaxCellPopulation + 1, INT32_MAX}) {
        SCOPED_TRACE(figure);
        IO::MemoryStream bad;
        {
            Component plain;
            plain.Component::Persist(bad);
            IO::Serializer s(bad, WildlifeLimits::PopulationVersion);
            Object::ExternalPtr<Description> none;
            none.Serialize(s);
            int32 side = 8, sectors = 2, cells = 64;
            s.Serialize(side);
            s.Serialize(sectors);
            s.Serialize(cells);
            for (int32 i = 0; i < 3 * 64; ++i) {
                int32 v = i == 3 * 9 + 2 ? figure : 4;   // cell 9's current
                s.Serialize(v);
            }
        }
        PopulationComponent loaded;
        IO::MemoryStream read(bad.GetBytes());
        loaded.Persist(read);
        EXPECT_TRUE(read.HasFailed());
        EXPECT_NE(read.GetError().str().find("a saved number (current) is out of range"), std::string::npos)
            << read.GetError().c_str();

        const int32 was = copy.GetGridCell(9).current;
        const_cast<PopulationCell&>(copy.GetGridCell(9)).current = figure;
        IO::MemoryStream refused;
        copy.Persist(refused);
        const_cast<PopulationCell&>(copy.GetGridCell(9)).current = was;
        EXPECT_TRUE(refused.HasFailed());
        EXPECT_NE(refused.GetError().str().find("a number (current) is out of range and cannot be saved"), std::string::npos)
            << refused.GetError().c_str();
    }
}

// A grid read from a saved block with uneven figures: every cell's smoothed figure is the mean of
// its 5 x 5 habitable neighbours weighted 16 - dx² - dy², in whole numbers.
TEST_F(PopulationGrid, SmoothingWeighsTheHabitableNeighboursByDistance) {
    MakeLand(64);
    const int32 side = 8;
    std::vector<PopulationCell> cells(size_t(side * side));
    for (int32 i = 0; i < side * side; ++i) {
        cells[size_t(i)].capacity = (i * 7) % 5 == 0 ? 0 : 6;
        cells[size_t(i)].current = (i * 13) % 7;
    }
    IO::MemoryStream block;
    {
        Component plain;
        plain.Component::Persist(block);
        IO::Serializer s(block, WildlifeLimits::PopulationVersion);
        Object::ExternalPtr<Description> none;
        none.Serialize(s);
        int32 gridSide = side, sectorSide = 2, count = side * side, herds = 0, rescan = 0, spare = 0;
        s.Serialize(gridSide);
        s.Serialize(sectorSide);
        s.Serialize(count);
        for (PopulationCell& c : cells) {
            s.Serialize(c.capacity);
            s.Serialize(c.smoothed);
            s.Serialize(c.current);
        }
        s.Serialize(herds);
        System::Time accumulator;
        accumulator.Serialize(s);
        s.Serialize(rescan);
        s.Serialize(spare);
    }
    PopulationComponent grid;
    IO::MemoryStream in(block.GetBytes());
    grid.Persist(in);
    ASSERT_FALSE(in.HasFailed());
    grid.RunMonthlyPass();   // no description: no regrowth
    for (int32 r = 0; r < side; ++r)
        for (int32 c = 0; c < side; ++c) {
            int32 sum = 0, total = 0;
            for (int32 dy = -2; dy <= 2; ++dy)
                for (int32 dx = -2; dx <= 2; ++dx) {
                    const int32 x = c + dx, y = r + dy;
                    if (x < 0 || y < 0 || x >= side || y >= side) continue;
                    const PopulationCell& n = cells[size_t(x + y * side)];
                    if (n.capacity == 0) continue;
                    sum += std::min(n.current, n.capacity) * (16 - dx * dx - dy * dy);
                    total += 16 - dx * dx - dy * dy;
                }
            const int32 expected = total ? sum / total : 0;
            EXPECT_EQ(grid.GetGridCell(c + r * side).current, expected) << c << "," << r;
            EXPECT_EQ(grid.GetGridCell(c + r * side).smoothed, expected) << c << "," << r;
        }
}

TEST(WildlifeDescriptions, ValuesThatWouldHangOrDivideByZeroAreRefusedWithTheirPlace) {
    struct Case {
        const char* path;
        const char* field;
    } cases[] = {
        {"wild/bad/ZeroCell.rsc", "cellSize"},           {"wild/bad/NarrowSector.rsc", "sectorSize"},
        {"wild/bad/InvertedHerd.rsc", "smallestSize"},   {"wild/bad/NoGrowthPeriod.rsc", "growthPeriod"},
        {"wild/bad/NoRange.rsc", "rangeSize"},           {"wild/bad/NoMaturity.rsc", "maturityAge"},
        {"wild/bad/NoWindow.rsc", "windowSize"},         {"wild/bad/WideLifespan.rsc", "lifespanTolerance"},
    };
    for (const Case& c : cases) {
        const std::string error = TestResources::LoadError(c.path);
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }
}

}  // namespace
