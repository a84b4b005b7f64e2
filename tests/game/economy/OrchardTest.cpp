// Orchards through their years: planting the slots, tending in the growing months, one picking a
// year when the fruit is ready, frost rotting the fruit, replanting lost trees, cutting down, and
// harvests nobody can finish.
#include <gtest/gtest.h>

#include "game/economy/FarmLimits.h"
#include "game/economy/FarmTestSupport.h"
#include "game/work/ClearArea.h"
#include "game/work/HarvestOrchard.h"
#include "game/work/PlantOrchard.h"
#include "game/work/TendArea.h"

using namespace FarmTest;

namespace {

class Orchards : public Farmland {
protected:
    ComponentEntity* MakeOrchard(int32 column, int32 row, int32 w, int32 h) {
        ComponentEntity* e = Build("farm/Orchard.rsc", column, row, w, h);
        orchard = e->GetComponent<OrchardComponent>();
        orchard->SetTreeKind(Template("farm/FruitTree.rsc"));
        return e;
    }
    bool PassUntil(ComponentEntity* e, int32 state, double months) {
        for (int32 i = 0; i < int32(months * 10.0); ++i) {
            if (StateOf(e) == state) return true;
            Pass(0.1);
        }
        return StateOf(e) == state;
    }
    template <class T>
    T* Job(ComponentEntity* e) {
        return Object::Cast<T>(static_cast<Object::Base*>(JobOf(e)));
    }
    // The fruit the picking will drop: even slots make fruit, 12 units a ripe tree.
    int32 ExpectedFruit() const {
        int32 total = 0;
        for (int32 k = 0; k < orchard->GetSlotCount(); k += 2) {
            const TreeSlot& t = orchard->GetSlots()[size_t(k)];
            if (t.state == FarmLimits::TilePlanted) total += int32(12.0f * t.fruit->GetRipeness());
        }
        return total;
    }
    float MaxRipeness() const {
        float most = 0.0f;
        for (const TreeSlot& t : orchard->GetSlots())
            if (t.fruit) most = std::max(most, t.fruit->GetRipeness());
        return most;
    }

