#pragma once
// The new-game window (town name, seed, start condition, terrain, map size, climate, disasters;
// the choices are remembered in the game settings) and the pause menu's map window, which shows
// what the running game was made from and renames the town.
#include "system/Random.h"
#include "system/String.h"
#include "ui/DialogInstance.h"

namespace Object { class External; class ExternalList; }
namespace UI {
class ButtonElement;
class ComboElement;
class EditElement;
class NumberEditElement;
class NumberElement;
class TextElement;
}
class MainMenuDialog;

class NewGameDialog : public UI::DialogInstance {
    OBJECT_TYPE(NewGameDialog)

    enum ElementId : int32 { IdNewName = 0, IdNewSeed = 1, IdOk = 2, IdCancel = 3, IdCondition = 4 };

    NewGameDialog() = default;
    NewGameDialog(UI::UserInterface* ui, const UI::Dialog* dialog, MainMenuDialog* menu);

    void OnOpened() override;
    void OnUpdateLayout() override;
    void OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) override;

    // What keeps the game from starting (empty: it can start): a list with nothing on offer, or
    // a map size the chosen terrain does not have.
    System::String GetProblem() const;

    // 0 .. maximum, both ends included, whatever the maximum (drawn in 64 bits).
    static int32 DrawSeed(System::Random& random, int32 maximum);

private:
    void NewName();
    void NewSeed();
    void ShowDescription();
    void Start();
    Object::External* Chosen(UI::ComboElement* combo, Object::ExternalList* list, Object::Type type) const;

    UI::ComboElement* m_terrain = nullptr;
    UI::ComboElement* m_size = nullptr;
    UI::ComboElement* m_climate = nullptr;
    UI::ComboElement* m_condition = nullptr;
    UI::ComboElement* m_disaster = nullptr;
    UI::EditElement* m_name = nullptr;
    UI::NumberEditElement* m_seed = nullptr;
    UI::ButtonElement* m_ok = nullptr;
    UI::TextElement* m_description = nullptr;
    Object::ExternalList* m_conditions = nullptr;
    Object::ExternalList* m_climates = nullptr;
    Object::ExternalList* m_terrains = nullptr;
    System::Random m_random;
    MainMenuDialog* m_menu = nullptr;
};

class MapParamsDialog : public UI::DialogInstance {
    OBJECT_TYPE(MapParamsDialog)

    enum ElementId : int32 { IdNewName = 0, IdOk = 1, IdCancel = 2 };

    MapParamsDialog() = default;
    MapParamsDialog(UI::UserInterface* ui, const UI::Dialog* dialog);

    void OnOpened() override;
    void OnUpdateLayout() override;
    void OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) override;

private:
    UI::EditElement* m_name = nullptr;
    UI::ButtonElement* m_ok = nullptr;
    // Its own generator: a new name must not draw from the game's, which is saved with it.
    System::Random m_random;
};

// Two thirds of a name field's length limit: room for the longest names of the list.
int32 TownNameLength(const UI::EditElement* field);
