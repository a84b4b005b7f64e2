// The menu's backdrop rains only when its scene has weather and "ShowWeather" is on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "SessionFixture.h"
#include "TestData.h"
#include "game/session/MenuLoop.h"
#include "game/session/MenuScene.h"
#include "game/terrain/PrecipitationGeometry.h"
#include "game/terrain/Weather.h"

namespace {

// Runs the main menu twice over a rainy backdrop, once with showWeather on and once with it off,
// and checks whether precipitation is created. UseRainyScenes first lays the fixture scene over
// the content in the test's own folder and points the shared object factory there. TearDown
// returns the factory to its default directories before the base fixture closes down.
class MenuWeather : public SessionTest::EngineFixture {
protected:
    // Every scene number holds the rainy fixture, laid over the game's content.
    void UseRainyScenes() {
        const std::string scenes = m_dir + "/content/Game/MenuScene";
        std::filesystem::create_directories(scenes);
        // Each number gets its own copy, so the check doesn't depend on which scene the menu
        // picks. copy_file without options refuses an existing target, so this can run once per
        // m_dir.
        for (int32 i = 0; i < SessionLimits::MenuSceneCount; ++i)
            std::filesystem::copy_file(TestData::Path("menuweather/RainyScene.rsc"),
                                       scenes + "/Scene" + std::to_string(i) + ".rsc");
        Object::ExternalFactory::_singleton->SetSearchDirectories(
            {System::String((m_dir + "/content").c_str()), System::String(TestData::Path("../../data").c_str())});
    }
    void TearDown() override {
        Object::ExternalFactory::_singleton->SetLoadBit(-1);
        Object::ExternalFactory::_singleton->Clean();
        Object::ExternalFactory::_singleton->UseDefaultSearchDirectories();
        SessionTest::EngineFixture::TearDown();
    }
};

TEST_F(MenuWeather, TheShowerFallsOnlyWhenTheSettingAllowsIt) {
    UseRainyScenes();
    for (bool shown : {true, false}) {
        m_settings.showWeather = shown;
        MenuLoop menu(System::String("Dialog/MainMenu.rsc"));
        ASSERT_TRUE(menu.LoadAll());
        ASSERT_NE(menu.GetScene(), nullptr);
        // Checked in both passes, so a missing shower in the second comes from the setting and not
        // from a scene without weather.
        ASSERT_NE(Object::Cast<Weather>(menu.GetScene()->weather), nullptr) << "the fixture has weather";
        ASSERT_TRUE(menu.Startup());
        if (shown) {
            ASSERT_NE(menu.GetPrecipitation(), nullptr);
            EXPECT_FLOAT_EQ(menu.GetPrecipitation()->GetIntensity(), 0.6f);
        } else {
            EXPECT_EQ(menu.GetPrecipitation(), nullptr);
        }
        // The shower falls with the frames and goes with the menu.
        for (int32 frame = 0; frame < 10; ++frame) menu.Update(Engine::MainLoop::FixedStep);
        menu.Shutdown();
    }
}

}  // namespace
