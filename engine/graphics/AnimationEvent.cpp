/*
 * Registers the abstract event type and gives it a Trigger without effect.
 */
#include "graphics/AnimationEvent.h"

OBJECT_REGISTER_ABSTRACT(Graphics::AnimationEvent, "Object::External");

namespace Graphics {

void AnimationEvent::Trigger(const Math::Transform&) {}

}  // namespace Graphics
