/*
 * Turns the argument list into RunOptions in one pass and then checks which options may stand
 * together. The argc/argv overload only copies its strings and hands them to the vector overload,
 * which does the work. Values pass through two local helpers, one for raw text and one for numbers
 * in a range. The first problem ends the parse with ok false and a one-line error, and the options
 * may then be half filled, so a caller has to test ok before using them.
 */
#include "game/session/CommandLine.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <limits>

#include "game/session/SessionLimits.h"

namespace {

// A decimal integer in [low, high]; the whole text must be the number.
bool ParseNumber(const std::string& text, int64_t low, int64_t high, int64_t& out) {
    // Twenty characters are enough for the longest 64-bit value, a minus sign and 19 digits;
    // longer text is refused even when it is only padded with zeros.
    if (text.empty() || text.size() > 20) return false;
    const char* begin = text.c_str();
    // strtoll would skip leading blanks and accept a plus sign, so both are turned away first; a
    // minus sign may pass.
    if (*begin == '+' || std::isspace(static_cast<unsigned char>(*begin))) return false;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would make
    // a good number fail.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(begin, &end, 10);
    if (errno == ERANGE || end == begin || *end != '\0') return false;
    if (value < low || value > high) return false;
    out = value;
    return true;
}

// An option's name for the error message and its bounds, both inclusive.
struct NumberOption {
    const char* name;
    int64_t low;
    int64_t high;
};

}  // namespace

// The text is written by hand and not derived from the parser, so an option added or changed there
// has to be changed here too.
const char* CommandLineHelp() {
    return "usage: steading [--headless] [options]\n"
           "  --headless            run without a window\n"
           "  --new SEED            start a new game from SEED instead of the main menu\n"
           "    --map-size INDEX    map size (index into the terrain generator's sizes)\n"
           "    --terrain N         terrain type (index into the terrain list)\n"
           "    --climate N         climate (index into the climate list)\n"
           "    --start N           start condition (index into the start list)\n"
           "    --no-disasters      no fires, tornadoes or outbreaks\n"
           "  --load FILE           load a saved game instead of the main menu\n"
           "  --scenario INDEX      start scenario INDEX of the scenario list; with --years, a line per goal\n"
           "  --months N            run N months of game time at the fastest speed, then quit\n"
           "  --years N             run N years of game time at the fastest speed, then quit\n"
           "  --save FILE           then write the game to FILE. A FILE ending in .sav in the save folder\n"
           "                        ($STEADING_SAVE_DIR, else $XDG_DATA_HOME/steading, else\n"
           "                        ~/.local/share/steading) is listed in the Load window of the menu and\n"
           "                        the pause menu; from anywhere, --load FILE loads it\n"
           "  --hash                then print one line with the hash of the game: all the saved game holds\n"
           "                        but the map's picture of the ground, which the graphics card draws, and\n"
           "                        the player's achievements, so the same run gives the same hash headless\n"
           "                        and in a window, on any screen, whatever the player has earned before\n"
           "  --verbose             print a line each game year: population, births, deaths, newcomers, food\n"
           "                        and fuel (firewood and coal) in the stores and market stalls, and the\n"
           "                        children who came of age (grown)\n"
           "  --frames N            stop after N frames\n"
           "  --screenshot FILE     write the window's last frame to FILE (a bitmap) at the end\n"
           "  --help                show this text\n"
           "In a window, --new, --load or --scenario without --months, --years, --frames, --save or --hash\n"
           "is the player's game: it starts at normal speed and pauses and speeds up as from the menu.\n";
}

CommandLineResult ParseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    // Index 0 is the program name. A null pointer becomes an empty string, which is then refused
    // as an unknown option or a bad value.
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i] ? argv[i] : "");
    return ParseCommandLine(arguments);
}

