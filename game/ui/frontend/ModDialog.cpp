/*
 * Shows the installed mods one row each and edits their order and on/off state directly in
 * IO::Modification's list; the rows hold only elements and icons. OnOpened builds a cell per mod
 * and gives its controls ids that carry the row number; OnElementEvent decodes the id, changes the
 * list and has RefreshRows redraw from it. OK goes through Apply, which asks first, and
 * SaveAndReload, which checks the mods' files, keeps a running game, saves the list and only then
 * hands over to the menu. The details window reads the same list by index and borrows the row's
 * icon sheet.
 */
#include "game/ui/frontend/ModDialog.h"

#include <cstdio>

#include "engine/MainLoop.h"
#include "game/session/GameLoop.h"
#include "game/session/ModReload.h"
#include "game/ui/frontend/FrontEndIds.h"
#include "game/ui/frontend/MainMenuDialog.h"
#include "game/ui/frontend/MessageDialog.h"
#include "graphics/Material.h"
#include "io/FileSystem.h"
#include "io/Modification.h"
#include "object/ExternalFactory.h"
#include "save/SaveLoad.h"
#include "save/SavedState.h"
#include "system/Configuration.h"
#include "ui/BorderElement.h"
#include "ui/ControlElements.h"
#include "ui/Dialog.h"
#include "ui/DocumentTextElement.h"
#include "ui/ElementDescription.h"
#include "ui/SpriteSheet.h"
#include "ui/TextElements.h"
#include "ui/UserInterface.h"
#include "video/Device.h"
#include "video/ImageBuffer.h"

OBJECT_REGISTER(ModDialog, "UI::DialogInstance");
OBJECT_REGISTER(ModDetailsDialog, "UI::DialogInstance");
OBJECT_REGISTER(ModUploadDialog, "UI::DialogInstance");
OBJECT_REGISTER(ModBrowseUI, "UI::DialogController");

namespace {

// Side of a mod icon. The row's texture, its single sprite and the smallest icon RefreshRows will
// copy all depend on it, so they must change together.
constexpr int32 Icon = IO::ModificationInfo::IconSize;

// The mods the running game was made with: the folders its resources come from, which the
// window's changes do not touch until they are put into effect. In list order.
std::vector<Save::ModRecord> ModsInEffect() {
    std::vector<Save::ModRecord> mods;
    const Object::ExternalFactory* factory = Object::ExternalFactory::_singleton;
    if (!factory) return mods;
    const std::vector<System::String>& folders = factory->GetSearchDirectories();
    // Searched from the last mod of the list to the first, the data folder last.
    for (auto it = folders.rbegin(); it != folders.rend(); ++it) {
        // Walking the folders backwards restores list order. A folder that is not a known mod,
        // such as the data folder, finds no entry and is left out.
        const int32 index = IO::Modification::Find(*it);
        const IO::ModificationInfo* mod = index >= 0 ? IO::Modification::GetModification(index) : nullptr;
        if (mod) mods.push_back(Save::ModRecord{mod->path.GetFilename(), mod->name, mod->version, mod->revision});
    }
    return mods;
}

// Revision first, then the version in brackets: revision 7 gives "7 (...)". The rows use the long
// form, the details window the short one.
System::String VersionText(const IO::ModificationInfo& mod, bool longForm) {
    return System::String::Format("%i (%s)", mod.revision,
                                  System::Configuration::GetVersionString(mod.version, longForm).c_str());
}

}  // namespace

ModDialog::ModDialog(UI::UserInterface* ui, const UI::Dialog* dialog, MainMenuDialog* menu)
    : UI::DialogInstance(ui, dialog), m_menu(menu) {}

ModDialog::~ModDialog() {
    // The rows' elements draw with their sheets: the cells go first.
    if (m_table) m_table->RemoveChildren();
    // Taken down from the user to the used: the sheet points to the material, and the material to
    // the image.
    for (Row& row : m_rows) {
        row.sheet.reset();
        row.material.reset();
        row.image.reset();
    }
}

