// Quarries and levelled yards on a small map whose ground keeps what is written to it: the pit's
// depth over the quarry's production, the masks of raising and lowering, and what removal puts
// back, also after the building has been saved and read back.
#include "EconomyTestSupport.h"
#include "game/economy/ConsumeProduceComponent.h"
#include "game/economy/ConsumeProduceDescription.h"
#include "game/economy/QuarryComponent.h"
#include "game/economy/MineComponent.h"
#include "game/economy/TerraformComponent.h"
#include "game/town/MapComponent.h"
#include "io/MemoryStream.h"

namespace {

// One height per cell, written as the terrain's vertex under the point.
class KeptGround : public WorldTest::FakeGround {
public:
    using FakeGround::FakeGround;
    void SetVertexHeight(float x, float y, float h) override {
        FakeGround::SetVertexHeight(x, y, h);
        heights[size_t(CellOf(x, y))] = h;
    }
};

class GroundShaping : public EconomyTest::Town {
protected:
    void SetUp() override {
        EconomyTest::Town::SetUp();
        std::vector<std::string> picture(16, std::string(16, '.'));
        picture[7][7] = '#';   // next to the far raise vertex
        MakeTownFrom(picture);
        ground = std::make_unique<KeptGround>(16);
        MapServices s = world->map->GetServices();
        s.ground = ground.get();
        world->map->SetServices(s);
    }
    float Height(int32 column, int32 row) const { return ground->heights[size_t(Cell(column, row))]; }
    void Build(ComponentEntity* e) { e->BroadcastEvent(4); }

    std::unique_ptr<KeptGround> ground;
};

TEST_F(GroundShaping, APitDeepensWithTheQuarrysProductionAndNeverBelowItsMesh) {
    ComponentEntity* quarry = Place("Quarry", 5, 5, 2, 2);
    auto* pit = quarry->GetComponent<QuarryComponent>();
    auto* producer = quarry->GetComponent<ConsumeProduceComponent>();
    ASSERT_TRUE(pit && producer);
    Build(quarry);
    // Mesh points at -10, -3, -1 and 0 under the start depth of -1.5.
    EXPECT_FLOAT_EQ(Height(5, 5), -1.5f);
    EXPECT_FLOAT_EQ(Height(6, 5), -1.5f);
    EXPECT_FLOAT_EQ(Height(5, 6), -1.0f);
    EXPECT_FLOAT_EQ(Height(6, 6), 0.0f);

    struct Row {
        int32 produced;
        float depth;
        float deepest;
        float second;
    };
    const Row rows[] = {{0, -1.5f, -1.5f, -1.5f}, {50, -4.25f, -4.25f, -3.0f}, {100, -7.0f, -7.0f, -3.0f}};
    int32 made = 0;
    for (const Row& r : rows) {
        while (made < r.produced) producer->AddProduced(), ++made;
        pit->OnWorkEvent(0, nullptr, 0, 0);
        EXPECT_FLOAT_EQ(pit->GetDepth(), r.depth) << r.produced;
        EXPECT_FLOAT_EQ(Height(5, 5), r.deepest) << r.produced;
        EXPECT_FLOAT_EQ(Height(6, 5), r.second) << r.produced;
        EXPECT_FLOAT_EQ(Height(5, 6), -1.0f) << r.produced;
    }
}

TEST_F(GroundShaping, SteepPitCellsCloseAndTheClaimGoesWithTheQuarry) {
    ComponentEntity* quarry = Place("Quarry", 5, 5, 2, 2);
    Build(quarry);
    ground->normalZ[size_t(Cell(5, 5))] = 0.5f;    // too steep to walk
    ground->normalZ[size_t(Cell(6, 6))] = 0.86f;   // just walkable
    quarry->GetComponent<QuarryComponent>()->OnWorkEvent(0, nullptr, 0, 0);
    Map& map = *world->map;
    EXPECT_EQ(map.GetCellType(Cell(5, 5)), EconomyLimits::QuarryClosedCellType);
    EXPECT_EQ(map.GetGroundEntity(Cell(5, 5)), quarry);
    EXPECT_EQ(map.GetCellType(Cell(6, 6)), CellType::Open);
    EXPECT_EQ(map.GetGroundEntity(Cell(6, 6)), nullptr);
    quarry->Kill();
    for (int32 cell = 0; cell < map.GetCellCount(); ++cell) ASSERT_NE(map.GetGroundEntity(cell), quarry) << cell;
}

TEST_F(GroundShaping, AQuarryWithoutAPositiveLimitIsRefusedAtLoadAndStaysAtItsStartDepth) {
    for (const char* path : {"economy/bad/QuarryNoLimit.rsc", "economy/bad/QuarryZeroLimit.rsc"}) {
        const std::string error = TestResources::LoadError(path);
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find("outputLimit"), std::string::npos) << error;
    }
    // A description changed since (by a mod's hand, say) still never divides by its limit.
    ComponentEntity* quarry = Place("Quarry", 5, 5, 2, 2);
    auto* recipes = const_cast<ConsumeProduceDescription*>(quarry->GetComponent<ConsumeProduceComponent>()->GetRecipes());
    for (int32 limit : {0, -1}) {
        recipes->outputLimit = limit;
        quarry->GetComponent<ConsumeProduceComponent>()->AddProduced();
        EXPECT_FLOAT_EQ(quarry->GetComponent<QuarryComponent>()->GetDepth(), -1.5f) << limit;
    }
    recipes->outputLimit = 100;
}

