/*
 * Ties check boxes found anywhere below the element into one exclusive set. The list and each
 * box's radio pointer refer to each other without ownership, so both sides are updated together
 * when boxes are collected, taken over or released. A box passes its toggle to OnBoxToggled, which
 * unticks the rest and sends the event.
 */
#include "ui/RadioElement.h"

#include <algorithm>

#include "ui/ControlElements.h"
#include "ui/UIConstants.h"
#include "ui/UserInterface.h"

namespace UI {

OBJECT_REGISTER(RadioElement, "UI::GroupElement");

RadioElement::~RadioElement() { Release(); }

void RadioElement::Release() {
    // A box may have been taken over by another group since; its pointer is then left alone.
    for (CheckElement* box : m_boxes)
        if (box->GetRadio() == this) box->SetRadio(nullptr);
    m_boxes.clear();
}

void RadioElement::FindCheckBoxes() {
    Release();
    std::vector<Element*> stack;
    // Pushed last to first, so the stack pops the first child first and indices follow tree order.
    for (int32 i = ChildCount() - 1; i >= 0; --i)
        if (Element* child = Child(i)) stack.push_back(child);
    while (!stack.empty()) {
        Element* e = stack.back();
        stack.pop_back();
        if (auto* box = Object::Cast<CheckElement>(e)) {
            // The former group must drop the box, or both lists would hold it.
            if (box->GetRadio() && box->GetRadio() != this) box->GetRadio()->ForgetBox(box);
            box->SetRadio(this);
            m_boxes.push_back(box);
        }
        for (int32 i = e->ChildCount() - 1; i >= 0; --i)
            if (Element* child = e->Child(i)) stack.push_back(child);
    }
}

CheckElement* RadioElement::GetCheckBox(int32 index) const {
    return index >= 0 && index < GetCheckBoxCount() ? m_boxes[index] : nullptr;
}

void RadioElement::SetActiveRadio(int32 index) {
    for (int32 i = 0; i < GetCheckBoxCount(); ++i) m_boxes[i]->SetChecked(i == index);
}

int32 RadioElement::GetActiveRadio() const {
    for (int32 i = 0; i < GetCheckBoxCount(); ++i)
        if (m_boxes[i]->IsChecked()) return i;
    return -1;
}

void RadioElement::OnBoxToggled(CheckElement* box) {
    auto it = std::find(m_boxes.begin(), m_boxes.end(), box);
    if (it == m_boxes.end()) return;
    int32 index = static_cast<int32>(it - m_boxes.begin());
    // The box must already have its new state. Ticking box 2 of 4 unticks 0, 1 and 3 and reports
    // 2; unticking it reports -1 and touches no other box.
    int32 active = box->IsChecked() ? index : -1;
    if (active >= 0)
        for (CheckElement* other : m_boxes)
            if (other != box) other->SetChecked(false);
    if (UserInterface* ui = GetInterface()) ui->SendEvent(this, EventButtonBar, active);
}

// Later boxes move down one index.
void RadioElement::ForgetBox(const CheckElement* box) { std::erase(m_boxes, box); }

}  // namespace UI
