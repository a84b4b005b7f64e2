/*
 * Formats an integer once per change and caches the measured size of its text. SetValue drops the
 * cached size, ComputeSize measures again when that or the font generation calls for it, and Draw
 * only paints the stored text.
 */
#include "ui/NumberElement.h"

#include <algorithm>
#include <charconv>

#include "ui/DrawHelpers.h"
#include "ui/ElementDescription.h"
#include "ui/Font.h"
#include "ui/TextLayout.h"
#include "ui/UIConstants.h"

namespace UI {

OBJECT_REGISTER(NumberElement, "UI::Element");

NumberElement::NumberElement() : m_text("0") {}

void NumberElement::SetValue(int32 value) {
    // Empty text counts as not yet formatted, so even an equal value gets through.
    if (value == m_value && !m_text.IsEmpty()) return;
    m_value = value;
    char digits[16];
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    m_text.str().assign(digits, result.ptr);
    m_measuredFont = 0;
    SetNeedsSizeCalc();
}

void NumberElement::ComputeSize(int32& width, int32& height) {
    Element::ComputeSize(width, height);
    const uint32 font = Font::Get().GetGeneration();
    if (m_measuredFont != font) {
        MeasureText(m_text.str(), float(LineHeight), m_textWidth, m_textHeight);
        m_measuredFont = font;
    }
    width = std::max(width, m_textWidth);
    height = std::max(height, std::max(m_textHeight, LineHeight));
}

void NumberElement::Draw(DrawList& list, float alpha) {
    if (m_color.GetAlpha() != 0) Detail::AddText(list, *this, m_text, ModulateColor(m_color, ApplyAlpha(alpha)));
    Element::Draw(list, alpha);
}

void NumberElement::Setup(const ElementDescription& d) {
    Element::Setup(d);
    // Clearing the text defeats the early return in SetValue; otherwise a described value equal to
    // m_value would skip the formatting.
    m_text.Clear();
    m_measuredFont = 0;
    SetValue(d.GetWholeValue());
}

}  // namespace UI
