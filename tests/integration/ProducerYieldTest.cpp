// Each food and fuel producer of the game's own content in the default start (its other producers
// taken away) on flat ground, with the land's plants and animals around it, staffed the way the
// player staffs it: what it harvests and what reaches the town's stores.
// The suite checks the short paths (a farm works under its trade, a hunter's kill reaches a store);
// STEADING_YIELD_MONTHS=12 (and STEADING_YIELD_ONLY=<name>) in a release build measures every
// producer over that span and prints the figures; STEADING_YIELD_TRACE=1 adds a line a month.
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "../game/session/SessionFixture.h"
#include "game/economy/AutoPickupComponent.h"
#include "game/economy/CropFieldComponent.h"
#include "game/economy/EconomyLimits.h"
#include "game/economy/FarmLimits.h"
#include "game/economy/HuntComponent.h"
#include "game/citizen/CitizenComponent.h"
#include "game/economy/LivestockComponent.h"
#include "game/economy/NaturalResourceComponent.h"
#include "game/town/InteractComponent.h"
#include "game/town/MapComponent.h"
#include "game/world/Map.h"
#include "game/economy/AnimalComponent.h"
#include "game/economy/GoodsCategory.h"
#include "game/economy/OrchardComponent.h"
#include "game/economy/PastureComponent.h"
#include "game/economy/RawMaterialComponent.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/economy/StorageComponent.h"
#include "game/economy/TrackerComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/StateMachineComponent.h"
#include "game/terrain/Environment.h"
#include "game/terrain/MapGenerator.h"
#include "game/town/TownLimits.h"
#include "game/town/TownRegistry.h"
#include "game/work/PastureWork.h"
#include "game/work/WorkComponent.h"
#include "game/work/WorkLimits.h"
#include "game/work/WorkManager.h"
#include "game/work/WorkPlaceComponent.h"

using namespace SessionTest;

namespace {

constexpr const char* kSettlers = "Game/StartCondition/Settlers.rsc";

struct Producer {
    const char* name;
    const char* building;
    int32 width, depth;
    std::vector<const char*> goods;   // what it makes, by goods template
    int32 category;
    int32 yearTarget;                 // the catalog's yearly output
    bool matureOrchard = false;       // measured from its bearing years on
    bool lake = false;                // fishes a lake behind it
    const char* supplier = nullptr;   // the start's producer that feeds it, kept
};

const std::vector<Producer>& Producers() {
    namespace C = EconomyLimits::Category;
    static const std::vector<Producer> all = {
        {"crop field", "Template/Building/CropField.rsc", 8, 8, {"Template/Goods/Wheat.rsc"}, C::Food, 180},
        {"gatherer's hut", "Template/Building/GatherersHut.rsc", 3, 3,
         {"Template/Goods/Berries.rsc", "Template/Goods/Mushrooms.rsc", "Template/Goods/Herbs.rsc"}, C::Food, 100},
        {"hunter's lodge", "Template/Building/HuntersLodge.rsc", 3, 3,
         {"Template/Goods/Venison.rsc", "Template/Goods/Hides.rsc"}, C::Food, 115},
        {"orchard", "Template/Building/Orchard.rsc", 8, 8, {"Template/Goods/Apples.rsc"}, C::Food, 200, true},
        {"pasture", "Template/Building/Pasture.rsc", 10, 10, {"Template/Goods/Mutton.rsc"}, C::Food, 60},
        {"fishing hut", "Template/Building/FishingHut.rsc", 3, 3, {"Template/Goods/Fish.rsc"}, C::Food, 120, false, true},
        {"woodcutter", "Template/Building/Woodcutter.rsc", 3, 3, {"Template/Goods/Firewood.rsc"}, C::FireWood, 250,
         false, false, "ForestersLodge"},
        {"forester's lodge", "Template/Building/ForestersLodge.rsc", 3, 3, {"Template/Goods/Logs.rsc"}, C::Wood, 230},
    };
    return all;
}

const Producer& Named(const char* name) {
    for (const Producer& p : Producers())
        if (std::string(p.name) == name) return p;
    return Producers().front();
}

const char* const kNature[] = {"Template/Nature/StoneOutcrop.rsc", "Template/Nature/IronOutcrop.rsc",
                               "Template/Nature/Oak.rsc",          "Template/Nature/Pine.rsc",
                               "Template/Nature/Birch.rsc",        "Template/Nature/BerryBush.rsc",
                               "Template/Nature/MushroomPatch.rsc", "Template/Nature/WildHerbs.rsc"};

const char* const kWildlife[] = {"Template/Wildlife/DeerRange.rsc", "Template/Wildlife/BoarRange.rsc"};

// The structures of the default start that stay: homes and stores, no other producer (another
// producer of the same category would count in the town's tally, and one of the same kind would be
// measured in its place), but for the one that feeds a workshop: the woodcutter splits what the
// forester fells, and the start's logs alone last it half a year.
bool KeepsStructure(const System::String& name, const Producer& p) {
    const std::string n = name.c_str();
    if (p.supplier && n.find(std::string("/") + p.supplier + ".rsc") != std::string::npos) return true;
    for (const char* kept : {"Camp", "Storehouse", "Stockyard", "Cottage", "Well"})
        if (n.find(std::string("/") + kept + ".rsc") != std::string::npos) return true;
    return false;
}

ComponentDescription* Template(const char* path) {
    return Object::Cast<ComponentDescription>(Object::ExternalFactory::_singleton->FindOrLoad(System::String(path)));
}

// The span asked for by hand; 0 when none was.
int32 MonthsAskedFor() {
    const char* env = std::getenv("STEADING_YIELD_MONTHS");
    return env ? std::max(std::atoi(env), 0) : 0;
}

struct Measure {
    int64 harvested = 0;   // counted by the town as it was made, whole category
    int64 stored = 0;      // of the producer's goods, in any store
    int64 onGround = 0;    // of the producer's goods, in piles nobody took in
    int64 peakStored = 0;  // the most of it in stores at a month's end: the town eats what it stores
    int32 workers = 0;
};

class ProducerYield : public EngineFixture {
protected:
    const char* DataFolder() const override { return "../../data"; }

