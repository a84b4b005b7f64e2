// The game's own start condition on flat ground: the town holds together month after month, the
// checker names each kind of broken link, and a saved town goes on exactly as the unbroken one.
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "SessionFixture.h"
#include "game/citizen/CharacterComponent.h"
#include "game/citizen/CitizenComponent.h"
#include "game/citizen/CitizenDescription.h"
#include "game/citizen/CitizenLimits.h"
#include "game/citizen/ImmigrationComponent.h"
#include "game/citizen/NomadComponent.h"
#include "game/citizen/SiteLimits.h"
#include "game/citizen/ResidenceComponent.h"
#include "game/data/Calendar.h"
#include "game/economy/AnimalComponent.h"
#include "game/economy/AnimalDescription.h"
#include "game/economy/EconomyLimits.h"
#include "game/economy/GoodsCategory.h"
#include "game/economy/NaturalResourceComponent.h"
#include "game/economy/RawMaterialComponent.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/entity/EntityManager.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/entity/StateMachineComponent.h"
#include "game/session/EventLog.h"
#include "game/economy/StorageComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/session/TownInvariants.h"
#include "game/session/YearTally.h"
#include "game/terrain/MapGenerator.h"
#include "game/terrain/TerrainGenerator.h"
#include "game/town/AccessCell.h"
#include "game/town/MapComponent.h"
#include "game/town/TownRegistry.h"
#include "game/world/Map.h"
#include "game/world/MapLimits.h"
#include "object/ExternalFactory.h"
#include "save/SaveLoad.h"

using namespace SessionTest;

namespace {

class LivingTown : public EngineFixture {
protected:
    static System::Time Week() { return System::Time::FromSeconds(SessionLimits::MonthLength.AsSeconds() / 4.0); }
    const char* DataFolder() const override { return "../../data"; }

    static GameStart Settlers(int32 seed, int32 sizeIndex = 0) {
        GameStart start = NewGame(seed, sizeIndex);
        start.mapGenerator = Object::ExternalFactory::_singleton->FindOrLoad(System::String("Game/StartCondition/Settlers.rsc"));
        EXPECT_NE(Object::Cast<MapGenerator>(start.mapGenerator), nullptr);
        return start;
    }

    void OldTownLivesInGameYears(const char* file);

    static std::string Join(const std::vector<std::string>& problems) {
        std::string all;
        for (const std::string& p : problems) all += p + "; ";
        return all;
    }

    static ImmigrationComponent* FindImmigration(GameLoop& game) {
        EntityManager& entities = *game.GetEntityManager();
        for (int32 i = 0; i < entities.GetEntityCount(); ++i)
            if (auto* immigration = entities.GetEntity(i)->GetComponent<ImmigrationComponent>()) return immigration;
        return nullptr;
    }

    static System::Time Day() { return System::Time::FromSeconds(SessionLimits::MonthLength.AsSeconds() / 30.0); }

    static int32 CountArrivalNotices(const EventLog& log) {
        int32 n = 0;
        for (int32 i = 0; i < log.GetCount(); ++i) n += log.GetRecord(i).type == EventNomads;
        return n;
    }

    // Runs the game until the walking group waits for the player: told of once, and only when
    // every nomad of it stands at the camp. The group is then let in.
    static void WalkInAndAdmit(GameLoop& game, ImmigrationComponent& immigration) {
        const Map& map = *game.GetMap();
        const int32 camp = GetEntityAccessCell(*immigration.GetOwner());
        const int32 told = CountArrivalNotices(*game.GetEventLog());
        // Half a year at most; a group walks in within weeks.
        for (int32 days = 0; days < 180 && !immigration.IsAwaitingDecision(); ++days) {
            ASSERT_EQ(CountArrivalNotices(*game.GetEventLog()), told) << "told of before all stood at the camp";
            RunGameTime(game, Day());
        }
        ASSERT_TRUE(immigration.IsAwaitingDecision()) << "the group never arrived";
        EXPECT_EQ(CountArrivalNotices(*game.GetEventLog()), told + 1);
        for (ComponentEntity* e : immigration.nomads) {
            const int32 cell = map.CellIndexAt(e->GetComponent<CharacterComponent>()->GetPosition());
            EXPECT_LE(Town::StraightDistance(cell, camp, map.GetSize()), SiteLimits::StrollBlock)
                << "a nomad counted as arrived at (" << cell % map.GetSize() << ", " << cell / map.GetSize() << ")";
        }
        immigration.AcceptImmigrants();
        RunGameTime(game, Day());
        ASSERT_FALSE(immigration.IsAwaitingDecision());
    }

