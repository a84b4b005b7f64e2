/*
 * Turns the cursor cell and the current quarter turn into a rectangle of map cells, shows a ghost
 * and ground overlay there, and creates the entity on a click. Activate looks up the template's
 * descriptions and builds the ghost, and Deactivate takes both ghost and radius away again. In
 * between, HandleInput changes turn and look and commits, Update moves the ghost and refreshes the
 * create bar, and Draw paints the footprint with the ghost over it. All three start from
 * GetFootprint, and both the tint and the click are decided by CanPlace, so preview and result
 * follow the same rules. The ghost's scene id doubles as the record of whether it is shown.
 */
#include "game/tools/PlacementTool.h"

#include <cmath>

#include "game/data/ResourceField.h"
#include "game/economy/MarketLocationComponent.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/session/GameLoop.h"
#include "game/session/Player.h"
#include "game/session/PlayerInput.h"
#include "game/terrain/Terrain.h"
#include "game/tools/DragSupport.h"
#include "game/tools/PlacementToolGhost.h"
#include "game/tools/ToolRefusal.h"
#include "game/ui/game/BuildRequirementUI.h"
#include "game/tools/Toolbar.h"
#include "game/town/MapComponent.h"
#include "game/world/Map.h"
#include "game/world/MapPlacement.h"
#include "graphics/MeshInstance.h"
#include "graphics/Scene.h"
#include "io/Serializer.h"
#include "math/Transform.h"
#include "system/Random.h"

OBJECT_REGISTER(CreatePlacedDescription, "Description");
OBJECT_REGISTER(PlacementTool, "Tool");

namespace {
constexpr int32 BlockVersion = 0;
constexpr int32 MaxFootprintSide = 64;
constexpr float MinimumSlope = 0.0f;
constexpr float HeightTolerance = 1000.0f;
constexpr float BaseHeight = 0.0f;
}  // namespace

// The same calls serve reading and writing; the size checks hold both sides to 1 to 64 cells, and
// the result is false once the serializer has failed.
bool CreatePlacedDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, BlockVersion);
    s.Serialize(terrainClassMask, "terrainClassMask");
    int32 count = classMasks.GetCount();
    if (!s.BeginArray(count, "classMasks", static_cast<int32>(sizeof(uint32)))) return false;
    // The dependency pass leaves the array at its present size, which is why the loop below is
    // bounded by the array's own count as well as by the count in the stream.
    if (s.IsReading() && !s.IsDependencyPass()) classMasks.SetCount(count);
    for (int32 i = 0; i < count && i < classMasks.GetCount(); ++i) s.Serialize(classMasks[i]);
    s.EndArray();
    s.Serialize(footprint, "footprint");
    s.Serialize(width, "width");
    DataField::Check(s, width >= 1 && width <= MaxFootprintSide, "width", "must be 1 to 64 cells");
    s.Serialize(height, "height");
    DataField::Check(s, height >= 1 && height <= MaxFootprintSide, "height", "must be 1 to 64 cells");
    s.Serialize(markerAngle, "markerAngle");
    replaceable.Serialize(s, "replaceable");
    return !s.HasFailed();
}

// Without a placement description both outputs keep the values the caller gave them.
bool GetPlacedFootprint(const ComponentDescription& templ, int32& width, int32& height) {
    const auto* placed = templ.FindDescription<CreatePlacedDescription>();
    if (!placed) return false;
    width = placed->width;
    height = placed->height;
    return true;
}

PlacementTool::~PlacementTool() {
    // Deactivate takes the ghost out of the scene; a tool deleted without it (the session ending)
    // only frees it.
    delete m_ghost;
}

Object::Type PlacementTool::GetSettingType() const { return RotationSetting::GetStaticType(); }

// Quarter turns, 0 to 3. A tool activated without a rotation setting stays unturned.
int32 PlacementTool::GetRotation() const { return m_rotation ? m_rotation->rotation : 0; }

bool PlacementTool::IsGhostShown() const { return m_ghostObject != Graphics::Scene::InvalidId; }

void PlacementTool::Activate(ToolSetting* toolSetting) {
    m_ghostObject = Graphics::Scene::InvalidId;
    if (description) {
        m_placed = description->FindDescription<CreatePlacedDescription>();
        m_map = description->FindDescription<MapDescription>();
        m_model = description->FindDescription<ModelDescription>();
        m_radius = description->FindDescription<RadiusDescription>();
    }
    // The setting belongs to the caller: turns are written into it, and the tool does not delete
    // it. The cast gives null for another kind of setting, and HandleInput then takes no turn
    // keys.
    m_rotation = Object::Cast<RotationSetting>(toolSetting);
    m_ghost = new PlacementGhost();
    const int32 variants = m_model ? m_model->GetVariantCount() : 0;
    GameLoop* game = GameLoop::GetRunning();
    // Rand is asked only when there is at least one variant; otherwise the index stays 0.
    m_variant = game && variants > 0 ? game->GetPresentationRandom().Rand(variants) : 0;
    SetGhostMesh();
}