// Both sides must be on for a clash to count, so a disabled mod returns false even when its
// conflict list is full. Listed folders that are not installed, and the mod itself, are passed
// over.
bool ModDialog::HasConflict(int32 index) {
    const IO::ModificationInfo* mod = IO::Modification::GetModification(index);
    if (!mod || !mod->enabled) return false;
    for (const System::String& path : mod->conflicts) {
        const int32 other = IO::Modification::Find(path);
        if (other < 0 || other == index) continue;
        const IO::ModificationInfo* info = IO::Modification::GetModification(other);
        if (info && info->enabled) return true;
    }
    return false;
}

// Names the fixed buttons, builds one row per mod from the dialog's first template, then fills the
// rows through RefreshRows. Without a table or a template no rows are made, and the other controls
// still work.
void ModDialog::OnOpened() {
    if (auto* cancel = FindElement<UI::ButtonElement>("buttonCancel")) {
        cancel->SetElementId(IdCancel);
        cancel->SetHotKeyInput(FrontEnd::InputCancel);
    }
    if (UI::Element* ok = FindElement("buttonOk")) ok->SetElementId(IdOk);
    m_table = FindElement("tableMods");
    // An empty list says why it is empty and where mods go.
    if (auto* none = FindElement<UI::TextElement>("textNoMods")) {
        none->Hide(IO::Modification::GetCount() > 0);
        none->SetParameter(0, IO::Modification::GetModDirectory());
    }
    const UI::ElementDescription* templ = GetDialog() ? GetDialog()->GetTemplate(0) : nullptr;
    const int32 count = IO::Modification::GetCount();
    Object::ExternalFactory* factory = Object::ExternalFactory::_singleton;
    // One base material serves all rows. Each row wraps it in its own instance below, because the
    // diffuse texture differs from row to row.
    const auto* material =
        factory ? Object::Cast<Graphics::Material>(factory->FindOrLoadQuietly("Material/UI/UIMaterial.rsc")) : nullptr;
    for (int32 i = 0; m_table && templ && i < count; ++i) {
        UI::Element* cell = templ->CreateInstance(this);
        if (!cell) continue;
        m_table->AddChild(cell);
        Row row;
        // Any of these may be null when the template lacks the element or has another type there;
        // RefreshRows tests each pointer before using it.
        row.name = Object::Cast<UI::TextElement>(cell->FindElement("textModName"));
        row.author = Object::Cast<UI::TextElement>(cell->FindElement("textModAuthor"));
        row.description = Object::Cast<UI::TextElement>(cell->FindElement("textModDescription"));
        row.version = Object::Cast<UI::TextElement>(cell->FindElement("textModVersion"));
        row.loaded = Object::Cast<UI::CheckElement>(cell->FindElement("checkLoaded"));
        row.conflict = cell->FindElement("imageConflict");
        row.icon = Object::Cast<UI::ImageElement>(cell->FindElement("imageIcon"));
        row.border = cell->GetBorder();
        const std::pair<const char*, int32> buttons[] = {
            {"checkLoaded", IdLoaded}, {"buttonTop", IdTop}, {"buttonDown", IdDown}, {"buttonUp", IdUp}, {"buttonDetails", IdDetails}};
        // The id is the action's base plus the row: the down button of row 3 gets 3003, and
        // OnElementEvent gets the 3 back by subtracting IdDown. The bases lie 1000 apart, so the
        // ranges stay separate for up to 1000 mods.
        for (auto [name, base] : buttons)
            if (UI::Element* e = cell->FindElement(name)) e->SetElementId(base + i);
        // The first row has nothing above it. A click here would ask OnElementEvent to swap with
        // position -1, so the buttons are disabled; the last row's down button is disabled below
        // for the same reason.
        if (i == 0)
            for (const char* name : {"buttonUp", "buttonTop"})
                if (UI::Element* e = cell->FindElement(name)) e->Enable(false);
        if (i == count - 1)
            if (UI::Element* e = cell->FindElement("buttonDown")) e->Enable(false);
        // Image, material and sheet each hold a raw pointer to the one before. They live on the
        // heap, so those pointers, and the one given to the icon element, stay good when the row
        // is moved into m_rows and when the vector grows.
        row.image = std::make_unique<Video::ImageBuffer>();
        row.image->Create(0, Video::ImageBuffer::UsageDynamic, Video::ImageBuffer::FormatColour32, 1, Icon, Icon, 1, 1, 1, 1,
                          nullptr);
        row.material = std::make_unique<Graphics::MaterialInstance>();
        row.material->SetMaterial(material);
        row.material->AddTexture("diffuse", row.image.get());
        row.sheet = std::make_unique<UI::SpriteSheet>(row.material.get(), Icon, Icon, System::String(), System::String());
        // The sheet has a single sprite, number 0, covering the whole icon. The row's image
        // element and the details window both draw that number.
        row.sheet->SetSpriteInfo(0, UI::SpriteSheet::SpriteInfo{System::String(), 0, 0, Icon, Icon});
        if (row.icon) row.icon->SetSprite(UI::Sprite(row.sheet.get(), 0));
        m_rows.push_back(std::move(row));
    }
    RefreshRows();
    NoteMissing();
    if (Object::ExternalFactory* factory = Object::ExternalFactory::_singleton)
        if (auto* browser = Object::Cast<UI::ElementDescription>(factory->FindOrLoad("Dialog/Mod.rsc:browser")))
            AddController(ModBrowseUI::GetStaticType(), nullptr, nullptr, browser, "groupBrowse");
    if (UI::Element* e = FindElement("buttonBrowse")) e->Hide();
    if (UI::Element* e = FindElement("groupProgress")) e->Hide();
}

