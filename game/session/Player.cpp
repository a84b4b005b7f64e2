/*
 * Holds what the person at the controls has in hand and on screen: the current tool, its settings,
 * the remembered windows, camera bookmarks and a lesson's restrictions. Update drives a frame in a
 * fixed order, keys, then camera, then tool, and any of these steps may replace the tool, so the
 * pointer is tested again after them. SetTool is the one way a tool comes into hand. Window
 * records outlive the windows themselves: Persist saves them and ReopenWindows builds windows from
 * them at Startup. The interface is looked up through the running game and may be absent, which
 * the window methods allow for.
 */
#include "game/session/Player.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/entity/presentation/UIComponent.h"
#include "game/session/GameCamera.h"
#include "game/session/GameLoop.h"
#include "game/session/GameSettings.h"
#include "game/session/PlayerInput.h"
#include "game/session/PlayerLimits.h"
#include "game/session/SessionLimits.h"
#include "game/ui/frontend/MainMenuDialog.h"
#include "game/town/MapComponent.h"
#include "game/town/MultiObjectComponent.h"
#include "game/tools/DragSupport.h"
#include "game/tools/EditTool.h"
#include "game/tools/Tool.h"
#include "game/tools/ToolTypes.h"
#include "game/tools/ToolbarDialog.h"
#include "game/ui/game/FollowDialog.h"
#include "game/ui/game/EntityUI.h"
#include "game/ui/game/ToolUI.h"
#include "game/world/Map.h"
#include "io/Serializer.h"
#include "object/PersistScope.h"
#include "object/TypeInfo.h"
#include "system/Application.h"
#include "ui/Dialog.h"
#include "ui/DialogInstance.h"
#include "ui/UserInterface.h"

template <class T>
bool Player::SerialOrder::operator()(const T* a, const T* b) const {
    // Resources order by load serial, entities by creation serial: the same on every run.
    const uint64 sa = a ? a->GetOrderSerial() : 0, sb = b ? b->GetOrderSerial() : 0;
    // The serial decides, with null counting as 0. The address breaks a tie, so two different
    // objects with equal serials stay separate keys in a map instead of one hiding the other.
    if (sa != sb) return sa < sb;
    return std::less<const T*>()(a, b);
}

namespace {

// Null while no game is running; callers treat that as having no windows.
UI::UserInterface* Interface() {
    GameLoop* game = GameLoop::GetRunning();
    return game ? game->GetUserInterface() : nullptr;
}

// A window of the description added to the interface and not opened yet.
bool IsQueued(const ComponentDescription* description) {
    const UI::UserInterface* ui = Interface();
    for (int32 i = 0; ui && i < ui->GetAddDialogCount(); ++i) {
        const UI::DialogInstance* d = ui->GetAddDialog(i);
        if (d->GetUserObject() == description && !d->HasClosed()) return true;
    }
    return false;
}

// The window the dialog shows an entity in, or null.
EntityUI* FindEntityController(UI::DialogInstance* dialog) {
    return dialog ? Object::Cast<EntityUI>(dialog->GetController(EntityUI::GetStaticType())) : nullptr;
}

// Creates an object by its runtime type and hands ownership to the caller. An object of another
// class is deleted instead of leaked, and a null type gives null.
template <class T>
T* CreateAs(Object::Type type) {
    Object::Base* made = type ? Object::Factory::CreateObject(type) : nullptr;
    if (T* typed = Object::Cast<T>(made)) return typed;
    delete made;
    return nullptr;
}

}  // namespace

Player::Player() : m_pitchBlend(PlayerLimits::InitialPitchBlend) {}

// Shutdown may already have run by now. It nulls the pointers and empties the lists, so a second
// pass finds nothing left to delete.
Player::~Player() { Shutdown(); }

// --- lifecycle -------------------------------------------------------------------------------

