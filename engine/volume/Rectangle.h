/*
 * Plain float rectangle arithmetic usable in constant expressions. The edges are stored as given,
 * neither sorted nor checked, so a reversed rectangle has a negative Width or Height and counts as
 * empty.
 */
#pragma once
// A rectangle on the screen or on the ground: left <= x < right, top <= y < bottom.
#include "math/Vector2.h"

namespace Volume {

struct Rectangle {
    float left = 0, top = 0, right = 0, bottom = 0;

    constexpr Rectangle() = default;
    constexpr Rectangle(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}

    static constexpr Rectangle FromSize(float x, float y, float width, float height) {
        return {x, y, x + width, y + height};
    }

    constexpr float Width() const { return right - left; }
    constexpr float Height() const { return bottom - top; }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    constexpr bool Contains(float x, float y) const { return x >= left && x < right && y >= top && y < bottom; }
    constexpr bool Contains(const Math::Vector2& p) const { return Contains(p.x, p.y); }
    // Strict comparisons match the half-open edges: 0..10 and 10..20 only touch, so they do not
    // intersect.
    constexpr bool Intersects(const Rectangle& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    // The common part; empty (all zero) when they do not overlap.
    constexpr Rectangle Intersection(const Rectangle& o) const {
        // Takes the larger of the left and top edges and the smaller of the right and bottom:
        // 0..10 with 5..15 gives 5..10. Disjoint spans such as 0..10 and 20..30 give 20..10, which
        // the IsEmpty check below turns into zeros.
        Rectangle r(left > o.left ? left : o.left, top > o.top ? top : o.top,
                    right < o.right ? right : o.right, bottom < o.bottom ? bottom : o.bottom);
        return r.IsEmpty() ? Rectangle() : r;
    }
    constexpr void Offset(float dx, float dy) { left += dx; right += dx; top += dy; bottom += dy; }

    // Compares exactly, with no tolerance, so two empty rectangles at different positions are
    // unequal.
    friend constexpr bool operator==(const Rectangle& a, const Rectangle& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
};

}  // namespace Volume
