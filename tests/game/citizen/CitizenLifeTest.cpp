/*
 * Checks a citizen's needs, mood, errands, sickness and movement by setting fields by hand,
 * running one tick, message or step, and comparing the fields, icons and recorded events that
 * result. The fixture town supplies the map, the registry and a recorded session whose switches
 * and temperature steer the update; a second fixture adds a spatial tree for the disease and
 * movement tests. The expected numbers rest on a month of 300 s and a year of 3600 s. Chances are
 * checked by repeating a draw and accepting a band around the expected count. Tests that alter a
 * shared description put its values back.
 */
#include <functional>
#include <map>
#include <memory>

#include "CitizenTestSupport.h"
#include "game/citizen/CharacterComponent.h"
#include "game/citizen/CharacterDescription.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/town/MapComponent.h"
#include "game/world/Map.h"
#include "game/world/SpatialTree.h"
#include "game/economy/GoodsCategory.h"
#include "game/economy/StorageComponent.h"
#include "system/Random.h"
#include "game/citizen/actions/WorkActions.h"

using namespace CitizenTest;
using namespace CitizenLimits;

namespace {

// Adds nothing to the town; it gives these tests a suite name of their own.
class CitizenLife : public CitizenTown {};

// One slow update of a citizen set up by `before`, checked by `after`.
struct LifeCase {
    const char* name;
    float age;
    // May be null, in which case the citizen is updated just as the fixture made it. It runs after
    // the session is reset, so the switches and temperature it sets hold for this case alone.
    std::function<void(CitizenComponent&, RecordedSession&)> before;
    float seconds;
    // Called without a null check, so a case has to supply it.
    std::function<void(const CitizenComponent&, const RecordedSession&)> after;
};

// The cases share one town and run in sequence, each with a fresh citizen and a reset session.
// Many use an update of 0 s, which judges the state as set, before any need has grown.
TEST_F(CitizenLife, AYearOfOneUpdateEach) {
    const Disease* deadly = LoadDisease("deadly");
    const Disease* mild = LoadDisease("mild");
    const LifeCase cases[] = {
        {"hunger grows 100 a year, age by the ageing rate", 5.0f, nullptr, 360.0f,
         [](const CitizenComponent& c, const RecordedSession&) {
             // 360 s is a tenth of a year: hunger gains 100 x 0.1 = 10 and age goes from 5.0 to
             // 5.1.
             EXPECT_NEAR(c.hunger, 10.0f, 1e-3f);
             EXPECT_NEAR(c.age, 5.1f, 1e-4f);
         }},
        {"cold grows by the bare rate per month below the limit", 5.0f,
         [](CitizenComponent&, RecordedSession& s) { s.temperature = 30.0f; }, 30.0f,
         [](const CitizenComponent& c, const RecordedSession&) { EXPECT_NEAR(c.cold, 1.0f, 1e-4f); }},
        {"at exactly the limit temperature cold is gone", 5.0f,
         [](CitizenComponent& c, RecordedSession& s) { s.temperature = 48.0f; c.cold = 40.0f; }, 1.0f,
         [](const CitizenComponent& c, const RecordedSession&) { EXPECT_EQ(c.cold, 0.0f); }},
        {"switches hold hunger and cold at 0", 5.0f,
         [](CitizenComponent& c, RecordedSession& s) {
             s.flags = FlagNoHunger | FlagNoCold;
             s.temperature = 0.0f;
             c.hunger = 50.0f;
             c.cold = 50.0f;
         },
         60.0f,
         [](const CitizenComponent& c, const RecordedSession&) {
             EXPECT_EQ(c.hunger, 0.0f);
             EXPECT_EQ(c.cold, 0.0f);
         }},
        {"starving sets its icon, care and mood bits", 5.0f,
         [](CitizenComponent& c, RecordedSession&) { c.hunger = 88.0f; }, 0.0f,
         [](const CitizenComponent& c, const RecordedSession&) {
             // 88 lies just above the starving level of 87.5. The next case sits on the level
             // itself and expects no icon, so the comparison is strict.
             EXPECT_TRUE(Icon(&c, IconStarving));
             EXPECT_TRUE(c.careBits & CareStarving);
             EXPECT_TRUE(c.moodBits & MoodSuffering);
         }},
        {"at the starving level exactly nothing is set", 5.0f,
         [](CitizenComponent& c, RecordedSession&) { c.hunger = 87.5f; }, 0.0f,
         [](const CitizenComponent& c, const RecordedSession&) {
             EXPECT_FALSE(Icon(&c, IconStarving));
             EXPECT_EQ(c.careBits, 0u);
         }},
        {"freezing sets its icon", 5.0f,
         [](CitizenComponent& c, RecordedSession& s) { s.temperature = 0.0f; c.cold = 81.3f; }, 0.0f,
         [](const CitizenComponent& c, const RecordedSession&) {
             // 81.3 is just over the freezing level of 81.25. The temperature is set to 0 because
             // at 48 or warmer the update would clear the cold before it could be judged.
             EXPECT_TRUE(Icon(&c, IconFreezing));
             EXPECT_TRUE(c.careBits & CareFreezing);
         }},
        {"homeless and jobless show their icons", 5.0f, nullptr, 0.0f,
         [](const CitizenComponent& c, const RecordedSession&) {
             EXPECT_TRUE(Icon(&c, IconNoHome));
             EXPECT_TRUE(Icon(&c, IconNoWorkplace));
             EXPECT_FALSE(Icon(&c, IconSick));
         }},
        {"starving idle at the maximum dies", 5.0f,
         [](CitizenComponent& c, RecordedSession&) { c.hunger = 100.0f; }, 0.0f,
         [](const CitizenComponent& c, const RecordedSession& s) {
             // The citizen has no action queued, so the update finds it idle with hunger at its
             // maximum of 100. The death shows both on the entity and as one recorded event.
             EXPECT_TRUE(IsGone(&c));
             EXPECT_EQ(s.CountEvents(DeathStarvation), 1);
         }},
        {"with deaths off the starving stay at the maximum", 5.0f,
         [](CitizenComponent& c, RecordedSession& s) {
             s.flags = FlagNoDeaths;
             c.hunger = 100.0f;
         },
         10.0f,
         [](const CitizenComponent& c, const RecordedSession& s) {
             EXPECT_FALSE(IsGone(&c));
             // Ten more seconds of hunger may not carry the value past 100.
             EXPECT_EQ(c.hunger, 100.0f);
             EXPECT_TRUE(s.events.empty());
         }},
        {"freezing idle at the maximum dies", 5.0f,
         [](CitizenComponent& c, RecordedSession& s) { s.temperature = 0.0f; c.cold = 100.0f; }, 0.0f,
         [](const CitizenComponent& c, const RecordedSession& s) {
             EXPECT_TRUE(IsGone(&c));
             EXPECT_EQ(s.CountEvents(DeathFreezing), 1);
         }},
        {"the lifespan reached is old age", 5.0f,
         [](CitizenComponent& c, RecordedSession&) { c.lifespan = 5.05f; }, 360.0f,
         [](const CitizenComponent& c, const RecordedSession& s) {
             // The 360 s take the age from 5.0 to 5.1, past the lifespan of 5.05. The case has to
             // shorten the lifespan because the fixture hands out 1000.
             EXPECT_TRUE(IsGone(&c));
             EXPECT_EQ(s.CountEvents(DeathOldAge), 1);
         }},
        {"a child coming of age without a school is announced", 1.99f, nullptr, 72.0f,
         [](const CitizenComponent& c, const RecordedSession& s) {
             // 72 s is 0.02 of a year, so the age passes from 1.99 to 2.01, over the limit of 2
             // below which the fixture sets a citizen up as a child.
             EXPECT_TRUE(c.IsAdult());
             EXPECT_EQ(s.CountEvents(EventCameOfAge), 1);
         }},
        {"a pending accident kills at the next update", 5.0f,
         [](CitizenComponent& c, RecordedSession&) { c.accident = c.profession; }, 0.0f,
         [](const CitizenComponent& c, const RecordedSession& s) {
             EXPECT_TRUE(IsGone(&c));
             EXPECT_EQ(s.CountEvents(DeathAccident), 1);
         }},
        {"a disease shows its icon and its suffering", 5.0f,
         [mild](CitizenComponent& c, RecordedSession&) { c.SetDisease(mild); }, 1.0f,
         [](const CitizenComponent& c, const RecordedSession& s) {
             EXPECT_TRUE(Icon(&c, IconSick));
             EXPECT_TRUE(c.moodBits & MoodSuffering);
             EXPECT_EQ(s.outbreaks, 1);
         }},
        {"a disease that never kills ends in immunity and the icon goes", 5.0f,
         [mild](CitizenComponent& c, RecordedSession&) {
             c.SetDisease(mild);
             // This update of no length puts the sick icon up first; without it the check that the
             // icon is gone would pass even if nothing took it down.
             c.SlowUpdate(System::Time());
             // One second left against an update of two makes the disease run out inside the step.
             c.diseaseTimer = System::Time::FromSeconds(1.0);
         },
         2.0f,
         [](const CitizenComponent& c, const RecordedSession&) {
             EXPECT_FALSE(IsGone(&c));
             EXPECT_EQ(c.disease, nullptr);
             EXPECT_FALSE(Icon(&c, IconSick));
             // The timer serves two ends: while a disease is set it counts down to its outcome,
             // and afterwards it holds the immunity left, here 3600 s or one year.
             EXPECT_NEAR(c.diseaseTimer.AsSeconds(), 3600.0f, 1e-2f);
         }},
        {"a deadly disease ends in death with its name", 5.0f,
         [deadly](CitizenComponent& c, RecordedSession&) {
             c.SetDisease(deadly);
             c.diseaseTimer = System::Time::FromSeconds(1.0);
         },
         2.0f,
         [](const CitizenComponent& c, const RecordedSession& s) {
             EXPECT_TRUE(IsGone(&c));
             EXPECT_EQ(s.CountEvents(DeathDisease), 1);
         }},
        {"with deaths off the deadly disease stays and rolls again", 5.0f,
         [deadly](CitizenComponent& c, RecordedSession& s) {
             s.flags = FlagNoDeaths;
             c.SetDisease(deadly);
             c.diseaseTimer = System::Time::FromSeconds(1.0);
         },
         2.0f,
         [deadly](const CitizenComponent& c, const RecordedSession&) {
             EXPECT_FALSE(IsGone(&c));
             // The timer ran out as in the case before, yet the same disease must still be set
             // because the death was not allowed.
             EXPECT_EQ(c.disease, deadly);
         }},
    };
    for (const LifeCase& k : cases) {
        SCOPED_TRACE(k.name);
        // Assigning over the session keeps its address, so the pointer the fixture registered as
        // current stays valid while flags, temperature, events and counts return to their
        // defaults.
        session = RecordedSession();
        // The reset also cleared the general profession, so it has to be given back before a
        // citizen is made.
        session.general = trades.laborer;
        CitizenComponent* c = Citizen(k.age);
        if (k.before) k.before(*c, session);
        c->SlowUpdate(System::Time::FromSeconds(k.seconds));
        k.after(*c, session);
        // Lifts the case's switches, FlagNoDeaths among them, before the citizen is removed, so
        // that survivors of the deaths-off cases go as well. Citizens that died in the update get
        // this second Die call too.
        session.flags = 0;
        c->Die(DeathDisaster);
    }
}

// Danger is read from the fire counts on the map at the time of asking, so it must end as soon as
// the count is taken back. The citizen stands at 16, 16 and its home is at 4, 4, far enough apart
// for a zone to cover one without the other.
TEST_F(CitizenLife, DangerIsAFireZoneOverTheCitizenOrItsHome) {
    CitizenComponent* c = Citizen(5.0f, 0, 16, 16);
    ComponentEntity* house = AddHouse(4, 4);
    c->SetHome(house, 0);
    // Cells are numbered row by row, so the remainder by the map size gives the column and the
    // quotient gives the row.
    const int32 hx = house->GetComponent<MapComponent>()->GetCenterCellIndex() % world.map->GetSize();
    const int32 hy = house->GetComponent<MapComponent>()->GetCenterCellIndex() / world.map->GetSize();
    struct Zone {
        const char* name;
        int32 x0, y0, x1, y1;
        bool danger;
    };
    for (const Zone& z : {Zone{"over the citizen", 15, 15, 17, 17, true}, Zone{"over the home", hx, hy, hx, hy, true},
                          Zone{"elsewhere", 25, 25, 28, 28, false}}) {
        EXPECT_FALSE(c->IsInDanger()) << z.name << ": before";
        // The corners belong to the zone: the one over the home starts and ends on the same cell
        // and still has to count. The same area with -1 undoes it exactly.
        world.map->AddAreaCount(z.x0, z.y0, z.x1, z.y1, 1);
        EXPECT_EQ(c->IsInDanger(), z.danger) << z.name;
        world.map->AddAreaCount(z.x0, z.y0, z.x1, z.y1, -1);
        EXPECT_FALSE(c->IsInDanger()) << z.name << ": after the fire";
    }
}

TEST_F(CitizenLife, HealthTickTable) {
    // Each row gives the care bits noted since the last tick and the health expected from a start
    // of 5. Work with four food kinds gains 0.5, work with one kind loses 2/3, an adult without
    // work loses 0.25, and starving together with freezing costs 2.
    struct Row {
        uint32 care;
        float age;
        float expected;
    } rows[] = {
        {CareAte | CareWorked | CareFoodA | CareFoodB | CareFoodC | CareFoodD, 5.0f, 5.5f},
        {CareAte | CareWorked | CareFoodA, 5.0f, 5.0f - 2.0f / 3.0f},
        {CareWorked, 5.0f, 5.0f},                    // ate nothing: no food terms
        {0, 5.0f, 4.75f},                            // an adult without work
        {0, 1.0f, 5.0f},                             // a child loses nothing
        {CareWorked | CareStarving | CareFreezing, 5.0f, 3.0f},
        {CareAte | CareWorked | CareFoodA | CareTreated | CareFoodB, 5.0f, 5.0f},   // q 3: neither
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.care);
        CitizenComponent* c = Citizen(r.age);
        // A start in the middle of the 0 to 10 scale leaves room for a gain or a loss, so no
        // result is cut off at an end.
        c->health = 5.0f;
        c->careBits = r.care;
        c->HealthTick();
        EXPECT_NEAR(c->health, r.expected, 1e-4f);
        // The tick uses the bits up, so the next one judges what has happened since and does not
        // charge the same lack twice.
        EXPECT_EQ(c->careBits, 0u);
    }
    CitizenComponent* held = Citizen(5.0f);
    // With health held, the tick leaves the value at 10 and does not consume the bits either:
    // CareStarving is still there afterwards.
    session.flags = FlagHealthHeld;
    held->careBits = CareStarving;
    held->HealthTick();
    EXPECT_EQ(held->health, 10.0f);
    EXPECT_EQ(held->careBits, CareStarving);
}

