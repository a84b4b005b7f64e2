// The work places of the default start as the player sees them: who works there, the icons over the
// building, the switch on its window, and a store going away with goods inside.
#include <algorithm>
#include <string>
#include <vector>

#include "../game/session/SessionFixture.h"
#include "game/citizen/CitizenComponent.h"
#include "game/citizen/CitizenLimits.h"
#include "game/economy/ConsumeProduceComponent.h"
#include "game/economy/GoodsCategory.h"
#include "game/economy/HuntComponent.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/economy/StorageComponent.h"
#include "game/economy/TrackerComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/StateMachineComponent.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/entity/presentation/StatusIconComponent.h"
#include "game/tools/BuildComponent.h"
#include "game/tools/DestroyComponent.h"
#include "game/town/InteractComponent.h"
#include "game/town/MapComponent.h"
#include "game/town/TownRegistry.h"
#include "game/work/ClearStorage.h"
#include "game/work/ResourceProduceComponent.h"
#include "game/work/WorkComponent.h"
#include "game/work/WorkLimits.h"
#include "game/work/WorkPlaceComponent.h"
#include "game/world/Map.h"

using namespace SessionTest;

namespace {

ComponentDescription* BookkeepingTemplate(const char* path) {
    return Object::Cast<ComponentDescription>(Object::ExternalFactory::_singleton->FindOrLoad(System::String(path)));
}

class WorkPlaceBookkeeping : public EngineFixture {
protected:
    const char* DataFolder() const override { return "../../data"; }

    GameLoop& Settlers() {
        GameStart start = NewGame(5);
        start.mapGenerator = Object::ExternalFactory::_singleton->FindOrLoad(System::String("Game/StartCondition/Settlers.rsc"));
        GameLoop& game = Start(std::move(start));
        EXPECT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
        return game;
    }

    // A quarter month into the default start: its woodcutter's yard with its two workers, and the
    // trades of the yard and of the crop field.
    struct Yard {
        GameLoop* game;
        TownRegistry* town;
        ComponentEntity* yard;
        WorkPlaceComponent* place;
        const Profession* woodcutter;
        const Profession* farmer;
    };
    // The default start's yard a week in, with every free adult then made a farmer with no field
    // to work: nobody is left to take up a trade. The start's children are up to a whole game year
    // from coming of age and the tests run a few months, so none grows up into a free laborer.
    Yard SettlersYard() {
        GameLoop& game = Settlers();
        TownRegistry& registry = *game.GetTownRegistry();
        for (int32 i = 0; i < registry.CountCitizens(); ++i)
            if (CitizenComponent* c = registry.GetCitizen(i); c && c->IsChild())
                c->age = std::min(c->age, c->GetCitizenDescription()->adultAge - 1.0f);
        RunGameTime(game, System::Time::FromSeconds(SessionLimits::MonthLength.AsSeconds() / 4.0));
        ComponentEntity* yard = Find(game, "Template/Building/Woodcutter.rsc");
        ComponentEntity* field = Find(game, "Template/Building/CropField.rsc");
        EXPECT_TRUE(yard && field);
        if (!yard || !field) return {&game, nullptr, nullptr, nullptr, nullptr, nullptr};
        auto* place = yard->GetComponent<WorkPlaceComponent>();
        EXPECT_EQ(place->GetWorkerCount(), 2);
        const Profession* farmer = field->GetComponent<WorkPlaceComponent>()->GetOperatingProfession();
        while (game.GetTownRegistry()->FindWorkerFor(nullptr, farmer)) {}
        return {&game, game.GetTownRegistry(), yard, place, place->profession, farmer};
    }

    // Disease takes every worker of the place; a couple of seconds let the town see them gone.
    static void KillWorkers(GameLoop& game, WorkPlaceComponent& place) {
        const std::vector<CitizenComponent*> workers(place.workers.begin(), place.workers.end());
        for (CitizenComponent* c : workers) EXPECT_TRUE(c->Die(CitizenLimits::DeathDisease));
        RunGameTime(game, System::Time::FromSeconds(2.0));
    }

    static ComponentEntity* Find(GameLoop& game, const char* path) {
        const ComponentDescription* t = BookkeepingTemplate(path);
        EntityManager* entities = game.GetEntityManager();
        for (int32 i = 0; i < entities->GetEntityCount(); ++i)
            if (ComponentEntity* e = entities->GetEntity(i); e && !e->IsDead() && e->GetTemplate() == t) return e;
        return nullptr;
    }

