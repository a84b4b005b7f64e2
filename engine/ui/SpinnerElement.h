#pragma once
// A number field with up and down buttons: its child 0 is the NumberEditElement the player
// types into, the buttons take its right side. A step, a wheel turn or a typed number that
// changes the value reports event 21 with the value in a. The field carries the spinner's id.
#include "ui/Element.h"

namespace UI {

class NumberEditElement;

class SpinnerElement : public Element {
    OBJECT_TYPE(SpinnerElement)

    SpinnerElement();
    // The value is clamped into the new range.
    void SetRange(int32 minimum, int32 maximum);
    int32 GetMinimum() const { return m_minimum; }
    int32 GetMaximum() const { return m_maximum; }
    // 1 or more.
    void SetStep(int32 step);
    int32 GetStep() const { return m_step; }
    // Clamped into the range; no event.
    void SetValue(int32 value);
    int32 GetValue() const { return m_value; }
    // True while the player is typing into the field (the value may be about to change).
    bool IsActive() const;
    NumberEditElement* GetField() const { return m_field; }
    // Moves the value by steps times the step, with event 21 when it changed.
    void Step(int32 steps);

    void SetElementId(int32 id) override;
    bool IsClickable() const override { return true; }
    void OnClickAt(int32 x, int32 y) override;
    bool OnWheel(int32 steps) override;
    void ComputeSize(int32& width, int32& height) override;
    void ComputeLayout(int32 x, int32 y, int32 width, int32 height) override;
    void Draw(DrawList& list, float alpha) override;
    void Setup(const ElementDescription& description) override;
    void RemoveChildren() override;

    // The field committed a typed number.
    void OnFieldChanged(int32 value);

private:
    void Change(int32 value);
    NumberEditElement* m_field;   // child 0
    int32 m_minimum = 0;
    int32 m_maximum = 100;
    int32 m_step = 1;
    int32 m_value = 0;
};

}  // namespace UI
