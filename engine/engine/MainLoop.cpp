#include "engine/MainLoop.h"

#include "engine/Engine.h"
#include "engine/UpdateLoop.h"
#include "input/Configuration.h"
#include "platform/Backend.h"
#include "save/SaveLoad.h"
#include "system/Application.h"
#include "ui/UIConstants.h"
#include "ui/UserInterface.h"
#include "video/Context.h"
#include "video/Device.h"

namespace Engine {

MainLoop* MainLoop::_singleton = nullptr;

namespace {

// Saves ask the running loop for its state.
class RunningLoopState : public Save::StateSource {
public:
    bool WriteState(Save::SavedState& state) override {
        MainLoop* main = MainLoop::Get();
        UpdateLoop* loop = main ? main->GetCurrentLoop() : nullptr;
        return loop && loop->SaveRestore(true, &state);
    }
    System::String GetError() const override {
        MainLoop* main = MainLoop::Get();
        UpdateLoop* loop = main ? main->GetCurrentLoop() : nullptr;
        return loop ? loop->GetStoreError() : System::String();
    }
};
RunningLoopState g_stateSource;

// A modal dialog's frames: they count as frames of the run (its frame limit and quit hold
// inside them), keep the window and the devices going, and draw the interface that asks.
bool PumpModalFrame(UI::UserInterface& ui, int32 frame) {
    // Without a window only the program itself can answer, and it had its time.
    Platform::Backend* backend = Platform::Backend::Get();
    if ((!backend || backend->UsesFixedStep()) && frame >= UI::MaxUnansweredModalFrames) return false;
    MainLoop* main = MainLoop::Get();
    if (!main || !main->RunModalFrame()) return false;
    Video::Device& video = Video::Device::Get();
    ui.SetScreenSize(video.GetWidth(), video.GetHeight());
    // The pointer (with the wheel) and the keyboard (typed text, editing keys) reach the dialog.
    if (Input::Configuration* input = Input::Configuration::Get()) {
        ui.ReadPointer(input->GetDevice());
        ui.ReadKeys(input->GetDevice());
    }
    ui.Draw(&video.GetContext());
    video.Present();
    return true;
}

// A clock read twice; a clock that stepped back measures nothing.
System::Time Elapsed(double from, double to) {
    return System::Time::FromSeconds(to > from ? to - from : 0.0);
}

// The save store's work is shown before it runs.
void DrawStoreWorkFrame() {
    if (MainLoop* main = MainLoop::Get()) main->DrawWorkFrame();
}

}  // namespace

MainLoop::MainLoop(Engine* engine) : m_engine(engine) {
    if (!_singleton) {
        _singleton = this;
        UI::UserInterface::SetDefaultModalPump(PumpModalFrame);
        Save::SaveLoad::SetWorkFrame(DrawStoreWorkFrame);
    }
    if (engine) m_frameLimit = engine->GetFrameLimit();
    Save::SaveLoad::SetStateSource(&g_stateSource);
}

MainLoop::~MainLoop() {
    if (Save::SaveLoad::GetStateSource() == &g_stateSource) Save::SaveLoad::SetStateSource(nullptr);
    if (_singleton == this) {
        _singleton = nullptr;
        UI::UserInterface::SetDefaultModalPump(nullptr);
        Save::SaveLoad::SetWorkFrame(nullptr);
    }
}

void MainLoop::SetNextLoop(UpdateLoop* loop) {
    if (loop == m_current) return;
    if (m_next && m_next != loop) delete m_next;   // a later request replaces an earlier one
    m_next = loop;
}

bool MainLoop::StartLoop(UpdateLoop* loop) {
    m_current = loop;
    loop->LoadAll();
    loop->m_running = true;
    return loop->Startup();
}

void MainLoop::EndLoop(UpdateLoop* loop) {
    loop->Shutdown();
    loop->m_running = false;
    if (m_current == loop) m_current = nullptr;
    delete loop;
}

System::Time MainLoop::NextStep() {
    Platform::Backend* backend = Platform::Backend::Get();
    if (!backend || backend->UsesFixedStep()) return FixedStep;
    double now = backend->GetClockSeconds();
    double seconds = m_lastClock < 0.0 ? FixedStep.AsSecondsDouble() : now - m_lastClock;
    m_lastClock = now;
    System::Time step = System::Time::FromSeconds(seconds > 0.0 ? seconds : 0.0);
    return step > MaxStep ? MaxStep : step;
}

double MainLoop::ReadClock() const {
    Platform::Backend* backend = Platform::Backend::Get();
    return backend ? backend->GetClockSeconds() : 0.0;
}

void MainLoop::StartMeasuredFrame() {
    const double now = ReadClock();
    if (m_frameStartClock >= 0.0) {
        m_measuredFrame = Elapsed(m_frameStartClock, now);
        ++m_measuredFrames;
    }
    m_frameStartClock = now;
}

bool MainLoop::ShouldEnd() const {
    return m_quit || System::Application::IsQuitRequested() || (m_frameLimit > 0 && m_frameCount >= m_frameLimit);
}

bool MainLoop::RunModalFrame() {
    // The frame that opened the dialog counts when it ends: keep room for it under the limit.
    if (ShouldEnd() || (m_frameLimit > 0 && m_frameCount + 1 >= m_frameLimit)) return false;
    if (Platform::Backend* backend = Platform::Backend::Get()) {
        if (!backend->PumpEvents()) {
            m_quit = true;
            return false;
        }
        System::Application::SetPaused(!backend->IsActive());
    }
    if (Input::Configuration* input = Input::Configuration::Get()) input->GetDevice().Update();
    // A question held open is a run of frames of its own, not one frame as long as the wait.
    StartMeasuredFrame();
    m_frameTime = NextStep();
    m_totalTime += m_frameTime;
    ++m_frameCount;
    return true;
}

int64 MainLoop::Run(UpdateLoop* first) {
    m_quit = false;
    m_frameCount = 0;
    m_totalTime = System::Time();
    m_lastClock = -1.0;
    m_frameStartClock = -1.0;
    m_measuredFrame = m_measuredUpdates = System::Time();
    m_measuredFrames = 0;
    if (!first) return 0;
    StartLoop(first);
    Platform::Backend* backend = Platform::Backend::Get();
    // With a clock, real time is cut into fixed steps: as many updates as the time calls for
    // (at most MaxStepsPerFrame, so a stall never snowballs), then one draw placed between the
    // last two updates. Without one every frame is one step. Either way the game sees only
    // fixed steps, so a windowed game replays like a headless one.
    const bool clocked = backend && !backend->UsesFixedStep();
    System::Time owed;
    while (m_current) {
        if (ShouldEnd()) break;
        StartMeasuredFrame();
        if (backend) {
            if (!backend->PumpEvents()) break;
            System::Application::SetPaused(!backend->IsActive());
        }

        int32 steps = 1;
        if (clocked) {
            owed += NextStep();
            steps = static_cast<int32>(owed.Ticks() / FixedStep.Ticks());
            if (steps > MaxStepsPerFrame) {
                steps = MaxStepsPerFrame;
                owed = System::Time::FromTicks(FixedStep.Ticks() * MaxStepsPerFrame);
            }
        }
        // The devices are read only by a frame that updates: until then the backend keeps
        // counting presses, releases, the wheel and typed text, so a click made while a fast
        // display draws frames between two updates reaches the next update, not a frame that
        // throws it away.
        if (steps > 0)
            if (Input::Configuration* input = Input::Configuration::Get()) input->GetDevice().Update();
        bool keepGoing = true;
        bool switched = false;
        const double updatesStart = ReadClock();
        for (int32 i = 0; i < steps && keepGoing; ++i) {
            if (i > 0 && ShouldEnd()) break;
            // The input was read once for all of this frame's updates: only the first sees its
            // presses and movement, so a click or a key on a slow frame acts once, not per update.
            if (i > 0)
                if (Input::Configuration* input = Input::Configuration::Get()) input->GetDevice().ResetState();
            m_frameTime = FixedStep;
            keepGoing = m_current->Update(m_frameTime);
            m_totalTime += m_frameTime;
            ++m_frameCount;
            if (clocked) owed -= FixedStep;
            if (m_next) {
                // The switch happens between frames: the old loop is shut down before the new
                // one starts, and the new one draws its first frame after its first update.
                UpdateLoop* next = m_next;
                m_next = nullptr;
                EndLoop(m_current);
                StartLoop(next);
                switched = true;
                break;
            }
        }
        if (steps > 0) m_measuredUpdates = Elapsed(updatesStart, ReadClock());
        if (!keepGoing) break;
        if (switched) continue;
        Video::Device& video = Video::Device::Get();
        float fraction = clocked ? static_cast<float>(owed.AsSecondsDouble() / FixedStep.AsSecondsDouble()) : 1.0f;
        if (video.IsStarted()) {
            m_current->Draw(fraction < 0.0f ? 0.0f : fraction > 1.0f ? 1.0f : fraction);
            video.Present();
        } else {
            m_current->DrawFailed();
        }
    }
    if (m_current) EndLoop(m_current);
    if (m_next) {
        delete m_next;
        m_next = nullptr;
    }
    // The pause follows the window while this run draws in it; nothing after the run is paused
    // by it (a window left in the background would hold every later game still).
    System::Application::SetPaused(false);
    return m_frameCount;
}

bool MainLoop::ShowsWorkFrames() const {
    Platform::Backend* backend = Platform::Backend::Get();
    return m_current && backend && !backend->UsesFixedStep() && Video::Device::Get().IsStarted();
}

bool MainLoop::DrawWorkFrame() {
    if (!ShowsWorkFrames()) return false;
    Video::Device& video = Video::Device::Get();
    m_current->Draw(1.0f);
    video.Present();
    return true;
}

void MainLoop::OnVideoError() {
    if (m_current) m_current->OnVideoError();
}

void MainLoop::OnVideoRestart() {
    if (m_current) m_current->OnVideoRestart();
}

}  // namespace Engine
