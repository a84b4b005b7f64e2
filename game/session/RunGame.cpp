#include "game/session/RunGame.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "achievement/AchievementInstance.h"
#include "achievement/Goal.h"
#include "achievement/GoalInstance.h"
#include "engine/Engine.h"
#include "engine/MainLoop.h"
#include "game/data/Calendar.h"
#include "game/session/GameLoop.h"
#include "game/session/GameSettings.h"
#include "game/session/GlobalData.h"
#include "game/session/LoaderLoops.h"
#include "game/session/MenuLoop.h"
#include "game/session/Player.h"
#include "game/session/PlayerLimits.h"
#include "game/session/SessionLimits.h"
#include "game/session/TownInvariants.h"
#include "game/session/YearTally.h"
#include "game/town/ContentReport.h"
#include "game/terrain/TerrainGenerator.h"
#include "game/tutorial/ScenarioStart.h"
#include "game/ui/frontend/SaveLoadDialog.h"
#include "object/ExternalFactory.h"
#include "object/ExternalList.h"
#include "save/SaveLoad.h"
#include "save/SavedState.h"
#include "system/Error.h"
#include "ui/String.h"

namespace {

RunReport* g_report = nullptr;

// Game time of the calendar since year 1, in whole ticks.
System::Time CalendarTotal(const Calendar& calendar) {
    return SessionLimits::YearLength * static_cast<int64>(calendar.GetYear() - SessionLimits::FirstYear) +
           calendar.GetTime();
}

void Fail(RunReport& report, int code, const std::string& why) {
    if (report.exitCode == 0) {
        report.exitCode = code;
        report.error = why;
    }
    if (Engine::MainLoop* main = Engine::MainLoop::Get()) main->Quit();
}

// Runs a scripted game: fastest speed until the asked game time has passed, then the save and
// the hash, then the end of the program. A game in a window that asks for no game time, save,
// hash or frame count is a person's: the script only watches it (the year line, the town's
// checks) and leaves its speed and pause to the player.
class Script {
public:
    Script(const RunOptions& options, RunReport& report)
        : m_options(options), m_report(report),
          m_holds(options.headless || options.timed || !options.saveFile.empty() || options.hash || options.frames > 0) {}

    bool Holds() const { return m_holds; }

    void OnFrame(GameLoop& game, GameLoop::Phase phase) {
        Step(game, phase);
        // --frames counts the game's own frames: the loading screens before it could outlast a
        // short run, which then ended before the save was even read.
        if (m_done || phase != GameLoop::Phase::FrameEnd || m_options.frames <= 0) return;
        if (++m_frames < m_options.frames) return;
        m_done = true;
        m_report.frameLimitAt = static_cast<long long>(m_frames);
        if (Engine::MainLoop* main = Engine::MainLoop::Get()) main->Quit();
    }

private:
    void Step(GameLoop& game, GameLoop::Phase phase) {
        if (m_done) return;
        if (!game.HasLoaded()) {
            const std::string what = m_options.loadFile.empty() ? "start the new game" : "load " + m_options.loadFile;
            Fail(m_report, 1, "cannot " + what + ": " + game.GetLoadError().c_str());
            m_done = true;
            return;
        }
        Calendar* calendar = game.GetCalendar();
        if (phase == GameLoop::Phase::Started) {
            m_target = CalendarTotal(*calendar) + SessionLimits::MonthLength * static_cast<int64>(m_options.months) +
                       SessionLimits::YearLength * static_cast<int64>(m_options.years);
            // With no game time asked, the town is written and hashed as it was made or loaded,
            // speed and all: the first frame would already step it.
            const bool finite = m_options.timed || !m_options.saveFile.empty() || m_options.hash;
            if (finite && CalendarTotal(*calendar) >= m_target) {
                m_done = true;
                Finish(game);
                return;
            }
            Hold(game, phase);
            if (m_options.headless && m_options.screenshotFile.empty()) game.SetWorldDrawn(false);
            m_year = calendar->GetYear();
            m_month = calendar->GetMonth();
            m_tally.Begin(game);
            return;
        }
        Hold(game, phase);
        m_tally.Note(game);
        if (!Observe(game, *calendar)) return;
        const bool finite = m_options.timed || !m_options.saveFile.empty() || m_options.hash;
        if (!finite || CalendarTotal(*calendar) < m_target) return;
        m_done = true;
        Finish(game);
    }

    // An alarm slows the game for a player to look; a script has none, and a run continued
    // from a save must step as the unbroken one did. A person's game starts as one from the
    // menu does, whatever speed the save was made at (a script's saves hold its fastest).
    void Hold(GameLoop& game, GameLoop::Phase phase) const {
        if (!m_holds && phase != GameLoop::Phase::Started) return;
        game.GetPlayer()->paused = false;
        game.GetPlayer()->gameSpeed = m_holds ? SessionLimits::FastestSpeed : PlayerLimits::Speeds[0];
    }

