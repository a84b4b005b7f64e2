// The developer panel's frame figures, read from a main loop whose clock the test drives: they
// settle on the frames' real rate and times, whatever fixed steps the game ran.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "ClockedBackend.h"
#include "backend/headless/HeadlessBackend.h"
#include "engine/MainLoop.h"
#include "engine/UpdateLoop.h"
#include "game/ui/game/DebugUI.h"
#include "system/Application.h"

namespace {

using System::Time;

// Feeds the panel every update and spends the frame's time on the clock: the updates take their
// share in the frame's first update, the draw and present the rest.
class Panelled : public Engine::UpdateLoop {
public:
    Panelled(Headless::HeadlessBackend& b, DebugUI& p, std::vector<double> frames, double updates, int32 count)
        : backend(b), panel(p), frameSeconds(std::move(frames)), updateSeconds(updates), frameCount(count) {}
    bool Update(Time dt) override {
        panel.OnUpdate(dt.AsSeconds());
        if (firstOfFrame) backend.AdvanceClock(updateSeconds);
        firstOfFrame = false;
        return true;
    }
    void Draw(float) override { EndOfFrame(); }
    void DrawFailed() override { EndOfFrame(); }
    void EndOfFrame() {
        backend.AdvanceClock(frameSeconds[size_t(frames) % frameSeconds.size()] - (firstOfFrame ? 0.0 : updateSeconds));
        firstOfFrame = true;
        if (++frames == frameCount) System::Application::Quit();
    }
    Headless::HeadlessBackend& backend;
    DebugUI& panel;
    std::vector<double> frameSeconds;
    double updateSeconds;
    int32 frameCount;
    int32 frames = 0;
    bool firstOfFrame = true;
};

}  // namespace

TEST(DebugUIFigures, SettleOnTheFramesRealRate) {
    struct Case {
        const char* what;
        std::vector<double> frames;   // the frames' lengths, repeated
        double updates;
        float fps, frameMs, totalMs;
    } cases[] = {
        {"steady 40 ms frames", {0.040}, 0.005, 25.0f, 5.0f, 40.0f},
        {"a display faster than the steps", {0.008}, 0.002, 125.0f, 2.0f, 8.0f},
        // Each frame counts once: a slow frame's many catching-up updates do not weigh it more.
        {"20 and 60 ms in turn", {0.020, 0.060}, 0.005, (50.0f + 1.0f / 0.060f) / 2.0f, 5.0f, 40.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClockedBackend backend;
        backend.Install();
        Engine::MainLoop main;
        System::Application::ResetQuit();
        DebugUI panel;
        auto* loop = new Panelled(backend, panel, c.frames, c.updates, 400);
        main.Run(loop);
        System::Application::ResetQuit();
        // A smoothing of 0.95 over alternating frames swings by about a fortieth of their difference.
        EXPECT_NEAR(panel.fps, c.fps, c.fps * 0.03f);
        EXPECT_NEAR(panel.frameTime * 1000.0f, c.frameMs, 0.05f);
        EXPECT_NEAR(panel.totalTime * 1000.0f, c.totalMs, c.totalMs * 0.03f);
    }
}

// A headless run has no real frame: its clock stands still and the figures stay at nothing,
// never infinite or undefined.
TEST(DebugUIFigures, AHeadlessRunShowsNothing) {
    Headless::HeadlessBackend backend;
    backend.Install();
    Engine::MainLoop main;
    main.SetFrameLimit(30);
    System::Application::ResetQuit();
    DebugUI panel;
    class Plain : public Engine::UpdateLoop {
    public:
        explicit Plain(DebugUI& p) : panel(p) {}
        bool Update(Time dt) override {
            panel.OnUpdate(dt.AsSeconds());
            return true;
        }
        DebugUI& panel;
    };
    EXPECT_EQ(main.Run(new Plain(panel)), 30);
    for (float figure : {panel.fps, panel.frameTime, panel.totalTime}) {
        EXPECT_TRUE(std::isfinite(figure));
        EXPECT_EQ(figure, 0.0f);
    }
}
