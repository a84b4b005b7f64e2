/*
 * Builds one level of the toolbar as a dialog and connects it to the player. Build collects the
 * level's entries, gives them keys and creates the buttons; entries, keys and buttons share one
 * index, which is also a clickable button's element id, so a click leads straight back to its
 * entry. Clicking a sub-bar entry creates a second ToolbarDialog with this one as parent. Speed,
 * pause and the current tool belong to the Player, and OnUpdateLayout reads them back to set the
 * buttons, so changes made elsewhere show up too.
 */
#include "game/tools/ToolbarDialog.h"

#include <algorithm>

#include "game/entity/ComponentDescription.h"
#include "game/session/GameLoop.h"
#include "game/session/GlobalData.h"
#include "game/session/Player.h"
#include "game/session/PlayerLimits.h"
#include "game/tools/Toolbar.h"
#include "game/town/TownRegistry.h"
#include "object/ExternalFactory.h"
#include "system/Filename.h"
#include "ui/ContainerElements.h"
#include "ui/ControlElements.h"
#include "ui/Dialog.h"
#include "ui/Element.h"
#include "ui/RadioElement.h"
#include "ui/Sprite.h"
#include "ui/String.h"
#include "ui/TextElements.h"
#include "ui/UIConstants.h"
#include "ui/UserInterface.h"

OBJECT_REGISTER(ToolbarDialog, "UI::DialogInstance");

namespace {

// Element templates of the dialog resource.
constexpr int32 TemplateSpeedLabel = 0;
constexpr int32 TemplateSubBar = 1;
constexpr int32 TemplateTool = 2;
constexpr int32 TemplateOther = 3;
constexpr int32 EventClick = 18;
constexpr int32 EventRadio = 22;

// Hot-key pools by level depth: "Toolbar0".."Toolbar8", "Tool0".."Tool9", "Camera0".."Camera4".
struct Pool {
    int32 first;
    int32 count;
};
constexpr Pool Pools[3] = {{InputToolbar0, 9}, {InputTool0, 10}, {InputCamera0, 5}};

Player* GetPlayer() {
    GameLoop* game = GameLoop::GetRunning();
    return game ? game->GetPlayer() : nullptr;
}

// Gives 0 without a running game, a town or a template, which leaves a Show button disabled.
int32 CountOf(const ComponentDescription* description) {
    GameLoop* game = GameLoop::GetRunning();
    TownRegistry* town = game ? game->GetTownRegistry() : nullptr;
    return town && description ? town->CountZones(description) : 0;
}

// A speed that is not in the table maps to index 0, the first speed.
int32 SpeedIndexOf(int32 speed) {
    for (int32 i = 0; i < PlayerLimits::SpeedCount; ++i)
        if (PlayerLimits::Speeds[i] == speed) return i;
    return 0;
}

// Looks at direct children only. An invalid sprite changes nothing, so the element keeps the image
// it has.
void SetIcon(UI::Element* element, const UI::Sprite& icon) {
    if (!element || !icon.IsValid()) return;
    for (int32 i = 0; i < element->ChildCount(); ++i)
        if (auto* image = Object::Cast<UI::ImageElement>(element->Child(i))) image->SetSprite(icon);
}

}  // namespace

// Parents are compared by pointer, and a null level picks the entries without a parent, which form
// the root bar.
std::vector<const Toolbar*> ToolbarDialog::CollectEntries(const Toolbar* level) {
    std::vector<const Toolbar*> entries;
    Object::ExternalFactory* factory = Object::ExternalFactory::_singleton;
    if (!factory) return entries;
    const Object::Type type = Toolbar::GetStaticType();
    for (const Object::External* e = factory->FindNext(type, nullptr); e; e = factory->FindNext(type, e)) {
        const auto* entry = Object::Cast<Toolbar>(e);
        if (entry && entry->shown && entry->parent.Get() == level) entries.push_back(entry);
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Toolbar* a, const Toolbar* b) {
        if (a->order != b->order) return a->order < b->order;
        return a->GetPath() < b->GetPath();
    });
    return entries;
}

