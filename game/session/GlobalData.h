#pragma once
// The process-wide record of resources every loop and dialog shares: the front-end lists, the
// string tables, the interface sounds, the six cursors and two sprites. Created empty at
// start-up, filled once by Load from the resources of "Game/Global", which also registers the
// 52 input bindings. A missing resource leaves its field null.
#include <vector>

#include "object/ExternalPtr.h"
#include "system/String.h"
#include "ui/SaveIndicator.h"
#include "ui/Sprite.h"
#include "ui/String.h"

namespace Audio { class SoundEffect; }
namespace Object { class ExternalList; }
namespace Save { class SaveLoad; }
namespace System { class Random; }
namespace UI {
class Cursor;
class SpriteSheet;
class StringTable;
class UserInterface;
}  // namespace UI

enum CursorIndex : int32 {
    CursorArrow = 0,
    CursorHand = 1,
    CursorHourglass = 2,
    CursorMove = 3,
    CursorQuery = 4,
    CursorPlace = 5,
    CursorCount = 6,
};

enum SoundIndex : int32 {
    SoundAlert = 0,
    SoundButtonDown = 1,
    SoundButtonUp = 2,
    SoundBeginDrag = 3,
    SoundEndDrag = 4,
    SoundPlacementMove = 5,
    SoundPlacementThunk = 6,
    SoundPlacementError = 7,
    SoundWarning = 8,
    SoundCount = 9,
};

// Input devices as the key map numbers them.
enum InputDevice : int32 { DeviceUnbound = -1, DeviceGamepad = 0, DeviceKeyboard = 1, DeviceMouse = 2 };

struct InputBinding {
    int32 id;
    int32 device;
    int32 code;
    const char* name;
    bool flag;   // a button or key; false for the mouse axes
};

// The ids the game tests.
enum InputId : int32 {
    InputMouseX = 0,
    InputMouseY = 1,
    InputMouseDeltaX = 2,
    InputMouseWheel = 4,
    InputMouseLeft = 5,
    InputMouseRight = 6,
    InputMouseMiddle = 7,
    InputCancel = 8,
    InputRotateLeft = 9,
    InputRotateRight = 10,
    InputForward = 11,
    InputBack = 12,
    InputLeft = 13,
    InputRight = 14,
    InputZoomIn = 15,
    InputZoomOut = 16,
    InputPitchUp = 17,
    InputPitchDown = 18,
    InputStructureLeft = 19,
    InputStructureRight = 20,
    InputStructureType = 21,
    InputPathMethod = 22,
    InputTogglePause = 23,
    InputToolbar0 = 24,   // to InputToolbar0 + 8
    InputScreenshotNoUI = 33,
    InputScreenshot = 34,
    InputTool0 = 35,      // to InputTool0 + 9
    InputCamera0 = 45,    // to InputCamera0 + 4
    InputSlower = 50,     // the toolbar's speed buttons
    InputFaster = 51,
    InputBindingCount = 52,
};

class GlobalData {
public:
    // Publishes itself as the global record.
    GlobalData();
    ~GlobalData();
    GlobalData(const GlobalData&) = delete;
    GlobalData& operator=(const GlobalData&) = delete;

    static GlobalData* Get() { return s_current; }

    // Fills the record from the "Game/Global" list and registers the input bindings.
    void Load(const Object::ExternalList* list);
    // Errors of the content loaded with the list (the lists of a new game's choices among it):
    // a new game cannot start over them.
    void SetContentErrors(std::vector<System::String> errors) { m_contentErrors = std::move(errors); }
    const std::vector<System::String>& GetContentErrors() const { return m_contentErrors; }

    // Interface sounds, fade sprite and the "UIScale" scale.
    void ApplyToUserInterface(UI::UserInterface& ui) const;
    void SetCursor(UI::UserInterface& ui, int32 cursor) const;

    const UI::Cursor* GetCursor(int32 index) const;
    const Audio::SoundEffect* GetSound(int32 index) const;
    UI::String GetGameKeyText(int32 index) const;
    const UI::Sprite& GetFadeSprite() const { return m_fadeSprite; }
    const UI::Sprite& GetSaveLoadEmptySprite() const { return m_saveLoadEmptySprite; }
    // Gives the store the save sprite to turn while it works (the interface draws it for the
    // store, which knows no sprites). Called before every operation.
    void SetSaveSprite(Save::SaveLoad& store);
    UI::String GetAutosaveLabel() const;
    UI::String GetCorruptLabel() const;
    UI::String GetNewerLabel() const;
    // Text of the key-names entry for a bound input ("Keyboard39", "Mouse12", "Unbound").
    UI::String GetBindingName(int32 device, int32 code) const;
    static System::String GetBindingKey(int32 device, int32 code);

    Object::ExternalList* GetAchievementList() const { return m_achievements; }
    Object::ExternalList* GetScenarioList() const { return m_scenarios; }
    static constexpr const char* ScenarioListPath = "Game/Scenario/ScenarioList.rsc";
    Object::ExternalList* GetClimateList() const { return m_climates; }
    Object::ExternalList* GetStartConditionList() const { return m_startConditions; }
    Object::ExternalList* GetTerrainList() const { return m_terrains; }
    UI::SpriteSheet* GetSpriteSheet() const { return m_spriteSheet; }
    UI::StringTable* GetGameKeys() const { return m_gameKeys; }
    UI::StringTable* GetKeyNames() const { return m_keyNames; }
    UI::StringTable* GetGlobalNames() const { return m_globalNames; }

private:
    Object::ExternalPtr<Object::ExternalList> m_achievements;
    Object::ExternalPtr<Object::ExternalList> m_scenarios;
    Object::ExternalPtr<Object::ExternalList> m_climates;
    Object::ExternalPtr<Object::ExternalList> m_startConditions;
    Object::ExternalPtr<Object::ExternalList> m_terrains;
    Object::ExternalPtr<UI::Cursor> m_cursors[CursorCount];
    Object::ExternalPtr<Audio::SoundEffect> m_sounds[SoundCount];
    Object::ExternalPtr<UI::SpriteSheet> m_spriteSheet;
    std::vector<System::String> m_contentErrors;
    UI::Sprite m_fadeSprite;
    UI::Sprite m_saveLoadEmptySprite;
    UI::SaveIndicator m_saveIndicator;
    Object::ExternalPtr<UI::StringTable> m_gameKeys;
    Object::ExternalPtr<UI::StringTable> m_keyNames;
    Object::ExternalPtr<UI::StringTable> m_globalNames;

    static inline GlobalData* s_current = nullptr;
};

// The 52 bindings in id order.
const InputBinding* GetInputBindings();
// Clears the key map, registers the 52 bindings, then lays the player's stored choices over them.
void RegisterInputBindings();
// A town name from "Game/Names/Cities.ndb" (at least 5 letters, "...vill" becomes "...ville");
// the default town name when the database is missing.
System::String GenerateTownName(System::Random& random, int32 maxLength);
