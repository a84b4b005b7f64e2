#pragma once
// A group whose check boxes form one radio set: ticking one unticks the others, and a click on
// a box reports event 22 with the index of the ticked box (-1 when the click unticked it).
#include <vector>

#include "ui/ContainerElements.h"

namespace UI {

class CheckElement;

class RadioElement : public GroupElement {
    OBJECT_TYPE(RadioElement)

    RadioElement() = default;
    ~RadioElement() override;

    // Collects the check boxes below the element, depth first, as the set (again after the
    // caller has added or replaced boxes).
    void FindCheckBoxes();
    int32 GetCheckBoxCount() const { return static_cast<int32>(m_boxes.size()); }
    CheckElement* GetCheckBox(int32 index) const;
    // Ticks box index alone without an event; -1 (or any index outside the set) unticks all.
    void SetActiveRadio(int32 index);
    // The ticked box, -1 when none.
    int32 GetActiveRadio() const;

    // Used by the boxes.
    void OnBoxToggled(CheckElement* box);
    void ForgetBox(const CheckElement* box);
    void OnChildrenBuilt() override { FindCheckBoxes(); }

private:
    void Release();
    std::vector<CheckElement*> m_boxes;   // descendants, in tree order
};

}  // namespace UI
