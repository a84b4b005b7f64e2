// The program: chooses the backend, starts the engine on it and stops it again. This is the
// one place that knows both the backends and the game.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/Engine.h"
#include "main/Backend.h"
#include "system/Debug.h"
#include "system/Error.h"
#include "system/String.h"

int main(int argc, char** argv) {
    std::string commandLine;
    std::string screenshot;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) screenshot = argv[i + 1];
        if (!commandLine.empty()) commandLine += ' ';
        commandLine += argv[i];
    }

    System::Debug::Startup();
    std::string error;
    std::unique_ptr<Program::Backend> backend = Program::Backend::Choose(argc, argv, error);
    if (!backend) {
        std::fprintf(stderr, "steading: %s\n", error.c_str());
        System::Debug::Shutdown();
        return 1;
    }
    int result = 0;
    {
        Engine::Engine engine;
        if (!engine.Startup(System::AnsiString(commandLine.c_str()), 0x20000000, false)) {
            System::Error::Display(engine.GetError());
            result = -1;
        } else if (backend->IsWindow()) {
            result = Program::RunWindow(screenshot);
        } else {
            std::printf("steading: engine started headless; the game session is not built yet\n");
        }
        engine.Shutdown();
    }
    backend.reset();
    System::Debug::Shutdown();
    return result;
}
