/*
 * Runs two windows over a save store: one lists, saves, loads and deletes games, the other saves
 * by itself on a timer and shows a turning picture meanwhile. Neither waits for the store. A
 * method sets a flag, starts an operation and returns; OnUpdate polls until the store is idle and
 * then acts on the flag, while OnUpdateLayout shows the progress. The list window opens by reading
 * the list, and reads it again after a delete or a failure, rebuilding its rows from the result. A
 * loaded state goes into a new game loop that is left pending on the menu or the game.
 */
#include "game/ui/frontend/SaveLoadDialog.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "game/session/GameLoop.h"
#include "game/session/GameSettings.h"
#include "game/session/GlobalData.h"
#include "game/session/MenuLoop.h"
#include "game/session/RunGame.h"
#include "game/session/SessionLimits.h"
#include "game/ui/frontend/FrontEndIds.h"
#include "game/ui/frontend/MainMenuDialog.h"
#include "game/ui/frontend/MessageDialog.h"
#include "graphics/Material.h"
#include "object/ExternalFactory.h"
#include "save/SaveLoad.h"
#include "system/Configuration.h"
#include "system/Filename.h"
#include "ui/BorderElement.h"
#include "ui/ContainerElements.h"
#include "ui/ControlElements.h"
#include "ui/Dialog.h"
#include "ui/ElementDescription.h"
#include "ui/SpriteSheet.h"
#include "ui/StringTable.h"
#include "ui/TextElements.h"
#include "ui/TextLayout.h"
#include "ui/UIConstants.h"
#include "ui/UserInterface.h"
#include "video/ImageBuffer.h"

OBJECT_REGISTER(SaveLoadDialog, "UI::DialogInstance");
OBJECT_REGISTER(AutoSaveDialog, "UI::DialogInstance");

