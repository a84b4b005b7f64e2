#pragma once
// The outline of a fenced enclosure: where its gate stands for a rotation, and which pieces run
// along its sides. Kept apart from the tool so that the layout can be checked without a world.
#include <vector>

#include "system/Types.h"

namespace FencePlan {

// The pieces of an enclosure, in the order its description lists them.
enum Kind : int32 { Gate = 0, End = 1, Corner = 2, Single = 3, Double = 4, AlternateDouble = 5 };

struct Rect {
    int32 x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    int32 Width() const { return x1 - x0 + 1; }
    int32 Height() const { return y1 - y0 + 1; }
    bool Contains(int32 column, int32 row) const { return column >= x0 && column <= x1 && row >= y0 && row <= y1; }
};

struct Piece {
    int32 kind = Single;
    int32 column = 0, row = 0, w = 1, h = 1;
    int32 angle = 0;   // degrees as laid; the tool normalises them
};

struct GateSpot {
    bool ok = false;
    Rect rect;
    int32 angle = 0;
};

// The gate's cells for a rotation (quarter turns), on the middle of one side or in one corner.
// Not ok when the area is below its least size or the gate would reach out of the area.
GateSpot PlaceGate(const Rect& area, int32 minWidth, int32 minHeight, int32 gateWidth, int32 gateHeight,
                   int32 rotation, bool gateOnSide);
// One side from its first to its last cell (a row when rowSide, else a column), split into
// pieces around the gate.
void PlaceSide(std::vector<Piece>& out, int32 firstColumn, int32 firstRow, int32 length, bool rowSide,
               const Rect& gate, bool gateOnSide);
// The four corners (where the gate leaves them free), then the four sides.
std::vector<Piece> LayOutline(const Rect& area, const Rect& gate, bool gateOnSide);
// The cells an outline stands for: every border cell once.
int32 OutlineCells(int32 width, int32 height);

}  // namespace FencePlan
