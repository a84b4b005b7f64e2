/*
 * Turns tutorial step data into effects on the running game. Serialize reads a setup's fields,
 * Apply carries them out through GetTutorialPlayer or on the interface's windows, and Remove takes
 * back what the restriction and dialog setups did; camera and speed changes stay as they are.
 * Columns and rows become map indices at Apply, so the map has to be running by then. The dialog
 * setup also works in Update: it looks windows and elements up by path each time instead of
 * holding pointers, because windows come and go while the step runs.
 */
#include "game/tutorial/TutorialSetups.h"

#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/session/GameLoop.h"
#include "game/tools/RoadTool.h"
#include "game/town/MapComponent.h"
#include "game/town/TownRegistry.h"
#include "game/tutorial/ContentChecks.h"
#include "game/tutorial/TutorialServices.h"
#include "game/tutorial/UIPath.h"
#include "game/ui/frontend/TutorialHighlightDialog.h"
#include "game/world/Map.h"
#include "io/Serializer.h"
#include "ui/Dialog.h"
#include "ui/DialogInstance.h"
#include "ui/UIConstants.h"
#include "ui/UserInterface.h"

OBJECT_REGISTER_ABSTRACT(TutorialSetup, "Object::External");
OBJECT_REGISTER(TutorialSetupCamera, "TutorialSetup");
OBJECT_REGISTER(TutorialSetupGameSpeed, "TutorialSetup");
OBJECT_REGISTER(TutorialSetupRestrictPlayer, "TutorialSetup");
OBJECT_REGISTER(TutorialSetupDialog, "TutorialSetup");

namespace {
// Shared by the serializer blocks of the setups here; the GetFileVersion of each class in the
// header is a separate number.
constexpr int32 BlockVersion = 0;

// When reading, the count comes from BeginArray, and the list is replaced by that many empty
// strings before the loop fills them, so entries from before do not survive. In a dependency pass
// the list keeps its size and the loop walks whatever it holds.
void SerializeStrings(IO::Serializer& s, std::vector<System::String>& list, const char* label) {
    int32 count = static_cast<int32>(list.size());
    if (!s.BeginArray(count, label, 4)) return;
    if (s.IsReading() && !s.IsDependencyPass()) list.assign(static_cast<size_t>(count), System::String());
    for (System::String& item : list) s.Serialize(item);
    s.EndArray();
}
}  // namespace

// The base has no fields and its block is empty. The derived setups open a block of their own and
// do not call this one.
bool TutorialSetup::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, BlockVersion);
    return !s.HasFailed();
}

// --- Camera and speed -----------------------------------------------------------------------

bool TutorialSetupCamera::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, BlockVersion);
    s.Serialize(columnA, "columnA");
    s.Serialize(rowA, "rowA");
    s.Serialize(columnB, "columnB");
    s.Serialize(rowB, "rowB");
    return !s.HasFailed();
}

void TutorialSetupCamera::Apply() {
    const int32 a = TutorialCellIndex(columnA, rowA);
    const int32 b = TutorialCellIndex(columnB, rowB);
    // A setup without cells leaves the camera where the player has it.
    if (a < 0 && b < 0) return;
    // A single given cell stands in for both ends, so the midpoint is that cell. With side 64, A
    // at column 3, row 2 and no B, a is 2 * 64 + 3 = 131 and the call is FlyTo(131, 131).
    GetTutorialPlayer().FlyTo(a < 0 ? b : a, b < 0 ? a : b);
}

bool TutorialSetupGameSpeed::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, BlockVersion);
    s.Serialize(speed, "speed");
    s.Serialize(unpause, "unpause");
    return !s.HasFailed();
}

// There is no Remove to match: the speed set here outlasts the step. With unpause false the pause
// flag is left alone, so this setup can end a pause but not start one.
void TutorialSetupGameSpeed::Apply() {
    SetTutorialGameSpeed(speed);
    if (unpause) SetTutorialPaused(false);
}