namespace {

// Degrees per second: the list window's picture turns once in two seconds, the autosave picture
// once in four.
constexpr float BusyTurnPerSecond = 180.0f;
constexpr float AutosaveTurnPerSecond = 90.0f;
// Handed to SetMinOperationTime before an operation starts: ListTime for reading the list,
// ActionTime for a player's save or load, AutosaveTime for an autosave.
constexpr float ListTime = 0.75f;
constexpr float ActionTime = 1.5f;
constexpr float AutosaveTime = 1.0f;
constexpr int32 SelectSound = 4;
constexpr System::Color PlaceholderBorder = 0x80FFFFFFu;
constexpr System::Color PlaceholderIcon = 0x20FFFFFFu;
constexpr System::Color CorruptTint = 0xFF808080u;
// The lines a save's name may take in its slot (the date takes one more).
constexpr size_t SlotNameLines = 2;

// Every operation turns the save sprite while it runs.
void GiveSaveSprite(Save::SaveLoad& store) {
    if (GlobalData* global = GlobalData::Get()) global->SetSaveSprite(store);
}
constexpr int32 AutosaveTimer = 0;
// Indexed by the autosave setting: 0 is one minute, 3 is fifteen, 7 is sixty. MinutesFor turns
// anything outside the table into no autosave.
constexpr int32 AutosaveMinutes[8] = {1, 5, 10, 15, 20, 30, 45, 60};
// The position in this array becomes the button's element id in OnOpened, so the order has to
// follow IdCancel, IdSave, IdLoad, IdDelete. Swapping two names would make one button do the
// other's work.
constexpr const char* ButtonNames[4] = {"buttonCancel", "buttonSave", "buttonLoad", "buttonDelete"};

// Picks the question for a mod that differs from the one the save was made with. The caller has to
// skip ModSame first, because every value not named here ends up as the missing-mod text.
const char* ModWarning(int32 check) {
    switch (check) {
    case Save::ModOutOfDate: return "Dialog/SaveLoad.rsc:modsOutOfDate";
    case Save::ModOtherVersion: return "Dialog/SaveLoad.rsc:modsVersion";
    case Save::ModChanged: return "Dialog/SaveLoad.rsc:modsChanged";
    default: return "Dialog/SaveLoad.rsc:modsMissing";
    }
}

// Null when there is no factory, or when the resource is not found or is not a string table.
const UI::StringTable* SlotTexts() {
    Object::ExternalFactory* factory = Object::ExternalFactory::_singleton;
    return factory ? Object::Cast<UI::StringTable>(factory->FindOrLoadQuietly("Dialog/StringTable.rsc:saveSlots")) : nullptr;
}

// Why a listed file cannot be loaded, in the store's words without the save folder's path: the
// row says whose file it is.
System::String WhyNotLoadable(const Save::SaveInfo& info) {
    // The two extra characters are the colon and space after the path. With the file
    // "saves/a.sav", the error "saves/a.sav: cut short" becomes "cut short". A path further inside
    // the text is replaced by the bare file name instead, at its first occurrence only.
    std::string why = info.error.c_str();
    const std::string path = info.fileName.c_str();
    if (!path.empty() && why.compare(0, path.size() + 2, path + ": ") == 0) why.erase(0, path.size() + 2);
    else if (!path.empty() && why.find(path) != std::string::npos)
        why.replace(why.find(path), path.size(), System::Filename::GetPathFilename(info.fileName, true).c_str());
    // Reached with an empty text when the store gave no error, or one that held nothing after the
    // path.
    if (why.empty()) why = "the file cannot be read";
    UI::String text(SlotTexts(), "CannotLoad");
    text.SetParameter(0, System::String(why.c_str()));
    return text.ToString();
}

// The name as far as it fits the slot's two lines at the interface's scale, ended with an
// ellipsis when cut: a longer one ran over the picture of the row below and hid its own date.
System::String FitName(const UI::UserInterface* ui, const UI::TextElement& label, const System::String& name) {
    // Without an interface the scale is 1 and the label's units count as pixels. The text size is
    // kept at one pixel or more, so a tiny scale cannot round it to zero.
    const float scale = ui ? ui->GetScale() : 1.0f;
    const float size = std::max(1.0f, std::round(float(UI::LineHeight) * scale));
    const int32 units = label.GetFixedWidth();
    const float width = float(ui ? ui->ToPixels(units) : units);
    // A label without a fixed width gives nothing to measure against, so the name stays whole.
    if (width <= 0.0f) return name;
    std::vector<UI::TextLine> lines;
    // Size and width must be the ones the label is drawn with, or the breaks found here would
    // differ from those on screen.
    UI::BreakLines(name.str(), size, width, lines);
    if (lines.size() <= SlotNameLines) return name;
    // The begin of a line is an offset into the whole name. If the second line starts at 14, the
    // first 14 characters are kept as they are and everything from there on is cut to one line's
    // width.
    const UI::TextLine& last = lines[SlotNameLines - 1];
    std::string rest;
    // The last line takes all that is left, cut to its width.
    UI::CutToWidth(std::string_view(name.str()).substr(last.begin), size, width, rest);
    return System::String((name.str().substr(0, last.begin) + rest).c_str());
}

void ShowOnly(UI::Element* shown, UI::Element* a, UI::Element* b) {
    if (shown) shown->Show();
    if (a) a->Hide();
    if (b) b->Hide();
}

}  // namespace

// The menu or the game passed in decides which store is used and which loop later receives the
// loaded game. Either may be null.
SaveLoadDialog::SaveLoadDialog(UI::UserInterface* ui, const UI::Dialog* dialog, Mode mode, MenuLoop* menu,
                               GameLoop* game)
    : UI::DialogInstance(ui, dialog), m_mode(mode), m_menu(menu), m_game(game) {}

// Members are destroyed before the base window and its elements, so the cells have to go now,
// while the sheets and materials their icons draw with still exist.
SaveLoadDialog::~SaveLoadDialog() { FreeRows(); }

// The game's store comes before the menu's, and the singleton serves when the window was given
// neither. The result can be null, which callers have to allow for.
Save::SaveLoad* SaveLoadDialog::Store() const {
    if (m_game) return m_game->GetSaveLoad();
    if (m_menu) return m_menu->GetSaveLoad();
    return Save::SaveLoad::_singleton;
}

