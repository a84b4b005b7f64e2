// The game's own trees, shrubs and rocks over simulated years: map generation covers the land,
// plants grow, seed, spawn and die, the land never holds more than its cells allow, and one seed
// always gives the same forest.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "NatureTestSupport.h"
#include "game/economy/GrowthComponent.h"
#include "game/economy/NatureStartCalls.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/terrain/MapGenerator.h"
#include "game/terrain/StartPlacement.h"
#include "game/town/MapComponent.h"

namespace {

constexpr float Pi = 3.14159265f;

// Fixture for whole forests. Generate makes the land and its first plants, Run lets simulated
// years pass, and Census, Hash and CheckCells read the result through the entity list. A test may
// call Generate more than once.
class Forest : public NatureTest::Land {
protected:
    // Open land with a ridge of rough ground (rocks) and a pond.
    static std::vector<std::string> Picture(int32 size) {
        std::vector<std::string> rows(size_t(size), std::string(size_t(size), '.'));
        for (int32 r = 0; r < size; ++r)
            for (int32 c = 0; c < size; ++c) {
                // The ridge is a band 12 columns wide through every row. At size 64 the middle is
                // 64 * 3 / 4 = 48, so columns 42 to 53 are rough; at size 40 they are 24 to 35.
                if (c >= size * 3 / 4 - 6 && c < size * 3 / 4 + 6) rows[size_t(r)][size_t(c)] = 'r';
                const int32 dx = c - size / 5, dy = r - size / 5;
                // The pond is a disc around (size / 5, size / 5) with a radius just under 4: an
                // offset of (3, 2) gives 13 and is water, (4, 0) gives 16 and stays dry. At size
                // 64 the centre is (12, 12), well clear of the ridge.
                if (dx * dx + dy * dy < 16) rows[size_t(r)][size_t(c)] = ',';
            }
        return rows;
    }
    // The ASSERT macros return only from this function, not from the test that called it. A caller
    // therefore has to check HasFatalFailure() before it goes on.
    void Generate(int32 size, uint64 seed) {
        MakeLandFrom(Picture(size), seed);
        auto* g = Load<MapGenerator>("nature/Forest.rsc");
        ASSERT_NE(g, nullptr) << Errors();
        // Built after MakeLandFrom so that it takes the map, manager and registry as they are for
        // this land. It shares the fixture's random generator, which Hash later draws from.
        StartPlacement placement(StartWorld{world->map.get(), manager.get(), registry.get(), &random, &nature});
        g->Generate(&placement);
        ASSERT_FALSE(placement.HasFailed()) << placement.GetError().c_str();
        Settle();
    }
    // A northern year: 6 F in deep winter, 74 F in high summer.
    void Run(double years, double stepSeconds, const std::function<void()>& eachMonth = {}) {
        // A year is 3600 simulated seconds. 24 years in steps of 1 s make 86400 updates, 5 years
        // in steps of 2 s make 9000. A last partial step is cut off.
        const auto steps = int64(years * 3600.0 / stepSeconds);
        // No month has this number, so eachMonth also runs after the very first step, and from
        // then on only when the month changes.
        int32 month = -1;
        for (int64 i = 0; i < steps; ++i) {
            const float inYear = calendar.GetTime().AsSeconds() / 3600.0f;
            // The cosine repeats each year, so inYear may grow past 1 without wrapping. At 0.0 it
            // gives 40 - 34 = 6, at 0.25 about 40, at 0.5 it gives 40 + 34 = 74. It is set before
            // the update so that the plants live through this step at this temperature.
            session.temperature = 40.0f - 34.0f * std::cos(2.0f * Pi * inYear);
            manager->Update(System::Time::FromSeconds(stepSeconds));
            // The calendar is moved by hand, by the same step as the manager. Without this line
            // the month and the temperature would stand still while the plants aged.
            calendar.Advance(System::Time::FromSeconds(stepSeconds));
            if (calendar.GetMonth() != month) {
                month = calendar.GetMonth();
                // The default argument is an empty std::function, and calling one throws, hence
                // the test.
                if (eachMonth) eachMonth();
            }
        }
    }
    std::string Name(const ComponentEntity* e) const {
        const std::string path = e->GetTemplate() ? e->GetTemplate()->GetPath().c_str() : "";
        const size_t slash = path.rfind('/');
        // Cuts the folder and the four characters of ".rsc". For "nature/Wood.rsc" the slash is at
        // 6 and the length is 15, so 15 - 6 - 5 = 4 characters remain: "Wood". Without a slash,
        // npos + 1 wraps to 0 and the sum still comes out right.
        return path.substr(slash + 1, path.size() - slash - 5);
    }
    // Counts rocks as well as plants, since both carry a NaturalResourceComponent. A kind with
    // nothing alive has no entry at all, so a reader of a const census must look before it takes
    // the value.
    std::map<std::string, int32> Census() const {
        std::map<std::string, int32> counts;
        for (int32 i = 0; i < manager->GetEntityCount(); ++i)
            if (IsPlant(manager->GetEntity(i))) ++counts[Name(manager->GetEntity(i))];
        return counts;
    }
    // Natural resources in the world (the start's sound entity aside).
    static bool IsPlant(const ComponentEntity* e) { return !e->IsDead() && e->GetComponent<NaturalResourceComponent>(); }
    // The result depends on the order of the values, not just on which ones occur. The product may
    // overflow, which for an unsigned type simply wraps.
    static uint64 Fold(uint64 h, uint64 v) { return (h ^ v) * 1099511628211ull; }
    // Folds kind, cell, growth and look of everything alive, in the manager's entity order, so the
    // same plants listed in another order count as a different forest. Not const, because the last
    // step draws a random number and so moves the generator on.
    uint64 Hash() {
        uint64 h = 1469598103934665603ull;
        for (int32 i = 0; i < manager->GetEntityCount(); ++i) {
            const ComponentEntity* e = manager->GetEntity(i);
            if (!IsPlant(e)) continue;
            // std::hash promises equal results only within one run of the program, so these hashes
            // may be compared with each other but not with a stored constant.
            h = Fold(h, std::hash<std::string>()(Name(e)));
            h = Fold(h, uint64(uint32(e->GetComponent<NaturalResourceComponent>()->GetCell())));
            uint32 bits;
            const float growth = e->GetComponent<NaturalResourceComponent>()->GetGrowth();
            // Takes the exact bits of the float, so even a difference in the last digit, which a
            // tolerance would let pass, changes the hash.
            std::memcpy(&bits, &growth, 4);
            h = Fold(h, bits);
            const ModelComponent* model = e->GetComponent<ModelComponent>();
            // The look goes above the low 16 bits and the mesh index into them: variant 1 with
            // index 2 gives 65538. The cast to uint16 keeps a negative index from spilling into
            // the variant.
            h = Fold(h, uint64(model->meshVariant) << 16 | uint64(uint16(model->meshIndex)));
        }
        // The next random number shows whether both runs drew equally often. Two forests that look
        // alike but used a different number of draws would part ways later.
        return Fold(h, uint64(uint32(random.Rand())));
    }
    // Every plant stands on its own cell and every ground slot names a live plant standing there.
    void CheckCells() {
        // First pass, from plants to slots. A slot names one entity, so two plants on one cell
        // fail here for one of them.
        int32 standing = 0;
        for (int32 i = 0; i < manager->GetEntityCount(); ++i) {
            ComponentEntity* e = manager->GetEntity(i);
            if (!IsPlant(e)) continue;
            ++standing;
            const int32 cell = e->GetComponent<NaturalResourceComponent>()->GetCell();
            ASSERT_GE(cell, 0);
            ASSERT_EQ(world->map->GetGroundEntity(cell), e) << Name(e) << " at " << cell;
        }
        // Second pass, from slots back to plants. As each plant already holds a slot of its own,
        // equal counts mean that no slot is left over for something that is not a living plant.
        int32 occupied = 0;
        for (int32 cell = 0; cell < world->map->GetCellCount(); ++cell)
            if (const ComponentEntity* e = world->map->GetGroundEntity(cell)) {
                ++occupied;
                ASSERT_FALSE(e->IsDead());
            }
        EXPECT_EQ(occupied, standing);
    }

