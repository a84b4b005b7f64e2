// Every saved clock that play steps, saved at the edge of what a load reads back: the town loads,
// plays on, and its next save loads again. A clock that runs on past the range (the weather's
// wait for a tornado with tornadoes off or the weather cold, a merchant held at the post) would
// make a town that cannot be saved a month later.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "SessionFixture.h"
#include "game/data/Clock.h"
#include "io/FieldObserver.h"
#include "io/MemoryStream.h"
#include "object/ExternalFactory.h"

using namespace SessionTest;

namespace {

// Reads a body and notes where each labelled 8-byte number lies.
class LabelReader final : public IO::Stream, public IO::FieldObserver {
public:
    explicit LabelReader(const std::vector<uint8>& body) : IO::Stream(IO::Direction::Read), m_body(body) { SetObserver(this); }

    bool ReadBytes(void* dst, size_t size) override {
        const int64 end = std::min<int64>(GetSize(), GetReadLimit());
        if (HasFailed() || m_position + static_cast<int64>(size) > end) {
            if (!HasFailed()) FailShortRead(m_position, size);
            std::memset(dst, 0, size);
            return false;
        }
        if (size) std::memcpy(dst, m_body.data() + m_position, size);
        m_position += static_cast<int64>(size);
        return true;
    }
    bool WriteBytes(const void*, size_t) override { return false; }
    int64 GetPosition() const override { return m_position; }
    bool SetPosition(int64 position) override {
        if (position < 0 || position > GetSize()) return false;
        m_position = position;
        return true;
    }
    int64 GetSize() const override { return static_cast<int64>(m_body.size()); }

    void OnNumber(int64 position, int32 size, Kind kind, const char* label) override {
        if (kind == Kind::Integer && size == 8 && label) m_at[label].push_back(position);
    }
    void OnReference(int64, int32, int32, const void*) override {}
    void OnObject(int32, const void*) override {}
    void OnObjectEnd(int32) override {}

    const std::map<std::string, std::vector<int64>>& Found() const { return m_at; }

private:
    const std::vector<uint8>& m_body;
    int64 m_position = 0;
    std::map<std::string, std::vector<int64>> m_at;
};

class ClockRange : public EngineFixture {
protected:
    const char* DataFolder() const override { return "../../data"; }
};

}  // namespace

TEST_F(ClockRange, EverySteppedClockSavedAtItsEdgeSavesAgainAfterPlay) {
    // Clocks count up to the top of the range, timers run down to its bottom.
    constexpr int64 Top = System::Time::MaxSavedTicks;
    struct Row {
        const char* label;
        int64 ticks;
    };
    struct Town {
        const char* start;
        const char* terrain;   // a river for the merchants, where the start needs one
        std::vector<Row> rows;
    };
    const Town towns[] = {
        {"Game/StartCondition/Settlers.rsc", nullptr,
         {{"tornadoTimer", Top},      {"healthClock", Top},       {"happinessClock", Top}, {"accidentClock", Top},
          {"infectionClock", Top},    {"clothingTimer", -Top},    {"spreadClock", -Top},   {"idleWait", -Top},
          {"accumulator", Top},       {"growthAccumulator", Top}, {"restTimer", -Top},     {"wanderTimer", -Top},
          {"breedingTimer", -Top},    {"seedingTimer", Top},      {"commuteClock", Top},   {"censusTimer", -Top},
          {"tradeDiseaseExpiry", -Top}}},
        // The trading post's wait for the next merchant.
        {"Game/StartCondition/RiverTrade.rsc", "Game/Terrain/Meadows.rsc", {{"visitTimer", -Top}, {"tornadoTimer", Top}}},
    };
    for (const Town& town : towns) {
        SCOPED_TRACE(town.start);
        // Without disasters no tornado roll ever empties the weather's wait.
        GameStart start = NewGame(7);
        start.disasters = false;
        start.mapGenerator = Object::ExternalFactory::_singleton->FindOrLoad(System::String(town.start));
        if (town.terrain) start.terrainGenerator = Object::ExternalFactory::_singleton->FindOrLoad(System::String(town.terrain));
        GameLoop& game = Start(std::move(start));
        ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
        RunGameTime(game, SessionLimits::MonthLength);

        std::vector<uint8> body = game.WriteBody();
        ASSERT_FALSE(body.empty());
        LabelReader reader(body);
        System::String error;
        ASSERT_TRUE(game.ReadBody(reader, error)) << error.c_str();
        for (const Row& row : town.rows) {
            SCOPED_TRACE(row.label);
            const auto found = reader.Found().find(row.label);
            ASSERT_NE(found, reader.Found().end()) << "the town saves no " << row.label;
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