    // The year line and, in debug builds and those with checks, the town's invariants once a
    // month; false when the run failed on a broken invariant.
    bool Observe(GameLoop& game, const Calendar& calendar) {
        if (calendar.GetMonth() == m_month && calendar.GetYear() == m_year) return true;
        m_month = calendar.GetMonth();
#if !defined(NDEBUG) || defined(STEADING_CHECKS)
        const std::vector<std::string> problems = m_invariants.Check(game);
        if (!problems.empty()) {
            for (const std::string& p : problems) std::fprintf(stderr, "steading: invariant: %s\n", p.c_str());
            Fail(m_report, 1, "the town broke an invariant: " + problems.front());
            m_done = true;
            return false;
        }
#endif
        if (calendar.GetYear() != m_year) {
            const YearRecord record = m_tally.Close(game, m_year);
            m_year = calendar.GetYear();
            if (m_options.verbose) {
                std::printf("%s\n", record.ToLine().c_str());
                std::fflush(stdout);
            }
        }
        return true;
    }

    void Finish(GameLoop& game) {
        if (m_options.scenario >= 0) PrintGoals(game);
        if (!m_options.saveFile.empty()) {
            std::string error;
            if (!SaveGameTo(game, m_options.saveFile, error)) {
                Fail(m_report, 1, "cannot save " + m_options.saveFile + ": " + error);
                return;
            }
            m_report.savedFile = m_options.saveFile;
        }
        if (m_options.hash) {
            uint64 hash = 0;
            System::String error;
            if (!game.HashGame(hash, error)) {
                Fail(m_report, 1, std::string("cannot hash the town: the town cannot be saved: ") + error.c_str());
                return;
            }
            char line[64];
            std::snprintf(line, sizeof(line), "hash %016llx", static_cast<unsigned long long>(hash));
            m_report.hashLine = line;
            std::printf("%s\n", line);
            std::fflush(stdout);
        }
        if (Engine::MainLoop* main = Engine::MainLoop::Get()) main->Quit();
    }

    // One line per goal of the running scenario, then the scenario's own state.
    static void PrintGoals(GameLoop& game) {
        const Achievement::AchievementInstance* scenario = game.GetScenarioInstance();
        if (!scenario) {
            std::printf("scenario: none\n");
            return;
        }
        const Achievement::GoalList& goals = scenario->GetGoalList();
        for (int32 i = 0; i < goals.GetGoalCount(); ++i) {
            const Achievement::GoalInstance* goal = goals.GetGoal(i);
            const Achievement::Goal* resource = goal ? goal->GetGoal() : nullptr;
            const char* state = goal && goal->HasFailed() ? "failed" : goal && goal->IsMet() ? "met" : "open";
            const System::String text = resource ? UI::String(resource->GetStringTable(), resource->GetText()).ToString()
                                                 : System::String();
            std::printf("goal %d: %s: %s\n", i, state, text.c_str());
        }
        std::printf("scenario: %s\n", scenario->HasFailed() ? "failed" : scenario->IsMet() ? "met" : "open");
        std::fflush(stdout);
    }

    const RunOptions& m_options;
    RunReport& m_report;
    const bool m_holds;   // the script plays the game at the fastest speed, not a person
    bool m_done = false;
    System::Time m_target;
    int32 m_year = 0;
    int32 m_month = 0;
    YearTally m_tally;
    TownInvariants m_invariants;
    int64_t m_frames = 0;
};

// Stands where the menu would: once the global data is loaded, builds the scripted game, gives
// it the script's observer and hands over to its chain.
class ScriptStartLoop : public Engine::UpdateLoop {
public:
    ScriptStartLoop(const RunOptions& options, RunReport& report, GameLoop::FrameObserver observer, bool holds)
        : m_options(options), m_report(report), m_observer(std::move(observer)), m_holds(holds) {}

    bool Update(System::Time) override {
        if (m_switched) return true;
        m_switched = true;
        GameStart start;
        if (!Build(start)) return true;
        auto* game = new GameLoop(std::move(start));
        game->SetFrameObserver(std::move(m_observer), m_holds);
        Engine::MainLoop::Get()->SetNextLoop(CreateGameChain(game));
        return true;
    }

private:
    // An index into one of the global lists; null (and the run fails) when a given index is out of
    // range. Without one the stored choice counts, and a stored choice the list no longer has (a
    // hand-edited file, content with fewer entries) takes the first with a warning.
    Object::External* Pick(Object::ExternalList* list, int32 index, int32 stored, const char* option, const char* key) {
        const int32 count = list ? list->GetCount() : 0;
        if (count == 0) return nullptr;   // this build's content has none: the game uses its defaults
        if (index < 0) {
            index = StoredChoice(stored, count, key);
        } else if (index >= count) {
            Fail(m_report, 2, std::string(option) + ": " + std::to_string(index) + " is not one of the " +
                                   std::to_string(count) + " choices");
            return nullptr;
        }
        return list->Get(index);
    }

