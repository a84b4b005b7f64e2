#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ClockedBackend.h"
#include "backend/headless/HeadlessBackend.h"
#include "engine/DialogLoop.h"
#include "engine/Engine.h"
#include "engine/LoaderLoop.h"
#include "engine/MainLoop.h"
#include "input/Configuration.h"
#include "input/KeyCodes.h"
#include "io/Persistence.h"
#include "object/ExternalFactory.h"
#include "system/Application.h"
#include "ui/DialogInstance.h"
#include "ui/UIConstants.h"
#include "ui/UserInterface.h"

namespace {

using System::Time;

std::vector<std::string> g_log;

// Logs what the main loop does with it; can end the program after some frames.
class LoggingLoop : public Engine::UpdateLoop {
public:
    LoggingLoop(std::string name, int32 framesToRun = -1) : m_name(std::move(name)), m_framesToRun(framesToRun) {}
    ~LoggingLoop() override { g_log.push_back(m_name + ":destroyed"); }
    bool Load() override {
        g_log.push_back(m_name + ":Load");
        return true;
    }
    bool Startup() override {
        g_log.push_back(m_name + ":Startup");
        return true;
    }
    void Shutdown() override { g_log.push_back(m_name + ":Shutdown"); }
    bool Update(Time) override {
        ++frames;
        EXPECT_TRUE(IsRunning());
        return m_framesToRun < 0 || frames < m_framesToRun;
    }
    int32 frames = 0;

private:
    std::string m_name;
    int32 m_framesToRun;
};

// A loader that logs its own steps and frames.
class LoggingLoader : public Engine::LoaderLoop {
public:
    LoggingLoader(std::string name, Engine::UpdateLoop* next, Time minimum)
        : Engine::LoaderLoop(next, minimum), m_name(std::move(name)) {}
    ~LoggingLoader() override { g_log.push_back(m_name + ":destroyed"); }
    bool Load() override {
        g_log.push_back(m_name + ":Load");
        return true;
    }
    bool Startup() override {
        g_log.push_back(m_name + ":Startup");
        return Engine::LoaderLoop::Startup();
    }
    void Shutdown() override { g_log.push_back(m_name + ":Shutdown"); }
    bool Update(Time dt) override {
        ++frames;
        return Engine::LoaderLoop::Update(dt);
    }
    int32 frames = 0;

private:
    std::string m_name;
};

// The pattern of a running menu or game: ask for a switch, fade to black, and hand over
// only once the fade reports exactly 0.
class FadingLoop : public Engine::UpdateLoop {
public:
    bool Startup() override {
        ui.SetFullscreenFade(true, 0xFF000000u, true);
        ui.SetFullscreenFade(false, 0xFF000000u, false);
        return true;
    }
    bool Update(Time dt) override {
        ++frames;
        ui.Update(dt);
        if (frames == 3) {
            ui.SetFullscreenFade(true, 0xFF000000u, false);
            pending = new LoggingLoop("after", 2);
        }
        float progress = ui.GetFullscreenFadeProgress();
        if (pending) progressWhilePending.push_back(progress);
        if (pending && progress == 0.0f) {
            Engine::MainLoop::Get()->SetNextLoop(pending);
            pending = nullptr;
            switchFrame = frames;
        }
        return true;
    }
    ~FadingLoop() override {
        delete pending;
        g_log.push_back("fading:destroyed");
    }
    UI::UserInterface ui;
    Engine::UpdateLoop* pending = nullptr;
    std::vector<float> progressWhilePending;
    int32 frames = 0;
    int32 switchFrame = -1;
};

class LoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        backend.Install();
        System::Application::ResetQuit();
    }
    int Index(const std::string& entry) const {
        for (size_t i = 0; i < g_log.size(); ++i)
            if (g_log[i] == entry) return static_cast<int>(i);
        return -1;
    }

    Headless::HeadlessBackend backend;
    Engine::MainLoop main;
};

