#include "game/tutorial/TutorialImages.h"

#include "game/session/GlobalData.h"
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
constexpr int32 BlockVersion = 0;
TutorialToolbarInfo* g_toolbar = nullptr;

UI::Element* WithKeyName(UI::Element* created, int32 input) {
    if (!created) return nullptr;
    if (auto* text = created->FindElementType<UI::TextElement>())
        text->SetText(UI::String(TutorialImageInputKey::KeyName(input)));
    return created;
}
}  // namespace

void SetTutorialToolbarInfo(TutorialToolbarInfo* info) { g_toolbar = info; }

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
    if (!TutorialImage::Serialize(stream)) return false;
    s.Serialize(input, "input");
    return !s.HasFailed();
}

System::String TutorialImageInputKey::KeyName(int32 input) {
    Input::Configuration* config = Input::Configuration::Get();
    GlobalData* global = GlobalData::Get();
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

UI::Element* TutorialImageHotKey::CreateElement(UI::DialogInstance* window) const {
    ToolbarRef entry = toolbarEntry;
    Object::External* found = entry.Get();
    // The button's real key: data that leaves the entry's own key at its default would otherwise
    // show the Cancel key for a button the toolbar gave a key of its own.
    const int32 input = found && g_toolbar ? g_toolbar->GetHotKeyInput(found) : -1;
    return WithKeyName(TutorialImage::CreateElement(window), input);
}

bool TutorialImageToolbarIcon::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, BlockVersion);
    if (!TutorialImage::Serialize(stream)) return false;
    toolbarEntry.Serialize(s, "toolbarEntry");
    return !s.HasFailed();
}

UI::Element* TutorialImageToolbarIcon::CreateElement(UI::DialogInstance* window) const {
    UI::Element* created = TutorialImage::CreateElement(window);
    auto* image = created ? created->FindElementType<UI::ImageElement>() : nullptr;
    ToolbarRef entry = toolbarEntry;
    Object::External* found = entry.Get();
    Object::External* sheet = nullptr;
    System::String sprite;
    if (image && found && g_toolbar && g_toolbar->GetIcon(found, sheet, sprite))
        image->SetSprite(UI::Sprite(Object::Cast<UI::SpriteSheet>(sheet), sprite.str()));
    return created;
}
