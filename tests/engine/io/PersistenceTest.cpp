/*
 * Exercises the static settings store through its public calls: values set in memory, written to
 * an ini file, read back and fetched by section and key. The store is shared by the whole process,
 * so the fixture empties it around each test and points it at a file in that test's own directory.
 * Tests that check the file call Clear between WriteSettings and ReadSettings, or write the file
 * by hand, so that a value can only have come from disk.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "io/Persistence.h"

using IO::Persistence;

namespace {

// GoogleTest builds a new fixture per test, so each gets a new directory; dir is destroyed after
// TearDown has pointed the store elsewhere.
class PersistenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Persistence::Clear();
        Persistence::SetFileName(dir / "settings.ini");
    }
    void TearDown() override {
        Persistence::Clear();
        Persistence::SetFileName("");
    }
    TempDir dir;
};

}  // namespace

TEST_F(PersistenceTest, RoundTripOfEveryValueType) {
    Persistence::Set("Game", "EdgeScroll", true);
    Persistence::Set("Game", "Speed", -3);
    Persistence::Set("Audio", "Volume", 0.3f);
    // Leading and trailing spaces, quotes, a backslash and a newline would each be lost or misread
    // if written raw on one "key = value" line, so this string proves the quoting and escaping.
    Persistence::Set("Player", "Name", System::String("  Ada \"the\" \\ Builder\nsecond line "));
    Persistence::Set("Game", "Speed", 7);   // replaces, keeps one entry
    ASSERT_TRUE(Persistence::WriteSettings());
    // The temporary file must not outlive a successful write.
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.ini.tmp"));

    Persistence::Clear();
    ASSERT_TRUE(Persistence::ReadSettings());
    bool edge = false;
    int32 speed = 0;
    float volume = 0;
    System::String name;
    EXPECT_TRUE(Persistence::Get("Game", "EdgeScroll", edge));
    EXPECT_TRUE(Persistence::Get("Game", "Speed", speed));
    EXPECT_TRUE(Persistence::Get("Audio", "Volume", volume));
    EXPECT_TRUE(Persistence::Get("Player", "Name", name));
    EXPECT_TRUE(edge);
    EXPECT_EQ(speed, 7);
    // Exact equality on purpose: the text form must carry enough digits to give back the same
    // float.
    EXPECT_EQ(volume, 0.3f);
    EXPECT_EQ(name, "  Ada \"the\" \\ Builder\nsecond line ");

    // Absent keys, and values of the wrong type, leave the caller's default.
    int32 absent = 42;
    EXPECT_FALSE(Persistence::Get("Game", "Missing", absent));
    EXPECT_EQ(absent, 42);
    int32 notInt = 5;
    // The entry exists but holds text, so the int overload must refuse it rather than convert it.
    EXPECT_FALSE(Persistence::Get("Player", "Name", notInt));
    EXPECT_EQ(notInt, 5);
    EXPECT_EQ(Persistence::GetInt("Nowhere", "x", -1), -1);
    EXPECT_EQ(Persistence::GetBool("Game", "EdgeScroll", false), true);
    EXPECT_EQ(Persistence::GetFloat("Audio", "Volume", 1.0f), 0.3f);
    EXPECT_EQ(Persistence::GetString("Player", "Nick", "none"), "none");

    // A missing file is an empty store, not an error.
    Persistence::SetFileName(dir / "absent.ini");
    // No Clear comes first, yet Speed is gone afterwards: reading replaces the store's contents
    // instead of merging into them.
    EXPECT_TRUE(Persistence::ReadSettings());
    EXPECT_EQ(Persistence::GetInt("Game", "Speed", -1), -1);
}

TEST_F(PersistenceTest, MalformedLinesAreSkippedWithTheirLine) {
    dir.Write("settings.ini",
              "# comment\n"                // 1
              "stray = 1\n"                // 2: before any section
              "[Game]\n"                   // 3
              "Speed = 3\n"                // 4
              "no equals sign here\n"      // 5
              " = 9\n"                     // 6: empty key
              "Quoted = \"open\n"          // 7: unterminated quote
              "Scroll=true\r\n"            // 8: fine (CRLF, no spaces)
              "[Broken\n"                  // 9
              "Lost = 1\n"                 // 10: belongs to the broken section
              "[Audio]\n"                  // 11
              "Volume = 0.5\n"             // 12
              "; other comment\n");        // 13
    testing::internal::CaptureStderr();
    // Bad lines cost only themselves: the read as a whole still succeeds.
    ASSERT_TRUE(Persistence::ReadSettings());
    std::string warnings = testing::internal::GetCapturedStderr();
    std::string file = dir / "settings.ini";
    for (int line : {2, 5, 6, 7, 9, 10}) {
        SCOPED_TRACE(line);
        EXPECT_NE(warnings.find(file + ":" + std::to_string(line) + ": "), std::string::npos) << warnings;
    }
    for (int line : {1, 3, 4, 8, 11, 12, 13})
        EXPECT_EQ(warnings.find(file + ":" + std::to_string(line) + ": "), std::string::npos) << warnings;

    EXPECT_EQ(Persistence::GetInt("Game", "Speed", 0), 3);
    EXPECT_TRUE(Persistence::GetBool("Game", "Scroll", false));
    EXPECT_EQ(Persistence::GetFloat("Audio", "Volume", 0), 0.5f);
    EXPECT_EQ(Persistence::GetInt("Game", "Quoted", -1), -1);
    EXPECT_EQ(Persistence::GetInt("Broken", "Lost", -1), -1);
    // A broken header also ends the section before it; otherwise Lost would land in Game.
    EXPECT_EQ(Persistence::GetInt("Game", "Lost", -1), -1);
}

TEST_F(PersistenceTest, FailedWriteLeavesTheOldFileWhole) {
    Persistence::Set("Game", "Speed", 1);
    ASSERT_TRUE(Persistence::WriteSettings());
    std::string before = dir.Read("settings.ini");

    // A directory where the temporary file must go makes the write fail part-way.
    std::filesystem::create_directory(dir / "settings.ini.tmp");
    Persistence::Set("Game", "Speed", 2);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Persistence::WriteSettings());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("settings.ini"), std::string::npos);
    // The failed write must not have touched the real file, so it still holds Speed 1, while
    // memory already holds 2.
    EXPECT_EQ(dir.Read("settings.ini"), before);

    // Once the way is clear the new values land.
    std::filesystem::remove(dir / "settings.ini.tmp");
    // Nothing is set again here: the 2 that could not be written stayed in the store, and this
    // call saves it.
    ASSERT_TRUE(Persistence::WriteSettings());
    Persistence::Clear();
    ASSERT_TRUE(Persistence::ReadSettings());
    EXPECT_EQ(Persistence::GetInt("Game", "Speed", 0), 2);
}

TEST_F(PersistenceTest, SavePathCanBeRedirectedAndRestored) {
    TempDir saves;
    // Declared after saves, so it is destroyed first and the variable is restored before the
    // directory it names is removed.
    ScopedEnv env("STEADING_SAVE_DIR", saves.Path().c_str());
    EXPECT_EQ(Persistence::GetSavePath(), saves.Path());
    System::String previous = Persistence::GetSavePath();
    Persistence::SetSavePath("/somewhere/data");
    EXPECT_EQ(Persistence::GetSavePath(), "/somewhere/data");
    Persistence::SetSavePath(previous);
    EXPECT_EQ(Persistence::GetSavePath(), saves.Path());
}
