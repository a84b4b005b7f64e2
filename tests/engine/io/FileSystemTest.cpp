/*
 * Checks how the game's directories are chosen from environment variables, and how files are
 * listed, read, written and removed beneath a temporary directory. The later tests cover two
 * awkward inputs: paths with backslashes, and directories standing where files are expected. The
 * settings store and the mod list are process-wide, so the test that points them at its own
 * directory resets them before it ends. Environment overrides last for their scope, which is why
 * the cases sit in nested blocks.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "io/FileStream.h"
#include "io/FileSystem.h"
#include "io/Modification.h"
#include "io/Persistence.h"
#include "io/TextReader.h"

using IO::FileSystem;

TEST(FileSystem, DirectoriesFollowTheEnvironment) {
    // Both overrides have to be absent here, or they would hide the XDG and HOME fallbacks checked
    // below.
    ScopedEnv save("STEADING_SAVE_DIR", nullptr);
    ScopedEnv config("STEADING_CONFIG_DIR", nullptr);
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdgData("XDG_DATA_HOME", nullptr);
        ScopedEnv xdgConfig("XDG_CONFIG_HOME", nullptr);
        EXPECT_EQ(FileSystem::GetSaveDirectory(), "/home/player/.local/share/steading");
        EXPECT_EQ(FileSystem::GetConfigDirectory(), "/home/player/.config/steading");
    }
    {
        // The trailing slash is deliberate: the joined path must still hold a single slash before
        // "steading".
        ScopedEnv xdgData("XDG_DATA_HOME", "/xdg/data/");
        ScopedEnv xdgConfig("XDG_CONFIG_HOME", "/xdg/config");
        EXPECT_EQ(FileSystem::GetSaveDirectory(), "/xdg/data/steading");
        EXPECT_EQ(FileSystem::GetConfigDirectory(), "/xdg/config/steading");
        // The XDG variables are still set in this scope, so these checks show that the override
        // wins. It is also used as it stands, with no "steading" appended.
        ScopedEnv saveOverride("STEADING_SAVE_DIR", "/tmp/saves");
        ScopedEnv configOverride("STEADING_CONFIG_DIR", "/tmp/config");
        EXPECT_EQ(FileSystem::GetSaveDirectory(), "/tmp/saves");
        EXPECT_EQ(FileSystem::GetConfigDirectory(), "/tmp/config");
    }
    {
        ScopedEnv data("STEADING_DATA_DIR", "/opt/steading/data");
        EXPECT_EQ(FileSystem::GetDataDirectory(), "/opt/steading/data");
    }
    // Without an override the source tree's data/ is found (the tests run from the build dir).
    ScopedEnv data("STEADING_DATA_DIR", nullptr);
    ScopedEnv source("STEADING_SOURCE_DIR", nullptr);
    // Looks for a file known to be in the tree, since the absolute path differs between machines.
    EXPECT_TRUE(FileSystem::Exists(FileSystem::GetSourceDirectory() + "/engine/io/FileSystem.h"));
}

TEST(FileSystem, ListsCreatesReadsAndWrites) {
    TempDir dir;
    dir.Write("b.rsc", "b");
    dir.Write("a/z.rsc", "z");
    dir.Write("a/deep/x.rsc", "x");
    std::filesystem::create_directories(dir / "empty");

    // Without recursion only files directly inside are listed; the directories "a" and "empty" are
    // left out.
    auto top = FileSystem::ListFiles(dir.Path(), false);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0], "b.rsc");
    auto all = FileSystem::ListFiles(dir.Path(), true);
    // Names are relative to the listed directory and sorted by whole path, so "a/deep/x.rsc"
    // precedes "a/z.rsc".
    EXPECT_EQ(all, (std::vector<System::String>{"a/deep/x.rsc", "a/z.rsc", "b.rsc"}));
    // Only immediate children count: "a/deep" is absent.
    EXPECT_EQ(FileSystem::ListDirectories(dir.Path()), (std::vector<System::String>{"a", "empty"}));
    EXPECT_TRUE(FileSystem::ListFiles(dir / "missing", true).empty());

    std::string payload = "line one\nline two\n";
    // Neither "new" nor "new/nested" exists yet; the write creates the missing parents.
    ASSERT_TRUE(FileSystem::WriteFileAtomic(dir / "new/nested/file.txt", payload.data(), payload.size()));
    std::string text;
    ASSERT_TRUE(FileSystem::ReadTextFile(dir / "new/nested/file.txt", IO::FileKinds::Resource, text));
    EXPECT_EQ(text, payload);
    EXPECT_TRUE(FileSystem::Exists(dir / "new/nested"));
    EXPECT_TRUE(FileSystem::IsDirectory(dir / "new/nested"));
    // A successful write must leave no temporary file beside the target, where a listing would
    // pick it up.
    EXPECT_FALSE(FileSystem::Exists(dir / "new/nested/file.txt.tmp"));

    System::String error;
    // Filled beforehand to show that a failed read empties the buffer instead of leaving old bytes
    // in it.
    std::vector<uint8> bytes = {1};
    EXPECT_FALSE(FileSystem::ReadFile(dir / "nope.bin", IO::FileKinds::Resource, bytes, &error));
    EXPECT_TRUE(bytes.empty());
    EXPECT_NE(error.Find("nope.bin"), -1) << error.c_str();
    EXPECT_TRUE(FileSystem::RemoveFile(dir / "b.rsc"));
    EXPECT_FALSE(FileSystem::Exists(dir / "b.rsc"));
}

TEST(FileSystem, BackslashPathsReachTheSameFiles) {
    TempDir dir;
    const System::String base = System::String(dir.Path());
    std::string payload = "shot";
    // Mixes the forward slashes of the temporary path with backslashes, and relies on the missing
    // Screenshots directory being created.
    ASSERT_TRUE(FileSystem::WriteFileAtomic(base + "\\Screenshots\\Screenshot0.bmp", payload.data(), payload.size()));
    // Asking with forward slashes shows that a real subdirectory was made, not one file with
    // backslashes in its name.
    EXPECT_TRUE(FileSystem::Exists(dir / "Screenshots/Screenshot0.bmp"));
    EXPECT_TRUE(FileSystem::Exists(base + "\\Screenshots\\Screenshot0.bmp"));
    EXPECT_TRUE(FileSystem::IsDirectory(base + "\\Screenshots"));
    std::string text;
    ASSERT_TRUE(FileSystem::ReadTextFile(base + "\\Screenshots\\Screenshot0.bmp", IO::FileKinds::Image, text));
    EXPECT_EQ(text, payload);
    EXPECT_EQ(FileSystem::ListFiles(base + "\\Screenshots", false), (std::vector<System::String>{"Screenshot0.bmp"}));
    EXPECT_TRUE(FileSystem::RemoveFile(base + "\\Screenshots\\Screenshot0.bmp"));
    EXPECT_FALSE(FileSystem::Exists(dir / "Screenshots/Screenshot0.bmp"));
}

// A directory where a file belongs (settings.ini, mods.list, a mod's mod.rsc, a resource) is
// refused with an error naming it, never read with a size taken from ftell.
TEST(FileSystem, DirectoriesWhereFilesBelongAreRefused) {
    TempDir dir;
    std::filesystem::create_directories(dir / "settings.ini");
    {
        IO::FileStream in(dir / "settings.ini", IO::Direction::Read);
        EXPECT_FALSE(in.IsOpen());
        EXPECT_TRUE(in.HasFailed());
        EXPECT_NE(in.GetError().Find("settings.ini"), -1) << in.GetError().c_str();
        EXPECT_NE(in.GetError().Find("directory"), -1) << in.GetError().c_str();
        EXPECT_EQ(in.GetSize(), 0);
    }
    std::vector<uint8> bytes;
    System::String error;
    EXPECT_FALSE(FileSystem::ReadFile(dir / "settings.ini", IO::FileKinds::Settings, bytes, &error));
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(IO::TextDocument::Load(dir / "settings.ini", error));

    // The settings store reports it and keeps going.
    IO::Persistence::Clear();
    IO::Persistence::SetFileName(dir / "settings.ini");
    // Only one stderr capture can be active at a time, so this one is collected before the mod
    // list starts its own.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(IO::Persistence::ReadSettings());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("settings.ini"), std::string::npos);
    IO::Persistence::SetFileName("");

    // The mod list and a mod's description.
    dir.Write("data/Base.rsc", "data");
    std::filesystem::create_directories(dir / "Mods/mods.list");
    std::filesystem::create_directories(dir / "Mods/alpha/mod.rsc");
    dir.Write("Mods/alpha/Shared.rsc", "alpha");
    {
        ScopedEnv data("STEADING_DATA_DIR", (dir / "data").c_str());
        ScopedEnv mods("STEADING_MOD_DIR", (dir / "Mods").c_str());
        testing::internal::CaptureStderr();
        IO::Modification::RefreshList();
        std::string warnings = testing::internal::GetCapturedStderr();
        EXPECT_NE(warnings.find("mods.list"), std::string::npos) << warnings;
        EXPECT_NE(warnings.find("alpha/mod.rsc"), std::string::npos) << warnings;
        // Looked up by name because the directory called mods.list also sits in the mod folder, so
        // no index is assumed.
        int32 alpha = IO::Modification::Find("alpha");
        ASSERT_GE(alpha, 0);
        EXPECT_EQ(IO::Modification::GetModification(alpha)->name, "alpha");   // defaults stay
    }
    // Runs after the overrides have ended, so the shared list no longer describes mods in this
    // test's temporary directory.
    IO::Modification::RefreshList();
}
