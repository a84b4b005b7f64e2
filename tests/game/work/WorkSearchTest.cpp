#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "WorkTestSupport.h"
#include "WorkTownSupport.h"
#include "game/data/Profession.h"
#include "game/world/WorldTestSupport.h"
#include "system/Random.h"

OBJECT_REGISTER(TileWork, "Work");

namespace {

const Profession* Trade() {
    static char token;
    return reinterpret_cast<const Profession*>(&token);
}
ComponentEntity* SomeWorkPlace() { return WorldTest::Entity(3); }

class Session : public WorkSession {
public:
    float GetTemperature() override { return temperature; }
    uint32 GetFlags() override { return 0; }
    void OnEntityRemoved(ComponentEntity*) override {}
    float temperature = 60.0f;
};

class JobSearch : public ::testing::Test {
protected:
    void Use(WorldTest::World& world) {
        services.map = world.map.get();
        services.work = &manager;
        services.citizens = &citizens;
        services.session = &session;
        WorkServices::SetCurrent(&services);
    }
    void TearDown() override { WorkServices::SetCurrent(nullptr); }

    WorkManager manager;
    WorkTest::Citizens citizens;
    Session session;
    WorkServices services;
};

// A town of open land with walls and a few long barriers that cut it into parts.
std::vector<std::string> RandomTown(System::Random& random, int32 size) {
    std::vector<std::string> picture(size_t(size), std::string(size_t(size), '.'));
    for (auto& row : picture)
        for (char& c : row)
            if (random.Rand(100) < 15) c = '#';
    const int32 barriers = random.Rand(3);
    for (int32 b = 0; b < barriers; ++b) {
        const int32 column = 2 + random.Rand(size - 4);
        for (int32 r = 0; r < size; ++r) picture[size_t(r)][size_t(column)] = '#';
    }
    return picture;
}

TEST_F(JobSearch, ByDistanceTheNearestWillingJobInReachIsTakenAsABruteForceChoosesIt) {
    int32 found = 0, none = 0;
    for (uint64 seed = 1; seed <= 24; ++seed) {
        System::Random random(seed);
        const int32 size = 12 + 4 * random.Rand(4);
        const std::vector<std::string> picture = RandomTown(random, size);
        auto world = WorldTest::MakeWorld(picture);
        WorkManager fresh;
        Use(*world);
        services.work = &fresh;
        Map& map = *world->map;
        auto open = [&](int32 cell) { return picture[size_t(cell / size)][size_t(cell % size)] != '#'; };
        auto randomOpen = [&] {
            int32 cell = random.Rand(size * size);
            while (!open(cell)) cell = (cell + 1) % (size * size);
            return cell;
        };

        CitizenComponent citizen;
        citizen.profession = Trade();
        citizen.workPlace = SomeWorkPlace();
        const int32 from = randomOpen();
        citizens.cells[&citizen] = from;
        citizens.range.minimum = citizens.range.maximum = 2 + random.Rand(3 * size);

        struct Expected {
            TileWork* job;
            int32 key;
        };
        std::vector<Expected> jobs;
        const int32 count = 5 + random.Rand(20);
        const int32 answers[] = {WorkLimits::Taken, WorkLimits::NotNow, WorkLimits::Cannot};
        for (int32 i = 0; i < count; ++i) {
            auto job = std::make_unique<TileWork>(randomOpen(), answers[random.Rand(3)]);
            TileWork* raw = job.get();
            fresh.AddWork(std::move(job), 1 << WorkLimits::KindWood, false, 0);
            const int32 tile = raw->GetSiteTile();
            int32 key = map.GetRegionPathCost(from, tile, false);
            if (key < 0) {
                const double dr = from / size - tile / size, dc = from % size - tile % size;
                key = size + int32(std::sqrt(dr * dr + dc * dc));
            }
            jobs.push_back({raw, key});
        }
        // The brute-force choice: nearest first, equal costs by id, the first that is in reach
        // (a cell it cannot walk to at all does not count against the range) and willing.
        std::vector<Expected> order = jobs;
        std::stable_sort(order.begin(), order.end(), [](const Expected& a, const Expected& b) {
            return a.key != b.key ? a.key < b.key : a.job->GetJobId() < b.job->GetJobId();
        });
        TileWork* choice = nullptr;
        for (const Expected& e : order) {
            const int32 cost = map.GetRegionPathCost(e.job->GetSiteTile(), from, false);
            if (cost > citizens.range.maximum || e.job->answer != WorkLimits::Taken) continue;
            choice = e.job;
            break;
        }

        const bool taken = fresh.SearchKind(&citizen, fresh.GetKindMap(WorkLimits::KindWood), nullptr, true, true);
        EXPECT_EQ(taken, choice != nullptr) << "seed " << seed;
        // Every job before the choice was asked once, none after it.
        bool past = false;
        for (const Expected& e : order) {
            EXPECT_EQ(e.job->asked, past ? 0 : 1) << "seed " << seed << " job " << e.job->GetJobId();
            if (e.job == choice) past = true;
        }
        (choice ? found : none)++;
        citizens.cells.clear();
        WorkServices::SetCurrent(nullptr);
    }
    // The towns give both outcomes.
    EXPECT_GT(found, 0);
    EXPECT_GT(none, 0);
}

TEST_F(JobSearch, WalkRangeGrowsWithTheJobsWaitingAndTheColdKeepsWorkersNear) {
    auto world = WorldTest::MakeOpenWorld(48);
    Use(*world);
    CitizenComponent citizen;
    citizen.profession = Trade();
    citizen.workPlace = SomeWorkPlace();
    const int32 from = world->Cell(2, 2);
    citizens.cells[&citizen] = from;
    TileWork job(world->Cell(40, 40), WorkLimits::Taken);
    const int32 distance = world->map->GetRegionPathCost(job.GetSiteTile(), from, true);
    ASSERT_GT(distance, 10);
    citizens.range.minimum = 4;
    citizens.range.maximum = distance + 1;
    citizens.range.periodMonths = 1.0f;

    System::Time clock;
    EXPECT_EQ(job.Assign(&citizen, &clock), WorkLimits::Cannot);
    EXPECT_EQ(job.GetRefusalCount(), 1);
    // The waiting grows by the time since the last check, and the check moves the reference.
    clock = System::Time::FromSeconds(WorkLimits::Month.AsSecondsDouble() / 100);
    EXPECT_EQ(job.Assign(&citizen, &clock), WorkLimits::Cannot);
    EXPECT_EQ(job.GetReferenceTime(), clock);
    const System::Time waited = job.GetWaitingTime();
    EXPECT_GT(waited, System::Time());
    EXPECT_EQ(job.Assign(&citizen, &clock), WorkLimits::Cannot);
    EXPECT_LE(job.GetWaitingTime(), waited * 2) << "a check at the same time adds no time";
    // After a whole period the maximum holds.
    clock = WorkLimits::Month;
    EXPECT_EQ(job.Assign(&citizen, &clock), WorkLimits::Taken);

    // Past the cold limit, a cold day refuses; a mild one does not.
    citizens.range.coldLimit = 2;
    citizens.range.coldTemperature = 40.0f;
    session.temperature = 30.0f;
    EXPECT_EQ(job.Assign(&citizen, &clock), WorkLimits::Cannot);
    session.temperature = 50.0f;
    EXPECT_EQ(job.Assign(&citizen, &clock), WorkLimits::Taken);

    // Laborers and citizens without a work place are never held back.
    citizens.range.maximum = citizens.range.minimum = 0;
    TileWork fresh(world->Cell(40, 40), WorkLimits::Taken);
    EXPECT_EQ(fresh.Assign(&citizen, &clock), WorkLimits::Cannot);
    citizen.workPlace = nullptr;
    EXPECT_EQ(fresh.Assign(&citizen, &clock), WorkLimits::Taken);
}

}  // namespace