// Shows the last mesh of the current variant: with four meshes that is index 3. A variant without
// meshes, or a template without a model, clears the ghost's mesh.
void PlacementTool::SetGhostMesh() {
    if (!m_ghost) return;
    const int32 meshes = m_model ? m_model->GetMeshCount(m_variant) : 0;
    m_ghost->SetMesh(meshes > 0 ? m_model->GetMesh(m_variant, meshes - 1) : nullptr);
    m_ghost->UpdateHierarchy();
}

// Takes the ghost out of the scene but keeps the object, so Update can add it again. Resetting the
// id makes a second call harmless and is what IsGhostShown reads.
void PlacementTool::HideGhost() {
    if (m_ghostObject == Graphics::Scene::InvalidId) return;
    if (Graphics::Scene* scene = m_ghost ? m_ghost->GetScene() : nullptr) scene->RemoveObject(m_ghostObject);
    m_ghostObject = Graphics::Scene::InvalidId;
}

// Besides removing the decal this forgets its cell; otherwise Update would take the radius as
// still shown when the cursor came back to the same cell.
void PlacementTool::RemoveRadius() {
    if (m_radiusOverlay >= 0) {
        GameLoop* game = GameLoop::GetRunning();
        if (Terrain* terrain = game ? game->GetTerrain() : nullptr) terrain->RemoveDecal(m_radiusOverlay);
    }
    m_radiusOverlay = -1;
    m_radiusCell = -1;
}

void PlacementTool::Deactivate(const ComponentDescription*) {
    // The ghost must leave the scene before it is deleted, since HideGhost finds the scene through
    // the ghost itself.
    HideGhost();
    RemoveRadius();
    delete m_ghost;
    m_ghost = nullptr;
    if (host) host->CloseCreateBar();
}

bool PlacementTool::ComputeFootprint(int32 w, int32 h, int32 rotation, int32 column, int32 row, int32 mapSize,
                                     PlacedFootprint& out) {
    // A quarter or three-quarter turn swaps the sides. A 3 x 2 building at turn 1 is 2 wide and 3
    // high: with the cursor on (10, 10) it covers columns 10 to 11 and rows 9 to 11, at 90
    // degrees.
    if (rotation == 1 || rotation == 3) std::swap(w, h);
    // An even side puts the cursor cell just left of, or below, the middle.
    out.x0 = (w % 2) ? column - (w - 1) / 2 : column - w / 2 + 1;
    out.x1 = (w % 2) ? column + (w - 1) / 2 : column + w / 2;
    out.y0 = (h % 2) ? row - (h - 1) / 2 : row - h / 2 + 1;
    out.y1 = (h % 2) ? row + (h - 1) / 2 : row + h / 2;
    out.angle = static_cast<float>(rotation) * 90.0f;
    // The corners are filled in even when the answer is false, so a caller must check the result
    // before using them.
    return out.x0 >= 0 && out.y0 >= 0 && out.x1 < mapSize && out.y1 < mapSize;
}

bool PlacementTool::GetFootprint(PlacedFootprint& out) const {
    GameLoop* game = GameLoop::GetRunning();
    Map* map = game ? game->GetMap() : nullptr;
    if (!host || !m_placed || !map) return false;
    const int32 cell = host->GetCellUnderCursor();
    if (cell < 0) return false;
    const int32 size = map->GetSize();
    if (!ComputeFootprint(m_placed->width, m_placed->height, GetRotation(), cell % size, cell / size, size, out))
        return false;
    // The ghost stands midway between the two corner cells' surface points, with the height then
    // set to zero.
    Math::Vector3 a = map->GetCellSurfacePoint(out.x0, out.y0), b = map->GetCellSurfacePoint(out.x1, out.y1);
    out.centre = (a + b) * 0.5f;
    out.centre.z = 0.0f;
    return true;
}

