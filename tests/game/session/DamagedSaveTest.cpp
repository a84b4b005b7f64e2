// Saved towns of the real content changed in one field: every value the load cannot trust is
// refused with a message and leaves the running game as it was; a damaged reference that the
// load mends saves as it reloads.
#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "SessionFixture.h"
#include "game/citizen/CitizenAIComponent.h"
#include "game/citizen/CitizenComponent.h"
#include "game/economy/CropFieldComponent.h"
#include "game/economy/FruitComponent.h"
#include "game/economy/GrowthComponent.h"
#include "game/economy/GrowthDescription.h"
#include "game/economy/NaturalResourceComponent.h"
#include "game/economy/SpawnComponent.h"
#include "game/entity/EntityHandle.h"
#include "game/entity/presentation/PickingComponent.h"
#include "game/tools/DragPlacementTool.h"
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
    // A new town as `--new seed` starts it under the default settings.
    GameLoop& StartNewTown(int32 seed) {
        GameStart start = NewGame(seed);
        start.townName = System::String::Format("Town %d", seed);
        const auto pick = [](Object::ExternalList* list, int32 index) {
            return list && index < list->GetCount() ? list->Get(index) : nullptr;
        };
        start.terrainGenerator = pick(m_global->GetTerrainList(), m_settings.lastTerrain);
        start.mapSizeIndex = m_settings.lastMapSize;
        start.climateGenerator = pick(m_global->GetClimateList(), m_settings.lastClimate);
        start.mapGenerator = pick(m_global->GetStartConditionList(), m_settings.lastStart);
        GameLoop& game = Start(std::move(start));
        EXPECT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
        return game;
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

// Where a town's values stand in its body: the first crop field's footprint and the census.
struct BodyPlaces {
    std::vector<uint8> body;
    int32 mapSize = 0;
    int32 column = 0, row = 0, width = 0, height = 0;
    size_t rectAt = 0;   // column, row, width, height (16-bit each), then the rotation
    int32 samples = 0;
    size_t series0 = 0, series1 = 0;
    int32 series1First = 0;
};

BodyPlaces FindPlaces(GameLoop& game) {
    BodyPlaces p;
    p.body = game.WriteBody();
    const std::vector<int64> rows = game.GetBodyRowEnds();
    EXPECT_EQ(rows.size(), 19u);
    if (rows.size() != 19u) return p;
    p.mapSize = game.GetMap()->GetSize();

    const std::vector<ComponentEntity*> fields = EntitiesOf(game, "Template/Building/CropField.rsc");
    EXPECT_FALSE(fields.empty());
    if (fields.empty()) return p;
    fields[0]->GetComponent<MapComponent>()->GetRect(p.column, p.row, p.width, p.height);
    const std::vector<int16> rect = {int16(p.column), int16(p.row), int16(p.width), int16(p.height)};
    const std::vector<size_t> atRect = FindAll(p.body, size_t(rows[7]), size_t(rows[8]), rect);
    EXPECT_EQ(atRect.size(), 1u) << "the field's footprint is not found once in the entity row";
    if (atRect.size() == 1u) p.rectAt = atRect[0];

    // The census in the town registry's row: the number of series, then each series' length and
    // samples. Series 0 counts the citizens at each census.
    const TownRegistry& town = *game.GetTownRegistry();
    p.samples = town.GetSampleCount();
    EXPECT_GT(p.samples, 0);
    std::vector<int32> census = {TownLimits::SeriesCount, p.samples};
    for (int32 j = 0; j < p.samples; ++j) census.push_back(town.GetSample(0, j));
    census.push_back(p.samples);
    const std::vector<size_t> atCensus = FindAll(p.body, size_t(rows[9]), size_t(rows[10]), census);
    EXPECT_EQ(atCensus.size(), 1u) << "the census is not found once in the town registry's row";
    if (atCensus.size() == 1u) {
        p.series0 = atCensus[0] + 4;
        p.series1 = p.series0 + 4 + 4 * size_t(p.samples);
        p.series1First = town.GetSample(1, 0);
    }
    return p;
}

// Where the component's own fields begin in body (past its Component block and its own block's
// header): written again with a spare class bit of its flags set, the body differs in that
// bit alone, the Component block's first field.
size_t OwnFieldsOf(GameLoop& game, const std::vector<uint8>& body, Component& c) {
    constexpr uint32 Probe = 0x40000000u;
    EXPECT_EQ(c.GetFlags() & Probe, 0u);
    c.SetFlags(Probe, 0);
    const std::vector<uint8> marked = game.WriteBody();
    c.SetFlags(0, Probe);
    EXPECT_EQ(marked.size(), body.size());
    if (marked.size() != body.size()) return 0;
    std::vector<size_t> differ;
    for (size_t i = 0; i < body.size(); ++i)
        if (body[i] != marked[i]) differ.push_back(i);
    EXPECT_EQ(differ.size(), 1u);
    if (differ.size() != 1u || differ[0] < 7) return 0;
    const size_t flags = differ[0] - 3;
    uint32 length = 0;
    std::memcpy(&length, body.data() + flags - 4, 4);
    return flags + length + 8;
}

std::vector<uint8> WithField(const BodyPlaces& p, int16 c, int16 r, int16 w, int16 h) {
    std::vector<uint8> bytes = p.body;
    Put(bytes, p.rectAt, c);
    Put(bytes, p.rectAt + 2, r);
    Put(bytes, p.rectAt + 4, w);
    Put(bytes, p.rectAt + 6, h);
    return bytes;
}

}  // namespace

