/*
 * Keeps a whole number and its typed text in step. Typing edits only the text; OnCommit parses it,
 * and SetValue clamps the result and rewrites the text from it. Changes of range pass through
 * SetValue too, so m_value stays within m_minimum and m_maximum. A changed number goes to the
 * spinner if there is one, otherwise straight to the interface as an event.
 */
#include "ui/NumberEditElement.h"

#include <algorithm>
#include <charconv>

#include "ui/ElementDescription.h"
#include "ui/SpinnerElement.h"
#include "ui/UIConstants.h"
#include "ui/UserInterface.h"

namespace UI {

OBJECT_REGISTER(NumberEditElement, "UI::EditElement");

namespace {

int32 Digits(int64 value) {
    int32 digits = 1;
    // The int64 parameter lets the lowest int32 be negated without overflow; 0 counts as one
    // digit.
    for (value = value < 0 ? -value : value; value >= 10; value /= 10) ++digits;
    return digits;
}

}  // namespace

NumberEditElement::NumberEditElement() { SetRange(0, 999999); }

void NumberEditElement::SetRange(int32 minimum, int32 maximum) {
    m_minimum = minimum;
    // A reversed range collapses onto its minimum: 10 to 5 becomes 10 to 10. std::clamp in
    // SetValue needs the limits in order.
    m_maximum = std::max(minimum, maximum);
    // Room for the longest number of the range, with its sign.
    int32 length = std::max(Digits(m_minimum) + (m_minimum < 0 ? 1 : 0), Digits(m_maximum) + (m_maximum < 0 ? 1 : 0));
    // For -500 to 99 the lengths are 4 and 2, so 4 characters are allowed.
    m_maxLength = std::min(length, MaxNumberDigits + 1);
    SetValue(m_value);
}

void NumberEditElement::SetValue(int32 value) {
    m_value = std::clamp(value, m_minimum, m_maximum);
    // The longest int32, -2147483648, takes 11 characters, so the conversion cannot run out of
    // room. to_chars writes no terminating zero, hence the length from result.ptr.
    char digits[16];
    auto result = std::to_chars(digits, digits + sizeof digits, m_value);
    SetText(System::String(std::string_view(digits, static_cast<size_t>(result.ptr - digits))));
}

bool NumberEditElement::Accepts(uint32 codepoint) const {
    if (codepoint >= '0' && codepoint <= '9') return true;
    // A sign only in front, once; a selected text is replaced whole.
    return codepoint == '-' && m_minimum < 0 && (m_allSelected || (m_caret == 0 && !m_text.StartsWith("-")));
}

bool NumberEditElement::OnKey(int32 key) {
    // Up and down step the spinner the field belongs to.
    if ((key == EditKeyUp || key == EditKeyDown) && m_spinner) {
        // Commits first, so that digits still being typed are in m_value before the spinner steps.
        OnCommit();
        m_spinner->Step(key == EditKeyUp ? 1 : -1);
        return true;
    }
    return EditElement::OnKey(key);
}

bool NumberEditElement::OnText(const System::String& text) {
    const bool digits = std::any_of(text.str().begin(), text.str().end(), [](char c) { return c >= '0' && c <= '9'; });
    // Text without a digit, such as a lone minus, does not clear a full field.
    if (digits && m_text.CharacterCount() >= EffectiveMaxLength()) {
        // Escape still brings back the number the field held when the typing began.
        if (!m_focused) {
            m_textAtFocus = m_text;
            m_focused = true;
        }
        m_text = System::String();
        m_caret = 0;
    }
    return EditElement::OnText(text);
}

void NumberEditElement::OnCommit() {
    int64 typed = 0;
    const std::string& text = m_text.str();
    auto result = std::from_chars(text.data(), text.data() + text.size(), typed);
    if (result.ec == std::errc::result_out_of_range) typed = text.starts_with("-") ? INT32_MIN : INT32_MAX;
    else if (result.ec != std::errc()) typed = m_value;   // nothing typed: the field keeps its value
    int32 before = m_value;
    // 5000000000 fits int64 and is cut to INT32_MAX here, then to the range in SetValue. The text
    // is rewritten even when the value stays, so "007" becomes "7".
    SetValue(static_cast<int32>(std::clamp<int64>(typed, INT32_MIN, INT32_MAX)));
    if (m_value == before) return;
    if (m_spinner) m_spinner->OnFieldChanged(m_value);
    else if (UserInterface* ui = GetInterface()) ui->SendEvent(this, EventSpinner, m_value);
}

void NumberEditElement::Setup(const ElementDescription& d) {
    EditElement::Setup(d);
    // Stored unclamped, because the old range still stands; SetRange clamps it to the new one and
    // writes the text.
    m_value = d.GetWholeValue();
    SetRange(d.GetWholeMinimum(), d.GetWholeMaximum());
}

}  // namespace UI
