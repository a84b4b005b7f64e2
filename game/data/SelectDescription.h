#pragma once
// Marks an entity template as something the player picks from a list: the crop of a field, the
// tree of an orchard, the animal of a pasture. It gives the lists an icon, a name and the category
// they filter by; merchants who deal in a category offer its templates.
#include "game/entity/Description.h"
#include "object/ExternalPtr.h"
#include "system/String.h"

namespace UI { class SpriteSheet; class StringTable; }
class ComponentDescription;

namespace SelectLimits {
constexpr int32 FileVersion = 1;
constexpr int32 BlockVersion = 0;
// The categories the lists know.
constexpr int32 Crop = 0;
constexpr int32 OrchardTree = 1;
constexpr int32 PastureAnimal = 2;
// What a template without a selection answers.
constexpr int32 NotSelectable = -1;
}  // namespace SelectLimits

class SelectDescription : public Description {
    OBJECT_RESOURCE_TYPE(SelectDescription)

    int32 GetFileVersion() const override { return SelectLimits::FileVersion; }
    bool Serialize(IO::Stream& stream) override;
    // Data only: makes no component.
    Object::Type GetComponentType() const override { return Object::Type(); }

    Object::ExternalPtr<UI::SpriteSheet> iconSheet;
    System::String iconName;
    Object::ExternalPtr<UI::StringTable> textTable;
    System::String nameKey;
    int32 category = SelectLimits::Crop;
};

// The template's selection category; NotSelectable without a selection.
int32 GetSelectCategory(const ComponentDescription* templ);