// Bodies of the running town and of another one, each damaged in one value: refused, naming
// why, and the running game is left exactly as it was (the other town's remembered windows too).
TEST_F(DamagedSave, UntrustedSizesAreRefusedAndChangeNothing) {
    GameLoop& game = StartScenario(Crossroads);
    RunGameTime(game, System::Time::FromTicks(SessionLimits::MonthLength.Ticks() / 2));
    GameLoop& other = StartScenario(Crossroads);
    RunGameTime(other, System::Time::FromTicks(SessionLimits::MonthLength.Ticks() / 4));
    auto* windowed = Object::Cast<ComponentDescription>(
        Object::ExternalFactory::_singleton->FindOrLoad("Template/Building/Storehouse.rsc"));
    ASSERT_NE(windowed, nullptr);
    other.GetPlayer()->RememberDescriptionDialog(windowed, 321);
    const std::vector<uint8> body = game.WriteBody();

    for (GameLoop* source : {&game, &other}) {
        SCOPED_TRACE(source == &game ? "the running town's own body" : "another town's body");
        const BodyPlaces p = FindPlaces(*source);
        ASSERT_GT(p.rectAt, 0u);
        ASSERT_GT(p.series0, 0u);
        struct Case {
            std::string name;
            std::vector<uint8> bytes;
            const char* says;
        };
        std::vector<Case> cases;
        auto field = [&](const char* name, int16 c, int16 r, int16 w, int16 h, const char* says) {
            cases.push_back(Case{name, WithField(p, c, r, w, h), says});
        };
        // Plays, but can never be saved again (over the tile limit).
        field("a field of 300 x 300", int16(p.column), int16(p.row), 300, 300, "larger than any dragged area");
        field("a field of 65 x 8", int16(p.column), int16(p.row), 65, 8, "larger than any dragged area");
        // Four million tiles walked every update.
        field("a field of 2000 x 2000", 0, 0, 2000, 2000, "larger than any dragged area");
        // std::bad_alloc when its tiles are made.
        field("a field of 32767 x 32767", int16(p.column), int16(p.row), 32767, 32767, "off any map");
        field("a field wholly left of the map", -8, int16(p.row), 8, 8, "off any map");
        field("a field of no width", int16(p.column), int16(p.row), 0, 8, "off any map");
        field("a field wholly past the map's edge", int16(p.mapSize), int16(p.row), 8, 8, "off the map of");
        field("a field wholly below the map", int16(p.column), int16(-8), 8, 8, "off any map");
        {
            // Series 0 one sample short, series 1 one long: the bytes after them stay in place.
            Case k{"census series of uneven lengths", p.body, "census series 1 holds"};
            Put(k.bytes, p.series0, p.samples - 1);
            Put(k.bytes, p.series1 - 4, p.samples + 1);
            Put(k.bytes, p.series1, p.series1First);
            cases.push_back(k);
        }

        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            System::String error;
            EXPECT_FALSE(game.Restore(Pack(c.bytes), error));
            EXPECT_NE(error.Find(c.says), -1) << error.c_str();
            // Said as what it is, not as a fault of the packing.
            EXPECT_EQ(error.Find("compressed"), -1) << error.c_str();
            EXPECT_TRUE(game.WriteBody() == body) << "the running game changed";
        }
    }
    // The untouched body still loads.
    System::String error;
    EXPECT_TRUE(game.Restore(Pack(body), error)) << error.c_str();
}

