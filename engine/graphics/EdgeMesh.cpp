/*
 * Builds and draws the outline of a mesh from two kinds of geometry: a fill made of the mesh's own
 * triangles, and a band with a quad for border and crease edges. BuildFromMesh derives both with
 * positions quantised to 16 bits and hands them to Set, which drops bad triangles and clips the
 * ranges. Serialize keeps just the source mesh and the materials and rebuilds the rest on reading.
 * EdgeMeshInstance follows a mesh instance, queues up to four passes in AddDrawItems, and copies
 * the vertices to the video context in Draw.
 */
#include "graphics/EdgeMesh.h"

#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

#include "graphics/GraphicsLimits.h"
#include "graphics/GraphicsMesh.h"
#include "graphics/Material.h"
#include "graphics/MeshInstance.h"
#include "graphics/Renderer.h"
#include "graphics/ResourceText.h"
#include "io/Serializer.h"
#include "video/Backend.h"
#include "video/Context.h"

OBJECT_REGISTER(Graphics::EdgeMesh, "Object::External");

namespace Graphics {

// Draw copies vertices as raw bytes with these strides written in as numbers, so a change of
// layout has to stop the build.
static_assert(sizeof(EdgeMesh::TriangleVertex) == 8 && sizeof(EdgeMesh::EdgeVertex) == 16,
              "outline vertex strides are 8 and 16 bytes");

namespace {
// Scales and rounds to the nearest step, then clamps before the cast, because converting a float
// outside the int16 range is undefined. A coordinate too large for the range sticks at its end
// instead of wrapping.
int16 Quantise(float v) {
    float q = std::round(v * Limits::EdgeVertexScale);
    if (!(q >= -32768.0f)) q = -32768.0f;   // NaN lands here too
    if (q > 32767.0f) q = 32767.0f;
    return static_cast<int16>(q);
}

// Keeps only whole triangles whose indices lie inside the vertices.
template <class V>
void CopyGroup(Collection::Array<uint16>& indicesOut, Collection::Array<V>& verticesOut,
               const Collection::Array<uint16>& indices, const Collection::Array<V>& vertices) {
    // The vertices are kept whole, even those no triangle uses, so the surviving indices need no
    // renumbering.
    verticesOut = vertices;
    indicesOut.SetCount(0);
    // One or two left-over indices are ignored: with 7 indices, i takes 0 and 3 and the seventh is
    // dropped.
    for (int32 i = 0; i + 2 < indices.GetCount(); i += 3) {
        if (indices[i] >= vertices.GetCount() || indices[i + 1] >= vertices.GetCount() ||
            indices[i + 2] >= vertices.GetCount())
            continue;
        indicesOut.Append(indices[i]);
        indicesOut.Append(indices[i + 1]);
        indicesOut.Append(indices[i + 2]);
    }
}

// Fits a range into its arrays. Each start is clamped before its count, because the count is
// limited to what is left after the start: with 12 indices, a range of 6 starting at 9 is cut to
// 3.
EdgeMesh::TriangleList Clip(EdgeMesh::TriangleList list, int32 indexCount, int32 vertexCount) {
    auto clamp = [](int32& v, int32 lo, int32 hi) { v = v < lo ? lo : (v > hi ? hi : v); };
    clamp(list.firstIndex, 0, indexCount);
    clamp(list.indexCount, 0, indexCount - list.firstIndex);
    clamp(list.firstVertex, 0, vertexCount);
    clamp(list.vertexCount, 0, vertexCount - list.firstVertex);
    return list;
}
}  // namespace

// The fourth component carries the node number, narrowed to 16 bits.
EdgeMesh::TriangleVertex::TriangleVertex(const Math::Vector3& p, int32 node)
    : x(Quantise(p.x)), y(Quantise(p.y)), z(Quantise(p.z)), w(static_cast<int16>(node)) {}

Math::Vector3 EdgeMesh::TriangleVertex::ToVector() const {
    return Math::Vector3(x, y, z) / Limits::EdgeVertexScale;
}

// The side takes the place of the node number in a.w, so the node of from moves to b.w. The node
// of to is not kept.
EdgeMesh::EdgeVertex::EdgeVertex(const TriangleVertex& from, const TriangleVertex& to, int32 side) : a(from), b(to) {
    a.w = static_cast<int16>(side);
    b.w = from.w;
}

EdgeMesh::EdgeMesh() = default;
EdgeMesh::~EdgeMesh() = default;

void EdgeMesh::Set(const TriangleList& fill, const TriangleList& band, const Collection::Array<uint16>& fillIndices,
                   const Collection::Array<TriangleVertex>& fillVertices, const Collection::Array<uint16>& fillIndices2,
                   const Collection::Array<TriangleVertex>& fillVertices2, const Collection::Array<uint16>& bandIndices,
                   const Collection::Array<EdgeVertex>& bandVertices, const Collection::Array<uint16>& bandIndices2,
                   const Collection::Array<EdgeVertex>& bandVertices2, const Volume::Box& bounds) {
    CopyGroup(m_fillIndices[0], m_fillVertices[0], fillIndices, fillVertices);
    CopyGroup(m_fillIndices[1], m_fillVertices[1], fillIndices2, fillVertices2);
    CopyGroup(m_bandIndices[0], m_bandVertices[0], bandIndices, bandVertices);
    CopyGroup(m_bandIndices[1], m_bandVertices[1], bandIndices2, bandVertices2);
    // Clipped after the copying, since dropped triangles may have shortened the index arrays. The
    // ranges describe the first group of each kind only.
    m_fill = Clip(fill, m_fillIndices[0].GetCount(), m_fillVertices[0].GetCount());
    m_band = Clip(band, m_bandIndices[0].GetCount(), m_bandVertices[0].GetCount());
    m_bounds = bounds;
}

void EdgeMesh::SetMaterials(const MaterialInstance* fill, const MaterialInstance* fill2, const MaterialInstance* band,
                            const MaterialInstance* band2) {
    // Slots 0 and 1 are the fill passes, 2 and 3 the band passes; AddDrawItems and Draw rely on
    // this order.
    m_materials[0] = const_cast<MaterialInstance*>(fill);
    m_materials[1] = const_cast<MaterialInstance*>(fill2);
    m_materials[2] = const_cast<MaterialInstance*>(band);
    m_materials[3] = const_cast<MaterialInstance*>(band2);
}

bool EdgeMesh::BuildFromMesh(const GraphicsMesh& mesh) {
    Collection::Array<uint16> fillIndices, bandIndices, none;
    Collection::Array<TriangleVertex> fillVertices, noFill;
    Collection::Array<EdgeVertex> bandVertices, noBand;
    const auto& vertices = mesh.GetVertices();
    const auto& indices = mesh.GetIndices();
    // One outline vertex per mesh vertex, in the same order, so the mesh's indices can be taken
    // over unchanged.
    for (const GraphicsMesh::Vertex& v : vertices)
        fillVertices.Append(TriangleVertex(Math::Vector3(v.x, v.y, v.z), int32(v.node)));
    for (uint16 i : indices) fillIndices.Append(i);

    // Edges by their quantised end points: a border edge has one face, a crease two faces
    // that meet at an angle; both get a band.
    using Key = std::tuple<int16, int16, int16, int16, int16, int16>;
    struct EdgeInfo {
        int32 faces = 0;
        Math::Vector3 normal;
        bool crease = false;
        uint16 a = 0, b = 0;
    };
    // The ordered map gives the bands an order that depends on the coordinates alone, so the same
    // mesh builds the same outline.
    std::map<Key, EdgeInfo> edges;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        uint16 corner[3] = {indices[t], indices[t + 1], indices[t + 2]};
        const auto& v0 = vertices[corner[0]];
        Math::Vector3 p0(v0.x, v0.y, v0.z);
        const auto& v1 = vertices[corner[1]];
        const auto& v2 = vertices[corner[2]];
        Math::Vector3 n = (Math::Vector3(v1.x, v1.y, v1.z) - p0).Cross(Math::Vector3(v2.x, v2.y, v2.z) - p0).Normalized();
        for (int e = 0; e < 3; ++e) {
            TriangleVertex a = fillVertices[corner[e]], b = fillVertices[corner[(e + 1) % 3]];
            // Neighbouring faces usually run along a shared edge in opposite directions; taking
            // the smaller of the two keys brings both to one entry. Keys hold positions, not
            // indices, so vertices duplicated at a seam still match.
            Key ka{a.x, a.y, a.z, b.x, b.y, b.z}, kb{b.x, b.y, b.z, a.x, a.y, a.z};
            Key key = ka < kb ? ka : kb;
            EdgeInfo& info = edges[key];
            // The first face supplies the reference normal and the end points; later faces are
            // only compared with it.
            if (info.faces == 0) {
                info.normal = n;
                info.a = corner[e];
                info.b = corner[(e + 1) % 3];
            } else if (info.normal.Dot(n) < 0.9f) {
                // 0.9 is the cosine of about 26 degrees. Faces at a right angle give a dot product
                // of 0 and make a crease; faces in one plane give 1 and do not.
                info.crease = true;
            }
            ++info.faces;
        }
    }
    for (const auto& [key, info] : edges) {
        if (info.faces != 1 && !info.crease) continue;
        // An edge gets all four vertices or none. Once four more would pass the limit, the
        // remaining edges go without a band.
        if (bandVertices.GetCount() + 4 > Limits::MaxMeshVertices) break;
        uint16 base = static_cast<uint16>(bandVertices.GetCount());
        const TriangleVertex& p = fillVertices[info.a];
        const TriangleVertex& q = fillVertices[info.b];
        // Two vertices for each end, one with either sign of the side. At q the ends are swapped,
        // so that a is the vertex's own end and b the far one.
        bandVertices.Append(EdgeVertex(p, q, 512));
        bandVertices.Append(EdgeVertex(p, q, -512));
        bandVertices.Append(EdgeVertex(q, p, 512));
        bandVertices.Append(EdgeVertex(q, p, -512));
        // Two triangles per quad: the second edge has base 4 and gets 4 5 6 and 4 6 7.
        for (uint16 k : {0, 1, 2, 0, 2, 3}) bandIndices.Append(static_cast<uint16>(base + k));
    }
    TriangleList fill{0, fillIndices.GetCount(), 0, fillVertices.GetCount()};
    TriangleList band{0, bandIndices.GetCount(), 0, bandVertices.GetCount()};
    // Only the first groups are filled; the second ones are passed empty.
    Set(fill, band, fillIndices, fillVertices, none, noFill, bandIndices, bandVertices, none, noBand, mesh.GetBounds());
    return true;
}