// --- Restriction ----------------------------------------------------------------------------

bool TutorialSetupRestrictPlayer::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, BlockVersion);
    s.Serialize(columnA, "columnA");
    s.Serialize(rowA, "rowA");
    s.Serialize(columnB, "columnB");
    s.Serialize(rowB, "rowB");
    s.Serialize(rotation, "rotation");
    toolTemplate.Serialize(s, "toolTemplate");
    inspectTemplate.Serialize(s, "inspectTemplate");
    return !s.HasFailed();
}

// Sends a whole new restriction, so nothing of an earlier one is merged in. It is active even if
// neither template is set, and cells given as -1 stay -1, which means that no cell is forced.
void TutorialSetupRestrictPlayer::Apply() {
    TutorialRestriction r;
    r.active = true;
    r.allowedTool = toolTemplate.Get();
    r.allowedInspect = inspectTemplate.Get();
    r.forcedCellA = TutorialCellIndex(columnA, rowA);
    r.forcedCellB = TutorialCellIndex(columnB, rowB);
    r.forcedRotation = rotation;
    TutorialPlayer& player = GetTutorialPlayer();
    player.SetRestriction(r);
    // The camera moves only for a step that names a tool and has a valid first cell. The file name
    // is tested, not the loaded template, so the flight does not depend on Get(). Without a second
    // cell the first is passed twice and becomes the midpoint.
    if (!toolTemplate.fileName.IsEmpty() && r.forcedCellA >= 0) player.FlyTo(r.forcedCellA, r.forcedCellB < 0 ? r.forcedCellA : r.forcedCellB);
}

// A default TutorialRestriction is inactive, with no templates and no forced cells, so sending it
// lifts the limits. The tool is put away only if this setup had one to allow; a step that
// restricted just inspecting leaves the player's tool in hand.
void TutorialSetupRestrictPlayer::Remove() {
    TutorialPlayer& player = GetTutorialPlayer();
    player.SetRestriction(TutorialRestriction());
    if (toolTemplate.Get()) player.ClearTool();
}

// --- Interface lock and highlight -----------------------------------------------------------

bool TutorialSetupDialog::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, BlockVersion);
    SerializeStrings(s, allowed, "allowed");
    // The flag matches how each path is used later: allowed and target are looked up as elements,
    // close as windows.
    for (const System::String& path : allowed) ContentChecks::UIPath(s, "allowed", path.str(), true);
    SerializeStrings(s, close, "close");
    for (const System::String& path : close) ContentChecks::UIPath(s, "close", path.str(), false);
    s.Serialize(target, "target");
    ContentChecks::UIPath(s, "target", target.str(), true);
    highlightDialog.Serialize(s, "highlightDialog");
    s.Serialize(arrowAngle, "arrowAngle");
    // The range and the remainder are both needed: 45 fails on the remainder, 360 on the upper
    // bound and -90 on the lower one, which leaves 0, 90, 180 and 270. Only reading from text is
    // checked.
    if (ContentChecks::IsReadingText(s) && (arrowAngle < 0 || arrowAngle > 270 || arrowAngle % 90 != 0))
        ContentChecks::Fail(s, "arrowAngle", "the arrow points at 0, 90, 180 or 270 degrees");
    building.Serialize(s, "building");
    s.Serialize(buildingIndex, "buildingIndex");
    s.Serialize(markSides, "markSides");
    return !s.HasFailed();
}

// SetFlagsOnOff takes the flags to set, then the flags to clear. Null is accepted, so the result
// of a path search can be passed straight in. Parents are not touched, so unlocking an element
// frees it and its children while the rest of the window stays locked.
void TutorialSetupDialog::SetLock(UI::Element* element, bool on) {
    if (!element) return;
    element->SetFlagsOnOff(on ? UI::FlagTutorialLock : 0, on ? 0 : UI::FlagTutorialLock);
    for (int32 i = 0; i < element->ChildCount(); ++i) SetLock(element->Child(i), on);
}

