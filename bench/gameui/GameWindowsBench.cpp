// The town's windows on a large town of the game's content: 2,000 adults, 300 work places and a
// trading post with the status bar, the notice ribbon, the town hall (every page refreshed each
// frame, whichever shows) and the post's trade window open; the town hall's graphs over twenty years of census; its stock page
// summing a hundred past years; and the ribbon taking 500 events in one frame. Allocations are
// counted while the measured frames run: the steady state should make none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "BenchEngine.h"
#include "engine/MainLoop.h"
#include "game/citizen/CitizenComponent.h"
#include "game/citizen/SiteCitizenCalls.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/data/Calendar.h"
#include "game/session/EventLog.h"
#include "game/session/GameLoop.h"
#include "game/session/Player.h"
#include "game/session/SessionLimits.h"
#include "game/tools/ToolsLimits.h"
#include "game/town/MapComponent.h"
#include "game/town/TownRegistry.h"
#include "game/ui/game/EventNotifyDialog.h"
#include "game/ui/game/TownHallUI.h"
#include "game/ui/game/TradeUI.h"
#include "game/world/Map.h"
#include "object/ExternalFactory.h"
#include "save/SavedState.h"
#include "ui/ControlElements.h"
#include "ui/Dialog.h"
#include "ui/DialogInstance.h"
#include "ui/UserInterface.h"

namespace {
// Builds one big town inside a full game loop and times its open windows, with one benchmark for
// the whole interface and others for single windows and pages. The town is created on first use
// and shared by the benchmarks, so census samples and combo choices made by one remain for the
// next. Replaced global new and delete count allocations while a flag is up. The benchmarks that
// count first run the measured calls untimed, so that buffers can grow to size, then raise the
// flag, loop, store the average and lower the flag.
std::atomic<int64_t> g_allocations{0};
std::atomic<bool> g_counting{false};
}  // namespace

