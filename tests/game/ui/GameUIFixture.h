#pragma once
// A running game on the content under data/, with helpers to open the game's windows over their
// real dialog resources and drive them by injected input.
#include "../session/SessionFixture.h"
#include "game/citizen/CitizenComponent.h"
#include "game/town/TownRegistry.h"
#include "object/ExternalList.h"
#include "ui/Dialog.h"
#include "ui/DialogInstance.h"
#include "ui/UserInterface.h"

namespace GameUITest {

class GameUIFixture : public SessionTest::EngineFixture {
protected:
    const char* DataFolder() const override { return "../../data"; }

    // A small town of the given start ("Settlers", "RiverTrade", "Frontier").
    GameLoop& StartTown(int32 seed, const char* startName = "Settlers") {
        GameStart start = NewGame(seed);
        auto* factory = Object::ExternalFactory::_singleton;
        // The global records as the loader fills them (sounds, cursors, key names).
        m_global->Load(Object::Cast<Object::ExternalList>(factory->FindOrLoad(System::String("Game/Global.rsc"))));
        start.terrainGenerator = factory->FindOrLoad(System::String("Game/Terrain/Meadows.rsc"));
        start.climateGenerator = factory->FindOrLoad(System::String("Game/Climate/Temperate.rsc"));
        start.mapGenerator =
            factory->FindOrLoad(System::String("Game/StartCondition/") + startName + System::String(".rsc"));
        GameLoop& game = Start(std::move(start));
        EXPECT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
        return game;
    }

    static UI::Dialog* LoadDialog(const char* path) {
        return Object::Cast<UI::Dialog>(Object::ExternalFactory::_singleton->FindOrLoad(System::String(path)));
    }

    // Opens a plain window over the resource and runs one frame so that it is open and laid out.
    static UI::DialogInstance* OpenWindow(GameLoop& game, const char* path) {
        UI::Dialog* dialog = LoadDialog(path);
        EXPECT_NE(dialog, nullptr) << path;
        if (!dialog) return nullptr;
        auto* window = new UI::DialogInstance(game.GetUserInterface(), dialog);
        game.GetUserInterface()->AddDialog(window);
        Frame(game);
        return window;
    }

    // One frame of 1/60 s with the game paused: the interface updates, the world stands still.
    static void Frame(GameLoop& game, int32 frames = 1) {
        const bool paused = game.GetPlayer()->paused;
        game.GetPlayer()->paused = true;
        for (int32 i = 0; i < frames; ++i) game.Update(Engine::MainLoop::FixedStep);
        game.GetPlayer()->paused = paused;
    }

    template <class T>
    static T* Controller(UI::DialogInstance* window) {
        return window ? static_cast<T*>(window->GetController(T::GetStaticType())) : nullptr;
    }
};

}  // namespace GameUITest