TEST_F(CitizenLife, HappinessMovesHalfAPointTowardItsTarget) {
    // The target is the score times 10 / 8, so a score of 3 gives 3.75 and a score of 2 gives 2.5.
    // The tick goes by the mood bits and not by the home itself: this citizen has no home
    // throughout, yet loses the point in the first step alone, where MoodHomeless is set.
    CitizenComponent* c = Citizen(5.0f);
    // Homeless, no supplier missing, not suffering: b = 2, target 2.5.
    c->happiness = 5.0f;
    c->moodBits = MoodHomeless;
    c->HappinessTick();
    EXPECT_FLOAT_EQ(c->happiness, 4.5f);
    EXPECT_EQ(c->moodBits, 0u);
    // Events first: a partner and a birth +2, then the step toward target 3.75.
    c->happiness = 1.0f;
    c->moodBits = MoodPartner | MoodBirth;
    c->HappinessTick();
    // 1 + 2 for the two events makes 3, and the half point toward 3.75 makes 3.5.
    EXPECT_FLOAT_EQ(c->happiness, 3.5f);
    // Few food kinds cost a point of the score: target (3 - 1) / 8 x 10 = 2.5.
    c->happiness = 3.0f;
    c->moodBits = MoodAte;
    c->HappinessTick();
    EXPECT_FLOAT_EQ(c->happiness, 2.5f);
    // The own-work count starts at 0: the smaller bonus.
    EXPECT_EQ(c->ownWorkCount, 0);
    // Starting on the expected target means a wrong bonus would show as a move of up to half a
    // point, while the right one leaves the value alone.
    c->happiness = 4.375f;
    c->moodBits = MoodOwnWork;
    c->HappinessTick();   // target (3 + 0.5) x 1.25 = 4.375
    EXPECT_FLOAT_EQ(c->happiness, 4.375f);
}

