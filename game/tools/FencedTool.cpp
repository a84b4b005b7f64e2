/*
 * Turns a dragged rectangle into a fenced enclosure: one entity for the area, with a gate, corners
 * and side pieces attached as its parts. Activate reads the description and prepares the gate's
 * ghost, Update shows the ghost while the drag has a place for a gate, and Commit runs Evaluate
 * again before it creates anything. Preview, check and commit all take the gate's cells from
 * GetGate, whose answer depends on the rotation setting and so can change in the middle of a drag.
 */
#include "game/tools/FencedTool.h"

#include <algorithm>

#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/entity/presentation/PickingComponent.h"
#include "game/session/GameLoop.h"
#include "game/session/PlayerInput.h"
#include "game/tools/DragSupport.h"
#include "game/tools/PlacementTool.h"
#include "game/town/MapComponent.h"
#include "game/town/TownLimits.h"
#include "game/town/MultiObjectComponent.h"
#include "game/world/Map.h"
#include "graphics/Scene.h"
#include "io/Serializer.h"

OBJECT_REGISTER(CreateFencedDescription, "Description");
OBJECT_REGISTER(FencedTool, "DragTool");

using DragSupport::Area;

bool CreateFencedDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, 0);
    s.Serialize(terrainClassMask, "terrainClassMask");
    // The array has a fixed length because its entries are indexed by FencePlan::Kind; a list of
    // another length would leave kinds without a template or shift them.
    int32 count = PieceCount;
    if (s.BeginArray(count, "pieces", 1)) {
        if (count != PieceCount) {
            s.Fail(System::String::Format("pieces: %i given, %i wanted (gate, end, corner, single, double, "
                                          "alternate double)", count, PieceCount));
            return false;
        }
        SerializeComponentDescriptionRefs(s, PieceCount, pieces);
        s.EndArray();
    }
    s.Serialize(maxWidth, "maxWidth");
    s.Serialize(maxHeight, "maxHeight");
    // Checked only on reading and only while nothing has failed, so that values from a broken read
    // are not judged.
    if (s.IsReading() && !s.HasFailed() && (maxWidth > TownLimits::MaxDraggedSide || maxHeight > TownLimits::MaxDraggedSide))
        s.Fail(System::String::Format("maxWidth and maxHeight may be at most %d", TownLimits::MaxDraggedSide));
    s.Serialize(minWidth, "minWidth");
    s.Serialize(minHeight, "minHeight");
    s.Serialize(gateOnSide, "gateOnSide");
    replaceable.Serialize(s, "replaceable");
    return !s.HasFailed();
}

Object::Type FencedTool::GetSettingType() const { return RotationSetting::GetStaticType(); }

int32 FencedTool::GetRotation() const { return rotation ? (rotation->rotation & 3) : 0; }

bool FencedTool::IsGhostShown() const { return m_ghostObject != Graphics::Scene::InvalidId; }

// Does nothing while no ghost is in the scene, so callers need not check first. The id is cleared
// even if the ghost has no scene, which lets Update add it anew.
void FencedTool::HideGhost() {
    if (m_ghostObject == Graphics::Scene::InvalidId) return;
    if (Graphics::Scene* scene = m_ghost ? m_ghost->GetScene() : nullptr) scene->RemoveObject(m_ghostObject);
    m_ghostObject = Graphics::Scene::InvalidId;
}

