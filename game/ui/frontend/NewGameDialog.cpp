/*
 * Collects the choices for a new town and passes them to the main menu; a second window shows the
 * running game's map and lets the player rename its town. Combo items filled here carry their
 * entry's position in the content list, because unlisted entries are left out, and Chosen turns
 * the current item back into the entry. GetProblem is the one test of whether the choices make a
 * world, shared by the description text, the OK button and Start. OnOpened must fill the combos
 * before it restores the remembered choices, which are item positions.
 */
#include "game/ui/frontend/NewGameDialog.h"

#include <random>

#include "game/session/GameLoop.h"
#include "game/session/GameSettings.h"
#include "game/session/GlobalData.h"
#include "game/terrain/ClimateGenerator.h"
#include "game/terrain/MapGenerator.h"
#include "game/terrain/TerrainGenerator.h"
#include "game/ui/frontend/FrontEndIds.h"
#include "game/ui/frontend/MainMenuDialog.h"
#include "object/ExternalList.h"
#include "ui/ControlElements.h"
#include "ui/NumberEditElement.h"
#include "ui/NumberElement.h"
#include "ui/StringTable.h"
#include "ui/TextElements.h"
#include "ui/UserInterface.h"

OBJECT_REGISTER(NewGameDialog, "UI::DialogInstance");
OBJECT_REGISTER(MapParamsDialog, "UI::DialogInstance");

namespace {

// The disaster bit the map window reads: a game made without disasters has no fires either.
constexpr uint32 FlagNoFires = 0x40u;

// A combo item per listed entry: its name, and its position in the whole list as item data.
template <class T, class NameOf>
void Fill(UI::ComboElement* combo, Object::ExternalList* list, NameOf nameOf) {
    // Entries that are null, of another type or not listed are skipped, so item and list positions
    // can differ. With four entries and the second unlisted, items 0, 1, 2 carry 0, 2, 3. A null
    // list leaves the combo empty.
    if (!combo) return;
    combo->RemoveAllItems();
    const int32 count = list ? list->GetCount() : 0;
    for (int32 i = 0; i < count; ++i) {
        const T* entry = Object::Cast<T>(list->Get(i));
        if (!entry || !entry->listed) continue;
        combo->AddItem(UI::String(entry->stringTable.Get(), nameOf(*entry)), UI::Sprite(), i);
    }
}

// The remembered value is an item position, not a list position. One that no longer fits, for
// instance after the content list shrank, falls back to the first item.
void Select(UI::ComboElement* combo, int32 remembered) {
    if (!combo) return;
    combo->SetCurrentItem(remembered >= 0 && remembered < combo->GetItemCount() ? remembered : 0);
}

int32 Current(const UI::ComboElement* combo) { return combo ? combo->GetCurrentItem() : 0; }

}  // namespace

// The division comes first and drops the remainder: a field of 32 gives 10 * 2 = 20, not 21.
// Without a field the length is 0.
int32 TownNameLength(const UI::EditElement* field) { return field ? field->GetMaxLength() / 3 * 2 : 0; }

// Returns a seed from 0 to maximum inclusive; with maximum 9 the remainder is taken by 10. Two
// draws are joined so that a large maximum is covered too. The sum is done in 64 bits because
// maximum + 1 would overflow an int32 at its highest value.
int32 NewGameDialog::DrawSeed(System::Random& random, int32 maximum) {
    if (maximum <= 0) return 0;
    const uint64 wide = (static_cast<uint64>(static_cast<uint32>(random.Rand())) << 31) |
                        static_cast<uint32>(random.Rand());
    return static_cast<int32>(wide % (static_cast<uint64>(maximum) + 1));
}

// Seeded anew at each start of the program, like the menu's backdrop: a default generator would
// offer the same town every time.
NewGameDialog::NewGameDialog(UI::UserInterface* ui, const UI::Dialog* dialog, MainMenuDialog* menu)
    : UI::DialogInstance(ui, dialog), m_random(std::random_device{}()), m_menu(menu) {}