TEST_F(LoopTest, ChainHandsOverInOrderAndEachLoaderWaitsItsMinimumTime) {
    auto* last = new LoggingLoop("menu", 5);
    auto* screen = new LoggingLoader("screen", last, Time::FromSeconds(0.5));
    auto* chain = new LoggingLoader("chain", screen, Time());
    int64 frames = main.Run(chain);

    const std::vector<std::string> expected = {
        "chain:Load",    "chain:Startup",   "screen:Load",    // the first loop is loaded by the main loop
        "chain:Shutdown", "chain:destroyed", "screen:Startup", "menu:Load",
        "screen:Shutdown", "screen:destroyed", "menu:Startup", "menu:Shutdown", "menu:destroyed"};
    EXPECT_EQ(g_log, expected);
    // chain: 1 frame; screen: 0.5 s at 1/60 s = 30 frames; menu: 5 frames.
    EXPECT_EQ(frames, 1 + 30 + 5);
    EXPECT_EQ(main.GetTotalTime(), Engine::MainLoop::FixedStep * frames);
    EXPECT_EQ(main.GetFrameTime(), Engine::MainLoop::FixedStep);
}

TEST_F(LoopTest, LoaderWithoutMinimumLeavesAfterOneFrame) {
    struct Case {
        double minimum;
        int64 loaderFrames;
    } cases[] = {{0.0, 1}, {1.0 / 60, 1}, {0.02, 2}, {1.0, 60}, {2.0, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minimum);
        g_log.clear();
        auto* last = new LoggingLoop("end", 1);
        int64 frames = main.Run(new LoggingLoader("loader", last, Time::FromSeconds(c.minimum)));
        EXPECT_EQ(frames, c.loaderFrames + 1);
    }
}

TEST_F(LoopTest, PendingLoopIsTakenOnlyOnceTheFadeIsExactlyDone) {
    // The loop is gone after the run; it leaves its record here on shutdown.
    class Recording : public FadingLoop {
    public:
        Recording(int32* frame, std::vector<float>* values) : m_frame(frame), m_values(values) {}
        void Shutdown() override {
            *m_frame = switchFrame;
            *m_values = progressWhilePending;
        }
        int32* m_frame;
        std::vector<float>* m_values;
    };
    int32 switchFrame = -1;
    std::vector<float> progress;
    main.SetFrameLimit(600);
    int64 frames = main.Run(new Recording(&switchFrame, &progress));

    ASSERT_GT(switchFrame, 4);   // the fade takes more than a frame
    ASSERT_FALSE(progress.empty());
    // Every frame before the switch saw the fade still running; the switch frame saw exactly 0.
    for (size_t i = 0; i + 1 < progress.size(); ++i) EXPECT_GT(progress[i], 0.0f) << "frame " << i;
    EXPECT_EQ(progress.back(), 0.0f);
    EXPECT_EQ(frames, switchFrame + 2);   // then the next loop ran its two frames
    EXPECT_EQ(g_log.front(), "fading:destroyed");
    EXPECT_EQ(g_log.back(), "after:destroyed");
}

