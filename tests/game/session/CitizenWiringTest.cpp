// The citizens' and the sites' services inside the running game, and a new game's town from its
// start condition: placed with the game's generator, housed by its own citizens, and carried
// through a save exactly.
#include <string>

#include "SessionFixture.h"
#include "game/citizen/CitizenComponent.h"
#include "game/citizen/CitizenNeighbours.h"
#include "game/citizen/SiteServices.h"
#include "game/entity/EntityManager.h"
#include "game/session/EventLog.h"
#include "game/terrain/MapGenerator.h"
#include "game/town/TownRegistry.h"
#include "game/work/WorkManager.h"
#include "game/world/Map.h"
#include "object/ExternalFactory.h"

using namespace SessionTest;

namespace {

class CitizenWiring : public EngineFixture {
protected:
    // The start conditions name the town tests' citizen: the whole test data folder is the root.
    const char* DataFolder() const override { return "."; }

    static GameStart Settled(int32 seed, const char* condition = "citizenworld/World.rsc:start") {
        GameStart start = NewGame(seed);
        start.mapGenerator = Object::ExternalFactory::_singleton->FindOrLoad(System::String(condition));
        EXPECT_NE(Object::Cast<MapGenerator>(start.mapGenerator), nullptr) << condition;
        return start;
    }
};

CitizenNeighbours& Defaults() {
    CitizenNeighbours* installed = &CitizenNeighbours::Get();
    CitizenNeighbours::SetCurrent(nullptr);
    CitizenNeighbours& defaults = CitizenNeighbours::Get();
    CitizenNeighbours::SetCurrent(installed);
    return defaults;
}

void ExpectWiredTo(GameLoop& game) {
    const SiteServices& sites = SiteServices::GetCurrent();
    EXPECT_EQ(sites.map, game.GetMap());
    EXPECT_EQ(sites.registry, game.GetTownRegistry());
    EXPECT_EQ(sites.entities, game.GetEntityManager());
    EXPECT_EQ(sites.work, game.GetWorkManager());
    EXPECT_EQ(sites.random, &game.GetGameRandom());
    ASSERT_NE(sites.session, nullptr);
    EXPECT_EQ(sites.session->GetMonth(), game.GetMonth());
    EXPECT_EQ(sites.session->GetTemperature(), game.GetTemperature());
    CitizenNeighbours& n = CitizenNeighbours::Get();
    EXPECT_NE(&n, &Defaults());
    EXPECT_EQ(n.GetGameFlags(), game.GetFlags());
    EXPECT_EQ(n.GetTemperature(), game.GetTemperature());
}

int32 CountHoused(TownRegistry& town) {
    int32 housed = 0;
    for (int32 i = 0; i < town.CountCitizens(); ++i)
        if (const CitizenComponent* c = town.GetCitizen(i); c && c->home) ++housed;
    return housed;
}

}  // namespace

TEST_F(CitizenWiring, TheServicesFollowTheRunningGameAndGoWithIt) {
    GameLoop& game = Start(NewGame(5));
    game.SetFlags(game.GetFlags() | 0x40u);
    ExpectWiredTo(game);

    // Notices land in the game's own log; names come from the game's generator.
    CitizenNeighbours& n = CitizenNeighbours::Get();
    const int64 posted = game.GetEventLog()->GetPostedCount();
    n.PostEvent(EventBirth, 0, "Wenna", "", "");
    SiteServices::GetCurrent().session->PostEvent(EventMerchant, 0, nullptr);
    EXPECT_EQ(game.GetEventLog()->GetPostedCount(), posted + 2);
    EXPECT_FALSE(n.GeneratePersonName(true).IsEmpty());

    // A load replaces the managers under the same services.
    const Save::SavedState state = Save(game);
    System::String error;
    ASSERT_TRUE(game.Restore(state, error)) << error.c_str();
    ExpectWiredTo(game);

    // A second game takes the services over; when it ends, nothing points into its world.
    GameLoop& other = Start(NewGame(6));
    ExpectWiredTo(other);
    EndGame(other);
    EXPECT_EQ(SiteServices::GetCurrent().map, nullptr);
    EXPECT_EQ(SiteServices::GetCurrent().session, nullptr);
    EXPECT_EQ(&CitizenNeighbours::Get(), &Defaults());
}

TEST_F(CitizenWiring, ANewGameWithNoPlaceToStartFailsWithTheReason) {
    GameLoop& game = Start(Settled(3, "citizenworld/World.rsc:nowhere"));
    EXPECT_FALSE(game.HasLoaded());
    EXPECT_NE(std::string(game.GetLoadError().c_str()).find("no start location"), std::string::npos)
        << game.GetLoadError().c_str();
    EXPECT_EQ(game.GetEntityManager()->GetEntityCount(), 0);
}

TEST_F(CitizenWiring, TheStartingFamilyMovesInAndTheTownContinuesAfterASave) {
    GameLoop& game = Start(Settled(21));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    TownRegistry& town = *game.GetTownRegistry();
    const int32 citizens = town.CountCitizens();
    ASSERT_GE(citizens, 2) << "the couple and perhaps a child";

    RunGameTime(game, SessionLimits::MonthLength);
    EXPECT_EQ(town.CountResidences(), 1) << "the starting house stands";
    EXPECT_EQ(town.CountCitizens(), citizens);
    EXPECT_EQ(CountHoused(town), citizens) << "the family lives in the house after a month";

    // Saving and loading changes nothing, and a month after the load is the month after the save.
    const Save::SavedState state = Save(game);
    const std::vector<uint8> body = game.WriteBody();
    RunGameTime(game, SessionLimits::MonthLength);
    const std::vector<uint8> expected = game.WriteBody();

    GameLoop& loaded = Start(Saved(state));
    ASSERT_TRUE(loaded.HasLoaded()) << loaded.GetLoadError().c_str();
    EXPECT_EQ(loaded.WriteBody(), body);
    EXPECT_EQ(CountHoused(*loaded.GetTownRegistry()), citizens);
    RunGameTime(loaded, SessionLimits::MonthLength);
    EXPECT_EQ(GameLoop::HashBody(loaded.WriteBody()), GameLoop::HashBody(expected));
}
