#pragma once
// A loop that loads the loop after it and then hands over to it. It stays at least its minimum
// time, so a loading screen can be read even when loading is instant.
#include "engine/UpdateLoop.h"

namespace Engine {

class LoaderLoop : public UpdateLoop {
public:
    // Loader state values (GetLoaderState). Any value but LoaderDone means the next loop still
    // has to be loaded; the program may set its own non-zero values.
    static constexpr int32 LoaderPending = 1;
    static constexpr int32 LoaderDone = 0;

    // Takes ownership of next until it is handed over.
    LoaderLoop(UpdateLoop* next, System::Time minimumTime);
    ~LoaderLoop() override;

    bool Startup() override;
    // Loads the next loop (first frame), counts the time, and exits once finished.
    bool Update(System::Time dt) override;

    // The next loop is loaded and the minimum time has passed.
    bool IsFinished() const;
    // Hands over to the next loop (the main loop switches after this frame). Once only.
    void Exit();

    int32 GetLoaderState() const { return m_loaderState; }
    void SetLoaderState(int32 state) { m_loaderState = state; }
    UpdateLoop* GetNextLoop() const { return m_next; }
    System::Time GetMinimumTime() const { return m_minimumTime; }
    System::Time GetElapsedTime() const { return m_elapsed; }
    bool HasExited() const { return m_exited; }

protected:
    // The loading and timing part of Update, without the automatic exit.
    void UpdateLoading(System::Time dt);

private:
    UpdateLoop* m_next;
    System::Time m_minimumTime;
    System::Time m_elapsed;
    int32 m_loaderState = LoaderPending;
    bool m_exited = false;
};

}  // namespace Engine
