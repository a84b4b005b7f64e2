#pragma once
// The program's options. Each argument is taken as given (never joined and split again); an
// unknown option, a missing or malformed value, or a number out of its range is refused with one
// line that names it, so a script learns at once that it asked for something the game can't do.
#include <cstdint>
#include <string>
#include <vector>

struct RunOptions {
    bool headless = false;
    bool help = false;

    // A new game from a seed instead of the main menu; the indices choose among the lists the
    // global data loads (checked against them once they are loaded).
    bool newGame = false;
    int32_t seed = 0;
    int32_t mapSize = -1;      // -1: the last one the player chose (settings)
    int32_t terrain = -1;
    int32_t climate = -1;
    int32_t start = -1;
    bool noDisasters = false;

    // A saved game file instead of the main menu.
    std::string loadFile;

    // A scenario of the scenario list, started as its window starts it (-1: none).
    int32_t scenario = -1;

    // Game time to run after the start, at the fastest speed, then the program ends.
    int32_t months = 0;
    int32_t years = 0;
    bool timed = false;        // --months or --years was given, even as 0: the run ends by itself
    std::string saveFile;
    bool hash = false;
    // One line a game year: population, births, deaths, food and fuel.
    bool verbose = false;

    int64_t frames = 0;        // stop after this many frames (0: no limit)
    std::string screenshotFile;   // the window's last frame goes here at the end of the run

    // Whether the options ask for a scripted run that ends by itself.
    bool IsScripted() const { return newGame || !loadFile.empty() || scenario >= 0; }
};

struct CommandLineResult {
    bool ok = true;
    std::string error;   // one line, without the program name
    RunOptions options;
};

CommandLineResult ParseCommandLine(const std::vector<std::string>& arguments);
CommandLineResult ParseCommandLine(int argc, const char* const* argv);

// The text --help prints.
const char* CommandLineHelp();
