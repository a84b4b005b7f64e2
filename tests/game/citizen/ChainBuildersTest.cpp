// Each builder's chain read back as a table: the steps in running order with their animations,
// durations, facings, walks, tools, goods and messages.
#include <functional>

#include "ChainTable.h"
#include "ChainTown.h"
#include "game/citizen/ChainBuilders.h"
#include "game/citizen/ChainBuildersNature.h"
#include "game/citizen/ChainBuildersNeeds.h"
#include "game/citizen/ChainBuildersWork.h"
#include "game/citizen/CitizenNeighbours.h"

using ChainTest::Town;
using Rows = std::vector<std::string>;

namespace {

struct BuilderCase {
    const char* name;
    std::function<void(CitizenComponent&)> build;
    Rows expected;
};

class Chains_ : public Town {
protected:
    void SetUp() override {
        Town::SetUp();
        carrier = MakeCarrier(12, 12);
        store = PlaceFrom("economy/Storehouse.rsc", 4, 4, 2, 2);
        yard = PlaceFrom("economy/Stockyard.rsc", 16, 4, 2, 2);
        bakery = PlaceFrom("citizen/Bakery.rsc", 4, 16, 2, 2);
        logs = Template("Logs");
        bread = Template("Bread");
        tools = Template("Tools");
        names.Add(carrier->GetOwner(), "me");
        names.Add(store, "store");
        names.Add(yard, "yard");
        names.Add(bakery, "bakery");
        StorageOf(yard)->Add(logs, 10);
        tree = PlaceFrom("citizen/Thing.rsc", 8, 8, 1, 1);
        tree2 = PlaceFrom("citizen/Thing.rsc", 9, 8, 1, 1);
        animal = PlaceFrom("citizen/Thing.rsc", 8, 10, 1, 1);
        spot = PlaceFrom("citizen/Thing.rsc", 8, 12, 1, 1);
        coat = Load<ComponentDescription>("citizen/Coat.rsc");
        shirt = Load<ComponentDescription>("citizen/Shirt.rsc");
        axe = Load<ComponentDescription>("citizen/Axe.rsc");
        sapling = Load<ComponentDescription>("citizen/Thing.rsc");
        names.Add(tree, "tree");
        names.Add(tree2, "tree2");
        names.Add(animal, "animal");
        names.Add(spot, "spot");
        names.Add(sapling, "sapling");
        carrier->workPlace = bakery;
    }
    // Points east of a building's model: the facing toward it is 90 degrees.
    Math::Vector3 EastOf(int32 column, int32 row) const { return CellCentre(column + 2, row); }

    void Check(const std::vector<BuilderCase>& cases) {
        for (const BuilderCase& c : cases) {
            SCOPED_TRACE(c.name);
            c.build(*carrier);
            const Rows rows = ChainTable::Of(Stack(*carrier), names);
            EXPECT_EQ(rows, c.expected);
            if (rows != c.expected) {
                std::string dump;
                for (const std::string& r : rows) dump += "             \"" + r + "\",\n";
                printf("%s\n%s", c.name, dump.c_str());
            }
            // Every chain ends by making the citizen decide again.
            auto* again = Object::Cast<SendComponentMessage>(static_cast<Object::Base*>(Stack(*carrier).GetOnEmpty()));
            ASSERT_NE(again, nullptr);
            EXPECT_EQ(again->GetTarget(), carrier->GetOwner());
            EXPECT_EQ(again->GetComponentType(), ::Chains::ComponentTypeNamed("CitizenAIComponent"));
            EXPECT_EQ(again->GetMessage(), 0);
            Stack(*carrier).Clear();
        }
    }

    CitizenComponent* carrier = nullptr;
    ComponentEntity* store = nullptr;
    ComponentEntity* yard = nullptr;
    ComponentEntity* bakery = nullptr;
    const ComponentDescription* logs = nullptr;
    const ComponentDescription* bread = nullptr;
    const ComponentDescription* tools = nullptr;
    const ComponentDescription* coat = nullptr;
    const ComponentDescription* shirt = nullptr;
    const ComponentDescription* axe = nullptr;
    const ComponentDescription* sapling = nullptr;
    ComponentEntity* tree = nullptr;
    ComponentEntity* tree2 = nullptr;
    ComponentEntity* animal = nullptr;
    ComponentEntity* spot = nullptr;
    ChainTable::Names names;
};

}  // namespace