TEST_F(CitizenLife, MessagesCompleteErrands) {
    CitizenComponent* c = Citizen(5.0f);
    // Raised by hand so that the tool message has something to take down.
    c->statusIcons->SetStatus(IconNoTool, true);
    c->OnWorkEvent(MessageTool, nullptr, 100, 0);
    c->OnWorkEvent(MessageTool, nullptr, 50, 0);
    // The amounts of both messages add up, 100 + 50, while the rating ends at the 50 of the
    // second.
    EXPECT_EQ(c->toolCount, 150);
    EXPECT_EQ(c->toolRating, 50);
    EXPECT_FALSE(Icon(c, IconNoTool));
    c->OnWorkEvent(MessageTreatment, nullptr, 0, 0);   // no disease: nothing
    EXPECT_EQ(c->diseaseTimer, System::Time());
    c->SetDisease(LoadDisease("mild"));
    // Kept to measure the effect: one treatment message takes 3 s off the time the disease has
    // left.
    const System::Time before = c->diseaseTimer;
    c->OnWorkEvent(MessageTreatment, nullptr, 0, 0);
    EXPECT_NEAR((before - c->diseaseTimer).AsSeconds(), 3.0f, 1e-3f);
    c->OnWorkEvent(MessageTreated, nullptr, 0, 0);
    EXPECT_TRUE(c->WasTreated());
    c->OnWorkEvent(MessageWarmClothing, nullptr, 0, 0);
    EXPECT_EQ(c->clothingKind, 2);
    EXPECT_EQ(c->clothingRecord, 2);
    // 18000 s is five years of 3600 s.
    EXPECT_NEAR(c->clothingTimer.AsSeconds(), 18000.0f, 1e-1f);
    c->OnWorkEvent(MessageLeisure, nullptr, 0, 0);
    // Sent between the leisure message and the checks, so the mood bits already set must survive
    // it.
    c->OnWorkEvent(99, nullptr, 0, 0);
    EXPECT_TRUE(c->moodBits & MoodLeisure);
    EXPECT_TRUE(c->moodBits & MoodClothed);
}