    // Every citizen from the index first on has a route to some store.
    static void NewcomersReachAStore(GameLoop& game, int32 first) {
        TownRegistry& town = *game.GetTownRegistry();
        Map& map = *game.GetMap();
        const int32 size = map.GetSize();
        ASSERT_GT(town.CountCitizens(), first);
        std::vector<int32> route(MapLimits::RouteBufferCells);
        for (int32 i = first; i < town.CountCitizens(); ++i) {
            const CitizenComponent* c = town.GetCitizen(i);
            bool reaches = false;
            for (int32 k = 0; k < town.CountStorageLocations() && !reaches; ++k)
                reaches = map.FindPathHere(SiteLimits::WalkMask, c->GetCell(), GetEntityAccessCell(*town.GetStorageLocation(k)),
                                           route.data(), int32(route.size())) > 0;
            EXPECT_TRUE(reaches) << c->name.c_str() << " at (" << c->GetCell() % size << ", " << c->GetCell() / size
                                 << ") cannot walk to any store";
        }
    }

    static CitizenComponent* FirstWithPartner(TownRegistry& town) {
        for (int32 i = 0; i < town.CountCitizens(); ++i)
            if (CitizenComponent* c = town.GetCitizen(i); c && c->partner) return c;
        return nullptr;
    }
};

}  // namespace

TEST_F(LivingTown, TheSettlersEatAndTheTownHoldsTogetherMonthByMonth) {
    GameLoop& game = Start(Settlers(7));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    TownRegistry& town = *game.GetTownRegistry();
    EXPECT_GE(town.CountCitizens(), 14) << "seven couples and their children";
    EXPECT_EQ(town.CountResidences(), 10) << "seven families and room for their grown children";
    EXPECT_EQ(town.CountConstructionSites(), 0) << "starting buildings stand finished";

    TownInvariants check;
    YearTally tally;
    tally.Begin(game);
    const auto start = TownInvariants::CountGoods(game);
    for (int32 week = 0; week < 4; ++week) {
        const std::vector<std::string> problems = check.Check(game);
        ASSERT_TRUE(problems.empty()) << "week " << week << ": " << Join(problems);
        RunGameTime(game, Week());
    }
    EXPECT_TRUE(check.Check(game).empty());
    int32 housed = 0;
    for (int32 i = 0; i < town.CountCitizens(); ++i) housed += town.GetCitizen(i)->home ? 1 : 0;
    EXPECT_EQ(housed, town.CountCitizens());
    // Meals, fires and the staffed work places change the goods of some kind (their sum may
    // come out even).
    EXPECT_NE(TownInvariants::CountGoods(game), start) << "a month of meals, fires and work changes the stock";
    const YearRecord record = tally.Close(game, 1);
    EXPECT_EQ(record.population, town.CountCitizens());
    EXPECT_GT(record.food, 0);
}

