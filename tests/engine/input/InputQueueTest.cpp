// Bursts of input between two frames, injected as a test or script does: each frame reads one
// pointer, and every press and release is read at the position where it was made.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "backend/headless/HeadlessBackend.h"
#include "input/KeyCodes.h"
#include "platform/InputQueue.h"

namespace {

constexpr int32 Left = Input::MouseLeft;

// What one read shows of the left button, the pointer and the key A.
struct Seen {
    float x;
    int32 presses, releases;
    bool down;
    bool keyPressed = false;
};

TEST(InputBursts, EachPressAndReleaseIsReadWhereItWasMade) {
    using Burst = std::function<void(Headless::HeadlessBackend&)>;
    struct Row {
        const char* name;
        Burst burst;
        std::vector<Seen> reads;
    };
    const Row rows[] = {
        {"a click, then a move away",
         [](auto& b) { b.SetMouseButton(Left, true), b.SetMouseButton(Left, false), b.SetMousePosition(50, 5); },
         {{10, 1, 1, false}, {50, 0, 0, false}}},
        {"a move, then a click there: one read",
         [](auto& b) { b.SetMousePosition(40, 5), b.SetMouseButton(Left, true), b.SetMouseButton(Left, false); },
         {{40, 1, 1, false}, {40, 0, 0, false}}},
        {"a press, a drag and a release: a drag over two reads",
         [](auto& b) {
             b.SetMouseButton(Left, true), b.SetMousePosition(30, 5), b.SetMousePosition(70, 5);
             b.SetMouseButton(Left, false);
         },
         {{10, 1, 0, true}, {70, 0, 1, false}}},
        {"two clicks at two places, then a move",
         [](auto& b) {
             b.SetMouseButton(Left, true), b.SetMouseButton(Left, false), b.SetMousePosition(50, 5);
             b.SetMouseButton(Left, true), b.SetMouseButton(Left, false), b.SetMousePosition(90, 5);
         },
         {{10, 1, 1, false}, {50, 1, 1, false}, {90, 0, 0, false}}},
        {"a key after the held move waits with it",
         [](auto& b) {
             b.SetMouseButton(Left, true), b.SetMouseButton(Left, false), b.SetMousePosition(50, 5);
             b.SetKey(Input::KeyA, true);
         },
         {{10, 1, 1, false, false}, {50, 0, 0, false, true}}},
        {"moves alone all land in one read",
         [](auto& b) { b.SetMousePosition(20, 5), b.SetMousePosition(30, 5), b.SetMousePosition(35, 5); },
         {{35, 0, 0, false}}},
    };
    for (const Row& row : rows) {
        Headless::HeadlessBackend backend;
        Platform::InputSnapshot state;
        backend.SetMousePosition(10, 5);
        backend.ReadInput(state);
        row.burst(backend);
        for (size_t i = 0; i < row.reads.size(); ++i) {
            backend.ReadInput(state);
            const Seen& want = row.reads[i];
            const int32 button = Left - Input::MouseLeft;
            EXPECT_EQ(state.mouseX, want.x) << row.name << ", read " << i;
            EXPECT_EQ(state.mousePresses[button], want.presses) << row.name << ", read " << i;
            EXPECT_EQ(state.mouseReleases[button], want.releases) << row.name << ", read " << i;
            EXPECT_EQ(state.mouseButtons[button], want.down) << row.name << ", read " << i;
            EXPECT_EQ(state.keyPresses[Input::KeyA] > 0, want.keyPressed) << row.name << ", read " << i;
        }
    }
}

// A loop that never reads must not keep the pointer (and the keys behind it) back for ever.
TEST(InputBursts, HeldEventsGiveWayWhenNothingReads) {
    Platform::InputQueue queue;
    queue.Button(0, true, 10, 5);
    queue.Button(0, false, 10, 5);
    for (size_t i = 0; i <= Platform::InputQueue::MaxHeldEvents; ++i) queue.Move(float(20 + i % 7), 5);
    EXPECT_EQ(queue.GetHeldCount(), 0u);
    Platform::InputSnapshot state;
    queue.Read(state);
    EXPECT_EQ(state.mouseX, float(20 + Platform::InputQueue::MaxHeldEvents % 7));
    EXPECT_EQ(state.mousePresses[0], 1);
}

}  // namespace