TEST_F(Chains_, HaulingBuildingAndProduction) {
    const Math::Vector3 atYard = EastOf(16, 4), atStore = EastOf(4, 4), atTree = EastOf(8, 8);
    Check({
        {"a haul walks to the source, takes, carries with walk 4, delivers looking elsewhere, then reports",
         [&](CitizenComponent& c) {
             HaulChain h;
             h.jobId = 7;
             h.source = yard;
             h.sourcePoint = atYard;
             h.destination = store;
             h.destinationPoint = atStore;
             h.item = logs;
             h.amount = 2;
             h.taskArgument = 5;
             BuildHaulActions(c, h);
         },
         {
             "MoveTo (6.50,-7.50) walk 1 mask E1F",
             "Work 90 anim 6 0.75s",
             "Take Logs 2 from yard",
             "Tool -2",
             "Work 90 anim 7 0.75s",
             "MoveTo (-5.50,-7.50) walk 4 mask E1F",
             "Work 90 anim 6 0.75s",
             "Deliver Logs 2 to store elsewhere",
             "Task 7 - 5",
             "Tool -1",
             "Work 90 anim 7 0.75s",
         }},
        {"a haul in tool mode shows tool 9, walks with 5 both ways, wears the tool at both ends, reports at "
         "the pickup and rests at the destination",
         [&](CitizenComponent& c) {
             HaulChain h;
             h.jobId = 8;
             h.source = yard;
             h.sourcePoint = atYard;
             h.destination = store;
             h.destinationPoint = atStore;
             h.item = logs;
             h.amount = 0;
             h.taskArgument = 3;
             h.partialPickup = true;
             h.completeAtPickup = true;
             h.restMessage = true;
             h.toolMode = true;
             BuildHaulActions(c, h);
         },
         {
             "Tool 9",
             "MoveTo (6.50,-7.50) walk 5 mask E1F",
             "Work 90 anim 6 0.75s wear",
             "Task 8 - 3",
             "Take Logs 3 from yard partial",
             "Tool 10",
             "Work 90 anim 7 0.75s",
             "MoveTo (-5.50,-7.50) walk 5 mask E1F",
             "Work 90 anim 6 0.75s wear",
             "Deliver Logs -1 to store elsewhere",
             "Tool -1",
             "Work 90 anim 7 0.75s",
             "Message me CitizenComponent 0 from store",
         }},
        {"a road segment that fetches its material",
         [&](CitizenComponent& c) {
             RoadChain r;
             r.jobId = 9;
             r.cellPoint = CellCentre(10, 10);
             r.cell = Cell(10, 10);
             r.newCellType = 1;
             r.groundValue = 3;
             r.taskArgument = 4;
             r.material = logs;
             r.fetch = true;
             r.storage = yard;
             r.storagePoint = atYard;
             BuildRoadSegmentActions(c, r);
         },
         {
             "MoveTo (6.50,-7.50) walk 1 mask E1F",
             "Work 90 anim 6 0.75s",
             "Take Logs 3 from yard partial",
             "Work 90 anim 7 0.75s",
             "Tool 1",
             "MoveTo (-1.50,-1.50) walk 2 mask E1F",
             "Work keep anim 10 4s wear",
             "Use Logs 1 of me",
             "Tool -1",
             "Road 250 type 1",
             "Task 9 - 4",
         }},
        {"a road cleared without material goes straight to the cell",
         [&](CitizenComponent& c) {
             RoadChain r;
             r.jobId = 9;
             r.cellPoint = CellCentre(10, 10);
             r.cell = Cell(10, 10);
             r.newCellType = 2;
             BuildRoadSegmentActions(c, r);
         },
         {
             "Tool 1",
             "MoveTo (-1.50,-1.50) walk 2 mask E1F",
             "Work keep anim 10 4s wear",
             "Tool -1",
             "Road 250 type 2",
             "Task 9 - 0",
         }},
        {"demolition messages the site's DestroyComponent",
         [&](CitizenComponent& c) {
             ConstructionChain k;
             k.jobId = 10;
             k.site = store;
             k.workPoint = atStore;
             k.taskArgument = 1;
             k.demolish = true;
             BuildConstructionActions(c, k);
         },
         {
             "Tool 7",
             "MoveTo (-5.50,-7.50) walk 2 mask E1F",
             "Work 90 anim 16 3s wear",
             "Tool -1",
             "Message store DestroyComponent 0",
             "Task 10 - 1",
         }},
        {"lifting a pile with empty hands shows the goods after the lift",
         [&](CitizenComponent& c) {
             PickupItemChain p;
             p.jobId = 11;
             p.item = tree;
             p.point = atTree;
             p.cell = Cell(4, 4);   // a pile in the storehouse's yard: its kind joins the mask
             BuildPickupItemActions(c, p);
         },
         {
             "MoveTo (-1.50,-3.50) walk 1 mask E3F",
             "Work 90 anim 6 0.75s",
             "Task 11 tree 0",
             "Lift tree",
             "Tool -2",
             "Work 90 anim 7 0.75s",
             "Tool -1",
         }},
        {"a tree with a felling animation: work, fall, wait, work again, then removed",
         [&](CitizenComponent& c) {
             neighbours.resources[tree] = NaturalResourceInfo{1, 3.0f, true, 2.0f};
             RemovalChain r;
             r.jobId = 12;
             r.resource = tree;
             r.point = atTree;
             r.autoPickup = true;
             EXPECT_EQ(BuildRemoveNaturalResourceActions(c, r), 0);
             EXPECT_TRUE(neighbours.claims[tree]);
         },
         {
             "Tool 1",
             "MoveTo (-1.50,-3.50) walk 2 mask E1F",
             "Work 90 anim 10 3s wear tag 1",
             "Animate tree anim 0 wait",
             "Animate tree anim 1",
             "Work 90 anim 10 2s tag 1",
             "Remove tree auto",
             "Tool -1",
             "Task 12 tree 0",
         }},
        {"a resource of type 12 without felling: animation 8, walk 1, no tool model",
         [&](CitizenComponent& c) {
             neighbours.resources[tree] = NaturalResourceInfo{12, 1.5f, false, 0.0f};
             RemovalChain r;
             r.jobId = 12;
             r.resource = tree;
             r.point = atTree;
             BuildRemoveNaturalResourceActions(c, r);
         },
         {
             "Tool 12",
             "MoveTo (-1.50,-3.50) walk 1 mask E1F",
             "Work 90 anim 8 1.50s wear tag 12",
             "Remove tree",
             "Tool -1",
             "Task 12 tree 0",
         }},
        {"production that creates output works, then uses the recipe's inputs, messages the workshop and makes the goods",
         [&](CitizenComponent& c) {
             ProduceChain p;
             p.jobId = 13;
             p.workshop = bakery;
             p.workPoint = EastOf(4, 16);
             p.heading = 45.0f;
             p.workshopTemplate = bakery->GetTemplate();
             p.output = bread;
             p.createsOutput = true;
             p.messageType = StorageComponent::GetStaticType();
             p.messageNumber = 2;
             p.outputCell = Cell(6, 16);
             p.workSeconds = 6.0f;
             p.taskArgument = 1;
             BuildProduceActions(c, p);
         },
         {
             "Tool 4",
             "MoveTo (-5.50,4.50) walk 2 mask E1F",
             "Work 45 anim 13 6s wear",
             "Tool -1",
             "Use Wheat 2,Firewood 1 of bakery",
             "Message bakery StorageComponent 2",
             "Make Bread x1 cell 390 limit 12 at bakery",
             "Task 13 - 1",
         }},
        {"production without output neither uses inputs nor messages, and still reports",
         [&](CitizenComponent& c) {
             ProduceChain p;
             p.jobId = 13;
             p.workshop = bakery;
             p.workPoint = EastOf(4, 16);
             p.heading = 45.0f;
             p.workshopTemplate = bakery->GetTemplate();
             p.output = bread;
             p.messageType = StorageComponent::GetStaticType();
             p.workSeconds = 6.0f;
             BuildProduceActions(c, p);
         },
         {
             "Tool 4",
             "MoveTo (-5.50,4.50) walk 2 mask E1F",
             "Work 45 anim 13 6s wear",
             "Tool -1",
             "Task 13 - 0",
         }},
        {"work at a spot that messages the citizen",
         [&](CitizenComponent& c) {
             LocationWorkChain w;
             w.jobId = 14;
             w.point = atTree;
             w.messageNumber = 4;
             w.workSeconds = 30.0f;
             w.messageCitizen = true;
             BuildWorkAtLocationActions(c, w);
         },
         {
             "MoveTo (-1.50,-3.50) walk 1 mask E1F",
             "Work keep anim 8 30s",
             "Message me CitizenComponent 4",
         }},
        {"work at a spot that reports its task",
         [&](CitizenComponent& c) {
             LocationWorkChain w;
             w.jobId = 14;
             w.point = atTree;
             w.workSeconds = 2.0f;
             BuildWorkAtLocationActions(c, w);
         },
         {
             "MoveTo (-1.50,-3.50) walk 1 mask E1F",
             "Work keep anim 8 2s",
             "Task 14 - 0",
         }},
        {"a wait", [&](CitizenComponent& c) { BuildWaitActions(c, 15, 6); }, {
             "Idle me anim 0 0.25s",
             "Task 15 - 6",
         }},
        {"fighting a fire runs both walks at 3.5",
         [&](CitizenComponent& c) {
             FireChain f;
             f.jobId = 16;
             f.standingPoint = CellCentre(8, 10);
             f.facingPoint = CellCentre(8, 9);
             f.firePoint = atStore;
             f.building = store;
             BuildFightFireActions(c, f);
         },
         {
             "MoveTo (-3.50,-1.50) walk 1 mask E1F speed 3.50",
             "Work -180 anim 6 0.75s",
             "Tool 8",
             "Work -180 anim 7 0.75s",
             "MoveTo (-5.50,-7.50) walk 4 mask E1F speed 3.50",
             "Work 90 anim 6 0.75s",
             "Message store FireComponent 0",
             "Task 16 - 0",
             "Tool -1",
             "Work 90 anim 7 0.75s",
         }},
    });
}

