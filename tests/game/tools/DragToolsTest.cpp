// The dragged tools by hand on a new river town: a road dragged near the storehouse, a bridge
// dragged from bank to bank, the saved game after them, and previews and route picks that leave
// the saved game as it was.
#include <algorithm>
#include <functional>
#include <vector>

#include "game/PlayerDriver.h"
#include "game/session/SessionFixture.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/economy/NaturalResourceComponent.h"
#include "game/entity/StateMachineComponent.h"
#include "game/session/GlobalData.h"
#include "game/tools/BridgePlan.h"
#include "game/tools/BridgeTool.h"
#include "game/tools/BuildComponent.h"
#include "game/tools/DragPlacementTool.h"
#include "game/tools/DestroyComponent.h"
#include "game/tools/EditTool.h"
#include "game/tools/FencedTool.h"
#include "game/tools/PathTool.h"
#include "game/tools/PlacementTool.h"
#include "game/tools/RemovalTool.h"
#include "game/entity/presentation/PickingComponent.h"
#include "game/tools/RoadTool.h"
#include "game/tools/ToolsLimits.h"
#include "game/town/MapComponent.h"
#include "game/town/MultiObjectComponent.h"
#include "game/world/Map.h"
#include "game/world/MapTypes.h"
#include "ui/DialogInstance.h"
#include "ui/String.h"
#include "ui/TextElements.h"
#include "ui/UserInterface.h"
#include "object/ExternalFactory.h"

using namespace SessionTest;

namespace {

class DraggingByHand : public EngineFixture {
protected:
    const char* DataFolder() const override { return "../../data"; }

    static GameStart RiverStart(int32 seed) {
        GameStart start = NewGame(seed);
        auto* factory = Object::ExternalFactory::_singleton;
        start.terrainGenerator = factory->FindOrLoad(System::String("Game/Terrain/Meadows.rsc"));
        start.climateGenerator = factory->FindOrLoad(System::String("Game/Climate/Temperate.rsc"));
        start.mapGenerator = factory->FindOrLoad(System::String("Game/StartCondition/RiverTrade.rsc"));
        return start;
    }
    static ComponentDescription* Template(const char* path) {
        return Object::Cast<ComponentDescription>(Object::ExternalFactory::_singleton->FindOrLoad(System::String(path)));
    }
    static std::vector<ComponentEntity*> Living(GameLoop& game, const ComponentDescription* templ) {
        std::vector<ComponentEntity*> out;
        EntityManager& entities = *game.GetEntityManager();
        for (int32 i = 0; i < entities.GetEntityCount(); ++i)
            if (ComponentEntity* e = entities.GetEntity(i); !e->IsDead() && e->GetTemplate() == templ) out.push_back(e);
        return out;
    }
    static void StoreCell(GameLoop& game, int32& column, int32& row) {
        const std::vector<ComponentEntity*> stores = Living(game, Template("Template/Building/Storehouse.rsc"));
        ASSERT_FALSE(stores.empty());
        int32 w = 0, h = 0;
        stores[0]->GetComponent<MapComponent>()->GetRect(column, row, w, h);
    }

    // A straight road of some length near the storehouse that the tool allows, both ends on screen.
    static bool FindRoad(PlayerDriver& hand, RoadTool& tool, int32& c0, int32& r0, int32& c1, int32& r1) {
        GameLoop& game = hand.Game();
        Map& map = *game.GetMap();
        int32 sx = 0, sy = 0;
        StoreCell(game, sx, sy);
        hand.LookAtCell(sx, sy);
        for (int32 dy = 4; dy < 12; ++dy)
            for (int32 dx = -8; dx < 4; ++dx) {
                c0 = sx + dx, r0 = sy + dy, c1 = c0 + 6, r1 = r0 + 2;
                if (!map.IsInsideCell(c0, r0) || !map.IsInsideCell(c1, r1)) continue;
                DragEvaluation e;
                if (tool.Evaluate(map.CellIndex(c0, r0), map.CellIndex(c1, r1), e) != DragStatus::Allowed) continue;
                if (!hand.PointAtCell(c0, r0) || !hand.PointAtCell(c1, r1)) continue;
                return true;
            }
        return false;
    }

    // A crossing of the river the bridge allows, nearest the storehouse first.
    static bool FindCrossing(GameLoop& game, const CreateBridgeDescription& bridge, int32& a, int32& b, int32& span) {
        Map& map = *game.GetMap();
        int32 sx = 0, sy = 0;
        StoreCell(game, sx, sy);
        const int32 size = map.GetSize();
        int32 best = -1;
        for (int32 row = 1; row < size - 1; ++row)
            for (int32 column = 1; column + 4 < size; ++column) {
                const int32 start = map.CellIndex(column, row);
                for (int32 length = 4; length <= bridge.longestSpan + 2 && column + length < size; ++length) {
                    const int32 end = map.CellIndex(column + length, row);
                    const BridgePlan::SpanResult r = BridgePlan::SpanTest(map, bridge.GetMasks(), start, end);
                    if (!r.Ok()) continue;
                    const int32 distance = std::abs(column - sx) + std::abs(row - sy);
                    if (best < 0 || distance < best) {
                        best = distance;
                        a = start;
                        b = end;
                        span = r.span;
                    }
                    break;
                }
            }
        return best >= 0;
    }
};

TEST_F(DraggingByHand, ARoadAndABridgeAreLaidSavedAndLoadedAlike) {
    GameLoop& game = Start(RiverStart(7));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    PlayerDriver hand(m_backend, game);
    Player& player = hand.GetPlayer();
    Map& map = *game.GetMap();
    hand.Frames(2, 1);

    // A road: every cell of its route planned, one job each, and the bar's count is the route's.
    ASSERT_TRUE(hand.ClickButton("Toolbar_Transport"));
    ASSERT_TRUE(hand.ClickButton("Toolbar_BuildDirtRoad"));
    auto* roads = Object::Cast<RoadTool>(player.GetTool());
    ASSERT_NE(roads, nullptr);
    int32 c0 = 0, r0 = 0, c1 = 0, r1 = 0;
    ASSERT_TRUE(FindRoad(hand, *roads, c0, r0, c1, r1));
    DragEvaluation e;
    ASSERT_EQ(roads->Evaluate(map.CellIndex(c0, r0), map.CellIndex(c1, r1), e), DragStatus::Allowed);
    EXPECT_EQ(e.mode, DragMode::OneNumber);
    const int32 n = e.cost;
    EXPECT_EQ(e.sizeX, n);
    const int32 plannedBefore = map.GetPlannedRoadCount();
    const int32 thunks = player.GetSoundPlays(SoundPlacementThunk);
    ASSERT_TRUE(hand.Drag(c0, r0, c1, r1));
    EXPECT_EQ(map.GetPlannedRoadCount(), plannedBefore + n);
    EXPECT_EQ(player.GetSoundPlays(SoundPlacementThunk), thunks + 1);
    hand.RightClick();

    // A bridge from bank to bank: its pieces as the span lays them, its site standing for every cell.
    ASSERT_TRUE(hand.ClickButton("Toolbar_Transport"));
    ASSERT_TRUE(hand.ClickButton("Toolbar_BuildWoodenBridge"));
    auto* bridges = Object::Cast<BridgeTool>(player.GetTool());
    ASSERT_NE(bridges, nullptr);
    ASSERT_NE(bridges->bridge, nullptr);
    int32 a = -1, b = -1, span = 0;
    ASSERT_TRUE(FindCrossing(game, *bridges->bridge, a, b, span));
    const int32 size = map.GetSize();
    hand.LookAtCell((a % size + b % size) / 2, a / size);
    ASSERT_TRUE(hand.Drag(a % size, a / size, b % size, b / size));
    ComponentEntity* bridge = bridges->GetLastBridge();
    ASSERT_NE(bridge, nullptr);
    const auto* multi = bridge->GetComponent<MultiObjectComponent>();
    ASSERT_NE(multi, nullptr);
    const std::vector<int32> lengths = BridgePlan::LayPieces(span);
    ASSERT_EQ(multi->parts.size(), lengths.size());
    for (size_t i = 0; i < lengths.size(); ++i) {
        int32 x = 0, y = 0, w = 0, h = 0;
        multi->parts[i]->GetComponent<MapComponent>()->GetRect(x, y, w, h);
        EXPECT_EQ(w, lengths[i] == 0 ? 1 : lengths[i]) << "piece " << i;
        // A click on any piece selects the bridge.
        const auto* picker = multi->parts[i]->GetComponent<PickingComponent>();
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->GetUserData(), bridge);
    }
    EXPECT_EQ(multi->segmentCount, span);
    // The planned bridge holds its cells: no second bridge over them.
    for (ComponentEntity* part : multi->parts) {
        int32 x = 0, y = 0, w = 0, h = 0;
        part->GetComponent<MapComponent>()->GetRect(x, y, w, h);
        for (int32 i = 0; i < w * h; ++i) EXPECT_EQ(map.GetStructure(map.CellIndex(x + i % w, y + i / w)), bridge);
    }
    DragEvaluation second;
    EXPECT_EQ(bridges->Evaluate(a, b, second), DragStatus::NotAllowedHere);
    hand.Frames(2, 1);
    EXPECT_EQ(bridge->GetComponent<BuildComponent>()->multiplier, span);
    hand.RightClick();

