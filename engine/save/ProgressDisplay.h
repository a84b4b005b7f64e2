#pragma once
// What the save store shows while an operation runs. The store only turns the indicator; the
// layer that knows sprites (the interface) says what it looks like, so saves need no interface.
namespace Graphics { class Material; }
namespace Video { class Context; }

namespace Save {

class ProgressDisplay {
public:
    virtual ~ProgressDisplay() = default;
    // Draws the indicator turned by angleDegrees.
    virtual void DrawProgress(Video::Context* context, Graphics::Material* material, float angleDegrees) = 0;
};

// The store's own indicator when nobody set one: a plain turning square of that side, in the
// lower right corner of the screen.
void DrawTurningSquare(Video::Context* context, float side, float angleDegrees);

}  // namespace Save
