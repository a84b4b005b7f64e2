/*
 * Reads and writes the properties of a kind of goods in one fixed sequence for both directions,
 * and names the pile component as the one they describe. Yields, unit space and crop spacing are
 * checked as they pass; the other fields go through without a range check here.
 */
#include "game/economy/RawMaterialDescription.h"

#include "game/data/ResourceField.h"
#include "game/economy/RawMaterialComponent.h"
#include "io/Serializer.h"
#include "ui/SpriteSheet.h"
#include "ui/StringTable.h"

OBJECT_REGISTER(RawMaterialDescription, "Description");

Object::Type RawMaterialDescription::GetComponentType() const { return RawMaterialComponent::GetStaticType(); }

bool RawMaterialDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, EconomyLimits::DescriptionBlockVersion);
    iconSheet.Serialize(s, "iconSheet");
    textTable.Serialize(s, "textTable");
    s.Serialize(key, "key");
    s.Serialize(secondKey, "secondKey");
    // Zero is accepted for both yields; a new pile of such goods starts out empty.
    s.Serialize(basicYield, "basicYield");
    DataField::Check(s, basicYield >= 0, "basicYield", "must not be negative");
    s.Serialize(educatedYield, "educatedYield");
    DataField::Check(s, educatedYield >= 0, "educatedYield", "must not be negative");
    // Space 0 would let a storage take goods without end.
    s.Serialize(spacePerUnit, "spacePerUnit");
    DataField::Check(s, spacePerUnit >= 1, "spacePerUnit", "must be at least 1");
    // Counts tiles per bearing tile: 1 means every tile bears, 3 means one in three.
    s.Serialize(cropSpacing, "cropSpacing");
    DataField::Check(s, cropSpacing >= 1, "cropSpacing", "must be at least 1");
    s.Serialize(flags, "flags");
    s.Serialize(carriedScale, "carriedScale");
    s.Serialize(toolDurability, "toolDurability");
    s.Serialize(preferred, "preferred");
    return !s.HasFailed();
}
