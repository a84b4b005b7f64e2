// What the placing tools show: the footprint overlay's cells and colours on a real map, screen
// rectangles in interface units at any interface scale, and the CreateBar's first jump and glide.
#include <vector>

#include "game/PlayerDriver.h"
#include "game/session/SessionFixture.h"
#include "game/session/PlayerLimits.h"
#include "game/tools/PlacementTool.h"
#include "game/town/MapComponent.h"
#include "game/world/Map.h"
#include "game/world/MapPlacement.h"
#include "object/ExternalFactory.h"
#include "ui/DialogInstance.h"
#include "ui/UserInterface.h"

using namespace SessionTest;

namespace {

class PlayerOverlays : public EngineFixture {
protected:
    const char* DataFolder() const override { return "../../data"; }
    void SetUp() override {
        EngineFixture::SetUp();
        m_game = &Start(RiverTradeStart(5));
        ASSERT_TRUE(m_game->HasLoaded());
        m_hand = std::make_unique<PlayerDriver>(m_backend, *m_game);
    }
    void TearDown() override {
        m_hand.reset();
        EngineFixture::TearDown();
    }
    // The storehouse of the start: a structure whose cells refuse another building.
    void StoreRect(int32& x, int32& y, int32& w, int32& h) {
        auto* store = Object::Cast<ComponentDescription>(
            Object::ExternalFactory::_singleton->FindOrLoad(System::String("Template/Building/Storehouse.rsc")));
        Map& map = *m_game->GetMap();
        for (int32 cell = 0; cell < map.GetCellCount(); ++cell)
            if (ComponentEntity* e = map.GetStructure(cell); e && e->GetTemplate() == store) {
                e->GetComponent<MapComponent>()->GetRect(x, y, w, h);
                return;
            }
        FAIL() << "no storehouse";
    }

    GameLoop* m_game = nullptr;
    std::unique_ptr<PlayerDriver> m_hand;
};

TEST_F(PlayerOverlays, FootprintCellsFollowTheMapsOwnTest) {
    int32 sx = 0, sy = 0, sw = 0, sh = 0;
    StoreRect(sx, sy, sw, sh);
    Player& player = m_hand->GetPlayer();
    Map& map = *m_game->GetMap();
    // A rectangle half over the storehouse, turned, with a road marker in its layout.
    FootprintOverlay f;
    f.x0 = sx - 2, f.y0 = sy, f.x1 = sx + 1, f.y1 = sy + 1;   // 4 x 2 on the map: a 2 x 4 turned once
    f.rotation = 90;
    f.terrainClassMask = 0x0C;
    f.layout = "##|##|#.|##|";
    Collection::Array<OverlayCell> cells;
    player.BuildFootprintOverlay(f, cells);
    ASSERT_EQ(cells.GetCount(), 8);
    PlacementRules rules;
    rules.heightTolerance = 1000.0f;
    int32 n = 0, dots = 0;
    for (int32 row = f.y0; row <= f.y1; ++row)
        for (int32 column = f.x0; column <= f.x1; ++column, ++n) {
            const OverlayCell& c = cells[n];
            EXPECT_EQ(c.column, column);
            EXPECT_EQ(c.row, row);
            const int32 index = MapPlacement::FootprintLayoutIndex(column - f.x0, row - f.y0, 4, 2, 90);
            const bool dot = f.layout.c_str()[index] == '.';
            dots += dot ? 1 : 0;
            EXPECT_EQ(c.tile, dot ? 2 : 0);
            EXPECT_EQ(c.angle, 90);
            const bool ok = map.CanPlaceOnCell(column, row, 0x0C, dot, rules);
            EXPECT_EQ(c.colour, ok ? PlayerLimits::ColourAllowed : PlayerLimits::ColourRefused);
            if (column >= sx) { EXPECT_EQ(c.colour, PlayerLimits::ColourRefused) << "the storehouse stands there"; }
        }
    EXPECT_EQ(dots, 1);

    f.markerAngle = -1;   // markers drawn with the other tile
    f.allRed = true;
    player.BuildFootprintOverlay(f, cells);
    for (const OverlayCell& c : cells) EXPECT_EQ(c.colour, PlayerLimits::ColourRefused);
    f.forced = true;
    player.BuildFootprintOverlay(f, cells);
    int32 markers = 0;
    for (const OverlayCell& c : cells) {
        EXPECT_EQ(c.colour, PlayerLimits::ColourForced);
        markers += c.tile == 1 ? 1 : 0;
    }
    EXPECT_EQ(markers, 1);
}

// The screen rectangle is in interface units: at scale 1.5 it is two thirds of its pixel size.
TEST_F(PlayerOverlays, ScreenRectanglesAreInInterfaceUnits) {
    int32 sx = 0, sy = 0, sw = 0, sh = 0;
    StoreRect(sx, sy, sw, sh);
    m_hand->LookAtCell(sx, sy);
    Player& player = m_hand->GetPlayer();
    Math::Vector3 corners[4];
    ASSERT_EQ(player.GetCellRectCorners(sx, sy, sx + 1, sy + 1, corners), 4);
    UI::UserInterface& ui = *m_game->GetUserInterface();
    ui.SetScale(1.0f);
    Volume::Rectangle at100, at150;
    ASSERT_TRUE(player.ProjectToScreenRect(4, corners, at100));
    ui.SetScale(1.5f);
    ASSERT_TRUE(player.ProjectToScreenRect(4, corners, at150));
    EXPECT_NEAR(at150.left, at100.left / 1.5f, 0.01f);
    EXPECT_NEAR(at150.bottom, at100.bottom / 1.5f, 0.01f);
    EXPECT_GT(at100.Width(), 0.0f);
    // Nothing on the screen: no rectangle.
    Math::Vector3 behind = m_game->GetCamera()->GetTransform().GetTranslation() * 3.0f;
    behind.z = -500.0f;
    EXPECT_FALSE(player.ProjectToScreenRect(1, &behind, at100));
}

// The CreateBar jumps to its first place, then glides a quarter of the way each frame.
TEST_F(PlayerOverlays, TheCreateBarJumpsThenGlides) {
    int32 sx = 0, sy = 0, sw = 0, sh = 0;
    StoreRect(sx, sy, sw, sh);
    m_hand->LookAtCell(sx, sy);
    Player& player = m_hand->GetPlayer();
    player.SetTool(Object::Cast<ComponentDescription>(
        Object::ExternalFactory::_singleton->FindOrLoad(System::String("Template/Building/Cottage.rsc"))));
    UI::DialogInstance* bar = player.OpenCreateBar(player.GetDescription());
    ASSERT_NE(bar, nullptr);
    m_hand->Frame();
    CreateBarState state;
    state.startCell = sx + sy * m_game->GetMapSize();
    state.endCell = state.startCell;
    player.UpdateCreateBar(state);
    const int32 x0 = bar->GetUpperLeftX();
    state.startCell = state.endCell = (sx + 6) + sy * m_game->GetMapSize();
    player.UpdateCreateBar(state);
    const int32 x1 = bar->GetUpperLeftX();
    player.UpdateCreateBar(state);
    const int32 x2 = bar->GetUpperLeftX();
    EXPECT_NE(x1, x0);
    // Each step covers a quarter of what is left, so the second is three quarters of the first.
    EXPECT_NEAR(float(x2 - x1), 0.75f * float(x1 - x0), 2.0f);
    player.CloseCreateBar();
    EXPECT_EQ(player.GetCreateBar(), nullptr);
}

}  // namespace
