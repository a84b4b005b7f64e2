#pragma once
// The main menu, and during a game the pause menu: one window in two roles. It opens the other
// front-end windows and owns the three switches between loops (a new game, a saved game, back
// to the menu); each builds the next loop behind a loading screen and hands it to the loop that
// runs now, which lets it in once its fade to black is over.
#include <memory>

#include <vector>

#include "system/String.h"
#include "ui/DialogHandle.h"
#include "ui/DialogInstance.h"

namespace Engine { class UpdateLoop; }
namespace Object { class External; }
namespace Save { class SavedState; }
class GameLoop;
class MenuLoop;

class MainMenuDialog : public UI::DialogInstance {
    OBJECT_TYPE(MainMenuDialog)

    enum ButtonId : int32 {
        IdNew = 0,
        IdResume = 1,
        IdLoad = 2,
        IdSave = 3,
        IdOptions = 4,
        IdMenu = 5,
        IdQuit = 6,
        IdMod = 7,
        IdAchievement = 8,
        IdScenario = 9,
        IdGoal = 10,
        IdMap = 11,
        IdTutorial = 12,
        ButtonCount = 13,
    };
    static const char* const ButtonNames[ButtonCount];
    // The element of the pause menu that keeps room for the build notice.
    static const char* const NoticeRoomName;

    MainMenuDialog() = default;
    // Exactly one of menu and game is set: the main menu of the menu loop, or the pause menu of
    // the running game.
    MainMenuDialog(UI::UserInterface* ui, const UI::Dialog* dialog, MenuLoop* menu, GameLoop* game);

    // The Player's pause command: the pause menu over "Dialog/Pause.rsc", added to the game's
    // interface. Null without an interface.
    static MainMenuDialog* OpenPauseMenu(GameLoop& game);

    void OnOpened() override;
    void OnClosed() override;
    void OnUpdate(float seconds) override;
    void OnUpdateLayout() override;
    void OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) override;

    // --- The switches; each takes effect when the running loop hands over.
    void StartGame(const System::String& townName, int32 seed, int32 mapSizeIndex, bool disasters,
                   Object::External* mapGenerator, Object::External* terrainGenerator,
                   Object::External* climateGenerator, int32 scenarioIndex);
    // Takes the saved state over. keptSave: a save file that holds the same game, removed once
    // the game runs.
    void LoadGame(std::unique_ptr<Save::SavedState> state, int32 scenarioIndex,
                  const System::String& keptSave = System::String());
    void ReturnToMenu();
    // A changed mod list put into effect: the running game goes on from state (scenario and kept
    // save as LoadGame takes them), or the menu starts again; every resource is read anew.
    void ReloadWithMods(std::unique_ptr<Save::SavedState> state, int32 scenarioIndex, const System::String& keptSave);

    MenuLoop* GetMenuLoop() const { return m_menu; }
    GameLoop* GetGameLoop() const { return m_game; }
    bool IsPauseMenu() const { return m_game != nullptr; }
    // The window opened from this menu that hides it until it closes; null when the menu shows.
    UI::DialogInstance* GetCoveringWindow() const { return m_covering.Get(); }

private:
    void OpenWindow(int32 id);
    // Hides the menu's own buttons and texts while a window it opened is up, and shows them again.
    void Cover(UI::DialogInstance* window);
    void Uncover();
    // Where the build notice stands, and whether it shows.
    void PlaceNotice();
    // Quit and "Main menu": a running town is not left without asking whether to save it first
    // (a tutorial, never saved, only whether to leave). False when the player stays.
    bool MayLeaveTown(const char* question, const char* tutorialQuestion);
    void Quit();
    void LeaveForMenu();
    bool SaveBeforeLeaving();
    // Hands the chain to the running loop (fade, and the hourglass in a game).
    void HandOver(Engine::UpdateLoop* chain);
    // A save still being written is finished before its store goes.
    void FinishRunningSave();
    Engine::UpdateLoop* CreateLoadChain(std::unique_ptr<Save::SavedState> state, int32 scenarioIndex,
                                        const System::String& keptSave);
    Engine::UpdateLoop* CreateMenuChain();

    MenuLoop* m_menu = nullptr;
    GameLoop* m_game = nullptr;
    UI::DialogHandle m_covering;
    UI::DialogHandle m_notice;
    std::vector<UI::Element*> m_coveredElements;
};