// Rounds up to whole rows of three, with at least two rows: 0 to 6 saves give 6 cells, 7 saves
// give (7 + 2) / 3 * 3 = 9.
int32 SaveLoadDialog::CellCount(int32 saves) { return ((saves > 6 ? saves : 6) + 2) / 3 * 3; }

// Looks the elements up once and keeps the pointers. An element absent from the layout stays null,
// which is why later uses test for it. Ends by starting the first listing.
void SaveLoadDialog::OnOpened() {
    for (int32 id = 0; id < 4; ++id) {
        m_buttons[id] = FindElement<UI::ButtonElement>(ButtonNames[id]);
        if (m_buttons[id]) m_buttons[id]->SetElementId(id);
    }
    if (m_buttons[IdCancel]) m_buttons[IdCancel]->SetHotKeyInput(FrontEnd::InputCancel);
    m_page = FindElement<UI::PageElement>("mainPage");
    m_labelLoad = FindElement("labelLoad");
    m_labelSave = FindElement("labelSave");
    m_table = FindElement<UI::TableElement>("tableSaveList");
    m_textLoading = FindElement("textLoading");
    m_textSaving = FindElement("textSaving");
    m_textWait = FindElement("textPleaseWait");
    m_busyImage = FindElement<UI::ImageElement>("loadingImage");
    StartList();
}

void SaveLoadDialog::StartList() {
    // Set before the store is looked at, so that even without one the next OnUpdate builds an
    // empty grid and the window leaves its busy state.
    m_listPending = true;
    Save::SaveLoad* store = Store();
    if (!store) return;
    GiveSaveSprite(*store);
    store->SetMinOperationTime(ListTime);
    store->SetOperation(Save::OperationList, m_mode == ModeLoad ? Save::ListForLoad : Save::ListForSave);
}

// Finishes what the other methods began, once the store is idle. One flag is handled per call: a
// delete starts a new listing, and that listing is picked up by a later call when it has ended.
void SaveLoadDialog::OnUpdate(float seconds) {
    Save::SaveLoad* store = Store();
    if (store && store->GetOperation() != Save::OperationNone) {
        m_rotation += seconds * BusyTurnPerSecond;
        return;
    }
    if (m_deleteStarted) {
        m_deleteStarted = false;
        // The town's own save gone: Load must ask again before the town is lost.
        if (GameLoop* game = m_game ? m_game : GameLoop::GetRunning(); game && store && store->GetLastResult())
            game->NoteSaveDeleted(m_deleteNumber);
        // The list is read again whether or not the delete worked, so the rows show what the store
        // really holds.
        StartList();
    } else if (m_listPending) {
        m_saveCount = store ? store->GetSaveCount() : 0;
        // Keeps the selection inside the shorter list: with the last of 5 saves (index 4) deleted,
        // the count is 4 and index 3 becomes selected. An empty list gives -1, which means nothing
        // is selected.
        if (m_selected >= m_saveCount) m_selected = m_saveCount - 1;
        RebuildRows();
        m_listPending = false;
    } else if (m_saveStarted) {
        m_saveStarted = false;
        if (store && !store->GetLastResult()) {
            Failed("Dialog/SaveLoad.rsc:saveFailed", store->GetLastError());
        } else {
            // The game is told which save now holds its town before the window closes.
            // LoadSelected later asks the running game whether its state is saved.
            if (GameLoop* game = m_game ? m_game : GameLoop::GetRunning(); game && store)
                game->NoteSaved(store->GetLastSavedNumber());
            Close();
        }
    } else if (m_loadStarted) {
        m_loadStarted = false;
        SwitchToLoaded();
    }
}

// Tells the player the reason and then lists again, which keeps the window open with fresh rows.
// An empty reason is replaced so that the message is never left blank.
void SaveLoadDialog::Failed(const char* message, const System::String& why) {
    m_failure = why.IsEmpty() ? System::String("unknown error") : why;
    MessageDialog::Notify(GetInterface(), message, {m_failure});
    StartList();
}

