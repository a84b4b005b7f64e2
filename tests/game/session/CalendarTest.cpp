// The game clock and yearly chance rates.
#include <gtest/gtest.h>

#include <string>

#include "game/data/Calendar.h"
#include "game/data/ChanceRate.h"
#include "io/MemoryStream.h"
#include "io/Serializer.h"
#include "io/TextReader.h"
#include "system/Random.h"

namespace {

// Shorthand for case tables that keep times as plain doubles in seconds; the conversion to ticks
// happens here, so expected and actual times go through the same rounding.
System::Time Seconds(double s) { return System::Time::FromSeconds(s); }

}  // namespace

// Each row sets a fresh calendar to `start`, advances it once by `step` and checks year, time,
// month and quarter month together. A year is 3600 s, a month 300 s and a quarter month 75 s, so
// 3599 s falls in month 11 and quarter 47, both counted from zero.
TEST(Calendar, StepsAcrossMonthAndYearEnds) {
    struct Case {
        double start;
        double step;
        int32 years;     // added to the year
        double time;     // time in year after the step
        int32 month;
        int32 quarter;
    };
    const Case cases[] = {
        {0.0, 0.0, 0, 0.0, 0, 0},
        {299.9, 0.0, 0, 299.9, 0, 3},
        {299.9, 0.1, 0, 300.0, 1, 4},
        {0.0, 3599.0, 0, 3599.0, 11, 47},
        {3599.9, 0.2, 1, 0.1, 0, 0},
        {3599.0, 1.0, 1, 0.0, 0, 0},
        {100.0, 3600.0, 1, 100.0, 0, 1},
        // Steps longer than a year fold every whole year into the counter.
        {0.0, 7200.0 + 450.0, 2, 450.0, 1, 6},
        {3000.0, 3600.0 * 10 + 900.0, 11, 300.0, 1, 4},
        // A backwards step does nothing.
        {500.0, -100.0, 0, 500.0, 1, 6},
    };
    for (const Case& c : cases) {
        Calendar calendar;
        calendar.SetTime(Seconds(c.start));
        calendar.Advance(Seconds(c.step));
        const std::string at = std::to_string(c.start) + " + " + std::to_string(c.step);
        // A new calendar begins in year 1, so the table holds only the years gained. For 3000 +
        // 36900 = 39900 s that is 11 whole years with 300 s left over.
        EXPECT_EQ(calendar.GetYear(), 1 + c.years) << at;
        // The comparison is exact, with no tolerance: 3599.9 + 0.2 has to land on the very ticks
        // of 0.1.
        EXPECT_EQ(calendar.GetTime(), Seconds(c.time)) << at;
        EXPECT_LT(calendar.GetTime(), CalendarTime::YearLength) << at;
        EXPECT_EQ(calendar.GetMonth(), c.month) << at;
        EXPECT_EQ(calendar.GetQuarterMonth(), c.quarter) << at;
    }
}

TEST(Calendar, SixtyStepsASecondAddUpExactly) {
    Calendar calendar;
    // The tick count must divide evenly by 60. With a remainder cut off, 216000 frames would fall
    // short of 3600 s and the year below would still be 1.
    const System::Time frame = System::Time::FromTicks(System::Time::TicksPerSecond / 60);
    for (int i = 0; i < 60 * 3600; ++i) calendar.Advance(frame);
    EXPECT_EQ(calendar.GetYear(), 2);
    EXPECT_TRUE(calendar.GetTime().IsZero());
}

// Serialize both writes and reads, depending on the stream it is given. Whenever a read fails, the
// calendar must keep the year and time it had.
TEST(Calendar, SavesYearAndTimeAndRefusesDamage) {
    Calendar calendar;
    calendar.SetYear(17);
    calendar.SetTime(Seconds(1234.5));
    IO::MemoryStream out;
    ASSERT_TRUE(calendar.Serialize(out));
    const std::vector<uint8> bytes = out.GetBytes();

    Calendar read;
    IO::MemoryStream in(bytes);
    ASSERT_TRUE(read.Serialize(in));
    EXPECT_EQ(read.GetYear(), 17);
    EXPECT_EQ(read.GetTime(), Seconds(1234.5));

    // Tries every shorter length, including the empty stream, so the cut falls before, inside and
    // between the saved fields.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        Calendar kept;
        // Year 3 differs from both the saved 17 and the default 1, so a half-applied read or a
        // reset would show.
        kept.SetYear(3);
        IO::MemoryStream shortStream(bytes.data(), cut);
        EXPECT_FALSE(kept.Serialize(shortStream)) << cut;
        EXPECT_EQ(kept.GetYear(), 3) << cut;
        EXPECT_TRUE(kept.GetTime().IsZero()) << cut;
    }

    // A time outside the year (hand-made) is refused too.
    struct Forged {
        int32 year;
        int64 ticks;
    };
    // One value is wrong in each row: a time equal to the year length (the valid range ends just
    // below it), a year under 1, and a negative time.
    for (const Forged& f : {Forged{5, CalendarTime::YearLength.Ticks()}, Forged{0, 0}, Forged{5, -1}}) {
        IO::MemoryStream forged;
        {
            // Uses the calendar's own version number, so that the refusal comes from the values
            // and not from the version.
            IO::Serializer s(forged, Calendar::CalendarVersion);
            int32 year = f.year;
            System::Time time = System::Time::FromTicks(f.ticks);
            s.Serialize(year, "year");
            time.Serialize(s, "time");
        }
        IO::MemoryStream back(forged.GetBytes());
        Calendar kept;
        EXPECT_FALSE(kept.Serialize(back)) << f.year << " " << f.ticks;
        EXPECT_EQ(kept.GetYear(), 1);
    }
}

