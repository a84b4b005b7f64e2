#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "TestData.h"
#include <sys/stat.h>

#include "io/CompressedMemoryStream.h"
#include "io/IOLimits.h"
#include "io/MemoryStream.h"
#include "io/Modification.h"
#include "io/Serializer.h"
#include "save/SaveLoad.h"
#include "save/SavedState.h"
#include "ui/SaveIndicator.h"
#include "video/Context.h"
#include "video/Device.h"
#include "video/ImageBuffer.h"

namespace {

namespace fs = std::filesystem;
using System::Time;

// Stands in for the running game: writes a small body, as the game loop does.
class FakeGame : public Save::StateSource {
public:
    bool WriteState(Save::SavedState& state) override {
        ++written;
        IO::MemoryStream stream;
        {
            IO::Serializer s(stream, 3);
            s.Serialize(seed, "seed");
            s.Serialize(town, "town");
        }
        return state.Store(stream);
    }
    static bool Read(Save::SavedState* state, int32& seed, System::String& town) {
        if (!state) return false;
        IO::MemoryStream stream;
        if (!state->Retrieve(stream)) return false;
        IO::Serializer s(stream, 3);
        s.Serialize(seed, "seed");
        s.Serialize(town, "town");
        return !stream.HasFailed();
    }
    int32 seed = 0;
    System::String town;
    int written = 0;
};

class SaveLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("steading-saves-" + std::string(
                  ::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        Save::SaveLoad::SetSaveDirectory(dir.string());
        Save::SaveLoad::SetStateSource(&game);
        Save::SaveLoad::SetWriteFailureAfter(-1);
        store.SetMinOperationTime(0.0f);
    }
    void TearDown() override {
        Save::SaveLoad::SetStateSource(nullptr);
        Save::SaveLoad::SetWriteFailureAfter(-1);
        Save::SaveLoad::SetSaveDirectory("");
        fs::remove_all(dir);
    }
    // Runs an operation to its end, a frame at a time.
    bool Run(int32 op, int32 arg) {
        if (!store.SetOperation(op, arg)) return false;
        for (int i = 0; i < 1000 && store.GetOperation() != 0; ++i) store.Update(Time::FromSeconds(1.0 / 60));
        return store.GetLastResult();
    }
    bool SaveGame(const char* town, int32 seed, int32 slot) {
        game.town = town;
        game.seed = seed;
        store.SetSaveName(town, 2);
        return Run(Save::OperationSave, slot);
    }
    void ListForLoad() { ASSERT_TRUE(Run(Save::OperationList, Save::ListForLoad)); }
    int32 FindListed(const char* name) const {
        for (int32 i = 0; i < store.GetSaveCount(); ++i)
            if (store.GetSaveInfo(i)->name == name) return i;
        return -1;
    }
    std::vector<uint8> ReadBytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::vector<uint8>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    void WriteBytes(const fs::path& p, const std::vector<uint8>& bytes) {
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    fs::path dir;
    FakeGame game;
    Save::SaveLoad store;
};

TEST_F(SaveLoadTest, SaveListLoadDeleteRoundTrip) {
    ASSERT_TRUE(SaveGame("Ashford", 11, -1));
    ASSERT_TRUE(SaveGame("Brookmere", 22, -1));

    ASSERT_TRUE(Run(Save::OperationList, Save::ListForSave));
    ASSERT_EQ(store.GetSaveCount(), 3);
    EXPECT_EQ(store.GetSaveInfo(0)->number, -1);   // the empty slot first
    EXPECT_EQ(store.GetSaveInfo(0)->state, Save::SaveEmpty);

    ListForLoad();
    ASSERT_EQ(store.GetSaveCount(), 2);
    EXPECT_EQ(store.GetSaveInfo(0)->name, "Brookmere");   // newest first
    int32 ash = FindListed("Ashford");
    ASSERT_GE(ash, 0);
    const Save::SaveInfo* info = store.GetSaveInfo(ash);
    EXPECT_EQ(info->state, Save::SaveReadable);
    EXPECT_GE(info->number, 0);
    EXPECT_GT(info->date.GetSeconds(), 0);
    ASSERT_NE(info->thumbnail, nullptr);   // made from the frame
    EXPECT_EQ(info->thumbnail->GetWidth(), info->thumbnailWidth);

    ASSERT_TRUE(Run(Save::OperationLoad, ash));
    std::unique_ptr<Save::SavedState> state(store.GetSaveState());
    int32 seed = 0;
    System::String town;
    ASSERT_TRUE(FakeGame::Read(state.get(), seed, town));
    EXPECT_EQ(seed, 11);
    EXPECT_EQ(town, "Ashford");
    EXPECT_EQ(store.GetSaveState(), nullptr);   // handed over once

    // Saving over a listed save replaces it instead of adding one.
    ASSERT_TRUE(SaveGame("Ashford", 33, ash));
    ListForLoad();
    EXPECT_EQ(store.GetSaveCount(), 2);
    ASSERT_TRUE(Run(Save::OperationLoad, FindListed("Ashford")));
    state.reset(store.GetSaveState());
    ASSERT_TRUE(FakeGame::Read(state.get(), seed, town));
    EXPECT_EQ(seed, 33);

    ASSERT_TRUE(Run(Save::OperationDelete, FindListed("Brookmere")));
    ListForLoad();
    EXPECT_EQ(store.GetSaveCount(), 1);
    EXPECT_EQ(FindListed("Brookmere"), -1);
    // The empty slot cannot be deleted or loaded.
    ASSERT_TRUE(Run(Save::OperationList, Save::ListForSave));
    EXPECT_FALSE(Run(Save::OperationDelete, 0));
    EXPECT_FALSE(Run(Save::OperationLoad, 0));
}

TEST_F(SaveLoadTest, DamagedAndForeignFilesAreListedCorruptAndLoadNothing) {
    ASSERT_TRUE(SaveGame("Keep", 1, -1));
    ASSERT_TRUE(SaveGame("Victim", 2, -1));
    ListForLoad();
    const fs::path victim = store.GetSaveInfo(FindListed("Victim"))->fileName.str();
    const std::vector<uint8> good = ReadBytes(victim);
    ASSERT_GT(good.size(), 40u);

    struct Case {
        const char* what;
        std::vector<uint8> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"truncated", std::vector<uint8>(good.begin(), good.end() - 5)});
    cases.push_back({"header only", std::vector<uint8>(good.begin(), good.begin() + 24)});
    cases.push_back({"empty", {}});
    for (size_t at : {size_t(9), size_t(21), good.size() / 2, good.size() - 1}) {
        std::vector<uint8> flipped = good;
        flipped[at] ^= 0x10;
        cases.push_back({"flipped byte", flipped});
    }
    std::string foreign = "PK\x03\x04 this is an archive of some other program, not a saved game";
    cases.push_back({"foreign", std::vector<uint8>(foreign.begin(), foreign.end())});
    std::vector<uint8> longer = good;
    longer.push_back(0);
    cases.push_back({"trailing garbage", longer});
    std::vector<uint8> before = good;
    before[8] = static_cast<uint8>(Save::FirstReadFormat - 1);
    cases.push_back({"a format before the first this program reads", before});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(victim, c.bytes);
        ListForLoad();
        ASSERT_EQ(store.GetSaveCount(), 2);
        int32 keep = FindListed("Keep");
        ASSERT_GE(keep, 0);
        EXPECT_EQ(store.GetSaveInfo(keep)->state, Save::SaveReadable);
        int32 bad = 1 - keep;
        const Save::SaveInfo* info = store.GetSaveInfo(bad);
        EXPECT_EQ(info->state, Save::SaveCorrupt);
        EXPECT_FALSE(info->error.IsEmpty());
        EXPECT_GE(info->number, 0);   // still deletable
        EXPECT_FALSE(Run(Save::OperationLoad, bad));
        EXPECT_EQ(store.GetSaveState(), nullptr);
        ASSERT_TRUE(Run(Save::OperationLoad, keep));
        std::unique_ptr<Save::SavedState> state(store.GetSaveState());
        EXPECT_NE(state, nullptr);
    }
    // Files that are not saves at all are not listed. A save under a name of its own (a town
    // written with --save) is listed for loading and loads; the save list offers only the store's
    // own files to be saved over.
    WriteBytes(dir / "notes.txt", {'h', 'i'});
    WriteBytes(victim, good);
    WriteBytes(dir / "Save12ab.sav", good);
    ListForLoad();
    ASSERT_EQ(store.GetSaveCount(), 3);
    int32 named = -1;
    for (int32 i = 0; i < store.GetSaveCount(); ++i)
        if (fs::path(store.GetSaveInfo(i)->fileName.str()).filename() == "Save12ab.sav") named = i;
    ASSERT_GE(named, 0) << "the file of a name of its own is not listed";
    EXPECT_EQ(store.GetSaveInfo(named)->state, Save::SaveReadable);
    EXPECT_LT(store.GetSaveInfo(named)->number, -1) << "neither a slot nor the empty slot";
    ASSERT_TRUE(Run(Save::OperationLoad, named));
    std::unique_ptr<Save::SavedState> state(store.GetSaveState());
    EXPECT_NE(state, nullptr);
    ASSERT_TRUE(Run(Save::OperationList, Save::ListForSave));
    EXPECT_EQ(store.GetSaveCount(), 3) << "the empty slot and the two slots";
    for (int32 i = 0; i < store.GetSaveCount(); ++i)
        EXPECT_NE(fs::path(store.GetSaveInfo(i)->fileName.str()).filename(), "Save12ab.sav");
}

