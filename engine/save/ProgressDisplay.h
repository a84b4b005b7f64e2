#pragma once
// What the save store shows while an operation runs. The store only turns the indicator; the
// layer that knows sprites (the interface) says what it looks like, so saves need no interface.
namespace Graphics { class Material; }
namespace Video { class Context; class ImageBuffer; }

namespace Save {

class ProgressDisplay {
public:
    virtual ~ProgressDisplay() = default;
    // Draws the indicator turned by angleDegrees.
    virtual void DrawProgress(Video::Context* context, Graphics::Material* material, float angleDegrees) = 0;
};

// The store's own indicator when nobody set one: a plain turning square of that side, in the
// upper left corner of the screen.
void DrawTurningSquare(Video::Context* context, float side, float angleDegrees);
// A picture of width x height pixels turning in the upper left corner, far enough in that no
// corner leaves the screen: the part u0..u1, v0..v1 of the texture, or plain white without one.
void DrawTurningPicture(Video::Context* context, float width, float height, float angleDegrees,
                        Video::ImageBuffer* texture, float u0, float v0, float u1, float v1);

}  // namespace Save
