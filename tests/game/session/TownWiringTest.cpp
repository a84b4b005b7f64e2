// The town registry inside the running game: installed for the components, sized with the map,
// stepped with the world, and saved in the body where the hash sees it.
#include "SessionFixture.h"
#include "game/town/TownRegistry.h"
#include "io/CompressedMemoryStream.h"
#include "game/world/Map.h"

using namespace SessionTest;

namespace {

class TownWiring : public EngineFixture {};

constexpr size_t RegistryRow = 10;   // row mark that ends the town registry's block

std::vector<uint8> RowBytes(const std::vector<uint8>& body, const std::vector<int64>& rows, size_t row) {
    return std::vector<uint8>(body.begin() + rows[row - 1], body.begin() + rows[row]);
}

}  // namespace

TEST_F(TownWiring, TheRegistryIsInstalledAndSizedWithTheMap) {
    GameLoop& game = Start(NewGame(5, 1));
    TownRegistry* town = game.GetTownRegistry();
    ASSERT_NE(town, nullptr);
    EXPECT_EQ(TownServices::GetCurrent().registry, town);
    EXPECT_EQ(TownServices::GetCurrent().map, game.GetMap());
    EXPECT_EQ(TownServices::GetCurrent().random, &game.GetGameRandom());
    EXPECT_EQ(game.GetMap()->GetServices().town, town);
    const int32 side = (game.GetMap()->GetSize() + 7) / 8;
    EXPECT_EQ(town->CountBuckets(), side * side);
    // No citizens: the music hears a mood of 0.
    EXPECT_EQ(game.GetMood(), 0.0f);
}

TEST_F(TownWiring, TheRegistryStepsWithTheWorld) {
    GameLoop& game = Start(NewGame(5));
    RunGameTime(game, SessionLimits::MonthLength);
    // A census every 75 seconds of game time, the first on the first step.
    const int32 expected = int32(SessionLimits::MonthLength.Ticks() / TownLimits::CensusPeriod.Ticks());
    EXPECT_GE(game.GetTownRegistry()->GetSampleCount(), expected);
    EXPECT_LE(game.GetTownRegistry()->GetSampleCount(), expected + 1);
}

TEST_F(TownWiring, TheRegistryBlockIsSavedAndHashed) {
    GameLoop& game = Start(NewGame(9));
    RunGameTime(game, System::Time::FromTicks(SessionLimits::MonthLength.Ticks() / 2));
    const std::vector<uint8> before = game.WriteBody();
    const std::vector<int64> rows = game.GetBodyRowEnds();
    ASSERT_GT(rows.size(), RegistryRow);

    TownRegistry* town = game.GetTownRegistry();
    town->SetLimit(2, 4321);
    town->AddTradeValue(17);
    const std::vector<uint8> after = game.WriteBody();
    EXPECT_NE(GameLoop::HashBody(before), GameLoop::HashBody(after));
    // Only the registry's own block changed.
    EXPECT_NE(RowBytes(before, rows, RegistryRow), RowBytes(after, game.GetBodyRowEnds(), RegistryRow));
    EXPECT_EQ(std::vector<uint8>(before.begin(), before.begin() + rows[RegistryRow - 1]),
              std::vector<uint8>(after.begin(), after.begin() + rows[RegistryRow - 1]));

    GameLoop& loaded = Start(Saved(Save(game)));
    ASSERT_TRUE(loaded.HasLoaded()) << loaded.GetLoadError().c_str();
    TownRegistry* restored = loaded.GetTownRegistry();
    EXPECT_EQ(restored->GetLimit(2), 4321);
    EXPECT_EQ(restored->GetTradeValue(), 17);
    EXPECT_EQ(restored->GetSampleCount(), town->GetSampleCount());
    EXPECT_EQ(restored->CountBuckets(), town->CountBuckets());
    EXPECT_EQ(loaded.WriteBody(), after);
}

TEST_F(TownWiring, AFailedLoadKeepsTheRegistryAsItWas) {
    GameLoop& game = Start(NewGame(9));
    game.GetTownRegistry()->AddImmigrants(6);
    const std::vector<uint8> body = game.WriteBody();
    const std::vector<int64> rows = game.GetBodyRowEnds();
    // A save cut inside the registry's block.
    Save::SavedState state = Save(game);
    GameLoop& other = Start(NewGame(10));
    RunGameTime(other, System::Time::FromTicks(SessionLimits::MonthLength.Ticks() / 4));
    other.GetTownRegistry()->AddImmigrants(2);
    const std::vector<uint8> otherBody = other.WriteBody();

    std::vector<uint8> cut = body;
    cut.resize(static_cast<size_t>(rows[RegistryRow] - 4));
    IO::CompressedMemoryStream packed;
    packed.Create();
    packed.WriteBytes(cut.data(), cut.size());
    packed.Close();
    Save::SavedState damaged;
    damaged.Store(packed.GetMemoryStream());
    System::String error;
    EXPECT_FALSE(other.Restore(damaged, error));
    EXPECT_EQ(other.GetTownRegistry()->GetImmigrants(), 2);
    EXPECT_EQ(TownServices::GetCurrent().registry, other.GetTownRegistry());
    EXPECT_EQ(other.GetMap()->GetServices().town, other.GetTownRegistry());
    EXPECT_EQ(other.WriteBody(), otherBody);

    // The good save still loads over it, and the registry is the saved one.
    ASSERT_TRUE(other.Restore(state, error)) << error.c_str();
    EXPECT_EQ(other.GetTownRegistry()->GetImmigrants(), 6);
}
