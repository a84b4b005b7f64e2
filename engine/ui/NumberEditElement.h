#pragma once
// An edit that takes a whole number within a range: only digits (and a minus sign when the
// range goes below 0), as many as the range needs. The typed number counts once the player
// presses Enter or leaves the field: it is clamped into the range and reported as event 21
// with the value in a (through the spinner the field belongs to, when it has one).
#include "ui/TextElements.h"

namespace UI {

class SpinnerElement;

class NumberEditElement : public EditElement {
    OBJECT_TYPE(NumberEditElement)

    NumberEditElement();
    // The value and the text become the clamped value; no event.
    void SetValue(int32 value);
    int32 GetValue() const { return m_value; }
    // The value is clamped into the new range.
    void SetRange(int32 minimum, int32 maximum);
    int32 GetMinimum() const { return m_minimum; }
    int32 GetMaximum() const { return m_maximum; }

    void SetSpinner(SpinnerElement* spinner) { m_spinner = spinner; }
    bool OnKey(int32 key) override;
    // A field already as long as its range allows starts a new number with what is typed:
    // a longer one could not be typed at all.
    bool OnText(const System::String& text) override;
    void Setup(const ElementDescription& description) override;

protected:
    bool Accepts(uint32 codepoint) const override;
    void OnCommit() override;

private:
    int32 m_minimum = 0;
    int32 m_maximum = 999999;
    int32 m_value = 0;
    SpinnerElement* m_spinner = nullptr;   // the spinner this field is part of (its parent)
};

}  // namespace UI