    // The default start with its woodcutter and gatherer taken away, the producer beside the
    // start, the land covered with plants and ranged by deer and boar.
    GameLoop& StartWith(const Producer& p) {
        auto* g = SettlersStart();
        EXPECT_NE(g, nullptr);
        Collection::Array<StartStructure> kept;
        // The nine cottages the catalog's yields were set with: a spare home lets a grown child
        // keep house, and the idle hands of a larger town join the food work the year measures.
        int32 cottages = 0;
        for (const StartStructure& s : g->structures) {
            if (!KeepsStructure(s.templ.fileName, p)) continue;
            if (std::string(s.templ.fileName.c_str()).find("/Cottage.rsc") != std::string::npos && ++cottages > 9) continue;
            kept.Append(s);
        }
        StartStructure producer;
        producer.templ.fileName = p.building;
        // A fishing hut stands clear of the town, with room for its lake behind it.
        producer.offsetX = 0, producer.offsetY = p.lake ? 36 : 5, producer.width = p.width, producer.depth = p.depth;
        kept.Append(producer);
        g->structures = kept;
        // The five families the catalog's yields were set in: more idle hands join the food work
        // once food runs short, and the year would measure them, not the producer.
        if (g->couples.GetCount() > 5) g->couples.SetCount(5);
        g->naturalResources.SetCount(0);
        for (const char* n : kNature) {
            DescriptionRef r;
            r.fileName = n;
            g->naturalResources.Append(r);
        }
        for (const char* n : kWildlife) {
            DescriptionRef r;
            r.fileName = n;
            g->globalEntities.Append(r);
        }
        GameStart start = NewGame(3);
        start.mapGenerator = g;
        // Flat ground (no terrain) in the default climate.
        start.climateGenerator = Object::ExternalFactory::_singleton->FindOrLoad(System::String("Game/Climate/Temperate.rsc"));
        EXPECT_NE(start.climateGenerator, nullptr);
        GameLoop& game = Start(std::move(start));
        EXPECT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
        return game;
    }

    static ComponentEntity* Find(GameLoop& game, const char* path) {
        const ComponentDescription* t = Template(path);
        EntityManager* entities = game.GetEntityManager();
        for (int32 i = 0; i < entities->GetEntityCount(); ++i)
            if (ComponentEntity* e = entities->GetEntity(i); e && !e->IsDead() && e->GetTemplate() == t) return e;
        return nullptr;
    }

    static Measure Take(GameLoop& game, const Producer& p, ComponentEntity* site) {
        Measure m;
        std::vector<const ComponentDescription*> kinds;
        for (const char* g : p.goods) kinds.push_back(Template(g));
        auto ours = [&](const ComponentDescription* t) {
            for (const ComponentDescription* k : kinds)
                if (k == t) return true;
            return false;
        };
        EntityManager* entities = game.GetEntityManager();
        for (int32 i = 0; i < entities->GetEntityCount(); ++i) {
            ComponentEntity* e = entities->GetEntity(i);
            if (!e || e->IsDead()) continue;
            if (const auto* pile = e->GetComponent<RawMaterialComponent>(); pile && ours(e->GetTemplate()))
                m.onGround += pile->GetQuantity();
            if (const auto* store = e->GetComponent<StorageComponent>())
                for (const StorageEntry& entry : store->GetEntries())
                    if (ours(entry.itemType)) m.stored += entry.count;
        }
        const TownRegistry& town = *game.GetTownRegistry();
        m.harvested = town.GetProduced(p.category);
        for (int32 s = 0; s < town.GetSampleCount(); ++s)
            m.harvested += town.GetSample(TownLimits::FirstCategorySeries + 3 * p.category + 2, s);
        if (const auto* place = site ? site->GetComponent<WorkPlaceComponent>() : nullptr)
            m.workers = static_cast<int32>(place->workers.size());
        return m;
    }

