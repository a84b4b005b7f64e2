/*
 * Shows the ways between home and workplace for the citizens tied to a clicked entity. HandleInput
 * finds the entity and SelectEntity has ComputeRoutes search the paths; Draw only turns the stored
 * cells and steps into an overlay. The routes are a snapshot taken at selection, so later changes
 * to the map, homes or jobs do not appear until another entity is selected.
 */
#include "game/tools/PathTool.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "game/citizen/CitizenComponent.h"
#include "game/citizen/ResidenceComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/presentation/HighlightComponent.h"
#include "game/session/GameLoop.h"
#include "game/session/PlayerInput.h"
#include "game/session/PlayerLimits.h"
#include "game/tools/DragSupport.h"
#include "game/town/AccessCell.h"
#include "game/town/InteractComponent.h"
#include "game/town/MultiObjectComponent.h"
#include "game/work/WorkPlaceComponent.h"
#include "game/world/Map.h"
#include "game/world/MapLimits.h"
#include "io/Serializer.h"
#include "picking/Scene.h"

OBJECT_REGISTER(CreatePathDescription, "Description");
OBJECT_REGISTER(PathTool, "Tool");

namespace {

constexpr uint32 RouteColour = 0xFFFCCC4Cu;

void SetHighlight(ComponentEntity* entity, bool on) {
    if (!entity) return;
    if (auto* multi = entity->GetComponent<MultiObjectComponent>())
        for (ComponentEntity* part : multi->parts)
            if (auto* h = part ? part->GetComponent<HighlightComponent>() : nullptr) h->SetEnabled(on);
    if (auto* h = entity->GetComponent<HighlightComponent>()) h->SetEnabled(on);
}

}  // namespace

bool CreatePathDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, 0);
    return !s.HasFailed();
}

void PathTool::Highlight(bool on) { SetHighlight(m_entity.Get(), on); }

void PathTool::Deactivate(const ComponentDescription*) {
    // Highlight reads m_entity, so it must run before the handle is reset.
    Highlight(false);
    m_entity.Reset();
}

bool PathTool::HandleInput(bool overWorld) {
    const PlayerInput input;
    if (!overWorld || !host || !input.Pressed(InputMouseLeft)) return true;
    GameLoop* game = GameLoop::GetRunning();
    Math::Vector3 origin, direction;
    if (!game || !host->GetPickRay(origin, direction)) return true;
    ComponentEntity* candidate = nullptr;
    const int32 cell = host->GetCellUnderRay(origin, direction);
    if (Map* map = game->GetMap(); map && cell >= 0) {
        candidate = map->GetStructure(cell);
        if (!candidate) candidate = map->GetGroundEntity(cell);
    }
    if (Picking::Scene* picking = game->GetPickingScene()) {
        Picking::Scene::Hit hit;
        if (picking->Intersect(origin, direction, PlayerLimits::PickLength, hit))
            if (auto* e = Object::Cast<ComponentEntity>(static_cast<Object::Internal*>(hit.userData))) candidate = e;
    }
    // A click that finds nothing keeps the current selection and its routes.
    if (candidate && candidate != m_entity.Get()) SelectEntity(candidate);
    return true;
}

// The old entity loses its highlight before the handle moves on, as afterwards it could no longer
// be reached. Choosing the same entity again returns early and saves a new search.
void PathTool::SelectEntity(ComponentEntity* entity) {
    if (entity == m_entity.Get()) return;
    Highlight(false);
    m_entity.Reset(entity);
    Highlight(true);
    ComputeRoutes();
}