TEST_F(LivingTown, TheCheckerNamesEachBrokenLink) {
    GameLoop& game = Start(Settlers(8));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    TownRegistry& town = *game.GetTownRegistry();
    RunGameTime(game, Week());   // the families move in
    TownInvariants check;
    ASSERT_TRUE(check.Check(game).empty());

    CitizenComponent* a = FirstWithPartner(town);
    ASSERT_NE(a, nullptr);
    CitizenComponent* b = a->partner;
    ComponentEntity* home = a->home;
    ASSERT_NE(home, nullptr);
    auto& household = home->GetComponent<ResidenceComponent>()->households[size_t(a->homeSlot)];
    StorageComponent* larder = home->GetComponent<StorageComponent>();
    ASSERT_NE(larder, nullptr);
    ASSERT_FALSE(larder->GetEntries().empty());
    const ComponentDescription* food = larder->GetEntries().front().itemType;
    Map& map = *game.GetMap();
    int32 column = 0, row = 0, w = 0, h = 0;
    home->GetComponent<MapComponent>()->GetRect(column, row, w, h);
    const int32 farCell = map.CellIndex(0, 0);

    struct Case {
        const char* name;
        std::function<void()> breakIt, mendIt;
        const char* expected;
    };
    const Case cases[] = {
        {"a partner that does not point back", [&] { b->partner = nullptr; }, [&] { b->partner = a; },
         "partner does not point back"},
        {"a citizen missing from its household",
         [&] { household.erase(std::find(household.begin(), household.end(), a)); },
         [&] { household.push_back(a); }, "not listed once in its household"},
        {"goods from nowhere", [&] { larder->Add(food, 3); }, [&] { larder->Remove(food, 3); }, "accounted for"},
        {"a cell naming a building that stands elsewhere", [&] { map.SetGroundEntity(farCell, home); },
         [&] { map.SetGroundEntity(farCell, nullptr); }, "claimed by Template/Building/Cottage.rsc standing elsewhere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.breakIt();
        const std::string problems = Join(check.Check(game));
        c.mendIt();
        EXPECT_NE(problems.find(c.expected), std::string::npos) << problems;
        EXPECT_TRUE(check.Check(game).empty()) << Join(check.Check(game));
    }
}

TEST_F(LivingTown, APileLostOnTheGroundLeavesTheBooks) {
    // A pile nobody takes in can still go: it rots after a year, or a plant seeded on its cell
    // takes the cell. Its goods must leave the books with it, or the town counts firewood it has
    // not got.
    GameLoop& game = Start(Settlers(6));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    RunGameTime(game, Week());
    Map& map = *game.GetMap();
    EntityManager& entities = *game.GetEntityManager();
    auto* firewood = Object::Cast<ComponentDescription>(
        Object::ExternalFactory::_singleton->FindOrLoad(System::String("Template/Goods/Firewood.rsc")));
    auto* mushrooms = Object::Cast<ComponentDescription>(
        Object::ExternalFactory::_singleton->FindOrLoad(System::String("Template/Nature/MushroomPatch.rsc")));
    ASSERT_NE(firewood, nullptr);
    ASSERT_NE(mushrooms, nullptr);
    const int32 firewoodRow = GetResourceCategory(firewood);
    ASSERT_GE(firewoodRow, 0);

    struct Case {
        const char* name;
        std::function<void(ComponentEntity& pile, int32 cell)> lose;
    };
    const Case cases[] = {
        {"it rots", [](ComponentEntity& pile, int32) {
             pile.GetComponent<RawMaterialComponent>()->SlowUpdate(EconomyLimits::PileLifetime + System::Time::FromSeconds(1.0));
         }},
        {"a plant takes its cell", [&](ComponentEntity&, int32 cell) {
             auto* plant = new ComponentEntity(mushrooms);
             ASSERT_TRUE(plant->GetComponent<NaturalResourceComponent>()->PlaceAtCell(cell));
             entities.Add(plant, mushrooms->GetUpdateGroup());
             EXPECT_EQ(map.GetGroundEntity(cell), plant);
         }},
    };
    int32 corner = map.GetSize() / 2 + 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32 cell = map.FindNearestFreeCell(map.CellIndex(corner, corner), false, 0);
        corner += 3;
        ASSERT_GE(cell, 0);
        auto* pile = new ComponentEntity(firewood);
        ASSERT_TRUE(pile->GetComponent<RawMaterialComponent>()->PlaceAt(cell, 0.0f));
        pile->GetComponent<RawMaterialComponent>()->SetQuantity(3);
        entities.Add(pile, firewood->GetUpdateGroup());
        ASSERT_EQ(map.GetGroundEntity(cell), pile);

        TownInvariants check;
        ASSERT_TRUE(check.Check(game).empty()) << Join(check.Check(game));
        const int64 usedBefore = game.GetTownRegistry()->GetUsed(firewoodRow);
        c.lose(*pile, cell);
        EXPECT_TRUE(pile->IsDead()) << "the pile is gone";
        EXPECT_EQ(game.GetTownRegistry()->GetUsed(firewoodRow) - usedBefore, 3);
        RunGameTime(game, System::Time::FromSeconds(1.0));
        EXPECT_TRUE(check.Check(game).empty()) << Join(check.Check(game));
    }
}

TEST_F(LivingTown, WhatADeadCitizenCarriedLeavesTheBooks) {
    // A woodcutter struck down with logs in his arms takes them with him: the books must lose them
    // too, or the town counts logs nobody holds.
    GameLoop& game = Start(Settlers(5));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    RunGameTime(game, Week());
    TownRegistry& town = *game.GetTownRegistry();
    auto* logs = Object::Cast<ComponentDescription>(
        Object::ExternalFactory::_singleton->FindOrLoad(System::String("Template/Goods/Logs.rsc")));
    ASSERT_NE(logs, nullptr);
    const int32 woodRow = GetResourceCategory(logs);
    ASSERT_GE(woodRow, 0);
    CitizenComponent* carrier = FirstWithPartner(town);
    ASSERT_NE(carrier, nullptr);
    const int32 before = carrier->GetCarriedAvailable(logs);
    carrier->AddCarried(logs, 6);
    ASSERT_EQ(carrier->GetCarriedAvailable(logs), before + 6);

    TownInvariants check;
    ASSERT_TRUE(check.Check(game).empty()) << Join(check.Check(game));
    const int64 usedBefore = town.GetUsed(woodRow);
    ASSERT_TRUE(carrier->Die(CitizenLimits::DeathAccident));
    EXPECT_GE(town.GetUsed(woodRow) - usedBefore, 6);
    RunGameTime(game, System::Time::FromSeconds(1.0));
    EXPECT_TRUE(check.Check(game).empty()) << Join(check.Check(game));
}

