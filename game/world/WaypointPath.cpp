/*
 * Steers a follower along a list of points, one target at a time. The first point appended becomes
 * the target; after that Advance, given the follower's position, keeps the target or takes a later
 * point found by NextBeyond. Advance moves the index forward only, so it never goes back to points
 * it passed over.
 */
#include "game/world/WaypointPath.h"

#include "io/Serializer.h"

void WaypointPath::Append(const Math::Vector3& point) {
    if (m_waypoints.IsEmpty()) {
        m_target = point;
        m_current = 0;
    }
    m_waypoints.Append(point);
}

bool WaypointPath::Advance(const Math::Vector3& position, float lookAhead, float arrival) {
    if (m_target.Distance2D(position) >= arrival) return true;
    // Points nearer than the look-ahead are skipped: with lookAhead 10 and later points 4, 8 and
    // 12 away, the third is taken.
    int32 i = NextBeyond(position, lookAhead);
    // Target and index stay unchanged, so a point appended later can still be picked up.
    if (i < 0) return false;
    m_current = i;
    m_target = Math::Vector3(m_waypoints[i].x, m_waypoints[i].y, 0);
    return true;
}

int32 WaypointPath::NextBeyond(const Math::Vector3& position, float radius) const {
    for (int32 i = m_current + 1; i < m_waypoints.GetCount(); ++i) {
        if (m_waypoints[i].Distance2D(position) >= radius) return i;
    }
    return -1;
}

int32 WaypointPath::NearestWaypoint(const Math::Vector3& position) const {
    int32 best = 0;
    float bestDistance = 0;
    for (int32 i = 0; i < m_waypoints.GetCount(); ++i) {
        const Math::Vector3 d3 = m_waypoints[i] - position;
        const float d = d3.x * d3.x + d3.y * d3.y;
        // The strict compare keeps the earlier of two equally near points.
        if (i == 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

Math::Vector3 WaypointPath::WaypointAt(int32 index) const {
    if (index < 0 || index >= m_waypoints.GetCount()) return Math::Vector3();
    return Math::Vector3(m_waypoints[index].x, m_waypoints[index].y, 0);
}

void WaypointPath::Serialize(IO::Serializer& s) {
    m_target.Serialize(s, "target");
    s.Serialize(m_current, "current");
    // Read before the index is checked, since the check needs their count.
    m_waypoints.Serialize(s, "waypoints");
    // A current index that names no waypoint (a corrupt save) means the path is finished.
    if (s.IsReading() && (m_current < -1 || m_current >= m_waypoints.GetCount())) m_current = m_waypoints.IsEmpty() ? -1 : m_waypoints.GetCount() - 1;
}
