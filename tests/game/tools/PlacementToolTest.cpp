// Placing a building by hand: the footprint under the cursor, the toolbar's tool button, a turn,
// a click on the real map of a new town, and the site it leaves (saved and loaded like the rest).
#include <vector>

#include "game/PlayerDriver.h"
#include "game/session/SessionFixture.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/StateMachineComponent.h"
#include "game/session/GameLoopStart.h"
#include "game/session/GlobalData.h"
#include "game/terrain/StartPlacement.h"
#include "game/terrain/MapGenerator.h"
#include "game/tools/BuildComponent.h"
#include "game/tools/EditTool.h"
#include "game/tools/PlacementTool.h"
#include "game/town/MapComponent.h"
#include "object/ExternalFactory.h"
#include "system/Random.h"

using namespace SessionTest;

namespace {

TEST(PlacementFootprint, TheCursorCellAndTheTurnGiveTheRectangle) {
    struct Case {
        int32 w, h, rotation, column, row, size;
        bool ok;
        int32 x0, y0, x1, y1;
    } cases[] = {
        {3, 3, 0, 10, 10, 64, true, 9, 9, 11, 11},
        {2, 3, 0, 10, 10, 64, true, 10, 9, 11, 11},   // even width: the cursor is the left middle column
        {2, 3, 1, 10, 10, 64, true, 9, 10, 11, 11},   // turned once, 2 x 3 lies 3 x 2
        {2, 3, 3, 10, 10, 64, true, 9, 10, 11, 11},
        {4, 4, 2, 10, 10, 64, true, 9, 9, 12, 12},
        {3, 3, 0, 1, 1, 64, true, 0, 0, 2, 2},        // touching column 0 and row 0
        {3, 3, 0, 62, 62, 64, true, 61, 61, 63, 63},  // touching the far edges
        {3, 3, 0, 0, 5, 64, false, -1, 4, 1, 6},      // one cell beyond the near edge
        {3, 3, 0, 63, 5, 64, false, 62, 4, 64, 6},    // and beyond the far one
        {2, 2, 0, 63, 63, 64, false, 63, 63, 64, 64},
    };
    for (const Case& c : cases) {
        PlacedFootprint f;
        EXPECT_EQ(PlacementTool::ComputeFootprint(c.w, c.h, c.rotation, c.column, c.row, c.size, f), c.ok)
            << c.w << "x" << c.h << " turn " << c.rotation << " at " << c.column << "," << c.row;
        EXPECT_EQ(f.x0, c.x0);
        EXPECT_EQ(f.y0, c.y0);
        EXPECT_EQ(f.x1, c.x1);
        EXPECT_EQ(f.y1, c.y1);
        EXPECT_EQ(f.angle, c.rotation * 90.0f);
    }
}

class PlacingByHand : public EngineFixture {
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
    // A cell near the town where the active placement is allowed, found by moving the pointer
    // over the cells around the storehouse as a player would.
    static bool FindPlace(PlayerDriver& hand, PlacementTool& tool, int32& column, int32& row) {
        GameLoop& game = hand.Game();
        const ComponentDescription* store = Template("Template/Building/Storehouse.rsc");
        const std::vector<ComponentEntity*> stores = Living(game, store);
        if (stores.empty()) return false;
        int32 sx = 0, sy = 0, sw = 0, sh = 0;
        stores[0]->GetComponent<MapComponent>()->GetRect(sx, sy, sw, sh);
        hand.LookAtCell(sx, sy);
        for (int32 ring = 4; ring < 14; ++ring)
            for (int32 dy = -ring; dy <= ring; ++dy)
                for (int32 dx = -ring; dx <= ring; ++dx) {
                    if (std::abs(dx) != ring && std::abs(dy) != ring) continue;
                    if (!hand.PointAtCell(sx + dx, sy + dy)) continue;
                    hand.Frame();
                    PlacedFootprint f;
                    if (tool.GetFootprint(f) && tool.CanPlace(f)) {
                        column = sx + dx;
                        row = sy + dy;
                        return true;
                    }
                }
        return false;
    }
};

// The toolbar's pop-up, the tool button, a turn and a click: one site on the turned footprint; a
// second click on the same place adds nothing and sounds the error.
TEST_F(PlacingByHand, ATurnedCottageBecomesOneSiteOnItsFootprint) {
    GameLoop& game = Start(RiverStart(7));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    PlayerDriver hand(m_backend, game);
    Player& player = hand.GetPlayer();
    ComponentDescription* cottage = Template("Template/Building/Cottage.rsc");
    ASSERT_NE(cottage, nullptr);
    const size_t before = Living(game, cottage).size();
    hand.Frames(2, 1);
    player.paused = true;   // placing works while the game stands still

    // Choosing the tool draws nothing from the game's saved generator.
    System::Random untouched = game.GetGameRandom();
    ASSERT_TRUE(hand.ClickButton("Toolbar_Homes"));
    ASSERT_TRUE(hand.ClickButton("Toolbar_BuildCottage"));
    System::Random now = game.GetGameRandom();
    for (int32 i = 0; i < 8; ++i) EXPECT_EQ(now.Rand(1 << 30), untouched.Rand(1 << 30));
    auto* tool = Object::Cast<PlacementTool>(player.GetTool());
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(player.GetDescription(), cottage);
    const int32 turnsBefore = tool->GetRotation();
    hand.Press("StructureRight");
    EXPECT_EQ(tool->GetRotation(), (turnsBefore + 1) % 4);

    int32 column = -1, row = -1;
    ASSERT_TRUE(FindPlace(hand, *tool, column, row));
    PlacedFootprint expected;
    ASSERT_TRUE(tool->GetFootprint(expected));
    const int32 errors = player.GetSoundPlays(SoundPlacementError);
    hand.Click();

    std::vector<ComponentEntity*> placed = Living(game, cottage);
    ASSERT_EQ(placed.size(), before + 1);
    ComponentEntity* site = placed.back();
    int32 x = 0, y = 0, w = 0, h = 0, rotation = 0;
    site->GetComponent<MapComponent>()->GetRectAndRotation(x, y, w, h, rotation);
    EXPECT_EQ(x, expected.x0);
    EXPECT_EQ(y, expected.y0);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 3);
    EXPECT_EQ(rotation, ((turnsBefore + 1) % 4) * 90);
    const int32 state = site->GetComponent<StateMachineComponent>()->GetMachine().GetState();
    EXPECT_TRUE(state == 0 || state == 1) << state;
    EXPECT_NE(site->GetComponent<BuildComponent>(), nullptr);
    EXPECT_EQ(player.GetSoundPlays(SoundPlacementError), errors);

