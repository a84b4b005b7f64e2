#include <algorithm>
#include <functional>
#include <random>

#include "TownTestSupport.h"
#include "game/citizen/ResidenceComponent.h"
#include "game/citizen/SiteServices.h"
#include "game/citizen/AttendanceComponent.h"
#include "game/citizen/CemeteryComponent.h"
#include "game/citizen/HappinessComponent.h"
#include "game/citizen/HealerComponent.h"
#include "game/citizen/WellComponent.h"
#include "game/economy/StorageComponent.h"
#include "game/economy/StorageLocationComponent.h"
#include "game/world/Map.h"
#include "game/town/TownLimits.h"
#include "game/town/ContentReport.h"
#include "game/town/AccessCell.h"
#include "game/town/InteractComponent.h"
#include "game/work/WorkPlaceComponent.h"

using namespace TownTest;

namespace {

// Buildings stand in separate 8 x 8 regions of a 64-cell map, so their travel costs differ.
class TownQueries : public TownTest::Town {
protected:
    void SetUp() override {
        Town::SetUp();
        MakeTown(64);
        ContentReport::Clear();
    }
    ComponentEntity* Store(const char* name, int32 column, int32 row) {
        ComponentEntity* e = Place(name, column, row);
        registry->AddStorageLocation(e);
        return e;
    }
    static StorageComponent* StorageOf(ComponentEntity* e) { return e->GetComponent<StorageComponent>(); }
};

}  // namespace

TEST_F(TownQueries, StorageForGoodsSkipsPlacesThatRefuseThem) {
    ComponentEntity* granary = Store("Granary", 12, 12);
    ComponentEntity* yard = Store("Yard", 44, 44);
    Math::Vector3 point;
    const int32 from = Cell(12, 20);
    EXPECT_EQ(registry->FindStorageFor(from, Template("Logs"), 5, true, point, nullptr), yard);
    EXPECT_EQ(registry->FindStorageFor(from, Template("Bread"), 5, true, point, nullptr), granary);
    EXPECT_EQ(registry->FindStorageFor(from, Template("Bread"), 5, true, point, granary), yard);
    // Fetching needs the amount available.
    EXPECT_EQ(registry->FindStorageFor(from, Template("Bread"), 1, false, point, nullptr), nullptr);
    StorageOf(yard)->Add(Template("Bread"), 3);
    EXPECT_EQ(registry->FindStorageFor(from, Template("Bread"), 3, false, point, nullptr), yard);
    EXPECT_EQ(registry->FindStorageFor(from, Template("Bread"), 4, false, point, nullptr), nullptr);
    EXPECT_TRUE(registry->CanStoreAnywhere(Template("Logs"), 48));
    EXPECT_FALSE(registry->CanStoreAnywhere(Template("Logs"), 49));
}

// The answer is kept between questions, so each change of a store's goods, room or accepted
// kinds, and each store coming or going, must show in the very next answer.
TEST_F(TownQueries, RoomAnywhereFollowsEveryChange) {
    ComponentEntity* yard = Store("Yard", 44, 44);
    StorageComponent& room = *StorageOf(yard);
    const ComponentDescription* logs = Template("Logs");   // two spaces a unit; the yard holds 100
    const uint32 accepted = room.GetAcceptedFlags();
    ComponentEntity* second = nullptr;
    const struct {
        const char* change;
        std::function<void()> apply;
        int32 fits, fitsNot;   // the most that fits (-1: none), the least that does not
    } steps[] = {
        {"an empty yard", [] {}, 50, 51},
        {"logs arrive", [&] { room.Add(logs, 40); }, 10, 11},
        {"some leave", [&] { room.Remove(logs, 30); }, 40, 41},
        {"the yard is emptied", [&] { room.Clear(); }, 50, 51},
        {"its room shrinks", [&] { room.SetCapacity(20); }, 10, 11},
        {"it takes no logs", [&] { room.SetAcceptedFlags(0); }, -1, 0},
        {"it takes them again", [&] { room.SetAcceptedFlags(accepted); }, 10, 11},
        {"a second yard opens", [&] { second = Store("Yard", 12, 12); }, 50, 51},
        {"it closes", [&] { registry->RemoveStorageLocation(second); }, 10, 11},
        {"the first is reset", [&] { room.Reset(accepted, 60); }, 30, 31},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        step.apply();
        // Asked in both orders, so a kept answer of either kind is tested against the change.
        if (step.fits >= 0) { EXPECT_TRUE(registry->CanStoreAnywhere(logs, step.fits)); }
        EXPECT_FALSE(registry->CanStoreAnywhere(logs, step.fitsNot));
        EXPECT_FALSE(registry->CanStoreAnywhere(logs, step.fitsNot + 7));
        if (step.fits > 0) { EXPECT_TRUE(registry->CanStoreAnywhere(logs, step.fits - 1)); }
    }
    EXPECT_FALSE(registry->CanStoreAnywhere(logs, -1));
}

