/*
 * Keeps a market in the town registry's list of locations while it is complete, and picks a stall
 * and its travel cost for a visitor. The state table drives the listing: entering the complete
 * state adds the owner, entering the terminated state takes it out, and so does leaving the world.
 * The radius description here stands apart from that and turns a cell and a radius into a ring
 * decal.
 */
#include "game/economy/MarketLocationComponent.h"

#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityLimits.h"
#include "game/entity/StateMachine.h"
#include "game/entity/presentation/Presentation.h"
#include "graphics/Material.h"
#include "game/town/AccessCell.h"
#include "game/town/ContentReport.h"
#include "game/town/InteractComponent.h"
#include "game/town/TownRegistry.h"
#include "game/town/TownServices.h"
#include "game/world/Map.h"
#include "io/Serializer.h"
#include "system/Random.h"

OBJECT_REGISTER(MarketLocationComponent, "ControllerComponent");
OBJECT_REGISTER(MarketLocationDescription, "Description");
OBJECT_REGISTER(RadiusDescription, "Description");
STATE_TABLE_REGISTER(MarketLocationComponent);

Object::Type MarketLocationDescription::GetComponentType() const { return MarketLocationComponent::GetStaticType(); }

bool MarketLocationDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, EconomyLimits::DescriptionBlockVersion);
    return !s.HasFailed();
}

bool RadiusDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, EconomyLimits::DescriptionBlockVersion);
    s.Serialize(radius, "radius");
    material.Serialize(s, "material");
    return !s.HasFailed();
}

int32 RadiusDescription::ShowRadius(int32 cell) const {
    EntityServices* services = ::Presentation::Services();
    const int32 size = services ? services->GetMapSize() : 0;
    // The map size is the divisor just below, so a size of 0 has to leave here, as does a negative
    // cell.
    if (!material.Get() || !services || size <= 0 || cell < 0) return -1;
    // The ring's band: two cells either side of the radius.
    constexpr int32 RingHalfWidth = 2;
    // Cells are numbered row by row: on a map of size 100, cell 3040 is column 40, row 30, and a
    // radius of 10 spans columns 30 to 50 and rows 20 to 40.
    const int32 column = cell % size, row = cell / size;
    TerrainDecal decal;
    decal.firstColumn = column - radius;
    decal.firstRow = row - radius;
    decal.lastColumn = column + radius;
    decal.lastRow = row + radius;
    decal.alpha = 255;
    decal.material = material.Get();
    decal.ring = true;
    decal.ringInner = radius - RingHalfWidth;
    decal.ringOuter = radius + RingHalfWidth;
    return services->AddDecal(decal);
}

MarketLocationComponent::MarketLocationComponent() : m_node(this) { SetFlags(EntityLimits::HookRemoveFromWorld, 0); }

bool MarketLocationComponent::SetupStates() {
    using Table = StateTable<MarketLocationComponent>;
    Table::AddState(EconomyLimits::StateComplete, Table::Enter(&MarketLocationComponent::EnterComplete));
    // A transition names only its target, so its place after AddState ties it to the state it
    // leaves.
    Table::AddTransition(EconomyLimits::StateTerminated);
    Table::AddState(EconomyLimits::StateTerminated, Table::Enter(&MarketLocationComponent::EnterTerminated));
    Table::AddTransition(EconomyLimits::StateDamaged);
    Table::AddTransition(EconomyLimits::StateEmptying);
    Table::AddTransition(EconomyLimits::StateDeconstruction);
    return true;
}

// Both return false: other controllers of the building enter the same states.
bool MarketLocationComponent::EnterComplete(MarketLocationComponent& owner, StateMachine&) {
    if (TownRegistry* registry = TownServices::GetCurrent().registry) registry->AddMarketLocation(owner.GetOwner());
    return false;
}

bool MarketLocationComponent::EnterTerminated(MarketLocationComponent& owner, StateMachine&) {
    if (TownRegistry* registry = TownServices::GetCurrent().registry) registry->RemoveMarketLocation(owner.GetOwner());
    return false;
}

void MarketLocationComponent::OnRemoveFromWorld() {
    // A market can leave the world while still complete, without entering the terminated state, so
    // it is taken off the list here too. One that was terminated first is removed a second time.
    if (TownRegistry* registry = TownServices::GetCurrent().registry) registry->RemoveMarketLocation(GetOwner());
}

void MarketLocationComponent::Persist(IO::Stream& stream) {
    ControllerComponent::Persist(stream);
    IO::Serializer s(stream, EconomyLimits::EmptyBlockVersion);
}

int32 MarketLocationComponent::PickLocation(int32 fromCell, Math::Vector3& point) const {
    const TownServices& services = TownServices::GetCurrent();
    const ComponentEntity* owner = GetOwner();
    const InteractComponent* interact = owner ? owner->GetComponent<InteractComponent>() : nullptr;
    if (!services.map || !owner || !services.map->IsValidCell(fromCell)) return -1;
    // A missing interaction component counts as no points, so past the check on n the pointer is
    // known to be set.
    const int32 n = interact ? interact->CountPoints(EconomyLimits::AccessPointKind) : 0;
    if (n < 1) {
        // Rand(0) has no answer: a market without stalls is a content error, passed over.
        ContentReport::Once(owner, "market without a kind-0 interaction point");
        return -1;
    }
    // The draw comes after the early exits, so a failed call up to here uses up no random number.
    // Without a generator the first stall is taken.
    const int32 j = services.random ? services.random->Rand(n) : 0;
    const Math::Vector3 p = interact->GetPointTransform(EconomyLimits::AccessPointKind, j);
    const int32 cell = Town::CellOfPoint(p, services.map->GetSize());
    // The point is written before the stall is known to be reachable, so a caller must look at the
    // result before using it. Only the drawn stall is tested: -1 does not mean that the others are
    // cut off too.
    point = p;
    if (!services.map->AreConnected(EconomyLimits::WalkCellTypes, fromCell, cell)) return -1;
    return services.map->TravelCost(fromCell, cell);
}
