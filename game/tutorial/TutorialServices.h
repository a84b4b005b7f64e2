#pragma once
// What the tutorial needs of the player: its description windows, the camera, the restriction,
// the tool and the game speed. By default the running game's Player answers; tests install
// doubles (SetTutorialPlayer).
#include <vector>

#include "system/Types.h"

class ComponentDescription;
class ComponentEntity;
namespace UI { class DialogInstance; struct Rect; }

struct TutorialRestriction {
    bool active = false;
    ComponentDescription* allowedTool = nullptr;
    ComponentDescription* allowedInspect = nullptr;
    // Map cell indices; -1: no cell is forced.
    int32 forcedCellA = -1;
    int32 forcedCellB = -1;
    int32 forcedRotation = -1;
};

class TutorialPlayer {
public:
    virtual ~TutorialPlayer() = default;
    // The template's description window is to be open at (x, y) interface units.
    virtual void RememberDescriptionDialog(ComponentDescription* templ, int32 x, int32 y) = 0;
    // The template's description window, or null while it is still to open (it is asked to).
    virtual UI::DialogInstance* FindDescriptionDialog(ComponentDescription* templ) = 0;
    virtual void ToggleDescriptionDialog(ComponentDescription* templ) = 0;
    // Flies the camera to the midpoint of two cells.
    virtual void FlyTo(int32 cellA, int32 cellB) = 0;
    virtual void SetRestriction(const TutorialRestriction& restriction) = 0;
    // Back to the edit tool.
    virtual void ClearTool() = 0;
    // The entity's rectangle on screen in interface units; false while it is out of view.
    virtual bool GetEntityScreenRect(ComponentEntity* entity, UI::Rect& rect) = 0;
    // Map cells a setup shows on the ground, one list for each owner; an empty list takes its
    // cells away.
    virtual void MarkGround(const void* owner, const std::vector<int32>& cells) { (void)owner, (void)cells; }
};

void SetTutorialPlayer(TutorialPlayer* player);
// The installed player, or the fallback over the running game.
TutorialPlayer& GetTutorialPlayer();

// Where the tutorial's window opens, as the Player's window record keeps it: its width and a
// margin left of the screen's right edge, whatever the screen and the interface scale.
int32 TutorialWindowX();

// The Player's chosen speed and pause flag of the running game (0 and no effect without one).
int32 GetTutorialGameSpeed();
void SetTutorialGameSpeed(int32 speed);
void SetTutorialPaused(bool paused);
// The running map's side in cells (0 without one).
int32 GetTutorialMapSide();
// Turns -1 cells into "no cell" instead of an index off the map.
int32 TutorialCellIndex(int32 column, int32 row);