// Replaces the allocator for the whole program, so a counted allocation can come from any thread
// and not just from the interface. A zero size asks for one byte because malloc(0) may return
// null, which here would be taken for running out of memory.
void* operator new(size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Must stay paired with the malloc above: memory from the replaced new has to be released with
// free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

constexpr int32 Citizens = 2000;
constexpr int32 WorkPlaces = 300;
// Huts are 3 cells wide, so a lot of 4 leaves one free cell between neighbours.
constexpr int32 Lot = 4;
constexpr int32 LotsPerRow = 20;
constexpr int32 Origin = 20;
constexpr int32 SettleSteps = 30;

BenchEngine& Up() {
    static BenchEngine up("gameui", BenchEngine::ContentDir(STEADING_SOURCE_DIR));
    return up;
}

// Never returns null: a missing or wrongly typed template stops the program after printing its
// path, so callers use the result without a check.
ComponentDescription* Template(const std::string& path) {
    auto* t = Object::Cast<ComponentDescription>(Object::ExternalFactory::_singleton->FindOrLoad(System::String(path.c_str())));
    if (!t) {
        std::fprintf(stderr, "no template %s\n", path.c_str());
        std::abort();
    }
    return t;
}

// Every kind of goods of the content: the inventory lists them all.
const char* const GoodsNames[] = {"Ale",   "Apples", "Beans",       "Beef",     "Berries", "Bread",     "Cabbage",
                                  "Cider", "Coal",   "Eggs",        "Firewood", "Fish",    "Flour",     "Herbs",
                                  "Hides", "Iron",   "LeatherCoat", "Logs",     "Mushrooms", "Mutton",  "Pears",
                                  "Plums", "Potatoes", "Stone",     "Tools",    "Venison", "Wheat",     "Wool",
                                  "WoolCoat"};

struct BigTown {
    // The order matters. Goods are registered and the buildings are placed and stepped first, then
    // citizens join a town that is already standing, and the windows open last because the trade
    // window is given the post.
    BigTown() {
        Up();
        GameStart start;
        start.seed = 42;
        start.townName = "Harrowmere";
        start.mapSizeIndex = SessionLimits::FallbackMapSizeCount - 1;
        game = std::make_unique<GameLoop>(std::move(start));
        game->LoadAll();
        game->Startup();
        game->SetWorldDrawn(false);
        Map& map = *game->GetMap();
        // Turns cell numbers, which start at the map's corner, into world coordinates centred on
        // the map. On a map of 512 a hut in column 20 would have its middle at 20 + 1.5 - 256 =
        // -234.5.
        const float half = static_cast<float>(map.GetSize() / 2);
        TownRegistry& registry = *game->GetTownRegistry();
        for (const char* g : GoodsNames) registry.RegisterRawMaterial(Template(std::string("Template/Goods/") + g + ".rsc"));
        ComponentDescription* hut = Template("Template/Building/Woodcutter.rsc");
        // Stays up while the buildings go through their settling steps and comes down before the
        // citizens are added; the other flags are untouched.
        game->SetFlags(game->GetFlags() | ToolsLimits::FlagZeroCost);
        for (int32 i = 0; i < WorkPlaces; ++i) {
            // Fills rows of 20 lots: hut 45 gets column 20 + 5 * 4 = 40 and row 20 + 2 * 4 = 28.
            const int32 column = Origin + (i % LotsPerRow) * Lot, row = Origin + (i / LotsPerRow) * Lot;
            auto* e = new ComponentEntity(hut);
            if (auto* m = e->GetComponent<MapComponent>()) m->SetRect(column, row, 3, 3, 0);
            if (auto* model = e->GetComponent<ModelComponent>())
                model->SetPositionYaw(map.GetSurfacePoint(float(column) + 1.5f - half, float(row) + 1.5f - half, false), 0.0f);
            game->GetEntityManager()->Add(e, hut->GetUpdateGroup());
        }
        {
            ComponentDescription* postTemplate = Template("Template/Building/TradingPost.rsc");
            // The huts fill 15 rows, the last at 20 + 14 * 4 = 76. The added 1 skips a row of
            // lots, so the post starts at 84 and overlaps none of them.
            const int32 column = Origin, row = Origin + (WorkPlaces / LotsPerRow + 1) * Lot;
            post = new ComponentEntity(postTemplate);
            if (auto* m = post->GetComponent<MapComponent>()) m->SetRect(column, row, 4, 4, 0);
            if (auto* model = post->GetComponent<ModelComponent>())
                model->SetPositionYaw(map.GetSurfacePoint(float(column) + 2.0f - half, float(row) + 2.0f - half, false), 0.0f);
            game->GetEntityManager()->Add(post, postTemplate->GetUpdateGroup());
        }
        // Unpaused at normal pace so that the settling steps below can move the game on.
        game->GetPlayer()->paused = false;
        game->GetPlayer()->gameSpeed = 1;
        for (int32 i = 0; i < SettleSteps; ++i) game->Update(Engine::MainLoop::FixedStep);
        game->SetFlags(game->GetFlags() & ~ToolsLimits::FlagZeroCost);
        ComponentDescription* citizen = Template("Template/Citizen.rsc");
        const Math::Vector3 square = map.GetSurfacePoint(0.0f, 0.0f, false);
        for (int32 i = 0; i < Citizens; ++i) {
            auto* e = new ComponentEntity(citizen);
            SiteCitizen::CitizenSetup setup;
            setup.position = square;
            setup.man = i % 2 == 0;
            // Ages run from 20 to 49 in a cycle of 30, so the population is spread over them
            // instead of sharing one age.
            setup.age = 20.0f + float(i % 30);
            setup.profession = SiteCitizen::GetGeneralProfession();
            SiteCitizen::Setup(*e->GetComponent<CitizenComponent>(), setup);
            game->GetEntityManager()->Add(e, citizen->GetUpdateGroup());
        }
        // Nothing below unpauses the game, so the benchmarks measure windows over a town that
        // stands still.
        game->GetPlayer()->paused = true;
        game->Update(Engine::MainLoop::FixedStep);
        UI::UserInterface& ui = *game->GetUserInterface();
        auto* dialog = Object::Cast<UI::Dialog>(Object::ExternalFactory::_singleton->FindOrLoad(System::String("Dialog/TownHall.rsc")));
        hallWindow = new UI::DialogInstance(&ui, dialog);
        ui.AddDialog(hallWindow);
        auto* trade = Object::Cast<UI::Dialog>(Object::ExternalFactory::_singleton->FindOrLoad(System::String("Dialog/Trade.rsc")));
        tradeWindow = new UI::DialogInstance(&ui, trade, nullptr, post);
        ui.AddDialog(tradeWindow);
        game->Update(Engine::MainLoop::FixedStep);
        hall = static_cast<TownHallUI*>(hallWindow->GetController(TownHallUI::GetStaticType()));
        // The ribbon is not created here, so it is looked for among the open dialogs. It stays
        // null when there is none, and its benchmark checks for that.
        for (UI::DialogInstance* d = ui.GetFirstDialog(); d; d = ui.GetNextDialog(d))
            if (auto* r = dynamic_cast<EventNotifyDialog*>(d)) ribbon = r;
    }
    // The game is shut down explicitly before the unique_ptr deletes it.
    ~BigTown() { game->Shutdown(); }

    // Census samples up to the count (the town as it stands in each).
    void Samples(int32 count) {
        // Samples are added and never removed: after a call for 4,800 a call for 960 does nothing,
        // so the graph benchmark sees a longer census if the stock benchmark ran before it.
        TownRegistry& town = *game->GetTownRegistry();
        while (town.GetSampleCount() < count) town.TakeCensus();
    }

    std::unique_ptr<GameLoop> game;
    ComponentEntity* post = nullptr;
    UI::DialogInstance* tradeWindow = nullptr;
    UI::DialogInstance* hallWindow = nullptr;
    TownHallUI* hall = nullptr;
    EventNotifyDialog* ribbon = nullptr;
};

BigTown& Town() {
    static BigTown town;
    return town;
}

void Count(benchmark::State& state, int64_t before) {
    // The floor of 1 keeps the division valid when no iteration ran. Three allocations over 1,500
    // iterations show as 0.002.
    state.counters["allocsPerIteration"] =
        double(g_allocations.load() - before) / double(std::max<benchmark::IterationCount>(1, state.iterations()));
}

// The interface's whole frame with every window open: the status bar, the ribbon, the minimap,
// the toolbar, the town hall (all its pages) and the trade window, the engine's dispatch and
// layout included.
void BM_TownWindowsFrame(benchmark::State& state) {
    BigTown& town = Town();
    UI::UserInterface& ui = *town.game->GetUserInterface();
    for (int32 i = 0; i < 10; ++i) ui.Update(1.0f / 60.0f);
    // These counters are filled before counting starts, as adding an entry to the counter map
    // allocates.
    state.counters["citizens"] = town.game->GetTownRegistry()->CountCitizens();
    state.counters["rawMaterials"] = town.game->GetTownRegistry()->CountRawMaterials();
    state.counters["tradeSites"] = town.game->GetTownRegistry()->CountTradeSites();
    g_counting = true;
    const int64_t before = g_allocations.load();
    for (auto _ : state) ui.Update(1.0f / 60.0f);
    Count(state, before);
    g_counting = false;
}
BENCHMARK(BM_TownWindowsFrame)->Unit(benchmark::kMicrosecond);

// The town hall's own share of a frame: its update and its layout pass.
void BM_TownHallFrame(benchmark::State& state) {
    BigTown& town = Town();
    for (int32 i = 0; i < 3; ++i) {
        town.hall->OnUpdate(1.0f / 60.0f);
        town.hall->OnUpdateLayout();
    }
    g_counting = true;
    const int64_t before = g_allocations.load();
    for (auto _ : state) {
        town.hall->OnUpdate(1.0f / 60.0f);
        town.hall->OnUpdateLayout();
    }
    Count(state, before);
    g_counting = false;
}
BENCHMARK(BM_TownHallFrame)->Unit(benchmark::kMicrosecond);

// The trade window's own share: its update and its layout pass (no merchant at the post).
void BM_TradeWindowFrame(benchmark::State& state) {
    BigTown& town = Town();
    UI::DialogController* trade = town.tradeWindow->GetController(TradeUI::GetStaticType());
    if (!trade) {
        state.SkipWithError("no trade window");
        return;
    }
    for (int32 i = 0; i < 3; ++i) {
        trade->OnUpdate(1.0f / 60.0f);
        trade->OnUpdateLayout();
    }
    g_counting = true;
    const int64_t before = g_allocations.load();
    for (auto _ : state) {
        trade->OnUpdate(1.0f / 60.0f);
        trade->OnUpdateLayout();
    }
    Count(state, before);
    g_counting = false;
}
BENCHMARK(BM_TradeWindowFrame)->Unit(benchmark::kMicrosecond);

// One graph item drawn over twenty years of census on the 25-year span.
void BM_TownHallGraph(benchmark::State& state) {
    BigTown& town = Town();
    // At 48 samples a year this asks for 960 of them.
    town.Samples(20 * 48);
    auto* time = town.hallWindow->FindElement<UI::ComboElement>("timeCombo");
    auto* graph = town.hallWindow->FindElement<UI::ComboElement>("graphCombo");
    time->SetCurrentItem(4);
    graph->SetCurrentItem(int32(state.range(0)));
    // The first draw after changing both combos is left out of the timing and the count.
    town.hall->DrawGraph();
    g_counting = true;
    const int64_t before = g_allocations.load();
    for (auto _ : state) town.hall->DrawGraph();
    Count(state, before);
    g_counting = false;
}
BENCHMARK(BM_TownHallGraph)->DenseRange(0, 11)->Unit(benchmark::kMicrosecond);

// The stock page summing the hundred years before year 100.
void BM_TownHallStockYear100(benchmark::State& state) {
    BigTown& town = Town();
    town.Samples(100 * 48);
    // The shared calendar is moved to year 100 for this benchmark and set to 1 at the end, since
    // the other benchmarks use the same town.
    town.game->GetCalendar()->SetYear(100);
    town.hallWindow->FindElement<UI::ComboElement>("productionCombo")->SetCurrentItem(6);
    town.hall->RefreshStock();
    g_counting = true;
    const int64_t before = g_allocations.load();
    for (auto _ : state) town.hall->RefreshStock();
    Count(state, before);
    g_counting = false;
    town.game->GetCalendar()->SetYear(1);
}
BENCHMARK(BM_TownHallStockYear100)->Unit(benchmark::kMicrosecond);

// 500 events posted in one frame, then the ribbon's frame.
void BM_Ribbon500Events(benchmark::State& state) {
    BigTown& town = Town();
    if (!town.ribbon) {
        state.SkipWithError("no ribbon");
        return;
    }
    EventLog& log = *town.game->GetEventLog();
    for (auto _ : state) {
        state.PauseTiming();
        // Posting is off the clock, so the time is the ribbon's update and layout alone. The first
        // argument runs from 1 to 10, which gives 50 events of each.
        for (int32 i = 0; i < 500; ++i) log.Post(1 + i % 10, 0, nullptr);
        state.ResumeTiming();
        town.ribbon->RunUpdate(1.0f / 60.0f);
        town.ribbon->RunUpdateLayout();
    }
}
BENCHMARK(BM_Ribbon500Events)->Unit(benchmark::kMicrosecond);

}  // namespace
