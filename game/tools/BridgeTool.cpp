/*
 * Turns a drag into a bridge. Evaluate, Commit and BuildOverlay share one path: SnapEnd
 * straightens the drag, then SpanTest accepts or refuses the line, so price, building and preview
 * follow the same rule. They depend on the bridge pointer that Activate looks up, and do nothing
 * useful while it is null. Commit goes further: it splits the span with LayPieces, makes one
 * entity for the bridge and one per piece, and hands them to the entity manager, the bridge last.
 */
#include "game/tools/BridgeTool.h"

#include <algorithm>

#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/entity/presentation/PickingComponent.h"
#include "game/tools/DragSupport.h"
#include "game/tools/ToolRefusal.h"
#include "game/town/MapComponent.h"
#include "game/town/MultiObjectComponent.h"
#include "game/world/Map.h"
#include "io/Serializer.h"

OBJECT_REGISTER(CreateBridgeDescription, "Description");
OBJECT_REGISTER(BridgeTool, "DragTool");

bool CreateBridgeDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, 0);
    s.Serialize(spanMask, "spanMask");
    s.Serialize(previewMask, "previewMask");
    s.Serialize(deepMask, "deepMask");
    s.Serialize(bankMask, "bankMask");
    s.Serialize(sideMask, "sideMask");
    s.Serialize(sideHalfWidth, "sideHalfWidth");
    int32 count = PieceCount;
    if (s.BeginArray(count, "pieces", 1)) {
        // The count must match exactly, because PieceFor picks a template by its fixed place in
        // the array.
        if (count != PieceCount) {
            s.Fail(System::String::Format("pieces: %i given, %i wanted (end, one, two, four, eight)", count, PieceCount));
            return false;
        }
        SerializeComponentDescriptionRefs(s, PieceCount, pieces);
        s.EndArray();
    }
    s.Serialize(longestSpan, "longestSpan");
    // BuildOverlay loops from minus this value to plus this value for each cell of the line, so 8
    // already means 16 side cells per line cell.
    if (s.IsReading() && (sideHalfWidth < 0 || sideHalfWidth > 8)) {
        s.Fail(System::String::Format("sideHalfWidth: %i, from 0 to 8", sideHalfWidth));
        return false;
    }
    return !s.HasFailed();
}

BridgePlan::Masks CreateBridgeDescription::GetMasks() const {
    BridgePlan::Masks masks;
    masks.span = spanMask;
    masks.deep = deepMask;
    masks.bank = bankMask;
    masks.side = sideMask;
    masks.halfWidth = sideHalfWidth;
    masks.longestSpan = longestSpan;
    return masks;
}

// The argument is a length in cells, not an index: 4 gives pieces[3] and 8 gives pieces[4]. The
// order must stay that of the "pieces" array in the data.
ComponentDescription* CreateBridgeDescription::PieceFor(int32 length) const {
    switch (length) {
        case 0: return pieces[0].Get();
        case 1: return pieces[1].Get();
        case 2: return pieces[2].Get();
        case 4: return pieces[3].Get();
        case 8: return pieces[4].Get();
        default: return nullptr;
    }
}

void BridgeTool::Activate(ToolSetting*) {
    // Without a matching description the pointer becomes null, so a bridge from an earlier
    // activation is not kept.
    bridge = description ? description->FindDescription<CreateBridgeDescription>() : nullptr;
}

