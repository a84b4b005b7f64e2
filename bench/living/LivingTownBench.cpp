// A living town of 2,000 adults on the running game: the session's own loop over the game's
// templates, 400 cottages of five, a hundred quarters each with a storehouse stocked with food,
// fuel and the workshops' inputs, six workshops and a gatherer's hut. Every adult has a home and
// a trade (workshop hands, gatherers, storehouse staff and labourers who haul). The town runs
// past its first turns before the measure, so citizens are walking, working, hauling and eating.
//
// The table of sizes builds denser towns of the same shape from 200 to 10,000 adults on the
// largest map: a quarter is a row of a storehouse and three workshops and two rows of six
// cottages (sixty adults), so the step's cost per citizen shows whether a search grows with the
// town.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "BenchEngine.h"
#include "engine/MainLoop.h"
#include "game/citizen/CitizenAIComponent.h"
#include "game/citizen/CitizenComponent.h"
#include "game/citizen/CitizenLimits.h"
#include "game/citizen/SiteCitizenCalls.h"
#include "game/economy/StorageComponent.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/session/GameLoop.h"
#include "game/session/Player.h"
#include "game/session/SessionLimits.h"
#include "game/tools/ToolsLimits.h"
#include "game/town/MapComponent.h"
#include "game/town/TownRegistry.h"
#include "game/work/WorkManager.h"
#include "game/work/WorkPlaceComponent.h"
#include "game/world/Map.h"
#include "object/ExternalFactory.h"
#include "save/SavedState.h"

namespace {

constexpr int32 Quarters = 100;
constexpr int32 CottagesPerQuarter = 4;
constexpr int32 PersonsPerCottage = 5;
constexpr int32 WarmupSteps = 3600;   // one game minute
constexpr int32 SettleSteps = 30;
constexpr float HungerFrom = 2.6f;
constexpr float HungerSpread = 0.6f;
// A quarter is a grid of 4 x 3 lots of 5 x 5 cells; the town is 10 x 10 quarters.
constexpr int32 Lot = 5;
constexpr int32 QuarterColumns = 4;
constexpr int32 QuarterRows = 3;
constexpr int32 Origin = 20;
// The dense quarter of the table: 20 x 13 cells, twelve quarters a row from the map's corner.
constexpr int32 DenseWidth = 20;
constexpr int32 DenseHeight = 13;
constexpr int32 DenseColumns = 12;
constexpr int32 DenseOrigin = 8;
constexpr int32 DenseCottagesPerRow = 6;
constexpr int32 DenseWorkshops = 3;
constexpr int32 TableWarmupSteps = 1800;
constexpr int32 TableSteps = 600;

BenchEngine& Up() {
    static BenchEngine up("living", BenchEngine::ContentDir(STEADING_SOURCE_DIR));
    return up;
}

ComponentDescription* Template(const std::string& path) {
    auto* t = Object::Cast<ComponentDescription>(Object::ExternalFactory::_singleton->FindOrLoad(System::String(path.c_str())));
    if (!t) {
        for (const auto& e : Object::ExternalFactory::_singleton->GetErrors()) std::fprintf(stderr, "%s\n", e.c_str());
        std::fprintf(stderr, "no template %s\n", path.c_str());
        std::abort();
    }
    return t;
}

const char* const GoodsNames[] = {"Ale",     "Apples",  "Beans",  "Beef",  "Berries",   "Bread",      "Cabbage",
                                  "Cider",   "Coal",    "Eggs",   "Firewood", "Fish",   "Flour",      "Herbs",
                                  "Hides",   "Iron",    "LeatherCoat", "Logs", "Mushrooms", "Mutton",  "Pears",
                                  "Plums",   "Potatoes", "Stone", "Tools", "Venison",   "Wheat",      "Wool",
                                  "WoolCoat"};
// What each storehouse holds at the start: food and fuel for its quarter and the workshops' inputs.
const struct {
    const char* goods;
    int32 amount;
} Stock[] = {{"Bread", 150}, {"Potatoes", 150}, {"Apples", 100}, {"Firewood", 200}, {"Logs", 200},
             {"Wheat", 150}, {"Flour", 50},     {"Wool", 100},   {"Hides", 50},     {"Iron", 100},
             {"Coal", 100},  {"Herbs", 30},     {"Tools", 40},   {"WoolCoat", 30},  {"LeatherCoat", 20}};

struct Fixture {
    struct Town {
        int32 adults = 0, housed = 0, employed = 0, workshopHands = 0, cutOff = 0;
    };

