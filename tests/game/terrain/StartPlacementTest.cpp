// A new town from a start condition: the start cell, the buildings, the land's cover, the
// families, the herds and the goods, drawn in a fixed order from the session's generator.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "TestResources.h"
#include "game/citizen/CitizenComponent.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/terrain/MapGenerator.h"
#include "game/terrain/StartPlacement.h"
#include "game/town/MapComponent.h"
#include "game/town/TownRegistry.h"
#include "game/world/WorldTestSupport.h"
#include "system/Random.h"

namespace {

// Builds whole towns from start conditions on small maps drawn as text, then checks where
// everything landed. MakeWorld sets up the map, registry, services, entity manager and recording
// neighbours, and World bundles pointers to them for a StartPlacement. The placement draws from
// the Random it is given, creates entities and passes resources and animals to the neighbours,
// whose records the tests read back. MakeWorld or MakeOpen must therefore run before World.
// Templates are told apart by a piece of their resource path.
bool Named(const ComponentDescription* templ, const char* part) {
    return templ && std::string(templ->GetPath().c_str()).find(part) != std::string::npos;
}

// Trees cover the land; resources take their cell's ground slot; animals are recorded.
class Neighbours : public StartNeighbours {
public:
    explicit Neighbours(Map& map) : map(map) {}
    // Returning false leaves the cover untouched and tells the caller that this template has none.
    // Only templates with "Tree" in their path get one here.
    bool GetCover(const ComponentDescription& templ, ResourceCover& cover) override {
        if (!Named(&templ, "Tree")) return false;
        cover = treeCover;
        return true;
    }
    // Taking the ground slot makes the cell occupied on the real map as well, while the list keeps
    // the order of placing for the hash.
    void PlaceResource(ComponentEntity& resource, int32 cell) override {
        map.SetGroundEntity(cell, &resource);
        resourceCells.push_back(cell);
    }
    void PlaceAnimal(ComponentEntity&, const Math::Vector3& position, float yaw, bool sexFlag, float age) override {
        animals.push_back({position, yaw, sexFlag, age});
    }
    // Keeps each switch in order, so a test can see that the flag was turned off again and not
    // merely turned on.
    void SetInstantConstruction(bool on) override { instant.push_back(on); }

    struct Animal {
        Math::Vector3 position;
        float yaw;
        bool sex;
        float age;
    };
    Map& map;
    // Public and changeable: a test can alter the cover between making the world and placing the
    // start.
    ResourceCover treeCover{.noiseA = 0.5f, .noiseB = 3.0f, .scale = 8.0f, .threshold = 0.45f, .chance = 0.6f,
                            .variantByNoise = true, .variantNoiseA = 0.5f, .variantNoiseB = 2.0f,
                            .variantScale = 6.0f, .variantThreshold = 0.5f, .variantRandomness = 4};
    std::vector<int32> resourceCells;
    std::vector<Animal> animals;
    std::vector<bool> instant;
};

class StartPlacementTest : public TestResources::FreshResources {
protected:
    void SetUp() override {
        FreshResources::SetUp();
        // The shipped start conditions too: they name the game's own content.
        F().SetSearchDirectories({System::String(TestData::Dir()), System::String((TestData::Dir() + "/../../data").c_str())});
    }
    // Entities go first, while the services, registry and map they may refer to still exist. The
    // current services are cleared before the registry and world they point into are destroyed.
    void TearDown() override {
        entities.reset();
        TownServices::SetCurrent(nullptr);
        registry.reset();
        world.reset();
        FreshResources::TearDown();
    }
    // Each string is one map row and each character one cell. A test may call this several times,
    // so the former world is taken down first, in the same order as in TearDown.
    void MakeWorld(const std::vector<std::string>& picture) {
        entities.reset();
        TownServices::SetCurrent(nullptr);
        registry.reset();
        world = WorldTest::MakeWorld(picture);
        registry = std::make_unique<TownRegistry>();
        // Starts from blank services so that no pointer into the previous world survives.
        services = TownServices();
        services.map = world->map.get();
        services.registry = registry.get();
        registry->SetServices(services);
        registry->Init(int32(picture.size()));
        TownServices::SetCurrent(&services);
        entities = std::make_unique<EntityManager>();
        // New neighbours begin with empty records and the default tree cover, so changes to the
        // cover must come after this call.
        neighbours = std::make_unique<Neighbours>(*world->map);
    }
    void MakeOpen(int32 size) { MakeWorld(std::vector<std::string>(size_t(size), std::string(size_t(size), '.'))); }
    // The result holds plain pointers. The generator and the fixture's world must outlive the
    // placement built from it.
    StartWorld World(System::Random& random) {
        return StartWorld{world->map.get(), entities.get(), registry.get(), &random, neighbours.get()};
    }

