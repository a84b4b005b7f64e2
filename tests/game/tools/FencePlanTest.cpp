/*
 * Checks how a rectangle's border is split into fence pieces around a gate. Tables pin the split
 * of one side and the gate's rectangle and angle for each rotation, and further cases cover areas
 * that must be refused. The last tests chain the calls: PlaceGate gives a spot, its ok flag is
 * asserted, and only then does its rectangle go to LayOutline, whose pieces are counted cell by
 * cell.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/tools/FencePlan.h"

using namespace FencePlan;

namespace {

// A side as letters from its first cell: S single, D double (two cells: "DD"), A alternate ("AA"),
// E end, g gate.
std::string Side(int32 length, const Rect& gate, bool gateOnSide) {
    // The string starts as all 'g' and pieces overwrite their own cells, so a 'g' left in the
    // result means that no piece was laid there.
    std::vector<Piece> pieces;
    PlaceSide(pieces, 0, 0, length, true, gate, gateOnSide);
    std::string s(size_t(length), 'g');
    for (const Piece& p : pieces) {
        // The piece kind indexes this string, so the letters must stay in the order of the enum's
        // values.
        const char letter = "gECSDA"[p.kind];
        for (int32 i = 0; i < p.w; ++i) s[size_t(p.column + i)] = letter;
    }
    return s;
}

// A run beside a gate on the side gets an end piece where a pair doesn't finish flush. With 7
// cells and the gate at 3, both runs of three become a pair plus an end, "DDE" and "EDD".
TEST(FencePlan, SidesSplitIntoPiecesAroundTheGate) {
    // The upper bounds lie below the lower ones, so this rectangle holds no cell, and it starts
    // far beyond the longest side tested.
    const Rect none{100, 100, 99, 99};
    const struct {
        int32 length;
        Rect gate;
        bool gateOnSide;
        std::string side;
    } table[] = {
        {1, none, false, "S"},
        {2, none, false, "DD"},
        {3, none, false, "DDS"},
        {6, none, false, "DDAADD"},   // one alternate, never the first
        {9, none, false, "DDAADDDDS"},
        {6, none, true, "DDAADD"},
        {7, Rect{3, 0, 3, 0}, true, "DDEgEDD"},   // no alternate on the gate's side
        {8, Rect{3, 0, 4, 0}, true, "DDEggEDD"},
        {6, Rect{2, 0, 2, 0}, true, "DDgEDD"},   // a pair may run right up to the gate
        {6, Rect{0, 0, 1, 0}, true, "ggEDDS"},
        {6, Rect{4, 0, 5, 0}, false, "DDAAgg"},
    };
    for (const auto& row : table)
        EXPECT_EQ(Side(row.length, row.gate, row.gateOnSide), row.side)
            << row.length << " cells, gate " << row.gate.x0 << ".." << row.gate.x1;
}

// Odd rotations swap the gate's width and depth. Centring leaves equal room at both ends: on the
// 6-wide side a 3-wide gate starts at 10 + (6 - 3) / 2 = 11, and on the 5-high side at 20 + (5 -
// 3) / 2 = 21.
TEST(FencePlan, TheGateTurnsFromSideToSideAndCornerToCorner) {
    const Rect area{10, 20, 15, 24};   // 6 x 5
    const struct {
        int32 rotation;
        bool onSide;
        Rect gate;
        int32 angle;
    } table[] = {
        {0, true, {11, 20, 13, 20}, 0},   // 3 wide on the lowest row, centred
        {1, true, {10, 21, 10, 23}, -90},
        {2, true, {11, 24, 13, 24}, 180},
        {3, true, {15, 21, 15, 23}, 90},
        {0, false, {13, 24, 15, 24}, 0},
        {1, false, {15, 20, 15, 22}, -90},
        {2, false, {10, 20, 12, 20}, 180},
        {3, false, {10, 22, 10, 24}, 90},
    };
    for (const auto& row : table) {
        const GateSpot spot = PlaceGate(area, 4, 4, 3, 1, row.rotation, row.onSide);
        ASSERT_TRUE(spot.ok) << row.rotation << (row.onSide ? " side" : " corner");
        // Comparing the bounds as vectors lets a failure print all four numbers together.
        EXPECT_EQ(std::vector<int32>({spot.rect.x0, spot.rect.y0, spot.rect.x1, spot.rect.y1}),
                  std::vector<int32>({row.gate.x0, row.gate.y0, row.gate.x1, row.gate.y1}))
            << row.rotation << (row.onSide ? " side" : " corner");
        EXPECT_EQ(spot.angle, row.angle);
    }
}

TEST(FencePlan, AGateThatDoesNotFitTheAreaIsRefused) {
    // Below the least size, and a gate wider than the side it stands on (it would reach past the
    // area, off the map at its edge).
    EXPECT_FALSE(PlaceGate(Rect{0, 0, 2, 2}, 4, 4, 1, 1, 0, true).ok);
    // The area is 4 cells wide and 10 high, so a 5-wide gate fails at rotation 0 but fits once
    // turned.
    EXPECT_FALSE(PlaceGate(Rect{0, 0, 3, 9}, 2, 2, 5, 1, 0, true).ok);
    EXPECT_FALSE(PlaceGate(Rect{0, 0, 3, 9}, 2, 2, 5, 1, 0, false).ok);
    EXPECT_TRUE(PlaceGate(Rect{0, 0, 3, 9}, 2, 2, 5, 1, 1, true).ok) << "turned, it lies along the long side";
    // Here the depth is what fails: 4 cells deep in an area 3 high.
    EXPECT_FALSE(PlaceGate(Rect{0, 0, 3, 2}, 2, 2, 1, 4, 2, false).ok);
}

// Every border cell is covered exactly once, by the gate or a piece.
void ExpectOutlineCovered(const Rect& area, const GateSpot& gate, bool onSide) {
    std::map<std::pair<int32, int32>, int32> covered;
    for (const Piece& p : LayOutline(area, gate.rect, onSide))
        for (int32 dx = 0; dx < p.w; ++dx)
            for (int32 dy = 0; dy < p.h; ++dy) ++covered[{p.column + dx, p.row + dy}];
    // Gate cells go into the same counts as pieces, so an overlap shows up as 2 and a gap as 0.
    for (int32 x = gate.rect.x0; x <= gate.rect.x1; ++x)
        for (int32 y = gate.rect.y0; y <= gate.rect.y1; ++y) ++covered[{x, y}];
    int32 border = 0;
    for (int32 x = area.x0; x <= area.x1; ++x)
        for (int32 y = area.y0; y <= area.y1; ++y) {
            const bool edge = x == area.x0 || x == area.x1 || y == area.y0 || y == area.y1;
            border += edge;
            const std::pair<int32, int32> cell{x, y};
            // Interior cells are expected to count 0, which also catches a piece that strays
            // inward.
            EXPECT_EQ(covered.count(cell) ? covered[cell] : 0, edge ? 1 : 0) << x << "," << y;
        }
    EXPECT_EQ(border, OutlineCells(area.Width(), area.Height()));
}

TEST(FencePlan, OutlinesCoverTheBorderOnceForEveryRotation) {
    // The sizes are 4x3, 10x7 and 7x7, mixing even and odd sides; the first has the least height
    // allowed by the limits passed below.
    for (const Rect& area : {Rect{0, 0, 3, 2}, Rect{5, 5, 14, 11}, Rect{0, 0, 6, 6}})
        for (int32 rotation = 0; rotation < 4; ++rotation)
            for (bool onSide : {true, false}) {
                const GateSpot gate = PlaceGate(area, 3, 3, 2, 1, rotation, onSide);
                ASSERT_TRUE(gate.ok);
                SCOPED_TRACE(testing::Message() << area.Width() << "x" << area.Height() << " rotation " << rotation
                                                << (onSide ? " side" : " corner"));
                ExpectOutlineCovered(area, gate, onSide);
            }
    // A fixed number checks the formula apart from the loop: 4 + 4 + 3 + 3 less the 4 corners
    // counted twice.
    EXPECT_EQ(OutlineCells(4, 3), 10);
}

TEST(FencePlan, ACornerGateTakesTheCornerPiecesPlace) {
    const Rect area{0, 0, 4, 3};
    const GateSpot gate = PlaceGate(area, 3, 3, 1, 1, 0, false);
    ASSERT_TRUE(gate.ok);
    std::set<std::pair<int32, int32>> corners;
    for (const Piece& p : LayOutline(area, gate.rect, false))
        if (p.kind == Corner) corners.insert({p.column, p.row});
    // At rotation 0 the one-cell gate sits on (4, 3), so only the other three corners keep a
    // corner piece.
    EXPECT_EQ(corners, (std::set<std::pair<int32, int32>>{{0, 0}, {0, 3}, {4, 0}}));
}

}  // namespace