    const Save::SavedState saved = Save(game);
    const uint64 savedHash = GameLoop::HashBody(game.WriteBody());
    hand.Frames(120, 10);
    const uint64 ranOn = GameLoop::HashBody(game.WriteBody());
    EndGame(game);

    GameLoop& loaded = Start(Saved(saved));
    ASSERT_TRUE(loaded.HasLoaded()) << loaded.GetLoadError().c_str();
    EXPECT_EQ(GameLoop::HashBody(loaded.WriteBody()), savedHash);
    PlayerDriver again(m_backend, loaded);
    again.Frames(120, 10);
    EXPECT_EQ(GameLoop::HashBody(loaded.WriteBody()), ranOn);
}

// Road previews, a cancelled road drag and route picks change nothing the saved game holds: the
// same town with the same frames and pointer moves, once with them and once without, saves alike.
TEST_F(DraggingByHand, PreviewsAndRoutePicksLeaveTheSaveAlone) {
    auto play = [&](bool withTools, int32& shown) -> uint64 {
        GameLoop& game = Start(RiverStart(11));
        EXPECT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
        PlayerDriver hand(m_backend, game);
        Player& player = hand.GetPlayer();
        hand.Frames(30, 1);
        EXPECT_TRUE(hand.ClickButton("Toolbar_Transport"));
        EXPECT_TRUE(hand.ClickButton("Toolbar_BuildDirtRoad"));
        auto* roads = Object::Cast<RoadTool>(player.GetTool());
        int32 c0 = 0, r0 = 0, c1 = 0, r1 = 0;
        if (!roads || !FindRoad(hand, *roads, c0, r0, c1, r1)) {
            ADD_FAILURE() << "no road";
            return 0;
        }
        hand.PointAtCell(c0, r0);
        hand.Frame();
        if (withTools) hand.MouseDown();
        hand.Frame();
        for (int32 step = 1; step <= 6; ++step) {
            hand.PointAtCell(c0 + step, r0 + step / 3);
            hand.Frame();
        }
        if (withTools) {
            hand.RightClick();   // the drag is called off while the button is held
            EXPECT_TRUE(player.GetTool()->IsA(RoadTool::GetStaticType())) << "a cancelled drag keeps the tool";
            hand.MouseUp();
        } else {
            hand.Frames(2);
        }
        hand.Frame();

        // The routes of the people of every home and workplace.
        EXPECT_TRUE(hand.ClickButton("Toolbar_ShowRoutes"));
        auto* routes = Object::Cast<PathTool>(player.GetTool());
        EntityManager& entities = *game.GetEntityManager();
        if (withTools && routes)
            for (int32 i = 0; i < entities.GetEntityCount(); ++i) {
                ComponentEntity* e = entities.GetEntity(i);
                if (e->IsDead() || !e->GetComponent<MapComponent>()) continue;
                routes->SelectEntity(e);
                shown += static_cast<int32>(routes->GetRoutes().size());
            }
        hand.RightClick();
        hand.Frames(30, 1);
        const uint64 hash = GameLoop::HashBody(game.WriteBody());
        EndGame(game);
        return hash;
    };
    int32 shown = 0;
    const uint64 with = play(true, shown);
    EXPECT_GT(shown, 0) << "the town's people have homes and work";
    const uint64 without = play(false, shown);
    EXPECT_EQ(with, without);
}

// An open rectangle of the size near the storehouse that the tool allows, on screen.
// An area the tool allows near the storehouse, both corners on screen, that also passes the
// test's own check when one is given.
bool FindArea(PlayerDriver& hand, DragTool& tool, int32 w, int32 h, int32& x, int32& y,
              const std::function<bool(int32, int32)>& also = nullptr) {
    GameLoop& game = hand.Game();
    Map& map = *game.GetMap();
    const std::vector<ComponentEntity*> stores = [&] {
        std::vector<ComponentEntity*> out;
        auto* store = Object::Cast<ComponentDescription>(
            Object::ExternalFactory::_singleton->FindOrLoad(System::String("Template/Building/Storehouse.rsc")));
        EntityManager& entities = *game.GetEntityManager();
        for (int32 i = 0; i < entities.GetEntityCount(); ++i)
            if (ComponentEntity* e = entities.GetEntity(i); !e->IsDead() && e->GetTemplate() == store) out.push_back(e);
        return out;
    }();
    if (stores.empty()) return false;
    int32 sx = 0, sy = 0, sw = 0, sh = 0;
    stores[0]->GetComponent<MapComponent>()->GetRect(sx, sy, sw, sh);
    for (int32 ring = 5; ring < 40; ++ring)
        for (int32 dy = -ring; dy <= ring; ++dy)
            for (int32 dx = -ring; dx <= ring; ++dx) {
                if (std::abs(dx) != ring && std::abs(dy) != ring) continue;
                x = sx + dx, y = sy + dy;
                if (!map.IsInsideCell(x, y) || !map.IsInsideCell(x + w - 1, y + h - 1)) continue;
                DragEvaluation e;
                if (tool.Evaluate(map.CellIndex(x, y), map.CellIndex(x + w - 1, y + h - 1), e) != DragStatus::Allowed)
                    continue;
                if (also && !also(x, y)) continue;
                hand.LookAtCell(x, y);
                if (hand.PointAtCell(x, y) && hand.PointAtCell(x + w - 1, y + h - 1)) return true;
            }
    return false;
}

