// Saved towns of the real content changed in one field: every value the load cannot trust is
// refused with a message and leaves the running game as it was; a damaged reference that the
// load mends saves as it reloads.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "SessionFixture.h"
#include "game/economy/SpawnComponent.h"
#include "game/town/TownRegistry.h"
#include "game/tutorial/ScenarioStart.h"
#include "io/CompressedMemoryStream.h"
#include "object/ExternalList.h"

using namespace SessionTest;

namespace {

constexpr int32 Crossroads = 1;   // starts with three crop fields of 8 x 8

class DamagedSave : public EngineFixture {
protected:
    const char* DataFolder() const override { return "../../data"; }
    void SetUp() override {
        EngineFixture::SetUp();
        m_global->Load(Object::Cast<Object::ExternalList>(Object::ExternalFactory::_singleton->FindOrLoad("Game/Global.rsc")));
    }
    GameLoop& StartScenario(int32 index) {
        GameStart start;
        System::String error;
        EXPECT_TRUE(MakeScenarioStart(index, start, error)) << error.c_str();
        GameLoop& game = Start(std::move(start));
        EXPECT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
        return game;
    }
};

Save::SavedState Pack(const std::vector<uint8>& body) {
    IO::CompressedMemoryStream stream;
    stream.Create();
    stream.WriteBytes(body.data(), body.size());
    stream.Close();
    Save::SavedState state;
    state.Store(stream.GetMemoryStream());
    return state;
}

template <class T>
void Put(std::vector<uint8>& bytes, size_t at, T value) {
    std::memcpy(bytes.data() + at, &value, sizeof(value));
}

// Where the values stand, written one after another, in [from, to) of the bytes; every place.
template <class T>
std::vector<size_t> FindAll(const std::vector<uint8>& bytes, size_t from, size_t to, const std::vector<T>& values) {
    std::vector<uint8> pattern(values.size() * sizeof(T));
    if (!values.empty()) std::memcpy(pattern.data(), values.data(), pattern.size());
    std::vector<size_t> found;
    for (auto at = bytes.begin() + static_cast<ptrdiff_t>(from);;) {
        at = std::search(at, bytes.begin() + static_cast<ptrdiff_t>(to), pattern.begin(), pattern.end());
        if (at == bytes.begin() + static_cast<ptrdiff_t>(to)) break;
        found.push_back(static_cast<size_t>(at - bytes.begin()));
        ++at;
    }
    return found;
}

std::vector<ComponentEntity*> EntitiesOf(GameLoop& game, const char* path) {
    std::vector<ComponentEntity*> found;
    const auto* templ = Object::ExternalFactory::_singleton->FindOrLoad(path);
    EntityManager& entities = *game.GetEntityManager();
    for (int32 i = 0; templ && i < entities.GetEntityCount(); ++i) {
        ComponentEntity* e = entities.GetEntity(i);
        if (e && e->GetTemplate() == templ) found.push_back(e);
    }
    return found;
}

}  // namespace

