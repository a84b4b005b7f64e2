/*
 * Tests the process-wide list of mods: how it is scanned from folders, how order and enabled state
 * decide which file a resource name resolves to, and what survives saving and refreshing. Each
 * test starts from the same three mods, alpha, beta and gamma, built on disk by the fixture.
 * Changes to the list take effect in memory at once, but a refresh rebuilds it from the folders
 * and the saved list, dropping whatever wasn't saved.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "io/Modification.h"

using IO::Modification;

namespace {

// Builds a data directory and three mods, then scans them. Shared.rsc exists in data, alpha and
// beta so that precedence and conflicts can be seen; the other resources each have one owner.
class ModificationTest : public ::testing::Test {
protected:
    void SetUp() override {
        root.Write("data/Shared.rsc", "data");
        root.Write("data/Base.rsc", "data");
        // The version 65538 is above 65535, so storing it in 16 bits would show up as 2.
        root.Write("Mods/alpha/mod.rsc",
                   "Modification {\n name = \"Alpha Roads\"\n author = \"Ann\"\n description = \"Wider roads\"\n"
                   " version = 65538\n revision = 3\n}\n");
        root.Write("Mods/alpha/Shared.rsc", "alpha");
        root.Write("Mods/alpha/Template/A.rsc", "alpha");
        root.Write("Mods/beta/Shared.rsc", "beta");
        root.Write("Mods/beta/Template/B.rsc", "beta");
        root.Write("Mods/gamma/mod.rsc", "Modification { name = 12 version = -1 ");   // broken: defaults stay
        root.Write("Mods/gamma/Other.rsc", "gamma");
        // The broken gamma description makes the scan warn; the text is kept for the tests to
        // inspect.
        testing::internal::CaptureStderr();
        Modification::RefreshList();
        warnings = testing::internal::GetCapturedStderr();
    }
    // The environment members outlive this call, so the refresh still looks in the temporary Mods
    // path. Removing the folder first leaves it no mods to find, and none leak into the next test.
    void TearDown() override {
        std::filesystem::remove_all(root / "Mods");
        Modification::RefreshList();
    }
    System::String Path(const char* mod) const { return System::String(root / "Mods/" + mod); }

    // Must stay ahead of the two environment members, whose initialisers use it.
    TempDir root;
    ScopedEnv data{"STEADING_DATA_DIR", (root / "data").c_str()};
    ScopedEnv mods{"STEADING_MOD_DIR", (root / "Mods").c_str()};
    std::string warnings;
};

}  // namespace

TEST_F(ModificationTest, ScansFoldersAndDescriptions) {
    ASSERT_EQ(Modification::GetCount(), 3);
    const IO::ModificationInfo* alpha = Modification::GetModification(0);
    ASSERT_TRUE(alpha);
    EXPECT_EQ(alpha->name, "Alpha Roads");
    EXPECT_EQ(alpha->author, "Ann");
    EXPECT_EQ(alpha->description, "Wider roads");
    EXPECT_EQ(alpha->version, 65538u);
    EXPECT_EQ(alpha->revision, 3);
    EXPECT_EQ(alpha->enabled, 0);   // new mods start disabled
    EXPECT_EQ(alpha->path.GetPath(), Path("alpha"));
    // The description file mod.rsc is not counted among the resources.
    EXPECT_EQ(alpha->files, (std::set<System::Filename>{"Shared.rsc", "Template/A.rsc"}));
    // Alpha ships no icon, yet the buffer has its full 2304 entries.
    EXPECT_EQ(alpha->icon.size(), 48u * 48u);
    // Both mods hold Shared.rsc. The conflict is reported although neither is enabled, and data's
    // own copy doesn't count as one.
    EXPECT_EQ(alpha->conflicts, (std::vector<System::String>{Path("beta")}));

    const IO::ModificationInfo* gamma = Modification::GetModification(2);
    ASSERT_TRUE(gamma);
    EXPECT_EQ(gamma->name, "gamma");
    EXPECT_TRUE(gamma->conflicts.empty());
    EXPECT_NE(warnings.find("gamma/mod.rsc:1:"), std::string::npos) << warnings;

    EXPECT_FALSE(Modification::GetModification(3));
    EXPECT_FALSE(Modification::GetModification(-1));
    EXPECT_EQ(Modification::Find(Path("beta")), 1);
    EXPECT_EQ(Modification::Find("gamma"), 2);
    EXPECT_EQ(Modification::Find(Path("nobody")), -1);
}

TEST_F(ModificationTest, LastEnabledModWinsOverData) {
    std::string dataDir = root / "data";
    EXPECT_EQ(Modification::FindResourceFile("Shared.rsc"), dataDir + "/Shared.rsc");
    ASSERT_TRUE(Modification::Enable(0, true));
    ASSERT_TRUE(Modification::Enable(1, true));
    EXPECT_TRUE(Modification::HasUnsavedChanges());
    EXPECT_EQ(Modification::FindResourceFile("Shared.rsc"), Path("beta") + "/Shared.rsc");
    // Beta is searched first but lacks this file, so the lookup falls back to alpha. The backslash
    // is accepted as a separator.
    EXPECT_EQ(Modification::FindResourceFile("Template\\A.rsc"), Path("alpha") + "/Template/A.rsc");
    EXPECT_EQ(Modification::FindResourceFile("Base.rsc"), dataDir + "/Base.rsc");
    // The data directory has no Other.rsc either: its path is the fallback answer, not proof that
    // the file exists.
    EXPECT_EQ(Modification::FindResourceFile("Other.rsc"), dataDir + "/Other.rsc");   // gamma is off

    // The order becomes beta, alpha, and each keeps its enabled state, so alpha is now last and
    // wins.
    ASSERT_TRUE(Modification::Swap(0, 1));
    EXPECT_EQ(Modification::FindResourceFile("Shared.rsc"), Path("alpha") + "/Shared.rsc");
    // Listed in search order, the reverse of the mod list, with data at the end.
    EXPECT_EQ(Modification::GetResourceDirectories(),
              (std::vector<System::String>{Path("alpha"), Path("beta"), System::String(dataDir)}));
    EXPECT_FALSE(Modification::Swap(0, 3));
    EXPECT_FALSE(Modification::Enable(5, true));
}

TEST_F(ModificationTest, SavedListKeepsOrderAndStateRefreshDropsChanges) {
    Modification::Enable(2, true);
    Modification::Swap(0, 2);   // gamma, beta, alpha
    ASSERT_TRUE(Modification::SaveList());
    EXPECT_FALSE(Modification::HasUnsavedChanges());

    // Index 1 is beta; the refresh below must turn it off again.
    Modification::Enable(1, true);   // not saved
    Modification::RefreshList();
    EXPECT_FALSE(Modification::HasUnsavedChanges());
    ASSERT_EQ(Modification::GetCount(), 3);
    EXPECT_EQ(Modification::GetModification(0)->path.GetFilename(), "gamma");
    EXPECT_EQ(Modification::GetModification(0)->enabled, 1);
    EXPECT_EQ(Modification::GetModification(1)->path.GetFilename(), "beta");
    EXPECT_EQ(Modification::GetModification(1)->enabled, 0);
    EXPECT_EQ(Modification::GetModification(2)->path.GetFilename(), "alpha");

    // A removed mod drops out, a new one comes last and off, a bad list line is skipped.
    std::filesystem::remove_all(root / "Mods/beta");
    root.Write("Mods/delta/Base.rsc", "delta");
    std::string list = root.Read("Mods/mods.list");
    // One line is malformed, the other names a folder that doesn't exist. Appending them leaves
    // the saved entries intact.
    root.Write("Mods/mods.list", list + "garbage line\n+ nonexistent\n");
    testing::internal::CaptureStderr();
    Modification::RefreshList();
    std::string warned = testing::internal::GetCapturedStderr();
    EXPECT_NE(warned.find("mods.list:"), std::string::npos) << warned;
    ASSERT_EQ(Modification::GetCount(), 3);
    EXPECT_EQ(Modification::GetModification(0)->path.GetFilename(), "gamma");
    EXPECT_EQ(Modification::GetModification(1)->path.GetFilename(), "alpha");
    EXPECT_EQ(Modification::GetModification(2)->path.GetFilename(), "delta");
    EXPECT_EQ(Modification::GetModification(2)->enabled, 0);
    // Alpha's only conflict was with beta, so conflicts must be worked out afresh on each refresh.
    EXPECT_TRUE(Modification::GetModification(1)->conflicts.empty());
}
