/*
 * Loads and saves the two toolbar resources and looks up the status texts of a template. Each
 * Serialize runs the same statements for reading and writing, and a check stands after the fields
 * it judges, because it can only test what has already been serialized. A failed check reaches the
 * caller through HasFailed at the end. Status lookups go from the free function to the template's
 * ToolbarDescription, then to its key array, and give an empty string wherever a step finds
 * nothing.
 */
#include "game/tools/Toolbar.h"

#include "game/data/ResourceField.h"
#include "game/entity/ComponentDescription.h"
#include "io/Serializer.h"
#include "ui/SpriteSheet.h"
#include "ui/String.h"
#include "ui/StringTable.h"

OBJECT_REGISTER(Toolbar, "Object::External");
OBJECT_REGISTER(ToolbarDescription, "Description");

bool Toolbar::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, ToolbarLimits::BlockVersion);
    stringTable.Serialize(s, "stringTable");
    spriteSheet.Serialize(s, "spriteSheet");
    s.Serialize(toolTipKey, "toolTipKey");
    s.Serialize(spriteName, "spriteName");
    s.Serialize(entryType, "entryType");
    // The field is unsigned, so one comparison covers the whole range: 10 passes and 11 fails.
    DataField::Check(s, entryType < ToolbarLimits::EntryTypeCount, "entryType", "must be 0 to 10");
    parent.Serialize(s, "parent");
    description.Serialize(s, "description");
    s.Serialize(hotKeyInput, "hotKeyInput");
    s.Serialize(shown, "shown");
    s.Serialize(autoHotKey, "autoHotKey");
    s.Serialize(bookmarkSlot, "bookmarkSlot");
    // A store-bookmark entry writes the slot it names: only the five slots exist.
    DataField::Check(s, entryType != ToolbarLimits::StoreBookmark || (bookmarkSlot >= 0 && bookmarkSlot <= 4),
                     "bookmarkSlot", "a store-bookmark entry needs a slot from 0 to 4");
    s.Serialize(order, "order");
    const bool needsDescription = entryType == ToolbarLimits::ToolButton ||
                                  entryType == ToolbarLimits::DescriptionWindow || entryType == ToolbarLimits::Show;
    DataField::Check(s, !needsDescription || description.Get() != nullptr, "description",
                     "tool, window and show entries name the template they act on");
    // This catches an entry that names itself; a longer cycle of parents is left to the bound in
    // GetDepth.
    DataField::Check(s, parent.Get() != this, "parent", "an entry cannot be its own parent");
    return !s.HasFailed();
}

// Follows the parents upward and counts them: an entry without a parent has depth 0, one directly
// below it depth 1. If A and B are each other's parent, A counts B and stops on meeting itself,
// giving 1. A cycle further up that leaves this entry out runs to the limit of 16.
int32 Toolbar::GetDepth() const {
    // Bounded: a cycle of parents in the data must not hang the bar.
    constexpr int32 MaxDepth = 16;
    int32 depth = 0;
    for (const Toolbar* p = parent.Get(); p && depth < MaxDepth; p = p->parent.Get()) {
        if (p == this) break;
        ++depth;
    }
    return depth;
}

bool ToolbarDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, ToolbarLimits::BlockVersion);
    spriteSheet.Serialize(s, "spriteSheet");
    s.Serialize(spriteName, "spriteName");
    stringTable.Serialize(s, "stringTable");
    s.Serialize(titleKey, "titleKey");
    s.Serialize(nameKey, "nameKey");
    s.Serialize(toolTipKey, "toolTipKey");
    int32 count = statusTexts.GetCount();
    if (!s.BeginArray(count, "statusTexts", 1)) return false;
    // The dependency pass leaves the array as it is, so the loop below is bounded by the array's
    // own size as well as by count.
    if (s.IsReading() && !s.IsDependencyPass()) {
        DataField::Check(s, count <= ToolbarLimits::MaxStatusTexts, "statusTexts", "too many status texts");
        // With 65 texts the array is emptied, so a bad count never sizes it.
        if (count > ToolbarLimits::MaxStatusTexts) count = 0;
        statusTexts.SetCount(count);
    }
    for (int32 i = 0; i < count && i < statusTexts.GetCount(); ++i) s.Serialize(statusTexts[i]);
    s.EndArray();
    s.Serialize(reserved, "reserved");
    s.Serialize(maxCount, "maxCount");
    return !s.HasFailed();
}

System::String ToolbarDescription::GetStatusKey(int32 status) const {
    if (status < 0 || status >= statusTexts.GetCount()) return System::String();
    return statusTexts[status];
}

System::String ToolbarDescription::GetStatusText(int32 status) const {
    const System::String key = GetStatusKey(status);
    if (key.IsEmpty()) return key;
    UI::String text(stringTable.Get(), key);
    // The name comes from the same string table as the status text.
    text.SetParameter(0, UI::String(stringTable.Get(), nameKey).ToString());
    return text.ToString();
}

System::String GetToolStatusKey(const ComponentDescription* templ, int32 status) {
    const ToolbarDescription* toolbar = templ ? templ->FindDescription<ToolbarDescription>() : nullptr;
    return toolbar ? toolbar->GetStatusKey(status) : System::String();
}