// Reads the saved list file rather than the list in memory, and returns the names in it that match
// no installed mod's folder name. A file that is absent or cannot be read gives an empty result.
std::vector<System::String> ModDialog::FindMissing() {
    std::vector<System::String> missing;
    std::string list;
    const System::String file = IO::Modification::GetListFileName();
    if (!IO::FileSystem::Exists(file) || !IO::FileSystem::ReadTextFile(file, IO::FileKinds::ModList, list, nullptr)) return missing;
    size_t at = 0;
    while (at < list.size()) {
        size_t end = list.find('\n', at);
        // The last line may lack a line break. It then ends at the end of the text, and at moves
        // past the size, which stops the loop.
        if (end == std::string::npos) end = list.size();
        std::string entry = list.substr(at, end - at);
        at = end + 1;
        if (!entry.empty() && entry.back() == '\r') entry.pop_back();
        // An entry is a '+' or '-', a space and a folder name. "+ Trees\r" loses its carriage
        // return and yields "Trees"; a line with another first character, or with no name after
        // the space, is skipped. Both signs count, so a missing mod that was switched off is
        // reported too.
        if (entry.size() < 3 || (entry[0] != '+' && entry[0] != '-') || entry[1] != ' ') continue;
        const System::String name(entry.substr(2));
        bool installed = false;
        for (int32 i = 0; i < IO::Modification::GetCount() && !installed; ++i)
            if (const IO::ModificationInfo* mod = IO::Modification::GetModification(i))
                installed = mod->path.GetFilename() == name;
        if (!installed) missing.push_back(name);
    }
    return missing;
}

void ModDialog::NoteMissing() {
    // Folders the list names that are gone: said once here; the others keep their order and
    // state, and the list keeps the names until a change is saved.
    const std::vector<System::String> missing = FindMissing();
    if (missing.empty()) return;
    std::string names;
    for (const System::String& n : missing) {
        if (!names.empty()) names += ", ";
        names += n.c_str();
    }
    MessageDialog::Notify(GetInterface(), "Dialog/Mod.rsc:missing", {System::String(names)});
}

