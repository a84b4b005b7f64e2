// The ground under a placing tool, as a real window shows it: the cells of a cottage's footprint
// and of a dragged field are tinted on the ground, green where the place is allowed and red where
// it is refused, near and far (through the far haze), whatever the town drew just before them.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GameWindowFixture.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/session/GameCamera.h"
#include "game/session/GameLoop.h"
#include "game/session/Player.h"
#include "game/session/PlayerLimits.h"
#include "game/tools/DragPlacementTool.h"
#include "game/tools/PlacementTool.h"
#include "game/town/MapComponent.h"
#include "game/world/Map.h"
#include "game/world/MapTypes.h"
#include "input/Configuration.h"
#include "ui/UserInterface.h"
#include "video/Device.h"

namespace {

using namespace WindowTest;

constexpr int32 ScreenWidth = 1280;
constexpr int32 ScreenHeight = 720;

// How far a frame's pixels moved toward green (or red) from the same place drawn without the tool.
struct GroundTint {
    int32 looked = 0, greener = 0, redder = 0;
};

class PlacementOverlayDraw : public GameWindow {
protected:
    PlacementOverlayDraw() : GameWindow(ScreenWidth, ScreenHeight, "placement_overlay") {}

    GameLoop& StartTown() {
        StartGame(5, "Brackenford", "Game/StartCondition/Settlers.rsc");
        for (int32 i = 0; i < 600 && Ui().GetFullscreenFadeAlpha() > 0.0f; ++i) Frames(1);
        // Nothing moves between the frames compared but the pointer.
        m_game->GetPlayer()->paused = true;
        Ui().EnableCursor(false);
        return *m_game;
    }
    UI::UserInterface& Ui() { return *m_game->GetUserInterface(); }
    Map& GetMap() { return *m_game->GetMap(); }
    GameCamera& Camera() { return *m_game->GetCamera(); }

