/*
 * Turns pointer and wheel input into vertical offsets of a container, and that container's offset
 * back into a thumb. The bar stores no position: GetThumb works out the thumb afresh from the
 * container for drawing and for hit tests. Presses and drags end in SetPosition, while the wheel
 * goes to the container's own handler. Only the grab point lasts from press to release.
 */
#include "ui/ScrollElement.h"

#include <algorithm>
#include <cmath>

#include "ui/ContainerElements.h"
#include "ui/DrawHelpers.h"
#include "ui/ElementDescription.h"
#include "ui/UIConstants.h"
#include "ui/UserInterface.h"

namespace UI {

OBJECT_REGISTER(ScrollElement, "UI::Element");

// Looked up by name on each call, so no pointer is kept to a container that may be replaced. A
// match of another type does not end the search; it goes on in the next parent outwards.
ContainerElement* ScrollElement::FindTarget() const {
    if (m_target.IsEmpty()) return nullptr;
    for (Element* scope = m_parent; scope; scope = scope->GetParent())
        if (auto* found = Object::Cast<ContainerElement>(scope->FindElement(m_target.str()))) return found;
    return nullptr;
}

float ScrollElement::GetPosition() const {
    ContainerElement* target = FindTarget();
    return target ? float(target->GetOffsetsY()) : 0.0f;
}

void ScrollElement::SetPosition(float position) {
    ContainerElement* target = FindTarget();
    // NaN and infinity have no int32 value, so they are turned away before the cast.
    if (!target || !std::isfinite(position)) return;
    target->SetOffsets(target->GetOffsetsX(), std::clamp(static_cast<int32>(position), 0, target->GetMaxOffsetY()));
    target->SetNeedsSizeCalc();
}

bool ScrollElement::GetThumb(const ContainerElement& target, int32& top, int32& length) const {
    Rect bar = GetContentRect();
    // Content counts as at least the view, so the thumb is never longer than the bar, and the test
    // below rules out division by zero.
    int32 view = target.GetContentRect().height, content = std::max(target.GetContentHeight(), view);
    if (bar.height <= 0 || content <= 0) return false;
    // A bar of 200 with a view of 300 and content of 1200 gives 200 * 300 / 1200 = 50. The lower
    // limit is itself capped at the bar height, as std::clamp needs ordered limits.
    length = std::clamp(static_cast<int32>(int64(bar.height) * view / content), std::min(MinScrollThumb, bar.height), bar.height);
    int32 range = target.GetMaxOffsetY();
    // With length 50, offset 450 of a range of 900 puts the thumb 150 * 450 / 900 = 75 below the
    // bar's top. The products are int64 so that long content cannot overflow them.
    top = bar.y + (range > 0 ? static_cast<int32>(int64(bar.height - length) * target.GetOffsetsY() / range) : 0);
    return true;
}

void ScrollElement::OnPointerDown(int32, int32 y) {
    ContainerElement* target = FindTarget();
    int32 top, length;
    // Stays -1 after a press on the track, so a drag that follows a page step moves nothing.
    m_grab = -1;
    if (!target || !GetThumb(*target, top, length)) return;
    if (y >= top && y < top + length) {
        m_grab = y - top;
        return;
    }
    int32 page = std::max(1, target->GetContentRect().height);
    // One view height up or down; SetPosition stops it at the ends.
    SetPosition(float(target->GetOffsetsY() + (y < top ? -page : page)));
}

void ScrollElement::OnPointerDrag(int32, int32 y) {
    ContainerElement* target = FindTarget();
    int32 top, length;
    if (m_grab < 0 || !target || !GetThumb(*target, top, length)) return;
    Rect bar = GetContentRect();
    int32 travel = bar.height - length;
    if (travel <= 0) return;
    // Reverses GetThumb: y - m_grab is the wanted thumb top. With 150 of travel, a top 75 below
    // the bar's gives t = 0.5, hence offset 450 of 900.
    float t = std::clamp(float(y - m_grab - bar.y) / float(travel), 0.0f, 1.0f);
    SetPosition(t * target->GetMaxOffsetY());
}

bool ScrollElement::OnWheel(int32 steps) {
    ContainerElement* target = FindTarget();
    return target && target->OnWheel(steps);
}

void ScrollElement::ComputeSize(int32& width, int32& height) {
    width = ScrollBarWidth;
    height = 2 * ScrollBarWidth;
}

void ScrollElement::Draw(DrawList& list, float alpha) {
    float a = ApplyAlpha(alpha);
    Detail::AddRect(list, *this, ModulateColor(System::Color(0xC0202020u), a), GetScreenRect());
    ContainerElement* target = FindTarget();
    int32 top, length;
    UserInterface* ui = GetInterface();
    // With nothing to scroll the bar shows only its track: a thumb the whole height reads as a
    // bright stripe, not as a list that fits.
    if (target && ui && target->GetMaxOffsetY() > 0 && GetThumb(*target, top, length)) {
        Rect bar = GetContentRect();
        // Edges are converted first and then subtracted, so the size agrees with the rounded
        // edges.
        Rect thumb{ui->ToPixels(bar.x), ui->ToPixels(top), ui->ToPixels(bar.x + bar.width) - ui->ToPixels(bar.x),
                   ui->ToPixels(top + length) - ui->ToPixels(top)};
        Detail::AddRect(list, *this, ModulateColor(m_color, a), thumb);
    }
    Element::Draw(list, alpha);
}

void ScrollElement::Setup(const ElementDescription& d) {
    Element::Setup(d);
    m_target = d.GetTarget();
}

}  // namespace UI
