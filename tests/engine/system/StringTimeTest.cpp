/*
 * Covers text formatting and slicing, then time values kept as whole ticks. The string tests run
 * tables of input and expected text, including UTF-8 text and malformed placeholders. The time
 * tests compare exactly where stepping has to add up without drift, and check rounding against the
 * standard library. The last one sends times through a stream in both directions and checks that
 * the range limit holds on each side.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "io/MemoryStream.h"
#include "io/Serializer.h"
#include "system/String.h"
#include "system/Time.h"

using System::String;
using System::Time;

TEST(String, PrintfStyleFormats) {
    struct Case { String got; const char* expected; };
    const Case cases[] = {
        {String::Format("%i", 42), "42"},
        {String::Format("%i", -7), "-7"},
        {String::Format("%ix%i", 64, 128), "64x128"},
        {String::Format("%s %ix", "Speed", 3), "Speed 3x"},
        {String::Format("%i.%s", 0, "bmp"), "0.bmp"},
        {String::Format("%.1f%%", 12.345), "12.3%"},
        {String::Format("%s", "Grüße"), "Grüße"},
        {String::Format("%s", ""), ""},
        {String::Format("no arguments"), "no arguments"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, String(c.expected)) << c.expected;
    // Longer than any fixed buffer a formatter might use.
    EXPECT_EQ(String::Format("%s", std::string(5000, 'x').c_str()).Length(), 5000);
}

TEST(String, FormatIndexedReplacesNumberedPlaceholders) {
    const String args[] = {"Anna", "12", "farmer", "d", "e", "f", "g", "h", "i", "j", "eleventh"};
    struct Case { const char* pattern; int count; const char* expected; };
    // The count, not the size of the array, decides which placeholders are filled: "{10}" needs 11
    // arguments, because 10 arguments end at index 9. Anything that is not a number in closed
    // braces is copied through unchanged.
    const Case cases[] = {
        {"{0} is {1}", 2, "Anna is 12"},
        {"{1}{0}", 2, "12Anna"},
        {"{0} and {0}", 1, "Anna and Anna"},
        {"{2}", 2, "{2}"},                  // beyond the arguments: left as written
        {"{x} {}", 3, "{x} {}"},
        {"{", 3, "{"},
        {"{0", 3, "{0"},
        {"}{0}{", 1, "}Anna{"},
        {"{10}", 11, "eleventh"},
        {"{10}", 10, "{10}"},
        {"", 3, ""},
        {"plain", 0, "plain"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(String::FormatIndexed(c.pattern, args, c.count), String(c.expected)) << c.pattern;
    // With a count of zero the array must not be read, so a null pointer is allowed.
    EXPECT_EQ(String::FormatIndexed("{0}", nullptr, 0), String("{0}"));
}

TEST(String, PiecesAndNumbers) {
    // Lengths and positions count bytes, not characters. The ü and ß take two bytes each in UTF-8,
    // so 14 characters make 16 bytes and "Wald" starts at byte 12 rather than 10.
    String s("Grüße aus Wald");
    EXPECT_EQ(s.Length(), 16);
    EXPECT_EQ(s.CharacterCount(), 14);
    EXPECT_EQ(s.SubString(12), String("Wald"));
    EXPECT_EQ(s.SubString(12, 100), String("Wald"));
    EXPECT_EQ(s.SubString(100), String(""));
    // A negative start is moved to 0 and the count still applies from there, which gives one
    // character.
    EXPECT_EQ(s.SubString(-3, 1), String("G"));
    EXPECT_EQ(s.Find("Wald"), 12);
    EXPECT_EQ(s.Find("Feld"), -1);
    EXPECT_TRUE(s.EndsWith("Wald"));
    EXPECT_FLOAT_EQ(String("2.5kg").ToFloat(), 2.5f);
    EXPECT_EQ(String("kg").ToFloat(), 0.0f);
    EXPECT_EQ(String("-12").ToInt(), -12);
    EXPECT_EQ(String("x").ToInt(), 0);
}

TEST(Time, FrameStepsSumExactly) {
    // These sums come out exact only if a second is a whole number of ticks divisible by both 60
    // and 1000. Otherwise the rounding error of one step would be multiplied, here 216000 times
    // over an hour of frames.
    const Time frame = Time::FromSeconds(1.0 / 60.0);
    Time sum;
    for (int i = 0; i < 60 * 3600; ++i) sum += frame;   // an hour of frames
    EXPECT_EQ(sum, Time::FromSeconds(3600));
    EXPECT_EQ(frame * 60, Time::FromSeconds(1));

    Time ms;
    for (int i = 0; i < 1000; ++i) ms += Time::FromSeconds(0.001);
    EXPECT_EQ(ms, Time::FromSeconds(1));

    // A game year is 12 months of 300 seconds and 48 census quarters of 75.
    EXPECT_EQ(Time::FromSeconds(300) * 12, Time::FromSeconds(3600));
    EXPECT_EQ(Time::FromSeconds(75) * 48, Time::FromSeconds(3600));
}

// The inline rounding must agree with llround everywhere, halves and the edges of the range too.
TEST(Time, RoundingMatchesLlround) {
    // The double just below 0.5 catches the shortcut of adding 0.5 and truncating: that sum rounds
    // up to 1, while llround gives 0. The value 4503599627370495.5 is 2^52 - 0.5, next to the
    // point where doubles stop having fractions. The largest entries stay below 2^63, beyond which
    // llround has no defined result.
    const double cases[] = {0.0, -0.0, 0.5, -0.5, 1.5, -1.5, 2.5, -2.5, 0.49999999999999994, -0.49999999999999994,
                            4503599627370495.5, -4503599627370495.5, 9007199254740993.0, 8.99e18, -8.99e18,
                            9.1e18, -9.1e18, 1.0 / 60.0 * Time::TicksPerSecond, 1e-300, -1e-300};
    for (double c : cases) EXPECT_EQ(Time::RoundTicks(c), std::llround(c)) << c;
    std::mt19937_64 random(12345);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> scale(-8, 18);
    for (int i = 0; i < 200000; ++i) {
        double x = unit(random) * std::pow(10.0, scale(random));
        // Every fourth value is moved to a half, which random draws would hardly ever hit. Above
        // 2^52 the sum rounds back to a whole number.
        if (i % 4 == 0) x = std::floor(x) + 0.5;   // exact halves
        ASSERT_EQ(Time::RoundTicks(x), std::llround(x)) << x;
        // Dividing and multiplying again may not give x back exactly, so the expected value goes
        // through the same two steps instead of reusing llround(x).
        ASSERT_EQ(Time::FromSeconds(x / Time::TicksPerSecond).Ticks(), std::llround(x / Time::TicksPerSecond * Time::TicksPerSecond)) << x;
    }
}

TEST(Time, ArithmeticAndComparison) {
    Time a = Time::FromSeconds(2.5), b = Time::FromSeconds(1);
    EXPECT_EQ(a - b, Time::FromSeconds(1.5));
    EXPECT_LT(b, a);
    EXPECT_TRUE((b - a) < Time::Zero());
    EXPECT_FLOAT_EQ(a.AsSeconds(), 2.5f);
    EXPECT_EQ(a * 0.5, Time::FromSeconds(1.25));
    EXPECT_TRUE(Time().IsZero());
}

TEST(Time, SerializeRoundTripWithinTheSavedRange) {
    // A saved time past the range reads as a failure: a timer stepped by months would loop for
    // ages over it. The save refuses it the same way, naming the field and writing nothing of it.
    // Either end of the range still reads back.
    struct Case {
        Time value;
        bool refused;
    };
    const Case cases[] = {{Time(), false},
                          {Time::FromSeconds(1.0 / 60.0), false},
                          {Time::FromSeconds(-7.25), false},
                          {Time::FromTicks(Time::MaxSavedTicks), false},
                          {Time::FromTicks(-Time::MaxSavedTicks), false},
                          {Time::FromTicks(Time::MaxSavedTicks + 1), true},
                          {Time::FromTicks(INT64_MAX), true},
                          {Time::FromTicks(INT64_MIN), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.Ticks());
        IO::MemoryStream out;
        {
            IO::Serializer s(out, 0);
            Time v = c.value;
            v.Serialize(s, "clock");
        }
        EXPECT_EQ(out.HasFailed(), c.refused);
        if (c.refused) {
            // Only the end of the message is compared, so text in front of it may vary.
            EXPECT_TRUE(out.GetError().EndsWith("a time (clock) is out of range and cannot be saved")) << out.GetError().c_str();
        }
        // The same ticks as a damaged file would hold them.
        IO::MemoryStream raw;
        {
            IO::Serializer s(raw, 0);
            // Writing the ticks as a bare integer goes past the range check in the save, so the
            // read can be tried on values that a save refuses. It also pins the stored form of a
            // time to one 64-bit integer.
            int64 ticks = c.value.Ticks();
            s.Serialize(ticks);
        }
        IO::MemoryStream in(raw.GetBytes());
        // Starts at a value that is not in the table, so a refused read has to reset the time to
        // zero and not just leave it alone.
        Time back = Time::FromSeconds(99);
        {
            IO::Serializer s(in, 0);
            back.Serialize(s, "clock");
        }
        EXPECT_EQ(in.HasFailed(), c.refused);
        if (c.refused) {
            EXPECT_TRUE(in.GetError().EndsWith("a saved time (clock) is out of range")) << in.GetError().c_str();
        }
        EXPECT_EQ(back, c.refused ? Time() : c.value);
    }
}
