/*
 * Holds a building's goods as one entry per kind and works out where people stand to use it.
 * StorageComponent takes its capacity and accepted flags from its description at creation, and
 * Persist then saves its own copies with the entries. Add and Remove change the entries without
 * asking about room, so a caller that cares about the limit asks CanStore first. The two location
 * components answer a different question: given a starting cell, they give a standing point and
 * the travel cost to it, or -1 when there is none.
 */
#include <algorithm>

#include "game/economy/MarketLocationComponent.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/economy/StorageComponent.h"
#include "game/economy/StorageLocationComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/town/AccessCell.h"
#include "game/town/InteractComponent.h"
#include "game/town/MapComponent.h"
#include "game/town/TownServices.h"
#include "game/world/Map.h"
#include "io/Serializer.h"
#include "system/Random.h"

OBJECT_REGISTER(RawMaterialDescription, "Description");
OBJECT_REGISTER(StorageComponent, "Component");
OBJECT_REGISTER(StorageDescription, "Description");
OBJECT_REGISTER(StorageLocationComponent, "Component");
OBJECT_REGISTER(StorageLocationDescription, "Description");
OBJECT_REGISTER(MarketLocationComponent, "Component");
OBJECT_REGISTER(MarketLocationDescription, "Description");
OBJECT_REGISTER(RadiusDescription, "Description");

bool RawMaterialDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, 0);
    s.Serialize(flags, "flags");
    s.Serialize(spacePerUnit, "spacePerUnit");
    s.Serialize(preferred, "preferred");
    // A negative size would make stored goods free up room: at -2 each, 10 units would count as
    // -20 in GetUsedSpace. Zero is allowed and means the goods take no space.
    if (s.IsReading() && spacePerUnit < 0) s.Fail("spacePerUnit below 0");
    return !s.HasFailed();
}

// ---------------------------------------------------------------- storage

Object::Type StorageDescription::GetComponentType() const { return StorageComponent::GetStaticType(); }

bool StorageDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, 0);
    s.Serialize(capacity, "capacity");
    s.Serialize(acceptedFlags, "acceptedFlags");
    return !s.HasFailed();
}

// The values are copied because the component saves its own and CanStore reads those. Without a
// matching description the fields keep their defaults.
void StorageComponent::OnCreate() {
    if (const auto* d = GetDescriptionAs<StorageDescription>()) {
        capacity = d->capacity;
        acceptedFlags = d->acceptedFlags;
    }
}

void StorageComponent::Persist(IO::Stream& stream) {
    Component::Persist(stream);
    IO::Serializer s(stream, 0);
    s.Serialize(capacity, "capacity");
    s.Serialize(acceptedFlags, "acceptedFlags");
    // When writing, this is the number to save; when reading, the array header supplies it.
    int32 count = static_cast<int32>(entries.size());
    if (!s.BeginArray(count, "entries", 12)) return;
    // The list is rebuilt only in the real reading pass. A dependency pass leaves the entries as
    // they are, which is why the loop below is bounded by the list's size as well as by the count.
    if (s.IsReading() && !s.IsDependencyPass()) entries.assign(static_cast<size_t>(count), StorageEntry{});
    for (int32 i = 0; i < count && i < static_cast<int32>(entries.size()); ++i) {
        StorageEntry& e = entries[static_cast<size_t>(i)];
        // The serializer needs a changeable pointer, so the item goes through a local that is
        // stored back afterwards; without that step a loaded item would be lost.
        ComponentDescription* item = const_cast<ComponentDescription*>(e.itemType);
        Object::ExternalPtr<ComponentDescription>::Serialize(s, item, "item");
        e.itemType = item;
        s.Serialize(e.count, "count");
        s.Serialize(e.reserved, "reserved");
    }
    s.EndArray();
}

int32 StorageComponent::GetUsedSpace() const {
    int32 used = 0;
    for (const StorageEntry& e : entries) {
        const RawMaterialDescription* g = GetGoods(e.itemType);
        // An item without a goods description takes no space. Reserved units still lie in the
        // store, so the full count is used and not the available part.
        used += (g ? g->spacePerUnit : 0) * e.count;
    }
    return used;
}

// One shared flag bit is enough for the goods to be accepted. With capacity 100, 90 used and 4 per
// unit, 2 more units fit (98) but 3 do not (102).
bool StorageComponent::CanStore(const ComponentDescription* itemType, int32 n) const {
    const RawMaterialDescription* g = GetGoods(itemType);
    if (!g || (g->flags & acceptedFlags) == 0) return false;
    // Widened to 64 bits so that a large n cannot overflow the product and pass as fitting.
    return static_cast<int64>(capacity) >= static_cast<int64>(GetUsedSpace()) + static_cast<int64>(n) * g->spacePerUnit;
}

// Merges into an existing entry of the same kind, since GetAvailable and Remove stop at the first
// match. A new entry starts with nothing reserved.
void StorageComponent::Add(const ComponentDescription* itemType, int32 n) {
    for (StorageEntry& e : entries)
        if (e.itemType == itemType) {
            e.count += n;
            return;
        }
    entries.push_back({itemType, n, 0});
}

