// The program: chooses the backend, starts the engine on it and stops it again. This is the
// one place that knows both the backends and the game.
#include <cstdio>
#include <cstring>
#include <string>

#include "backend/headless/HeadlessBackend.h"
#include "engine/Engine.h"
#include "system/Debug.h"
#include "system/Error.h"
#include "system/String.h"

int main(int argc, char** argv) {
    bool headless = false;
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) headless = true;
        if (!commandLine.empty()) commandLine += ' ';
        commandLine += argv[i];
    }
    if (!headless) {
        std::fprintf(stderr, "steading: there is no window backend yet; run with --headless\n");
        return 1;
    }

    System::Debug::Startup();
    Headless::HeadlessBackend backend;
    backend.Install();
    int result = 0;
    {
        Engine::Engine engine;
        if (!engine.Startup(System::AnsiString(commandLine.c_str()), 0x20000000, false)) {
            System::Error::Display(engine.GetError());
            result = -1;
        } else {
            std::printf("steading: engine started headless; the game session is not built yet\n");
        }
        engine.Shutdown();
    }
    System::Debug::Shutdown();
    return result;
}