    // Everything a placement decided, folded into one number.
    static uint64 Fold(uint64 h, uint64 v) { return (h ^ v) * 1099511628211ull; }
    // Copies the exact bit pattern, so even the smallest difference in a float changes the hash,
    // where rounding or a tolerance would hide it.
    static uint64 Bits(float f) {
        uint32 u;
        std::memcpy(&u, &f, 4);
        return u;
    }
    // Folds the results in the order they were made, so the same things placed in another order
    // give another hash. It also draws once from the caller's generator, which moves that
    // generator on.
    uint64 Hash(const StartPlacement& placement, const Math::Vector3& start, System::Random& random) {
        uint64 h = 1469598103934665603ull;
        h = Fold(h, Bits(start.x)), h = Fold(h, Bits(start.y));
        for (ComponentEntity* e : placement.GetCreated()) {
            // Paths are hashed, not pointers, because addresses can differ between two runs that
            // placed the same town.
            h = Fold(h, std::hash<std::string>()(e->GetTemplate() ? e->GetTemplate()->GetPath().c_str() : ""));
            if (auto* m = e->GetComponent<MapComponent>()) {
                int32 x, y, w, d, r;
                m->GetRectAndRotation(x, y, w, d, r);
                // Going through uint32 keeps a negative value to 32 bits instead of extending its
                // sign over all 64.
                for (int32 v : {x, y, w, d, r}) h = Fold(h, uint64(uint32(v)));
            }
            if (auto* model = e->GetComponent<ModelComponent>()) {
                const Math::Vector3 p = model->transform.GetTranslation();
                for (float v : {p.x, p.y, model->yaw}) h = Fold(h, Bits(v));
                // The variant sits above the low 16 bits that hold the index. The uint16 cast
                // keeps a negative index out of the variant's bits: variant 2 with index -1 gives
                // 0x2FFFF.
                h = Fold(h, uint64(model->meshVariant) << 16 | uint64(uint16(model->meshIndex)));
            }
            if (auto* c = e->GetComponent<CitizenComponent>()) h = Fold(h, Bits(c->age));
        }
        for (int32 cell : neighbours->resourceCells) h = Fold(h, uint64(cell));
        for (const auto& a : neighbours->animals)
            for (float v : {a.position.x, a.position.y, a.yaw, a.age, a.sex ? 1.0f : 0.0f}) h = Fold(h, Bits(v));
        for (int32 i = 0; i < registry->CountUnlocked(); ++i)
            h = Fold(h, std::hash<std::string>()(registry->GetUnlocked(i)->GetPath().c_str()));
        for (int32 i = 0; i < registry->CountRawMaterials(); ++i)
            h = Fold(h, std::hash<std::string>()(registry->GetRawMaterial(i)->GetPath().c_str()));
        // Where the generator stands afterwards: the same number of draws in the same order.
        return Fold(h, uint64(uint32(random.Rand())));
    }
    // Makes a new map and a new generator on each call, so two calls with the same condition, size
    // and seed start from equal states. Every town built this way also goes through the footprint
    // check.
    uint64 PlaceFromSeed(MapGenerator& g, int32 size, uint64 seed = 1) {
        MakeOpen(size);
        System::Random random(seed);
        StartPlacement placement(World(random));
        const Math::Vector3 start = g.Generate(&placement);
        EXPECT_FALSE(placement.HasFailed()) << placement.GetError().c_str();
        CheckNothingUnderAFootprint(placement, g, start);
        return Hash(placement, start, random);
    }
    // Gathers the cells of all created footprints, then tests each recorded resource cell against
    // that set and against the start area. Entities without a MapComponent have no footprint and
    // are skipped.
    void CheckNothingUnderAFootprint(const StartPlacement& placement, const MapGenerator& g, const Math::Vector3& startPoint) {
        std::set<int32> covered;
        for (ComponentEntity* e : placement.GetCreated())
            if (auto* m = e->GetComponent<MapComponent>()) {
                int32 x, y, w, d;
                m->GetRect(x, y, w, d);
                for (int32 r = y; r < y + d; ++r)
                    for (int32 c = x; c < x + w; ++c) covered.insert(world->map->CellIndex(c, r));
            }
        const int32 size = world->map->GetSize();
        const int32 start = world->map->CellIndexAt(startPoint);
        // Cells are numbered row by row. On a 64-cell map, cell 2080 is column 2080 % 64 = 32 and
        // row 2080 / 64 = 32.
        const int32 c0 = start % size, r0 = start / size;
        for (int32 cell : neighbours->resourceCells) {
            EXPECT_EQ(covered.count(cell), 0u) << "a resource under a building at cell " << cell;
            const int32 dc = cell % size - c0, dr = cell / size - r0;
            // Compares squares, so no root is needed. A cell exactly on the radius is allowed:
            // with radius 8, an offset of (8, 0) gives 64 and passes, while (7, 3) gives 58 and
            // fails.
            EXPECT_GE(dc * dc + dr * dr, g.startRadius * g.startRadius) << "a resource inside the start area";
        }
    }