// The order matters: every window is locked first, then the allowed elements are freed again. The
// other way round, the sweep would lock them too. A path whose window is not open finds null and
// is skipped until a later Update.
void TutorialSetupDialog::Lock() const {
    UI::UserInterface* ui = GetGameInterface();
    if (!ui) return;
    for (UI::DialogInstance* d = ui->GetFirstDialog(); d; d = ui->GetNextDialog(d)) SetLock(d->GetRoot(), true);
    for (const System::String& path : allowed) SetLock(FindElementByUIPath(ui, path.str()), false);
}

// Either a target together with a highlightDialog, or a building whose description resolves, is
// enough. The search for the highlight and its creation both stop here when there is neither.
bool TutorialSetupDialog::HasHighlight() const {
    return (!target.IsEmpty() && highlightDialog) || DescriptionRef::GetByValue(building);
}

// Recognises this setup's highlight by its owner pointer, as the setup itself does not store the
// window. One that is still listed but no longer open does not count, so it can be replaced.
UI::DialogInstance* TutorialSetupDialog::FindHighlightWindow() const {
    UI::UserInterface* ui = GetGameInterface();
    if (!ui || !HasHighlight()) return nullptr;
    // Its own pointer: a lesson may point at a building and at a button of its window at once.
    for (UI::DialogInstance* d = ui->GetFirstDialog(); d; d = ui->GetNextDialog(d))
        if (auto* highlight = dynamic_cast<TutorialHighlightDialog*>(d); highlight && highlight->owner == this && d->IsOpen()) return d;
    return nullptr;
}

// Apply passes keep as false and goes straight on to create a highlight; Update passes true, so
// one that still fits is kept rather than added again. A building takes precedence over the target
// path. If neither can be found yet, nothing is added and the next Update tries again.
void TutorialSetupDialog::ShowHighlight(bool keep) const {
    UI::UserInterface* ui = GetGameInterface();
    if (!ui || !HasHighlight()) return;
    // A window still waiting to open may be the one that holds the target.
    if (ui->GetAddDialogCount() > 0) return;
    if (keep) {
        // The static cast holds because FindHighlightWindow returns either null or a window that
        // has passed the dynamic_cast to this class.
        auto* shown = static_cast<TutorialHighlightDialog*>(FindHighlightWindow());
        // A frame whose window the player closed goes; the window opened again gets a new one.
        if (shown && !shown->HasLostItsWindow()) return;
        if (shown) ui->CloseDialog(shown);
    }
    GameLoop* game = GameLoop::GetRunning();
    const TownRegistry* town = game ? game->GetTownRegistry() : nullptr;
    const ComponentDescription* templ = DescriptionRef::GetByValue(building);
    // The index counts from zero: with two zones of this template, 0 and 1 are found, while 2
    // falls through to the target path below.
    if (templ && town && buildingIndex >= 0 && buildingIndex < town->CountZones(templ)) {
        auto* highlight = new TutorialHighlightDialog(ui, highlightDialog, nullptr, nullptr, arrowAngle,
                                                      town->GetZone(templ, buildingIndex));
        // Without the owner, FindHighlightWindow would not recognise the window, so later Updates
        // would add more and Remove would leave it open.
        highlight->owner = this;
        ui->AddDialog(highlight);
        return;
    }
    if (target.IsEmpty()) return;
    UI::DialogInstance* window = nullptr;
    // Also hands back the window that holds the element, which the highlight needs in order to
    // tell when that window is lost.
    UI::Element* element = FindElementByUIPath(ui, target.str(), &window);
    if (!element) return;
    auto* highlight = new TutorialHighlightDialog(ui, highlightDialog, window, element, arrowAngle, nullptr);
    highlight->owner = this;
    ui->AddDialog(highlight);
}