void SaveLoadDialog::SwitchToLoaded() {
    Save::SaveLoad* store = Store();
    // A save that cannot be read (gone since the list was made, cut short, damaged) leaves the
    // game or the menu as it is.
    std::unique_ptr<Save::SavedState> state(store ? store->GetSaveState() : nullptr);
    // The state was already taken over from the store above, so on a failed result it is freed
    // here as the pointer goes out of scope.
    if (!state || !store->GetLastResult()) {
        Failed("Dialog/SaveLoad.rsc:loadFailed", store ? store->GetLastError() : System::String("no save store"));
        return;
    }
    Close();
    GameStart start;
    // Ownership moves from the store's result into the start data and from there into the new game
    // loop.
    start.savedState = std::move(state);
    start.disasters = true;
    start.ownSaveNumber = m_loadNumber;
    Engine::UpdateLoop* chain = CreateGameChain(new GameLoop(std::move(start)));
    // The loop is not entered here but left pending on the menu, or else on the game. With neither
    // to take it, it is deleted so that it does not leak.
    if (m_menu) m_menu->SetPendingLoop(chain);
    else if (m_game) m_game->SetPendingLoop(chain);
    else delete chain;
}

void SaveLoadDialog::OnUpdateLayout() {
    if (m_mode == ModeSave) {
        if (m_labelLoad) m_labelLoad->Hide();
        if (m_buttons[IdLoad]) m_buttons[IdLoad]->Hide();
    } else {
        if (m_labelSave) m_labelSave->Hide();
        if (m_buttons[IdSave]) m_buttons[IdSave]->Hide();
    }
    Save::SaveLoad* store = Store();
    const int32 operation = store ? store->GetOperation() : Save::OperationNone;
    // The flags count as busy too. Between the end of an operation and the OnUpdate that handles
    // it the store is already idle, and without them the buttons would come alive for that moment
    // with old rows.
    const bool busy = operation != Save::OperationNone || m_saveStarted || m_loadStarted || m_listPending || m_deleteStarted;
    if (busy) {
        if (m_busyImage) m_busyImage->SetRotation(m_rotation);
        if (m_page) m_page->SetActivePage(0);
        // Cancel is switched off as well, so the window cannot be closed from its buttons while an
        // operation is under way.
        for (UI::ButtonElement* b : m_buttons)
            if (b) b->Enable(false);
        // A delete, or a flag waiting with the store idle, matches no branch and leaves the text
        // shown last.
        if (operation == Save::OperationList) ShowOnly(m_textWait, m_textLoading, m_textSaving);
        else if (operation == Save::OperationLoad) ShowOnly(m_textLoading, m_textWait, m_textSaving);
        else if (operation == Save::OperationSave) ShowOnly(m_textSaving, m_textWait, m_textLoading);
        return;
    }
    if (m_page) m_page->SetActivePage(1);
    const Save::SaveInfo* info = store && m_selected >= 0 ? store->GetSaveInfo(m_selected) : nullptr;
    if (m_buttons[IdLoad]) {
        m_buttons[IdLoad]->Enable(m_saveCount >= 1 && info && info->state == Save::SaveReadable);
        // A grey Load says why the chosen file cannot be loaded.
        const Row* row = m_selected >= 0 && m_selected < static_cast<int32>(m_rows.size())
                             ? &m_rows[static_cast<size_t>(m_selected)]
                             : nullptr;
        // Set on each pass, so that choosing a readable save clears the reason left by a damaged
        // one.
        m_buttons[IdLoad]->SetTooltip(row && !row->why.IsEmpty() ? UI::String(row->why) : UI::String());
    }
    if (m_buttons[IdSave]) m_buttons[IdSave]->Enable(true);
    if (m_buttons[IdCancel]) m_buttons[IdCancel]->Enable(true);
    // Damaged files and those of a newer game can still be deleted; only the empty slot has
    // nothing to remove.
    if (m_buttons[IdDelete]) m_buttons[IdDelete]->Enable(info && info->state != Save::SaveEmpty);
    for (int32 j = 0; j < static_cast<int32>(m_rows.size()); ++j) {
        Row& row = m_rows[static_cast<size_t>(j)];
        // The chosen row shows its selection border and the others their plain one, so exactly one
        // of the two is visible on a row.
        if (row.select) row.select->Hide(j != m_selected);
        if (row.border) row.border->Hide(j == m_selected);
    }
}

