// Saved towns of the real content with one link or one number changed, loaded as `--load` loads
// them: what the game cannot trust is refused before the first frame, naming the entity and the
// field, a part that must be its owner's own is taken from the owner, and the town that loads
// plays on for a year with its links holding all the while.
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "RiverTradeFixture.h"
#include "SessionFixture.h"
#include "TableParts.h"
#include "game/citizen/CemeteryComponent.h"
#include "game/citizen/CharacterComponent.h"
#include "game/citizen/CitizenComponent.h"
#include "game/citizen/HappinessComponent.h"
#include "game/citizen/HealerComponent.h"
#include "game/citizen/WellComponent.h"
#include "game/citizen/ResidenceComponent.h"
#include "game/citizen/TombstoneComponent.h"
#include "game/data/Profession.h"
#include "game/economy/BoatComponent.h"
#include "game/economy/HerdComponent.h"
#include "game/economy/LivestockComponent.h"
#include "game/economy/NaturalResourceComponent.h"
#include "game/economy/PastureComponent.h"
#include "game/economy/RawMaterialComponent.h"
#include "game/economy/SpawnComponent.h"
#include "game/economy/TradeComponent.h"
#include "game/economy/WildAnimalComponent.h"
#include "game/entity/EntityHandle.h"
#include "game/entity/StateMachineComponent.h"
#include "game/entity/presentation/PickingComponent.h"
#include "game/session/TownInvariants.h"
#include "game/tools/BuildComponent.h"
#include "game/tools/PlacementTool.h"
#include "game/town/TownRegistry.h"
#include "game/work/Work.h"
#include "game/work/WorkComponent.h"
#include "game/work/WorkManager.h"
#include "game/work/WorkPlaceComponent.h"
#include "object/ExternalList.h"
#include "save/SaveLoad.h"

using namespace SessionTest;