    static int32 StoredChoice(int32 stored, int32 count, const char* key) {
        if (stored >= 0 && stored < count) return stored;
        std::fprintf(stderr, "steading: warning: the settings' %s is not one of the %d choices; the first is used\n",
                     key, count);
        return 0;
    }

    bool Build(GameStart& start) {
        if (m_options.scenario >= 0) {
            System::String error;
            if (!MakeScenarioStart(m_options.scenario, start, error)) {
                Fail(m_report, 2, std::string("--scenario: ") + error.c_str());
                return false;
            }
            return true;
        }
        if (!m_options.loadFile.empty()) {
            Save::SaveInfo info;
            std::vector<uint8> body;
            System::String error;
            if (!Save::SaveLoad::ReadSaveToLoad(System::String(m_options.loadFile.c_str()), info, body, error)) {
                Fail(m_report, 1, "cannot load " + m_options.loadFile + ": " + error.c_str());
                return false;
            }
            start.savedState = std::make_unique<Save::SavedState>(std::move(body));
            start.ownSaveNumber = SaveLoadDialog::OwnSaveFromFile;
            return true;
        }
        GlobalData* global = GlobalData::Get();
        GameSettings* settings = GameSettings::GetCurrent();
        start.seed = m_options.seed;
        start.disasters = !m_options.noDisasters;
        start.terrainGenerator = Pick(global ? global->GetTerrainList() : nullptr, m_options.terrain,
                                      settings ? settings->lastTerrain : 0, "--terrain", "LastTerrain");
        // The sizes on offer are the terrain type's; a world without one has the flat sizes.
        const auto* terrain = Object::Cast<TerrainGenerator>(start.terrainGenerator);
        const int32 sizes = terrain ? terrain->GetSizeCount() : SessionLimits::FallbackMapSizeCount;
        start.mapSizeIndex = m_options.mapSize >= 0 ? m_options.mapSize
                                                    : StoredChoice(settings ? settings->lastMapSize : 0, sizes, "LastMapSize");
        if (start.mapSizeIndex >= sizes) {
            Fail(m_report, 2, "--map-size: " + std::to_string(start.mapSizeIndex) + " is not one of the " +
                                  std::to_string(sizes) + " sizes");
            return false;
        }
        start.climateGenerator = Pick(global ? global->GetClimateList() : nullptr, m_options.climate,
                                      settings ? settings->lastClimate : 0, "--climate", "LastClimate");
        start.mapGenerator = Pick(global ? global->GetStartConditionList() : nullptr, m_options.start,
                                  settings ? settings->lastStart : 0, "--start", "LastStart");
        if (m_report.exitCode != 0) return false;
        start.townName = System::String::Format("Town %d", m_options.seed);
        return true;
    }

    const RunOptions& m_options;
    RunReport& m_report;
    GameLoop::FrameObserver m_observer;
    const bool m_holds;
    bool m_switched = false;
};

// A script that asked for a save or a hash and ended before its game time passed (its frames ran
// out, the window was closed) fails, saying what it did not do: a caller must not take the old
// file, or none, for the town it asked for.
void ReportWhatDidNotHappen(const RunOptions& options, RunReport& report) {
    std::string missing;
    if (!options.saveFile.empty() && report.savedFile.empty()) missing = "nothing was saved to " + options.saveFile;
    if (options.hash && report.hashLine.empty()) missing += (missing.empty() ? "" : " and ") + std::string("no hash was printed");
    if (missing.empty()) return;
    report.exitCode = 1;
    report.error = "the run ended before its game time passed";
    if (report.frameLimitAt >= 0) report.error += " (--frames stopped it after " + std::to_string(report.frameLimitAt) + " frames)";
    report.error += ": " + missing;
}

}  // namespace

bool SaveGameTo(GameLoop& game, const std::string& file, std::string& error) {
    Save::SavedState state;
    Save::SaveInfo info;
    info.name = game.GetTownName();
    info.date = System::DateTime::Now();
    info.writerVersion = Save::SaveLoad::GetWriterVersion();
    if (!game.Store(state)) {
        error = game.GetStoreError().c_str();
        return false;
    }
    System::String written;
    if (Save::SaveLoad::WriteSaveFile(System::String(file.c_str()), info, state.GetBytes(), written)) return true;
    error = written.c_str();
    return false;
}