    std::unique_ptr<WorldTest::World> world;
    std::unique_ptr<TownRegistry> registry;
    std::unique_ptr<EntityManager> entities;
    std::unique_ptr<Neighbours> neighbours;
    // SetCurrent receives this member's address, which is why TearDown must clear it before the
    // fixture is destroyed.
    TownServices services;
};

}  // namespace

TEST_F(StartPlacementTest, EveryStartConditionPlacesTheSameTownFromTheSameSeed) {
    for (const char* path : {"citizen/Start.rsc", "citizen/Start.rsc:village", "citizen/Start.rsc:herds",
                             "Game/StartCondition/Frontier.rsc", "Game/StartCondition/Settlers.rsc",
                             "Game/StartCondition/RiverTrade.rsc"}) {
        SCOPED_TRACE(path);
        MapGenerator* g = Load<MapGenerator>(path);
        ASSERT_NE(g, nullptr) << Errors();
        // Both calls use the default seed 1. Any state carried over from the first town into the
        // second would show up as a different hash.
        const uint64 first = PlaceFromSeed(*g, 64);
        const uint64 second = PlaceFromSeed(*g, 64);
        EXPECT_EQ(first, second);
    }
    // The hash does see the town: another seed, another village.
    MapGenerator* village = Load<MapGenerator>("citizen/Start.rsc:village");
    // Without this, a hash that ignored the town would pass the loop above.
    EXPECT_NE(PlaceFromSeed(*village, 64, 1), PlaceFromSeed(*village, 64, 2));
}

