/*
 * Draws a frame as four filled strips inside the element's screen rectangle, then hands over to
 * the base class. The thickness is held in interface units and turned into pixels at each draw.
 */
#include "ui/BorderElement.h"

#include <algorithm>

#include "ui/DrawHelpers.h"
#include "ui/ElementDescription.h"
#include "ui/UIConstants.h"
#include "ui/UserInterface.h"

namespace UI {

OBJECT_REGISTER(BorderElement, "UI::Element");

void BorderElement::SetThickness(int32 thickness) { m_thickness = std::clamp(thickness, 1, MaxBorderThickness); }

void BorderElement::Draw(DrawList& list, float alpha) {
    Rect r = GetScreenRect();
    UserInterface* ui = GetInterface();
    // At least one pixel after scaling, but at most half of either side, so opposite strips never
    // overlap: a 10 x 3 rectangle allows 1.
    int32 t = std::min({ui ? std::max(1, ui->ToPixels(m_thickness)) : m_thickness, r.width / 2, r.height / 2});
    if (t > 0 && r.width > 0 && r.height > 0) {
        uint32 color = ModulateColor(m_color, ApplyAlpha(alpha));
        Detail::AddRect(list, *this, color, Rect{r.x, r.y, r.width, t});
        Detail::AddRect(list, *this, color, Rect{r.x, r.y + r.height - t, r.width, t});
        // The side strips leave out the corners, which would otherwise blend twice when
        // translucent.
        Detail::AddRect(list, *this, color, Rect{r.x, r.y + t, t, r.height - 2 * t});
        Detail::AddRect(list, *this, color, Rect{r.x + r.width - t, r.y + t, t, r.height - 2 * t});
    }
    Element::Draw(list, alpha);
}

void BorderElement::Setup(const ElementDescription& d) {
    Element::Setup(d);
    SetThickness(d.GetThickness());
}

}  // namespace UI
