/*
 * Makes the pictures of a tutorial step and reads and writes their fields. The base class creates
 * an element from its description; the subclasses call it first and then change one text or image
 * element inside the result. Key pictures turn an input id into a key name, and the hot key
 * picture first works out that id from its toolbar entry. A lookup that finds nothing gives -1 or
 * an invalid sprite rather than an error, so the element is still returned.
 */
#include "game/tutorial/TutorialImages.h"

#include "game/entity/ComponentDescription.h"
#include "game/session/GlobalData.h"
#include "game/tools/Toolbar.h"
#include "game/tools/ToolbarDialog.h"
#include "input/Configuration.h"
#include "input/KeyMap.h"
#include "io/Serializer.h"
#include "ui/ControlElements.h"
#include "ui/Dialog.h"
#include "ui/ElementDescription.h"
#include "ui/Sprite.h"
#include "ui/SpriteSheet.h"
#include "ui/String.h"
#include "ui/TextElements.h"

OBJECT_REGISTER(TutorialImage, "Object::External");
OBJECT_REGISTER(TutorialImageInputKey, "TutorialImage");
OBJECT_REGISTER(TutorialImageHotKey, "TutorialImage");
OBJECT_REGISTER(TutorialImageToolbarIcon, "TutorialImage");

namespace {
// Shared by the blocks of all four classes, base and derived, so a new value changes the version
// each of them writes.
constexpr int32 BlockVersion = 0;

UI::Element* WithKeyName(UI::Element* created, int32 input) {
    if (!created) return nullptr;
    // An element with no text element inside is returned as it was made.
    if (auto* text = created->FindElementType<UI::TextElement>())
        text->SetText(UI::String(TutorialImageInputKey::KeyName(input)));
    return created;
}
}  // namespace

bool TutorialImage::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, BlockVersion);
    s.Serialize(column, "column");
    s.Serialize(row, "row");
    element.Serialize(s, "element");
    return !s.HasFailed();
}

UI::Element* TutorialImage::CreateElement(UI::DialogInstance* window) const {
    return UI::Dialog::CreateElement(window, element);
}

bool TutorialImageInputKey::Serialize(IO::Stream& stream) {
    // One outer block around the base's part and ours, so resource text checks the fields as one.
    IO::Serializer s(stream, BlockVersion);
    // The base opens its own block on the same stream inside this one, so column, row and element
    // come before input. Reading and writing both rely on that order.
    if (!TutorialImage::Serialize(stream)) return false;
    s.Serialize(input, "input");
    return !s.HasFailed();
}

System::String TutorialImageInputKey::KeyName(int32 input) {
    Input::Configuration* config = Input::Configuration::Get();
    GlobalData* global = GlobalData::Get();
    // A negative input, such as the -1 from HotKeyOf, skips the key map: device and code both
    // become -1.
    const int32 device = config && input >= 0 ? config->GetKeyMap().GetDeviceForId(input, 0) : -1;
    const int32 code = config && input >= 0 ? config->GetKeyMap().GetInputForId(input, 0) : -1;
    // A negative device names the key table's "Unbound" entry.
    return global ? global->GetBindingName(device, code).ToString() : System::String("Unbound");
}

UI::Element* TutorialImageInputKey::CreateElement(UI::DialogInstance* window) const {
    return WithKeyName(TutorialImage::CreateElement(window), input);
}

bool TutorialImageHotKey::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, BlockVersion);
    if (!TutorialImage::Serialize(stream)) return false;
    toolbarEntry.Serialize(s, "toolbarEntry");
    return !s.HasFailed();
}

int32 TutorialImageHotKey::HotKeyOf(const Object::External* found) {
    const auto* entry = Object::Cast<Toolbar>(found);
    if (!entry) return -1;
    if (!entry->autoHotKey) return static_cast<int32>(entry->hotKeyInput);
    // The key the toolbar hands out, not the entry's stored one (the Cancel key by default).
    const std::vector<const Toolbar*> level = ToolbarDialog::CollectEntries(entry->parent.Get());
    // An empty level gives depth 0, because front() must not be called on an empty vector.
    const std::vector<int32> keys = ToolbarDialog::AssignHotKeys(level, level.empty() ? 0 : level.front()->GetDepth());
    // Keys pair with entries by position: if the entry is level[2], its key is keys[2]. Both sizes
    // bound the loop, so a shorter key list ends in -1.
    for (size_t i = 0; i < level.size() && i < keys.size(); ++i)
        if (level[i] == entry) return keys[i];
    return -1;
}

UI::Element* TutorialImageHotKey::CreateElement(UI::DialogInstance* window) const {
    ToolbarRef entry = toolbarEntry;
    return WithKeyName(TutorialImage::CreateElement(window), HotKeyOf(entry.Get()));
}

bool TutorialImageToolbarIcon::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, BlockVersion);
    if (!TutorialImage::Serialize(stream)) return false;
    toolbarEntry.Serialize(s, "toolbarEntry");
    return !s.HasFailed();
}

UI::Sprite TutorialImageToolbarIcon::IconOf(const Object::External* found) {
    const auto* entry = Object::Cast<Toolbar>(found);
    if (!entry) return UI::Sprite();
    // A tool's button shows the tool's own icon.
    const ComponentDescription* templ = entry->description.Get();
    // An entry without a template, or whose template has no toolbar description, falls through to
    // its own sprite.
    if (const auto* tool = templ ? templ->FindDescription<ToolbarDescription>() : nullptr)
        return UI::Sprite(tool->spriteSheet.Get(), tool->spriteName.str());
    return UI::Sprite(entry->spriteSheet.Get(), entry->spriteName.str());
}

UI::Element* TutorialImageToolbarIcon::CreateElement(UI::DialogInstance* window) const {
    UI::Element* created = TutorialImage::CreateElement(window);
    auto* image = created ? created->FindElementType<UI::ImageElement>() : nullptr;
    ToolbarRef entry = toolbarEntry;
    const UI::Sprite icon = IconOf(entry.Get());
    // Without a valid icon the image keeps the sprite its description gave it.
    if (image && icon.IsValid()) image->SetSprite(icon);
    return created;
}
