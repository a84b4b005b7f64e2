/*
 * Reads and checks the selection data of an entity template and answers which category a template
 * falls in.
 */
#include "game/data/SelectDescription.h"

#include "game/data/ResourceField.h"
#include "game/entity/ComponentDescription.h"
#include "io/Serializer.h"
#include "ui/SpriteSheet.h"
#include "ui/StringTable.h"

OBJECT_REGISTER(SelectDescription, "Description");

bool SelectDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, SelectLimits::BlockVersion);
    iconSheet.Serialize(s, "iconSheet");
    s.Serialize(iconName, "iconName");
    textTable.Serialize(s, "textTable");
    s.Serialize(nameKey, "nameKey");
    s.Serialize(category, "category");
    // The range test leans on Crop (0) and PastureAnimal (2) being the ends of an unbroken run.
    DataField::Check(s, category >= SelectLimits::Crop && category <= SelectLimits::PastureAnimal, "category",
                     "must be 0 (crop), 1 (orchard tree) or 2 (pasture animal)");
    return !s.HasFailed();
}

// A null template and one without a selection both give -1, which equals none of the list
// categories.
int32 GetSelectCategory(const ComponentDescription* templ) {
    const SelectDescription* select = templ ? templ->FindDescription<SelectDescription>() : nullptr;
    return select ? select->category : SelectLimits::NotSelectable;
}