// A crop field dragged by hand: too small, too large and built-on areas are refused; the field
// lies along its long side; press-release on one cell waits for a second click, and a right click
// calls the drag off.
TEST_F(DraggingByHand, FieldsBySizeAndPlaceAndEveryWayOfDragging) {
    GameLoop& game = Start(RiverStart(5));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    PlayerDriver hand(m_backend, game);
    Player& player = hand.GetPlayer();
    Map& map = *game.GetMap();
    hand.Frames(2, 1);
    ASSERT_TRUE(hand.ClickButton("Toolbar_Farming"));
    ASSERT_TRUE(hand.ClickButton("Toolbar_BuildCropField"));
    auto* fields = Object::Cast<DragPlacementTool>(player.GetTool());
    ASSERT_NE(fields, nullptr);
    ComponentDescription* field = Template("Template/Building/CropField.rsc");

    int32 x = 0, y = 0;
    ASSERT_TRUE(FindArea(hand, *fields, 6, 6, x, y));
    int32 sx = 0, sy = 0;
    StoreCell(game, sx, sy);
    const struct {
        int32 x0, y0, x1, y1;
        int32 status;
    } table[] = {
        {x, y, x, y, DragStatus::TooSmall},
        {x, y, x + 2, y + 5, DragStatus::TooSmall},
        {x, y, x + 16, y + 4, DragStatus::TooLarge},
        {sx - 1, sy - 1, sx + 3, sy + 3, DragStatus::NotAllowedHere},   // over the storehouse
        {x + 5, y + 5, x, y, DragStatus::Allowed},                       // dragged backwards
    };
    for (const auto& row : table) {
        DragEvaluation e;
        EXPECT_EQ(fields->Evaluate(map.CellIndex(row.x0, row.y0), map.CellIndex(row.x1, row.y1), e), row.status)
            << row.x0 << "," << row.y0 << " to " << row.x1 << "," << row.y1;
        EXPECT_EQ(e.sizeX, std::abs(row.x1 - row.x0) + 1);
        EXPECT_EQ(e.sizeY, std::abs(row.y1 - row.y0) + 1);
    }

    // The tutorial's hold: corners off the map hold the tool only; corners on it hold the place.
    {
        PlayerRestriction hold;
        hold.active = true;
        hold.allowedToolDescription = field;
        player.SetRestriction(hold);
        DragEvaluation e;
        EXPECT_EQ(fields->Evaluate(map.CellIndex(x, y), map.CellIndex(x + 4, y + 4), e), DragStatus::Allowed);
        hold.forcedCellA = map.CellIndex(x, y);
        hold.forcedCellB = map.CellIndex(x + 4, y + 4);
        player.SetRestriction(hold);
        EXPECT_EQ(fields->Evaluate(map.CellIndex(x + 4, y + 4), map.CellIndex(x, y), e), DragStatus::Allowed);
        EXPECT_EQ(fields->Evaluate(map.CellIndex(x, y), map.CellIndex(x + 5, y + 4), e), DragStatus::NotAllowedHere);
        EXPECT_FALSE(fields->Commit(map.CellIndex(x, y), map.CellIndex(x + 5, y + 4)));
        player.SetRestriction(PlayerRestriction{});
        EXPECT_EQ(player.GetTool(), fields);
    }

    auto lastField = [&] {
        std::vector<ComponentEntity*> all = Living(game, field);
        return all.empty() ? nullptr : all.back();
    };
    const size_t before = Living(game, field).size();
    const int32 thunks = player.GetSoundPlays(SoundPlacementThunk);
    const int32 errors = player.GetSoundPlays(SoundPlacementError);

    // Two clicks: press and release on one cell, then a click on the far corner.
    ASSERT_TRUE(hand.ClickCell(x, y));
    EXPECT_TRUE(fields->IsTwoClick());
    EXPECT_EQ(Living(game, field).size(), before);
    ASSERT_TRUE(hand.PointAtCell(x + 5, y + 3));
    hand.Frame();
    hand.Click();
    ASSERT_EQ(Living(game, field).size(), before + 1);
    int32 fx = 0, fy = 0, fw = 0, fh = 0, angle = -1;
    lastField()->GetComponent<MapComponent>()->GetRectAndRotation(fx, fy, fw, fh, angle);
    EXPECT_EQ(std::vector<int32>({fx, fy, fw, fh, angle}), std::vector<int32>({x, y, 6, 4, 0}));
    EXPECT_EQ(player.GetSoundPlays(SoundPlacementThunk), thunks + 1);

    // A right click during a drag calls it off and keeps the tool; a drag over the new field is
    // refused with the error sound.
    ASSERT_TRUE(hand.PointAtCell(x, y + 4));
    hand.Frame();
    hand.MouseDown();
    hand.Frame();
    ASSERT_TRUE(hand.PointAtCell(x + 3, y + 5));
    hand.Frame();
    EXPECT_TRUE(fields->IsDragging());
    // Back on the start cell, clear of the CreateBar that follows the drag.
    ASSERT_TRUE(hand.PointAtCell(x, y + 4));
    hand.Frame();
    hand.RightClick();
    EXPECT_FALSE(fields->IsDragging());
    EXPECT_EQ(player.GetTool(), fields);
    hand.MouseUp();
    hand.Frame();
    EXPECT_EQ(Living(game, field).size(), before + 1);
    ASSERT_TRUE(hand.Drag(x, y, x + 3, y + 3));
    EXPECT_EQ(Living(game, field).size(), before + 1);
    EXPECT_EQ(player.GetSoundPlays(SoundPlacementError), errors + 1);

    // A square field lies across.
    ASSERT_TRUE(FindArea(hand, *fields, 4, 4, x, y));
    ASSERT_TRUE(hand.Drag(x + 3, y, x, y + 3));
    ASSERT_EQ(Living(game, field).size(), before + 2);
    lastField()->GetComponent<MapComponent>()->GetRectAndRotation(fx, fy, fw, fh, angle);
    EXPECT_EQ(std::vector<int32>({fx, fy, fw, fh, angle}), std::vector<int32>({x, y, 4, 4, 90}));
}