CommandLineResult ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLineResult result;
    RunOptions& o = result.options;
    // Records the error in result and returns a copy of it, so a branch can leave with one return
    // statement. The number helper drops that copy, and its callers return result themselves.
    auto fail = [&result](std::string why) {
        result.ok = false;
        result.error = std::move(why);
        return result;
    };
    // One slot for each option that may be given only once; 0 to 11 are taken, and a new option
    // needs its own slot below 16. Plain switches such as --hash have none, because repeating them
    // changes nothing.
    bool seen[16] = {};
    auto once = [&seen](int slot) {
        if (seen[slot]) return false;
        seen[slot] = true;
        return true;
    };

    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        // Takes the next argument whatever it looks like and moves i past it, so the loop doesn't
        // read it as an option: "--save --hash" names a file called --hash.
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size()) return false;
            out = arguments[++i];
            return true;
        };
        // On false the error already stands in result, so the caller returns result without
        // another call to fail.
        auto number = [&](const NumberOption& n, int64_t& out) -> bool {
            std::string text;
            if (!value(text)) {
                fail(std::string(n.name) + " needs a value");
                return false;
            }
            if (!ParseNumber(text, n.low, n.high, out)) {
                fail(std::string(n.name) + ": \"" + text + "\" is not a number from " + std::to_string(n.low) +
                     " to " + std::to_string(n.high));
                return false;
            }
            return true;
        };
        int64_t n = 0;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            // Only sets the flag; parsing goes on, so a bad option beside --help still gives an
            // error.
            o.help = true;
        } else if (a == "--new") {
            if (!once(0)) return fail("--new given twice");
            // The whole int32 range is allowed, negative seeds included, so the cast below loses
            // nothing.
            if (!number({"--new", std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}, n))
                return result;
            o.newGame = true;
            o.seed = static_cast<int32_t>(n);
        } else if (a == "--map-size") {
            if (!once(1)) return fail("--map-size given twice");
            if (!number({"--map-size", 0, SessionLimits::MaxListIndex}, n)) return result;
            o.mapSize = static_cast<int32_t>(n);
        } else if (a == "--terrain") {
            if (!once(2)) return fail("--terrain given twice");
            if (!number({"--terrain", 0, SessionLimits::MaxListIndex}, n)) return result;
            o.terrain = static_cast<int32_t>(n);
        } else if (a == "--climate") {
            if (!once(3)) return fail("--climate given twice");
            if (!number({"--climate", 0, SessionLimits::MaxListIndex}, n)) return result;
            o.climate = static_cast<int32_t>(n);
        } else if (a == "--start") {
            if (!once(4)) return fail("--start given twice");
            if (!number({"--start", 0, SessionLimits::MaxListIndex}, n)) return result;
            o.start = static_cast<int32_t>(n);
        } else if (a == "--no-disasters") {
            o.noDisasters = true;
        } else if (a == "--load") {
            if (!once(5)) return fail("--load given twice");
            // An empty name is refused because an empty loadFile means that no load was asked for.
            if (!value(o.loadFile) || o.loadFile.empty()) return fail("--load needs a file");
        } else if (a == "--scenario") {
            if (!once(11)) return fail("--scenario given twice");
            if (!number({"--scenario", 0, SessionLimits::MaxListIndex}, n)) return result;
            o.scenario = static_cast<int32_t>(n);
        } else if (a == "--months") {
            if (!once(6)) return fail("--months given twice");
            if (!number({"--months", 0, SessionLimits::MaxRunMonths}, n)) return result;
            o.months = static_cast<int32_t>(n);
            // Marks the run as timed even for 0 months, which the number alone could not tell from
            // the default.
            o.timed = true;
        } else if (a == "--years") {
            if (!once(7)) return fail("--years given twice");
            if (!number({"--years", 0, SessionLimits::MaxRunMonths / 12}, n)) return result;
            o.years = static_cast<int32_t>(n);
            o.timed = true;
        } else if (a == "--save") {
            if (!once(8)) return fail("--save given twice");
            if (!value(o.saveFile) || o.saveFile.empty()) return fail("--save needs a file");
        } else if (a == "--hash") {
            o.hash = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--frames") {
            if (!once(9)) return fail("--frames given twice");
            if (!number({"--frames", 0, std::numeric_limits<int32_t>::max()}, n)) return result;
            o.frames = n;
        } else if (a == "--screenshot") {
            if (!once(10)) return fail("--screenshot given twice");
            if (!value(o.screenshotFile) || o.screenshotFile.empty()) return fail("--screenshot needs a file");
        } else {
            return fail("unknown option \"" + a + "\" (see --help)");
        }
    }

    // These checks wait until all arguments are read, so the order doesn't matter: "--terrain 1
    // --new 5" is as good as "--new 5 --terrain 1".
    if (o.newGame && !o.loadFile.empty()) return fail("--new and --load exclude each other");
    if (o.scenario >= 0 && (o.newGame || !o.loadFile.empty())) return fail("--scenario excludes --new and --load");
    // The indices start at -1, so a given index of 0 counts as present.
    const bool newOnly = o.mapSize >= 0 || o.terrain >= 0 || o.climate >= 0 || o.start >= 0 || o.noDisasters;
    if (newOnly && !o.newGame) return fail("--map-size, --terrain, --climate, --start and --no-disasters need --new");
    const bool afterRun = o.timed || !o.saveFile.empty() || o.hash;
    if (afterRun && !o.IsScripted()) return fail("--months, --years, --save and --hash need --new, --load or --scenario");
    if (!o.screenshotFile.empty() && o.headless) return fail("--screenshot needs the window (not --headless)");
    // Each number has passed its own limit, but the sum may still exceed it; it is formed in 64
    // bits so that it can't overflow. For example, 2 years and 6 months count as 30 months.
    if (static_cast<int64_t>(o.years) * 12 + o.months > SessionLimits::MaxRunMonths)
        return fail("--months and --years together ask for more than " +
                    std::to_string(SessionLimits::MaxRunMonths) + " months");
    return result;
}
