/*
 * Holds a model's animations and checks them on the way in. They arrive by two routes, Add from
 * code and Serialize from a resource, and both leave swing axes at unit length and events sorted
 * by time, which code that plays them can rely on. Add reports a bad value through its error
 * string; Serialize fails the serializer at the offending field, and its loops then stop on
 * HasFailed.
 */
#include "graphics/AnimationGroup.h"

#include <algorithm>

#include "graphics/AnimationEvent.h"
#include "graphics/GraphicsLimits.h"
#include "graphics/ResourceText.h"
#include "io/Serializer.h"

OBJECT_REGISTER(Graphics::AnimationGroup, "Object::External");

namespace Graphics {

namespace {
// The reason an animation cannot play, or empty; field names what is wrong.
System::String CheckAnimation(const Animation& a, const char*& field) {
    // field is set ahead of each check, so an early return leaves it at the one that failed. After
    // a clean pass it still reads "time", so only the empty result means success.
    field = "duration";
    if (!(a.duration > System::Time::Zero()))
        return "an animation's duration must be above 0 seconds";
    if (a.duration.AsSecondsDouble() > Limits::MaxAnimationSeconds)
        return System::String::Format("an animation's duration cannot exceed %g seconds", double(Limits::MaxAnimationSeconds));
    field = "swings";
    if (int32(a.swings.size()) > Limits::MaxSwingsPerAnimation)
        return System::String::Format("more than %i swings", Limits::MaxSwingsPerAnimation);
    for (const AnimationSwing& swing : a.swings) {
        field = "axis";
        // Written as "not above 0" so that a NaN axis is refused along with a zero one.
        if (!(swing.axis.LengthSquared() > 0)) return "a swing needs a non-zero axis";
        field = "node";
        if (swing.node.IsEmpty()) return "a swing needs a node";
    }
    field = "time";
    // Both ends are allowed: in a 1 second animation, marks at 0 and at 1 pass.
    for (const AnimationMark& mark : a.events)
        if (mark.time < System::Time::Zero() || mark.time > a.duration)
            return "an event's time must lie within the animation";
    return System::String();
}
}  // namespace

int32 AnimationGroup::FindAnimation(const System::String& name) const {
    // Names are not checked for duplicates by Add or Serialize; the first animation with the name
    // wins.
    for (int32 i = 0; i < GetAnimationCount(); ++i)
        if (m_animations[size_t(i)].name == name) return i;
    return -1;
}

bool AnimationGroup::Add(const Animation& animation, System::String& error) {
    const char* field = nullptr;
    // All checks come before the group is touched, so a refused animation leaves it unchanged.
    error = CheckAnimation(animation, field);
    if (!error.IsEmpty()) return false;
    if (GetAnimationCount() >= Limits::MaxAnimations) {
        error = "too many animations";
        return false;
    }
    m_animations.push_back(animation);
    // Sorts the stored copy, as the caller's is const. The stable sort keeps events with equal
    // times in the order they were given.
    std::stable_sort(m_animations.back().events.begin(), m_animations.back().events.end(),
                     [](const AnimationMark& a, const AnimationMark& b) { return a.time < b.time; });
    // CheckAnimation has refused zero axes, so each one has a length to divide by.
    for (AnimationSwing& swing : m_animations.back().swings) swing.axis.Normalize();
    return true;
}

bool AnimationGroup::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, GetFileVersion());
    const bool reading = s.IsReading();
    int32 count = GetAnimationCount();
    if (!s.BeginArray(count, "animations")) return false;
    if (reading) {
        if (count > Limits::MaxAnimations) {
            FailField(s, "animations", System::String::Format("more than %i animations", Limits::MaxAnimations));
            // With the count at 0, neither the assign nor the loop below works with the oversized
            // number.
            count = 0;
        }
        // Reading replaces whatever the group held, starting each animation from its defaults.
        m_animations.assign(size_t(count), Animation());
    }
    for (int32 i = 0; i < count && !s.HasFailed(); ++i) {
        Animation& a = m_animations[size_t(i)];
        s.BeginRecord(nullptr);
        a.name.Serialize(s, "name");
        // The duration is stored as float seconds, so it passes through a local and is converted
        // back to ticks only after its checks.
        float seconds = a.duration.AsSeconds();
        s.Serialize(seconds, "duration");
        if (reading) {
            if (!(seconds > 0)) FailField(s, "duration", "an animation's duration must be above 0 seconds");
            else if (seconds > Limits::MaxAnimationSeconds) FailField(s, "duration", "an animation's duration is too long");
            else {
                a.duration = System::Time::FromSeconds(seconds);
                // Shorter than one tick rounds to nothing.
                if (a.duration <= System::Time::Zero())
                    FailField(s, "duration", "an animation's duration must be above 0 seconds");
            }
        }
        s.Serialize(a.looping, "looping");
        s.Serialize(a.rootMotion, "rootMotion");
        s.Serialize(a.bob, "bob");

        int32 swings = static_cast<int32>(a.swings.size());
        // HasFailed is asked first, so after a bad duration or flag no further array is begun.
        if (!s.HasFailed() && s.BeginArray(swings, "swings")) {
            if (reading) {
                if (swings > Limits::MaxSwingsPerAnimation) {
                    FailField(s, "swings", "too many swings");
                    swings = 0;
                }
                a.swings.assign(size_t(swings), AnimationSwing());
            }
            for (int32 k = 0; k < swings && !s.HasFailed(); ++k) {
                AnimationSwing& swing = a.swings[size_t(k)];
                s.BeginRecord(nullptr);
                swing.node.Serialize(s, "node");
                // Checked only while the read is sound, so that a name that could not be read is
                // not reported as an empty one.
                if (reading && !s.HasFailed() && swing.node.IsEmpty()) FailField(s, "node", "a swing needs a node");
                swing.axis.Serialize(s, "axis");
                if (reading && !s.HasFailed() && !(swing.axis.LengthSquared() > 0))
                    FailField(s, "axis", "a swing needs a non-zero axis");
                s.Serialize(swing.angle, "angle");
                s.Serialize(swing.phase, "phase");
                s.EndRecord();
                if (reading) swing.axis.Normalize();
            }
            s.EndArray();
        }

        int32 events = static_cast<int32>(a.events.size());
        if (!s.HasFailed() && s.BeginArray(events, "events")) {
            if (reading) a.events.assign(size_t(events), AnimationMark());
            for (int32 k = 0; k < events && !s.HasFailed(); ++k) {
                AnimationMark& mark = a.events[size_t(k)];
                s.BeginRecord(nullptr);
                float t = mark.time.AsSeconds();
                s.Serialize(t, "time");
                if (reading && !s.HasFailed()) {
                    mark.time = System::Time::FromSeconds(t);
                    // The lower end is tested on the float as read, since a tiny negative could
                    // round to tick 0. The upper end is tested in ticks, where a mark written with
                    // the same seconds as the duration converts to the same time and passes.
                    if (t < 0 || mark.time > a.duration) FailField(s, "time", "an event's time must lie within the animation");
                }
                mark.event.Serialize(s, "event");
                s.EndRecord();
            }
            s.EndArray();
            // The resource may list events in any order; they are sorted here as in Add.
            if (reading)
                std::stable_sort(a.events.begin(), a.events.end(),
                                 [](const AnimationMark& x, const AnimationMark& y) { return x.time < y.time; });
        }
        s.EndRecord();
    }
    s.EndArray();
    return !s.HasFailed();
}

}  // namespace Graphics
