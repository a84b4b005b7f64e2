#pragma once
// Small helpers the element kinds share to fill the draw list.
#include "system/String.h"
#include "ui/DrawList.h"
#include "ui/Element.h"
#include "ui/Sprite.h"

namespace UI::Detail {

// Text over a rectangle (pixels) of an element.
void AddText(DrawList& list, const Element& element, const System::String& text, uint32 color);
// fontPercent: the text's size against the interface's line height (document titles are larger).
void AddText(DrawList& list, const Element& element, const System::String& text, uint32 color, const Rect& pixels,
             int32 fontPercent = 100);
void AddSprite(DrawList& list, const Element& element, const Sprite& sprite, uint32 color, float rotation,
               const Rect& pixels);
void AddRect(DrawList& list, const Element& element, uint32 color, const Rect& pixels);

}  // namespace UI::Detail
