// Nature in a running game: a new game covers its generated land with trees, shrubs and rocks,
// they live through the months, and a save continues exactly as an uninterrupted run.
#include <set>

#include "SessionFixture.h"
#include "game/economy/GrowthComponent.h"
#include "game/economy/NaturalResourceComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/terrain/ClimateGenerator.h"
#include "game/terrain/MapGenerator.h"
#include "game/terrain/TerrainGenerator.h"
#include "game/world/Map.h"
#include "object/ExternalFactory.h"

using namespace SessionTest;

namespace {

// Starts games on wooded land and follows their natural resources by serial and by cell. Wooded
// builds the start from generators in World.rsc, Living takes a snapshot of serials to compare
// across time, and CheckGround ties resources to map cells. One test looks for births and deaths
// over three months. The other compares the body of an unbroken two-month run with that of a run
// saved and reloaded after the first month.
class NatureWiring : public EngineFixture {
protected:
    const char* DataFolder() const override { return "sessionnature"; }

    template <class T>
    static T* Find(const char* path) {
        return Object::Cast<T>(Object::ExternalFactory::_singleton->FindOrLoad(System::String(path)));
    }
    static GameStart Wooded(int32 seed) {
        GameStart start = NewGame(seed, 1);
        start.terrainGenerator = Find<TerrainGenerator>("World.rsc:ground");
        start.climateGenerator = Find<ClimateGenerator>("World.rsc:wet");
        start.mapGenerator = Find<MapGenerator>("World.rsc:start");
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
        // returning void.
        EXPECT_NE(start.mapGenerator, nullptr);
        return start;
    }
    // The serials of the live natural resources of the template's name ("tree", "rock", ...).
    static std::set<uint64> Living(GameLoop& game, const char* name) {
        std::set<uint64> out;
        EntityManager* entities = game.GetEntityManager();
        for (int32 i = 0; i < entities->GetEntityCount(); ++i) {
            ComponentEntity* e = entities->GetEntity(i);
            if (e->IsDead() || !e->GetComponent<NaturalResourceComponent>()) continue;
            // Matches anywhere in the template's path, folder or file name, so a name passed here
            // must not occur in the path of another kind of resource.
            if (std::string(e->GetTemplate()->GetPath().c_str()).find(name) != std::string::npos) out.insert(e->GetOrderSerial());
        }
        return out;
    }
    // Every live resource stands in its cell's ground slot.
    static void CheckGround(GameLoop& game) {
        EntityManager* entities = game.GetEntityManager();
        for (int32 i = 0; i < entities->GetEntityCount(); ++i) {
            ComponentEntity* e = entities->GetEntity(i);
            auto* nr = e->GetComponent<NaturalResourceComponent>();
            if (e->IsDead() || !nr) continue;
            // Checked before the cell is used as an index. On failure the assertion leaves only
            // this function, and the calling test goes on.
            ASSERT_GE(nr->GetCell(), 0);
            // A slot returns one entity, so this also shows that no two live resources share a
            // cell.
            EXPECT_EQ(game.GetMap()->GetGroundEntity(nr->GetCell()), e);
            EXPECT_TRUE(game.IsNaturalResource(e));
        }
    }
};

}  // namespace

TEST_F(NatureWiring, ANewGameCoversItsLandAndTheForestLivesOn) {
    GameLoop& game = Start(Wooded(3));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    EXPECT_EQ(game.GetLoadingStage(), 5) << "the loading screen saw every stage of the ground's making";
    const std::set<uint64> trees = Living(game, "tree");
    EXPECT_GT(trees.size(), 20u);
    EXPECT_GT(Living(game, "rock").size(), 0u);
    CheckGround(game);
    RunGameTime(game, SessionLimits::MonthLength * 3);
    CheckGround(game);
    const std::set<uint64> later = Living(game, "tree");
    int32 born = 0, gone = 0;
    // Comparing the sets finds both changes even when the total stays the same: {1, 2, 3} turning
    // into {2, 3, 4} gives one born (4) and one gone (1).
    for (uint64 s : later) born += trees.count(s) ? 0 : 1;
    for (uint64 s : trees) gone += later.count(s) ? 0 : 1;
    EXPECT_GT(born, 0) << "trees seeded";
    EXPECT_GT(gone, 0) << "trees died of age";
    EXPECT_GT(Living(game, "shrub").size(), 0u);
}

TEST_F(NatureWiring, ContinuingFromASaveMatchesAnUninterruptedRun) {
    GameLoop& straight = Start(Wooded(5));
    ASSERT_TRUE(straight.HasLoaded()) << straight.GetLoadError().c_str();
    RunGameTime(straight, SessionLimits::MonthLength * 2);
    // Copied out here, so the comparison at the end needs nothing from this game once the next one
    // starts.
    const std::vector<uint8> expected = straight.WriteBody();

    GameLoop& first = Start(Wooded(5));
    RunGameTime(first, SessionLimits::MonthLength);
    const Save::SavedState state = Save(first);
    // Taken with no game time run since the save, which makes it the reference for the reloaded
    // game's first body.
    const std::vector<uint8> saved = first.WriteBody();
    EndGame(first);
    GameLoop& continued = Start(Saved(state));
    ASSERT_TRUE(continued.HasLoaded()) << continued.GetLoadError().c_str();
    // Compared before any more game time runs, which separates a difference made by loading from
    // one that builds up while running on.
    EXPECT_EQ(continued.WriteBody(), saved) << "save, load, save";
    CheckGround(continued);
    // One month before the save and one after it make up the two months of the unbroken run.
    RunGameTime(continued, SessionLimits::MonthLength);
    EXPECT_EQ(GameLoop::HashBody(continued.WriteBody()), GameLoop::HashBody(expected));
}
