#pragma once
// What the drag tools share: the rectangle of a drag, the running game's parts they act on, the
// tutorial's forced cells, and making a placed entity.
#include "collection/Array.h"
#include "system/Types.h"

class ComponentDescription;
class ComponentEntity;
class EntityManager;
class Map;
class Player;
struct OverlayCell;
namespace Video { class Context; }

namespace DragSupport {

// The cells between two drag cells, sorted.
struct Area {
    int32 x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    int32 Width() const { return x1 - x0 + 1; }
    int32 Height() const { return y1 - y0 + 1; }
};
Area AreaOf(int32 size, int32 a, int32 b);

Map* CurrentMap();
EntityManager* CurrentEntities();

// The tutorial's forced rectangle, when the restriction is on and both its corners are cells of
// the map. Corners off the map restrict which tool the player holds, never where it acts.
bool ForcedArea(const Player* host, int32 size, Area& out);
// The restriction refuses a rectangle other than the forced one.
bool RefusesArea(const Player* host, int32 size, const Area& area);
// The restriction refuses a line whose ends are not the forced cells, in either order.
bool RefusesEnds(const Player* host, int32 size, int32 a, int32 b);
// Yellow cells over the forced rectangle, when there is one.
void AddForcedCells(const Player* host, int32 size, Collection::Array<OverlayCell>& cells);

// The overlay tile and colour that mark a building site on the ground.
constexpr int32 SiteTile = 4;
constexpr uint32 SiteColour = 0xE0F0D890u;
// Marks the ground of every construction site that shows nothing yet (no stage of its model):
// where a click put a building is seen at once, whatever tool is in hand, the game paused or not.
// Presentation only: nothing of it is saved or read by the simulation.
void AddSiteMarkers(Collection::Array<OverlayCell>& cells);
// A site the player has just placed: marked until the town lists it among its construction
// sites (once the game has stepped it). Kept by its footprint and template, never by pointer; the
// map is asked each frame what stands there.
void NoteNewSite(const ComponentEntity& site);
void DrawSiteMarkers(Player* host, Video::Context& context);

// A new entity of the template with its footprint, not yet in the world.
ComponentEntity* MakePlaced(ComponentDescription* templ, int32 x, int32 y, int32 w, int32 h, int32 rotation);
// Degrees into 0..359.
int32 NormaliseAngle(int32 degrees);

}  // namespace DragSupport