    Measure Run(const Producer& p, int32 months) {
        GameLoop& game = StartWith(p);
        ComponentEntity* site = Find(game, p.building);
        EXPECT_NE(site, nullptr) << p.name << " was not placed";
        if (!site) return {};
        if (p.lake) DigLake(game, site);
        Ready(game, site);
        if (p.matureOrchard) Mature(game, site);
        // The player lifts the limit of what is measured: a producer stops at it, and a year
        // that reaches it would measure the room left under it, not the producer's pace.
        game.GetTownRegistry()->SetLimit(p.category, 1000000);
        const Measure before = Take(game, p, site);
        int64 peak = 0;
        for (int32 m = 0; m < months; ++m) {
            RunGameTime(game, SessionLimits::MonthLength);
            const Measure now = Take(game, p, site);
            peak = std::max(peak, now.stored - before.stored);
            if (std::getenv("STEADING_YIELD_TRACE")) {
                std::printf("  month %d: state %d, %.0f F, harvested %lld, stored %lld, town stock %d of %d, young trees %d\n",
                            game.GetCalendar()->GetMonth(), site->GetComponent<StateMachineComponent>()->GetMachine().GetState(),
                            game.GetEnvironment()->GetTemperature(), static_cast<long long>(now.harvested - before.harvested),
                            static_cast<long long>(now.stored - before.stored), game.GetTownRegistry()->GetStock(p.category),
                            game.GetTownRegistry()->GetLimit(p.category), YoungTrees(game));
            }
        }
        Measure m = Take(game, p, site);
        m.stored -= before.stored;
        m.onGround -= before.onGround;
        m.harvested -= before.harvested;
        m.peakStored = peak;
        std::printf("[yield] %-16s workers %d, %d months: harvested %lld, stored %lld, on the ground %lld "
                    "(catalog %d a year)\n",
                    p.name, m.workers, months, static_cast<long long>(m.harvested), static_cast<long long>(m.stored),
                    static_cast<long long>(m.onGround), p.yearTarget);
        return m;
    }

    // Trees not yet grown: what a forester planted, and the wild seedlings.
    static int32 YoungTrees(GameLoop& game) {
        const ComponentDescription* pine = Template("Template/Nature/Pine.rsc");
        EntityManager* entities = game.GetEntityManager();
        int32 n = 0;
        for (int32 i = 0; i < entities->GetEntityCount(); ++i)
            if (ComponentEntity* e = entities->GetEntity(i); e && !e->IsDead() && e->GetTemplate() == pine)
                if (const auto* r = e->GetComponent<NaturalResourceComponent>(); r && r->GetGrowth() < 1.0f) ++n;
        return n;
    }

    // Open water behind the building past a strip of shore, across its whole fishing circle: a hut on
    // a lake shore.
    static void DigLake(GameLoop& game, ComponentEntity* site) {
        Map& map = *game.GetMap();
        int32 x = 0, y = 0, w = 0, d = 0;
        site->GetComponent<MapComponent>()->GetRect(x, y, w, d);
        for (int32 r = y - 27; r < y - 1; ++r)
            for (int32 c = x - 27; c < x + w + 27; ++c)
                if (map.IsInsideCell(c, r) && !map.GetStructure(map.CellIndex(c, r)) && !map.GetGroundEntity(map.CellIndex(c, r)))
                    map.SetCellType(map.CellIndex(c, r), 8);
        map.UpdateWalkRegions();
    }

    // Once the orchard is planted its trees are given their first two years, so the span measured
    // is one of a bearing orchard.
    static void Mature(GameLoop& game, ComponentEntity* site) {
        auto* orchard = site->GetComponent<OrchardComponent>();
        ASSERT_NE(orchard, nullptr);
        auto planting = [&] { return orchard->GetSlots().empty() || orchard->CountSlots(FarmLimits::TileUnplanted) > 0; };
        for (int32 week = 0; week < 24 && planting(); ++week)
            RunGameTime(game, System::Time::FromSeconds(SessionLimits::MonthLength.AsSeconds() / 4.0));
        ASSERT_GT(orchard->CountSlots(FarmLimits::TilePlanted), 0)
            << "nothing planted: " << orchard->GetSlots().size() << " slots, " << orchard->CountSlots(FarmLimits::TileEmpty)
            << " empty, state " << site->GetComponent<StateMachineComponent>()->GetMachine().GetState();
        for (const TreeSlot& t : orchard->GetSlots())
            if (t.resource) t.resource->SetGrowth(1.0f);
    }

