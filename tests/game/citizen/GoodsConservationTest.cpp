// Goods are conserved through the chains: for every kind, what the storages, the carrier's hands
// and the piles on the ground hold, plus what was used up, minus what was made, stays what it was,
// whether a chain runs to its end, is cancelled half-way or fails. The chains run on a real
// stack in a small real town; every walk ends underfoot so the steps are the work, the goods
// and the messages.
#include <functional>
#include <tuple>

#include "ChainTown.h"
#include "game/citizen/ChainBuildersNeeds.h"
#include "game/citizen/ChainBuildersWork.h"
#include "game/citizen/actions/MaterialActions.h"

namespace {

// Runs each entry of a case table against one carrier among three storages and balances the goods
// of every listed kind around it. The fixture sets up the places and fills two name maps, through
// which the cases and the counting helpers find storages and kinds. The test body lets a case put
// goods in place, takes the totals, plays the case, then compares the named counts, the totals and
// the task messages. Goods added by hand belong in the prepare step, because anything added after
// the totals are taken reads as a gain.
class Goods;

// One place and one kind: "yard Logs 8", "reserved yard Logs 0", "ground Logs 2".
using Expect = std::tuple<std::string, std::string, int32>;

// The functions take the fixture by reference, which is why Goods is declared ahead of it. Prepare
// may be null and is then skipped, but play is called unchecked, so a case must give one.
struct GoodsCase {
    const char* name;
    std::function<void(Goods&)> prepare;   // goods put in place before the count
    std::function<void(Goods&)> play;
    std::vector<Expect> expected;
    // Compared whole and in order, so an empty list means that no task message may be sent, and a
    // second report of the same job fails the case.
    std::vector<std::string> tasks;
};

class Goods : public ChainTest::Town, public ::testing::WithParamInterface<GoodsCase> {
public:
    // The cases play the town from outside.
    using Town::Cell;
    using Town::Hands;
    using Town::neighbours;
    using Town::Run;
    using Town::RunSteps;
    using Town::Stack;
    using Town::StorageOf;
    using Town::world;

    // The order matters: the places must stand before their storages go into the map, and the
    // kinds must be listed before Kind is used to stock the yard and the store.
    void SetUp() override {
        Town::SetUp();
        carrier = MakeCarrier(12, 12);
        here = Where(*carrier);
        store = PlaceFrom("economy/Storehouse.rsc", 4, 4, 2, 2);
        yard = PlaceFrom("economy/Stockyard.rsc", 16, 4, 2, 2);
        bakery = PlaceFrom("citizen/Bakery.rsc", 4, 16, 2, 2);
        kinds = {{"Logs", Template("Logs")},   {"Bread", Template("Bread")}, {"Wheat", Template("Wheat")},
                 {"Firewood", Template("Firewood")}, {"Tools", Template("Tools")},
                 {"Shirt", Load<ComponentDescription>("citizen/Shirt.rsc")}};
        // Total sums exactly these storages, so goods moved into a storage not listed here would
        // look lost.
        places = {{"store", StorageOf(store)}, {"yard", StorageOf(yard)}, {"bakery", StorageOf(bakery)},
                  {"hands", Hands(*carrier)}};
        StorageOf(yard)->Add(Kind("Logs"), 10);
        StorageOf(store)->Add(Kind("Shirt"), 2);
        carrier->workPlace = bakery;
    }

    const ComponentDescription* Kind(const std::string& name) { return kinds.at(name); }

    // Turns a place name of a case into a number. Ground, used and made come from the neighbours'
    // books, and the rest from the storages. The prefix "reserved " is nine characters long, so
    // "reserved yard" looks up "yard". An unknown name throws from at() instead of passing as
    // zero.
    int32 Count(const std::string& where, const std::string& kind) {
        const ComponentDescription* k = Kind(kind);
        if (where == "ground") return neighbours.PileTotal(k);
        if (where == "used") return neighbours.consumed[k];
        if (where == "made") return neighbours.produced[k];
        if (where.rfind("reserved ", 0) == 0) return places.at(where.substr(9))->GetReserved(k);
        return places.at(where)->GetCount(k);
    }
    // What was made is subtracted, so three loaves produced onto the ground add 3 - 3 = 0.
    // Reservations are left out because they are claims on stock that GetCount already includes:
    // one case ends with 1 log in the yard and 3 reserved.
    int32 Total(const std::string& kind) {
        int32 total = Count("ground", kind) + Count("used", kind) - Count("made", kind);
        for (const auto& [name, storage] : places) total += storage->GetCount(Kind(kind));
        return total;
    }

