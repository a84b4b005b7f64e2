// Work accidents in the running game: the dangerous trades of the catalog strike at their yearly
// rate, the others never do, and a struck worker dies of the accident with its trade's text. The
// log's death lines, who takes over the work of the dead, and a loaded town's accident clocks.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "SessionFixture.h"
#include "game/citizen/CitizenComponent.h"
#include "game/citizen/CitizenLimits.h"
#include "game/citizen/CitizenNeighbours.h"
#include "game/data/Profession.h"
#include "game/data/ProfessionList.h"
#include "game/session/EventLog.h"
#include "game/terrain/MapGenerator.h"
#include "game/town/TownRegistry.h"
#include "game/work/WorkPlaceComponent.h"
#include "object/ExternalFactory.h"
#include "ui/StringTable.h"

using namespace SessionTest;

namespace {

class WorkAccident : public EngineFixture {
protected:
    const char* DataFolder() const override { return "../../data"; }

    GameLoop& StartSettlers(int32 seed) {
        GameStart start = NewGame(seed);
        start.mapGenerator =
            Object::ExternalFactory::_singleton->FindOrLoad(System::String("Game/StartCondition/Settlers.rsc"));
        EXPECT_NE(Object::Cast<MapGenerator>(start.mapGenerator), nullptr);
        return Start(std::move(start));
    }

    static const Profession* Trade(const char* path) {
        return Object::Cast<Profession>(Object::ExternalFactory::_singleton->FindOrLoad(System::String(path)));
    }

    static const Profession* JobTrade(const CitizenComponent& c) {
        return c.currentJob >= 0 ? CitizenNeighbours::Get().GetJobProfession(c.currentJob) : nullptr;
    }
};

}  // namespace

TEST_F(WorkAccident, EachTradeStrikesAtItsCatalogRateThroughTheGamesServices) {
    GameLoop& game = StartSettlers(3);
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    CitizenNeighbours& n = CitizenNeighbours::Get();

    // A town of 400 workers rolled after every half minute of work for ten years. With one
    // accident in R years each, 4000 / R are expected; the bound is four standard deviations.
    constexpr int32 WorkerYears = 400 * 10;
    constexpr double StepSeconds = 30.0;
    const int64 rolls = static_cast<int64>(WorkerYears * 3600.0 / StepSeconds);
    struct Row {
        const char* path;
        double years;   // 0: the trade has no accidents
    };
    const Row rows[] = {
        {"Game/Profession/Profession.rsc:woodcutter", 50.0},
        {"Game/Profession/Profession.rsc:miner", 30.0},
        {"Game/Profession/Profession.rsc:builder", 60.0},
        {"Game/Profession/Profession.rsc:gatherer", 0.0},
        {"Game/Profession/Profession.rsc:laborer", 0.0},
    };
    for (const Row& row : rows) {
        const Profession* trade = Trade(row.path);
        ASSERT_NE(trade, nullptr) << row.path;
        int64 accidents = 0;
        for (int64 i = 0; i < rolls; ++i) {
            System::Time clock = System::Time::FromSeconds(StepSeconds);
            accidents += n.TestAccident(*trade, clock) ? 1 : 0;
            ASSERT_EQ(clock, System::Time()) << row.path << ": every roll empties the clock";
        }
        if (row.years == 0.0) {
            EXPECT_EQ(accidents, 0) << row.path;
            continue;
        }
        const double expected = WorkerYears / row.years;
        EXPECT_NEAR(static_cast<double>(accidents), expected, 4.0 * std::sqrt(expected)) << row.path;
        EXPECT_FALSE(n.GetAccidentText(*trade).IsEmpty()) << row.path;
        EXPECT_NE(n.GetAccidentText(*trade), trade->GetAccidentKey()) << row.path << ": the text, not its key";
    }
}

