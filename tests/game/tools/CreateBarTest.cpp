// Where the CreateBar stands: beside the ghost and the pointer, never over them, inside the screen;
// a table of screens, ghosts and pointers for the rule, then a cottage and a field placed by hand
// in a town seen from afar, where a bar centred on the ghost would hide it.
#include <algorithm>
#include <string>
#include <vector>

#include "game/PlayerDriver.h"
#include "game/session/CreateBarPlacement.h"
#include "game/session/PlayerLimits.h"
#include "game/session/SessionFixture.h"
#include "game/tools/DragPlacementTool.h"
#include "game/tools/PlacementTool.h"
#include "game/tools/PlacementToolGhost.h"
#include "game/world/Map.h"
#include "ui/DialogInstance.h"
#include "ui/Element.h"
#include "ui/UserInterface.h"
#include "video/Device.h"

using namespace SessionTest;
using Volume::Rectangle;

namespace {

namespace Place = CreateBarPlacement;

// An empty rectangle overlaps nothing, so a case without a ghost counts as clear of it.
bool Overlap(const Rectangle& a, const Rectangle& b) { return !a.IsEmpty() && !b.IsEmpty() && a.Intersects(b); }

// Corners cut to whole units, for failure messages only.
std::string Text(const Rectangle& r) {
    return "(" + std::to_string(int(r.left)) + "," + std::to_string(int(r.top)) + ")-(" + std::to_string(int(r.right)) +
           "," + std::to_string(int(r.bottom)) + ")";
}

TEST(CreateBarPlacement, TheBarStandsBesideTheGhostAndThePointerInsideTheArea) {
    const Rectangle screen(0, 0, 1280, 720);
    const float w = 280, h = 120;
    // None goes to the placement as the last side, meaning there was none. Any stays in the test
    // and turns off the check of the side.
    constexpr int32 None = -1, Any = 100;
    // The bar is 280 x 120, which decides where it fits. A ghost with its top at 40 leaves too
    // little above it, so the bar goes below; one reaching down to 560 leaves 160 below, enough
    // for 120. Where the pointer's top is at 300 and the ghost's at 340, a bar centred on the
    // ghost would cover the pointer, so it has to end above 300.
    const struct Case {
        const char* what;
        Rectangle ghost, pointer, area;
        int32 lastSide;
        int32 side;    // expected
        bool clear;    // expected
    } cases[] = {
        {"a small ghost in the middle, the pointer on it", {600, 340, 660, 380}, {628, 358, 660, 390}, screen, None,
         Place::Above, true},
        {"a ghost near the top: no room above", {600, 40, 660, 100}, {628, 60, 660, 92}, screen, None, Place::Below, true},
        {"a wide ghost across the top half", {0, 10, 1280, 360}, {700, 300, 732, 332}, screen, None, Place::Below, true},
        {"a tall ghost down the left side", {0, 0, 500, 720}, {480, 350, 512, 382}, screen, None, Place::Right, true},
        {"a tall ghost down the right side", {780, 0, 1280, 720}, {800, 350, 832, 382}, screen, None, Place::Left, true},
        {"the pointer above the ghost's corner: the bar rises past it", {600, 340, 700, 400}, {690, 300, 722, 332}, screen,
         None, Place::Above, true},
        {"last frame's side is kept while it is clear", {600, 340, 660, 380}, {628, 358, 660, 390}, screen, Place::Below,
         Place::Below, true},
        {"last frame's side is left when it is not clear", {600, 40, 660, 100}, {628, 60, 660, 92}, screen, Place::Above,
         Place::Below, true},
        {"a ghost over the top of the screen, the pointer low on it", {0, 0, 1280, 560}, {1200, 400, 1232, 432}, screen,
         None, Place::Below, true},
        {"a ghost over the whole screen: anywhere but the pointer", {0, 0, 1280, 720}, {600, 40, 632, 72}, screen, None,
         Any, false},
        {"a band between the bars", {600, 60, 660, 120}, {628, 80, 660, 112}, Rectangle(0, 40, 1280, 680), None,
         Place::Below, true},
        {"no ghost on the screen: clear of the pointer alone", {}, {628, 358, 660, 390}, screen, None, Place::Above, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Place::Placed p = Place::Place(c.ghost, c.pointer, w, h, c.area, c.lastSide);
        const Rectangle bar = Rectangle::FromSize(p.x, p.y, w, h);
        if (c.side != Any) { EXPECT_EQ(p.side, c.side) << Text(bar); }
        EXPECT_EQ(p.clear, c.clear) << Text(bar);
        // Works the flag out again from the rectangles, so that it has to agree with where the bar
        // really stands and not just with the table.
        EXPECT_EQ(p.clear, !Overlap(bar, c.ghost) && !Overlap(bar, c.pointer)) << Text(bar);
        // This holds even when the bar is not clear: with a ghost over the whole screen, the bar
        // may cover the ghost but not the pointer.
        EXPECT_FALSE(Overlap(bar, c.pointer)) << "over the pointer " << Text(bar);
        EXPECT_TRUE(bar.left >= c.area.left && bar.top >= c.area.top && bar.right <= c.area.right &&
                    bar.bottom <= c.area.bottom)
            << "outside the area " << Text(bar);
    }
    // Beside the ghost means near it: centred over it, a gap away.
    const Place::Placed above = Place::Place({600, 340, 660, 380}, {}, w, h, screen, None);
    // The middle of 600 and 660 is 630. The pointer is empty here, so the ghost alone sets the
    // position.
    EXPECT_EQ(above.x + w / 2, 630.0f);
    EXPECT_EQ(above.y + h, 340.0f - Place::Gap);
    // A screen smaller than the bar: at its upper left, whatever it covers.
    const Place::Placed cramped = Place::Place({10, 10, 50, 50}, {20, 20, 52, 52}, w, h, Rectangle(0, 0, 200, 100), None);
    // A bar of 280 x 120 cannot fit in 200 x 100, so it starts at the area's corner and clear is
    // false.
    EXPECT_EQ(cramped.x, 0.0f);
    EXPECT_EQ(cramped.y, 0.0f);
    EXPECT_FALSE(cramped.clear);
}

// Drives the real toolbar and tools through the player's hand and compares what the bar, ghost and
// pointer cover after a frame.
class CreateBarByHand : public EngineFixture {
protected:
    const char* DataFolder() const override { return "../../data"; }

    // The bar, the ghost and the pointer in interface units this frame.
    struct Seen {
        Rectangle bar, pointer;
    };
    Seen Look(GameLoop& game) {
        Seen seen;
        UI::DialogInstance* bar = game.GetPlayer()->GetCreateBar();
        // ASSERT needs a function that returns void, so a missing bar is reported with EXPECT and
        // the empty rectangles are returned.
        EXPECT_NE(bar, nullptr);
        if (!bar) return seen;
        const UI::Rect r = bar->GetRoot()->GetRect();
        seen.bar = Rectangle::FromSize(float(r.x), float(r.y), float(r.width), float(r.height));
        const UI::UserInterface& ui = *game.GetUserInterface();
        const float scale = ui.GetScale();
        // The pointer is divided by the interface scale to match the units of the bar's rectangle:
        // at a scale of 2, pointer x 600 becomes 300.
        const float px = float(ui.GetPointerX()) / scale, py = float(ui.GetPointerY()) / scale;
        // The pointer's hot spot and the picture just below and right of it.
        seen.pointer = Rectangle(px - 1, py - 1, px + 16, py + 16);
        return seen;
    }
    // The result is compared directly with the bar's rectangle, so both must be in the same units.
    static Rectangle ScreenRect(Player& player, const std::vector<Math::Vector3>& points) {
        Rectangle r;
        EXPECT_TRUE(player.ProjectToScreenRect(int32(points.size()), points.data(), r));
        return r;
    }
    // The callers run this in loops, so each message starts with the step it belongs to.
    static void ExpectClear(const Seen& seen, const Rectangle& ghost, const UI::UserInterface& ui, const std::string& when) {
        EXPECT_FALSE(Overlap(seen.bar, ghost)) << when << ": the bar " << Text(seen.bar) << " over the ghost " << Text(ghost);
        EXPECT_FALSE(Overlap(seen.bar, seen.pointer)) << when << ": the bar " << Text(seen.bar) << " over the pointer";
        EXPECT_GE(seen.bar.left, 0.0f) << when;
        EXPECT_GE(seen.bar.top, 0.0f) << when;
        EXPECT_LE(seen.bar.right, float(ui.GetScreenUnitsWidth())) << when;
        EXPECT_LE(seen.bar.bottom, float(ui.GetScreenUnitsHeight())) << when;
    }
};

TEST_F(CreateBarByHand, FromAfarTheBarKeepsOffACottageAndAFieldBeingDragged) {
    GameLoop& game = Start(RiverTradeStart(7));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    PlayerDriver hand(m_backend, game);
    Player& player = hand.GetPlayer();
    Map& map = *game.GetMap();
    hand.Frames(2, 1);
    player.paused = true;
    const UI::UserInterface& ui = *game.GetUserInterface();

    // A cottage: the pointer walks a row of cells seen from the farthest the camera goes.
    ASSERT_TRUE(hand.ClickButton("Toolbar_Homes"));
    ASSERT_TRUE(hand.ClickButton("Toolbar_BuildCottage"));
    auto* cottage = Object::Cast<PlacementTool>(player.GetTool());
    ASSERT_NE(cottage, nullptr);
    const int32 middle = map.GetSize() / 2;
    hand.LookAtCell(middle, middle);
    game.GetCamera()->SetDistance(PlayerLimits::FarthestDistance);
    // Where a cell appears on the screen depends on the camera, so these frames run before the
    // pointer is put on one.
    hand.Frames(30);
    int32 looked = 0;
    for (int32 dx = -8; dx <= 8; dx += 2) {
        // Up to nine cells are tried, from -8 to 8 in steps of two. Those that cannot be pointed
        // at, or that show no ghost, are passed over and not counted.
        if (!hand.PointAtCell(middle + dx, middle)) continue;
        // The ghost and the bar follow the pointer during a frame, so one has to run before they
        // are read.
        hand.Frame();
        PlacedFootprint f;
        if (!cottage->GetFootprint(f) || !cottage->IsGhostShown()) continue;
        // The box is in the ghost's own space; the transform turns it by the footprint's angle and
        // moves it to its centre.
        const Volume::Box box = cottage->GetGhost()->GetBoundingBox();
        const Math::Transform at = Math::Transform::FromYawPitchOffset(f.angle, 0.0f, f.centre);
        std::vector<Math::Vector3> corners;
        // The bits of i choose the corner: bit 0 for x, bit 1 for y, bit 2 for z. For i = 5 that
        // is max x, min y, max z. All eight are projected, because from a tilted camera different
        // corners can form the outline.
        for (int32 i = 0; i < 8; ++i)
            corners.push_back(at.Apply(Math::Vector3((i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y,
                                                     (i & 4) ? box.max.z : box.min.z)));
        ExpectClear(Look(game), ScreenRect(player, corners), ui, "cottage at " + std::to_string(dx));
        ++looked;
    }
    // Keeps the test from passing when nearly every cell was passed over: at least four ghosts
    // must have been checked.
    EXPECT_GT(looked, 3);

    // A field dragged out from one corner: the bar stays off it in every frame of the drag.
    ASSERT_TRUE(hand.ClickButton("Toolbar_Farming"));
    ASSERT_TRUE(hand.ClickButton("Toolbar_BuildCropField"));
    ASSERT_NE(Object::Cast<DragPlacementTool>(player.GetTool()), nullptr);
    const int32 c0 = middle - 3, r0 = middle - 3;
    ASSERT_TRUE(hand.PointAtCell(c0, r0));
    hand.Frame();
    hand.MouseDown();
    // A frame with the button down and the pointer still on the first cell, so that the drag
    // starts there and not at the first step.
    hand.Frame();
    for (int32 step = 1; step <= 8; ++step) {
        // The row falls behind the column by one every third step, so the field does not stay
        // square: step 3 is 3 across and 2 down, step 8 is 8 across and 6 down.
        const int32 c1 = c0 + step, r1 = r0 + step - step / 3;
        ASSERT_TRUE(hand.PointAtCell(c1, r1));
        hand.Frame();
        // The cells to their outer edges.
        const Math::Vector3 low = map.GetCellSurfacePoint(c0, r0), high = map.GetCellSurfacePoint(c1, r1);
        std::vector<Math::Vector3> corners;
        for (float x : {low.x - 0.5f, high.x + 0.5f})
            for (float y : {low.y - 0.5f, high.y + 0.5f}) corners.push_back(map.GetSurfacePoint(x, y, false));
        ExpectClear(Look(game), ScreenRect(player, corners), ui, "field step " + std::to_string(step));
    }
    // The button stays down through all the steps, so every check above sees a drag in progress;
    // only now is it released.
    hand.MouseUp();
    hand.Frame();
}

}  // namespace
