#pragma once
// Simplified collision shapes for picks and ground heights: one or more triangle meshes, in
// the space of the model they stand for.
//
//     PickingMesh {
//         meshes = [ { vertices = [ { x = 0 y = 0 z = 0 } { x = 1 y = 0 z = 0 } { x = 0 y = 1 z = 0 } ]
//                      triangles = [ 0, 1, 2 ] } ]
//     }
//
// Triangles index the vertices of their own mesh, three to a triangle.
#include <vector>

#include "collection/Array.h"
#include "math/Vector3.h"
#include "object/External.h"
#include "volume/Box.h"

namespace Picking {

class PickingMesh : public Object::External {
    OBJECT_RESOURCE_TYPE(PickingMesh)

    // A triangle with its edges ready for the ray test.
    struct Triangle {
        Math::Vector3 p0, e1, e2;
    };

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;

    // Adds a mesh in code; false (with the reason) when an index is out of range or the
    // index count is not a multiple of three.
    bool AddMesh(const Collection::Array<Math::Vector3>& vertices, const Collection::Array<int32>& triangles,
                 System::String& error);

    int32 GetMeshCount() const { return static_cast<int32>(m_meshes.size()); }
    // The vertices of mesh n (empty for an unknown mesh).
    const Collection::Array<Math::Vector3>& Vertices(int32 mesh) const;
    const Collection::Array<int32>& Triangles(int32 mesh) const;
    int32 GetTriangleCount() const { return static_cast<int32>(m_triangles.size()); }
    const std::vector<Triangle>& GetTriangles() const { return m_triangles; }
    // Around every mesh, in the mesh's own space.
    const Volume::Box& GetBounds() const { return m_bounds; }

    // The nearest hit of a ray (in the mesh's space) within maxDistance: distance along the
    // direction and the face normal (unit, facing the ray). Both faces count.
    bool IntersectRay(const Math::Vector3& origin, const Math::Vector3& direction, float maxDistance,
                      float& distance, Math::Vector3& normal) const;

private:
    struct Mesh {
        Collection::Array<Math::Vector3> vertices;
        Collection::Array<int32> triangles;
    };
    void Rebuild();

    std::vector<Mesh> m_meshes;
    std::vector<Triangle> m_triangles;
    Volume::Box m_bounds;
};

}  // namespace Picking