void PathTool::ComputeRoutes() {
    // Cleared ahead of the tests, so a missing map or entity leaves no old routes to draw.
    m_routes.clear();
    m_routeCells.clear();
    m_routeSteps.clear();
    Map* map = DragSupport::CurrentMap();
    ComponentEntity* picked = m_entity.Get();
    if (!map || !picked) return;
    const int32 size = map->GetSize();

    // The first match decides: a citizen stands for itself, a workplace with a profession for its
    // workers, a residence for the members of its households. A workplace without a profession
    // still gets the residence test.
    std::vector<const CitizenComponent*> citizens;
    if (const auto* citizen = picked->GetComponent<CitizenComponent>()) {
        citizens.push_back(citizen);
    } else if (const auto* place = picked->GetComponent<WorkPlaceComponent>(); place && place->profession) {
        citizens.assign(place->workers.begin(), place->workers.end());
    } else if (const auto* residence = picked->GetComponent<ResidenceComponent>()) {
        for (const auto& household : residence->households) citizens.insert(citizens.end(), household.begin(), household.end());
    }
    for (const CitizenComponent* citizen : citizens) {
        // A route needs both ends, so citizens without a home or a workplace are left out.
        if (!citizen || !citizen->home || !citizen->workPlace) continue;
        CommuteRoute route;
        if (const auto* door = citizen->home->GetComponent<InteractComponent>()) {
            const Math::Vector3 p = door->GetPointTransform(0, 0);
            // World coordinates have their zero at the map's middle, hence the added half size: on
            // a map of 64, p.x = -3.2 gives floor(28.8) = column 28. The clamp keeps a door at the
            // very edge inside the grid.
            const int32 column = std::clamp(static_cast<int32>(std::floor(p.x + size * 0.5f)), 0, size - 1);
            const int32 row = std::clamp(static_cast<int32>(std::floor(p.y + size * 0.5f)), 0, size - 1);
            route.fromCell = column + row * size;
        } else {
            // A home without an InteractComponent has no door point, so its access cell is the
            // start instead.
            route.fromCell = GetEntityAccessCell(*citizen->home);
        }
        route.toCell = GetEntityAccessCell(*citizen->workPlace);
        m_routes.push_back(std::move(route));
    }

    // Searched here, one after the other: the pathfinding workers, their queue and the serials
    // the saved game holds are never touched.
    std::vector<int32> buffer(static_cast<size_t>(MapLimits::RouteBufferCells));
    // Sets merge what several commuters share, so a common stretch is drawn once.
    std::set<int32> cells;
    std::set<std::pair<int32, int32>> steps;
    for (CommuteRoute& route : m_routes) {
        const int32 n = map->FindPathHere(CellMask::Walkable, route.fromCell, route.toCell, buffer.data(),
                                          static_cast<int32>(buffer.size()));
        // A result of zero or less gives an empty route, and a path longer than MaxCells is cut
        // there.
        route.cells.assign(buffer.begin(), buffer.begin() + std::min(std::max(n, 0), CommuteRoute::MaxCells));
        // A step is stored with its lower cell first, so walking from 130 to 131 and back from 131
        // to 130 yields the same pair.
        for (size_t i = 0; i < route.cells.size(); ++i) {
            cells.insert(route.cells[i]);
            if (i > 0)
                steps.insert({std::min(route.cells[i - 1], route.cells[i]), std::max(route.cells[i - 1], route.cells[i])});
        }
    }
    m_routeCells.assign(cells.begin(), cells.end());
    m_routeSteps.assign(steps.begin(), steps.end());
}

void PathTool::Draw(Video::Context& context, bool) {
    Map* map = DragSupport::CurrentMap();
    if (!host || !map || m_routeCells.empty()) return;
    const int32 size = map->GetSize();
    m_cells.SetCount(0);
    m_bands.SetCount(0);
    // Splits the index that ComputeRoutes built as column + row * size: with size 64, cell 130 is
    // column 2, row 2.
    for (int32 cell : m_routeCells) m_cells.Append(OverlayCell{cell % size, cell / size, 4, RouteColour, 0});
    for (const auto& [low, high] : m_routeSteps)
        m_bands.Append(OverlayBand{low % size, low / size, 5, RouteColour, 0, high % size, high / size, 0.15f});
    host->DrawSelectionOverlay(context, m_cells, m_bands);
}
