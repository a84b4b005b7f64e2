// The program itself in a window: runs its frames, exits cleanly, and its screenshot is a real
// picture of the window.
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "WindowFixture.h"
#include "system/String.h"
#include "video/ImageBuffer.h"

namespace {

TEST(Program, RunsFramesInAWindowAndWritesItsScreenshot) {
    REQUIRE_WINDOW();
    const char* program = std::getenv("STEADING_PROGRAM");
    if (!program || !*program) GTEST_SKIP() << "STEADING_PROGRAM does not name the steading binary";
    const std::string dir = ::testing::TempDir();
    std::string shot = dir + "steading_window_shot.bmp";
    std::remove(shot.c_str());
    // The game's own start-up chain runs on the content, with settings and saves kept aside.
    std::string command = "SDL_AUDIODRIVER=dummy STEADING_CONFIG_DIR=\"" + dir + "steading_window_config\" " +
                          "STEADING_SAVE_DIR=\"" + dir + "steading_window_save\" \"" + program +
                          "\" --frames 120 --screenshot \"" + shot + "\" > /dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    int32 width = 0, height = 0;
    std::vector<uint32> pixels;
    System::String error;
    ASSERT_TRUE(Video::ImageBuffer::LoadImageFromFile(System::String(shot), width, height, pixels, error))
        << error.c_str();
    // The window's picture, showing what the start-up drew: its text on the loading screen's
    // backdrop, so more than one colour.
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
    ASSERT_EQ(pixels.size(), size_t(width) * size_t(height));
    std::set<uint32> colours;
    for (size_t i = 0; i < pixels.size() && colours.size() < 2; i += 7) colours.insert(pixels[i] & 0xFFFFFF);
    EXPECT_GE(colours.size(), 2u);
    std::remove(shot.c_str());
}

TEST(Program, NoDisplayGivesOneMessageAndFails) {
    const char* program = std::getenv("STEADING_PROGRAM");
    if (!program || !*program) GTEST_SKIP() << "STEADING_PROGRAM does not name the steading binary";
    std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY \"") + program + "\" --frames 5 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (fgets(buffer, sizeof(buffer), pipe)) output += buffer;
    int status = pclose(pipe);
    EXPECT_NE(status, 0);
    EXPECT_NE(output.find("no display"), std::string::npos) << output;
    EXPECT_NE(output.find("--headless"), std::string::npos) << output;
    // Headless still runs without any display.
    command = std::string("env -u DISPLAY \"") + program + "\" --headless --frames 5 > /dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

}  // namespace
