/*
 * Builds the frame's list of draw items, clipping each one as it comes in. Add is the single way
 * into the list: AddLine and the overlay flush both end there, and it cuts, drops or tags an item
 * by the scissor held at that moment. SetScissor can only narrow the area in force, so nested
 * calls must hand back their answers to RestoreScissor in reverse order.
 */
#include "ui/DrawList.h"

#include <algorithm>

namespace UI {

namespace {

bool Intersect(const ClipRect& clip, int32 x, int32 y, int32 width, int32 height) {
    return x < clip.x + clip.width && y < clip.y + clip.height && x + width > clip.x && y + height > clip.y;
}

bool Inside(const ClipRect& clip, int32 x, int32 y, int32 width, int32 height) {
    return x >= clip.x && y >= clip.y && x + width <= clip.x + clip.width && y + height <= clip.y + clip.height;
}

// Cuts the segment to the area (both ends inclusive, so the last pixel row counts); false when
// nothing of it is inside.
bool ClipLine(const ClipRect& clip, int32& x0, int32& y0, int32& x1, int32& y1) {
    // t0 and t1 bound the part of the segment still inside, as fractions of its length; each edge
    // may raise the start or lower the end. With columns 0 to 9 and x running from -5 to 15, t
    // ends up between 5/20 and 14/20, which gives x from 0 to 9.
    double t0 = 0.0, t1 = 1.0;
    double dx = double(x1) - x0, dy = double(y1) - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {double(x0) - clip.x, double(clip.x + clip.width - 1) - x0, double(y0) - clip.y,
                         double(clip.y + clip.height - 1) - y0};
    if (clip.width <= 0 || clip.height <= 0) return false;
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge: there is nothing to divide by, and the segment is either wholly
        // beyond the edge or not limited by it.
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        double t = q[i] / p[i];
        if (p[i] < 0.0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    int32 sx = x0, sy = y0;
    auto clampX = [&](double v) { return std::clamp(static_cast<int32>(v + (v < 0 ? -0.5 : 0.5)), clip.x, clip.x + clip.width - 1); };
    auto clampY = [&](double v) { return std::clamp(static_cast<int32>(v + (v < 0 ? -0.5 : 0.5)), clip.y, clip.y + clip.height - 1); };
    x0 = clampX(sx + t0 * dx);
    y0 = clampY(sy + t0 * dy);
    x1 = clampX(sx + t1 * dx);
    y1 = clampY(sy + t1 * dy);
    return true;
}

}  // namespace

bool DrawList::Add(const DrawItem& source) {
    size_t slot = static_cast<size_t>(m_count);
    if (slot == m_items.size()) m_items.emplace_back();
    // The slot is filled before clipping decides. A dropped item leaves m_count alone, so the next
    // Add overwrites it.
    DrawItem& item = m_items[slot];
    item = source;
    item.clip = ClipRect();
    if (m_scissor.active) {
        if (item.kind == DrawItem::Line) {
            if (!ClipLine(m_scissor, item.x, item.y, item.endX, item.endY)) return false;
        } else {
            if (!Intersect(m_scissor, item.x, item.y, item.width, item.height)) return false;
            if (!Inside(m_scissor, item.x, item.y, item.width, item.height)) {
                if (item.kind == DrawItem::Rectangle) {
                    // A flat colour can simply be cut to the area.
                    int32 x0 = std::max(item.x, m_scissor.x), y0 = std::max(item.y, m_scissor.y);
                    // An item from 8 to 14 under a scissor ending at 10 keeps 8 to 10, a width of
                    // 2.
                    int32 x1 = std::min(item.x + item.width, m_scissor.x + m_scissor.width);
                    int32 y1 = std::min(item.y + item.height, m_scissor.y + m_scissor.height);
                    item.x = x0;
                    item.y = y0;
                    item.width = x1 - x0;
                    item.height = y1 - y0;
                } else {
                    // Cutting the rectangle itself would squeeze a sprite's picture or shift
                    // aligned text.
                    item.clip = m_scissor;
                }
            }
        }
    }
    ++m_count;
    return true;
}

void DrawList::AddLine(int32 x0, int32 y0, int32 x1, int32 y1, uint32 color, const Element* element,
                       const SpriteSheet* sheet, int32 sprite) {
    DrawItem item;
    item.kind = DrawItem::Line;
    item.x = x0;
    item.y = y0;
    item.endX = x1;
    item.endY = y1;
    item.color = color;
    item.sheet = sheet;
    item.sprite = sprite;
    item.element = element;
    Add(item);
}

ClipRect DrawList::SetScissor(int32 x, int32 y, int32 width, int32 height) {
    ClipRect previous = m_scissor;
    ClipRect next{x, y, std::max(0, width), std::max(0, height), true};
    if (previous.active) {
        int32 x0 = std::max(next.x, previous.x), y0 = std::max(next.y, previous.y);
        int32 x1 = std::min(next.x + next.width, previous.x + previous.width);
        int32 y1 = std::min(next.y + next.height, previous.y + previous.height);
        // Areas that do not meet give a size of 0 but stay active, since an inactive scissor would
        // lift the clipping altogether.
        next = ClipRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0), true};
    }
    m_scissor = next;
    return previous;
}

}  // namespace UI
