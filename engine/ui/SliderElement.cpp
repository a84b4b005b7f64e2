/*
 * Maps a float range onto a track and shows the value as text beside it. Input goes through
 * ValueAt or the wheel step into Change, which clamps by way of SetValue and sends an event only
 * if the value moved; calling SetValue directly sends none. The track gets the width that
 * ValueColumnWidth leaves, so text, range and font all affect where a press lands. That width is
 * cached, and setting m_columnFont to 0 forces a new measurement.
 */
#include "ui/SliderElement.h"

#include <algorithm>
#include <cmath>

#include "ui/DrawHelpers.h"
#include "ui/ElementDescription.h"
#include "ui/Font.h"
#include "ui/UIConstants.h"
#include "ui/UserInterface.h"

namespace UI {

OBJECT_REGISTER(SliderElement, "UI::Element");

void SliderElement::SetRange(float minimum, float maximum) {
    // Written as a negated comparison so that equal ends fail too. Draw divides by the difference
    // of the ends, which must not be 0.
    if (!std::isfinite(minimum) || !std::isfinite(maximum) || !(maximum > minimum)) return;
    m_minimum = minimum;
    m_maximum = maximum;
    // The ends of the range set the column's width, so it must be measured again.
    m_columnFont = 0;
    SetValue(m_value);
}

void SliderElement::SetValue(float value) {
    m_value = std::isfinite(value) ? std::clamp(value, m_minimum, m_maximum) : m_minimum;
    ShowValue();
}

System::String SliderElement::Shown(float value) const {
    // From 0 to 100 the value 37.4 shows as "37"; from 0 to 1 the value 0.25 shows as "0.25",
    // since whole numbers would hide nearly all movement.
    const bool whole = m_maximum - m_minimum >= 10.0f;
    return whole ? System::String::Format("%d", static_cast<int32>(std::lround(value)))
                 : System::String::Format("%.2f", double(value));
}

void SliderElement::ShowValue() {
    // Its "{0}" shows the value unless the window puts something else there (a unit, a name).
    if (m_ownParameter) return;
    if (m_content.SetParameter(0, Shown(m_value))) {
        m_columnFont = 0;
        SetNeedsSizeCalc();
    }
}

int32 SliderElement::ValueColumnWidth() const {
    const uint32 font = Font::Get().GetGeneration();
    if (m_columnFont == font) return m_columnWidth;
    m_columnFont = font;
    m_columnWidth = 0;
    int32 width = 0, height = 0;
    m_content.Measure(width, height);
    // No text, no column: the cached width stays 0 and the track takes the full width.
    if (m_content.GetShown().IsEmpty()) return 0;
    // The ends of the range give the longest numbers (also where the window writes the number
    // itself); the column keeps its width as the value moves, so the track does not jump under
    // the pointer.
    for (float end : {m_minimum, m_maximum}) {
        // Measured on a copy, so the text on show keeps its current value.
        TextContent at = m_content;
        at.SetParameter(0, Shown(end));
        int32 w = 0, h = 0;
        at.Measure(w, h);
        width = std::max(width, w);
    }
    m_columnWidth = width + SliderValueGap;
    return m_columnWidth;
}

Rect SliderElement::GetTrackRect() const {
    Rect content = GetContentRect();
    // Too narrow for both: the track keeps room for a few thumb widths of travel.
    const int32 least = std::min(content.width, 4 * SliderThumbWidth);
    // With 200 of width and a column of 50 the track gets 150, provided that is no less than the
    // minimum.
    content.width = std::max(least, content.width - ValueColumnWidth());
    return content;
}

Rect SliderElement::GetValueRect() const {
    const Rect content = GetContentRect();
    const Rect track = GetTrackRect();
    // When the track was held at its minimum, its end plus the gap may lie beyond the content; the
    // cap keeps the width from going negative.
    const int32 left = std::min(content.x + content.width, track.x + track.width + SliderValueGap);
    return Rect{left, content.y, content.x + content.width - left, content.height};
}

void SliderElement::SetText(const UI::String& text) {
    m_columnFont = 0;
    if (m_content.SetText(text)) SetNeedsSizeCalc();
}

void SliderElement::SetParameter(int32 index, const System::String& value) {
    // Nothing sets this back: from here on ShowValue leaves the parameter to the window, even as
    // the value moves.
    if (index == 0) m_ownParameter = true;
    m_columnFont = 0;
    if (m_content.SetParameter(index, value)) SetNeedsSizeCalc();
}

void SliderElement::Change(float value) {
    float before = m_value;
    SetValue(value);
    // Compared after clamping, so pushing against an end of the range sends nothing.
    if (m_value == before) return;
    if (UserInterface* ui = GetInterface()) ui->SendEvent(this, EventSlider, static_cast<int32>(m_value));
}

float SliderElement::ValueAt(int32 x) const {
    Rect track = GetTrackRect();
    int32 travel = track.width - SliderThumbWidth;
    if (travel <= 0) return m_minimum;
    // Half a thumb is taken off so that the thumb's middle lands under the pointer. With 100 of
    // travel, a pointer 25 past that half gives t = 0.25, which is 25 in a range of 0 to 100.
    float t = std::clamp(float(x - track.x - SliderThumbWidth / 2) / float(travel), 0.0f, 1.0f);
    return m_minimum + t * (m_maximum - m_minimum);
}

void SliderElement::OnPointerDown(int32 x, int32) {
    // A press on the number is no press on the track; a drag from the track still runs past it.
    const Rect track = GetTrackRect();
    if (x >= track.x + track.width) return;
    Change(ValueAt(x));
}

void SliderElement::OnPointerDrag(int32 x, int32) { Change(ValueAt(x)); }

bool SliderElement::OnWheel(int32 steps) {
    // The step is a fixed share of the range, so the number of wheel steps from end to end does
    // not depend on its size.
    Change(m_value + steps * (m_maximum - m_minimum) * SliderWheelFraction);
    return true;
}

void SliderElement::ComputeSize(int32& width, int32& height) {
    int32 tw, th;
    m_content.Measure(tw, th);
    // Asks for 12 character widths of track on top of the text column.
    width = ValueColumnWidth() + 12 * CharacterWidth;
    height = std::max(th, LineHeight);
}

void SliderElement::Draw(DrawList& list, float alpha) {
    float a = ApplyAlpha(alpha);
    const Rect content = GetTrackRect();
    UserInterface* ui = GetInterface();
    // Converts edges rather than sizes, so rounding cannot pull neighbouring rectangles apart.
    // Without an interface the units pass through unscaled.
    auto pixels = [ui](const Rect& r) {
        if (!ui) return r;
        int32 x = ui->ToPixels(r.x), y = ui->ToPixels(r.y);
        return Rect{x, y, ui->ToPixels(r.x + r.width) - x, ui->ToPixels(r.y + r.height) - y};
    };
    Rect track{content.x, content.y + content.height / 2 - 2, content.width, 4};
    Detail::AddRect(list, *this, ModulateColor(System::Color(0xC0202020u), a), pixels(track));
    Detail::AddFrame(list, *this, ModulateColor(System::Color(ButtonFrameColor), a), pixels(track), 1);
    float t = (m_value - m_minimum) / (m_maximum - m_minimum);
    int32 travel = std::max(0, content.width - SliderThumbWidth);
    // Adding 0.5 rounds to the nearest unit: t = 0.25 over 150 of travel is 37.5 and lands at 38.
    Rect thumb{content.x + static_cast<int32>(t * travel + 0.5f), content.y, SliderThumbWidth, content.height};
    Detail::AddRect(list, *this, ModulateColor(m_color, a), pixels(thumb));
    Detail::AddMiddleText(list, *this, m_content.GetShown(), ModulateColor(System::Color(0xFFFFFFFFu), a),
                          pixels(GetValueRect()), true);
    Element::Draw(list, alpha);
}

void SliderElement::Setup(const ElementDescription& d) {
    Element::Setup(d);
    m_content.SetText(ResolveText(d.GetText(), GetDialogStrings()));
    m_columnFont = 0;
    // The range precedes the value, which would otherwise be clamped to the old limits. If the
    // described range is refused, the old one stays and limits the value.
    SetRange(d.GetMinimum(), d.GetMaximum());
    SetValue(d.GetValue());
}

}  // namespace UI
