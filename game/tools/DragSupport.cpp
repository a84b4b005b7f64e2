#include "game/tools/DragSupport.h"

#include <algorithm>

#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/session/GameLoop.h"
#include "game/session/Player.h"
#include "game/town/MapComponent.h"
#include "game/world/Map.h"

namespace DragSupport {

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
    return area.x0 != forced.x0 || area.y0 != forced.y0 || area.x1 != forced.x1 || area.y1 != forced.y1;
}

bool RefusesEnds(const Player* host, int32 size, int32 a, int32 b) {
    Area forced;
    if (!ForcedArea(host, size, forced)) return false;
    const PlayerRestriction& r = host->GetRestriction();
    return !((a == r.forcedCellA && b == r.forcedCellB) || (a == r.forcedCellB && b == r.forcedCellA));
}

void AddForcedCells(const Player* host, int32 size, Collection::Array<OverlayCell>& cells) {
    Area forced;
    if (!ForcedArea(host, size, forced)) return;
    const Area sorted = AreaOf(size, forced.x0 + forced.y0 * size, forced.x1 + forced.y1 * size);
    for (int32 row = sorted.y0; row <= sorted.y1; ++row)
        for (int32 column = sorted.x0; column <= sorted.x1; ++column)
            cells.Append(OverlayCell{column, row, 0, 0xFFFFFF00u, 0});
}

ComponentEntity* MakePlaced(ComponentDescription* templ, int32 x, int32 y, int32 w, int32 h, int32 rotation) {
    if (!templ) return nullptr;
    auto* entity = new ComponentEntity(templ);
    if (auto* footprint = entity->GetComponent<MapComponent>()) footprint->SetRect(x, y, w, h, NormaliseAngle(rotation));
    // The model stands over the footprint's middle: left alone it would lie at the world's origin,
    // and the window a click opens on it would close at once for want of a place on the screen.
    // Tools that place their pieces themselves move it again.
    if (Map* map = CurrentMap())
        if (auto* model = entity->GetComponent<ModelComponent>()) {
            const float half = static_cast<float>(map->GetSize() / 2);
            const Math::Vector3 a = map->GetSurfacePoint(static_cast<float>(x) - half, static_cast<float>(y) - half, false);
            const Math::Vector3 b =
                map->GetSurfacePoint(static_cast<float>(x + w) - half, static_cast<float>(y + h) - half, false);
            model->SetPositionYaw((a + b) * 0.5f, static_cast<float>(NormaliseAngle(rotation)));
        }
    return entity;
}

int32 NormaliseAngle(int32 degrees) {
    degrees %= 360;
    return degrees < 0 ? degrees + 360 : degrees;
}

}  // namespace DragSupport