    // Sows the field, ripens it, harvests it at once and checks that the harvest ends with its piles
    // taken in and the field clears for the next sowing.
    void HarvestToTheEnd(bool strandedPile) {
        const Producer& p = Named("crop field");
        GameLoop& game = StartWith(p);
        ComponentEntity* site = FindReady(game, p);
        ASSERT_NE(site, nullptr);
        auto* field = site->GetComponent<CropFieldComponent>();
        ASSERT_NE(field, nullptr);
        const System::Time day = System::Time::FromSeconds(SessionLimits::MonthLength.AsSeconds() / 30.0);
        auto waitFor = [&](int32 state, int32 days) {
            for (int32 d = 0; d < days && field->GetFieldState() != state; ++d) RunGameTime(game, day);
            return field->GetFieldState() == state;
        };
        Map& map = *game.GetMap();
        auto pilesOnField = [&] {
            int32 piles = 0;
            for (const CropTile& t : field->GetTiles())
                if (ComponentEntity* e = map.GetGroundEntity(t.cell); e && e->GetComponent<RawMaterialComponent>()) ++piles;
            return piles;
        };
        if (field->GetFieldState() == FarmLimits::StateComplete) field->Toggle(FarmLimits::OptionPlant);
        ASSERT_TRUE(waitFor(FarmLimits::StateGrowing, 90)) << "the field was never sown";
        // A ripe crop harvested at once, as the player orders it.
        for (const CropTile& t : field->GetTiles())
            if (t.resource) t.resource->SetGrowth(1.0f);
        field->Toggle(FarmLimits::OptionHarvest);
        if (strandedPile) StrandPile(game, site);
        int32 seen = 0;
        for (int32 step = 0; step < 90 * 24 && field->GetFieldState() == FarmLimits::StateHarvesting; ++step) {
            RunGameTime(game, System::Time::FromSeconds(day.AsSeconds() / 24.0));
            seen = std::max(seen, pilesOnField());
        }
        ASSERT_NE(field->GetFieldState(), FarmLimits::StateHarvesting) << "the harvest never ended";
        EXPECT_GT(seen, 0) << "the harvest dropped nothing";
        EXPECT_EQ(pilesOnField(), 0) << "the harvest ended with its piles on the field";
        // Cleared, it waits for the sowing months, or sows at once inside them.
        auto clearing = [&] {
            const int32 state = field->GetFieldState();
            return state == FarmLimits::StateClearingAgain || state == FarmLimits::StateHarvesting || state == 1;
        };
        for (int32 d = 0; d < 15 && clearing(); ++d) RunGameTime(game, day);
        EXPECT_FALSE(clearing()) << "the field did not clear for the next sowing (state " << field->GetFieldState() << ")";
    }

    // A pile of the field's pickups on a blocked cell a little way off its corner.
    static void StrandPile(GameLoop& game, ComponentEntity* site) {
        Map& map = *game.GetMap();
        int32 x = 0, y = 0, w = 0, d = 0;
        site->GetComponent<MapComponent>()->GetRect(x, y, w, d);
        const int32 cell = map.CellIndex(x + w + 3, y + d + 3);
        ASSERT_EQ(map.GetGroundEntity(cell), nullptr);
        auto* beans = Template("Template/Goods/Beans.rsc");
        auto* pile = new ComponentEntity(beans);
        ASSERT_TRUE(pile->GetComponent<RawMaterialComponent>()->PlaceAt(cell, 0.0f));
        pile->GetComponent<RawMaterialComponent>()->SetQuantity(5);
        game.GetEntityManager()->Add(pile, beans->GetUpdateGroup());
        map.SetCellType(cell, 6);
        map.UpdateWalkRegions();
        const auto* work = pile->GetComponent<WorkComponent>();
        ASSERT_TRUE(work && work->HasWork());
        site->GetComponent<AutoPickupComponent>()->AddPickupWork(work->GetJobId());
    }

    static MapGenerator* SettlersStart() {
        return Object::Cast<MapGenerator>(Object::ExternalFactory::_singleton->FindOrLoad(System::String(kSettlers)));
    }
    // The default start as it stands, seed 3.
    GameLoop& StartSettlers() {
        EXPECT_NE(SettlersStart(), nullptr);
        GameStart start = NewGame(3);
        start.mapGenerator = SettlersStart();
        return Start(std::move(start));
    }

    // The producer's building, readied for a measure (nullptr when it was not placed).
    static ComponentEntity* FindReady(GameLoop& game, const Producer& p) {
        ComponentEntity* site = Find(game, p.building);
        Ready(game, site);
        return site;
    }