bool EdgeMesh::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, GetFileVersion());
    m_source.Serialize(s, "mesh");
    int32 count = 4;
    if (s.BeginArray(count, "materials")) {
        if (s.IsReading() && count != 4) {
            FailField(s, "materials", "an edge mesh takes exactly 4 materials (null for none)");
            // Keeps the loop from running past the four material slots.
            count = 0;
        }
        for (int32 i = 0; i < count && !s.HasFailed(); ++i) m_materials[i].Serialize(s, nullptr);
        s.EndArray();
    }
    // Runs after the materials so that a failed read builds nothing. Without a source mesh the
    // geometry stays as it was.
    if (s.IsReading() && !s.HasFailed() && m_source) BuildFromMesh(*m_source);
    return !s.HasFailed();
}

void EdgeMeshInstance::SetMesh(const EdgeMesh* mesh, const MeshInstance* instance) {
    m_mesh = mesh;
    // Without a mesh the bounds go back to a default box.
    SetBounds(mesh ? mesh->GetBounds() : Volume::Box());
    // Carried at the model's own placement (part -1).
    if (instance) AttachTo(const_cast<MeshInstance*>(instance), -1);
    else Detach();
}

const MeshInstance* EdgeMeshInstance::GetMeshInstance() const {
    // The parent may be another kind of object or absent; the cast then gives null.
    return dynamic_cast<const MeshInstance*>(GetAttachParent());
}