    // Quarters of the dense layout, or 0 for the hundred quarters of the 2,000-adult town.
    explicit Fixture(int32 denseQuarters = 0) : dense(denseQuarters) {
        Up();
        GameStart start;
        start.seed = 42;
        start.townName = "Harrowmere";
        start.mapSizeIndex = SessionLimits::FallbackMapSizeCount - 1;
        game = std::make_unique<GameLoop>(std::move(start));
        game->LoadAll();
        game->Startup();
        game->SetWorldDrawn(false);
        Build();
    }
    ~Fixture() { game->Shutdown(); }

    ComponentEntity* Place(ComponentDescription* templ, int32 column, int32 row) {
        auto* e = new ComponentEntity(templ);
        int32 w = 3, d = 3;
        Sizes(templ, w, d);
        if (auto* m = e->GetComponent<MapComponent>()) m->SetRect(column, row, w, d, 0);
        if (auto* model = e->GetComponent<ModelComponent>()) {
            Map& map = *game->GetMap();
            const float half = static_cast<float>(map.GetSize() / 2);
            const Math::Vector3 a = map.GetSurfacePoint(float(column) - half, float(row) - half, false);
            const Math::Vector3 b = map.GetSurfacePoint(float(column + w) - half, float(row + d) - half, false);
            model->SetPositionYaw((a + b) * 0.5f, 0.0f);
        }
        game->GetEntityManager()->Add(e, templ->GetUpdateGroup());
        return e;
    }
    void Sizes(ComponentDescription* templ, int32& w, int32& d) const {
        for (const auto& [t, wd] : sizes)
            if (t == templ) w = wd.first, d = wd.second;
    }

    CitizenComponent* NewAdult(const Math::Vector3& at, bool man, float age) {
        auto* e = new ComponentEntity(citizen);
        CitizenComponent* c = e->GetComponent<CitizenComponent>();
        SiteCitizen::CitizenSetup setup;
        setup.position = at;
        setup.man = man;
        setup.age = age;
        setup.profession = SiteCitizen::GetGeneralProfession();
        SiteCitizen::Setup(*c, setup);
        game->GetEntityManager()->Add(e, citizen->GetUpdateGroup());
        return c;
    }