    hand.Click();
    EXPECT_EQ(Living(game, cottage).size(), before + 1);
    EXPECT_EQ(player.GetSoundPlays(SoundPlacementError), errors + 1);

    // A right click puts the tool away and closes its sub-bar; the turn stays for the next placement.
    hand.RightClick();
    EXPECT_TRUE(player.GetTool()->IsA(EditTool::GetStaticType()));
    EXPECT_FALSE(hand.ClickButton("Toolbar_BuildCottage"));
    ASSERT_TRUE(hand.ClickButton("Toolbar_Homes"));
    ASSERT_TRUE(hand.ClickButton("Toolbar_BuildCottage"));
    ASSERT_NE(Object::Cast<PlacementTool>(player.GetTool()), nullptr);
    EXPECT_EQ(Object::Cast<PlacementTool>(player.GetTool())->GetRotation(), (turnsBefore + 1) % 4);
}

// A town whose player placed a building saves the same bytes after a load as before, and runs on
// to the same state as the town that was never saved.
TEST_F(PlacingByHand, APlacedSiteSavesLoadsAndRunsOnAlike) {
    GameLoop& game = Start(RiverStart(11));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    PlayerDriver hand(m_backend, game);
    hand.Frames(2, 1);
    ASSERT_TRUE(hand.ClickButton("Toolbar_Homes"));
    ASSERT_TRUE(hand.ClickButton("Toolbar_BuildCottage"));
    auto* tool = Object::Cast<PlacementTool>(hand.GetPlayer().GetTool());
    ASSERT_NE(tool, nullptr);
    int32 column = -1, row = -1;
    ASSERT_TRUE(FindPlace(hand, *tool, column, row));
    hand.Click();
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

}  // namespace

