// Every saved clock that play steps, saved at the edge of what a load reads back: the town loads,
// plays on, and its next save loads again. A clock that runs on past the range (the weather's
// wait for a tornado with tornadoes off or the weather cold, a merchant held at the post) would
// make a town that cannot be saved a month later.
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "RiverTradeFixture.h"
#include "SaveFields.h"
#include "game/data/Clock.h"
#include "game/entity/StateMachineComponent.h"
#include "game/economy/TradeLimits.h"
#include "io/MemoryStream.h"
#include "object/ExternalFactory.h"

using namespace SessionTest;

namespace {

// Parameterised by town, so that ctest plays the two towns side by side.
class ClockRange : public RiverTradeFixture<EngineFixture>, public ::testing::WithParamInterface<int> {
public:
    using RiverTradeFixture::RunUntil;
};

// Where the body holds each labelled 8-byte number, as the field walk of the save fuzzer finds them.
std::map<std::string, std::vector<int64>> LabelledClocks(const Fuzz::SaveFields& fields) {
    std::map<std::string, std::vector<int64>> at;
    for (const Fuzz::SaveFields::Number& n : fields.numbers)
        if (!n.isFloat && n.size == 8 && n.label >= 0) at[fields.labels[static_cast<size_t>(n.label)]].push_back(n.offset);
    return at;
}

}  // namespace

TEST_P(ClockRange, EverySteppedClockSavedAtItsEdgeSavesAgainAfterPlay) {
    // Clocks count up to the top of the range, timers run down to its bottom.
    constexpr int64 Top = System::Time::MaxSavedTicks;
    // The game's own time (the entity manager's and the work manager's clocks, and what is
    // stamped from them) stops at the longest game, past which a load refuses it.
    constexpr int64 Longest = GameClock::LongestClock.Ticks();
    struct Row {
        const char* label;
        int64 ticks;
    };
    struct Town {
        const char* start;
        const char* terrain;   // a river for the merchants, where the start needs one
        std::vector<Row> rows;
        // Brings the town to the state the rows need before it is saved; false when it cannot.
        std::function<bool(ClockRange&, GameLoop&)> prepare;
    };
    const Town towns[] = {
        {"Game/StartCondition/Settlers.rsc", nullptr,
         {{"tornadoTimer", Top},      {"healthClock", Top},       {"happinessClock", Top}, {"accidentClock", Top},
          {"infectionClock", Top},    {"clothingTimer", -Top},    {"spreadClock", -Top},   {"idleWait", -Top},
          {"accumulator", Top},       {"growthAccumulator", Top}, {"restTimer", -Top},     {"wanderTimer", -Top},
          {"breedingTimer", -Top},    {"seedingTimer", Top},      {"commuteClock", Top},   {"censusTimer", -Top},
          {"tradeDiseaseExpiry", -Top}, {"clock", Longest},      {"lastUpdate", Longest}, {"workClock", Longest},
          {"searchedAt", Longest}},
         nullptr},
        // The trading post's stay of a merchant held at the post, which runs down for as long as
        // the player holds him.
        {"Game/StartCondition/RiverTrade.rsc", "Game/Terrain/Meadows.rsc", {{"visitTimer", -Top}, {"tornadoTimer", Top}},
         [](ClockRange& test, GameLoop& game) {
             ComponentEntity* post = FindPost(game);
             if (!post) return false;
             auto& trade = *post->GetComponent<TradeComponent>();
             auto& machine = post->GetComponent<StateMachineComponent>()->GetMachine();
             if (machine.GetState() == TradeLimits::StateWaiting) trade.SetVisitTimer(System::Time::FromSeconds(1));
             TownInvariants check;
             if (!test.RunUntil(game, check, 600, [&] { return machine.GetState() == TradeLimits::StateAtPost; })) return false;
             trade.SetMerchantHeld(true);
             return trade.IsMerchantHeld() && trade.GetMerchant();
         }},
    };
    ASSERT_LT(static_cast<size_t>(GetParam()), std::size(towns));
    {
        const Town& town = towns[GetParam()];
        SCOPED_TRACE(town.start);
        // Without disasters no tornado roll ever empties the weather's wait.
        GameStart start = NewGame(7);
        start.disasters = false;
        start.mapGenerator = Object::ExternalFactory::_singleton->FindOrLoad(System::String(town.start));
        if (town.terrain) start.terrainGenerator = Object::ExternalFactory::_singleton->FindOrLoad(System::String(town.terrain));
        GameLoop& game = Start(std::move(start));
        ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
        RunGameTime(game, SessionLimits::MonthLength);
        if (town.prepare) { ASSERT_TRUE(town.prepare(*this, game)); }

        std::vector<uint8> body = game.WriteBody();
        ASSERT_FALSE(body.empty());
        Fuzz::FieldReader reader(body);
        System::String error;
        ASSERT_TRUE(game.ReadBody(reader, error)) << error.c_str();
        const std::map<std::string, std::vector<int64>> clocks = LabelledClocks(reader.Take());
        for (const Row& row : town.rows) {
            SCOPED_TRACE(row.label);
            const auto found = clocks.find(row.label);
            ASSERT_NE(found, clocks.end()) << "the town saves no " << row.label;
            for (const int64 at : found->second) std::memcpy(body.data() + at, &row.ticks, sizeof(row.ticks));
        }
        IO::MemoryStream edited(body);
        ASSERT_TRUE(game.ReadBody(edited, error)) << error.c_str();

        RunGameTime(game, SessionLimits::MonthLength * int64(2));
        Save::SavedState again;
        ASSERT_TRUE(game.Store(again)) << game.GetStoreError().c_str();
        GameLoop& reloaded = Start(Saved(again));
        EXPECT_TRUE(reloaded.HasLoaded()) << reloaded.GetLoadError().c_str();
    }
}
INSTANTIATE_TEST_SUITE_P(Town, ClockRange, ::testing::Range(0, 2));
