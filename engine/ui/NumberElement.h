#pragma once
// A whole number shown as text. A colour whose alpha is 0 hides the number (the element keeps
// its place).
#include "ui/Element.h"

namespace UI {

class NumberElement : public Element {
    OBJECT_TYPE(NumberElement)

    NumberElement();
    void SetValue(int32 value);
    int32 GetValue() const { return m_value; }
    // The text as shown.
    const System::String& GetText() const { return m_text; }

    // A number aligned right stands at the right of its box, so a column of counts lines up by
    // its last digits and keeps clear of the name before it.
    int32 GetTextAlign() const override { return static_cast<int32>(GetAlignX()); }
    void ComputeSize(int32& width, int32& height) override;
    void Draw(DrawList& list, float alpha) override;
    void Setup(const ElementDescription& description) override;

private:
    int32 m_value = 0;
    System::String m_text;   // formatted when the value changes, not every frame
    // The text's size, kept while the value and the font stay: layouts measure every frame.
    int32 m_textWidth = 0;
    int32 m_textHeight = 0;
    uint32 m_measuredFont = 0;   // the font generation measured with; 0 for none
};

}  // namespace UI
