// Every argument is taken as given; anything the game can't do is one clear line.
#include <gtest/gtest.h>

#include "game/session/CommandLine.h"

// A run that combines a new town, both lengths of play, a save, a hash and a frame count has to
// parse as a whole. ASSERT_TRUE on ok comes before the options are read, so a refusal prints its
// message and ends the test there.
TEST(CommandLine, AcceptsTheScriptedRuns) {
    CommandLineResult r = ParseCommandLine(std::vector<std::string>{
        "--headless", "--new", "-7", "--map-size", "2", "--terrain", "1", "--climate", "0", "--start", "3",
        "--no-disasters", "--years", "2", "--months", "5", "--save", "a b.sav", "--hash", "--frames", "100"});
    ASSERT_TRUE(r.ok) << r.error;
    // The dash does not make -7 an option: --new takes the next argument as its value, and a seed
    // may be negative.
    EXPECT_EQ(r.options.seed, -7);
    EXPECT_EQ(r.options.mapSize, 2);
    EXPECT_EQ(r.options.start, 3);
    EXPECT_TRUE(r.options.noDisasters);
    // Years and months stay separate numbers; 2 years and 5 months are not folded into 29 months.
    EXPECT_EQ(r.options.years, 2);
    EXPECT_EQ(r.options.months, 5);
    EXPECT_EQ(r.options.saveFile, "a b.sav");   // one argument with a space stays one
    EXPECT_EQ(r.options.frames, 100);

    r = ParseCommandLine(std::vector<std::string>{"--headless", "--scenario", "2", "--years", "1"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.options.scenario, 2);
    EXPECT_TRUE(r.options.IsScripted());

    // Without --headless, since a screenshot needs the window; the last row of the refusals below
    // holds the opposite case.
    r = ParseCommandLine(std::vector<std::string>{"--frames", "5", "--screenshot", "s.bmp"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.options.screenshotFile, "s.bmp");
}

TEST(CommandLine, RefusesWhatItCannotDo) {
    // The message is only a part of the expected error, so a row may give just the option's name.
    // Every row needs at least one argument, because the loop prints args.back().
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--headless", "--frames=5"}, "unknown option \"--frames=5\""},
        {{"--headless", "--bogus"}, "unknown option"},
        {{"--headless", "--new"}, "--new needs a value"},
        {{"--headless", "--new", "99999999999"}, "--new: \"99999999999\" is not a number"},
        {{"--headless", "--new", "12x"}, "is not a number"},
        {{"--headless", "--new", ""}, "is not a number"},
        {{"--headless", "--frames", "-1"}, "--frames"},
        {{"--headless", "--new", "1", "--months", "12001"}, "--months"},
        {{"--headless", "--new", "1", "--map-size", "-1"}, "--map-size"},
        {{"--headless", "--map-size", "1"}, "need --new"},
        {{"--headless", "--hash"}, "need --new, --load or --scenario"},
        {{"--headless", "--months", "0"}, "need --new, --load or --scenario"},
        {{"--headless", "--scenario", "-1"}, "--scenario: \"-1\" is not a number"},
        {{"--headless", "--scenario", "1", "--new", "3"}, "--scenario excludes"},
        {{"--headless", "--new", "1", "--load", "x"}, "exclude each other"},
        {{"--headless", "--new", "1", "--new", "2"}, "given twice"},
        {{"--headless", "--load"}, "--load needs a file"},
        {{"--screenshot"}, "--screenshot needs a file"},
        {{"--headless", "--screenshot", "a.bmp"}, "needs the window"},
    };
    for (const Case& c : cases) {
        const CommandLineResult r = ParseCommandLine(c.args);
        EXPECT_FALSE(r.ok) << c.args.back();
        // find gives npos when the part is missing, and the whole error is then printed.
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
    }
}
