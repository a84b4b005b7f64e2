// What placing shows before and after the click, on a new river town by hand: the ghost's tint
// and the CreateBar's title, the ground mark of a fresh site, the road tool's kept routes while the
// pointer rests and when the map changes, and the cancel tool finding a clearing order by any of
// its cells.
#include <algorithm>
#include <vector>

#include "game/PlayerDriver.h"
#include "game/session/SessionFixture.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/session/Player.h"
#include "game/tools/DragSupport.h"
#include "game/tools/PlacementTool.h"
#include "game/tools/PlacementToolGhost.h"
#include "game/tools/RemovalTool.h"
#include "game/tools/RoadTool.h"
#include "game/town/MapComponent.h"
#include "game/world/Map.h"
#include "game/world/MapTypes.h"
#include "object/ExternalFactory.h"
#include "ui/DialogInstance.h"
#include "ui/TextElements.h"
#include "video/Context.h"
#include "video/Device.h"

using namespace SessionTest;

namespace {

class PreviewByHand : public EngineFixture {
protected:
    const char* DataFolder() const override { return "../../data"; }

    static ComponentDescription* Template(const char* path) {
        return Object::Cast<ComponentDescription>(Object::ExternalFactory::_singleton->FindOrLoad(System::String(path)));
    }
    static void StoreRect(GameLoop& game, int32& x, int32& y, int32& w, int32& h) {
        const ComponentDescription* store = Template("Template/Building/Storehouse.rsc");
        EntityManager& entities = *game.GetEntityManager();
        for (int32 i = 0; i < entities.GetEntityCount(); ++i)
            if (ComponentEntity* e = entities.GetEntity(i); !e->IsDead() && e->GetTemplate() == store) {
                e->GetComponent<MapComponent>()->GetRect(x, y, w, h);
                return;
            }
        FAIL() << "no storehouse";
    }
    // Moves the pointer over the cells around the storehouse until the placement is (or is not)
    // allowed there.
    static bool FindPlace(PlayerDriver& hand, PlacementTool& tool, bool allowed, int32& column, int32& row) {
        int32 sx = 0, sy = 0, sw = 0, sh = 0;
        StoreRect(hand.Game(), sx, sy, sw, sh);
        hand.LookAtCell(sx, sy);
        for (int32 ring = allowed ? 4 : 0; ring < 14; ++ring)
            for (int32 dy = -ring; dy <= ring; ++dy)
                for (int32 dx = -ring; dx <= ring; ++dx) {
                    if (std::abs(dx) != ring && std::abs(dy) != ring) continue;
                    if (!hand.PointAtCell(sx + dx, sy + dy)) continue;
                    hand.Frame();
                    PlacedFootprint f;
                    if (tool.GetFootprint(f) && tool.CanPlace(f) == allowed) {
                        column = sx + dx;
                        row = sy + dy;
                        return true;
                    }
                }
        return false;
    }
    // Two cells near the storehouse that a road may join.
    static bool FindRoad(PlayerDriver& hand, RoadTool& tool, int32& a, int32& b) {
        Map& map = *hand.Game().GetMap();
        int32 sx = 0, sy = 0, sw = 0, sh = 0;
        StoreRect(hand.Game(), sx, sy, sw, sh);
        hand.LookAtCell(sx, sy);
        for (int32 dy = 4; dy < 12; ++dy)
            for (int32 dx = -8; dx < 4; ++dx) {
                const int32 c0 = sx + dx, r0 = sy + dy, c1 = c0 + 6, r1 = r0 + 2;
                if (!map.IsInsideCell(c0, r0) || !map.IsInsideCell(c1, r1)) continue;
                DragEvaluation e;
                a = map.CellIndex(c0, r0), b = map.CellIndex(c1, r1);
                if (tool.Evaluate(a, b, e) == DragStatus::Allowed) return true;
            }
        return false;
    }
    static constexpr int32 OrderSide = 6;
    // A clearing order over OrderSide x OrderSide cells at (x, y), then a frame: an order lasts
    // while there is something to clear under it.
    static ComponentEntity* PlaceOrder(PlayerDriver& hand, int32 x, int32 y) {
        ComponentDescription* clearing = Template("Template/Order/Clearing.rsc");
        ComponentEntity* order = DragSupport::MakePlaced(clearing, x, y, OrderSide, OrderSide, 0);
        hand.Game().GetEntityManager()->Add(order, clearing->GetUpdateGroup());
        hand.Frame();
        return order;
    }
    // Pauses the game (the orders wait; nothing clears them meanwhile), finds wooded ground near
    // the town where an order lasts, with room around it, and takes the cancel tool.
    static void CancelByWoods(PlayerDriver& hand, int32& x, int32& y, RemovalTool*& cancel) {
        GameLoop& game = hand.Game();
        Map& map = *game.GetMap();
        hand.Frames(2, 1);
        hand.GetPlayer().paused = true;
        int32 sx = 0, sy = 0, sw = 0, sh = 0;
        StoreRect(game, sx, sy, sw, sh);
        x = y = -1;
        for (int32 ring = 8; ring < 60 && x < 0; ring += 2)
            for (int32 dy = -ring; dy <= ring && x < 0; dy += 2)
                for (int32 dx = -ring; dx <= ring && x < 0; dx += 2) {
                    if (std::abs(dx) != ring && std::abs(dy) != ring) continue;
                    if (!map.IsInsideCell(sx + dx - 3, sy + dy - 3) ||
                        !map.IsInsideCell(sx + dx + OrderSide + 3, sy + dy + OrderSide + 3))
                        continue;
                    ComponentEntity* order = PlaceOrder(hand, sx + dx, sy + dy);
                    if (order->IsDead()) continue;
                    game.GetEntityManager()->Remove(order);
                    hand.Frame();
                    x = sx + dx, y = sy + dy;
                }
        ASSERT_GE(x, 0) << "no wooded ground near the town";
        ASSERT_TRUE(hand.ClickButton("Toolbar_Removal"));
        ASSERT_TRUE(hand.ClickButton("Toolbar_OrderCancel"));
        cancel = Object::Cast<RemovalTool>(hand.GetPlayer().GetTool());
        ASSERT_NE(cancel, nullptr);
    }
    // The preview's marked cells inside the order at (x, y).
    static int32 MarkedInOrder(const Collection::Array<OverlayCell>& cells, int32 x, int32 y) {
        int32 marked = 0;
        for (const OverlayCell& cell : cells)
            if (cell.column >= x && cell.column < x + OrderSide && cell.row >= y && cell.row < y + OrderSide)
                marked += cell.tile == 3;
        return marked;
    }
    static std::vector<int32> SiteCells() {
        Collection::Array<OverlayCell> cells;
        DragSupport::AddSiteMarkers(cells);
        std::vector<int32> out;
        for (const OverlayCell& c : cells) {
            EXPECT_EQ(c.tile, DragSupport::SiteTile);
            out.push_back(c.column + c.row * 1000);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
};

// The ghost is tinted for where it stands and drawn by the tool after the scene; the bar names the building by its title; the
// click leaves a mark on the ground at once, paused as the game is, until a stage shows.
TEST_F(PreviewByHand, TheGhostTheBarAndTheSiteMark) {
    GameLoop& game = Start(RiverTradeStart(7));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    PlayerDriver hand(m_backend, game);
    Player& player = hand.GetPlayer();
    hand.Frames(2, 1);
    player.paused = true;
    ASSERT_TRUE(hand.ClickButton("Toolbar_Homes"));
    ASSERT_TRUE(hand.ClickButton("Toolbar_BuildCottage"));
    auto* tool = Object::Cast<PlacementTool>(player.GetTool());
    ASSERT_NE(tool, nullptr);

    int32 column = -1, row = -1;
    ASSERT_TRUE(FindPlace(hand, *tool, false, column, row));
    ASSERT_TRUE(tool->IsGhostShown());
    const PlacementGhost* ghost = tool->GetGhost();
    EXPECT_FALSE(ghost->IsAllowed());
    EXPECT_EQ(ghost->GetTint().x, PlacementGhost::RefusedTint[0]);
    EXPECT_EQ(ghost->GetTint().y, PlacementGhost::RefusedTint[1]);
    ASSERT_TRUE(FindPlace(hand, *tool, true, column, row));
    EXPECT_TRUE(ghost->IsAllowed());
    EXPECT_EQ(ghost->GetTint().y, PlacementGhost::AllowedTint[1]);
    EXPECT_LT(ghost->GetTint().x, ghost->GetTint().y) << "green where it may stand";

    // The tool draws it after the ground's footprint.
    Video::Context& context = Video::Device::Get().GetContext();
    const int32 drawsBefore = context.GetStats().drawCalls;
    tool->Draw(context, false);
    EXPECT_GT(context.GetStats().drawCalls, drawsBefore + 2) << "footprint, then the ghost's passes";

    UI::DialogInstance* bar = player.GetCreateBar();
    ASSERT_NE(bar, nullptr);
    auto* title = bar->FindElement<UI::TextElement>("textTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title->GetText().c_str(), "Cottage") << "the name its window gives it";

    PlacedFootprint f;
    ASSERT_TRUE(tool->GetFootprint(f));
    const std::vector<int32> before = SiteCells();
    hand.Click();
    std::vector<int32> footprint;
    for (int32 y = f.y0; y <= f.y1; ++y)
        for (int32 x = f.x0; x <= f.x1; ++x) footprint.push_back(x + y * 1000);
    std::vector<int32> after = SiteCells(), added;
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
    EXPECT_EQ(added, footprint) << "the new site is marked at once";

    // Once a stage of the building shows, the mark goes.
    ComponentEntity* site = game.GetMap()->GetStructure(game.GetMap()->CellIndex(f.x0, f.y0));
    ASSERT_NE(site, nullptr);
    site->GetComponent<ModelComponent>()->SetMesh(0, true);
    EXPECT_EQ(SiteCells(), before);
}

// A resting pointer costs no search after the first frame, whichever searches the preview needs
// (the forced route beside the dragged one); a change of the map is seen at once.
TEST_F(PreviewByHand, TheRoadToolKeepsItsRoutesUntilTheMapChanges) {
    GameLoop& game = Start(RiverTradeStart(5));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    PlayerDriver hand(m_backend, game);
    Player& player = hand.GetPlayer();
    Map& map = *game.GetMap();
    hand.Frames(2, 1);
    player.paused = true;
    ASSERT_TRUE(hand.ClickButton("Toolbar_Transport"));
    ASSERT_TRUE(hand.ClickButton("Toolbar_BuildDirtRoad"));
    auto* roads = Object::Cast<RoadTool>(player.GetTool());
    ASSERT_NE(roads, nullptr);
    int32 a = -1, b = -1;
    ASSERT_TRUE(FindRoad(hand, *roads, a, b));

    struct Case {
        const char* what;
        bool forced;
    } cases[] = {{"a plain preview", false}, {"beside the tutorial's forced route", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerRestriction restriction;
        if (c.forced) {
            restriction.active = true;
            restriction.allowedToolDescription = player.GetDescription();
            restriction.forcedCellA = a + 2 * map.GetSize();
            restriction.forcedCellB = b + 2 * map.GetSize();
        }
        player.SetRestriction(restriction);
        Collection::Array<OverlayCell> cells;
        DragEvaluation e;
        auto frame = [&] {
            roads->Evaluate(a, b, e);
            roads->BuildOverlay(a, b, cells);
        };
        frame();
        const int32 searches = roads->GetSearchCount();
        for (int32 i = 0; i < 5; ++i) frame();
        EXPECT_EQ(roads->GetSearchCount(), searches) << "the pointer rests";
    }
    player.SetRestriction(PlayerRestriction{});

    // Block a cell in the middle of the route: the route, the preview and the cost go round it at
    // once, the preview all in green.
    const std::vector<int32> route = roads->FindRoute(a, b);
    ASSERT_GT(route.size(), 2u);
    const int32 blocked = route[route.size() / 2];
    DragEvaluation before;
    ASSERT_EQ(roads->Evaluate(a, b, before), DragStatus::Allowed);
    ASSERT_TRUE(map.SetCellType(blocked, CellType::Blocked));
    const std::vector<int32> again = roads->FindRoute(a, b);
    ASSERT_FALSE(again.empty()) << "the open ground leaves a way round";
    EXPECT_EQ(std::find(again.begin(), again.end(), blocked), again.end());
    DragEvaluation after;
    ASSERT_EQ(roads->Evaluate(a, b, after), DragStatus::Allowed);
    EXPECT_EQ(after.cost, int32(again.size()));
    const int32 size = map.GetSize();
    Collection::Array<OverlayCell> cells;
    roads->BuildOverlay(a, b, cells);
    ASSERT_EQ(cells.GetCount(), int32(again.size()));
    for (const OverlayCell& cell : cells) {
        EXPECT_NE(cell.column + cell.row * size, blocked);
        EXPECT_EQ(cell.colour, 0xFF00FF00u);
    }

    // Block the far end: the road is refused, and the preview still shows where it would run, in
    // red, up to the blocked end.
    ASSERT_TRUE(map.SetCellType(b, CellType::Blocked));
    DragEvaluation refused;
    EXPECT_EQ(roads->Evaluate(a, b, refused), DragStatus::NotAllowedHere);
    roads->BuildOverlay(a, b, cells);
    ASSERT_GT(cells.GetCount(), 0);
    int32 ends = 0;
    for (const OverlayCell& cell : cells) {
        ends += cell.column + cell.row * size == b;
        EXPECT_EQ(cell.colour, 0xFFFF0000u) << "shown refused";
    }
    EXPECT_EQ(ends, 1);
}

// The cancel order finds a clearing order wherever the drag meets it: a corner, the middle, the
// far side; a drag beside it finds nothing. The preview looks for orders once while the drag
// stays where it is.
TEST_F(PreviewByHand, TheCancelToolFindsAClearingOrderByAnyOfItsCells) {
    GameLoop& game = Start(RiverTradeStart(7));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    PlayerDriver hand(m_backend, game);
    Map& map = *game.GetMap();
    int32 x = -1, y = -1;
    RemovalTool* cancel = nullptr;
    ASSERT_NO_FATAL_FAILURE(CancelByWoods(hand, x, y, cancel));

    struct Case {
        const char* what;
        int32 x0, y0, x1, y1;   // the drag, from the order's corner
        bool found;
    } cases[] = {
        {"its near corner", -2, -2, 0, 0, true},
        {"its far corner", OrderSide - 1, OrderSide - 1, OrderSide + 2, OrderSide + 2, true},
        {"its middle", 2, 2, 3, 3, true},
        {"a band across it", -1, 3, OrderSide + 1, 3, true},
        {"beside it", OrderSide, 0, OrderSide + 2, OrderSide - 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ComponentEntity* order = PlaceOrder(hand, x, y);
        ASSERT_FALSE(order->IsDead());
        const int32 a = map.CellIndex(x + c.x0, y + c.y0), b = map.CellIndex(x + c.x1, y + c.y1);
        Collection::Array<OverlayCell> cells;
        const int32 scans = cancel->GetMarkerScans();
        for (int32 i = 0; i < 4; ++i) cancel->BuildOverlay(a, b, cells);
        EXPECT_EQ(cancel->GetMarkerScans(), scans + 1);
        const int32 overlap = (std::min(c.x1, OrderSide - 1) - std::max(c.x0, 0) + 1) *
                              (std::min(c.y1, OrderSide - 1) - std::max(c.y0, 0) + 1);
        EXPECT_EQ(MarkedInOrder(cells, x, y), c.found ? overlap : 0);
        ASSERT_TRUE(cancel->Commit(a, b));
        EXPECT_EQ(order->IsDead(), c.found);
        if (!order->IsDead()) game.GetEntityManager()->Remove(order);
        hand.Frame();
    }
}

// Between two frames the order under the drag goes and another entity of its group comes, so the
// entity counts stand: the preview sees the change all the same.
TEST_F(PreviewByHand, TheCancelPreviewSeesAnOrderGoAndAnotherComeBetweenFrames) {
    GameLoop& game = Start(RiverTradeStart(7));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    PlayerDriver hand(m_backend, game);
    Player& player = hand.GetPlayer();
    Map& map = *game.GetMap();
    EntityManager& entities = *game.GetEntityManager();
    int32 x = -1, y = -1;
    RemovalTool* cancel = nullptr;
    ASSERT_NO_FATAL_FAILURE(CancelByWoods(hand, x, y, cancel));
    // A step takes away the orders the search lifted, so that only this test's come and go.
    player.paused = false;
    hand.Frames(1, 1);
    player.paused = true;
    ComponentEntity* order = PlaceOrder(hand, x, y);
    ASSERT_FALSE(order->IsDead());
    ASSERT_EQ(entities.GetPendingRemovalCount(), 0);
    const int32 a = map.CellIndex(x, y), b = map.CellIndex(x + OrderSide - 1, y + OrderSide - 1);
    Collection::Array<OverlayCell> cells;
    cancel->BuildOverlay(a, b, cells);
    ASSERT_EQ(MarkedInOrder(cells, x, y), OrderSide * OrderSide);

    ComponentDescription* clearing = Template("Template/Order/Clearing.rsc");
    const int32 group = clearing->GetUpdateGroup();
    const int32 all = entities.GetEntityCount(), inGroup = entities.GetGroupCount(group);
    // The order is lifted and deleted by the next step; then another is laid beside the drag.
    entities.Remove(order);
    player.paused = false;
    hand.Frames(1, 1);
    player.paused = true;
    entities.Add(DragSupport::MakePlaced(clearing, x + OrderSide + 1, y, 2, 2, 0), group);
    ASSERT_EQ(entities.GetEntityCount(), all) << "the counts stand";
    ASSERT_EQ(entities.GetGroupCount(group), inGroup);

    const int32 scans = cancel->GetMarkerScans();
    cancel->BuildOverlay(a, b, cells);
    EXPECT_EQ(cancel->GetMarkerScans(), scans + 1) << "looked for again";
    EXPECT_EQ(MarkedInOrder(cells, x, y), 0) << "the lifted order is not shown";
}

}  // namespace
