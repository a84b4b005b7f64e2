/*
 * Shows an outline for a highlighted entity: the edge mesh that belongs to its current model, or a
 * band and fill built over its footprint when no model mesh is selected. SetEnabled and the
 * model-changed event both lead to Refresh, which clears the old display before choosing a new
 * one. The scene works with edgeMeshInstance, known there as sceneObject, while ownOutline is the
 * built mesh that this component must delete. Teardown therefore has a fixed order: out of the
 * scene, off the instance, then deleted.
 */
#include "game/entity/presentation/HighlightComponent.h"

#include "game/entity/presentation/ModelComponent.h"
#include "game/entity/presentation/Presentation.h"
#include "graphics/Material.h"
#include "graphics/Scene.h"
#include "io/Serializer.h"

OBJECT_REGISTER(HighlightComponent, "Component");
OBJECT_REGISTER(HighlightDescription, "Description");

namespace {
constexpr int32 kBandSide = EntityLimits::HighlightBandSide;
}  // namespace

Object::Type HighlightDescription::GetComponentType() const { return HighlightComponent::GetStaticType(); }

bool HighlightDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, GetFileVersion());
    Presentation::SerializeVariantRefs(s, outlines, "outlines");
    firstMaterial.Serialize(s, "firstMaterial");
    secondMaterial.Serialize(s, "secondMaterial");
    return !s.HasFailed();
}

// Null for a variant or index out of range, so callers can pass the model's values unchecked.
const Graphics::EdgeMesh* HighlightDescription::GetOutline(int32 variant, int32 index) const {
    if (variant < 0 || variant >= outlines.GetCount()) return nullptr;
    const auto& list = outlines[variant];
    return index >= 0 && index < list.GetCount() ? list[index].Get() : nullptr;
}

HighlightComponent::HighlightComponent() {
    SetHooks(EntityLimits::Hook::RemoveFromWorld);
}

HighlightComponent::~HighlightComponent() {
    RemoveFromScene();
    DeleteOwnOutline();
}

void HighlightComponent::RemoveFromScene() {
    if (sceneObject == Graphics::Scene::InvalidId) return;
    // The scene is taken from the instance itself, so removal does not depend on the services
    // still being there.
    if (Graphics::Scene* scene = edgeMeshInstance.GetScene()) scene->RemoveObject(sceneObject);
    sceneObject = Graphics::Scene::InvalidId;
}

void HighlightComponent::DeleteOwnOutline() {
    if (!ownOutline) return;
    // The instance lets go of the mesh first; otherwise it would keep a pointer to freed memory.
    edgeMeshInstance.SetMesh(nullptr, nullptr);
    delete ownOutline;
    ownOutline = nullptr;
}

void HighlightComponent::SetEnabled(bool on) {
    if (on == enabled) return;
    enabled = on;
    Refresh();
}

void HighlightComponent::OnEvent(int32 code) {
    // Variant and index may differ now, and with them the choice between model outline and
    // footprint.
    if (code == EntityLimits::EventModelChanged) Refresh();
}

void HighlightComponent::OnRemoveFromWorld() {
    RemoveFromScene();
    SetFlags(0, EntityLimits::HookUpdate);
    DeleteOwnOutline();
}

// Refresh sets the update hook for model outlines only; a footprint outline is brought up to date
// once, when it is added.
void HighlightComponent::Update(const System::Time& step) {
    if (sceneObject != Graphics::Scene::InvalidId) edgeMeshInstance.Update(step);
}

