/*
 * Holds goods per kind and derives from them the used space, a goods stamp and a need mask. Add,
 * Remove and loading end in RecountUsedSpace, which sums the space and calls NoteGoods;
 * reservations call NoteGoods alone, because promised units take the same space. Static counters
 * shared by the storages tell readers when a cached answer about room or needs has expired, so a
 * new method that changes entries, capacity or flags must keep them moving.
 */
#include "game/economy/StorageComponent.h"

#include <algorithm>

#include "game/data/ResourceField.h"
#include "game/economy/GoodsCategory.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityLimits.h"
#include "game/town/MapComponent.h"
#include "io/Serializer.h"

OBJECT_REGISTER(StorageComponent, "Component");
OBJECT_REGISTER(StorageDescription, "Description");

namespace {
// Blocks older than this kept accepted flags that were never used: the description's apply.
constexpr int32 FirstVersionWithOwnFlags = 1;
// A saved entry is at least its two ints and a reference marker.
constexpr int32 MinEntryBytes = 9;
// The most goods a saved store may hold, in units of space: room to add to them without the
// counts or their sum leaving int32.
constexpr int64 MaxSavedSpace = int64(1) << 30;
}  // namespace

// ---------------------------------------------------------------- description

Object::Type StorageDescription::GetComponentType() const { return StorageComponent::GetStaticType(); }

bool StorageDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, EconomyLimits::DescriptionBlockVersion);
    s.Serialize(acceptedFlags, "acceptedFlags");
    s.Serialize(scaleByFootprint, "scaleByFootprint");
    s.Serialize(fillOnAdd, "fillOnAdd");
    s.Serialize(capacity, "capacity");
    DataField::Check(s, capacity >= 0, "capacity", "must not be negative");
    int32 count = static_cast<int32>(initialGoods.size());
    if (!s.BeginArray(count, "initialGoods", MinEntryBytes)) return false;
    // A dependency pass keeps the present entries, so the loop below stops at whichever is
    // smaller, the count or the list's size.
    if (s.IsReading() && !s.IsDependencyPass()) initialGoods.assign(static_cast<size_t>(count), InitialGoods{});
    for (int32 i = 0; i < count && i < static_cast<int32>(initialGoods.size()); ++i) {
        InitialGoods& g = initialGoods[static_cast<size_t>(i)];
        s.BeginRecord();
        s.Serialize(g.amount, "amount");
        DataField::Check(s, g.amount >= 0, "amount", "must not be negative");
        g.itemType.Serialize(s, "itemType");
        s.EndRecord();
    }
    s.EndArray();
    return !s.HasFailed();
}

// ---------------------------------------------------------------- storage

StorageComponent::StorageComponent() {
    SetFlags(EntityLimits::HookCreate | EntityLimits::HookAddToWorld, 0);
    // Even an empty new storage takes a fresh stamp, so it can't match a sum cached for a storage
    // that lived at the same address before.
    NoteGoods();
    ++s_roomChanges;
}

StorageComponent::~StorageComponent() { ++s_roomChanges; }

// Configure empties the store first, so the initial goods replace what was held. They go in
// through Add without a capacity check, and entries whose template is missing are skipped.
void StorageComponent::OnAddToWorld() {
    const StorageDescription* d = GetDescriptionAs<StorageDescription>();
    if (!d || !d->fillOnAdd) return;
    Configure(*d);
    for (const StorageDescription::InitialGoods& g : d->initialGoods)
        if (g.itemType.Get()) Add(g.itemType.Get(), g.amount);
}

void StorageComponent::Configure(const StorageDescription& description) {
    // Stays 1 when the capacity doesn't scale or no footprint is found. Capacity 10 on a footprint
    // of area 12 gives 120; a negative area counts as 0.
    int32 area = 1;
    if (description.scaleByFootprint) {
        const MapComponent* footprint = GetOwner() ? GetOwner()->GetComponent<MapComponent>() : nullptr;
        if (footprint) area = std::max(footprint->GetArea(), 0);
    }
    m_entries.clear();
    m_usedSpace = 0;
    NoteGoods();
    m_capacity = description.capacity * area;
    m_acceptedFlags = description.acceptedFlags;
    ++s_roomChanges;
}

// Like Configure, but with the caller's values and no footprint scaling. Goods and their
// reservations are dropped.
void StorageComponent::Reset(uint32 acceptedFlags, int32 capacity) {
    m_entries.clear();
    m_usedSpace = 0;
    NoteGoods();
    m_acceptedFlags = acceptedFlags;
    m_capacity = capacity;
    ++s_roomChanges;
}