    // What the player does once the families have moved in: chooses what a farm keeps, then
    // asks the town for as many workers of the trade as the producer takes.
    static void Ready(GameLoop& game, ComponentEntity* site) {
        if (!site) return;
        RunGameTime(game, System::Time::FromSeconds(SessionLimits::MonthLength.AsSeconds() / 4.0));
        if (auto* field = site->GetComponent<CropFieldComponent>()) {
            field->SetCrop(Template("Template/Crop/Wheat.rsc"));
            if (!(field->GetToggleState(FarmLimits::OptionEnable) & Component::ToggleOn)) field->Toggle(FarmLimits::OptionEnable);
        }
        if (auto* orchard = site->GetComponent<OrchardComponent>()) {
            orchard->SetTreeKind(Template("Template/Nature/AppleTree.rsc"));
            if (!(orchard->GetToggleState(FarmLimits::OptionEnable) & Component::ToggleOn)) orchard->Toggle(FarmLimits::OptionEnable);
        }
        if (auto* pasture = site->GetComponent<PastureComponent>()) {
            pasture->SetAnimalKind(Template("Template/Animal/Sheep.rsc"));
            if (!(pasture->GetToggleState(FarmLimits::OptionEnable) & Component::ToggleOn)) pasture->Toggle(FarmLimits::OptionEnable);
            // The flock a merchant would have brought: grown ewes and a ram a fifth into their
            // lives (0.4 game years), none near its end.
            auto* sheep = Template("Template/Animal/Sheep.rsc");
            int32 x = 0, y = 0, w = 0, d = 0;
            site->GetComponent<MapComponent>()->GetRect(x, y, w, d);
            Map& map = *game.GetMap();
            for (int32 i = 0; i < pasture->GetAnimalCapacity(); ++i) {
                auto* e = new ComponentEntity(sheep);
                const int32 cell = map.CellIndex(x + 1 + (2 * i) % (w - 2), y + 1 + (2 * i) / (w - 2) * 2 % (d - 2));
                auto* a = e->GetComponent<AnimalComponent>();
                a->PlaceAt(map.GetCellCentrePoint(cell, false), 0.0f, i != 0);
                a->SetAge(0.4f);
                game.GetEntityManager()->Add(e, sheep->GetUpdateGroup());
                e->GetComponent<LivestockComponent>()->SetPasture(pasture);
            }
        }
        auto* place = site->GetComponent<WorkPlaceComponent>();
        ASSERT_NE(place, nullptr);
        ASSERT_EQ(place->profession, place->GetOperatingProfession()) << "the work place does not work under its trade";
        for (int32 k = place->GetWorkerCount(); k < place->GetWorkerSlots(); ++k)
            game.GetTownRegistry()->AssignWorkerForProfession(place->profession);
    }
};

}  // namespace

TEST_F(ProducerYield, TheDefaultStartStaffsItsWorkPlaces) {
    // No player hands out trades in a town that lives on its own: the start does.
    GameLoop& game = StartSettlers();
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    int32 places = 0;
    for (const char* path : {"Template/Building/GatherersHut.rsc", "Template/Building/Woodcutter.rsc"}) {
        ComponentEntity* site = Find(game, path);
        ASSERT_NE(site, nullptr) << path;
        const auto* place = site->GetComponent<WorkPlaceComponent>();
        EXPECT_EQ(place->GetWorkerCount(), place->GetWorkerSlots()) << path;
        for (const CitizenComponent* c : place->workers) EXPECT_EQ(c->profession, place->profession) << path;
        ++places;
    }
    EXPECT_EQ(places, 2);
}

TEST_F(ProducerYield, APileOfEveryGoodsAgesOnTheGround) {
    // A pile nobody takes in rots after a year, which frees its cell: a field whose harvest left
    // a pile on it clears only then. A pile ages only in an update group of the entity manager.
    GameLoop& game = StartSettlers();
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    const MapGenerator* settlers = SettlersStart();
    Map& map = *game.GetMap();
    struct Laid {
        int32 cell;
        const ComponentDescription* kind;
        const char* name;
    };
    std::vector<Laid> piles;
    const int32 corner = map.GetSize() / 2 + 20;
    for (const DescriptionRef& goods : settlers->rawMaterials) {
        const int32 k = static_cast<int32>(piles.size());
        auto* templ = Template(goods.fileName.c_str());
        ASSERT_NE(templ, nullptr) << goods.fileName.c_str();
        const int32 cell = map.FindNearestFreeCell(map.CellIndex(corner + k % 8 * 2, corner + k / 8 * 2), false, 0);
        ASSERT_GE(cell, 0) << goods.fileName.c_str();
        auto* pile = new ComponentEntity(templ);
        ASSERT_TRUE(pile->GetComponent<RawMaterialComponent>()->PlaceAt(cell, 0.0f));
        pile->GetComponent<RawMaterialComponent>()->SetQuantity(1);
        game.GetEntityManager()->Add(pile, templ->GetUpdateGroup());
        ASSERT_EQ(map.GetGroundEntity(cell), pile) << goods.fileName.c_str();
        piles.push_back({cell, templ, goods.fileName.c_str()});
    }
    ASSERT_FALSE(piles.empty());
    // A few days: long enough for every update group to come round, too short for most carriers.
    RunGameTime(game, System::Time::FromSeconds(SessionLimits::MonthLength.AsSeconds() / 10.0));
    int32 lying = 0;
    for (const Laid& p : piles) {
        // Carried away is as good as aged: only a pile still lying counts.
        ComponentEntity* e = map.GetGroundEntity(p.cell);
        const auto* pile = e && e->GetTemplate() == p.kind ? e->GetComponent<RawMaterialComponent>() : nullptr;
        if (!pile) continue;
        ++lying;
        EXPECT_GT(pile->GetAge().AsSeconds(), 0.0) << p.name << " never ages";
    }
    EXPECT_GT(lying, 0);
}

