/*
 * Turns nodes and simple shapes into a drawable triangle mesh. The data comes from a stream
 * through Serialize or from code through Build; both check it and end in BuildGeometry, which
 * derives the nodes' bind transforms, counts material slots, has Tessellate produce vertices and
 * indices, groups the triangles into parts and fills the video buffers. Nodes must be settled
 * before shapes, which refer to them by index, and a parent must stand before its children.
 * Vertices, indices and parts are derived: the stream holds only nodes, shapes and material sets.
 */
#include "graphics/GraphicsMesh.h"

#include <cmath>
#include <map>

#include "graphics/GraphicsLimits.h"
#include "graphics/Material.h"
#include "graphics/ResourceText.h"
#include "io/Serializer.h"
#include "math/Scalar.h"
#include "video/Buffers.h"

OBJECT_REGISTER(Graphics::GraphicsMesh, "Object::External");

namespace Graphics {

namespace {
// Indexed by ShapeKind, so the order must match the enum. These are also the words stored in a
// resource's "kind" field, so changing one makes existing resources fail to load.
const char* const kShapeNames[] = {"box", "prism", "cylinder", "cone", "quad"};

bool IsRound(GraphicsMesh::ShapeKind kind) {
    return kind == GraphicsMesh::ShapeCylinder || kind == GraphicsMesh::ShapeCone;
}

// The reason a shape cannot be built, or empty when it can.
System::String CheckShape(const GraphicsMesh::Shape& shape, int32 nodeCount, const char*& field) {
    // The field is set ahead of each test, so on failure it names the field at fault; after a
    // success its value means nothing.
    field = "size";
    // Written as a negated >= so that a NaN size is refused too; a plain "< 0" test would let it
    // through. Zero is allowed.
    if (!(shape.size.x >= 0 && shape.size.y >= 0 && shape.size.z >= 0))
        return "a shape's size cannot be negative";
    field = "node";
    if (shape.node < 0 || shape.node >= nodeCount) return "unknown node";
    field = "material";
    if (shape.material < 0 || shape.material >= Limits::MaxMaterialSlots)
        return System::String::Format("material slot must be 0 to %i", Limits::MaxMaterialSlots - 1);
    field = "segments";
    if (IsRound(shape.kind) && (shape.segments < Limits::MinRoundSegments || shape.segments > Limits::MaxRoundSegments))
        return System::String::Format("a %s needs %i to %i segments", kShapeNames[shape.kind], Limits::MinRoundSegments,
                                      Limits::MaxRoundSegments);
    return System::String();
}
}  // namespace

GraphicsMesh::GraphicsMesh() = default;
GraphicsMesh::~GraphicsMesh() = default;

const char* GraphicsMesh::GetShapeName(ShapeKind kind) {
    return kind >= ShapeBox && kind <= ShapeQuad ? kShapeNames[kind] : "?";
}

// Leaves kind untouched when the name is unknown.
bool GraphicsMesh::ParseShapeName(const System::String& name, ShapeKind& kind) {
    for (int32 i = 0; i <= ShapeQuad; ++i)
        if (name == kShapeNames[i]) {
            kind = static_cast<ShapeKind>(i);
            return true;
        }
    return false;
}

// Returns the first match, or -1 for an empty or unknown name. Serialize relies on the first match
// to find duplicates.
int32 GraphicsMesh::GetNodeIndexFromName(const System::String& name) const {
    if (name.IsEmpty()) return -1;
    for (int32 i = 0; i < GetNodeCount(); ++i)
        if (m_nodes[size_t(i)].name == name) return i;
    return -1;
}

int32 GraphicsMesh::GetNodeIndexFromName(const char* name) const {
    return GetNodeIndexFromName(System::String(name));
}

// An unknown set gives a shared empty list, so the returned reference is valid for any index.
const Collection::Array<Object::ExternalPtr<MaterialInstance>>& GraphicsMesh::GetMaterialList(int32 set) const {
    static const Collection::Array<Object::ExternalPtr<MaterialInstance>> empty;
    return set >= 0 && set < m_materialSets.GetCount() ? m_materialSets[set] : empty;
}

// One path serves reading and writing; the steps under "reading" check and resolve what came in.
// Parents and nodes are stored by name and kept as indices, so the order of nodes may change in a
// resource without breaking its shapes. The loops stop at the first failure.
bool GraphicsMesh::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, GetFileVersion());
    const bool reading = s.IsReading();

    int32 nodeCount = GetNodeCount();
    if (s.BeginArray(nodeCount, "nodes")) {
        if (reading) {
            if (nodeCount > Limits::MaxMeshNodes) {
                FailField(s, "nodes", System::String::Format("more than %i nodes", Limits::MaxMeshNodes));
                // With the count dropped to zero, the assign below allocates nothing for an
                // oversized list.
                nodeCount = 0;
            }
            m_nodes.assign(size_t(nodeCount), Node());
        }
        for (int32 i = 0; i < nodeCount && !s.HasFailed(); ++i) {
            Node& node = m_nodes[size_t(i)];
            s.BeginRecord(nullptr);
            node.name.Serialize(s, "name");
            if (reading && !s.HasFailed()) {
                if (node.name.IsEmpty()) FailField(s, "name", "a node needs a name");
                else if (GetNodeIndexFromName(node.name) != i)
                    FailField(s, "name", "node \"" + node.name + "\" is declared twice");
            }
            System::String parent = node.parent >= 0 ? m_nodes[size_t(node.parent)].name : System::String();
            parent.Serialize(s, "parent");
            if (reading && !s.HasFailed()) {
                node.parent = -1;
                if (!parent.IsEmpty()) {
                    // Parents come first, so a hierarchy can never loop.
                    for (int32 p = 0; p < i; ++p)
                        if (m_nodes[size_t(p)].name == parent) node.parent = p;
                    if (node.parent < 0) FailField(s, "parent", "unknown node \"" + parent + "\" (parents come first)");
                }
            }
            node.position.Serialize(s, "position");
            s.Serialize(node.yaw, "yaw");
            s.EndRecord();
        }
        s.EndArray();
    }
    // A mesh always has at least one node, so a shape that names none can fall back to index 0.
    if (reading && m_nodes.empty() && !s.HasFailed()) {
        Node root;
        root.name = "root";
        m_nodes.push_back(root);
    }

    int32 shapeCount = static_cast<int32>(m_shapes.size());
    // Shapes come after the nodes because their node names are looked up in the finished node
    // list.
    if (!s.HasFailed() && s.BeginArray(shapeCount, "shapes")) {
        if (reading) {
            if (shapeCount > Limits::MaxMeshShapes) {
                FailField(s, "shapes", System::String::Format("more than %i shapes", Limits::MaxMeshShapes));
                shapeCount = 0;
            }
            m_shapes.assign(size_t(shapeCount), Shape());
        }
        for (int32 i = 0; i < shapeCount && !s.HasFailed(); ++i) {
            Shape& shape = m_shapes[size_t(i)];
            s.BeginRecord(nullptr);
            System::String kind = GetShapeName(shape.kind);
            kind.Serialize(s, "kind");
            if (reading && !s.HasFailed() && !ParseShapeName(kind, shape.kind))
                FailField(s, "kind", "unknown shape \"" + kind + "\" (box, prism, cylinder, cone or quad)");
            System::String node = shape.node >= 0 && shape.node < GetNodeCount() ? m_nodes[size_t(shape.node)].name
                                                                                 : System::String();
            node.Serialize(s, "node");
            if (reading && !s.HasFailed()) {
                // An empty name means the first node; an unknown one gives -1 and fails.
                shape.node = node.IsEmpty() ? 0 : GetNodeIndexFromName(node);
                if (shape.node < 0) FailField(s, "node", "unknown node \"" + node + "\"");
            }
            s.Serialize(shape.material, "material");
            s.Serialize(shape.colour, "colour");
            shape.position.Serialize(s, "position");
            shape.size.Serialize(s, "size");
            s.Serialize(shape.yaw, "yaw");
            s.Serialize(shape.segments, "segments");
            // The check waits until the whole record is read, since the segments limit depends on
            // the kind.
            if (reading && !s.HasFailed()) {
                const char* field = nullptr;
                System::String why = CheckShape(shape, GetNodeCount(), field);
                if (!why.IsEmpty()) FailField(s, field, why);
            }
            s.EndRecord();
        }
        s.EndArray();
    }

    int32 setCount = m_materialSets.GetCount();
    if (!s.HasFailed() && s.BeginArray(setCount, "materialSets")) {
        if (reading) m_materialSets.SetCount(setCount);
        for (int32 i = 0; i < setCount && !s.HasFailed(); ++i) {
            auto& set = m_materialSets[i];
            int32 n = set.GetCount();
            if (!s.BeginArray(n, nullptr)) break;
            if (reading) set.SetCount(n);
            for (int32 k = 0; k < n && !s.HasFailed(); ++k) set[k].Serialize(s, nullptr);
            s.EndArray();
        }
        s.EndArray();
    }

    // Runs last because it compares the material sets with the slots the shapes use.
    if (reading && !s.HasFailed()) {
        System::String error;
        if (!BuildGeometry(error)) FailField(s, "materialSets", error);
    }
    return !s.HasFailed();
}

