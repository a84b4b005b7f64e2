#include <functional>

#include "TownTestSupport.h"
#include "game/economy/StorageComponent.h"
#include "game/economy/TrackerComponent.h"
#include "game/town/CommuteOptimizer.h"

using namespace TownTest;

namespace {

class Totals : public TownTest::Town {
protected:
    void SetUp() override {
        Town::SetUp();
        MakeTown(32);
    }
    StorageComponent* Yard(int32 column) {
        ComponentEntity* e = Place("Yard", column, 10);
        registry->AddStorageLocation(e);
        return e->GetComponent<StorageComponent>();
    }
    void Step(double seconds = 1.0 / 60.0) { registry->Update(System::Time::FromSeconds(seconds)); }
    int32 CountEvents(int32 type) const { return int32(std::count(events.types.begin(), events.types.end(), type)); }
};

const System::Time Second = System::Time::FromSeconds(1.0);

}  // namespace

TEST_F(Totals, OneCategoryOrderForStockAndCounters) {
    StorageComponent* yard = Yard(2);
    const ComponentDescription* cake = Template("Cake");   // flagged as food and as wood
    yard->Add(cake, 4);
    registry->ComputeTotals();
    EXPECT_EQ(registry->GetStock(5), 4);
    EXPECT_EQ(registry->GetStock(0), 0);
    registry->CountUsed(cake, 2);
    registry->CountHarvest(cake, 3);
    EXPECT_EQ(GetResourceCategory(cake), 5);
    EXPECT_EQ(registry->GetUsed(5), 2);
    EXPECT_EQ(registry->GetProduced(5), 3);
    EXPECT_EQ(registry->GetUsed(0), 0);
    EXPECT_EQ(GetResourceCategory(Template("Coal")), 9);
    EXPECT_EQ(GetResourceCategory(Template("Citizen")), -1);
}

TEST_F(Totals, AHarvestIsTalliedByATrackingHarvesterOnly) {
    const ComponentDescription* cake = Template("Cake");
    ComponentEntity* lodge = Place("Lodge", 4, 4);
    auto* tracker = lodge->GetComponent<TrackerComponent>();
    ASSERT_NE(tracker, nullptr);
    registry->CountHarvest(lodge, true, cake, 3);
    registry->CountHarvest(lodge, false, cake, 4);   // a harvest the lodge does not track
    registry->CountHarvest(nullptr, true, cake, 5);
    registry->CountHarvest(Place("Yard", 8, 8), true, cake, 6);   // nothing to tally with
    EXPECT_EQ(tracker->GetAmountOf(TrackerComponent::Current, cake), 3);
    EXPECT_EQ(registry->GetProduced(5), 18);
}

TEST_F(Totals, CapacityCountsForEveryStorageThatTakesTheKind) {
    StorageComponent* full = Yard(2);
    Yard(6);
    Yard(10);
    full->Add(Template("Stone"), 50);   // 100 space units: this yard is full
    registry->ComputeTotals();
    EXPECT_EQ(registry->GetStorageTotal(1).usedSpace, 100);
    EXPECT_EQ(registry->GetStorageTotal(1).capacity, 300);
    EXPECT_EQ(registry->GetStorageTotal(0).capacity, 300);
    registry->CheckShortages(Second);
    EXPECT_EQ(CountEvents(24), 0);   // a third of the yards' room is used, not "nearly full"
}