void NoteLoopStarted(const char* loop) {
    Engine::MainLoop* main = Engine::MainLoop::Get();
    if (g_report && g_report->onLoopStarted) g_report->onLoopStarted(loop, main ? main->GetFrameCount() : 0);
}

void NoteFrame(UI::UserInterface* ui) {
    Engine::MainLoop* main = Engine::MainLoop::Get();
    if (ui && g_report && g_report->onFrame) g_report->onFrame(*ui, main ? main->GetFrameCount() : 0);
}

void NoteLoadingStage(UI::UserInterface* ui, int stage) {
    if (ui && g_report && g_report->onLoadingStage) g_report->onLoadingStage(*ui, stage);
}

void NoteLoadingFrame(UI::UserInterface* ui) {
    if (ui && g_report && g_report->onLoadingFrame) g_report->onLoadingFrame(*ui);
}

Engine::UpdateLoop* CreateMenuLoop() { return new MenuLoop(System::String("Dialog\\MainMenu.rsc")); }

Engine::UpdateLoop* CreateReturnToMenuChain() {
    auto* menu = new MenuLoop(System::String("Dialog/MainMenu.rsc"));
    return new ChainLoaderLoop(
        new LoaderDialogLoop(System::String("Dialog/Loading.rsc"), menu, SessionLimits::SwitchLoadingTime));
}

Engine::UpdateLoop* CreateGameChain(Engine::UpdateLoop* game) {
    return new ChainLoaderLoop(new LoaderDialogLoop(GetLoadingTipKey(), game, SessionLimits::SwitchLoadingTime));
}

int RunGame(void* instance, const RunOptions& options, RunReport* reportIn) {
    RunReport local;
    RunReport& report = reportIn ? *reportIn : local;
    g_report = &report;

    auto engine = std::make_unique<Engine::Engine>(instance);
    // Only what the engine reads of the command line goes to it, rebuilt from checked values. A
    // scripted run counts its frames from its game (Script).
    const bool engineFrames = options.frames > 0 && !options.IsScripted();
    const std::string engineLine = engineFrames ? "--frames " + std::to_string(options.frames) : std::string();
    if (!engine->Startup(System::AnsiString(engineLine.c_str()), 0x20000000u, false)) {
        System::Error::Display(engine->GetError());
        engine->Shutdown();
        engine.reset();
        g_report = nullptr;
        report.exitCode = -1;
        return -1;
    }
    auto main = std::make_unique<Engine::MainLoop>(engine.get());
    auto global = std::make_unique<GlobalData>();
    auto settings = std::make_unique<GameSettings>();
    settings->SetDefaults();
    GameSettings::SetCurrent(settings.get());
    settings->Load();

    // Content faults the town meets in play are reported as they come; the run then fails.
    const size_t reportsBefore = ContentReport::GetReports().size();
    Script script(options, report);
    GameLoop::SetReturnToMenu(&CreateReturnToMenuChain);
    auto observer = [&script](GameLoop& game, GameLoop::Phase phase) { script.OnFrame(game, phase); };

    Engine::UpdateLoop* last = options.IsScripted() ? static_cast<Engine::UpdateLoop*>(new ScriptStartLoop(options, report, observer, script.Holds()))
                                                    : CreateMenuLoop();
    auto* loading = new LoaderDialogLoop(System::String("Dialog\\Loading.rsc"), last, SessionLimits::FirstLoadingTime);
    auto* splash = new LoaderDialogLoop(System::String("Dialog\\Tarnwick.rsc"), loading, SessionLimits::SplashTime);
    auto* loader = new GameLoaderLoop(splash);
    auto* chain = new ChainLoaderLoop(loader);
    main->Run(chain);

    GameLoop::SetReturnToMenu(nullptr);
    LoaderDialogLoop::PostNotice(System::String());   // a notice no loading screen showed
    Object::ExternalFactory& factory = engine->GetFactory();
    factory.SetLoadBit(-1);
    factory.Clean();
    settings->Save();
    GameSettings::SetCurrent(nullptr);
    settings.reset();
    global.reset();
    main.reset();
    engine->Shutdown();
    engine.reset();
    g_report = nullptr;
    if (options.IsScripted() && report.exitCode == 0) ReportWhatDidNotHappen(options, report);
    if (const std::vector<std::string>& faults = ContentReport::GetReports(); report.exitCode == 0 && faults.size() > reportsBefore) {
        report.exitCode = 1;
        report.error = "the town met faults of its content in play: " + faults[reportsBefore];
        if (faults.size() > reportsBefore + 1)
            report.error += " (and " + std::to_string(faults.size() - reportsBefore - 1) + " more)";
    }
    if (!report.error.empty()) std::fprintf(stderr, "steading: %s\n", report.error.c_str());
    return report.exitCode;
}