// What stands in the save folder under a save's name but cannot be read as one (a FIFO, whose open
// would wait for a writer for ever; a link to /dev/zero; a folder; a file past the largest save)
// is listed at once as unloadable, saying why, and does not load; the saves beside it still do.
TEST_F(SaveLoadTest, WhatIsNotASaveFileIsListedUnloadableSayingWhy) {
    ASSERT_TRUE(SaveGame("Keep", 1, -1));
    struct Case {
        const char* file;
        std::function<void(const fs::path&)> make;
        std::string says;
    };
    const Case cases[] = {
        {"Save0005.sav", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, " is a FIFO, not a regular file"},
        {"Save0006.sav", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         " is a character device, not a regular file"},
        {"Save0007.sav", [](const fs::path& p) { fs::create_directories(p); }, " is a directory, not a regular file"},
        {"town.sav",
         [](const fs::path& p) {
             std::ofstream(p).put('S');
             fs::resize_file(p, static_cast<uintmax_t>(IO::FileKinds::Save.maxBytes) + 1);
         },
         " is larger than " + std::to_string(IO::FileKinds::Save.maxBytes) + " bytes"},
    };
    for (const Case& c : cases) c.make(dir / c.file);
    ListForLoad();
    ASSERT_EQ(store.GetSaveCount(), 1 + static_cast<int32>(std::size(cases)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = (dir / c.file).string();
        int32 listed = -1;
        for (int32 i = 0; i < store.GetSaveCount(); ++i)
            if (store.GetSaveInfo(i)->fileName.str() == path) listed = i;
        ASSERT_GE(listed, 0) << "not listed";
        const Save::SaveInfo* info = store.GetSaveInfo(listed);
        EXPECT_EQ(info->state, Save::SaveCorrupt);
        EXPECT_NE(info->error.Find(path + c.says), -1) << info->error.c_str();
        EXPECT_FALSE(Run(Save::OperationLoad, listed));
        EXPECT_NE(store.GetLastError().Find(path + c.says), -1) << store.GetLastError().c_str();
        EXPECT_EQ(store.GetSaveState(), nullptr);
    }
    ASSERT_TRUE(Run(Save::OperationLoad, FindListed("Keep")));
    std::unique_ptr<Save::SavedState> state(store.GetSaveState());
    EXPECT_NE(state, nullptr);
}

TEST_F(SaveLoadTest, FailedWriteLeavesThePreviousSaveReadable) {
    ASSERT_TRUE(SaveGame("Millbrook", 7, -1));
    ListForLoad();
    int32 slot = FindListed("Millbrook");
    ASSERT_GE(slot, 0);
    const fs::path file = store.GetSaveInfo(slot)->fileName.str();
    const std::vector<uint8> before = ReadBytes(file);

    for (int64 failAfter : {int64(0), int64(10), int64(100)}) {
        SCOPED_TRACE(failAfter);
        Save::SaveLoad::SetWriteFailureAfter(failAfter);
        EXPECT_FALSE(SaveGame("Millbrook", 8, slot));
        EXPECT_FALSE(store.GetLastError().IsEmpty());
        EXPECT_EQ(ReadBytes(file), before);
        EXPECT_FALSE(fs::exists(file.string() + ".tmp"));   // no half-written leftovers
    }
    Save::SaveLoad::SetWriteFailureAfter(-1);
    ListForLoad();
    ASSERT_EQ(store.GetSaveCount(), 1);
    ASSERT_TRUE(Run(Save::OperationLoad, 0));
    std::unique_ptr<Save::SavedState> state(store.GetSaveState());
    int32 seed = 0;
    System::String town;
    ASSERT_TRUE(FakeGame::Read(state.get(), seed, town));
    EXPECT_EQ(seed, 7);

    // Without a running game there is nothing to save, and nothing is written.
    Save::SaveLoad::SetStateSource(nullptr);
    EXPECT_FALSE(Run(Save::OperationSave, -1));
    ListForLoad();
    EXPECT_EQ(store.GetSaveCount(), 1);
}

TEST_F(SaveLoadTest, OperationsShowForTheirMinimumTimeAndOneRunsAtATime) {
    store.SetMinOperationTime(1.5f);
    ASSERT_TRUE(store.SetOperation(Save::OperationList, Save::ListForLoad));
    EXPECT_FALSE(store.SetOperation(Save::OperationDelete, 0));
    EXPECT_FALSE(store.SetOperation(7, 0));
    int frames = 0;
    Video::Context& context = Video::Device::Get().GetContext();
    while (store.GetOperation() != 0) {
        store.Update(Time::FromSeconds(1.0 / 60));
        ++frames;
        ASSERT_LT(frames, 1000);
        // The indicator shows while the operation does.
        context.ResetStats();
        store.Draw(&context, nullptr);
        EXPECT_EQ(context.GetStats().drawCalls, store.GetOperation() != 0 ? 1 : 0);
    }
    EXPECT_EQ(frames, 90);
    EXPECT_FALSE(store.SetOperation(9, 0));

    // A caller that waits in a loop with zero steps still gets its result.
    game.seed = 5;
    game.town = "Eastwick";
    store.SetSaveName("Eastwick", 2);
    ASSERT_TRUE(store.SetOperation(Save::OperationSave, Save::AutosaveSlot));
    for (int i = 0; i < 10 && store.GetOperation() != 0; ++i) store.Update(Time());
    EXPECT_EQ(store.GetOperation(), 0);
    EXPECT_TRUE(store.GetLastResult());
}

TEST_F(SaveLoadTest, AutosaveReusesItsSlotAndNamedSavesLoadFromTheSavePath) {
    ASSERT_TRUE(SaveGame("Autosave", 1, Save::AutosaveSlot));
    ASSERT_TRUE(SaveGame("Autosave", 2, Save::AutosaveSlot));
    ListForLoad();
    ASSERT_EQ(store.GetSaveCount(), 1);
    const std::string name = fs::path(store.GetSaveInfo(0)->fileName.str()).filename().string();

    // Load by name, as a scenario does with a save shipped in its data.
    store.SetOperation(Save::OperationLoadNamed, 0);
    store.SetSaveName(name.substr(0, name.size() - 4), 2);
    while (store.GetOperation() != 0) store.Update(Time());
    std::unique_ptr<Save::SavedState> state(store.GetSaveState());
    int32 seed = 0;
    System::String town;
    ASSERT_TRUE(FakeGame::Read(state.get(), seed, town));
    EXPECT_EQ(seed, 2);

    store.SetOperation(Save::OperationLoadNamed, 0);
    store.SetSaveName("NoSuchSave", 2);
    while (store.GetOperation() != 0) store.Update(Time());
    EXPECT_FALSE(store.GetLastResult());
    EXPECT_EQ(store.GetSaveState(), nullptr);
}

// A town saved again into no listed place goes over its own save when it names one, and only
// once: the next such save takes a new number again.
TEST_F(SaveLoadTest, ASaveToTheEmptySlotGoesOverTheNumberItIsGiven) {
    ASSERT_TRUE(SaveGame("Ashford", 11, -1));
    const int32 own = store.GetLastSavedNumber();
    ASSERT_GT(own, 0);
    ASSERT_TRUE(SaveGame("Brookmere", 22, -1));
    EXPECT_NE(store.GetLastSavedNumber(), own);

    store.SetNextSaveNumber(own);
    ASSERT_TRUE(SaveGame("Ashford", 33, -1));
    EXPECT_EQ(store.GetLastSavedNumber(), own);
    ListForLoad();
    EXPECT_EQ(store.GetSaveCount(), 2) << "no third save";
    ASSERT_TRUE(Run(Save::OperationLoad, FindListed("Ashford")));
    std::unique_ptr<Save::SavedState> state(store.GetSaveState());
    int32 seed = 0;
    System::String town;
    ASSERT_TRUE(FakeGame::Read(state.get(), seed, town));
    EXPECT_EQ(seed, 33);

    ASSERT_TRUE(SaveGame("Ashford", 44, -1));
    ListForLoad();
    EXPECT_EQ(store.GetSaveCount(), 3) << "the number was for one save";
    // An autosave is no player's save number to keep.
    ASSERT_TRUE(SaveGame("Autosave", 1, Save::AutosaveSlot));
    EXPECT_EQ(store.GetLastSavedNumber(), 0);
}

// A save written by a later game (a higher writer version, or a later file format) lists as newer
// with what can be read of it, never loads, and is not autosaved over; saves written before the
// writer's version was recorded read as they always did.
TEST_F(SaveLoadTest, SavesOfALaterGameListAsNewerAndAreKept) {
    struct Restore {
        ~Restore() { Save::SaveLoad::SetWriterVersion(0); }
    } restore;
    Save::SaveLoad::SetWriterVersion(4);
    ASSERT_TRUE(SaveGame("Ashford", 11, -1));
    ListForLoad();
    ASSERT_EQ(store.GetSaveCount(), 1);
    EXPECT_EQ(store.GetSaveInfo(0)->writerVersion, 4);

    Save::SaveLoad::SetWriterVersion(5);
    ASSERT_TRUE(SaveGame("Brookmere", 22, -1));
    ASSERT_TRUE(SaveGame("Autosave", 23, Save::AutosaveSlot));
    // A file of a later format: nothing of its info can be trusted.
    std::vector<uint8> later = ReadBytes(dir / "Save0001.sav");
    later[8] = static_cast<uint8>(Save::FormatVersion + 1);
    WriteBytes(dir / "Save0009.sav", later);
    // A save of the shipped content, written by a game no later than this one.
    fs::copy_file(TestData::Path("../../data/Game/Scenario/Ferrow.sav"), dir / "Save0005.sav");

    Save::SaveLoad::SetWriterVersion(4);
    ListForLoad();
    ASSERT_EQ(store.GetSaveCount(), 5);
    struct Case { const char* name; Save::SaveState state; };
    const Case cases[] = {{"Ashford", Save::SaveReadable}, {"Brookmere", Save::SaveNewer},
                          {"Autosave", Save::SaveNewer}, {"Save0009.sav", Save::SaveNewer}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32 index = FindListed(c.name);
        ASSERT_GE(index, 0);
        const Save::SaveInfo* info = store.GetSaveInfo(index);
        EXPECT_EQ(info->state, c.state);
        if (c.state != Save::SaveNewer) continue;
        EXPECT_NE(info->error.Find("newer version"), -1) << info->error.c_str();
        EXPECT_FALSE(Run(Save::OperationLoad, index));
        EXPECT_NE(store.GetLastError().Find("newer version"), -1) << store.GetLastError().c_str();
        EXPECT_EQ(store.GetSaveState(), nullptr);
    }
    EXPECT_GT(store.GetSaveInfo(FindListed("Brookmere"))->date.GetSeconds(), 0) << "its info is shown";
    int32 shipped = -1;
    for (int32 i = 0; i < store.GetSaveCount(); ++i)
        if (fs::path(store.GetSaveInfo(i)->fileName.str()).filename() == "Save0005.sav") shipped = i;
    ASSERT_GE(shipped, 0);
    EXPECT_EQ(store.GetSaveInfo(shipped)->state, Save::SaveReadable);
    EXPECT_LE(store.GetSaveInfo(shipped)->writerVersion, 4);
    EXPECT_TRUE(Run(Save::OperationLoad, shipped)) << store.GetLastError().c_str();
    delete store.GetSaveState();

    // Loading by name refuses the newer save too.
    store.SetOperation(Save::OperationLoadNamed, 0);
    store.SetSaveName("Autosave", 2);
    while (store.GetOperation() != 0) store.Update(Time());
    EXPECT_FALSE(store.GetLastResult());
    EXPECT_EQ(store.GetSaveState(), nullptr);

    // The autosave asks nobody, so it keeps the later game's autosave whole.
    const std::vector<uint8> kept = ReadBytes(dir / "Autosave.sav");
    EXPECT_FALSE(SaveGame("Autosave", 24, Save::AutosaveSlot));
    EXPECT_NE(store.GetLastError().Find("newer version"), -1) << store.GetLastError().c_str();
    EXPECT_EQ(ReadBytes(dir / "Autosave.sav"), kept);
    // A player's save over it is the player's choice (the window asks first).
    ListForLoad();
    EXPECT_TRUE(SaveGame("Brookmere", 25, FindListed("Brookmere")));
    ListForLoad();
    EXPECT_EQ(store.GetSaveInfo(FindListed("Brookmere"))->state, Save::SaveReadable);
}

TEST_F(SaveLoadTest, SavesRememberTheirModsAndCheckThemAgainstTheInstalledOnes) {
    const fs::path mods = dir / "mods";
    fs::create_directories(mods / "roads");
    auto describe = [&](int version, int revision) {
        std::ofstream out(mods / "roads" / "mod.rsc", std::ios::trunc);
        out << "Modification {\n    name = \"Wide Roads\"\n    version = " << version << "\n    revision = " << revision
            << "\n}\n";
    };
    describe(2, 1);
    ::setenv("STEADING_MOD_DIR", mods.c_str(), 1);
    IO::Modification::RefreshList();
    ASSERT_EQ(IO::Modification::GetCount(), 1);
    IO::Modification::Enable(0, true);
    ASSERT_TRUE(SaveGame("Modded", 3, -1));
    ListForLoad();
    ASSERT_EQ(store.GetSaveInfo(0)->GetModCount(), 1);
    EXPECT_EQ(store.GetSaveInfo(0)->mods[0].name, "roads");
    EXPECT_EQ(store.GetSaveInfo(0)->mods[0].title, "Wide Roads");
    EXPECT_EQ(store.CheckMod(0, 0), Save::ModSame);
    EXPECT_EQ(store.CheckMod(0, 1), Save::ModMissing);

    struct Case {
        int version, revision, expected;
    } cases[] = {{3, 1, Save::ModOutOfDate}, {1, 1, Save::ModOtherVersion}, {2, 5, Save::ModChanged}, {2, 1, Save::ModSame}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        describe(c.version, c.revision);
        IO::Modification::RefreshList();
        EXPECT_EQ(store.CheckMod(0, 0), c.expected);
    }
    fs::remove_all(mods / "roads");
    IO::Modification::RefreshList();
    EXPECT_EQ(store.CheckMod(0, 0), Save::ModMissing);
    ::unsetenv("STEADING_MOD_DIR");
    IO::Modification::RefreshList();
}

TEST_F(SaveLoadTest, SavedStateCarriesTheGamesCompressedBody) {
    // The game's way: a compressed stream is stored, then retrieved and opened again.
    Save::SavedState state;
    {
        IO::CompressedMemoryStream out;
        ASSERT_TRUE(out.Create());
        {
            IO::Serializer s(out, 3);
            for (int32 i = 0; i < 1000; ++i) s.Serialize(i, "value");
        }
        ASSERT_TRUE(out.Close());
        ASSERT_TRUE(state.Store(out.GetMemoryStream()));
    }
    IO::CompressedMemoryStream in;
    ASSERT_TRUE(state.Retrieve(in.GetMemoryStream()));
    ASSERT_TRUE(in.Open());
    {
        IO::Serializer s(in, 3);
        for (int32 i = 0; i < 1000; ++i) {
            int32 v = -1;
            s.Serialize(v, "value");
            ASSERT_EQ(v, i);
        }
    }
    EXPECT_FALSE(in.HasFailed());
    EXPECT_TRUE(in.Close());
}

}  // namespace