TEST_F(LivingTown, ALoadedTownSavesTheSameBytesAndHoldsTogether) {
    GameLoop& game = Start(Settlers(9));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    RunGameTime(game, Week());
    const Save::SavedState state = Save(game);
    const std::vector<uint8> saved = game.WriteBody();

    GameLoop& loaded = Start(Saved(state));
    ASSERT_TRUE(loaded.HasLoaded()) << loaded.GetLoadError().c_str();
    EXPECT_EQ(loaded.WriteBody(), saved) << "load and save give the saved bytes";
    TownInvariants check;
    EXPECT_TRUE(check.Check(loaded).empty());
    RunGameTime(loaded, Week());
    EXPECT_TRUE(check.Check(loaded).empty()) << Join(check.Check(loaded));
}

// The body holds everything the town goes on from: a game saved and loaded steps exactly as the
// unbroken one (music, sounds, the work clock, the order of characters and of their components).
// Longer gaps run in the whole-program test (year 3 to year 6).
TEST_F(LivingTown, ASavedTownGoesOnAsTheUnbrokenOne) {
    GameLoop& game = Start(Settlers(9));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    RunGameTime(game, Week());
    const Save::SavedState state = Save(game);
    RunGameTime(game, Week());
    const uint64 unbroken = GameLoop::HashBody(game.WriteBody());

    GameLoop& loaded = Start(Saved(state));
    ASSERT_TRUE(loaded.HasLoaded()) << loaded.GetLoadError().c_str();
    RunGameTime(loaded, Week());
    EXPECT_EQ(GameLoop::HashBody(loaded.WriteBody()), unbroken);
}

// A winter with no coats and the homes' firewood all in the town's store: every household must
// fetch its fuel and burn it, and everyone warms up at home. Bare, a citizen who never got warm
// would freeze within the winter.
TEST_F(LivingTown, WithFirewoodInTheStoreNobodyFreezesThroughAWinter) {
    GameLoop& game = Start(Settlers(11));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    TownRegistry& town = *game.GetTownRegistry();
    StorageComponent* store = nullptr;
    for (int32 i = 0; i < town.CountStorageLocations() && !store; ++i)
        if (auto* s = town.GetStorageLocation(i)->GetComponent<StorageComponent>(); s && (s->GetAcceptedFlags() & 0x80u))
            store = s;
    ASSERT_NE(store, nullptr) << "the start's stores take firewood";
    int32 moved = 0;
    for (int32 i = 0; i < town.CountResidences(); ++i) {
        auto* larder = town.GetResidence(i)->GetComponent<StorageComponent>();
        ASSERT_NE(larder, nullptr);
        for (bool again = true; again;) {
            again = false;
            for (const StorageEntry& e : larder->GetEntries())
                if (GetGoodsFlags(e.itemType) & 0x40) {
                    const ComponentDescription* kind = e.itemType;
                    const int32 n = e.count;
                    larder->Remove(kind, n);
                    store->Add(kind, n);
                    moved += n;
                    again = true;
                    break;
                }
        }
    }
    EXPECT_GT(moved, 0) << "the cottages start with firewood";
    // No coats to be had either: bare, the cold comes twice as fast.
    for (int32 i = 0; i < town.CountStorageLocations(); ++i) {
        auto* stock = town.GetStorageLocation(i)->GetComponent<StorageComponent>();
        for (bool again = stock != nullptr; again;) {
            again = false;
            for (const StorageEntry& e : stock->GetEntries())
                if (GetGoodsFlags(e.itemType) & 0x4000) {
                    stock->Remove(e.itemType, e.count);
                    again = true;
                    break;
                }
        }
    }
    for (int32 i = 0; i < town.CountCitizens(); ++i) {
        town.GetCitizen(i)->clothingKind = 0;
        town.GetCitizen(i)->clothingTimer = System::Time();
    }
    // Late autumn: the cold comes at once.
    game.GetCalendar()->SetTime(SessionLimits::MonthLength * int64(8));
    RunGameTime(game, Week());
    ASSERT_LT(game.GetTemperature(), 45.0f) << "the season the test needs";

    const int32 people = town.CountCitizens();
    const int64 seen = game.GetEventLog()->GetPostedCount();
    float coldest = 0.0f;
    for (int32 week = 0; week < 16; ++week) {
        RunGameTime(game, Week());
        for (int32 i = 0; i < town.CountCitizens(); ++i) {
            const CitizenComponent* c = town.GetCitizen(i);
            coldest = std::max(coldest, c->cold);
            EXPECT_FALSE(c->IsFreezing()) << c->name.c_str() << " in week " << week << ", cold " << c->cold;
        }
    }
    int32 frozen = 0;
    const EventLog& log = *game.GetEventLog();
    const int64 fresh = std::min<int64>(log.GetPostedCount() - seen, log.GetCount());
    for (int32 i = log.GetCount() - int32(fresh); i < log.GetCount(); ++i)
        if (log.GetRecord(i).type == CitizenLimits::DeathFreezing && log.GetRecord(i).kind == CitizenLimits::KindLoss) ++frozen;
    EXPECT_EQ(frozen, 0);
    EXPECT_GE(town.CountCitizens(), people - 2) << "a winter takes no more than chance deaths";
    EXPECT_GT(coldest, 0.0f) << "the winter was cold";
    int32 fuelled = 0, occupied = 0;
    for (int32 i = 0; i < town.CountResidences(); ++i) {
        const auto* home = town.GetResidence(i)->GetComponent<ResidenceComponent>();
        if (home->GetResidentCount() == 0) continue;
        ++occupied;
        fuelled += home->GetAvailableFuel() > 0 || home->IsWarm() ? 1 : 0;
    }
    EXPECT_EQ(fuelled, occupied) << "every household fetched fuel from the store";
}