// A forced placement is tested first, then the map's own rules. Both corners and the turn have to
// match where they are given; a negative forced rotation leaves the turn free. The reason is
// cleared at the start, so text from an earlier call never lingers.
bool PlacementTool::CanPlace(const PlacedFootprint& f, System::String* why) const {
    GameLoop* game = GameLoop::GetRunning();
    Map* map = game ? game->GetMap() : nullptr;
    if (why) *why = System::String();
    if (!map || !m_placed) return false;
    if (host && host->GetRestriction().active) {
        const ForcedPlacement forced = host->GetForcedPlacement();
        // A restriction without corners on the map holds the tool only, not the place.
        const bool elsewhere = (forced.columnA >= 0 && forced.columnB >= 0 &&
                                (f.x0 != forced.columnA || f.y0 != forced.rowA || f.x1 != forced.columnB ||
                                 f.y1 != forced.rowB)) ||
                               (forced.rotation >= 0 && static_cast<int32>(f.angle) != forced.rotation);
        if (elsewhere) {
            if (why) *why = ToolRefusal::ForLesson();
            return false;
        }
    }
    FootprintSite site;
    site.x = f.x0;
    site.y = f.y0;
    // Both corners belong to the footprint, hence the added one: columns 10 to 13 are 4 cells.
    // These sides are already turned, while the rotation is passed along for reading the layouts.
    site.w = f.x1 - f.x0 + 1;
    site.h = f.y1 - f.y0 + 1;
    site.rotation = static_cast<int32>(f.angle);
    site.shapeLayout = m_map ? m_map->layout : System::String();
    site.defaultMask = m_placed->terrainClassMask;
    // The site points into the description's array instead of copying it, and an empty array has
    // no first element to point at.
    site.maskTable = m_placed->classMasks.GetCount() > 0 ? &m_placed->classMasks[0] : nullptr;
    site.maskTableCount = m_placed->classMasks.GetCount();
    site.maskLayout = m_placed->footprint;
    PlacementRules rules;
    rules.minNormalZ = MinimumSlope;
    rules.heightTolerance = HeightTolerance;
    rules.baseHeight = BaseHeight;
    rules.allowOccupied = false;
    // The same replaceable template is handed to RemoveEntitiesInArea in Commit, so what the check
    // tolerates and what is cleared must stay the same.
    rules.ownTemplate = m_placed->replaceable.Get();
    if (map->CanPlaceFootprint(site, rules)) return true;
    if (why) {
        // The search for a reason runs only after a refusal and only for callers that want the
        // text.
        int32 cell = -1;
        const ToolRefusal::CellRefusal refusal = ToolRefusal::WhyFootprintRefused(*map, site, rules, cell);
        *why = ToolRefusal::ForCell(*map, cell, refusal);
    }
    return false;
}

// Checks the place again, so a caller need not have asked first. That check also guarantees
// m_placed is set for the lines below. Nothing is removed or created when it fails.
bool PlacementTool::Commit(const PlacedFootprint& f) {
    GameLoop* game = GameLoop::GetRunning();
    EntityManager* entities = game ? game->GetEntityManager() : nullptr;
    if (!entities || !description || !CanPlace(f)) return false;
    if (host) host->RemoveEntitiesInArea(f.x0, f.y0, f.x1, f.y1, m_placed->replaceable.Get());
    auto* entity = new ComponentEntity(description);
    int32 angle = static_cast<int32>(f.angle);
    while (angle < 0) angle += 360;
    // The rectangle, position and look are set before the event is broadcast and before the
    // manager receives the entity.
    if (auto* footprint = entity->GetComponent<MapComponent>())
        footprint->SetRect(f.x0, f.y0, f.x1 - f.x0 + 1, f.y1 - f.y0 + 1, angle % 360);
    if (auto* model = entity->GetComponent<ModelComponent>()) {
        model->SetPositionYaw(f.centre, f.angle);
        // No mesh until construction sets its first stage.
        model->SetVariantAndMesh(m_variant, -1);
    }
    entity->BroadcastEvent(0);
    entities->Add(entity, description->GetUpdateGroup());
    DragSupport::NoteNewSite(*entity);
    // Stepping comes last because the new entity has to keep the look the ghost was showing.
    NextVariant();
    return true;
}

void PlacementTool::NextVariant() {
    const int32 variants = m_model ? m_model->GetVariantCount() : 0;
    // Wraps round: with three variants 2 is followed by 0, and a single variant stays at 0.
    m_variant = variants > 0 ? (m_variant + 1) % variants : 0;
    if (m_ghostObject == Graphics::Scene::InvalidId) {
        SetGhostMesh();
        return;
    }
    // A shown ghost is taken out, given its new mesh and added again. The scene is fetched first,
    // because the ghost may no longer know it once removed.
    Graphics::Scene* scene = m_ghost->GetScene();
    HideGhost();
    SetGhostMesh();
    if (scene) m_ghostObject = scene->AddObject(m_ghost);
}

bool PlacementTool::HandleInput(bool overWorld) {
    if (!host) return true;
    const PlayerInput input;
    if (overWorld) {
        if (!host->GetCreateBar()) host->OpenCreateBar(description);
    } else {
        host->CloseCreateBar();
    }
    if (m_rotation) {
        // Adding 3 modulo 4 is a step back that never goes negative: 0 becomes 3, and 3 becomes 2.
        if (input.Pressed(InputStructureLeft)) m_rotation->rotation = (m_rotation->rotation + 3) % 4;
        else if (input.Pressed(InputStructureRight)) m_rotation->rotation = (m_rotation->rotation + 1) % 4;
        else if (input.Pressed(InputStructureType)) NextVariant();
    } else if (input.Pressed(InputStructureType)) {
        NextVariant();
    }
    PlacedFootprint f;
    // GetFootprint comes last in the test, so a click where the footprint leaves the map does
    // nothing and plays no error sound; that sound is for a failed Commit.
    if (overWorld && input.Pressed(InputMouseLeft) && GetFootprint(f)) {
        if (Commit(f)) host->PlayThunkSound();
        else host->PlayErrorSound();
    }
    return true;
}