// A dragged field's model lies over its own cells, not at the world's origin, and a click on the
// field with no tool in hand opens its window, which stays open.
TEST_F(DraggingByHand, ADraggedFieldStandsWhereItWasLaidAndOpensItsWindow) {
    GameLoop& game = Start(RiverStart(5));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    PlayerDriver hand(m_backend, game);
    Map& map = *game.GetMap();
    hand.Frames(2, 1);
    game.GetPlayer()->paused = true;
    ASSERT_TRUE(hand.ClickButton("Toolbar_Farming"));
    ASSERT_TRUE(hand.ClickButton("Toolbar_BuildCropField"));
    auto* fields = Object::Cast<DragPlacementTool>(hand.GetPlayer().GetTool());
    ASSERT_NE(fields, nullptr);
    int32 x = 0, y = 0;
    ASSERT_TRUE(FindArea(hand, *fields, 5, 5, x, y));
    ASSERT_TRUE(hand.Drag(x, y, x + 4, y + 4));
    hand.RightClick();
    ComponentEntity* field = map.GetStructure(map.CellIndex(x + 2, y + 2));
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->GetTemplate(), Template("Template/Building/CropField.rsc"));
    const Math::Vector3 at = field->GetComponent<ModelComponent>()->transform.GetTranslation();
    const Math::Vector3 middle = map.GetCellSurfacePoint(x + 2, y + 2);
    EXPECT_NEAR(at.x, middle.x, 1.0f);
    EXPECT_NEAR(at.y, middle.y, 1.0f);

    hand.RightClick();   // no tool in hand
    hand.LookAtCell(x + 2, y + 2);
    // A citizen standing on the field takes the click on its cell: the field is clicked where
    // nobody stands.
    UI::Element* crop = nullptr;
    for (int32 i = 0; i < 25 && !(crop && crop->IsVisible()); ++i) {
        ASSERT_TRUE(hand.ClickCell(x + (i + 12) % 25 % 5, y + (i + 12) % 25 / 5));
        hand.Frames(3);
        crop = game.GetUserInterface()->FindOpenElement("selectResource");
    }
    EXPECT_TRUE(crop && crop->IsVisible()) << "the field's window opened and stayed";
}

// Roads end on ground they may cross; holding "PathMethod" keeps the route to four-way steps.
TEST_F(DraggingByHand, RoadEndsAndStepping) {
    GameLoop& game = Start(RiverStart(7));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    PlayerDriver hand(m_backend, game);
    Player& player = hand.GetPlayer();
    Map& map = *game.GetMap();
    hand.Frames(2, 1);
    ASSERT_TRUE(hand.ClickButton("Toolbar_Transport"));
    ASSERT_TRUE(hand.ClickButton("Toolbar_BuildDirtRoad"));
    auto* roads = Object::Cast<RoadTool>(player.GetTool());
    ASSERT_NE(roads, nullptr);
    int32 c0 = 0, r0 = 0, c1 = 0, r1 = 0;
    ASSERT_TRUE(FindRoad(hand, *roads, c0, r0, c1, r1));
    const int32 a = map.CellIndex(c0, r0), b = map.CellIndex(c1, r1);
    DragEvaluation e;
    hand.Frame();
    EXPECT_TRUE(roads->diagonal);
    ASSERT_EQ(roads->Evaluate(a, b, e), DragStatus::Allowed);
    const int32 diagonal = e.cost;
    hand.SetInput("PathMethod", true);
    hand.Frame();
    EXPECT_FALSE(roads->diagonal);
    ASSERT_EQ(roads->Evaluate(a, b, e), DragStatus::Allowed);
    EXPECT_GT(e.cost, diagonal);
    for (size_t i = 1; i < roads->FindRoute(a, b).size(); ++i) {
        const int32 p = roads->FindRoute(a, b)[i - 1], q = roads->FindRoute(a, b)[i];
        EXPECT_EQ(std::abs(p % map.GetSize() - q % map.GetSize()) + std::abs(p / map.GetSize() - q / map.GetSize()), 1);
    }
    hand.SetInput("PathMethod", false);
    hand.Frame();

    // An end on water, on a building, or off the map is refused; so is the commit.
    int32 sx = 0, sy = 0;
    StoreCell(game, sx, sy);
    int32 water = -1;
    for (int32 cell = 0; cell < map.GetCellCount() && water < 0; ++cell)
        if (map.GetCellType(cell) == CellType::Deep) water = cell;
    ASSERT_GE(water, 0);
    for (int32 end : {water, map.CellIndex(sx, sy), -1}) {
        EXPECT_EQ(roads->Evaluate(a, end, e), DragStatus::NotAllowedHere) << end;
        EXPECT_EQ(roads->Evaluate(end, a, e), DragStatus::NotAllowedHere) << end;
        const int32 planned = map.GetPlannedRoadCount();
        EXPECT_FALSE(roads->Commit(a, end));
        EXPECT_EQ(map.GetPlannedRoadCount(), planned);
    }
}

// A 4 x 3 fence by hand: ten border cells, its gate and pieces parts of one enclosure that a
// click on any of them selects.
TEST_F(DraggingByHand, AFenceStandsForItsBorderCells) {
    GameLoop& game = Start(RiverStart(5));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    PlayerDriver hand(m_backend, game);
    Player& player = hand.GetPlayer();
    Map& map = *game.GetMap();
    hand.Frames(2, 1);
    ASSERT_TRUE(hand.ClickButton("Toolbar_Farming"));
    ASSERT_TRUE(hand.ClickButton("Toolbar_BuildFence"));
    auto* fences = Object::Cast<FencedTool>(player.GetTool());
    ASSERT_NE(fences, nullptr);
    int32 x = 0, y = 0;
    ASSERT_TRUE(FindArea(hand, *fences, 4, 3, x, y));
    DragEvaluation e;
    ASSERT_EQ(fences->Evaluate(map.CellIndex(x, y), map.CellIndex(x + 3, y + 2), e), DragStatus::Allowed);
    EXPECT_EQ(e.cost, 10);
    DragEvaluation small;
    EXPECT_EQ(fences->Evaluate(map.CellIndex(x, y), map.CellIndex(x + 1, y + 2), small), DragStatus::TooSmall);
    ComponentDescription* fence = Template("Template/Building/Fence.rsc");
    const size_t before = Living(game, fence).size();
    ASSERT_TRUE(hand.Drag(x, y, x + 3, y + 2));
    const std::vector<ComponentEntity*> all = Living(game, fence);
    ASSERT_EQ(all.size(), before + 1);
    ComponentEntity* enclosure = all.back();
    const auto* multi = enclosure->GetComponent<MultiObjectComponent>();
    EXPECT_EQ(multi->segmentCount, 10);
    int32 cells = 0;
    for (ComponentEntity* part : multi->parts) {
        int32 px = 0, py = 0, pw = 0, ph = 0;
        part->GetComponent<MapComponent>()->GetRect(px, py, pw, ph);
        cells += pw * ph;
        const auto* picker = part->GetComponent<PickingComponent>();
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->GetUserData(), enclosure);
    }
    EXPECT_EQ(cells, 10) << "every border cell once";
    hand.Frames(2, 1);
    EXPECT_EQ(enclosure->GetComponent<BuildComponent>()->multiplier, 10);
}

