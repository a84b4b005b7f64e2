#pragma once
// What a kind of goods is: its category flags, the storage space one unit takes, and whether
// citizens prefer it when a store holds several goods for the same need. Found in the goods'
// template; it makes no component.
#include "game/entity/ComponentDescription.h"
#include "game/entity/Description.h"

namespace GoodsFlags {
constexpr int32 Food = 0x20;
constexpr int32 Fuel = 0x40;
constexpr int32 FireWood = 0x80;
constexpr int32 Coal = 0x100;
constexpr int32 Tools = 0x200;
constexpr int32 Wood = 0x400;
constexpr int32 Stone = 0x800;
constexpr int32 Iron = 0x1000;
constexpr int32 Herbs = 0x2000;
constexpr int32 Clothes = 0x4000;
constexpr int32 Alcohol = 0x20000;
}  // namespace GoodsFlags

class RawMaterialDescription : public Description {
    OBJECT_RESOURCE_TYPE(RawMaterialDescription)

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override { return Object::Type(); }

    int32 flags = 0;
    int32 spacePerUnit = 1;
    bool preferred = false;
};

// The goods description of an item type; null for a template that is not goods.
inline const RawMaterialDescription* GetGoods(const ComponentDescription* itemType) {
    return itemType ? itemType->FindDescription<RawMaterialDescription>() : nullptr;
}
inline int32 GetGoodsFlags(const ComponentDescription* itemType) {
    const RawMaterialDescription* d = GetGoods(itemType);
    return d ? d->flags : 0;
}
