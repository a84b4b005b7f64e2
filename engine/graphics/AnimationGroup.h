#pragma once
// A set of animations playable on the meshes of a model. Each animation has a duration,
// loops or plays once, carries the model forward by its root motion (distance per cycle),
// may bob the root up and down, swings nodes about axes, and fires events at marked times.
//
//     AnimationGroup {
//         animations = [
//             { name = "walk" duration = 1.0 looping = true rootMotion = 1.2 bob = 0.05
//               swings = [ { node = "legL" axis = { x = 1 y = 0 z = 0 } angle = 30 phase = 0 } ]
//               events = [ { time = 0.5 event = ref "Audio/Step.rsc" } ] }
//         ]
//     }
//
// A swing turns its node by angle x sin(360 x (t / duration + phase)) degrees; the bob lifts
// the root node by bob x (1 - cos(720 x t / duration)) / 2, two steps a cycle. Nodes are
// found by name on the mesh the animation plays on; a name the mesh lacks is skipped.
#include <vector>

#include "math/Vector3.h"
#include "object/External.h"
#include "object/ExternalPtr.h"
#include "system/String.h"
#include "system/Time.h"

namespace Graphics {

class AnimationEvent;

struct AnimationSwing {
    System::String node;
    Math::Vector3 axis{1, 0, 0};
    float angle = 0;   // degrees
    float phase = 0;   // fraction of a cycle
};

struct AnimationMark {
    System::Time time;
    Object::ExternalPtr<AnimationEvent> event;
};

struct Animation {
    System::String name;
    System::Time duration;
    bool looping = false;
    float rootMotion = 0;   // forward distance per cycle
    float bob = 0;
    std::vector<AnimationSwing> swings;
    std::vector<AnimationMark> events;   // in time order
};

class AnimationGroup : public Object::External {
    OBJECT_RESOURCE_TYPE(AnimationGroup)

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;

    int32 GetAnimationCount() const { return static_cast<int32>(m_animations.size()); }
    // Null for an index outside the group.
    const Animation* GetAnimation(int32 index) const {
        return index >= 0 && index < GetAnimationCount() ? &m_animations[size_t(index)] : nullptr;
    }
    int32 FindAnimation(const System::String& name) const;

    // Builds the group in code; false (with the reason) on a bad value.
    bool Add(const Animation& animation, System::String& error);

private:
    std::vector<Animation> m_animations;
};

}  // namespace Graphics