bool StorageComponent::AcceptsCategory(const ComponentDescription* itemType) const {
    return (GetGoodsFlags(itemType) & m_acceptedFlags) != 0;
}

bool StorageComponent::CanStore(const ComponentDescription* itemType, int32 n) const {
    return CanStoreGoods(GetGoods(itemType), n);
}

bool StorageComponent::CanStoreGoods(const RawMaterialDescription* goods, int32 n) const {
    if (!goods || n < 0 || (goods->flags & m_acceptedFlags) == 0) return false;
    // Widened to 64 bits because n times the space per unit can leave int32. With capacity 100 and
    // 90 in use, 5 units of space 2 fit exactly (100), while 6 would need 102.
    return int64(m_capacity) >= int64(m_usedSpace) + int64(n) * goods->spacePerUnit;
}

void StorageComponent::NoteGoods() {
    // Renewed even when the mask below stays the same: a count going from 5 to 4 leaves the needs
    // alone but spoils sums over the entries.
    m_goodsStamp = ++s_goodsStamps;
    uint32 held = 0;
    for (const StorageEntry& e : m_entries)
        if (e.Available() > 0)
            if (const RawMaterialDescription* goods = GetGoods(e.itemType)) held |= goods->flags;
    // An entry with count 5 and reserved 5 adds no bits; releasing one unit makes its needs show
    // again.
    uint32 mask = 0;
    for (int32 need = 0; need < EconomyLimits::NeedCount; ++need)
        if (held & GetNeedFlag(need)) mask |= 1u << need;
    if (mask == m_needMask) return;
    m_needMask = mask;
    // An unlisted storage keeps its mask current but leaves the shared count and log alone.
    if (!m_townListed) return;
    ++s_listedNeedChanges;
    // A reader that fell this far behind takes its index again from every storage.
    constexpr size_t NeedLogCap = 4096;
    // The change count equals the log's start plus its size, so dropped records must move the
    // start. With 4096 held, the oldest 2048 go; change 4097 then lands at index 4097 - 1 - 2048 =
    // 2048, just behind those kept.
    if (s_needLog.size() >= NeedLogCap) {
        s_needLog.erase(s_needLog.begin(), s_needLog.begin() + NeedLogCap / 2);
        s_needLogStart += NeedLogCap / 2;
    }
    s_needLog.push_back(this);
}

void StorageComponent::RecountUsedSpace() {
    int32 used = 0;
    for (const StorageEntry& e : m_entries) used += e.count * GetSpacePerUnit(e.itemType);
    m_usedSpace = used;
    NoteGoods();
    ++s_roomChanges;
}

// Kinds are compared by template address. One match at most exists, since Add merges into an
// existing entry and Persist refuses duplicates.
int32 StorageComponent::FindEntry(const ComponentDescription* itemType) const {
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].itemType == itemType) return static_cast<int32>(i);
    return -1;
}

// Can be negative between a carrier's Remove and its Unreserve: count 5 with 4 reserved, less 4
// taken, leaves 1 - 4 = -3 until the 4 are released.
int32 StorageComponent::GetAvailable(const ComponentDescription* itemType) const {
    const int32 i = FindEntry(itemType);
    return i < 0 ? 0 : m_entries[static_cast<size_t>(i)].Available();
}

int32 StorageComponent::GetCount(const ComponentDescription* itemType) const {
    const int32 i = FindEntry(itemType);
    return i < 0 ? 0 : m_entries[static_cast<size_t>(i)].count;
}

int32 StorageComponent::GetReserved(const ComponentDescription* itemType) const {
    const int32 i = FindEntry(itemType);
    return i < 0 ? 0 : m_entries[static_cast<size_t>(i)].reserved;
}

void StorageComponent::Add(const ComponentDescription* itemType, int32 n) {
    if (n < 1 || !itemType) return;
    const int32 i = FindEntry(itemType);
    if (i >= 0) m_entries[static_cast<size_t>(i)].count += n;
    else m_entries.push_back({itemType, n, 0});
    RecountUsedSpace();
}