TEST_F(TownQueries, EqualCostsGoToTheFirstListed) {
    ComponentEntity* first = Store("Yard", 10, 12);
    Store("Yard", 13, 12);
    Math::Vector3 point;
    EXPECT_EQ(registry->FindStorageFor(Cell(40, 40), Template("Logs"), 1, true, point, nullptr), first);
}

TEST_F(TownQueries, PreferredGoodsComeFirst) {
    ComponentEntity* yard = Store("Yard", 12, 12);
    StorageOf(yard)->Add(Template("Meat"), 2);
    StorageOf(yard)->Add(Template("Bread"), 2);
    for (int32 i = 0; i < 5; ++i) EXPECT_EQ(PickStoredGoodForNeed(*yard, 0, &random), Template("Bread"));
    StorageOf(yard)->Remove(Template("Bread"), 2);
    EXPECT_EQ(PickStoredGoodForNeed(*yard, 0, &random), Template("Meat"));
    EXPECT_EQ(PickStoredGoodForNeed(*yard, 9, &random), nullptr);
}

TEST_F(TownQueries, AMarketServingTheHomeWinsOverANearerStore) {
    ComponentEntity* market = Place("Market", 44, 12);
    registry->AddMarketLocation(market);
    StorageOf(market)->Add(Template("Bread"), 4);
    ComponentEntity* yard = Store("Yard", 12, 44);
    StorageOf(yard)->Add(Template("Meat"), 4);
    const ComponentDescription* item = nullptr;
    Math::Vector3 point;
    const int32 from = Cell(12, 40), home = Cell(44, 20);
    EXPECT_EQ(registry->FindSupplier(from, home, item, point, 0), market);
    EXPECT_EQ(item, Template("Bread"));
    // Without a home in the market's radius the nearer store wins.
    EXPECT_EQ(registry->FindSupplier(from, -1, item, point, 0), yard);
    EXPECT_EQ(item, Template("Meat"));
}

TEST_F(TownQueries, HealersWithoutWorkersAndBuildingsWithoutPointsAreSkipped) {
    ComponentEntity* unstaffed = Place("Healer", 12, 14);
    ComponentEntity* shed = Place("Shed", 20, 14);
    ComponentEntity* staffed = Place("Healer", 44, 44);
    for (ComponentEntity* e : {unstaffed, shed, staffed}) registry->AddHealer(e->GetComponent<HealerComponent>());
    shed->GetComponent<WorkPlaceComponent>()->workers.push_back(nullptr);
    Math::Vector3 point(1, 2, 3);
    EXPECT_EQ(registry->FindNearestHealer(Cell(12, 20), point), nullptr);
    EXPECT_EQ(point.x, 0.0f);   // written even when none qualified
    staffed->GetComponent<WorkPlaceComponent>()->workers.push_back(nullptr);
    EXPECT_EQ(registry->FindNearestHealer(Cell(12, 20), point), staffed);
    registry->FindNearestHealer(Cell(12, 20), point);
    EXPECT_EQ(ContentReport::GetReports().size(), 1u);   // the shed, reported once
}

