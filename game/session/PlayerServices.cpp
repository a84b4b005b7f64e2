// What every tool reaches through the Player: the pick ray and the cell under the cursor, screen
// rectangles (in interface units, converted here and nowhere else), the ground overlay of
// coloured cells and bands, the CreateBar and the placement sounds.
#include <algorithm>
#include <cmath>

#include "audio/Scene.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/session/CreateBarPlacement.h"
#include "game/session/GameCamera.h"
#include "game/session/GameLoop.h"
#include "game/session/GlobalData.h"
#include "game/session/Player.h"
#include "game/session/PlayerInput.h"
#include "game/session/PlayerLimits.h"
#include "game/terrain/Terrain.h"
#include "game/town/MapComponent.h"
#include "game/ui/game/BuildRequirementUI.h"
#include "game/ui/frontend/TutorialUI.h"
#include "game/ui/game/GameWindows.h"
#include "game/world/Map.h"
#include "game/world/MapPlacement.h"
#include "graphics/Material.h"
#include "math/Vector2.h"
#include "object/ExternalFactory.h"
#include "ui/Cursor.h"
#include "ui/Dialog.h"
#include "ui/DialogInstance.h"
#include "ui/Element.h"
#include "ui/Sprite.h"
#include "ui/UserInterface.h"
#include "video/Context.h"
#include "video/Device.h"

namespace {

// Answers the tools' questions about screen and world, and shows their feedback. The pointer
// becomes a ray, the ray a terrain hit and the hit a cell index; the other way round, world points
// are projected to a screen rectangle, which also places the CreateBar by the dragged ghost. A
// footprint is judged cell by cell into m_overlayCells and then drawn in one batch of triangles.
// UpdateCreateBar has no effect until OpenCreateBar has succeeded, and the bar's position and side
// carry over between updates. The move sound's cooldown is shared with UpdateCamera, which runs it
// down.
constexpr const char* OverlayMaterialPath = "Terrain/Selection.rsc";
constexpr const char* CreateBarPath = "Dialog/CreateBar.rsc";
constexpr int32 TriangleList = 0;

// Written straight into the memory the context hands out, so the order and size of the members
// must agree with the layout DrawSelectionOverlay selects.
struct OverlayVertex {
    float x, y, z, u, v;
    uint32 colour;
};
static_assert(sizeof(OverlayVertex) == 24);

// The tile's texture coordinates: (s, t) turned by the angle about the tile's middle.
void TileUV(float s, float t, int32 tile, int32 angle, float& u, float& v) {
    const float radians = static_cast<float>(angle) * 0.017453293f;
    const float c = std::cos(radians), n = std::sin(radians);
    const float ds = s - 0.5f, dt = t - 0.5f;
    const float turnedS = 0.5f + ds * c - dt * n;
    const float turnedT = 0.5f + ds * n + dt * c;
    // The tiles stand side by side along u in a single row, so only u is divided: the middle of
    // tile 2 is at 2.5 / 8 = 0.3125.
    u = (turnedS + static_cast<float>(tile)) / static_cast<float>(PlayerLimits::OverlayTiles);
    v = turnedT;
}

// The pointer's picture, in interface units; empty when the pointer is off the window.
Volume::Rectangle PointerRect(const UI::UserInterface& ui) {
    const float px = float(ui.GetPointerX()), py = float(ui.GetPointerY());
    const Video::Device& video = Video::Device::Get();
    if (!(px >= 0.0f && py >= 0.0f && px < float(video.GetWidth()) && py < float(video.GetHeight()))) return {};
    // These values hold when there is no cursor or its sprite is invalid: a 32-pixel square to the
    // right of and below the pointer. At (400, 300) with a scale of 2 it covers 200 to 216 by 150
    // to 166 units.
    float hotX = 0.0f, hotY = 0.0f, width = PlayerLimits::PointerPixels, height = PlayerLimits::PointerPixels;
    if (const UI::Cursor* cursor = ui.GetCursor()) {
        const UI::Sprite sprite = cursor->GetSprite();
        if (sprite.IsValid()) {
            hotX = float(cursor->GetHotSpotX());
            hotY = float(cursor->GetHotSpotY());
            width = float(sprite.Width());
            height = float(sprite.Height());
        }
    }
    const float scale = ui.GetScale() > 0.0f ? ui.GetScale() : 1.0f;
    return Volume::Rectangle((px - hotX) / scale, (py - hotY) / scale, (px - hotX + width) / scale,
                             (py - hotY + height) / scale);
}

}  // namespace