TEST_F(StartPlacementTest, AVillageHasItsBuildingsFamiliesAndTreesWhereTheyBelong) {
    MapGenerator* g = Load<MapGenerator>("citizen/Start.rsc:village");
    ASSERT_NE(g, nullptr) << Errors();
    MakeOpen(64);
    // Guards the test's assumption that open ground has the cell type the start search accepts.
    // Otherwise the centre could not be the expected start.
    ASSERT_EQ(world->map->GetCellType(world->map->CellIndex(32, 32)), StartLimits::CellType);
    System::Random random(1);
    StartPlacement placement(World(random));
    const Math::Vector3 start = placement.PlaceStart(*g);
    ASSERT_FALSE(placement.HasFailed());
    // The centre qualifies: the start is its cell's centre.
    EXPECT_EQ(start, world->map->GetCellSurfacePoint(32, 32));
    std::vector<ComponentEntity*> huts;
    int32 citizens = 0;
    for (ComponentEntity* e : placement.GetCreated()) {
        if (Named(e->GetTemplate(), "Hut")) huts.push_back(e);
        if (auto* c = e->GetComponent<CitizenComponent>()) {
            ++citizens;
            // Nobody has a home yet: the children come without one too.
            EXPECT_EQ(c->home, nullptr);
        }
    }
    // An assertion that stops the test, because huts[1] is read next. The list follows the order
    // of creation.
    ASSERT_EQ(huts.size(), 3u);
    int32 x, y, w, d, r;
    huts[1]->GetComponent<MapComponent>()->GetRectAndRotation(x, y, w, d, r);
    // -90 exchanges the footprint's sides and is kept as 270; the model keeps -90.
    EXPECT_EQ((std::vector<int32>{x, y, w, d, r}), (std::vector<int32>{27, 33, 2, 3, 270}));
    EXPECT_FLOAT_EQ(huts[1]->GetComponent<ModelComponent>()->yaw, -90.0f);
    EXPECT_GE(citizens, 2);
    // Instant construction goes on and off three times, matching the three huts, and ends switched
    // off.
    EXPECT_EQ(neighbours->instant, (std::vector<bool>{true, false, true, false, true, false}));
    EXPECT_FALSE(neighbours->resourceCells.empty());
    CheckNothingUnderAFootprint(placement, *g, start);
}

// Boats moor three cells behind the hut (its local -x), on deep or shallow water they reach.
class MooringNeighbours : public Neighbours {
public:
    using Neighbours::Neighbours;
    // The point goes through the model's transform, so it turns with the hut. Unturned it lies
    // towards -x, and at 180 degrees towards +x, which is how a hut can face a river to its east.
    bool FindMooring(const ComponentEntity& entity, Math::Vector3& point) override {
        const auto* model = entity.GetComponent<ModelComponent>();
        if (!model || !Named(entity.GetTemplate(), "Hut")) return false;
        point = model->transform.Apply(Math::Vector3(-3.0f, 0.0f, 0.0f));
        return true;
    }
    // Kept apart from CanMoorAt so that a map without mooring water can be told from one whose
    // water is out of reach. The first case leaves the building at its offset, the second fails
    // the start.
    bool HasMooringWater() override { return water; }
    // The drawn water alone is not enough: both flags must be on, and the point must lie inside
    // the map on a cell of type 7 or 8.
    bool CanMoorAt(const Math::Vector3& point) override {
        const uint8 type = map.GetCellType(map.CellIndexAt(point));
        return water && reachable && map.IsInside(point) && (type == 7 || type == 8);
    }
    bool water = true;
    bool reachable = true;
};