// Returns exactly one key per entry, in the same order, because Build reads both lists by index.
// At depth 1, take three entries of which the second names InputTool0: the first gets InputTool0 +
// 1, the second InputTool0 and the third InputTool0 + 2. From depth 3 on the pool is empty, so
// automatic entries get -1.
std::vector<int32> ToolbarDialog::AssignHotKeys(const std::vector<const Toolbar*>& entries, int32 depth) {
    std::vector<int32> pool;
    if (depth >= 0 && depth < 3)
        for (int32 i = 0; i < Pools[depth].count; ++i) pool.push_back(Pools[depth].first + i);
    // Explicit keys leave the pool first, so an automatic entry never shares one with an entry
    // that names it, whichever comes first in the bar.
    for (const Toolbar* entry : entries)
        if (!entry->autoHotKey) std::erase(pool, static_cast<int32>(entry->hotKeyInput));
    std::vector<int32> keys;
    for (const Toolbar* entry : entries) {
        // The label still needs its place in the list, but takes nothing from the pool.
        if (entry->entryType == ToolbarLimits::SpeedLabel) {
            keys.push_back(-1);
        } else if (entry->autoHotKey) {
            // Once the pool runs out, the remaining automatic entries go without a key.
            keys.push_back(pool.empty() ? -1 : pool.front());
            if (!pool.empty()) pool.erase(pool.begin());
        } else {
            keys.push_back(static_cast<int32>(entry->hotKeyInput));
        }
    }
    return keys;
}

ToolbarDialog::ToolbarDialog(UI::UserInterface* ui, const UI::Dialog* dialog, UI::DialogInstance* parent,
                             const Toolbar* level)
    : UI::DialogInstance(ui, dialog, parent), m_level(level) {
    Build();
}

void ToolbarDialog::Build() {
    const UI::Dialog* dialog = GetDialog();
    auto* content = FindElement<UI::TableElement>("toolbarContent");
    m_toolBar = FindElement<UI::RadioElement>("toolBar");
    // The group's id of 1000 keeps its events apart from those of the buttons, whose ids are small
    // indexes.
    if (m_toolBar) m_toolBar->SetElementId(ToolBarId);
    m_entries = CollectEntries(m_level);
    // One row whatever the resource's column count: a second row would fall below the screen.
    if (content) content->SetSize(content->GetRowCount(), std::max<int32>(1, static_cast<int32>(m_entries.size())));
    // All entries of a level have the same parent, so the first one's depth holds for the rest. An
    // empty level has no keys to give, and 0 does no harm.
    const int32 depth = m_entries.empty() ? 0 : m_entries.front()->GetDepth();
    const std::vector<int32> keys = AssignHotKeys(m_entries, depth);
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const Toolbar* entry = m_entries[i];
        int32 templ = TemplateOther;
        if (entry->entryType == ToolbarLimits::SpeedLabel) templ = TemplateSpeedLabel;
        else if (entry->entryType == ToolbarLimits::SubBar) templ = TemplateSubBar;
        else if (entry->entryType == ToolbarLimits::ToolButton) templ = TemplateTool;
        UI::Element* button = dialog ? UI::Dialog::CreateElement(this, dialog->GetTemplate(templ)) : nullptr;
        // A null button is stored as well, otherwise later buttons would no longer line up with
        // m_entries. Code that takes a button from the list has to test it for null.
        m_buttons.push_back(button);
        if (!button) continue;
        if (content) content->SetChild(button, static_cast<int32>(i));
        button->SetName(System::Filename::GetPathIdentifer(entry->GetPath()));

        UI::String tooltip(entry->stringTable.Get(), entry->toolTipKey);
        UI::Sprite icon(entry->spriteSheet.Get(), entry->spriteName.c_str());
        const ToolbarDescription* shown =
            entry->description.Get() ? entry->description->FindDescription<ToolbarDescription>() : nullptr;
        // Tool and window buttons take the look of the template they act on. A Show entry also
        // names a template, but keeps its own icon and tooltip.
        if ((entry->entryType == ToolbarLimits::ToolButton || entry->entryType == ToolbarLimits::DescriptionWindow) &&
            shown) {
            tooltip = UI::String(shown->stringTable.Get(), shown->toolTipKey);
            icon = UI::Sprite(shown->spriteSheet.Get(), shown->spriteName.c_str());
        }
        // The speed label takes no key and no clicks, but says what it shows.
        button->SetTooltip(tooltip);
        if (entry->entryType == ToolbarLimits::SpeedLabel) continue;
        if (auto* asButton = Object::Cast<UI::ButtonElement>(button))
            if (keys[i] >= 0) asButton->SetHotKeyInput(keys[i]);
        button->SetElementId(static_cast<int32>(i));
        button->SetUserData(entry->description.Get());
        // Clicks only: a press on a toolbar button is no event of its own.
        button->SetFlagsOnOff(0, UI::FlagReceivesPresses);
        SetIcon(button, icon);
    }
    // This comes after the loop because the buttons must be in place by then.
    if (m_toolBar) m_toolBar->FindCheckBoxes();
    if (Player* player = GetPlayer()) {
        // Writing the speed back forces the player onto a listed speed: an unlisted one becomes
        // Speeds[0]. Opening a pop-up runs this as well.
        m_speedIndex = SpeedIndexOf(player->gameSpeed);
        player->gameSpeed = PlayerLimits::Speeds[m_speedIndex];
    }
}