TEST_F(TownQueries, CemeteryNeedsAFreePlotAndWarmHousesMustBeWarm) {
    ComponentEntity* full = Place("Cemetery", 12, 14);
    ComponentEntity* open = Place("Cemetery", 44, 44);
    registry->AddCemetery(full->GetComponent<CemeteryComponent>());
    registry->AddCemetery(open->GetComponent<CemeteryComponent>());
    EXPECT_EQ(registry->FindCemetery(Cell(12, 20)), nullptr);   // no plots at all
    open->GetComponent<CemeteryComponent>()->plots = {Cell(45, 45)};
    EXPECT_EQ(registry->FindCemetery(Cell(12, 20)), open->GetComponent<CemeteryComponent>());

    ComponentEntity* cold = Place("House", 12, 30);
    ComponentEntity* warm = Place("House", 44, 30);
    registry->AddResidence(cold);
    registry->AddResidence(warm);
    Math::Vector3 point;
    EXPECT_EQ(registry->FindWarmResidence(Cell(12, 20), point), nullptr);
    warm->GetComponent<ResidenceComponent>()->warmthTimer = System::Time::FromSeconds(60.0);   // fuel burning
    EXPECT_EQ(registry->FindWarmResidence(Cell(12, 20), point), warm);
}

TEST_F(TownQueries, FoodAtHomeUnlessSomethingIsStrictlyCheaper) {
    ComponentEntity* home = Place("House", 12, 14);
    StorageOf(home)->Add(Template("Bread"), 1);
    ComponentEntity* far = Store("Yard", 44, 44);
    StorageOf(far)->Add(Template("Meat"), 5);
    const ComponentDescription* item = nullptr;
    Math::Vector3 point;
    EXPECT_EQ(registry->FindFoodSource(Cell(12, 20), item, point, home), home);
    EXPECT_EQ(registry->FindFoodSource(Cell(44, 40), item, point, home), far);
    // An empty house with food is a source for someone without a home.
    registry->AddResidence(home);
    EXPECT_EQ(registry->FindFoodSource(Cell(12, 20), item, point, nullptr), home);
    EXPECT_EQ(item, Template("Bread"));
}

TEST_F(TownQueries, AddGoodsSpreadsUnitsAcrossStoresByKind) {
    ComponentEntity* stores[3] = {Store("Granary", 4, 12), Store("Granary", 20, 12), Store("Granary", 36, 12)};
    registry->RegisterRawMaterial(Template("Bread"));
    registry->RegisterRawMaterial(Template("Logs"));
    registry->RegisterRawMaterial(Template("Meat"));
    registry->AddGoods(0x20, 10);
    EXPECT_EQ(StorageOf(stores[0])->GetEntries()[0].itemType, Template("Bread"));
    EXPECT_EQ(StorageOf(stores[1])->GetEntries()[0].itemType, Template("Meat"));
    EXPECT_EQ(StorageOf(stores[2])->GetEntries()[0].itemType, Template("Bread"));
    int32 total = 0;
    for (ComponentEntity* s : stores)
        for (const StorageEntry& e : StorageOf(s)->GetEntries()) total += e.count;
    EXPECT_EQ(total, 10);
    registry->AddGoods(0x20, 1000);   // stops when the stores are full
    total = 0;
    for (ComponentEntity* s : stores) total += StorageOf(s)->GetUsedSpace();
    EXPECT_EQ(total, 300);
}