int32 StorageComponent::Remove(const ComponentDescription* itemType, int32 n) {
    const int32 i = FindEntry(itemType);
    if (i < 0 || n < 1) return 0;
    StorageEntry& e = m_entries[static_cast<size_t>(i)];
    // Limited by the count, not by what is available, so a carrier can take the very units it
    // reserved.
    const int32 taken = std::min(n, e.count);
    e.count -= taken;
    // The entry's reservation goes with it, and a later Unreserve for the kind then finds no entry
    // and does nothing. Indices obtained earlier from FindEntry may no longer fit.
    if (e.count == 0) m_entries.erase(m_entries.begin() + i);
    RecountUsedSpace();
    return taken;
}

// n is not capped at the unpromised units, so a caller that must not promise the same goods twice
// asks GetAvailable first.
void StorageComponent::Reserve(const ComponentDescription* itemType, int32 n) {
    const int32 i = FindEntry(itemType);
    if (i < 0 || n < 1) return;
    m_entries[static_cast<size_t>(i)].reserved += n;
    NoteGoods();
}

void StorageComponent::Unreserve(const ComponentDescription* itemType, int32 n) {
    const int32 i = FindEntry(itemType);
    if (i < 0 || n < 1) return;
    StorageEntry& e = m_entries[static_cast<size_t>(i)];
    e.reserved = std::max(e.reserved - n, 0);
    NoteGoods();
}

void StorageComponent::Persist(IO::Stream& stream) {
    Component::Persist(stream);
    IO::Serializer s(stream, EconomyLimits::StorageVersion);
    const bool reading = s.IsReading() && !s.IsDependencyPass();
    // Read into a copy: a damaged block changes nothing.
    std::vector<StorageEntry> entries = m_entries;
    int32 capacity = m_capacity;
    uint32 accepted = m_acceptedFlags;
    int32 count = static_cast<int32>(entries.size());
    if (!s.SerializeCount(count, "entryCount", MinEntryBytes)) return;
    if (reading) entries.assign(static_cast<size_t>(count), StorageEntry{});
    for (int32 i = 0; i < count && !s.HasFailed(); ++i) {
        StorageEntry& e = entries[static_cast<size_t>(i)];
        s.Serialize(e.count, "count");
        s.Serialize(e.reserved, "reserved");
        // The pointer serializer needs a non-const pointer; the template itself is not changed
        // here.
        ComponentDescription* item = const_cast<ComponentDescription*>(e.itemType);
        Object::ExternalPtr<ComponentDescription>::Serialize(s, item, "itemType");
        e.itemType = item;
        if (!reading) continue;
        // Bounding each count keeps the 64-bit sum further down meaningful. A null kind passes
        // this loop, even more than once, and is dropped after it.
        if (e.count < 1 || e.reserved < 0 || e.count > MaxSavedSpace || e.reserved > MaxSavedSpace) {
            s.Fail(System::String::Format("storage entry %i: count %i, reserved %i", i, e.count, e.reserved));
        } else if (item && std::count_if(entries.begin(), entries.begin() + i,
                                         [item](const StorageEntry& o) { return o.itemType == item; }) != 0) {
            s.Fail(System::String::Format("storage entry %i: the same goods twice", i));
        }
    }
    s.Serialize(capacity, "capacity");
    s.Serialize(accepted, "acceptedFlags");
    // Writing and the dependency pass end here, with the members untouched.
    if (!reading || s.HasFailed()) return;
    if (capacity < 0) {
        s.Fail(System::String::Format("storage capacity %i", capacity));
        return;
    }
    if (s.GetVersion() < FirstVersionWithOwnFlags) {
        const StorageDescription* d = GetDescriptionAs<StorageDescription>();
        accepted = d ? d->acceptedFlags : 0;
    }
    // Goods whose template no longer loads cannot be carried or counted: they go.
    std::erase_if(entries, [](const StorageEntry& e) { return e.itemType == nullptr; });
    // Summed after the null kinds are gone. Three entries of 2^30 units at space 1 each pass the
    // check per entry, but their total is refused; what passes fits the int32 sum in
    // RecountUsedSpace.
    int64 used = 0;
    for (const StorageEntry& e : entries) used += int64(e.count) * GetSpacePerUnit(e.itemType);
    if (used < 0 || used > MaxSavedSpace) {
        s.Fail(System::String::Format("storage: %lld units of space in use", static_cast<long long>(used)));
        return;
    }
    // Nothing can fail from here on, so the members change together. The recount also raises the
    // room counter, which covers the new capacity and flags.
    m_entries = std::move(entries);
    m_capacity = capacity;
    m_acceptedFlags = accepted;
    RecountUsedSpace();
}
