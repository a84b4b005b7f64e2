// Saved towns of the real content with one link or one number changed, loaded as `--load` loads
// them: what the game cannot trust is refused before the first frame, naming the entity and the
// field, and the unbroken town plays on for a year with its links holding all the while.
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "SessionFixture.h"
#include "game/citizen/CitizenComponent.h"
#include "game/citizen/ResidenceComponent.h"
#include "game/data/Profession.h"
#include "game/economy/HerdComponent.h"
#include "game/economy/SpawnComponent.h"
#include "game/economy/WildAnimalComponent.h"
#include "game/session/TownInvariants.h"
#include "game/town/TownRegistry.h"
#include "game/work/Work.h"
#include "game/work/WorkManager.h"
#include "game/work/WorkPlaceComponent.h"
#include "object/ExternalList.h"

using namespace SessionTest;

namespace {

class UntrustedLink : public EngineFixture {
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
};

std::string NameOf(const ComponentEntity* e) {
    const ComponentDescription* templ = e ? e->GetTemplate() : nullptr;
    return templ ? std::string(templ->GetPath().c_str()) : std::string();
}

// The live town's parts the cases damage, found once.
struct Town {
    std::vector<HerdComponent*> herds;   // with members
    std::vector<CitizenComponent*> citizens;
    CitizenComponent* child = nullptr;   // one with a parent
    CitizenComponent* partnered = nullptr;
    CitizenComponent* worker = nullptr;
    CitizenComponent* resident = nullptr;
    SpawnComponent* spawner = nullptr;
    ComponentEntity* building = nullptr;   // placed, holding its cells
    ComponentEntity* otherBuilding = nullptr;
};

Town Survey(GameLoop& game) {
    Town t;
    TownRegistry& town = *game.GetTownRegistry();
    for (int32 i = 0; i < town.CountHerds(); ++i)
        if (auto* h = Object::Cast<HerdComponent>(static_cast<Object::Base*>(town.GetHerd(i))); h && h->GetMemberCount() > 0)
            t.herds.push_back(h);
    for (int32 i = 0; i < town.CountCitizens(); ++i) {
        CitizenComponent* c = town.GetCitizen(i);
        t.citizens.push_back(c);
        if (!t.child && c->parent) t.child = c;
        if (!t.partnered && c->partner) t.partnered = c;
        if (!t.worker && c->workPlace) t.worker = c;
        if (!t.resident && c->home) t.resident = c;
    }
    EntityManager& entities = *game.GetEntityManager();
    const Map& map = *game.GetMap();
    for (int32 i = 0; i < entities.GetEntityCount(); ++i) {
        ComponentEntity* e = entities.GetEntity(i);
        if (e->IsDead()) continue;
        if (auto* s = e->GetComponent<SpawnComponent>(); s && !t.spawner && !s->GetTimers().empty()) t.spawner = s;
        const auto* m = e->GetComponent<MapComponent>();
        if (!m || !m->IsPlaced() || !e->GetComponent<WorkPlaceComponent>()) continue;
        int32 c0, r0, w, h;
        m->GetRect(c0, r0, w, h);
        if (map.GetGroundEntity(map.CellIndex(c0, r0)) != e) continue;
        if (!t.building) t.building = e;
        else if (!t.otherBuilding) t.otherBuilding = e;
    }
    return t;
}

// A job of one trade filed under another's map, the id kept: what a swapped reference in the
// work manager's profession maps reads as.
std::pair<WorkManager::JobMap*, int32> TwoTrades(WorkManager& work, Work*& foreign) {
    std::vector<WorkManager::JobMap*> maps;
    for (const auto& [id, job] : work.GetJobs())
        if (const WorkManager::JobMap* m = work.GetProfessionJobs(job->GetProfession()))
            if (std::find(maps.begin(), maps.end(), m) == maps.end()) maps.push_back(const_cast<WorkManager::JobMap*>(m));
    for (WorkManager::JobMap* a : maps)
        for (WorkManager::JobMap* b : maps)
            if (a != b && !a->empty() && !b->empty()) {
                foreign = b->begin()->second;
                return {a, a->begin()->first};
            }
    return {nullptr, -1};
}

}  // namespace