namespace {

// A year where it is quick; under the sanitizers a season, to keep the checked build's run short.
#if defined(__SANITIZE_ADDRESS__)
constexpr int32 PlayedMonths = 3;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int32 PlayedMonths = 3;
#else
constexpr int32 PlayedMonths = 12;
#endif
#else
constexpr int32 PlayedMonths = 12;
#endif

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

// Whether the text holds one of the |-separated parts.
bool SaysOneOf(const std::string& text, const std::string& parts) {
    for (size_t from = 0; from <= parts.size();) {
        const size_t bar = std::min(parts.find('|', from), parts.size());
        if (text.find(parts.substr(from, bar - from)) != std::string::npos) return true;
        from = bar + 1;
    }
    return false;
}

// The saved links the cases below damage that the game keeps to itself, reached through an
// explicit instantiation (which may name a private member) so that exactly that value changes.
template <class Tag, typename Tag::Type Member>
struct Reach {
    friend typename Tag::Type Field(Tag) { return Member; }
};
#define UNTRUSTED_REACH(Name, Class, Member, FieldType) \
    struct Name {                                       \
        using Type = FieldType Class::*;                \
        friend Type Field(Name);                        \
    };                                                  \
    template struct Reach<Name, &Class::Member>;
UNTRUSTED_REACH(BoatPost, BoatComponent, m_post, ComponentEntity*)
UNTRUSTED_REACH(BoatModel, BoatComponent, m_model, ModelComponent*)
UNTRUSTED_REACH(PostMerchant, TradeComponent, m_merchant, ComponentEntity*)
UNTRUSTED_REACH(AnimalPasture, LivestockComponent, m_pasture, PastureComponent*)
UNTRUSTED_REACH(PastureAnimals, PastureComponent, m_livestock, std::vector<LivestockComponent*>)
UNTRUSTED_REACH(CharacterModel, CharacterComponent, m_model, ModelComponent*)
UNTRUSTED_REACH(CharacterPicking, CharacterComponent, m_picking, PickingComponent*)
UNTRUSTED_REACH(JobWorkPart, Work, m_workComponent, WorkComponent*)
UNTRUSTED_REACH(TownShore, TownRegistry, m_waterPairs, std::vector<WaterAccessPair>)
#undef UNTRUSTED_REACH

// The same for a field whose type the class keeps to itself: its type is deduced.
template <class Tag, auto Member>
struct ReachDeduced {
    friend auto& FieldOf(Tag, TownRegistry& town) { return town.*Member; }
};
struct TownZones {
    friend auto& FieldOf(TownZones, TownRegistry& town);
};
template struct ReachDeduced<TownZones, &TownRegistry::m_zones>;
// Every list the town saves, for the table of lists that name an entry twice.
#define UNTRUSTED_LIST(Name, Member)                          \
    struct Name {                                             \
        friend auto& FieldOf(Name, TownRegistry& town);       \
    };                                                        \
    template struct ReachDeduced<Name, &TownRegistry::Member>;
UNTRUSTED_LIST(TownStorages, m_storages)
UNTRUSTED_LIST(TownMarkets, m_markets)
UNTRUSTED_LIST(TownTradeSites, m_tradeSites)
UNTRUSTED_LIST(TownResidences, m_residences)
UNTRUSTED_LIST(TownHealers, m_healers)
UNTRUSTED_LIST(TownWorkPlaces, m_workPlaces)
UNTRUSTED_LIST(TownPastures, m_pastures)
UNTRUSTED_LIST(TownCemeteries, m_cemeteries)
UNTRUSTED_LIST(TownHappiness, m_happiness)
UNTRUSTED_LIST(TownAttendance, m_attendance)
UNTRUSTED_LIST(TownLivestock, m_livestock)
UNTRUSTED_LIST(TownHerds, m_herds)
UNTRUSTED_LIST(TownDiseases, m_diseases)
UNTRUSTED_LIST(TownPopulation, m_population)
UNTRUSTED_LIST(TownConstruction, m_construction)
UNTRUSTED_LIST(TownWells, m_wells)
UNTRUSTED_LIST(TownRawMaterials, m_rawMaterials)
UNTRUSTED_LIST(TownUnlocked, m_unlocked)
#undef UNTRUSTED_LIST

// Sets a field and answers how to put it back.
template <class Tag, class Holder, class Value>
std::function<void()> Swap(Holder& holder, Value value) {
    auto& field = holder.*Field(Tag{});
    auto was = field;
    field = value;
    return [&field, was] { field = was; };
}

// A river-trade town with a boat at its post, the start's cattle in a pasture and its buildings'
// sites: the links between them that the town above lacks.
class UntrustedRiverLink : public RiverTradeFixture<EngineFixture>, public ::testing::WithParamInterface<int> {
protected:
    GameLoop& StartRiverTown(int32 seed) {
        GameStart start = NewGame(seed);
        auto* factory = Object::ExternalFactory::_singleton;
        start.terrainGenerator = factory->FindOrLoad(System::String("Game/Terrain/Meadows.rsc"));
        start.climateGenerator = factory->FindOrLoad(System::String("Game/Climate/Temperate.rsc"));
        start.mapGenerator = factory->FindOrLoad(System::String("Game/StartCondition/RiverTrade.rsc"));
        GameLoop& game = Start(std::move(start));
        EXPECT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
        return game;
    }
};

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
    ASSERT_EQ(child->firstChild, nullptr);
    ASSERT_EQ(child->parent->parent, nullptr);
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
             // Named, not bound: clang before 16 cannot capture a structured binding.
             const auto found = TwoTrades(work, foreign);
             WorkManager::JobMap* map = found.first;
             const int32 id = found.second;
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
         "parent: the line of parents comes back round to the citizen|firstChild: a child names another parent",
         citizenTemplate},
        {"a citizen whose parent does not list it",
         [&] {
             CitizenComponent* was = child->parent;
             child->parent = stranger;
             return [child, was] { child->parent = was; };
         },
         "parent: does not list it among its children|firstChild: a child names another parent", citizenTemplate},
        // Each in the other's ring of children, every link pointing back: only the walk up the
        // line of parents finds it (a younger parent is no fault: children pass to a partner).
        {"two citizens each the other's parent",
         [&] {
             CitizenComponent* parent = child->parent;
             CitizenComponent* const wasFirst = child->firstChild;
             child->firstChild = parent;
             parent->parent = child;
             parent->nextSibling = parent->prevSibling = parent;
             return [child, parent, wasFirst] {
                 child->firstChild = wasFirst;
                 parent->parent = nullptr;
                 parent->nextSibling = parent->prevSibling = nullptr;
             };
         },
         "parent: the line of parents comes back round to the citizen", citizenTemplate},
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
         "a time (healthClock) is out of range and cannot be saved", ""},
        {"a citizen's hunger of NaN",
         [&] {
             CitizenComponent* c = t.citizens[0];
             const float was = c->hunger;
             c->hunger = std::numeric_limits<float>::quiet_NaN();
             return [c, was] { c->hunger = was; };
         },
         "a number (hunger) is not finite and cannot be saved", ""},
        {"a building's position of NaN",
         [&] {
             auto* model = t.building->GetComponent<ModelComponent>();
             const Math::Transform was = model->transform;
             Math::Vector3 at = was.GetTranslation();
             at.x = std::numeric_limits<float>::quiet_NaN();
             model->transform.SetTranslation(at);
             return [model, was] { model->transform = was; };
         },
         "a number (translation) is not finite and cannot be saved", ""},
        {"a citizen's age of infinity",
         [&] {
             CitizenComponent* c = t.citizens[1];
             const float was = c->age;
             c->age = std::numeric_limits<float>::infinity();
             return [c, was] { c->age = was; };
         },
         "a number (age) is not finite and cannot be saved", ""},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Undo undo = c.damage();
        Save::SavedState state;
        const bool stored = game.Store(state);
        undo();
        ASSERT_TRUE(game.WriteBody() == body) << "the damage was not undone";
        // A number the load would refuse is refused by the save already: no town is written
        // that cannot be read.
        if (c.says.find("cannot be saved") != std::string::npos) {
            EXPECT_FALSE(stored);
            const std::string error = game.GetStoreError().c_str();
            EXPECT_NE(error.find(c.says), std::string::npos) << error;
            continue;
        }
        ASSERT_TRUE(stored) << game.GetStoreError().c_str();
        GameLoop& loaded = Start(Saved(state));
        EXPECT_FALSE(loaded.HasLoaded());
        const std::string error = loaded.GetLoadError().c_str();
        EXPECT_TRUE(SaysOneOf(error, c.says)) << error;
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
    for (int32 month = 0; month < PlayedMonths; ++month) {
        RunGameTime(loaded, SessionLimits::MonthLength);
        for (const std::string& problem : TownInvariants::CheckLinks(loaded)) ADD_FAILURE() << "month " << month << ": " << problem;
    }
    System::String error;
    EXPECT_TRUE(loaded.Restore(Save(loaded), error)) << error.c_str();
}

