/*
 * Gathers the shared resources into one record and hands them to the interface, the save store and
 * the key map. Load looks each resource up by path in the start-up list, and later calls such as
 * ApplyToUserInterface and GetCursor read what it stored. The constructor publishes the record and
 * the destructor withdraws it, also detaching the save indicator that SetSaveSprite lent to the
 * store. The input bindings come from a fixed table, and town names from a database fetched on
 * demand.
 */
#include "game/session/GlobalData.h"

#include "achievement/AchievementManager.h"
#include "audio/SoundEffect.h"
#include "game/data/DataLimits.h"
#include "game/data/NameDatabase.h"
#include "game/session/GameSettings.h"
#include "game/session/SessionLimits.h"
#include "input/Configuration.h"
#include "input/KeyMap.h"
#include "object/ExternalFactory.h"
#include "object/ExternalList.h"
#include "save/SaveLoad.h"
#include "ui/Cursor.h"
#include "ui/SpriteSheet.h"
#include "ui/StringTable.h"
#include "ui/UIConstants.h"
#include "ui/UserInterface.h"

namespace {

// Each row's id equals its position, which lets InputId name a row: InputToolbar0 + 3 is 27, the
// row "Toolbar3". A new input needs a row here and a higher InputBindingCount; with too few rows
// the array would be filled up with zeroed ones that have a null name.
constexpr InputBinding Bindings[InputBindingCount] = {
    {0, DeviceMouse, 0, "MouseX", false},
    {1, DeviceMouse, 1, "MouseY", false},
    {2, DeviceMouse, 2, "MouseDeltaX", false},
    {3, DeviceMouse, 3, "MouseDeltaY", false},
    {4, DeviceMouse, 12, "MouseWheel", false},
    {5, DeviceMouse, 4, "MouseLeft", true},
    {6, DeviceMouse, 5, "MouseRight", true},
    {7, DeviceMouse, 6, "MouseMiddle", true},
    {8, DeviceKeyboard, 0, "Cancel", true},
    {9, DeviceKeyboard, 39, "RotateLeft", true},
    {10, DeviceKeyboard, 27, "RotateRight", true},
    {11, DeviceKeyboard, 45, "Forward", true},
    {12, DeviceKeyboard, 41, "Back", true},
    {13, DeviceKeyboard, 23, "Left", true},
    {14, DeviceKeyboard, 26, "Right", true},
    {15, DeviceKeyboard, 77, "ZoomIn", true},
    {16, DeviceKeyboard, 80, "ZoomOut", true},
    {17, DeviceKeyboard, 79, "PitchUp", true},
    {18, DeviceKeyboard, 82, "PitchDown", true},
    {19, DeviceKeyboard, 40, "StructureLeft", true},
    {20, DeviceKeyboard, 42, "StructureRight", true},
    {21, DeviceKeyboard, 28, "StructureType", true},
    {22, DeviceKeyboard, 62, "PathMethod", true},
    {23, DeviceKeyboard, 71, "TogglePause", true},
    {24, DeviceKeyboard, 1, "Toolbar0", true},
    {25, DeviceKeyboard, 2, "Toolbar1", true},
    {26, DeviceKeyboard, 3, "Toolbar2", true},
    {27, DeviceKeyboard, 4, "Toolbar3", true},
    {28, DeviceKeyboard, 5, "Toolbar4", true},
    {29, DeviceKeyboard, 6, "Toolbar5", true},
    {30, DeviceKeyboard, 7, "Toolbar6", true},
    {31, DeviceKeyboard, 8, "Toolbar7", true},
    {32, DeviceKeyboard, 9, "Toolbar8", true},
    {33, DeviceKeyboard, 74, "ScreenshotNoUI", true},
    {34, DeviceKeyboard, 75, "Screenshot", true},
    {35, DeviceKeyboard, 14, "Tool0", true},
    {36, DeviceKeyboard, 15, "Tool1", true},
    {37, DeviceKeyboard, 16, "Tool2", true},
    {38, DeviceKeyboard, 17, "Tool3", true},
    {39, DeviceKeyboard, 18, "Tool4", true},
    {40, DeviceKeyboard, 19, "Tool5", true},
    {41, DeviceKeyboard, 20, "Tool6", true},
    {42, DeviceKeyboard, 21, "Tool7", true},
    {43, DeviceKeyboard, 22, "Tool8", true},
    {44, DeviceKeyboard, 13, "Tool9", true},
    {45, DeviceKeyboard, 48, "Camera0", true},
    {46, DeviceKeyboard, 46, "Camera1", true},
    {47, DeviceKeyboard, 25, "Camera2", true},
    {48, DeviceKeyboard, 44, "Camera3", true},
    {49, DeviceKeyboard, 24, "Camera4", true},
    {50, DeviceKeyboard, 58, "Slower", true},
    {51, DeviceKeyboard, 59, "Faster", true},
};

// Ordered as CursorIndex, since Load uses one index for both path and slot; swapping two paths
// would swap the cursors.
const char* const CursorPaths[CursorCount] = {
    "Cursor/Arrow.rsc:cursor", "Cursor/Hand.rsc:cursor",  "Cursor/Hourglass.rsc:cursor",
    "Cursor/Move.rsc:cursor",  "Cursor/Query.rsc:cursor", "Cursor/Place.rsc:cursor",
};

// Ordered as SoundIndex: entry 5 is the placement move sound and lands in
// m_sounds[SoundPlacementMove].
const char* const SoundPaths[SoundCount] = {
    "Audio/UI/AlertEffect.rsc",          "Audio/UI/ButtonDownEffect.rsc",    "Audio/UI/ButtonUpEffect.rsc",
    "Audio/UI/BeginDragEffect.rsc",      "Audio/UI/EndDragEffect.rsc",       "Audio/UI/PlacementMoveEffect.rsc",
    "Audio/UI/PlacementThunkEffect.rsc", "Audio/UI/PlacementErrorEffect.rsc", "Audio/UI/WarningEffect.rsc",
};

constexpr const char* CitiesDatabase = "Game/Names/Cities.ndb";

template <class T>
T* FindIn(const Object::ExternalList* list, const char* path) {
    // A null list gives null for every path, so Load can run without a list and leave its resource
    // fields empty.
    return list ? Object::Cast<T>(list->Find(path, T::GetStaticType())) : nullptr;
}

}  // namespace

