/*
 * Computes the layout of a rectangular fence from plain integers: PlaceGate finds the gate's
 * cells, and LayOutline lays corners and four sides around them through PlaceSide. Nothing is kept
 * between calls, so the caller must hand the same gateOnSide and the resulting gate rectangle on
 * to LayOutline.
 */
#include "game/tools/FencePlan.h"

#include <utility>

namespace FencePlan {

GateSpot PlaceGate(const Rect& area, int32 minWidth, int32 minHeight, int32 gateWidth, int32 gateHeight,
                   int32 rotation, bool gateOnSide) {
    GateSpot spot;
    if (area.Width() < minWidth || area.Height() < minHeight || gateWidth < 1 || gateHeight < 1) return spot;
    rotation &= 3;
    static constexpr int32 angles[4] = {0, -90, 180, 90};
    spot.angle = angles[rotation];
    int32 m = gateWidth, l = gateHeight;
    // Quarter turns trade width and height: a gate of 3 by 1 covers one column and three rows at
    // rotation 1.
    if (rotation == 1 || rotation == 3) std::swap(m, l);
    const int32 x0 = area.x0, y0 = area.y0, x1 = area.x1, y1 = area.y1;
    Rect g = area;
    // On a side the gate is one cell deep and centred. With x0 = 2, x1 = 8 and m = 3, it runs from
    // 5 - 1 = 4 to 6.
    if (gateOnSide) {
        if (rotation == 0) g.y1 = g.y0;
        if (rotation == 1) g.x1 = g.x0;
        if (rotation == 2) g.y0 = g.y1;
        if (rotation == 3) g.x0 = g.x1;
        if (rotation == 0 || rotation == 2) {
            g.x0 = ((x0 + x1) >> 1) - (m >> 1);
            g.x1 = g.x0 + m - 1;
        } else {
            g.y0 = ((y0 + y1) >> 1) - (l >> 1);
            g.y1 = g.y0 + l - 1;
        }
    } else if (rotation == 0) {
        // In a corner two edges of the area stay and the other two are drawn in. Rotation 0 takes
        // the high column and high row, 1 high column and low row, 2 both low, 3 low column and
        // high row.
        g.x0 = x1 - m + 1;
        g.y0 = y1 - l + 1;
    } else if (rotation == 1) {
        g.x0 = x1 - m + 1;
        g.y1 = y0 + l - 1;
    } else if (rotation == 2) {
        g.x1 = x0 + m - 1;
        g.y1 = y0 + l - 1;
    } else {
        g.y0 = y1 - l + 1;
        g.x1 = x0 + m - 1;
    }
    // A gate wider than the area would stand outside the fence, perhaps off the map.
    if (g.x0 < x0 || g.x1 > x1 || g.y0 < y0 || g.y1 > y1) return spot;
    spot.rect = g;
    spot.ok = true;
    return spot;
}

void PlaceSide(std::vector<Piece>& out, int32 firstColumn, int32 firstRow, int32 length, bool rowSide,
               const Rect& gate, bool gateOnSide) {
    const int32 dx = rowSide ? 1 : 0, dy = rowSide ? 0 : 1;
    const int32 angle = rowSide ? 0 : 90;
    auto inGate = [&](int32 i) {
        return i >= 0 && i < length && gate.Contains(firstColumn + dx * i, firstRow + dy * i);
    };
    bool noGate = true;
    if (gateOnSide)
        for (int32 i = 0; i < length; ++i) noGate = noGate && !inGate(i);
    bool prevPiece = false, gateSeen = false, doublePlaced = false, alternateUsed = false;
    for (int32 i = 0; i < length; ++i) {
        const int32 column = firstColumn + dx * i, row = firstRow + dy * i;
        if (inGate(i)) {
            prevPiece = false;
            doublePlaced = false;
            gateSeen = true;
            continue;
        }
        const bool last = i == length - 1;
        // Starts or continues a run. Without a gate, 7 cells become Double, AlternateDouble,
        // Double, Single; with the gate on cells 3 to 5 they become Double, End, gate, End.
        if ((!gateSeen && !prevPiece) || (prevPiece && !inGate(i + 1))) {
            if (last || inGate(i + 1)) {
                out.push_back({Single, column, row, 1, 1, angle});
            } else {
                int32 kind = Double;
                if (!alternateUsed && doublePlaced && noGate) {
                    kind = AlternateDouble;
                    alternateUsed = true;
                } else {
                    doublePlaced = true;
                }
                out.push_back({kind, column, row, rowSide ? 2 : 1, rowSide ? 1 : 2, angle});
                // The double covers this cell too, so the loop must pass over it.
                ++i;
            }
        } else if (prevPiece) {
            out.push_back({End, column, row, 1, 1, rowSide ? 180 : -90});
        } else {
            out.push_back({End, column, row, 1, 1, angle});
        }
        prevPiece = true;
    }
}

std::vector<Piece> LayOutline(const Rect& area, const Rect& gate, bool gateOnSide) {
    std::vector<Piece> out;
    const int32 x0 = area.x0, y0 = area.y0, x1 = area.x1, y1 = area.y1;
    const struct {
        int32 column, row, angle;
    } corners[4] = {{x0, y0, 90}, {x0, y1, 0}, {x1, y1, -90}, {x1, y0, 180}};
    for (const auto& c : corners)
        if (!gate.Contains(c.column, c.row)) out.push_back({Corner, c.column, c.row, 1, 1, c.angle});
    // Sides leave the corners out: a 5 by 4 area has row sides of 3 cells and column sides of 2.
    PlaceSide(out, x0 + 1, y0, x1 - x0 - 1, true, gate, gateOnSide);
    PlaceSide(out, x0 + 1, y1, x1 - x0 - 1, true, gate, gateOnSide);
    PlaceSide(out, x0, y0 + 1, y1 - y0 - 1, false, gate, gateOnSide);
    PlaceSide(out, x1, y0 + 1, y1 - y0 - 1, false, gate, gateOnSide);
    return out;
}

// The subtraction removes the corners counted twice: 5 by 4 gives 10 + 8 - 4 = 14.
int32 OutlineCells(int32 width, int32 height) { return 2 * width + 2 * height - 4; }

}  // namespace FencePlan