void SaveLoadDialog::FreeRows() {
    // The cells first: their icons draw with the row's sheet.
    if (m_table) m_table->RemoveChildren();
    m_rows.clear();
}

// Replaces every cell of the table: first one per save, tied to a Row, then placeholders up to the
// number CellCount gives. Needs a finished listing and m_saveCount already set.
void SaveLoadDialog::RebuildRows() {
    FreeRows();
    if (!m_table) return;
    const int32 cells = CellCount(m_saveCount);
    // Three columns, with one row more than the cells fill: 6 cells ask for 3 rows.
    m_table->SetSize(cells / 3 + 1, 3);
    const UI::Dialog* dialog = GetDialog();
    const UI::ElementDescription* templ = dialog ? dialog->GetTemplate(0) : nullptr;
    if (!templ) return;
    // May be null, but then OnUpdate has set m_saveCount to 0 and the loop below does not run.
    Save::SaveLoad* store = Store();
    for (int32 j = 0; j < m_saveCount; ++j) {
        const Save::SaveInfo* info = store->GetSaveInfo(j);
        UI::Element* cell = templ->CreateInstance(this);
        if (!cell) continue;
        m_table->SetChild(cell, j);
        Row row;
        row.name = Object::Cast<UI::TextElement>(cell->FindElement("labelSaveName"));
        row.date = Object::Cast<UI::TextElement>(cell->FindElement("labelSaveDate"));
        row.icon = Object::Cast<UI::ImageElement>(cell->FindElement("imageSaveIcon"));
        row.border = Object::Cast<UI::BorderElement>(cell->FindElement("borderSave"));
        row.select = Object::Cast<UI::BorderElement>(cell->FindElement("selectSave"));
        row.corrupt = cell->FindElement("imageCorrupt");
        if (row.icon) {
            // The picture is what the player presses to choose a save. Its id carries the index,
            // which OnElementEvent gets back by subtracting IdFirstRow.
            row.icon->SetFlagsOnOff(UI::FlagReceivesPresses, 0);
            row.icon->SetElementId(IdFirstRow + j);
        }
        if (info && info->thumbnail) {
            // The row owns the material and the sheet; the sheet and the icon hold plain pointers
            // to them. Moving the row into m_rows moves only the owning pointers, so the objects
            // stay where they are and those plain pointers remain valid.
            row.material = std::make_unique<Graphics::MaterialInstance>();
            if (Object::ExternalFactory* factory = Object::ExternalFactory::_singleton)
                row.material->SetMaterial(
                    Object::Cast<Graphics::Material>(factory->FindOrLoadQuietly("Material/UI/UIMaterialNoBlend.rsc")));
            row.material->AddTexture("diffuse", info->thumbnail);
            row.sheet = std::make_unique<UI::SpriteSheet>(row.material.get(), info->thumbnailWidth,
                                                          info->thumbnailHeight, System::String(), System::String());
            // A single sprite, number 0, that covers the whole thumbnail.
            row.sheet->SetSpriteInfo(0, UI::SpriteSheet::SpriteInfo{System::String(), 0, 0, info->thumbnailWidth,
                                                                    info->thumbnailHeight});
            if (row.icon) row.icon->SetSprite(UI::Sprite(row.sheet.get(), 0));
        }
        if (info && info->state == Save::SaveEmpty) {
            // The save list's empty slot is where a new save goes, not a damaged one: the
            // store's empty picture, untinted, and what saving there does.
            if (row.corrupt) row.corrupt->Hide();
            if (row.icon)
                if (GlobalData* global = GlobalData::Get(); global && global->GetSaveLoadEmptySprite().IsValid())
                    row.icon->SetSprite(global->GetSaveLoadEmptySprite());
            const UI::StringTable* slots = SlotTexts();
            if (row.name) row.name->SetParameter(0, UI::String(slots, 0).ToString());
            if (row.date) row.date->SetParameter(0, UI::String(slots, 1).ToString());
            m_rows.push_back(std::move(row));
            continue;
        }
        const bool readable = info && info->state == Save::SaveReadable;
        // A save of a later game is whole, only not for this one: greyed, without the damage mark.
        const bool newer = info && info->state == Save::SaveNewer;
        if (readable || newer) {
            if (row.corrupt) row.corrupt->Hide();
        }
        if (!readable && row.icon) row.icon->SetColor(CorruptTint);
        // The whole slot says why it cannot be loaded, as the command line does.
        if (!readable && info) {
            row.why = WhyNotLoadable(*info);
            cell->SetTooltip(UI::String(row.why));
        }
        if (info) {
            if (row.date) {
                GlobalData* global = GlobalData::Get();
                if (readable) row.date->SetParameter(0, info->date.AsString());
                else if (newer) row.date->SetParameter(0, global ? global->GetNewerLabel() : UI::String("From a newer version"));
                else row.date->SetParameter(0, global ? global->GetCorruptLabel() : UI::String("Corrupt"));
            }
            // A file written under a name of its own goes by that name: the player chose it.
            if (row.name) {
                // A negative number marks a file outside the numbered slots, which is shown by its
                // file name instead of the name stored in it.
                const System::String name =
                    info->number < 0 ? System::Filename::GetPathFilename(info->fileName, true) : info->name;
                const System::String shown = FitName(GetInterface(), *row.name, name);
                row.name->SetParameter(0, shown);
                // A name cut short shows whole under the pointer.
                if (readable && shown != name) cell->SetTooltip(UI::String(name));
            }
        }
        m_rows.push_back(std::move(row));
    }
    // With 4 saves these are cells 4 and 5. They get no Row and no element id, so they cannot be
    // selected and OnUpdateLayout leaves their borders alone.
    for (int32 k = m_saveCount; k < cells; ++k) {
        UI::Element* cell = templ->CreateInstance(this);
        if (!cell) continue;
        m_table->SetChild(cell, k);
        if (UI::Element* e = cell->FindElement("imageCorrupt")) e->Hide();
        if (UI::Element* e = cell->FindElement("selectSave")) e->Hide();
        if (UI::Element* e = cell->FindElement("borderSave")) e->SetColor(PlaceholderBorder);
        if (UI::Element* e = cell->FindElement("imageSaveIcon")) e->SetColor(PlaceholderIcon);
        // A cell that only fills the grid says nothing.
        for (const char* label : {"labelSaveName", "labelSaveDate"})
            if (auto* text = Object::Cast<UI::TextElement>(cell->FindElement(label))) text->SetParameter(0, System::String());
    }
}