TEST_F(StartPlacementTest, ABuildingBoatsMoorAtLooksForTheNearestBankTurningAsItMust) {
    MapGenerator* g = Load<MapGenerator>("terrain/Bank.rsc");
    ASSERT_NE(g, nullptr) << Errors();
    // In the first case the hut covers columns 20 to 22. Turned by 180 degrees, its mooring lies
    // three cells east of the middle column 21, in column 24, the first of the river.
    const struct {
        const char* name;
        bool water, reachable;
        std::vector<int32> rect;   // column, row, width, depth, rotation; empty when the start fails
    } cases[] = {
        {"the river east: turned to face it", true, true, {20, 16, 3, 3, 180}},
        {"no water anywhere: at its offset", false, false, {16, 16, 3, 3, 0}},
        {"water the boats never reach: no bank", true, false, {}},
    };
    for (const auto& c : cases) {
        // The river runs north to south over columns 24 to 26.
        std::vector<std::string> picture(32, std::string(32, '.'));
        for (std::string& row : picture) row.replace(24, 3, "~~~");
        MakeWorld(picture);
        // Takes the place of the fixture's neighbours for this case only. It is declared before
        // the placement, so it outlives it.
        auto moor = std::make_unique<MooringNeighbours>(*world->map);
        moor->water = c.water, moor->reachable = c.reachable;
        System::Random random(1);
        StartWorld w = World(random);
        w.neighbours = moor.get();
        StartPlacement placement(w);
        placement.PlaceStart(*g);
        if (c.rect.empty()) {
            EXPECT_TRUE(placement.HasFailed()) << c.name;
            EXPECT_NE(std::string(placement.GetError().c_str()).find("no river bank"), std::string::npos) << c.name;
            // A failed start leaves no hut to measure, so the checks below do not apply.
            continue;
        }
        ASSERT_FALSE(placement.HasFailed()) << c.name << ": " << placement.GetError().c_str();
        ASSERT_FALSE(placement.GetCreated().IsEmpty()) << c.name;
        ComponentEntity* hut = placement.GetCreated()[0];
        int32 x, y, wd, d, r;
        hut->GetComponent<MapComponent>()->GetRectAndRotation(x, y, wd, d, r);
        EXPECT_EQ((std::vector<int32>{x, y, wd, d, r}), c.rect) << c.name;
        Math::Vector3 mooring;
        ASSERT_TRUE(moor->FindMooring(*hut, mooring));
        // The case without water still has a mooring point, but nothing there to moor on, so only
        // its rectangle is checked.
        if (c.reachable) {
            EXPECT_TRUE(moor->CanMoorAt(mooring)) << c.name;
        }
    }
}

TEST_F(StartPlacementTest, TreesCoveringEverythingStillLeaveTheBuildingsAlone) {
    MapGenerator* g = Load<MapGenerator>("citizen/Start.rsc:village");
    ASSERT_NE(g, nullptr) << Errors();
    MakeOpen(64);
    // Set after MakeOpen, which would otherwise put the default cover back. The extreme values
    // make trees as dense as the cover allows, so a gap must come from the placement's own rules.
    neighbours->treeCover.threshold = 0.0f;
    neighbours->treeCover.chance = 1.0f;
    System::Random random(7);
    StartPlacement placement(World(random));
    const Math::Vector3 start = placement.PlaceStart(*g);
    CheckNothingUnderAFootprint(placement, *g, start);
    // The far hut (4 x 4 at 44, 32) is outside the start area: without the rule trees stood there.
    for (int32 cell : neighbours->resourceCells) {
        // The 64 must match the size given to MakeOpen, or the columns and rows come out wrong.
        const int32 c = cell % 64, r = cell / 64;
        EXPECT_FALSE(c >= 44 && c < 48 && r >= 32 && r < 36) << c << "," << r;
    }
}

