/*
 * Keeps the one window the pixel tests share and carries frames between the tests and the video
 * device. Window must come first: it creates and installs the backend. A test then clears with
 * BeginFrame, draws, and reads the pixels back.
 */
#include "WindowFixture.h"

#include <SDL.h>

#include <cstdlib>

namespace WindowTest {

Sdl::SdlBackend* Window(std::string* reason) {
    static std::string error;
    // The initialiser runs once, so a failed creation is not tried again: later calls return null
    // too, and the kept error still gives the reason.
    static std::unique_ptr<Sdl::SdlBackend> window = [] {
        // Sound goes nowhere: the mixer is checked by its output.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        Sdl::SdlBackend::Options options;
        options.width = Width;
        options.height = Height;
        options.verticalSync = false;
        options.frameCap = 0;
        auto made = Sdl::SdlBackend::Create(options, error);
        if (made) made->Install();
        return made;
    }();
    if (!window && reason) *reason = error;
    return window.get();
}

void BeginFrame() {
    Video::Context& context = Video::Device::Get().GetContext();
    context.Reset();
    context.ResetStats();
    context.Clear(Video::ClearColour | Video::ClearDepth, Background, 1.0f, 0);
}

std::vector<uint32> ReadFrame() {
    Video::Device& device = Video::Device::Get();
    // Sized from the device, not from Width and Height, which no longer hold after a Resize.
    std::vector<uint32> pixels(size_t(device.GetWidth()) * size_t(device.GetHeight()));
    EXPECT_TRUE(device.GetBackend().ReadFrame(pixels.data(), device.GetWidth(), device.GetHeight()));
    return pixels;
}

bool Resize(int32 width, int32 height) {
    SDL_SetWindowSize(Window()->GetWindow(), width, height);
    // Up to 100 tries with 10 ms pauses, so about a second before giving up.
    for (int32 i = 0; i < 100; ++i) {
        Window()->PumpEvents();
        const Video::Device& video = Video::Device::Get();
        if (video.GetWidth() == width && video.GetHeight() == height) {
            // The GL surface takes the new size at a swap.
            for (int32 swap = 0; swap < 2; ++swap) SDL_GL_SwapWindow(Window()->GetWindow());
            return true;
        }
        SDL_Delay(10);
    }
    return false;
}

}  // namespace WindowTest