namespace {

class DangerCitizens : public WorkTest::Citizens {
public:
    bool IsInDanger(const CitizenComponent&) override { return danger; }
    bool danger = false;
};

using LaborerSearch = WorkTown;

// The laborer's lists: fire only when in danger; else building work for a builder and the kinds
// of every category that runs short, one list drawn; with no list nothing is found and the town's
// random numbers stay where they were.
TEST_F(LaborerSearch, TheKindsOfWhatRunsShortAreSearched) {
    auto* laborer = Load<Profession>("work/Laborer.rsc");
    ASSERT_NE(laborer, nullptr) << Errors();
    ASSERT_TRUE(laborer->IsRoaming());
    struct Case {
        const char* name;
        bool danger;
        bool builder;
        std::vector<int32> shortRows;   // category rows at or below a tenth of their limit
        std::vector<int32> kinds;       // one job of each kind, nearest first
        int32 taken;                    // the kind taken; 0 for none
    };
    const Case cases[] = {
        {"in danger, only the fire", true, false, {5}, {1, 14}, 14},
        {"food short", false, false, {5}, {2, 1}, 1},
        {"firewood short: its own kind before the nearer wood", false, false, {3}, {4, 2}, 2},
        {"herbs short: no herb job, nothing", false, false, {6}, {1, 2}, 0},
        {"a builder with nothing short builds", false, true, {}, {1, 13}, 13},
        {"nothing short and no builder: no list", false, false, {}, {1, 2, 13}, 0},
    };
    for (const Case& c : cases) {
        WorkManager fresh;
        DangerCitizens people;
        System::Random drawn(7);
        services.work = &fresh;
        services.citizens = &people;
        services.random = &drawn;
        services.construction = c.builder ? laborer : nullptr;
        // A limit below zero: the row is never short (its stock of 0 is above a tenth of it).
        for (int32 row = 0; row < 8; ++row) {
            const bool isShort = std::find(c.shortRows.begin(), c.shortRows.end(), row) != c.shortRows.end();
            registry->SetLimit(row, isShort ? 100 : -100);
        }
        people.danger = c.danger;
        CitizenComponent citizen;
        citizen.profession = laborer;
        people.cells[&citizen] = Cell(2, 2);
        people.range.minimum = people.range.maximum = 1000;
        std::vector<std::pair<const TileWork*, int32>> jobs;
        for (size_t i = 0; i < c.kinds.size(); ++i) {
            auto job = std::make_unique<TileWork>(Cell(4 + 4 * int32(i), 2), WorkLimits::Taken);
            jobs.emplace_back(job.get(), c.kinds[i]);
            fresh.AddWork(std::move(job), 1 << c.kinds[i], false, 0);
        }
        const bool taken = fresh.FindWorkForLaborer(&citizen);
        EXPECT_EQ(taken, c.taken != 0) << c.name;
        for (const auto& [job, kind] : jobs) EXPECT_EQ(job->asked > 0, kind == c.taken) << c.name << ": kind " << kind;
        if (c.shortRows.empty() && !c.builder && !c.danger) {
            System::Random untouched(7);
            EXPECT_EQ(drawn.Rand(1000), untouched.Rand(1000)) << c.name << ": no number drawn";
        }
    }
    services.work = &manager;
    services.citizens = &citizens;
    services.random = &random;
    services.construction = nullptr;
}

// A job of a given trade at a given site that answers as told.
class EmployeeTradeJob : public Work {
    OBJECT_TYPE(EmployeeTradeJob)
public:
    EmployeeTradeJob() = default;
    EmployeeTradeJob(ComponentEntity* site, const Profession* trade, int32 answer) : Work(site), trade(trade), answer(answer) {}
    int32 Assign(CitizenComponent*, System::Time*) override {
        ++asked;
        return answer;
    }
    bool OnTaskDone(CitizenComponent*, ComponentEntity*, int32) override { return false; }
    void OnTaskAbandoned(CitizenComponent*, ComponentEntity*, int32) override {}
    void CancelWorkers() override {}
    bool PruneWorkers() override { return true; }
    const Profession* GetProfession() const override { return trade; }
    bool HasWorkers() const override { return false; }

