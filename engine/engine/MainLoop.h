#pragma once
// The frame loop: runs the current update loop frame after frame, switches to the next loop
// when one is set, and ends when the window closes, the program quits or a frame limit is hit.
#include "system/Time.h"
#include "system/Types.h"

namespace Engine {

class Engine;
class UpdateLoop;

class MainLoop {
public:
    // The fixed step of headless runs.
    static constexpr System::Time FixedStep = System::Time::FromTicks(System::Time::TicksPerSecond / 60);
    // The longest step a slow frame may take when the clock drives frames.
    static constexpr System::Time MaxStep = System::Time::FromTicks(System::Time::TicksPerSecond / 4);
    // Fixed steps one window frame may run to catch up with the clock.
    static constexpr int32 MaxStepsPerFrame = 4;

    // Takes the engine's frame limit ("--frames N").
    explicit MainLoop(Engine* engine = nullptr);
    ~MainLoop();
    MainLoop(const MainLoop&) = delete;
    MainLoop& operator=(const MainLoop&) = delete;

    static MainLoop* _singleton;
    static MainLoop* Get() { return _singleton; }

    // Runs the chain starting at first until the program ends. The main loop owns every loop it
    // runs and deletes each after its Shutdown. Returns the number of frames run.
    int64 Run(UpdateLoop* first);
    // The loop to switch to after the current frame (the current loop is then shut down).
    void SetNextLoop(UpdateLoop* loop);
    UpdateLoop* GetNextLoop() const { return m_next; }
    UpdateLoop* GetCurrentLoop() const { return m_current; }

    // The step of the current frame and the sum of all steps so far.
    System::Time GetFrameTime() const { return m_frameTime; }
    System::Time GetTotalTime() const { return m_totalTime; }
    int64 GetFrameCount() const { return m_frameCount; }

    // What the last whole frame took by the backend's clock, for the developer's figures only:
    // the whole frame (events, updates, draw and present) and the updates of the last frame
    // that ran any. Zero until a clock has measured one (a headless clock stands still). They
    // never reach a loop's step, so a run replays alike however fast it was drawn.
    System::Time GetMeasuredFrameTime() const { return m_measuredFrame; }
    System::Time GetMeasuredUpdateTime() const { return m_measuredUpdates; }
    // Whole frames measured so far: a reader sampling once a frame tells a new one by it.
    int64 GetMeasuredFrameCount() const { return m_measuredFrames; }

    // Stops Run after this many frames (0: no limit); for headless runs and tests.
    void SetFrameLimit(int64 frames) { m_frameLimit = frames; }
    // Ends Run after the current frame.
    void Quit() { m_quit = true; }

    // One frame of a modal dialog's nested loop: pumps the window and the devices and counts the
    // frame (its step, the frame limit). False when the run is to end (quit, window closed,
    // frame limit reached), so that nobody waits on a question nobody can answer.
    bool RunModalFrame();

    // Shows the running loop's frame at once, in the middle of a frame's work, so that long work
    // (a save, a world being built or restored) shows its indicator while it runs. Only in a
    // window: a headless run draws nothing and keeps its one frame per step. False when nothing
    // was shown.
    bool ShowsWorkFrames() const;
    bool DrawWorkFrame();

    // The video device went away / came back: passed to the running loop.
    void OnVideoError();
    void OnVideoRestart();

private:
    bool StartLoop(UpdateLoop* loop);
    void EndLoop(UpdateLoop* loop);
    System::Time NextStep();
    bool ShouldEnd() const;
    double ReadClock() const;
    // A frame starts now: the one before it is whole and is measured.
    void StartMeasuredFrame();

    Engine* m_engine;
    UpdateLoop* m_current = nullptr;
    UpdateLoop* m_next = nullptr;
    System::Time m_frameTime;
    System::Time m_totalTime;
    int64 m_frameCount = 0;
    int64 m_frameLimit = 0;
    double m_lastClock = -1.0;
    double m_frameStartClock = -1.0;
    System::Time m_measuredFrame;
    System::Time m_measuredUpdates;
    int64 m_measuredFrames = 0;
    bool m_quit = false;
};

}  // namespace Engine