int32 BridgeTool::Evaluate(int32 startCell, int32 endCell, DragEvaluation& out) {
    // Reset first, so that an early return leaves no numbers from the previous evaluation.
    out = DragEvaluation{};
    out.mode = DragMode::OneNumber;
    Map* map = DragSupport::CurrentMap();
    if (!map || !bridge || startCell < 0 || endCell < 0) return DragStatus::NotAllowedHere;
    const int32 size = map->GetSize();
    const int32 end = BridgePlan::SnapEnd(size, startCell, endCell);
    // A refused line shows its own length: the cells it covers, not the span it failed to make.
    const DragSupport::Area line = DragSupport::AreaOf(size, startCell, end);
    out.sizeX = out.sizeY = std::max(line.Width(), line.Height());
    // Tested before the span, so when both would refuse the line the player is given the lesson's
    // reason.
    if (DragSupport::RefusesEnds(host, size, startCell, end)) {
        out.why = ToolRefusal::ForLesson();
        return DragStatus::NotAllowedHere;
    }
    const BridgePlan::SpanResult span = BridgePlan::SpanTest(*map, bridge->GetMasks(), startCell, end);
    if (!span.Ok()) {
        out.why = ToolRefusal::ForBridge(*map, span, bridge->longestSpan);
        return DragStatus::NotAllowedHere;
    }
    // The span replaces the line's length: if 5 cells of a 7-cell line are spanned, both sizes and
    // the cost become 5.
    out.sizeX = out.sizeY = out.cost = span.span;
    return DragStatus::Allowed;
}

// Repeats the tests of Evaluate on the current map instead of relying on an earlier answer. The
// refusals up to the template check return before an entity has been made.
bool BridgeTool::Commit(int32 startCell, int32 endCell) {
    Map* map = DragSupport::CurrentMap();
    EntityManager* entities = DragSupport::CurrentEntities();
    if (!map || !entities || !bridge || !description || startCell < 0 || endCell < 0) return false;
    const int32 size = map->GetSize();
    const int32 end = BridgePlan::SnapEnd(size, startCell, endCell);
    if (DragSupport::RefusesEnds(host, size, startCell, end)) return false;
    const BridgePlan::SpanResult span = BridgePlan::SpanTest(*map, bridge->GetMasks(), startCell, end);
    if (!span.Ok()) return false;
    const std::vector<int32> pieces = BridgePlan::LayPieces(span.span);
    // Look up the templates before making anything, so that a missing one cannot leave half a
    // bridge behind.
    for (int32 length : pieces)
        if (!bridge->PieceFor(length)) return false;

    const int32 column = span.startCell % size, row = span.startCell / size;
    // SnapEnd leaves the two ends on one row or one column, so at most one of these two flags is
    // true. Below they also serve as 0 or 1 in the sums.
    const bool horizontal = startCell % size != end % size;
    const bool vertical = startCell / size != end / size;
    const int32 n = span.span, half = bridge->sideHalfWidth;
    // The footprint is the span widened by half on both sides. With n = 5, half = 1 and the span
    // starting at column 10, row 20, a horizontal bridge gets x 10, y 19, w 5, d 3; a vertical one
    // gets x 9, y 20, w 3, d 5.
    const int32 x = column - half * vertical, y = row - half * horizontal;
    const int32 w = std::max(horizontal * n, 2 * half * vertical + 1);
    const int32 d = std::max(vertical * n, 2 * half * horizontal + 1);
    const int32 yaw = vertical ? 90 : 0;
    ComponentEntity* entity = DragSupport::MakePlaced(description, x, y, w, d, yaw);
    auto* multi = entity->GetComponent<MultiObjectComponent>();
    if (!multi) {
        // The entity has not been handed to the entity manager yet, so it has to be deleted here.
        delete entity;
        return false;
    }
    // The next cell along a row is one index on, along a column a whole row on. The walk only
    // counts upwards, so span.startCell has to be the lowest cell of the span, whichever way the
    // player dragged.
    const int32 step = horizontal ? 1 : size;
    auto groundPoint = [&](int32 cell) { return map->GetCellCentrePoint(cell, false); };
    // The model goes midway between the centres of the first and last cell; for an even n that is
    // the border between the two middle cells.
    const Math::Vector3 a = groundPoint(span.startCell), b = groundPoint(span.startCell + (n - 1) * step);
    if (auto* model = entity->GetComponent<ModelComponent>())
        model->SetPositionYaw(Math::Vector3((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, 0.0f), static_cast<float>(yaw));

    int32 cell = span.startCell, cells = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        // An end piece is listed as 0 but covers one cell. For a list of 0, 4, 0 starting at
        // column 10, the pieces begin at columns 10, 11 and 15, and cells ends at 6.
        const int32 length = pieces[i] == 0 ? 1 : pieces[i];
        ComponentDescription* templ = bridge->PieceFor(pieces[i]);
        // The first piece is turned half round against the others, so one end template serves both
        // ends of the bridge.
        const int32 pieceYaw = horizontal ? (i == 0 ? 180 : 0) : (i == 0 ? -90 : 90);
        ComponentEntity* part = DragSupport::MakePlaced(templ, cell % size, cell / size, horizontal ? length : 1,
                                                        horizontal ? 1 : length, pieceYaw);
        const Math::Vector3 first = groundPoint(cell), last = groundPoint(cell + (length - 1) * step);
        if (auto* model = part->GetComponent<ModelComponent>())
            model->SetPositionYaw(Math::Vector3((first.x + last.x) * 0.5f, (first.y + last.y) * 0.5f, 0.0f),
                                  static_cast<float>(pieceYaw));
        // A click on any piece selects the bridge.
        if (auto* picker = part->GetComponent<PickingComponent>()) picker->SetUserData(entity);
        multi->AddPart(part);
        entities->Add(part, templ->GetUpdateGroup());
        cell += length * step;
        cells += length;
    }
    // This is the number of cells, not of pieces. It is set, and the parts are listed, before the
    // bridge is added, because BuildComponent reads both to scale its work and goods and to find
    // the models.
    multi->segmentCount = cells;
    entities->Add(entity, description->GetUpdateGroup());
    m_lastBridge.Reset(entity);
    return true;
}

