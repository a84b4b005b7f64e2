/*
 * Shapes the ground under a quarry from the building's production count. A finished construction
 * digs the pit to its start depth; each work event works out the depth anew, digs to it and then
 * closes the cells that became too steep. The depth is a height that cuts the pit mesh off from
 * below, and it is derived on demand, never stored. Closed cells point at the quarry as their
 * ground entity until it leaves the world.
 */
#include "game/economy/QuarryComponent.h"

#include <algorithm>

#include "game/economy/ConsumeProduceComponent.h"
#include "game/economy/ConsumeProduceDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityLimits.h"
#include "game/entity/presentation/DecalComponent.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/town/MapComponent.h"
#include "game/town/TownServices.h"
#include "game/world/Map.h"
#include "io/Serializer.h"
#include "picking/PickingMesh.h"

OBJECT_REGISTER(QuarryComponent, "Component");
OBJECT_REGISTER(QuarryDescription, "Description");

namespace {

constexpr int32 EventConstructionEnded = 4;

// The four samples of a cell that decide whether the pit made it too steep.
constexpr float SampleOffsets[4][2] = {{-0.25f, -0.25f}, {-0.25f, 0.25f}, {0.25f, -0.25f}, {0.25f, 0.25f}};

}  // namespace

Object::Type QuarryDescription::GetComponentType() const { return QuarryComponent::GetStaticType(); }

bool QuarryDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, EconomyLimits::DescriptionBlockVersion);
    s.Serialize(endDepth, "endDepth");
    s.Serialize(startDepth, "startDepth");
    pitMesh.Serialize(s, "pitMesh");
    return !s.HasFailed();
}

QuarryComponent::QuarryComponent() {
    SetFlags(EntityLimits::HookAddToWorld | EntityLimits::HookRemoveFromWorld, 0);
}

// Runs in a straight line from start to end depth with the share of the output limit produced.
// With a limit of 200, 50 produced, start -2 and end -10, the share is 0.25 and the depth 0.75 *
// -2 + 0.25 * -10 = -4.
float QuarryComponent::GetDepth() const {
    const auto* d = GetDescriptionAs<QuarryDescription>();
    if (!d) return EconomyLimits::QuarryStartDepth;
    const ComponentEntity* owner = GetOwner();
    const auto* producer = owner ? owner->GetComponent<ConsumeProduceComponent>() : nullptr;
    const ConsumeProduceDescription* recipes = producer ? producer->GetRecipes() : nullptr;
    // Without a positive limit there is no share used up: the pit stays at its start.
    if (!recipes || recipes->outputLimit <= 0) return d->startDepth;
    // The casts keep the division from dropping the fraction, and the clamp holds the pit at the
    // end depth once production passes the limit.
    const float f = std::clamp(static_cast<float>(producer->GetProducedCount()) /
                                   static_cast<float>(recipes->outputLimit), 0.0f, 1.0f);
    return (1.0f - f) * d->startDepth + f * d->endDepth;
}

// Heights are set outright and not lowered by an amount, so digging twice to one depth with the
// model unmoved gives the same pit.
void QuarryComponent::DigTo(float depth) {
    const auto* d = GetDescriptionAs<QuarryDescription>();
    ComponentEntity* owner = GetOwner();
    Map* map = TownServices::GetCurrent().map;
    const auto* model = owner ? owner->GetComponent<ModelComponent>() : nullptr;
    const Picking::PickingMesh* mesh = d ? d->pitMesh.Get() : nullptr;
    MapGround* ground = map ? map->GetServices().ground : nullptr;
    // The mesh count is tested last, before the first mesh is fetched; the pit is taken from that
    // mesh alone.
    if (!mesh || !model || !ground || mesh->GetMeshCount() == 0) return;
    const Collection::Array<Math::Vector3>& vertices = mesh->Vertices(0);
    for (int32 i = 0; i < vertices.GetCount(); ++i) {
        // The model's transform carries the vertex into the world, so the pit follows the
        // building's position and rotation; the offset then shifts it in x and y only.
        const Math::Vector3 p = model->transform.Apply(vertices[i]) +
                                Math::Vector3(EconomyLimits::ShapeVertexOffset, EconomyLimits::ShapeVertexOffset, 0);
        // The higher of the two wins: at depth -4 a vertex at -6 is set to -4, while one at -1
        // keeps its own height and so forms the slope.
        ground->SetVertexHeight(p.x, p.y, std::max(p.z, depth));
    }
}

