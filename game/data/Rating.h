#pragma once
// How a rating (health or mood, out of its kind's maximum) reads to the player: in half icons of a
// meter, rounded to the nearest half. The meters draw it and the goals that speak of stars judge
// by it, so a goal never fails while the stars show what it asks for.
#include <cmath>

#include "system/Types.h"

namespace Rating {

// The icons of every meter the game shows (hearts, stars).
constexpr int32 Icons = 5;

// The half-icon count of value out of maximum on `icons` slots, 0 .. 2 x icons: the truncation of
// value / maximum x 2 x icons + 0.5. None for a maximum not above zero or a value not a number.
inline int32 HalfIcons(float value, float maximum, int32 icons = Icons) {
    if (icons <= 0 || !(maximum > 0.0f)) return 0;
    const double c = double(value) / double(maximum) * 2.0 * icons + 0.5;
    // A NaN or a value far past the maximum must not reach an int conversion.
    if (!(c > 0.0)) return 0;
    if (c >= 2.0 * icons) return 2 * icons;
    return static_cast<int32>(std::trunc(c));
}

// The value as the meter shows it, back in the value's own units and whole: what a goal compares.
inline int32 AsShown(float value, float maximum, int32 icons = Icons) {
    if (icons <= 0 || !(maximum > 0.0f)) return 0;
    const double shown = double(HalfIcons(value, maximum, icons)) * double(maximum) / (2.0 * icons);
    return static_cast<int32>(std::floor(shown + 1e-6));
}

}  // namespace Rating
