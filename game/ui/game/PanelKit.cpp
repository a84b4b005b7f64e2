#include "game/ui/game/PanelKit.h"

#include "game/citizen/CitizenComponent.h"
#include "game/citizen/CitizenDescription.h"
#include "game/data/Profession.h"
#include "game/data/ProfessionList.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/session/GameLoop.h"
#include "ui/ControlElements.h"
#include "ui/DialogController.h"

namespace PanelKit {

GameLoop* Game() { return GameLoop::GetRunning(); }

TownRegistry* Town() {
    GameLoop* game = Game();
    return game ? game->GetTownRegistry() : nullptr;
}

UI::Element* Scope(const UI::DialogController& controller) {
    if (controller.GetContainer()) return controller.GetContainer();
    return controller.GetWindow() ? controller.GetWindow()->GetRoot() : nullptr;
}

ComponentEntity* EntityOf(Object::Base* userObject) {
    return userObject ? Object::Cast<ComponentEntity>(userObject) : nullptr;
}

System::String Int(int32 value) { return System::String::Format("%i", value); }

void ShowFraction(UI::ProgressElement* bar, float fraction) {
    if (!bar) return;
    bar->SetValue(fraction);
    bar->SetParameter(0, Int(static_cast<int32>(fraction * 100.0f + 0.5f)));
}

void ShowIf(UI::Element* element, bool shown) {
    if (element) element->Hide(!shown);
}

void EnableIf(UI::Element* element, bool enabled) {
    if (element) element->Enable(enabled);
}

UI::String GoodsName(const ComponentDescription* itemType) {
    const RawMaterialDescription* goods = GetGoods(itemType);
    if (!goods) return UI::String();
    return UI::String(goods->textTable.Get(), goods->key);
}

UI::Sprite GoodsSprite(const ComponentDescription* itemType) {
    const RawMaterialDescription* goods = GetGoods(itemType);
    if (!goods) return UI::Sprite();
    return UI::Sprite(goods->iconSheet.Get(), goods->key.str());
}

UI::String ProfessionName(const Profession* profession) {
    if (!profession) return UI::String();
    return UI::String(profession->GetStringTable(), profession->GetNameKey());
}

UI::Sprite ProfessionSprite(const Profession* profession) {
    if (!profession) return UI::Sprite();
    return UI::Sprite(profession->GetSpriteSheet(), profession->GetNameKey().str());
}

const Profession* ShownProfession(const CitizenComponent& c) {
    GameLoop* game = Game();
    ProfessionList* list = game ? game->GetProfessions() : nullptr;
    const CitizenDescription* d = c.GetCitizenDescription();
    const bool adult = d ? c.age >= d->adultAge : c.IsAdult();
    if (c.GetSchool()) return list ? list->GetPupil() : nullptr;
    if (adult) return c.profession;
    return list ? list->GetChild() : nullptr;
}

bool IsEligible(const CitizenComponent& c) {
    const CitizenDescription* d = c.GetCitizenDescription();
    const bool adult = d ? c.age >= d->adultAge : c.IsAdult();
    return adult && !c.GetSchool();
}

}  // namespace PanelKit