void StorageComponent::Remove(const ComponentDescription* itemType, int32 n) {
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].itemType == itemType) {
            entries[i].count -= n;
            // An entry that reaches exactly zero is dropped: 5 less 5 erases it, 5 less 3 leaves
            // 2. Erasing shifts the later entries, so the loop must end here. An item that is not
            // stored changes nothing.
            if (entries[i].count == 0) entries.erase(entries.begin() + static_cast<long>(i));
            return;
        }
}

int32 StorageComponent::GetAvailable(const ComponentDescription* itemType) const {
    for (const StorageEntry& e : entries)
        if (e.itemType == itemType) return e.Available();
    return 0;
}

// ---------------------------------------------------------------- storage and market places

Object::Type StorageLocationDescription::GetComponentType() const { return StorageLocationComponent::GetStaticType(); }

bool StorageLocationDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, 0);
    s.Serialize(acceptedFlags, "acceptedFlags");
    return !s.HasFailed();
}

int32 StorageLocationComponent::GetAcceptedFlags() const {
    const auto* d = GetDescriptionAs<StorageLocationDescription>();
    // Zero in the description means no choice of its own, so the owner's storage decides. With
    // neither, the result is 0 and Accepts refuses everything.
    if (d && d->acceptedFlags != 0) return d->acceptedFlags;
    const StorageComponent* storage = GetOwner() ? GetOwner()->GetComponent<StorageComponent>() : nullptr;
    return storage ? storage->acceptedFlags : 0;
}

bool StorageLocationComponent::Accepts(const ComponentDescription* itemType) const {
    return (GetGoodsFlags(itemType) & GetAcceptedFlags()) != 0;
}

int32 StorageLocationComponent::FindAccessCell(int32 fromCell, Math::Vector3& point) const {
    return GetOwner() ? FindEntityAccess(*GetOwner(), fromCell, point) : -1;
}

// Returns the cheapest travel cost and writes the matching point, or returns -1 and leaves the
// point untouched. A cost of 0 is a valid find, so test for below zero.
int32 FindEntityAccess(const ComponentEntity& entity, int32 fromCell, Math::Vector3& point) {
    Map* map = TownServices::GetCurrent().map;
    if (!map || !map->IsValidCell(fromCell)) return -1;
    const int32 size = map->GetSize();
    int32 best = -1;
    auto consider = [&](int32 cell) {
        // Connection is tested first, so a cost is asked for only where a walk exists. On equal
        // costs the earlier candidate stays.
        if (!map->AreConnected(CellMask::Walkable, fromCell, cell)) return;
        const int32 cost = map->TravelCost(fromCell, cell);
        if (cost < 0 || (best >= 0 && cost >= best)) return;
        best = cost;
        point = map->GetCellCentrePoint(cell, false);
    };
    if (const auto* interact = entity.GetComponent<InteractComponent>()) {
        const int32 n = interact->CountUsePoints();
        for (int32 i = 0; i < n; ++i) consider(Town::CellOfPoint(interact->GetUsePoint(i), size));
        if (best >= 0) return best;
    }
    // No reachable use point: the walkable cells around the footprint.
    if (const auto* footprint = entity.GetComponent<MapComponent>()) {
        int32 x, y, w, h;
        footprint->GetRect(x, y, w, h);
        // The loops run one cell beyond the footprint on each side, corners included. A 2 by 2
        // footprint at (4, 4) scans 3 to 6 both ways: 16 cells less the 4 inside leaves 12.
        for (int32 r = y - 1; r <= y + h; ++r)
            for (int32 c = x - 1; c <= x + w; ++c) {
                if (r >= y && r < y + h && c >= x && c < x + w) continue;
                if (!map->IsInsideCell(c, r)) continue;
                const int32 cell = map->CellIndex(c, r);
                if (IsWalkableType(map->GetCellType(cell))) consider(cell);
            }
    }
    return best;
}

Object::Type MarketLocationDescription::GetComponentType() const { return MarketLocationComponent::GetStaticType(); }

bool MarketLocationDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, 0);
    return !s.HasFailed();
}

// Picks one use point at random, which spreads visitors out, where FindEntityAccess takes the
// nearest. If that point cannot be reached the answer is -1 and no other is tried, even if one
// would be reachable.
int32 MarketLocationComponent::PickLocation(int32 fromCell, Math::Vector3& point) const {
    const TownServices& services = TownServices::GetCurrent();
    const auto* interact = GetOwner() ? GetOwner()->GetComponent<InteractComponent>() : nullptr;
    if (!services.map || !interact || !services.map->IsValidCell(fromCell)) return -1;
    const int32 n = interact->CountUsePoints();
    if (n == 0) return -1;
    // Without a random source the first point is used.
    const int32 pick = services.random ? services.random->Rand(n) : 0;
    const Math::Vector3 p = interact->GetUsePoint(pick);
    const int32 cell = Town::CellOfPoint(p, services.map->GetSize());
    if (!services.map->AreConnected(CellMask::Walkable, fromCell, cell)) return -1;
    point = p;
    return services.map->TravelCost(fromCell, cell);
}

bool RadiusDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, 0);
    s.Serialize(radius, "radius");
    return !s.HasFailed();
}