// Fields an earlier build could save: laid out partly off a small map at a start, or under a
// template's larger maximum (a mod since lowered it). They load; the one off the map is cut to
// the cells it has on it, and the town saves as it reloads.
TEST_F(DamagedSave, FieldsTheGameCouldHaveMadeLoad) {
    GameLoop& game = StartScenario(Crossroads);
    RunGameTime(game, System::Time::FromTicks(SessionLimits::MonthLength.Ticks() / 2));
    // The plants the fields hold (each field's tiles name theirs): a plant of none is one that
    // no farmer will ever harvest.
    const auto plantsOfNoField = [](GameLoop& loop) {
        std::set<const ComponentEntity*> held;
        for (ComponentEntity* f : EntitiesOf(loop, "Template/Building/CropField.rsc"))
            for (const CropTile& t : f->GetComponent<CropFieldComponent>()->GetTiles())
                if (t.plant) held.insert(t.plant);
        int32 loose = 0;
        EntityManager& entities = *loop.GetEntityManager();
        for (int32 i = 0; i < entities.GetEntityCount(); ++i) {
            const ComponentEntity* e = entities.GetEntity(i);
            const ComponentDescription* templ = e->GetTemplate();
            if (!e->IsDead() && templ && std::string(templ->GetPath().c_str()).starts_with("Template/Crop/") && !held.count(e))
                ++loose;
        }
        return loose;
    };
    ASSERT_GT(EntitiesOf(game, "Template/Crop/Wheat.rsc").size() + EntitiesOf(game, "Template/Crop/Bean.rsc").size() +
                  EntitiesOf(game, "Template/Crop/Cabbage.rsc").size() + EntitiesOf(game, "Template/Crop/Potato.rsc").size(),
              0u)
        << "nothing sown yet: the cut below would leave no plant behind";
    ASSERT_EQ(plantsOfNoField(game), 0);
    const BodyPlaces p = FindPlaces(game);
    ASSERT_GT(p.rectAt, 0u);
    const int16 c = int16(p.column), r = int16(p.row), n = int16(p.mapSize);
    struct Case {
        const char* name;
        int16 column, row, width, height;      // as saved
        int32 wantColumn, wantRow, wantWidth, wantHeight;   // as loaded
    };
    const Case cases[] = {
        {"a field over the map's lower edge", c, -1, 8, 8, p.column, 0, 8, 7},
        {"a field over the map's left edge", -3, r, 8, 8, 0, p.row, 5, 8},
        {"a field over the map's right edge", int16(n - 4), r, 8, 8, p.mapSize - 4, p.row, 4, 8},
        {"a field over the map's upper corner", int16(n - 2), int16(n - 6), 8, 8, p.mapSize - 2, p.mapSize - 6, 2, 6},
        {"a field larger than its template allows now", c, r, 16, 17, p.column, p.row, 16, 17},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        System::String error;
        ASSERT_TRUE(game.Restore(Pack(WithField(p, k.column, k.row, k.width, k.height)), error)) << error.c_str();
        const std::vector<ComponentEntity*> fields = EntitiesOf(game, "Template/Building/CropField.rsc");
        ASSERT_FALSE(fields.empty());
        int32 column, row, width, height;
        fields[0]->GetComponent<MapComponent>()->GetRect(column, row, width, height);
        EXPECT_EQ(column, k.wantColumn);
        EXPECT_EQ(row, k.wantRow);
        EXPECT_EQ(width, k.wantWidth);
        EXPECT_EQ(height, k.wantHeight);
        // No job may send a farmer to a tile the cut left outside the field (or off the map).
        const int32 size = game.GetMap()->GetSize();
        for (const CropTile& t : fields[0]->GetComponent<CropFieldComponent>()->GetTiles()) {
            if (t.cell < 0) continue;
            EXPECT_TRUE(t.cell % size >= column && t.cell % size < column + width && t.cell / size >= row &&
                        t.cell / size < row + height)
                << "a tile at cell " << t.cell << " lies outside the field";
        }
        EXPECT_EQ(plantsOfNoField(game), 0) << "a plant of a tile the cut left off the field stands on";
        RunGameTime(game, System::Time::FromSeconds(30));
        const std::vector<uint8> once = game.WriteBody();
        ASSERT_TRUE(game.Restore(Pack(once), error)) << error.c_str();
        EXPECT_TRUE(game.WriteBody() == once) << "save, load, save is not byte-identical";
    }
}