namespace {

// The tutorial's hold: corners off the map hold the tool only; corners on it hold the place and
// the turn as well.
TEST_F(PlacingByHand, AForcedPlacementHoldsOnlyWhatItNames) {
    GameLoop& game = Start(RiverStart(7));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    PlayerDriver hand(m_backend, game);
    Player& player = hand.GetPlayer();
    ComponentDescription* cottage = Template("Template/Building/Cottage.rsc");
    PlayerRestriction hold;
    hold.active = true;
    hold.allowedToolDescription = cottage;
    player.SetRestriction(hold);
    hand.Frame();
    auto* tool = Object::Cast<PlacementTool>(player.GetTool());
    ASSERT_NE(tool, nullptr);
    int32 column = -1, row = -1;
    ASSERT_TRUE(FindPlace(hand, *tool, column, row));
    PlacedFootprint f;
    ASSERT_TRUE(tool->GetFootprint(f));
    EXPECT_TRUE(tool->CanPlace(f));

    const int32 size = game.GetMapSize();
    struct Case {
        int32 cellA, cellB, rotation;
        bool allowed;
    } cases[] = {
        {-1, -1, -1, true},
        {f.x0 + f.y0 * size, f.x1 + f.y1 * size, int32(f.angle), true},
        {f.x0 + f.y0 * size, f.x1 + f.y1 * size, (int32(f.angle) + 90) % 360, false},
        {f.x0 + 1 + f.y0 * size, f.x1 + 1 + f.y1 * size, int32(f.angle), false},
        {size * size, size * size + 5, -1, true},
    };
    for (const Case& c : cases) {
        hold.forcedCellA = c.cellA;
        hold.forcedCellB = c.cellB;
        hold.forcedRotation = c.rotation;
        player.SetRestriction(hold);
        EXPECT_EQ(tool->CanPlace(f), c.allowed) << c.cellA << " " << c.cellB << " " << c.rotation;
    }
}

}  // namespace

namespace {

// A new town's buildings stand on the footprints the player would place them on.
TEST_F(PlacingByHand, AStartsBuildingsStandOnTheirTemplatesFootprints) {
    GameLoop& game = Start(RiverStart(3));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    EntityManager& entities = *game.GetEntityManager();
    int32 checked = 0;
    for (int32 i = 0; i < entities.GetEntityCount(); ++i) {
        ComponentEntity* e = entities.GetEntity(i);
        const auto* placed = e->GetTemplate() ? e->GetTemplate()->FindDescription<CreatePlacedDescription>() : nullptr;
        const auto* footprint = e->GetComponent<MapComponent>();
        if (e->IsDead() || !placed || !footprint) continue;
        int32 x = 0, y = 0, w = 0, h = 0, rotation = 0;
        footprint->GetRectAndRotation(x, y, w, h, rotation);
        const bool turned = rotation == 90 || rotation == 270;
        EXPECT_EQ(w, turned ? placed->height : placed->width) << e->GetTemplate()->GetPath().c_str();
        EXPECT_EQ(h, turned ? placed->width : placed->height) << e->GetTemplate()->GetPath().c_str();
        ++checked;
    }
    EXPECT_GE(checked, 3);

    // The start asks the running game for each template's footprint, whatever its own numbers say.
    const std::unique_ptr<StartNeighbours> neighbours = CreateStartNeighbours(game);
    struct Case {
        const char* path;
        bool has;
        int32 w, h;
    } cases[] = {{"Template/Building/Chapel.rsc", true, 4, 6},
                 {"Template/Building/Quarry.rsc", true, 8, 8},
                 {"Template/Goods/Logs.rsc", false, 7, 7}};
    for (const Case& c : cases) {
        int32 w = 7, h = 7;
        EXPECT_EQ(neighbours->GetPlacedFootprint(*Template(c.path), w, h), c.has) << c.path;
        EXPECT_EQ(w, c.w) << c.path;
        EXPECT_EQ(h, c.h) << c.path;
    }
}

}  // namespace
