// Bursts of input between two frames, injected as a test or script does: each frame reads one
// pointer, every press and release is read at the position where it was made, a drag ends where
// it was released, and every press is read in a frame of its own.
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
    int32 keyPresses = 0;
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
        {"a press, a drag and a release: held where the drag ended, then released there",
         [](auto& b) {
             b.SetMouseButton(Left, true), b.SetMousePosition(30, 5), b.SetMousePosition(70, 5);
             b.SetMouseButton(Left, false);
         },
         {{10, 1, 0, true}, {70, 0, 0, true}, {70, 0, 1, false}}},
        {"three clicks at one place: one a read",
         [](auto& b) {
             for (int32 i = 0; i < 3; ++i) b.SetMouseButton(Left, true), b.SetMouseButton(Left, false);
         },
         {{10, 1, 1, false}, {10, 1, 1, false}, {10, 1, 1, false}, {10, 0, 0, false}}},
        {"a key pressed twice: one press a read, the click between them in the first",
         [](auto& b) {
             b.SetKey(Input::KeyA, true), b.SetKey(Input::KeyA, false);
             b.SetMouseButton(Left, true), b.SetMouseButton(Left, false);
             b.SetKey(Input::KeyA, true), b.SetKey(Input::KeyA, false);
         },
         {{10, 1, 1, false, 1}, {10, 0, 0, false, 1}, {10, 0, 0, false, 0}}},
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
         {{10, 1, 1, false, 0}, {50, 0, 0, false, 1}}},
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
            EXPECT_EQ(int32(state.mousePresses[button]), want.presses) << row.name << ", read " << i;
            EXPECT_EQ(int32(state.mouseReleases[button]), want.releases) << row.name << ", read " << i;
            EXPECT_EQ(state.mouseButtons[button], want.down) << row.name << ", read " << i;
            EXPECT_EQ(int32(state.keyPresses[Input::KeyA]), want.keyPresses) << row.name << ", read " << i;
        }
    }
}

// A button held from an earlier frame: a move and the release in one frame still show the button
// held where it ended, whether the release came after a move or carried the new place itself; a
// drag of one button leaves another's quick click alone, and a held key's repeats are no presses.
TEST(InputBursts, AReleaseAfterADragWaitsForTheReadAfterTheMove) {
    struct Row {
        const char* name;
        std::function<void(Platform::InputQueue&)> burst;
        std::vector<Seen> reads;
    };
    const Row rows[] = {
        {"moved, then released", [](auto& q) { q.Move(40, 5), q.Move(60, 5), q.Button(0, false, 60, 5); },
         {{60, 0, 0, true}, {60, 0, 1, false}}},
        {"released at a new place with no move before",
         [](auto& q) { q.Button(0, false, 80, 5); }, {{80, 0, 0, true}, {80, 0, 1, false}}},
        {"released where it was pressed: at once", [](auto& q) { q.Button(0, false, 10, 5); },
         {{10, 0, 1, false}}},
        {"moved, then the other button clicked and this one let go",
         [](auto& q) { q.Move(30, 5), q.Button(1, true, 30, 5), q.Button(1, false, 30, 5), q.Button(0, false, 30, 5); },
         {{30, 0, 0, true}, {30, 0, 1, false}}},
    };
    for (const Row& row : rows) {
        Platform::InputQueue queue;
        Platform::InputSnapshot state;
        queue.Move(10, 5);
        queue.Button(0, true, 10, 5);
        queue.Read(state);
        row.burst(queue);
        for (size_t i = 0; i < row.reads.size(); ++i) {
            queue.Read(state);
            const Seen& want = row.reads[i];
            EXPECT_EQ(state.mouseX, want.x) << row.name << ", read " << i;
            EXPECT_EQ(int32(state.mousePresses[0]), want.presses) << row.name << ", read " << i;
            EXPECT_EQ(int32(state.mouseReleases[0]), want.releases) << row.name << ", read " << i;
            EXPECT_EQ(state.mouseButtons[0], want.down) << row.name << ", read " << i;
        }
        EXPECT_EQ(queue.GetHeldCount(), 0u) << row.name;
    }

    // A key held down repeats without waiting; only a new press waits.
    Platform::InputQueue queue;
    Platform::InputSnapshot state;
    queue.Key(Input::KeyBackspace, true);
    queue.Key(Input::KeyBackspace, true, true);
    queue.Key(Input::KeyBackspace, true, true);
    queue.Read(state);
    EXPECT_EQ(state.keyPresses[Input::KeyBackspace], 1);
    EXPECT_EQ(state.keyRepeats[Input::KeyBackspace], 2);
    EXPECT_EQ(queue.GetHeldCount(), 0u);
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