// --- picking ---------------------------------------------------------------------------------

bool Player::GetPickRay(Math::Vector3& origin, Math::Vector3& direction) const {
    GameLoop* game = GameLoop::GetRunning();
    GameCamera* camera = game ? game->GetCamera() : nullptr;
    if (!camera) return false;
    const PlayerInput input;
    const Video::Device& video = Video::Device::Get();
    const float w = static_cast<float>(video.GetWidth()), h = static_cast<float>(video.GetHeight());
    const float mx = input.GetValue(InputMouseX), my = input.GetValue(InputMouseY);
    if (!(mx >= 0.0f && mx < w && my >= 0.0f && my < h)) return false;
    const Math::Transform& transform = camera->GetTransform();
    // Applying the transform to the zero vector yields the camera's position; the direction is
    // only rotated, as a translation would spoil it.
    origin = transform.Apply(Math::Vector3());
    direction = transform.Rotate(camera->GetCamera().GetFrustum().GetScreenDirection(mx / w, my / h));
    return true;
}

// The result is -1 when the pointer is off the window or the ray meets no terrain, so it must be
// checked before it is used as an index.
int32 Player::GetCellUnderCursor() const {
    Math::Vector3 origin, direction;
    if (!GetPickRay(origin, direction)) return -1;
    return GetCellUnderRay(origin, direction);
}

int32 Player::GetCellUnderRay(const Math::Vector3& origin, const Math::Vector3& direction) const {
    GameLoop* game = GameLoop::GetRunning();
    Terrain* terrain = game ? game->GetTerrain() : nullptr;
    const int32 size = game ? game->GetMapSize() : 0;
    if (!terrain || size <= 0) return -1;
    Math::Vector3 hit;
    float t = 0.0f;
    // A unit direction makes PickLength a true distance of 400 world units, whatever length the
    // caller's vector has.
    const Math::Vector3 unit = direction.Normalized();
    if (!terrain->IntersectRay(origin, unit, PlayerLimits::PickLength, hit, t)) return -1;
    const int32 half = size / 2;
    // The map is centred on the world origin, so half its size is added first: with 200 cells, a
    // hit at (-3.2, 10.5) is column 96, row 110, cell 96 + 110 * 200 = 22096. The clamp turns a
    // hit exactly on the far edge, which would be column 200, into 199.
    const int32 column = std::clamp(static_cast<int32>(hit.x + static_cast<float>(half)), 0, size - 1);
    const int32 row = std::clamp(static_cast<int32>(hit.y + static_cast<float>(half)), 0, size - 1);
    return column + row * size;
}

bool Player::ProjectToScreenRect(int32 count, const Math::Vector3* points, Volume::Rectangle& out) const {
    GameLoop* game = GameLoop::GetRunning();
    GameCamera* camera = game ? game->GetCamera() : nullptr;
    if (!camera) return false;
    const Video::Device& video = Video::Device::Get();
    const float w = static_cast<float>(video.GetWidth()), h = static_cast<float>(video.GetHeight());
    float minX = PlayerLimits::ScreenRectFar, minY = PlayerLimits::ScreenRectFar;
    float maxX = -PlayerLimits::ScreenRectFar, maxY = -PlayerLimits::ScreenRectFar;
    bool any = false;
    for (int32 i = 0; i < count; ++i) {
        Math::Vector2 screen;
        // Points that do not project are left out, so the rectangle covers only the rest; with
        // none left the call fails.
        if (!camera->WorldToScreen(points[i], screen)) continue;
        any = true;
        minX = std::min(minX, screen.x);
        minY = std::min(minY, screen.y);
        maxX = std::max(maxX, screen.x);
        maxY = std::max(maxY, screen.y);
    }
    // A rectangle wholly off the window is a failure, one partly off is cut to the window below.
    // The output is written only on success.
    if (!any || minX > w || maxX < 0.0f || minY > h || maxY < 0.0f) return false;
    minX = std::clamp(minX, 0.0f, w);
    maxX = std::clamp(maxX, 0.0f, w);
    minY = std::clamp(minY, 0.0f, h);
    maxY = std::clamp(maxY, 0.0f, h);
    // Pixels to interface units, in this one place: windows are placed in units.
    const UI::UserInterface* ui = game->GetUserInterface();
    // A missing interface or a scale of zero or less counts as 1, which keeps the division sound.
    // At a scale of 1.5, pixels 150 to 450 become units 100 to 300.
    const float scale = ui && ui->GetScale() > 0.0f ? ui->GetScale() : 1.0f;
    out = Volume::Rectangle(minX / scale, minY / scale, maxX / scale, maxY / scale);
    return true;
}

