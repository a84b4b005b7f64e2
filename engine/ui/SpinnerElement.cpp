/*
 * Keeps a whole number inside a range and lets the player change it by typing, with two stacked
 * buttons or with the wheel. Buttons and wheel go through Step and a typed number through
 * OnFieldChanged; both end in Change, which clamps, stores, rewrites the field and sends
 * EventSpinner if the value is a new one. SetValue and SetRange bypass Change and send nothing.
 * The field is created first in the constructor, because nearly every method here uses m_field
 * without a null check.
 */
#include "ui/SpinnerElement.h"

#include <algorithm>

#include "ui/DrawHelpers.h"
#include "ui/ElementDescription.h"
#include "ui/NumberEditElement.h"
#include "ui/UIConstants.h"
#include "ui/UserInterface.h"

namespace UI {

OBJECT_REGISTER(SpinnerElement, "UI::Element");

SpinnerElement::SpinnerElement() {
    m_field = new NumberEditElement();
    m_field->SetSpinner(this);
    AddChild(m_field);
    SetRange(0, 100);
}

// Deleting from the last child down to index 1 leaves child 0 alone, so m_field stays valid.
void SpinnerElement::RemoveChildren() {
    // The field is part of the spinner; only what was added after it goes.
    while (ChildCount() > 1) delete DetachChild(ChildCount() - 1);
}

// An inverted range collapses onto its minimum: SetRange(10, 3) gives 10 to 10.
void SpinnerElement::SetRange(int32 minimum, int32 maximum) {
    m_minimum = minimum;
    m_maximum = std::max(minimum, maximum);
    m_field->SetRange(m_minimum, m_maximum);
    SetValue(m_value);
}

void SpinnerElement::SetStep(int32 step) { m_step = std::max(1, step); }

void SpinnerElement::SetValue(int32 value) {
    m_value = std::clamp(value, m_minimum, m_maximum);
    // While the player types, the field keeps its unfinished text although m_value has already
    // changed.
    if (!IsActive()) m_field->SetValue(m_value);
}

bool SpinnerElement::IsActive() const {
    UserInterface* ui = GetInterface();
    return ui && ui->GetFocus() == m_field;
}

void SpinnerElement::Change(int32 value) {
    value = std::clamp(value, m_minimum, m_maximum);
    if (value == m_value) {
        // The field is rewritten even without a change: at 100 of 100, a typed 250 clamps back to
        // 100, and the field must stop showing 250.
        m_field->SetValue(m_value);
        return;
    }
    m_value = value;
    m_field->SetValue(m_value);
    // Sent last, so that a handler asking GetValue already gets the new number.
    if (UserInterface* ui = GetInterface()) ui->SendEvent(this, EventSpinner, m_value);
}

void SpinnerElement::Step(int32 steps) {
    // Computed in 64 bits, since 3 steps of 1000000000 exceed an int32; the clamp comes before the
    // narrowing.
    int64 target = int64(m_value) + int64(steps) * m_step;
    Change(static_cast<int32>(std::clamp<int64>(target, m_minimum, m_maximum)));
}

void SpinnerElement::OnFieldChanged(int32 value) { Change(value); }

void SpinnerElement::SetElementId(int32 id) {
    Element::SetElementId(id);
    m_field->SetElementId(id);
}

void SpinnerElement::OnClickAt(int32 x, int32 y) {
    Rect content = GetContentRect();
    if (x < content.x + content.width - SpinnerButtonWidth) {
        m_field->OnClick();   // beside the buttons: type into the field
        return;
    }
    // The upper half counts up. At a content height of 21 the split falls at 10, the same division
    // Draw uses for the buttons.
    Step(y < content.y + content.height / 2 ? 1 : -1);
}

bool SpinnerElement::OnWheel(int32 steps) {
    Step(steps);
    return true;
}

void SpinnerElement::ComputeSize(int32& width, int32& height) {
    int32 fw, fh;
    m_field->GetPaddedSize(fw, fh);
    width = fw + SpinnerButtonWidth;
    height = fh;
}

void SpinnerElement::ComputeLayout(int32 x, int32 y, int32 width, int32 height) {
    Element::ComputeLayout(x, y, width, height);
    Rect content = GetContentRect();
    m_field->ComputeLayout(content.x, content.y, std::max(0, content.width - SpinnerButtonWidth), content.height);
}

namespace {

// A solid triangle pointing up or down, centred in the button, one pixel row at a time: the
// draw list has no triangles, and rows keep the glyph sharp at every scale.
void AddArrowGlyph(DrawList& list, const Element& element, uint32 color, const Rect& button, bool up) {
    // A 20 x 12 button gives min(6, 4) = 4 rows, drawn 2, 4, 6 and 8 pixels wide from the point.
    const int32 half = std::max(2, std::min(button.width * 3 / 10, button.height * 2 / 5));
    const int32 rows = half, cx = button.x + button.width / 2, top = button.y + (button.height - rows) / 2;
    for (int32 i = 0; i < rows; ++i) {
        // Row i of the glyph counted from its point.
        const int32 reach = (i * half + rows / 2) / rows;
        const int32 y = up ? top + i : top + rows - 1 - i;
        Detail::AddRect(list, element, color, Rect{cx - reach - 1, y, 2 * reach + 2, 1});
    }
}

}  // namespace

void SpinnerElement::Draw(DrawList& list, float alpha) {
    float a = ApplyAlpha(alpha);
    Rect content = GetContentRect();
    UserInterface* ui = GetInterface();
    int32 bx = content.x + content.width - SpinnerButtonWidth, half = content.height / 2;
    Rect up{bx, content.y, SpinnerButtonWidth, half}, down{bx, content.y + half, SpinnerButtonWidth, content.height - half};
    const int32 frame = Detail::FramePixels(*this);
    const bool enabled = IsEnabled();
    for (Rect* r : {&up, &down}) {
        Rect p = *r;
        // Edges are converted rather than sizes: both buttons round the same shared edge, so no
        // gap or overlap appears between them.
        if (ui) p = Rect{ui->ToPixels(r->x), ui->ToPixels(r->y), ui->ToPixels(r->x + r->width) - ui->ToPixels(r->x),
                         ui->ToPixels(r->y + r->height) - ui->ToPixels(r->y)};
        // Each half a button of its own, framed like the others, with its arrow on it.
        Detail::AddRect(list, *this, ModulateColor(System::Color(ButtonColor), a), p);
        Detail::AddFrame(list, *this, ModulateColor(System::Color(ButtonFrameColor), a), p, frame);
        const uint32 glyph = enabled ? ModulateColor(System::Color(SpinnerArrowColor), a)
                                     : ModulateColor(System::Color(DisabledTextColor), a);
        AddArrowGlyph(list, *this, glyph, p, r == &up);
    }
    Element::Draw(list, alpha);
}

void SpinnerElement::Setup(const ElementDescription& d) {
    Element::Setup(d);
    m_field->SetElementId(m_id);
    m_field->SetColor(m_color);
    // Stored unclamped on purpose; SetRange at the end clamps it. Through SetValue, a 300 meant
    // for 200 to 500 would first be cut to the default maximum of 100 and end as 200.
    m_value = d.GetWholeValue();
    SetStep(d.GetStep());
    SetRange(d.GetWholeMinimum(), d.GetWholeMaximum());
}

}  // namespace UI