    OrchardComponent* orchard = nullptr;
};

TEST_F(Orchards, AnOrchardIsPlantedTendedAndPickedOnceAYearAndFrostRotsItsFruit) {
    ComponentEntity* e = MakeOrchard(10, 10, 5, 4);
    Worker(8, 10);
    Worker(8, 12);
    const ComponentDescription* fruit = Template("farm/Fruit.rsc");

    ASSERT_TRUE(PassUntil(e, FarmLimits::StatePlanting, 0.5));
    ASSERT_NE(Job<PlantOrchard>(e), nullptr);
    // A 5 x 4 footprint at spacing 2 x 2: six slots, two rows of three.
    ASSERT_EQ(orchard->GetSlotCount(), 6);
    const int32 offsets[6][2] = {{0, 0}, {2, 0}, {4, 0}, {0, 2}, {2, 2}, {4, 2}};
    for (int32 k = 0; k < 6; ++k) EXPECT_EQ(orchard->GetSlots()[size_t(k)].cell, Cell(10 + offsets[k][0], 10 + offsets[k][1]));
    WorkAt(e);
    EXPECT_EQ(hands.treePlantings.size(), 6u);
    EXPECT_EQ(orchard->CountSlots(FarmLimits::TilePlanted), 6);
    ASSERT_TRUE(PassUntil(e, FarmLimits::StateGrowing, 0.5));

    // Young trees bear nothing: no picking in the warm month 7.
    while (calendar.GetMonth() < 7) {
        if (calendar.GetMonth() >= 1) {
            ASSERT_NE(Job<TendArea>(e), nullptr) << calendar.GetMonth();
        }
        WorkAt(e, 1);
        Pass(0.5);
    }
    EXPECT_GT(hands.tendings.size(), 0u);
    EXPECT_EQ(StateOf(e), FarmLimits::StateGrowing);
    EXPECT_EQ(orchard->MeanRipeness(), 0.0f);

    // Grown in month 10, the fruit starts to ripen in season: the trees are picked.
    ASSERT_TRUE(PassUntil(e, FarmLimits::StateHarvesting, 4.0));
    EXPECT_EQ(calendar.GetYear(), 1);
    const int32 firstFruit = ExpectedFruit();
    WorkAt(e);
    EXPECT_EQ(hands.pickings.size(), 6u);
    for (const OrchardHarvestChain& c : hands.pickings) EXPECT_EQ(c.createsFruit, c.taskArgument % 2 == 0);
    Settle();
    EXPECT_EQ(PileTotal(fruit), firstFruit);
    ASSERT_TRUE(PassUntil(e, FarmLimits::StateGrowing, 0.5));
    EXPECT_EQ(orchard->GetHarvestYear(), 1);
    EXPECT_EQ(orchard->GetToggleState(FarmLimits::OptionHarvest), 0);   // once a year

    // Next spring the fruit ripens again; a frost rots it back to nothing.
    ASSERT_TRUE(PassUntil(e, FarmLimits::StateGrowing, 0.1));
    while (!(calendar.GetYear() == 2 && calendar.GetMonth() >= 2)) Pass(0.5);
    EXPECT_GT(MaxRipeness(), 0.2f);
    holdTemperature = true;
    session.temperature = 20.0f;
    Pass(1.0);
    holdTemperature = false;
    EXPECT_EQ(MaxRipeness(), 0.0f);
    EXPECT_EQ(StateOf(e), FarmLimits::StateGrowing);

    // It ripens once more and is picked once in year 2, not again that year.
    ASSERT_TRUE(PassUntil(e, FarmLimits::StateHarvesting, 8.0));
    EXPECT_EQ(calendar.GetYear(), 2);
    const int32 secondFruit = ExpectedFruit();
    EXPECT_GT(secondFruit, 0);
    WorkAt(e);
    Settle();
    EXPECT_EQ(PileTotal(fruit), firstFruit + secondFruit);
    ASSERT_TRUE(PassUntil(e, FarmLimits::StateGrowing, 0.5));
    while (calendar.GetYear() == 2) {
        Pass(0.5);
        ASSERT_NE(StateOf(e), FarmLimits::StateHarvesting) << calendar.GetMonth();
    }
}

TEST_F(Orchards, ALostTreeIsReplantedAndTheCutDownOrchardStartsAgain) {
    ComponentEntity* e = MakeOrchard(10, 10, 4, 2);
    Worker(8, 10);
    ASSERT_TRUE(PassUntil(e, FarmLimits::StatePlanting, 0.5));
    WorkAt(e);
    ASSERT_TRUE(PassUntil(e, FarmLimits::StateGrowing, 0.5));
    // Planting now means nothing outside the waiting state.
    EXPECT_EQ(orchard->GetToggleState(FarmLimits::OptionPlant), 0);

    manager->Remove(Ground(12, 10));
    Settle();
    ASSERT_TRUE(PassUntil(e, FarmLimits::StateReplanting, 0.3));
    EXPECT_EQ(orchard->GetToggleState(FarmLimits::OptionPlant), 0);
    ASSERT_NE(Job<PlantOrchard>(e), nullptr);
    WorkAt(e);
    EXPECT_EQ(hands.treePlantings.back().cell, Cell(12, 10));
    ASSERT_TRUE(PassUntil(e, FarmLimits::StateGrowing, 0.3));

    // Cut down: felling job offered; once the trees are gone the orchard plants again.
    EXPECT_EQ(orchard->GetToggleState(FarmLimits::OptionCutDown), Component::ToggleAvailable);
    orchard->Toggle(FarmLimits::OptionCutDown);
    Pass(0.1);
    EXPECT_EQ(StateOf(e), FarmLimits::StateCuttingDown);
    EXPECT_EQ(orchard->GetToggleState(FarmLimits::OptionCutDown), 0);
    ASSERT_NE(Job<ClearArea>(e), nullptr);
    for (const TreeSlot& t : orchard->GetSlots()) manager->Remove(t.tree);
    Settle();
    ASSERT_TRUE(PassUntil(e, FarmLimits::StatePlanting, 0.3));
    EXPECT_EQ(orchard->CountSlots(FarmLimits::TileUnplanted), 2);
}

TEST_F(Orchards, AHarvestNobodyCanFinishEndsWithTheYear) {
    ComponentEntity* e = MakeOrchard(10, 10, 4, 2);
    Worker(8, 10);
    ASSERT_TRUE(PassUntil(e, FarmLimits::StatePlanting, 0.5));
    WorkAt(e);
    ASSERT_TRUE(PassUntil(e, FarmLimits::StateGrowing, 0.5));
    // The picker moves across a river before the harvest; nobody else can reach the trees.
    for (int32 row = 0; row < 32; ++row) world->map->SetCellType(Cell(5, row), CellType::Deep);
    world->map->UpdateWalkRegions();
    hands.cells[workers[0]] = Cell(2, 10);
    calendar.SetTime(System::Time::FromSeconds(300.0 * 10));
    orchard->Toggle(FarmLimits::OptionHarvest);
    Pass(0.1);
    ASSERT_EQ(StateOf(e), FarmLimits::StateHarvesting);
    EXPECT_EQ(WorkAt(e), 0);
    Pass(1.5);
    EXPECT_EQ(StateOf(e), FarmLimits::StateHarvesting);
    ASSERT_TRUE(PassUntil(e, FarmLimits::StateGrowing, 1.0));
    EXPECT_EQ(calendar.GetYear(), 2);
}

TEST_F(Orchards, AnOrchardReadsBackWhatItWrote) {
    ComponentEntity* e = MakeOrchard(10, 10, 4, 4);
    Worker(8, 10);
    ASSERT_TRUE(PassUntil(e, FarmLimits::StatePlanting, 0.5));
    WorkAt(e);
    Pass(0.2);
    RoundTrip([&](EntityManager& loaded, WorkManager&) {
        const auto* o = FindIn(loaded, e->GetTemplate())->GetComponent<OrchardComponent>();
        ASSERT_EQ(o->GetSlotCount(), 4);
        EXPECT_EQ(o->GetTreeKind(), orchard->GetTreeKind());
        for (const TreeSlot& t : o->GetSlots()) {
            ASSERT_NE(t.tree, nullptr);
            EXPECT_EQ(t.fruit, t.tree->GetComponent<FruitComponent>());
            EXPECT_EQ(t.resource, t.tree->GetComponent<NaturalResourceComponent>());
        }
    });
}

// A slot's state decides whether its tree means anything, and its fruit and resource are its
// tree's own: a tree named by a slot saved as empty, a state the game never writes, or the fruit
// of another tree (which would outlive that tree in the slot) is refused, naming the slot.
TEST_F(Orchards, ASavedSlotWhoseStateAndTreeDisagreeIsRefused) {
    ComponentEntity* e = MakeOrchard(10, 10, 4, 4);
    Worker(8, 10);
    ASSERT_TRUE(PassUntil(e, FarmLimits::StatePlanting, 0.5));
    WorkAt(e);
    Pass(0.2);
    ASSERT_EQ(orchard->CountSlots(FarmLimits::TilePlanted), 4);
    auto& slot = const_cast<TreeSlot&>(orchard->GetSlots()[2]);
    const TreeSlot kept = slot;
    ASSERT_NE(kept.fruit, nullptr);
    const std::string tree = kept.tree->GetTemplate()->GetPath().c_str();
    struct Case {
        std::function<void(TreeSlot&)> damage;
        std::string says;
    };
    const std::vector<Case> cases = {
        {[](TreeSlot& t) { t.state = FarmLimits::TileEmpty; }, "slots: slot 2: tree: a slot saved as empty (2) names " + tree},
        {[](TreeSlot& t) { t.state = -1; }, "slots: slot 2: state: -1 is no state of a slot"},
        {[this](TreeSlot& t) { t.fruit = orchard->GetSlots()[0].fruit; },
         "slots: slot 2: fruit: names a part of another entity than the slot's tree"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        c.damage(slot);
        const std::string error = LoadRefusal();
        slot = kept;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_NE(error.find(e->GetTemplate()->GetPath().c_str()), std::string::npos) << error;
    }
    EXPECT_EQ(LoadRefusal(), "");
}

}  // namespace