    static bool Alive(GameLoop& game, const ComponentEntity* e) {
        EntityManager* entities = game.GetEntityManager();
        for (int32 i = 0; i < entities->GetEntityCount(); ++i)
            if (entities->GetEntity(i) == e) return !e->IsDead();
        return false;
    }

    static int32 State(const ComponentEntity* e) { return e->GetComponent<StateMachineComponent>()->GetMachine().GetState(); }
    static bool Icon(const ComponentEntity* e, int32 bit) {
        return e->GetComponent<StatusIconComponent>()->IsStatusSet(static_cast<uint32>(bit));
    }
    static void Step(GameLoop& game) { RunGameTime(game, System::Time::FromSeconds(1.0), 1); }
};

}  // namespace

// The lodge's icons follow its workers and its switch: the last hunter leaving shows "no workers",
// the first one back clears it; switched off, it sends its hunters away, withdraws its job and shows
// "disabled"; switched on, it offers a new job and waits for workers again. The town keeps it listed
// under its trade throughout.
TEST_F(WorkPlaceBookkeeping, TheLodgesIconsFollowItsHuntersAndItsSwitch) {
    GameLoop& game = Settlers();
    ComponentEntity* lodge = Find(game, "Template/Building/HuntersLodge.rsc");
    ASSERT_NE(lodge, nullptr);
    auto* place = lodge->GetComponent<WorkPlaceComponent>();
    auto* work = lodge->GetComponent<WorkComponent>();
    ResourceProduceComponent* producer = lodge->GetComponent<HuntComponent>();
    ASSERT_TRUE(place && work && producer);
    const TownRegistry& town = *game.GetTownRegistry();
    const int32 listed = town.CountWorkPlaces(place->profession);
    ASSERT_EQ(State(lodge), WorkLimits::StateProducing);
    ASSERT_EQ(place->GetWorkerCount(), 2) << "the start staffs the lodge";
    EXPECT_FALSE(Icon(lodge, WorkLimits::IconNoWorkers));
    EXPECT_TRUE(work->HasWork());

    const std::vector<CitizenComponent*> hunters(place->workers.begin(), place->workers.end());
    CitizenComponent::SetWorkplace(hunters[0], nullptr);
    EXPECT_FALSE(Icon(lodge, WorkLimits::IconNoWorkers)) << "one hunter is still there";
    CitizenComponent::SetWorkplace(hunters[1], nullptr);
    EXPECT_TRUE(Icon(lodge, WorkLimits::IconNoWorkers));
    EXPECT_EQ(place->GetWorkerCount(), 0);
    CitizenComponent::SetWorkplace(hunters[1], lodge);
    EXPECT_FALSE(Icon(lodge, WorkLimits::IconNoWorkers));
    ASSERT_EQ(place->GetWorkerCount(), 1);

    const int32 oldJob = work->GetJobId();
    EXPECT_EQ(producer->Toggle(0), 1) << "idle, and can be switched on again";
    EXPECT_EQ(State(lodge), WorkLimits::StateIdle);
    EXPECT_FALSE(work->HasWork());
    EXPECT_EQ(work->GetJobId(), oldJob) << "the id stays, though the job is gone";
    EXPECT_EQ(place->GetWorkerCount(), 0) << "the hunter was sent elsewhere";
    EXPECT_NE(hunters[1]->workPlace, lodge);
    EXPECT_TRUE(Icon(lodge, WorkLimits::IconDisabled));
    EXPECT_FALSE(Icon(lodge, WorkLimits::IconSitePaused)) << "a finished building is not a paused site";
    EXPECT_FALSE(Icon(lodge, WorkLimits::IconNoWorkers)) << "a switched-off place asks for nobody";
    EXPECT_EQ(town.CountWorkPlaces(place->profession), listed);

    EXPECT_EQ(producer->Toggle(0), 3);
    EXPECT_EQ(State(lodge), WorkLimits::StateProducing);
    EXPECT_TRUE(work->HasWork());
    EXPECT_FALSE(Icon(lodge, WorkLimits::IconDisabled));
    EXPECT_TRUE(Icon(lodge, WorkLimits::IconNoWorkers));
    EXPECT_EQ(town.CountWorkPlaces(place->profession), listed);

    // A halted producer stays idle whatever the player does with the switch.
    producer->Halt();
    Step(game);
    EXPECT_EQ(State(lodge), WorkLimits::StateIdle);
    EXPECT_EQ(producer->Toggle(0), 0);
    Step(game);
    EXPECT_EQ(State(lodge), WorkLimits::StateIdle);
    EXPECT_FALSE(work->HasWork());
}

