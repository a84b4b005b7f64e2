/*
 * Reads or writes one kind of goods' trade data as a single versioned block, field by field in a
 * fixed order; the result tells whether the serializer met a failure on the way.
 */
#include "game/economy/ValueDescription.h"

#include "game/data/ResourceField.h"
#include "io/Serializer.h"
#include "ui/SpriteSheet.h"
#include "ui/StringTable.h"

OBJECT_REGISTER(ValueDescription, "Description");

bool ValueDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, TradeLimits::ValueBlockVersion);
    iconSheet.Serialize(s, "iconSheet");
    s.Serialize(iconName, "iconName");
    textTable.Serialize(s, "textTable");
    s.Serialize(nameKey, "nameKey");
    s.Serialize(value, "value");
    // Zero passes, here and for minimumQuantity, whose default it is.
    DataField::Check(s, value >= 0, "value", "must not be negative");
    s.Serialize(quantity, "quantity");
    s.Serialize(minimumQuantity, "minimumQuantity");
    DataField::Check(s, minimumQuantity >= 0, "minimumQuantity", "must not be negative");
    return !s.HasFailed();
}