TEST_F(LoopTest, DialogLoaderStaysUntilItsLoopExits) {
    // A loading screen that leaves only when told, as the game's does after its fade-out.
    class Screen : public Engine::DialogLoaderLoopT {
    public:
        Screen(Engine::UpdateLoop* next) : DialogLoaderLoopT("Dialog/NoSuchDialog.rsc", next, Time::FromSeconds(0.1)) {}
        bool Update(Time dt) override {
            ++frames;
            if (frames == 30) {
                finishedBeforeExit = IsFinished();
                hadInterface = GetUserInterface() != nullptr;
                pointerX = GetUserInterface()->GetPointerX();
                Exit();
            }
            return DialogLoaderLoopT::Update(dt);
        }
        int32 frames = 0;
        bool finishedBeforeExit = false;
        bool hadInterface = false;
        int32 pointerX = -1;
        int32 dialogsAfterShutdown = -1;
    };
    class Record : public Screen {
    public:
        Record(Engine::UpdateLoop* next, Screen* copy) : Screen(next), m_copy(copy) {}
        void Shutdown() override {
            m_copy->frames = frames;
            m_copy->finishedBeforeExit = finishedBeforeExit;
            m_copy->hadInterface = hadInterface;
            m_copy->pointerX = pointerX;
            Screen::Shutdown();
            // A loop's own shutdown may still use its interface after the engine's part.
            ASSERT_NE(GetUserInterface(), nullptr);
            GetUserInterface()->EnableCursor(false);
            m_copy->dialogsAfterShutdown = GetUserInterface()->GetDialogCount();
        }
        Screen* m_copy;
    };
    Screen copy(nullptr);
    Input::Configuration input;   // the interface follows the injected pointer
    backend.SetMousePosition(123, 45);
    int64 frames = main.Run(new Record(new LoggingLoop("next", 1), &copy));
    EXPECT_EQ(copy.pointerX, 123);
    EXPECT_EQ(copy.dialogsAfterShutdown, 0);
    EXPECT_EQ(copy.frames, 30);   // finished after 6 frames, but stayed until Exit
    EXPECT_TRUE(copy.finishedBeforeExit);
    EXPECT_TRUE(copy.hadInterface);
    EXPECT_EQ(frames, 31);
}

TEST_F(LoopTest, AbandonedChainsAndReplacedRequestsAreFreed) {
    // The program ends while a loader still holds the rest of its chain: all of it is freed.
    main.SetFrameLimit(3);
    main.Run(new LoggingLoader("loader", new LoggingLoop("never"), Time::FromSeconds(10)));
    EXPECT_NE(Index("never:destroyed"), -1);
    EXPECT_EQ(Index("never:Startup"), -1);
    EXPECT_NE(Index("never:Load"), -1);

    // A second switch request in one frame replaces the first, which is freed.
    class Twice : public LoggingLoop {
    public:
        Twice() : LoggingLoop("twice") {}
        bool Update(Time) override {
            Engine::MainLoop::Get()->SetNextLoop(new LoggingLoop("first", 1));
            Engine::MainLoop::Get()->SetNextLoop(new LoggingLoop("second", 1));
            return true;
        }
    };
    g_log.clear();
    main.SetFrameLimit(0);
    main.Run(new Twice());
    EXPECT_EQ(Index("first:Startup"), -1);
    EXPECT_NE(Index("first:destroyed"), -1);
    EXPECT_NE(Index("second:Startup"), -1);
}

TEST_F(LoopTest, WindowCloseAndQuitEndTheRun) {
    main.SetFrameLimit(0);
    class Quitter : public LoggingLoop {
    public:
        Quitter() : LoggingLoop("quitter") {}
        bool Update(Time) override {
            if (++frames == 4) System::Application::Quit();
            return true;
        }
    };
    EXPECT_EQ(main.Run(new Quitter()), 4);
    System::Application::ResetQuit();
    backend.RequestClose();
    EXPECT_EQ(main.Run(new LoggingLoop("closed")), 0);
}

// A window in the background pauses the run while it goes; once the run is over nothing stays
// paused (a later run, or a game driven without the main loop, would otherwise start paused).
TEST_F(LoopTest, AWindowInTheBackgroundPausesItsRunOnly) {
    class Watcher : public LoggingLoop {
    public:
        explicit Watcher(int32& paused) : LoggingLoop("watcher", 3), m_paused(paused) {}
        bool Update(Time step) override {
            m_paused += System::Application::IsPaused() ? 1 : 0;
            return LoggingLoop::Update(step);
        }

    private:
        int32& m_paused;
    };
    int32 pausedFrames = 0;
    backend.SetActive(false);
    EXPECT_EQ(main.Run(new Watcher(pausedFrames)), 3);
    EXPECT_EQ(pausedFrames, 3);
    EXPECT_FALSE(System::Application::IsPaused());
    backend.SetActive(true);
}