TEST_F(Chains_, ConstructionDrawsItsLookFromTheSessionGenerator) {
    // Hammer (tool 4, animation 13) or saw (tool 7, animation 16): both come up, and the same
    // seed gives the same sequence.
    auto looks = [&](uint32 seed) {
        random.Seed(seed);
        std::string seen;
        for (int i = 0; i < 16; ++i) {
            ConstructionChain k;
            k.jobId = 10;
            k.site = store;
            k.workPoint = EastOf(4, 4);
            BuildConstructionActions(*carrier, k);
            const Rows rows = ChainTable::Of(Stack(*carrier), names);
            EXPECT_EQ(rows.size(), 6u);
            if (rows[0] == "Tool 4") EXPECT_EQ(rows[2], "Work 90 anim 13 3s wear");
            else EXPECT_EQ(rows[2], "Work 90 anim 16 3s wear");
            EXPECT_EQ(rows[4], "Message store BuildComponent 0");
            seen += rows[0] == "Tool 4" ? 'h' : 's';
        }
        return seen;
    };
    const std::string first = looks(99);
    EXPECT_NE(first.find('h'), std::string::npos);
    EXPECT_NE(first.find('s'), std::string::npos);
    EXPECT_EQ(looks(99), first);
}

TEST_F(Chains_, OwnErrands) {
    const Math::Vector3 atStore = EastOf(4, 4), atBakery = EastOf(4, 16), atSpot = EastOf(8, 12);
    Check({
        {"a leisure visit with a site and the bonus",
         [&](CitizenComponent& c) { BuildLeisureVisitActions(c, spot, atSpot, 20.0f, true); }, {
             "MoveTo (-1.50,0.50) walk 1 mask E1F",
             "Idle me anim 0 20s",
             "Message spot HappinessComponent 0",
             "Message me CitizenComponent 8",
         }},
        {"a leisure visit without a site still sends the bonus",
         [&](CitizenComponent& c) { BuildLeisureVisitActions(c, nullptr, atSpot, 20.0f, true); }, {
             "MoveTo (-1.50,0.50) walk 1 mask E1F",
             "Idle me anim 0 20s",
             "Message me CitizenComponent 8",
         }},
        {"eating then resting, both from the food's holder",
         [&](CitizenComponent& c) { BuildEatActions(c, store, atStore, true); }, {
             "MoveTo (-5.50,-7.50) walk 1 mask E1F",
             "Work 90 anim 8 2s",
             "Message me CitizenComponent 2 from store",
             "Message me CitizenComponent 0 from store",
         }},
        {"warming up", [&](CitizenComponent& c) { BuildWarmUpActions(c, store, atStore); }, {
             "MoveTo (-5.50,-7.50) walk 1 mask E1F",
             "Work keep anim 8 4s",
             "Message me CitizenComponent 0 from store",
         }},
        {"at home the rest comes on arrival, before the work loop",
         [&](CitizenComponent& c) { BuildGoHomeActions(c, bakery, atBakery); }, {
             "MoveTo (-5.50,4.50) walk 1 mask E1F",
             "Message me CitizenComponent 0 from bakery",
             "Work keep anim 8 5s",
         }},
        {"a warm coat is clothing level 2",
         [&](CitizenComponent& c) { BuildGetClothingActions(c, store, atStore, coat); }, {
             "MoveTo (-5.50,-7.50) walk 1 mask E1F",
             "Work 90 anim 8 1s",
             "Use Coat 1 of store reserved",
             "Message me CitizenComponent 7",
         }},
        {"a shirt is clothing level 1",
         [&](CitizenComponent& c) { BuildGetClothingActions(c, store, atStore, shirt); }, {
             "MoveTo (-5.50,-7.50) walk 1 mask E1F",
             "Work 90 anim 8 1s",
             "Use Shirt 1 of store reserved",
             "Message me CitizenComponent 6",
         }},
        {"a tool carries its uses to the citizen",
         [&](CitizenComponent& c) { BuildGetToolActions(c, store, atStore, axe); }, {
             "MoveTo (-5.50,-7.50) walk 1 mask E1F",
             "Work 90 anim 8 1s",
             "Use Axe 1 of store reserved",
             "Message me CitizenComponent 1 arg 50",
         }},
        {"a health item is carried to the destination before it is used",
         [&](CitizenComponent& c) {
             StorageOf(store)->Add(shirt, 1);
             HealthItemChain h;
             h.item = shirt;
             h.supplier = store;
             h.supplierPoint = atStore;
             h.destination = bakery;
             h.destinationPoint = atBakery;
             BuildUseHealthItemActions(c, h);
         },
         {
             "MoveTo (-5.50,-7.50) walk 1 mask E1F",
             "Work 90 anim 8 1s",
             "Take Shirt 1 from store",
             "MoveTo (-5.50,4.50) walk 1 mask E1F",
             "Work 90 anim 8 5s",
             "Use Shirt 1 of me",
             "Message me CitizenComponent 3",
         }},
        {"following a parent", [&](CitizenComponent& c) { BuildFollowParentActions(c, atSpot, 3.0f); }, {
             "MoveTo (-1.50,0.50) walk 1 mask E1F",
             "Idle me anim 0 3s",
         }},
        {"a delivery to three storages visits the last one first and ends on the ground",
         [&](CitizenComponent& c) {
             DropOffChain d;
             d.lookElsewhere = true;
             d.firstCall = true;
             d.cell = Cell(12, 12);
             BuildDropOffActions(c, d);
             const std::pair<ComponentEntity*, int32> stops[] = {{store, Cell(4, 4)}, {yard, Cell(16, 4)},
                                                                  {bakery, Cell(4, 16)}};
             for (const auto& [s, cell] : stops) {
                 DropOffChain visit;
                 visit.storage = s;
                 visit.point = EastOf(cell % 24, cell / 24);
                 visit.cell = cell;
                 BuildDropOffActions(c, visit);
             }
         },
         {
             "Tool -2",
             "MoveTo (-5.50,4.50) walk 4 mask E3F",
             "Work 90 anim 6 0.75s",
             "Deliver all -1 to bakery",
             "Tool -2",
             "Work 90 anim 7 0.75s",
             "Tool -2",
             "MoveTo (6.50,-7.50) walk 4 mask E3F",
             "Work 90 anim 6 0.75s",
             "Deliver all -1 to yard",
             "Tool -2",
             "Work 90 anim 7 0.75s",
             "Tool -2",
             "MoveTo (-5.50,-7.50) walk 4 mask E3F",
             "Work 90 anim 6 0.75s",
             "Deliver all -1 to store",
             "Tool -2",
             "Work 90 anim 7 0.75s",
             "Deliver all -1 to ground elsewhere",
         }},
        {"a citizen's delivery looks for another store only at its final drop-off",
         [&](CitizenComponent& c) {
             CitizenNeighbours wiring;
             wiring.BuildDropOffActions(c, nullptr, Math::Vector3(), Cell(12, 12), true);
             wiring.BuildDropOffActions(c, store, EastOf(4, 4), Cell(4, 4), false);
         },
         {
             "Tool -2",
             "MoveTo (-5.50,-7.50) walk 4 mask E3F",
             "Work 90 anim 6 0.75s",
             "Deliver all -1 to store",
             "Tool -2",
             "Work 90 anim 7 0.75s",
             "Deliver all -1 to ground elsewhere",
         }},
    });
}