void Player::FillToolTypes() {
    // A filled table is left alone, which lets ChooseEntry call this freely.
    if (m_toolTypes.GetCount() > 0) return;
    // The default tool goes in first and has no description type. ChooseEntry depends on that
    // place: it searches from index 1 and falls back to index 0.
    ToolTypeEntry edit;
    edit.toolType = Object::Factory::GetTypeIdFromName(ToolTypes::DefaultTool);
    m_toolTypes.Append(edit);
    for (const ToolTypeName& name : ToolTypes::Table) {
        ToolTypeEntry entry;
        entry.descriptionType = Object::Factory::GetTypeIdFromName(name.description);
        entry.toolType = Object::Factory::GetTypeIdFromName(name.tool);
        // A kind whose classes are not in this program serves nothing.
        if (!entry.descriptionType || !entry.toolType) continue;
        bool present = false;
        // The first row for a description type wins; later rows with the same type are left out.
        for (const ToolTypeEntry& e : m_toolTypes) present = present || e.descriptionType == entry.descriptionType;
        if (!present) m_toolTypes.Append(entry);
    }
}

// Windows come back before the default tool is made, and neither step needs the other's result.
// The records are expected to be loaded by then, since ReopenWindows works from them.
void Player::Startup() {
    FillToolTypes();
    ReopenWindows();
    SetTool(nullptr);
}

void Player::Shutdown() {
    // The GameLoop has already set the default tool, whose selection is empty; the interface and
    // the scenes may be gone by now, so the tool is deleted without being deactivated.
    delete m_tool;
    m_tool = nullptr;
    m_description = nullptr;
    m_createBar.Reset();
    m_descriptionDialogs.clear();
    m_entityDialogs.clear();
    // Settings belong to the table and not to the tool, which just points at one. They are
    // therefore freed after the tool is gone.
    for (ToolTypeEntry& entry : m_toolTypes) delete entry.setting;
    m_toolTypes.SetCount(0);
}

// --- tools -----------------------------------------------------------------------------------

Player::ToolTypeEntry* Player::ChooseEntry(const ComponentDescription* description) {
    // The table's order decides, not the description's. If a description holds parts matching
    // entries 2 and 5, entry 2 is chosen even when the part for entry 5 is listed first. Null, or
    // a description that matches nothing, gets the default entry.
    FillToolTypes();
    if (description) {
        for (int32 i = 1; i < m_toolTypes.GetCount(); ++i) {
            const Object::Type type = m_toolTypes[i].descriptionType;
            for (int32 d = 0; d < description->GetDescriptionCount(); ++d) {
                const Description* held = description->GetDescription(d);
                if (held && held->Type() == type) return &m_toolTypes[i];
            }
        }
    }
    return &m_toolTypes[0];
}

// Returns null until a tool of the matching kind has been in hand once, because SetTool creates
// the setting at that point.
ToolSetting* Player::GetSetting(Object::Type settingType) {
    if (!settingType) return nullptr;
    for (ToolTypeEntry& entry : m_toolTypes)
        if (entry.setting && entry.setting->Type() == settingType) return entry.setting;
    return nullptr;
}

// Replaces the tool in hand; null asks for the default one. The old tool is deactivated and
// deleted before the new one is created, so two tools never exist side by side here.
void Player::SetTool(ComponentDescription* description) {
    // Under a restriction a request for another tool turns into the allowed one. Null still
    // passes, which lets the pause menu or a removed entity put the tool away; Update then brings
    // the allowed one back.
    if (m_restriction.active && description) description = m_restriction.allowedToolDescription;
    // Choosing the same description again keeps the tool with whatever it has under way. A null
    // request does not stop here and builds a fresh default tool.
    if (description && description == m_description && m_tool) return;

    m_description = description;
    if (m_tool) {
        Tool* old = m_tool;
        // Cleared before Deactivate, so that code reaching back into the player from there finds
        // no tool in hand instead of one about to be deleted.
        m_tool = nullptr;
        old->Deactivate(description);
        delete old;
    }
    // A bar a drag left open belongs to the old tool: the next one would fill it with its own
    // status keys under the old template's string table.
    CloseCreateBar();
    ToolTypeEntry* entry = ChooseEntry(description);
    Tool* tool = CreateAs<Tool>(entry->toolType);
    // Leaves the player without a tool. Callers must allow for that, and the next Update tries the
    // default one.
    if (!tool) return;
    // Made once per table entry and passed to later tools of the same kind, so their choices carry
    // over from one use to the next.
    if (!entry->setting) entry->setting = CreateAs<ToolSetting>(tool->GetSettingType());
    // These fields must be filled before Activate, which is the tool's first chance to use them.
    tool->host = this;
    tool->description = description;
    tool->setting = entry->setting;
    m_tool = tool;
    tool->Activate(entry->setting);
}