// Two meals from one store: the first is limited by the stock, the second by the hunger.
TEST_F(CitizenLife, EatingTakesOneUnitPerPointOfHungerAndNotesEachKindOnce) {
    ComponentEntity* house = AddHouse(8, 8);
    auto* store = house->GetComponent<StorageComponent>();
    ComponentDescription* bread = Template("Bread");
    store->Add(bread, 3);
    CitizenComponent* c = Citizen(5.0f);
    // Three units are in store against a hunger of 5.5, so the meal empties the store and leaves
    // 5.5 - 3 = 2.5.
    c->hunger = 5.5f;
    c->OnWorkEvent(MessageEat, house, 0, 0);
    EXPECT_FLOAT_EQ(c->hunger, 2.5f);
    EXPECT_EQ(store->GetAvailable(bread), 0);
    // What is eaten is also booked in the registry as used, under the category of the food.
    EXPECT_EQ(registry->GetUsed(GetResourceCategory(bread)), 3);
    EXPECT_TRUE(c->careBits & CareAte);
    EXPECT_TRUE(c->moodBits & MoodAte);
    store->Add(bread, 3);
    // Half a point of hunger still costs a whole unit: the store goes from 3 to 2 and hunger stops
    // at 0 instead of falling to -0.5.
    c->hunger = 0.5f;
    c->EatFrom(house);
    EXPECT_EQ(c->hunger, 0.0f);
    EXPECT_EQ(store->GetAvailable(bread), 2);
    // Bread was eaten at both meals but is listed once.
    EXPECT_EQ(c->eatenKinds.size(), 1u);
    // A null house must be accepted; nothing is checked afterwards, the call just has to return.
    c->EatFrom(nullptr);
}