TEST_F(LoopTest, ModalDialogInAHeadlessRunNeverHangsIt) {
    enum Action { Nothing, Answer, QuitProgram, CloseWindow };
    // A question only the program can answer: on its n-th frame it acts.
    class Question : public UI::DialogInstance {
    public:
        Question(UI::UserInterface* ui, Action action, int32 frame)
            : UI::DialogInstance(ui, nullptr), m_action(action), m_frame(frame) {}
        void OnUpdate(float) override {
            if (++m_frames != m_frame) return;
            if (m_action == Answer) {
                SetResult(2);
                Close();
            } else if (m_action == QuitProgram) {
                System::Application::Quit();
            } else if (m_action == CloseWindow) {
                static_cast<Headless::HeadlessBackend*>(Platform::Backend::Get())->RequestClose();
            }
        }

    private:
        Action m_action;
        int32 m_frame;
        int32 m_frames = 0;
    };
    // The menu asks on its third frame and ends the program after its tenth. It asks through
    // the loop's interface, or through one of its own as a running game does.
    class Asking : public Engine::DialogLoopT {
    public:
        Asking(Action action, bool ownInterface, int32* result, int64* framesAtAnswer)
            : DialogLoopT("Dialog/NoSuchDialog.rsc"), m_action(action), m_own(ownInterface), m_result(result),
              m_at(framesAtAnswer) {}
        bool Update(Time dt) override {
            if (++m_frames == 3) {
                UI::UserInterface* ui = m_own ? &m_ownInterface : GetUserInterface();
                Question question(ui, m_action, 4);
                *m_result = ui->ShowDialog(&question);
                *m_at = Engine::MainLoop::Get()->GetFrameCount();
            }
            DialogLoopT::Update(dt);
            return m_frames < 10;
        }

    private:
        Action m_action;
        bool m_own;
        UI::UserInterface m_ownInterface;
        int32* m_result;
        int64* m_at;
        int32 m_frames = 0;
    };
    // Modal frames count as frames of the run: two frames before the question, then one per
    // modal frame; the frame that asked counts when it ends.
    struct Case {
        const char* name;
        Action action;
        bool ownInterface;
        int64 frameLimit;
        int32 result;
        int64 framesAtAnswer;
        int64 runFrames;
    } cases[] = {
        {"answered", Answer, false, 0, 2, 2 + 4, 10 + 4},
        {"answered on the game's own interface", Answer, true, 0, 2, 2 + 4, 10 + 4},
        {"frame limit reached while asking", Nothing, false, 20, 0, 19, 20},
        {"frame limit on the game's own interface", Nothing, true, 20, 0, 19, 20},
        {"program quits while asking", QuitProgram, false, 0, 0, 2 + 4, 2 + 4 + 1},
        {"window closed while asking", CloseWindow, true, 0, 0, 2 + 4, 2 + 4 + 1},
        {"nobody answers", Nothing, false, 0, 0, 2 + UI::MaxUnansweredModalFrames, 10 + UI::MaxUnansweredModalFrames},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Headless::HeadlessBackend fresh;
        fresh.Install();
        main.SetFrameLimit(c.frameLimit);
        int32 result = -1;
        int64 framesAtAnswer = -1;
        int64 frames = main.Run(new Asking(c.action, c.ownInterface, &result, &framesAtAnswer));
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(framesAtAnswer, c.framesAtAnswer);
        EXPECT_EQ(frames, c.runFrames);
        EXPECT_EQ(main.GetTotalTime(), Engine::MainLoop::FixedStep * frames);
        System::Application::ResetQuit();
    }
    backend.Install();
}