// --- the frame -------------------------------------------------------------------------------

int32 Player::Update(System::Time elapsed, bool overWorld) {
    // Catches the cases where SetTool could not create a tool or none was set yet.
    if (!m_tool) SetTool(nullptr);
    // While a lesson names a tool, the hand does not stay: it is swapped for the lesson's tool at
    // the start of the frame. Other tools are not touched here, as SetTool has already turned them
    // into the allowed one or they were in hand before.
    if (m_restriction.active && m_restriction.allowedToolDescription &&
        (!m_tool || m_tool->IsA(EditTool::GetStaticType())))
        SetTool(m_restriction.allowedToolDescription);
    // This is the application's own pause, not the game's paused flag. Keys, camera and tool all
    // rest during it, whereas with the flag alone they go on working.
    if (System::Application::IsPaused()) {
        if (GameSettings::Current().autoPause) OpenPauseMenu();
        return ToolCursor::Hand;
    }
    HandleKeys(overWorld);
    UpdateCamera(overWorld, elapsed);
    // HandleKeys may have changed the tool, and a failed creation leaves none. The test after the
    // tool's own Update is there because a tool can cause its own replacement.
    if (!m_tool) return ToolCursor::Hand;
    m_tool->Update(elapsed, overWorld);
    return m_tool ? m_tool->GetCursorIndex() : ToolCursor::Hand;
}

void Player::Draw(Video::Context& context, bool overInterface) {
    if (m_tool) m_tool->Draw(context, overInterface);
    // The ground a lesson marks shows with nothing in hand too: the placing and dragging tools
    // draw it themselves, the hand does not.
    GameLoop* game = GameLoop::GetRunning();
    // No game or no map gives size 0. Returning then also keeps the divisions by size below from
    // dividing by zero.
    const int32 size = game ? game->GetMapSize() : 0;
    if (size <= 0) return;
    // The array is a member that is refilled on each draw, so last frame's cells must go first.
    m_overlayCells.SetCount(0);
    if (!m_tool || m_tool->IsA(EditTool::GetStaticType())) DragSupport::AddForcedCells(this, size, m_overlayCells);
    // Cells are numbered row by row. On a map 100 cells wide, cell 305 lies in column 5 of row 3.
    // Numbers off the map are skipped.
    for (const auto& [owner, cells] : m_lessonGround)
        for (int32 cell : cells)
            if (cell >= 0 && cell < size * size) m_overlayCells.Append(OverlayCell{cell % size, cell / size, 0, 0xFFFFFF00u, 0});
    if (m_overlayCells.GetCount() > 0) DrawSelectionOverlay(context, m_overlayCells, m_noBands);
}

void Player::MarkLessonGround(const void* owner, const std::vector<int32>& cells) {
    // An owner has at most one entry: the old one is removed first, so marking again replaces it
    // and an empty list takes the mark away.
    std::erase_if(m_lessonGround, [owner](const auto& entry) { return entry.first == owner; });
    if (!cells.empty()) m_lessonGround.emplace_back(owner, cells);
}

std::vector<int32> Player::GetLessonGround() const {
    std::vector<int32> all;
    // The lists are joined as they stand; a cell marked by two owners appears twice.
    for (const auto& entry : m_lessonGround) all.insert(all.end(), entry.second.begin(), entry.second.end());
    return all;
}

