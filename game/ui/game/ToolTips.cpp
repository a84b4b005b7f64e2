/*
 * Fills in the texts of two kinds of tooltip window when they are created. One names the key bound
 * to the button it belongs to; the other shows a title and description taken from the element's
 * untyped user data. That pointer is checked against a registry of live records, which the
 * record's constructors and destructor maintain, before it is read.
 */
#include "game/ui/game/ToolTips.h"

#include <set>

#include "game/session/GlobalData.h"
#include "input/Configuration.h"
#include "input/KeyMap.h"
#include "ui/ControlElements.h"
#include "ui/DialogInstance.h"
#include "ui/TextElements.h"

OBJECT_REGISTER(TitleDescRecord, "Object::Base");
OBJECT_REGISTER(HotKeyToolTipUI, "UI::DialogController");
OBJECT_REGISTER(TitleDescToolTipUI, "UI::DialogController");

namespace {
// Records alive now, by address: only these are read through an element's user data.
std::set<const void*>& LiveRecords() {
    // A function-local static is built on first use, so a record created during static
    // initialisation already finds the set ready.
    static std::set<const void*> records;
    return records;
}
}  // namespace

TitleDescRecord::TitleDescRecord() { LiveRecords().insert(this); }

TitleDescRecord::TitleDescRecord(const System::String& title_, const System::String& description_)
    : title(title_), description(description_) {
    // Every constructor must register, or Find would not recognise the record. Copying is deleted,
    // so no copy can slip past this.
    LiveRecords().insert(this);
}

TitleDescRecord::~TitleDescRecord() { LiveRecords().erase(this); }

const TitleDescRecord* TitleDescRecord::Find(const UI::Element* element) {
    const void* data = element ? element->GetUserData() : nullptr;
    // The address is compared without being dereferenced, so a pointer to another type, or to a
    // record already destroyed, is turned down unread.
    if (!data || !LiveRecords().count(data)) return nullptr;
    return static_cast<const TitleDescRecord*>(data);
}

void HotKeyToolTipUI::OnCreated() {
    auto* button = Object::Cast<UI::ButtonElement>(GetUserObject());
    if (!GetWindow()) return;
    // A negative input id means that the button has no hot key.
    if (!button || button->GetHotKeyInput() < 0) {
        // No key to name: its line would show the bare placeholder.
        if (auto* key = GetWindow()->FindElement<UI::TextElement>("textHotKey")) key->Hide();
        return;
    }
    Input::Configuration* input = Input::Configuration::Get();
    GlobalData* global = GlobalData::Get();
    if (!input || !global) return;
    const Input::KeyMap& keys = input->GetKeyMap();
    const int32 id = button->GetHotKeyInput();
    const System::String name =
        global->GetBindingName(keys.GetDeviceForId(id, 0), keys.GetInputForId(id, 0)).ToString();
    // Only parameter 1 is set here; parameter 0 of the tip's text is left as it is.
    if (auto* tip = GetWindow()->FindElement<UI::TextElement>("textToolTip")) tip->SetParameter(1, name);
    if (auto* key = GetWindow()->FindElement<UI::TextElement>("textHotKey")) key->SetParameter(0, name);
}

void TitleDescToolTipUI::OnCreated() {
    if (!GetWindow()) return;
    auto* title = GetWindow()->FindElement<UI::TextElement>("textTitle");
    auto* desc = GetWindow()->FindElement<UI::TextElement>("textDesc");
    // A user object that is not an element becomes null, and Find answers null for that too.
    const TitleDescRecord* record = TitleDescRecord::Find(Object::Cast<UI::Element>(GetUserObject()));
    if (!record) return;
    if (title) title->SetParameter(0, record->title);
    if (desc) desc->SetParameter(0, record->description);
}
