/*
 * Moulds the terrain to a building when its construction ends and takes part of that back when the
 * building leaves the world. The finishing event runs Shape twice and then converts cells under
 * the footprint; both steps note what they replaced in two lists. Removal replays those lists and
 * empties them, and Persist carries them through a save. Map and ground come from the current town
 * services, and a step is skipped when they are absent.
 */
#include "game/economy/TerraformComponent.h"

#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityLimits.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/town/MapComponent.h"
#include "game/town/TownServices.h"
#include "game/world/Map.h"
#include "io/Serializer.h"
#include "picking/PickingMesh.h"

OBJECT_REGISTER(TerraformComponent, "Component");
OBJECT_REGISTER(TerraformDescription, "Description");

namespace {

constexpr int32 EventConstructionEnded = 4;

// Tests one bit of the mask: with mask 0x440, type 10 gives 0x440 >> 10 = 1 and passes, while type
// 5 gives 0x22, whose lowest bit is 0. Types outside 0 to 31 are refused first because shifting by
// them is undefined.
bool TypeIn(uint32 mask, int32 type) { return type >= 0 && type < 32 && (mask >> type & 1u) != 0; }

}  // namespace

Object::Type TerraformDescription::GetComponentType() const { return TerraformComponent::GetStaticType(); }

bool TerraformDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, EconomyLimits::DescriptionBlockVersion);
    lowerMesh.Serialize(s, "lowerMesh");
    s.Serialize(lowerMask, "lowerMask");
    raiseMesh.Serialize(s, "raiseMesh");
    s.Serialize(raiseMask, "raiseMask");
    return !s.HasFailed();
}

TerraformComponent::TerraformComponent() {
    SetFlags(EntityLimits::HookAddToWorld | EntityLimits::HookRemoveFromWorld, 0);
}

// Makes one pass over the first mesh's vertices, placed by the model's transform. Raising skips
// vertices at or below the present surface and lowering skips those at or above it.
void TerraformComponent::Shape(bool raise) {
    const auto* d = GetDescriptionAs<TerraformDescription>();
    ComponentEntity* owner = GetOwner();
    Map* map = TownServices::GetCurrent().map;
    const auto* model = owner ? owner->GetComponent<ModelComponent>() : nullptr;
    const Picking::PickingMesh* mesh = d ? (raise ? d->raiseMesh.Get() : d->lowerMesh.Get()) : nullptr;
    MapGround* ground = map ? map->GetServices().ground : nullptr;
    if (!mesh || !model || !ground || mesh->GetMeshCount() == 0) return;
    const uint32 mask = raise ? d->raiseMask : d->lowerMask;
    const int32 size = map->GetSize();
    const Collection::Array<Math::Vector3>& vertices = mesh->Vertices(0);
    for (int32 i = 0; i < vertices.GetCount(); ++i) {
        const Math::Vector3 p = model->transform.Apply(vertices[i]) +
                                Math::Vector3(EconomyLimits::ShapeVertexOffset, EconomyLimits::ShapeVertexOffset, 0);
        // A vertex off the map has no four cells to ask.
        const float half = static_cast<float>(size / 2);
        // The neighbours at x - 1 and y - 1 are read too, so the lower bound is one tighter: with
        // size 128, half is 64 and x may run from -63 to just under 64.
        if (p.x - 1.0f < -half || p.y - 1.0f < -half || p.x >= half || p.y >= half) continue;
        const Math::Vector3 g = map->GetSurfacePoint(p.x, p.y, false);
        // Offsets to the four cells meeting at the vertex; a single one outside the mask leaves
        // the vertex alone.
        const float around[4][2] = {{0, 0}, {-1, 0}, {-1, -1}, {0, -1}};
        bool allowed = true;
        for (const auto& o : around)
            allowed = allowed && TypeIn(mask, map->GetCellType(map->CellIndexAt(Math::Vector3(p.x + o[0], p.y + o[1], 0))));
        if (!allowed || (raise ? !(g.z < p.z) : !(p.z < g.z))) continue;
        ground->SetVertexHeight(p.x, p.y, p.z);
        // g was read before SetVertexHeight, so it still holds the replaced height.
        if (raise) m_raised.push_back(g);
    }
}

