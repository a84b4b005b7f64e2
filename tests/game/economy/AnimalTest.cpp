// One animal: its size while young, its wander window at the map's edges, the breeding timer of a
// female its pasture lets breed, idling and walking inside the window, what a busy or targeted
// animal does, moving home off built or flooded ground, death of age, and its saved block.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "WildlifeTestSupport.h"
#include "game/citizen/CharacterComponent.h"
#include "game/citizen/actions/MoveTo.h"
#include "game/citizen/actions/WorkActions.h"
#include "game/economy/AnimalDescription.h"
#include "game/economy/WildStartCalls.h"
#include "game/entity/presentation/ModelComponent.h"
#include "io/MemoryStream.h"

using WildlifeTest::Land;

namespace {

// Drives single animals on open land 64 cells wide and checks the state each turn leaves behind. A
// test calls SlowUpdate itself with a chosen length of time, so one call can stand for a few
// seconds or half a year, and nothing else moves the clock in between. Walks are never carried
// out: a test reads the action on top of the animal's stack and, where it goes on, clears it.
// Rules that rest on chance are checked over many turns with wide bounds, the others against exact
// cells, ages and timers.
class Animals : public Land {
protected:
    void SetUp() override {
        Land::SetUp();
        // The side of 64 is relied on below: the tests pass it to ComputeWindow and split a cell
        // index into column and row with it.
        MakeLand(64);
    }
    // Reads z alone; the first test checks that x matches it, so one axis can stand for the size
    // in the later tests.
    static float Scale(const AnimalComponent& a) { return a.GetModel()->meshInstance.GetScale().z; }
    static ActionStack& Stack(AnimalComponent& a) { return a.GetCharacter()->actions; }
};

TEST_F(Animals, YoungAnimalsAreDrawnSmallerUntilTheyMature) {
    AnimalComponent* deer = Animal("Deer", 10, 10);   // matures at 1 year
    ASSERT_NE(deer, nullptr);
    const struct {
        float age, scale;
    } rows[] = {{0.0f, 0.33f}, {0.5f, 0.665f}, {1.0f, 1.0f}, {3.0f, 1.0f}};
    // Size grows in a straight line from 0.33 at birth to 1 at maturity, then holds. For this deer
    // at 0.5 years that is 0.33 + 0.67 * 0.5 = 0.665, and at 3 years it is still 1.
    for (const auto& r : rows) {
        deer->SetAge(r.age);
        deer->UpdateModelScale();
        EXPECT_NEAR(Scale(*deer), r.scale, 1e-5f) << r.age;
        EXPECT_FLOAT_EQ(deer->GetModel()->meshInstance.GetScale().x, Scale(*deer));
    }
    // Aged by its own turns instead: each turn's growth reaches the model.
    deer->SetAge(0.0f);
    deer->UpdateModelScale();
    for (const float scale : {0.665f, 1.0f}) {
        // 1800 seconds are half a year of age, so the two turns bring the deer to 0.5 and then to
        // 1 year. UpdateModelScale is not called here, because the turn must do that itself.
        deer->SlowUpdate(System::Time::FromSeconds(1800.0));
        EXPECT_NEAR(Scale(*deer), scale, 1e-5f) << deer->GetAge();
    }
}

TEST_F(Animals, AWindowStartsAtTheMapsFirstCellAndEndsOneCellShortOfTheFarEdge) {
    const struct {
        int32 column, row, size;
        AnimalWindow window;
    } rows[] = {
        {0, 10, 5, {0, 8, 5, 5}},     {1, 1, 5, {0, 0, 5, 5}},   {30, 30, 5, {28, 28, 5, 5}},
        {63, 63, 5, {61, 61, 2, 2}},  {62, 20, 4, {60, 18, 3, 4}},
    };
    // The window starts half its size before the cell, and the two edges treat it differently. At
    // column 0 the start of -2 is raised to 0 and the width stays 5. At column 63 the start is 61
    // and only 63 - 61 = 2 columns are left. An even size of 4 at column 62 starts at 60 and keeps
    // 3.
    for (const auto& r : rows) {
        const AnimalWindow w = AnimalComponent::ComputeWindow(Cell(r.column, r.row), r.size, 64);
        EXPECT_EQ(w, r.window) << r.column << "," << r.row;
        // Start plus width is one past the last column, so a bound of 63 keeps the window out of
        // column 63, the last one of the map.
        EXPECT_LE(w.x + w.width, 63);
        EXPECT_LE(w.y + w.height, 63);
    }
}

TEST_F(Animals, AFemaleAllowedToBreedIsDueBetweenOneAndTwoBreedingPeriodsAfterMaturity) {
    AnimalComponent* ewe = Animal("Sheep", 20, 20, true);
    AnimalComponent* ram = Animal("Sheep", 22, 20, false);
    AnimalComponent* barren = Animal("Sheep", 24, 20, true);
    ASSERT_TRUE(ewe && ram && barren);
    // Three adults differ in one condition each: the ram is not female and the barren ewe is not
    // allowed to breed. Only the first ewe meets both, so a timer on either of the others shows
    // which condition was skipped.
    for (AnimalComponent* a : {ewe, ram, barren}) {
        a->SetAge(2.5f);   // past the maturity of 2 years
        if (a != barren) a->SetMayBreed(true);
    }
    // Young animals never start the timer.
    AnimalComponent* lamb = Animal("Sheep", 26, 20, true);
    lamb->SetMayBreed(true);
    // A turn of no length starts the timer without using any of it up, so the value read next is
    // the full wait as drawn.
    for (AnimalComponent* a : {ewe, ram, barren, lamb}) a->SlowUpdate(System::Time());
    const double due = ewe->GetBreedingTimer().AsSecondsDouble();
    EXPECT_GE(due, 1800.0);
    EXPECT_LE(due, 3600.0);
    EXPECT_TRUE(ram->GetBreedingTimer().IsZero());
    EXPECT_TRUE(barren->GetBreedingTimer().IsZero());
    EXPECT_TRUE(lamb->GetBreedingTimer().IsZero());

    // The wait is random, so the test steps by what was drawn: one second short of it nothing is
    // due, and the last second brings the birth.
    for (AnimalComponent* a : {ewe, ram, barren}) a->SlowUpdate(System::Time::FromSeconds(due - 1.0));
    EXPECT_FALSE(ewe->IsBirthDue());
    for (AnimalComponent* a : {ewe, ram, barren}) a->SlowUpdate(System::Time::FromSeconds(1.0));
    EXPECT_TRUE(ewe->IsBirthDue());
    EXPECT_TRUE(ewe->GetBreedingTimer().IsZero());
    EXPECT_FALSE(ram->IsBirthDue());
    EXPECT_FALSE(barren->IsBirthDue());
    // While the young are due the timer stays off, until the pasture has produced them.
    ewe->SlowUpdate(System::Time::FromSeconds(10.0));
    EXPECT_TRUE(ewe->GetBreedingTimer().IsZero());
    // Clearing the flag does not restart the timer by itself; the next turn does, even one of no
    // length.
    ewe->ClearBirthDue();
    ewe->SlowUpdate(System::Time());
    EXPECT_FALSE(ewe->GetBreedingTimer().IsZero());
}

TEST_F(Animals, AnIdleAnimalOnlyEverWalksToPlainCellsOfItsWindow) {
    AnimalComponent* deer = Animal("Deer", 30, 30);
    ASSERT_NE(deer, nullptr);
    deer->SetHome();
    const AnimalWindow window = deer->GetWindow();
    ASSERT_EQ(window, AnimalComponent::ComputeWindow(Cell(30, 30), 5, 64));
    int32 walks = 0, idles = 0;
    // At one walk in four, 400 decisions give about 100 walks and 300 idles. The bounds of 50 and
    // 200 below leave ample room for chance.
    for (int32 i = 0; i < 400; ++i) {
        // An idle wait lasts at most 8 seconds, so a turn of 8 seconds outlasts whatever was drawn
        // and every turn brings a new decision.
        deer->SlowUpdate(System::Time::FromSeconds(8.0));
        if (Stack(*deer).IsEmpty()) {
            ++idles;
            EXPECT_GE(deer->GetWanderTimer(), System::Time::FromSeconds(4.0));
            EXPECT_LE(deer->GetWanderTimer(), System::Time::FromSeconds(8.0));
            continue;
        }
        auto* walk = dynamic_cast<MoveTo*>(Stack(*deer).GetSlot(Stack(*deer).GetTop()));
        ASSERT_NE(walk, nullptr);
        const int32 cell = world->map->CellIndexAt(walk->GetTarget());
        EXPECT_TRUE(window.Contains(cell % 64, cell / 64)) << cell;
        EXPECT_EQ(world->map->GetCellType(cell), 2);
        EXPECT_EQ(walk->GetCellMask(), 0xF9Fu);
        ++walks;
        // An animal with an action on its stack makes no decision, so a walk left there would be
        // counted again on each later turn.
        Stack(*deer).Clear();
    }
    // About one decision in four walks.
    EXPECT_GT(walks, 50);
    EXPECT_GT(idles, 200);
}

TEST_F(Animals, ABusyAnimalNeitherIdlesNorWalksButStillAgesAndDies) {
    AnimalComponent* deer = Animal("Deer", 12, 12);
    ASSERT_NE(deer, nullptr);
    ComponentEntity* owner = deer->GetOwner();
    // The stack takes ownership of the action. Nothing here runs it, so the animal stays busy
    // through both turns, whatever their length.
    Stack(*deer).Push(std::make_unique<PlayAnimation>(owner, 0, 1000.0f));
    deer->SetAge(0.0f);
    const System::Time timer = deer->GetWanderTimer();
    deer->SlowUpdate(System::Time::FromSeconds(1800.0));
    EXPECT_FLOAT_EQ(deer->GetAge(), 0.5f);
    // Half a year would have run out any idle wait, so an unchanged timer shows that it stands
    // still while the animal is busy.
    EXPECT_EQ(deer->GetWanderTimer(), timer);
    EXPECT_EQ(Stack(*deer).GetTop(), 0);
    // Starting at the full lifespan, one more second is enough; the action still on the stack must
    // not put the death off.
    deer->SetAge(deer->GetLifespan());
    deer->SlowUpdate(System::Time::FromSeconds(1.0));
    EXPECT_TRUE(owner->IsDead());
}

TEST_F(Animals, ATargetedAnimalStopsAndOnlyIdles) {
    AnimalComponent* deer = Animal("Deer", 12, 12);
    ASSERT_NE(deer, nullptr);
    deer->SetHome();
    Stack(*deer).Push(std::make_unique<PlayAnimation>(deer->GetOwner(), 0, 1000.0f));
    // Marking drops the running action at once, without waiting for a turn.
    deer->MarkTargeted();
    EXPECT_TRUE(deer->IsTargeted());
    EXPECT_TRUE(Stack(*deer).IsEmpty());
    // Left alone, the animal would walk on about 25 of these 100 turns, so finding none is no
    // accident.
    for (int32 i = 0; i < 100; ++i) {
        deer->SlowUpdate(System::Time::FromSeconds(8.0));
        ASSERT_TRUE(Stack(*deer).IsEmpty()) << i;
    }
    deer->ClearTargeted();
    EXPECT_FALSE(deer->IsTargeted());
}

TEST_F(Animals, AHomeUnderABuildingMovesToTheNearestFreeGround) {
    AnimalComponent* deer = Animal("Deer", 10, 10);
    ASSERT_NE(deer, nullptr);
    deer->SetHome();
    ASSERT_EQ(deer->GetCell(), Cell(10, 10));
    // A 3 x 3 building over the home: the first free cell of the ring of side 5 is its top-left.
    ComponentEntity* barn = Make("HerbHut");
    // This covers the home and the whole ring of side 3, columns and rows 9 to 11, so the nearest
    // free ground lies on the ring of side 5, which starts at 10 - 2 = 8.
    for (int32 r = 9; r <= 11; ++r)
        for (int32 c = 9; c <= 11; ++c) world->map->SetStructure(Cell(c, r), barn);
    deer->SlowUpdate(System::Time::FromSeconds(10.0));
    EXPECT_EQ(deer->GetCell(), Cell(8, 8));
    EXPECT_EQ(deer->GetWindow(), AnimalComponent::ComputeWindow(Cell(8, 8), 5, 64));
}

// The free-ground answer is kept between asks; every change of a type or a structure near the
// home, and a new home, must be met by the next ask.
TEST_F(Animals, TheNearestFreeGroundFollowsEveryChangeOfTheGround) {
    AnimalComponent* deer = Animal("Deer", 10, 10);
    ASSERT_NE(deer, nullptr);
    deer->SetHome();
    Map& map = *world->map;
    ComponentEntity* barn = Make("HerbHut");
    const uint8 plain = map.GetCellType(Cell(8, 8));
    // Any type other than plain makes a cell unfit; the next value up is simply one that differs.
    const uint8 rock = uint8(plain + 1);
    struct Step {
        const char* what;
        std::function<void()> change;
        int32 expected;
    };
    // The steps build on each other, so their order matters. The ring is taken column by column,
    // top cell before bottom: (8, 8), (8, 12), then (9, 8). When the building goes, the kept
    // answer (9, 8) is still free, yet (8, 8) comes earlier and must win. Checking only that the
    // kept cell is still free would miss this.
    const Step steps[] = {
        {"open land: the ring of side 5 starts top-left", [] {}, Cell(8, 8)},
        {"asked again", [] {}, Cell(8, 8)},
        {"a building on that cell", [&] { map.SetStructure(Cell(8, 8), barn); }, Cell(8, 12)},
        {"the next one turned to rock", [&] { map.SetCellType(Cell(8, 12), rock); }, Cell(9, 8)},
        {"the building gone", [&] { map.SetStructure(Cell(8, 8), nullptr); }, Cell(8, 8)},
        {"plain again", [&] { map.SetCellType(Cell(8, 12), plain); }, Cell(8, 8)},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(deer->FindNearestFreeCell(map), step.expected) << step.what;
        // SearchNearestFreeCell gives the answer to hold the kept one against. Asking a second
        // time also covers the reply given when nothing has changed since the last ask.
        EXPECT_EQ(deer->FindNearestFreeCell(map), deer->SearchNearestFreeCell(map)) << step.what;
    }
    // A new home asks afresh.
    deer->GetModel()->SetPositionYaw(map.GetCellCentrePoint(Cell(30, 30), false), 0.0f);
    // The home is taken from where the model stands, so the model has to be moved first. From (30,
    // 30) the ring of side 5 starts at (28, 28).
    deer->SetHome();
    EXPECT_EQ(deer->FindNearestFreeCell(map), Cell(28, 28));
}

// An animal with no free ground in reach keeps its answer (its home) while nothing in reach
// changes, and sees at once a free cell at the rings' far corner, or the corner taken again.
TEST_F(Animals, NoFreeGroundInReachHoldsUntilACellInReachChanges) {
    AnimalComponent* deer = Animal("Deer", 20, 20);
    ASSERT_NE(deer, nullptr);
    deer->SetHome();
    Map& map = *world->map;
    const uint8 plain = map.GetCellType(Cell(20, 20));
    const uint8 rock = uint8(plain + 1);
    // A ring of side 5 reaches two cells each way from the home; halving the last ring's side
    // gives the farthest reach in the same way.
    const int32 reach = WildlifeLimits::FreeRingLastSide / 2;
    for (int32 r = 20 - reach; r <= 20 + reach; ++r)
        for (int32 c = 20 - reach; c <= 20 + reach; ++c) map.SetCellType(Cell(c, r), rock);
    ComponentEntity* barn = Make("HerbHut");
    struct Step {
        const char* what;
        std::function<void()> change;
        int32 expected;
    };
    // With nothing free the answer is the home cell, although that is rock too. The cell one step
    // out of reach stays plain through all later steps and must never be the answer. The far
    // corner is the hardest change to notice, and the near corner beats it when both are plain.
    const Step steps[] = {
        {"rock all round", [] {}, Cell(20, 20)},
        {"plain ground just out of reach", [&] { map.SetCellType(Cell(20 + reach + 1, 20), plain); }, Cell(20, 20)},
        {"the far corner plain", [&] { map.SetCellType(Cell(20 + reach, 20 + reach), plain); }, Cell(20 + reach, 20 + reach)},
        {"a building on the corner", [&] { map.SetStructure(Cell(20 + reach, 20 + reach), barn); }, Cell(20, 20)},
        {"the building gone", [&] { map.SetStructure(Cell(20 + reach, 20 + reach), nullptr); }, Cell(20 + reach, 20 + reach)},
        {"the near corner plain", [&] { map.SetCellType(Cell(20 - reach, 20 - reach), plain); }, Cell(20 - reach, 20 - reach)},
        {"both corners rock", [&] {
             // Both corners change before the next ask; with only the near one turned to rock, the
             // far one would be the answer.
             map.SetCellType(Cell(20 - reach, 20 - reach), rock);
             map.SetCellType(Cell(20 + reach, 20 + reach), rock);
         }, Cell(20, 20)},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(deer->FindNearestFreeCell(map), step.expected) << step.what;
        EXPECT_EQ(deer->FindNearestFreeCell(map), deer->SearchNearestFreeCell(map)) << step.what;
    }
}

// After a load, a bought animal still waiting for a pasture keeps the window it had.
TEST_F(Animals, AKeptAnimalWithoutAPastureRebuildsAsItWas) {
    auto* templ = Load<ComponentDescription>("farm/Sheep.rsc");
    ASSERT_NE(templ, nullptr) << Errors();
    auto* e = new ComponentEntity(templ);
    entityManager.Add(e, templ->GetUpdateGroup());
    auto* sheep = e->GetComponent<AnimalComponent>();
    ASSERT_NE(sheep, nullptr);
    // Five by six cannot come from ComputeWindow, which takes a single size and only ever cuts at
    // the far edges. A window worked out afresh would therefore show.
    const AnimalWindow window{3, 4, 5, 6};
    sheep->SetWindow(window);
    sheep->SetAge(0.5f);
    e->RebuildComponents();
    EXPECT_EQ(sheep->GetWindow(), window);
    EXPECT_FALSE(sheep->IsPlaced());
    // The expected size is that of a half-grown animal, so the model must match the kept age after
    // the rebuild.
    EXPECT_NEAR(sheep->GetModel()->meshInstance.GetScale().z, 0.665f, 1e-5f);
}

// A bought animal waiting in a post's pen has no home to move: however few cells of its window
// are plain ground, it keeps the window and walks only to those.
TEST_F(Animals, AnAnimalWithNoHomeKeepsItsWindowWhereLittleOfItIsPlainGround) {
    auto* templ = Load<ComponentDescription>("farm/Sheep.rsc");
    ASSERT_NE(templ, nullptr) << Errors();
    auto* e = new ComponentEntity(templ);
    entityManager.Add(e, templ->GetUpdateGroup());
    auto* sheep = e->GetComponent<AnimalComponent>();
    ASSERT_NE(sheep, nullptr);
    ASSERT_FALSE(sheep->IsPlaced());
    // A 4 x 4 pen of road but for one cell of plain ground.
    const AnimalWindow pen{20, 20, 4, 4};
    // Type 1 is road and type 2 plain ground. One cell of the 16 is left to walk to, so every walk
    // has a known target.
    for (int32 r = 20; r < 24; ++r)
        for (int32 c = 20; c < 24; ++c) world->map->SetCellType(Cell(c, r), 1);
    world->map->SetCellType(Cell(22, 21), 2);
    sheep->SetWindow(pen);
    int32 walks = 0;
    for (int32 i = 0; i < 200; ++i) {
        sheep->SlowUpdate(System::Time::FromSeconds(8.0));
        ASSERT_EQ(sheep->GetWindow(), pen) << i;
        if (Stack(*sheep).IsEmpty()) continue;
        auto* walk = dynamic_cast<MoveTo*>(Stack(*sheep).GetSlot(Stack(*sheep).GetTop()));
        ASSERT_NE(walk, nullptr);
        EXPECT_EQ(world->map->CellIndexAt(walk->GetTarget()), Cell(22, 21));
        ++walks;
        Stack(*sheep).Clear();
    }
    // How often so poor a window yields a walk is left open; one walk is enough to show that the
    // animal does not just stand there.
    EXPECT_GT(walks, 0);
}

TEST_F(Animals, AStartConditionsHerdIsPlacedAgedAndSized) {
    auto* e = new ComponentEntity(Wild("Deer"));
    WildStartCalls calls;
    // The entity is placed before the manager holds it, so placing must set home, window, sex,
    // mesh, age and size without waiting for a turn.
    calls.PlaceAnimal(*e, CellCentre(20, 22), 90.0f, true, 0.5f);
    entityManager.Add(e, 1);
    auto* deer = e->GetComponent<AnimalComponent>();
    EXPECT_TRUE(deer->IsPlaced());
    EXPECT_TRUE(deer->IsFemale());
    EXPECT_EQ(deer->GetModel()->meshIndex, 1);   // a doe's mesh
    EXPECT_FLOAT_EQ(deer->GetAge(), 0.5f);
    EXPECT_NEAR(Scale(*deer), 0.665f, 1e-5f);
    EXPECT_EQ(deer->GetCell(), Cell(20, 22));
    EXPECT_EQ(deer->GetWindow(), AnimalComponent::ComputeWindow(Cell(20, 22), 5, 64));
}

TEST_F(Animals, SavedBlockReadsBackByteForByte) {
    AnimalComponent* ewe = Animal("Sheep", 20, 21, true);
    ASSERT_NE(ewe, nullptr);
    ewe->SetHome();
    ewe->SetAge(2.5f);
    ewe->SetMayBreed(true);
    // This turn starts the breeding timer of a grown ewe that may breed, so the block carries a
    // running timer and not just a zero.
    ewe->SlowUpdate(System::Time::FromSeconds(5.0));
    IO::MemoryStream out;
    ewe->Persist(out);
    // The copy has no entity behind it, so reading the block must not need an owner, a model or a
    // map.
    AnimalComponent copy;
    IO::MemoryStream in(out.GetBytes());
    // Persist works both ways: it writes to an empty stream and reads from one built on saved
    // bytes.
    copy.Persist(in);
    ASSERT_FALSE(in.HasFailed());
    EXPECT_EQ(copy.GetCell(), Cell(20, 21));
    EXPECT_EQ(copy.GetWindow(), ewe->GetWindow());
    EXPECT_TRUE(copy.IsFemale());
    EXPECT_TRUE(copy.MayBreed());
    EXPECT_EQ(copy.GetBreedingTimer(), ewe->GetBreedingTimer());
    IO::MemoryStream again;
    copy.Persist(again);
    // Comparing the bytes also covers saved values that the checks above do not ask for one by
    // one.
    EXPECT_EQ(again.GetBytes(), out.GetBytes());
}

}  // namespace