TEST_F(CitizenLife, LessonsGraduateAtTheCountOrAfterTheLongestSchooling) {
    CitizenComponent* c = Citizen(5.0f);
    // Two lessons short of the 200 that graduate, so the first call shows that 199 is not yet
    // enough.
    c->lessons = 198;
    c->TakeLesson();
    EXPECT_EQ(c->lessons, 199);
    c->TakeLesson();
    EXPECT_EQ(c->lessons, 200);
    EXPECT_TRUE(c->moodBits & MoodGraduated);
    CitizenComponent* slow = Citizen(5.0f);
    // One second over four hours of schooling, 14401 s. A single lesson then lifts the count from
    // its start straight to 200, so a slow pupil ends with the same count as a regular one.
    slow->schoolTime = System::Time::FromSeconds(4.0 * 3600.0 + 1.0);
    slow->TakeLesson();
    EXPECT_EQ(slow->lessons, 200);
    // One event for each of the two graduates.
    EXPECT_EQ(session.CountEvents(EventCameOfAge), 2);
}

// The refusal happens at load: the result is null and the error text has to name the rate, so that
// whoever edits the resource can find the cause.
TEST_F(CitizenLife, ZeroInfectionRateIsRefusedWhenTheDescriptionLoads) {
    EXPECT_EQ(Load<CitizenDescription>("citizen/BadCitizen.rsc:zeroRate"), nullptr);
    EXPECT_NE(Errors().find("rate"), std::string::npos) << Errors();
}

TEST_F(CitizenLife, TheToolMeshListSitsAfterTheStandardRating) {
    CitizenComponent* c = Citizen(5.0f);
    const CitizenDescription* d = c->GetCitizenDescription();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->standardToolRating, 100);
    EXPECT_EQ(d->CountToolMeshes(), 0);
    EXPECT_EQ(d->noToolSlowdown, 5.0f);
    // The same list placed at the end of the resource makes the whole description fail to load,
    // not just the list.
    EXPECT_EQ(Load<CitizenDescription>("citizen/BadCitizen.rsc:meshesAtTheEnd"), nullptr);
}