void HighlightComponent::Refresh() {
    // Steps only while an outline is in the scene, whatever the flags said before.
    RemoveFromScene();
    SetFlags(0, EntityLimits::HookUpdate);
    DeleteOwnOutline();
    // Nothing is shown for an entity that is not (or no longer) in the world.
    if (!enabled || !Presentation::InWorld(*this)) return;
    EntityServices* services = Presentation::Services();
    Graphics::Scene* scene = services ? services->GetGraphicsScene() : nullptr;
    if (!scene) return;

    ComponentEntity* owner = GetOwner();
    const ModelComponent* model = owner->GetComponent<ModelComponent>();
    // With no model both values are -1, which leads to the footprint outline.
    const int32 v = model ? model->meshVariant : -1;
    const int32 m = model ? model->meshIndex : -1;
    const auto* d = GetDescriptionAs<HighlightDescription>();

    bool partsShowOutline = false;
    // One part that shows its model outline is enough to settle the question, so the loop stops
    // there.
    if (services->IsMultiObject(*owner)) {
        const int32 parts = services->GetPartCount(*owner);
        for (int32 i = 0; i < parts && !partsShowOutline; ++i) {
            ComponentEntity* part = services->GetPart(*owner, i);
            const HighlightComponent* h = part ? part->GetComponent<HighlightComponent>() : nullptr;
            partsShowOutline = h && h->IsShowingModelOutline();
        }
    }

    // The footprint is a fallback for an entity with no selected mesh. If one of its parts already
    // shows an outline, the entity adds none and leaves at the next check.
    if (!partsShowOutline && (v < 0 || m < 0)) {
        Footprint f;
        // Checked before building, so no mesh is made that would lack its first material.
        if (!d || !d->firstMaterial.Get() || !services->GetFootprint(*owner, f)) return;
        BuildFootprintOutline();
        edgeMeshInstance.SetMesh(ownOutline, nullptr);
        edgeMeshInstance.SetTransform(transform);
        edgeMeshInstance.Update(System::Time());
        sceneObject = scene->AddObject(&edgeMeshInstance);
        return;
    }
    if (v < 0 || m < 0) return;
    edgeMeshInstance.SetMesh(d ? d->GetOutline(v, m) : nullptr, &model->meshInstance);
    edgeMeshInstance.Update(System::Time());
    sceneObject = scene->AddObject(&edgeMeshInstance);
    SetFlags(EntityLimits::HookUpdate, 0);
}

