#include "game/session/CreateBarPlacement.h"

#include <algorithm>
#include <array>

namespace CreateBarPlacement {

namespace {

constexpr int32 CornerCount = 4;
constexpr int32 CandidateCount = SideCount + CornerCount;

bool HasArea(const Volume::Rectangle& r) { return !r.IsEmpty(); }

float OverlapArea(const Volume::Rectangle& a, const Volume::Rectangle& b) {
    if (!HasArea(a) || !HasArea(b) || !a.Intersects(b)) return 0.0f;
    const Volume::Rectangle common = a.Intersection(b);
    return common.Width() * common.Height();
}

// Inside the area where it can hold the bar; against its upper left edge where it cannot.
float Within(float at, float size, float low, float high) {
    return std::max(low, std::min(at, high - size));
}

}  // namespace

bool IsClear(float x, float y, float width, float height, const Volume::Rectangle& ghost, const Volume::Rectangle& pointer) {
    const Volume::Rectangle bar = Volume::Rectangle::FromSize(x, y, width, height);
    return OverlapArea(bar, ghost) == 0.0f && OverlapArea(bar, pointer) == 0.0f;
}

Placed Place(const Volume::Rectangle& ghost, const Volume::Rectangle& pointer, float width, float height,
             const Volume::Rectangle& area, int32 side) {
    return Place(ghost, pointer, width, height, area, side, {});
}

Placed Place(const Volume::Rectangle& ghost, const Volume::Rectangle& pointer, float width, float height,
             const Volume::Rectangle& area, int32 side, const std::vector<Volume::Rectangle>& keepClear) {
    // The sides are taken around both together: a pointer at the ghost's edge (the corner of a
    // field being dragged) pushes the bar out past itself as well.
    Volume::Rectangle around = HasArea(ghost) ? ghost : pointer;
    if (HasArea(ghost) && HasArea(pointer))
        around = Volume::Rectangle(std::min(ghost.left, pointer.left), std::min(ghost.top, pointer.top),
                                   std::max(ghost.right, pointer.right), std::max(ghost.bottom, pointer.bottom));
    const Volume::Rectangle& middle = HasArea(ghost) ? ghost : around;
    const float cx = (middle.left + middle.right) * 0.5f, cy = (middle.top + middle.bottom) * 0.5f;

    std::array<Placed, CandidateCount> candidates;
    candidates[Above] = {cx - width * 0.5f, around.top - Gap - height, Above, false};
    candidates[Below] = {cx - width * 0.5f, around.bottom + Gap, Below, false};
    candidates[Right] = {around.right + Gap, cy - height * 0.5f, Right, false};
    candidates[Left] = {around.left - Gap - width, cy - height * 0.5f, Left, false};
    // Nothing beside fits (the ghost fills the screen): a corner of the screen may still be free.
    for (int32 k = 0; k < CornerCount; ++k)
        candidates[SideCount + k] = {(k & 1) ? area.right - width : area.left, (k & 2) ? area.bottom - height : area.top,
                                     SideCount + k, false};
    for (Placed& c : candidates) {
        c.x = Within(c.x, width, area.left, area.right);
        c.y = Within(c.y, height, area.top, area.bottom);
        c.clear = IsClear(c.x, c.y, width, height, ghost, pointer);
    }

    const auto keepsClear = [&](const Placed& c) {
        const Volume::Rectangle bar = Volume::Rectangle::FromSize(c.x, c.y, width, height);
        return std::none_of(keepClear.begin(), keepClear.end(), [&](const Volume::Rectangle& r) { return OverlapArea(bar, r) > 0.0f; });
    };
    if (!keepClear.empty()) {
        if (side >= 0 && side < SideCount && candidates[side].clear && keepsClear(candidates[side])) return candidates[side];
        for (const Placed& c : candidates)
            if (c.clear && keepsClear(c)) return c;
    }
    if (side >= 0 && side < SideCount && candidates[side].clear) return candidates[side];
    for (const Placed& c : candidates)
        if (c.clear) return c;
    // No clear place: hide as little of the pointer as can be, then as little of the ghost.
    const Placed* best = &candidates[0];
    float bestPointer = 0.0f, bestGhost = 0.0f;
    for (const Placed& c : candidates) {
        const Volume::Rectangle bar = Volume::Rectangle::FromSize(c.x, c.y, width, height);
        const float onPointer = OverlapArea(bar, pointer), onGhost = OverlapArea(bar, ghost);
        if (&c == &candidates[0] || onPointer < bestPointer || (onPointer == bestPointer && onGhost < bestGhost)) {
            best = &c;
            bestPointer = onPointer;
            bestGhost = onGhost;
        }
    }
    return *best;
}

}  // namespace CreateBarPlacement