// The life step restates its five icons only when one differs from what is shown: over random
// needs, homes, work places, sickness and icons set from outside they must read as if each were
// set at every step, and the icon's update hook must stay on exactly while any icon shows.
TEST_F(CitizenLife, LifeIconsFollowEveryChangeAsIfSetAtEveryStep) {
    // Needs are set close to their maximum and time passes, so deaths are switched off to keep one
    // citizen through the 600 rounds. The temperature of 0 stops the update from clearing the
    // cold.
    session.flags = FlagNoDeaths;
    session.temperature = 0.0f;
    const Disease* mild = LoadDisease("mild");
    ComponentEntity* house = AddHouse(8, 8);
    CitizenComponent* c = Citizen(5.0f);
    // Busy, so the step itself looks for no home or work.
    c->character->actions.Push(std::make_unique<PlayAnimation>(nullptr, 0, 1.0e6f));
    StatusIconComponent* icons = c->statusIcons;
    ASSERT_NE(icons, nullptr);
    System::Random draw;
    // A fixed seed repeats the same sequence of changes on each run, so a failing round number can
    // be reproduced.
    draw.Seed(11);
    // Both lists hold the exact limit, which must not raise the icon, and a value just above it,
    // which must.
    const float hungers[] = {0.0f, 87.5f, 88.0f, 95.0f};
    const float colds[] = {0.0f, 81.25f, 81.3f, 90.0f};
    for (int32 round = 0; round < 600; ++round) {
        switch (draw.Rand(8)) {
        case 0: c->hunger = hungers[draw.Rand(4)]; break;
        case 1: c->cold = colds[draw.Rand(4)]; break;
        case 2: c->SetHome(draw.Rand(2) ? house : nullptr, 0); break;
        // Written straight to the field, unlike the home, so nothing else is told of this worker.
        case 3: c->workPlace = draw.Rand(2) ? house : nullptr; break;
        case 4:
            c->disease = draw.Rand(2) ? mild : nullptr;
            // A long timer keeps the disease from running out while its icon is being compared.
            c->diseaseTimer = System::Time::FromSeconds(1.0e5);
            break;
        // This icon is not one of the five the step looks after, but it shares their bits and
        // hook, so the hook has to stay on while it alone is showing.
        case 5: icons->SetStatus(IconNoTool, draw.Rand(2) != 0); break;
        case 6: icons->SetFlags(0, EntityLimits::HookUpdate); break;   // as a block read without it
        default: icons->ClearAllStatus(); break;
        }
        // About half the updates have no length, so icons have to be put right even when no time
        // passes.
        c->SlowUpdate(System::Time::FromTicks(int64(draw.Rand(2)) * 60000));
        ASSERT_FALSE(IsGone(c));
        EXPECT_EQ(Icon(c, IconNoHome), c->home == nullptr) << round;
        EXPECT_EQ(Icon(c, IconStarving), c->IsStarving()) << round;
        EXPECT_EQ(Icon(c, IconFreezing), c->IsFreezing()) << round;
        EXPECT_EQ(Icon(c, IconNoWorkplace), c->workPlace == nullptr) << round;
        EXPECT_EQ(Icon(c, IconSick), c->disease != nullptr) << round;
        EXPECT_EQ((icons->GetFlags() & EntityLimits::HookUpdate) != 0, icons->GetStatusBits() != 0) << round;
    }
    // The field was set by hand, so it is cleared by hand before teardown removes the citizen and
    // the house.
    c->workPlace = nullptr;
}

TEST_F(CitizenLife, AttachToolOnADeadCitizenShowsNothing) {
    CitizenComponent* c = Citizen(5.0f);
    c->Die(DeathDisaster);
    c->AttachTool(0);
    // These are the values for no tool shown: index -1 and a scene handle with every bit set.
    EXPECT_EQ(c->shownTool, -1);
    EXPECT_EQ(c->toolSceneHandle, 0xFFFFFFFFu);
}

}  // namespace

// ---------------------------------------------------------------- disease among citizens

