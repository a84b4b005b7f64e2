#pragma once
// What the interface asks a backend to draw this frame: rectangles, sprites and text in pixels,
// back to front. Keeping it as data lets tests check what is shown without a window.
#include <vector>

#include "system/String.h"
#include "system/Types.h"

namespace UI {

class Element;
class SpriteSheet;

struct DrawItem {
    enum Kind : uint8 { Rectangle, SpriteQuad, Text };
    Kind kind = Rectangle;
    int32 x = 0, y = 0, width = 0, height = 0;   // pixels
    uint32 color = 0xFFFFFFFFu;                  // ARGB, alpha already multiplied by fades
    const SpriteSheet* sheet = nullptr;          // SpriteQuad
    int32 sprite = -1;
    float rotation = 0.0f;                       // degrees, about the centre
    System::String text;                         // Text
    uint8 alignX = 0;                            // Text: 0 left, 1 centred, 2 right in the rectangle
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
    void Clear() {
        m_items.clear();
        m_overlay.clear();
    }
    void Add(DrawItem item) { m_items.push_back(std::move(item)); }
    // Items that lie over the rest of their window (an open drop-down list): kept aside until
    // the window is drawn, then added after it.
    void AddOverlay(DrawItem item) { m_overlay.push_back(std::move(item)); }
    void FlushOverlay() {
        for (DrawItem& item : m_overlay) m_items.push_back(std::move(item));
        m_overlay.clear();
    }
    const std::vector<DrawItem>& GetItems() const { return m_items; }
    int32 GetCount() const { return static_cast<int32>(m_items.size()); }
    // The first text item drawn for an element, or null.
    const DrawItem* FindText(const Element* element) const {
        for (const DrawItem& item : m_items)
            if (item.kind == DrawItem::Text && item.element == element) return &item;
        return nullptr;
    }
    bool Draws(const Element* element) const {
        for (const DrawItem& item : m_items)
            if (item.element == element) return true;
        return false;
    }

private:
    std::vector<DrawItem> m_items;
    std::vector<DrawItem> m_overlay;
};

}  // namespace UI