namespace {

// A cell that holds nothing, nearest the map's middle.
int32 EmptyCell(const Map& map) {
    const int32 h = map.GetSize() / 2;
    for (int32 ring = 0; ring < h; ++ring)
        for (int32 r = h - ring; r <= h + ring; ++r)
            for (int32 c = h - ring; c <= h + ring; ++c) {
                const int32 cell = map.CellIndex(c, r);
                if (!map.GetGroundEntity(cell) && !map.GetStructure(cell) && map.GetCellType(cell) == CellType::Open)
                    return cell;
            }
    return -1;
}

// A cemetery placed with the player's tool where it fits nearest the middle, and graves dug on it
// as a death digs them; null when none fits.
CemeteryComponent* PlaceCemetery(GameLoop& game, int32 graves) {
    auto* templ = Object::Cast<ComponentDescription>(
        Object::ExternalFactory::_singleton->FindOrLoad(System::String("Template/Building/Cemetery.rsc")));
    int32 w = 0, h = 0;
    if (!templ || !GetPlacedFootprint(*templ, w, h)) return nullptr;
    game.GetPlayer()->SetTool(templ);
    auto* tool = Object::Cast<PlacementTool>(game.GetPlayer()->GetTool());
    if (!tool) return nullptr;
    const Map& map = *game.GetMap();
    const int32 half = map.GetSize() / 2;
    PlacedFootprint f;
    bool found = false;
    for (int32 ring = 0; ring < half && !found; ++ring)
        for (int32 r = half - ring; r <= half + ring && !found; ++r)
            for (int32 c = half - ring; c <= half + ring && !found; ++c)
                found = PlacementTool::ComputeFootprint(w, h, 0, c, r, map.GetSize(), f) && tool->CanPlace(f);
    if (!found || !tool->Commit(f)) return nullptr;
    game.GetPlayer()->SetTool(nullptr);
    const int32 cell = map.CellIndex(f.x0, f.y0);
    ComponentEntity* e = map.GetStructure(cell);
    auto* cemetery = e ? e->GetComponent<CemeteryComponent>() : nullptr;
    for (int32 i = 0; cemetery && i < graves; ++i)
        if (!cemetery->AddGraveAtRandom()) return nullptr;
    return cemetery;
}

}  // namespace

