/*
 * Lists a storage building with the town registry while it is complete, and answers which goods it
 * takes and how to reach it. Entering the complete state adds the owner; entering the terminated
 * state or leaving the world takes it out. Route questions go to the owner's interaction points if
 * it has an InteractComponent, otherwise to the cells around its footprint. Registry and map come
 * from the current TownServices, and either may be absent.
 */
#include "game/economy/StorageLocationComponent.h"

#include <limits>

#include "game/economy/RawMaterialDescription.h"
#include "game/economy/StorageComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityLimits.h"
#include "game/entity/StateMachine.h"
#include "game/town/AccessCell.h"
#include "game/town/InteractComponent.h"
#include "game/town/MapComponent.h"
#include "game/town/TownRegistry.h"
#include "game/town/TownServices.h"
#include "game/world/Map.h"
#include "io/Serializer.h"

OBJECT_REGISTER(StorageLocationComponent, "ControllerComponent");
OBJECT_REGISTER(StorageLocationDescription, "Description");
STATE_TABLE_REGISTER(StorageLocationComponent);

namespace {

constexpr int32 NoBest = std::numeric_limits<int32>::max();

// Bit n of the mask stands for cell type n. The & 31 keeps the shift within 32 bits, so type 34
// would test bit 2.
bool CellTypeIn(uint32 mask, int32 type) { return ((1u << (type & 31)) & mask) != 0; }

// The kind-0 points of the entity and its parts, the cheapest reachable one.
int32 BestInteractPoint(Map& map, const InteractComponent& interact, int32 from, Math::Vector3& point) {
    const int32 size = map.GetSize();
    int32 best = NoBest;
    for (int32 j = 0; j < interact.CountPoints(EconomyLimits::AccessPointKind); ++j) {
        const Math::Vector3 p = interact.GetPointTransform(EconomyLimits::AccessPointKind, j);
        const int32 cell = Town::CellOfPoint(p, size);
        if (!map.AreConnected(EconomyLimits::WalkCellTypes, from, cell)) continue;
        int32 cost = map.GetRegionPathCost(from, cell, true);
        // A connected point without a region cost gets an estimate. On a map of size 256, a
        // straight distance of 10 counts as 266 and loses to any known cost below that.
        if (cost < 0) cost = size + Town::StraightDistance(from, cell, size);
        // The strict comparison keeps the earlier of two equally cheap points.
        if (cost < 0 || cost >= best) continue;
        best = cost;
        point = p;
    }
    return best == NoBest ? -1 : best;
}

// The ring of cells around the footprint (the footprint's own cells too, when walkable), rows
// upward and columns left to right; the first of equal costs wins.
int32 BestRimCell(Map& map, const MapComponent& footprint, int32 from, Math::Vector3& point) {
    int32 c0, r0, w, d;
    footprint.GetRect(c0, r0, w, d);
    const int32 size = map.GetSize();
    // Must come before the GetWalkRegion calls below, which would otherwise read regions from
    // before the latest map changes.
    map.UpdateWalkRegions();
    const int32 fromType = map.GetCellType(from);
    const int32 fromRegion = map.GetWalkRegion(from);
    int32 best = NoBest, bestCell = -1;
    // Runs from one cell before the footprint to one past it on both axes: a footprint 2 wide and
    // 3 deep gives 4 by 5 = 20 cells, 14 of them outside it.
    for (int32 r = r0 - 1; r <= r0 + d; ++r)
        for (int32 c = c0 - 1; c <= c0 + w; ++c) {
            if (!map.IsInsideCell(c, r)) continue;
            const int32 cell = map.CellIndex(c, r);
            const int32 type = map.GetCellType(cell);
            if (!CellTypeIn(EconomyLimits::RimCellTypes, type)) continue;
            // If either end is of an open type, the region test is skipped and TravelCost alone
            // decides. Otherwise both must share a region, and region 0 never counts as shared.
            const bool open = CellTypeIn(EconomyLimits::OpenCellTypes, type) ||
                              CellTypeIn(EconomyLimits::OpenCellTypes, fromType);
            const int32 region = map.GetWalkRegion(cell);
            if (!open && (region == 0 || region != fromRegion)) continue;
            const int32 cost = map.TravelCost(cell, from);
            if (cost < 0 || cost >= best) continue;
            best = cost;
            bestCell = cell;
        }
    if (bestCell < 0) return -1;
    // Turns column and row into coordinates around the map's middle: at size 256 half is 127.5, so
    // column 0 becomes -127.5 and column 128 becomes 0.5.
    const float half = static_cast<float>(size / 2) - 0.5f;
    point = map.GetSurfacePoint(static_cast<float>(bestCell % size) - half, static_cast<float>(bestCell / size) - half,
                                false);
    return best;
}

}  // namespace

