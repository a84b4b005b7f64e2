#pragma once
// A resource that an animation fires when its clock passes a marked time (a footstep sound,
// a tool strike). Subclasses say what happens.
#include "math/Transform.h"
#include "object/External.h"

namespace Graphics {

class AnimationEvent : public Object::External {
    OBJECT_TYPE(AnimationEvent)

    // Called with the world placement of the instance whose animation reached the event.
    virtual void Trigger(const Math::Transform& transform);
};

}  // namespace Graphics
