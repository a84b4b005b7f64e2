#pragma once
// Brackets a run of the program: Startup first thing in main, Shutdown last.
namespace System {

class Debug {
public:
    static void Startup();
    // Flushes the standard streams.
    static void Shutdown();
    static bool IsStarted();
};

}  // namespace System