TEST(EngineStartup, FailsWithoutBackendAndReadsTheFrameLimit) {
    auto dir = std::filesystem::temp_directory_path() / "steading-engine-startup";
    std::filesystem::create_directories(dir);
    IO::Persistence::SetFileName((dir / "settings.ini").string());
    const auto searched = Object::ExternalFactory::_singleton->GetSearchDirectories();
    Platform::Backend::Set(nullptr);
    {
        Engine::Engine engine;
        EXPECT_EQ(engine.Startup("", 0x20000000, false), 0);
        EXPECT_FALSE(engine.GetError().IsEmpty());
        engine.Shutdown();
    }
    Headless::HeadlessBackend backend;
    backend.Install();
    struct Case {
        const char* line;
        int32 result;
        int64 frames;
    } cases[] = {{"--headless --frames 120", 1, 120}, {"--frames", 0, 0}, {"--frames many", 0, 0}, {"--frames 1", 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Engine::Engine engine;
        EXPECT_EQ(engine.Startup(c.line, 0x20000000, false), c.result);
        EXPECT_EQ(engine.GetFrameLimit(), c.frames);
        if (c.result) {
            Engine::MainLoop main(&engine);
            EXPECT_EQ(main.Run(new LoggingLoop("forever")), c.frames) << "a run ends at the limit";
        }
        engine.Shutdown();
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "settings.ini"));   // shutdown writes the settings
    Object::ExternalFactory::_singleton->SetSearchDirectories(searched);
    std::filesystem::remove_all(dir);
}

}  // namespace

// A slow frame runs several updates on one reading of the input: the press, the typed text and
// the wheel reach the first of them only, while a held key stays held for all.
TEST(LoopInput, ASlowFramesUpdatesSeeAPressOnce) {
    ClockedBackend backend;
    backend.Install();
    Input::Configuration config;
    Engine::MainLoop main;
    main.SetFrameLimit(0);
    System::Application::ResetQuit();
    struct Seen {
        int32 updates = 0, presses = 0, held = 0;
        float wheel = 0.0f;
        std::string text;
    } seen;
    class Counting : public Engine::UpdateLoop {
    public:
        Counting(ClockedBackend& b, Seen& s) : backend(b), seen(s) {}
        bool Update(Time) override {
            const Input::Device& device = Input::Configuration::Get()->GetDevice();
            if (++seen.updates == 1) {
                // The player presses while the next frame takes three steps' time.
                backend.SetKey(Input::KeyW, true);
                backend.AddWheel(2.0f);
                backend.AddText("a");
                backend.AdvanceClock(3.0 * Engine::MainLoop::FixedStep.AsSecondsDouble() + 1e-6);
                return true;
            }
            seen.presses += device.Pressed(Input::DeviceKeyboard, 0, Input::KeyW) ? 1 : 0;
            seen.held += device.IsDown(Input::DeviceKeyboard, 0, Input::KeyW) ? 1 : 0;
            seen.wheel += device.GetValue(Input::DeviceMouse, 0, Input::MouseWheel);
            seen.text += device.GetTypedText();
            if (seen.updates == 4) System::Application::Quit();
            return true;
        }
        ClockedBackend& backend;
        Seen& seen;
    };
    main.Run(new Counting(backend, seen));
    System::Application::ResetQuit();
    EXPECT_EQ(seen.updates, 4) << "one update, then a frame of three";
    EXPECT_EQ(seen.presses, 1);
    EXPECT_EQ(seen.held, 3);
    EXPECT_FLOAT_EQ(seen.wheel, 2.0f);
    EXPECT_EQ(seen.text, "a");
}

