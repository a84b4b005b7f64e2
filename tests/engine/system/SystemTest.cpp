/*
 * Exercises the small system services one by one: aligned memory, packed colours, version text,
 * dates, error display, and the application and debug state. The colour and date tests write
 * through a serializer and read the bytes back into fresh objects. The error, application and
 * debug tests change state that outlives the test, so each puts it back before it ends. A new test
 * on that state has to do the same.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "io/MemoryStream.h"
#include "io/Serializer.h"
#include "system/Application.h"
#include "system/Color.h"
#include "system/Configuration.h"
#include "system/DateTime.h"
#include "system/Debug.h"
#include "system/Error.h"
#include "system/MemoryAllocator.h"

using System::MemoryAllocator;
using System::String;

TEST(MemoryAllocator, AlignmentsSizesAndRefusals) {
    // Blocks from elsewhere may already be live, so the test compares with this starting count and
    // not with zero.
    const int64 live = MemoryAllocator::GetLiveBlockCount();
    struct Case { size_t size, align; bool ok; };
    // An alignment must be a power of two, so 0, 3 and 24 are refused. SIZE_MAX is there because
    // adding any padding to it would wrap round to a small size.
    const Case cases[] = {
        {1, 1, true},   {10, 4, true},  {24, 8, true},  {48, 16, true}, {100, 64, true},
        {0, 16, true},  // a zero size still gives a block
        {16, 0, false}, {16, 3, false}, {16, 24, false},
        {MemoryAllocator::MaxAllocationSize + 1, 16, false},
        {SIZE_MAX, 8, false},
    };
    for (const Case& c : cases) {
        void* p = MemoryAllocator::MemAlloc(c.size, c.align);
        EXPECT_EQ(p != nullptr, c.ok) << c.size << "/" << c.align;
        if (!p) continue;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % c.align, 0u) << c.size << "/" << c.align;
        std::memset(p, 0xAB, c.size);   // the whole size is usable
        MemoryAllocator::MemFree(p);
    }
    // Freeing null has to be accepted and must not lower the live count checked next.
    MemoryAllocator::MemFree(nullptr);
    EXPECT_EQ(MemoryAllocator::GetLiveBlockCount(), live);
}

TEST(Color, ChannelsAndPacking) {
    // Alpha sits in the top byte, followed by red, green and blue. The constructor with separate
    // channels takes alpha last instead, so (0x12, 0x34, 0x56, 0x78) packs to 0x78123456, and
    // leaving alpha out means opaque.
    System::Color c(0xFF595965u);
    EXPECT_EQ(c.GetAlpha(), 0xFF);
    EXPECT_EQ(c.GetRed(), 0x59);
    EXPECT_EQ(c.GetGreen(), 0x59);
    EXPECT_EQ(c.GetBlue(), 0x65);
    EXPECT_EQ(System::Color(0x12, 0x34, 0x56, 0x78).GetARGB(), 0x78123456u);
    EXPECT_EQ(System::Color(1, 2, 3).GetAlpha(), 0xFF);
    c.SetAlpha(0x80);
    c.SetGreen(0);
    EXPECT_EQ(c.GetARGB(), 0x80590065u);
    EXPECT_FLOAT_EQ(System::Color(0xFFFF0000u).RedF(), 1.0f);
}

TEST(Color, SerializeRoundTrip) {
    System::Color colors[] = {0xFFBFBFF2u, 0x00000000u, 0xFFFFFFFFu};
    IO::MemoryStream out;
    {
        IO::Serializer s(out, 0);
        // Three colours share one stream, so a read that took too many or too few bytes would
        // spoil the ones after it.
        for (auto& c : colors) c.Serialize(s, "color");
    }
    IO::MemoryStream in(out.GetBytes());
    System::Color back[3];
    {
        IO::Serializer s(in, 0);
        for (auto& c : back) c.Serialize(s, "color");
    }
    ASSERT_FALSE(in.HasFailed());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(back[i], colors[i]);
}

TEST(Configuration, VersionStrings) {
    uint32 v = System::MakeVersion(1, 12, 305);
    EXPECT_EQ(System::Configuration::GetVersionString(v, false), String("1.12"));
    EXPECT_EQ(System::Configuration::GetVersionString(v, true), String("1.12.305"));
    EXPECT_EQ(System::Configuration::GetVersionString(0, true), String("0.0.0"));
    // All bits set shows the layout: 8 bits each for major and minor and 16 for the last part,
    // giving 255.255.65535.
    EXPECT_EQ(System::Configuration::GetVersionString(0xFFFFFFFFu, true), String("255.255.65535"));
    EXPECT_FALSE(System::Configuration::GetVersionString(System::Configuration::CurrentVersion, true).IsEmpty());
}

TEST(DateTime, TextAndRoundTrip) {
    // The expected text is in UTC, so the result must not depend on the time zone of the machine.
    // Seconds are dropped: 1700000000 falls at 22:13:20 and prints as 22:13.
    EXPECT_EQ(System::DateTime(0).AsString(true), String("1970-01-01 00:00"));
    EXPECT_EQ(System::DateTime(1700000000).AsString(true), String("2023-11-14 22:13"));
    EXPECT_GT(System::DateTime::Now().GetSeconds(), 1700000000);

    System::DateTime when(1234567890);
    IO::MemoryStream out;
    {
        IO::Serializer s(out, 0);
        when.Serialize(s, "date");
    }
    IO::MemoryStream in(out.GetBytes());
    System::DateTime back;
    {
        IO::Serializer s(in, 0);
        back.Serialize(s, "date");
    }
    EXPECT_EQ(back, when);
}

TEST(Error, DisplayGoesThroughTheHandler) {
    std::vector<String> shown;
    // The handler holds a reference to the local vector, so it has to be removed before the test
    // returns.
    System::Error::SetHandler([&](const String& text) { shown.push_back(text); });
    System::Error::Set("no video device");
    System::Error::Display();
    // A text given here is shown in place of the stored one.
    System::Error::Display("explicit");
    System::Error::SetHandler(nullptr);
    // Empties the stored message so that it does not carry over into later tests.
    System::Error::Set("");
    EXPECT_EQ(shown, (std::vector<String>{"no video device", "explicit"}));
}

TEST(Application, PauseAndQuitFlags) {
    // The flags are shared by the whole process, so this holds only while earlier tests leave quit
    // cleared, as the reset at the end does here.
    EXPECT_FALSE(System::Application::IsQuitRequested());
    System::Application::SetPaused(true);
    EXPECT_TRUE(System::Application::IsPaused());
    System::Application::SetPaused(false);
    EXPECT_FALSE(System::Application::IsPaused());
    System::Application::Quit();
    EXPECT_TRUE(System::Application::IsQuitRequested());
    System::Application::ResetQuit();
    EXPECT_FALSE(System::Application::IsQuitRequested());
}

TEST(Debug, StartupAndShutdownBracketARun) {
    System::Debug::Startup();
    EXPECT_TRUE(System::Debug::IsStarted());
    System::Debug::Shutdown();
    EXPECT_FALSE(System::Debug::IsStarted());
    System::Debug::Shutdown();   // twice is harmless
}
