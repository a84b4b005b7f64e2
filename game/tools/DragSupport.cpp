/*
 * Converts drag cells to rectangles, applies the tutorial's restriction, creates placed entities
 * and marks building sites that have no visible model yet. A tool calls MakePlaced, adds the
 * entity to the manager and then passes it to NoteNewSite, which records it in s_notedSites. Each
 * AddSiteMarkers call prunes that list against the map and the town's own list while collecting
 * the cells to draw. The list is shared by the whole process and outlasts a single game, so notes
 * are checked against the running map.
 */
#include "game/tools/DragSupport.h"

#include <algorithm>
#include <vector>

#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/session/GameLoop.h"
#include "game/session/Player.h"
#include "game/tools/BuildComponent.h"
#include "game/town/MapComponent.h"
#include "game/town/TownRegistry.h"
#include "game/world/Map.h"

namespace DragSupport {

// A cell index is row * size + column. With size 100, cells 305 and 102 are column 5, row 3 and
// column 2, row 1, giving x 2..5 and y 1..3, so 4 by 3. Bad input returns the default area, whose
// width and height are 0; an index past the map's end is not caught here, so callers check that
// first.
Area AreaOf(int32 size, int32 a, int32 b) {
    Area area;
    if (size <= 0 || a < 0 || b < 0) return area;
    area.x0 = std::min(a % size, b % size);
    area.x1 = std::max(a % size, b % size);
    area.y0 = std::min(a / size, b / size);
    area.y1 = std::max(a / size, b / size);
    return area;
}

Map* CurrentMap() {
    GameLoop* game = GameLoop::GetRunning();
    return game ? game->GetMap() : nullptr;
}

EntityManager* CurrentEntities() {
    GameLoop* game = GameLoop::GetRunning();
    return game ? game->GetEntityManager() : nullptr;
}

bool ForcedArea(const Player* host, int32 size, Area& out) {
    if (!host || size <= 0) return false;
    const PlayerRestriction& r = host->GetRestriction();
    // Valid indices run from 0 to cells - 1, so on a map of size 100 a corner of 10000 already
    // means there is no forced rectangle.
    const int32 cells = size * size;
    if (!r.active || r.forcedCellA < 0 || r.forcedCellB < 0 || r.forcedCellA >= cells || r.forcedCellB >= cells)
        return false;
    out.x0 = r.forcedCellA % size;
    out.y0 = r.forcedCellA / size;
    out.x1 = r.forcedCellB % size;
    out.y1 = r.forcedCellB / size;
    return true;
}

bool RefusesArea(const Player* host, int32 size, const Area& area) {
    Area forced;
    if (!ForcedArea(host, size, forced)) return false;
    // All four edges must match: a larger drag that contains the forced rectangle is refused too.
    return area.x0 != forced.x0 || area.y0 != forced.y0 || area.x1 != forced.x1 || area.y1 != forced.y1;
}

bool RefusesEnds(const Player* host, int32 size, int32 a, int32 b) {
    Area forced;
    if (!ForcedArea(host, size, forced)) return false;
    const PlayerRestriction& r = host->GetRestriction();
    // Compares the cells themselves, not the rectangle they span. With size 100 and forced cells
    // 102 and 305, a drag from 105 to 302 covers the same rectangle and passes RefusesArea, but is
    // refused here.
    return !((a == r.forcedCellA && b == r.forcedCellB) || (a == r.forcedCellB && b == r.forcedCellA));
}

void AddForcedCells(const Player* host, int32 size, Collection::Array<OverlayCell>& cells) {
    Area forced;
    if (!ForcedArea(host, size, forced)) return;
    // Sorting through AreaOf lets the loops below count upwards whichever corner the restriction
    // names first.
    const Area sorted = AreaOf(size, forced.x0 + forced.y0 * size, forced.x1 + forced.y1 * size);
    for (int32 row = sorted.y0; row <= sorted.y1; ++row)
        for (int32 column = sorted.x0; column <= sorted.x1; ++column)
            cells.Append(OverlayCell{column, row, 0, 0xFFFFFF00u, 0});
}

namespace {

struct NotedSite {
    // This pointer and templ are only compared, never followed, so a note may outlive what they
    // pointed to.
    const Map* map = nullptr;
    const ComponentDescription* templ = nullptr;
    int32 x = 0, y = 0, w = 0, h = 0;
};
std::vector<NotedSite> s_notedSites;

bool FootprintOf(const ComponentEntity& e, int32& x, int32& y, int32& w, int32& h) {
    const auto* footprint = e.GetComponent<MapComponent>();
    if (!footprint) return false;
    footprint->GetRect(x, y, w, h);
    return w > 0 && h > 0;
}

// A site that shows nothing: no stage mesh yet, the building not finished.
bool ShowsNothing(const ComponentEntity& e) {
    const auto* build = e.GetComponent<BuildComponent>();
    const auto* model = e.GetComponent<ModelComponent>();
    // An entity without a BuildComponent never counts. An unfinished one counts when it has no
    // model or its meshIndex is still negative.
    return build && !build->IsComplete() && !(model && model->meshIndex >= 0);
}

void AppendFootprint(const Map& map, int32 x, int32 y, int32 w, int32 h, Collection::Array<OverlayCell>& cells) {
    // Clipped to the map: y = -1 with h = 3 yields rows 0 and 1.
    for (int32 row = std::max(y, 0); row < y + h && row < map.GetSize(); ++row)
        for (int32 column = std::max(x, 0); column < x + w && column < map.GetSize(); ++column)
            cells.Append(OverlayCell{column, row, SiteTile, SiteColour, 0});
}

// The entity of the template standing on (or lying in) the noted footprint, read from the map.
ComponentEntity* FindNoted(const Map& map, const NotedSite& noted) {
    for (int32 row = std::max(noted.y, 0); row < noted.y + noted.h && row < map.GetSize(); ++row)
        for (int32 column = std::max(noted.x, 0); column < noted.x + noted.w && column < map.GetSize(); ++column) {
            const int32 cell = map.CellIndex(column, row);
            // Both the structure and the ground entity of a cell are tried. The rectangle must
            // match exactly, so another building of the same template that merely overlaps the
            // footprint is not mistaken for the noted one.
            for (ComponentEntity* e : {map.GetStructure(cell), map.GetGroundEntity(cell)}) {
                int32 x = 0, y = 0, w = 0, h = 0;
                if (e && !e->IsDead() && e->GetTemplate() == noted.templ && FootprintOf(*e, x, y, w, h) &&
                    x == noted.x && y == noted.y && w == noted.w && h == noted.h)
                    return e;
            }
        }
    return nullptr;
}

}  // namespace

void NoteNewSite(const ComponentEntity& site) {
    Map* map = CurrentMap();
    NotedSite noted;
    // Entities that are not built in stages, or that have no footprint, never need a marker.
    if (!map || !site.GetComponent<BuildComponent>() || !FootprintOf(site, noted.x, noted.y, noted.w, noted.h))
        return;
    noted.map = map;
    noted.templ = site.GetTemplate();
    s_notedSites.push_back(noted);
}

void AddSiteMarkers(Collection::Array<OverlayCell>& cells) {
    GameLoop* game = GameLoop::GetRunning();
    TownRegistry* town = game ? game->GetTownRegistry() : nullptr;
    Map* map = game ? game->GetMap() : nullptr;
    if (!map) {
        s_notedSites.clear();
        return;
    }
    const int32 listed = town ? town->CountConstructionSites() : 0;
    // Dereferencing town is fine here because listed is 0 when there is no town, and the loop then
    // does not run.
    auto isListed = [&](const ComponentEntity* e) {
        for (int32 i = 0; i < listed; ++i)
            if (const Component* c = town->GetConstructionSite(i); c && c->GetOwner() == e) return true;
        return false;
    };
    // The sites just placed first: each leaves the list once the town lists it, or once nothing of
    // its kind stands on its footprint (removed, or another game).
    size_t kept = 0;
    // Compacts the list in place: kept never passes the read position, so no unread note is
    // overwritten. If the second of three notes is dropped, the third moves to slot 1 and the
    // resize leaves two.
    for (const NotedSite& noted : s_notedSites) {
        const ComponentEntity* e = noted.map == map ? FindNoted(*map, noted) : nullptr;
        if (!e || isListed(e)) continue;
        s_notedSites[kept++] = noted;
        if (ShowsNothing(*e)) AppendFootprint(*map, noted.x, noted.y, noted.w, noted.h, cells);
    }
    s_notedSites.resize(kept);
    // Listed sites were skipped above, so a site that was both noted and listed gets its cells
    // once, from this loop.
    for (int32 i = 0; i < listed; ++i) {
        const Component* site = town->GetConstructionSite(i);
        const ComponentEntity* owner = site ? site->GetOwner() : nullptr;
        int32 x = 0, y = 0, w = 0, h = 0;
        if (!owner || owner->IsDead() || !ShowsNothing(*owner) || !FootprintOf(*owner, x, y, w, h)) continue;
        AppendFootprint(*map, x, y, w, h, cells);
    }
}

void DrawSiteMarkers(Player* host, Video::Context& context) {
    static Collection::Array<OverlayCell> cells;
    static const Collection::Array<OverlayBand> noBands;
    // The static buffer keeps the last call's cells and AddSiteMarkers only appends, so it must be
    // emptied first. The call is made even without a host, which keeps the notes pruned.
    cells.SetCount(0);
    AddSiteMarkers(cells);
    if (host && cells.GetCount() > 0) host->DrawSelectionOverlay(context, cells, noBands);
}

// The caller owns the result until it hands it to the entity manager; a null template gives null.
ComponentEntity* MakePlaced(ComponentDescription* templ, int32 x, int32 y, int32 w, int32 h, int32 rotation) {
    if (!templ) return nullptr;
    auto* entity = new ComponentEntity(templ);
    if (auto* footprint = entity->GetComponent<MapComponent>()) footprint->SetRect(x, y, w, h, NormaliseAngle(rotation));
    // The model stands over the footprint's middle: left alone it would lie at the world's origin,
    // and the window a click opens on it would close at once for want of a place on the screen.
    // Tools that place their pieces themselves move it again.
    if (Map* map = CurrentMap())
        if (auto* model = entity->GetComponent<ModelComponent>()) {
            // Moves cell coordinates so that the map's middle is 0. With size 100, x = 10 and w =
            // 4, the edges lie at -40 and -36 and the model stands at -38, at the mean height of
            // the two opposite corners.
            const float half = static_cast<float>(map->GetSize() / 2);
            const Math::Vector3 a = map->GetSurfacePoint(static_cast<float>(x) - half, static_cast<float>(y) - half, false);
            const Math::Vector3 b =
                map->GetSurfacePoint(static_cast<float>(x + w) - half, static_cast<float>(y + h) - half, false);
            model->SetPositionYaw((a + b) * 0.5f, static_cast<float>(NormaliseAngle(rotation)));
        }
    return entity;
}

int32 NormaliseAngle(int32 degrees) {
    // The remainder keeps the sign in C++, so -90 stays -90 and becomes 270 below, while 450
    // becomes 90.
    degrees %= 360;
    return degrees < 0 ? degrees + 360 : degrees;
}

}  // namespace DragSupport
