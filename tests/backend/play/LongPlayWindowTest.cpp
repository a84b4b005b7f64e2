// The long play in a real window: the same script as the headless long play, its hand's mouse and
// keys sent as window events, the world drawn by OpenGL (Mesa's software renderer under Xvfb).
// The game's own screenshot keys photograph each step and each game year; every pair (the world
// alone, then with the interface) is checked for windows drawn where the interface says they are
// and little drawn where none is, and the shots with the interface are kept in the build tree
// ("long_play_window/"). The town ends with the same hash as the headless run of the same script.
//
// STEADING_PLAY_YEARS: the years after the load (0, a month, by default; scripts/soak.sh plays
// ten).
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backend/sdl/KeyMapping.h"
#include "backend/sdl/SdlBackend.h"
#include "game/play/LongPlayScript.h"
#include "video/ImageBuffer.h"

namespace {

// The hand's moves as the window would hear them from the desktop: SDL events on its queue.
class WindowHand : public PlayHand {
public:
    void MoveMouse(float x, float y) override {
        m_x = int32(x);
        m_y = int32(y);
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = m_x;
        e.motion.y = m_y;
        Push(e);
    }
    void SetMouseButton(int32 code, bool down) override {
        int32 button = 0;
        for (int32 b = 1; b <= 8 && !button; ++b)
            if (Sdl::MapMouseButton(b) == code) button = b;
        ASSERT_NE(button, 0) << "no mouse button for code " << code;
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = Uint8(button);
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = m_x;
        e.button.y = m_y;
        Push(e);
    }
    void SetKey(int32 code, bool down) override {
        int32 scancode = -1;
        for (int32 s = 0; s < SDL_NUM_SCANCODES && scancode < 0; ++s)
            if (Sdl::MapScancode(s) == code) scancode = s;
        ASSERT_GE(scancode, 0) << "no key for code " << code;
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = SDL_Scancode(scancode);
        Push(e);
    }

private:
    static void Push(SDL_Event& e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    int32 m_x = 0, m_y = 0;
};

bool Differs(uint32 a, uint32 b) {
    const auto channel = [](uint32 c, int shift) { return int32((c >> shift) & 0xFF); };
    int32 d = 0;
    for (int shift : {0, 8, 16}) d += std::abs(channel(a, shift) - channel(b, shift));
    return d > 24;
}

// Each open window changes the pixels under it; outside every window the two frames agree.
void CheckShot(const LongPlayScript::Shot& shot) {
    int32 w0 = 0, h0 = 0, w1 = 0, h1 = 0;
    int32 w2 = 0, h2 = 0;
    std::vector<uint32> world, face, worldAfter;
    System::String error;
    ASSERT_TRUE(Video::ImageBuffer::LoadImageFromFile(shot.world.c_str(), w0, h0, world, error))
        << shot.name << ": " << error.c_str();
    ASSERT_TRUE(Video::ImageBuffer::LoadImageFromFile(shot.withFace.c_str(), w1, h1, face, error))
        << shot.name << ": " << error.c_str();
    ASSERT_TRUE(Video::ImageBuffer::LoadImageFromFile(shot.worldAfter.c_str(), w2, h2, worldAfter, error))
        << shot.name << ": " << error.c_str();
    ASSERT_EQ(w0, w1);
    ASSERT_EQ(h0, h1);
    ASSERT_EQ(w0, w2);
    ASSERT_EQ(h0, h2);
    ASSERT_GT(w0 * h0, 0);
    // The world itself is drawn: a frame of one colour is no picture of a town.
    int32 varied = 0;
    for (size_t i = 1; i < world.size(); i += 97) varied += Differs(world[i], world[0]) ? 1 : 0;
    EXPECT_GT(varied, int32(world.size() / 97 / 10)) << shot.name << ": the world is not drawn";

    std::vector<uint8> underWindow(world.size(), 0);
    ASSERT_FALSE(shot.windows.empty()) << shot.name << ": no window open";
    for (const auto& [name, r] : shot.windows) {
        const int32 x0 = std::max(0, r.x), y0 = std::max(0, r.y);
        const int32 x1 = std::min(w0, r.x + r.width), y1 = std::min(h0, r.y + r.height);
        EXPECT_TRUE(x0 == r.x && y0 == r.y && x1 == r.x + r.width && y1 == r.y + r.height)
            << shot.name << ": " << name << " leaves the screen";
        int32 drawn = 0;
        for (int32 y = y0; y < y1; ++y)
            for (int32 x = x0; x < x1; ++x) {
                const size_t i = size_t(y) * size_t(w0) + size_t(x);
                underWindow[i] = 1;
                drawn += Differs(world[i], face[i]) ? 1 : 0;
            }
        EXPECT_GT(drawn, 0) << shot.name << ": " << name << " is open but not drawn";
    }
    // Outside the windows only the pointer and the marks over buildings may differ: a screen
    // covered by the interface is a fault. What the world moves between frames of a paused game
    // (the two world-only shots differ there) is no interface's.
    int32 stray = 0, moving = 0;
    // Where they are, by a coarse grid of the screen, for the message.
    std::vector<int32> grid(16 * 9, 0);
    for (size_t i = 0; i < world.size(); ++i)
        if (Differs(world[i], worldAfter[i])) ++moving;
        else if (!underWindow[i] && Differs(world[i], face[i])) {
            ++stray;
            ++grid[size_t((int32(i) / w0) * 9 / h0 * 16 + (int32(i) % w0) * 16 / w0)];
        }
    std::string where;
    for (size_t k = 0; k < grid.size(); ++k)
        if (grid[k] > 64) where += " (" + std::to_string(k % 16) + "," + std::to_string(k / 16) + "): " + std::to_string(grid[k]);
    EXPECT_LE(stray, w0 * h0 / 20) << shot.name << ": drawn where no window is, by sixteenths of the screen:" << where;
    // A paused world stands still but for the young plants easing into the size they grew to,
    // which the game does on every frame: under a hundred pixels of edges in the first months,
    // room here for the woods a forester plants over ten years. A camera that moves a twentieth
    // of a degree between the frames moves more than this.
    EXPECT_LE(moving, w0 * h0 / 200) << shot.name << ": the paused world moves between frames";
}

class LongPlayWindow : public ::testing::Test, public LongPlayScript {};

TEST_F(LongPlayWindow, PlaysAsHeadlessAndDrawsItsWindows) {
    // The headless run of the same script first: its hash is the window's to match.
    uint64 headlessHash = 0;
    std::vector<std::pair<std::string, uint64>> headlessShots;
    {
        Headless::HeadlessBackend backend;
        backend.Install();
        HeadlessHand hand(backend);
        LongPlayScript headless;
        headless.Prepare((std::filesystem::current_path() / "long_play_window" / "headless").string(), hand, true);
        EXPECT_EQ(headless.RunPlay(), 0);
        ASSERT_TRUE(headless.m_reached) << "the headless script stopped before its end";
        headlessHash = headless.m_finalHash;
        headlessShots = headless.m_shotHashes;
        headless.Cleanup();
    }

    Sdl::SdlBackend::Options options;
    // The headless device's size: the camera, and so every click on the map, is the same.
    options.width = 1920;
    options.height = 1080;
    options.verticalSync = false;
    options.frameCap = 0;
    options.fixedStep = true;
    std::string error;
    std::unique_ptr<Sdl::SdlBackend> window = Sdl::SdlBackend::Create(options, error);
    if (!window) GTEST_SKIP() << "no display for a window: " << error;
    window->Install();
    const int32 width = window->GetVideo().GetWidth(), height = window->GetVideo().GetHeight();
    if (width != options.width || height != options.height)
        GTEST_SKIP() << "the display holds no " << options.width << "x" << options.height << " window";

    const std::filesystem::path kept = std::filesystem::current_path() / "long_play_window";
    std::filesystem::create_directories(kept);
    for (const auto& entry : std::filesystem::directory_iterator(kept))
        if (entry.path().extension() == ".bmp") std::filesystem::remove(entry.path());
    WindowHand hand;
    Prepare((kept / "run").string(), hand, false);
    int32 shots = 0;
    onShot = [&](const Shot& shot) {
        CheckShot(shot);
        std::error_code ignored;
        std::filesystem::copy_file(shot.withFace, kept / (shot.name + ".bmp"),
                                   std::filesystem::copy_options::overwrite_existing, ignored);
        ++shots;
    };
    EXPECT_EQ(RunPlay(), 0);
    EXPECT_TRUE(m_reached) << "the script stopped before its end";
    PrintTable();
    EXPECT_GE(shots, 5);
    EXPECT_EQ(m_finalHash, headlessHash) << "the window's town is not the headless one";
    // Where the two parted: the first step whose town differs.
    for (size_t i = 0; i < std::min(headlessShots.size(), m_shotHashes.size()); ++i)
        if (headlessShots[i] != m_shotHashes[i]) {
            ADD_FAILURE() << "the window's town parts from the headless one by " << m_shotHashes[i].first
                          << " (headless: " << headlessShots[i].first << ")";
            break;
        }
    Cleanup();
    window.reset();
}

}  // namespace