// While a fence is dragged, the gate's ghost stands where its gate would: on the side the rotation
// picks, moving with a turn, gone while the area is too small, after the commit and on a cancel.
TEST_F(DraggingByHand, TheGateGhostStandsWhereTheGateWill) {
    GameLoop& game = Start(RiverStart(5));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    PlayerDriver hand(m_backend, game);
    Map& map = *game.GetMap();
    hand.Frames(2, 1);
    ASSERT_TRUE(hand.ClickButton("Toolbar_Farming"));
    ASSERT_TRUE(hand.ClickButton("Toolbar_BuildFence"));
    auto* fences = Object::Cast<FencedTool>(hand.GetPlayer().GetTool());
    ASSERT_NE(fences, nullptr);
    int32 x = 0, y = 0;
    ASSERT_TRUE(FindArea(hand, *fences, 5, 4, x, y));
    const int32 start = map.CellIndex(x, y), end = map.CellIndex(x + 4, y + 3);
    auto ghostAt = [&]() { return fences->GetGhost()->GetTransform().GetTranslation(); };
    auto gateAt = [&]() { return fences->GetGatePosition(fences->GetGate(start, end).rect); };
    auto near = [](const Math::Vector3& a, const Math::Vector3& b) { return (a - b).Length() < 1e-3f; };

    ASSERT_TRUE(hand.PointAtCell(x, y));
    hand.Frame();
    EXPECT_FALSE(fences->IsGhostShown()) << "no drag, no gate";
    hand.MouseDown();
    hand.Frame();
    EXPECT_FALSE(fences->IsGhostShown()) << "one cell is below the least fence";
    ASSERT_TRUE(hand.PointAtCell(x + 4, y + 3));
    hand.Frame();
    ASSERT_TRUE(fences->IsGhostShown());
    const Math::Vector3 first = ghostAt();
    EXPECT_TRUE(near(first, gateAt()));
    hand.Press("StructureRight");
    ASSERT_TRUE(fences->IsGhostShown());
    EXPECT_FALSE(near(ghostAt(), first)) << "a turn moves the gate to the next side";
    EXPECT_TRUE(near(ghostAt(), gateAt()));
    const Math::Vector3 shown = ghostAt();
    hand.MouseUp();
    hand.Frame();
    EXPECT_FALSE(fences->IsGhostShown());
    const std::vector<ComponentEntity*> all = Living(game, Template("Template/Building/Fence.rsc"));
    ASSERT_FALSE(all.empty());
    const auto* multi = all.back()->GetComponent<MultiObjectComponent>();
    ASSERT_FALSE(multi->parts.empty());
    const auto* gateModel = multi->parts.front()->GetComponent<ModelComponent>();
    ASSERT_NE(gateModel, nullptr);
    EXPECT_TRUE(near(gateModel->transform.GetTranslation(), shown)) << "the gate stands where its ghost stood";

    // A cancelled drag takes the ghost away with it; the tool stays.
    ASSERT_TRUE(FindArea(hand, *fences, 5, 4, x, y));
    ASSERT_TRUE(hand.PointAtCell(x, y));
    hand.Frame();
    hand.MouseDown();
    hand.Frame();
    ASSERT_TRUE(hand.PointAtCell(x + 4, y + 3));
    hand.Frame();
    ASSERT_TRUE(fences->IsGhostShown());
    hand.RightClick();
    EXPECT_FALSE(fences->IsGhostShown());
    EXPECT_EQ(hand.GetPlayer().GetTool(), fences);
    hand.MouseUp();
    hand.Frame();
}

// A planned fence holds the cells of its ring, not the ground inside: a cottage across the ring is
// refused until the demolish order takes the fence away, in the game where it was laid and in
// the same game saved and loaded.
TEST_F(DraggingByHand, APlannedFenceHoldsItsRingUntilItIsTakenAway) {
    GameLoop& game = Start(RiverStart(5));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    PlayerDriver hand(m_backend, game);
    Map& map = *game.GetMap();
    hand.Frames(2, 1);
    ASSERT_TRUE(hand.ClickButton("Toolbar_Farming"));
    ASSERT_TRUE(hand.ClickButton("Toolbar_BuildFence"));
    auto* fences = Object::Cast<FencedTool>(hand.GetPlayer().GetTool());
    ASSERT_NE(fences, nullptr);
    // A 5 x 5 ring whose lowest side and the cells above it would take a cottage.
    const int32 side = 5;
    int32 x = 0, y = 0;
    ASSERT_TRUE(FindArea(hand, *fences, side, side, x, y, [&map](int32 ax, int32 ay) {
        for (int32 r = ay; r < ay + 3; ++r)
            for (int32 c = ax + 1; c < ax + 4; ++c) {
                const uint8 type = map.GetCellType(map.CellIndex(c, r));
                if (type != CellType::Open && type != CellType::Slow) return false;
            }
        return true;
    }));
    ComponentDescription* fence = Template("Template/Building/Fence.rsc");
    ComponentDescription* cottage = Template("Template/Building/Cottage.rsc");
    ASSERT_TRUE(hand.Drag(x, y, x + side - 1, y + side - 1));
    ASSERT_EQ(Living(game, fence).size(), 1u);
    ComponentEntity* enclosure = Living(game, fence).front();
    hand.RightClick();
    hand.RightClick();
    auto holdsRing = [&](GameLoop& g, const ComponentEntity* held) {
        Map& m = *g.GetMap();
        for (int32 r = y; r < y + side; ++r)
            for (int32 c = x; c < x + side; ++c) {
                const bool ring = r == y || c == x || r == y + side - 1 || c == x + side - 1;
                EXPECT_EQ(m.GetStructure(m.CellIndex(c, r)), ring ? held : nullptr) << c << "," << r;
            }
    };
    holdsRing(game, enclosure);

    // The cottage over the ring's lowest side: refused with the error sound, nothing placed.
    auto cottageOverRing = [&](PlayerDriver& h, bool allowed) {
        GameLoop& g = h.Game();
        Player& player = h.GetPlayer();
        SCOPED_TRACE(allowed ? "allowed" : "refused");
        ASSERT_TRUE(h.ClickButton("Toolbar_Homes"));
        ASSERT_TRUE(h.ClickButton("Toolbar_BuildCottage"));
        auto* placing = Object::Cast<PlacementTool>(player.GetTool());
        ASSERT_NE(placing, nullptr);
        h.LookAtCell(x + 2, y + 1);
        ASSERT_TRUE(h.PointAtCell(x + 2, y + 1));
        h.Frame();
        PlacedFootprint f;
        ASSERT_TRUE(placing->GetFootprint(f));
        ASSERT_EQ(f.x0, x + 1);
        ASSERT_EQ(f.y0, y);
        EXPECT_EQ(placing->CanPlace(f), allowed);
        const size_t before = Living(g, cottage).size();
        const int32 errors = player.GetSoundPlays(SoundPlacementError);
        h.Click();
        EXPECT_EQ(Living(g, cottage).size(), before + (allowed ? 1 : 0));
        EXPECT_EQ(player.GetSoundPlays(SoundPlacementError), errors + (allowed ? 0 : 1));
        h.RightClick();
    };
    cottageOverRing(hand, false);
    // Nor a second fence over the first.
    ASSERT_TRUE(hand.ClickButton("Toolbar_Farming"));
    ASSERT_TRUE(hand.ClickButton("Toolbar_BuildFence"));
    DragEvaluation e;
    auto* second = Object::Cast<FencedTool>(hand.GetPlayer().GetTool());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Evaluate(map.CellIndex(x, y), map.CellIndex(x + side - 1, y + side - 1), e),
              DragStatus::NotAllowedHere);
    hand.RightClick();
    const Save::SavedState saved = Save(game);

    // The demolish order dragged over two cells of the ring finds the fence; its cells go free.
    auto demolish = [&](PlayerDriver& h) {
        GameLoop& g = h.Game();
        ASSERT_TRUE(h.ClickButton("Toolbar_Removal"));
        ASSERT_TRUE(h.ClickButton("Toolbar_OrderDemolish"));
        h.LookAtCell(x, y + 2);
        ASSERT_TRUE(h.Drag(x, y + 1, x, y + 2));
        h.RightClick();
        h.Frames(30, 1);
        EXPECT_TRUE(Living(g, fence).empty()) << "a fence nobody began goes at once";
        holdsRing(g, nullptr);
    };
    demolish(hand);
    cottageOverRing(hand, true);
    EndGame(game);

    GameLoop& loaded = Start(Saved(saved));
    ASSERT_TRUE(loaded.HasLoaded()) << loaded.GetLoadError().c_str();
    PlayerDriver again(m_backend, loaded);
    again.Frames(2, 1);
    ASSERT_EQ(Living(loaded, fence).size(), 1u);
    holdsRing(loaded, Living(loaded, fence).front());
    cottageOverRing(again, false);
    demolish(again);
    cottageOverRing(again, true);
}