void NewGameDialog::OnOpened() {
    m_terrain = FindElement<UI::ComboElement>("comboTerrain");
    m_size = FindElement<UI::ComboElement>("comboTerrainSize");
    m_climate = FindElement<UI::ComboElement>("comboClimate");
    m_condition = FindElement<UI::ComboElement>("comboCondition");
    m_disaster = FindElement<UI::ComboElement>("comboDisaster");
    m_name = FindElement<UI::EditElement>("editName");
    m_seed = FindElement<UI::NumberEditElement>("editSeed");
    m_ok = FindElement<UI::ButtonElement>("buttonOk");
    m_description = FindElement<UI::TextElement>("textDescription");
    if (GlobalData* global = GlobalData::Get()) {
        m_conditions = global->GetStartConditionList();
        m_climates = global->GetClimateList();
        m_terrains = global->GetTerrainList();
    }

    // Only these three combos are filled from content lists. The items of the size and disaster
    // combos are used by their bare position instead: as the size index, and as disasters on for
    // item 0.
    Fill<MapGenerator>(m_condition, m_conditions, [](const MapGenerator& g) { return g.nameKey; });
    Fill<ClimateGenerator>(m_climate, m_climates, [](const ClimateGenerator& g) { return g.name; });
    Fill<TerrainGenerator>(m_terrain, m_terrains, [](const TerrainGenerator& g) { return g.nameKey; });

    // The position in this array becomes the button's id, so the order must match the Id values
    // that OnElementEvent switches on.
    const char* buttons[4] = {"buttonNewName", "buttonNewSeed", "buttonOk", "buttonCancel"};
    for (int32 id = 0; id < 4; ++id)
        if (auto* button = FindElement<UI::ButtonElement>(buttons[id])) button->SetElementId(id);
    if (auto* cancel = FindElement<UI::ButtonElement>("buttonCancel")) cancel->SetHotKeyInput(FrontEnd::InputCancel);
    if (m_condition) m_condition->SetElementId(IdCondition);

    NewName();
    NewSeed();
    const GameSettings& settings = GameSettings::Current();
    Select(m_condition, settings.lastStart);
    Select(m_terrain, settings.lastTerrain);
    Select(m_size, settings.lastMapSize);
    Select(m_climate, settings.lastClimate);
    Select(m_disaster, settings.lastDisaster);
    // Comes last because the text depends on the selections just restored.
    ShowDescription();
}

void NewGameDialog::NewName() {
    if (m_name) m_name->SetText(GenerateTownName(m_random, TownNameLength(m_name)));
}

void NewGameDialog::NewSeed() {
    if (m_seed) m_seed->SetValue(DrawSeed(m_random, m_seed->GetMaximum()));
}

// A problem takes the place of the start condition's description, so the player can read why OK is
// disabled.
void NewGameDialog::ShowDescription() {
    if (!m_description) return;
    const auto* condition = Object::Cast<MapGenerator>(Chosen(m_condition, m_conditions, MapGenerator::GetStaticType()));
    const System::String problem = GetProblem();
    if (!problem.IsEmpty()) m_description->SetText(UI::String(problem));
    else if (condition) m_description->SetText(UI::String(condition->stringTable.Get(), condition->descriptionKey));
    else m_description->SetText(UI::String(""));
}

// Goes from the current item through its item data to the list entry. Both positions are checked
// against their bounds, so an empty combo or an item without a matching entry gives null, as does
// an entry of the wrong type.
Object::External* NewGameDialog::Chosen(UI::ComboElement* combo, Object::ExternalList* list, Object::Type type) const {
    if (!combo || !list) return nullptr;
    const int32 item = combo->GetCurrentItem();
    if (item < 0 || item >= combo->GetItemCount()) return nullptr;
    const int32 index = combo->GetItemData(item);
    if (index < 0 || index >= list->GetCount()) return nullptr;
    Object::External* entry = list->Get(index);
    return entry && entry->IsDerivedFrom(type) ? entry : nullptr;
}

// Returns the first obstacle as a sentence for the player, or an empty string when the game can
// start. The size is tested last because only the chosen terrain can say which sizes it has.
System::String NewGameDialog::GetProblem() const {
    // A world needs a start condition, a terrain and a climate; a content list with none on
    // offer (or a broken entry) cannot start one.
    if (!Chosen(m_condition, m_conditions, MapGenerator::GetStaticType())) return "No start condition can be chosen.";
    const auto* terrain = Object::Cast<TerrainGenerator>(Chosen(m_terrain, m_terrains, TerrainGenerator::GetStaticType()));
    if (!terrain) return "No terrain can be chosen.";
    if (!Chosen(m_climate, m_climates, ClimateGenerator::GetStaticType())) return "No climate can be chosen.";
    if (!terrain->IsValidSizeIndex(Current(m_size))) return "This terrain does not come in that size.";
    return System::String();
}

void NewGameDialog::OnUpdateLayout() {
    // Worked out again at each layout update, so typing or clearing the name needs no event
    // handling of its own.
    if (m_ok) m_ok->Enable(m_name && !m_name->GetText().IsEmpty() && GetProblem().IsEmpty());
}

void NewGameDialog::OnElementEvent(UI::Element*, int32 type, int32 id, int32, int32, int32, void*) {
    if (type == FrontEnd::EventCombo) {
        // Any list may make or mend a problem; the start condition also changes the text.
        ShowDescription();
        return;
    }
    if (type != FrontEnd::EventClick) return;
    switch (id) {
    case IdNewName: NewName(); break;
    case IdNewSeed: NewSeed(); break;
    case IdOk: Start(); break;
    case IdCancel: Close(); break;
    default: break;
    }
}