// The order sets the priorities: the game's pause key, then cancel, then the tool's own input, and
// last the bookmarks and the right mouse button. Opening the pause menu ends the handling for this
// frame.
void Player::HandleKeys(bool overWorld) {
    // Keys read as idle while an edit field holds the keyboard (PlayerInput).
    const PlayerInput input;
    GameLoop* game = GameLoop::GetRunning();
    const bool tutorial = game && (game->GetFlags() & PlayerLimits::FlagTutorial);
    // In a tutorial the key has no effect, so the lesson keeps control of the game's pause.
    if (!tutorial && input.Pressed(InputTogglePause)) paused = !paused;
    // Cancel that no window's close button took closes the open sub-bar with its tool, or else
    // opens the pause menu.
    if (input.Pressed(InputCancel) && !(Interface() && Interface()->TookInput(InputCancel))) {
        ToolbarDialog* bar = ToolbarDialog::FindRootBar(Interface());
        // Closing a sub-bar uses the key up. The pause menu opens on a press that finds no bar or
        // no open sub-bar.
        if (bar && bar->CloseOpenPopup()) {
            SetTool(nullptr);
        } else {
            OpenPauseMenu();
            return;
        }
    }
    // The tool sees the input before the keys below. When it answers false, bookmarks and the
    // right button are skipped for this frame.
    if (!m_tool || !m_tool->HandleInput(overWorld)) return;
    // Adding i to the first code requires the bookmark inputs to be numbered one after another.
    for (int32 i = 0; i < PlayerLimits::BookmarkCount; ++i)
        if (input.Pressed(InputCamera0 + i)) GoToBookmark(i);
    // A lesson's tool stays in hand, but what is under way with it cancels as it does elsewhere.
    if (overWorld && m_tool && input.Pressed(InputMouseRight))
        if (!m_tool->Cancel() && !m_restriction.active) SetTool(nullptr);
}

void Player::OpenPauseMenu() {
    // What the tool has under way is cancelled while it is still in hand; after SetTool it no
    // longer exists.
    if (m_tool) m_tool->Cancel();
    SetTool(nullptr);
    // The menu lies over the town: no group of the toolbar stays open over it.
    if (ToolbarDialog* bar = ToolbarDialog::FindRootBar(Interface())) bar->CloseOpenPopup();
    if (GameLoop* game = GameLoop::GetRunning()) {
        if (GameCamera* camera = game->GetCamera()) camera->UpdateTransform();
        MainMenuDialog::OpenPauseMenu(*game);
    }
}

void Player::SlowDown() {
    // Sets speed 1 whatever it was before, and leaves it alone when the option is off.
    if (GameSettings::Current().autoSlow) gameSpeed = 1;
}

// --- windows ---------------------------------------------------------------------------------

UI::DialogInstance* Player::FindDescriptionDialog(const ComponentDescription* description) const {
    const UI::UserInterface* ui = Interface();
    if (!ui || !description) return nullptr;
    // Covers windows the interface already shows; those still waiting to be added are found by
    // IsQueued. A match needs a ToolUI controller holding this very description, and a window on
    // its way to closing does not count.
    for (UI::DialogInstance* d = ui->GetFirstDialog(); d; d = ui->GetNextDialog(d)) {
        auto* frame = Object::Cast<ToolUI>(d->GetController(ToolUI::GetStaticType()));
        if (frame && frame->GetUserObject() == description && !d->HasClosed()) return d;
    }
    return nullptr;
}

// Closes the description's window if one is open and otherwise opens it. The result is the new
// window, or null both after closing and when there is nothing to open.
UI::DialogInstance* Player::ToggleDescriptionDialog(ComponentDescription* description) {
    UI::UserInterface* ui = Interface();
    if (!ui || !description) return nullptr;
    if (UI::DialogInstance* open = FindDescriptionDialog(description)) {
        ui->CloseDialog(open);
        auto it = m_descriptionDialogs.find(description);
        // The record stays with its position, so the window opens in the same place next time.
        if (it != m_descriptionDialogs.end()) it->second.open = false;
        return nullptr;
    }
    const UIDescription* window = description->FindDescription<UIDescription>();
    if (!window || !window->dialog.Get()) return nullptr;
    auto* dialog = new UI::DialogInstance(ui, window->dialog.Get(), nullptr, description);
    // The lookup inserts a record with default values the first time a description is opened.
    WindowRecord& record = m_descriptionDialogs[description];
    record.open = true;
    dialog->SetUpperLeft(WindowLeft(record.x), record.y, false);
    ui->AddDialog(dialog);
    return dialog;
}