TEST_F(WorkAccident, AStruckWoodcutterDiesOfTheAccidentAndNoOneIdleIsStruck) {
    GameLoop& game = StartSettlers(3);
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    TownRegistry& town = *game.GetTownRegistry();
    const Profession* woodcutter = Trade("Game/Profession/Profession.rsc:woodcutter");
    ASSERT_NE(woodcutter, nullptr);

    // Run until the woodcutter is at a job of its trade.
    CitizenComponent* worker = nullptr;
    for (int32 step = 0; step < 200 && !worker; ++step) {
        RunGameTime(game, System::Time::FromSeconds(2.0));
        for (int32 i = 0; i < town.CountCitizens(); ++i)
            if (JobTrade(*town.GetCitizen(i)) == woodcutter) worker = town.GetCitizen(i);
    }
    ASSERT_NE(worker, nullptr) << "the settlers' woodcutter never went to work";
    CitizenComponent* idle = nullptr;   // a child or a worker between jobs
    for (int32 i = 0; i < town.CountCitizens() && !idle; ++i)
        if (town.GetCitizen(i)->currentJob < 0) idle = town.GetCitizen(i);
    ASSERT_NE(idle, nullptr);

    // Centuries on the clock make any trade with a rate fire at once.
    const System::Time ages = System::Time::FromSeconds(3600.0 * 1000.0);
    idle->accidentClock = ages;
    EXPECT_FALSE(idle->RollWorkAccident()) << "not at work";
    EXPECT_EQ(idle->accident, nullptr);
    // A worker between jobs goes back to one soon: his clock must not carry the centuries there.
    idle->accidentClock = System::Time();
    for (int32 i = 0; i < town.CountCitizens(); ++i) {
        CitizenComponent* c = town.GetCitizen(i);
        const Profession* trade = JobTrade(*c);
        if (!trade || trade->GetAccidentRate().CanFire()) continue;
        c->accidentClock = ages;
        EXPECT_FALSE(c->RollWorkAccident()) << "a trade without accidents";
    }

    worker->accidentClock = ages;
    ASSERT_TRUE(worker->RollWorkAccident());
    EXPECT_EQ(worker->accident, woodcutter);
    EXPECT_TRUE(worker->RollWorkAccident()) << "still pending until the next turn";

    EventLog& log = *game.GetEventLog();
    const int32 logged = log.GetCount();
    const int32 citizens = town.CountCitizens();
    RunGameTime(game, System::Time::FromSeconds(20.0));
    EXPECT_EQ(town.CountCitizens(), citizens - 1);
    const System::String text = CitizenNeighbours::Get().GetAccidentText(*woodcutter);
    bool told = false;
    for (int32 i = logged; i < log.GetCount(); ++i)
        told |= log.GetRecord(i).type == CitizenLimits::DeathAccident && log.GetRecord(i).text.str().find(text.str()) != std::string::npos;
    EXPECT_TRUE(told) << "the death names the accident: " << text.c_str();
}

// Every death line of the content ends its sentence once: the line brings the full stop, so the
// accident texts and disease names bring none. A reason is the content's own words: a mod's that
// trails off ("...") reads as written.
TEST_F(WorkAccident, EveryDeathLineEndsWithOneFullStop) {
    GameLoop& game = StartSettlers(3);
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    TownRegistry& town = *game.GetTownRegistry();
    CitizenNeighbours& n = CitizenNeighbours::Get();
    struct Row {
        int32 cause;
        System::String reason;
    };
    std::vector<Row> rows = {{CitizenLimits::DeathStarvation, {}},  {CitizenLimits::DeathFreezing, {}},
                             {CitizenLimits::DeathOldAge, {}},      {CitizenLimits::DeathNoGuardian, {}},
                             {CitizenLimits::DeathDisaster, {}},    {CitizenLimits::DeathChildbirth, {}},
                             {CitizenLimits::DeathAccident, "the roof fell in..."}};
    for (int32 i = 0; i < n.CountDiseases(); ++i) rows.push_back({CitizenLimits::DeathDisease, n.GetDiseaseName(*n.GetDisease(i))});
    const ProfessionList& professions = *game.GetProfessions();
    for (int32 i = 0; i < professions.GetCount(); ++i)
        if (professions.Get(i)->GetAccidentRate().CanFire())
            rows.push_back({CitizenLimits::DeathAccident, n.GetAccidentText(*professions.Get(i))});
    ASSERT_GE(rows.size(), 14u) << "four diseases and five dangerous trades";

    EventLog& log = *game.GetEventLog();
    const int32 first = log.GetCount();
    for (const Row& row : rows) {
        // The last citizen in the town's list; a lone parent's children die with him, so take
        // one with a partner while there is one.
        CitizenComponent* victim = nullptr;
        for (int32 i = town.CountCitizens() - 1; i >= 0 && !victim; --i)
            if (town.GetCitizen(i)->partner) victim = town.GetCitizen(i);
        if (!victim && town.CountCitizens() > 0) victim = town.GetCitizen(town.CountCitizens() - 1);
        ASSERT_NE(victim, nullptr) << "the town ran out of citizens";
        ASSERT_TRUE(victim->Die(row.cause, row.reason));
    }
    int32 deaths = 0;
    for (int32 i = first; i < log.GetCount(); ++i) {
        const EventRecord& r = log.GetRecord(i);
        if (r.type < CitizenLimits::DeathStarvation || r.type > CitizenLimits::DeathAccident) continue;
        ++deaths;
        const std::string text = r.text.str();
        if (text.find("the roof fell in") != std::string::npos) {
            EXPECT_TRUE(text.ends_with("the roof fell in....")) << "the mod's words as written: " << text;
            continue;
        }
        EXPECT_TRUE(text.ends_with(".") && !text.ends_with("..")) << text;
        EXPECT_EQ(text.find(": ."), std::string::npos) << text;
    }
    EXPECT_GE(deaths, static_cast<int32>(rows.size()));
}