// Rewrites the rows from the list by position. Reordering swaps mods in the list while the cells
// stay where they are, so texts, check marks and icons must all be written again. Switching one
// mod can also change the conflict state of others, which is why no caller refreshes a single row.
void ModDialog::RefreshRows() {
    Video::Device& device = Video::Device::Get();
    for (int32 i = 0; i < GetRowCount(); ++i) {
        const IO::ModificationInfo* mod = IO::Modification::GetModification(i);
        if (!mod) continue;
        Row& row = m_rows[static_cast<size_t>(i)];
        const bool conflict = HasConflict(i);
        if (row.name) row.name->SetParameter(0, mod->name);
        if (row.author) row.author->SetParameter(0, mod->author);
        if (row.description) row.description->SetParameter(0, mod->description);
        if (row.version) row.version->SetParameter(0, VersionText(*mod, true));
        if (row.loaded) row.loaded->SetChecked(mod->enabled != 0);
        // Off is tested first, then conflict, then plain on. The conflict image follows the same
        // flag as the border colour.
        if (row.border) row.border->SetColor(!mod->enabled ? DisabledColour : conflict ? ConflictColour : EnabledColour);
        if (row.conflict) row.conflict->Hide(!conflict);
        // CopyToTexture is given an Icon by Icon picture, so an icon with fewer elements than that
        // is not copied and the texture is left as it was. The device is held locked for the copy.
        if (row.image && mod->icon.size() >= static_cast<size_t>(Icon * Icon)) {
            device.Lock();
            row.image->CopyToTexture(mod->icon.data(), Icon, Icon);
            device.Unlock();
        }
    }
}

// Clicks are decoded by id range, using the current mod count as the upper bound of each range.
// Every event, handled or not, then goes on to the base class.
void ModDialog::OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) {
    if (type == FrontEnd::EventClick) {
        const int32 count = IO::Modification::GetCount();
        if (id == IdCancel) {
            // Enable and Swap have already changed the shared list, so closing the window alone
            // would leave those edits in it.
            IO::Modification::RefreshList();
            Close();
        } else if (id == IdOk) {
            Apply();
        } else if (id >= IdLoaded && id < IdLoaded + count) {
            const auto* box = Object::Cast<UI::CheckElement>(element);
            // A sender that is not a check box counts as unchecked and switches the mod off.
            IO::Modification::Enable(id - IdLoaded, box && box->IsChecked());
            RefreshRows();
        } else if (id >= IdUp && id < IdUp + count) {
            IO::Modification::Swap(id - IdUp, id - IdUp - 1);
            RefreshRows();
        } else if (id >= IdDown && id < IdDown + count) {
            IO::Modification::Swap(id - IdDown, id - IdDown + 1);
            RefreshRows();
        } else if (id >= IdTop && id < IdTop + count) {
            // Moves the mod up one neighbour at a time so that the others keep their order. From
            // position 3, A B C D becomes A B D C, then A D B C, then D A B C.
            for (int32 k = id - IdTop; k >= 1; --k) IO::Modification::Swap(k, k - 1);
            RefreshRows();
        } else if (id >= IdDetails && id < IdDetails + count) {
            const int32 i = id - IdDetails;
            if (UI::UserInterface* ui = GetInterface())
                ui->AddDialog(new ModDetailsDialog(ui, LoadDialogResource("Dialog/ModDetails.rsc"),
                                                   m_rows[static_cast<size_t>(i)].sheet.get(), i));
        }
    }
    UI::DialogInstance::OnElementEvent(element, type, id, a, b, c, data);
}

// With nothing changed, OK just closes and nothing reloads. Otherwise the player is asked, with a
// different question when a paused game would be reloaded; any answer but OK or Yes drops the
// edits and leaves the window open. The window also stays open when SaveAndReload refuses.
void ModDialog::Apply() {
    if (!IO::Modification::HasUnsavedChanges()) {
        Close();
        return;
    }
    GameLoop* game = GameLoop::GetRunning();
    const bool inGame = m_menu && m_menu->IsPauseMenu() && game;
    const int32 answer = MessageDialog::Ask(GetInterface(), inGame ? "Dialog/Reload.rsc:game" : "Dialog/Reload.rsc:menu");
    if (answer != MessageDialog::ResultOk && answer != MessageDialog::ResultYes) {
        IO::Modification::RefreshList();
        RefreshRows();
        return;
    }
    if (SaveAndReload()) Close();
}

