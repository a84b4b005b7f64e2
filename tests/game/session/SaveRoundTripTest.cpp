// The game's own saves read back to the same bytes: a town saved, then loaded and saved again
// with no step between, writes the body it saved, at each year of several towns. The years run
// in the release tests (steading_save_round_trip); a week of the settlers runs everywhere
// (LivingTown).
#include <string>
#include <vector>

#include "SessionFixture.h"
#include "game/town/TownRegistry.h"
#include "object/ExternalList.h"

using namespace SessionTest;

namespace {

class SaveRoundTrip : public EngineFixture {
protected:
    const char* DataFolder() const override { return "../../data"; }
    void SetUp() override {
        EngineFixture::SetUp();
        m_global->Load(Object::Cast<Object::ExternalList>(Object::ExternalFactory::_singleton->FindOrLoad("Game/Global.rsc")));
    }

    // A new town of the settlers on the settings' first land and climate.
    GameStart Town(int32 seed) const {
        GameStart start = NewGame(seed, m_settings.lastMapSize);
        start.terrainGenerator = m_global->GetTerrainList() ? m_global->GetTerrainList()->Get(0) : nullptr;
        start.climateGenerator = m_global->GetClimateList() ? m_global->GetClimateList()->Get(0) : nullptr;
        start.mapGenerator = Object::ExternalFactory::_singleton->FindOrLoad(System::String("Game/StartCondition/Settlers.rsc"));
        return start;
    }

    // The town's save, loaded into a game of its own, saves the bytes the town saved; the rows
    // that differ are named.
    void ExpectReadsBackTheSame(GameLoop& game, const std::string& when) {
        SCOPED_TRACE(when);
        const Save::SavedState state = Save(game);
        const std::vector<uint8> saved = game.WriteBody();
        const std::vector<int64> rows = game.GetBodyRowEnds();
        GameLoop& loaded = Start(Saved(state));
        ASSERT_TRUE(loaded.HasLoaded()) << loaded.GetLoadError().c_str();
        const std::vector<uint8> again = loaded.WriteBody();
        const std::vector<int64> againRows = loaded.GetBodyRowEnds();
        EndGame(loaded);
        if (again == saved) return;
        std::string differ;
        for (size_t r = 0; r + 1 < rows.size() && r + 1 < againRows.size(); ++r) {
            const std::vector<uint8> a(saved.begin() + rows[r], saved.begin() + rows[r + 1]);
            const std::vector<uint8> b(again.begin() + againRows[r], again.begin() + againRows[r + 1]);
            if (a != b) differ += " " + std::to_string(r);
        }
        ADD_FAILURE() << "the loaded town saves other bytes; rows that differ:" << differ;
    }
};

}  // namespace

TEST_F(SaveRoundTrip, DISABLED_EachYearOfSeveralTownsReadsBackToTheSameBytes) {
    for (int32 seed : {9, 3, 5}) {
        GameLoop& game = Start(Town(seed));
        ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
        for (int32 year = 1; year <= 3; ++year) {
            RunGameTime(game, SessionLimits::YearLength);
            ASSERT_GT(game.GetTownRegistry()->CountCitizens(), 0) << "seed " << seed << ": the town died out";
            ExpectReadsBackTheSame(game, "seed " + std::to_string(seed) + ", year " + std::to_string(year));
        }
        EndGame(game);
    }
}