    // Looked down on steeply enough that the trees beyond the bare ground hide none of it.
    void LookAt(int32 column, int32 row, float distance) {
        Camera().SetLookAt(GetMap().GetCellSurfacePoint(column, row));
        Camera().SetDistance(distance);
        Camera().SetPitch(-60.0f);
        Camera().UpdateTransform();
    }
    bool CellToScreen(int32 column, int32 row, int32& x, int32& y) {
        Math::Vector2 p;
        Camera().UpdateTransform();
        if (!Camera().WorldToScreen(GetMap().GetCellSurfacePoint(column, row), p)) return false;
        x = int32(p.x), y = int32(p.y);
        return x >= 0 && y >= 0 && x < ScreenWidth && y < ScreenHeight;
    }
    // The pointer pressed on one screen point and carried to another over a few frames; let go
    // there when release is asked.
    void DragPointer(int32 ax, int32 ay, int32 bx, int32 by, bool release) {
        PointerTo(ax, ay);
        Frames(2);
        PointerButton(ax, ay, true);
        Frames(2);
        PointerTo((ax + bx) / 2, (ay + by) / 2);
        Frames(2);
        PointerTo(bx, by);
        Frames(3);
        if (release) {
            PointerButton(bx, by, false);
            Frames(3);
        }
    }
    std::vector<uint32> DrawFrame() {
        BeginFrame();
        m_game->Draw(1.0f);
        return ReadFrame();
    }
    // The screen rectangle of the cells' corners, shrunk by the given part of its size on each
    // side.
    UI::Rect CellsRect(int32 x0, int32 y0, int32 x1, int32 y1, float shrink) {
        int32 left = ScreenWidth, top = ScreenHeight, right = 0, bottom = 0;
        for (int32 corner = 0; corner < 4; ++corner) {
            int32 x = 0, y = 0;
            CellToScreen(corner & 1 ? x1 : x0, corner & 2 ? y1 : y0, x, y);
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
        const int32 dx = int32(float(right - left) * shrink), dy = int32(float(bottom - top) * shrink);
        return UI::Rect{left + dx, top + dy, std::max(right - left - 2 * dx, 1), std::max(bottom - top - 2 * dy, 1)};
    }
    static GroundTint Compare(const std::vector<uint32>& bare, const std::vector<uint32>& tool, const UI::Rect& r) {
        GroundTint t;
        for (int32 y = std::max(r.y, 0); y < std::min(r.y + r.height, ScreenHeight); ++y)
            for (int32 x = std::max(r.x, 0); x < std::min(r.x + r.width, ScreenWidth); ++x) {
                const uint32 a = bare[size_t(y) * ScreenWidth + size_t(x)], b = tool[size_t(y) * ScreenWidth + size_t(x)];
                const int32 redShift = int32(Red(b)) - int32(Red(a)), greenShift = int32(Green(b)) - int32(Green(a));
                ++t.looked;
                t.greener += greenShift - redShift >= 12 ? 1 : 0;
                t.redder += redShift - greenShift >= 12 ? 1 : 0;
            }
        return t;
    }
    // Open ground where the field tool would lay a w x h field, some way from the storehouse.
    bool FindOpenGround(DragPlacementTool& fields, int32 w, int32 h, int32& x, int32& y) {
        Map& map = GetMap();
        for (int32 ring = 6; ring < 120; ++ring)
            for (int32 dy = -ring; dy <= ring; ++dy)
                for (int32 dx = -ring; dx <= ring; ++dx) {
                    if (std::abs(dx) != ring && std::abs(dy) != ring) continue;
                    x = m_centreX + dx - w / 2, y = m_centreY + dy - h / 2;
                    if (!map.IsInsideCell(x - 2, y - 2) || !map.IsInsideCell(x + w + 1, y + h + 1)) continue;
                    // Nothing standing on it or near it, so no tree hides the ground looked at.
                    bool bare = true;
                    for (int32 i = y - 3; i <= y + h + 2 && bare; ++i)
                        for (int32 j = x - 3; j <= x + w + 2 && bare; ++j)
                            bare = map.IsInsideCell(j, i) && !map.GetZoneOrOccupant(map.CellIndex(j, i));
                    // Nor on the way to the camera, which looks down on it from one side.
                    const Math::Vector3 view = Math::Vector3::FromYawPitch(Camera().GetYaw(), -60.0f);
                    const float length = std::hypot(view.x, view.y);
                    for (int32 k = 0; k < 6 && bare && length > 0.0f; ++k) {
                        const int32 cx = x + w / 2 - int32(std::lround(view.x / length * float(k)));
                        const int32 cy = y + h / 2 - int32(std::lround(view.y / length * float(k)));
                        for (int32 i = cy - 2; i <= cy + 2 && bare; ++i)
                            for (int32 j = cx - 2; j <= cx + 2 && bare; ++j)
                                bare = !map.IsInsideCell(j, i) || !map.GetZoneOrOccupant(map.CellIndex(j, i));
                    }
                    if (!bare) continue;
                    DragEvaluation e;
                    if (fields.Evaluate(map.CellIndex(x - 2, y - 2), map.CellIndex(x + w + 1, y + h + 1), e) !=
                        DragStatus::Allowed)
                        continue;
                    return true;
                }
        return false;
    }
    static ComponentDescription* Template(const char* path) {
        return Object::Cast<ComponentDescription>(Object::ExternalFactory::_singleton->FindOrLoad(System::String(path)));
    }
    // The middle of the town: the storehouse of the start.
    void FindStore() {
        auto* store = Object::Cast<ComponentDescription>(
            Object::ExternalFactory::_singleton->FindOrLoad(System::String("Template/Building/Storehouse.rsc")));
        Map& map = GetMap();
        for (int32 cell = 0; cell < map.GetCellCount(); ++cell)
            if (ComponentEntity* e = map.GetStructure(cell); e && e->GetTemplate() == store) {
                int32 x = 0, y = 0, w = 0, h = 0;
                e->GetComponent<MapComponent>()->GetRect(x, y, w, h);
                m_centreX = x + w / 2, m_centreY = y + h / 2;
                return;
            }
        FAIL() << "no storehouse";
    }

    int32 m_centreX = 0, m_centreY = 0;
};

TEST_F(PlacementOverlayDraw, TheCottagesFootprintIsGreenOnOpenGroundNearAndFar) {
    StartTown();
    ASSERT_FALSE(HasFailure());
    FindStore();
    ASSERT_FALSE(HasFailure());
    m_game->GetPlayer()->SetTool(Template("Template/Building/CropField.rsc"));
    auto* fields = Object::Cast<DragPlacementTool>(m_game->GetPlayer()->GetTool());
    ASSERT_NE(fields, nullptr);
    int32 ox = 0, oy = 0;
    ASSERT_TRUE(FindOpenGround(*fields, 4, 4, ox, oy));
    m_game->GetPlayer()->SetTool(Template("Template/Building/Cottage.rsc"));
    auto* tool = Object::Cast<PlacementTool>(m_game->GetPlayer()->GetTool());
    ASSERT_NE(tool, nullptr);

    for (const float distance : {PlayerLimits::NearestDistance + 10.0f, PlayerLimits::FarthestDistance}) {
        SCOPED_TRACE("distance " + std::to_string(distance));
        LookAt(ox + 2, oy + 2, distance);
        int32 px = 0, py = 0;
        ASSERT_TRUE(CellToScreen(ox + 2, oy + 2, px, py));
        // The tool held at the window's edge, then over the place.
        PointerTo(4, ScreenHeight / 2);
        Frames(3);
        LookAt(ox + 2, oy + 2, distance);
        const std::vector<uint32> bare = DrawFrame();
        PointerTo(px, py);
        Frames(3);
        LookAt(ox + 2, oy + 2, distance);
        PlacedFootprint f;
        ASSERT_TRUE(tool->GetFootprint(f));
        ASSERT_TRUE(tool->CanPlace(f));
        const std::vector<uint32> placing = DrawFrame();
        // The footprint's cells, the see-through ghost standing over most of them.
        const GroundTint t = Compare(bare, placing, CellsRect(f.x0, f.y0, f.x1 + 1, f.y1 + 1, 0.1f));
        ASSERT_GT(t.looked, 20);
        EXPECT_GT(t.greener * 3, t.looked) << "the allowed footprint is not tinted green on the ground";
        EXPECT_LT(t.redder * 20, t.looked);
    }
}

TEST_F(PlacementOverlayDraw, ADraggedFieldIsGreenOnOpenGroundAndRedOnARoad) {
    StartTown();
    ASSERT_FALSE(HasFailure());
    FindStore();
    ASSERT_FALSE(HasFailure());
    m_game->GetPlayer()->SetTool(Template("Template/Building/CropField.rsc"));
    auto* fields = Object::Cast<DragPlacementTool>(m_game->GetPlayer()->GetTool());
    ASSERT_NE(fields, nullptr);
    int32 x = 0, y = 0;
    ASSERT_TRUE(FindOpenGround(*fields, 5, 5, x, y));

    const struct {
        const char* what;
        float distance;
        bool road;
    } table[] = {
        {"open ground, near", PlayerLimits::NearestDistance + 10.0f, false},
        {"open ground, far", PlayerLimits::FarthestDistance, false},
        {"a road, near", PlayerLimits::NearestDistance + 10.0f, true},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.what);
        // A road laid over the ground refuses a field there; it lies flat, under the cells.
        if (row.road)
            for (int32 i = y; i <= y + 4; ++i)
                for (int32 j = x; j <= x + 4; ++j) GetMap().CompleteRoadCell(GetMap().CellIndex(j, i), 0, CellType::Road1);
        LookAt(x + 2, y + 2, row.distance);
        int32 ax = 0, ay = 0, bx = 0, by = 0;
        ASSERT_TRUE(CellToScreen(x, y, ax, ay));
        ASSERT_TRUE(CellToScreen(x + 4, y + 4, bx, by));
        PointerTo(4, ScreenHeight / 2);
        Frames(3);
        LookAt(x + 2, y + 2, row.distance);
        const std::vector<uint32> bare = DrawFrame();
        // Pressed on one corner and held on the other.
        DragPointer(ax, ay, bx, by, false);
        LookAt(x + 2, y + 2, row.distance);
        DragEvaluation e;
        EXPECT_EQ(fields->Evaluate(GetMap().CellIndex(x, y), GetMap().CellIndex(x + 4, y + 4), e),
                  row.road ? DragStatus::NotAllowedHere : DragStatus::Allowed);
        const std::vector<uint32> dragging = DrawFrame();
        const GroundTint t = Compare(bare, dragging, CellsRect(x, y, x + 5, y + 5, 0.25f));
        ASSERT_GT(t.looked, 20);
        if (row.road) {
            EXPECT_GT(t.redder * 2, t.looked) << "the refused field is not tinted red on the ground";
            EXPECT_LT(t.greener * 20, t.looked);
        } else {
            EXPECT_GT(t.greener * 2, t.looked) << "the dragged field is not tinted green on the ground";
            EXPECT_LT(t.redder * 20, t.looked);
        }
        // Given up, not laid: the next row drags over the same ground.
        EXPECT_TRUE(fields->Cancel());
        PointerButton(bx, by, false);
        Frames(3);
    }
}

// A field dragged over a field laid out a moment before is refused, and its red cells show over
// the first field's furrows, not under them.
TEST_F(PlacementOverlayDraw, AFieldDraggedOverALaidFieldIsRedOverItsFurrows) {
    StartTown();
    ASSERT_FALSE(HasFailure());
    FindStore();
    ASSERT_FALSE(HasFailure());
    m_game->GetPlayer()->SetTool(Template("Template/Building/CropField.rsc"));
    auto* fields = Object::Cast<DragPlacementTool>(m_game->GetPlayer()->GetTool());
    ASSERT_NE(fields, nullptr);
    int32 x = 0, y = 0;
    ASSERT_TRUE(FindOpenGround(*fields, 5, 5, x, y));
    const float distance = PlayerLimits::NearestDistance + 10.0f;
    auto drag = [&](bool release) {
        LookAt(x + 2, y + 2, distance);
        int32 ax = 0, ay = 0, bx = 0, by = 0;
        ASSERT_TRUE(CellToScreen(x, y, ax, ay));
        ASSERT_TRUE(CellToScreen(x + 4, y + 4, bx, by));
        DragPointer(ax, ay, bx, by, release);
    };
    // Laid out: its furrows stand on the ground at once.
    drag(true);
    ASSERT_FALSE(HasFailure());
    DragEvaluation e;
    ASSERT_EQ(fields->Evaluate(GetMap().CellIndex(x, y), GetMap().CellIndex(x + 4, y + 4), e), DragStatus::NotAllowedHere);
    PointerTo(4, ScreenHeight / 2);
    Frames(3);
    LookAt(x + 2, y + 2, distance);
    const std::vector<uint32> bare = DrawFrame();
    drag(false);
    ASSERT_FALSE(HasFailure());
    LookAt(x + 2, y + 2, distance);
    const std::vector<uint32> dragging = DrawFrame();
    const GroundTint t = Compare(bare, dragging, CellsRect(x, y, x + 5, y + 5, 0.25f));
    ASSERT_GT(t.looked, 20);
    EXPECT_GT(t.redder * 3, t.looked * 2) << "the refused cells hide under the laid field";
    // Given up, and the button let go for the window's next test.
    EXPECT_TRUE(fields->Cancel());
    int32 bx = 0, by = 0;
    CellToScreen(x + 4, y + 4, bx, by);
    PointerButton(bx, by, false);
    Frames(3);
}

// A road laid by a drag shows on the ground at once, before anyone builds it: its cells differ
// from the bare ground on open ground and across a crop field laid a moment before.
TEST_F(PlacementOverlayDraw, ALaidRoadShowsAtOnceOnOpenGroundAndOverAField) {
    StartTown();
    ASSERT_FALSE(HasFailure());
    FindStore();
    ASSERT_FALSE(HasFailure());
    m_game->GetPlayer()->SetTool(Template("Template/Building/CropField.rsc"));
    auto* fields = Object::Cast<DragPlacementTool>(m_game->GetPlayer()->GetTool());
    ASSERT_NE(fields, nullptr);
    int32 x = 0, y = 0;
    ASSERT_TRUE(FindOpenGround(*fields, 5, 5, x, y));
    const float distance = PlayerLimits::NearestDistance + 10.0f;
    // Pressed on one cell, let go on the other, by the pointer.
    auto drag = [&](int32 x0, int32 y0, int32 x1, int32 y1) {
        LookAt(x + 2, y + 2, distance);
        int32 ax = 0, ay = 0, bx = 0, by = 0;
        ASSERT_TRUE(CellToScreen(x0, y0, ax, ay));
        ASSERT_TRUE(CellToScreen(x1, y1, bx, by));
        DragPointer(ax, ay, bx, by, true);
    };
    // What the row of cells shows with no tool in hand.
    auto look = [&]() {
        m_game->GetPlayer()->SetTool(nullptr);
        PointerTo(4, ScreenHeight / 2);
        Frames(3);
        LookAt(x + 2, y + 2, distance);
        return DrawFrame();
    };
    auto changed = [&](const std::vector<uint32>& a, const std::vector<uint32>& b, const UI::Rect& r) {
        int32 looked = 0, differ = 0;
        for (int32 py = std::max(r.y, 0); py < std::min(r.y + r.height, ScreenHeight); ++py)
            for (int32 px = std::max(r.x, 0); px < std::min(r.x + r.width, ScreenWidth); ++px) {
                const uint32 p = a[size_t(py) * ScreenWidth + size_t(px)], q = b[size_t(py) * ScreenWidth + size_t(px)];
                ++looked;
                differ += std::abs(int32(Red(p)) - int32(Red(q))) + std::abs(int32(Green(p)) - int32(Green(q))) +
                                  std::abs(int32(Blue(p)) - int32(Blue(q))) >= 30
                              ? 1
                              : 0;
            }
        EXPECT_GT(looked, 20);
        return std::pair(looked, differ);
    };
    auto road = [&](int32 row) {
        m_game->GetPlayer()->SetTool(Template("Template/Building/DirtRoad.rsc"));
        drag(x, row, x + 4, row);
        ASSERT_TRUE(GetMap().HasRoad(GetMap().CellIndex(x + 2, row))) << "the road was not laid";
    };

    const std::vector<uint32> bare = look();
    road(y + 1);
    ASSERT_FALSE(HasFailure());
    const std::vector<uint32> laid = look();
    const auto [looked, differ] = changed(bare, laid, CellsRect(x + 1, y + 1, x + 4, y + 2, 0.1f));
    EXPECT_GT(differ * 3, looked) << "the road just laid does not show on open ground";

    // A field over the rest, then a road across it.
    m_game->GetPlayer()->SetTool(Template("Template/Building/CropField.rsc"));
    drag(x, y + 2, x + 4, y + 4);
    ASSERT_FALSE(HasFailure());
    const std::vector<uint32> field = look();
    road(y + 3);
    ASSERT_FALSE(HasFailure());
    const std::vector<uint32> across = look();
    const auto [lookedField, differField] = changed(field, across, CellsRect(x + 1, y + 3, x + 4, y + 4, 0.1f));
    EXPECT_GT(differField * 3, lookedField) << "the road just laid does not show over the field";
}

}  // namespace