// The settlers' ages are the game's years, five of a person's each: the founders are young
// couples, their children come of age within a few game years, and the year's line counts them.
TEST_F(LivingTown, TheSettlersAgesAreGameYearsAndTheYearCountsWhoCameOfAge) {
    GameLoop& game = Start(Settlers(7));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    TownRegistry& town = *game.GetTownRegistry();
    CitizenComponent* child = nullptr;
    for (int32 i = 0; i < town.CountCitizens(); ++i) {
        CitizenComponent* c = town.GetCitizen(i);
        const CitizenDescription* d = c->GetCitizenDescription();
        ASSERT_NE(d, nullptr);
        // What the citizen panel shows: a person's age.
        const int32 shown = static_cast<int32>(c->age * 5.0f);
        if (c->IsChild()) {
            EXPECT_LT(d->adultAge, 4.0f) << "a child grows up within a few game years";
            EXPECT_LT(shown, 16) << c->name.c_str();
            if (!child || c->age > child->age) child = c;
        } else {
            EXPECT_GE(shown, 15) << c->name.c_str();
            EXPECT_LE(shown, 25) << c->name.c_str() << ": the founders are young couples";
            EXPECT_GT(c->lifespan - c->age, 5.0f) << "a founder outlives the first years";
        }
    }
    ASSERT_NE(child, nullptr) << "the settlers bring children";

    YearTally tally;
    tally.Begin(game);
    const float adult = child->GetCitizenDescription()->adultAge;
    child->age = adult - 0.01f;   // some forty game seconds short of coming of age
    RunGameTime(game, Week());
    EXPECT_FALSE(child->IsChild());
    const YearRecord record = tally.Close(game, 1);
    EXPECT_EQ(record.grown, 1);
    EXPECT_NE(record.ToLine().find(", grown 1"), std::string::npos) << record.ToLine();
}

// Newcomer families bring children younger than the grown-up age, which comes before the age of
// marrying: a child past it would stay a child for life, never coming of age nor going to school.
// The year's line counts them as newcomers, however young.
TEST_F(LivingTown, NewcomerChildrenAreChildrenAndTheYearCountsThemAsNewcomers) {
    GameLoop& game = Start(Settlers(7));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    TownRegistry& town = *game.GetTownRegistry();
    ImmigrationComponent* immigration = FindImmigration(game);
    ASSERT_NE(immigration, nullptr);
    YearTally tally;
    tally.Begin(game);
    const int32 before = town.CountCitizens();
    // Enough families that a sixth of their children would have come older than grown.
    for (int32 group = 0; group < 5; ++group) {
        immigration->SpawnNomads();
        ASSERT_FALSE(immigration->nomads.empty());
        immigration->AdmitNomads();
    }
    RunGameTime(game, Week());
    int32 children = 0;
    for (int32 i = before; i < town.CountCitizens(); ++i) {
        const CitizenComponent* c = town.GetCitizen(i);
        if (!c->parent) continue;
        ++children;
        EXPECT_TRUE(c->IsChild()) << c->name.c_str() << " came aged " << c->age * 5.0f;
        EXPECT_FALSE(c->born);
    }
    EXPECT_GE(children, 24) << "enough children to meet one who came older than grown";
    const YearRecord record = tally.Close(game, 1);
    EXPECT_EQ(record.newcomers, town.CountCitizens() - before) << record.ToLine();
    EXPECT_EQ(record.births, 0) << record.ToLine();
}

