#pragma once
// A vertical scroll bar tied to a container (named in its resource, looked up from the bar's
// parent outwards): its position is the container's vertical offset, in interface units.
// Dragging the thumb follows the pointer, a press on the track pages, the wheel scrolls.
#include "ui/Element.h"

namespace UI {

class ContainerElement;

class ScrollElement : public Element {
    OBJECT_TYPE(ScrollElement)

    void SetTarget(const System::String& containerName) { m_target = containerName; }
    const System::String& GetTarget() const { return m_target; }
    // The container scrolled, null when there is none of that name.
    ContainerElement* FindTarget() const;
    // The container's vertical offset (0 without one).
    float GetPosition() const;
    // Moves the container (kept within its content at the next layout).
    void SetPosition(float position);

    bool IsClickable() const override { return true; }
    void OnPointerDown(int32 x, int32 y) override;
    void OnPointerDrag(int32 x, int32 y) override;
    void OnPointerUp(int32, int32) override { m_grab = -1; }
    bool OnWheel(int32 steps) override;
    void ComputeSize(int32& width, int32& height) override;
    void Draw(DrawList& list, float alpha) override;
    void Setup(const ElementDescription& description) override;

private:
    // The thumb's place along the bar (interface units), from the container's view.
    bool GetThumb(const ContainerElement& target, int32& top, int32& length) const;
    System::String m_target;
    int32 m_grab = -1;   // where on the thumb the drag holds it; -1 when not dragging
};

}  // namespace UI