    // The amount also serves as the task argument, so the messages carry what was asked for, not
    // what was moved. A haul of 2 ends as "done 7 2", and an amount of 0 asks for as much as fits.
    HaulChain HaulLogs(int32 amount) {
        HaulChain h;
        h.jobId = 7;
        h.source = yard;
        h.sourcePoint = here;
        h.destination = bakery;
        h.destinationPoint = here;
        h.item = Kind("Logs");
        h.amount = amount;
        h.taskArgument = amount;
        return h;
    }

    CitizenComponent* carrier = nullptr;
    Math::Vector3 here;
    ComponentEntity* store = nullptr;
    ComponentEntity* yard = nullptr;
    ComponentEntity* bakery = nullptr;
    // The test balances every kind listed here, not only those a case names, so a new kind used by
    // a case must be added to be covered.
    std::map<std::string, const ComponentDescription*> kinds;
    std::map<std::string, StorageComponent*> places;
};

// Steps of 1/60 s: a handling step of 0.75 s ends after 46, so these land inside given steps.
constexpr int32 InFirstWork = 10;
// One second in: 14 steps past the end of the first handling, so the goods are in the hands and
// not yet delivered.
constexpr int32 AfterPickup = 60;

// The expected counts also rest on stock that the fixture's SetUp does not add itself: 3 wheat and
// 1 firewood in the bakery, 20 bread and 6 tools in the store. A change to that stock shifts these
// numbers.
const std::vector<GoodsCase> Cases = {
    {"a haul moves the goods and reports once",
     nullptr,
     [](Goods& g) {
         BuildHaulActions(*g.carrier, g.HaulLogs(2));
         g.Run(*g.carrier);
     },
     {{"yard", "Logs", 8}, {"bakery", "Logs", 2}, {"hands", "Logs", 0}, {"reserved yard", "Logs", 0}},
     {"done 7 2"}},
    {"a haul cancelled before the pickup gives its reservation back",
     nullptr,
     [](Goods& g) {
         BuildHaulActions(*g.carrier, g.HaulLogs(2));
         g.RunSteps(*g.carrier, InFirstWork);
         // Step 10 of 46, so the logs are still in the yard and only the reservation has to be
         // undone.
         g.Stack(*g.carrier).Clear();
     },
     {{"yard", "Logs", 10}, {"reserved yard", "Logs", 0}, {"hands", "Logs", 0}, {"ground", "Logs", 0}},
     {"abandoned 7 2"}},
    {"a haul cancelled while carrying puts the goods down where the carrier stands",
     nullptr,
     [](Goods& g) {
         BuildHaulActions(*g.carrier, g.HaulLogs(2));
         g.RunSteps(*g.carrier, AfterPickup);
         // The logs have left the yard by now, so clearing the stack has to empty the hands: 8 in
         // the yard and 2 on the ground make up the 10.
         g.Stack(*g.carrier).Clear();
     },
     {{"yard", "Logs", 8}, {"hands", "Logs", 0}, {"ground", "Logs", 2}, {"bakery", "Logs", 0}},
     {"abandoned 7 2"}},
    {"a pickup that finds its goods gone fails and releases only its own reservation",
     nullptr,
     [](Goods& g) {
         StorageComponent* yardStock = g.StorageOf(g.yard);
         // With the haul's own 2 this makes 5 reserved. Exactly 3 must be left at the end, which
         // shows that the failing pickup does not touch another's claim.
         yardStock->Reserve(g.Kind("Logs"), 3);   // another carrier's
         BuildHaulActions(*g.carrier, g.HaulLogs(2));
         g.RunSteps(*g.carrier, InFirstWork);
         // Someone else took most of them meanwhile.
         g.StorageOf(g.bakery)->Add(g.Kind("Logs"), yardStock->Remove(g.Kind("Logs"), 9));
         // One log is left where two are wanted, and a partial pickup is not allowed, so the chain
         // fails without taking it.
         g.Run(*g.carrier);
     },
     {{"yard", "Logs", 1}, {"reserved yard", "Logs", 3}, {"hands", "Logs", 0}, {"bakery", "Logs", 9}},
     {"abandoned 7 2"}},
    {"a partial pickup takes what is left and releases the rest of its reservation",
     nullptr,
     [](Goods& g) {
         HaulChain h = g.HaulLogs(3);
         h.partialPickup = true;
         BuildHaulActions(*g.carrier, h);
         g.RunSteps(*g.carrier, InFirstWork);
         // Leaves 1 of the 10 logs for a haul that asked for 3. It delivers that one, frees all 3
         // reserved, and still reports the 3 it was given. Add called directly puts logs into the
         // store, though a delivery there leaves them on the ground.
         g.StorageOf(g.store)->Add(g.Kind("Logs"), g.StorageOf(g.yard)->Remove(g.Kind("Logs"), 9));
         g.Run(*g.carrier);
     },
     {{"yard", "Logs", 0}, {"reserved yard", "Logs", 0}, {"bakery", "Logs", 1}, {"store", "Logs", 9}},
     {"done 7 3"}},
    {"a haul of as much as fits carries three logs and delivers all three",
     nullptr,
     [](Goods& g) {
         BuildHaulActions(*g.carrier, g.HaulLogs(0));
         g.Run(*g.carrier);
     },
     {{"yard", "Logs", 7}, {"bakery", "Logs", 3}, {"hands", "Logs", 0}},
     {"done 7 0"}},
    {"a haul whose drop-off fails after a task reported at the pickup reports nothing more",
     nullptr,
     [](Goods& g) {
         HaulChain h = g.HaulLogs(2);
         h.completeAtPickup = true;
         BuildHaulActions(*g.carrier, h);
         // The accident must come after the pickup, when the task has already been reported as
         // done. Set earlier, it would hit the first handling instead and test another path.
         g.RunSteps(*g.carrier, AfterPickup);
         g.neighbours.accident = true;   // the handling at the destination goes wrong
         g.Run(*g.carrier);
     },
     {{"yard", "Logs", 8}, {"hands", "Logs", 0}, {"ground", "Logs", 2}, {"bakery", "Logs", 0}},
     {"done 7 2"}},
    {"a delivery stores what the storage takes and puts the rest on the ground",
     [](Goods& g) {
         // Placed in the hands before the totals are taken, so these goods are part of the
         // starting balance.
         g.Hands(*g.carrier)->Add(g.Kind("Logs"), 2);
         g.Hands(*g.carrier)->Add(g.Kind("Bread"), 3);
     },
     [](Goods& g) {
         // Both chains are built before anything runs. The first names no storage, the second
         // visits the store: 20 + 3 bread end up there, and the 2 logs it does not take go to the
         // ground.
         DropOffChain first;
         first.firstCall = true;
         first.lookElsewhere = true;
         BuildDropOffActions(*g.carrier, first);
         DropOffChain visit;
         visit.storage = g.store;   // food yes, logs no
         visit.point = g.here;
         BuildDropOffActions(*g.carrier, visit);
         g.Run(*g.carrier);
     },
     {{"store", "Bread", 23}, {"ground", "Logs", 2}, {"hands", "Logs", 0}, {"hands", "Bread", 0}},
     {}},
    {"goods put down with no free ground within reach are lost and leave the books as used",
     [](Goods& g) {
         g.Hands(*g.carrier)->Add(g.Kind("Logs"), 2);
         Map& map = *g.world->map;
         // Covers a square of 15 by 15 cells around the carrier at (12, 12), seven cells each way,
         // so that no cell in reach can take a pile.
         for (int32 r = 5; r <= 19; ++r)
             for (int32 c = 5; c <= 19; ++c) map.SetCellType(g.Cell(c, r), CellType::Slow);
     },
     [](Goods& g) {
         // The action is started directly and never stepped, so the goods must be booked as used
         // without any further update.
         DropOffRawMaterial drop(g.carrier, nullptr, nullptr, -1, true);
         EXPECT_EQ(drop.Start(g.Stack(*g.carrier)), ActionResult::Running);
     },
     {{"hands", "Logs", 0}, {"ground", "Logs", 0}, {"used", "Logs", 2}},
     {}},
    {"production uses its inputs and makes its output on the ground",
     nullptr,
     [](Goods& g) {
         ProduceChain p;
         p.jobId = 13;
         p.workshop = g.bakery;
         p.workPoint = g.here;
         p.workshopTemplate = g.bakery->GetTemplate();
         p.output = g.Kind("Bread");
         p.createsOutput = true;
         p.outputCell = g.Cell(8, 16);
         p.workSeconds = 1.0f;
         BuildProduceActions(*g.carrier, p);
         g.Run(*g.carrier);
     },
     {{"bakery", "Wheat", 1}, {"bakery", "Firewood", 0}, {"used", "Wheat", 2}, {"used", "Firewood", 1},
      {"ground", "Bread", 3}, {"made", "Bread", 3}},
     {"done 13 0"}},
    {"production whose inputs are gone fails and makes nothing",
     nullptr,
     [](Goods& g) {
         ProduceChain p;
         p.jobId = 13;
         p.workshop = g.bakery;
         p.workPoint = g.here;
         p.workshopTemplate = g.bakery->GetTemplate();
         p.output = g.Kind("Bread");
         p.createsOutput = true;
         p.outputCell = g.Cell(8, 16);
         // Asks for 3 of each though there is only 1 firewood. Add receives what Remove returns,
         // so the totals hold whatever was really taken. The inputs go before the chain is built,
         // so it never finds them.
         for (const char* input : {"Wheat", "Firewood"})
             g.StorageOf(g.store)->Add(g.Kind(input), g.StorageOf(g.bakery)->Remove(g.Kind(input), 3));
         BuildProduceActions(*g.carrier, p);
         g.Run(*g.carrier);
     },
     {{"store", "Wheat", 3}, {"used", "Wheat", 0}, {"ground", "Bread", 0}, {"made", "Bread", 0}},
     {"abandoned 13 0"}},
    {"a health item whose use is interrupted stays in the carrier's hands",
     nullptr,
     [](Goods& g) {
         HealthItemChain h;
         h.item = g.Kind("Shirt");
         h.supplier = g.store;
         h.supplierPoint = g.here;
         h.destination = g.bakery;
         h.destinationPoint = g.here;
         BuildUseHealthItemActions(*g.carrier, h);
         // At step 80 the shirt has been picked up but not used up. The accident then breaks off
         // the work, and unlike a haul's goods the shirt stays in the hands.
         g.RunSteps(*g.carrier, AfterPickup + 20);
         g.neighbours.accident = true;
         g.Run(*g.carrier);
     },
     {{"store", "Shirt", 1}, {"hands", "Shirt", 1}, {"used", "Shirt", 0}, {"reserved store", "Shirt", 0}},
     {}},
    {"a health item used to the end is gone",
     nullptr,
     [](Goods& g) {
         HealthItemChain h;
         h.item = g.Kind("Shirt");
         h.supplier = g.store;
         h.supplierPoint = g.here;
         h.destination = g.bakery;
         h.destinationPoint = g.here;
         BuildUseHealthItemActions(*g.carrier, h);
         g.Run(*g.carrier);
     },
     {{"store", "Shirt", 1}, {"hands", "Shirt", 0}, {"used", "Shirt", 1}},
     {}},
    {"a tool fetched is taken from the supplier's reserved stock",
     nullptr,
     [](Goods& g) {
         BuildGetToolActions(*g.carrier, g.store, g.here, g.Kind("Tools"));
         // The unit is reserved while the chain is built, before any step runs. At the end the
         // tool counts as used and not as held, so 6 becomes 5 in store and 1 used.
         EXPECT_EQ(g.Count("reserved store", "Tools"), 1);
         g.Run(*g.carrier);
     },
     {{"store", "Tools", 5}, {"reserved store", "Tools", 0}, {"used", "Tools", 1}},
     {}},
    {"a tool errand cancelled gives the reserved unit back",
     nullptr,
     [](Goods& g) {
         BuildGetToolActions(*g.carrier, g.store, g.here, g.Kind("Tools"));
         g.RunSteps(*g.carrier, InFirstWork);
         g.Stack(*g.carrier).Clear();
     },
     {{"store", "Tools", 6}, {"reserved store", "Tools", 0}, {"used", "Tools", 0}},
     {}},
    {"a consume with one input missing keeps the inputs it has",
     nullptr,
     [](Goods& g) {
         ConsumeRawMaterial consume(g.bakery);
         // The input that is there comes first. A consume that took items one by one would already
         // have used 2 wheat before finding the logs missing.
         consume.AddItem(g.Kind("Wheat"), 2);
         consume.AddItem(g.Kind("Logs"), 1);   // the bakery has none
         EXPECT_EQ(consume.Start(g.Stack(*g.carrier)), ActionResult::Failed);
     },
     {{"bakery", "Wheat", 3}, {"used", "Wheat", 0}, {"used", "Logs", 0}},
     {}},
    {"a reserved consume whose goods vanished fails and releases its reservation",
     nullptr,
     [](Goods& g) {
         // The last argument makes the constructor reserve the unit, so there is a claim to
         // release when Start fails.
         ConsumeRawMaterial consume(g.store, g.Kind("Tools"), true);
         EXPECT_EQ(g.Count("reserved store", "Tools"), 1);
         StorageComponent* stock = g.StorageOf(g.store);
         g.StorageOf(g.yard)->Add(g.Kind("Tools"), stock->Remove(g.Kind("Tools"), stock->GetCount(g.Kind("Tools"))));
         EXPECT_EQ(consume.Start(g.Stack(*g.carrier)), ActionResult::Failed);
     },
     {{"store", "Tools", 0}, {"yard", "Tools", 6}, {"reserved store", "Tools", 0}, {"used", "Tools", 0}},
     {}},
    {"lifting a pile takes all of it into the hands",
     [](Goods& g) { g.neighbours.CreatePile(g.Kind("Logs"), g.Cell(12, 12), 4, 0.0f); },
     [](Goods& g) {
         // The pile made in the prepare step is the newest, so it is the last in the list. All 4
         // logs are lifted, one more than a haul of as much as fits carries.
         ComponentEntity* pile = g.neighbours.piles.back();
         PickupItemChain p;
         p.jobId = 11;
         p.item = pile;
         p.point = g.here;
         p.cell = g.Cell(12, 12);
         BuildPickupItemActions(*g.carrier, p);
         g.Run(*g.carrier);
     },
     {{"hands", "Logs", 4}, {"ground", "Logs", 0}},
     {"done 11 0"}},
};

}  // namespace

// The named counts catch goods that ended in the wrong place, which a total cannot see, while the
// totals catch losses in kinds or places the case does not name. The stack must also be empty, so
// no action is left behind by a failure or a cancel.
TEST_P(Goods, AreConserved) {
    const GoodsCase& c = GetParam();
    if (c.prepare) c.prepare(*this);
    std::map<std::string, int32> before;
    for (const auto& [name, kind] : kinds) before[name] = Total(name);
    c.play(*this);
    for (const auto& [where, kind, count] : c.expected) EXPECT_EQ(Count(where, kind), count) << where << " " << kind;
    for (const auto& [name, kind] : kinds) EXPECT_EQ(Total(name), before[name]) << name;
    EXPECT_EQ(neighbours.tasks, c.tasks);
    EXPECT_TRUE(Stack(*carrier).IsEmpty());
}

// Test names may hold only letters, digits and underscores, so everything else is dropped: the
// first case becomes "0_ahaulmovesthegoodsandreportsonce". The index keeps names apart even if two
// agree in their first 40 characters.
INSTANTIATE_TEST_SUITE_P(Chains, Goods, ::testing::ValuesIn(Cases), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return std::to_string(info.index) + "_" + name.substr(0, 40);
});