TEST_F(ProducerYield, AFarmLaidOutCompleteWorksUnderItsTrade) {
    // A field is laid out finished, never a construction site: its work place must still take up
    // the farmers' trade, or the town never staffs it and its harvest yields nothing.
    const Producer& p = Named("crop field");
    GameLoop& game = StartWith(p);
    ComponentEntity* site = FindReady(game, p);
    ASSERT_NE(site, nullptr);
    const auto* place = site->GetComponent<WorkPlaceComponent>();
    const TownRegistry& town = *game.GetTownRegistry();
    ASSERT_EQ(town.CountWorkPlaces(place->profession), 1);
    EXPECT_EQ(town.GetWorkPlace(place->profession, 0), site);
    ASSERT_EQ(place->GetWorkerCount(), 2);
    for (const CitizenComponent* c : place->workers) EXPECT_EQ(c->profession, place->profession);
}

TEST_F(ProducerYield, AHuntersKillReachesTheStores) {
    // The hunters carry venison home: a worker with goods in hand must get his way to a store,
    // and put down what no store takes (hides), rather than stand still for ever.
    const Producer& p = Named("hunter's lodge");
    GameLoop& game = StartWith(p);
    ComponentEntity* site = FindReady(game, p);
    ASSERT_NE(site, nullptr);
    // The lodge is kept ready, so only the hunters' own errands bound the kills.
    const Measure before = Take(game, p, site);
    for (int32 day = 0; day < 10; ++day) {
        site->GetComponent<HuntComponent>()->AddProgress(System::Time::FromSeconds(SessionLimits::MonthLength.AsSeconds() * 4.0));
        RunGameTime(game, System::Time::FromSeconds(SessionLimits::MonthLength.AsSeconds() / 30.0));
    }
    const Measure after = Take(game, p, site);
    // Ten days of a lodge kept ready make about eleven kills; hunters stuck with a load in hand
    // stop at about six.
    EXPECT_GE(after.harvested - before.harvested, 8 * 6) << "the hunters stopped hunting";
    EXPECT_GT(after.stored, before.stored) << "the kill never reached a store";
}

TEST_F(ProducerYield, AWorkPlacesTrackerCountsWhatItsWorkersMade) {
    // The production panel reads the tracker: over a month it must hold every unit the workers
    // made, no more, and what they made is what the town saw made, in stores or still on the ground.
    // A month holds a cull of the flock and twenty-odd logs split (more months only repeat them).
    struct Row {
        const char* name;
        int32 months;
    };
    for (const Row& row : {Row{"pasture", 1}, Row{"woodcutter", 1}}) {
        SCOPED_TRACE(row.name);
        const Producer& p = Named(row.name);
        GameLoop& game = StartWith(p);
        ComponentEntity* site = FindReady(game, p);
        ASSERT_NE(site, nullptr);
        // A full flock only makes meat once lambs outgrow the kept count, three to six months
        // after tending as the draws fall: the player keeps one fewer, so a cull falls in the first week.
        if (auto* pasture = site->GetComponent<PastureComponent>()) pasture->desiredCount = pasture->GetAnimalCount() - 1;
        const auto* tracker = site->GetComponent<TrackerComponent>();
        ASSERT_NE(tracker, nullptr) << "the building keeps no tally";
        auto tallied = [&] {
            int64 sum = 0;
            for (const char* g : p.goods)
                sum += tracker->GetAmountOf(TrackerComponent::Current, Template(g)) +
                       tracker->GetAmountOf(TrackerComponent::Previous, Template(g));
            return sum;
        };
        const Measure before = Take(game, p, site);
        const int64 talliedBefore = tallied();
        for (int32 m = 0; m < row.months; ++m) RunGameTime(game, SessionLimits::MonthLength);
        const Measure after = Take(game, p, site);
        const int64 made = after.harvested - before.harvested;
        EXPECT_GT(made, 0) << "nothing made in a season";
        EXPECT_EQ(tallied() - talliedBefore, made);
        EXPECT_GT(after.stored + after.onGround, before.stored + before.onGround);
        TearDown();
        SetUp();
    }
}