// Rows answer to the press, buttons to the click. The upper bound is the current number of saves,
// so an id beyond the list selects nothing.
void SaveLoadDialog::OnElementEvent(UI::Element*, int32 type, int32 id, int32, int32, int32, void*) {
    if (type == FrontEnd::EventPress && id >= IdFirstRow && id < IdFirstRow + m_saveCount) {
        Select(id - IdFirstRow);
        return;
    }
    if (type != FrontEnd::EventClick) return;
    switch (id) {
    case IdCancel: Close(); break;
    case IdSave: SaveGame(); break;
    case IdLoad: LoadSelected(); break;
    case IdDelete: Delete(); break;
    default: break;
    }
}

void SaveLoadDialog::Select(int32 index) {
    // Pressing the row already chosen makes no sound.
    if (index != m_selected)
        if (UI::UserInterface* ui = GetInterface()) ui->Play(SelectSound);
    m_selected = index;
}

void SaveLoadDialog::Delete() {
    Save::SaveLoad* store = Store();
    if (!store || MessageDialog::Ask(GetInterface(), "Dialog/SaveLoad.rsc:confirmDelete") != MessageDialog::ResultYes)
        return;
    const Save::SaveInfo* info = store->GetSaveInfo(m_selected);
    // Remembered before the operation starts, since the entry may be gone by the time OnUpdate
    // reports the deleted number to the game. With no entry it is -1.
    m_deleteNumber = info ? info->number : -1;
    m_deleteStarted = true;
    GiveSaveSprite(*store);
    store->SetOperation(Save::OperationDelete, m_selected);
}