void FencedTool::Activate(ToolSetting* setting) {
    fenced = description ? description->FindDescription<CreateFencedDescription>() : nullptr;
    mapDescription = description ? description->FindDescription<MapDescription>() : nullptr;
    rotation = Object::Cast<RotationSetting>(setting);
    // Reset first, since sizes from an earlier activation would otherwise remain when the gate has
    // no placement description.
    gateWidth = gateHeight = 1;
    const ComponentDescription* gate = fenced ? fenced->pieces[FencePlan::Gate].Get() : nullptr;
    if (const auto* placed = gate ? gate->FindDescription<CreatePlacedDescription>() : nullptr) {
        gateWidth = std::max(placed->width, 1);
        gateHeight = std::max(placed->height, 1);
    }
    // The ghost shows the finished gate: the last stage of its first look.
    const ModelDescription* gateModel = gate ? gate->FindDescription<ModelDescription>() : nullptr;
    // Stages are the meshes of variant 0, so with 4 of them the ghost takes index 3. Without a
    // model or a variant the count is 0 and the ghost gets a null mesh.
    const int32 meshes = gateModel && gateModel->GetVariantCount() > 0 ? gateModel->GetMeshCount(0) : 0;
    m_ghost = std::make_unique<PlacementGhost>();
    m_ghost->SetMesh(meshes > 0 ? gateModel->GetMesh(0, meshes - 1) : nullptr);
    m_ghost->UpdateHierarchy();
}

void FencedTool::Deactivate(const ComponentDescription*) {
    // The scene was given the ghost's raw pointer, so the ghost has to leave it before being
    // destroyed.
    HideGhost();
    m_ghost.reset();
}

bool FencedTool::Cancel() {
    HideGhost();
    return DragTool::Cancel();
}

void FencedTool::Update(const System::Time&, bool overWorld) {
    // Without a drag over the world this is a default GateSpot, whose ok is false, so the single
    // test below covers that case along with a gate that does not fit.
    const FencePlan::GateSpot gate =
        overWorld && IsDragging() ? GetGate(GetStartCell(), GetEndCell()) : FencePlan::GateSpot{};
    GameLoop* game = GameLoop::GetRunning();
    Graphics::Scene* scene = game ? game->GetGraphicsScene() : nullptr;
    if (!gate.ok || !m_ghost || !scene) {
        HideGhost();
        return;
    }
    // Added once and then only moved: the id is kept from one call to the next until HideGhost
    // clears it.
    if (m_ghostObject == Graphics::Scene::InvalidId) m_ghostObject = scene->AddObject(m_ghost.get());
    m_ghost->SetTransform(
        Math::Transform::FromYawPitchOffset(static_cast<float>(gate.angle), 0.0f, GetGatePosition(gate.rect)));
    m_ghost->UpdateHierarchy();
    DragEvaluation e;
    // GetGate tests neither the greatest size nor the cells, so the ghost can stand in a drag that
    // Evaluate refuses. SetAllowed passes that verdict on to it.
    m_ghost->SetAllowed(Evaluate(GetStartCell(), GetEndCell(), e) == DragStatus::Allowed);
}