// A fast display draws frames that run no update. What the player does during one waits in the
// backend for the next update that runs, and reaches that update's first step only: a press and
// release, a tap, the wheel, typed text and the pointer's movement.
TEST(LoopInput, WhatHappensBetweenUpdatesReachesTheNextUpdateOnce) {
    struct Seen {
        int32 updates = 0;
        std::vector<int32> pressed, released, taps;
        float wheel = 0.0f, moved = 0.0f;
        std::string text;
        int32 frames = 0;
    };
    // Runs the frame script after each frame, whether or not it updated.
    class Scripted : public Engine::UpdateLoop {
    public:
        Scripted(ClockedBackend& b, Seen& s, double secondsAfterGap) : backend(b), seen(s), after(secondsAfterGap) {}
        bool Update(Time) override {
            const Input::Device& device = Input::Configuration::Get()->GetDevice();
            const int32 n = ++seen.updates;
            if (device.Pressed(Input::DeviceKeyboard, 0, Input::KeyW)) seen.pressed.push_back(n);
            if (device.Released(Input::DeviceKeyboard, 0, Input::KeyW)) seen.released.push_back(n);
            if (device.Pressed(Input::DeviceMouse, 0, Input::MouseLeft) &&
                device.Released(Input::DeviceMouse, 0, Input::MouseLeft))
                seen.taps.push_back(n);
            seen.wheel += device.GetValue(Input::DeviceMouse, 0, Input::MouseWheel);
            seen.moved += device.GetValue(Input::DeviceMouse, 0, Input::MouseDeltaX);
            seen.text += device.GetTypedText();
            return true;
        }
        void Draw(float) override { EndOfFrame(); }
        void DrawFailed() override { EndOfFrame(); }
        void EndOfFrame() {
            const double step = Engine::MainLoop::FixedStep.AsSecondsDouble();
            switch (++seen.frames) {
                case 1:   // half a step later the player presses, moves, clicks, scrolls and types
                    // (a move after the click would wait for the read after it: clicks are read
                    // where they were made)
                    backend.SetKey(Input::KeyW, true);
                    backend.SetMousePosition(110.0f, 50.0f);
                    backend.SetMouseButton(Input::MouseLeft, true);
                    backend.SetMouseButton(Input::MouseLeft, false);
                    backend.AddWheel(2.0f);
                    backend.AddText("a");
                    backend.AdvanceClock(0.5 * step);
                    break;
                case 2:   // a frame with no update; the key comes up before the next one
                    backend.SetKey(Input::KeyW, false);
                    backend.AdvanceClock(after);
                    break;
                case 3: backend.AdvanceClock(step + 1e-6); break;
                default: System::Application::Quit(); break;
            }
        }
        ClockedBackend& backend;
        Seen& seen;
        double after;
    };
    const double step = Engine::MainLoop::FixedStep.AsSecondsDouble();
    struct Case {
        const char* what;
        double secondsAfterGap;
        int32 updatesThen;
    } cases[] = {{"then a frame of one update", 0.5 * step + 1e-6, 1}, {"then a frame of three", 2.5 * step + 1e-6, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClockedBackend backend;
        backend.Install();
        backend.SetMousePosition(100.0f, 50.0f);
        Input::Configuration config;
        Engine::MainLoop main;
        System::Application::ResetQuit();
        Seen seen;
        main.Run(new Scripted(backend, seen, c.secondsAfterGap));
        System::Application::ResetQuit();

        ASSERT_EQ(seen.frames, 4);
        ASSERT_EQ(seen.updates, 1 + c.updatesThen + 1) << "the second frame runs no update";
        const std::vector<int32> second = {2};   // the first update after the gap, and no other
        EXPECT_EQ(seen.pressed, second);
        EXPECT_EQ(seen.released, second);
        EXPECT_EQ(seen.taps, second);
        EXPECT_FLOAT_EQ(seen.wheel, 2.0f);
        EXPECT_FLOAT_EQ(seen.moved, 10.0f);
        EXPECT_EQ(seen.text, "a");
    }
}

namespace {
constexpr double FrameSeconds = 0.040, UpdateSeconds = 0.005;
}  // namespace

// The clock times whole frames for the developer's figures: the frame from one start to the next
// (its updates, draw and present) and the updates of the last frame that ran any. The loop's own
// steps stay fixed whatever the clock says, and a headless clock that stands still times nothing.
TEST(LoopClock, WholeFramesAreTimedAndTheStepsStayFixed) {
    struct Seen {
        std::vector<Time> steps;
        std::vector<Time> frame, updates;   // as the first update of each frame reads them
        std::vector<int64> measured;
        int32 frames = 0;
    };
    class Timed : public Engine::UpdateLoop {
    public:
        Timed(Headless::HeadlessBackend& b, Seen& s) : backend(b), seen(s) {}
        bool Update(Time dt) override {
            seen.steps.push_back(dt);
            if (!firstOfFrame) return true;
            firstOfFrame = false;
            Engine::MainLoop& main = *Engine::MainLoop::Get();
            seen.frame.push_back(main.GetMeasuredFrameTime());
            seen.updates.push_back(main.GetMeasuredUpdateTime());
            seen.measured.push_back(main.GetMeasuredFrameCount());
            backend.AdvanceClock(UpdateSeconds);
            return true;
        }
        void Draw(float) override { EndOfFrame(); }
        void DrawFailed() override { EndOfFrame(); }
        void EndOfFrame() {
            backend.AdvanceClock(FrameSeconds - UpdateSeconds);
            firstOfFrame = true;
            if (++seen.frames == 12) System::Application::Quit();
        }
        Headless::HeadlessBackend& backend;
        Seen& seen;
        bool firstOfFrame = true;
    };
    const Time frame = Time::FromSeconds(FrameSeconds), updates = Time::FromSeconds(UpdateSeconds);
    {
        ClockedBackend backend;
        backend.Install();
        Engine::MainLoop main;
        System::Application::ResetQuit();
        Seen seen;
        main.Run(new Timed(backend, seen));
        System::Application::ResetQuit();
        ASSERT_EQ(seen.frames, 12);
        for (Time dt : seen.steps) EXPECT_EQ(dt, Engine::MainLoop::FixedStep);
        EXPECT_GT(seen.steps.size(), size_t(2 * seen.frames)) << "40 ms frames run two or three steps";
        ASSERT_EQ(seen.frame.size(), size_t(12));
        EXPECT_EQ(seen.frame[0], Time()) << "nothing is timed before a frame has ended";
        EXPECT_EQ(seen.updates[0], Time());
        for (size_t i = 1; i < seen.frame.size(); ++i) {
            EXPECT_NEAR(seen.frame[i].AsSecondsDouble(), frame.AsSecondsDouble(), 1e-6) << i;
            EXPECT_NEAR(seen.updates[i].AsSecondsDouble(), updates.AsSecondsDouble(), 1e-6) << i;
            EXPECT_EQ(seen.measured[i], int64(i)) << "one whole frame more each frame, not each step";
        }
    }
    {
        Headless::HeadlessBackend backend;
        backend.Install();
        Engine::MainLoop main;
        System::Application::ResetQuit();
        Seen seen;
        main.SetFrameLimit(5);
        // A headless clock stands still unless something moves it.
        class Untimed : public Engine::UpdateLoop {
        public:
            explicit Untimed(Seen& s) : seen(s) {}
            bool Update(Time dt) override {
                seen.steps.push_back(dt);
                seen.frame.push_back(Engine::MainLoop::Get()->GetMeasuredFrameTime());
                seen.updates.push_back(Engine::MainLoop::Get()->GetMeasuredUpdateTime());
                return true;
            }
            Seen& seen;
        };
        main.Run(new Untimed(seen));
        ASSERT_EQ(seen.steps.size(), size_t(5));
        for (size_t i = 0; i < seen.steps.size(); ++i) {
            EXPECT_EQ(seen.steps[i], Engine::MainLoop::FixedStep);
            EXPECT_EQ(seen.frame[i], Time());
            EXPECT_EQ(seen.updates[i], Time());
        }
    }
}