// Collects the cells round the building and hands them over under this setup's own pointer, the
// same key Remove uses to take them away. For a footprint at x 10, y 5, 2 wide and 3 high, the
// loops cover columns 9 to 12 and rows 4 to 8: 20 cells, less the 6 of the footprint, leaves a
// ring of 14 to test, corners included.
void TutorialSetupDialog::MarkSides() const {
    GameLoop* game = GameLoop::GetRunning();
    const TownRegistry* town = game ? game->GetTownRegistry() : nullptr;
    const Map* map = game ? game->GetMap() : nullptr;
    const ComponentDescription* templ = DescriptionRef::GetByValue(building);
    if (!markSides || !town || !map || !templ || buildingIndex < 0 || buildingIndex >= town->CountZones(templ)) return;
    const auto* place = town->GetZone(templ, buildingIndex)->GetComponent<MapComponent>();
    if (!place) return;
    int32 x = 0, y = 0, w = 0, h = 0;
    place->GetRect(x, y, w, h);
    // The ring of cells round the footprint on which a road may end.
    std::vector<int32> cells;
    for (int32 r = y - 1; r <= y + h; ++r)
        for (int32 c = x - 1; c <= x + w; ++c) {
            // A building at the edge of the map has part of its ring outside it; at x 0 the first
            // column is -1. These cells have to go before CellIndex is asked for an index.
            if (c < 0 || r < 0 || c >= map->GetSize() || r >= map->GetSize()) continue;
            // Skips the footprint itself: a cell on none of the four outer lines lies inside.
            if (r != y - 1 && r != y + h && c != x - 1 && c != x + w) continue;
            const int32 cell = map->CellIndex(c, r);
            // The same cell is given as both ends, so each cell is judged by itself.
            if (RoadTool::EndsAllowed(*map, cell, cell)) cells.push_back(cell);
        }
    GetTutorialPlayer().MarkGround(this, cells);
}

void TutorialSetupDialog::Apply() {
    Lock();
    ShowHighlight(false);
    MarkSides();
    UI::UserInterface* ui = GetGameInterface();
    for (const System::String& path : close) {
        // Without an interface the search returns null, so the loop moves on before ui is used
        // below.
        UI::DialogInstance* window = FindDialogByUIPath(ui, path.str());
        if (!window) continue;
        // Description windows are closed through the player, which keeps track of them. The
        // running game's version toggles only a window it finds open, so this cannot open one by
        // mistake.
        if (auto* templ = Object::Cast<ComponentDescription>(window->GetUserObject())) {
            GetTutorialPlayer().ToggleDescriptionDialog(templ);
            continue;
        }
        // A window that shows an entity also puts the player back on the edit tool. The user
        // object is read from the window, so this comes before the close.
        if (Object::Cast<ComponentEntity>(window->GetUserObject())) GetTutorialPlayer().ClearTool();
        ui->CloseDialog(window);
    }
}

void TutorialSetupDialog::Update(System::Time) {
    // Repeated because windows opened since the last call do not carry the lock yet.
    Lock();
    ShowHighlight(true);
    // What may take a road there changes as the town does (a pile, a new fence).
    MarkSides();
}

void TutorialSetupDialog::Remove() {
    // Comes before the interface check so that the marks go even when there is no interface left.
    if (markSides) GetTutorialPlayer().MarkGround(this, {});
    UI::UserInterface* ui = GetGameInterface();
    if (!ui) return;
    // The lock is a plain flag, not a count for each setup, so this also clears what another
    // dialog setup has locked; that one sets it again in its next Update.
    for (UI::DialogInstance* d = ui->GetFirstDialog(); d; d = ui->GetNextDialog(d)) SetLock(d->GetRoot(), false);
    if (UI::DialogInstance* highlight = FindHighlightWindow()) ui->CloseDialog(highlight);
}
