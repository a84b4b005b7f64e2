#pragma once
// The layout of a bridge: which cells a drag spans and which pieces cover them. Kept apart from
// the tool so that the layout can be checked on a bare map.
#include <vector>

#include "system/Types.h"

class Map;

namespace BridgePlan {

// Cell types a bridge may cross, stand on and be flanked by.
struct Masks {
    uint32 span = 0;      // the water it crosses
    uint32 deep = 0;      // at least one spanned cell must be of these
    uint32 bank = 0;      // the ground before and after the span
    uint32 side = 0;      // the cells beside the span, out to halfWidth
    int32 halfWidth = 0;
    int32 longestSpan = 0;   // 0: no limit
};

// Why a line is refused; None when it may be bridged.
enum class Refusal : int32 {
    None = 0,
    Occupied,      // a structure stands on a cell of the line
    NotBank,       // a cell before or after the span is neither bank nor span
    LandInSpan,    // a cell inside the span is neither water nor bank
    NoBankBefore,  // the line begins in the water (the cell where the player began it)
    NoBankAfter,   // the line ends in the water
    Shallow,       // no cell of the span is deep
    TooLong,       // the span is longer than the bridge can reach
    Side,          // a cell beside the span is built on, a road or of the wrong type
};

struct SpanResult {
    Refusal refusal = Refusal::NoBankBefore;
    int32 span = 0;       // spanned cells
    int32 startCell = -1; // the first spanned cell
    int32 cell = -1;      // the cell that refuses the line, when one does
    bool Ok() const { return refusal == Refusal::None; }
};

// The largest piece that fits n cells: 8, 4, 2, 1, or 0 for none.
int32 PieceSize(int32 n);
// The pieces over n spanned cells, from the start: 0 an end piece (one cell), else the piece's
// length. Their cells add up to n exactly; one cell takes a single end piece.
std::vector<int32> LayPieces(int32 n);
// The drag's end moved onto the start's row or column, whichever the drag is closer to (rows on
// a tie).
int32 SnapEnd(int32 size, int32 start, int32 end);
// Whether the straight line from a to b runs from bank over water onto bank with room beside it.
SpanResult SpanTest(const Map& map, const Masks& masks, int32 a, int32 b);
// Whether a cell beside the span may lie under the bridge's edge.
bool SideCellFree(const Map& map, uint32 sideMask, int32 cell);

}  // namespace BridgePlan