// The order matters: check the mods' files, keep the game, save the list, reload. Each step that
// fails tells the player and returns before the next, so nothing is reloaded on a partial result.
bool ModDialog::SaveAndReload() {
    GameLoop* game = GameLoop::GetRunning();
    const bool inGame = m_menu && m_menu->IsPauseMenu() && game;
    // A mod whose files do not load is refused here, while the game or the menu still runs on
    // what it has: the window stays open with the changes, to switch it off again.
    const std::vector<System::String> broken = CheckModResources();
    if (!broken.empty()) {
        System::String why = broken.front();
        // Names only the first problem and counts the rest: three broken entries give the first
        // one followed by " (and 2 more)".
        if (broken.size() > 1) why += System::String::Format(" (and %d more)", static_cast<int32>(broken.size() - 1));
        MessageDialog::Notify(GetInterface(), "Dialog/Reload.rsc:modBroken", {why});
        return false;
    }
    // The game goes on from a snapshot, in its scenario if it has one. The snapshot is also
    // written among the saves first: should the game not come back with the new mods, the
    // town is not lost with them.
    std::unique_ptr<Save::SavedState> state;
    // Stays empty when no game is running. The clean-up after a failed SaveList relies on that to
    // know whether there is a file to remove.
    System::String kept;
    if (inGame) {
        state = std::make_unique<Save::SavedState>();
        if (!game->SaveRestore(true, state.get())) {
            MessageDialog::Notify(GetInterface(), "Dialog/Reload.rsc:saveFailed", {"the game could not be kept"});
            return false;
        }
        Save::SaveInfo info;
        info.name = game->GetTownName();
        info.date = System::DateTime::Now();
        info.writerVersion = Save::SaveLoad::GetWriterVersion();
        // The save records the mods the game was running with, not the edited list, because the
        // snapshot was taken under the old ones.
        info.mods = ModsInEffect();
        kept = Save::SaveLoad::FileForNewSave();
        System::String error;
        if (!Save::SaveLoad::WriteSaveFile(kept, info, state->GetBytes(), error)) {
            MessageDialog::Notify(GetInterface(), "Dialog/Reload.rsc:saveFailed", {error});
            return false;
        }
    }
    if (!IO::Modification::SaveList()) {
        // Nothing reloads on a list the next start would not find.
        if (!kept.IsEmpty()) IO::FileSystem::RemoveFile(kept);
        MessageDialog::Notify(GetInterface(), "Dialog/Reload.rsc:saveFailed", {IO::Modification::GetListFileName()});
        return false;
    }
    // The snapshot's ownership passes to the menu, along with the path of the written save. From
    // the main menu there is no snapshot, the scenario index is -1 and the path is empty.
    if (m_menu) m_menu->ReloadWithMods(std::move(state), inGame ? game->GetScenarioIndex() : -1, kept);
    return true;
}

// --- Details --------------------------------------------------------------------------------

ModDetailsDialog::ModDetailsDialog(UI::UserInterface* ui, const UI::Dialog* dialog, const UI::SpriteSheet* sheet,
                                   int32 index)
    : UI::DialogInstance(ui, dialog), m_sheet(sheet), m_index(index) {}

