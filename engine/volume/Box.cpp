/*
 * Ray test, transformed bounds and serialization for the box, with empty boxes turned away before
 * their inverted limits can enter the arithmetic.
 */
#include "volume/Box.h"

#include "io/Serializer.h"

namespace Volume {

bool Box::IntersectRay(const Math::Vector3& origin, const Math::Vector3& direction, float maxDistance,
                       float* distance) const {
    if (IsEmpty() || maxDistance < 0) return false;
    // The part of the ray still inside all slabs so far. Starting at 0 gives distance 0 for an
    // origin inside the box.
    float enter = 0, leave = maxDistance;
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {direction.x, direction.y, direction.z};
    const float lo[3] = {min.x, min.y, min.z};
    const float hi[3] = {max.x, max.y, max.z};
    for (int axis = 0; axis < 3; ++axis) {
        if (d[axis] == 0) {
            // Parallel to this slab: inside it or never.
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) return false;
            continue;
        }
        float inv = 1.0f / d[axis];
        // For a slab from 0 to 1, an origin at 3 and direction -1 give 3 and 2, swapped below so
        // that t0 is the entry.
        float t0 = (lo[axis] - o[axis]) * inv;
        float t1 = (hi[axis] - o[axis]) * inv;
        if (t0 > t1) { float t = t0; t0 = t1; t1 = t; }
        if (t0 > enter) enter = t0;
        if (t1 < leave) leave = t1;
        if (enter > leave) return false;
    }
    if (distance) *distance = enter;
    return true;
}

Box Box::Transformed(const Math::Transform& t) const {
    Box out;
    // Transforming the inverted corners of an empty box could yield a huge box instead of an empty
    // one.
    if (IsEmpty()) return out;
    for (int i = 0; i < 8; ++i) out.Extend(t.Apply(GetCorner(i)));
    return out;
}

void Box::Serialize(IO::Serializer& s, const char* label) {
    s.BeginRecord(label);
    min.Serialize(s, "min");
    max.Serialize(s, "max");
    s.EndRecord();
}

}  // namespace Volume
