// The program: reads the options, chooses the backend and runs the game on it. This is the one
// place that knows both the backends and the game.
#include <cstdio>
#include <memory>
#include <string>

#include "game/session/CommandLine.h"
#include "game/session/RunGame.h"
#include "game/world/PathfindThread.h"
#include "main/Backend.h"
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

    System::Debug::Startup();
    std::string error;
    std::unique_ptr<Program::Backend> backend = Program::Backend::Choose(parsed.options.headless, error);
    if (!backend) {
        std::fprintf(stderr, "steading: %s\n", error.c_str());
        System::Debug::Shutdown();
        return 1;
    }
    const std::string& screenshot = parsed.options.screenshotFile;
    if (!screenshot.empty()) backend->KeepLastFrame();
    PathfindThread::_spinOnSpareCores = true;
    int result = RunGame(nullptr, parsed.options);
    if (!screenshot.empty() && !backend->WriteLastFrame(screenshot, error)) {
        std::fprintf(stderr, "steading: the screenshot %s: %s\n", screenshot.c_str(), error.c_str());
        if (result == 0) result = 1;
    }
    backend.reset();
    System::Debug::Shutdown();
    return result;
}