// Takes its lists by value and moves them in only after the checks here have passed, so a refusal
// by these checks leaves the mesh's nodes and shapes as they were. Material sets already held are
// compared with the new shapes in BuildGeometry.
bool GraphicsMesh::Build(std::vector<Node> nodes, std::vector<Shape> shapes, System::String& error) {
    if (nodes.empty()) {
        Node root;
        root.name = "root";
        nodes.push_back(root);
    }
    if (int32(nodes.size()) > Limits::MaxMeshNodes || int32(shapes.size()) > Limits::MaxMeshShapes) {
        error = "too many nodes or shapes";
        return false;
    }
    for (size_t i = 0; i < nodes.size(); ++i) {
        // Node 0 can therefore only have a negative parent, meaning none. BuildGeometry depends on
        // this order to compute transforms in one pass.
        if (nodes[i].parent >= int32(i)) {
            error = "node \"" + nodes[i].name + "\": parents come first";
            return false;
        }
    }
    for (const Shape& shape : shapes) {
        const char* field = nullptr;
        error = CheckShape(shape, int32(nodes.size()), field);
        if (!error.IsEmpty()) return false;
    }
    m_nodes = std::move(nodes);
    m_shapes = std::move(shapes);
    return BuildGeometry(error);
}

// Derives everything drawable from m_nodes and m_shapes, which must already be checked: node
// indices are used here without a range test.
bool GraphicsMesh::BuildGeometry(System::String& error) {
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        Node& node = m_nodes[i];
        node.bindToParent = Math::Transform::FromYawPitchOffset(node.yaw, 0, node.position);
        node.bindRotation = node.bindToParent.GetRotation();
        // The parent's bindToModel is already final because parents come first, so a single
        // forward pass handles any depth.
        node.bindToModel = node.parent >= 0 ? node.bindToParent * m_nodes[size_t(node.parent)].bindToModel
                                            : node.bindToParent;
        node.modelToBind = node.bindToModel.Inverse();
    }
    // The count is the highest slot used plus one, not the number of different slots: shapes on
    // slots 0 and 3 give 4, and each material set then needs at least 4 entries. A mesh without
    // sets passes.
    m_slotCount = 0;
    for (const Shape& shape : m_shapes)
        if (shape.material + 1 > m_slotCount) m_slotCount = shape.material + 1;
    for (int32 i = 0; i < m_materialSets.GetCount(); ++i)
        if (m_materialSets[i].GetCount() < m_slotCount) {
            error = System::String::Format("material set %i has %i materials but the shapes use %i slots", i,
                                           m_materialSets[i].GetCount(), m_slotCount);
            return false;
        }

    // Triangles grouped by (material slot, node), so one draw covers each group.
    std::vector<Vertex> vertices;
    // The map keeps its keys sorted, so parts come out by material slot first and node second,
    // whatever the order of the shapes.
    std::map<std::pair<int32, int32>, std::vector<uint16>> groups;
    for (const Shape& shape : m_shapes) {
        std::vector<uint16> local;
        size_t base = vertices.size();
        Tessellate(shape, vertices, local);
        // Checked before the indices are widened by base: with at most 65535 vertices the highest
        // index is 65534, so the cast to 16 bits below loses nothing. The vertices are still
        // local, so m_vertices is not replaced on failure.
        if (vertices.size() > size_t(Limits::MaxMeshVertices)) {
            error = System::String::Format("more than %i vertices", Limits::MaxMeshVertices);
            return false;
        }
        auto& group = groups[{shape.material, shape.node}];
        for (uint16 index : local) group.push_back(static_cast<uint16>(base + index));
    }
    m_vertices = std::move(vertices);
    m_indices.clear();
    m_parts.clear();
    // Lays the groups end to end. A box on (0, 0) and a quad on (0, 1) give a part with firstIndex
    // 0 and 36 indices, then one with firstIndex 36 and 6 indices.
    for (const auto& [key, indices] : groups) {
        Part part;
        part.material = key.first;
        part.node = key.second;
        part.firstIndex = static_cast<int32>(m_indices.size());
        part.indexCount = static_cast<int32>(indices.size());
        m_indices.insert(m_indices.end(), indices.begin(), indices.end());
        m_parts.push_back(part);
    }
    // Covers the vertices as tessellated, without any movement of the nodes.
    m_bounds.Clear();
    for (const Vertex& v : m_vertices) m_bounds.Extend(Math::Vector3(v.x, v.y, v.z));

    m_vertexBuffer = std::make_unique<Video::VertexBuffer>();
    m_vertexBuffer->Create(static_cast<int32>(m_vertices.size()), int32(sizeof(Vertex)), m_vertices.data());
    m_indexBuffer = std::make_unique<Video::IndexBuffer>();
    m_indexBuffer->CreateIndices(static_cast<int32>(m_indices.size()), m_indices.data());
    return true;
}

