#pragma once
// Outlines: an edge mesh holds a fill (triangles) and a band along edges (each edge vertex
// knows both ends of its edge and which side of the band it is on), with four material
// slots (fill, fill second pass, band, band second pass). Built in code (footprint outlines)
// or from a GraphicsMesh (model outlines, bind pose, each vertex keeping its mesh node in w;
// they are carried by the model's placement, not bent with its animated nodes).
//
//     EdgeMesh { mesh = ref "Models/House.rsc" materials = [ ref "Material/Select.rsc", null, null, null ] }
#include "collection/Array.h"
#include "graphics/Geometry.h"
#include "math/Vector3.h"
#include "object/External.h"
#include "object/ExternalPtr.h"
#include "volume/Box.h"

namespace Graphics {

class GraphicsMesh;
class MaterialInstance;
class MeshInstance;

class EdgeMesh : public Object::External {
    OBJECT_RESOURCE_TYPE(EdgeMesh)

    // 8 bytes: a position in 1/256 units (Limits::EdgeVertexScale) and a spare word (the
    // mesh node that carries the vertex, or an edge vertex's side).
    struct TriangleVertex {
        int16 x = 0, y = 0, z = 0, w = 0;
        TriangleVertex() = default;
        explicit TriangleVertex(const Math::Vector3& p, int32 node = 0);
        Math::Vector3 ToVector() const;
    };
    // 16 bytes: this end, the other end (its w the node), and the side (+512 or -512).
    struct EdgeVertex {
        TriangleVertex a;
        TriangleVertex b;
        EdgeVertex() = default;
        EdgeVertex(const TriangleVertex& from, const TriangleVertex& to, int32 side);
        int32 GetSide() const { return a.w; }
    };
    // Which part of the index and vertex lists one draw covers.
    struct TriangleList {
        int32 firstIndex = 0;
        int32 indexCount = 0;
        int32 firstVertex = 0;
        int32 vertexCount = 0;
    };

    EdgeMesh();
    ~EdgeMesh() override;

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;

    // Replaces the whole mesh: the fill and band lists, the four groups of indices and
    // vertices (fill, second fill, band, second band) and the bounds. The lists are clipped
    // to the data given, and indices past their vertices are dropped with their triangle.
    void Set(const TriangleList& fill, const TriangleList& band,
             const Collection::Array<uint16>& fillIndices, const Collection::Array<TriangleVertex>& fillVertices,
             const Collection::Array<uint16>& fillIndices2, const Collection::Array<TriangleVertex>& fillVertices2,
             const Collection::Array<uint16>& bandIndices, const Collection::Array<EdgeVertex>& bandVertices,
             const Collection::Array<uint16>& bandIndices2, const Collection::Array<EdgeVertex>& bandVertices2,
             const Volume::Box& bounds);
    void SetMaterials(const MaterialInstance* fill, const MaterialInstance* fill2, const MaterialInstance* band,
                      const MaterialInstance* band2);
    // Builds the fill from a mesh's triangles and the band from its creases and borders.
    bool BuildFromMesh(const GraphicsMesh& mesh);

    const TriangleList& GetFillList() const { return m_fill; }
    const TriangleList& GetBandList() const { return m_band; }
    const Collection::Array<uint16>& GetFillIndices(int32 group = 0) const { return m_fillIndices[group & 1]; }
    const Collection::Array<TriangleVertex>& GetFillVertices(int32 group = 0) const { return m_fillVertices[group & 1]; }
    const Collection::Array<uint16>& GetBandIndices(int32 group = 0) const { return m_bandIndices[group & 1]; }
    const Collection::Array<EdgeVertex>& GetBandVertices(int32 group = 0) const { return m_bandVertices[group & 1]; }
    const MaterialInstance* GetMaterial(int32 slot) const { return slot >= 0 && slot < 4 ? m_materials[slot].Get() : nullptr; }
    const Volume::Box& GetBounds() const { return m_bounds; }

private:
    TriangleList m_fill;
    TriangleList m_band;
    Collection::Array<uint16> m_fillIndices[2];
    Collection::Array<TriangleVertex> m_fillVertices[2];
    Collection::Array<uint16> m_bandIndices[2];
    Collection::Array<EdgeVertex> m_bandVertices[2];
    Object::ExternalPtr<MaterialInstance> m_materials[4];
    Object::ExternalPtr<GraphicsMesh> m_source;
    Volume::Box m_bounds;
};

// An edge mesh in the scene, alone (placed by its own transform) or laid over a mesh
// instance (carried by it, so it follows the model and lets go when the model is destroyed).
class EdgeMeshInstance : public Geometry {
public:
    EdgeMeshInstance() = default;

    void SetMesh(const EdgeMesh* mesh, const MeshInstance* instance);
    const EdgeMesh* GetMesh() const { return m_mesh; }
    // The model the outline lies over; null when alone or when the model is gone.
    const MeshInstance* GetMeshInstance() const;

    void Update(System::Time dt) override;
    void AddDrawItems(Scene& scene, Renderer& renderer) override;
    void Draw(Video::Context& context, const Camera& camera, const MaterialInstance* material,
              float interpolation, int32 itemId, int32 value, int32 extra) override;

private:
    const EdgeMesh* m_mesh = nullptr;
};

}  // namespace Graphics