    const Profession* trade = nullptr;
    int32 answer = WorkLimits::Taken;
    int32 asked = 0;
};
OBJECT_REGISTER(EmployeeTradeJob, "Work");

using EmployeeSearch = WorkTown;

// The employee's search: his own trade at his own work place first, anywhere when his trade roams
// (a job that could not take him at home is asked again there, one that said "not now" is not);
// then the laborer's search; then the general trade's jobs, at home first when he is of it.
TEST_F(EmployeeSearch, OwnTradeAtHomeThenRoamingThenTheTownsNeedsThenGeneralWork) {
    auto* smith = Load<Profession>("work/Smith.rsc");
    auto* carter = Load<Profession>("work/Carter.rsc");
    auto* general = Load<Profession>("work/Laborer.rsc");
    ASSERT_TRUE(smith && carter && general) << Errors();
    ASSERT_FALSE(smith->IsRoaming());
    ASSERT_TRUE(carter->IsRoaming() && general->IsRoaming());
    enum Where { Home, Elsewhere };
    struct Job {
        const Profession* trade;
        Where where;
        int32 answer;
        int32 kind;        // 0: none, found through its trade only
        int32 asked;       // times asked by the search
    };
    struct Case {
        const char* name;
        const Profession* trade;
        bool foodShort;
        std::vector<Job> jobs;   // offered in this order: earlier ones have the better place
    };
    const Case cases[] = {
        {"a smith works at home, never elsewhere",
         smith, false, {{smith, Elsewhere, WorkLimits::Taken, 0, 0}, {smith, Home, WorkLimits::Taken, 0, 1}}},
        {"a smith with nothing at home stays idle", smith, false, {{smith, Elsewhere, WorkLimits::Taken, 0, 0}}},
        {"a carter roams: home asked twice when it could not take him, not-now once",
         carter, false,
         {{carter, Home, WorkLimits::Cannot, 0, 2}, {carter, Home, WorkLimits::NotNow, 0, 1},
          {carter, Elsewhere, WorkLimits::Taken, 0, 1}}},
        {"nothing of his trade: the town's shortage comes before general work",
         carter, true,
         {{carter, Home, WorkLimits::NotNow, 0, 1}, {general, Elsewhere, WorkLimits::Taken, 0, 0},
          {general, Elsewhere, WorkLimits::Taken, 1, 1}}},
        {"then general work anywhere, its trade roaming",
         smith, false, {{general, Home, WorkLimits::NotNow, 0, 1}, {general, Elsewhere, WorkLimits::Taken, 0, 1}}},
        {"a general worker's home comes first",
         general, false, {{general, Elsewhere, WorkLimits::Taken, 0, 0}, {general, Home, WorkLimits::Taken, 0, 1}}},
    };
    for (const Case& c : cases) {
        WorkManager fresh;
        services.work = &fresh;
        services.general = general;
        for (int32 row = 0; row < 8; ++row) registry->SetLimit(row, c.foodShort && row == 5 ? 100 : -100);
        ComponentEntity* home = Place("Yard", 4, 4, 2, 2);
        ComponentEntity* other = Place("Yard", 12, 4, 2, 2);
        CitizenComponent citizen;
        citizen.profession = c.trade;
        citizen.workPlace = home;
        citizens.cells[&citizen] = Cell(8, 8);
        citizens.range.minimum = citizens.range.maximum = 1000;
        std::vector<EmployeeTradeJob*> jobs;
        for (const Job& j : c.jobs) {
            auto job = std::make_unique<EmployeeTradeJob>(j.where == Home ? home : other, j.trade, j.answer);
            jobs.push_back(job.get());
            fresh.AddWork(std::move(job), j.kind ? 1 << j.kind : WorkLimits::MaskPlain, false, 0);
        }
        fresh.FindWorkForEmployee(&citizen);
        for (size_t i = 0; i < jobs.size(); ++i)
            EXPECT_EQ(jobs[i]->asked, c.jobs[i].asked) << c.name << ": job " << i;
    }
    services.work = &manager;
    services.general = nullptr;
}

// A general job whose answers follow a script, each ask logged by its tag.
class ScriptedJob : public Work {
    OBJECT_TYPE(ScriptedJob)
public:
    ScriptedJob() = default;
    ScriptedJob(const Profession* trade, int32 tag, std::vector<int32>* log, ComponentEntity* site = nullptr)
        : Work(site), trade(trade), tag(tag), log(log) {}
    int32 Assign(CitizenComponent*, System::Time*) override {
        log->push_back(tag);
        // Taken, then "cannot" and "not now" by turns with the tag, so that every kind of answer
        // comes up in every place of the order.
        const int32 turn = asked++ + tag;
        return turn % 3 == 0 ? WorkLimits::Taken : turn % 3 == 1 ? WorkLimits::Cannot : WorkLimits::NotNow;
    }
    bool OnTaskDone(CitizenComponent*, ComponentEntity*, int32) override { return false; }
    void OnTaskAbandoned(CitizenComponent*, ComponentEntity*, int32) override {}
    void CancelWorkers() override {}
    bool PruneWorkers() override { return true; }
    const Profession* GetProfession() const override { return trade; }
    bool HasWorkers() const override { return false; }