GlobalData::GlobalData() {
    s_current = this;
    // Saves tell which body version wrote them, so that one from a later game lists as newer.
    Save::SaveLoad::SetWriterVersion(SessionLimits::BodyVersion);
}

GlobalData::~GlobalData() {
    // If a record created later has taken over s_current, destroying this one must not withdraw
    // it.
    if (s_current == this) s_current = nullptr;
    // A store that outlives this record turns nothing of it.
    if (Save::SaveLoad* store = Save::SaveLoad::_singleton; store && store->GetProgressDisplay() == &m_saveIndicator)
        store->SetProgressDisplay(nullptr);
}

void GlobalData::SetSaveSprite(Save::SaveLoad& store) {
    // The sprite is taken afresh on each call, so the indicator follows whatever the latest Load
    // found.
    m_saveIndicator.SetSprite(m_saveLoadEmptySprite);
    store.SetProgressDisplay(&m_saveIndicator);
}

void GlobalData::Load(const Object::ExternalList* list) {
    m_achievements = FindIn<Object::ExternalList>(list, "Game/Achievement/AchievementList.rsc");
    m_scenarios = FindIn<Object::ExternalList>(list, ScenarioListPath);
    m_climates = FindIn<Object::ExternalList>(list, "Game/Climate/ClimateList.rsc");
    m_startConditions = FindIn<Object::ExternalList>(list, "Game/StartCondition/StartConditions.rsc");
    m_terrains = FindIn<Object::ExternalList>(list, "Game/Terrain/TerrainList.rsc");
    // Only a manager that already exists gets the list here, so it has to be created before Load
    // to receive it from this call.
    if (Achievement::AchievementManager::_singleton)
        Achievement::AchievementManager::_singleton->SetAchievements(m_achievements.Get());
    m_gameKeys = FindIn<UI::StringTable>(list, "Dialog/StringTable.rsc:gameKeys");
    m_keyNames = FindIn<UI::StringTable>(list, "Dialog/StringTable.rsc:keyNames");
    m_globalNames = FindIn<UI::StringTable>(list, "Dialog/StringTable.rsc:globalNames");
    for (int32 i = 0; i < SoundCount; ++i) m_sounds[i] = FindIn<Audio::SoundEffect>(list, SoundPaths[i]);
    for (int32 i = 0; i < CursorCount; ++i) m_cursors[i] = FindIn<UI::Cursor>(list, CursorPaths[i]);
    m_spriteSheet = FindIn<UI::SpriteSheet>(list, "Dialog/SpriteSheet.rsc");
    // Both sprites are looked up by name in the sheet found just above, so the sheet must be set
    // first.
    m_fadeSprite = UI::Sprite(m_spriteSheet.Get(), "White");
    m_saveLoadEmptySprite = UI::Sprite(m_spriteSheet.Get(), "SaveLoadEmpty");
    // Runs even when the list is null, because the bindings need none of its resources.
    RegisterInputBindings();
}

