#include "ui/SliderElement.h"

#include <algorithm>
#include <cmath>

#include "ui/DrawHelpers.h"
#include "ui/ElementDescription.h"
#include "ui/UIConstants.h"
#include "ui/UserInterface.h"

namespace UI {

OBJECT_REGISTER(SliderElement, "UI::Element");

void SliderElement::SetRange(float minimum, float maximum) {
    if (!std::isfinite(minimum) || !std::isfinite(maximum) || !(maximum > minimum)) return;
    m_minimum = minimum;
    m_maximum = maximum;
    SetValue(m_value);
}

void SliderElement::SetValue(float value) {
    m_value = std::isfinite(value) ? std::clamp(value, m_minimum, m_maximum) : m_minimum;
    ShowValue();
}

void SliderElement::ShowValue() {
    // Its "{0}" shows the value unless the window puts something else there (a unit, a name).
    if (m_ownParameter) return;
    const bool whole = m_maximum - m_minimum >= 10.0f;
    const System::String shown = whole ? System::String::Format("%d", static_cast<int32>(std::lround(m_value)))
                                       : System::String::Format("%.2f", double(m_value));
    if (m_content.SetParameter(0, shown)) SetNeedsSizeCalc();
}

void SliderElement::SetText(const UI::String& text) {
    if (m_content.SetText(text)) SetNeedsSizeCalc();
}

void SliderElement::SetParameter(int32 index, const System::String& value) {
    if (index == 0) m_ownParameter = true;
    if (m_content.SetParameter(index, value)) SetNeedsSizeCalc();
}

void SliderElement::Change(float value) {
    float before = m_value;
    SetValue(value);
    if (m_value == before) return;
    if (UserInterface* ui = GetInterface()) ui->SendEvent(this, EventSlider, static_cast<int32>(m_value));
}

float SliderElement::ValueAt(int32 x) const {
    Rect content = GetContentRect();
    int32 travel = content.width - SliderThumbWidth;
    if (travel <= 0) return m_minimum;
    float t = std::clamp(float(x - content.x - SliderThumbWidth / 2) / float(travel), 0.0f, 1.0f);
    return m_minimum + t * (m_maximum - m_minimum);
}

void SliderElement::OnPointerDown(int32 x, int32) { Change(ValueAt(x)); }

void SliderElement::OnPointerDrag(int32 x, int32) { Change(ValueAt(x)); }

bool SliderElement::OnWheel(int32 steps) {
    Change(m_value + steps * (m_maximum - m_minimum) * SliderWheelFraction);
    return true;
}

void SliderElement::ComputeSize(int32& width, int32& height) {
    int32 tw, th;
    m_content.Measure(tw, th);
    width = std::max(tw, 12 * CharacterWidth);
    height = std::max(th, LineHeight);
}

void SliderElement::Draw(DrawList& list, float alpha) {
    float a = ApplyAlpha(alpha);
    Rect content = GetContentRect();
    UserInterface* ui = GetInterface();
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
    Rect thumb{content.x + static_cast<int32>(t * travel + 0.5f), content.y, SliderThumbWidth, content.height};
    Detail::AddRect(list, *this, ModulateColor(m_color, a), pixels(thumb));
    Detail::AddMiddleText(list, *this, m_content.GetShown(), ModulateColor(System::Color(0xFFFFFFFFu), a),
                          GetScreenRect(), true);
    Element::Draw(list, alpha);
}

void SliderElement::Setup(const ElementDescription& d) {
    Element::Setup(d);
    m_content.SetText(ResolveText(d.GetText(), GetDialogStrings()));
    SetRange(d.GetMinimum(), d.GetMaximum());
    SetValue(d.GetValue());
}

}  // namespace UI