TEST_F(ProducerYield, AWoodcutterStopsAtTheTownsFirewoodLimit) {
    // The splitter takes each product off his output point himself: while it is in his hands the
    // stores do not count it, so he must store it before the next split, or he goes on splitting
    // with a load in his arms and the stores end far past the limit once he empties them.
    const Producer& p = Named("woodcutter");
    GameLoop& game = StartWith(p);
    ComponentEntity* site = FindReady(game, p);
    ASSERT_NE(site, nullptr);
    const auto* place = site->GetComponent<WorkPlaceComponent>();
    ASSERT_EQ(place->GetWorkerCount(), 2);
    const ComponentDescription* firewood = Template("Template/Goods/Firewood.rsc");
    std::vector<const StorageComponent*> hands;
    for (const CitizenComponent* c : place->workers) {
        hands.push_back(c->GetOwner()->GetComponent<StorageComponent>());
        ASSERT_NE(hands.back(), nullptr);
    }
    // The most firewood either splitter holds.
    auto carried = [&] {
        int32 most = 0;
        for (const StorageComponent* h : hands) {
            int32 n = 0;
            for (const StorageEntry& e : h->GetEntries())
                if (e.itemType == firewood) n += e.count;
            most = std::max(most, n);
        }
        return most;
    };
    TownRegistry& town = *game.GetTownRegistry();
    const int32 limit = town.GetStock(p.category) + 6;
    town.SetLimit(p.category, limit);
    const int32 product = GetGoods(firewood)->educatedYield;
    int32 peakStock = 0, peakCarried = 0;
    for (int32 step = 0; step < 120; ++step) {
        RunGameTime(game, System::Time::FromSeconds(SessionLimits::MonthLength.AsSeconds() / 60.0));
        peakStock = std::max(peakStock, town.GetStock(p.category));
        peakCarried = std::max(peakCarried, carried());
    }
    EXPECT_GT(peakStock, limit - 6) << "the woodcutter split nothing";
    EXPECT_LE(peakCarried, product) << "the woodcutter split with firewood in his arms";
    // A product each splitter started below the limit, and one more another carrier had in hand.
    EXPECT_LE(peakStock, limit + 3 * product);
}

TEST_F(ProducerYield, APastureSavedWithASlaughtererOnItsWayGoesOnAsTheUnbrokenOne) {
    // The herder sent to cull is part of the saved job: without it a loaded pasture forgets him,
    // and an animal whose slaughterer is lost stays taken for good.
    const Producer& p = Named("pasture");
    GameLoop& game = StartWith(p);
    ComponentEntity* site = FindReady(game, p);
    ASSERT_NE(site, nullptr);
    site->GetComponent<PastureComponent>()->desiredCount = 1;   // cull all but one
    auto jobOf = [](GameLoop& g, ComponentEntity* pasture) {
        const auto* w = pasture->GetComponent<WorkComponent>();
        return w ? Object::Cast<PastureWork>(static_cast<Object::Base*>(g.GetWorkManager()->GetWork(w->GetJobId())))
                 : nullptr;
    };
    PastureWork* job = nullptr;
    for (int32 step = 0; step < 600; ++step) {
        RunGameTime(game, System::Time::FromSeconds(1.0));
        job = jobOf(game, site);
        if (job && !job->GetSlaughterers().empty()) break;
    }
    ASSERT_TRUE(job && !job->GetSlaughterers().empty()) << "no herder was sent to cull";

    const Save::SavedState state = Save(game);
    const std::vector<uint8> saved = game.WriteBody();
    RunGameTime(game, SessionLimits::MonthLength);
    const uint64 unbroken = GameLoop::HashBody(game.WriteBody());

    GameLoop& loaded = Start(Saved(state));
    ASSERT_TRUE(loaded.HasLoaded()) << loaded.GetLoadError().c_str();
    EXPECT_EQ(loaded.WriteBody(), saved) << "load and save give the saved bytes";
    ComponentEntity* again = Find(loaded, p.building);
    ASSERT_NE(again, nullptr);
    PastureWork* loadedJob = jobOf(loaded, again);
    ASSERT_NE(loadedJob, nullptr);
    EXPECT_FALSE(loadedJob->GetSlaughterers().empty()) << "the slaughterer was lost in the save";
    RunGameTime(loaded, SessionLimits::MonthLength);
    EXPECT_EQ(GameLoop::HashBody(loaded.WriteBody()), unbroken);
}

TEST_F(ProducerYield, AHarvestedFieldTakesInItsLastPilesBeforeItClears) {
    // The last tile harvested drops its pile as the field runs out of plants: a field that left its
    // harvest there went to clear its ground with the pile on it, and in a town with no free
    // carrier it stood a year, until the pile rotted, and missed the next sowing.
    HarvestToTheEnd(false);
}

TEST_F(ProducerYield, AFieldDoesNotWaitForAPileOnGroundNobodyCanWalkTo) {
    // A pile of the field's own lay on steep ground beside it: the harvest waited for it to be
    // carried in, a year until it rotted, and the field bore every other year.
    HarvestToTheEnd(true);
}