// A finished fence stands on its pieces' cells and still answers for them: the demolish order
// dragged over its ring orders the fence down, not a piece of it.
TEST_F(DraggingByHand, AFinishedFenceIsOrderedDownFromItsRing) {
    GameLoop& game = Start(RiverStart(5));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    PlayerDriver hand(m_backend, game);
    Map& map = *game.GetMap();
    hand.Frames(2, 1);
    game.SetFlags(game.GetFlags() | ToolsLimits::FlagZeroCost);   // built the moment it is laid
    ASSERT_TRUE(hand.ClickButton("Toolbar_Farming"));
    ASSERT_TRUE(hand.ClickButton("Toolbar_BuildFence"));
    auto* fences = Object::Cast<FencedTool>(hand.GetPlayer().GetTool());
    ASSERT_NE(fences, nullptr);
    int32 x = 0, y = 0;
    ASSERT_TRUE(FindArea(hand, *fences, 4, 4, x, y));
    ASSERT_TRUE(hand.Drag(x, y, x + 3, y + 3));
    hand.RightClick();
    hand.Frames(10, 1);
    const std::vector<ComponentEntity*> all = Living(game, Template("Template/Building/Fence.rsc"));
    ASSERT_EQ(all.size(), 1u);
    ComponentEntity* fence = all.front();
    ASSERT_TRUE(fence->GetComponent<BuildComponent>()->IsComplete());
    const int32 side = map.CellIndex(x, y + 1);
    ASSERT_NE(map.GetGroundEntity(side), nullptr) << "a piece stands on the ring";
    EXPECT_NE(map.GetGroundEntity(side), fence);
    EXPECT_EQ(map.GetStructure(side), fence);
    auto* destroy = fence->GetComponent<DestroyComponent>();
    ASSERT_FALSE(destroy->IsBeingRemoved());
    ASSERT_TRUE(hand.ClickButton("Toolbar_Removal"));
    ASSERT_TRUE(hand.ClickButton("Toolbar_OrderDemolish"));
    hand.LookAtCell(x, y + 1);
    ASSERT_TRUE(hand.Drag(x, y + 1, x, y + 2));
    EXPECT_TRUE(destroy->IsBeingRemoved());
}

// The CreateBar follows a drag and often sits under the pointer; a right click there still ends
// the drag, and the next one puts the tool away.
TEST_F(DraggingByHand, ARightClickOnTheCreateBarCancelsTheDrag) {
    GameLoop& game = Start(RiverStart(7));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    PlayerDriver hand(m_backend, game);
    Player& player = hand.GetPlayer();
    Map& map = *game.GetMap();
    UI::UserInterface& ui = *game.GetUserInterface();
    hand.Frames(2, 1);
    ASSERT_TRUE(hand.ClickButton("Toolbar_Transport"));
    ASSERT_TRUE(hand.ClickButton("Toolbar_BuildDirtRoad"));
    auto* roads = Object::Cast<RoadTool>(player.GetTool());
    ASSERT_NE(roads, nullptr);
    int32 c0 = 0, r0 = 0, c1 = 0, r1 = 0;
    ASSERT_TRUE(FindRoad(hand, *roads, c0, r0, c1, r1));
    // A click without moving: the drag waits for its second click. The bar keeps clear of the
    // pointer, but may pass under it as it glides: put it there for the click.
    ASSERT_TRUE(hand.ClickCell(c0, r0));
    hand.Frames(4);
    ASSERT_TRUE(roads->IsTwoClick());
    UI::DialogInstance* bar = player.GetCreateBar();
    ASSERT_NE(bar, nullptr);
    Math::Vector2 pointer;
    ASSERT_TRUE(hand.CellToScreen(c0, r0, pointer));
    int32 w = 0, h = 0;
    bar->GetRoot()->GetPaddedSize(w, h);
    bar->SetUpperLeft(ui.ToUnits(int32(pointer.x)) - w / 2, ui.ToUnits(int32(pointer.y)) - h / 2, true);
    ui.UpdateLayout();
    ASSERT_TRUE(bar->GetRoot()->Covers(ui.ToUnits(int32(pointer.x)), ui.ToUnits(int32(pointer.y))))
        << "the bar sits under the pointer";
    const int32 planned = map.GetPlannedRoadCount();
    hand.RightClick();
    EXPECT_EQ(player.GetTool(), roads) << "the first right click ends only the drag";
    EXPECT_FALSE(roads->IsDragging());
    EXPECT_EQ(player.GetCreateBar(), nullptr);
    hand.RightClick();
    EXPECT_NE(Object::Cast<EditTool>(player.GetTool()), nullptr);
    EXPECT_EQ(map.GetPlannedRoadCount(), planned);
}

TEST_F(DraggingByHand, ABuildingChosenDuringADragGetsABarOfItsOwn) {
    GameLoop& game = Start(RiverStart(7));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    PlayerDriver hand(m_backend, game);
    Player& player = hand.GetPlayer();
    hand.Frames(2, 1);
    ASSERT_TRUE(hand.ClickButton("Toolbar_Farming"));
    ASSERT_TRUE(hand.ClickButton("Toolbar_BuildCropField"));
    ASSERT_NE(Object::Cast<DragPlacementTool>(player.GetTool()), nullptr);
    int32 sx = 0, sy = 0;
    StoreCell(game, sx, sy);
    hand.LookAtCell(sx, sy + 8);
    // A click without moving: the field's bar stands open, waiting for the second click.
    ASSERT_TRUE(hand.ClickCell(sx, sy + 8));
    hand.Frames(2);
    ASSERT_NE(player.GetCreateBar(), nullptr);
    const int32 missing = UI::String::CountMissingKeys();
    ASSERT_TRUE(hand.ClickButton("Toolbar_Homes"));
    ASSERT_TRUE(hand.ClickButton("Toolbar_BuildCottage"));
    ASSERT_NE(Object::Cast<PlacementTool>(player.GetTool()), nullptr);
    ASSERT_TRUE(hand.PointAtCell(sx + 6, sy + 8));
    hand.Frames(3);
    UI::DialogInstance* bar = player.GetCreateBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetUserObject(), Template("Template/Building/Cottage.rsc"));
    EXPECT_EQ(UI::String::CountMissingKeys(), missing) << "the cottage's status looked up in the field's table";
}