// A map cell names only what stands on it by its own record, and a cemetery's plots lie on its
// own ground: a cell naming an animal, a citizen or a grave dug on another plot, and a plot on a
// cottage, outside the wall or taken twice, are refused naming the field and the entity. The town with its cemetery and graves loads as saved and plays on.
TEST_F(UntrustedLink, ACellOrPlotNamingWhatDoesNotStandThereIsRefused) {
    GameLoop& game = StartNewTown(7);
    ASSERT_TRUE(game.HasLoaded());
    RunGameTime(game, System::Time::FromTicks(SessionLimits::MonthLength.Ticks() / 2));
    CemeteryComponent* cemetery = PlaceCemetery(game, 3);
    ASSERT_NE(cemetery, nullptr);
    ASSERT_EQ(cemetery->plots.size(), 30u);
    RunGameTime(game, System::Time::FromSeconds(10));
    const Town t = Survey(game);
    ASSERT_FALSE(t.herds.empty());
    ASSERT_NE(t.resident, nullptr);
    Map& map = *game.GetMap();
    const int32 size = map.GetSize();
    ComponentEntity* deer = t.herds[0]->GetMember(0)->GetOwner();
    ComponentEntity* citizen = t.citizens[0]->GetOwner();
    ComponentEntity* grave = nullptr;
    for (int32 plot : cemetery->plots)
        if (ComponentEntity* g = map.GetGroundEntity(plot); g && g->GetComponent<TombstoneComponent>()) grave = g;
    ASSERT_NE(grave, nullptr);
    const int32 free = EmptyCell(map);
    ASSERT_GE(free, 0);
    int32 hc = 0, hr = 0, hw = 0, hh = 0;
    t.resident->home->GetComponent<MapComponent>()->GetRect(hc, hr, hw, hh);
    int32 yc = 0, yr = 0, yw = 0, yh = 0;
    cemetery->GetOwner()->GetComponent<MapComponent>()->GetRect(yc, yr, yw, yh);
    ASSERT_GT(yc, 0);
    const std::vector<uint8> body = game.WriteBody();

    using Undo = std::function<void()>;
    struct Case {
        const char* name;
        std::function<Undo()> damage;
        std::string says;
        std::string names;
    };
    auto occupant = [&map](int32 cell, ComponentEntity* e) {
        ComponentEntity* was = map.GetGroundEntity(cell);
        map.SetGroundEntity(cell, e);
        return Undo([&map, cell, was] { map.SetGroundEntity(cell, was); });
    };
    auto plot = [cemetery](size_t i, int32 cell) {
        const int32 was = cemetery->plots[i];
        cemetery->plots[i] = cell;
        return Undo([cemetery, i, was] { cemetery->plots[i] = was; });
    };
    const std::string cemeteryName = NameOf(cemetery->GetOwner());
    const std::vector<Case> cases = {
        {"a cell naming an animal", [&] { return occupant(free, deer); }, "cell " + std::to_string(free) + ": occupant: names",
         NameOf(deer)},
        {"a cell naming a citizen", [&] { return occupant(free, citizen); }, "occupant: names", NameOf(citizen)},
        {"a cell naming a grave dug on another plot", [&] { return occupant(free, grave); },
         "occupant: claimed by", NameOf(grave)},
        {"a cell's structure naming an animal",
         [&] {
             map.SetStructure(free, deer);
             return Undo([&map, free] { map.SetStructure(free, nullptr); });
         },
         "zone: names", NameOf(deer)},
        {"a plot on a cottage", [&] { return plot(0, map.CellIndex(hc, hr)); },
         "plots: plot 0 (cell " + std::to_string(map.CellIndex(hc, hr)) + ") lies outside the cemetery", cemeteryName},
        {"a plot outside the cemetery's wall", [&] { return plot(5, map.CellIndex(yc - 1, yr + 1)); },
         "plots: plot 5 (cell " + std::to_string(map.CellIndex(yc - 1, yr + 1)) + ") lies outside the cemetery", cemeteryName},
        {"a plot off the map", [&] { return plot(7, size * size); }, "plots: plot 7", cemeteryName},
        {"a plot taken twice", [&] { return plot(1, cemetery->plots[0]); }, "plots: plot 1 repeats cell", cemeteryName},
        {"a shore pair off the map",
         [&]() -> Undo {
             auto& pairs = (*game.GetTownRegistry()).*Field(TownShore{});
             if (pairs.empty()) return [] { ADD_FAILURE() << "no shore pairs"; };
             const WaterAccessPair was = pairs.back();
             pairs.back().waterCell = size * size;
             return [&pairs, was] { pairs.back() = was; };
         },
         "waterPairs: pair", ""},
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
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_NE(error.find(c.names), std::string::npos) << error;
        EndGame(loaded);
    }

    // The town the game made, graves and all, loads as saved and plays on with its cells whole;
    // graves come and go meanwhile.
    GameLoop& loaded = Start(Saved(Save(game)));
    ASSERT_TRUE(loaded.HasLoaded()) << loaded.GetLoadError().c_str();
    EXPECT_TRUE(loaded.WriteBody() == body);
    auto* again = loaded.GetEntityManager()->GetEntity(cemetery->GetOwner()->GetIndex())->GetComponent<CemeteryComponent>();
    ASSERT_NE(again, nullptr);
    for (int32 month = 0; month < PlayedMonths; ++month) {
        again->AddGraveAtRandom();
        RunGameTime(loaded, SessionLimits::MonthLength);
        for (const std::string& problem : TownInvariants::CheckLinks(loaded)) ADD_FAILURE() << "month " << month << ": " << problem;
    }
    System::String error;
    EXPECT_TRUE(loaded.Restore(Save(loaded), error)) << error.c_str();
}