TEST_F(DamagedSave, UntrustedSizesAreRefusedAndChangeNothing) {
    GameLoop& game = StartScenario(Crossroads);
    RunGameTime(game, System::Time::FromTicks(SessionLimits::MonthLength.Ticks() / 2));
    const std::vector<uint8> body = game.WriteBody();
    const std::vector<int64> rows = game.GetBodyRowEnds();
    ASSERT_EQ(rows.size(), 19u);
    const int32 mapSize = game.GetMap()->GetSize();

    // A crop field's footprint in the entity row: column, row, width, height (16-bit), rotation.
    const std::vector<ComponentEntity*> fields = EntitiesOf(game, "Template/Building/CropField.rsc");
    ASSERT_FALSE(fields.empty());
    int32 column, row, width, height;
    const MapComponent* footprint = fields[0]->GetComponent<MapComponent>();
    footprint->GetRect(column, row, width, height);
    const std::vector<int16> rect = {int16(column), int16(row), int16(width), int16(height)};
    const std::vector<size_t> atRect = FindAll(body, size_t(rows[7]), size_t(rows[8]), rect);
    ASSERT_EQ(atRect.size(), 1u) << "the field's footprint is not found once in the entity row";
    const size_t rectAt = atRect[0];

    // The census in the town registry's row: the number of series, then each series' length and
    // samples. Series 0 counts the citizens at each census.
    const TownRegistry& town = *game.GetTownRegistry();
    const int32 samples = town.GetSampleCount();
    ASSERT_GT(samples, 0);
    std::vector<int32> census = {TownLimits::SeriesCount, samples};
    for (int32 j = 0; j < samples; ++j) census.push_back(town.GetSample(0, j));
    census.push_back(samples);
    const std::vector<size_t> atCensus = FindAll(body, size_t(rows[9]), size_t(rows[10]), census);
    ASSERT_EQ(atCensus.size(), 1u) << "the census is not found once in the town registry's row";
    const size_t series0 = atCensus[0] + 4;
    const size_t series1 = series0 + 4 + 4 * size_t(samples);

    struct Case {
        std::string name;
        std::vector<uint8> bytes;
        const char* says;
    };
    std::vector<Case> cases;
    auto field = [&](const char* name, int16 c, int16 r, int16 w, int16 h, const char* says) {
        Case k{name, body, says};
        Put(k.bytes, rectAt, c);
        Put(k.bytes, rectAt + 2, r);
        Put(k.bytes, rectAt + 4, w);
        Put(k.bytes, rectAt + 6, h);
        cases.push_back(k);
    };
    // Plays, but can never be saved again (over the tile limit).
    field("a field of 300 x 300", int16(column), int16(row), 300, 300, "larger than its template allows");
    field("a field of 16 x 17", int16(column), int16(row), 16, 17, "larger than its template allows");
    // Four million tiles walked every update.
    field("a field of 2000 x 2000", 0, 0, 2000, 2000, "larger than its template allows");
    // std::bad_alloc when its tiles are made.
    field("a field of 32767 x 32767", int16(column), int16(row), 32767, 32767, "off any map");
    field("a field left of the map", -4, int16(row), 8, 8, "off any map");
    field("a field of no width", int16(column), int16(row), 0, 8, "off any map");
    field("a field over the map's edge", int16(mapSize - 4), int16(row), 8, 8, "off the map of");
    {
        // Series 0 one sample short, series 1 one long: the bytes after them stay in place.
        Case k{"census series of uneven lengths", body, "census series 1 holds"};
        Put(k.bytes, series0, samples - 1);
        Put(k.bytes, series1 - 4, samples + 1);
        Put(k.bytes, series1, town.GetSample(1, 0));
        cases.push_back(k);
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        System::String error;
        EXPECT_FALSE(game.Restore(Pack(c.bytes), error));
        EXPECT_NE(error.Find(c.says), -1) << error.c_str();
        EXPECT_TRUE(game.WriteBody() == body) << "the running game changed";
    }
    // The untouched body still loads.
    System::String error;
    EXPECT_TRUE(game.Restore(Pack(body), error)) << error.c_str();
}

// A tree's spawner whose description reference reads as none takes its template's at load: it
// saves as many timers as the reload reads back.
TEST_F(DamagedSave, ASpawnerGivenItsTemplatesDescriptionSavesAsItReloads) {
    GameLoop& game = StartScenario(Crossroads);
    SpawnComponent* spawner = nullptr;
    EntityManager& entities = *game.GetEntityManager();
    for (int32 i = 0; i < entities.GetEntityCount() && !spawner; ++i)
        if (SpawnComponent* s = entities.GetEntity(i)->GetComponent<SpawnComponent>(); s && !s->GetTimers().empty()) spawner = s;
    ASSERT_NE(spawner, nullptr);
    spawner->SetDescription(nullptr);   // written as no reference, as a damaged one reads

    GameLoop& first = Start(Saved(Save(game)));
    ASSERT_TRUE(first.HasLoaded()) << first.GetLoadError().c_str();
    const std::vector<uint8> once = first.WriteBody();
    GameLoop& second = Start(Saved(Save(first)));
    ASSERT_TRUE(second.HasLoaded()) << second.GetLoadError().c_str();
    EXPECT_TRUE(second.WriteBody() == once) << "save, load, save is not byte-identical";
}
