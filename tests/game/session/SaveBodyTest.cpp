// The saved-game body: what a save holds comes back exactly, a game continued from a save runs
// as it would have without the save, and a damaged body changes nothing.

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "OldSaveBodies.h"
#include "SessionFixture.h"
#include "io/CompressedMemoryStream.h"
#include "io/FileSystem.h"
#include "save/SaveLoad.h"

using namespace SessionTest;

namespace {

class SaveBody : public EngineFixture {};

// The first row whose bytes differ, for a readable failure.
std::string FirstDifference(const std::vector<uint8>& a, const std::vector<uint8>& b, const std::vector<int64>& rows) {
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    if (i == a.size() && i == b.size()) return "identical";
    int32 row = 0;
    while (row < static_cast<int32>(rows.size()) && rows[static_cast<size_t>(row)] <= static_cast<int64>(i)) ++row;
    return "bytes differ from offset " + std::to_string(i) + " (row mark " + std::to_string(row) + ")";
}

}  // namespace

TEST_F(SaveBody, SaveLoadSaveIsByteIdentical) {
    GameLoop& game = Start(NewGame(42));
    RunGameTime(game, System::Time::FromTicks(SessionLimits::MonthLength.Ticks() / 4));
    const std::vector<uint8> first = game.WriteBody();
    const Save::SavedState state = Save(game);

    GameLoop& loaded = Start(Saved(state));
    ASSERT_TRUE(loaded.HasLoaded()) << loaded.GetLoadError().c_str();
    const std::vector<uint8> second = loaded.WriteBody();
    EXPECT_EQ(first, second) << FirstDifference(first, second, loaded.GetBodyRowEnds());
    EXPECT_EQ(loaded.GetSeed(), 42);
    EXPECT_EQ(loaded.GetTownName(), System::String("Brackenford"));
    EXPECT_EQ(loaded.GetCalendar()->GetTime(), game.GetCalendar()->GetTime());
    EXPECT_TRUE(loaded.GetGameRandom() == game.GetGameRandom());
}

TEST_F(SaveBody, ContinuingFromASaveMatchesAnUninterruptedRun) {
    GameLoop& straight = Start(NewGame(7));
    RunGameTime(straight, SessionLimits::MonthLength * 2);
    const std::vector<uint8> expected = straight.WriteBody();

    GameLoop& first = Start(NewGame(7));
    RunGameTime(first, SessionLimits::MonthLength);
    const Save::SavedState state = Save(first);
    EndGame(first);
    GameLoop& continued = Start(Saved(state));
    ASSERT_TRUE(continued.HasLoaded()) << continued.GetLoadError().c_str();
    RunGameTime(continued, SessionLimits::MonthLength);
    const std::vector<uint8> actual = continued.WriteBody();
    EXPECT_EQ(GameLoop::HashBody(expected), GameLoop::HashBody(actual))
        << FirstDifference(expected, actual, continued.GetBodyRowEnds());
}

namespace {

Save::SavedState Pack(const std::vector<uint8>& body) {
    IO::CompressedMemoryStream stream;
    stream.Create();
    stream.WriteBytes(body.data(), body.size());
    stream.Close();
    Save::SavedState state;
    state.Store(stream.GetMemoryStream());
    return state;
}

void PutInt32(std::vector<uint8>& body, size_t at, int32 value) {
    for (int i = 0; i < 4; ++i) body[at + static_cast<size_t>(i)] = static_cast<uint8>(static_cast<uint32>(value) >> (8 * i));
}

}  // namespace