// A worker who dies hands his trade to a free laborer, and the log says so: the laborer took over
// his work. With no laborer free, it says that no one did.
TEST_F(WorkAccident, TheLogSaysWhoTookOverTheWorkOfTheDead) {
    GameLoop& game = StartSettlers(3);
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    TownRegistry& town = *game.GetTownRegistry();
    EventLog& log = *game.GetEventLog();
    const Profession* gatherer = Trade("Game/Profession/Profession.rsc:gatherer");
    const Profession* hunter = Trade("Game/Profession/Profession.rsc:hunter");
    ASSERT_TRUE(gatherer && hunter);
    ASSERT_GT(town.CountWorkPlaces(gatherer), 0);
    ASSERT_GT(town.CountWorkPlaces(hunter), 0);
    auto* hut = town.GetWorkPlace(gatherer, 0)->GetComponent<WorkPlaceComponent>();
    auto* lodge = town.GetWorkPlace(hunter, 0)->GetComponent<WorkPlaceComponent>();
    ASSERT_TRUE(hut && lodge);
    ASSERT_EQ(hut->GetWorkerCount(), 2);
    ASSERT_GE(lodge->GetWorkerCount(), 1);
    const std::string date = std::string(log.GetMonthName().c_str()) + ", year " + FormatCurrentYear().c_str() + ": ";
    auto lastOfType = [&](int32 from, int32 type) -> std::string {
        for (int32 i = log.GetCount() - 1; i >= from; --i)
            if (log.GetRecord(i).type == type) return log.GetRecord(i).text.str();
        return "(none)";
    };

    // Every adult of the start has a trade: no laborer is free to take the hunter's.
    CitizenComponent* dead = lodge->workers.front();
    std::string name = dead->name.str();
    int32 from = log.GetCount();
    ASSERT_TRUE(dead->Die(CitizenLimits::DeathOldAge));
    EXPECT_EQ(lastOfType(from, CitizenLimits::EventJobVacant),
              date + "No laborer was free to take over the work of " + name + " the Hunter.");
    EXPECT_EQ(lastOfType(from, CitizenLimits::EventJobTakenOver), "(none)");

    // A gatherer let go (the work place window's "fewer") is a laborer; when the other gatherer
    // dies, a laborer takes over.
    town.ReleaseWorkerOfProfession(gatherer);
    ASSERT_EQ(hut->GetWorkerCount(), 1);
    dead = hut->workers.front();
    name = dead->name.str();
    from = log.GetCount();
    ASSERT_TRUE(dead->Die(CitizenLimits::DeathOldAge));
    ASSERT_EQ(hut->GetWorkerCount(), 1) << "a laborer took the place";
    const CitizenComponent* taker = hut->workers.front();
    EXPECT_EQ(taker->profession, gatherer);
    EXPECT_EQ(lastOfType(from, CitizenLimits::EventJobTakenOver),
              date + taker->name.str() + " the Gatherer took over the work of " + name + ".");
    EXPECT_EQ(lastOfType(from, CitizenLimits::EventJobVacant), "(none)");
}

// The time since a worker's last roll goes on in a loaded town: read as nothing, it would put off
// every dangerous trade's accidents there, and the loaded town would part from the unbroken one.
TEST_F(WorkAccident, ALoadedTownKeepsEachCitizensTimeSinceTheLastRoll) {
    GameLoop& game = StartSettlers(3);
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    RunGameTime(game, System::Time::FromSeconds(40.0));
    TownRegistry& town = *game.GetTownRegistry();
    std::vector<std::pair<std::string, System::Time>> clocks;
    for (int32 i = 0; i < town.CountCitizens(); ++i)
        clocks.emplace_back(town.GetCitizen(i)->name.c_str(), town.GetCitizen(i)->accidentClock);
    ASSERT_TRUE(std::any_of(clocks.begin(), clocks.end(), [](const auto& c) { return c.second.Ticks() > 0; }))
        << "the clocks run between rolls";
    const Save::SavedState state = Save(game);

    GameLoop& loaded = Start(Saved(state));
    ASSERT_TRUE(loaded.HasLoaded()) << loaded.GetLoadError().c_str();
    TownRegistry& again = *loaded.GetTownRegistry();
    ASSERT_EQ(again.CountCitizens(), static_cast<int32>(clocks.size()));
    for (int32 i = 0; i < again.CountCitizens(); ++i) {
        const CitizenComponent& c = *again.GetCitizen(i);
        EXPECT_EQ(std::string(c.name.c_str()), clocks[size_t(i)].first);
        EXPECT_EQ(c.accidentClock.Ticks(), clocks[size_t(i)].second.Ticks()) << c.name.c_str();
    }
}