// Fewer places at the hut send its earliest gatherer away first; the later one stays.
TEST_F(WorkPlaceBookkeeping, FewerPlacesSendTheEarliestWorkerAway) {
    GameLoop& game = Settlers();
    ComponentEntity* hut = Find(game, "Template/Building/GatherersHut.rsc");
    ASSERT_NE(hut, nullptr);
    auto* place = hut->GetComponent<WorkPlaceComponent>();
    ASSERT_EQ(place->GetWorkerCount(), 2);
    CitizenComponent* first = place->workers[0];
    CitizenComponent* second = place->workers[1];
    place->SetWorkerSlots(1);
    EXPECT_EQ(place->GetWorkerSlots(), 1);
    ASSERT_EQ(place->GetWorkerCount(), 1);
    EXPECT_EQ(place->workers[0], second);
    EXPECT_NE(first->workPlace, hut);
    EXPECT_EQ(second->workPlace, hut);
    EXPECT_FALSE(Icon(hut, WorkLimits::IconNoWorkers));
}

// A woodcutter's yard built on rough ground: its first start makes the cell where it puts down its
// firewood plain, walkable ground, so the piles there can be fetched.
TEST_F(WorkPlaceBookkeeping, AYardsFirstStartClearsTheGroundWhereItsOutputLies) {
    GameLoop& game = Settlers();
    Map& map = *game.GetMap();
    ComponentDescription* yard = BookkeepingTemplate("Template/Building/Woodcutter.rsc");
    ASSERT_NE(yard, nullptr);
    // A free 3 x 3 spot with a free margin for its points, beside the start.
    const int32 h = map.GetSize() / 2;
    int32 column = -1, row = -1;
    for (int32 r = h + 14; r < h + 40 && column < 0; ++r)
        for (int32 c = h - 20; c < h + 20 && column < 0; ++c) {
            bool free = true;
            for (int32 y = r - 2; y < r + 5 && free; ++y)
                for (int32 x = c - 2; x < c + 5 && free; ++x)
                    free = map.IsInsideCell(x, y) && !map.GetStructure(map.CellIndex(x, y)) &&
                           !map.GetGroundEntity(map.CellIndex(x, y)) && map.GetCellType(map.CellIndex(x, y)) == 2;
            if (free) column = c, row = r;
        }
    ASSERT_GE(column, 0) << "no free spot";
    auto* site = new ComponentEntity(yard);
    site->GetComponent<MapComponent>()->SetRect(column, row, 3, 3, 0);
    site->GetComponent<ModelComponent>()->transform =
        Math::Transform::FromTranslation(map.GetSurfacePoint(float(column + 1.5f - h), float(row + 1.5f - h), false));
    game.GetEntityManager()->Add(site, yard->GetUpdateGroup());
    Step(game);
    const int32 output = map.CellIndexAt(site->GetComponent<InteractComponent>()->GetCreatePoint(0));
    ASSERT_TRUE(map.IsValidCell(output));
    map.SetCellType(output, 6);   // rough, not walkable
    ASSERT_NE(State(site), WorkLimits::StateProducing);

    // The builders' part done at once: materials in and the work finished.
    site->GetComponent<StorageComponent>()->Add(BookkeepingTemplate("Template/Goods/Logs.rsc"), 16);
    site->GetComponent<StorageComponent>()->Add(BookkeepingTemplate("Template/Goods/Stone.rsc"), 4);
    Step(game);
    auto* build = site->GetComponent<BuildComponent>();
    for (int32 i = 0; i < 20 && State(site) != WorkLimits::StateProducing; ++i) {
        build->progress = build->GetTotalWork();
        Step(game);
    }
    ASSERT_EQ(State(site), WorkLimits::StateProducing);
    EXPECT_EQ(map.GetCellType(output), 2);
    EXPECT_EQ(map.GetGroundEntity(output), nullptr);
    EXPECT_EQ(site->GetComponent<WorkPlaceComponent>()->profession,
              site->GetComponent<WorkPlaceComponent>()->GetOperatingProfession());
}