// A negative position counts from the right edge. On a screen 1280 units wide, -300 gives 980; on
// one 200 units wide it would give -100 and is raised to 0. The record itself keeps the negative
// value, so the window follows a change of width when it is next opened.
int32 Player::WindowLeft(int32 recordX) const {
    if (recordX >= 0) return recordX;
    const UI::UserInterface* ui = Interface();
    return ui ? std::max(0, ui->GetScreenUnitsWidth() + recordX) : 0;
}

void Player::RememberDescriptionDialog(ComponentDescription* description, int32 x) {
    if (!description) return;
    // Inserts a record if there is none, unlike MoveDescriptionDialog, which changes just what is
    // already known. The open flag is not touched in either.
    WindowRecord& record = m_descriptionDialogs[description];
    record.x = x;
    record.y = 32;
}

void Player::MoveDescriptionDialog(ComponentDescription* description, int32 x, int32 y) {
    auto it = m_descriptionDialogs.find(description);
    if (it == m_descriptionDialogs.end()) return;
    it->second.x = x;
    it->second.y = y;
}

// Stores the position under the entity's creation serial and returns the record inside the map.
// The reference holds until that record is erased, so it should not be kept across calls that
// remove entities. The cleanup comes first, since the record added here must survive it.
Player::WindowRecord& Player::RememberEntityDialog(ComponentEntity* entity, int32 x, int32 y) {
    DropGoneEntityRecords();
    EntityWindow& window = m_entityDialogs[entity ? entity->GetOrderSerial() : 0];
    window.entity.Reset(entity);
    window.record.x = x;
    window.record.y = y;
    return window.record;
}

void Player::DropGoneEntityRecords() {
    std::erase_if(m_entityDialogs, [](const auto& r) { return !r.second.entity.Get(); });
}

namespace {
// The record of entity by the handle alone: the entity asked about may be gone already.
template <class Map>
auto FindEntityRecordByAddress(Map& records, const ComponentEntity* entity) {
    // The map is keyed by serial, which would have to be read from the entity. Comparing handles
    // avoids touching an object that may no longer exist, at the cost of going through the records
    // one by one.
    return std::find_if(records.begin(), records.end(), [entity](const auto& r) { return r.second.entity.Holds(entity); });
}
}  // namespace

void Player::ForgetEntityDialog(ComponentEntity* entity) {
    auto it = FindEntityRecordByAddress(m_entityDialogs, entity);
    if (it != m_entityDialogs.end()) m_entityDialogs.erase(it);
}

const Player::WindowRecord* Player::FindDescriptionRecord(const ComponentDescription* description) const {
    // The map's key type is a pointer to non-const. The cast serves the lookup and nothing is
    // changed through it.
    auto it = m_descriptionDialogs.find(const_cast<ComponentDescription*>(description));
    return it == m_descriptionDialogs.end() ? nullptr : &it->second;
}

const Player::WindowRecord* Player::FindEntityRecord(const ComponentEntity* entity) const {
    auto it = FindEntityRecordByAddress(m_entityDialogs, entity);
    return it == m_entityDialogs.end() ? nullptr : &it->second.record;
}