    const Profession* trade = nullptr;
    int32 tag = 0;
    std::vector<int32>* log = nullptr;
    int32 asked = 0;
};
OBJECT_REGISTER(ScriptedJob, "Work");

// The general work a search offers keeps its order between the searches of a step; it must ask
// what a fresh sort of the jobs asks while jobs come, go and move to the front and steps pass.
TEST_F(EmployeeSearch, GeneralWorkIsAskedAsAFreshSortOfTheJobsWouldAskIt) {
    auto* general = Load<Profession>("work/Laborer.rsc");
    ASSERT_NE(general, nullptr) << Errors();
    services.general = general;
    for (int32 row = 0; row < 8; ++row) registry->SetLimit(row, -100);   // nothing short
    // The same town twice: one searched by the game, one by a sort of the whole map every time.
    struct Side {
        WorkManager manager;
        std::vector<int32> log;
        std::vector<int32> ids;   // by tag
    } searched, sorted;
    auto add = [&](int32 tag, bool front) {
        for (Side* side : {&searched, &sorted}) {
            const int32 id = side->manager.AddWork(std::make_unique<ScriptedJob>(general, tag, &side->log),
                                                   WorkLimits::MaskPlain, false, 0);
            side->ids.push_back(id);
            if (front) side->manager.MoveToFront(id);
        }
    };
    CitizenComponent citizen;
    citizen.profession = general;
    citizens.cells[&citizen] = Cell(8, 8);
    auto search = [&] {
        services.work = &searched.manager;
        searched.manager.FindWorkForEmployee(&citizen);
        services.work = &sorted.manager;
        WorkCandidateSet set;
        sorted.manager.CollectByPriority(nullptr, *sorted.manager.GetProfessionJobs(general), set);
        sorted.manager.TryCandidates(&citizen, set);
    };
    for (int32 tag = 0; tag < 12; ++tag) add(tag, tag % 5 == 4);
    System::Random script(11);
    for (int32 round = 0; round < 60; ++round) {
        switch (script.Rand(6)) {
        case 0: add(int32(searched.ids.size()), script.Rand(2) == 0); break;
        case 1: {
            const int32 tag = script.Rand(int32(searched.ids.size()));
            for (Side* side : {&searched, &sorted}) side->manager.RemoveWork(side->ids[size_t(tag)]);
            break;
        }
        case 2: {
            const int32 tag = script.Rand(int32(searched.ids.size()));
            for (Side* side : {&searched, &sorted}) side->manager.MoveToFront(side->ids[size_t(tag)]);
            break;
        }
        case 3:
            for (Side* side : {&searched, &sorted}) side->manager.Advance(System::Time::FromSeconds(1.0));
            break;
        default: break;
        }
        search();
        search();
        ASSERT_EQ(searched.log, sorted.log) << "round " << round;
    }
    EXPECT_GT(searched.log.size(), 100u);
    services.work = &manager;
    services.general = nullptr;
}


// A worker's search among his own work place's jobs reads them by site; while jobs come and go
// at his place and at another of his trade, it must ask what a walk of every job of the trade
// would ask.
TEST_F(EmployeeSearch, OwnWorkPlaceJobsAreAskedAsAWalkOfTheWholeTradeWouldAskThem) {
    auto* smith = Load<Profession>("work/Smith.rsc");
    auto* carter = Load<Profession>("work/Carter.rsc");
    auto* general = Load<Profession>("work/Laborer.rsc");
    ASSERT_TRUE(smith && carter && general) << Errors();
    ASSERT_FALSE(smith->IsRoaming());
    services.general = general;
    for (int32 row = 0; row < 8; ++row) registry->SetLimit(row, -100);   // nothing short
    ComponentEntity* home = Place("Yard", 4, 4, 2, 2);
    ComponentEntity* other = Place("Yard", 12, 4, 2, 2);
    struct Side {
        WorkManager manager;
        std::vector<int32> log;
        std::vector<int32> ids;   // by tag
    } searched, walked;
    std::vector<bool> filedAsSmith;   // by tag: a job may be moved to the carters and back
    auto add = [&](int32 tag, bool atHome, bool front) {
        filedAsSmith.push_back(true);
        for (Side* side : {&searched, &walked}) {
            const int32 id = side->manager.AddWork(std::make_unique<ScriptedJob>(smith, tag, &side->log, atHome ? home : other),
                                                   WorkLimits::MaskPlain, false, 0);
            side->ids.push_back(id);
            if (front) side->manager.MoveToFront(id);
        }
    };
    CitizenComponent citizen;
    citizen.profession = smith;
    citizen.workPlace = home;
    citizens.cells[&citizen] = Cell(8, 8);
    auto search = [&] {
        services.work = &searched.manager;
        searched.manager.FindWorkForEmployee(&citizen);
        services.work = &walked.manager;
        WorkCandidateSet set;
        if (const auto* jobs = walked.manager.GetProfessionJobs(smith))
            for (const auto& [id, job] : *jobs)
                if (job->GetSite() == home) set.Add(job, job->GetPriorityKey());
        walked.manager.TryCandidates(&citizen, set);
    };
    System::Random script(23);
    for (int32 tag = 0; tag < 8; ++tag) add(tag, tag % 3 != 0, false);
    for (int32 round = 0; round < 80; ++round) {
        switch (script.Rand(7)) {
        case 0: add(int32(searched.ids.size()), script.Rand(3) != 0, script.Rand(2) == 0); break;
        case 1: {
            const int32 tag = script.Rand(int32(searched.ids.size()));
            for (Side* side : {&searched, &walked}) side->manager.RemoveWork(side->ids[size_t(tag)]);
            break;
        }
        case 2: {
            const int32 tag = script.Rand(int32(searched.ids.size()));
            for (Side* side : {&searched, &walked}) side->manager.MoveToFront(side->ids[size_t(tag)]);
            break;
        }
        case 3:
            for (Side* side : {&searched, &walked}) side->manager.Advance(System::Time::FromSeconds(1.0));
            break;
        case 4: {
            const size_t tag = size_t(script.Rand(int32(searched.ids.size())));
            const bool asSmith = filedAsSmith[tag];
            for (Side* side : {&searched, &walked})
                side->manager.MoveProfession(side->ids[tag], asSmith ? smith : carter, asSmith ? carter : smith);
            filedAsSmith[tag] = !asSmith;
            break;
        }
        default: break;
        }
        search();
        search();
        ASSERT_EQ(searched.log, walked.log) << "round " << round;
    }
    EXPECT_GT(searched.log.size(), 60u);
    services.work = &manager;
    services.general = nullptr;
}

}  // namespace
