#pragma once
// The goods one entity holds: a yard or warehouse, a house's pantry, a workshop's inputs and
// outputs, a site's delivered materials, a trading post's goods, what a citizen carries.
//
// Entries {item kind, count, reserved} keep the order in which the kinds first arrived, one per
// kind. Reserved units are promised to a carrier on its way; they still take space. Capacity is
// in space units and Add does not check it: callers ask CanStore first. Remove never takes a
// count below zero: it takes what is there and says how much that was.
#include <vector>

#include "game/economy/EconomyLimits.h"
#include "game/entity/Component.h"
#include "game/entity/ComponentDescription.h"

class StorageDescription : public Description {
    OBJECT_RESOURCE_TYPE(StorageDescription)

    int32 GetFileVersion() const override { return EconomyLimits::StorageFileVersion; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    struct InitialGoods {
        int32 amount = 0;
        Object::ExternalPtr<ComponentDescription> itemType;
    };

    uint32 acceptedFlags = 0;
    // Capacity is per footprint cell.
    bool scaleByFootprint = false;
    // Configured and filled with the initial goods when the entity joins the world; otherwise the
    // storage waits for construction to configure it.
    bool fillOnAdd = false;
    int32 capacity = 0;
    std::vector<InitialGoods> initialGoods;
};

class RawMaterialDescription;

struct StorageEntry {
    const ComponentDescription* itemType = nullptr;
    int32 count = 0;
    int32 reserved = 0;
    int32 Available() const { return count - reserved; }
};

class StorageComponent : public Component {
    OBJECT_TYPE(StorageComponent)

    StorageComponent();
    ~StorageComponent() override;

    void Persist(IO::Stream& stream) override;
    void OnAddToWorld() override;

    // Capacity from the description (times the footprint's cells when it scales), accepted flags
    // from it, no goods.
    void Configure(const StorageDescription& description);
    // The kind's category flags meet the accepted flags.
    bool AcceptsCategory(const ComponentDescription* itemType) const;
    // Accepted and n more units fit (a full fit counts). False for n below 0.
    bool CanStore(const ComponentDescription* itemType, int32 n) const;
    // The same for goods whose description the caller already holds (null stores nothing).
    bool CanStoreGoods(const RawMaterialDescription* goods, int32 n) const;
    // Space of every unit held, reserved ones included.
    int32 GetUsedSpace() const { return m_usedSpace; }
    int32 GetFreeSpace() const { return m_capacity - GetUsedSpace(); }
    int32 GetAvailable(const ComponentDescription* itemType) const;
    int32 GetCount(const ComponentDescription* itemType) const;
    int32 GetReserved(const ComponentDescription* itemType) const;
    // Index of the kind's entry, -1 without one.
    int32 FindEntry(const ComponentDescription* itemType) const;

    // n below 1 adds nothing.
    void Add(const ComponentDescription* itemType, int32 n);
    // Takes up to n units and returns how many it took (0 without an entry or for n below 1).
    // An entry emptied goes, and later entries move down. Reserved is left alone: the carrier
    // that reserved unreserves what it took.
    int32 Remove(const ComponentDescription* itemType, int32 n);
    // Promises n units to a carrier; nothing without an entry or for n below 1.
    void Reserve(const ComponentDescription* itemType, int32 n);
    // Lowers reserved by n, never below 0.
    void Unreserve(const ComponentDescription* itemType, int32 n);
    void Clear() {
        m_entries.clear();
        m_usedSpace = 0;
        NoteGoods();
        ++s_roomChanges;
    }
    void Reset(uint32 acceptedFlags, int32 capacity);
    bool IsEmpty() const { return GetUsedSpace() == 0; }

    int32 GetCapacity() const { return m_capacity; }
    void SetCapacity(int32 capacity) {
        m_capacity = capacity;
        ++s_roomChanges;
    }
    uint32 GetAcceptedFlags() const { return m_acceptedFlags; }
    void SetAcceptedFlags(uint32 flags) {
        m_acceptedFlags = flags;
        ++s_roomChanges;
    }
    // Counts every change of any storage's room or accepted goods (and every storage made or
    // gone): an answer about room worked out at one count holds while it stays the same.
    static uint64 GetRoomChanges() { return s_roomChanges; }
    // A stamp no other storage or state of this one shares, renewed at every change of the
    // entries (counts, reservations, kinds): a sum over them worked out at one stamp holds while
    // it stays the same.
    uint64 GetGoodsStamp() const { return m_goodsStamp; }
    // Bit n: some entry holds goods for household need n (GetNeedFlag) that are not promised.
    uint32 GetNeedMask() const { return m_needMask; }
    // A storage the town lists for its searches counts each change of its need mask in the
    // figure below, so that an index of which listed storage holds what knows when to look again.
    void SetTownListed(bool listed) { m_townListed = listed; }
    bool IsTownListed() const { return m_townListed; }
    static uint64 GetListedNeedChanges() { return s_listedNeedChanges; }
    // The storages behind the latest of those changes, change n at n - 1 - GetNeedLogStart()
    // (the oldest are dropped as the log grows). An entry may name a storage since gone: a
    // reader asks only storages it still lists for their mask as it is now.
    static uint64 GetNeedLogStart() { return s_needLogStart; }
    static const std::vector<const StorageComponent*>& GetNeedLog() { return s_needLog; }

    const std::vector<StorageEntry>& GetEntries() const { return m_entries; }
    int32 GetEntryCount() const { return static_cast<int32>(m_entries.size()); }
    const StorageEntry& GetEntry(int32 index) const { return m_entries[static_cast<size_t>(index)]; }

private:
    // Sums the space of the entries again; after every change of them.
    void RecountUsedSpace();
    // After every change of the entries: a new goods stamp and the need mask again.
    void NoteGoods();

    std::vector<StorageEntry> m_entries;
    // Kept with the entries: the town asks every storage for its room many times a step.
    int32 m_usedSpace = 0;
    int32 m_capacity = 0;
    uint32 m_acceptedFlags = 0;
    uint64 m_goodsStamp = 0;
    uint32 m_needMask = 0;
    bool m_townListed = false;
    inline static uint64 s_roomChanges = 0;
    inline static uint64 s_goodsStamps = 0;
    inline static uint64 s_listedNeedChanges = 0;
    inline static uint64 s_needLogStart = 0;
    inline static std::vector<const StorageComponent*> s_needLog;
};