// The damaged save as a player would load it: a cell naming a deer is refused before the first
// frame, naming the field and the animal, and nothing is written.
// The links between a boat and its post, a farm animal and its pasture, a pick and what it
// answers, a site and its stages: one changed per save, each refused naming the entity that holds
// it. The parts a character, a boat and a job work through are their owner's own whatever the
// save names: such a town loads as the town that was saved and plays on with its links whole.
TEST_P(UntrustedRiverLink, ADamagedLinkIsRefusedOrTakenFromItsOwner) {
    GameLoop& game = StartRiverTown(11);
    ASSERT_TRUE(game.HasLoaded());
    ComponentEntity* post = FindPost(game);
    ASSERT_NE(post, nullptr);
    auto& trade = *post->GetComponent<TradeComponent>();
    ASSERT_TRUE(StaffPost(game, *post));

    // The start's cattle go into a pasture of their own.
    auto* factory = Object::ExternalFactory::_singleton;
    auto* pastureTemplate = Object::Cast<ComponentDescription>(factory->FindOrLoad(System::String("Template/Building/Pasture.rsc")));
    auto* cattle = Object::Cast<ComponentDescription>(factory->FindOrLoad(System::String("Template/Animal/Cattle.rsc")));
    ASSERT_TRUE(pastureTemplate && cattle);
    int32 column = -1, row = -1;
    ASSERT_TRUE(FindOpenSquare(*game.GetMap(), 8, column, row));
    ComponentEntity* pastureEntity = PlacePasture(game, pastureTemplate, cattle, column, row, 8);
    auto& pasture = *pastureEntity->GetComponent<PastureComponent>();

    // A merchant called at once, until his boat lies at the post.
    trade.SetVisitTimer(System::Time::FromSeconds(1));
    auto& machine = post->GetComponent<StateMachineComponent>()->GetMachine();
    for (int32 s = 0; s < 900 && machine.GetState() != TradeLimits::StateAtPost; ++s)
        RunGameTime(game, System::Time::FromSeconds(1));
    ASSERT_EQ(machine.GetState(), TradeLimits::StateAtPost) << "no boat came to the post";
    ComponentEntity* boatEntity = trade.GetMerchant();
    ASSERT_NE(boatEntity, nullptr);
    auto& boat = *boatEntity->GetComponent<BoatComponent>();
    ASSERT_EQ(boat.GetPost(), post);
    // He stays a little while only, so that a loaded town soon sees his boat sail off and go.
    trade.SetVisitTimer(System::Time::FromSeconds(20));
    ASSERT_GE(pasture.GetAnimalCount(), 2) << "the cattle did not go into the pasture";
    const std::vector<LivestockComponent*> herd = pasture.*Field(PastureAnimals{});
    LivestockComponent& cow = *herd[0];
    ASSERT_EQ(cow.GetPasture(), &pasture);

    // A site with its stages, a model and a pick that are none of its own, two citizens, and a
    // job at a site with another site's work part.
    EntityManager& entities = *game.GetEntityManager();
    BuildComponent* site = nullptr;
    for (int32 i = 0; i < entities.GetEntityCount(); ++i) {
        ComponentEntity* e = entities.GetEntity(i);
        auto* b = e->IsDead() ? nullptr : e->GetComponent<BuildComponent>();
        if (!b || b->stageModels.empty() || !b->stageModels[0] || b->stagePickers.empty() || !b->stagePickers[0]) continue;
        if (!site || (site->IsComplete() && !b->IsComplete())) site = b;
    }
    ASSERT_NE(site, nullptr);
    ModelComponent* foreignModel = post->GetComponent<ModelComponent>();
    PickingComponent* foreignPicker = post->GetComponent<PickingComponent>();
    ASSERT_TRUE(foreignModel && foreignPicker);
    ASSERT_NE(site->GetOwner(), post);
    TownRegistry& town = *game.GetTownRegistry();
    ASSERT_GE(town.CountCitizens(), 2);
    ComponentEntity* walker = town.GetCitizen(0)->GetOwner();
    ComponentEntity* other = town.GetCitizen(1)->GetOwner();
    ASSERT_NE(boatEntity->GetComponent<ModelComponent>(), nullptr);
    auto& character = *walker->GetComponent<CharacterComponent>();
    Work* job = nullptr;
    WorkComponent* otherWork = nullptr;
    for (const auto& [id, w] : game.GetWorkManager()->GetJobs()) {
        if (!w->GetSite() || !w->GetWorkComponent()) continue;
        for (int32 i = 0; i < entities.GetEntityCount() && !otherWork; ++i)
            if (ComponentEntity* e = entities.GetEntity(i); !e->IsDead() && e != w->GetSite())
                otherWork = e->GetComponent<WorkComponent>();
        job = &*w;
        break;
    }
    ASSERT_TRUE(job && otherWork);
    const int32 jobId = job->GetJobId();
    const std::vector<uint8> body = game.WriteBody();

    using Undo = std::function<void()>;
    struct Case {
        const char* name;
        std::function<Undo()> damage;
        std::string says;    // refused saying this (one of the |-separated); empty: mended
        std::string names;   // and naming this entity's template
        std::function<bool(GameLoop&)> isOwn;   // mended: the part is its owner's own again
        ComponentEntity* goes = nullptr;         // and the entity it named is gone by the end of the run
    };
    const std::string postName = NameOf(post), boatName = NameOf(boatEntity), pastureName = NameOf(pastureEntity);
    const std::vector<Case> cases = {
        // The post is saved before the boat it called, so its check speaks first.
        {"a boat bound for another entity than its post",
         [&] { return Swap<BoatPost>(boat, pastureEntity); },
         "merchant: the trading post's merchant is not a boat bound for it", postName, nullptr},
        {"a post that awaits no boat while its boat is bound for it",
         [&] { return Swap<PostMerchant>(trade, static_cast<ComponentEntity*>(nullptr)); },
         "post: the merchant's boat names a post that does not await it", boatName, nullptr},
        {"a post awaiting an entity that is no boat",
         [&] { return Swap<PostMerchant>(trade, pastureEntity); },
         "merchant: the trading post's merchant is not a boat bound for it", postName, nullptr},
        {"a post's pick answering its boat",
         [&]() -> Undo {
             auto* picker = post->GetComponent<PickingComponent>();
             picker->SetUserData(boatEntity);
             return [picker, post] { picker->SetUserData(post); };
         },
         "userData: a picked part answers an entity it is no part of", postName, nullptr},
        {"a site's stage showing another building's model",
         [&] {
             ModelComponent* was = site->stageModels[0];
             site->stageModels[0] = foreignModel;
             return [site, was] { site->stageModels[0] = was; };
         },
         "model: building site stage 0 shows another entity's model", NameOf(site->GetOwner()), nullptr},
        {"a site's stage picked as another building",
         [&] {
             PickingComponent* was = site->stagePickers[0];
             site->stagePickers[0] = foreignPicker;
             return [site, was] { site->stagePickers[0] = was; };
         },
         "picker: building site stage 0 is picked as another entity", NameOf(site->GetOwner()), nullptr},
        {"a farm animal its pasture does not keep",
         [&] {
             auto& kept = pasture.*Field(PastureAnimals{});
             const std::vector<LivestockComponent*> was = kept;
             std::erase(kept, &cow);
             return [&kept, was] { kept = was; };
         },
         "pasture: a farm animal names a pasture that does not keep it", NameOf(cow.GetOwner()), nullptr},
        // The cattle are saved before the pasture laid out for them.
        {"a pasture keeping an animal that names no pasture",
         [&] { return Swap<AnimalPasture>(cow, static_cast<PastureComponent*>(nullptr)); },
         "livestock: the pasture keeps an animal that names another pasture", pastureName, nullptr},
        // The boat sails off and is gone within the year: a character still working through its
        // model would then touch a freed one.
        {"a character walking the boat's model",
         [&] { return Swap<CharacterModel>(character, boatEntity->GetComponent<ModelComponent>()); },
         "", "",
         [index = walker->GetIndex()](GameLoop& g) {
             const ComponentEntity* e = g.GetEntityManager()->GetEntity(index);
             return e->GetComponent<CharacterComponent>()->GetModel() == e->GetComponent<ModelComponent>();
         },
         boatEntity},
        {"a character picked as another citizen",
         [&] { return Swap<CharacterPicking>(character, other->GetComponent<PickingComponent>()); },
         "", "",
         [index = walker->GetIndex()](GameLoop& g) {
             ComponentEntity* e = g.GetEntityManager()->GetEntity(index);
             return e->GetComponent<CharacterComponent>()->*Field(CharacterPicking{}) == e->GetComponent<PickingComponent>();
         }},
        {"a boat sailing another entity's model",
         [&] { return Swap<BoatModel>(boat, walker->GetComponent<ModelComponent>()); },
         "", "",
         [index = boatEntity->GetIndex()](GameLoop& g) {
             ComponentEntity* e = g.GetEntityManager()->GetEntity(index);
             return e->GetComponent<BoatComponent>()->*Field(BoatModel{}) == e->GetComponent<ModelComponent>();
         }},
        {"a job working through another site's work part",
         [&] { return Swap<JobWorkPart>(*job, otherWork); },
         "", "",
         [jobId](GameLoop& g) {
             const auto& jobs = g.GetWorkManager()->GetJobs();
             const auto found = jobs.find(jobId);
             if (found == jobs.end()) return false;
             const Work& w = *found->second;
             return w.GetSite() && w.GetWorkComponent() == w.GetSite()->GetComponent<WorkComponent>();
         }},
    };

    for (size_t row = 0; row < cases.size(); ++row) {
        if (!TableParts::Holds(GetParam(), row)) continue;
        const Case& c = cases[row];
        SCOPED_TRACE(c.name);
        const Undo undo = c.damage();
        const Save::SavedState state = Save(game);
        undo();
        ASSERT_TRUE(game.WriteBody() == body) << "the damage was not undone";
        GameLoop& loaded = Start(Saved(state));
        if (!c.says.empty()) {
            EXPECT_FALSE(loaded.HasLoaded());
            const std::string error = loaded.GetLoadError().c_str();
            EXPECT_TRUE(SaysOneOf(error, c.says)) << error;
            EXPECT_NE(error.find(c.names), std::string::npos) << error;
            EndGame(loaded);
            continue;
        }
        ASSERT_TRUE(loaded.HasLoaded()) << loaded.GetLoadError().c_str();
        EXPECT_TRUE(c.isOwn(loaded));
        EXPECT_TRUE(loaded.WriteBody() == body) << "the mended town does not save as the town that was saved";
        const EntityHandle named(c.goes ? loaded.GetEntityManager()->GetEntity(c.goes->GetIndex()) : nullptr);
        for (int32 month = 0; month < PlayedMonths; ++month) {
            RunGameTime(loaded, SessionLimits::MonthLength);
            for (const std::string& problem : TownInvariants::CheckLinks(loaded)) ADD_FAILURE() << "month " << month << ": " << problem;
        }
        if (c.goes) {
            EXPECT_EQ(named.Get(), nullptr) << "the entity named is still there";
        }
        System::String error;
        EXPECT_TRUE(loaded.Restore(Save(loaded), error)) << error.c_str();
        EndGame(loaded);
    }
}
INSTANTIATE_TEST_SUITE_P(Part, UntrustedRiverLink, TableParts::All());