// Groups drawn from the edges of a large map, far from the camp, where a player has put a well on
// the camp's own meeting point, and whose edges hold ground the town cannot be walked to from
// (across the river, rough pockets ringed by slopes): each group is told of only once every nomad
// stands at the camp, and everyone taken in can walk to a store a month on. (Release only: months
// of a large map.)
TEST_F(LivingTown, DISABLED_NewcomersFromTheFarEdgesArriveAtTheCampAndReachTheStores) {
    GameStart start = Settlers(2, 2);
    start.terrainGenerator = Object::ExternalFactory::_singleton->FindOrLoad(System::String("Game/Terrain/Meadows.rsc"));
    ASSERT_NE(Object::Cast<TerrainGenerator>(start.terrainGenerator), nullptr);
    GameLoop& game = Start(std::move(start));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    Map& map = *game.GetMap();
    ImmigrationComponent* immigration = FindImmigration(game);
    ASSERT_NE(immigration, nullptr);
    StateMachine& cycle = immigration->GetOwner()->GetComponent<StateMachineComponent>()->GetMachine();
    const int32 camp = GetEntityAccessCell(*immigration->GetOwner());
    const int32 size = map.GetSize();
    ASSERT_EQ(map.GetCellType(camp), CellType::Open);
    ASSERT_EQ(map.GetStructure(camp), nullptr);
    auto* wellTemplate = Object::Cast<ComponentDescription>(
        Object::ExternalFactory::_singleton->FindOrLoad(System::String("Template/Building/Well.rsc")));
    ASSERT_NE(wellTemplate, nullptr);
    auto* well = new ComponentEntity(wellTemplate);
    well->GetComponent<MapComponent>()->SetRect(camp % size, camp / size, 1, 1, 0);
    well->GetComponent<ModelComponent>()->SetPositionYaw(map.GetCellCentrePoint(camp, false), 0.0f);
    game.GetEntityManager()->Add(well, wellTemplate->GetUpdateGroup());
    ASSERT_FALSE(IsWalkableType(map.GetCellType(camp)));

    const int32 before = game.GetTownRegistry()->CountCitizens();
    int32 farthest = 0;
    for (int32 group = 0; group < 4; ++group) {
        SCOPED_TRACE(group);
        cycle.Flush();
        if (cycle.GetState() != SiteLimits::StateAwaitingGroup) {
            ASSERT_EQ(cycle.RequestState(SiteLimits::StateAwaitingGroup), SiteLimits::StateAwaitingGroup) << cycle.GetState();
            cycle.Flush();
        }
        ASSERT_EQ(cycle.RequestState(SiteLimits::StateGroupWalking), SiteLimits::StateGroupWalking);
        cycle.Flush();
        // A side with no ground near it that joins the camp is tried again at the cycle's next look.
        for (int32 days = 0; days < 30 && immigration->nomads.empty(); ++days) RunGameTime(game, Day());
        ASSERT_FALSE(immigration->nomads.empty());
        for (ComponentEntity* e : immigration->nomads)
            farthest = std::max(farthest, Town::StraightDistance(map.CellIndexAt(e->GetComponent<NomadComponent>()->start), camp, size));
        WalkInAndAdmit(game, *immigration);
        if (HasFatalFailure()) return;
    }
    EXPECT_GE(farthest, size / 2) << "no group came from far off";
    RunGameTime(game, SessionLimits::MonthLength);
    NewcomersReachAStore(game, before);
}

// A group saved walking in by an earlier build (oldsaves/NomadsWalkingIn.sav: the Settlers start of
// seed 8 on a small meadow cut to 64 cells, a well on the camp's meeting point, saved five game
// seconds after the group appeared, its nomads of the record before failed walks were counted)
// walks on to the camp, is told of there, and settles where its people reach the stores.
TEST_F(LivingTown, AGroupSavedWalkingInByAnEarlierBuildArrivesAndSettles) {
    Save::SaveInfo info;
    std::vector<uint8> body;
    System::String error;
    ASSERT_TRUE(Save::SaveLoad::ReadSaveToLoad(System::String(TestData::Path("oldsaves/NomadsWalkingIn.sav").c_str()), info, body, error))
        << error.c_str();
    GameLoop& game = Start(Saved(Save::SavedState(std::move(body))));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    ImmigrationComponent* immigration = FindImmigration(game);
    ASSERT_NE(immigration, nullptr);
    ASSERT_EQ(immigration->nomads.size(), 7u);
    ASSERT_EQ(immigration->arrivedCount, 0);
    const int32 before = game.GetTownRegistry()->CountCitizens();
    WalkInAndAdmit(game, *immigration);
    if (HasFatalFailure()) return;
    EXPECT_EQ(game.GetTownRegistry()->GetImmigrants(), 7);
    RunGameTime(game, SessionLimits::MonthLength);
    NewcomersReachAStore(game, before);
    TownInvariants check;
    const std::vector<std::string> problems = check.Check(game);
    EXPECT_TRUE(problems.empty()) << Join(problems);
}