    void Build() {
        citizen = Template("Template/Citizen.rsc");
        auto building = [&](const char* name, int32 w, int32 d) {
            ComponentDescription* t = Template(std::string("Template/Building/") + name + ".rsc");
            sizes.push_back({t, {w, d}});
            return t;
        };
        ComponentDescription* cottage = building("Cottage", 3, 3);
        ComponentDescription* storehouse = building("Storehouse", 4, 4);
        ComponentDescription* workshops[] = {building("Woodcutter", 3, 3), building("Mill", 4, 4),
                                             building("Bakery", 4, 3),     building("Brewery", 4, 4),
                                             building("Tailor", 3, 3),     building("Smithy", 4, 3),
                                             building("GatherersHut", 3, 3)};
        TownRegistry& town = *game->GetTownRegistry();
        for (const char* g : GoodsNames) town.RegisterRawMaterial(Template(std::string("Template/Goods/") + g + ".rsc"));

        game->SetFlags(game->GetFlags() | ToolsLimits::FlagZeroCost);
        Map& map = *game->GetMap();
        const float half = static_cast<float>(map.GetSize() / 2);
        std::vector<ComponentEntity*> homes, places;
        auto stock = [&](ComponentEntity* store) {
            if (auto* s = store->GetComponent<StorageComponent>())
                for (const auto& item : Stock) s->Add(Template(std::string("Template/Goods/") + item.goods + ".rsc"), item.amount);
        };
        for (int32 q = 0; q < dense; ++q) {
            const int32 c0 = DenseOrigin + (q % DenseColumns) * DenseWidth;
            const int32 r0 = DenseOrigin + (q / DenseColumns) * DenseHeight;
            ComponentEntity* store = Place(storehouse, c0, r0 + 1);
            stock(store);
            places.push_back(store);
            for (int32 k = 0; k < DenseWorkshops; ++k)
                places.push_back(Place(workshops[size_t(q * DenseWorkshops + k) % std::size(workshops)], c0 + Lot * (k + 1), r0 + 1));
            for (int32 row = 0; row < 2; ++row)
                for (int32 k = 0; k < DenseCottagesPerRow; ++k) homes.push_back(Place(cottage, c0 + 3 * k, r0 + 6 + 4 * row));
        }
        for (int32 q = 0; q < (dense > 0 ? 0 : Quarters); ++q) {
            const int32 c0 = Origin + (q % 10) * QuarterColumns * Lot, r0 = Origin + (q / 10) * QuarterRows * Lot;
            int32 lot = 0;
            auto next = [&](ComponentDescription* t) {
                const int32 c = c0 + (lot % QuarterColumns) * Lot, r = r0 + (lot / QuarterColumns) * Lot;
                ++lot;
                return Place(t, c, r);
            };
            ComponentEntity* store = next(storehouse);
            stock(store);
            places.push_back(store);
            for (ComponentDescription* w : workshops) places.push_back(next(w));
            for (int32 h = 0; h < CottagesPerQuarter; ++h) homes.push_back(next(cottage));
        }
        // The buildings pass through their site states while nothing costs anything.
        game->GetPlayer()->paused = false;
        game->GetPlayer()->gameSpeed = 1;
        for (int32 i = 0; i < SettleSteps; ++i) game->Update(Engine::MainLoop::FixedStep);
        game->SetFlags(game->GetFlags() & ~ToolsLimits::FlagZeroCost);

        // Five adults a cottage: a couple and three grown children, all past schooling.
        size_t place = 0;
        int32 slot = 0;
        Math::Vector3 firstDoor;
        for (size_t h = 0; h < homes.size(); ++h) {
            int32 x, y, w, d;
            game->GetFootprint(homes[h], x, y, w, d);
            const Math::Vector3 door = map.GetSurfacePoint(float(x) - half + 1.5f, float(y) - half - 0.5f, false);
            if (h == 0) firstDoor = door;
            if (!map.AreConnected(CitizenLimits::ReachMask, map.CellIndexAt(door), map.CellIndexAt(firstDoor))) ++stats.cutOff;
            CitizenComponent* family[PersonsPerCottage] = {};
            for (int32 k = 0; k < PersonsPerCottage; ++k) {
                const float age = k < 2 ? 30.0f + float(h % 7) : 17.0f + float((h + k) % 4);
                family[k] = NewAdult(door, k % 2 == 0, age);
                // A town mid-life: meals fall due all through the measure.
                family[k]->hunger = HungerFrom + HungerSpread * float((h * PersonsPerCottage + size_t(k)) % 97) / 97.0f;
                ++stats.adults;
            }
            SiteCitizen::MakePartners(*family[0], *family[1]);
            family[0]->SetHome(homes[h], 0);
            family[1]->SetHome(homes[h], 0);
            for (int32 k = 2; k < PersonsPerCottage; ++k) SiteCitizen::AddChild(*family[1], *family[k]);
            // Hands for the workshops and the storehouse first; the rest labour.
            for (CitizenComponent* c : family) {
                if (c->home) ++stats.housed;
                while (place < places.size()) {
                    auto* wp = places[place]->GetComponent<WorkPlaceComponent>();
                    if (wp && wp->HasRoom()) break;
                    ++place;
                    slot = 0;
                }
                if (place < places.size() && slot < 2) {
                    auto* wp = places[place]->GetComponent<WorkPlaceComponent>();
                    c->SetProfession(wp->GetOperatingProfession() ? wp->GetOperatingProfession() : c->profession,
                                     places[place]);
                    ++slot;
                    ++stats.workshopHands;
                }
                if (c->workPlace || c->profession) ++stats.employed;
            }
        }
    }

