#include "game/ui/game/GameWindows.h"

#include "game/ui/game/EventNotifyDialog.h"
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

}  // namespace GameWindows
