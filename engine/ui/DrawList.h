#pragma once
// What the interface asks a backend to draw this frame: rectangles, sprites, lines and text in
// pixels, back to front. Keeping it as data lets tests check what is shown without a window.
//
// Clipping: SetScissor narrows the area items may cover (to the intersection with the one in
// force) and answers the previous one for RestoreScissor. Items wholly outside are dropped,
// lines are cut to the area, plain rectangles trimmed; sprites and text that straddle the
// edge keep the area in `clip` for the backend's scissor.
#include <span>
#include <vector>

#include "system/String.h"
#include "system/Types.h"

namespace UI {

class Element;
class SpriteSheet;

// A pixel area a draw list clips to; none when `active` is false.
struct ClipRect {
    int32 x = 0, y = 0, width = 0, height = 0;
    bool active = false;
};

struct DrawItem {
    enum Kind : uint8 { Rectangle, SpriteQuad, Text, Line };
    Kind kind = Rectangle;
    int32 x = 0, y = 0, width = 0, height = 0;   // pixels; a line runs from (x, y) to (endX, endY)
    int32 endX = 0, endY = 0;
    ClipRect clip;                               // the scissor in force when the item was added
    uint32 color = 0xFFFFFFFFu;                  // ARGB, alpha already multiplied by fades
    const SpriteSheet* sheet = nullptr;          // SpriteQuad
    int32 sprite = -1;
    float rotation = 0.0f;                       // degrees, about the centre
    System::String text;                         // Text
    uint8 alignX = 0;                            // Text: 0 left, 1 centred, 2 right in the rectangle
    uint16 fontPercent = 100;                    // Text: size against the interface's line height
    const Element* element = nullptr;            // who asked (null for the fade cover)
};

// One corner of an interface quad as the video layer receives it: screen pixels, texture
// coordinates and colour (Video::LayoutInterfaceQuad).
struct QuadVertex {
    float x, y, z;
    float u, v;
    uint32 color;
};

class DrawList {
public:
    // Empties the list (keeping its storage, so a steady frame allocates nothing) and lifts
    // the scissor.
    void Clear() {
        m_count = 0;
        m_overlay.clear();
        m_scissor = ClipRect();
    }
    // Adds the item under the scissor in force; false when clipping dropped it.
    bool Add(const DrawItem& item);
    // A line in pixels (graph series, outlines); a sprite, when given, is stretched along it.
    void AddLine(int32 x0, int32 y0, int32 x1, int32 y1, uint32 color, const Element* element = nullptr,
                 const SpriteSheet* sheet = nullptr, int32 sprite = -1);
    // Clips what follows to the pixel rectangle (within the area in force); answers the area
    // to hand back to RestoreScissor.
    ClipRect SetScissor(int32 x, int32 y, int32 width, int32 height);
    void RestoreScissor(const ClipRect& previous) { m_scissor = previous; }
    const ClipRect& GetScissor() const { return m_scissor; }
    // Items that lie over the rest of their window (an open drop-down list): kept aside until
    // the window is drawn, then added after it.
    void AddOverlay(DrawItem item) { m_overlay.push_back(std::move(item)); }
    void FlushOverlay() {
        for (DrawItem& item : m_overlay) Add(item);
        m_overlay.clear();
    }
    // The items of this frame (the storage may hold more, left from earlier frames).
    std::span<const DrawItem> GetItems() const { return {m_items.data(), static_cast<size_t>(m_count)}; }
    const DrawItem* begin() const { return m_items.data(); }
    const DrawItem* end() const { return m_items.data() + m_count; }
    const DrawItem& operator[](int32 index) const { return m_items[static_cast<size_t>(index)]; }
    int32 GetCount() const { return m_count; }
    // The first text item drawn for an element, or null.
    const DrawItem* FindText(const Element* element) const {
        for (const DrawItem& item : *this)
            if (item.kind == DrawItem::Text && item.element == element) return &item;
        return nullptr;
    }
    bool Draws(const Element* element) const {
        for (const DrawItem& item : *this)
            if (item.element == element) return true;
        return false;
    }

private:
    std::vector<DrawItem> m_items;
    int32 m_count = 0;
    std::vector<DrawItem> m_overlay;
    ClipRect m_scissor;
};

// Element drawing code names the list by what it is to it: the context sprites go into.
using SpriteContext = DrawList;

}  // namespace UI