// The midpoint of the two corner cells also suits even sizes: columns 4 to 6 give the middle of
// column 5, columns 4 and 5 the border between them.
Math::Vector3 FencedTool::GetGatePosition(const FencePlan::Rect& g) const {
    Map* map = DragSupport::CurrentMap();
    if (!map) return Math::Vector3();
    const Math::Vector3 a = map->GetCellSurfacePoint(g.x0, g.y0);
    const Math::Vector3 b = map->GetCellSurfacePoint(g.x1, g.y1);
    const float z = host ? host->GetAverageHeight(g.x0, g.y0, g.x1, g.y1) : 0.0f;
    return Math::Vector3((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, z);
}

bool FencedTool::HandleInput(bool overWorld) {
    DragTool::HandleInput(overWorld);
    const PlayerInput input;
    if (rotation) {
        // Adding 3 steps back by one without going below zero: 0 becomes 3 and 3 becomes 2. The
        // value is written to the setting, so GetGate uses it at the next call, even during a
        // drag.
        if (input.Pressed(InputStructureLeft)) rotation->rotation = (rotation->rotation + 3) & 3;
        else if (input.Pressed(InputStructureRight)) rotation->rotation = (rotation->rotation + 1) & 3;
    }
    return true;
}

// Shared by Evaluate and BuildOverlay, so the colour of a cell agrees with the verdict on it. The
// template passed as ownTemplate is the one whose entities Commit removes from the area.
bool FencedTool::CellAllowed(Map& map, int32 column, int32 row) const {
    PlacementRules rules;
    rules.heightTolerance = 100.0f;
    rules.ownTemplate = fenced ? fenced->replaceable.Get() : nullptr;
    return map.CanPlaceOnCell(column, row, fenced ? fenced->terrainClassMask : 0, false, rules);
}

FencePlan::GateSpot FencedTool::GetGate(int32 startCell, int32 endCell) const {
    Map* map = DragSupport::CurrentMap();
    if (!map || !fenced || !map->IsValidCell(startCell) || !map->IsValidCell(endCell)) return {};
    const Area a = DragSupport::AreaOf(map->GetSize(), startCell, endCell);
    return FencePlan::PlaceGate(FencePlan::Rect{a.x0, a.y0, a.x1, a.y1}, fenced->minWidth, fenced->minHeight,
                                gateWidth, gateHeight, GetRotation(), fenced->gateOnSide);
}

// Size and cost are filled in before the first size test, so they are present for a drag that is
// too small or too large as well. The size tests precede the loop, which keeps an oversized area
// from being examined cell by cell.
int32 FencedTool::Evaluate(int32 startCell, int32 endCell, DragEvaluation& out) {
    Map* map = DragSupport::CurrentMap();
    out = DragEvaluation{};
    if (!map || !fenced || !map->IsValidCell(startCell) || !map->IsValidCell(endCell)) return DragStatus::NotAllowedHere;
    const Area area = DragSupport::AreaOf(map->GetSize(), startCell, endCell);
    out.mode = DragMode::Area;
    out.sizeX = area.Width();
    out.sizeY = area.Height();
    // Equals the number of border cells: 5 by 4 costs 2 * (4 + 3) = 14, the same as
    // FencePlan::OutlineCells.
    out.cost = 2 * ((area.Width() - 1) + (area.Height() - 1));
    if (area.Width() < fenced->minWidth || area.Height() < fenced->minHeight) return DragStatus::TooSmall;
    if (area.Width() > fenced->maxWidth || area.Height() > fenced->maxHeight) return DragStatus::TooLarge;
    for (int32 row = area.y0; row <= area.y1; ++row)
        for (int32 column = area.x0; column <= area.x1; ++column)
            if (!CellAllowed(*map, column, row)) return DragStatus::NotAllowedHere;
    // The least size is already met here, so this refuses a gate that does not fit, such as one 5
    // cells wide across an area of 4.
    if (!GetGate(startCell, endCell).ok) return DragStatus::NotAllowedHere;
    if (DragSupport::RefusesArea(host, map->GetSize(), area)) return DragStatus::NotAllowedHere;
    return DragStatus::Allowed;
}

// The gate comes with a position of its own at the mean ground height; the other pieces pass null
// and stand at the middle of their cells with z = 0. A piece is placed, made clickable and joined
// to the enclosure before the entity manager receives it.
ComponentEntity* FencedTool::PlacePiece(int32 kind, const FencePlan::Piece& piece, const Math::Vector3* position,
                                        ComponentEntity* enclosure, MultiObjectComponent& multi) {
    Map* map = DragSupport::CurrentMap();
    EntityManager* entities = DragSupport::CurrentEntities();
    ComponentDescription* templ = fenced->pieces[kind].Get();
    if (!map || !entities || !templ) return nullptr;
    ComponentEntity* part = DragSupport::MakePlaced(templ, piece.column, piece.row, piece.w, piece.h, piece.angle);
    Math::Vector3 at;
    if (position) {
        at = *position;
    } else {
        const Math::Vector3 a = map->GetCellSurfacePoint(piece.column, piece.row);
        const Math::Vector3 b = map->GetCellSurfacePoint(piece.column + piece.w - 1, piece.row + piece.h - 1);
        at = Math::Vector3((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, 0.0f);
    }
    if (auto* model = part->GetComponent<ModelComponent>()) model->SetPositionYaw(at, static_cast<float>(piece.angle));
    // Clicking any piece selects the whole enclosure.
    if (auto* picker = part->GetComponent<PickingComponent>()) picker->SetUserData(enclosure);
    multi.AddPart(part);
    entities->Add(part, templ->GetUpdateGroup());
    return part;
}

// Whatever can refuse the build is tested before the world changes: once RemoveEntitiesInArea has
// run, no path returns false.
bool FencedTool::Commit(int32 startCell, int32 endCell) {
    DragEvaluation e;
    if (Evaluate(startCell, endCell, e) != DragStatus::Allowed) return false;
    Map* map = DragSupport::CurrentMap();
    EntityManager* entities = DragSupport::CurrentEntities();
    if (!map || !entities || !description) return false;
    // PlacePiece skips a kind without a template, which would leave a gap in the fence, so the
    // whole set is required up front.
    for (const auto& piece : fenced->pieces)
        if (!piece.Get()) return false;
    const Area area = DragSupport::AreaOf(map->GetSize(), startCell, endCell);
    const FencePlan::GateSpot gate = GetGate(startCell, endCell);
    ComponentEntity* enclosure =
        DragSupport::MakePlaced(description, area.x0, area.y0, area.Width(), area.Height(), gate.angle);
    auto* multi = enclosure->GetComponent<MultiObjectComponent>();
    if (!multi) {
        // Not yet added to the entity manager, so it is deleted directly.
        delete enclosure;
        return false;
    }
    if (host) host->RemoveEntitiesInArea(area.x0, area.y0, area.x1, area.y1, fenced->replaceable.Get());

    const FencePlan::Rect& g = gate.rect;
    const Math::Vector3 gatePosition = GetGatePosition(g);
    PlacePiece(FencePlan::Gate, FencePlan::Piece{FencePlan::Gate, g.x0, g.y0, g.Width(), g.Height(), gate.angle},
               &gatePosition, enclosure, *multi);
    // Counts cells, not parts: a double is one part but stands for two cells.
    multi->segmentCount = FencePlan::OutlineCells(area.Width(), area.Height());
    for (const FencePlan::Piece& piece :
         FencePlan::LayOutline(FencePlan::Rect{area.x0, area.y0, area.x1, area.y1}, g, fenced->gateOnSide))
        PlacePiece(piece.kind, piece, nullptr, enclosure, *multi);
    // Added last, when its list of parts is complete.
    entities->Add(enclosure, description->GetUpdateGroup());
    return true;
}

void FencedTool::Draw(Video::Context& context, bool overInterface) {
    DrawDragOverlay(context, overInterface, m_cells,
                    [this](int32 a, int32 b, Collection::Array<OverlayCell>& out) { BuildOverlay(a, b, out); });
    if (m_ghost && IsGhostShown() && !overInterface) m_ghost->DrawGhost(context);
}

void FencedTool::BuildOverlay(int32 start, int32 end, Collection::Array<OverlayCell>& out) const {
    out.SetCount(0);
    Map* map = DragSupport::CurrentMap();
    if (!map) return;
    // Forced cells are added before the drag is tested, so they are marked even when nothing is
    // being dragged.
    DragSupport::AddForcedCells(host, map->GetSize(), out);
    if (!fenced || !map->IsValidCell(start)) return;
    // With the end off the map only the start cell is marked.
    if (!map->IsValidCell(end)) end = start;
    const Area area = DragSupport::AreaOf(map->GetSize(), start, end);
    const bool tooLarge = area.Width() > fenced->maxWidth || area.Height() > fenced->maxHeight;
    for (int32 row = area.y0; row <= area.y1; ++row)
        for (int32 column = area.x0; column <= area.x1; ++column) {
            // An oversized drag shows the whole area as refused, whatever its single cells would
            // allow.
            const bool ok = !tooLarge && CellAllowed(*map, column, row);
            out.Append(OverlayCell{column, row, 0, ok ? 0xFF00FF00u : 0xFFFF0000u, 0});
        }
}