// ---------------------------------------------------------------- description

Object::Type StorageLocationDescription::GetComponentType() const {
    return StorageLocationComponent::GetStaticType();
}

bool StorageLocationDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, EconomyLimits::DescriptionBlockVersion);
    s.Serialize(acceptedFlags, "acceptedFlags");
    return !s.HasFailed();
}

// ---------------------------------------------------------------- component

StorageLocationComponent::StorageLocationComponent() : m_node(this) {
    SetFlags(EntityLimits::HookRemoveFromWorld, 0);
}

bool StorageLocationComponent::SetupStates() {
    using Table = StateTable<StorageLocationComponent>;
    // AddTransition names only its target and belongs to the state added just before it, so the
    // order of these calls matters.
    Table::AddState(EconomyLimits::StateComplete, Table::Enter(&StorageLocationComponent::EnterComplete));
    Table::AddTransition(EconomyLimits::StateTerminated);
    Table::AddState(EconomyLimits::StateTerminated, Table::Enter(&StorageLocationComponent::EnterTerminated));
    Table::AddTransition(EconomyLimits::StateDamaged);
    Table::AddTransition(EconomyLimits::StateEmptying);
    Table::AddTransition(EconomyLimits::StateDeconstruction);
    return true;
}

// Both return false: other controllers of the building enter the same states.
bool StorageLocationComponent::EnterComplete(StorageLocationComponent& owner, StateMachine&) {
    // Forgets the cached access cell, so the next GetTownCell works it out afresh.
    owner.m_townCell = -1;
    if (TownRegistry* registry = TownServices::GetCurrent().registry) registry->AddStorageLocation(owner.GetOwner());
    return false;
}

bool StorageLocationComponent::EnterTerminated(StorageLocationComponent& owner, StateMachine&) {
    if (TownRegistry* registry = TownServices::GetCurrent().registry)
        registry->RemoveStorageLocation(owner.GetOwner());
    return false;
}

// Covers an entity that goes without entering the terminated state. After a normal termination the
// registry is asked a second time for the same owner.
void StorageLocationComponent::OnRemoveFromWorld() {
    if (TownRegistry* registry = TownServices::GetCurrent().registry) registry->RemoveStorageLocation(GetOwner());
}

// The block carries no fields: the cached cell is worked out again on demand.
void StorageLocationComponent::Persist(IO::Stream& stream) {
    ControllerComponent::Persist(stream);
    IO::Serializer s(stream, EconomyLimits::EmptyBlockVersion);
}

// Flags of 0 in the description mean it sets none, and the owner's storage decides. With neither,
// the result is 0 and Accepts refuses every kind.
uint32 StorageLocationComponent::GetAcceptedFlags() const {
    const StorageLocationDescription* d = GetDescriptionAs<StorageLocationDescription>();
    if (d && d->acceptedFlags != 0) return d->acceptedFlags;
    const StorageComponent* storage = GetOwner() ? GetOwner()->GetComponent<StorageComponent>() : nullptr;
    return storage ? storage->GetAcceptedFlags() : 0;
}

bool StorageLocationComponent::Accepts(const ComponentDescription* itemType) const {
    return (GetGoodsFlags(itemType) & GetAcceptedFlags()) != 0;
}

// Worked out on first use and then kept. A negative answer is not kept as final: the next call
// asks again.
int32 StorageLocationComponent::GetTownCell() const {
    if (m_townCell < 0 && GetOwner()) m_townCell = GetEntityAccessCell(*GetOwner());
    return m_townCell;
}

// Returns the cost of the way from fromCell, with the target written to point. On -1 there is no
// way, and point is left as it was. An InteractComponent without a reachable point also gives -1;
// the footprint is not tried then.
int32 StorageLocationComponent::FindAccessCell(int32 fromCell, Math::Vector3& point) const {
    Map* map = TownServices::GetCurrent().map;
    const ComponentEntity* owner = GetOwner();
    if (!map || !owner || !map->IsValidCell(fromCell)) return -1;
    if (const InteractComponent* interact = owner->GetComponent<InteractComponent>())
        return BestInteractPoint(*map, *interact, fromCell, point);
    if (const MapComponent* footprint = owner->GetComponent<MapComponent>())
        return BestRimCell(*map, *footprint, fromCell, point);
    return -1;
}