namespace {

// The citizen town plus a spatial tree over the characters, made after the base has set up the
// world it is hooked into.
class Sickness : public CitizenTown {
protected:
    void SetUp() override {
        CitizenTown::SetUp();
        tree = std::make_unique<SpatialTree>(32.0f, CharacterComponent::GetSpatialCharacters());
        world.spatial = tree.get();
    }
    void TearDown() override {
        // The base clears the citizens away while the tree is still hooked in; the pointer is
        // dropped afterwards, before the tree is destroyed with the fixture.
        CitizenTown::TearDown();
        world.spatial = nullptr;
    }
    std::unique_ptr<SpatialTree> tree;
};

// A disease that spreads passes to one healthy citizen within its radius at each spread, never
// to one farther off; one that does not spread stays with its first case.
TEST_F(Sickness, SpreadingReachesTheHealthyNearbyOnly) {
    // Two neighbours stand one cell away, one along the row and one along the column; the last
    // citizen is ten cells off both ways.
    CitizenComponent* first = Citizen(20.0f, 0, 16, 16);
    CitizenComponent* next = Citizen(20.0f, 1, 17, 16);
    CitizenComponent* other = Citizen(20.0f, 0, 16, 17);
    CitizenComponent* far = Citizen(20.0f, 1, 26, 26);
    first->SetDisease(LoadDisease("mild"));
    first->SpreadDisease();
    EXPECT_EQ(next->disease, nullptr);
    EXPECT_EQ(other->disease, nullptr);
    first->disease = nullptr;
    // The timer has to be cleared with the disease: time left on a citizen without a disease
    // counts as immunity and would stand in the way of the next case.
    first->diseaseTimer = System::Time();

    const Disease* catching = LoadDisease("catching");
    first->SetDisease(catching);
    EXPECT_EQ(session.outbreaks, 2) << "the town was healthy again before this case";
    // One spread reaches one citizen, so two calls are needed for the two neighbours. The third
    // call below finds nobody healthy in reach and must leave the far one alone.
    first->SpreadDisease();
    first->SpreadDisease();
    EXPECT_EQ(next->disease, catching);
    EXPECT_EQ(other->disease, catching);
    first->SpreadDisease();
    EXPECT_EQ(far->disease, nullptr);
    EXPECT_EQ(session.outbreaks, 2) << "a spread case is no new outbreak";
}

// A random case picks a disease by its case weight, and none while anyone in town is sick.
TEST_F(Sickness, ARandomCaseIsPickedByWeightWhileTheTownIsHealthy) {
    session.diseases = {LoadDisease("mild"), LoadDisease("rare")};
    CitizenComponent* c = Citizen(20.0f);
    // Keyed by pointer, so the check below relies on LoadDisease handing back the same object for
    // the same name.
    std::map<const Disease*, int32> picks;
    const int32 cases = 1000;
    for (int32 i = 0; i < cases; ++i) {
        c->CatchRandomDisease();
        ASSERT_NE(c->disease, nullptr);
        ++picks[c->disease];
        // Clearing the disease makes the town healthy again, without which the next draw would
        // pick nothing.
        c->disease = nullptr;
        c->diseaseTimer = System::Time();
    }
    // 2.5 of 12.5: a fifth, within four standard deviations (about 50 of 1000).
    EXPECT_NEAR(picks[LoadDisease("rare")], cases / 5, 50);
    // A second citizen falls ill, so the first, though healthy itself, may no longer catch a
    // random case.
    CitizenComponent* sick = Citizen(20.0f, 1, 20, 20);
    sick->SetDisease(LoadDisease("mild"));
    c->CatchRandomDisease();
    EXPECT_EQ(c->disease, nullptr);
}

// The chance of a random case blends the healthy and the unhealthy rate by the citizen's lack of
// health, then towards the imported rate by the town's trade factor, rate and scale each on its
// own. The clock is set so that the right blend fires half the time.
TEST_F(Sickness, TheInfectionChanceBlendsHealthThenTradeRateAndScaleApart) {
    session.diseases = {LoadDisease("mild")};
    CitizenComponent* c = Citizen(20.0f);
    // The description is shared by the citizens made from this template, so the changed rates
    // would reach later tests. The old ones are saved here and put back at the end; the loop uses
    // no check that returns early and would skip that.
    auto* d = const_cast<CitizenDescription*>(c->description);
    ASSERT_NE(d, nullptr);
    const ChanceRate saved[] = {d->infectionHealthy, d->infectionUnhealthy, d->infectionImported};
    d->infectionHealthy = {8.0f, 1.0f};
    d->infectionUnhealthy = {2.0f, 1.0f};
    d->infectionImported = {1.0f, 4.0f};
    const struct {
        const char* name;
        float health, trade;   // trade factors rise row by row: the registry only raises it
        // In the row with scale apart, the rate is (8 + 1) / 2 = 4.5 and the scale (1 + 4) / 2 =
        // 2.5, product 11.25. Blending the products 8 and 4 instead would give 6, so the two ways
        // are easy to tell apart.
        float rateTimesScale;
    } rows[] = {
        {"in full health", 10.0f, 0.0f, 8.0f},
        {"with no health", 0.0f, 0.0f, 2.0f},
        {"half way", 5.0f, 0.0f, 5.0f},
        {"half way to the imported rate, scale apart", 10.0f, 0.5f, 4.5f * 2.5f},
        {"at the imported rate", 10.0f, 1.0f, 4.0f},
    };
    const int32 trials = 800;
    for (const auto& row : rows) {
        if (row.trade > 0.0f) registry->RaiseTradeDiseaseFactor(row.trade, 6);
        int32 caught = 0;
        for (int32 i = 0; i < trials; ++i) {
            c->health = row.health;
            // The clock is half the product in years, for example 0.5 x 8 x 3600 = 14400 s in full
            // health. The tick then adds no time of its own.
            c->infectionClock = System::Time::FromSeconds(0.5 * row.rateTimesScale * 12.0 * 300.0);
            EXPECT_TRUE(c->DiseaseTick(System::Time()));
            // The clock starts over whether or not the draw gave a disease, so it must be set anew
            // for each trial.
            EXPECT_TRUE(c->infectionClock.IsZero()) << row.name;
            if (c->disease) ++caught;
            c->disease = nullptr;
            c->diseaseTimer = System::Time();
        }
        // Half of 800 within four standard deviations (about 57).
        EXPECT_NEAR(caught, trials / 2, 57) << row.name;
    }
    d->infectionHealthy = saved[0], d->infectionUnhealthy = saved[1], d->infectionImported = saved[2];
}

}  // namespace

