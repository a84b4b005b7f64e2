/*
 * Pins down how paths are normalised, taken apart, compared and read back from a stream. Mixed
 * spellings go in and the resulting text is compared, so separators, dot parts and letter case are
 * part of the contract. A path may end in a colon and an object name, which has to survive both
 * normalising and a change of extension.
 */
#include <gtest/gtest.h>

#include <set>

#include "io/MemoryStream.h"
#include "io/Serializer.h"
#include "system/Filename.h"

using System::Filename;
using System::String;

TEST(Filename, NormalisesEverySpelling) {
    struct Case { const char* in; const char* out; };
    // A parent step cancels the part before it. One with nothing left to cancel stays in a
    // relative path but vanishes at the root: "a/../../b" gives "../b", while "/../x" gives "/x".
    const Case cases[] = {
        {"Dialog\\Main.rsc", "Dialog/Main.rsc"},
        {"a//b///c", "a/b/c"},
        {"./a/./b", "a/b"},
        {"a/b/../c", "a/c"},
        {"a/b/..", "a"},
        {"../a", "../a"},
        {"a/../../b", "../b"},
        {"../../x", "../../x"},
        {"/abs/../x", "/x"},
        {"/../x", "/x"},
        {"/", "/"},
        {"dir/", "dir"},
        {".", ""},
        {"", ""},
        {"File.rsc:sub", "File.rsc:sub"},
        {"a\\b\\..\\c.rsc:name", "a/c.rsc:name"},
        {"Ünïcode/Straße.rsc", "Ünïcode/Straße.rsc"},
    };
    for (const Case& c : cases) EXPECT_EQ(Filename(c.in).GetPath(), String(c.out)) << c.in;
}

TEST(Filename, PartsOfAPath) {
    struct Case {
        const char* path;
        const char* name;
        const char* stem;
        const char* extension;
        const char* directory;
        const char* identifier;
    };
    // The stem drops just the last extension and keeps the object name, so "File.rsc:panel" gives
    // "File:panel". The identifier also covers the directory: separators, dots and dashes become
    // underscores one for one, and a leading digit gets an extra one in front, as in "3d/x.rsc" to
    // "_3d_x".
    const Case cases[] = {
        {"Template/Tool/Hoe.rsc", "Hoe.rsc", "Hoe", "rsc", "Template/Tool", "Template_Tool_Hoe"},
        {"Hoe", "Hoe", "Hoe", "", "", "Hoe"},
        {"dir.v2/file", "file", "file", "", "dir.v2", "dir_v2_file"},
        {"a/.hidden", ".hidden", ".hidden", "", "a", "a__hidden"},
        {"archive.tar.gz", "archive.tar.gz", "archive.tar", "gz", "", "archive_tar"},
        {"Game/File.rsc:panel", "File.rsc:panel", "File:panel", "rsc", "Game", "Game_File_panel"},
        {"UI\\Icons\\Farm-1.rsc", "Farm-1.rsc", "Farm-1", "rsc", "UI/Icons", "UI_Icons_Farm_1"},
        {"3d/x.rsc", "x.rsc", "x", "rsc", "3d", "_3d_x"},
        {"/data/x.rsc", "x.rsc", "x", "rsc", "/data", "_data_x"},
    };
    for (const Case& c : cases) {
        Filename f(c.path);
        EXPECT_EQ(Filename::GetPathFilename(c.path, false), String(c.name)) << c.path;
        EXPECT_EQ(Filename::GetPathFilename(c.path, true), String(c.stem)) << c.path;
        EXPECT_EQ(f.GetExtension(), String(c.extension)) << c.path;
        EXPECT_EQ(f.GetDirectory(), String(c.directory)) << c.path;
        EXPECT_EQ(Filename::GetPathIdentifer(c.path), String(c.identifier)) << c.path;
    }
}

TEST(Filename, ExtensionsAndObjectParts) {
    Filename f("Mesh/House.RSC:roof");
    EXPECT_TRUE(f.HasExtension("rsc"));
    EXPECT_TRUE(f.HasExtension(".Rsc"));
    EXPECT_FALSE(f.HasExtension("rs"));
    EXPECT_EQ(f.WithExtension("bin").GetPath(), String("Mesh/House.bin:roof"));
    EXPECT_EQ(f.WithExtension("").GetPath(), String("Mesh/House:roof"));
    EXPECT_EQ(Filename("Mesh/House").WithExtension("rsc").GetPath(), String("Mesh/House.rsc"));
    EXPECT_EQ(f.GetFilePart().GetPath(), String("Mesh/House.RSC"));
    EXPECT_EQ(f.GetObjectPart(), String("roof"));
    EXPECT_EQ(Filename("Mesh/House.rsc").GetObjectPart(), String(""));
    EXPECT_EQ(Filename("data").Append("Dialog\\Main.rsc").GetPath(), String("data/Dialog/Main.rsc"));
    EXPECT_EQ(Filename().Append("x/y").GetPath(), String("x/y"));
}

TEST(Filename, SpellingsCompareEqualAndOrderStably) {
    EXPECT_EQ(Filename("a\\b.rsc"), Filename("a/./b.rsc"));
    // Five spellings leave four entries, since "a/y.rsc" and "a//y.rsc" are the same key. Capital
    // B sorts ahead of small a, so the order depends on case.
    std::set<Filename> files{"b/x.rsc", "a\\z.rsc", "a/y.rsc", "a//y.rsc", "B/x.rsc"};
    std::vector<String> order;
    for (const Filename& f : files) order.push_back(f.GetPath());
    EXPECT_EQ(order, (std::vector<String>{"B/x.rsc", "a/y.rsc", "a/z.rsc", "b/x.rsc"}));
}

TEST(Filename, SerializeReadsBackNormalised) {
    IO::MemoryStream out;
    {
        IO::Serializer s(out, 0);
        // Written as a plain string, the bytes keep the backslashes and the parent step, so the
        // normalised path below can only come from the read.
        String raw("Dir\\Sub\\..\\File.rsc");
        s.Serialize(raw, "path");
    }
    IO::MemoryStream in(out.GetBytes());
    Filename f;
    {
        IO::Serializer s(in, 0);
        f.Serialize(s, "path");
    }
    ASSERT_FALSE(in.HasFailed());
    EXPECT_EQ(f.GetPath(), String("Dir/File.rsc"));
}