// The town's building lists hold only entities that list themselves there, and so take
// themselves out when they go: an animal, a grave, a pile or a tree in one, a work place under
// another trade or a zone under another template would stay listed once it went. Each is
// refused, naming the list, the entry and the entity.
TEST_F(UntrustedLink, ABuildingListNamingWhatIsNotOfItsKindIsRefused) {
    GameLoop& game = StartNewTown(7);
    ASSERT_TRUE(game.HasLoaded());
    RunGameTime(game, System::Time::FromTicks(SessionLimits::MonthLength.Ticks() / 2));
    CemeteryComponent* cemetery = PlaceCemetery(game, 1);
    ASSERT_NE(cemetery, nullptr);
    const Town t = Survey(game);
    ASSERT_FALSE(t.herds.empty());
    ASSERT_NE(t.building, nullptr);
    TownRegistry& town = *game.GetTownRegistry();
    Map& map = *game.GetMap();
    ComponentEntity* deer = t.herds[0]->GetMember(0)->GetOwner();
    ComponentEntity* grave = nullptr;
    for (int32 plot : cemetery->plots)
        if (ComponentEntity* g = map.GetGroundEntity(plot); g && g->GetComponent<TombstoneComponent>()) grave = g;
    ASSERT_NE(grave, nullptr);
    // Goods on the ground where there are any; a tree or a bush otherwise (neither lists itself).
    ComponentEntity* loose = nullptr;
    EntityManager& entities = *game.GetEntityManager();
    for (int32 i = 0; i < entities.GetEntityCount() && !loose; ++i)
        if (ComponentEntity* e = entities.GetEntity(i); !e->IsDead() && e->GetComponent<RawMaterialComponent>()) loose = e;
    for (int32 i = 0; i < entities.GetEntityCount() && !loose; ++i)
        if (ComponentEntity* e = entities.GetEntity(i); !e->IsDead() && e->GetComponent<NaturalResourceComponent>()) loose = e;
    ASSERT_NE(loose, nullptr);
    const Profession* trade = t.building->GetComponent<WorkPlaceComponent>()->profession;
    ASSERT_NE(trade, nullptr);
    const Profession* otherTrade = nullptr;
    for (int32 k = 0; k < town.CountWorkPlaceProfessions() && !otherTrade; ++k)
        if (town.GetWorkPlaceProfession(k) && town.GetWorkPlaceProfession(k) != trade) otherTrade = town.GetWorkPlaceProfession(k);
    ASSERT_NE(otherTrade, nullptr);
    // Two building templates' zone lists with zones in them.
    auto& zones = FieldOf(TownZones{}, town);
    std::vector<size_t> held;
    for (size_t k = 0; k < zones.size(); ++k)
        if (!zones[k].entities.empty()) held.push_back(k);
    ASSERT_GE(held.size(), 2u);
    const size_t zoneList = held[1], otherZones = held[0];
    const std::vector<uint8> body = game.WriteBody();

    using Undo = std::function<void()>;
    struct Case {
        const char* name;
        std::function<Undo()> damage;
        std::string says;
        std::string names;
    };
    auto entry = [](const char* list, int32 index) { return std::string(list) + ": entry " + std::to_string(index) + ": names "; };
    auto zoneEntry = [&](size_t k) {
        return "zones (" + std::string(zones[k].templ->GetPath().c_str()) + "): entry " + std::to_string(zones[k].entities.size()) +
               ": names ";
    };
    auto workEntry = [&](const Profession* p) {
        return "workPlaces (" + std::string(p->GetNameKey().c_str()) + "): entry " + std::to_string(town.CountWorkPlaces(p)) + ": names ";
    };
    const std::vector<Case> cases = {
        {"a deer among the stores",
         [&] {
             town.AddStorageLocation(deer);
             return Undo([&] { town.RemoveStorageLocation(deer); });
         },
         entry("storages", town.CountStorageLocations()), NameOf(deer) + ", which is no storage"},
        {"a deer among the markets",
         [&] {
             town.AddMarketLocation(deer);
             return Undo([&] { town.RemoveMarketLocation(deer); });
         },
         entry("markets", town.CountMarketLocations()), NameOf(deer) + ", which is no market"},
        {"a deer among the trade sites",
         [&] {
             town.AddTradeSite(deer);
             return Undo([&] { town.RemoveTradeSite(deer); });
         },
         entry("tradeSites", town.CountTradeSites()), NameOf(deer) + ", which is no trade site"},
        {"a grave among the homes",
         [&] {
             town.AddResidence(grave);
             return Undo([&] { town.RemoveResidence(grave); });
         },
         entry("residences", town.CountResidences()), NameOf(grave) + ", which is no home"},
        {"a deer among a trade's work places",
         [&] {
             town.AddWorkPlace(deer, trade);
             return Undo([&] { town.RemoveWorkPlace(deer, trade); });
         },
         workEntry(trade), NameOf(deer) + ", which is no work place"},
        {"a work place listed under another trade",
         [&] {
             town.AddWorkPlace(t.building, otherTrade);
             return Undo([&] { town.RemoveWorkPlace(t.building, otherTrade); });
         },
         workEntry(otherTrade), NameOf(t.building) + ", a work place of another trade"},
        {"goods or a plant among a building's zones",
         [&] {
             zones[zoneList].entities.push_back(loose);
             return Undo([&] { zones[zoneList].entities.pop_back(); });
         },
         zoneEntry(zoneList), NameOf(loose) + ", which is no zone"},
        {"a zone listed under another template",
         [&] {
             zones[zoneList].entities.push_back(zones[otherZones].entities.front());
             return Undo([&] { zones[zoneList].entities.pop_back(); });
         },
         zoneEntry(zoneList), NameOf(zones[otherZones].entities.front()) + ", a zone of another template"},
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
        EXPECT_NE(error.find(c.says + c.names), std::string::npos) << error;
        EndGame(loaded);
    }
}


