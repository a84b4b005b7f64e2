// The front end in a real window: the program's own run from its start-up chain to the main menu,
// then the new-town window; each drawn where its layout puts it, read back from the shown frames.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "engine/MainLoop.h"
#include "game/session/MenuLoop.h"
#include "game/session/RunGame.h"
#include "object/ExternalFactory.h"
#include "system/Application.h"
#include "ui/UserInterface.h"

namespace {

// A button without a sprite is a dark, three-quarters opaque plate with light text: most of its
// pixels are dark whatever lies behind, and some carry the text's ink.
void ExpectButtonDrawn(const std::vector<uint32>& frame, int32 width, int32 height, UI::UserInterface& ui,
                       const char* name) {
    UI::Element* element = ui.FindOpenElement(name);
    ASSERT_NE(element, nullptr) << name;
    const UI::Rect r = element->GetScreenRect();
    ASSERT_GT(r.width, 4) << name;
    ASSERT_GT(r.height, 4) << name;
    ASSERT_GE(r.x, 0) << name;
    ASSERT_GE(r.y, 0) << name;
    ASSERT_LE(r.x + r.width, width) << name;
    ASSERT_LE(r.y + r.height, height) << name;
    int32 dark = 0, ink = 0, all = 0;
    for (int32 y = r.y; y < r.y + r.height; ++y)
        for (int32 x = r.x; x < r.x + r.width; ++x) {
            const uint32 p = frame[size_t(y) * size_t(width) + size_t(x)];
            const uint32 high = std::max({WindowTest::Red(p), WindowTest::Green(p), WindowTest::Blue(p)});
            const uint32 low = std::min({WindowTest::Red(p), WindowTest::Green(p), WindowTest::Blue(p)});
            dark += high <= 100;
            ink += low >= 130;
            ++all;
        }
    EXPECT_GE(dark * 10, all * 6) << name << ": the button's plate";
    EXPECT_GE(ink, 4) << name << ": the button's text";
}

TEST(FrontEndWindow, MainMenuAndNewTownWindowDrawWhereTheirLayoutSays) {
    REQUIRE_WINDOW();
    Sdl::SdlBackend* window = WindowTest::Window();
    const std::string dir = ::testing::TempDir() + "steading_frontend_window";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/config");
    setenv("STEADING_SAVE_DIR", (dir + "/save").c_str(), 1);
    setenv("STEADING_CONFIG_DIR", (dir + "/config").c_str(), 1);
    // Half scale: the windows, made for a desktop, fit the test's small window.
    std::ofstream(dir + "/config/settings.ini") << "[Game]\nUIScale = 50\n";
    window->KeepLastFrame(true);
    // The run points the resource factory at the game's content; the program's other tests want
    // theirs back.
    Object::ExternalFactory& factory = *Object::ExternalFactory::_singleton;
    const std::vector<System::String> searched = factory.GetSearchDirectories();

    enum class Stage { Menu, NewTown, Done } stage = Stage::Menu;
    int32 settled = 0;
    bool menuChecked = false, newTownChecked = false;
    RunReport report;
    report.onFrame = [&](UI::UserInterface& ui, long long) {
        std::vector<uint32> frame;
        int32 width = 0, height = 0;
        switch (stage) {
        case Stage::Menu:
            if (!dynamic_cast<MenuLoop*>(Engine::MainLoop::Get()->GetCurrentLoop()) || !ui.FindOpenElement("buttonNew"))
                return;
            // Past the fade from the loading screen.
            if (++settled < 90) return;
            ASSERT_TRUE(window->GetLastFrame(frame, width, height));
            for (const char* name : {"buttonNew", "buttonLoad", "buttonOptions", "buttonQuit"})
                ExpectButtonDrawn(frame, width, height, ui, name);
            menuChecked = true;
            ASSERT_TRUE(ui.Click("buttonNew"));
            settled = 0;
            stage = Stage::NewTown;
            return;
        case Stage::NewTown:
            if (!ui.FindOpenElement("editName") || ++settled < 30) return;
            ASSERT_TRUE(window->GetLastFrame(frame, width, height));
            for (const char* name : {"buttonOk", "buttonCancel", "buttonNewName", "buttonNewSeed"})
                ExpectButtonDrawn(frame, width, height, ui, name);
            newTownChecked = true;
            ui.Click("buttonCancel");
            stage = Stage::Done;
            System::Application::Quit();
            return;
        case Stage::Done:
            return;
        }
    };
    RunOptions options;
    options.frames = 3000;
    System::Application::ResetQuit();
    EXPECT_EQ(RunGame(nullptr, options, &report), 0) << report.error;
    System::Application::ResetQuit();
    window->KeepLastFrame(false);
    factory.SetLoadBit(-1);
    factory.Clean();
    factory.SetSearchDirectories(searched);
    EXPECT_TRUE(menuChecked);
    EXPECT_TRUE(newTownChecked);
    std::filesystem::remove_all(dir);
}

}  // namespace
