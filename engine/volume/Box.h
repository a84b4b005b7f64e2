#pragma once
// An axis-aligned box. A default box is empty (min above max), so extending it by points
// gives their bounds.
#include <cfloat>

#include "math/Transform.h"
#include "math/Vector3.h"

namespace IO { class Serializer; }

namespace Volume {

class Box {
public:
    Math::Vector3 min{FLT_MAX, FLT_MAX, FLT_MAX};
    Math::Vector3 max{-FLT_MAX, -FLT_MAX, -FLT_MAX};

    Box() = default;
    Box(const Math::Vector3& minimum, const Math::Vector3& maximum) : min(minimum), max(maximum) {}

    bool IsEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    void Clear() { *this = Box(); }
    const Math::Vector3& GetMin() const { return min; }
    const Math::Vector3& GetMax() const { return max; }
    Math::Vector3 GetCenter() const { return (min + max) * 0.5f; }
    Math::Vector3 GetSize() const { return max - min; }

    void Extend(const Math::Vector3& p) {
        min = Math::Vector3::Min(min, p);
        max = Math::Vector3::Max(max, p);
    }
    void Extend(const Box& b) {
        if (b.IsEmpty()) return;
        Extend(b.min);
        Extend(b.max);
    }
    // Closed on every face: a point on the surface is inside.
    bool Contains(const Math::Vector3& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
    // True when the boxes overlap (touching faces count); an empty box meets nothing.
    bool Intersect(const Box& b) const {
        if (IsEmpty() || b.IsEmpty()) return false;
        return min.x <= b.max.x && b.min.x <= max.x && min.y <= b.max.y && b.min.y <= max.y &&
               min.z <= b.max.z && b.min.z <= max.z;
    }
    // The ray origin + t * direction for 0 <= t <= maxDistance against the box; on a hit, the
    // entry distance (0 when the origin is inside) goes to distance when it is given.
    bool IntersectRay(const Math::Vector3& origin, const Math::Vector3& direction, float maxDistance,
                      float* distance = nullptr) const;

    // Corner i: bit 0 picks max x, bit 1 max y, bit 2 max z.
    Math::Vector3 GetCorner(int i) const {
        return {(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
    }
    // The eight corners in GetCorner order; returns 8.
    int GetCorners(Math::Vector3 out[8]) const {
        for (int i = 0; i < 8; ++i) out[i] = GetCorner(i);
        return 8;
    }
    // The bounds of this box placed by a transform.
    Box Transformed(const Math::Transform& t) const;

    friend bool operator==(const Box& a, const Box& b) { return a.min == b.min && a.max == b.max; }

    void Serialize(IO::Serializer& s, const char* label = nullptr);
};

}  // namespace Volume
