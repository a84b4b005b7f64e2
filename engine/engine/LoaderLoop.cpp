#include "engine/LoaderLoop.h"

#include "engine/MainLoop.h"

namespace Engine {

LoaderLoop::LoaderLoop(UpdateLoop* next, System::Time minimumTime) : m_next(next), m_minimumTime(minimumTime) {}

LoaderLoop::~LoaderLoop() {
    // A chain abandoned before it got this far goes with its loader.
    if (!m_exited) delete m_next;
}

bool LoaderLoop::Startup() {
    m_elapsed = System::Time();
    return UpdateLoop::Startup();
}

void LoaderLoop::UpdateLoading(System::Time dt) {
    if (m_loaderState != LoaderDone) {
        if (m_next) m_next->LoadAll();
        m_loaderState = LoaderDone;
    }
    m_elapsed += dt;
}

bool LoaderLoop::Update(System::Time dt) {
    UpdateLoading(dt);
    if (IsFinished()) Exit();
    return true;
}

bool LoaderLoop::IsFinished() const { return m_loaderState == LoaderDone && m_elapsed >= m_minimumTime; }

void LoaderLoop::Exit() {
    if (m_exited) return;
    m_exited = true;
    MainLoop* main = MainLoop::Get();
    if (!main) delete m_next;
    else if (m_next) main->SetNextLoop(m_next);
    else main->Quit();   // the end of a chain ends the program
}

}  // namespace Engine
