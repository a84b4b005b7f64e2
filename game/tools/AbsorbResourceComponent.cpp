/*
 * Moves ground piles from an entity's footprint into its storage. The state table ties the work to
 * the update of a single state, so the component does nothing by itself in other states. Each
 * update scans the whole footprint afresh and keeps no record of earlier piles, so one that was
 * refused for lack of room is tried again next time.
 */
#include "game/tools/AbsorbResourceComponent.h"

#include "game/economy/StorageComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/StateMachine.h"
#include "game/entity/EntityManager.h"
#include "game/tools/ToolsLimits.h"
#include "game/town/MapComponent.h"
#include "game/work/WorkLimits.h"
#include "game/work/WorkServices.h"
#include "game/world/Map.h"
#include "io/Serializer.h"

OBJECT_REGISTER(AbsorbResourceComponent, "ControllerComponent");
OBJECT_REGISTER(AbsorbResourceDescription, "Description");
STATE_TABLE_REGISTER(AbsorbResourceComponent);

int32 AbsorbResourceDescription::GetFileVersion() const { return ToolsLimits::AbsorbDescriptionFileVersion; }
Object::Type AbsorbResourceDescription::GetComponentType() const { return AbsorbResourceComponent::GetStaticType(); }

// The description has no fields of its own; it exists to name the component type to create.
bool AbsorbResourceDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, 0);
    return !s.HasFailed();
}

bool AbsorbResourceComponent::SetupStates() {
    using T = StateTable<AbsorbResourceComponent>;
    T::AddState(WorkLimits::StateBeforeConstruction, nullptr, nullptr, nullptr, T::Update(AbsorbPiles));
    return true;
}

AbsorbResourceComponent::AbsorbResourceComponent() : m_node(this) {}

bool AbsorbResourceComponent::AbsorbPiles(AbsorbResourceComponent& c, StateMachine&, const System::Time&) {
    const WorkServices& services = WorkServices::GetCurrent();
    ComponentEntity* owner = c.GetOwner();
    const auto* footprint = owner ? owner->GetComponent<MapComponent>() : nullptr;
    auto* storage = owner ? owner->GetComponent<StorageComponent>() : nullptr;
    // Without a footprint, a storage or one of the services there is nothing to do, and the update
    // still returns true.
    if (!footprint || !storage || !services.map || !services.goods || !services.entities) return true;
    int32 x, y, w, h;
    footprint->GetRect(x, y, w, h);
    for (int32 r = y; r < y + h; ++r)
        for (int32 col = x; col < x + w; ++col) {
            // Cells outside the map are skipped before an index is computed from them.
            if (!services.map->IsInsideCell(col, r)) continue;
            ComponentEntity* e = services.map->GetGroundEntity(services.map->CellIndex(col, r));
            PileInfo pile;
            // The owner may itself be the ground entity on its own cells, and must not be
            // absorbed.
            if (!e || e == owner || e->IsDead() || !services.goods->GetPile(e, pile)) continue;
            // The whole quantity must fit. A pile is never split, so removing its entity below
            // loses no goods.
            if (pile.quantity <= 0 || !storage->CanStore(pile.item, pile.quantity)) continue;
            storage->Add(pile.item, pile.quantity);
            services.entities->Remove(e);
        }
    return true;
}

// Nothing is added after the base class's data except what the versioned serializer itself
// handles; the component has no other state to save.
void AbsorbResourceComponent::Persist(IO::Stream& stream) {
    ControllerComponent::Persist(stream);
    IO::Serializer s(stream, ToolsLimits::AbsorbVersion);
}