namespace {

// The supplier search as a walk of every listed store in list order, for need n: a store is
// asked for goods (a draw among equals) only while its building beats the best so far.
ComponentEntity* WalkEveryStore(TownRegistry& registry, Map& map, int32 from, int32 need, System::Random& random,
                                const ComponentDescription*& item, Math::Vector3& point) {
    int32 best = TownLimits::NoCost;
    ComponentEntity* result = nullptr;
    for (int32 i = 0; i < registry.CountStorageLocations(); ++i) {
        ComponentEntity* s = registry.GetStorageLocation(i);
        const auto* place = s ? s->GetComponent<StorageLocationComponent>() : nullptr;
        if (!place) continue;
        const int32 cell = place->GetTownCell();
        const int32 c = map.IsValidCell(cell) && map.IsValidCell(from) ? map.TravelCost(cell, from) : TownLimits::NoCost;
        if (c >= best) continue;
        const ComponentDescription* goods = PickStoredGoodForNeed(*s, need, &random);
        if (!goods || !place->Accepts(goods)) continue;
        Math::Vector3 candidate;
        const int32 v = place->FindAccessCell(from, candidate);
        if (v < 0 || v >= best) continue;
        best = v, result = s, item = goods, point = candidate;
    }
    return result;
}

}  // namespace

// Which stores hold goods for each need is kept as goods come, go, are promised and let go, and
// as stores open and close; the searches walk only those. Through random changes the answers,
// the goods drawn and the generator after them must be those of a walk of every store, and the
// index must agree with the stores' goods whenever it counts itself up to date.
TEST_F(TownQueries, SupplierSearchesAgreeWithAWalkOfEveryStoreThroughRandomChanges) {
    std::mt19937 dice(7);
    const auto roll = [&](int32 n) { return int32(dice() % uint32(n)); };
    const ComponentDescription* goods[] = {Template("Bread"), Template("Meat"), Template("Cake"), Template("Coal"),
                                           Template("FireWood"), Template("Tools"), Template("Logs")};
    std::vector<ComponentEntity*> open;
    const auto openStore = [&] {
        ComponentEntity* e = Store(roll(2) ? "Yard" : "Granary", 2 + roll(58), 2 + roll(58));
        open.push_back(e);
    };
    for (int32 i = 0; i < 12; ++i) openStore();
    Map& map = *world->map;
    int32 answered = 0;
    for (int32 round = 0; round < 400; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        StorageComponent& storage = *StorageOf(open[size_t(roll(int32(open.size())))]);
        const ComponentDescription* kind = goods[roll(int32(std::size(goods)))];
        switch (roll(8)) {
            case 0: case 1: case 2: storage.Add(kind, 1 + roll(4)); break;
            case 3: storage.Remove(kind, 1 + roll(4)); break;
            case 4: storage.Reserve(kind, 1 + roll(3)); break;
            case 5: storage.Unreserve(kind, 1 + roll(3)); break;
            case 6:
                if (roll(4) == 0) storage.Clear();
                break;
            case 7:
                if (roll(2) == 0 && open.size() > 3) {
                    const size_t at = size_t(roll(int32(open.size())));
                    registry->RemoveStorageLocation(open[at]);
                    open.erase(open.begin() + std::ptrdiff_t(at));
                } else {
                    openStore();
                }
                break;
        }
        ASSERT_EQ(registry->CheckIndexes(), std::vector<std::string>{});
        const int32 from = Cell(roll(64), roll(64));
        const int32 need = roll(6) - (round % 50 == 0 ? 1 : 0);   // now and then one that is no need
        System::Random walked = random;
        const ComponentDescription* expectedItem = nullptr;
        Math::Vector3 expectedPoint;
        ComponentEntity* expected = WalkEveryStore(*registry, map, from, need, walked, expectedItem, expectedPoint);
        const ComponentDescription* item = nullptr;
        Math::Vector3 point;
        ComponentEntity* found = (round % 2 == 0) ? registry->FindSupplier(from, -1, item, point, need) : nullptr;
        if (round % 2 != 0 && need == 0) {
            found = registry->FindFoodSource(from, item, point, nullptr);
        } else if (round % 2 != 0) {
            found = registry->FindSupplier(from, -1, item, point, need);
        }
        ASSERT_EQ(found, expected) << "need " << need;
        if (expected) {
            ++answered;
            EXPECT_EQ(item, expectedItem);
            EXPECT_EQ(point.x, expectedPoint.x);
            EXPECT_EQ(point.y, expectedPoint.y);
        }
        // The same draws were made.
        EXPECT_EQ(random.Rand(), walked.Rand());
    }
    EXPECT_GT(answered, 100);
}