// Demolish, cancel and harvest orders dragged by hand.
TEST_F(DraggingByHand, RemovalOrders) {
    GameLoop& game = Start(RiverStart(7));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    PlayerDriver hand(m_backend, game);
    Player& player = hand.GetPlayer();
    Map& map = *game.GetMap();
    hand.Frames(2, 1);
    // A market's site to take down (the town's own homes and stores have no demolition yet), on
    // open ground the fence tool finds free, with three oaks beside it.
    ASSERT_TRUE(hand.ClickButton("Toolbar_Farming"));
    ASSERT_TRUE(hand.ClickButton("Toolbar_BuildFence"));
    auto* fences = Object::Cast<FencedTool>(player.GetTool());
    ASSERT_NE(fences, nullptr);
    int32 x = 0, y = 0;
    const int32 w = 4, h = 4;
    // A fence takes its ring only: the cells inside must be bare too, or a tree of the land counts
    // among the oaks.
    const auto bare = [&](int32 ax, int32 ay) {
        for (int32 r = ay; r < ay + h; ++r)
            for (int32 c = ax; c < ax + w + 6; ++c)
                if (map.GetGroundEntity(map.CellIndex(c, r)) || map.GetStructure(map.CellIndex(c, r))) return false;
        return true;
    };
    ASSERT_TRUE(FindArea(hand, *fences, w + 6, h, x, y, bare));
    hand.RightClick();
    auto place = [&](const char* path, int32 column, int32 row, int32 cw, int32 ch) {
        ComponentDescription* templ = Template(path);
        auto* e = new ComponentEntity(templ);
        e->GetComponent<MapComponent>()->SetRect(column, row, cw, ch, 0);
        game.GetEntityManager()->Add(e, templ->GetUpdateGroup());
        return e;
    };
    ComponentEntity* cottage = place("Template/Building/Market.rsc", x, y, w, h);
    for (int32 i = 0; i < 3; ++i) place("Template/Nature/Oak.rsc", x + w + 2 + i, y + 1, 1, 1);
    hand.Frames(2, 1);
    auto* destroy = cottage->GetComponent<DestroyComponent>();
    ASSERT_NE(destroy, nullptr);
    hand.LookAtCell(x, y);

    // Every cell of the market is under the drag; it is ordered down once.
    ASSERT_TRUE(hand.ClickButton("Toolbar_Removal"));
    ASSERT_TRUE(hand.ClickButton("Toolbar_OrderDemolish"));
    ASSERT_NE(Object::Cast<RemovalTool>(player.GetTool()), nullptr);
    const ComponentDescription* market = cottage->GetTemplate();
    const size_t markets = Living(game, market).size();
    const int32 thunks = player.GetSoundPlays(SoundPlacementThunk);
    ASSERT_TRUE(destroy && !destroy->IsBeingRemoved());
    ASSERT_TRUE(hand.Drag(x - 1, y - 1, x + w, y + h));
    EXPECT_EQ(player.GetSoundPlays(SoundPlacementThunk), thunks + 1);
    // A site with no work done goes at once (the manager deletes it: only look it up).
    hand.Frames(30, 1);
    EXPECT_EQ(Living(game, market).size(), markets - 1);

    // The harvest order marks each tree or rock whose cell takes a mark, and nothing else; the
    // cancel order lifts the marks.
    ASSERT_TRUE(hand.ClickButton("Toolbar_OrderHarvest"));
    auto* harvest = Object::Cast<RemovalTool>(player.GetTool());
    ASSERT_NE(harvest, nullptr);
    ComponentDescription* mark = Template("Template/Order/Clearing.rsc");
    const int32 bestX = x + w + 1, bestY = y;
    int32 most = 0;
    for (int32 r = bestY; r <= bestY + 2; ++r)
        for (int32 c = bestX; c <= bestX + 4; ++c)
            most += harvest->IsMarkTarget(map, RemovalTool::EntityAt(map, map.CellIndex(c, r)), c, r);
    EXPECT_EQ(most, 3) << "the three oaks";
    hand.LookAtCell(bestX + 2, bestY + 2);
    const size_t marks = Living(game, mark).size();
    ASSERT_TRUE(hand.Drag(bestX, bestY, bestX + 4, bestY + 2));
    EXPECT_EQ(Living(game, mark).size(), marks + size_t(most));
    ASSERT_TRUE(hand.ClickButton("Toolbar_OrderCancel"));
    ASSERT_TRUE(hand.Drag(bestX, bestY, bestX + 4, bestY + 2));
    hand.Frame();
    EXPECT_EQ(Living(game, mark).size(), marks);
}

}  // namespace