// Every damaged body fails with a message, and the running game is exactly as it was.
TEST_F(SaveBody, DamagedBodiesFailAndChangeNothing) {
    GameLoop& game = Start(NewGame(42));
    RunGameTime(game, SessionLimits::MonthLength);
    const std::vector<uint8> body = game.WriteBody();
    const std::vector<int64> rows = game.GetBodyRowEnds();
    ASSERT_EQ(rows.size(), 19u);   // one mark per group of rows

    struct Case {
        std::string name;
        std::vector<uint8> bytes;
        const char* expect;   // part of the message
    };
    std::vector<Case> cases;
    for (size_t r = 0; r + 1 < rows.size(); ++r) {
        Case c{"truncated after row mark " + std::to_string(r), body, ""};
        c.bytes.resize(static_cast<size_t>(rows[r]));
        cases.push_back(c);
    }
    {
        // The game's block opens after the persist scope's own block header (version, length).
        const int32 newer = SessionLimits::BodyVersion + 1;
        Case c{"newer version", body, ""};
        static const std::string message = "version " + std::to_string(newer);
        c.expect = message.c_str();
        PutInt32(c.bytes, 8, newer);
        cases.push_back(c);
    }
    {
        // The jobs block opens with the count of all jobs: (version, length), count.
        Case c{"count too large", body, ""};
        const size_t jobsStart = static_cast<size_t>(rows[11]);
        PutInt32(c.bytes, jobsStart + 8, 1 << 30);
        cases.push_back(c);
    }
    cases.push_back({"empty", {}, ""});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        System::String error;
        EXPECT_FALSE(game.Restore(Pack(c.bytes), error));
        EXPECT_FALSE(error.IsEmpty());
        if (*c.expect) {
            EXPECT_NE(error.Find(c.expect), -1) << error.c_str();
        }
        EXPECT_EQ(game.WriteBody(), body) << FirstDifference(body, game.WriteBody(), rows);
    }

    // A body whose packing is damaged unpacks beside the copy of the running game: it is refused
    // with the unpacking's reason, and the copy taken meanwhile changed nothing.
    const std::vector<uint8> packed = Pack(body).GetBytes();
    ASSERT_GT(packed.size(), 64u);
    struct Packing {
        const char* name;
        std::vector<uint8> bytes;
    };
    std::vector<Packing> packings = {{"cut short", {packed.begin(), packed.end() - 16}},
                                     {"its header changed", packed},
                                     {"nothing", {}}};
    packings[1].bytes[0] ^= 0x5a;
    for (const Packing& p : packings) {
        SCOPED_TRACE(p.name);
        System::String error;
        EXPECT_FALSE(game.Restore(Save::SavedState(p.bytes), error));
        EXPECT_NE(error.Find("body is damaged"), -1) << error.c_str();
        EXPECT_EQ(game.WriteBody(), body) << FirstDifference(body, game.WriteBody(), rows);
    }

    // A loop that loads a damaged body holds an empty world and says why.
    std::vector<uint8> truncated = body;
    truncated.resize(truncated.size() / 2);
    GameLoop& broken = Start(Saved(Pack(truncated)));
    EXPECT_FALSE(broken.HasLoaded());
    EXPECT_FALSE(broken.GetLoadError().IsEmpty());
}

// A game that refused a load damaged after its map row (its routes and travel costs read in and
// dropped again), then loaded its own save, plays on exactly as the game that did neither.
TEST_F(SaveBody, AGameThatRefusedALoadPlaysOnAsTheOneThatNeverTried) {
    GameLoop& straight = Start(NewGame(7));
    RunGameTime(straight, SessionLimits::MonthLength * 2);
    const std::vector<uint8> expected = straight.WriteBody();

    GameLoop& game = Start(NewGame(7));
    RunGameTime(game, SessionLimits::MonthLength);
    const std::vector<uint8> body = game.WriteBody();
    const std::vector<int64> rows = game.GetBodyRowEnds();
    ASSERT_EQ(rows.size(), 19u);
    std::vector<uint8> damaged = body;
    damaged.resize(static_cast<size_t>(rows[11]) + 8);   // the jobs block's head, nothing after
    System::String error;
    EXPECT_FALSE(game.Restore(Pack(damaged), error));
    ASSERT_EQ(game.WriteBody(), body) << FirstDifference(body, game.WriteBody(), rows);
    ASSERT_TRUE(game.Restore(Pack(body), error)) << error.c_str();
    RunGameTime(game, SessionLimits::MonthLength);
    const std::vector<uint8> actual = game.WriteBody();
    EXPECT_EQ(GameLoop::HashBody(expected), GameLoop::HashBody(actual))
        << FirstDifference(expected, actual, game.GetBodyRowEnds());
}