// A child born in the town is a birth however old it is by the year's end (one born in its first
// days reads a whole year old), and a newcomer is one who came.
TEST_F(LivingTown, TheYearCountsAChildBornInTheTownAsABirth) {
    GameLoop& game = Start(Settlers(7));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    TownRegistry& town = *game.GetTownRegistry();
    RunGameTime(game, Week());   // the families move in
    YearTally tally;
    tally.Begin(game);
    CitizenComponent* mother = nullptr;
    for (int32 i = 0; i < town.CountCitizens() && !mother; ++i)
        if (CitizenComponent* c = town.GetCitizen(i); c->sex == 0 && c->partner && c->home && c->pregnancyTimer >= 0.0f)
            mother = c;
    ASSERT_NE(mother, nullptr);
    mother->pregnancyTimer = 1.0f;
    const int32 before = town.CountCitizens();
    RunGameTime(game, Week());
    int32 newborn = -1;
    for (int32 i = before; i < town.CountCitizens(); ++i)
        if (town.GetCitizen(i)->parent == mother) newborn = i;
    ASSERT_GE(newborn, 0) << "the mother gave birth";
    EXPECT_TRUE(town.GetCitizen(newborn)->born);
    town.GetCitizen(newborn)->age = 1.0f;   // born as the year began, closed a year on
    const YearRecord record = tally.Close(game, 1);
    EXPECT_EQ(record.births, town.CountCitizens() - before) << record.ToLine();
    EXPECT_EQ(record.newcomers, 0) << record.ToLine();

    // A loaded town still knows its own children from those who came.
    const Save::SavedState state = Save(game);
    GameLoop& loaded = Start(Saved(state));
    ASSERT_TRUE(loaded.HasLoaded()) << loaded.GetLoadError().c_str();
    TownRegistry& again = *loaded.GetTownRegistry();
    ASSERT_EQ(again.CountCitizens(), town.CountCitizens());
    for (int32 i = 0; i < town.CountCitizens(); ++i) EXPECT_EQ(again.GetCitizen(i)->born, town.GetCitizen(i)->born) << i;
}

// One who joins the town and dies within the same year is in neither the year's first nor its
// last roll: the run's look at every frame still counts a child born and dead as a birth and a
// death, and a newcomer come and dead as a newcomer and a death.
TEST_F(LivingTown, TheYearCountsThoseWhoCameAndWentWithinIt) {
    struct Case {
        const char* name;
        bool born;
    };
    for (const Case& c : {Case{"a child born and dead", true}, Case{"a newcomer come and dead", false}}) {
        SCOPED_TRACE(c.name);
        GameLoop& game = Start(Settlers(7));
        ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
        TownRegistry& town = *game.GetTownRegistry();
        RunGameTime(game, Week());   // the families move in
        YearTally tally;
        tally.Begin(game);
        const int32 before = town.CountCitizens();
        if (c.born) {
            CitizenComponent* mother = nullptr;
            for (int32 i = 0; i < town.CountCitizens() && !mother; ++i)
                if (CitizenComponent* m = town.GetCitizen(i); m->sex == 0 && m->partner && m->home && m->pregnancyTimer >= 0.0f)
                    mother = m;
            ASSERT_NE(mother, nullptr);
            mother->pregnancyTimer = 1.0f;
        } else {
            ImmigrationComponent* immigration = FindImmigration(game);
            ASSERT_NE(immigration, nullptr);
            immigration->SpawnNomads();
            ASSERT_FALSE(immigration->nomads.empty());
            immigration->AdmitNomads();
        }
        RunGameTime(game, Week());
        tally.Note(game);
        const int32 joined = town.CountCitizens() - before;
        ASSERT_GT(joined, 0);
        CitizenComponent* gone = town.GetCitizen(town.CountCitizens() - 1);
        ASSERT_EQ(gone->born, c.born);
        ASSERT_TRUE(gone->Die(CitizenLimits::DeathAccident));
        RunGameTime(game, Week());
        const YearRecord record = tally.Close(game, 1);
        EXPECT_EQ(record.births, c.born ? joined : 0) << record.ToLine();
        EXPECT_EQ(record.newcomers, c.born ? 0 : joined) << record.ToLine();
        EXPECT_GE(record.deaths, 1) << record.ToLine();
        EXPECT_EQ(record.population, before + record.births + record.newcomers - record.deaths) << record.ToLine();
        EndGame(game);
    }
}