void PlacementTool::Update(const System::Time&, bool overWorld) {
    PlacedFootprint f;
    // Off the world or off the map both previews go, and the create bar is left as it is.
    if (!overWorld || !GetFootprint(f)) {
        HideGhost();
        RemoveRadius();
        return;
    }
    GameLoop* game = GameLoop::GetRunning();
    const int32 size = game ? game->GetMapSize() : 0;
    if (m_radius) {
        // The middle cell, rounded down, which is the cursor cell again: columns 10 to 13 give 11.
        // The decal is rebuilt only when this cell changes, not at each update.
        const int32 cell = (f.x0 + (f.x1 - f.x0) / 2) + (f.y0 + (f.y1 - f.y0) / 2) * size;
        if (cell != m_radiusCell) {
            RemoveRadius();
            m_radiusOverlay = m_radius->ShowRadius(cell);
            m_radiusCell = cell;
        }
    }
    Graphics::Scene* scene = game ? game->GetGraphicsScene() : nullptr;
    if (m_ghost && m_ghostObject == Graphics::Scene::InvalidId && scene) m_ghostObject = scene->AddObject(m_ghost);
    const Math::Transform transform = Math::Transform::FromYawPitchOffset(f.angle, 0.0f, f.centre);
    if (m_ghost) {
        m_ghost->SetTransform(transform);
        m_ghost->UpdateHierarchy();
    }
    System::String why;
    const bool allowed = CanPlace(f, &why);
    if (m_ghost) m_ghost->SetAllowed(allowed);
    if (host && host->GetCreateBar()) {
        CreateBarState bar;
        bar.status = GetToolStatusKey(description, allowed ? 0 : 1);
        bar.allowed = allowed;
        bar.noSize = true;
        bar.oneNumber = false;
        bar.costMultiplier = 1;
        if (m_ghost) bar.box = m_ghost->GetBoundingBox();
        bar.transform = transform;
        host->UpdateCreateBar(bar);
        BuildRequirementUI::ShowWhy(host->GetCreateBar(), why);
    }
    // Compares the low corner rather than the cursor cell, so turning a 1 x 3 building sounds too:
    // its corner goes from (10, 9) to (9, 10) around cursor (10, 10).
    if (f.x0 != m_lastColumn || f.y0 != m_lastRow) {
        m_lastColumn = f.x0;
        m_lastRow = f.y0;
        if (host) host->PlayMoveSound();
    }
}

void PlacementTool::Draw(Video::Context& context, bool overInterface) {
    if (!host || !m_placed) return;
    DragSupport::DrawSiteMarkers(host, context);
    PlacedFootprint f;
    // One overlay serves both draws below; the terrain rules are set once and only the rectangle,
    // turn and forced flag differ.
    FootprintOverlay overlay;
    overlay.terrainClassMask = m_placed->terrainClassMask;
    overlay.classMasks = &m_placed->classMasks;
    overlay.footprint = m_placed->footprint;
    overlay.minimumSlope = MinimumSlope;
    overlay.heightTolerance = HeightTolerance;
    overlay.baseHeight = BaseHeight;
    overlay.layout = m_map ? m_map->layout : System::String();
    overlay.markerAngle = m_placed->markerAngle;
    overlay.replaceable = m_placed->replaceable.Get();
    if (!overInterface && GetFootprint(f)) {
        overlay.x0 = f.x0, overlay.y0 = f.y0, overlay.x1 = f.x1, overlay.y1 = f.y1;
        overlay.rotation = GetRotation() * 90;
        host->DrawFootprintOverlay(context, overlay);
        // Over the footprint, so the cells show through it.
        if (m_ghost && IsGhostShown()) m_ghost->DrawGhost(context);
    }
    // The required place is drawn whether or not the cursor is over the world. Its rotation is
    // already in degrees, unlike GetRotation above.
    const ForcedPlacement forced = host->GetForcedPlacement();
    if (host->GetRestriction().active && forced.columnA >= 0 && forced.columnB >= 0) {
        overlay.x0 = forced.columnA, overlay.y0 = forced.rowA, overlay.x1 = forced.columnB, overlay.y1 = forced.rowB;
        overlay.rotation = forced.rotation >= 0 ? forced.rotation : 0;
        overlay.forced = true;
        host->DrawFootprintOverlay(context, overlay);
    }
}