// Clears the handle, the index and the remembered tool together, even if the interface has already
// closed the pop-up. The radio selection is left alone, so a caller that wants no button selected
// has to reset it too.
void ToolbarDialog::ClosePopup() {
    if (ToolbarDialog* popup = GetPopup())
        if (UI::UserInterface* ui = GetInterface()) ui->CloseDialog(popup);
    m_popup.Reset();
    m_popupIndex = -1;
    m_popupTool = nullptr;
}

bool ToolbarDialog::CloseOpenPopup() {
    if (!GetPopup()) return false;
    ClosePopup();
    if (m_toolBar) m_toolBar->SetActiveRadio(-1);
    return true;
}

// The pop-up goes down with its bar, so none is left open below a parent that has closed.
void ToolbarDialog::OnClosed() {
    ClosePopup();
    if (m_toolBar) m_toolBar->SetActiveRadio(-1);
}

void ToolbarDialog::ChangeSpeed(int32 delta) {
    Player* player = GetPlayer();
    if (!player) return;
    // The step starts from the player's current speed, not from m_speedIndex, because the speed
    // may have been changed elsewhere. At either end of the table the clamp leaves the speed as it
    // is.
    m_speedIndex = std::clamp(SpeedIndexOf(player->gameSpeed) + delta, 0, PlayerLimits::SpeedCount - 1);
    player->gameSpeed = PlayerLimits::Speeds[m_speedIndex];
}

// The index must be a valid button index, as GetButton does not check it. Any earlier pop-up has
// to be closed first, since m_popup holds just one. The constructor has already built the new
// bar's buttons when PlacePopup measures it, and m_popupIndex must be set before that call, which
// finds the button through it.
void ToolbarDialog::OpenPopup(int32 index) {
    UI::UserInterface* ui = GetInterface();
    UI::Element* button = GetButton(index);
    if (!ui || !button) return;
    auto* popup = new ToolbarDialog(ui, GetDialog(), this, m_entries[static_cast<size_t>(index)]);
    m_popup.Reset(popup);
    m_popupIndex = index;
    PlacePopup();
    ui->AddDialog(popup);
}

