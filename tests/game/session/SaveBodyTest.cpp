// The saved-game body: what a save holds comes back exactly, a game continued from a save runs
// as it would have without the save, and a damaged body changes nothing.
#include "SessionFixture.h"
#include "io/CompressedMemoryStream.h"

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