TEST_F(ProducerYield, APlantOnSteepGroundLeavesItsHarvestWhereACarrierCanStand) {
    // A bean plant on a cell of a field that no walker can stand on: its pile lay there out of
    // every carrier's reach until it rotted, and the field could not clear before that.
    GameLoop& game = StartSettlers();
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    Map& map = *game.GetMap();
    auto* bean = Template("Template/Crop/Bean.rsc");
    ASSERT_NE(bean, nullptr);
    const int32 corner = map.GetSize() / 2 + 24;
    for (const bool steep : {false, true}) {
        const int32 cell = map.FindNearestFreeCell(map.CellIndex(corner, corner + (steep ? 6 : 0)), true, WorkLimits::WalkMask);
        ASSERT_GE(cell, 0);
        auto* plant = new ComponentEntity(bean);
        auto* resource = plant->GetComponent<NaturalResourceComponent>();
        ASSERT_TRUE(resource->PlaceAtCell(cell));
        game.GetEntityManager()->Add(plant, bean->GetUpdateGroup());
        resource->SetGrowth(1.0f);
        resource->SetHasProduct(true);
        if (steep) map.SetCellType(cell, 6);
        resource->Harvest(nullptr, false);
        int32 pileCell = -1;
        for (int32 r = -2; r <= 2; ++r)
            for (int32 c = -2; c <= 2; ++c) {
                const int32 at = cell + r * map.GetSize() + c;
                if (const ComponentEntity* e = map.GetGroundEntity(at); e && e->GetComponent<RawMaterialComponent>()) pileCell = at;
            }
        ASSERT_GE(pileCell, 0) << (steep ? "steep" : "open") << ": the harvest left nothing nearby";
        EXPECT_NE((1u << map.GetCellType(pileCell)) & WorkLimits::WalkMask, 0u) << "the pile lies where nobody can stand";
        if (!steep) { EXPECT_EQ(pileCell, cell) << "a plant on open ground leaves its pile where it stood"; }
    }
}

TEST_F(ProducerYield, ASaplingOnAWorkshopsOutputPointDoesNotStopIt) {
    // Only a pile's pickup frees an output point: a plant that took root there (the forester's
    // lodge plants within reach of the woodcutter, and trees seed) held the point for good, and the
    // woodcutter never split another log: the town froze the winters after.
    const Producer& p = Named("woodcutter");
    GameLoop& game = StartWith(p);
    ComponentEntity* site = FindReady(game, p);
    ASSERT_NE(site, nullptr);
    const auto* points = site->GetComponent<InteractComponent>();
    ASSERT_NE(points, nullptr);
    ASSERT_EQ(points->CountPoints(InteractDescription::Create), 1);
    Map& map = *game.GetMap();
    const int32 cell = map.CellIndexAt(points->GetPointTransform(InteractDescription::Create, 0));
    ASSERT_EQ(map.GetGroundEntity(cell), nullptr);
    auto* pine = Template("Template/Nature/Pine.rsc");
    auto* sapling = new ComponentEntity(pine);
    ASSERT_TRUE(sapling->GetComponent<NaturalResourceComponent>()->PlaceAtCell(cell));
    sapling->GetComponent<NaturalResourceComponent>()->SetGrowth(0.05f);
    game.GetEntityManager()->Add(sapling, pine->GetUpdateGroup());
    ASSERT_EQ(map.GetGroundEntity(cell), sapling);
    game.GetTownRegistry()->SetLimit(p.category, 1000000);
    const Measure before = Take(game, p, site);
    RunGameTime(game, SessionLimits::MonthLength);
    const Measure after = Take(game, p, site);
    // A month is some twenty logs' work; one product is all a blocked point lets through. The
    // splitters may be unschooled: a product is then the smaller yield.
    const int32 product = GetGoods(Template("Template/Goods/Firewood.rsc"))->basicYield;
    EXPECT_GE(after.harvested - before.harvested, 4 * product) << "the woodcutter stopped at the sapling";
    const ComponentEntity* left = map.GetGroundEntity(cell);
    EXPECT_FALSE(left && left->GetComponent<NaturalResourceComponent>()) << "the sapling still stands on the point";
}

// A measurement run by hand (see the top of the file); it prints one line a producer.
TEST_F(ProducerYield, EachProducersYieldOverTheSpanAskedFor) {
    const int32 months = MonthsAskedFor();
    if (months == 0) GTEST_SKIP() << "set STEADING_YIELD_MONTHS to measure";
    const char* only = std::getenv("STEADING_YIELD_ONLY");
    for (const Producer& p : Producers()) {
        if (only && std::string(p.name).find(only) == std::string::npos) continue;
        SCOPED_TRACE(p.name);
        const Measure m = Run(p, months);
        EXPECT_GT(m.workers, 0) << "nobody works there";
        EXPECT_GT(m.harvested, 0) << "nothing made";
        EXPECT_GT(m.peakStored, 0) << "nothing reached a store";
        // A year's measure holds the catalog's figure within a quarter.
        if (months == 12) {
            EXPECT_GE(m.harvested, p.yearTarget * 3 / 4) << "below the catalog's yearly figure";
            EXPECT_LE(m.harvested, p.yearTarget * 5 / 4) << "above the catalog's yearly figure";
        }
        TearDown();
        SetUp();
    }
}