// A refusal names its cause in the CreateBar: the cell at fault and what stands there or what the
// ground is; a refused bridge shows the length of the line dragged, not a span it failed to make.
TEST_F(DraggingByHand, ARefusalNamesItsCellAndWhatStandsThere) {
    GameLoop& game = Start(RiverStart(7));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    PlayerDriver hand(m_backend, game);
    Player& player = hand.GetPlayer();
    Map& map = *game.GetMap();
    const int32 size = map.GetSize();
    hand.Frames(2, 1);
    auto cellText = [&](int32 cell) { return std::to_string(cell % size) + "," + std::to_string(cell / size); };
    auto barText = [&](const char* name) -> std::string {
        UI::DialogInstance* bar = player.GetCreateBar();
        auto* text = bar ? bar->FindElement<UI::TextElement>(name) : nullptr;
        if (!text || text->IsHidden()) return std::string();
        return text->GetText().c_str();
    };

    ASSERT_TRUE(hand.ClickButton("Toolbar_Transport"));
    ASSERT_TRUE(hand.ClickButton("Toolbar_BuildWoodenBridge"));
    auto* bridges = Object::Cast<BridgeTool>(player.GetTool());
    ASSERT_NE(bridges, nullptr);
    int32 a = -1, b = -1, span = 0;
    ASSERT_TRUE(FindCrossing(game, *bridges->bridge, a, b, span));
    const BridgePlan::SpanResult crossing = BridgePlan::SpanTest(map, bridges->bridge->GetMasks(), a, b);
    ASSERT_TRUE(crossing.Ok());
    const int32 farBank = crossing.startCell + crossing.span;   // the first cell past the water
    hand.LookAtCell((a % size + b % size) / 2, a / size);
    struct Case {
        const char* what;
        std::vector<std::pair<int32, uint8>> ground;   // cells given another type for the case
        int32 from, to;
        std::vector<std::string> said;
    };
    std::vector<std::pair<int32, uint8>> shallow;
    for (int32 k = 0; k < crossing.span; ++k) shallow.push_back({crossing.startCell + k, CellType::Shallow});
    const Case bridgeCases[] = {
        {"steep bank", {{a, CellType::Steep}}, a, b, {"The end at cell " + cellText(a) + " is not open bank: steep ground"}},
        {"starts in the water", {}, crossing.startCell, b, {"begins in the water at cell " + cellText(crossing.startCell)}},
        // Dragged from either bank into the river: the line ends in the water, where the drag ended.
        {"from the near bank into the water", {}, a, crossing.startCell + 1,
         {"ends in the water at cell " + cellText(crossing.startCell + 1)}},
        {"from the far bank into the water", {}, b, farBank - 2, {"ends in the water at cell " + cellText(farBank - 2)}},
        {"shallow all across", shallow, a, b, {"shallow all the way across"}},
        {"a road on the far bank", {{farBank, CellType::Road0}}, a, b,
         {"The end at cell " + cellText(farBank) + " is not open bank: a road"}},
    };
    for (const Case& c : bridgeCases) {
        SCOPED_TRACE(c.what);
        std::vector<std::pair<int32, uint8>> kept;
        for (const auto& [cell, type] : c.ground) {
            kept.push_back({cell, map.GetCellType(cell)});
            map.SetCellType(cell, type);
        }
        ASSERT_TRUE(hand.ClickCell(c.from % size, c.from / size));
        ASSERT_TRUE(hand.PointAtCell(c.to % size, c.to / size));
        hand.Frames(3);
        const std::string why = barText("textWhy");
        for (const std::string& s : c.said) EXPECT_NE(why.find(s), std::string::npos) << "the bar says \"" << why << "\"";
        EXPECT_EQ(barText("textSize"), "Length " + std::to_string(std::abs(c.to % size - c.from % size) + 1))
            << "the line's own length";
        hand.RightClick();
        for (const auto& [cell, type] : kept) map.SetCellType(cell, type);
    }
    // The crossing as it stands is refused by nothing: no cause shows.
    ASSERT_TRUE(hand.ClickCell(a % size, a / size));
    ASSERT_TRUE(hand.PointAtCell(b % size, b / size));
    hand.Frames(3);
    EXPECT_EQ(barText("textWhy"), "");
    EXPECT_EQ(barText("textSize"), "Length " + std::to_string(span));
    hand.RightClick();
    hand.RightClick();

    // A road from the storehouse, into the river, and to a cell walled in by steep ground: each
    // refusal names the cell and what it is, the one nearest where the drag began.
    int32 sx = 0, sy = 0;
    StoreCell(game, sx, sy);
    const int32 store = map.CellIndex(sx, sy);
    ASSERT_TRUE(hand.ClickButton("Toolbar_Transport"));
    ASSERT_TRUE(hand.ClickButton("Toolbar_BuildDirtRoad"));
    auto* roads = Object::Cast<RoadTool>(player.GetTool());
    ASSERT_NE(roads, nullptr);
    int32 c0 = 0, r0 = 0, c1 = 0, r1 = 0;
    ASSERT_TRUE(FindRoad(hand, *roads, c0, r0, c1, r1));
    const int32 walled = map.CellIndex(c1, r1);
    std::vector<std::pair<int32, uint8>> wall;
    std::vector<std::string> wallTexts;
    for (int32 dy = -1; dy <= 1; ++dy)
        for (int32 dx = -1; dx <= 1; ++dx)
            if (dx != 0 || dy != 0) {
                wall.push_back({map.CellIndex(c1 + dx, r1 + dy), CellType::Steep});
                wallTexts.push_back("The ground at cell " + cellText(wall.back().first) + " will not take it: steep ground");
            }
    const std::string waterKind = map.GetCellType(crossing.startCell + 1) == CellType::Deep ? "deep water" : "shallow water";
    const Case roadCases[] = {
        {"from the storehouse", {}, store, store - 3, {"In the way at cell " + cellText(store) + ": the storehouse"}},
        {"into the river", {{a, CellType::Open}}, a, crossing.startCell + 1,
         {"The ground at cell " + cellText(crossing.startCell + 1) + " will not take it: " + waterKind}},
        {"to a walled-in cell", wall, map.CellIndex(c0, r0), walled, {}},
    };
    for (const Case& c : roadCases) {
        SCOPED_TRACE(c.what);
        std::vector<std::pair<int32, uint8>> kept;
        for (const auto& [cell, type] : c.ground) {
            kept.push_back({cell, map.GetCellType(cell)});
            map.SetCellType(cell, type);
        }
        hand.LookAtCell((c.from % size + c.to % size) / 2, (c.from / size + c.to / size) / 2);
        ASSERT_TRUE(hand.ClickCell(c.from % size, c.from / size));
        ASSERT_TRUE(hand.PointAtCell(c.to % size, c.to / size));
        hand.Frames(3);
        EXPECT_NE(barText("textStatus").find("No dirt road can run"), std::string::npos) << barText("textStatus");
        const std::string why = barText("textWhy");
        for (const std::string& s : c.said) EXPECT_NE(why.find(s), std::string::npos) << "the bar says \"" << why << "\"";
        if (c.said.empty()) {
            EXPECT_NE(std::find(wallTexts.begin(), wallTexts.end(), why), wallTexts.end())
                << "a cell of the wall, named: the bar says \"" << why << "\"";
        }
        hand.RightClick();
        for (const auto& [cell, type] : kept) map.SetCellType(cell, type);
    }
    hand.RightClick();

    // A clearing over the river and over the storehouse; a cottage on the storehouse and in the river.
    ASSERT_TRUE(hand.ClickButton("Toolbar_Removal"));
    ASSERT_TRUE(hand.ClickButton("Toolbar_OrderClearing"));
    ASSERT_NE(Object::Cast<DragPlacementTool>(player.GetTool()), nullptr);
    const std::string water = map.GetCellType(crossing.startCell) == CellType::Deep ? "deep water" : "shallow water";
    const Case clearings[] = {
        {"clearing over water", {}, a, crossing.startCell,
         {"The ground at cell " + cellText(crossing.startCell) + " will not take it: " + water}},
        {"clearing over the storehouse", {}, store, store + 1, {"In the way at cell " + cellText(store) + ": the storehouse"}},
    };
    for (const Case& c : clearings) {
        SCOPED_TRACE(c.what);
        hand.LookAtCell(c.from % size, c.from / size);
        ASSERT_TRUE(hand.ClickCell(c.from % size, c.from / size));
        ASSERT_TRUE(hand.PointAtCell(c.to % size, c.to / size));
        hand.Frames(3);
        const std::string why = barText("textWhy");
        for (const std::string& s : c.said) EXPECT_NE(why.find(s), std::string::npos) << "the bar says \"" << why << "\"";
        hand.RightClick();
    }
    hand.RightClick();
    ASSERT_TRUE(hand.ClickButton("Toolbar_Homes"));
    ASSERT_TRUE(hand.ClickButton("Toolbar_BuildCottage"));
    ASSERT_NE(Object::Cast<PlacementTool>(player.GetTool()), nullptr);
    const int32 mid = crossing.startCell + crossing.span / 2;
    const struct {
        const char* what;
        int32 at;
        std::string said;
    } placings[] = {
        {"cottage on the storehouse", store + size + 1, "In the way at cell"},
        {"cottage on the storehouse", store + size + 1, ": the storehouse"},
        {"cottage in the river", mid, "will not take it: "},
    };
    for (const auto& c : placings) {
        SCOPED_TRACE(c.what);
        hand.LookAtCell(c.at % size, c.at / size);
        ASSERT_TRUE(hand.PointAtCell(c.at % size, c.at / size));
        hand.Frames(3);
        const std::string why = barText("textWhy");
        EXPECT_NE(why.find(c.said), std::string::npos) << "the bar says \"" << why << "\"";
    }
}
