#pragma once
// What the entity window and its panels share: the running game they read, element look-ups that
// answer null for a missing element or one of another kind, the progress-bar percentage, the
// names and icons of goods and professions, and the Player's side of the windows.
//
// Panels read the game every layout pass and change it only through the operations of the
// components and the TownRegistry; they never draw from the game's generator, so opening or
// closing a window leaves the simulation exactly as it was.
#include <string_view>

#include "object/Base.h"
#include "system/String.h"
#include "system/Types.h"
#include "ui/DialogInstance.h"
#include "ui/Element.h"
#include "ui/Sprite.h"
#include "ui/String.h"

class CitizenComponent;
class ComponentDescription;
class ComponentEntity;
class GameLoop;
class Profession;
class TownRegistry;
namespace UI { class ProgressElement; class DialogController; }

namespace PanelKit {

GameLoop* Game();
TownRegistry* Town();

template <class T>
T* Find(UI::Element* scope, std::string_view name) {
    if (!scope) return nullptr;
    UI::Element* e = scope->FindElement(name);
    return e ? Object::Cast<T>(static_cast<Object::Base*>(e)) : nullptr;
}
template <class T>
T* FindInWindow(const UI::DialogInstance* window, std::string_view name) {
    if (!window) return nullptr;
    UI::Element* e = window->FindElement(name);
    return e ? Object::Cast<T>(static_cast<Object::Base*>(e)) : nullptr;
}
// The panel's own element, else the whole window.
UI::Element* Scope(const UI::DialogController& controller);
ComponentEntity* EntityOf(Object::Base* userObject);

System::String Int(int32 value);
// Value and "%i" percentage of a fraction; a bar with maximum 1.0.
void ShowFraction(UI::ProgressElement* bar, float fraction);
inline float Fraction(float part, float whole) { return whole > 0.0f ? part / whole : 0.0f; }
void ShowIf(UI::Element* element, bool shown);
void EnableIf(UI::Element* element, bool enabled);

UI::String GoodsName(const ComponentDescription* itemType);
UI::Sprite GoodsSprite(const ComponentDescription* itemType);
UI::String ProfessionName(const Profession* profession);
UI::Sprite ProfessionSprite(const Profession* profession);
// The profession a citizen is shown with: the pupil's at school, the child's when young, else
// its own.
const Profession* ShownProfession(const CitizenComponent& citizen);
// Adults not at school: those the worker assignment moves between professions.
bool IsEligible(const CitizenComponent& citizen);

}  // namespace PanelKit

// The Player's side of entity windows. By default the running game's Player answers; a test
// sets a host of its own to see what the windows ask.
class EntityWindowHost {
public:
    virtual ~EntityWindowHost() = default;
    // Pins the calling window, centres the camera on the target and opens its window.
    virtual void ShowEntity(UI::DialogInstance* from, ComponentEntity* target) = 0;
    virtual void RememberEntityDialog(ComponentEntity* entity, int32 x, int32 y) = 0;
    virtual void ForgetEntityDialog(ComponentEntity* entity) = 0;
    virtual void MoveDescriptionDialog(const ComponentDescription* description, int32 x, int32 y) = 0;
    // Drops the active tool for the default one.
    virtual void SetNoTool() = 0;
    // The entity the active edit tool has selected; null when another tool is active.
    virtual ComponentEntity* GetSelectedEntity() const = 0;
    // Makes the edit tool active (when it is not) and selects the entity with it.
    virtual void SelectEntity(ComponentEntity* entity) = 0;

    static EntityWindowHost* Get();
    // Null: back to the Player.
    static void Set(EntityWindowHost* host) { s_host = host; }

private:
    static inline EntityWindowHost* s_host = nullptr;
};
