#pragma once
// A horizontal slider over a float range. Pressing on the track puts the thumb there, dragging
// moves it, the wheel nudges it; each change reports event 23 with the value (truncated) in a.
// Its text (with parameters, as a text element's) stands right of the track, in a column as wide
// as the text gets over the whole range, so the thumb never passes under it.
#include "ui/Element.h"
#include "ui/TextElements.h"

namespace UI {

class SliderElement : public Element {
    OBJECT_TYPE(SliderElement)

    // A range that is not a number or empty keeps the old one; the value is clamped into it.
    void SetRange(float minimum, float maximum);
    void SetMinimum(float minimum) { SetRange(minimum, m_maximum); }
    void SetMaximum(float maximum) { SetRange(m_minimum, maximum); }
    float GetMinimum() const { return m_minimum; }
    float GetMaximum() const { return m_maximum; }
    // Clamped into the range; no event. A value that is not a number is the minimum.
    void SetValue(float value);
    float GetValue() const { return m_value; }
    void SetText(const UI::String& text);
    void SetParameter(int32 index, const System::String& value);
    System::String GetText() const { return m_content.GetText(); }

    bool IsClickable() const override { return true; }
    void OnPointerDown(int32 x, int32 y) override;
    void OnPointerDrag(int32 x, int32 y) override;
    bool OnWheel(int32 steps) override;
    void ComputeSize(int32& width, int32& height) override;
    void Draw(DrawList& list, float alpha) override;
    void Setup(const ElementDescription& description) override;
    int32 GetTextAlign() const override { return 2; }
    // Where the thumb runs and where the text stands, in interface units.
    Rect GetTrackRect() const;
    Rect GetValueRect() const;

private:
    // Moves to the value and reports it when it changed.
    void Change(float value);
    float ValueAt(int32 x) const;
    void ShowValue();
    System::String Shown(float value) const;
    // The width the text takes at the widest over the range, with the gap before it; 0 without text.
    int32 ValueColumnWidth() const;

    TextContent m_content;
    bool m_ownParameter = false;   // the window set "{0}" itself
    float m_minimum = 0.0f;
    float m_maximum = 100.0f;
    float m_value = 0.0f;
    // ValueColumnWidth, kept until the text, the range or the font changes.
    mutable int32 m_columnWidth = 0;
    mutable uint32 m_columnFont = 0;   // the font generation it was measured with; 0: measure again
};

}  // namespace UI