int32 Player::GetCellRectCorners(int32 column0, int32 row0, int32 column1, int32 row1, Math::Vector3 out[4]) const {
    GameLoop* game = GameLoop::GetRunning();
    Map* map = game ? game->GetMap() : nullptr;
    if (!map) return 0;
    // These points are at the cells' centres, so the four span centre to centre, and a single cell
    // gives the same point four times. The second column and row are inclusive.
    out[0] = map->GetCellSurfacePoint(column0, row0);
    out[1] = map->GetCellSurfacePoint(column0, row1);
    out[2] = map->GetCellSurfacePoint(column1, row0);
    out[3] = map->GetCellSurfacePoint(column1, row1);
    return 4;
}

int32 Player::GetBoxCorners(const Volume::Box& box, const Math::Transform& transform, Math::Vector3 out[8]) {
    for (int32 i = 0; i < 8; ++i) {
        // The low three bits of i choose max or min for x, y and z: corner 5 is max x, min y, max
        // z.
        Math::Vector3 p((i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y,
                        (i & 4) ? box.max.z : box.min.z);
        // The cap applies in the box's own space, before the transform, so a tall model is
        // measured by its lower part.
        p.z = std::min(p.z, PlayerLimits::BoxCornerTop);
        out[i] = transform.Apply(p);
    }
    return 8;
}

bool Player::GetEntityScreenRect(const ComponentEntity* entity, Volume::Rectangle& out) const {
    if (!entity) return false;
    auto* e = const_cast<ComponentEntity*>(entity);
    const ModelComponent* model = e->GetComponent<ModelComponent>();
    if (model && model->meshIndex >= 0) {
        const Volume::Box& box = model->meshInstance.GetBoundingBox();
        if (!box.IsEmpty()) {
            Math::Vector3 corners[8];
            GetBoxCorners(box, model->transform, corners);
            // A model that does not show where the entity stands (a field's ground cover) gives
            // way to the footprint, or the entity's window would close as it opens.
            if (ProjectToScreenRect(8, corners, out)) return true;
        }
    }
    const MapComponent* footprint = e->GetComponent<MapComponent>();
    if (!footprint) return false;
    int32 x = 0, y = 0, w = 0, h = 0;
    footprint->GetRect(x, y, w, h);
    if (w <= 0 || h <= 0) return false;
    Math::Vector3 corners[4];
    if (GetCellRectCorners(x, y, x + w - 1, y + h - 1, corners) != 4) return false;
    return ProjectToScreenRect(4, corners, out);
}

// --- overlays --------------------------------------------------------------------------------

void Player::DrawSelectionOverlay(Video::Context& context, const Collection::Array<OverlayCell>& cells,
                                  const Collection::Array<OverlayBand>& bands) {
    GameLoop* game = GameLoop::GetRunning();
    Map* map = game ? game->GetMap() : nullptr;
    Terrain* terrain = game ? game->GetTerrain() : nullptr;
    // A band or a cell is two triangles, so room is asked for 6 * quads vertices and the loops
    // below must write exactly that many. With nothing to draw, no request is made.
    const int32 quads = cells.GetCount() + bands.GetCount();
    if (!map || quads == 0) return;
    Object::ExternalFactory* factory = Object::ExternalFactory::_singleton;
    const auto* material =
        factory ? Object::Cast<Graphics::MaterialInstance>(factory->FindOrLoadQuietly(OverlayMaterialPath)) : nullptr;
    if (material) material->Setup(context);
    context.SetTransform(Math::Transform());
    // The overlay names its own layout and a plain tint: left to the context, its floats would be
    // read in whatever layout the town or the ghost drew with last (the water's packed shorts, a
    // mesh) and land nowhere near the ground.
    context.SetVertexLayout(Video::LayoutInterfaceQuad);
    context.SetColor(1, 1, 1, 1);
    auto* v = static_cast<OverlayVertex*>(context.BeginVertices(6 * quads, sizeof(OverlayVertex)));
    // This exit comes before the fog is altered, so there is nothing to put back.
    if (!v) return;
    // The cells answer the player, so no haze of the weather pales them at a far zoom; the town's
    // fog comes back for whatever is drawn next.
    const float fogStart = context.GetFogStart(), fogEnd = context.GetFogEnd();
    const Math::Vector4 fogColour = context.GetFogColour();
    context.SetFog(fogStart, fogStart, fogColour);
    // The cells lie on the ground as the ground pictures do: drawn there, they would share their
    // depth and show only in patches (or not at all through a field's furrows).
    GameCamera* camera = game ? game->GetCamera() : nullptr;
    const Math::Vector3 eye = camera ? camera->GetTransform().Apply(Math::Vector3()) : Math::Vector3();
    // Writes one vertex and steps v on, after moving the point OverlayLift toward the eye: from 60
    // units off it moves a hundredth of the way. Within 1.2 units it stays put, which also keeps a
    // zero length out of the division.
    auto put = [&v, camera, &eye](const Math::Vector3& p, float s, float t, int32 tile, int32 angle, uint32 colour) {
        float u = 0.0f, w = 0.0f;
        TileUV(s, t, tile, angle, u, w);
        Math::Vector3 q = p;
        if (camera) {
            Math::Vector3 toEye = eye - p;
            const float length = toEye.Length();
            if (length > PlayerLimits::OverlayLift * 2.0f) q = p + toEye * (PlayerLimits::OverlayLift / length);
        }
        *v++ = OverlayVertex{q.x, q.y, q.z, u, w, colour};
    };
    for (const OverlayBand& band : bands) {
        Math::Vector3 a = map->GetCellSurfacePoint(band.columnA, band.rowA);
        Math::Vector3 b = map->GetCellSurfacePoint(band.columnB, band.rowB);
        if (terrain) {
            a.z = terrain->RayDown(a.x, a.y, nullptr);
            b.z = terrain->RayDown(b.x, b.y, nullptr);
        }
        Math::Vector3 d = b - a;
        // With the height dropped, halfWidth is a distance on the ground and the two long edges
        // stay level with each other: a band heading along x is widened along y.
        d.z = 0.0f;
        d.Normalize();
        const Math::Vector3 side = Math::Vector3(-d.y, d.x, 0.0f) * band.halfWidth;
        // (s across the band, t along it)
        put(a + side, 0, 0, band.tile, band.angle, band.colour);
        put(b - side, 1, 1, band.tile, band.angle, band.colour);
        put(a - side, 1, 0, band.tile, band.angle, band.colour);
        // The second triangle shares the diagonal from a + side to b - side with the first. One
        // tile is stretched over the whole band, as t goes from 0 to 1 only once.
        put(a + side, 0, 0, band.tile, band.angle, band.colour);
        put(b + side, 0, 1, band.tile, band.angle, band.colour);
        put(b - side, 1, 1, band.tile, band.angle, band.colour);
    }
    const int32 half = map->GetSize() / 2;
    for (const OverlayCell& cell : cells) {
        Math::Vector3 p[6];
        const float x0 = static_cast<float>(cell.column - half), y0 = static_cast<float>(cell.row - half);
        if (terrain) {
            terrain->GetCellTriangles(cell.column, cell.row, p);
        } else {
            // With no terrain the cell is a flat square at height zero, split into two triangles
            // that share the diagonal from c01 to c10.
            const Math::Vector3 c00(x0, y0, 0), c01(x0, y0 + 1, 0), c10(x0 + 1, y0, 0), c11(x0 + 1, y0 + 1, 0);
            p[0] = c00, p[1] = c01, p[2] = c10, p[3] = c10, p[4] = c01, p[5] = c11;
        }
        for (const Math::Vector3& q : p) put(q, q.x - x0, q.y - y0, cell.tile, cell.angle, cell.colour);
    }
    context.EndVertices(TriangleList);
    context.SetFog(fogStart, fogEnd, fogColour);
}

void Player::BuildFootprintOverlay(const FootprintOverlay& f, Collection::Array<OverlayCell>& out) const {
    // Emptied before the checks, so a refused footprint leaves no cells of the previous one to be
    // drawn.
    out.SetCount(0);
    GameLoop* game = GameLoop::GetRunning();
    Map* map = game ? game->GetMap() : nullptr;
    if (!map || f.x1 < f.x0 || f.y1 < f.y0) return;
    const int32 w = f.x1 - f.x0 + 1, h = f.y1 - f.y0 + 1;
    PlacementRules rules;
    rules.minNormalZ = f.minimumSlope;
    rules.heightTolerance = f.heightTolerance;
    rules.baseHeight = f.baseHeight;
    rules.allowOccupied = f.allowOccupied;
    rules.ownTemplate = f.replaceable;
    const int32 masks = f.classMasks ? f.classMasks->GetCount() : 0;
    // The cell's character in a footprint string, read as the Map's footprint test reads it.
    auto charAt = [&](const System::String& text, int32 dx, int32 dy) -> char {
        // A zero character is neither '.' nor a digit, so an empty string or an index out of range
        // marks nothing.
        if (text.IsEmpty()) return 0;
        const int32 index = MapPlacement::FootprintLayoutIndex(dx, dy, w, h, f.rotation);
        return index >= 0 && index < text.Length() ? text.c_str()[index] : 0;
    };
    out.SetCount(w * h);
    int32 n = 0;
    for (int32 i = f.y0; i <= f.y1; ++i) {
        for (int32 j = f.x0; j <= f.x1; ++j) {
            const bool dot = charAt(f.layout, j - f.x0, i - f.y0) == '.';
            uint32 mask = f.terrainClassMask;
            // With class masks and a footprint string, the cell's digit picks its mask: of three
            // masks, '2' picks the last, while '3' or a letter gives 0. Otherwise terrainClassMask
            // serves the whole footprint.
            if (masks > 0 && !f.footprint.IsEmpty()) {
                const char digit = charAt(f.footprint, j - f.x0, i - f.y0);
                const int32 entry = digit >= '0' && digit <= '9' ? digit - '0' : -1;
                mask = entry >= 0 && entry < masks ? (*f.classMasks)[entry] : 0u;
            }
            const bool ok = map->CanPlaceOnCell(j, i, mask, dot, rules);
            OverlayCell& cell = out[n++];
            cell.column = j;
            cell.row = i;
            cell.tile = dot ? (f.markerAngle < 0 ? 1 : 2) : 0;
            // Forced comes first, then allRed, and only then the map's answer for the cell, so a
            // forced footprint shows its own colour even over refused cells.
            cell.colour = f.forced ? PlayerLimits::ColourForced
                                   : (ok && !f.allRed ? PlayerLimits::ColourAllowed : PlayerLimits::ColourRefused);
            cell.angle = f.rotation + f.markerAngle;
        }
    }
}

// m_overlayCells is scratch space, rewritten by every call; a footprint that cannot be built
// leaves it empty, and DrawSelectionOverlay then has no cells to draw.
void Player::DrawFootprintOverlay(Video::Context& context, const FootprintOverlay& footprint) {
    BuildFootprintOverlay(footprint, m_overlayCells);
    DrawSelectionOverlay(context, m_overlayCells, m_noBands);
}

float Player::GetAverageHeight(int32 x0, int32 y0, int32 x1, int32 y1) const {
    GameLoop* game = GameLoop::GetRunning();
    Map* map = game ? game->GetMap() : nullptr;
    if (!map || x1 < x0 || y1 < y0) return 0.0f;
    double sum = 0.0;
    for (int32 i = y0; i <= y1; ++i)
        for (int32 j = x0; j <= x1; ++j) sum += map->GetCellSurfacePoint(j, i).z;
    // Both corners are included, so columns 3 to 5 and rows 7 to 8 make 3 * 2 = 6 samples. The
    // early return for a reversed rectangle keeps this count above zero.
    return static_cast<float>(sum / (static_cast<double>(x1 - x0 + 1) * static_cast<double>(y1 - y0 + 1)));
}

void Player::RemoveEntitiesInArea(int32 x0, int32 y0, int32 x1, int32 y1, const ComponentDescription* description) {
    GameLoop* game = GameLoop::GetRunning();
    Map* map = game ? game->GetMap() : nullptr;
    EntityManager* entities = game ? game->GetEntityManager() : nullptr;
    if (!description || !map || !entities) return;
    const int32 size = map->GetSize();
    // Cutting the rectangle to the map keeps j + i * size on the intended cell; a column past the
    // edge would otherwise name a cell of the next row.
    for (int32 i = std::max(y0, 0); i <= y1 && i < size; ++i)
        for (int32 j = std::max(x0, 0); j <= x1 && j < size; ++j) {
            ComponentEntity* structure = map->GetStructure(j + i * size);
            if (structure && structure->GetTemplate() == description) entities->Remove(structure);
        }
}

// --- the CreateBar ---------------------------------------------------------------------------

UI::DialogInstance* Player::OpenCreateBar(ComponentDescription* description) {
    // The old bar goes first, even if the new one then cannot be made, so the Player holds one bar
    // at most and a null result means none is open.
    CloseCreateBar();
    GameLoop* game = GameLoop::GetRunning();
    UI::UserInterface* ui = game ? game->GetUserInterface() : nullptr;
    Object::ExternalFactory* factory = Object::ExternalFactory::_singleton;
    const auto* dialog = factory ? Object::Cast<UI::Dialog>(factory->FindOrLoad(CreateBarPath)) : nullptr;
    if (!ui || !dialog) return nullptr;
    auto* bar = new UI::DialogInstance(ui, dialog, nullptr, description);
    // The bar follows the drag and often sits under the pointer: clicks go through it to the world,
    // or a right click there could not cancel the drag.
    bar->SetIgnoresPointer(true);
    ui->AddDialog(bar);
    m_createBar.Reset(bar);
    // A negative position tells UpdateCreateBar to put the bar in its place at once rather than
    // glide there; side -1 stands for none chosen yet.
    m_createBarX = -1.0f;
    m_createBarY = -1.0f;
    m_createBarSide = -1;
    return bar;
}

void Player::CloseCreateBar() {
    UI::DialogInstance* bar = m_createBar.Get();
    // The handle is cleared before the dialog closes, so code run by the closing finds no bar
    // here. With none open the call does nothing.
    m_createBar.Reset();
    if (!bar) return;
    if (UI::UserInterface* ui = bar->GetInterface()) ui->CloseDialog(bar);
}

// The texts are set first, so they stay current even when the ghost cannot be projected and the
// bar keeps its place.
void Player::UpdateCreateBar(const CreateBarState& state) {
    UI::DialogInstance* bar = m_createBar.Get();
    auto* panel = bar ? Object::Cast<BuildRequirementUI>(bar->GetController(BuildRequirementUI::GetStaticType())) : nullptr;
    if (!panel) return;
    if (state.noSize) {
        panel->SetSize(System::String());
    } else {
        panel->SetSize(state.oneNumber ? System::String::Format("%i", state.sizeX)
                                       : System::String::Format("%ix%i", state.sizeX, state.sizeY));
        panel->SetCountMultiplier(state.costMultiplier);
    }
    panel->SetStatus(state.status);
    panel->SetIcon(state.allowed ? PlayerLimits::ColourIconAllowed : PlayerLimits::ColourRefused);

    GameLoop* game = GameLoop::GetRunning();
    const int32 size = game ? game->GetMapSize() : 0;
    // The ghost as the player sees it: the dragged cells to their outer edges (a single cell is
    // a cell, not the point at its centre), or the whole model.
    Volume::Rectangle ghost;
    Map* map = game ? game->GetMap() : nullptr;
    if (state.startCell >= 0 && state.endCell >= 0 && size > 0) {
        if (!map) return;
        const int32 c0 = state.startCell % size, r0 = state.startCell / size;
        const int32 c1 = state.endCell % size, r1 = state.endCell / size;
        // Sorting the columns and rows into lower and higher makes the result the same in
        // whichever direction the drag ran.
        const Math::Vector3 low = map->GetCellSurfacePoint(std::min(c0, c1), std::min(r0, r1));
        const Math::Vector3 high = map->GetCellSurfacePoint(std::max(c0, c1), std::max(r0, r1));
        Math::Vector3 corners[4];
        // The points are cell centres, so half a unit is added outward: a lone cell centred on
        // (10.5, 4.5) spans 10 to 11 by 4 to 5.
        for (int32 i = 0; i < 4; ++i)
            corners[i] = map->GetSurfacePoint((i & 1) ? high.x + 0.5f : low.x - 0.5f, (i & 2) ? high.y + 0.5f : low.y - 0.5f,
                                              false);
        if (!ProjectToScreenRect(4, corners, ghost)) return;
    } else {
        if (state.box.IsEmpty()) return;
        Math::Vector3 corners[8];
        // The full height counts here, without the cap GetBoxCorners applies, so the bar is placed
        // against the whole model.
        for (int32 i = 0; i < 8; ++i)
            corners[i] = state.transform.Apply(Math::Vector3((i & 1) ? state.box.max.x : state.box.min.x,
                                                             (i & 2) ? state.box.max.y : state.box.min.y,
                                                             (i & 4) ? state.box.max.z : state.box.min.z));
        if (!ProjectToScreenRect(8, corners, ghost)) return;
    }
    UI::UserInterface* ui = bar->GetInterface();
    if (!ui) return;
    int32 w = 0, h = 0;
    if (UI::Element* root = bar->GetRoot()) root->GetPaddedSize(w, h);
    int32 top = 0, bottom = ui->GetScreenUnitsHeight();
    GameWindows::FreeRows(*ui, top, bottom);
    // A band too low for the bar: the whole screen, over the bars, rather than off it.
    if (bottom - top < h) top = 0, bottom = ui->GetScreenUnitsHeight();
    const Volume::Rectangle area(0.0f, float(top), float(ui->GetScreenUnitsWidth()), float(bottom));
    // A lesson's words and what it points at stay readable while the player places.
    TutorialUI::GatherLessonRects(*ui, m_keepClear);
    const CreateBarPlacement::Placed placed =
        CreateBarPlacement::Place(ghost, PointerRect(*ui), float(w), float(h), area, m_createBarSide, m_keepClear);
    m_createBarSide = placed.side;
    const float targetX = std::floor(placed.x), targetY = std::floor(placed.y);
    if (m_createBarX < 0.0f) {
        m_createBarX = targetX;
        m_createBarY = targetY;
    } else {
        // A quarter of the way is covered per call: from 100 toward 140 the bar goes to 110. The
        // members keep the fraction, which is dropped only when the bar is placed, so small moves
        // are not lost to rounding.
        m_createBarX = PlayerLimits::CreateBarGlide * targetX + (1.0f - PlayerLimits::CreateBarGlide) * m_createBarX;
        m_createBarY = PlayerLimits::CreateBarGlide * targetY + (1.0f - PlayerLimits::CreateBarGlide) * m_createBarY;
        // The ghost follows the pointer at once: a bar gliding after it may not cross it.
        if (placed.clear && !CreateBarPlacement::IsClear(std::floor(m_createBarX), std::floor(m_createBarY), float(w),
                                                         float(h), ghost, PointerRect(*ui))) {
            m_createBarX = targetX;
            m_createBarY = targetY;
        }
    }
    bar->SetUpperLeft(static_cast<int32>(m_createBarX), static_cast<int32>(m_createBarY), true);
}

// --- sounds ----------------------------------------------------------------------------------

int32 Player::GetSoundPlays(int32 sound) const {
    // Placement sounds are counted by their offset from SoundPlacementMove, so their three ids
    // must stay consecutive; another sound reads as 0.
    const int32 i = sound - SoundPlacementMove;
    return i >= 0 && i < 3 ? m_soundPlays[i] : 0;
}

void Player::PlaySound(int32 sound) {
    // Counted before the audio scene and the effect are looked up, so the count rises even when
    // nothing can be heard.
    if (sound >= SoundPlacementMove && sound <= SoundPlacementError) ++m_soundPlays[sound - SoundPlacementMove];
    GameLoop* game = GameLoop::GetRunning();
    Audio::Scene* audio = game ? game->GetAudioScene() : nullptr;
    const GlobalData* global = GlobalData::Get();
    const Audio::SoundEffect* effect = global ? global->GetSound(sound) : nullptr;
    if (audio && effect) audio->PlayEffect(effect, PlayerLimits::InterfaceSoundType, System::Time());
}

void Player::PlayMoveSound() {
    // UpdateCamera runs the cooldown down: at 20 ms a frame, the 0.05 seconds set here are gone
    // after three updates. Calls made before that are dropped, not queued.
    if (m_moveSoundCooldown > System::Time()) return;
    m_moveSoundCooldown = System::Time::FromSeconds(PlayerLimits::MoveSoundSeconds);
    PlaySound(SoundPlacementMove);
}

void Player::PlayThunkSound() { PlaySound(SoundPlacementThunk); }

void Player::PlayErrorSound() { PlaySound(SoundPlacementError); }

PlayerInput::PlayerInput() {
    if (Input::Configuration* config = Input::Configuration::Get()) m_keys = &config->GetKeyMap();
    GameLoop* game = GameLoop::GetRunning();
    const UI::UserInterface* ui = game ? game->GetUserInterface() : nullptr;
    m_keyboardQuiet = ui && ui->HoldsKeyboard();
}