// One value changed per save, each the kind a file can hold once it is trusted for nothing: a
// link swapped for another object of the same class or one that does not point back, a number
// NaN or past its range. Each is refused, naming what is wrong and the entity; the unbroken
// town still loads and plays a year with its links whole.
TEST_F(UntrustedLink, ADamagedLinkOrNumberIsRefusedNamingIt) {
    GameLoop& game = StartNewTown(7);
    ASSERT_TRUE(game.HasLoaded());
    RunGameTime(game, System::Time::FromTicks(SessionLimits::MonthLength.Ticks() / 2));
    const Town t = Survey(game);
    ASSERT_GE(t.herds.size(), 2u);
    ASSERT_GE(t.citizens.size(), 3u);
    ASSERT_NE(t.child, nullptr);
    ASSERT_NE(t.partnered, nullptr);
    ASSERT_NE(t.worker, nullptr);
    ASSERT_NE(t.resident, nullptr);
    ASSERT_NE(t.spawner, nullptr);
    ASSERT_NE(t.building, nullptr);
    ASSERT_NE(t.otherBuilding, nullptr);
    WorkManager& work = *game.GetWorkManager();
    const std::vector<uint8> body = game.WriteBody();

    // Each damages the live town and answers how to undo it; the save is made in between.
    using Undo = std::function<void()>;
    struct Case {
        const char* name;
        std::function<Undo()> damage;
        std::string says;   // the refusal says this (or one of the |-separated, whichever side is read first)
        std::string names;  // and this (the entity, where the check knows it)
    };
    HerdComponent* herd = t.herds[0];
    HerdComponent* otherHerd = t.herds[1];
    WildAnimalComponent* deer = herd->GetMember(0);
    CitizenComponent* child = t.child;
    CitizenComponent* stranger = nullptr;   // an adult other than the child's parent
    for (CitizenComponent* c : t.citizens)
        if (c != child && c != child->parent && c->age > child->age && !stranger) stranger = c;
    ASSERT_NE(stranger, nullptr);
    const Map& map = *game.GetMap();
    int32 c0, r0, w, h;
    t.building->GetComponent<MapComponent>()->GetRect(c0, r0, w, h);
    const int32 cell = map.CellIndex(c0, r0);
    const std::string citizenTemplate = NameOf(t.citizens[0]->GetOwner());

    const std::vector<Case> cases = {
        {"a deer naming another herd",
         [&] {
             deer->SetHerd(otherHerd);
             return [&] { deer->SetHerd(herd); };
         },
         "herd: names a herd that does not list it", NameOf(deer->GetOwner())},
        {"a map cell naming a building standing elsewhere",
         [&] {
             game.GetMap()->SetGroundEntity(cell, t.otherBuilding);
             return [&] { game.GetMap()->SetGroundEntity(cell, t.building); };
         },
         "standing elsewhere", NameOf(t.otherBuilding)},
        {"a trade's job map holding a job of another trade",
         [&]() -> Undo {
             Work* foreign = nullptr;
             auto [map, id] = TwoTrades(work, foreign);
             if (!map) return [] { ADD_FAILURE() << "no two trades with jobs"; };
             Work* own = (*map)[id];
             (*map)[id] = foreign;
             return [map, id, own] { (*map)[id] = own; };
         },
         "of another trade or id", ""},
        {"a citizen who is its own parent",
         [&] {
             CitizenComponent* was = child->parent;
             child->parent = child;
             return [child, was] { child->parent = was; };
         },
         "parent: not an older citizen|firstChild: a child names another parent", citizenTemplate},
        {"a citizen whose parent does not list it",
         [&] {
             CitizenComponent* was = child->parent;
             child->parent = stranger;
             return [child, was] { child->parent = was; };
         },
         "parent: does not list it among its children|firstChild: a child names another parent", citizenTemplate},
        {"a parent younger than its child",
         [&] {
             CitizenComponent* parent = child->parent;
             const float was = parent->age;
             parent->age = child->age * 0.5f;
             return [parent, was] { parent->age = was; };
         },
         "parent: not an older citizen", citizenTemplate},
        {"a partner who does not point back",
         [&] {
             CitizenComponent* c = t.partnered;
             CitizenComponent* was = c->partner;
             c->partner = c == stranger ? child : stranger;
             return [c, was] { c->partner = was; };
         },
         "partner: does not point back", citizenTemplate},
        {"a worker its workplace does not list",
         [&] {
             auto* place = t.worker->workPlace->GetComponent<WorkPlaceComponent>();
             const std::vector<CitizenComponent*> was = place->workers;
             std::erase(place->workers, t.worker);
             return [place, was] { place->workers = was; };
         },
         "not listed once among its workplace's workers", ""},
        {"a resident its household does not list",
         [&] {
             auto* home = t.resident->home->GetComponent<ResidenceComponent>();
             const auto was = home->households;
             for (auto& household : home->households) std::erase(household, t.resident);
             return [home, was] { home->households = was; };
         },
         "not listed once in its household", ""},
        {"a spawner's timer far past its period",
         [&] {
             auto& timers = const_cast<std::vector<System::Time>&>(t.spawner->GetTimers());
             const System::Time was = timers[0];
             timers[0] = System::Time::FromTicks(System::Time::MaxSavedTicks);
             return [&timers, was] { timers[0] = was; };
         },
         "timers: timer 0 lies outside its period", NameOf(t.spawner->GetOwner())},
        {"a spawner's timer below nothing",
         [&] {
             auto& timers = const_cast<std::vector<System::Time>&>(t.spawner->GetTimers());
             const System::Time was = timers[0];
             timers[0] = System::Time::FromSeconds(-1.0);
             return [&timers, was] { timers[0] = was; };
         },
         "timers: timer 0 lies outside its period", NameOf(t.spawner->GetOwner())},
        {"a time past any the game keeps",
         [&] {
             CitizenComponent* c = t.citizens[0];
             const System::Time was = c->healthClock;
             c->healthClock = System::Time::FromTicks(int64(1) << 60);
             return [c, was] { c->healthClock = was; };
         },
         "a saved time (healthClock) is out of range", ""},
        {"a citizen's hunger of NaN",
         [&] {
             CitizenComponent* c = t.citizens[0];
             const float was = c->hunger;
             c->hunger = std::numeric_limits<float>::quiet_NaN();
             return [c, was] { c->hunger = was; };
         },
         "a saved number (hunger) is not finite", ""},
        {"a citizen's age of infinity",
         [&] {
             CitizenComponent* c = t.citizens[1];
             const float was = c->age;
             c->age = std::numeric_limits<float>::infinity();
             return [c, was] { c->age = was; };
         },
         "a saved number (age) is not finite", ""},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Undo undo = c.damage();
        const Save::SavedState state = Save(game);
        undo();
        ASSERT_TRUE(game.WriteBody() == body) << "the damage was not undone";
        GameLoop& loaded = Start(Saved(state));
        EXPECT_FALSE(loaded.HasLoaded());
        const std::string error = loaded.GetLoadError().c_str();
        bool said = false;
        for (size_t from = 0; from <= c.says.size();) {
            const size_t bar = std::min(c.says.find('|', from), c.says.size());
            said = said || error.find(c.says.substr(from, bar - from)) != std::string::npos;
            from = bar + 1;
        }
        EXPECT_TRUE(said) << error;
        if (!c.names.empty()) {
            EXPECT_NE(error.find(c.names), std::string::npos) << error;
        }
        EndGame(loaded);
    }

    // The unbroken town loads, and a year on its links still hold: the checks refuse nothing the
    // game makes itself.
    GameLoop& loaded = Start(Saved(Save(game)));
    ASSERT_TRUE(loaded.HasLoaded()) << loaded.GetLoadError().c_str();
    EXPECT_TRUE(loaded.WriteBody() == body);
    for (int32 month = 0; month < 12; ++month) {
        RunGameTime(loaded, SessionLimits::MonthLength);
        for (const std::string& problem : TownInvariants::CheckLinks(loaded)) ADD_FAILURE() << "month " << month << ": " << problem;
    }
    System::String error;
    EXPECT_TRUE(loaded.Restore(Save(loaded), error)) << error.c_str();
}
