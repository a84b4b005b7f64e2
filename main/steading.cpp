// The program: reads the options, chooses the backend and runs the game on it. This is the one
// place that knows both the backends and the game.
#include <cstdio>

#include "backend/headless/HeadlessBackend.h"
#include "game/session/CommandLine.h"
#include "game/session/RunGame.h"
#include "system/Debug.h"

int main(int argc, char** argv) {
    const CommandLineResult parsed = ParseCommandLine(argc, argv);
    if (!parsed.ok) {
        std::fprintf(stderr, "steading: %s\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(CommandLineHelp(), stdout);
        return 0;
    }
    if (!parsed.options.headless) {
        std::fprintf(stderr, "steading: there is no window backend in this build; run with --headless\n");
        return 2;
    }

    System::Debug::Startup();
    Headless::HeadlessBackend backend;
    backend.Install();
    const int result = RunGame(nullptr, parsed.options);
    System::Debug::Shutdown();
    return result;
}