// The totals are summed again only for storages whose goods changed: every kind of change,
// and the list itself changing, must show in the next step's totals.
TEST_F(Totals, TotalsFollowEveryChangeOfTheStorages) {
    StorageComponent* a = Yard(2);
    StorageComponent* b = Yard(6);
    ComponentEntity* bEntity = b->GetOwner();
    const ComponentDescription* stone = Template("Stone");   // two space units each
    const int32 category = GetResourceCategory(stone);
    ASSERT_GE(category, 0);
    struct Row {
        const char* change;
        std::function<void()> apply;
        int32 stock, usedSpace, capacity;
    };
    const Row rows[] = {
        {"nothing yet", [] {}, 0, 0, 200},
        {"added", [&] { a->Add(stone, 10); }, 10, 20, 200},
        {"unchanged", [] {}, 10, 20, 200},
        {"added elsewhere", [&] { b->Add(stone, 5); }, 15, 30, 200},
        {"emptied", [&] { a->Remove(stone, 10); }, 5, 10, 200},
        {"reserved", [&] { b->Reserve(stone, 2); }, 5, 10, 200},
        {"room changed", [&] { a->SetCapacity(40); }, 5, 10, 140},
        {"cleared", [&] { b->Clear(); }, 0, 0, 140},
        {"refilled", [&] { b->Add(stone, 7); }, 7, 14, 140},
        {"left the list", [&] { registry->RemoveStorageLocation(bEntity); }, 0, 0, 40},
        {"filled while away", [&] { b->Add(stone, 1); }, 0, 0, 40},
        {"joined again", [&] { registry->AddStorageLocation(bEntity); }, 8, 16, 140},
        // Stone in a storage that no longer takes it fills none of the room left for stone.
        {"accepts nothing", [&] { b->SetAcceptedFlags(0); }, 8, 0, 40},
    };
    int32 before = 0;
    for (const Row& r : rows) {
        r.apply();
        registry->ComputeTotals();
        EXPECT_EQ(registry->GetStock(category), r.stock) << r.change;
        EXPECT_EQ(registry->GetCategory(category).previousStock, before) << r.change;
        EXPECT_EQ(registry->GetStorageTotal(1).usedSpace, r.usedSpace) << r.change;
        EXPECT_EQ(registry->GetStorageTotal(1).capacity, r.capacity) << r.change;
        before = r.stock;
    }
}

TEST_F(Totals, StorageFullRepeatsAfterItsCooldown) {
    StorageComponent* yard = Yard(2);
    yard->SetCapacity(10);   // a capacity below 20 still has a mark of 9
    yard->Add(Template("Bread"), 9);
    registry->ComputeTotals();
    registry->CheckShortages(Second);
    EXPECT_EQ(CountEvents(23), 0);
    yard->Add(Template("Bread"), 1);
    registry->ComputeTotals();
    registry->CheckShortages(Second);
    EXPECT_EQ(CountEvents(23), 1);
    for (int i = 0; i < 119; ++i) registry->CheckShortages(Second);
    EXPECT_EQ(CountEvents(23), 1);
    registry->CheckShortages(Second);
    EXPECT_EQ(CountEvents(23), 2);
}

TEST_F(Totals, ShortageWarnsOnAFreshCrossingOnly) {
    StorageComponent* yard = Yard(2);
    const ComponentDescription* logs = Template("Logs");
    struct Row {
        int32 stock;
        int32 secondsAfter;
        int32 events;
    };
    // Limit 200: the threshold is 10.
    const Row rows[] = {{12, 1, 0}, {9, 1, 1}, {9, 1, 1}, {15, 1, 1}, {8, 1, 1},   // crossing within the cooldown: missed
                        {15, 130, 1}, {8, 1, 2}};
    int32 step = 0;
    for (const Row& r : rows) {
        yard->Clear();
        yard->Add(logs, r.stock);
        registry->ComputeTotals();
        registry->CheckShortages(System::Time::FromSeconds(r.secondsAfter));
        EXPECT_EQ(CountEvents(17), r.events) << "row " << step;
        ++step;
    }
}

TEST_F(Totals, FireWoodWarnsWithCoalAndSmallLimitsStillWarn) {
    StorageComponent* yard = Yard(2);
    yard->Add(Template("FireWood"), 5);
    yard->Add(Template("Coal"), 16);
    registry->ComputeTotals();
    yard->Remove(Template("Coal"), 8);   // 13 of a combined limit of 400: below 20
    registry->ComputeTotals();
    registry->CheckShortages(Second);
    EXPECT_EQ(CountEvents(20), 1);

    // A limit below 20 has a threshold of one unit: running out still warns.
    registry->SetLimit(4, 10);
    yard->Add(Template("Tools"), 1);
    registry->ComputeTotals();
    registry->CheckShortages(Second);
    yard->Remove(Template("Tools"), 1);
    registry->ComputeTotals();
    registry->CheckShortages(Second);
    EXPECT_EQ(CountEvents(21), 1);
}