void TerraformComponent::OnEvent(int32 code) {
    if (code != EventConstructionEnded) return;
    // Shaping precedes the cell change because Shape checks cell kinds against the masks; cells
    // converted first would be judged by their new kind. Lowering measures against the ground that
    // raising left.
    Shape(true);
    Shape(false);
    ComponentEntity* owner = GetOwner();
    Map* map = TownServices::GetCurrent().map;
    const auto* footprint = owner ? owner->GetComponent<MapComponent>() : nullptr;
    if (!map || !footprint) return;
    int32 column = 0, row = 0, width = 0, height = 0;
    footprint->GetRect(column, row, width, height);
    for (int32 y = row; y < row + height; ++y)
        for (int32 x = column; x < column + width; ++x) {
            if (!map->IsInsideCell(x, y)) continue;
            const int32 cell = map->CellIndex(x, y);
            if (map->GetCellType(cell) != EconomyLimits::TerraformFromCellType) continue;
            map->SetCellType(cell, EconomyLimits::TerraformToCellType);
            m_marked.push_back(cell);
        }
}

void TerraformComponent::OnRemoveFromWorld() {
    Map* map = TownServices::GetCurrent().map;
    MapGround* ground = map ? map->GetServices().ground : nullptr;
    if (ground)
        for (const Math::Vector3& point : m_raised) ground->SetVertexHeight(point.x, point.y, point.z);
    if (map)
        for (int32 cell : m_marked) map->SetCellType(cell, EconomyLimits::TerraformFromCellType);
    // Restored once: a second removal must not undo what was built since.
    m_raised.clear();
    m_marked.clear();
}

void TerraformComponent::Persist(IO::Stream& stream) {
    Component::Persist(stream);
    IO::Serializer s(stream, EconomyLimits::TerraformVersion);
    int32 count = static_cast<int32>(m_raised.size());
    // The limit holds for writing as well as reading, and is checked before a vector is sized from
    // the count.
    if (!s.SerializeCount(count, "raised", 12) || count > EconomyLimits::MaxTerraformPoints) {
        if (!s.HasFailed()) s.Fail(System::String::Format("raised: %i points", count));
        return;
    }
    // Reading fills copies that replace the members only at the end, so a failed read or a
    // dependency pass leaves both lists unchanged.
    std::vector<Math::Vector3> raised = m_raised;
    if (s.IsReading()) raised.assign(static_cast<size_t>(count), Math::Vector3());
    for (Math::Vector3& p : raised) {
        s.Serialize(p.x, "x");
        s.Serialize(p.y, "y");
        s.Serialize(p.z, "z");
    }
    std::vector<int32> marked = m_marked;
    // Older streams hold no cells; marked then stays a copy of the present list.
    if (s.GetVersion() >= EconomyLimits::TerraformCellsSince) {
        count = static_cast<int32>(marked.size());
        if (!s.SerializeCount(count, "marked", 4) || count > EconomyLimits::MaxTerraformPoints) {
            if (!s.HasFailed()) s.Fail(System::String::Format("marked: %i cells", count));
            return;
        }
        if (s.IsReading()) marked.assign(static_cast<size_t>(count), 0);
        for (int32& cell : marked) s.Serialize(cell, "cell");
    }
    if (!s.IsReading() || s.IsDependencyPass() || s.HasFailed()) return;
    // A marked cell must lie on the map it was saved with.
    if (Map* map = TownServices::GetCurrent().map)
        for (int32 cell : marked)
            if (!map->IsValidCell(cell)) {
                s.Fail(System::String::Format("marked: cell %i is off the map", cell));
                return;
            }
    m_raised = std::move(raised);
    m_marked = std::move(marked);
}