TEST_F(StartPlacementTest, TheStartSearchMovesOnAndGivesUpOnAMapWithoutFlatGround) {
    struct Case {
        const char* name;
        int32 badColumn, badRow;   // -1: none
        bool anyFlat;
        int32 column, row;         // expected start; -1 when none
    };
    // The search uses radius 8, so a blocked cell rules out a candidate less than 8 cells away.
    // Cell (32, 36) is 4 from the centre, and from (38, 32) its squared distance is 36 + 16 = 52,
    // below 64. From (28, 28) it is 16 + 64 = 80, so that candidate stands.
    const Case cases[] = {
        {"centre qualifies", -1, -1, true, 32, 32},
        {"a blocked cell in the centre disc moves to the first ring", 26, 32, true, 38, 32},
        {"one near every early candidate moves further round", 32, 36, true, 28, 28},
        {"no flat ground at all", -1, -1, false, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> picture(64, std::string(64, c.anyFlat ? '.' : '#'));
        // The picture is indexed by row first, then column, the reverse of the order in the table.
        if (c.badColumn >= 0) picture[size_t(c.badRow)][size_t(c.badColumn)] = '#';
        MakeWorld(picture);
        System::Random random(1);
        StartPlacement placement(World(random));
        int32 column = -1, row = -1;
        const bool found = placement.FindStartCell(8, column, row);
        // A case expects a start exactly when its column is not -1. The coordinates are compared
        // only after a successful search.
        EXPECT_EQ(found, c.column >= 0);
        if (found) {
            EXPECT_EQ((std::pair{column, row}), (std::pair{c.column, c.row}));
        }
    }
}

TEST_F(StartPlacementTest, NoStartLocationIsReportedAndNothingIsPlaced) {
    MapGenerator* g = Load<MapGenerator>("citizen/Start.rsc:village");
    ASSERT_NE(g, nullptr) << Errors();
    // Dry land could be levelled for the start; open water cannot.
    MakeWorld(std::vector<std::string>(40, std::string(40, '~')));
    System::Random random(1);
    StartPlacement placement(World(random));
    g->Generate(&placement);
    EXPECT_TRUE(placement.HasFailed());
    // Which start, and why.
    const std::string error = placement.GetError().c_str();
    // rfind with position 0 can match only at the very beginning, so this is a test for a prefix.
    EXPECT_EQ(error.rfind("no start location: citizen/Start.rsc:village needs dry land", 0), 0u) << error;
    // Checks the placement's list and the entity manager separately: an entity created and then
    // dropped from the list would still be counted by the manager.
    EXPECT_EQ(placement.GetCreated().GetCount(), 0);
    EXPECT_EQ(entities->GetEntityCount(), 0);
}

// The start area alone fits the map's middle; the fields laid out beyond it would not.
TEST_F(StartPlacementTest, TheStartMovesUntilEveryBuildingAndFieldLiesOnTheMap) {
    MapGenerator* g = Load<MapGenerator>("citizen/Start.rsc:farFields");
    ASSERT_NE(g, nullptr) << Errors();
    // Only the map size differs between the cases. Both maps are open ground throughout, so a
    // failure can come only from lack of room.
    const struct {
        const char* name;
        int32 size;
        bool starts;
    } cases[] = {
        {"room off the middle", 40, true},
        {"no room anywhere", 26, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeOpen(c.size);
        System::Random random(1);
        StartPlacement placement(World(random));
        const Math::Vector3 start = placement.PlaceStart(*g);
        if (!c.starts) {
            EXPECT_EQ(std::string(placement.GetError().c_str()).rfind("no start location", 0), 0u) << placement.GetError().c_str();
            EXPECT_EQ(entities->GetEntityCount(), 0);
            continue;
        }
        ASSERT_FALSE(placement.HasFailed()) << placement.GetError().c_str();
        const int32 cell = world->map->CellIndexAt(start);
        // Shows that the start really moved. On the 40-cell map the middle is (20, 20), and a
        // start there would mean the layout was not considered.
        EXPECT_NE(cell, world->map->CellIndex(c.size / 2, c.size / 2)) << "the middle leaves a field off the map";
        int32 footprints = 0;
        for (ComponentEntity* e : placement.GetCreated())
            if (auto* m = e->GetComponent<MapComponent>()) {
                int32 x, y, w, d;
                m->GetRect(x, y, w, d);
                ++footprints;
                // For a rectangle the two opposite corners are enough. The last column is x + w -
                // 1: a footprint at 38 with width 2 ends at 39, still inside a map of 40.
                EXPECT_TRUE(world->map->IsInsideCell(x, y) && world->map->IsInsideCell(x + w - 1, y + d - 1))
                    << w << " x " << d << " at (" << x << ", " << y << ")";
            }
        // The loop would also pass with no footprints at all, so the count proves that the
        // buildings and fields were there to be checked.
        EXPECT_EQ(footprints, 3);
    }
}

// The start area in the middle is dry, but the field laid out far from it would lie in a pond
// (or on a steep bank) there: the start moves on until every building and field stands on open
// land, and gives up on a map where the layout finds none.
TEST_F(StartPlacementTest, TheStartMovesUntilEveryBuildingAndFieldStandsOnOpenLand) {
    MapGenerator* g = Load<MapGenerator>("citizen/Start.rsc:farFields");
    ASSERT_NE(g, nullptr) << Errors();
    const struct {
        const char* name;
        char ground;
        int32 top, bottom;   // rows of the ground across the whole map
        bool starts;
    } cases[] = {
        {"a pond under the far field", '~', 6, 16, true},
        {"a steep bank under the far field", '^', 10, 12, true},
        {"water across every row the far field could take", '~', 0, 42, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> picture(64, std::string(64, '.'));
        // The bottom row is not included: 6 to 16 fills rows 6 to 15, and 10 to 12 fills just two
        // rows.
        for (int32 r = c.top; r < c.bottom; ++r) picture[size_t(r)] = std::string(64, c.ground);
        MakeWorld(picture);
        System::Random random(1);
        StartPlacement placement(World(random));
        placement.PlaceStart(*g);
        if (!c.starts) {
            EXPECT_EQ(std::string(placement.GetError().c_str()).rfind("no start location", 0), 0u) << placement.GetError().c_str();
            EXPECT_EQ(entities->GetEntityCount(), 0);
            continue;
        }
        ASSERT_FALSE(placement.HasFailed()) << placement.GetError().c_str();
        int32 footprints = 0;
        for (ComponentEntity* e : placement.GetCreated())
            if (auto* m = e->GetComponent<MapComponent>()) {
                // Counts bad cells over the whole footprint and reports once per footprint instead
                // of once per cell.
                int32 x, y, w, d, off = 0;
                m->GetRect(x, y, w, d);
                ++footprints;
                for (int32 r = y; r < y + d; ++r)
                    for (int32 col = x; col < x + w; ++col)
                        if (world->map->ComputeCellType(world->map->CellIndex(col, r)) != CellType::Open) ++off;
                EXPECT_EQ(off, 0) << w << " x " << d << " at (" << x << ", " << y << ")";
            }
        EXPECT_EQ(footprints, 3);
    }
}

TEST_F(StartPlacementTest, HerdsAlternateTheirSexFromTheDrawnOne) {
    MapGenerator* g = Load<MapGenerator>("citizen/Start.rsc:herds");
    ASSERT_NE(g, nullptr) << Errors();
    MakeOpen(64);
    System::Random random(3);
    StartPlacement placement(World(random));
    placement.PlaceStart(*g);
    ASSERT_EQ(neighbours->animals.size(), 6u);
    // Six animals form two herds of three, stored one after the other, so herd 1 has indices 3 to
    // 5. Neighbours are compared only within a herd, because each herd's first sex is drawn and
    // may equal the last one of the herd before.
    for (size_t herd = 0; herd < 2; ++herd)
        for (size_t i = 1; i < 3; ++i)
            EXPECT_NE(neighbours->animals[herd * 3 + i].sex, neighbours->animals[herd * 3 + i - 1].sex);
    // Two picks from pool A, one from B, then each herd's template.
    EXPECT_EQ(registry->CountUnlocked() >= 1, true);
    // 64 / 32 squared area entities, the centre emitter, no rivers.
    int32 ambient = 0;
    // Named returns a bool, which adds 1 for each matching entity and 0 for the others.
    for (ComponentEntity* e : placement.GetCreated()) ambient += Named(e->GetTemplate(), "Ambient");
    EXPECT_EQ(ambient, 4 + 1);
}
