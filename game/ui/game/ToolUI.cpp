/*
 * Runs the frame around a window that shows an entity or a template: its title, its close button
 * and its movement. OnCreated resolves the user object to a template and gives the border and
 * close button the ids that OnElementEvent tests. A press on the border either starts a drag or
 * arms one, and OnUpdate follows the pointer from there until the button is released. Each move is
 * also reported to EntityWindowHost.
 */
#include "game/ui/game/ToolUI.h"

#include <algorithm>
#include <cstdlib>

#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/presentation/UIComponent.h"
#include "game/tools/Toolbar.h"
#include "game/ui/game/PanelKit.h"
#include "system/Filename.h"
#include "ui/Dialog.h"
#include "ui/DialogInstance.h"
#include "ui/StringTable.h"
#include "ui/TextElements.h"
#include "ui/UIConstants.h"
#include "ui/UserInterface.h"

OBJECT_REGISTER(ToolUI, "UI::DialogController");

UI::String ToolUI::TitleOf(const ComponentDescription& description, const UI::StringTable* frameTexts) {
    if (const ToolbarDescription* toolbar = description.FindDescription<ToolbarDescription>())
        return UI::String(toolbar->stringTable.Get(), toolbar->titleKey);
    // Templates the toolbar never places (a citizen, a stockyard, the camp) are named in the
    // frame's own table by their file name, so no window opens with a blank title bar.
    const System::String name = System::Filename::GetPathFilename(description.GetPath(), true);
    const System::String key("Title" + std::string(name.c_str()));
    // The entry is looked up before it is used, so a missing one falls through to the plain file
    // name. A file named Citizen is sought as "TitleCitizen".
    if (frameTexts && frameTexts->FindText(key.c_str())) return UI::String(frameTexts, key);
    return UI::String(name);
}

void ToolUI::OnCreated() {
    Object::Base* user = GetUserObject();
    // The user object may be the template itself or something that leads to an entity; the direct
    // cast is tried first.
    description = user ? Object::Cast<ComponentDescription>(user) : nullptr;
    if (!description)
        if (ComponentEntity* entity = PanelKit::EntityOf(user)) description = entity->GetTemplate();
    title = PanelKit::FindInWindow<UI::TextElement>(GetWindow(), "labelTitle");
    if (title && description)
        title->SetText(TitleOf(*description, GetWindow()->GetDialog() ? GetWindow()->GetDialog()->GetStringTable() : nullptr));
    if (UI::Element* close = GetWindow()->FindElement("buttonClose")) close->SetElementId(IdClose);
    if (UI::Element* border = GetWindow()->FindElement("borderTitle")) {
        border->SetElementId(IdBorder);
        border->SetFlagsOnOff(UI::FlagReceivesPresses, 0);
        // A window without a title border has nothing to drag it by, so it starts out fixed.
        movable = 1;
    } else {
        movable = 0;
    }
    pressToDrag = 0;
    if (description)
        if (const UIDescription* ui = description->FindDescription<UIDescription>())
            ui->AddTabsToDialog(*GetWindow(), GetUserObject());
}

void ToolUI::StartDrag(int32 x, int32 y) {
    dragging = 1;
    // Keeps the grip point under the pointer: pressed at 110 with the window at 100, the offset is
    // 10, so a pointer at 130 puts the window at 120.
    dragOffsetX = x - GetWindow()->GetUpperLeftX();
    dragOffsetY = y - GetWindow()->GetUpperLeftY();
}

void ToolUI::Arm(int32 x, int32 y) {
    armed = 1;
    pressX = x;
    pressY = y;
}

void ToolUI::OnElementEvent(UI::Element*, int32 type, int32 id, int32 a, int32 b, int32, void*) {
    UI::UserInterface* ui = GetWindow()->GetInterface();
    if (type == 2 && id == IdBorder) {
        // A movable window drags at once. Otherwise the press is merely remembered, and only if
        // pressToDrag allows it.
        if (movable) StartDrag(a, b);
        else if (pressToDrag) Arm(a, b);
    } else if (type == 5) {
        Stop();
    } else if (type >= 8 && type <= 10) {
        if (ui) ui->BringDialogToFront(GetWindow());
    } else if (type == 18 && id == IdClose) {
        EntityWindowHost* host = EntityWindowHost::Get();
        // The window stops hearing events once closed, so the entity window's part of the close
        // (back to the default tool) is done here, first.
        if (host && PanelKit::EntityOf(GetUserObject())) host->SetNoTool();
        if (ui) ui->CloseDialog(GetWindow());
    }
}

void ToolUI::OnUpdate(float) {
    UI::UserInterface* ui = GetWindow()->GetInterface();
    if (!ui) return;
    // Window positions and DragThreshold are in interface units, so the pointer is converted
    // before it is compared with them.
    const int32 mx = ui->ToUnits(ui->GetPointerX());
    const int32 my = ui->ToUnits(ui->GetPointerY());
    const bool held = ui->IsPointerDown();
    if (armed) {
        // More than 5 units on either axis is needed: a move of 5 is still a click, 6 is a drag.
        if (std::abs(mx - pressX) > DragThreshold || std::abs(my - pressY) > DragThreshold) {
            armed = 0;
            movable = 1;
            // Starts from the point of the press, not the present pointer, so the window catches
            // up with the distance already moved.
            StartDrag(pressX, pressY);
        }
        if (!held) armed = 0;
    }
    if (dragging && movable) {
        // The upper left corner never gets a negative coordinate, so the window cannot be dragged
        // off past the top or left edge.
        const int32 x = std::max(0, mx - dragOffsetX);
        const int32 y = std::max(0, my - dragOffsetY);
        GetWindow()->SetUpperLeft(x, y, false);
        if (EntityWindowHost* host = EntityWindowHost::Get()) {
            host->MoveDescriptionDialog(description, x, y);
            if (ComponentEntity* entity = PanelKit::EntityOf(GetUserObject())) host->RememberEntityDialog(entity, x, y);
        }
        // Tested after the move, so the position at release is still applied and passed to the
        // host.
        if (!held) dragging = 0;
    }
}