// One list item per clashing folder, in the order of the mod's conflict list. Mods that are on are
// coloured, those that are off are plain, and the folder path follows the name in each case.
System::String ModDetailsDialog::ConflictMarkup(int32 index) {
    const IO::ModificationInfo* mod = IO::Modification::GetModification(index);
    std::string text;
    if (!mod) return System::String();
    for (const System::String& path : mod->conflicts) {
        const int32 other = IO::Modification::Find(path);
        const IO::ModificationInfo* info = other >= 0 ? IO::Modification::GetModification(other) : nullptr;
        // A clashing folder no longer installed shows as such, never as an index of -1.
        if (!info) text += "[*][color=808080]not installed[/color] [[" + std::string(path.c_str()) + "]\n";
        else if (info->enabled) text += "[*][color=FF8060]" + std::string(info->name.c_str()) + "[/color] [[" + path.c_str() + "]\n";
        else text += "[*]" + std::string(info->name.c_str()) + " [[" + path.c_str() + "]\n";
    }
    return System::String(text.c_str());
}

// Colours each file by the enabled clashing mods that also contain it. For a mod at position 2, a
// file shared with mods at 0 and 5 gets FF6040, since one of them stands earlier; shared only with
// the mod at 5 it gets FFD040. A file no such mod has stays uncoloured.
System::String ModDetailsDialog::ResourceMarkup(int32 index) {
    const IO::ModificationInfo* mod = IO::Modification::GetModification(index);
    if (!mod) return System::String();
    std::string text;
    for (const System::Filename& file : mod->files) {
        bool contested = false, preceded = false;
        for (const System::String& path : mod->conflicts) {
            const int32 other = IO::Modification::Find(path);
            const IO::ModificationInfo* info = other >= 0 ? IO::Modification::GetModification(other) : nullptr;
            if (!info || !info->enabled || !info->files.count(file)) continue;
            contested = true;
            // Accumulates over all clashing mods: a single earlier one is enough, whatever comes
            // after it in the conflict list.
            preceded |= other < index;
        }
        const char* colour = contested && preceded ? "[color=FF6040]" : contested ? "[color=FFD040]" : "";
        text += "[*]" + std::string(colour) + file.c_str() + (*colour ? "[/color]" : "") + "\n";
    }
    return System::String(text.c_str());
}

// Fills the page once from the mod at m_index. If that index no longer names a mod, only the
// buttons and the icon are set up.
void ModDetailsDialog::OnOpened() {
    if (auto* ok = FindElement<UI::ButtonElement>("buttonOk")) {
        // Id 0 is the one OnElementEvent closes on. The cancel key is tied to the same button, as
        // this window has nothing to confirm or undo.
        ok->SetElementId(0);
        ok->SetHotKeyInput(FrontEnd::InputCancel);
    }
    for (const char* name : {"buttonCreate", "buttonUpdate"})
        if (UI::Element* e = FindElement(name)) e->Hide();
    if (auto* icon = FindElement<UI::ImageElement>("imageIcon")) icon->SetSprite(UI::Sprite(m_sheet, 0));
    const IO::ModificationInfo* mod = IO::Modification::GetModification(m_index);
    if (!mod) return;
    auto set = [this](const char* name, const System::String& text) {
        if (auto* e = FindElement<UI::TextElement>(name)) e->SetParameter(0, text);
    };
    set("textName", mod->name);
    set("textAuthor", mod->author);
    set("textPath", System::String(mod->path.c_str()));
    set("textVersion", VersionText(*mod, false));
    set("textDescription", mod->description);
    // Without conflicts the title is hidden along with the list, so no heading stands over an
    // empty space.
    if (mod->conflicts.empty()) {
        for (const char* name : {"textConflictTitle", "textConflictList"})
            if (UI::Element* e = FindElement(name)) e->Hide();
    } else if (auto* list = FindElement<UI::DocumentTextElement>("textConflictList")) {
        list->SetText(UI::String(ConflictMarkup(m_index)));
    }
    if (auto* list = FindElement<UI::DocumentTextElement>("textResourceList"))
        list->SetText(UI::String(ResourceMarkup(m_index)));
}

void ModDetailsDialog::OnElementEvent(UI::Element*, int32 type, int32 id, int32, int32, int32, void*) {
    if (type == FrontEnd::EventClick && id == 0) Close();
}