void EdgeMeshInstance::Update(System::Time dt) {
    UpdateAttached();
    Geometry::Update(dt);
}

void EdgeMeshInstance::AddDrawItems(Scene&, Renderer& renderer) {
    // Outlines belong to the main shader pass alone; other passes get no items.
    if (!m_mesh || renderer.GetShader() != Renderer::ShaderMain) return;
    if (renderer.IsOutside(GetWorldBounds())) {
        renderer.NoteCulled();
        return;
    }
    // Outlines draw over the scene: fill passes, then the band passes.
    for (int32 slot = 0; slot < 4; ++slot) {
        bool band = slot >= 2;
        int32 indices = band ? m_mesh->GetBandList().indexCount : m_mesh->GetFillList().indexCount;
        // The odd slots are optional second passes and need a material; the even ones are queued
        // without one too. With materials in slots 0 and 2 only and both lists filled, two items
        // are queued.
        if (indices == 0 || (slot % 2 == 1 && !m_mesh->GetMaterial(slot))) continue;
        renderer.AddDrawItem(this, m_mesh->GetMaterial(slot), Renderer::LayerOutline, slot, 0.0f, 1.0f, 1, nullptr, 0);
    }
}

void EdgeMeshInstance::Draw(Video::Context& context, const Camera&, const MaterialInstance* material,
                            float interpolation, int32 itemId, int32, int32) {
    if (!m_mesh) return;
    if (material) material->Setup(context);
    context.SetTransform(GetInterpolatedTransform(interpolation));
    context.SetColor(1, 1, 1, GetInterpolatedOpacity(interpolation));
    // itemId is the slot AddDrawItems queued. Both passes of a kind draw the same list and differ
    // in material.
    bool band = itemId >= 2;
    const EdgeMesh::TriangleList& list = band ? m_mesh->GetBandList() : m_mesh->GetFillList();
    const auto& indices = band ? m_mesh->GetBandIndices() : m_mesh->GetFillIndices();
    const int32 stride = band ? 16 : 8;
    const uint8* source = band ? reinterpret_cast<const uint8*>(m_mesh->GetBandVertices().GetData())
                               : reinterpret_cast<const uint8*>(m_mesh->GetFillVertices().GetData());
    if (list.indexCount == 0 || list.vertexCount == 0) return;
    void* vertices = nullptr;
    uint16* out = nullptr;
    // Outline positions are 16-bit integers, so float positions are off for this draw. They are
    // turned on again below even when no buffer could be begun, or later draws would have their
    // floats misread.
    context.SetFloatPositions(false);
    if (context.BeginIndexedVertices(list.vertexCount, stride, list.indexCount, vertices, out)) {
        // Only the list's own vertex range is copied, which is why the indices are rebased below.
        std::memcpy(vertices, source + size_t(list.firstVertex) * stride, size_t(list.vertexCount) * stride);
        for (int32 i = 0; i < list.indexCount; ++i) {
            // In a list starting at vertex 100, index 103 becomes 3. An index below the start
            // would turn negative and wrap in the cast, so it is set to 0.
            int32 index = int32(indices[list.firstIndex + i]) - list.firstVertex;
            out[i] = static_cast<uint16>(index < 0 ? 0 : index);
        }
        context.EndIndexedVertices(Video::PrimitiveTriangleList);
    }
    context.SetFloatPositions(true);
}

}  // namespace Graphics