// The stockyard marked for removal with firewood and logs inside: carriers take the firewood to the
// storehouse, the only other store that takes it; the logs no other store takes keep the yard waiting
// in its emptying state with its job offered. Cancelled then, it stands again with its logs.
TEST_F(WorkPlaceBookkeeping, AStoreGoingAwayIsEmptiedIntoTheStoresThatTakeItsGoods) {
    GameLoop& game = Settlers();
    ComponentEntity* yard = Find(game, "Template/Building/Stockyard.rsc");
    ComponentEntity* storehouse = Find(game, "Template/Building/Storehouse.rsc");
    ASSERT_TRUE(yard && storehouse);
    const ComponentDescription* firewood = BookkeepingTemplate("Template/Goods/Firewood.rsc");
    const ComponentDescription* logs = BookkeepingTemplate("Template/Goods/Logs.rsc");
    auto* yardStock = yard->GetComponent<StorageComponent>();
    auto* houseStock = storehouse->GetComponent<StorageComponent>();
    yardStock->Add(firewood, 30);
    ASSERT_GE(yardStock->GetCount(firewood), 30);
    ASSERT_GT(yardStock->GetCount(logs), 0) << "the start keeps its logs in the yard";

    yard->GetComponent<DestroyComponent>()->RequestRemoval();
    RunGameTime(game, System::Time::FromSeconds(5.0));
    ASSERT_EQ(State(yard), WorkLimits::StateEmptying);
    auto* job = dynamic_cast<ClearStorage*>(yard->GetComponent<WorkComponent>()->GetWork());
    ASSERT_NE(job, nullptr) << "the yard offers its emptying";

    // Half a month of carrying: the firewood is out of the yard, none of it lost.
    for (int32 day = 0; day < 15 && yardStock->GetCount(firewood) > 0; ++day)
        RunGameTime(game, System::Time::FromSeconds(SessionLimits::MonthLength.AsSeconds() / 30.0));
    EXPECT_EQ(yardStock->GetCount(firewood), 0) << "the firewood stayed in the yard";
    EXPECT_GT(houseStock->GetCount(firewood), 0);
    EXPECT_EQ(State(yard), WorkLimits::StateEmptying) << "the logs have nowhere to go";
    const int32 yardLogs = yardStock->GetCount(logs);
    EXPECT_GT(yardLogs, 0);
    EXPECT_TRUE(yard->GetComponent<WorkComponent>()->HasWork());

    yard->GetComponent<DestroyComponent>()->RebuildOrCancel();
    RunGameTime(game, System::Time::FromSeconds(5.0));
    EXPECT_TRUE(Alive(game, yard));
    EXPECT_EQ(State(yard), WorkLimits::StateComplete);
    EXPECT_FALSE(dynamic_cast<ClearStorage*>(yard->GetComponent<WorkComponent>()->GetWork()));
    EXPECT_GT(yardStock->GetCount(logs), 0);
}

// One of the yard's two woodcutters dies while every adult has a trade: nobody takes his place, and
// the other goes on splitting, so the homes do not go cold while the town waits for a laborer.
TEST_F(WorkPlaceBookkeeping, TheYardsSecondWoodcutterSplitsOnWhenOneDies) {
    const Yard start = SettlersYard();
    ASSERT_TRUE(start.place);
    GameLoop& game = *start.game;
    TownRegistry& town = *start.town;
    WorkPlaceComponent* place = start.place;
    const ComponentDescription* firewood = BookkeepingTemplate("Template/Goods/Firewood.rsc");
    ASSERT_NE(firewood, nullptr);
    // Short of firewood, so that the yard has splitting to do all month.
    town.SetLimit(GetResourceCategory(firewood), 1000000);

    CitizenComponent* survivor = place->workers[1];
    ASSERT_TRUE(place->workers[0]->Die(CitizenLimits::DeathDisease));
    RunGameTime(game, System::Time::FromSeconds(2.0));
    ASSERT_EQ(place->GetWorkerCount(), 1);
    EXPECT_EQ(place->GetVacancies(), 1);
    const auto* tally = start.yard->GetComponent<TrackerComponent>();
    ASSERT_NE(tally, nullptr);
    auto split = [&] {
        return tally->GetAmountOf(TrackerComponent::Current, firewood) + tally->GetAmountOf(TrackerComponent::Previous, firewood);
    };
    const int32 before = split();
    RunGameTime(game, SessionLimits::MonthLength);
    ASSERT_EQ(place->GetWorkerCount(), 1) << "no laborer is free";
    EXPECT_EQ(place->workers[0], survivor);
    // A month is some twenty logs' work for one splitter; an empty yard splits none.
    EXPECT_GE(split() - before, 4 * GetGoods(firewood)->educatedYield) << "the yard stopped with one woodcutter left";
}