void Player::ReopenWindows() {
    // Copies: reopening may insert records.
    std::vector<ComponentDescription*> descriptions;
    for (auto& [description, record] : m_descriptionDialogs)
        if (record.open) descriptions.push_back(description);
    for (ComponentDescription* d : descriptions) {
        // ToggleDescriptionDialog sets the flag again when it opens the window. If the description
        // no longer has one, the record is left as closed.
        m_descriptionDialogs[d].open = false;
        ToggleDescriptionDialog(d);
    }
    UI::UserInterface* ui = Interface();
    if (!ui) return;
    // Has to come before the copy below, whose entities are used without a null test.
    DropGoneEntityRecords();
    std::vector<std::pair<ComponentEntity*, WindowRecord>> shown;
    for (auto& [serial, window] : m_entityDialogs) shown.emplace_back(window.entity.Get(), window.record);
    for (auto& [entity, record] : shown) {
        const ComponentDescription* templ = entity->GetTemplate();
        const UIDescription* window = templ ? templ->FindDescription<UIDescription>() : nullptr;
        // Entities whose template has no window are passed over, but their records stay.
        if (!window || !window->dialog.Get()) continue;
        UIComponent* settings = entity->GetComponent<UIComponent>();
        auto* dialog = new UI::DialogInstance(ui, window->dialog.Get(), nullptr, entity,
                                              settings ? settings->GetSettingsData() : nullptr,
                                              settings ? settings->GetSettingsSize() : 0);
        dialog->SetUpperLeft(record.x, record.y, false);
        ui->AddDialog(dialog);
        if (EntityUI* shown = FindEntityController(dialog)) {
            // Reopened entity windows come back pinned. Setting the state is not enough by itself;
            // ApplyPinState follows it here as it does in ShowEntity.
            shown->SetPinned(true);
            shown->ApplyPinState();
        }
    }
}

void Player::ShowEntity(UI::DialogInstance* callingDialog, ComponentEntity* entity) {
    // Done ahead of the checks below, so the calling window is pinned even if the entity turns out
    // to have no place to look at.
    if (EntityUI* calling = FindEntityController(callingDialog)) {
        if (!calling->IsPinned()) {
            calling->SetPinned(true);
            calling->ApplyPinState();
        }
    }
    GameLoop* game = GameLoop::GetRunning();
    if (!entity || !game || !game->GetCamera()) return;
    Math::Vector3 focus;
    const ModelComponent* model = entity->GetComponent<ModelComponent>();
    const MapComponent* footprint = entity->GetComponent<MapComponent>();
    // An entity made of several objects is not judged by its one model; like an entity without a
    // model, it is centred on its footprint.
    if (model && !entity->GetComponent<MultiObjectComponent>()) {
        focus = model->transform.GetTranslation();
    } else if (footprint && game->GetMap()) {
        int32 x = 0, y = 0, w = 0, h = 0;
        footprint->GetRect(x, y, w, h);
        Math::Vector3 corners[4];
        // A footprint at (4, 6) measuring 2 by 2 is passed as the corners 4, 6, 6, 8. Averaging
        // the first and last corner returned gives the middle.
        GetCellRectCorners(x, y, x + w, y + h, corners);
        focus = (corners[0] + corners[3]) * 0.5f;
    } else {
        return;   // nothing to look at
    }
    // The height is dropped, so the camera aims at level zero whatever the height of the model.
    game->GetCamera()->SetLookAt(Math::Vector3(focus.x, focus.y, 0.0f));
    game->GetCamera()->UpdateTransform();
    // Selecting needs the edit tool, and null asks SetTool for the default one. The cast that
    // follows guards against a failed creation or a default of another class.
    if (!m_tool || !m_tool->IsA(EditTool::GetStaticType())) SetTool(nullptr);
    if (auto* edit = Object::Cast<EditTool>(m_tool)) edit->SelectEntity(entity);
}

// Clears what the player holds on an entity that is going away: tool, window records, then
// windows. The first two must be dropped even without an interface, so they come before that test.
void Player::OnEntityRemoved(ComponentEntity* entity) {
    if (!entity) return;
    FollowDialog::OnEntityRemoved(entity);
    if (m_tool && m_tool->RefersTo(entity)) SetTool(nullptr);
    std::erase_if(m_entityDialogs, [entity](const auto& r) { return r.second.entity.Holds(entity); });
    UI::UserInterface* ui = Interface();
    if (!ui) return;
    // Every window over the entity: its own and those it opened (the trade window of a post).
    std::vector<UI::DialogInstance*> over;
    // Windows are gathered first and closed afterwards, so the walk from one window to the next
    // does not depend on a list that closing may alter.
    for (UI::DialogInstance* d = ui->GetFirstDialog(); d; d = ui->GetNextDialog(d)) {
        const EntityUI* shown = FindEntityController(d);
        const bool about = d->GetUserObject() == entity || (shown && shown->GetEntity() == entity);
        if (about && !d->HasClosed()) over.push_back(d);
    }
    for (UI::DialogInstance* d : over) ui->CloseDialog(d);
}

