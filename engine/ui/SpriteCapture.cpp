/*
 * Turns a frame's draw list into a resource and streams it in either direction. Capture moves the
 * items to the viewport's corner and adds them to a temporary DrawList whose scissor is the
 * viewport. Sheet pointers cannot be stored, so Serialize writes a path for each item and finds
 * the sheet again by that path when reading. m_items and m_sheetPaths run in parallel and must
 * keep the same length.
 */
#include "ui/SpriteCapture.h"

#include "io/Serializer.h"
#include "object/ExternalFactory.h"
#include "ui/FieldError.h"
#include "ui/SpriteSheet.h"

namespace UI {

OBJECT_REGISTER(SpriteCapture, "Object::External");

namespace {
constexpr int32 SpriteCaptureVersion = 1;
constexpr int32 MaxCaptureItems = 1 << 16;
}  // namespace

void SpriteCapture::Capture(const DrawList& list, const Rect& viewport) {
    m_width = std::max(0, viewport.width);
    m_height = std::max(0, viewport.height);
    DrawList cut;
    cut.SetScissor(0, 0, m_width, m_height);
    for (const DrawItem& source : list) {
        DrawItem item = source;
        // With the viewport at x 100, an item at 130 lands at 30; the end point has to move by the
        // same amount.
        item.x -= viewport.x;
        item.y -= viewport.y;
        item.endX -= viewport.x;
        item.endY -= viewport.y;
        item.element = nullptr;   // the capture outlives the window
        cut.Add(item);
    }
    m_items.assign(cut.begin(), cut.end());
    m_sheetPaths.clear();
    // An item without a sheet still gets an empty path, which keeps the indices of the two vectors
    // matched.
    for (const DrawItem& item : m_items) m_sheetPaths.push_back(item.sheet ? item.sheet->GetPath() : System::String());
}

bool SpriteCapture::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, SpriteCaptureVersion);
    s.Serialize(m_width, "width");
    s.Serialize(m_height, "height");
    int32 count = static_cast<int32>(m_items.size());
    if (s.BeginArray(count, "items", 4)) {
        if (s.IsReading()) {
            // Checked before the vectors are sized, so a huge count in the stream allocates
            // nothing.
            if (count > MaxCaptureItems) Detail::FailField(s, "items", "more items than a capture holds");
            else {
                m_items.assign(count, DrawItem());
                m_sheetPaths.assign(count, System::String());
            }
        }
        for (int32 i = 0; i < count && !s.HasFailed() && i < static_cast<int32>(m_items.size()); ++i) {
            DrawItem& item = m_items[i];
            s.BeginRecord();
            int32 kind = item.kind;
            s.Serialize(kind, "kind");
            // The range is tested on the plain integer, before it becomes an enum value.
            if (s.IsReading() && !s.HasFailed() && (kind < DrawItem::Rectangle || kind > DrawItem::Line))
                Detail::FailField(s, "kind", "kind is 0 rectangle, 1 sprite, 2 text or 3 line");
            item.kind = static_cast<DrawItem::Kind>(kind);
            s.Serialize(item.x, "x");
            s.Serialize(item.y, "y");
            s.Serialize(item.width, "width");
            s.Serialize(item.height, "height");
            s.Serialize(item.endX, "endX");
            s.Serialize(item.endY, "endY");
            s.Serialize(item.color, "color");
            s.Serialize(m_sheetPaths[i], "sheet");
            s.Serialize(item.sprite, "sprite");
            s.Serialize(item.text, "text");
            if (s.IsReading() && !s.HasFailed() && !m_sheetPaths[i].IsEmpty())
                item.sheet = Object::Cast<SpriteSheet>(Object::ExternalFactory::_singleton
                                                           ? Object::ExternalFactory::_singleton->FindOrLoad(m_sheetPaths[i])
                                                           : nullptr);
            s.EndRecord();
        }
    }
    s.EndArray();
    // A failed read leaves no half-filled items behind, though the width and height already read
    // remain.
    if (s.IsReading() && s.HasFailed()) {
        m_items.clear();
        m_sheetPaths.clear();
    }
    return !s.HasFailed();
}

}  // namespace UI
