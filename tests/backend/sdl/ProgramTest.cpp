// The program itself in a window: runs its frames, exits cleanly, and its screenshot is a real
// picture of the window.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <SDL.h>

#include "WindowFixture.h"
#include "system/String.h"
#include "video/ImageBuffer.h"

namespace {

// What the program printed, so a failed run says why (a sanitizer's report ends in an abort).
std::string ReadLog(const std::string& path) {
    // A file that cannot be opened gives an empty string rather than an error, so a failing check
    // still prints, just without a log.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Program, RunsFramesInAWindowAndWritesItsScreenshot) {
    REQUIRE_WINDOW();
    const char* program = std::getenv("STEADING_PROGRAM");
    if (!program || !*program) GTEST_SKIP() << "STEADING_PROGRAM does not name the steading binary";
    const std::string dir = ::testing::TempDir();
    std::string shot = dir + "steading_window_shot.bmp";
    // A picture left by an earlier run would let the load below succeed even if this run wrote
    // none.
    std::remove(shot.c_str());
    // The game's own start-up chain runs on the content, with settings and saves kept aside.
    std::string command = "SDL_AUDIODRIVER=dummy STEADING_CONFIG_DIR=\"" + dir + "steading_window_config\" " +
                          "STEADING_SAVE_DIR=\"" + dir + "steading_window_save\" \"" + program +
                          "\" --frames 120 --screenshot \"" + shot + "\" > /dev/null 2>&1";
    // Zero means that the shell started the program and it exited with 0; an abort or a crash
    // gives another value. The test goes on after a failure here, so the picture is still checked.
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
    // Each side is widened before the multiplication, so the product is not formed in 32-bit
    // signed arithmetic.
    ASSERT_EQ(pixels.size(), size_t(width) * size_t(height));
    std::set<uint32> colours;
    // Samples every seventh pixel and stops at the second distinct colour. The mask drops the top
    // byte, so 0xFF102030 and 0x00102030 count as one colour.
    for (size_t i = 0; i < pixels.size() && colours.size() < 2; i += 7) colours.insert(pixels[i] & 0xFFFFFF);
    EXPECT_GE(colours.size(), 2u);
    std::remove(shot.c_str());
}

TEST(Program, NoDisplayGivesOneMessageAndFails) {
    const char* program = std::getenv("STEADING_PROGRAM");
    if (!program || !*program) GTEST_SKIP() << "STEADING_PROGRAM does not name the steading binary";
    // The variables are removed for the child only. popen captures standard output alone, so
    // standard error is joined to it and the message is found on either stream.
    std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY \"") + program + "\" --frames 5 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (fgets(buffer, sizeof(buffer), pipe)) output += buffer;
    // The output is read to its end first, so the child cannot stall on a full pipe while pclose
    // waits for it to exit.
    int status = pclose(pipe);
    EXPECT_NE(status, 0);
    EXPECT_NE(output.find("no display"), std::string::npos) << output;
    EXPECT_NE(output.find("--headless"), std::string::npos) << output;
    // Headless still runs without any display.
    command = std::string("env -u DISPLAY \"") + program + "\" --headless --frames 5 > /dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

// The window opens at what settings.ini stored, windowed or over the whole screen.
TEST(Program, OpensItsWindowAtTheStoredSize) {
    REQUIRE_WINDOW();
    const char* program = std::getenv("STEADING_PROGRAM");
    if (!program || !*program) GTEST_SKIP() << "STEADING_PROGRAM does not name the steading binary";
    SDL_Rect screen{};
    // Video is started only to ask for the bounds of display 0. SDL counts subsystem starts, so
    // the matching quit leaves any earlier user's video running.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_EQ(SDL_GetDisplayBounds(0, &screen), 0) << SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    struct Case {
        int32 windowWidth, windowHeight;
        bool fullscreen;
        int32 wantWidth, wantHeight;
    };
    // The last case stores the same 800 x 520 window as the second but expects the screen's size,
    // so the fullscreen flag alone must decide between them.
    const Case cases[] = {
        {1024, 600, false, 1024, 600},
        {800, 520, false, 800, 520},
        {800, 520, true, screen.w, screen.h},
    };
    const std::string dir = ::testing::TempDir();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowWidth) + "x" + std::to_string(c.windowHeight) +
                     (c.fullscreen ? " fullscreen" : " windowed"));
        const std::string config = dir + "steading_stored_size_config";
        // With -p an existing directory is no error, which matters from the second case on; the
        // stream below would not create it.
        std::system(("mkdir -p \"" + config + "\"").c_str());
        {
            // Opening truncates the previous case's settings, and the end of this block closes the
            // file, so its text is written out before the program starts.
            std::ofstream ini(config + "/settings.ini");
            ini << "[Video]\nWindowWidth = " << c.windowWidth << "\nWindowHeight = " << c.windowHeight
                << "\nWidth = " << screen.w << "\nHeight = " << screen.h << "\nFullscreen = " << (c.fullscreen ? 1 : 0)
                << "\n";
        }
        const std::string shot = dir + "steading_stored_size.bmp";
        // The cases share one picture path, so a leftover could be measured in place of this
        // case's window.
        std::remove(shot.c_str());
        std::string command = "SDL_AUDIODRIVER=dummy STEADING_CONFIG_DIR=\"" + config + "\" STEADING_SAVE_DIR=\"" + dir +
                              "steading_stored_size_save\" \"" + program + "\" --frames 30 --screenshot \"" + shot +
                              "\" > \"" + dir + "steading_stored_size.log\" 2>&1";
        // The log is read only when the run fails. A failure here ends the whole test, leaving
        // later cases unrun, while a wrong size below lets them continue.
        ASSERT_EQ(std::system(command.c_str()), 0) << ReadLog(dir + "steading_stored_size.log");
        int32 width = 0, height = 0;
        std::vector<uint32> pixels;
        System::String error;
        ASSERT_TRUE(Video::ImageBuffer::LoadImageFromFile(System::String(shot), width, height, pixels, error))
            << error.c_str();
        EXPECT_EQ(width, c.wantWidth);
        EXPECT_EQ(height, c.wantHeight);
        std::remove(shot.c_str());
    }
}

}  // namespace
