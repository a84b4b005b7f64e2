/*
 * Passes a list of named points through the serializer, field by field under labels, and finds
 * points by name.
 */
#include "pointlist/PointList.h"

#include "io/Serializer.h"

OBJECT_REGISTER(Pathfinding::PointList, "Object::External");

namespace Pathfinding {

void PointList::Point::Serialize(IO::Serializer& s, const char* label) {
    s.BeginRecord(label);
    name.Serialize(s, "name");
    position.Serialize(s, "position");
    s.Serialize(yaw, "yaw");
    s.EndRecord();
}

bool PointList::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, GetFileVersion());
    m_points.Serialize(s, "points");
    return !s.HasFailed();
}

// Scans in list order, so a repeated name gives its earliest index; test for -1 before calling
// GetPoint.
int32 PointList::FindPoint(const System::String& name) const {
    for (int32 i = 0; i < m_points.GetCount(); ++i)
        if (m_points[i].name == name) return i;
    return -1;
}

}  // namespace Pathfinding