// Appends one shape's triangles. A shape is centred on its position in x and y and rises from it
// in z: size (4, 6, 3) spans -2 to 2, -3 to 3 and 0 to 3 before its yaw. Only the shape's own
// placement is applied to the vertices; the node goes along as an index.
void GraphicsMesh::Tessellate(const Shape& shape, std::vector<Vertex>& vertices, std::vector<uint16>& indices) const {
    const Math::Transform place = Math::Transform::FromYawPitchOffset(shape.yaw, 0, shape.position);
    const float hx = shape.size.x * 0.5f, hy = shape.size.y * 0.5f, h = shape.size.z;
    const size_t first = vertices.size();
    // Returns an index counted from this shape's first vertex; BuildGeometry adds the base. The
    // largest shape, a cylinder of 64 segments, has 8 * 64 + 2 = 514 vertices, so 16 bits are
    // ample.
    auto vertex = [&](const Math::Vector3& p, const Math::Vector3& n) {
        Math::Vector3 wp = place.Apply(p), wn = place.Rotate(n);
        vertices.push_back({wp.x, wp.y, wp.z, wn.x, wn.y, wn.z, shape.colour, uint32(shape.node)});
        return static_cast<uint16>(vertices.size() - 1 - first);
    };
    // A flat polygon with its own normal (counter-clockwise seen from outside).
    auto face = [&](std::initializer_list<Math::Vector3> corners) {
        std::vector<Math::Vector3> c(corners);
        Math::Vector3 n = (c[1] - c[0]).Cross(c[2] - c[0]).Normalized();
        uint16 a = vertex(c[0], n);
        uint16 prev = vertex(c[1], n);
        for (size_t i = 2; i < c.size(); ++i) {
            uint16 next = vertex(c[i], n);
            indices.insert(indices.end(), {a, prev, next});
            prev = next;
        }
    };
    using V = Math::Vector3;
    switch (shape.kind) {
    case ShapeBox:
        face({V(-hx, -hy, 0), V(-hx, hy, 0), V(hx, hy, 0), V(hx, -hy, 0)});   // bottom
        face({V(-hx, -hy, h), V(hx, -hy, h), V(hx, hy, h), V(-hx, hy, h)});   // top
        face({V(-hx, -hy, 0), V(hx, -hy, 0), V(hx, -hy, h), V(-hx, -hy, h)}); // front (-y)
        face({V(hx, hy, 0), V(-hx, hy, 0), V(-hx, hy, h), V(hx, hy, h)});     // back (+y)
        face({V(-hx, hy, 0), V(-hx, -hy, 0), V(-hx, -hy, h), V(-hx, hy, h)}); // left (-x)
        face({V(hx, -hy, 0), V(hx, hy, 0), V(hx, hy, h), V(hx, -hy, h)});     // right (+x)
        break;
    // The ridge runs along y above the centre, at x = 0 and height h.
    case ShapePrism:
        face({V(-hx, -hy, 0), V(-hx, hy, 0), V(hx, hy, 0), V(hx, -hy, 0)});   // bottom
        face({V(-hx, hy, 0), V(-hx, -hy, 0), V(0, -hy, h), V(0, hy, h)});     // left slope
        face({V(hx, -hy, 0), V(hx, hy, 0), V(0, hy, h), V(0, -hy, h)});       // right slope
        face({V(-hx, -hy, 0), V(hx, -hy, 0), V(0, -hy, h)});                  // front gable
        face({V(hx, hy, 0), V(-hx, hy, 0), V(0, hy, h)});                     // back gable
        break;
    // A single face looking up at z = 0; the size's z is not used.
    case ShapeQuad:
        face({V(-hx, -hy, 0), V(hx, -hy, 0), V(hx, hy, 0), V(-hx, hy, 0)});
        break;
    case ShapeCylinder:
    case ShapeCone: {
        const int32 n = shape.segments;
        const bool cone = shape.kind == ShapeCone;
        auto rim = [&](int32 i) {
            float s, c;
            // The angle is in degrees, so with 8 segments step 1 is at 45. The modulo brings step
            // n back to exactly 0, so the last segment meets the first without a gap from
            // rounding.
            Math::Scalar::SinCos(360.0f * float(i % n) / float(n), s, c);
            return V(c * hx, s * hy, 0);
        };
        for (int32 i = 0; i < n; ++i) {
            V a = rim(i), b = rim(i + 1);
            // Cone sides are flat faces, each with its own normal, so the facets stay visible.
            if (cone) {
                face({a, b, V(0, 0, h)});
            } else {
                // Smooth sides: each rim vertex takes its radial direction as its normal.
                V na = V(a.x, a.y, 0).Normalized(), nb = V(b.x, b.y, 0).Normalized();
                uint16 i0 = vertex(a, na), i1 = vertex(b, nb), i2 = vertex(b + V(0, 0, h), nb), i3 = vertex(a + V(0, 0, h), na);
                indices.insert(indices.end(), {i0, i1, i2, i0, i2, i3});
            }
        }
        // Caps: fans around the centre.
        uint16 bottom = vertex(V(0, 0, 0), V(0, 0, -1));
        for (int32 i = 0; i < n; ++i) {
            uint16 a = vertex(rim(i), V(0, 0, -1)), b = vertex(rim(i + 1), V(0, 0, -1));
            // The rim runs counter-clockwise seen from above, so b and a are swapped to make this
            // cap face down; the top cap keeps the order.
            indices.insert(indices.end(), {bottom, b, a});
        }
        // A cone ends in a point and has no top to close.
        if (!cone) {
            uint16 top = vertex(V(0, 0, h), V(0, 0, 1));
            for (int32 i = 0; i < n; ++i) {
                uint16 a = vertex(rim(i) + V(0, 0, h), V(0, 0, 1)), b = vertex(rim(i + 1) + V(0, 0, h), V(0, 0, 1));
                indices.insert(indices.end(), {top, a, b});
            }
        }
        break;
    }
    }
}

}  // namespace Graphics
