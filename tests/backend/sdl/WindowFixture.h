#pragma once
// One real window for the whole test program (SDL has one video subsystem per process), drawn
// with Mesa's software OpenGL under Xvfb. Without a display every test says so and is skipped.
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

}  // namespace WindowTest

#define REQUIRE_WINDOW()                                                                   \
    do {                                                                                   \
        std::string reason;                                                                \
        if (!WindowTest::Window(&reason)) GTEST_SKIP() << "no display for a window: " << reason; \
    } while (0)
