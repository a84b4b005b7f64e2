// Status icons: which bits draw, where the quads go and what the settings change.
#include <gtest/gtest.h>

#include "TestResources.h"
#include "game/entity/EntityServices.h"
#include "game/entity/presentation/StatusIconGeometry.h"
#include "graphics/Camera.h"
#include "graphics/Renderer.h"
#include "graphics/Scene.h"
#include "math/Transform3.h"
#include "ui/SpriteSheet.h"
#include "volume/Frustum.h"

namespace {

// Checks which status bits become icons, where their quads lie and how the player settings affect
// them. Settings registers itself as the current entity services while it lives, so each test
// creates one before using the geometry and can change its fields midway. The geometry keeps a bit
// mask, and BuildQuads turns the set bits that have a sprite into four vertices each. The fixture
// supplies the camera and the sprite sheet.
struct Settings : EntityServices {
    Settings() { SetCurrent(this); }
    ~Settings() override { SetCurrent(nullptr); }
    bool IsStatusIconEnabled() override { return enabled; }
    int32 GetStatusIconScale() override { return scale; }
    bool enabled = true;
    // A percentage: 100 keeps the size given to Setup and 200 doubles it.
    int32 scale = 100;
};

class StatusIconTest : public TestResources::FreshResources {
protected:
    void SetUp() override {
        TestResources::FreshResources::SetUp();
        sheet = Load<UI::SpriteSheet>("ui/sheet.rsc");
        ASSERT_NE(sheet, nullptr) << Errors();
    }
    // Looking along +y from the origin: right is +x, up is +z.
    Graphics::Camera camera{Volume::Frustum(1.0f, 100.0f, 90.0f, 90.0f),
                            Math::Transform3(Math::Vector3(1, 0, 0), Math::Vector3(0, 1, 0), Math::Vector3(0, 0, 1),
                                             Math::Vector3(0, -10, 0)),
                            true};
    UI::SpriteSheet* sheet = nullptr;
};

}  // namespace

TEST_F(StatusIconTest, OnlyBitsWithinTheSheetDraw) {
    Settings settings;
    StatusIconGeometry g;
    g.Setup(1.0f, sheet->GetSpriteCount(), false, sheet);   // three sprites
    EXPECT_EQ(g.GetFlags(), StatusIconGeometry::IconFlags);
    // The bounds leave room for the full stack: three sprites with an edge of 1 reach up to 3,
    // even with no bit set.
    EXPECT_EQ(g.GetBounds().max.z, 3.0f);
    // Three sprites serve bits 0 to 2. Bit 3 is still stored, as 1 << 3 = 0x08, but draws nothing.
    g.SetIcon(3, true);
    EXPECT_EQ(g.statusBits, 0x08u);
    EXPECT_EQ(g.CountDrawnIcons(), 0);
    g.SetIcon(35, false);   // bit 35 is bit 3
    EXPECT_EQ(g.statusBits, 0u);
}

TEST_F(StatusIconTest, SetBitsStackUpwardInBitOrderAndScaleWithTheSetting) {
    Settings settings;
    StatusIconGeometry g;
    g.Setup(1.0f, 3, false, sheet);
    g.SetIcon(0, true);
    g.SetIcon(2, true);
    // Room for three quads of four vertices, the most that this sheet can produce.
    StatusIconGeometry::Vertex v[12];
    int32 drawn = 0;
    g.BuildQuads(camera, 1.0f, v, drawn);
    ASSERT_EQ(drawn, 2);
    // First icon centred at (0, 0, 0.5), the second one icon higher.
    EXPECT_FLOAT_EQ(v[0].x, -0.5f);
    EXPECT_FLOAT_EQ(v[0].z, 1.0f);
    EXPECT_FLOAT_EQ(v[2].z, 0.0f);
    // Vertex 4 begins the second quad. Bit 1 is clear and leaves no gap, so bit 2 is drawn
    // directly above bit 0.
    EXPECT_FLOAT_EQ(v[4].z, 2.0f);
    EXPECT_FLOAT_EQ(v[6].z, 1.0f);
    // The sprite follows the bit number, not the place in the stack: the second quad shows sprite
    // 2.
    const UI::SpriteSheet::UVs third = sheet->GetUVs(2);
    EXPECT_FLOAT_EQ(v[4].u, third.u0);
    EXPECT_FLOAT_EQ(v[6].v, third.v1);
    settings.scale = 200;
    g.BuildQuads(camera, 1.0f, v, drawn);
    // The edge is now 2, so the left side is at -1 and the second icon spans 2 to 4.
    EXPECT_FLOAT_EQ(v[0].x, -1.0f);
    EXPECT_FLOAT_EQ(v[4].z, 4.0f);
}

TEST_F(StatusIconTest, ScreenSpaceIconsKeepTheirSizeOnScreen) {
    Settings settings;
    StatusIconGeometry g;
    g.Setup(0.1f, 3, true, sheet);
    g.SetIcon(1, true);
    g.SetTransform(Math::Transform::FromTranslation(Math::Vector3(0, 0, 0)));
    const float near = g.ComputeIconEdge(camera, 1.0f);
    g.SetTransform(Math::Transform::FromTranslation(Math::Vector3(0, 30, 0)));
    const float far = g.ComputeIconEdge(camera, 1.0f);
    // The edge grows in step with the distance, which cancels the shrinking by perspective.
    EXPECT_NEAR(far / near, 4.0f, 1e-3f);   // 40 units away instead of 10
}

TEST_F(StatusIconTest, TheSettingHidesIconsAndAnEmptyMaskAddsNothing) {
    Settings settings;
    StatusIconGeometry g;
    g.Setup(1.0f, 3, false, sheet);
    Graphics::Scene scene;
    Graphics::Renderer renderer;
    g.AddDrawItems(scene, renderer);
    EXPECT_TRUE(renderer.GetLastItems().empty());
    g.SetIcon(3, true);   // beyond the sheet: still an item, no quad
    g.AddDrawItems(scene, renderer);
    ASSERT_EQ(renderer.GetLastItems().size(), 1u);
    EXPECT_EQ(renderer.GetLastItems()[0].layer, StatusIconGeometry::IconLayer);
    settings.enabled = false;
    g.AddDrawItems(scene, renderer);
    // The list still holds the item from before. The count staying at 1 means the disabled call
    // added none.
    EXPECT_EQ(renderer.GetLastItems().size(), 1u);
}