TEST_F(Chains_, FieldsTreesAnimalsAndFishing) {
    const Math::Vector3 atTree = EastOf(8, 8), atAnimal = EastOf(8, 10), atSpot = EastOf(8, 12);
    neighbours.products[animal] = {logs, bread};
    Check({
        {"tending faces the target and tells it",
         [&](CitizenComponent& c) {
             TendChain t;
             t.jobId = 20;
             t.target = tree;
             t.point = atTree;
             t.facingPoint = CellCentre(8, 8);
             t.messageType = StorageComponent::GetStaticType();
             t.messageNumber = 1;
             t.messageArgument = 17;
             BuildTendActions(c, t);
         },
         {
             "Tool 3",
             "MoveTo (-1.50,-3.50) walk 3 mask E1F",
             "Work 90 anim 12 10s wear tag 3",
             "Message tree StorageComponent 1 arg 17",
             "Tool -1",
             "Task 20 - 0",
         }},
        {"an orchard harvest that makes fruit",
         [&](CitizenComponent& c) {
             OrchardHarvestChain o;
             o.jobId = 21;
             o.orchard = tree;
             o.point = atTree;
             o.fruit = bread;
             o.createsFruit = true;
             o.fruitMultiplier = 1.5f;
             o.outputCell = Cell(9, 9);
             o.taskArgument = 2;
             BuildHarvestOrchardActions(c, o);
         },
         {
             "MoveTo (-1.50,-3.50) walk 1 mask E1F",
             "Work keep anim 8 1s wear",
             "Make Bread x1.50 cell 225 limit 12 at bakery search",
             "Message tree OrchardComponent 1 arg 2",
             "Task 21 - 2",
         }},
        {"a walking hunt watches while it walks",
         [&](CitizenComponent& c) {
             HuntChain h;
             h.jobId = 22;
             h.huntingSpot = spot;
             h.point = atSpot;
             h.walk = true;
             BuildHuntActions(c, h);
         },
         {
             "MoveTo (-1.50,0.50) walk 1 mask E1F + Hunt spot",
             "Task 22 - 0",
         }},
        {"a waiting hunt waits in place with animation 8",
         [&](CitizenComponent& c) {
             HuntChain h;
             h.jobId = 22;
             h.huntingSpot = spot;
             h.point = atSpot;
             h.waitSeconds = 12.0f;
             BuildHuntActions(c, h);
         },
         {
             "Work keep anim 8 12s wear + Hunt spot",
             "Task 22 - 0",
         }},
        {"butchering as a new chain: the products last first, the task at the end",
         [&](CitizenComponent& c) {
             ButcherChain b;
             b.jobId = 23;
             b.point = atAnimal;
             b.outputCell = Cell(8, 11);
             b.animal = animal;
             BuildButcherAnimalActions(c, b);
             EXPECT_TRUE(neighbours.claims[animal]);
         },
         {
             "MoveTo (-1.50,-1.50) walk 1 mask E1F",
             "Work keep anim 11 4s wear tag 2",
             "Slaughter animal",
             "Make Bread x1 cell 272 limit 12 at bakery search",
             "Make Logs x1 cell 272 limit 12 at bakery search",
             "Task 23 animal 0",
         }},
        {"planting two tiles: the second tile's crop comes first, each with its message",
         [&](CitizenComponent& c) {
             PlantCropChain p;
             p.jobId = 24;
             p.crop = sapling;
             p.point = atTree;
             p.tileCells = {Cell(10, 10), Cell(11, 10)};
             p.tileMessages = {100, 101};
             p.taskArgument = 3;
             p.field = tree;
             p.messageType = StorageComponent::GetStaticType();
             BuildPlantCropActions(c, p);
         },
         {
             "Tool 3",
             "MoveTo (-1.50,-3.50) walk 3 mask E1F",
             "Work keep anim 12 2.10s wear",
             "Plant sapling at tree cell 251",
             "Message tree StorageComponent 0 arg 101",
             "Plant sapling at tree cell 250",
             "Message tree StorageComponent 0 arg 100",
             "Tool -1",
             "Task 24 - 3",
         }},
        {"planting a tree for its owner",
         [&](CitizenComponent& c) {
             PlantTreeChain p;
             p.jobId = 25;
             p.plant = sapling;
             p.point = atTree;
             p.cell = Cell(9, 9);
             p.taskArgument = 4;
             p.owner = spot;
             p.messageType = StorageComponent::GetStaticType();
             p.messageArgument = 9;
             BuildPlantTreeActions(c, p);
         },
         {
             "Tool 3",
             "MoveTo (-1.50,-3.50) walk 3 mask E1F",
             "Work keep anim 12 2.10s wear",
             "Plant sapling at spot cell 225",
             "Tool -1",
             "Message spot StorageComponent 0 arg 9",
             "Task 25 - 4",
         }},
        {"fishing at a site tells the site where the catch lies",
         [&](CitizenComponent& c) {
             FishingChain f;
             f.jobId = 26;
             f.site = spot;
             f.point = atSpot;
             f.heading = -90.0f;
             f.fish = bread;
             f.fishMultiplier = 2.0f;
             f.outputCell = Cell(9, 12);
             f.taskArgument = 5;
             BuildFishingActions(c, f);
         },
         {
             "Tool 5",
             "MoveTo (-1.50,0.50) walk 2 mask E1F",
             "Work -90 anim 14 30s wear",
             "Make Bread x2 cell 297 limit 12 at bakery",
             "Message spot FishingComponent 0 arg 297",
             "Task 26 - 5",
             "Tool -1",
         }},
        {"fishing without a site sends no message",
         [&](CitizenComponent& c) {
             FishingChain f;
             f.jobId = 26;
             f.point = atSpot;
             f.heading = -90.0f;
             f.fish = bread;
             f.outputCell = Cell(9, 12);
             BuildFishingActions(c, f);
         },
         {
             "Tool 5",
             "MoveTo (-1.50,0.50) walk 2 mask E1F",
             "Work -90 anim 14 30s wear",
             "Make Bread x1 cell 297 limit 12 at bakery",
             "Task 26 - 0",
             "Tool -1",
         }},
        {"harvesting a list of crops of type 12: animation 8, walk 1, no tool, removed last first",
         [&](CitizenComponent& c) {
             neighbours.resources[tree] = NaturalResourceInfo{12, 2.5f, false, 0.0f};
             HarvestCropChain h;
             h.jobId = 27;
             h.resources = {tree, tree2};
             h.point = atTree;
             h.taskArgument = 6;
             BuildHarvestCropActions(c, h);
             EXPECT_TRUE(neighbours.claims[tree] && neighbours.claims[tree2]);
         },
         {
             "Tool 12",
             "MoveTo (-1.50,-3.50) walk 1 mask E1F",
             "Work 90 anim 8 2.50s wear tag 12",
             "Remove tree2 auto",
             "Remove tree auto",
             "Tool -1",
             "Task 27 - 6",
         }},
    });
}

