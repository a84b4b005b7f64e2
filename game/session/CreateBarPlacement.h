#pragma once
// Where the CreateBar stands on the screen. It says what is being placed and what stops it, so it
// must never hide the thing being placed: zoomed out, a bar centred on the ghost covers it whole,
// and a field being dragged out disappears under it. The bar goes beside the ghost's screen
// rectangle and the pointer, inside the area given (the screen between the status bar and the
// toolbar), trying the side it took last frame first so that it does not hop about. Everything
// is in interface units.
#include <vector>

#include "system/Types.h"
#include "volume/Rectangle.h"

namespace CreateBarPlacement {

enum Side : int32 { Above = 0, Below, Right, Left, SideCount };

// Space left between the bar and what it keeps clear of.
constexpr float Gap = 8.0f;

struct Placed {
    float x = 0.0f, y = 0.0f;   // upper left corner
    int32 side = Above;         // the side taken (a screen corner when nothing beside fits)
    bool clear = false;         // overlaps neither the ghost nor the pointer
};

// The bar's size is width x height; side is the one taken last frame (any other value: none).
// When no place is clear (the ghost fills the screen, or the screen is smaller than the bar) the
// bar takes the place that covers the least of the pointer, then the least of the ghost; it
// always lies inside the area when the area can hold it, and at its upper left when it cannot.
Placed Place(const Volume::Rectangle& ghost, const Volume::Rectangle& pointer, float width, float height,
             const Volume::Rectangle& area, int32 side);
// The same, keeping clear as well of the other rectangles (a lesson's window and what it points
// at) where any place beside the ghost or in a corner allows; where none does, as above.
Placed Place(const Volume::Rectangle& ghost, const Volume::Rectangle& pointer, float width, float height,
             const Volume::Rectangle& area, int32 side, const std::vector<Volume::Rectangle>& keepClear);

// True when a bar of that size at (x, y) overlaps neither rectangle.
bool IsClear(float x, float y, float width, float height, const Volume::Rectangle& ghost, const Volume::Rectangle& pointer);

}  // namespace CreateBarPlacement
