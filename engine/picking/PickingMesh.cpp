/*
 * Keeps meshes as vertex and index arrays and flattens them into one list of triangles, each a
 * corner and two edges, that a ray is tested against one by one. The meshes are what is saved; the
 * triangles and bounds are derived, and Rebuild must run after each change to the meshes, as
 * reading and AddMesh do. Indices are checked against their own mesh before they are used to fetch
 * a vertex.
 */
#include "picking/PickingMesh.h"

#include <cmath>

#include "io/Serializer.h"
#include "io/TextReader.h"

OBJECT_REGISTER(Picking::PickingMesh, "Object::External");

namespace Picking {

namespace {
void FailField(IO::Serializer& s, const char* label, const System::String& message) {
    if (IO::TextReader* reader = s.GetStream().GetTextReader()) reader->FailValue(label, message);
    else s.Fail(System::String(label) + ": " + message);
}

// Indices are checked against their own mesh; the message says what is wrong.
bool CheckTriangles(const Collection::Array<Math::Vector3>& vertices, const Collection::Array<int32>& triangles,
                    System::String& error) {
    // Six indices make two triangles and seven are refused; none at all passes, so a mesh may be
    // empty.
    if (triangles.GetCount() % 3 != 0) {
        error = System::String::Format("%i indices do not make whole triangles", triangles.GetCount());
        return false;
    }
    for (int32 i = 0; i < triangles.GetCount(); ++i)
        if (triangles[i] < 0 || triangles[i] >= vertices.GetCount()) {
            error = System::String::Format("index %i is outside the %i vertices", triangles[i], vertices.GetCount());
            return false;
        }
    return true;
}
}  // namespace

bool PickingMesh::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, GetFileVersion());
    int32 count = static_cast<int32>(m_meshes.size());
    if (!s.BeginArray(count, "meshes")) return false;
    // Replaces the meshes held before and makes the elements the loop below indexes.
    if (s.IsReading()) m_meshes.assign(size_t(count), Mesh());
    for (int32 i = 0; i < count && !s.HasFailed(); ++i) {
        Mesh& mesh = m_meshes[size_t(i)];
        s.BeginRecord(nullptr);
        mesh.vertices.Serialize(s, "vertices");
        mesh.triangles.Serialize(s, "triangles");
        System::String error;
        // A bad mesh fails the stream, which also ends the loop before the next one is read.
        if (s.IsReading() && !s.HasFailed() && !CheckTriangles(mesh.vertices, mesh.triangles, error))
            FailField(s, "triangles", error);
        s.EndRecord();
    }
    s.EndArray();
    // Runs after a failure too, so the derived data matches whatever meshes were read. The early
    // return above needs no rebuild, as it leaves the meshes untouched.
    if (s.IsReading()) Rebuild();
    return !s.HasFailed();
}

bool PickingMesh::AddMesh(const Collection::Array<Math::Vector3>& vertices, const Collection::Array<int32>& triangles,
                          System::String& error) {
    // Checked before anything is stored: a refused mesh changes nothing and leaves the reason in
    // error.
    if (!CheckTriangles(vertices, triangles, error)) return false;
    Mesh mesh;
    mesh.vertices = vertices;
    mesh.triangles = triangles;
    m_meshes.push_back(std::move(mesh));
    // Derives the data of all meshes again, not just of the new one, so each call costs more as
    // meshes are added.
    Rebuild();
    return true;
}

const Collection::Array<Math::Vector3>& PickingMesh::Vertices(int32 mesh) const {
    // Shared by all calls, so an index out of range can still return a reference that stays valid.
    static const Collection::Array<Math::Vector3> empty;
    return mesh >= 0 && mesh < GetMeshCount() ? m_meshes[size_t(mesh)].vertices : empty;
}

const Collection::Array<int32>& PickingMesh::Triangles(int32 mesh) const {
    static const Collection::Array<int32> empty;
    return mesh >= 0 && mesh < GetMeshCount() ? m_meshes[size_t(mesh)].triangles : empty;
}

void PickingMesh::Rebuild() {
    m_triangles.clear();
    m_bounds.Clear();
    for (const Mesh& mesh : m_meshes) {
        for (const Math::Vector3& v : mesh.vertices) m_bounds.Extend(v);
        System::String error;
        // A failed read can leave a mesh with bad indices. It adds no triangles, though its
        // vertices have already extended the bounds.
        if (!CheckTriangles(mesh.vertices, mesh.triangles, error)) continue;
        for (int32 i = 0; i + 2 < mesh.triangles.GetCount(); i += 3) {
            const Math::Vector3& a = mesh.vertices[mesh.triangles[i]];
            const Math::Vector3& b = mesh.vertices[mesh.triangles[i + 1]];
            const Math::Vector3& c = mesh.vertices[mesh.triangles[i + 2]];
            m_triangles.push_back({a, b - a, c - a});
        }
    }
}

// distance counts in lengths of direction, so it is a true length only for a unit vector. For the
// triangle (0,0,0), (1,0,0), (0,1,0), a ray from (0.25,0.25,2) along (0,0,-1) gives det 1, u and v
// 0.25 and distance 2; along (0,0,-2) it gives 1. On a miss, distance and normal are left as they
// were.
bool PickingMesh::IntersectRay(const Math::Vector3& origin, const Math::Vector3& direction, float maxDistance,
                               float& distance, Math::Vector3& normal) const {
    // Moller-Trumbore, both faces; a small tolerance so rays along a shared edge still hit.
    constexpr float kTolerance = 1e-5f;
    bool hit = false;
    float best = maxDistance;
    const Triangle* bestTriangle = nullptr;
    for (const Triangle& t : m_triangles) {
        Math::Vector3 q = direction.Cross(t.e2);
        float det = t.e1.Dot(q);
        // Near zero the ray runs along the triangle's plane or the triangle has no area, and the
        // division below would blow up. Taking the absolute value lets both faces through.
        if (std::fabs(det) < 1e-12f) continue;
        float inv = 1.0f / det;
        Math::Vector3 sv = origin - t.p0;
        float u = sv.Dot(q) * inv;
        if (u < -kTolerance || u > 1 + kTolerance) continue;
        Math::Vector3 r = sv.Cross(t.e1);
        float v = direction.Dot(r) * inv;
        if (v < -kTolerance || u + v > 1 + kTolerance) continue;
        float d = t.e2.Dot(r) * inv;
        // Drops hits behind the origin. As best starts at maxDistance, one test serves both the
        // range limit and the nearest hit; at equal distance the later triangle wins.
        if (d < 0 || d > best) continue;
        best = d;
        bestTriangle = &t;
        hit = true;
    }
    if (!hit) return false;
    distance = best;
    normal = bestTriangle->e1.Cross(bestTriangle->e2).Normalized();
    // Turns the normal against the ray, so a hit from behind gives the side that was struck.
    if (normal.Dot(direction) > 0) normal = -normal;
    return true;
}

}  // namespace Picking