// Builds the mesh in coordinates relative to the footprint's centre and stores the matching
// transform; Refresh then puts both on the instance.
void HighlightComponent::BuildFootprintOutline() {
    EntityServices* services = Presentation::Services();
    Footprint f;
    if (!services || !GetOwner() || !services->GetFootprint(*GetOwner(), f)) return;
    const int32 s = services->GetMapSize();
    if (s <= 0) return;

    const Math::Vector3 centre =
        services->GetSurfacePoint(Presentation::CellCentre(Presentation::CentreCellIndex(f, s), s));
    // With z at 0, only x and y become relative to the centre; the vertices keep their full
    // terrain height.
    const Math::Vector3 origin(centre.x, centre.y, 0.0f);
    transform = Math::Transform::FromTranslation(origin);

    // Cell corners lie half a cell from the cell centres. Taken from the column and row themselves,
    // not from a cell index: the far corners of a footprint on the map's last column or row lie
    // outside every cell.
    const float half = static_cast<float>(s / 2);
    // On a map of size 64, corner (10, 20) lies at (-22, -12) and corner 64 at 32, the far edge.
    auto corner = [&](int32 c, int32 r) {
        const Math::Vector3 g = services->GetSurfacePoint(
            Math::Vector3(static_cast<float>(c) - half, static_cast<float>(r) - half, 0.0f));
        return g - origin;
    };

    Collection::Array<uint16> bandIndices;
    Collection::Array<Graphics::EdgeMesh::EdgeVertex> bandVertices;
    // Each edge becomes a quad of four vertices, two per end with opposite sides, and two
    // triangles. The second edge starts at b = 4 and gets the indices 4, 5, 6 and 4, 6, 7.
    auto addEdge = [&](const Math::Vector3& p, const Math::Vector3& q) {
        const uint16 b = static_cast<uint16>(bandVertices.GetCount());
        const Graphics::EdgeMesh::TriangleVertex tp(p), tq(q);
        bandVertices.Append(Graphics::EdgeMesh::EdgeVertex(tp, tq, kBandSide));
        bandVertices.Append(Graphics::EdgeMesh::EdgeVertex(tp, tq, -kBandSide));
        bandVertices.Append(Graphics::EdgeMesh::EdgeVertex(tq, tp, kBandSide));
        bandVertices.Append(Graphics::EdgeMesh::EdgeVertex(tq, tp, -kBandSide));
        for (uint16 k : {b, uint16(b + 1), uint16(b + 2), b, uint16(b + 2), uint16(b + 3)}) bandIndices.Append(k);
    };
    // The border is cut at each cell corner so that it follows the ground. A footprint of 3 by 2
    // cells makes 6 + 4 = 10 edges, thus 40 vertices and 60 indices.
    for (int32 k = 0; k < f.width; ++k) {
        addEdge(corner(f.column + k, f.row), corner(f.column + k + 1, f.row));
        addEdge(corner(f.column + k, f.row + f.height), corner(f.column + k + 1, f.row + f.height));
    }
    for (int32 k = 0; k < f.height; ++k) {
        addEdge(corner(f.column, f.row + k), corner(f.column, f.row + k + 1));
        addEdge(corner(f.column + f.width, f.row + k), corner(f.column + f.width, f.row + k + 1));
    }

    Collection::Array<uint16> fillIndices;
    Collection::Array<Graphics::EdgeMesh::TriangleVertex> fillVertices;
    Volume::Box bounds;
    for (int32 r = f.row; r < f.row + f.height; ++r) {
        for (int32 c = f.column; c < f.column + f.width; ++c) {
            // Six points are two triangles per cell. Points are not shared between triangles, so
            // each gets its own vertex and the indices simply count up.
            Math::Vector3 points[6];
            services->GetCellTriangles(c, r, points);
            for (const Math::Vector3& p : points) {
                // Indices are 16-bit: a footprint too large for them gets no more fill.
                if (fillVertices.GetCount() > 0xFFFF) break;
                fillIndices.Append(static_cast<uint16>(fillVertices.GetCount()));
                fillVertices.Append(Graphics::EdgeMesh::TriangleVertex(p - origin));
                // Grown in the same relative coordinates as the vertices, so the box fits the mesh
                // before its transform. Only fill points count towards it.
                bounds.Extend(p - origin);
            }
        }
    }

    // Frees an earlier outline before the pointer is overwritten; the new mesh belongs to the
    // component until DeleteOwnOutline runs.
    DeleteOwnOutline();
    ownOutline = new Graphics::EdgeMesh();
    if (!ownOutline) return;
    Graphics::EdgeMesh::TriangleList fill;
    fill.indexCount = fillIndices.GetCount();
    fill.vertexCount = fillVertices.GetCount();
    Graphics::EdgeMesh::TriangleList band;
    band.indexCount = bandIndices.GetCount();
    band.vertexCount = bandVertices.GetCount();
    // Set takes two groups each of fill and band arrays; a footprint outline uses the first of
    // each and passes these empty ones for the second.
    const Collection::Array<uint16> noIndices;
    const Collection::Array<Graphics::EdgeMesh::TriangleVertex> noFill;
    const Collection::Array<Graphics::EdgeMesh::EdgeVertex> noBand;
    ownOutline->Set(fill, band, fillIndices, fillVertices, noIndices, noFill, bandIndices, bandVertices, noIndices,
                    noBand, bounds);
    const auto* d = GetDescriptionAs<HighlightDescription>();
    if (d)
        ownOutline->SetMaterials(d->firstMaterial.Get(), d->secondMaterial.Get(), d->firstMaterial.Get(),
                                 d->secondMaterial.Get());
}

constexpr int32 HighlightComponentVersion = 0;

// Writes no highlight state of its own: outline and scene id are rebuilt by Refresh when they are
// needed.
void HighlightComponent::Persist(IO::Stream& stream) {
    Component::Persist(stream);
    IO::Serializer s(stream, HighlightComponentVersion);
}