// A body of the version before the presentation row loads, and saves again as the same game.
TEST_F(SaveBody, ABodyWithoutThePresentationRowLoads) {
    GameLoop& game = Start(NewGame(42));
    RunGameTime(game, SessionLimits::MonthLength);
    const std::vector<uint8> body = game.WriteBody();
    const std::vector<int64> rows = game.GetBodyRowEnds();
    ASSERT_EQ(rows.size(), 19u);
    ASSERT_EQ(rows.back(), static_cast<int64>(body.size()));
    // The last row goes; the persist block (version, length at 4) and the game's block (version
    // at 8, length at 12) end with the body.
    std::vector<uint8> old(body.begin(), body.begin() + rows[rows.size() - 2]);
    PutInt32(old, 4, static_cast<int32>(old.size() - 8));
    PutInt32(old, 8, SessionLimits::BodyPresentationSince - 1);
    PutInt32(old, 12, static_cast<int32>(old.size() - 16));
    System::String error;
    ASSERT_TRUE(game.Restore(Pack(old), error)) << error.c_str();
    EXPECT_EQ(game.WriteBody(), body) << FirstDifference(body, game.WriteBody(), rows);
}

TEST_F(SaveBody, ScenarioIndexOutsideTheListGivesNoScenario) {
    GameStart start = NewGame(3);
    start.scenarioIndex = 5;   // no scenario list in this content
    GameLoop& game = Start(std::move(start));
    EXPECT_EQ(game.GetScenarioInstance(), nullptr);
    EXPECT_EQ(game.GetScenarioIndex(), 5);
    RunGameTime(game, SessionLimits::MonthLength);
}

TEST_F(SaveBody, DisastersOffSetTheFlagsAndSurviveASave) {
    GameStart start = NewGame(3);
    start.disasters = false;
    GameLoop& game = Start(std::move(start));
    EXPECT_EQ(game.GetFlags(), SessionLimits::FlagsNoDisasters);
    GameLoop& loaded = Start(Saved(Save(game)));
    EXPECT_EQ(loaded.GetFlags(), SessionLimits::FlagsNoDisasters);
}

namespace {

System::Time HalfMonth() { return System::Time::FromTicks(SessionLimits::MonthLength.Ticks() / 2); }

}  // namespace

