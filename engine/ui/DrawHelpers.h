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
// A frame of the thickness (pixels) just inside the rectangle.
void AddFrame(DrawList& list, const Element& element, uint32 color, const Rect& pixels, int32 thickness);
// Text centred across the rectangle's height (aligned across its width as the element says);
// with a shadow it stays readable over a fill of any colour.
void AddMiddleText(DrawList& list, const Element& element, const System::String& text, uint32 color,
                   const Rect& pixels, bool shadow = false);
// Frame lines as thick as the interface scale makes one unit (at least a pixel).
int32 FramePixels(const Element& element);

}  // namespace UI::Detail