// The holding index follows the storages' log of need changes; a town that asks nothing for
// longer than the log reaches, or lists a store twice, must take it again rather than miss one.
TEST_F(TownQueries, HoldingIndexCatchesUpAfterFallingBehindAndWithAStoreListedTwice) {
    ComponentEntity* a = Store("Granary", 4, 12);
    ComponentEntity* b = Store("Yard", 36, 44);
    const ComponentDescription* item = nullptr;
    Math::Vector3 point;
    EXPECT_EQ(registry->FindSupplier(Cell(4, 20), -1, item, point, 0), nullptr);   // lists both

    // Thousands of changes no search sees: the log drops the oldest, the food ends in b only.
    for (int32 i = 0; i < 5000; ++i) {
        StorageOf(a)->Add(Template("Bread"), 1);
        StorageOf(a)->Remove(Template("Bread"), 1);
    }
    StorageOf(b)->Add(Template("Meat"), 2);
    ASSERT_EQ(registry->CheckIndexes(), std::vector<std::string>{});
    EXPECT_EQ(registry->FindSupplier(Cell(4, 20), -1, item, point, 0), b);

    // A store listed a second time: both places follow its goods.
    registry->AddStorageLocation(a);
    EXPECT_EQ(registry->FindSupplier(Cell(4, 20), -1, item, point, 0), b);
    StorageOf(a)->Add(Template("Bread"), 1);
    ASSERT_EQ(registry->CheckIndexes(), std::vector<std::string>{});
    EXPECT_EQ(registry->FindSupplier(Cell(4, 20), -1, item, point, 0), a);
    StorageOf(a)->Remove(Template("Bread"), 1);
    StorageOf(b)->Remove(Template("Meat"), 2);
    ASSERT_EQ(registry->CheckIndexes(), std::vector<std::string>{});
    EXPECT_EQ(registry->FindSupplier(Cell(4, 20), -1, item, point, 0), nullptr);
}

namespace {

// A house's use point and cell as the searches measure them, or -1.
int32 HousePoint(const ComponentEntity& house, int32 size, Math::Vector3& point) {
    const auto* interact = house.GetComponent<InteractComponent>();
    if (!interact) return -1;
    point = interact->GetPointTransform(0, 0);
    return ::Town::CellOfPoint(point, size);
}

}  // namespace

