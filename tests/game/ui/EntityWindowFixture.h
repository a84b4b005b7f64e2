#pragma once
// A started game of the real content (Settlers on its generated land) with entity windows opened
// on its entities the way the Player opens them, a stand-in for the Player's side of the windows
// that records what the panels ask of it, and frames that run the interface with the game paused.
#include <string>
#include <vector>

#include "../session/SessionFixture.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/presentation/UIComponent.h"
#include "game/terrain/MapGenerator.h"
#include "game/town/TownRegistry.h"
#include "game/ui/game/EntityUI.h"
#include "game/ui/game/PanelKit.h"
#include "object/ExternalFactory.h"
#include "ui/DialogInstance.h"
#include "ui/UserInterface.h"

namespace UITest {

// Records the Player's side of the windows.
class RecordingHost : public EntityWindowHost {
public:
    void ShowEntity(UI::DialogInstance*, ComponentEntity* target) override { shown.push_back(target); }
    void RememberEntityDialog(ComponentEntity* e, int32 x, int32 y) override { remembered.push_back({e, x, y}); }
    void ForgetEntityDialog(ComponentEntity* e) override { forgotten.push_back(e); }
    void MoveDescriptionDialog(const ComponentDescription*, int32, int32) override {}
    void SetNoTool() override { ++noTool; }
    ComponentEntity* GetSelectedEntity() const override { return selected; }
    void SelectEntity(ComponentEntity* e) override { selected = e; }

    struct Remembered {
        ComponentEntity* entity;
        int32 x, y;
    };
    std::vector<ComponentEntity*> shown;
    std::vector<Remembered> remembered;
    std::vector<ComponentEntity*> forgotten;
    ComponentEntity* selected = nullptr;
    int32 noTool = 0;
};

class EntityWindowFixture : public SessionTest::EngineFixture {
protected:
    const char* DataFolder() const override { return "../../data"; }
    void SetUp() override {
        EngineFixture::SetUp();
        EntityWindowHost::Set(&host);
    }
    void TearDown() override {
        EntityWindowHost::Set(nullptr);
        EngineFixture::TearDown();
    }

    static GameStart Settlers(int32 seed) {
        GameStart start = NewGame(seed);
        start.mapGenerator = Object::ExternalFactory::_singleton->FindOrLoad(System::String("Game/StartCondition/Settlers.rsc"));
        return start;
    }
    GameLoop& StartSettlers(int32 seed = 7) {
        GameLoop& game = Start(Settlers(seed));
        EXPECT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
        return game;
    }

    // One frame with the simulation held still: the interface updates, lays out and routes input.
    static void Frame(GameLoop& game, int32 frames = 1) {
        game.GetPlayer()->paused = true;
        for (int32 i = 0; i < frames; ++i) game.Update(Engine::MainLoop::FixedStep);
    }

    static UI::DialogInstance* Open(GameLoop& game, ComponentEntity& entity) {
        UI::DialogInstance* window = EntityUI::OpenWindow(*game.GetUserInterface(), entity);
        if (window) Frame(game);
        return window;
    }

    static ComponentDescription* Template(const char* path) {
        return Object::Cast<ComponentDescription>(Object::ExternalFactory::_singleton->FindOrLoad(System::String(path)));
    }

    // The first entity of the world made from the template.
    static ComponentEntity* FindEntity(GameLoop& game, const char* path) {
        const ComponentDescription* templ = Template(path);
        EntityManager& entities = *game.GetEntityManager();
        for (int32 i = 0; i < entities.GetEntityCount(); ++i)
            if (ComponentEntity* e = entities.GetEntity(i); e && e->GetTemplate() == templ) return e;
        return nullptr;
    }

    // Clicks a named element of the window through the interface, as the pointer would.
    static bool Click(GameLoop& game, UI::DialogInstance* window, const char* name) {
        UI::Element* e = window ? window->FindElement(name) : nullptr;
        if (!e) return false;
        const UI::Rect r = e->GetScreenRect();
        UI::UserInterface& ui = *game.GetUserInterface();
        const int32 x = ui.ToPixels(r.x + r.width / 2), y = ui.ToPixels(r.y + r.height / 2);
        ui.SetPointer(x, y, true);
        Frame(game);
        ui.SetPointer(x, y, false);
        Frame(game);
        return true;
    }

    RecordingHost host;
};

}  // namespace UITest
