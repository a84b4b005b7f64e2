#pragma once
// The program after the backend is chosen: starts the engine, creates the global data and the
// settings, runs the chain of loops (loader, global data, splash, loading screen, main menu, or
// a scripted game in place of the menu) and tears everything down again.
#include <functional>
#include <string>

#include "game/session/CommandLine.h"

class GameLoop;
namespace Engine { class UpdateLoop; }
namespace UI { class UserInterface; }

// What a run reports to its caller (tests, the program's exit code).
struct RunReport {
    int exitCode = 0;
    std::string error;      // one line when the run failed
    std::string hashLine;   // "--hash": the line printed
    std::string savedFile;  // "--save": the file written
    long long frameLimitAt = -1;   // "--frames": the game frame the limit ended the run at
    // Called when a loop of the chain starts ("loader", "splash", "loading", "menu", "game"),
    // with the frame count at that moment.
    std::function<void(const char* loop, long long frame)> onLoopStarted;
    // Called at the end of every frame of the menu and of a game, with the loop's interface
    // (tests drive the front end through it as a player would).
    std::function<void(UI::UserInterface& ui, long long frame)> onFrame;
    // Called while a loading screen's load runs: once before it (stage 0) and at each stage of
    // a new town's land (1 to 5), after the screen was shown in the window.
    std::function<void(UI::UserInterface& ui, int stage)> onLoadingStage;
    // Called after each frame a loading screen (or the splash) drew, with its interface.
    std::function<void(UI::UserInterface& ui)> onLoadingFrame;
};

// 0 after a normal run, -1 when the engine fails to start, 1 when a scripted run fails, 2 for
// a value on the command line that the content does not have.
int RunGame(void* instance, const RunOptions& options, RunReport* report = nullptr);

// Writes the running game to a save file of its own ("--save"); the error says why it could not.
bool SaveGameTo(GameLoop& game, const std::string& file, std::string& error);

// The main menu loop ("Dialog\MainMenu.rsc").
Engine::UpdateLoop* CreateMenuLoop();
// The chain that returns a running loop to the menu: plain loader, loading screen (1 s), menu.
Engine::UpdateLoop* CreateReturnToMenuChain();
// The chain that starts a game loop: plain loader, a loading screen with a tip (1 s), the game.
Engine::UpdateLoop* CreateGameChain(Engine::UpdateLoop* game);

// Loops tell the run they started (for its report).
void NoteLoopStarted(const char* loop);
void NoteFrame(UI::UserInterface* ui);
void NoteLoadingStage(UI::UserInterface* ui, int stage);
void NoteLoadingFrame(UI::UserInterface* ui);