void GlobalData::ApplyToUserInterface(UI::UserInterface& ui) const {
    // The interface numbers its sound slots with its own UI constants, while m_sounds goes by
    // SoundIndex, so the two are paired by name. The placement and warning sounds get no slot here
    // and are reached through GetSound.
    ui.SetSound(UI::SoundBeginDrag, m_sounds[SoundBeginDrag]);
    ui.SetSound(UI::SoundEndDrag, m_sounds[SoundEndDrag]);
    ui.SetSound(UI::SoundButtonDown, m_sounds[SoundButtonDown]);
    ui.SetSound(UI::SoundButtonUp, m_sounds[SoundButtonUp]);
    ui.SetSound(UI::SoundAlert, m_sounds[SoundAlert]);
    ui.SetFullscreenFadeSprite(m_fadeSprite);
    // Without a published settings record this is the default 100 percent, a scale of 1.0; a
    // stored 150 gives 1.5.
    ui.SetScale(GameSettings::Current().GetInterfaceScale());
}

void GlobalData::SetCursor(UI::UserInterface& ui, int32 cursor) const { ui.SetCursor(GetCursor(cursor)); }

const UI::Cursor* GlobalData::GetCursor(int32 index) const {
    // An index outside 0 to 5 gives null, as does a cursor that was not found; SetCursor passes
    // that null on to the interface.
    return index >= 0 && index < CursorCount ? m_cursors[index].Get() : nullptr;
}

const Audio::SoundEffect* GlobalData::GetSound(int32 index) const {
    return index >= 0 && index < SoundCount ? m_sounds[index].Get() : nullptr;
}

UI::String GlobalData::GetGameKeyText(int32 index) const { return UI::String(m_gameKeys.Get(), index); }

UI::String GlobalData::GetAutosaveLabel() const { return UI::String(m_globalNames.Get(), "Autosave"); }

UI::String GlobalData::GetCorruptLabel() const { return UI::String(m_globalNames.Get(), "Corrupt"); }
UI::String GlobalData::GetNewerLabel() const { return UI::String(m_globalNames.Get(), "Newer"); }

System::String GlobalData::GetBindingKey(int32 device, int32 code) {
    // Indexed by InputDevice, so the order must follow its values 0 to 2; device 0 with code 3
    // gives "Gamepad3".
    static const char* const DeviceWords[] = {"Gamepad", "Keyboard", "Mouse"};
    // Negative devices, DeviceUnbound among them, must be caught before the array is indexed.
    if (device < 0) return "Unbound";
    // Only the three devices exist; anything else names nothing the table holds.
    if (device > DeviceMouse) return "Unbound";
    return System::String::Format("%s%i", DeviceWords[device], code);
}

UI::String GlobalData::GetBindingName(int32 device, int32 code) const {
    return UI::String(m_keyNames.Get(), GetBindingKey(device, code));
}

// The pointer carries no length; callers stop at InputBindingCount.
const InputBinding* GetInputBindings() { return Bindings; }

void RegisterInputBindings() {
    Input::Configuration* configuration = Input::Configuration::Get();
    if (!configuration) return;
    Input::KeyMap& keys = configuration->GetKeyMap();
    // Clearing first lets the function run again without leaving earlier entries behind. The
    // stored choices are loaded last because they go over the registered defaults.
    keys.ClearAll();
    for (const InputBinding& b : Bindings) keys.RegisterInput(b.id, b.device, b.code, b.name, b.flag);
    keys.Load();
}

System::String GenerateTownName(System::Random& random, int32 maxLength) {
    Object::ExternalFactory* factory = Object::ExternalFactory::_singleton;
    const NameDatabase* names = factory ? Object::Cast<NameDatabase>(factory->FindOrLoad(CitiesDatabase)) : nullptr;
    System::String name = names ? names->GenerateName(random, DataLimits::TownNameMin, maxLength) : System::String();
    // An empty name covers a missing factory, a missing database and a generator that returned
    // nothing, so each of them ends in the default name.
    if (name.IsEmpty()) return DataLimits::DefaultTownName;
    if (name.Length() > 4 && name.EndsWith("vill")) name += 'e';
    return name;
}