// Must run after the digging, since it judges the surface as it now stands. It only closes cells;
// none is opened again here.
void QuarryComponent::CloseSteepCells() {
    ComponentEntity* owner = GetOwner();
    Map* map = TownServices::GetCurrent().map;
    const auto* footprint = owner ? owner->GetComponent<MapComponent>() : nullptr;
    if (!map || !footprint) return;
    int32 column = 0, row = 0, width = 0, height = 0;
    footprint->GetRect(column, row, width, height);
    for (int32 y = row; y < row + height; ++y)
        for (int32 x = column; x < column + width; ++x) {
            // Cells of the footprint beyond the map edge have no index and are passed over.
            if (!map->IsInsideCell(x, y)) continue;
            const int32 cell = map->CellIndex(x, y);
            for (const auto& offset : SampleOffsets) {
                const Math::Vector3 q =
                    map->GetSurfacePoint(map->CellCentreX(x) + offset[0], map->CellCentreX(y) + offset[1], false);
                // Starts out pointing straight up, the normal of flat ground, before the surface
                // query fills it.
                Math::Vector3 normal(0, 0, 1);
                map->GetSurfacePoint(q.x, q.y, true, &normal);
                // For a unit normal, z is the cosine of the slope: 1 is flat, 0.5 is 60 degrees. A
                // value equal to the limit still counts as walkable.
                if (normal.z >= EconomyLimits::QuarrySteepNormal) continue;
                map->SetCellType(cell, EconomyLimits::QuarryClosedCellType);
                // This claim is what the removal looks for later. One steep sample is enough, so
                // the remaining ones are skipped.
                map->SetGroundEntity(cell, owner);
                break;
            }
        }
}

void QuarryComponent::OnRemoveFromWorld() {
    // The claim goes with the quarry: no cell may keep pointing at a removed entity.
    ComponentEntity* owner = GetOwner();
    Map* map = TownServices::GetCurrent().map;
    const auto* footprint = owner ? owner->GetComponent<MapComponent>() : nullptr;
    if (!map || !footprint) return;
    int32 column = 0, row = 0, width = 0, height = 0;
    footprint->GetRect(column, row, width, height);
    // Only cells still pointing at this quarry are cleared, so another entity's claim inside the
    // rectangle survives. The closed cell type is left as it is.
    for (int32 y = row; y < row + height; ++y)
        for (int32 x = column; x < column + width; ++x)
            if (map->IsInsideCell(x, y) && map->GetGroundEntity(map->CellIndex(x, y)) == owner)
                map->SetGroundEntity(map->CellIndex(x, y), nullptr);
}

void QuarryComponent::OnEvent(int32 code) {
    if (code != EventConstructionEnded) return;
    const auto* d = GetDescriptionAs<QuarryDescription>();
    ComponentEntity* owner = GetOwner();
    auto* decal = owner ? owner->GetComponent<DecalComponent>() : nullptr;
    // The decal is out of the world while the ground changes and is added again once the new
    // heights are in place. A quarry without one is dug all the same.
    if (decal) decal->OnRemoveFromWorld();
    DigTo(d ? d->startDepth : EconomyLimits::QuarryStartDepth);
    if (decal) decal->OnAddToWorld();
}

// The arguments are ignored: any work event brings the pit up to date. The depth uses the
// production count as it stands at this call, so a unit counted afterwards shows only at the next
// event.
void QuarryComponent::OnWorkEvent(int32, ComponentEntity*, int32, int32) {
    ComponentEntity* owner = GetOwner();
    auto* decal = owner ? owner->GetComponent<DecalComponent>() : nullptr;
    if (decal) decal->OnRemoveFromWorld();
    DigTo(GetDepth());
    if (decal) decal->OnAddToWorld();
    CloseSteepCells();
}

// There is no field to save here, because the depth follows from the producer's count and the
// description.
void QuarryComponent::Persist(IO::Stream& stream) {
    Component::Persist(stream);
    IO::Serializer s(stream, EconomyLimits::QuarryVersion);
}