// Raising lifts only where all four cells around a vertex pass the mask; removal puts back the
// raised ground and the turned cells but keeps the lowered ground.
TEST_F(GroundShaping, LevellingRaisesAndLowersByTheMasksAndRemovalRestoresTheRaise) {
    Map& map = *world->map;
    for (int32 pass = 0; pass < 2; ++pass) {
        const bool throughSave = pass == 1;
        std::fill(ground->heights.begin(), ground->heights.end(), 0.0f);
        ground->heights[size_t(Cell(7, 6))] = 0.5f;   // under the third lower vertex, below its 1.0
        map.SetCellType(Cell(6, 6), EconomyLimits::TerraformFromCellType);
        ComponentEntity* yard = Place("Levelled", 5, 5, 2, 2);
        Build(yard);
        EXPECT_FLOAT_EQ(Height(5, 5), 2.0f);
        EXPECT_FLOAT_EQ(Height(6, 5), 2.0f);
        EXPECT_FLOAT_EQ(Height(8, 8), 0.0f) << "a blocked cell beside the vertex keeps it";
        EXPECT_FLOAT_EQ(Height(5, 6), -1.0f);
        EXPECT_FLOAT_EQ(Height(6, 6), -1.0f);
        EXPECT_FLOAT_EQ(Height(7, 6), 0.5f) << "lowering never lifts";
        EXPECT_EQ(map.GetCellType(Cell(6, 6)), EconomyLimits::TerraformToCellType);
        EXPECT_EQ(yard->GetComponent<TerraformComponent>()->GetRaisedPoints().size(), 2u);

        ComponentEntity* removed = yard;
        if (throughSave) {
            IO::MemoryStream out;
            yard->GetComponent<TerraformComponent>()->Persist(out);
            ComponentEntity* loaded = Make("Levelled");
            IO::MemoryStream in(out.GetBytes());
            loaded->GetComponent<TerraformComponent>()->Persist(in);
            ASSERT_FALSE(in.HasFailed()) << in.GetError().c_str();
            IO::MemoryStream again;
            loaded->GetComponent<TerraformComponent>()->Persist(again);
            EXPECT_EQ(again.GetBytes(), out.GetBytes());
            loaded->GetComponent<MapComponent>()->SetRect(5, 5, 2, 2, 0);
            loaded->DispatchOnAddToWorld();
            removed = loaded;
        }
        removed->Kill();
        EXPECT_FLOAT_EQ(Height(5, 5), 0.0f) << pass;
        EXPECT_FLOAT_EQ(Height(6, 5), 0.0f) << pass;
        EXPECT_FLOAT_EQ(Height(5, 6), -1.0f) << pass;
        EXPECT_EQ(map.GetCellType(Cell(6, 6)), EconomyLimits::TerraformFromCellType) << pass;
        if (throughSave) yard->Kill();
    }
}

TEST_F(GroundShaping, DamagedTerraformBlocksFailAndChangeNothing) {
    ComponentEntity* yard = Place("Levelled", 5, 5, 2, 2);
    Build(yard);
    IO::MemoryStream good;
    auto* shape = yard->GetComponent<TerraformComponent>();
    shape->Persist(good);
    const std::vector<uint8> bytes = good.GetBytes();
    // Cut short at every length: each read fails and leaves the points as they were.
    for (size_t cut = 1; cut < bytes.size(); cut += 3) {
        ComponentEntity* other = Make("Levelled");
        auto* target = other->GetComponent<TerraformComponent>();
        IO::MemoryStream in(std::vector<uint8>(bytes.begin(), bytes.begin() + long(cut)));
        target->Persist(in);
        EXPECT_TRUE(in.HasFailed()) << cut;
        EXPECT_TRUE(target->GetRaisedPoints().empty()) << cut;
        EXPECT_TRUE(target->GetMarkedCells().empty()) << cut;
    }
}

