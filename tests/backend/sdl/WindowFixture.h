#pragma once
// One real window for the whole test program (SDL has one video subsystem per process), drawn
// with Mesa's software OpenGL under Xvfb. Without a display every test says so and is skipped.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/sdl/SdlBackend.h"
#include "video/Context.h"
#include "video/Device.h"

namespace WindowTest {

constexpr int32 Width = 320;
constexpr int32 Height = 240;
constexpr uint32 Background = 0xFF102030u;

// The window, made on first use; null (with the reason) when no display can be had.
Sdl::SdlBackend* Window(std::string* reason = nullptr);

// Clears the frame to the background colour and resets the context.
void BeginFrame();
// The frame as drawn so far, row 0 at the top.
std::vector<uint32> ReadFrame();
// Asks the window system for a size and waits until the drawing surface has it.
bool Resize(int32 width, int32 height);

inline uint32 Red(uint32 c) { return (c >> 16) & 0xFF; }
inline uint32 Green(uint32 c) { return (c >> 8) & 0xFF; }
inline uint32 Blue(uint32 c) { return c & 0xFF; }

// The mouse as a person moves and presses it: events in the window system's queue, read by the
// game's next frame.
inline void PushEvent(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

inline void PointerTo(int32 x, int32 y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    PushEvent(e);
}

inline void PointerButton(int32 x, int32 y, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    PushEvent(e);
}

}  // namespace WindowTest

#define REQUIRE_WINDOW()                                                                   \
    do {                                                                                   \
        std::string reason;                                                                \
        if (!WindowTest::Window(&reason)) GTEST_SKIP() << "no display for a window: " << reason; \
    } while (0)