void BridgeTool::BuildOverlay(int32 startCell, int32 endCell, bool dragging, Collection::Array<OverlayCell>& out) const {
    out.SetCount(0);
    Map* map = DragSupport::CurrentMap();
    if (!map || !bridge || !map->IsValidCell(startCell)) return;
    const int32 size = map->GetSize();
    // Without a drag, or with the pointer off the map, the line shrinks to the start cell.
    const int32 end = dragging && map->IsValidCell(endCell) ? BridgePlan::SnapEnd(size, startCell, endCell) : startCell;
    const BridgePlan::Masks masks = bridge->GetMasks();
    const bool ok = BridgePlan::SpanTest(*map, masks, startCell, end).Ok();
    const DragSupport::Area area = DragSupport::AreaOf(size, startCell, end);
    const bool single = startCell == end;
    const bool horizontal = area.y0 == area.y1;
    for (int32 row = area.y0; row <= area.y1; ++row)
        for (int32 column = area.x0; column <= area.x1; ++column) {
            const int32 cell = column + row * size;
            const uint32 bit = TypeBit(map->GetCellType(cell));
            const int32 tile = (bit & masks.span) ? 1 : 0;
            bool green = ok && (bit & (masks.span | bridge->previewMask)) && !map->GetStructure(cell);
            // A single cell has no span to judge yet, so a bank cell turns green whatever SpanTest
            // said: a bridge can begin there.
            if (single && (bit & masks.bank)) green = true;
            out.Append(OverlayCell{column, row, tile, green ? 0xFF00FF00u : 0xFFFF0000u, 0});
            if (single) continue;
            // Side cells are coloured by their own test and not by ok, which shows the player
            // which of them is in the way. With halfWidth 2 the offsets are -2, -1, 1 and 2.
            for (int32 offset = -masks.halfWidth; offset <= masks.halfWidth; ++offset) {
                if (offset == 0) continue;
                const int32 c = horizontal ? column : column + offset;
                const int32 r = horizontal ? row + offset : row;
                if (!map->IsInsideCell(c, r)) continue;
                const bool free = BridgePlan::SideCellFree(*map, masks.side, c + r * size);
                out.Append(OverlayCell{c, r, tile, free ? 0xFF00FF00u : 0xFFFF0000u, 0});
            }
        }
}

void BridgeTool::Draw(Video::Context& context, bool overInterface) {
    DrawDragOverlay(context, overInterface, m_cells, [this](int32 a, int32 b, Collection::Array<OverlayCell>& out) {
        BuildOverlay(a, b, IsDragging(), out);
    });
}