// The game's own quarry and mine under data/: the quarry's pit steps down ring by ring as it is
// worked out, and the mine levels its footprint on a slope, giving back only the fill when it goes.
class CatalogGroundShaping : public GroundShaping {
protected:
    void SetUp() override {
        GroundShaping::SetUp();
        F().SetSearchDirectories({System::String(TestData::Dir()), System::String((TestData::Dir() + "/../../data").c_str())});
    }
    // The footprint's centre at the world origin: vertex (i, j) of a shape lies over cell (8 + i, 8 + j).
    ComponentEntity* PlaceCentred(const char* path, int32 side) {
        auto* templ = TestResources::Load<ComponentDescription>(path);
        EXPECT_NE(templ, nullptr) << path << "\n" << Errors();
        if (!templ) return nullptr;
        auto* e = new ComponentEntity(templ);
        entities.push_back(e);
        e->GetComponent<ModelComponent>()->transform = Math::Transform::FromTranslation(Math::Vector3(0, 0, 0));
        e->GetComponent<MapComponent>()->SetRect(8 - side / 2, 8 - side / 2, side, side, 0);
        e->DispatchOnAddToWorld();
        return e;
    }
};

TEST_F(CatalogGroundShaping, TheQuarryDigsItsPitRingByRingToItsEndDepth) {
    ComponentEntity* quarry = PlaceCentred("Template/Building/Quarry.rsc", 8);
    ASSERT_NE(quarry, nullptr);
    auto* pit = quarry->GetComponent<QuarryComponent>();
    auto* producer = quarry->GetComponent<ConsumeProduceComponent>();
    ASSERT_TRUE(pit && producer);
    const int32 limit = producer->GetRecipes()->outputLimit;
    ASSERT_GT(limit, 0);
    Build(quarry);
    // Rows: share of the limit produced, then the height at the rim, the outer step, the middle
    // step and the floor.
    const struct {
        int32 half;   // produced = limit x half / 2
        float rim, outer, middle, floor;
    } rows[] = {{0, 0.0f, -1.5f, -1.5f, -1.5f}, {1, 0.0f, -2.5f, -4.25f, -4.25f}, {2, 0.0f, -2.5f, -5.0f, -7.0f}};
    int32 made = 0;
    for (const auto& r : rows) {
        while (made < limit * r.half / 2) producer->AddProduced(), ++made;
        if (made > 0) pit->OnWorkEvent(0, nullptr, 0, 0);
        EXPECT_FLOAT_EQ(Height(4, 8), r.rim) << made;
        EXPECT_FLOAT_EQ(Height(12, 12), r.rim) << made;
        EXPECT_FLOAT_EQ(Height(5, 8), r.outer) << made;
        EXPECT_FLOAT_EQ(Height(8, 6), r.middle) << made;
        EXPECT_FLOAT_EQ(Height(8, 8), r.floor) << made;
        EXPECT_FLOAT_EQ(Height(9, 7), r.floor) << made;
    }
    EXPECT_FALSE(producer->BelowLimit());
}

TEST_F(CatalogGroundShaping, TheMineLevelsItsSlopeAndGivesBackOnlyTheFill) {
    std::fill(ground->heights.begin(), ground->heights.end(), 0.0f);
    ground->heights[size_t(Cell(10, 10))] = 1.5f;   // uphill corner
    ground->heights[size_t(Cell(6, 6))] = -1.0f;    // downhill corner
    ComponentEntity* mine = PlaceCentred("Template/Building/Mine.rsc", 4);
    ASSERT_NE(mine, nullptr);
    EXPECT_NE(mine->GetComponent<MineComponent>(), nullptr);
    ASSERT_NE(mine->GetComponent<TerraformComponent>(), nullptr);
    Build(mine);
    EXPECT_FLOAT_EQ(Height(10, 10), 0.0f);
    EXPECT_FLOAT_EQ(Height(6, 6), 0.0f);
    mine->Kill();
    EXPECT_FLOAT_EQ(Height(6, 6), -1.0f);
    EXPECT_FLOAT_EQ(Height(10, 10), 0.0f);
}

}  // namespace
