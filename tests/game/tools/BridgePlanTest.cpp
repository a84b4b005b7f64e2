/*
 * Checks how a bridge is planned: which pieces fill a span, how a dragged end snaps to a straight
 * line, and whether that line crosses water from bank to bank. The first two work on plain
 * numbers. The crossing tests paint a small map from rows of letters, run the span test along one
 * row or column, and compare the refusal, and for good crossings also the length and first cell.
 * One set of masks in the fixture decides which cell types count as water, bank or free side.
 * Painting replaces the whole world, so cell indices have to be taken afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/tools/BridgePlan.h"
#include "game/world/WorldTestSupport.h"

using namespace WorldTest;
using BridgePlan::Refusal;

namespace {

// The picture's types set outright: slopes beside the water do not turn the banks rough.
std::unique_ptr<World> Paint(const std::vector<std::string>& picture) {
    auto w = MakeWorld(picture);
    for (int32 r = 0; r < int32(picture.size()); ++r)
        for (int32 c = 0; c < int32(picture[size_t(r)].size()); ++c) {
            const char ch = picture[size_t(r)][size_t(c)];
            // A letter not listed here, the dot included, becomes open ground.
            const uint8 type = ch == ',' ? CellType::Shallow : ch == '~' ? CellType::Deep : ch == 'r' ? CellType::Rough
                             : ch == '^' ? CellType::Steep : CellType::Open;
            w->map->SetCellType(w->Cell(c, r), type);
        }
    return w;
}

// Cells a piece list covers: an end piece is one cell.
int32 Cells(const std::vector<int32>& pieces) {
    int32 n = 0;
    for (int32 p : pieces) n += p == 0 ? 1 : p;
    return n;
}

TEST(BridgePlan, PiecesCoverEachSpanExactlyWithTheBigOnesInTheMiddle) {
    const struct {
        int32 span;
        std::vector<int32> pieces;
    } table[] = {
        {1, {0}},
        {2, {0, 0}},
        {3, {0, 1, 0}},
        {5, {0, 2, 1, 0}},
        {6, {0, 4, 0}},
        {12, {0, 1, 8, 1, 0}},
        {20, {0, 1, 4, 8, 4, 1, 0}},
    };
    // An end piece is written as 0 but fills one cell, so {0, 2, 1, 0} covers 1 + 2 + 1 + 1 = 5.
    for (const auto& row : table) EXPECT_EQ(BridgePlan::LayPieces(row.span), row.pieces) << "span " << row.span;
    for (int32 span = 1; span <= 64; ++span) {
        const std::vector<int32> pieces = BridgePlan::LayPieces(span);
        EXPECT_EQ(Cells(pieces), span) << "span " << span;
        ASSERT_FALSE(pieces.empty());
        EXPECT_EQ(pieces.front(), 0);
        EXPECT_EQ(pieces.back(), 0);
        // Never a smaller piece between the largest and an end than further out.
        const auto largest = std::max_element(pieces.begin(), pieces.end());
        // The range leaves out the leading end piece and stops at the first of the largest pieces;
        // the next check runs from there down to the last end piece. For {0, 2, 1, 0} they see {2}
        // and {2, 1}. With only end pieces the first range is empty, which counts as sorted.
        EXPECT_TRUE(std::is_sorted(pieces.begin() + 1, largest + 1)) << "span " << span;
        EXPECT_TRUE(std::is_sorted(largest, pieces.end() - 1, std::greater<int32>())) << "span " << span;
    }
    // No water means no pieces, not even the two ends.
    EXPECT_TRUE(BridgePlan::LayPieces(0).empty());
}

TEST(BridgePlan, TheEndSnapsToTheStartsRowOrColumn) {
    // A cell index is column + row x size, so the start at (10, 10) is 330. The longer distance
    // from it picks the axis, whatever its sign: (15, 12) is 5 across and 2 down, so it keeps row
    // 10.
    const int32 size = 32, start = 10 + 10 * size;
    const struct {
        int32 column, row;
        int32 snappedColumn, snappedRow;
    } table[] = {
        {15, 12, 15, 10},   // more across: the start's row
        {12, 15, 10, 15},   // more down: the start's column
        {14, 14, 14, 10},   // a tie: the row
        {6, 6, 6, 10},
        {10, 3, 10, 3},
    };
    for (const auto& row : table)
        EXPECT_EQ(BridgePlan::SnapEnd(size, start, row.column + row.row * size), row.snappedColumn + row.snappedRow * size)
            << row.column << "," << row.row;
}

// A river running down the map: every row the same, so the cells beside a crossing are water and
// bank too.
class Crossing : public ::testing::Test {
protected:
    // Repeats the row as often as it is long, which makes the map square. The default row 3 then
    // has ground on both sides.
    void Make(const std::string& row) { w = Paint(std::vector<std::string>(row.size(), row)); }
    BridgePlan::SpanResult Test(int32 fromColumn, int32 toColumn, int32 row = 3) {
        return BridgePlan::SpanTest(*w->map, masks, w->Cell(fromColumn, row), w->Cell(toColumn, row));
    }
    ComponentEntity* Building() { return reinterpret_cast<ComponentEntity*>(&w->entities); }

    std::unique_ptr<World> w;
    // The span mask contains the deep bit, and the side mask is the span mask plus the bank bit
    // (0x180 | 0x4), so both water and bank may lie beside the bridge. A half width of 1 tests one
    // row on either side of the line.
    BridgePlan::Masks masks{.span = 0x180, .deep = 0x100, .bank = 0x4, .side = 0x184, .halfWidth = 1, .longestSpan = 12};
};

TEST_F(Crossing, BankToBankOverDeepWater) {
    Make("..,~~~,..");
    const BridgePlan::SpanResult r = Test(0, 8);
    EXPECT_EQ(r.refusal, Refusal::None);
    // Only the water counts: columns 2 to 6 are five cells, although the drag covers nine with the
    // banks.
    EXPECT_EQ(r.span, 5);
    EXPECT_EQ(r.startCell, w->Cell(2, 3));
    // The same river crossed downwards, on a map turned a quarter.
    w = Paint({"........", "........", ",,,,,,,,", "~~~~~~~~", "~~~~~~~~", ",,,,,,,,", "........", "........"});
    const BridgePlan::SpanResult down = BridgePlan::SpanTest(*w->map, masks, w->Cell(4, 0), w->Cell(4, 6));
    EXPECT_EQ(down.refusal, Refusal::None);
    // Rows 2 to 5 are water, so the span is four cells and starts at row 2.
    EXPECT_EQ(down.span, 4);
    EXPECT_EQ(down.startCell, w->Cell(4, 2));
}

TEST_F(Crossing, EachRefusal) {
    struct Case {
        const char* name;
        std::string river;
        int32 from, to;
        Refusal refusal;
    };
    // The rough ground and second river pictures differ only in column 4: rough ground there gives
    // LandInSpan, open ground gives NotBank.
    const Case cases[] = {
        {"shallow all the way", "..,,,,,..", 0, 8, Refusal::Shallow},
        {"starts in the water", "~~~~~....", 0, 8, Refusal::NoBankBefore},
        {"ends in the water", "....~~~~~", 0, 8, Refusal::NoBankAfter},
        // Drawn the other way: the end in the water is where the drag ended, or began.
        {"drawn from the bank into the water", "~~~~~....", 8, 0, Refusal::NoBankAfter},
        {"drawn from the water onto the bank", "....~~~~~", 8, 0, Refusal::NoBankBefore},
        {"rough ground in the river", "..~~r~~..", 0, 8, Refusal::LandInSpan},
        {"a second river beyond the bank", "..~~.~~..", 0, 8, Refusal::NotBank},
        {"steep ground on the bank", "^.~~~~...", 0, 8, Refusal::NotBank},
        {"longer than the bridge reaches", ".~~~~~~~~~~~~~.", 0, 14, Refusal::TooLong},
    };
    for (const Case& c : cases) {
        Make(c.river);
        EXPECT_EQ(Test(c.from, c.to).refusal, c.refusal) << c.name;
    }
    // Twelve cells of water equal longestSpan, so the limit itself is allowed; the thirteen in the
    // last case above are refused.
    Make(".~~~~~~~~~~~~.");
    EXPECT_EQ(Test(0, 13).refusal, Refusal::None) << "twelve cells is the longest";
}

TEST_F(Crossing, TheBandBesideTheSpanMustBeFree) {
    struct Case {
        const char* name;
        int32 column, row;
        int32 what;   // 0 a structure, 1 a road type, 2 a planned road, 3 steep ground
        Refusal refusal;
    };
    // Water fills columns 2 to 5 and the line runs along row 3, so the band is rows 2 and 4. On
    // the far bank it takes in column 6 but not 7, and on the near bank column 1 is already
    // outside.
    const Case cases[] = {
        {"building on the line", 1, 3, 0, Refusal::Occupied},
        {"building beside the water", 4, 2, 0, Refusal::Side},
        {"road beside the far bank", 6, 4, 1, Refusal::Side},
        {"road one cell further along the bank", 7, 4, 1, Refusal::None},
        {"planned road beside the water", 3, 4, 2, Refusal::Side},
        {"steep ground beside the water", 5, 2, 3, Refusal::Side},
        {"building two rows off: outside the band", 4, 1, 0, Refusal::None},
        {"building beside the near bank: before the band", 1, 2, 0, Refusal::None},
    };
    for (const Case& c : cases) {
        // A new map for each case keeps one obstacle from counting in the next.
        Make("..~~~~...");
        const int32 cell = w->Cell(c.column, c.row);
        if (c.what == 0) w->map->SetZone(cell, Building());
        if (c.what == 1) w->map->SetCellType(cell, CellType::Road0);
        if (c.what == 2) w->map->PlanRoadCell(cell, 1, CellType::Road1, nullptr);
        if (c.what == 3) w->map->SetCellType(cell, CellType::Steep);
        EXPECT_EQ(Test(0, 8).refusal, c.refusal) << c.name;
        w->map->SetZone(cell, nullptr);
    }
    // At the map's edge there is no ground beside the line.
    Make("..~~~~...");
    // Row 0 has no row above it, while row 1 has both neighbours and is the nearest to the edge
    // that a half width of 1 allows.
    EXPECT_EQ(Test(0, 8, 0).refusal, Refusal::Side);
    EXPECT_EQ(Test(0, 8, 1).refusal, Refusal::None);
}

}  // namespace