// --- tutorial --------------------------------------------------------------------------------

void Player::SetRestriction(const PlayerRestriction& restriction) { m_restriction = restriction; }

void Player::FlyTo(int32 cellA, int32 cellB, bool aside) {
    // Just notes the request. The camera is not moved in this method.
    m_flyTo.active = true;
    m_flyTo.cellA = cellA;
    m_flyTo.cellB = cellB;
    m_flyTo.aside = aside;
}

ForcedPlacement Player::GetForcedPlacement() const {
    ForcedPlacement out;
    // The rotation is passed on in each case, even when there is no map or the corners force no
    // place.
    out.rotation = m_restriction.forcedRotation;
    GameLoop* game = GameLoop::GetRunning();
    const int32 size = game ? game->GetMapSize() : 0;
    if (size <= 0) return out;
    // A corner off the map (the tutorial's -1) forces no place: the restriction holds the tool only.
    const int32 cells = size * size;
    const int32 a = m_restriction.forcedCellA, b = m_restriction.forcedCellB;
    if (a < 0 || a >= cells || b < 0 || b >= cells) return out;
    // With a map size of 100, cell 250 becomes column 50 and row 2.
    out.columnA = a % size;
    out.rowA = a / size;
    out.columnB = b % size;
    out.rowB = b / size;
    return out;
}

// --- the saved block -------------------------------------------------------------------------