// A town saved while a game year was a person's (oldsaves/PersonYears.sav: an earlier build's
// default start on a small meadow, two months in) reads in game years: its founders are young
// couples who live on for years, its children stay children until they come of age, and its
// animals live their kinds' years. A town saved in game years by a later build with the same
// record (oldsaves/GameYearsVersion3.sav) reads as it was, not divided again.
TEST_F(LivingTown, ATownSavedInAPersonsYearsLivesInGameYears) {
    for (const char* file : {"oldsaves/PersonYears.sav", "oldsaves/GameYearsVersion3.sav"}) {
        SCOPED_TRACE(file);
        OldTownLivesInGameYears(file);
        if (HasFatalFailure()) return;
    }
}

void LivingTown::OldTownLivesInGameYears(const char* file) {
    Save::SaveInfo info;
    std::vector<uint8> body;
    System::String error;
    ASSERT_TRUE(Save::SaveLoad::ReadSaveToLoad(System::String(TestData::Path(file).c_str()), info, body, error))
        << error.c_str();
    GameLoop& game = Start(Saved(Save::SavedState(std::move(body))));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    TownRegistry& town = *game.GetTownRegistry();
    ASSERT_GE(town.CountCitizens(), 14);
    std::set<uint64> children;   // more than a month from coming of age
    bool pastThree = false;
    for (int32 i = 0; i < town.CountCitizens(); ++i) {
        CitizenComponent* c = town.GetCitizen(i);
        const CitizenDescription& d = *c->GetCitizenDescription();
        const int32 shown = static_cast<int32>(c->age * 5.0f);
        EXPECT_LT(shown, 50) << c->name.c_str() << ": the founders are young couples";
        EXPECT_GE(c->lifespan, d.lifespan - 2.0f * d.lifespanSpread) << c->name.c_str();
        EXPECT_LE(c->lifespan, d.lifespan + d.lifespanSpread) << c->name.c_str();
        EXPECT_GT(c->lifespan - c->age, 3.0f) << c->name.c_str() << " would die of age within a few years";
        if (!c->IsChild()) EXPECT_GE(shown, 15) << c->name.c_str();
        else if (c->age < d.adultAge - 0.1f) children.insert(c->GetOwner()->GetOrderSerial());
        pastThree |= c->IsChild() && shown > 3;
    }
    EXPECT_GE(children.size(), 3u) << "the settlers brought children";
    EXPECT_TRUE(pastThree) << "no child older than a game year was a person's three";

    // Its deer, boar and foxes too: none outlives its kind.
    int32 animals = 0;
    EntityManager& entities = *game.GetEntityManager();
    for (int32 i = 0; i < entities.GetEntityCount(); ++i) {
        const AnimalComponent* a = entities.GetEntity(i)->GetComponent<AnimalComponent>();
        if (!a || !a->GetAnimal()) continue;
        ++animals;
        EXPECT_LE(a->GetLifespan(), a->GetAnimal()->lifespan + a->GetAnimal()->lifespanTolerance) << i;
        EXPECT_LT(a->GetAge(), a->GetLifespan()) << i;
    }
    EXPECT_GT(animals, 0);

    // Read once, it saves in game years and reads back to the same bytes.
    const std::vector<uint8> converted = game.WriteBody();
    GameLoop& again = Start(Saved(Save(game)));
    ASSERT_TRUE(again.HasLoaded()) << again.GetLoadError().c_str();
    EXPECT_EQ(again.WriteBody(), converted);
    EndGame(again);

    TownInvariants check;
    for (int32 week = 0; week < 4; ++week) {
        RunGameTime(game, Week());
        EXPECT_TRUE(check.Check(game).empty()) << Join(check.Check(game));
    }
    for (int32 i = 0; i < town.CountCitizens(); ++i)
        if (const CitizenComponent* c = town.GetCitizen(i); children.count(c->GetOwner()->GetOrderSerial())) {
            EXPECT_TRUE(c->IsChild()) << c->name.c_str() << " grew up within a month of the load";
        }
    EndGame(game);
}

// The start's coats are of both kinds, and the wool one is the warm kind: by the first winter's
// end some of the town wear a coat and some a warm coat, as the citizen's page tells them apart.
TEST_F(LivingTown, TheStartsCoatsDressTheTownInBothKindsOfCoat) {
    GameLoop& game = Start(Settlers(7));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    TownRegistry& town = *game.GetTownRegistry();
    RunGameTime(game, System::Time::FromSeconds(SessionLimits::MonthLength.AsSeconds() * 12.0));
    int32 kinds[3] = {0, 0, 0};
    for (int32 i = 0; i < town.CountCitizens(); ++i) {
        const int32 kind = town.GetCitizen(i)->clothingKind;
        ASSERT_TRUE(kind >= 0 && kind <= 2) << kind;
        ++kinds[kind];
    }
    EXPECT_GT(kinds[1], 0) << "leather coats worn";
    EXPECT_GT(kinds[2], 0) << "wool coats worn, and warm";
}