TEST(Calendar, CurrentYearFollowsTheRunningGame) {
    EXPECT_EQ(FormatCurrentYear(), "");
    Calendar calendar;
    calendar.SetYear(12);
    Calendar::SetCurrent(&calendar);
    EXPECT_EQ(FormatCurrentYear(), "12");
    // The current calendar is shared by the whole process and points at a local here, so it is
    // cleared before that local goes out of scope; later tests expect none to be set.
    Calendar::SetCurrent(nullptr);
}

// Test takes the elapsed time by reference and must set it to zero whatever the outcome, even when
// the rate can never hit.
TEST(ChanceRate, EdgesAlwaysEmptyTheAccumulator) {
    struct Case {
        const char* name;
        ChanceRate rate;
        double elapsed;
        int expectedHitsOf1000;   // -1: somewhere strictly between 0 and 1000
    };
    const Case cases[] = {
        {"scale 0 never", {1.0f, 0.0f}, 100000.0, 0},
        {"scale below 0 never", {1.0f, -1.0f}, 100000.0, 0},
        {"rate 0 never", {0.0f, 1.0f}, 100000.0, 0},
        {"rate below 0 never", {-2.0f, 1.0f}, 100000.0, 0},
        {"no time never", {1.0f, 1.0f}, 0.0, 0},
        {"a whole period always", {1.0f, 1.0f}, 3600.0, 1000},
        {"more than a period always", {0.5f, 2.0f}, 4000.0, 1000},
        {"a quarter month sometimes", {1.0f, 1.0f}, 75.0, -1},
    };
    for (const Case& c : cases) {
        // Seeding anew for each case makes its hit count repeatable and independent of the other
        // rows.
        System::Random random(11);
        int hits = 0;
        for (int i = 0; i < 1000; ++i) {
            // Has to be set again each round because Test empties it; a second draw on the emptied
            // value would have no time and never hit.
            System::Time elapsed = Seconds(c.elapsed);
            hits += c.rate.Test(elapsed, random) ? 1 : 0;
            ASSERT_TRUE(elapsed.IsZero()) << c.name;
        }
        // For 75 s the chance is 75 / 3600, about 2 percent, so roughly 21 hits in 1000 are
        // expected; only the two extremes are ruled out.
        if (c.expectedHitsOf1000 >= 0) EXPECT_EQ(hits, c.expectedHitsOf1000) << c.name;
        else EXPECT_TRUE(hits > 0 && hits < 1000) << c.name << " " << hits;
    }
    const ChanceRate yearly{1.0f, 1.0f};
    EXPECT_FLOAT_EQ(yearly.GetChance(Seconds(75.0)), 75.0f / 3600.0f);
    // Lerp blends both fields: halfway between rates 1 and 3 is 2, and between scales 2 and 4 is
    // 3.
    const ChanceRate mid = ChanceRate{1.0f, 2.0f}.Lerp({3.0f, 4.0f}, 0.5f);
    EXPECT_EQ(mid.rate, 2.0f);
    EXPECT_EQ(mid.scale, 3.0f);
}

// A scale of zero is accepted as a way to switch a rate off, while a rate of zero is refused.
TEST(ChanceRate, ResourceTextRefusesRatesThatCannotWork) {
    struct Case {
        const char* text;
        bool ok;
        const char* says;
    };
    const Case cases[] = {
        {"{ rate = 2.0 scale = 1.0 }", true, ""},
        {"{ rate = 2.0 scale = 0.0 }", true, ""},
        {"{ rate = 0.0 scale = 1.0 }", false, "rate"},
        {"{ rate = -1.0 scale = 1.0 }", false, "rate"},
        {"{ rate = 1.0 scale = -0.5 }", false, "scale"},
    };
    for (const Case& c : cases) {
        // Puts the rate on the second line of the text, which is why the error is expected to name
        // rates.rsc:2.
        const std::string text = std::string("Thing {\n    fireRate = ") + c.text + "\n}\n";
        System::String error;
        auto document = IO::TextDocument::Parse("rates.rsc", text, error);
        // Every row is well-formed text, so parsing succeeds even for bad rates; they are refused
        // only when the values are read.
        ASSERT_TRUE(document) << error.str();
        IO::TextReadStream stream(*document, 0);
        // No row uses 7, so a value left over from a refused read can be told from one that was
        // taken in.
        ChanceRate rate{7.0f, 7.0f};
        {
            IO::Serializer s(stream, 0);
            rate.Serialize(s, "fireRate");
        }
        EXPECT_EQ(!stream.HasFailed(), c.ok) << c.text << ": " << stream.GetError().str();
        if (!c.ok) {
            EXPECT_NE(stream.GetError().str().find("rates.rsc:2"), std::string::npos) << stream.GetError().str();
            EXPECT_NE(stream.GetError().str().find(c.says), std::string::npos) << stream.GetError().str();
            EXPECT_EQ(rate.rate, 7.0f);   // nothing half-read
        }
    }
}
