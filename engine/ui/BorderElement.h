#pragma once
// A frame over its parent's rectangle, in its colour (Element::GetBorder finds it). It takes no
// place among the parent's children and no part in the pointer.
#include "ui/Element.h"

namespace UI {

class BorderElement : public Element {
    OBJECT_TYPE(BorderElement)

    void SetThickness(int32 thickness);
    int32 GetThickness() const { return m_thickness; }

    bool IsDecoration() const override { return true; }
    void ComputeSize(int32& width, int32& height) override { width = height = 0; }
    Element* HitTest(int32, int32) override { return nullptr; }
    bool Covers(int32, int32) const override { return false; }
    Element* ElementAt(int32, int32) override { return nullptr; }
    void Draw(DrawList& list, float alpha) override;
    void Setup(const ElementDescription& description) override;

private:
    int32 m_thickness = 1;
};

}  // namespace UI
