#pragma once
// The player's seat in a running game: game speed and pause for now. Tools, camera control and
// the toolbar come with the tools subsystem, which replaces this class and keeps these names.
#include "system/Time.h"
#include "system/Types.h"

namespace IO { class Stream; }
class Tool;

class Player {
public:
    Player() = default;
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    void Startup() {}
    void Shutdown() {}
    // Selects the default tool (none yet), dropping the active one.
    void SetTool(Tool*) {}
    Tool* GetActiveTool() const { return nullptr; }
    // Per frame while the interface does not pause the game; the cursor to show over the world.
    int32 Update(System::Time, bool /*pointerOverWorld*/) { return CursorHand; }

    // The player block of the saved game.
    bool Persist(IO::Stream& stream);

    // Read directly by the frame each update.
    bool paused = false;
    int32 gameSpeed = 1;

    static constexpr int32 CursorHand = 1;
};
