/*
 * Turns a dragged rectangle of map cells into one placed entity. Activate looks up the size and
 * terrain rules in the template; Evaluate judges a drag by them, and Commit repeats that judgement
 * before it clears the area and adds the entity. The verdict and the overlay's colours both test
 * cells through WhyCellRefused, so they agree cell by cell.
 */
#include "game/tools/DragPlacementTool.h"

#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/session/Player.h"
#include "game/tools/DragSupport.h"
#include "game/tools/ToolRefusal.h"
#include "game/town/MapComponent.h"
#include "game/town/TownLimits.h"
#include "game/world/Map.h"
#include "io/Serializer.h"

OBJECT_REGISTER(CreateDragDescription, "Description");
OBJECT_REGISTER(DragPlacementTool, "DragTool");

using DragSupport::Area;

bool CreateDragDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, 0);
    s.Serialize(terrainClassMask, "terrainClassMask");
    s.Serialize(maxWidth, "maxWidth");
    s.Serialize(maxHeight, "maxHeight");
    // The cap is tested on reading only, once both maximums are in; exceeding it fails the
    // serializer, which makes the final return false.
    if (s.IsReading() && !s.HasFailed() && (maxWidth > TownLimits::MaxDraggedSide || maxHeight > TownLimits::MaxDraggedSide))
        s.Fail(System::String::Format("maxWidth and maxHeight may be at most %d", TownLimits::MaxDraggedSide));
    s.Serialize(minWidth, "minWidth");
    s.Serialize(minHeight, "minHeight");
    s.Serialize(allowOccupied, "allowOccupied");
    replaceable.Serialize(s, "replaceable");
    return !s.HasFailed();
}

bool CreateDragDescription::CellAllowed(Map& map, int32 column, int32 row) const {
    return WhyCellRefused(map, column, row) == ToolRefusal::CellRefusal::None;
}

ToolRefusal::CellRefusal CreateDragDescription::WhyCellRefused(Map& map, int32 column, int32 row) const {
    // Height and slope limits are fixed here; the terrain mask, occupancy and replaceable template
    // come from the description.
    PlacementRules rules;
    rules.minNormalZ = 0.0f;
    rules.heightTolerance = 100.0f;
    rules.baseHeight = 0.0f;
    rules.allowOccupied = allowOccupied;
    rules.ownTemplate = replaceable.Get();
    return ToolRefusal::WhyCellRefused(map, column, row, terrainClassMask, false, rules);
}

void DragPlacementTool::Activate(ToolSetting*) {
    drag = description ? description->FindDescription<CreateDragDescription>() : nullptr;
    mapDescription = description ? description->FindDescription<MapDescription>() : nullptr;
}

int32 DragPlacementTool::Evaluate(int32 startCell, int32 endCell, DragEvaluation& out) {
    Map* map = DragSupport::CurrentMap();
    out = DragEvaluation{};
    if (!map || !drag || !map->IsValidCell(startCell) || !map->IsValidCell(endCell)) return DragStatus::NotAllowedHere;
    const Area area = DragSupport::AreaOf(map->GetSize(), startCell, endCell);
    out.mode = DragMode::Area;
    // The size goes out before the limits are tested, so the CreateBar can show it for a refused
    // drag too.
    out.sizeX = area.Width();
    out.sizeY = area.Height();
    out.cost = 1;
    // One side out of range is enough, and the sides are not interchangeable: with maxWidth 10 and
    // maxHeight 5, a drag 5 wide and 10 high is TooLarge. Testing sizes first also keeps the cell
    // scan below within maxWidth by maxHeight cells.
    if (area.Width() < drag->minWidth || area.Height() < drag->minHeight) return DragStatus::TooSmall;
    if (area.Width() > drag->maxWidth || area.Height() > drag->maxHeight) return DragStatus::TooLarge;
    for (int32 row = area.y0; row <= area.y1; ++row)
        for (int32 column = area.x0; column <= area.x1; ++column)
            if (const auto why = drag->WhyCellRefused(*map, column, row); why != ToolRefusal::CellRefusal::None) {
                out.why = ToolRefusal::ForCell(*map, map->CellIndex(column, row), why);
                return DragStatus::NotAllowedHere;
            }
    if (DragSupport::RefusesArea(host, map->GetSize(), area)) {
        out.why = ToolRefusal::ForLesson();
        return DragStatus::NotAllowedHere;
    }
    return DragStatus::Allowed;
}

bool DragPlacementTool::Commit(int32 startCell, int32 endCell) {
    DragEvaluation e;
    // Passing this also proves that drag is set and both cells are valid, which the lines below
    // rely on.
    if (Evaluate(startCell, endCell, e) != DragStatus::Allowed) return false;
    Map* map = DragSupport::CurrentMap();
    EntityManager* entities = DragSupport::CurrentEntities();
    if (!map || !entities || !description) return false;
    const Area area = DragSupport::AreaOf(map->GetSize(), startCell, endCell);
    // Clearing comes before the new entity is added, so it cannot take the new one with it.
    if (host) host->RemoveEntitiesInArea(area.x0, area.y0, area.x1, area.y1, drag->replaceable.Get());
    // Long side across: the area lies the way its rows run.
    const int32 angle = area.Height() < area.Width() ? 0 : 90;
    // A 6 by 3 area gets angle 0; a 3 by 6 one gets 90, and so does a 4 by 4 square.
    ComponentEntity* entity = DragSupport::MakePlaced(description, area.x0, area.y0, area.Width(), area.Height(), angle);
    entities->Add(entity, description->GetUpdateGroup());
    // Noted after Add, because AddSiteMarkers drops a note when it finds no matching entity on the
    // map.
    DragSupport::NoteNewSite(*entity);
    return true;
}

void DragPlacementTool::BuildOverlay(int32 startCell, int32 endCell, Collection::Array<OverlayCell>& out) const {
    out.SetCount(0);
    Map* map = DragSupport::CurrentMap();
    if (!map) return;
    // Laid before the cell tests, so the tutorial's rectangle shows even when startCell is -1.
    DragSupport::AddForcedCells(host, map->GetSize(), out);
    if (!drag || !map->IsValidCell(startCell)) return;
    if (!map->IsValidCell(endCell)) endCell = startCell;
    const Area area = DragSupport::AreaOf(map->GetSize(), startCell, endCell);
    const bool tooLarge = area.Width() > drag->maxWidth || area.Height() > drag->maxHeight;
    for (int32 row = area.y0; row <= area.y1; ++row)
        for (int32 column = area.x0; column <= area.x1; ++column) {
            // An oversized area turns red as a whole and skips the cell checks.
            const bool ok = !tooLarge && drag->CellAllowed(*map, column, row);
            out.Append(OverlayCell{column, row, 0, ok ? 0xFF00FF00u : 0xFFFF0000u, 0});
        }
}

void DragPlacementTool::Draw(Video::Context& context, bool overInterface) {
    DrawDragOverlay(context, overInterface, m_cells,
                    [this](int32 a, int32 b, Collection::Array<OverlayCell>& out) { BuildOverlay(a, b, out); });
}