    NatureStartCalls nature;
};

TEST_F(Forest, GrowsSeedsSpawnsAndDiesOverTheYearsWithinTheLand) {
    constexpr int32 Size = 64;
    Generate(Size, 7);
    ASSERT_FALSE(HasFatalFailure());
    std::map<std::string, int32> start = Census();
    for (const char* kind : {"Oak", "Pine", "Birch", "BerryBush", "MushroomPatch", "WildHerbs"}) EXPECT_GT(start[kind], 0) << kind;
    EXPECT_GT(start["StoneOutcrop"] + start["IronOutcrop"], 0) << "rocks on the ridge";
    // Pines take their look from a noise per look: both looks stand in the forest.
    std::set<int32> pineLooks;
    for (int32 i = 0; i < manager->GetEntityCount(); ++i)
        if (IsPlant(manager->GetEntity(i)) && Name(manager->GetEntity(i)) == "Pine")
            pineLooks.insert(manager->GetEntity(i)->GetComponent<ModelComponent>()->meshVariant);
    EXPECT_EQ(pineLooks, (std::set<int32>{0, 1}));
    CheckCells();

    // Filled with the generated plants before time starts, so that only later arrivals count as
    // born. The kinds map keeps each name by serial, because a plant that has vanished can no
    // longer be asked for it.
    std::set<uint64> seen;
    std::map<uint64, std::string> kinds;
    for (int32 i = 0; i < manager->GetEntityCount(); ++i) {
        if (!IsPlant(manager->GetEntity(i))) continue;
        seen.insert(manager->GetEntity(i)->GetOrderSerial());
        kinds[manager->GetEntity(i)->GetOrderSerial()] = Name(manager->GetEntity(i));
    }
    std::map<std::string, int32> born, vanished;
    int32 grewUp = 0, peak = 0;
    std::set<uint64> youngAtBirth;
    const int32 land = Size * Size;
    // Compares the plants alive now with those of the sample before. A plant that comes and goes
    // between two samples is not counted at all.
    auto sample = [&] {
        std::set<uint64> now;
        for (int32 i = 0; i < manager->GetEntityCount(); ++i) {
            ComponentEntity* e = manager->GetEntity(i);
            if (!IsPlant(e)) continue;
            const uint64 serial = e->GetOrderSerial();
            now.insert(serial);
            const float growth = e->GetComponent<NaturalResourceComponent>()->GetGrowth();
            // Plants are told apart by serial rather than by pointer, since the address of a
            // deleted entity can be used again.
            if (!seen.count(serial)) {
                ++born[Name(e)];
                kinds[serial] = Name(e);
                if (growth < 0.5f) youngAtBirth.insert(serial);
            } else if (youngAtBirth.count(serial) && growth >= 1.0f) {
                ++grewUp;
                // Erased so that a plant counts as grown up once. One first seen at growth 0.1
                // counts when it reaches 1.0; one first seen at 0.6 never does.
                youngAtBirth.erase(serial);
            }
        }
        // Has to run before seen is replaced below, as it needs the earlier set to find what is
        // gone.
        for (uint64 serial : seen)
            if (!now.count(serial)) ++vanished[kinds[serial]];
        seen = now;
        peak = std::max(peak, int32(now.size()));
    };
    Run(24.0, 1.0, sample);
    CheckCells();
    const std::map<std::string, int32> end = Census();
    for (const char* kind : {"Oak", "Pine", "Birch"}) {
        EXPECT_GT(born[kind], 0) << kind << " seeds";
        EXPECT_GT(vanished[kind], 0) << kind << " dies";
        // The census is const, so operator[] is not available, and a kind that died out has no
        // entry; it reads as 0.
        EXPECT_GT(end.count(kind) ? end.at(kind) : 0, 0) << kind << " lives on";
    }
    EXPECT_GT(born["MushroomPatch"], 0) << "spawned under old oaks";
    EXPECT_GT(born["BerryBush"], 0);
    EXPECT_GT(vanished["WildHerbs"], 0) << "frost and age";
    // Only one of the two rocks has to exist at the start. The other then compares 0 with 0.
    for (const char* rock : {"StoneOutcrop", "IronOutcrop"})
        EXPECT_EQ(end.count(rock) ? end.at(rock) : 0, start[rock]) << rock << " stays";
    EXPECT_GT(grewUp, 0) << "seedlings grew up";
    // The neighbour rule keeps the land from filling up.
    EXPECT_LT(peak, land / 2);
    int32 total = 0;
    for (const auto& [kind, n] : end) total += n;
    std::string census;
    for (const auto& [kind, n] : end)
        census += kind + " " + std::to_string(start[kind]) + " -> " + std::to_string(n) + " (born " +
                  std::to_string(born[kind]) + ", gone " + std::to_string(vanished[kind]) + ")\n";
    RecordProperty("census", census);
    EXPECT_GT(total, 0) << census;
    std::printf("%s", census.c_str());
}

// All three runs share one fixture, so anything that one forest leaves behind for the next would
// also show up as a difference between the two runs of seed 11.
TEST_F(Forest, OneSeedGivesOneForest) {
    uint64 hashes[3] = {};
    const uint64 seeds[3] = {11, 11, 12};
    for (int32 i = 0; i < 3; ++i) {
        Generate(40, seeds[i]);
        ASSERT_FALSE(HasFatalFailure());
        Run(5.0, 2.0);
        CheckCells();
        hashes[i] = Hash();
    }
    EXPECT_EQ(hashes[0], hashes[1]);
    // Guards the check above: a hash that ignored the forest would make the first two equal as
    // well.
    EXPECT_NE(hashes[0], hashes[2]);
}

}  // namespace
