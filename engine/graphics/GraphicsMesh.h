#pragma once
// A mesh resource built from simple shapes (box, prism or roof, cylinder, cone, flat quad),
// each with a colour, a material slot and the node that carries it. Nodes form a hierarchy
// that animations turn; material sets give each slot a material instance.
//
//     GraphicsMesh {
//         nodes = [ { name = "root" parent = "" position = { x = 0 y = 0 z = 0 } yaw = 0 } ]
//         shapes = [ { kind = "box" node = "root" material = 0 colour = 0xFF8B5A2B
//                      position = { x = 0 y = 0 z = 0 } size = { x = 2 y = 2 z = 1 } yaw = 0 segments = 0 } ]
//         materialSets = [ [ ref "Material/Wood.rsc" ] ]
//     }
//
// Shape positions are in the mesh's space, at the centre of the shape's base; size is width
// (x), depth (y) and height (z). A prism's ridge runs along y at the full height; round
// shapes take size.x and size.y as diameters and need 3 to 64 segments; a quad is a flat
// upward-facing rectangle at the position's height.
#include <memory>
#include <vector>

#include "collection/Array.h"
#include "math/Quaternion.h"
#include "math/Transform.h"
#include "math/Vector3.h"
#include "object/External.h"
#include "object/ExternalPtr.h"
#include "system/String.h"
#include "volume/Box.h"

namespace Video {
class VertexBuffer;
class IndexBuffer;
}

namespace Graphics {

class MaterialInstance;

class GraphicsMesh : public Object::External {
    OBJECT_RESOURCE_TYPE(GraphicsMesh)

    enum ShapeKind : int32 { ShapeBox, ShapePrism, ShapeCylinder, ShapeCone, ShapeQuad };

    struct Node {
        System::String name;
        int32 parent = -1;
        Math::Vector3 position;
        float yaw = 0;
        Math::Transform bindToParent;   // from position and yaw
        Math::Quaternion bindRotation;  // bindToParent's rotation
        Math::Transform bindToModel;
        Math::Transform modelToBind;    // its inverse
    };

    struct Shape {
        ShapeKind kind = ShapeBox;
        int32 node = 0;
        int32 material = 0;
        uint32 colour = 0xFFFFFFFFu;
        Math::Vector3 position;
        Math::Vector3 size{1, 1, 1};
        float yaw = 0;
        int32 segments = 0;
    };

    // 32 bytes: position, normal, colour (0xAARRGGBB), node index.
    struct Vertex {
        float x, y, z;
        float nx, ny, nz;
        uint32 colour;
        uint32 node;
    };

    // A run of indices drawn with one material slot, all carried by one node.
    struct Part {
        int32 material = 0;
        int32 node = 0;
        int32 firstIndex = 0;
        int32 indexCount = 0;
    };

    GraphicsMesh();
    ~GraphicsMesh() override;

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;

    // Builds the mesh in code (tests, generated content): the same checks as reading.
    bool Build(std::vector<Node> nodes, std::vector<Shape> shapes, System::String& error);

    // -1 when there is no node of that name (or the name is empty).
    int32 GetNodeIndexFromName(const System::String& name) const;
    int32 GetNodeIndexFromName(const char* name) const;
    int32 GetNodeCount() const { return static_cast<int32>(m_nodes.size()); }
    const Node& GetNode(int32 index) const { return m_nodes[index]; }

    // Material set n: one material instance per slot. An empty list for an unknown set.
    const Collection::Array<Object::ExternalPtr<MaterialInstance>>& GetMaterialList(int32 set) const;
    int32 GetMaterialSetCount() const { return m_materialSets.GetCount(); }
    // Slots the shapes use (the highest material index + 1).
    int32 GetMaterialSlotCount() const { return m_slotCount; }

    const std::vector<Shape>& GetShapes() const { return m_shapes; }
    const std::vector<Vertex>& GetVertices() const { return m_vertices; }
    const std::vector<uint16>& GetIndices() const { return m_indices; }
    const std::vector<Part>& GetParts() const { return m_parts; }
    int32 GetTriangleCount() const { return static_cast<int32>(m_indices.size() / 3); }
    // In the mesh's space, bind pose.
    const Volume::Box& GetBounds() const { return m_bounds; }

    // The buffers drawing reads (made when the mesh is built).
    Video::VertexBuffer* GetVertexBuffer() const { return m_vertexBuffer.get(); }
    Video::IndexBuffer* GetIndexBuffer() const { return m_indexBuffer.get(); }

    // Counts meshes in the order they were made: instances of one mesh draw together, and
    // meshes made in code have no load serial to tell them apart.
    uint64 GetDrawSerial() const { return m_drawSerial; }

    static const char* GetShapeName(ShapeKind kind);
    static bool ParseShapeName(const System::String& name, ShapeKind& kind);

private:
    bool BuildGeometry(System::String& error);
    void Tessellate(const Shape& shape, std::vector<Vertex>& vertices, std::vector<uint16>& indices) const;

    std::vector<Node> m_nodes;
    std::vector<Shape> m_shapes;
    Collection::Array<Collection::Array<Object::ExternalPtr<MaterialInstance>>> m_materialSets;
    int32 m_slotCount = 0;
    std::vector<Vertex> m_vertices;
    std::vector<uint16> m_indices;
    std::vector<Part> m_parts;
    Volume::Box m_bounds;
    std::unique_ptr<Video::VertexBuffer> m_vertexBuffer;
    std::unique_ptr<Video::IndexBuffer> m_indexBuffer;
    uint64 m_drawSerial;
};

}  // namespace Graphics
