/*
 * Gathers the null-tolerant helpers that panels share and the default link from entity windows to
 * the running game's Player. The helpers fetch the game when called and give null, an empty text
 * or an empty sprite when something is missing, so one result can be fed into the next. Window
 * requests go through EntityWindowHost::Get(), whose fallback host holds no state and looks the
 * Player up for each request.
 */
#include "game/ui/game/PanelKit.h"

#include <charconv>

#include "game/citizen/CitizenComponent.h"
#include "game/citizen/CitizenDescription.h"
#include "game/data/Profession.h"
#include "game/data/ProfessionList.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/session/GameLoop.h"
#include "game/session/Player.h"
#include "game/tools/EditTool.h"
#include "ui/ControlElements.h"
#include "ui/DialogController.h"

namespace PanelKit {

GameLoop* Game() { return GameLoop::GetRunning(); }

TownRegistry* Town() {
    GameLoop* game = Game();
    return game ? game->GetTownRegistry() : nullptr;
}

UI::Element* Scope(const UI::DialogController& controller) {
    // The container comes first so that a controller attached to part of a window finds its own
    // elements there; the window's root serves only without one. Null when there is neither.
    if (controller.GetContainer()) return controller.GetContainer();
    return controller.GetWindow() ? controller.GetWindow()->GetRoot() : nullptr;
}

ComponentEntity* EntityOf(Object::Base* userObject) {
    return userObject ? Object::Cast<ComponentEntity>(userObject) : nullptr;
}

System::String Int(int32 value) {
    // Panels write their numbers every frame: no format string to read each time.
    char digits[16];
    // The longest int32, -2147483648, has 11 characters, so 16 are enough and the conversion
    // cannot run out of room. to_chars writes no terminator, hence the explicit length.
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return System::String(std::string_view(digits, static_cast<size_t>(result.ptr - digits)));
}

void ShowFraction(UI::ProgressElement* bar, float fraction) {
    if (!bar) return;
    bar->SetValue(fraction);
    // The text is a whole percentage rounded to nearest: 0.456 gives 45.6 + 0.5 = 46.1 and shows
    // 46. The bar itself gets the unrounded fraction.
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
    // The goods' key names both this text in the table and the icon in GoodsSprite's sheet, so
    // changing a key affects both.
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
    // The description's adultAge decides; IsAdult() is asked only when there is no description.
    // IsEligible uses the same test, and the two should stay in step.
    const bool adult = d ? c.age >= d->adultAge : c.IsAdult();
    // School is tested before age, so an adult still at school shows as a pupil. An adult's
    // profession may be null, which ProfessionName and ProfessionSprite turn into empty results.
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

namespace {

// The running game's Player, as the windows see it.
class PlayerWindowHost : public EntityWindowHost {
public:
    void ShowEntity(UI::DialogInstance* from, ComponentEntity* target) override {
        if (Player* p = Seat()) p->ShowEntity(from, target);
    }
    void RememberEntityDialog(ComponentEntity* entity, int32 x, int32 y) override {
        if (Player* p = Seat()) p->RememberEntityDialog(entity, x, y);
    }
    void ForgetEntityDialog(ComponentEntity* entity) override {
        if (Player* p = Seat()) p->ForgetEntityDialog(entity);
    }
    void MoveDescriptionDialog(const ComponentDescription* description, int32 x, int32 y) override {
        // The const_cast only fits the Player's parameter type; this host does not change the
        // description itself.
        if (Player* p = Seat()) p->MoveDescriptionDialog(const_cast<ComponentDescription*>(description), x, y);
    }
    void SetNoTool() override {
        if (Player* p = Seat()) p->SetTool(nullptr);
    }
    ComponentEntity* GetSelectedEntity() const override {
        Player* p = Seat();
        auto* edit = p ? Object::Cast<EditTool>(p->GetActiveTool()) : nullptr;
        return edit ? edit->GetEntity() : nullptr;
    }
    void SelectEntity(ComponentEntity* entity) override {
        Player* p = Seat();
        if (!p) return;
        // Selecting needs the edit tool, so another active tool is put away first. The active tool
        // is then read again, and if it is still no EditTool nothing is selected.
        if (!Object::Cast<EditTool>(p->GetActiveTool())) p->SetTool(nullptr);
        if (auto* edit = Object::Cast<EditTool>(p->GetActiveTool())) edit->SelectEntity(entity);
    }

private:
    // Looked up for each request, so no Player pointer outlives its game. While no game runs this
    // is null, requests are dropped and no entity counts as selected.
    static Player* Seat() {
        GameLoop* game = PanelKit::Game();
        return game ? game->GetPlayer() : nullptr;
    }
};

PlayerWindowHost s_playerHost;

}  // namespace

// An installed s_host takes precedence; otherwise the player host answers, so the result is never
// null.
EntityWindowHost* EntityWindowHost::Get() { return s_host ? s_host : &s_playerHost; }