TEST_F(Chains_, ChainsAddedAboveARunningOne) {
    // Three piles in one trip: the later chains go on top, the first one's clear stands; a carrier
    // already holding goods shows them from the start and walks with animation 4.
    Hands(*carrier)->Add(logs, 1);
    HuntChain h;
    h.jobId = 22;
    h.huntingSpot = spot;
    h.point = EastOf(8, 12);
    h.walk = true;
    BuildHuntActions(*carrier, h);
    Action* onEmpty = Stack(*carrier).GetOnEmpty();

    // The hunt's kill pushes the butchering above the hunt's own group: no new frame, no task of
    // its own, the hunt's end and decide-again message stay.
    ButcherChain b;
    b.jobId = ActionLimits::NoJobId;
    b.point = EastOf(8, 10);
    b.outputCell = Cell(8, 11);
    b.animal = animal;
    b.newChain = false;
    BuildButcherAnimalActions(*carrier, b);
    EXPECT_EQ(Stack(*carrier).GetOnEmpty(), onEmpty);
    EXPECT_EQ(ChainTable::Of(Stack(*carrier), names),
              (Rows{"MoveTo (-1.50,-1.50) walk 1 mask E1F", "Work keep anim 11 4s wear tag 2", "Slaughter animal",
                    "MoveTo (-1.50,0.50) walk 1 mask E1F + Hunt spot", "Task 22 - 0"}));

    PickupItemChain p;
    p.jobId = 11;
    p.item = tree;
    p.point = EastOf(8, 8);
    p.cell = Cell(8, 8);
    p.clearFirst = false;
    BuildPickupItemActions(*carrier, p);
    // The on-empty message is replaced, the chain below kept.
    EXPECT_NE(Stack(*carrier).GetOnEmpty(), onEmpty);
    EXPECT_EQ(ChainTable::Of(Stack(*carrier), names),
              (Rows{"Tool -2", "MoveTo (-1.50,-3.50) walk 4 mask E1F", "Work 90 anim 6 0.75s", "Task 11 tree 0",
                    "Lift tree", "Work 90 anim 7 0.75s", "Tool -1", "MoveTo (-1.50,-1.50) walk 1 mask E1F",
                    "Work keep anim 11 4s wear tag 2", "Slaughter animal", "MoveTo (-1.50,0.50) walk 1 mask E1F + Hunt spot",
                    "Task 22 - 0"}));
}

