#pragma once
// Process-wide application state: pause (the window is inactive), quit requests and yielding
// to worker threads.
namespace System {

class Application {
public:
    static bool IsPaused();
    static void SetPaused(bool paused);
    // Gives the processor to other threads for a moment (used while waiting on a worker).
    static void YieldToThreads();
    // Asks the main loop to end after the current frame.
    static void Quit();
    static bool IsQuitRequested();
    // Clears the quit request (a new run in the same process, tests).
    static void ResetQuit();
};

}  // namespace System
