#pragma once
// Goods held by a building (a yard, a market, a house): entries in the order they arrived and a
// capacity in space units.
#include <vector>

#include "game/entity/Component.h"
#include "game/entity/ComponentDescription.h"

class StorageDescription : public Description {
    OBJECT_RESOURCE_TYPE(StorageDescription)

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    int32 capacity = 0;
    int32 acceptedFlags = 0;
};

struct StorageEntry {
    const ComponentDescription* itemType = nullptr;
    int32 count = 0;
    int32 reserved = 0;
    int32 Available() const { return count - reserved; }
};

class StorageComponent : public Component {
    OBJECT_TYPE(StorageComponent)

    StorageComponent() { SetFlags(0x80, 0); }
    void OnCreate() override;
    void Persist(IO::Stream& stream) override;

    // True when the storage takes the goods' category and has room for n more units.
    bool CanStore(const ComponentDescription* itemType, int32 n) const;
    void Add(const ComponentDescription* itemType, int32 n);
    // An entry whose count reaches exactly 0 goes; later entries move down.
    void Remove(const ComponentDescription* itemType, int32 n);
    int32 GetUsedSpace() const;
    // count - reserved of the goods, 0 when none is held.
    int32 GetAvailable(const ComponentDescription* itemType) const;

    std::vector<StorageEntry> entries;
    int32 capacity = 0;
    int32 acceptedFlags = 0;
};