// Both woodcutters die while every adult has a trade: nobody takes theirs up and the yard stands
// empty. Once a laborer is free again (here a farmer let go) the yard takes him, in the running game
// and in one loaded from a save made while the yard stood empty, and the two go on alike.
TEST_F(WorkPlaceBookkeeping, AYardLeftWithoutItsWoodcuttersTakesTheNextFreeLaborer) {
    const Yard start = SettlersYard();
    ASSERT_TRUE(start.place);
    GameLoop& game = *start.game;
    TownRegistry& town = *start.town;
    WorkPlaceComponent* place = start.place;
    const Profession* farmer = start.farmer;

    KillWorkers(game, *place);
    EXPECT_EQ(place->GetWorkerCount(), 0);
    EXPECT_EQ(place->GetVacancies(), 2);
    RunGameTime(game, SessionLimits::MonthLength);
    EXPECT_EQ(place->GetWorkerCount(), 0) << "no laborer is free";

    GameLoop& loaded = Start(Saved(Save(game)));
    ASSERT_TRUE(loaded.HasLoaded()) << loaded.GetLoadError().c_str();
    // A hand acts on the town of the game whose frame came last (a save counts): each game gets a
    // frame of no time before the test touches its town.
    for (GameLoop* g : {&game, &loaded}) {
        g->Update(System::Time());
        ComponentEntity* y = Find(*g, "Template/Building/Woodcutter.rsc");
        ASSERT_NE(y, nullptr);
        auto* p = y->GetComponent<WorkPlaceComponent>();
        EXPECT_EQ(p->GetVacancies(), 2);
        g->GetTownRegistry()->ReleaseWorkerOfProfession(farmer);
        RunGameTime(*g, SessionLimits::MonthLength);
        ASSERT_EQ(p->GetWorkerCount(), 1) << (g == &game ? "running" : "loaded");
        EXPECT_EQ(p->workers[0]->profession, start.woodcutter);
        EXPECT_EQ(p->workers[0]->workPlace, y);
        EXPECT_EQ(p->GetVacancies(), 1);
    }
    EXPECT_EQ(GameLoop::HashBody(game.WriteBody()), GameLoop::HashBody(loaded.WriteBody()));
    game.Update(System::Time());

    // A place the player switches off asks for nobody: its vacancy goes with its workers.
    while (town.FindWorkerFor(nullptr, farmer)) {}
    KillWorkers(game, *place);
    ASSERT_EQ(place->GetVacancies(), 2);
    start.yard->GetComponent<ConsumeProduceComponent>()->Toggle(0);
    EXPECT_EQ(place->GetVacancies(), 0);
    town.ReleaseWorkerOfProfession(farmer);
    start.yard->GetComponent<ConsumeProduceComponent>()->Toggle(0);
    RunGameTime(game, SessionLimits::MonthLength);
    EXPECT_EQ(place->GetWorkerCount(), 0);
}

// The player lowers a trade's count while one of its places waits for a laborer: the place asks for
// nobody after that, so the next free laborer stays one.
TEST_F(WorkPlaceBookkeeping, FewerWoodcuttersAskedForClosesTheYardsVacancy) {
    const Yard start = SettlersYard();
    ASSERT_TRUE(start.place);
    GameLoop& game = *start.game;
    TownRegistry& town = *start.town;
    WorkPlaceComponent* place = start.place;
    const Profession* farmer = start.farmer;
    KillWorkers(game, *place);
    ASSERT_EQ(place->GetVacancies(), 2);

    town.ReleaseWorkerOfProfession(start.woodcutter);
    EXPECT_EQ(place->GetVacancies(), 0);
    town.ReleaseWorkerOfProfession(farmer);
    RunGameTime(game, SessionLimits::MonthLength);
    EXPECT_EQ(place->GetWorkerCount(), 0) << "the yard drafted a laborer the player did not ask for";
}