void ToolbarDialog::PlacePopup() {
    ToolbarDialog* popup = GetPopup();
    UI::UserInterface* ui = GetInterface();
    UI::Element* button = m_popupIndex >= 0 && m_popupIndex < GetButtonCount() ? GetButton(m_popupIndex) : nullptr;
    UI::Element* root = popup ? popup->GetRoot() : nullptr;
    if (!ui || !button || !root || !GetRoot()) return;
    int32 popupW = 0, popupH = 0;
    root->GetPaddedSize(popupW, popupH);
    const UI::Rect& bar = GetRoot()->GetRect();
    const UI::Rect& r = button->GetRect();
    // Centred above its button, within the screen; its lower edge on this bar's upper edge.
    int32 x = r.x + r.width / 2 - popupW / 2;
    // The inner max keeps the upper limit from going below 0 when the pop-up is wider than the
    // screen, as clamp needs ordered limits. On a screen 800 wide, a pop-up of 200 over a button
    // at x 20 with width 40 would start at -60 and is moved to 0.
    x = std::clamp(x, 0, std::max(0, ui->GetScreenUnitsWidth() - popupW));
    // With the root aligned to the bottom, a negative y lifts it. If the screen is 600 high and
    // this bar starts at 560, the pop-up is raised by 40.
    const int32 above = std::max(0, ui->GetScreenUnitsHeight() - bar.y);
    root->SetAlign(UI::Align::Start, UI::Align::End);
    root->SetPosition(x, -above);
}

void ToolbarDialog::OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c,
                                   void* data) {
    UI::DialogInstance::OnElementEvent(element, type, id, a, b, c, data);
    // Here a is the index of the selected button. Selecting anything but a sub-bar closes the open
    // pop-up. Sub-bars are left to the click code below, which compares m_popupIndex: closing here
    // first could make an open group look shut, and the click would open it again.
    if (type == EventRadio && id == ToolBarId) {
        if (a >= 0 && a < GetButtonCount() && m_entries[static_cast<size_t>(a)]->entryType != ToolbarLimits::SubBar)
            ClosePopup();
        return;
    }
    // The element is compared as well as the id, so an element from elsewhere that carries the
    // same number is ignored.
    if (type != EventClick || id < 0 || id >= GetButtonCount() || element != GetButton(id)) return;
    const Toolbar* entry = m_entries[static_cast<size_t>(id)];
    Player* player = GetPlayer();
    if (!player) return;
    ComponentDescription* description = entry->description.Get();
    switch (entry->entryType) {
    case ToolbarLimits::SubBar: {
        // This must be read before ClosePopup sets the index to -1. It makes a second click on an
        // open group close it and not open it again.
        const bool wasOpen = m_popupIndex == id;
        ClosePopup();
        // Under a window that holds the game (the pause menu) no group opens over it.
        const UI::UserInterface* ui = GetInterface();
        if (!wasOpen && ui && ui->PausesGame()) {
            // No group opened, so its button must not stay selected.
            if (m_toolBar) m_toolBar->SetActiveRadio(-1);
        } else if (!wasOpen) {
            OpenPopup(id);
        }
        break;
    }
    case ToolbarLimits::ToolButton: {
        const auto* box = Object::Cast<UI::CheckElement>(element);
        // The check box decides: checked takes the template as the tool, unchecked puts the tool
        // away.
        player->SetTool(box && box->IsChecked() ? description : nullptr);
        break;
    }
    case ToolbarLimits::DescriptionWindow: player->ToggleDescriptionDialog(description); break;
    case ToolbarLimits::Menu: player->OpenPauseMenu(); break;
    case ToolbarLimits::Show: {
        // The count is tested before GetZone is asked for index 0, so there is an entity at that
        // index.
        GameLoop* game = GameLoop::GetRunning();
        TownRegistry* town = game ? game->GetTownRegistry() : nullptr;
        // No entity left: nothing to show.
        if (ComponentEntity* first = town && CountOf(description) > 0 ? town->GetZone(description, 0) : nullptr)
            player->ShowEntity(nullptr, first);
        break;
    }
    case ToolbarLimits::StoreBookmark:
        player->StoreBookmark(entry->bookmarkSlot);
        // The parent closes this very bar, so the lines after that work through parent and touch
        // no member of this one. In a root bar the cast gives null and nothing closes.
        if (auto* parent = Object::Cast<ToolbarDialog>(GetParent())) {
            parent->ClosePopup();
            if (parent->m_toolBar) parent->m_toolBar->SetActiveRadio(-1);
        }
        break;
    case ToolbarLimits::Slower: ChangeSpeed(-1); break;
    case ToolbarLimits::Faster: ChangeSpeed(+1); break;
    case ToolbarLimits::Pause: player->paused = true; break;
    case ToolbarLimits::Resume: player->paused = false; break;
    default: break;
    }
}