bool Player::Persist(IO::Stream& stream) {
    // Saves or restores the player's block. Reading goes into local copies that are adopted
    // together at the end, once the serializer reports no failure, so a return on the way leaves
    // the player as it was.
    IO::Serializer s(stream, PlayerLimits::Version);
    const int32 version = s.GetVersion();
    bool p = paused;
    int32 speed = gameSpeed;
    s.Serialize(p);
    if (!s.SerializeBounded(speed, 0, SessionLimits::FastestSpeed, "gameSpeed")) return false;
    // Blocks up to this version end after pause and speed. Reading one still empties the window
    // records, so those of the previous game do not linger.
    if (version == PlayerLimits::EarlyVersion || version < PlayerLimits::EarlyVersion) {
        if (s.HasFailed()) return false;
        if (s.IsReading()) {
            paused = p;
            gameSpeed = speed;
            m_descriptionDialogs.clear();
            m_entityDialogs.clear();
        }
        return true;
    }

    float distance = m_distanceTarget, pitch = m_pitchTarget, blend = m_pitchBlend;
    s.Serialize(distance, "cameraDistance");
    s.Serialize(pitch, "cameraPitch");
    s.Serialize(blend, "cameraPitchBlend");
    if (s.IsReading() && !(std::isfinite(distance) && std::isfinite(pitch) && std::isfinite(blend)))
        s.Fail("camera targets that are not numbers in the player block");

    // Read into copies: a damaged block changes nothing.
    std::map<ComponentDescription*, WindowRecord, SerialOrder> descriptions;
    // Handles and not serials are collected, because the map key is taken from the entity when the
    // records are adopted at the end.
    std::vector<std::pair<EntityHandle, WindowRecord>> entities;
    CameraBookmark bookmarks[PlayerLimits::BookmarkCount];
    int32 count = static_cast<int32>(m_descriptionDialogs.size());
    s.SerializeCount(count, nullptr, 10);
    if (s.IsWriting()) {
        for (auto& [description, record] : m_descriptionDialogs) {
            ComponentDescription* d = description;
            // The map's keys are const, and the serializer wants a pointer it could also write to,
            // hence the local copy.
            Object::ExternalPtr<ComponentDescription>::Serialize(s, d);
            s.Serialize(record.x);
            s.Serialize(record.y);
            // Whatever closed a window (its own button, Escape, the toolbar), a load opens only
            // the windows that were open when the game was saved. One reopened by the load and
            // not shown yet (a town saved before its first frame) is open.
            bool open = record.open && (!Interface() || FindDescriptionDialog(description) || IsQueued(description));
            // The computed flag goes to the stream alone; the record in memory keeps its own.
            s.Serialize(open);
        }
    } else {
        for (int32 i = 0; i < count && !s.HasFailed(); ++i) {
            ComponentDescription* d = nullptr;
            WindowRecord record;
            Object::ExternalPtr<ComponentDescription>::Serialize(s, d);
            s.Serialize(record.x);
            s.Serialize(record.y);
            s.Serialize(record.open);
            // A record whose template is gone (a mod removed) has nothing to reopen.
            if (d) descriptions.emplace(d, record);
        }
    }

    if (version >= PlayerLimits::EntityWindowsVersion) {
        // Must happen before the count is taken, so the number written matches the records that
        // follow and no handle comes up empty.
        if (s.IsWriting()) DropGoneEntityRecords();
        count = static_cast<int32>(m_entityDialogs.size());
        s.SerializeCount(count, nullptr, 10);
        if (s.IsWriting()) {
            for (auto& [serial, window] : m_entityDialogs) {
                WindowRecord record = window.record;
                ComponentEntity* e = window.entity.Get();
                Object::InternalBasePtr::SerializeAs(s, e);
                s.Serialize(record.x);
                s.Serialize(record.y);
                s.Serialize(record.open);
            }
        } else {
            for (int32 i = 0; i < count && !s.HasFailed(); ++i) {
                ComponentEntity* e = nullptr;
                WindowRecord record;
                Object::InternalBasePtr::SerializeAs(s, e);
                s.Serialize(record.x);
                s.Serialize(record.y);
                s.Serialize(record.open);
                // An unresolved window would reopen over nothing: dropped.
                if (e) entities.emplace_back(EntityHandle(e), record);
            }
        }
    }

    if (version >= PlayerLimits::BookmarksVersion) {
        // When reading, the stored count replaces this one. Records beyond the last slot are still
        // read through, so the stream stays in step, and then discarded.
        count = PlayerLimits::BookmarkCount;
        s.SerializeCount(count, nullptr, 1);
        // Always five slots: a save with another count keeps the first five it has.
        for (int32 i = 0; i < count && !s.HasFailed(); ++i) {
            CameraBookmark b = i < PlayerLimits::BookmarkCount ? m_bookmarks[i] : CameraBookmark();
            b.position.Serialize(s, "bookmark");
            s.Serialize(b.yaw, "bookmarkYaw");
            s.Serialize(b.pitch, "bookmarkPitch");
            s.Serialize(b.distance, "bookmarkDistance");
            s.Serialize(b.valid, "bookmarkSet");
            if (i < PlayerLimits::BookmarkCount) bookmarks[i] = b;
        }
    }
    // Nothing of the player has changed up to here when reading; past this point the copies are
    // adopted without a further way to fail.
    if (s.HasFailed()) return false;
    if (s.IsReading()) {
        paused = p;
        gameSpeed = speed;
        m_distanceTarget = distance;
        m_pitchTarget = pitch;
        // Limits the blend to 0..1, so 1.4 becomes 1. NaN would slip through both comparisons,
        // which is why the values were tested for being finite above.
        m_pitchBlend = blend < 0.0f ? 0.0f : (blend > 1.0f ? 1.0f : blend);
        // The records are the saved game's alone: none of the game read over stays behind.
        m_descriptionDialogs = std::move(descriptions);
        m_entityDialogs.clear();
        // Entities are resolved a second time through their handles, and those that no longer
        // resolve are left out.
        for (auto& [e, record] : entities)
            if (ComponentEntity* entity = e.Get()) m_entityDialogs.emplace(entity->GetOrderSerial(), EntityWindow{e, record});
        // Slots the block did not contain, or all of them for a version without bookmarks, are
        // overwritten with empty ones.
        for (int32 i = 0; i < PlayerLimits::BookmarkCount; ++i) m_bookmarks[i] = bookmarks[i];
    }
    return true;
}
