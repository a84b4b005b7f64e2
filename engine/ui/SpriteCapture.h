#pragma once
// What the interface showed inside a viewport, kept as a resource (help images are made this
// way): the drawn items cut to the viewport and moved to its corner, in pixels. Without a GPU
// the capture is the draw list itself, which any backend can draw again.
//
//     SpriteCapture resource {
//         width = 120  height = 80
//         items = [ { kind = 0 x = 0 y = 0 width = 10 height = 10 endX = 0 endY = 0
//                     color = 0xFFFFFFFF sheet = "" sprite = -1 text = "" } ]
//     }
// kind: 0 rectangle, 1 sprite, 2 text, 3 line; sheet: the sprite sheet's resource path.
#include <vector>

#include "object/External.h"
#include "ui/DrawList.h"
#include "ui/Element.h"

namespace UI {

class SpriteCapture : public Object::External {
    OBJECT_RESOURCE_TYPE(SpriteCapture)

    SpriteCapture() = default;
    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;

    // Takes the items of the list that lie in the viewport (pixels).
    void Capture(const DrawList& list, const Rect& viewport);
    int32 GetWidth() const { return m_width; }
    int32 GetHeight() const { return m_height; }
    const std::vector<DrawItem>& GetItems() const { return m_items; }

private:
    int32 m_width = 0;
    int32 m_height = 0;
    std::vector<DrawItem> m_items;
    std::vector<System::String> m_sheetPaths;   // per item, for the text form
};

}  // namespace UI
