// Where the town takes goods to and fetches them from: the registry's choice of a storage for a
// kind, and of a supplier for a household need, among several storages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "EconomyTestSupport.h"
#include "game/economy/StorageLocationComponent.h"
#include "game/town/TownRegistry.h"
#include "game/town/AccessCell.h"
#include "game/town/TownLimits.h"
#include "game/world/Map.h"

using EconomyTest::Town;

namespace {

class StorageChoice : public EconomyTest::Town {
protected:
    void SetUp() override {
        Town::SetUp();
        bread = Template("Bread");
        logs = Template("Logs");
        tools = Template("Tools");
        firewood = Template("Firewood");
    }
    // A building listed with the town's storages, its goods as its description leaves them.
    ComponentEntity* Storage(const std::string& name, int32 column, int32 row, int32 w = 1, int32 h = 1) {
        ComponentEntity* e = Place(name, column, row, w, h);
        registry->AddStorageLocation(e);
        return e;
    }
    ComponentEntity* Find(int32 from, const ComponentDescription* item, int32 amount, bool store,
                          const ComponentEntity* excluded = nullptr) {
        return registry->FindStorageFor(from, item, amount, store, point, excluded);
    }
    ComponentDescription* bread = nullptr;
    ComponentDescription* logs = nullptr;
    ComponentDescription* tools = nullptr;
    ComponentDescription* firewood = nullptr;
    Math::Vector3 point;
};

TEST_F(StorageChoice, TheNearestPlaceThatTakesOrHoldsTheKind) {
    MakeTown(48);
    // Storehouses take food and tools and start with 20 bread and 6 tools; the yard takes logs.
    ComponentEntity* near = Storage("Storehouse", 10, 10);
    ComponentEntity* far = Storage("Storehouse", 30, 10);
    ComponentEntity* yard = Storage("Stockyard", 36, 30, 2, 2);
    const int32 from = Cell(12, 14);

    EXPECT_EQ(Find(from, bread, 5, true), near);
    EXPECT_EQ(point, CellCentre(10, 8)) << "the door, two cells south of the storehouse";
    EXPECT_EQ(Find(from, logs, 5, true), yard) << "the storehouses do not take logs";
    EXPECT_EQ(Find(from, bread, 5, true, near), far) << "the excluded storehouse is passed over";

    // Full: the near one has no room left for 5 more, the far one takes them.
    StorageOf(near)->Add(bread, StorageOf(near)->GetFreeSpace() - 4);
    EXPECT_EQ(Find(from, bread, 5, true), far);
    EXPECT_EQ(Find(from, bread, 4, true), near) << "an exact fit is a fit";

    // Fetching: only what is available counts; promised units are not.
    EXPECT_EQ(Find(from, tools, 6, false), near);
    StorageOf(near)->Reserve(tools, 2);
    EXPECT_EQ(Find(from, tools, 6, false), far);
    EXPECT_EQ(Find(from, tools, 7, false), nullptr) << "nobody holds 7";
    EXPECT_EQ(Find(from, logs, 1, false), nullptr) << "the yard is empty";
}

TEST_F(StorageChoice, EqualCostsGoToTheFirstListedAndUnreachablePlacesAreSkipped) {
    // The west storehouse stands on an island.
    std::vector<std::string> picture(40, std::string(40, '.'));
    for (int32 r = 2; r < 14; ++r)
        for (int32 c = 2; c < 14; ++c)
            if (r == 2 || r == 13 || c == 2 || c == 13) picture[size_t(r)][size_t(c)] = '~';
    MakeTownFrom(picture);
    ComponentEntity* island = Storage("Storehouse", 7, 9);
    ComponentEntity* first = Storage("Storehouse", 20, 20);
    ComponentEntity* twin = Storage("Storehouse", 20, 20);
    const int32 from = Cell(22, 30);
    EXPECT_EQ(Find(from, bread, 1, true), first);
    EXPECT_EQ(Find(from, bread, 1, true, first), twin);
    // Inside the island only the island's storehouse can be reached.
    EXPECT_EQ(Find(Cell(8, 4), bread, 1, true), island);
}

TEST_F(StorageChoice, SupplierOfANeedIsTheNearestStorageHoldingSuchGoods) {
    MakeTown(48);
    ComponentEntity* near = Storage("Storehouse", 10, 10);
    ComponentEntity* far = Storage("Storehouse", 30, 10);
    const int32 from = Cell(12, 14);
    const ComponentDescription* item = nullptr;
    // Need 0 is food, need 2 tools; both storehouses start with bread and tools.
    EXPECT_EQ(registry->FindSupplier(from, -1, item, point, 0), near);
    EXPECT_EQ(item, bread);
    StorageOf(near)->Remove(bread, 20);
    item = nullptr;
    EXPECT_EQ(registry->FindSupplier(from, -1, item, point, 0), far) << "the near one has no food left";
    EXPECT_EQ(item, bread);
    StorageOf(far)->Reserve(tools, 6);
    EXPECT_EQ(registry->FindSupplier(from, -1, item, point, 2), near);
    EXPECT_EQ(item, tools);
    StorageOf(near)->Reserve(tools, 6);
    EXPECT_EQ(registry->FindSupplier(from, -1, item, point, 2), nullptr) << "every tool is promised";
}

// The choice as the town's rule states it: the storages in list order, a later one winning only
// when its building costs strictly less than the best so far and one of its access points costs
// less than that best too. The registry finds the same storage with far fewer searches.
ComponentEntity* WalkInListOrder(TownRegistry& registry, Map& map, int32 from, const ComponentDescription* item,
                                 int32 amount, bool store, Math::Vector3& point) {
    int32 best = TownLimits::NoCost;
    ComponentEntity* result = nullptr;
    for (int32 i = 0; i < registry.CountStorageLocations(); ++i) {
        ComponentEntity* e = registry.GetStorageLocation(i);
        const auto* place = e->GetComponent<StorageLocationComponent>();
        const StorageComponent* storage = e->GetComponent<StorageComponent>();
        if (!place->Accepts(item)) continue;
        if (store ? !storage->CanStore(item, amount) : storage->GetAvailable(item) < amount) continue;
        const int32 cell = GetEntityAccessCell(*e);
        const int32 c = map.IsValidCell(cell) && map.IsValidCell(from) ? map.TravelCost(cell, from) : TownLimits::NoCost;
        if (c >= best) continue;
        Math::Vector3 candidate;
        const int32 v = place->FindAccessCell(from, candidate);
        if (v < 0 || v >= best) continue;
        best = c;
        result = e;
        point = candidate;
    }
    return result;
}

TEST_F(StorageChoice, TheCheapestBuildingWithoutAReachableAccessLeavesTheChoiceToTheWalk) {
    // A stockyard ringed by water next to the carrier: its building is the cheapest, but no rim
    // cell of it can be walked to. The storehouse far away takes the firewood.
    std::vector<std::string> picture(96, std::string(96, '.'));
    for (int32 r = 9; r <= 11; ++r)
        for (int32 c = 9; c <= 11; ++c)
            if (r != 10 || c != 10) picture[size_t(r)][size_t(c)] = '~';
    MakeTownFrom(picture);
    Storage("Stockyard", 10, 10);
    ComponentEntity* house = Storage("Storehouse", 90, 88);
    const int32 from = Cell(10, 13);
    Math::Vector3 expectedPoint;
    EXPECT_EQ(WalkInListOrder(*registry, *world->map, from, firewood, 1, true, expectedPoint), house);
    EXPECT_EQ(Find(from, firewood, 1, true), house);
    EXPECT_EQ(point, expectedPoint);
    EXPECT_EQ(Find(from, firewood, 1, true, house), nullptr) << "the moated yard is never chosen";
}

TEST_F(StorageChoice, SameChoiceAsTheWalkInListOrder) {
    // Towns of storehouses (doors) and stockyards (rims) with rivers between them, goods spread at
    // random, and carriers asking from random cells.
    for (uint32 seed = 1; seed <= 6; ++seed) {
        System::Random layout(seed);
        const int32 size = 64;
        std::vector<std::string> picture(size_t(size), std::string(size_t(size), '.'));
        for (int32 river = 0; river < 2; ++river) {
            const int32 c = 8 + layout.Rand(48);
            const int32 gap = layout.Rand(size);
            for (int32 r = 0; r < size; ++r)
                if (std::abs(r - gap) > 2) picture[size_t(r)][size_t(c)] = '~';
        }
        MakeTownFrom(picture);
        for (int32 i = 0; i < 24; ++i) {
            const bool yard = layout.Rand(3) == 0;
            int32 column = 0, row = 0;
            do {
                column = 2 + layout.Rand(size - 6);
                row = 4 + layout.Rand(size - 10);
            } while (picture[size_t(row)][size_t(column)] != '.' || picture[size_t(row) - 2][size_t(column)] != '.');
            ComponentEntity* e = yard ? Storage("Stockyard", column, row) : Storage("Storehouse", column, row);
            StorageOf(e)->Add(firewood, layout.Rand(30));
            if (!yard) StorageOf(e)->Add(bread, layout.Rand(900));
        }
        for (int32 q = 0; q < 40; ++q) {
            int32 from = 0;
            do from = layout.Rand(size * size);
            while (picture[size_t(from / size)][size_t(from % size)] != '.');
            const ComponentDescription* item = q % 2 ? firewood : bread;
            const bool store = q % 3 != 0;
            const int32 amount = 1 + layout.Rand(store ? 800 : 25);
            Math::Vector3 expectedPoint;
            ComponentEntity* expected = WalkInListOrder(*registry, *world->map, from, item, amount, store, expectedPoint);
            EXPECT_EQ(Find(from, item, amount, store), expected) << "seed " << seed << " query " << q;
            if (expected) {
                EXPECT_EQ(point, expectedPoint) << "seed " << seed << " query " << q;
            }
        }
        for (ComponentEntity* e : entities) {
            e->Kill();
            delete e;
        }
        entities.clear();
    }
}

// The supplier and food searches as the town's rule states them: every storage in list order, a
// later one taken only when its building costs strictly less than the best so far, its goods
// drawn, and one of its access points cheaper than that best.
ComponentEntity* SupplierWalkInListOrder(TownRegistry& registry, Map& map, System::Random& random, int32 from,
                                         int32 need, const ComponentDescription*& item, Math::Vector3& point) {
    int32 best = TownLimits::NoCost;
    ComponentEntity* result = nullptr;
    for (int32 i = 0; i < registry.CountStorageLocations(); ++i) {
        ComponentEntity* e = registry.GetStorageLocation(i);
        const int32 cell = GetEntityAccessCell(*e);
        const int32 c = map.IsValidCell(cell) && map.IsValidCell(from) ? map.TravelCost(cell, from) : TownLimits::NoCost;
        if (c >= best) continue;
        const ComponentDescription* goods = PickStoredGoodForNeed(*e, need, &random);
        if (!goods) continue;
        const auto* place = e->GetComponent<StorageLocationComponent>();
        if (!place || !place->Accepts(goods)) continue;
        Math::Vector3 candidate;
        const int32 v = place->FindAccessCell(from, candidate);
        if (v < 0 || v >= best) continue;
        best = v;
        result = e;
        item = goods;
        point = candidate;
    }
    return result;
}

TEST_F(StorageChoice, SuppliersAndFoodAsTheWalkInListOrderWithTheSameDraws) {
    // Storehouses spread over a wide map with a river, each holding bread, cake, both or
    // neither, or only promised bread: with two kinds of food a search draws between them, so the searches must visit
    // the same storages as the full walk for the game's generator to end where the walk's does.
    ComponentDescription* cake = Template("Cake");
    for (uint32 seed = 1; seed <= 4; ++seed) {
        System::Random layout(seed);
        const int32 size = 128;
        std::vector<std::string> picture(size_t(size), std::string(size_t(size), '.'));
        const int32 riverColumn = 30 + layout.Rand(60);
        for (int32 r = 0; r < size; ++r)
            if (std::abs(r - 64) > 3) picture[size_t(r)][size_t(riverColumn)] = '~';
        MakeTownFrom(picture);
        for (int32 i = 0; i < 30; ++i) {
            int32 column = 0, row = 0;
            do {
                column = 2 + layout.Rand(size - 6);
                row = 4 + layout.Rand(size - 10);
            } while (picture[size_t(row)][size_t(column)] != '.' || picture[size_t(row) - 2][size_t(column)] != '.');
            ComponentEntity* e = Storage("Storehouse", column, row);
            StorageComponent* storage = StorageOf(e);
            storage->Remove(bread, storage->GetCount(bread));
            const int32 kinds = layout.Rand(4);
            if (kinds & 1) storage->Add(bread, 1 + layout.Rand(20));
            if (kinds & 2) storage->Add(cake, 1 + layout.Rand(20));
            // Some hold only bread promised to others: nothing to offer.
            if (kinds == 1 && layout.Rand(3) == 0) storage->Reserve(bread, storage->GetCount(bread));
        }
        for (int32 q = 0; q < 60; ++q) {
            int32 from = 0;
            do from = layout.Rand(size * size);
            while (picture[size_t(from / size)][size_t(from % size)] != '.');
            const uint64 before = random.GetState();
            const ComponentDescription* item = nullptr;
            ComponentEntity* found = q % 2 ? registry->FindSupplier(from, -1, item, point, 0)
                                           : registry->FindFoodSource(from, item, point, nullptr);
            const uint64 after = random.GetState();
            const Math::Vector3 foundPoint = point;

            random.SetState(before);
            const ComponentDescription* expectedItem = nullptr;
            Math::Vector3 expectedPoint;
            ComponentEntity* expected =
                SupplierWalkInListOrder(*registry, *world->map, random, from, 0, expectedItem, expectedPoint);
            EXPECT_EQ(found, expected) << "seed " << seed << " query " << q;
            EXPECT_EQ(after, random.GetState()) << "seed " << seed << " query " << q << ": other draws";
            if (expected) {
                EXPECT_EQ(item, expectedItem) << "seed " << seed << " query " << q;
                EXPECT_EQ(foundPoint, expectedPoint) << "seed " << seed << " query " << q;
            }
        }
        for (ComponentEntity* e : entities) {
            e->Kill();
            delete e;
        }
        entities.clear();
    }
}

}  // namespace