// Each list the town saves, its first entry listed again at its end: every one is refused the
// same way, naming the list, both entries and what they name. A store listed twice counted its
// goods twice; any entry listed twice leaves only once. (A citizen listed twice is never written:
// the save refuses two citizens of one kin id; the field fuzzer's regressions hold such a load.)
TEST_F(UntrustedLink, AnyTownListNamingAnEntryTwiceIsRefused) {
    GameLoop& built = StartNewTown(7);
    ASSERT_TRUE(built.HasLoaded());
    RunGameTime(built, System::Time::FromTicks(SessionLimits::MonthLength.Ticks() / 2));
    ASSERT_NE(PlaceCemetery(built, 1), nullptr);
    const Save::SavedState whole = Save(built);
    EndGame(built);

    // Doubles the list's first entry (the first one set, where a list keeps holes); the message
    // the load must give, empty when the town holds no entry there.
    struct Doubled {
        std::string says;
        std::string named;   // also in the message: what the entry is
    };
    using Damage = std::function<Doubled(TownRegistry&)>;
    const auto twice = [](const std::string& label, auto& list, auto named) -> Doubled {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]) {
                const auto entry = list[i];
                list.push_back(entry);
                return {label + ": entry " + std::to_string(list.size() - 1) + ": names " + named(entry),
                        ", listed already at entry " + std::to_string(i)};
            }
        return {};
    };
    const auto entity = [](const ComponentEntity* e) { return NameOf(e) + " (entity "; };
    const auto part = [](const Component* c) {
        return std::string(Object::BaseTypeInfo::CutName(c->GetTypeInfo()->name)) + " of " + NameOf(c->GetOwner()) +
               " (entity ";
    };
    const auto path = [](const ComponentDescription* d) { return std::string(d->GetPath().c_str()); };
    const std::vector<std::pair<const char*, Damage>> cases = {
        {"storages", [&](TownRegistry& t) { return twice("storages", FieldOf(TownStorages{}, t), entity); }},
        {"markets", [&](TownRegistry& t) { return twice("markets", FieldOf(TownMarkets{}, t), entity); }},
        {"trade sites", [&](TownRegistry& t) { return twice("tradeSites", FieldOf(TownTradeSites{}, t), entity); }},
        {"homes", [&](TownRegistry& t) { return twice("residences", FieldOf(TownResidences{}, t), entity); }},
        {"healers", [&](TownRegistry& t) { return twice("healers", FieldOf(TownHealers{}, t), part); }},
        {"work places",
         [&](TownRegistry& t) {
             for (auto& list : FieldOf(TownWorkPlaces{}, t))
                 if (!list.entities.empty())
                     return twice("workPlaces (" + std::string(list.profession->GetNameKey().c_str()) + ")", list.entities,
                                      entity);
             return Doubled{};
         }},
        {"pastures", [&](TownRegistry& t) { return twice("pastures", FieldOf(TownPastures{}, t), part); }},
        {"cemeteries", [&](TownRegistry& t) { return twice("cemeteries", FieldOf(TownCemeteries{}, t), part); }},
        {"happiness", [&](TownRegistry& t) { return twice("happiness", FieldOf(TownHappiness{}, t), part); }},
        {"attendance", [&](TownRegistry& t) { return twice("attendance", FieldOf(TownAttendance{}, t), part); }},
        {"livestock", [&](TownRegistry& t) { return twice("livestock", FieldOf(TownLivestock{}, t), part); }},
        {"herds", [&](TownRegistry& t) { return twice("herds", FieldOf(TownHerds{}, t), part); }},
        {"diseases", [&](TownRegistry& t) { return twice("diseases", FieldOf(TownDiseases{}, t), part); }},
        {"population", [&](TownRegistry& t) { return twice("population", FieldOf(TownPopulation{}, t), part); }},
        {"construction", [&](TownRegistry& t) { return twice("construction", FieldOf(TownConstruction{}, t), part); }},
        {"zones",
         [&](TownRegistry& t) {
             for (auto& list : FieldOf(TownZones{}, t))
                 if (!list.entities.empty())
                     return twice("zones (" + std::string(list.templ->GetPath().c_str()) + ")", list.entities, entity);
             return Doubled{};
         }},
        {"wells", [&](TownRegistry& t) { return twice("wells", FieldOf(TownWells{}, t), part); }},
        {"raw materials", [&](TownRegistry& t) { return twice("rawMaterials", FieldOf(TownRawMaterials{}, t), path); }},
        {"unlocked", [&](TownRegistry& t) { return twice("unlocked", FieldOf(TownUnlocked{}, t), path); }},
    };
    int32 refused = 0;
    for (const auto& [name, damage] : cases) {
        SCOPED_TRACE(name);
        GameLoop& game = Start(Saved(whole));
        ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
        const Doubled doubled = damage(*game.GetTownRegistry());
        if (doubled.says.empty()) {
            EndGame(game);
            continue;   // the town holds none
        }
        const Save::SavedState state = Save(game);
        EndGame(game);
        GameLoop& loaded = Start(Saved(state));
        EXPECT_FALSE(loaded.HasLoaded());
        const std::string error = loaded.GetLoadError().c_str();
        EXPECT_NE(error.find(doubled.says), std::string::npos) << error;
        EXPECT_NE(error.find(doubled.named), std::string::npos) << error;
        EndGame(loaded);
        ++refused;
    }
    // Most of the lists hold something in a town of half a month with a cemetery.
    EXPECT_GE(refused, 13);
}