void ToolbarDialog::OnUpdateLayout() {
    Player* player = GetPlayer();
    if (!player) return;
    if (GetPopup()) {
        // The sub-bar goes with the tool taken from it: once that tool is put away, it closes.
        const ComponentDescription* tool = player->GetDescription();
        // m_popupTool stays null until a tool of the pop-up is held, so a newly opened sub-bar
        // stays open while the player has no tool.
        if (m_popupTool && !tool) {
            CloseOpenPopup();
        } else {
            if (tool && GetPopup()->Offers(tool)) m_popupTool = tool;
            PlacePopup();   // the bar moves with the screen's size
        }
    }
    const int32 speed = player->gameSpeed;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        UI::Element* button = m_buttons[i];
        if (!button) continue;
        const Toolbar* entry = m_entries[i];
        const ComponentDescription* description = entry->description.Get();
        switch (entry->entryType) {
        case ToolbarLimits::ToolButton: {
            auto* box = Object::Cast<UI::CheckElement>(button);
            // Only unchecks, for a tool that was changed or put away by other means; checking is
            // left to the click.
            if (box && box->IsChecked() && description != player->GetDescription()) box->SetChecked(false);
            const ToolbarDescription* shown = description ? description->FindDescription<ToolbarDescription>() : nullptr;
            // A maxCount of 1 enables the button at a count of 0 and disables it once one exists.
            // Templates without a ToolbarDescription have no limit.
            button->Enable(!shown || shown->maxCount < 0 || CountOf(description) < shown->maxCount);
            break;
        }
        case ToolbarLimits::Show: button->Enable(CountOf(description) > 0); break;
        // Faster and Slower go grey at the ends of the table, where ChangeSpeed would have no
        // effect.
        case ToolbarLimits::Faster: button->Enable(speed < PlayerLimits::Speeds[PlayerLimits::SpeedCount - 1]); break;
        case ToolbarLimits::Slower: button->Enable(speed > PlayerLimits::Speeds[0]); break;
        case ToolbarLimits::Resume: button->Enable(player->paused); break;
        case ToolbarLimits::Pause: button->Enable(!player->paused); break;
        case ToolbarLimits::SpeedLabel:
            // The text is the second child, so a label with fewer children is skipped.
            if (button->ChildCount() > 1)
                if (auto* text = Object::Cast<UI::TextElement>(button->Child(1))) {
                    // Paused, the speed waiting to come back would say the game runs; a window
                    // that holds the town (the pause menu) pauses it as well.
                    const UI::String paused(entry->stringTable.Get(), ToolbarDialog::PausedKey);
                    const bool held = player->paused || (GetInterface() && GetInterface()->PausesGame());
                    // A speed of 2 reads "2x". If the string table lacks the paused text, the
                    // number stays even while the game is held.
                    text->SetParameter(0, held && paused.IsValid() ? paused.ToString()
                                                                   : System::String::Format("%ix", speed));
                }
            break;
        default: break;
        }
    }
}

// Templates are compared by pointer, and only tool buttons count: a template that this bar merely
// opens a window for is not offered.
bool ToolbarDialog::Offers(const ComponentDescription* description) const {
    for (const Toolbar* entry : m_entries)
        if (entry->entryType == ToolbarLimits::ToolButton && entry->description.Get() == description) return true;
    return false;
}

// A pop-up bar has both a parent dialog and a level, so a bar with neither is the root.
ToolbarDialog* ToolbarDialog::FindRootBar(const UI::UserInterface* ui) {
    if (!ui) return nullptr;
    for (UI::DialogInstance* d = ui->GetFirstDialog(); d; d = ui->GetNextDialog(d))
        if (auto* bar = Object::Cast<ToolbarDialog>(d); bar && !bar->GetParent() && !bar->m_level) return bar;
    return nullptr;
}