// A mod that lowers the fields' maximum, turned on in a running town, keeps the town and its
// larger fields: the town's snapshot reloads, and so does its save.
TEST_F(DamagedSave, AFieldLaidOutUnderALargerMaximumStaysLegal) {
    GameLoop& game = StartScenario(Crossroads);
    const std::vector<ComponentEntity*> fields = EntitiesOf(game, "Template/Building/CropField.rsc");
    ASSERT_FALSE(fields.empty());
    int32 column, row, width, height;
    fields[0]->GetComponent<MapComponent>()->GetRect(column, row, width, height);
    ASSERT_GT(width, 2);
    auto* drag = fields[0]->GetTemplate()->FindDescription<CreateDragDescription>();
    ASSERT_NE(drag, nullptr);
    const int32 maxWidth = drag->maxWidth, maxHeight = drag->maxHeight;
    drag->maxWidth = drag->maxHeight = 2;
    System::String error;
    const bool reloaded = game.Restore(Save(game), error);
    drag->maxWidth = maxWidth, drag->maxHeight = maxHeight;
    EXPECT_TRUE(reloaded) << error.c_str();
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

// A part that works through another part of its own entity keeps that one whatever the save
// names: a save naming another entity's part for it (one reference changed) loads with its own,
// and the town runs on past that other entity's end (a growth once went on writing into the
// plant that died of age). A part that may answer another entity but names one it does not
// belong to is refused, and the running game stays as it was.
TEST_F(DamagedSave, APartNamingAnotherEntitysPartIsItsOwnOrRefused) {
    GameLoop& game = StartNewTown(7);
    ASSERT_TRUE(game.HasLoaded());
    EntityManager& entities = *game.GetEntityManager();
    // No start grows fruit trees: two apple trees seeded on open ground.
    auto* apple = Object::Cast<ComponentDescription>(Object::ExternalFactory::_singleton->FindOrLoad("Template/Nature/AppleTree.rsc"));
    ASSERT_NE(apple, nullptr);
    const GrowthDescription* appleGrowth = apple->FindDescription<GrowthDescription>();
    ASSERT_NE(appleGrowth, nullptr);
    const Map& map = *game.GetMap();
    for (int32 cell = 0, planted = 0; cell < map.GetSize() * map.GetSize() && planted < 2; cell += 7) {
        if (!GrowthComponent::IsSeedCell(*appleGrowth, cell % map.GetSize(), cell / map.GetSize())) continue;
        ComponentEntity* tree = GrowthComponent::MakePlant(apple, cell);
        ASSERT_NE(tree, nullptr);
        tree->GetComponent<GrowthComponent>()->SetGrowth(0.5f);
        entities.Add(tree, apple->GetUpdateGroup());
        ++planted;
    }
    RunGameTime(game, System::Time::FromTicks(SessionLimits::MonthLength.Ticks() / 4));

    // In save order: the plants that die of age (and how many months each has left), the fruit
    // trees, the citizens, and what a click on itself selects.
    struct Plant {
        int32 index;
        float monthsLeft;
    };
    std::vector<Plant> plants;
    std::vector<int32> trees, citizens, picked;
    for (int32 i = 0; i < entities.GetEntityCount(); ++i) {
        ComponentEntity* e = entities.GetEntity(i);
        if (e->IsDead()) continue;
        auto* growth = e->GetComponent<GrowthComponent>();
        auto* resource = e->GetComponent<NaturalResourceComponent>();
        if (growth && resource && e->GetComponent<FruitComponent>()) trees.push_back(i);
        if (growth && resource && growth->GetAgeLimit() > 0.0f && !resource->IsTargeted())
            plants.push_back(Plant{i, (growth->GetAgeLimit() - resource->GetGrowth()) * growth->GetGrowthDescription()->growthMonths});
        if (e->GetComponent<CitizenAIComponent>() && e->GetComponent<CitizenComponent>()) citizens.push_back(i);
        if (auto* picker = e->GetComponent<PickingComponent>(); picker && picker->GetUserData() == e) picked.push_back(i);
    }
    ASSERT_GE(plants.size(), 2u);
    ASSERT_GE(trees.size(), 2u);
    ASSERT_GE(citizens.size(), 2u);
    ASSERT_GE(picked.size(), 2u);
    // The last plant saved names the one nearest its end; the others name the first of their kind.
    const Plant dying = *std::min_element(plants.begin(), plants.end() - 1,
                                          [](const Plant& a, const Plant& b) { return a.monthsLeft < b.monthsLeft; });
    ASSERT_LT(dying.monthsLeft, 2.0f) << "no plant near its end";
    const std::vector<uint8> body = game.WriteBody();

    using Own = bool (*)(const ComponentEntity&);
    struct Case {
        const char* name;
        int32 holder, named;   // entities in save order: whose part is damaged, whose part it takes
        Object::Type part;     // the damaged part: its first own field is the reference
        Own isOwn;             // a mended load: the part works through its own entity's part
        const char* refused;   // else the load is refused, saying this
    };
    const Case cases[] = {
        {"a growth naming another plant's resource", plants.back().index, dying.index, GrowthComponent::GetStaticType(),
         [](const ComponentEntity& e) {
             return e.GetComponent<GrowthComponent>()->GetNaturalResource() == e.GetComponent<NaturalResourceComponent>();
         },
         nullptr},
        {"a fruit naming another tree's resource", trees.back(), trees.front(), FruitComponent::GetStaticType(),
         [](const ComponentEntity& e) {
             return e.GetComponent<FruitComponent>()->GetNaturalResource() == e.GetComponent<NaturalResourceComponent>();
         },
         nullptr},
        {"a citizen's mind naming another citizen", citizens.back(), citizens.front(), CitizenAIComponent::GetStaticType(),
         [](const ComponentEntity& e) {
             return e.GetComponent<CitizenAIComponent>()->GetCitizen() == e.GetComponent<CitizenComponent>();
         },
         nullptr},
        {"a click naming an entity it is no part of", picked.back(), picked.front(), PickingComponent::GetStaticType(),
         nullptr, "answers an entity it is no part of"},
    };
    // Found before another game runs: the running game's body is compared with itself.
    const auto partOf = [&](int32 index, Object::Type type) { return entities.GetEntity(index)->GetComponentExact(type); };
    std::vector<std::pair<size_t, size_t>> places;
    for (const Case& c : cases)
        places.emplace_back(OwnFieldsOf(game, body, *partOf(c.holder, c.part)), OwnFieldsOf(game, body, *partOf(c.named, c.part)));

    for (size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(c.name);
        const auto [at, from] = places[k];
        ASSERT_GT(at, 0u);
        ASSERT_GT(from, 0u);
        std::vector<uint8> damaged = body;
        ASSERT_NE(std::memcmp(damaged.data() + at, body.data() + from, 4), 0);
        std::memcpy(damaged.data() + at, body.data() + from, 4);

        if (c.refused) {
            System::String error;
            EXPECT_FALSE(game.Restore(Pack(damaged), error));
            EXPECT_NE(error.Find(c.refused), -1) << error.c_str();
            EXPECT_NE(error.Find(entities.GetEntity(c.holder)->GetTemplate()->GetPath()), -1) << error.c_str();
            EXPECT_TRUE(game.WriteBody() == body) << "the running game changed";
            continue;
        }
        GameLoop& loaded = Start(Saved(Pack(damaged)));
        ASSERT_TRUE(loaded.HasLoaded()) << loaded.GetLoadError().c_str();
        ComponentEntity* holder = loaded.GetEntityManager()->GetEntity(c.holder);
        ASSERT_EQ(holder->GetTemplate(), entities.GetEntity(c.holder)->GetTemplate());
        EXPECT_TRUE(c.isOwn(*holder));
        // What the load took as its own saves as the game wrote it.
        EXPECT_TRUE(loaded.WriteBody() == body) << "the mended town does not save as the town that was saved";
        if (c.named == dying.index) {
            // On until the named plant is gone and every plant has had its turn since.
            EntityHandle named(loaded.GetEntityManager()->GetEntity(c.named));
            const System::Time chunk = System::Time::FromSeconds(20.0);
            for (System::Time t; named.Get() && t < System::Time::FromTicks(SessionLimits::MonthLength.Ticks() * 3); t += chunk)
                RunGameTime(loaded, chunk);
            EXPECT_EQ(named.Get(), nullptr) << "the named plant is still there";
            RunGameTime(loaded, System::Time::FromSeconds(60.0));
        }
        EndGame(loaded);
    }
}