void NewGameDialog::Start() {
    // Repeats the test behind the OK button, so a click that still arrives with an empty name or
    // an unusable choice does nothing.
    if (!m_name || m_name->GetText().IsEmpty() || !GetProblem().IsEmpty()) return;
    if (GameSettings* settings = GameSettings::GetCurrent()) {
        // Item positions are stored, the same form Select expects when the window is next opened.
        settings->lastStart = Current(m_condition);
        settings->lastTerrain = Current(m_terrain);
        settings->lastMapSize = Current(m_size);
        settings->lastClimate = Current(m_climate);
        settings->lastDisaster = Current(m_disaster);
    }
    const int32 seed = m_seed ? m_seed->GetValue() : 0;
    // Item 0 of the combo means disasters are on; any other item turns them off.
    const bool disasters = Current(m_disaster) == 0;
    if (m_menu)
        m_menu->StartGame(m_name->GetText(), seed, Current(m_size), disasters,
                          Chosen(m_condition, m_conditions, MapGenerator::GetStaticType()),
                          Chosen(m_terrain, m_terrains, TerrainGenerator::GetStaticType()),
                          Chosen(m_climate, m_climates, ClimateGenerator::GetStaticType()), -1);
}

// --- The map window -------------------------------------------------------------------------

MapParamsDialog::MapParamsDialog(UI::UserInterface* ui, const UI::Dialog* dialog) : UI::DialogInstance(ui, dialog) {}

// Sets up the buttons and the name field first; without a running game it stops there and the
// map's details are not filled in. Everything but the name is shown as text only.
void MapParamsDialog::OnOpened() {
    const char* buttons[3] = {"buttonNewName", "buttonOk", "buttonCancel"};
    for (int32 id = 0; id < 3; ++id)
        if (auto* button = FindElement<UI::ButtonElement>(buttons[id])) button->SetElementId(id);
    if (auto* cancel = FindElement<UI::ButtonElement>("buttonCancel")) cancel->SetHotKeyInput(FrontEnd::InputCancel);
    m_name = FindElement<UI::EditElement>("editName");
    m_ok = FindElement<UI::ButtonElement>("buttonOk");
    GameLoop* game = GameLoop::GetRunning();
    if (!game) return;
    if (m_name) m_name->SetText(game->GetTownName());
    if (auto* seed = FindElement<UI::NumberElement>("numberSeed")) seed->SetValue(game->GetSeed());
    auto named = [this](const char* element, const UI::StringTable* table, const System::String& key) {
        if (auto* text = FindElement<UI::TextElement>(element)) text->SetText(UI::String(table, key));
    };
    if (const auto* g = Object::Cast<MapGenerator>(game->GetMapGenerator()))
        named("textCondition", g->stringTable.Get(), g->nameKey);
    if (const auto* g = Object::Cast<TerrainGenerator>(game->GetTerrainGenerator()))
        named("textTerrain", g->stringTable.Get(), g->nameKey);
    if (const auto* g = Object::Cast<ClimateGenerator>(game->GetClimateGenerator()))
        named("textClimate", g->stringTable.Get(), g->name);
    if (auto* text = FindElement<UI::TextElement>("textTerrainSize"))
        text->SetText(UI::String(text->GetStringTable(), game->GetMapSizeIndex()));
    // String 1 is the text for a game without disasters and string 0 for one with them, matching
    // the item order Start relies on.
    if (auto* text = FindElement<UI::TextElement>("textDisaster"))
        text->SetText(UI::String(text->GetStringTable(), (game->GetFlags() & FlagNoFires) ? 1 : 0));
}

void MapParamsDialog::OnUpdateLayout() {
    if (m_ok) m_ok->Enable(m_name && !m_name->GetText().IsEmpty());
}

// A new name only changes the edit field. The game receives it on OK, so Cancel leaves the town's
// name as it was.
void MapParamsDialog::OnElementEvent(UI::Element*, int32 type, int32 id, int32, int32, int32, void*) {
    if (type != FrontEnd::EventClick) return;
    switch (id) {
    case IdNewName:
        if (m_name) m_name->SetText(GenerateTownName(m_random, TownNameLength(m_name)));
        break;
    case IdOk:
        // An empty name is not passed on; the window closes and the town keeps the name it has.
        if (m_name && !m_name->GetText().IsEmpty())
            if (GameLoop* game = GameLoop::GetRunning()) game->SetTownName(m_name->GetText());
        Close();
        break;
    case IdCancel: Close(); break;
    default: break;
    }
}
