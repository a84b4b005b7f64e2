#pragma once
// What one kind of goods is worth to a merchant: its icon and trade name, its base price, and how
// much of it a merchant brings. An item kind is tradeable when its template carries one.
#include "game/economy/TradeLimits.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/Description.h"
#include "object/ExternalPtr.h"
#include "system/String.h"

namespace UI { class SpriteSheet; class StringTable; }

class ValueDescription : public Description {
    OBJECT_RESOURCE_TYPE(ValueDescription)

    int32 GetFileVersion() const override { return TradeLimits::ValueFileVersion; }
    bool Serialize(IO::Stream& stream) override;
    // Data only: makes no component.
    Object::Type GetComponentType() const override { return Object::Type(); }

    Object::ExternalPtr<UI::SpriteSheet> iconSheet;
    System::String iconName;
    Object::ExternalPtr<UI::StringTable> textTable;
    System::String nameKey;
    int32 value = 0;
    int32 quantity = TradeLimits::DefaultQuantity;
    int32 minimumQuantity = 0;
};

// The value of an item kind; null for goods no merchant deals in.
inline const ValueDescription* GetValue(const ComponentDescription* itemType) {
    return itemType ? itemType->FindDescription<ValueDescription>() : nullptr;
}
