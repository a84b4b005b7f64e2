// Placing a building by hand: the footprint under the cursor, the toolbar's tool button, a turn,
// a click on the real map of a new town, and the site it leaves (saved and loaded like the rest).
#include <vector>

#include "game/PlayerDriver.h"
#include "game/session/SessionFixture.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/StateMachineComponent.h"
#include "game/session/GlobalData.h"
#include "game/terrain/MapGenerator.h"
#include "game/tools/BuildComponent.h"
#include "game/tools/EditTool.h"
#include "game/tools/PlacementTool.h"
#include "game/town/MapComponent.h"
#include "object/ExternalFactory.h"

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

    ASSERT_TRUE(hand.ClickButton("Toolbar_Homes"));
    ASSERT_TRUE(hand.ClickButton("Toolbar_BuildCottage"));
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

    // A right click puts the tool away; the turn stays for the next placement.
    hand.RightClick();
    EXPECT_TRUE(player.GetTool()->IsA(EditTool::GetStaticType()));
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