// Thumbnail sizes whose product overflows 32 bits must not pass for the stored pixel count
// (65537 x 65537 wraps to 131073): the save is corrupt, never a huge image over a small buffer.
TEST_F(SaveLoadTest, ThumbnailSizesThatOverflowAreDamage) {
    struct Case {
        int32 width, height, pixels;
    };
    const Case cases[] = {{65536, 65536, 0}, {65537, 65537, 131073}, {-2, -3, 6}, {2147483647, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        Save::SaveInfo info;
        info.name = "Wrapped";
        info.thumbnailWidth = c.width;
        info.thumbnailHeight = c.height;
        info.thumbnailPixels.assign(static_cast<size_t>(c.pixels), 0xFF336699u);
        const std::string path = (dir / "Save0001.sav").string();
        System::String error;
        ASSERT_TRUE(Save::SaveLoad::WriteSaveFile(path, info, {1, 2, 3}, error)) << error.c_str();

        Save::SaveInfo read;
        EXPECT_FALSE(Save::SaveLoad::ReadSaveFile(path, read, nullptr, error));
        EXPECT_NE(error.Find("thumbnail"), -1) << error.c_str();
        ListForLoad();
        ASSERT_EQ(store.GetSaveCount(), 1);
        EXPECT_EQ(store.GetSaveInfo(0)->state, Save::SaveCorrupt);
        EXPECT_EQ(store.GetSaveInfo(0)->thumbnail, nullptr);
    }
}

// The store only turns the indicator; what it looks like comes from the display it is given.
TEST_F(SaveLoadTest, TheIndicatorIsDrawnByTheDisplayItIsGiven) {
    struct Recorder : Save::ProgressDisplay {
        void DrawProgress(Video::Context*, Graphics::Material*, float angle) override { angles.push_back(angle); }
        std::vector<float> angles;
    } recorder;
    store.SetProgressDisplay(&recorder);
    store.SetMinOperationTime(0.5f);
    Video::Context& context = Video::Device::Get().GetContext();
    store.Draw(&context, nullptr);   // idle: nothing
    ASSERT_TRUE(store.SetOperation(Save::OperationList, Save::ListForLoad));
    while (store.GetOperation() != 0) {
        store.Update(Time::FromSeconds(1.0 / 60));
        context.ResetStats();
        store.Draw(&context, nullptr);
        EXPECT_EQ(context.GetStats().drawCalls, 0);   // the recorder draws nothing itself
    }
    ASSERT_EQ(recorder.angles.size(), 29u);   // 30 frames, the last one ends the operation
    EXPECT_GT(recorder.angles.back(), recorder.angles.front());

    // The interface's display: the save sprite for the empty slot, turning as the default does.
    UI::SaveIndicator indicator;
    store.SetProgressDisplay(&indicator);
    ASSERT_TRUE(Run(Save::OperationList, Save::ListForSave));
    ASSERT_GE(store.GetSaveCount(), 1);
    EXPECT_EQ(store.GetSaveInfo(0)->state, Save::SaveEmpty);
    EXPECT_EQ(indicator.GetIcon(*store.GetSaveInfo(0)), indicator.GetSprite());
    context.ResetStats();
    indicator.DrawProgress(&context, nullptr, 45.0f);
    EXPECT_EQ(context.GetStats().drawCalls, 1);
    store.SetProgressDisplay(nullptr);
}

namespace {
// What the screen was asked to show, and whether the game had been asked for its state by then.
int g_workFrames = 0;
bool g_stateAskedBeforeFrame = false;
FakeGame* g_watchedGame = nullptr;
}  // namespace

TEST_F(SaveLoadTest, EachOperationShowsItsIndicatorOnceBeforeItsWork) {
    g_workFrames = 0;
    g_stateAskedBeforeFrame = false;
    g_watchedGame = &game;
    game.written = 0;
    Save::SaveLoad::SetWorkFrame([] {
        ++g_workFrames;
        if (g_watchedGame->written > 0) g_stateAskedBeforeFrame = true;
    });
    store.SetMinOperationTime(0.5f);   // shown for many frames, drawn before the work once
    ASSERT_TRUE(SaveGame("Ashford", 11, -1));
    EXPECT_EQ(g_workFrames, 1);
    EXPECT_EQ(game.written, 1);
    EXPECT_FALSE(g_stateAskedBeforeFrame) << "the frame comes before the state is written";
    ListForLoad();
    EXPECT_EQ(g_workFrames, 2);
    Save::SaveLoad::SetWorkFrame(nullptr);
    ListForLoad();
    EXPECT_EQ(g_workFrames, 2);
}