// The warmth search passes far houses by their straight distance and the food search walks only
// the homes that may stand empty. Through people moving in and out, fires lit and going out,
// larders filled and emptied, houses listed, dropped and shuffled, both must answer as a walk of
// every listed house does (the food search with the same goods drawn), and the empty-home index
// must hold every home without residents.
TEST_F(TownQueries, HouseSearchesAgreeWithAWalkOfEveryHouseThroughRandomChanges) {
    // Homes tell the registry when a household empties; a failed assertion must not leave the
    // services pointing at this frame.
    struct SiteScope {
        SiteServices site;
        explicit SiteScope(TownRegistry* registry) {
            site.registry = registry;
            SiteServices::SetCurrent(&site);
        }
        ~SiteScope() { SiteServices::SetCurrent(nullptr); }
    } scope(registry.get());
    std::mt19937 dice(11);
    const auto roll = [&](int32 n) { return int32(dice() % uint32(n)); };
    Map& map = *world->map;
    const int32 size = map.GetSize();
    std::vector<ComponentEntity*> houses, listed;
    std::vector<int32> lots(49);
    for (int32 i = 0; i < 49; ++i) lots[size_t(i)] = i;
    std::shuffle(lots.begin(), lots.end(), dice);
    for (int32 i = 0; i < 16; ++i) {
        ComponentEntity* h = Place("House", 4 + (lots[size_t(i)] % 7) * 8, 4 + (lots[size_t(i)] / 7) * 8);
        houses.push_back(h);
        registry->AddResidence(h);
        listed.push_back(h);
    }
    std::vector<CitizenComponent*> people;
    for (int32 i = 0; i < 24; ++i) people.push_back(AddCitizen());
    int32 warmFound = 0, foodFound = 0;
    for (int32 round = 0; round < 500; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        ComponentEntity* house = houses[size_t(roll(int32(houses.size())))];
        switch (roll(9)) {
            case 0: case 1: case 2: {
                CitizenComponent* c = people[size_t(roll(int32(people.size())))];
                const int32 slots = int32(house->GetComponent<ResidenceComponent>()->households.size());
                CitizenComponent::SetHome(c, roll(3) == 0 || slots == 0 ? nullptr : house, roll(3) == 0 ? -1 : roll(std::max(slots, 1)));
                break;
            }
            case 3:
                house->GetComponent<ResidenceComponent>()->warmthTimer = System::Time::FromSeconds(roll(2) ? 60.0 : -1.0);
                break;
            case 4: StorageOf(house)->Add(Template(roll(2) ? "Bread" : "Meat"), 1 + roll(3)); break;
            case 5: StorageOf(house)->Clear(); break;
            case 6:
                if (std::find(listed.begin(), listed.end(), house) != listed.end() && listed.size() > 4) {
                    registry->RemoveResidence(house);
                    std::erase(listed, house);
                } else if (std::find(listed.begin(), listed.end(), house) == listed.end()) {
                    registry->AddResidence(house);
                    listed.push_back(house);
                }
                break;
            case 7:
                if (roll(5) == 0) registry->ShuffleResidences();
                break;
            default: break;
        }
        ASSERT_EQ(registry->CheckIndexes(), std::vector<std::string>{});
        const int32 from = Cell(roll(64), roll(64));

        // Warmth: the first listed of the cheapest warm houses reachable.
        int32 best = TownLimits::NoCost;
        ComponentEntity* expected = nullptr;
        Math::Vector3 expectedPoint;
        for (int32 i = 0; i < registry->CountResidences(); ++i) {
            ComponentEntity* r = registry->GetResidence(i);
            Math::Vector3 p;
            const int32 t = HousePoint(*r, size, p);
            if (t < 0 || !r->GetComponent<ResidenceComponent>()->IsWarm()) continue;
            const int32 c = map.TravelCost(t, from);
            if (c < best && c >= 0 && map.AreConnected(CellMask::Walkable, from, t)) best = c, expected = r, expectedPoint = p;
        }
        Math::Vector3 point;
        ASSERT_EQ(registry->FindWarmResidence(from, point), expected);
        if (expected) {
            ++warmFound;
            EXPECT_EQ(point.x, expectedPoint.x);
            EXPECT_EQ(point.y, expectedPoint.y);
        }

        // Food, with no store or market listed: the empty homes in list order.
        System::Random walked = random;
        best = TownLimits::NoCost;
        expected = nullptr;
        const ComponentDescription* expectedItem = nullptr;
        for (int32 i = 0; i < registry->CountResidences(); ++i) {
            ComponentEntity* r = registry->GetResidence(i);
            if (r->GetComponent<ResidenceComponent>()->GetResidentCount() != 0) continue;
            Math::Vector3 p;
            const int32 t = HousePoint(*r, size, p);
            if (t < 0) continue;
            const int32 u = map.TravelCost(t, from);
            if (u >= best || !map.AreConnected(CellMask::Walkable, from, t)) continue;
            const ComponentDescription* goods = PickStoredGoodForNeed(*r, 0, &walked);
            if (!goods || u < 0) continue;
            best = u, expected = r, expectedItem = goods, expectedPoint = p;
        }
        const ComponentDescription* item = nullptr;
        ASSERT_EQ(registry->FindFoodSource(from, item, point, nullptr), expected);
        if (expected) {
            ++foodFound;
            EXPECT_EQ(item, expectedItem);
            EXPECT_EQ(point.x, expectedPoint.x);
        }
        EXPECT_EQ(random.Rand(), walked.Rand());
    }
    EXPECT_GT(warmFound, 100);
    EXPECT_GT(foodFound, 50);
}
