#pragma once
// The toolbar is data: one Toolbar resource per button, and a ToolbarDescription in every template
// the player can pick, with its name, icon, tooltip, status texts and the most that may exist.
#include "collection/Array.h"
#include "game/entity/Description.h"
#include "object/ExternalPtr.h"
#include "system/String.h"

namespace UI { class SpriteSheet; class StringTable; }
class ComponentDescription;

namespace ToolbarLimits {
constexpr int32 FileVersion = 4;
constexpr int32 BlockVersion = 0;
// What a button does.
constexpr uint32 SubBar = 0;
constexpr uint32 ToolButton = 1;
constexpr uint32 DescriptionWindow = 2;
constexpr uint32 Menu = 3;
constexpr uint32 Show = 4;
constexpr uint32 StoreBookmark = 5;
constexpr uint32 Slower = 6;
constexpr uint32 Pause = 7;
constexpr uint32 Resume = 8;
constexpr uint32 Faster = 9;
constexpr uint32 SpeedLabel = 10;
constexpr uint32 EntryTypeCount = 11;
// The "Cancel" input, the hot key of an entry that names none.
constexpr uint32 DefaultHotKey = 8;
constexpr int32 MaxStatusTexts = 64;
}  // namespace ToolbarLimits

class Toolbar : public Object::External {
    OBJECT_RESOURCE_TYPE(Toolbar)

    int32 GetFileVersion() const override { return ToolbarLimits::FileVersion; }
    bool Serialize(IO::Stream& stream) override;

    // The number of sub-bar entries above this one; a cycle of parents counts as deep as the
    // walk goes before it repeats.
    int32 GetDepth() const;

    Object::ExternalPtr<UI::StringTable> stringTable;
    Object::ExternalPtr<UI::SpriteSheet> spriteSheet;
    System::String toolTipKey;
    System::String spriteName;
    uint32 hotKeyInput = ToolbarLimits::DefaultHotKey;
    bool autoHotKey = true;
    bool shown = true;
    uint32 entryType = ToolbarLimits::SubBar;
    int32 bookmarkSlot = -1;
    int32 order = 0;
    Object::ExternalPtr<ComponentDescription> description;
    Object::ExternalPtr<Toolbar> parent;
};

class ToolbarDescription : public Description {
    OBJECT_RESOURCE_TYPE(ToolbarDescription)

    int32 GetFileVersion() const override { return ToolbarLimits::FileVersion; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override { return Object::Type(); }

    // The status text's key for a status; empty for a status without one.
    System::String GetStatusKey(int32 status) const;
    // The status text with the name as its parameter 0; empty for a status without one.
    System::String GetStatusText(int32 status) const;

    Object::ExternalPtr<UI::SpriteSheet> spriteSheet;
    System::String spriteName;
    Object::ExternalPtr<UI::StringTable> stringTable;
    System::String titleKey;
    System::String nameKey;
    System::String toolTipKey;
    Collection::Array<System::String> statusTexts;
    int32 maxCount = -1;   // negative: no limit
    int32 reserved = 0;
};

// The key of the template's status text for a status, or empty.
System::String GetToolStatusKey(const ComponentDescription* templ, int32 status);