// A save file of the format before this one (file format 2, its body in zlib pieces) loads as
// the game it holds, and plays on as that game did.
TEST_F(SaveBody, ASaveOfTheLastFormatLoadsAndPlaysOn) {
    GameLoop& game = Start(NewGame(11));
    RunGameTime(game, HalfMonth());
    const std::vector<uint8> body = game.WriteBody();
    const std::vector<uint8> packed = OldSaveBodies::InZlibPieces(body.data(), body.size());
    ASSERT_GT(packed.size(), 20u + 4u);
    RunGameTime(game, HalfMonth());
    const uint64 expected = GameLoop::HashBody(game.WriteBody());
    EndGame(game);

    const System::String path((m_dir + "/save/Save0001.sav").c_str());
    Save::SaveInfo info;
    info.name = "Brackenford";
    System::String error;
    ASSERT_TRUE(Save::SaveLoad::WriteSaveFile(path, info, packed, error)) << error.c_str();
    // The format stands outside the checksum: the file now says what the last version wrote.
    {
        std::vector<uint8> file;
        ASSERT_TRUE(IO::FileSystem::ReadFile(path, IO::FileKinds::Save, file, &error));
        ASSERT_EQ(file[8], Save::FormatVersion);
        file[8] = 2;
        std::FILE* out = std::fopen(path.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        ASSERT_EQ(std::fwrite(file.data(), 1, file.size(), out), file.size());
        std::fclose(out);
    }
    Save::SaveInfo read;
    std::vector<uint8> stored;
    ASSERT_TRUE(Save::SaveLoad::ReadSaveFile(path, read, &stored, error)) << error.c_str();

    GameLoop& loaded = Start(Saved(Save::SavedState(std::move(stored))));
    ASSERT_TRUE(loaded.HasLoaded()) << loaded.GetLoadError().c_str();
    EXPECT_EQ(loaded.WriteBody(), body) << FirstDifference(body, loaded.WriteBody(), loaded.GetBodyRowEnds());
    RunGameTime(loaded, HalfMonth());
    EXPECT_EQ(GameLoop::HashBody(loaded.WriteBody()), expected);
}

// Bodies older than the flags word (version 0) or the scenario index (versions 1 and 2) keep the
// loop's own: a game made without disasters stays without them, the scenario stays the one the
// loop was started as.
TEST_F(SaveBody, OlderBodiesKeepTheLoopsFlagsAndScenario) {
    GameStart start = NewGame(42);
    start.disasters = false;
    start.scenarioIndex = 5;   // no scenario list in this content: only the index is kept
    GameLoop& game = Start(std::move(start));
    RunGameTime(game, HalfMonth());
    ASSERT_EQ(game.GetFlags(), SessionLimits::FlagsNoDisasters);
    const std::vector<uint8> body = game.WriteBody();
    const std::vector<int64> rows = game.GetBodyRowEnds();
    ASSERT_EQ(rows.size(), 19u);

    // The body as an older writer made it: the gated rows and scalars left out, the two block
    // lengths and the version mended. Row 1 ends with the flags word and the scenario index.
    auto older = [&](int32 version) {
        auto at = [&](size_t row) { return static_cast<ptrdiff_t>(rows[row]); };
        std::vector<uint8> old(body.begin(), body.begin() + at(17));   // no presentation row
        if (version < SessionLimits::BodyEventLogSince) old.erase(old.begin() + at(14), old.begin() + at(15));
        const ptrdiff_t scalars = version < SessionLimits::BodyFlagsSince ? 8 : 4;
        old.erase(old.begin() + at(1) - scalars, old.begin() + at(1));
        PutInt32(old, 4, static_cast<int32>(old.size() - 8));
        PutInt32(old, 8, version);
        PutInt32(old, 12, static_cast<int32>(old.size() - 16));
        return old;
    };
    for (int32 version : {0, 2}) {
        SCOPED_TRACE(version);
        const std::vector<uint8> old = older(version);
        System::String error;
        ASSERT_TRUE(game.Restore(Pack(old), error)) << error.c_str();
        EXPECT_EQ(game.GetFlags(), SessionLimits::FlagsNoDisasters);
        EXPECT_EQ(game.GetScenarioIndex(), 5);

        GameStart loading = Saved(Pack(old));
        loading.disasters = false;
        GameLoop& loaded = Start(std::move(loading));
        ASSERT_TRUE(loaded.HasLoaded()) << loaded.GetLoadError().c_str();
        EXPECT_EQ(loaded.GetFlags(), SessionLimits::FlagsNoDisasters);
    }
}

// A body larger than a load takes is never packed, so no save is written that cannot load: the
// packing fails saying why, and the save store passes the game's reason on (the town plays on)
// rather than claiming there is no game to save.
TEST_F(SaveBody, ABodyLargerThanALoadTakesIsNotSaved) {
    {
        IO::CompressedMemoryStream body;
        ASSERT_TRUE(body.Create());
        const std::vector<uint8> chunk(size_t(1) << 20, 7);
        for (uint64 n = 0; n <= IO::CompressedMemoryStream::MaxPlainBytes; n += chunk.size())
            body.WriteBytes(chunk.data(), chunk.size());
        EXPECT_FALSE(body.Close());
        EXPECT_NE(body.GetError().Find("more than the 134217728 a save may hold"), -1) << body.GetError().c_str();
        EXPECT_EQ(body.GetMemoryStream().GetSize(), 0) << "nothing was packed";
    }

    struct TooLarge : Save::StateSource {
        bool WriteState(Save::SavedState&) override { return false; }
        System::String GetError() const override { return "the town cannot be saved: the body is too large"; }
    } tooLarge;
    Save::StateSource* running = Save::SaveLoad::GetStateSource();
    const System::String folder = Save::SaveLoad::GetSaveDirectory();
    Save::SaveLoad::SetSaveDirectory(System::String((m_dir + "/saves").c_str()));
    Save::SaveLoad::SetStateSource(&tooLarge);
    Save::SaveLoad store;
    store.SetMinOperationTime(0.0f);
    ASSERT_TRUE(store.SetOperation(Save::OperationSave, -1));
    for (int i = 0; i < 100 && store.GetOperation() != 0; ++i) store.Update(System::Time::FromSeconds(1.0 / 60));
    Save::SaveLoad::SetStateSource(running);
    Save::SaveLoad::SetSaveDirectory(folder);
    EXPECT_FALSE(store.GetLastResult());
    EXPECT_EQ(store.GetLastError(), System::String("the town cannot be saved: the body is too large"));
    EXPECT_TRUE(!std::filesystem::exists(m_dir + "/saves") || std::filesystem::is_empty(m_dir + "/saves"));
}
