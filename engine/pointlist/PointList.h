#pragma once
// Named points in a model's space, each with a heading: where citizens stand to use a
// building, where particle emitters sit, where goods are put down.
//
//     PointList { points = [ { name = "use" position = { x = 0 y = -2 z = 0 } yaw = 180 } ] }
#include "collection/Array.h"
#include "math/Vector3.h"
#include "object/External.h"
#include "system/String.h"

namespace Pathfinding {

class PointList : public Object::External {
    OBJECT_RESOURCE_TYPE(PointList)

    struct Point {
        System::String name;
        Math::Vector3 position;   // also called the point's offset
        float yaw = 0;            // degrees
        void Serialize(IO::Serializer& s, const char* label = nullptr);
    };

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;

    int32 GetPointCount() const { return m_points.GetCount(); }
    const Point& GetPoint(int32 index) const { return m_points[index]; }
    const Collection::Array<Point>& GetPoints() const { return m_points; }
    // The first point of that name, -1 when there is none.
    int32 FindPoint(const System::String& name) const;

    void AddPoint(const Point& point) { m_points.Append(point); }

private:
    Collection::Array<Point> m_points;
};

}  // namespace Pathfinding
