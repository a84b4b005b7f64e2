#include "game/ui/game/GameWindows.h"

#include <algorithm>

#include "game/tools/ToolbarDialog.h"
#include "game/ui/game/EventNotifyDialog.h"
#include "game/ui/game/StatusBarUI.h"
#include "ui/DialogInstance.h"
#include "ui/Element.h"
#include "ui/UIConstants.h"
#include "object/ExternalFactory.h"
#include "ui/Dialog.h"
#include "ui/UserInterface.h"

namespace {
// Quietly: a world without the interface's content (the session tests' own) has none of these.
const UI::Dialog* Resource(const char* path) {
    auto* factory = Object::ExternalFactory::_singleton;
    return factory ? Object::Cast<UI::Dialog>(factory->FindOrLoadQuietly(System::String(path))) : nullptr;
}
}  // namespace

namespace GameWindows {

void OpenAtStart(UI::UserInterface& ui, UI::DialogInstance* toolbar) {
    if (const UI::Dialog* ribbon = Resource("Dialog/EventNotify.rsc")) ui.AddDialog(new EventNotifyDialog(&ui, ribbon, toolbar));
    if (const UI::Dialog* bar = Resource("Dialog/StatusBar.rsc")) ui.AddDialog(new UI::DialogInstance(&ui, bar));
    if (const UI::Dialog* map = Resource("Dialog/Minimap.rsc")) ui.AddDialog(new UI::DialogInstance(&ui, map));
}

void FreeRows(const UI::UserInterface& ui, int32& top, int32& bottom) {
    const int32 height = ui.GetScreenUnitsHeight();
    top = 0;
    bottom = height;
    for (UI::DialogInstance* d = ui.GetFirstDialog(); d; d = ui.GetNextDialog(d)) {
        const UI::Element* root = d->GetRoot();
        if (!root || (root->GetFlags() & UI::FlagHidden)) continue;
        const UI::Rect r = root->GetRect();
        if (d->GetController(StatusBarUI::GetStaticType())) top = std::max(top, r.y + r.height);
        // Sub-bars open above the root bar: only the bar along the screen's foot counts.
        else if (Object::Cast<ToolbarDialog>(d) && r.y + r.height >= height - 2) bottom = std::min(bottom, r.y);
    }
    if (bottom < top) bottom = top;
}

int32 FreeRowsY(const UI::UserInterface& ui, int32 y, int32 height) {
    int32 top = 0, bottom = 0;
    FreeRows(ui, top, bottom);
    const int32 placed = std::max(top, std::min(y, bottom - height));
    // Never off the screen's foot: a window taller than all below the status bar covers it.
    return std::max(0, std::min(placed, ui.GetScreenUnitsHeight() - height));
}

void KeepInFreeRows(UI::DialogInstance& window) {
    UI::UserInterface* ui = window.GetInterface();
    UI::Element* root = window.GetRoot();
    if (!ui || !root) return;
    int32 w = 0, h = 0;
    root->GetPaddedSize(w, h);
    const int32 y = window.GetUpperLeftY();
    const int32 placed = FreeRowsY(*ui, y, h);
    if (placed != y) window.SetUpperLeft(window.GetUpperLeftX(), placed, false);
}

}  // namespace GameWindows
