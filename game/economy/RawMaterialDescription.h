#pragma once
// What a kind of goods is. A kind of goods (an "item kind") is an entity template holding one of
// these; storage, carrying, trade and tallies compare kinds by the template pointer. The same
// template makes the pile that lies on the ground (RawMaterialComponent).
#include "game/economy/EconomyLimits.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/Description.h"
#include "object/ExternalPtr.h"
#include "system/String.h"

namespace UI { class SpriteSheet; class StringTable; }

class RawMaterialDescription : public Description {
    OBJECT_RESOURCE_TYPE(RawMaterialDescription)

    int32 GetFileVersion() const override { return EconomyLimits::RawMaterialFileVersion; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    Object::ExternalPtr<UI::SpriteSheet> iconSheet;
    Object::ExternalPtr<UI::StringTable> textTable;
    // Icon sprite and name key at once.
    System::String key;
    // Sprite shown where a recipe list shows the goods.
    System::String secondKey;
    // A new pile's quantity, and one production step's yield by an unschooled worker.
    int32 basicYield = 1;
    int32 educatedYield = 1;
    int32 spacePerUnit = 1;
    // One crop-field tile in this many bears the product; at least 1.
    int32 cropSpacing = 1;
    uint32 flags = 0;
    float carriedScale = EconomyLimits::DefaultCarriedScale;
    // What a citizen taking it as its tool receives.
    int32 toolDurability = 0;
    // Taken before other goods matching a household's need.
    bool preferred = false;
};

// The goods description of an item kind; null for a template that is not goods.
inline const RawMaterialDescription* GetGoods(const ComponentDescription* itemType) {
    return itemType ? itemType->FindDescription<RawMaterialDescription>() : nullptr;
}
inline uint32 GetGoodsFlags(const ComponentDescription* itemType) {
    const RawMaterialDescription* d = GetGoods(itemType);
    return d ? d->flags : 0;
}
// Space of one unit; 0 for a template that is not goods, so a stray entry takes no room.
inline int32 GetSpacePerUnit(const ComponentDescription* itemType) {
    const RawMaterialDescription* d = GetGoods(itemType);
    return d ? d->spacePerUnit : 0;
}