TEST_F(Chains_, ANewChainCancelsTheOldOneAndItsReservations) {
    // A haul reserves at its source; the next chain's frame clears it, the reservation comes back
    // and the abandoned task is reported once.
    HaulChain h;
    h.jobId = 7;
    h.source = yard;
    h.sourcePoint = EastOf(16, 4);
    h.destination = store;
    h.destinationPoint = EastOf(4, 4);
    h.item = logs;
    h.amount = 2;
    h.taskArgument = 5;
    PickupStoredRawMaterial* pickup = BuildHaulActions(*carrier, h);
    ASSERT_NE(pickup, nullptr);
    EXPECT_EQ(StorageOf(yard)->GetReserved(logs), 2);
    BuildWaitActions(*carrier, 15, 0);
    EXPECT_EQ(StorageOf(yard)->GetReserved(logs), 0);
    EXPECT_EQ(StorageOf(yard)->GetCount(logs), 10);
    EXPECT_EQ(neighbours.tasks, (std::vector<std::string>{"abandoned 7 5"}));
}

TEST_F(Chains_, ACitizenThatCannotWalkGetsNoChainAndKeepsNoReservation) {
    CitizenComponent loose;   // no entity, no character, no stack
    HaulChain h;
    h.jobId = 7;
    h.source = yard;
    h.sourcePoint = EastOf(16, 4);
    h.destination = store;
    h.destinationPoint = EastOf(4, 4);
    h.item = logs;
    h.amount = 2;
    EXPECT_EQ(BuildHaulActions(loose, h), nullptr);
    EXPECT_EQ(StorageOf(yard)->GetReserved(logs), 0);
    neighbours.resources[tree] = NaturalResourceInfo{1, 3.0f, false, 0.0f};
    RemovalChain r;
    r.resource = tree;
    BuildRemoveNaturalResourceActions(loose, r);
    EXPECT_FALSE(neighbours.claims[tree]);
}