// ---------------------------------------------------------------- turning and height

namespace {

using Bearing = Sickness;

// One step of a standing character: it turns the short way, a share of the turn at a time, and
// keeps to the ground, a path's level, its fixed height or its lowest height as its description says.
TEST_F(Bearing, AStepTurnsTheShortWayAndSetsTheHeight) {
    // Inputs and results of one step. The headings follow from keeping 0.85 of the old one: from 0
    // to 90 the step is 0.15 x 90 = 13.5. From -179 to 170 the short way is -11, the step -1.65,
    // and -180.65 comes round to 179.35.
    struct Case {
        const char* name;
        float yaw, target, offset;
        // When they meet, a path wins over the fixed and the lowest height, and a root-only update
        // on a path leaves the height alone.
        bool fixed, rootOnly, path;
        float minimum;
        float heading, z;   // after the step; z < -100: the ground's own height
    };
    const Case cases[] = {
        {"a quarter turn blends", 0.0f, 90.0f, 0.0f, false, false, false, -10.0f, 13.5f, -1000.0f},
        {"the short way across the back", 170.0f, -170.0f, 0.0f, false, false, false, -10.0f, 173.0f, -1000.0f},
        {"past -180 comes round", -179.0f, 170.0f, 0.0f, false, false, false, -10.0f, 179.35f, -1000.0f},
        {"a tenth of a degree snaps", 10.0f, 10.05f, 0.0f, false, false, false, -10.0f, 10.05f, -1000.0f},
        {"the offset is kept on the model", 30.0f, 0.0f, 20.0f, false, false, false, -10.0f, 25.5f, -1000.0f},
        {"no lower than the lowest height", 0.0f, 0.0f, 0.0f, false, false, false, 5.0f, 0.0f, 5.0f},
        {"a fixed height", 0.0f, 0.0f, 0.0f, true, false, false, -10.0f, 0.0f, 2.5f},
        {"a path is walked at level 0", 0.0f, 0.0f, 0.0f, true, false, true, 5.0f, 0.0f, 0.0f},
        {"a step of its frame keeps the height it had", 0.0f, 0.0f, 0.0f, false, true, true, -10.0f, 0.0f, 7.0f},
        {"and a fixed height still holds", 0.0f, 0.0f, 0.0f, true, true, false, -10.0f, 0.0f, 2.5f},
    };
    for (const Case& c : cases) {
        CitizenComponent* who = Citizen(20.0f, 0, 16, 16);
        ComponentEntity* e = who->GetOwner();
        // Shared by the citizens of the template, hence the values put back at the end of each
        // round.
        auto* d = const_cast<CharacterDescription*>(e->GetTemplate()->FindDescription<CharacterDescription>());
        ASSERT_NE(d, nullptr);
        const float blend = d->headingBlend;
        d->headingBlend = 0.85f;   // the share of the old heading each step keeps
        d->headingOffset = c.offset;
        d->fixedHeight = c.fixed;
        d->fixedHeightValue = 2.5f;
        d->minimumHeight = c.minimum;
        auto* character = e->GetComponent<CharacterComponent>();
        auto* model = e->GetComponent<ModelComponent>();
        const Math::Vector3 at = CellCentre(16, 16);
        // The starting height of 7 differs from the other expected heights, so a height that was
        // kept can be told from one that was set.
        model->transform = Math::Transform::FromTranslation(Math::Vector3(at.x, at.y, 7.0f));
        // The model carries the heading plus the offset, and the check takes the offset off again:
        // 30 + 20 goes in, and 25.5 is read after the offset is removed.
        model->yaw = c.yaw + c.offset;
        character->targetHeading = c.target;
        character->speed = 0.0f;
        const int32 cell = services.map->CellIndexAt(at);
        // Remembered because the cell may be turned into a path for this step and has to be
        // restored for the next case.
        const uint8 type = services.map->GetCellType(cell);
        if (c.path) services.map->SetCellType(cell, CellType::Path);
        // A static switch that affects mesh instances in general, so it is lowered again right
        // after the step.
        Graphics::MeshInstance::_rootOnlyUpdates = c.rootOnly;
        character->Update(System::Time::FromSeconds(1.0 / 60));
        Graphics::MeshInstance::_rootOnlyUpdates = false;
        services.map->SetCellType(cell, type);
        EXPECT_NEAR(model->yaw - c.offset, c.heading, 1e-3) << c.name;
        const float ground = services.map->GetSurfacePoint(at.x, at.y, false).z;
        EXPECT_NEAR(model->transform.GetTranslation().z, c.z < -100.0f ? ground : c.z, 1e-4) << c.name;
        d->headingBlend = blend, d->headingOffset = 0.0f, d->fixedHeight = false, d->minimumHeight = -10.0f;
    }
}

}  // namespace