    int32 dense = 0;
    std::unique_ptr<GameLoop> game;
    ComponentDescription* citizen = nullptr;
    std::vector<std::pair<ComponentDescription*, std::pair<int32, int32>>> sizes;
    Town stats;
};

// Where the goods are and what the citizens do, to show the town lives: food and firewood in
// the storehouses and in the cottages, everything held in the workshops, the jobs on offer,
// the citizens busy with something other than leisure and their mean hunger.
struct Census {
    int32 storeFood = 0, storeFuel = 0, homeFood = 0, homeFuel = 0, workshopGoods = 0, jobs = 0, busy = 0;
    float hunger = 0.0f;
};

Census Count(Fixture& town) {
    Census out;
    const ComponentDescription* food[] = {Template("Template/Goods/Bread.rsc"), Template("Template/Goods/Potatoes.rsc"),
                                          Template("Template/Goods/Apples.rsc")};
    const ComponentDescription* fuel = Template("Template/Goods/Firewood.rsc");
    const ComponentDescription* cottage = Template("Template/Building/Cottage.rsc");
    const ComponentDescription* storehouse = Template("Template/Building/Storehouse.rsc");
    EntityManager& entities = *town.game->GetEntityManager();
    out.jobs = town.game->GetWorkManager()->GetJobCount();
    int32 citizens = 0;
    for (int32 i = 0; i < entities.GetEntityCount(); ++i) {
        ComponentEntity* e = entities.GetEntity(i);
        if (auto* c = e->GetComponent<CitizenComponent>()) {
            ++citizens;
            out.hunger += c->hunger;
            if (auto* ai = e->GetComponent<CitizenAIComponent>())
                out.busy += ai->GetCurrentBehaviour() != CitizenBehaviour::Leisure;
            continue;
        }
        const auto* s = e->GetComponent<StorageComponent>();
        if (!s) continue;
        int32 f = 0;
        for (const ComponentDescription* t : food) f += s->GetCount(t);
        if (e->GetTemplate() == storehouse) {
            out.storeFood += f;
            out.storeFuel += s->GetCount(fuel);
        } else if (e->GetTemplate() == cottage) {
            out.homeFood += f;
            out.homeFuel += s->GetCount(fuel);
        } else {
            for (const StorageEntry& entry : s->GetEntries()) out.workshopGoods += entry.count;
        }
    }
    if (citizens > 0) out.hunger /= float(citizens);
    return out;
}

void Print(const char* when, const Census& c) {
    std::fprintf(stderr,
                 "%-10s storehouses food %d fuel %d | cottages food %d fuel %d | workshops %d | jobs %d | busy %d | "
                 "hunger %.2f\n",
                 when, c.storeFood, c.storeFuel, c.homeFood, c.homeFuel, c.workshopGoods, c.jobs, c.busy, double(c.hunger));
}

double PeakRssMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;   // kilobytes on Linux
}

// Runs the town past its first turns, then measures one step a benchmark iteration.
void Measure(benchmark::State& state, Fixture& town, int32 warmup) {
    GameLoop& game = *town.game;
    game.GetPlayer()->paused = false;
    game.GetPlayer()->gameSpeed = 1;
    Print("placed", Count(town));
    for (int32 i = 0; i < warmup; ++i) game.Update(Engine::MainLoop::FixedStep);
    Print("warmed up", Count(town));
    const int32 citizens = game.GetTownRegistry()->CountCitizens();
    const int64 stepsBefore = game.GetStepCount();
    const auto began = std::chrono::steady_clock::now();
    for (auto _ : state) game.Update(Engine::MainLoop::FixedStep);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    const int64 steps = game.GetStepCount() - stepsBefore;
    Print("measured", Count(town));
    state.counters["citizens"] = citizens;
    state.counters["adults"] = town.stats.adults;
    state.counters["housed"] = town.stats.housed;
    state.counters["cutOff"] = town.stats.cutOff;
    state.counters["employed"] = town.stats.employed;
    state.counters["workshopHands"] = town.stats.workshopHands;
    state.counters["stepsPerFrame"] = double(steps) / double(state.iterations());
    state.counters["msPerStep"] = steps > 0 ? seconds * 1.0e3 / double(steps) : 0.0;
    state.counters["usPerCitizenStep"] = steps > 0 && citizens > 0 ? seconds * 1.0e6 / (double(steps) * citizens) : 0.0;
    state.counters["peakRssMiB"] = PeakRssMiB();
}

void BM_LivingTownOf2000Step(benchmark::State& state) {
    Fixture town;
    Measure(state, town, WarmupSteps);
}
BENCHMARK(BM_LivingTownOf2000Step)->Unit(benchmark::kMillisecond)->Iterations(3600);

// The argument is the number of adults (sixty a quarter).
void BM_LivingTownSizes(benchmark::State& state) {
    const int32 adults = int32(state.range(0));
    Fixture town((adults + DenseCottagesPerRow * 2 * PersonsPerCottage - 1) / (DenseCottagesPerRow * 2 * PersonsPerCottage));
    Measure(state, town, TableWarmupSteps);
}
BENCHMARK(BM_LivingTownSizes)
    ->Arg(240)
    ->Arg(1020)
    ->Arg(2040)
    ->Arg(4980)
    ->Arg(10020)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(TableSteps);

}  // namespace