// Saves the running town into the chosen entry. The question about overwriting comes only for an
// entry whose number is 0 or more; with nothing selected, -1 goes to the store as the slot.
void SaveLoadDialog::SaveGame() {
    Save::SaveLoad* store = Store();
    // Only a running game can be saved.
    GameLoop* game = m_game ? m_game : GameLoop::GetRunning();
    if (!store || !game) return;
    store->SetMinOperationTime(ActionTime);
    const Save::SaveInfo* info = m_selected >= 0 ? store->GetSaveInfo(m_selected) : nullptr;
    if (info && info->number >= 0 &&
        MessageDialog::Ask(GetInterface(), "Dialog/SaveLoad.rsc:confirmSave") != MessageDialog::ResultYes)
        return;
    m_saveStarted = true;
    GiveSaveSprite(*store);
    // The name has to be set before the operation that writes it is started.
    store->SetSaveName(game->GetTownName(), Save::NameKindPlayer);
    store->SetOperation(Save::OperationSave, m_selected);
}

// Asks everything first and starts the load last, so a refusal at any question leaves the store
// and the running game untouched. The result is picked up by OnUpdate, which calls SwitchToLoaded.
void SaveLoadDialog::LoadSelected() {
    Save::SaveLoad* store = Store();
    if (!store) return;
    store->SetMinOperationTime(ActionTime);
    // A town just saved loses nothing: only play the saves do not hold is worth the question.
    GameLoop* running = GameLoop::GetRunning();
    if (running && !running->IsSavedAsItStands() &&
        MessageDialog::Ask(GetInterface(), "Dialog/SaveLoad.rsc:confirmLoad") != MessageDialog::ResultYes)
        return;
    const Save::SaveInfo* info = store->GetSaveInfo(m_selected);
    if (!info) return;
    // A file of a name of its own is no slot the town could be saved over.
    m_loadNumber = info->number >= 0 ? info->number : OwnSaveFromFile;
    // Each mod that differs gets a question of its own: of three mods with one unchanged, up to
    // two are asked about, and the first answer other than yes ends the load.
    for (int32 i = 0; i < info->GetModCount(); ++i) {
        const int32 check = store->CheckMod(m_selected, i);
        if (check == Save::ModSame) continue;
        const Save::ModRecord& mod = info->mods[static_cast<size_t>(i)];
        // A mod numbered 12 whose version reads "1.2" is shown as "12 (1.2)".
        const System::String number = System::String::Format(
            "%i (%s)", mod.number, System::Configuration::GetVersionString(mod.version, false).c_str());
        if (MessageDialog::Ask(GetInterface(), ModWarning(check), {mod.name, mod.title, number}) !=
            MessageDialog::ResultYes)
            return;
    }
    m_loadStarted = true;
    GiveSaveSprite(*store);
    store->SetOperation(Save::OperationLoad, m_selected);
}

// --- Autosave -------------------------------------------------------------------------------

AutoSaveDialog::AutoSaveDialog(UI::UserInterface* ui, const UI::Dialog* dialog) : UI::DialogInstance(ui, dialog) {
    m_savingImage = FindElement<UI::ImageElement>("savingImage");
    m_animatedImage = FindElement("animatedImage");
    // It only shows: the world under its corner keeps the pointer.
    SetIgnoresPointer(true);
}

// Creates the window and hands it to the interface, which runs it from then on; the pointer
// returned is for the caller to reach it by.
AutoSaveDialog* AutoSaveDialog::Open(UI::UserInterface& ui) {
    auto* window = new AutoSaveDialog(&ui, LoadDialogResource("Dialog/AutoSave.rsc"));
    ui.AddDialog(window);
    return window;
}

