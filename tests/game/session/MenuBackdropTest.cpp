// The menu's backdrop as the shipped scenes give it: every scene appears over starts, and each is
// seen from above its town, never from inside it.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "SessionFixture.h"
#include "game/session/GameCamera.h"
#include "game/session/MenuLoop.h"
#include "game/session/MenuScene.h"
#include "game/session/SessionLimits.h"

namespace {

class MenuBackdrop : public SessionTest::EngineFixture {
protected:
    const char* DataFolder() const override { return "../../data"; }
};

TEST_F(MenuBackdrop, EveryShippedSceneAppearsAndIsSeenFromAboveItsTown) {
    std::set<int32> seen;
    for (int32 start = 0; start < 400 && seen.size() < size_t(SessionLimits::MenuSceneCount); ++start) {
        MenuLoop menu(System::String("Dialog/MainMenu.rsc"));
        ASSERT_TRUE(menu.LoadAll());
        const MenuScene* scene = menu.GetScene();
        ASSERT_NE(scene, nullptr) << "scene " << menu.GetSceneNumber();
        if (!seen.insert(menu.GetSceneNumber()).second) continue;
        const GameCamera& camera = *menu.GetCamera();
        const Math::Vector3 eye = camera.GetTransform().GetTranslation();
        const Math::Vector3 lookAt = camera.GetLookAt();
        SCOPED_TRACE(menu.GetSceneNumber());
        EXPECT_GT(camera.GetDistance(), 20.0f);
        EXPECT_GT(eye.z, 15.0f);
        EXPECT_LT(std::hypot(lookAt.x, lookAt.y), SessionLimits::MenuTownReach);
        // Looking down at the town: the ground disc lies ahead, not the empty sky.
        EXPECT_LT(camera.GetPitch(), -30.0f);
        for (int32 i = 0; i < scene->placedMeshes.GetCount(); ++i) {
            const MenuScene::PlacedMesh& p = scene->placedMeshes[i];
            EXPECT_GT(std::hypot(eye.x - p.x, eye.y - p.y, eye.z - p.z), 10.0f) << "placed mesh " << i;
        }
    }
    EXPECT_EQ(seen.size(), size_t(SessionLimits::MenuSceneCount));
}

}  // namespace
