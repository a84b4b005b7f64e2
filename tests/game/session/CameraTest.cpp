// The orbit camera: placement, frustum by screen shape, projection and its saved block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "game/session/GameCamera.h"
#include "io/MemoryStream.h"
#include "io/Serializer.h"

namespace {

// Camera with yaw 30, pitch -40 and distance 50 around the default look-at point, the origin. The
// frustum constructor takes near, far, horizontal and vertical angle, while SetFrustum takes the
// vertical angle first. UpdateTransform comes last so that the transform matches the settings.
GameCamera LookingAtOrigin() {
    GameCamera camera(Volume::Frustum(2.0f, 512.0f, 71.11f, 40.0f), 30.0f, -40.0f, 50.0f);
    camera.SetFrustum(40.0f, 2.0f, 512.0f, 1920, 1080);
    camera.UpdateTransform();
    return camera;
}

}  // namespace

TEST(GameCamera, FrustumWidensWithTheScreenUpTo16By9ThenKeepsTheFocalLength) {
    struct Case {
        int32 width, height;
        float horizontal;
    };
    // The focal length in pixels is taken from a 1920 wide screen: 960 / tan(35.56°), about 1343.
    // Half of 2560 over that gives an angle of about 87.2 degrees, where scaling by the aspect
    // ratio would give 94.8.
    const float wide = 2.0f * std::atan(1280.0f / (1080.0f * 16.0f / 9.0f * 0.5f /
                                                   std::tan(40.0f * 16.0f / 9.0f * 0.5f * 3.14159265f / 180.0f))) *
                       180.0f / 3.14159265f;
    // Up to 16:9 the horizontal angle is the aspect ratio times the vertical one: 71.1 degrees at
    // 1920x1080, 53.3 at 1024x768 and 40 on a square screen.
    const Case cases[] = {{1920, 1080, 16.0f / 9.0f * 40.0f}, {1024, 768, 4.0f / 3.0f * 40.0f},
                          {1080, 1080, 40.0f}, {2560, 1080, wide}};
    for (const Case& c : cases) {
        const Volume::Frustum f = GameCamera::MakeFrustum(40.0f, 2.0f, 512.0f, c.width, c.height);
        GameCamera camera;
        camera.SetFrustum(40.0f, 2.0f, 512.0f, c.width, c.height);
        EXPECT_NEAR(camera.GetCamera().GetFrustum().GetHorizontalFov(), c.horizontal, 0.01f) << c.width;
        EXPECT_NEAR(f.GetVerticalFov(), 40.0f, 1e-4f);
    }
    EXPECT_NEAR(GameCamera::MakeFrustum(40.0f, 2.0f, 512.0f, 1920, 1080).GetHorizontalFov(), 71.11f, 0.01f);
    EXPECT_GT(wide, 16.0f / 9.0f * 40.0f);
}

TEST(GameCamera, LookAtPointProjectsToTheCentreAndBehindIsHidden) {
    GameCamera camera = LookingAtOrigin();
    Math::Vector2 screen;
    ASSERT_TRUE(camera.WorldToScreen(Math::Vector3(0, 0, 0), screen, 1920, 1080));
    EXPECT_NEAR(screen.x, 960.0f, 0.5f);
    EXPECT_NEAR(screen.y, 540.0f, 0.5f);

    const Math::Vector3 eye = camera.GetTransform().GetTranslation();
    // The look-at point mirrored through the eye lies on the view axis, so dividing by its
    // negative w would also give the screen centre; only the return value tells the two apart.
    const Math::Vector3 behind = eye - (Math::Vector3(0, 0, 0) - eye);
    EXPECT_FALSE(camera.WorldToScreen(behind, screen, 1920, 1080));
    // In the camera plane: w = 0.
    EXPECT_FALSE(camera.WorldToScreen(eye, screen, 1920, 1080));

    // Moving the look-at point moves the eye with it.
    camera.SetLookAt(Math::Vector3(10, 20, 0));
    // The new look-at point is followed by an update before projecting; the eye then has to sit at
    // the same distance of 50 from it.
    camera.UpdateTransform();
    ASSERT_TRUE(camera.WorldToScreen(Math::Vector3(10, 20, 0), screen, 1920, 1080));
    EXPECT_NEAR(screen.x, 960.0f, 0.5f);
    EXPECT_NEAR((camera.GetTransform().GetTranslation() - Math::Vector3(10, 20, 0)).Length(), 50.0f, 1e-3f);
}

TEST(GameCamera, SavedBlockRoundTripsAndDamageChangesNothing) {
    GameCamera camera = LookingAtOrigin();
    camera.SetLookAt(Math::Vector3(3, 4, 1));
    camera.SetYaw(75.0f);
    camera.UpdateTransform();
    IO::MemoryStream out;
    ASSERT_TRUE(camera.Serialize(out));
    const std::vector<uint8> bytes = out.GetBytes();

    GameCamera read = LookingAtOrigin();
    IO::MemoryStream in(bytes);
    ASSERT_TRUE(read.Serialize(in));
    EXPECT_EQ(read.GetYaw(), 75.0f);
    EXPECT_EQ(read.GetPitch(), -40.0f);
    EXPECT_EQ(read.GetDistance(), 50.0f);
    EXPECT_EQ(read.GetLookAt().x, 3.0f);
    IO::MemoryStream again;
    ASSERT_TRUE(read.Serialize(again));
    // Comparing the bytes of a second save also covers what is not checked one by one, such as the
    // look-at point's y and z.
    EXPECT_EQ(again.GetBytes(), bytes);

    // Samples every third length, starting with an empty stream; each is shorter than the whole
    // block.
    for (size_t cut = 0; cut < bytes.size(); cut += 3) {
        GameCamera kept = LookingAtOrigin();
        IO::MemoryStream shortStream(bytes.data(), cut);
        EXPECT_FALSE(kept.Serialize(shortStream)) << cut;
        // 30 and 0 are the starting values; the saved block holds 75 and 3, so a partial read
        // would show.
        EXPECT_EQ(kept.GetYaw(), 30.0f) << cut;
        EXPECT_EQ(kept.GetLookAt().x, 0.0f) << cut;
    }

    // A distance that is not a number is neither written nor read.
    GameCamera bad = LookingAtOrigin();
    bad.SetDistance(std::numeric_limits<float>::quiet_NaN());
    IO::MemoryStream nan;
    EXPECT_FALSE(bad.Serialize(nan));
    std::vector<uint8> damaged = bytes;
    const float distance = 50.0f, notANumber = std::numeric_limits<float>::quiet_NaN();
    // Finds the distance by its raw bytes, which relies on the block storing it as a plain float.
    // If it is not found, the assertion stops the test before anything is written past the end.
    const auto at = std::search(damaged.begin(), damaged.end(), reinterpret_cast<const uint8*>(&distance),
                                reinterpret_cast<const uint8*>(&distance) + sizeof distance);
    ASSERT_NE(at, damaged.end());
    // Overwrites the float in place, so the block keeps its length and layout and only the value
    // can cause the refusal.
    std::memcpy(&*at, &notANumber, sizeof notANumber);
    GameCamera kept = LookingAtOrigin();
    IO::MemoryStream nanIn(damaged);
    EXPECT_FALSE(kept.Serialize(nanIn));
    EXPECT_EQ(kept.GetDistance(), 50.0f);
}