// Goes through the open windows and restarts the timer of those that autosave, so that a changed
// interval counts at once.
void AutoSaveDialog::RestartAll(UI::UserInterface& ui) {
    for (UI::DialogInstance* d = ui.GetFirstDialog(); d; d = ui.GetNextDialog(d))
        if (auto* autosave = Object::Cast<AutoSaveDialog>(d)) autosave->RestartTimer();
}

// Zero means no autosave and is the answer for any setting outside 0 to 7.
int32 AutoSaveDialog::MinutesFor(int32 setting) {
    return setting >= 0 && setting < 8 ? AutosaveMinutes[setting] : 0;
}

void AutoSaveDialog::RestartTimer() {
    // Stopped first in every case, so that switching autosave off ends a timer already running.
    // Setting 3 gives 15 minutes and so a timer of 900 seconds.
    StopTimer(AutosaveTimer);
    const int32 minutes = MinutesFor(GameSettings::Current().autosaveInterval);
    if (minutes > 0) StartTimer(AutosaveTimer, static_cast<float>(minutes * 60));
}

void AutoSaveDialog::OnOpened() { RestartTimer(); }

void AutoSaveDialog::OnElementEvent(UI::Element*, int32 type, int32, int32, int32, int32, void*) {
    if (type == FrontEnd::EventTimer) Autosave();
}

// Starts an autosave if nothing stands against it: no running game or store, an interface that
// pauses the game, a tutorial, or an operation already running in the store. A turn skipped this
// way is not made up for here; the next timer event tries again.
bool AutoSaveDialog::Autosave() {
    UI::UserInterface* ui = GetInterface();
    GameLoop* game = GameLoop::GetRunning();
    Save::SaveLoad* store = game ? game->GetSaveLoad() : nullptr;
    if (!ui || !game || !store || ui->PausesGame() || (game->GetFlags() & SessionLimits::FlagTutorial) ||
        store->GetOperation() != Save::OperationNone)
        return false;
    store->SetMinOperationTime(AutosaveTime);
    GiveSaveSprite(*store);
    System::String label = "Autosave";
    if (GlobalData* global = GlobalData::Get()) label = global->GetAutosaveLabel();
    store->SetSaveName(label, Save::NameKindPlayer);
    // Keeps whether the store took the operation. Only then does OnUpdate look at the result,
    // which keeps a save made by the player from being taken for an autosave.
    m_autosaving = store->SetOperation(Save::OperationSave, Save::AutosaveSlot);
    return m_autosaving;
}

// Turns the picture and, once an autosave has ended, looks at how it went. The angle is brought
// back under a full turn even after a long frame: 350 degrees plus 5 seconds at 90 gives 800, and
// two subtractions leave 80.
void AutoSaveDialog::OnUpdate(float seconds) {
    m_rotation += seconds * AutosaveTurnPerSecond;
    while (m_rotation > 360.0f) m_rotation -= 360.0f;
    GameLoop* game = GameLoop::GetRunning();
    Save::SaveLoad* store = game ? game->GetSaveLoad() : nullptr;
    if (!m_autosaving || !store || store->GetOperation() != Save::OperationNone) return;
    m_autosaving = false;
    if (store->GetLastResult()) {
        // A success arms the message again, so the next failure after it is reported.
        m_failureShown = false;
        return;
    }
    // A disk that stays full fails every autosave: the player hears of it once, not every
    // few minutes, until one succeeds again.
    if (m_failureShown) return;
    m_failureShown = true;
    ++m_failureReports;
    MessageDialog::Notify(GetInterface(), "Dialog/SaveLoad.rsc:autosaveFailed", {store->GetLastError()});
}

// Shows the pictures during any save in the running game's store, the player's own included.
// Without a running game they stay as they were.
void AutoSaveDialog::OnUpdateLayout() {
    GameLoop* game = GameLoop::GetRunning();
    Save::SaveLoad* store = game ? game->GetSaveLoad() : nullptr;
    if (!store) return;
    const bool saving = store->GetOperation() == Save::OperationSave;
    if (m_savingImage) {
        m_savingImage->Hide(!saving);
        m_savingImage->SetRotation(m_rotation);
    }
    if (m_animatedImage) m_animatedImage->Hide(!saving);
}
