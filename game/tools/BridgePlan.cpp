/*
 * Plans a straight bridge on the cell grid. SnapEnd turns a dragged end into one on the start's
 * row or column, SpanTest checks that line against the map, and LayPieces divides a length into
 * pieces. SpanTest walks the line once, expecting bank, then water, then bank, and afterwards
 * checks the ground beside the span. Cells are indices of column + row * size throughout. Nothing
 * here changes the map.
 */
#include "game/tools/BridgePlan.h"

#include <algorithm>
#include <cstdlib>

#include "game/world/Map.h"

namespace BridgePlan {

// Gives the largest of 8, 4, 2 and 1 that fits in n, or 0 when n is zero or negative.
int32 PieceSize(int32 n) {
    if (n >= 8) return 8;
    if (n >= 4) return 4;
    if (n >= 2) return 2;
    return n == 1 ? 1 : 0;
}

// Returns piece lengths in order along the bridge, where 0 stands for an end piece that takes one
// cell. For n = 20 the inner 18 cells get a centre of 8 with 4 and 1 on each side: 0, 1, 4, 8, 4,
// 1, 0. An odd remainder goes to the right: n = 13 gives 0, 1, 8, 2, 0.
std::vector<int32> LayPieces(int32 n) {
    if (n <= 0) return {};
    if (n == 1) return {0};
    // The big pieces go in the middle: a centre piece, then ever smaller ones out to the ends.
    const int32 inner = n - 2;
    const int32 half = inner / 2;
    std::vector<int32> left, right;
    int32 centre = inner >= 1 ? PieceSize(inner) : 0;
    for (int32 d = half - centre / 2; d > 0;) {
        const int32 piece = PieceSize(d);
        left.push_back(piece);
        d -= piece;
    }
    // Right of the centre starts where the centre ends: a one-cell centre is not half on each side.
    for (int32 p = half - centre / 2 + centre; p < inner;) {
        const int32 piece = PieceSize(inner - p);
        right.push_back(piece);
        p += piece;
    }
    std::vector<int32> pieces{0};
    // The left pieces were collected from the centre outwards, so they are added in reverse.
    pieces.insert(pieces.end(), left.rbegin(), left.rend());
    if (centre > 0) pieces.push_back(centre);
    pieces.insert(pieces.end(), right.begin(), right.end());
    pieces.push_back(0);
    return pieces;
}

// Keeps the longer axis of the drag and takes the other coordinate from the start; a tie goes
// along the row. On a map of size 10, start 23 and end 57 differ by 4 columns and 3 rows, giving
// 27, while end 74 gives 73. Invalid input returns the end unchanged.
int32 SnapEnd(int32 size, int32 start, int32 end) {
    if (size <= 0 || start < 0 || end < 0) return end;
    const int32 sc = start % size, sr = start / size, ec = end % size, er = end / size;
    if (std::abs(sc - ec) < std::abs(sr - er)) return sc + er * size;
    return ec + sr * size;
}

// Types 0 and 1 are refused even if the mask includes them. The validity test must come first, as
// the lookups after it use the cell as an index.
bool SideCellFree(const Map& map, uint32 sideMask, int32 cell) {
    if (!map.IsValidCell(cell) || map.GetStructure(cell)) return false;
    const uint8 type = map.GetCellType(cell);
    if (type == 0 || type == 1 || map.HasRoad(cell) || map.IsPlannedRoad(cell)) return false;
    return (TypeBit(type) & sideMask) != 0;
}

// Expects both ends on one row or column, as SnapEnd leaves them; otherwise the loops would cover
// a whole rectangle. The walk runs from the lower cell to the higher whichever way the line was
// drawn.
SpanResult SpanTest(const Map& map, const Masks& masks, int32 a, int32 b) {
    SpanResult result;
    const int32 size = map.GetSize();
    if (!map.IsValidCell(a) || !map.IsValidCell(b)) return result;
    const int32 x0 = std::min(a % size, b % size), x1 = std::max(a % size, b % size);
    const int32 y0 = std::min(a / size, b / size), y1 = std::max(a / size, b / size);
    enum { Before, InSpan, After } phase = Before;
    int32 banksBefore = 0, banksAfter = 0, lastSpan = -1;
    bool deep = false;
    for (int32 row = y0; row <= y1; ++row)
        for (int32 column = x0; column <= x1; ++column) {
            const int32 cell = column + row * size;
            if (map.GetStructure(cell)) return {Refusal::Occupied, 0, -1, cell};
            const uint32 bit = TypeBit(map.GetCellType(cell));
            const bool water = (bit & masks.span) != 0, bank = (bit & masks.bank) != 0;
            // A type in both masks counts as water here, but as bank once the span has begun,
            // because the tests are made in the opposite order there.
            if (phase == Before) {
                if (water) {
                    phase = InSpan;
                    result.span = 1;
                    result.startCell = lastSpan = cell;
                    deep = deep || (bit & masks.deep) != 0;
                } else if (bank) {
                    ++banksBefore;
                } else {
                    return {Refusal::NotBank, 0, -1, cell};
                }
            } else if (phase == InSpan) {
                if (bank) {
                    phase = After;
                    ++banksAfter;
                } else if (water) {
                    ++result.span;
                    lastSpan = cell;
                    deep = deep || (bit & masks.deep) != 0;
                } else {
                    return {Refusal::LandInSpan, 0, -1, cell};
                }
            } else if (bank) {
                ++banksAfter;
            } else {
                // Only bank may follow the far shore, so a second stretch of water on the line is
                // refused here.
                return {Refusal::NotBank, 0, -1, cell};
            }
        }
    // The line's first cell is water when no bank comes before; its last when none comes after.
    // Said in the order the player drew it: the end in the water is where the drag began or ended.
    auto inWater = [&](int32 cell) -> SpanResult {
        return {cell == a ? Refusal::NoBankBefore : Refusal::NoBankAfter, 0, -1, cell};
    };
    if (result.span == 0) return {Refusal::NoBankBefore, 0, -1, -1};
    if (banksBefore == 0) return inWater(x0 + y0 * size);
    if (phase != After || banksAfter == 0) return inWater(x1 + y1 * size);
    // A limit of zero or less means no limit. This refusal and the later ones keep the measured
    // span and start cell in the result.
    if (masks.longestSpan > 0 && result.span > masks.longestSpan) {
        result.refusal = Refusal::TooLong;
        return result;
    }
    // The band: from the first spanned cell to the first bank after, widened across the line.
    const bool horizontal = y0 == y1;
    const int32 step = horizontal ? 1 : size;
    // With water on cells 22 to 24 and bank on 25, the band covers 22 to 25. The extra step stays
    // on the line because a bank after the span has been confirmed.
    for (int32 cell = result.startCell; cell <= lastSpan + step; cell += step) {
        const int32 column = cell % size, row = cell / size;
        const uint8 type = map.GetCellType(cell);
        if (map.GetStructure(cell) || type == 0 || type == 1 || map.HasRoad(cell) || map.IsPlannedRoad(cell)) {
            result.refusal = Refusal::Side;
            result.cell = cell;
            return result;
        }
        for (int32 offset = -masks.halfWidth; offset <= masks.halfWidth; ++offset) {
            if (offset == 0) continue;
            const int32 c = horizontal ? column : column + offset;
            const int32 r = horizontal ? row + offset : row;
            // Beside the map's edge there is no ground to rest on.
            if (!map.IsInsideCell(c, r) || !SideCellFree(map, masks.side, c + r * size)) {
                result.refusal = Refusal::Side;
                result.cell = map.IsInsideCell(c, r) ? c + r * size : cell;
                return result;
            }
        }
    }
    // At least one spanned cell must be deep. This is tested last, so a blocked side is reported
    // before shallow water.
    if (!deep) {
        result.refusal = Refusal::Shallow;
        return result;
    }
    result.refusal = Refusal::None;
    return result;
}

}  // namespace BridgePlan
