#pragma once
// A polyline that boats and tornadoes follow: the point being headed for, the waypoints and the
// index of the current one. Every distance is measured in the ground plane (x, y): a boat on
// raised water or a tornado on a hill is as near a waypoint as the map shows it.
#include "collection/Array.h"
#include "math/Vector3.h"

namespace IO { class Serializer; }

class WaypointPath {
public:
    WaypointPath() = default;

    void Append(const Math::Vector3& point);
    // Keeps heading for the target until within the arrival radius, then moves on to the first
    // later waypoint at least the look-ahead radius away; false once there is none.
    bool Advance(const Math::Vector3& position, float lookAhead, float arrival);
    int32 NextBeyond(const Math::Vector3& position, float radius) const;
    // The first of the nearest waypoints; 0 for an empty path.
    int32 NearestWaypoint(const Math::Vector3& position) const;
    // The waypoint with its height dropped; the origin for an index outside the path.
    Math::Vector3 WaypointAt(int32 index) const;
    void Serialize(IO::Serializer& s);

    const Math::Vector3& GetTarget() const { return m_target; }
    int32 GetCurrent() const { return m_current; }
    int32 GetCount() const { return m_waypoints.GetCount(); }

private:
    Math::Vector3 m_target;
    Collection::Array<Math::Vector3> m_waypoints;
    int32 m_current = -1;
};
