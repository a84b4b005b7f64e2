/*
 * Drives many piece entities through one controller. Entering state 2, the initial state, places
 * each piece's footprint and attaches its floor; later events and the removal from the world are
 * passed on through the same parts list. Saving writes that list as references, and loading drops
 * those that come back null.
 */
#include "game/town/MultiObjectComponent.h"

#include <algorithm>

#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/StateMachine.h"
#include "game/entity/presentation/FloorComponent.h"
#include "game/town/ContentReport.h"
#include "game/town/MapComponent.h"
#include "io/Serializer.h"

OBJECT_REGISTER(MultiObjectComponent, "ControllerComponent");
OBJECT_REGISTER(MultiObjectDescription, "Description");
STATE_TABLE_REGISTER(MultiObjectComponent);

Object::Type MultiObjectDescription::GetComponentType() const { return MultiObjectComponent::GetStaticType(); }

bool MultiObjectDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, 0);
    return !s.HasFailed();
}

bool MultiObjectComponent::SetupStates() {
    using Table = StateTable<MultiObjectComponent>;
    Table::AddState(2, Table::Enter(&MultiObjectComponent::PlaceParts));
    Table::AddTransition(3);
    return true;
}

// Static because the state table takes a plain function; the work is in the member overload.
bool MultiObjectComponent::PlaceParts(MultiObjectComponent& owner, StateMachine&) {
    owner.PlaceParts();
    // Other controllers of the entity that declare state 2 enter it too.
    return false;
}

void MultiObjectComponent::PlaceParts() {
    for (ComponentEntity* part : parts) {
        if (!part) continue;
        MapComponent* footprint = part->GetComponent<MapComponent>();
        if (!footprint) {
            ContentReport::Once(part, "multi-object part without a map component");
            continue;
        }
        // The map may refuse the footprint, and the floor is attached all the same. A piece
        // already placed is not written twice.
        footprint->PlaceOnMap();
        if (FloorComponent* floor = part->GetComponent<FloorComponent>()) floor->Attach();
    }
}

// Reaches every component of a piece, so its MapComponent can retry placement when the area is
// cleared. Handlers must not add parts here: growing the vector would invalidate the loop.
void MultiObjectComponent::OnEvent(int32 code) {
    for (ComponentEntity* part : parts) {
        if (!part) continue;
        for (int32 i = 0; i < part->GetComponentCount(); ++i) part->GetComponentAt(i)->OnEvent(code);
    }
}

void MultiObjectComponent::OnRemoveFromWorld() {
    for (ComponentEntity* part : parts)
        if (part && !part->IsDead() && part->GetManager()) part->GetManager()->Remove(part);
}

void MultiObjectComponent::Persist(IO::Stream& stream) {
    ControllerComponent::Persist(stream);
    IO::Serializer s(stream, SaveVersion);
    int32 count = static_cast<int32>(parts.size());
    if (!s.BeginArray(count, "parts", 1)) return;
    const bool reading = s.IsReading() && !s.IsDependencyPass();
    // Null slots give the loop below something to read into. Its second bound keeps the index
    // inside parts when nothing was assigned.
    if (reading) parts.assign(static_cast<size_t>(count), nullptr);
    for (int32 i = 0; i < count && i < static_cast<int32>(parts.size()); ++i) {
        Object::InternalPtr<ComponentEntity> ref(parts[static_cast<size_t>(i)]);
        ref.Serialize(s);
        parts[static_cast<size_t>(i)] = ref.Get();
    }
    s.EndArray();
    s.Serialize(segmentCount, "segmentCount");
    // Done after the loop, since erasing earlier would shift the slots still to be read. Order is
    // kept: A, null, B becomes A, B.
    if (reading) parts.erase(std::remove(parts.begin(), parts.end(), nullptr), parts.end());
}