TEST_F(Totals, TradeDiseaseFactorKeepsTheHigherAndTheLonger) {
    registry->RaiseTradeDiseaseFactor(0.5f, 1);
    registry->RaiseTradeDiseaseFactor(0.2f, 2);
    EXPECT_FLOAT_EQ(registry->GetTradeDiseaseFactor(), 0.5f);
    EXPECT_EQ(registry->GetTradeDiseaseExpiry(), System::Time::FromSeconds(600));
    for (int i = 0; i < 601; ++i) registry->Update(Second);
    EXPECT_EQ(registry->GetTradeDiseaseFactor(), 0.0f);
}

TEST_F(Totals, CensusEveryQuarterMonthOverSimulatedMonths) {
    // 10 citizens: 2 children, 1 at school, 7 adults of whom 3 have their lessons.
    CitizenComponent* student = nullptr;
    for (int32 i = 0; i < 10; ++i) {
        CitizenComponent* c = AddCitizen(i < 3 ? 8.0f : 30.0f);
        c->health = 5.5f;
        c->happiness = i < 5 ? 10.0f : 0.0f;
        c->clothingKind = i % 2;
        if (i == 2) c->schoolPlace = reinterpret_cast<AttendanceComponent*>(c), student = c;
        if (i >= 3 && i < 6) c->lessons = 3;
    }
    StorageComponent* yard = Yard(2);
    yard->Add(Template("Bread"), 7);
    registry->CountUsed(Template("Bread"), 2);
    Step();   // the first step of a new game takes the first census
    ASSERT_EQ(registry->GetSampleCount(), 1);
    const int32 expected[] = {10, 7, 1, 2, 55, 42, 50, 50};
    for (int32 k = 0; k < 8; ++k) EXPECT_EQ(registry->GetSample(k, 0), expected[k]) << "series " << k;
    EXPECT_EQ(registry->GetSample(8 + 3 * 5, 0), 7);
    EXPECT_EQ(registry->GetSample(9 + 3 * 5, 0), 2);
    EXPECT_EQ(registry->GetUsed(5), 0);   // counters start again after a census

    // Three months in 1/60 s steps: 12 more censuses.
    for (int32 i = 0; i < 3 * 300 * 60; ++i) Step();
    EXPECT_EQ(registry->GetSampleCount(), 13);
    EXPECT_EQ(registry->GetStatisticsSum(0, -5, 3), 40);
    EXPECT_EQ(registry->GetStatisticsSum(0, 10, 5), 0);
    EXPECT_EQ(registry->GetStatisticsSum(0, 0, 1000), 130);
    student->schoolPlace = nullptr;   // the token is no school to leave
}

TEST_F(Totals, CensusOfAZeroMaximumIsZeroNotUndefined) {
    CitizenComponent* c = AddCitizen();
    c->health = 5.0f;
    auto* d = const_cast<CitizenDescription*>(c->GetCitizenDescription());
    const float savedHealth = d->maxHealth, savedHappiness = d->maxHappiness;
    d->maxHealth = 0.0f;
    d->maxHappiness = 0.0f;
    registry->TakeCensus();
    d->maxHealth = savedHealth;
    d->maxHappiness = savedHappiness;
    EXPECT_EQ(registry->GetSample(4, 0), 0);
    EXPECT_EQ(registry->GetSample(6, 0), 0);
}

TEST_F(Totals, NothingToPairDoesNotRestartEveryStep) {
    // No house and no work place: the clock is wound back as after a finished pass.
    for (int32 i = 0; i < 300 * 60 + 5; ++i) Step();
    EXPECT_FALSE(registry->GetCommuteOptimizer().IsRunning());
    EXPECT_LE(registry->GetCommuteClock(), System::Time::FromSeconds(300));
    EXPECT_GT(registry->GetCommuteClock(), System::Time());
    EXPECT_LT(registry->GetCommuteClock(), System::Time::FromSeconds(1));
}
