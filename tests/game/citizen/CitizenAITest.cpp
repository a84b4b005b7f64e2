/*
 * Checks how a citizen decides what to do next, from the candidate list through the choice to the
 * saved state. The first tests run the static candidate builder and the sort on plain data. The
 * Decisions fixture then puts a real citizen in a small town and replaces the calls behind the
 * decision with a recording double, so a test edits one needs table, steps the component and reads
 * the log, the cooldowns and the action stack. The save tests write blocks of older versions by
 * hand and load them through the component. The calls and the action world are installed through
 * static setters, so each test that sets them must also take them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "game/citizen/ChainBuilders.h"
#include "game/citizen/CharacterComponent.h"
#include "game/citizen/CitizenAIComponent.h"
#include "game/citizen/actions/ActionWorld.h"
#include "game/citizen/actions/WorkActions.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/town/TownTestSupport.h"
#include "io/MemoryStream.h"
#include "object/PersistScope.h"
#include "system/Random.h"

namespace {

namespace B = CitizenBehaviour;
using Pairs = std::vector<std::pair<int32, int32>>;

// Drops the spare field and keeps the list order, so a comparison also catches records appended in
// the wrong order.
Pairs AsPairs(const BehaviourCandidate* list, int32 n) {
    Pairs out;
    for (int32 i = 0; i < n; ++i) out.emplace_back(list[i].behaviour, list[i].priority);
    return out;
}

// A content adult: nothing pressing, thresholds at their usual values.
CitizenNeeds Content() {
    // Fields not set here keep the defaults of CitizenNeeds, such as the urgent thresholds, no
    // danger and nothing carried. Tests change single fields from this state, so a changed value
    // here shifts the expected lists of many cases.
    CitizenNeeds n;
    n.age = 30.0f;
    n.health = 10.0f;
    n.lowHealth = 3.0f;
    n.happiness = 0.9f;
    n.hunger = 0.5f;
    n.cold = 0.5f;
    n.clothingLevel = 1;
    n.toolCount = 1;
    n.hasHome = true;
    n.homeHasFoodStock = true;
    n.homeHasFuelStock = true;
    return n;
}

System::Time S(double s) { return System::Time::FromSeconds(s); }

}  // namespace

// ---------------------------------------------------------------- candidate tables

struct CandidateCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture; each one edits a copy
    // of the content adult.
    void (*change)(CitizenNeeds&);
    // Both times are in seconds and are turned into System::Time when the builder is called.
    double sinceLeisure;
    double carrying;
    bool urgentOnly;
    Pairs expected;   // in append order
};

// Each case names one change to the content adult and the exact list that must follow. Several
// cases sit right on a limit and just past it, since the comparisons are strict in some places and
// not in others: hunger equal to its urgent threshold adds nothing, while cold equal to its own
// adds {1, 6}.
TEST(CitizenAICandidates, TablesFollowTheNeeds) {
    // Pairs are behaviour and priority. The content adult gets {12, 0} for leisure and {9, 2} for
    // own work. With no food stock at home the errand is {6, 4}, but with hunger at 2.5, above the
    // urgent threshold, it rises to {6, 6} and {14, 7} and {0, 6} go in front.
    const CandidateCase cases[] = {
        {"content adult", [](CitizenNeeds&) {}, 0, 0, false, {{12, 0}, {9, 2}}},
        {"sick with a place gets treatment alone",
         [](CitizenNeeds& n) { n.diseased = n.hasTreatmentPlace = true, n.hunger = n.cold = 9.0f, n.carried = 5; },
         2000, 400, false, {{5, 6}}},
        {"sick adult without a place keeps only home errands",
         [](CitizenNeeds& n) { n.diseased = true, n.homeHasFoodStock = n.homeHasFuelStock = false, n.toolCount = 0, n.carried = 3; },
         0, 0, false, {{5, 6}, {12, 0}, {6, 4}, {7, 4}}},
        {"hunger exactly at both thresholds adds nothing",
         [](CitizenNeeds& n) { n.hunger = n.urgentHunger = n.hungerThreshold = 1.5f; }, 0, 0, false, {{12, 0}, {9, 2}}},
        {"hunger above the urgent threshold",
         [](CitizenNeeds& n) { n.hunger = 2.5f, n.homeHasFoodStock = false; }, 0, 0, false,
         {{14, 7}, {0, 6}, {12, 0}, {6, 6}, {9, 2}}},
        {"cold exactly at the urgent threshold",
         [](CitizenNeeds& n) { n.cold = n.urgentCold; }, 0, 0, false, {{1, 6}, {12, 0}, {9, 2}}},
        {"danger, no clothing, low health",
         [](CitizenNeeds& n) { n.inDanger = true, n.clothingLevel = 0, n.health = 1.0f; }, 0, 0, false,
         {{2, 7}, {3, 3}, {4, 3}, {12, 0}, {9, 2}}},
        {"a health item already used", [](CitizenNeeds& n) { n.health = 1.0f, n.careBits = 0x200; }, 0, 0, false,
         {{12, 0}, {9, 2}}},
        {"leisure at exactly 1800 s", [](CitizenNeeds&) {}, 1800, 0, false, {{12, 0}, {9, 2}}},
        {"leisure after 1800 s", [](CitizenNeeds&) {}, 1800.1, 0, false, {{12, 2}, {9, 2}}},
        {"unhappy after 75 s", [](CitizenNeeds& n) { n.happiness = 0.2f; }, 75.1, 0, false, {{12, 2}, {9, 2}}},
        {"below threshold B at 300 s", [](CitizenNeeds& n) { n.happiness = 0.5f; }, 300, 0, false, {{12, 0}, {9, 2}}},
        {"below threshold B after 300 s", [](CitizenNeeds& n) { n.happiness = 0.5f; }, 300.5, 0, false, {{12, 2}, {9, 2}}},
        {"student", [](CitizenNeeds& n) { n.age = 30.0f, n.hasSchoolPlace = true, n.toolCount = 0; }, 0, 0, false,
         {{12, 0}, {10, 2}}},
        {"homeless child", [](CitizenNeeds& n) { n.age = 5.0f, n.hasHome = false, n.homeHasFoodStock = n.homeHasFuelStock = false; },
         0, 0, false, {{12, 0}, {11, 0}, {6, 4}, {7, 4}}},
        {"partner already fetching food",
         [](CitizenNeeds& n) { n.homeHasFoodStock = n.homeHasFuelStock = false, n.hasPartner = true, n.partnerErrand = 1; },
         0, 0, false, {{12, 0}, {7, 4}, {9, 2}}},
        {"no tool, carrying a short while", [](CitizenNeeds& n) { n.toolCount = 0, n.carried = 4; }, 0, 300, false,
         {{12, 0}, {8, 5}, {9, 2}, {13, 1}}},
        {"carrying long", [](CitizenNeeds& n) { n.carried = 4; }, 0, 300.5, false, {{12, 0}, {9, 2}, {13, 3}}},
        {"urgent only stops before leisure",
         [](CitizenNeeds& n) { n.hunger = 3.0f, n.inDanger = true, n.toolCount = 0; }, 5000, 0, true,
         {{14, 7}, {0, 6}, {2, 7}}},
    };
    for (const CandidateCase& c : cases) {
        // Built anew for each case, so no change leaks into the next one.
        CitizenNeeds needs = Content();
        c.change(needs);
        BehaviourCandidate list[CitizenAILimits::MaxCandidates];
        // The static overload works on the given values alone and neither shuffles nor sorts,
        // which is why the expected lists can be in append order.
        const int32 n = CitizenAIComponent::BuildCandidates(needs, S(c.sinceLeisure), S(c.carrying), list, c.urgentOnly);
        EXPECT_EQ(AsPairs(list, n), c.expected) << c.name;
        for (int32 i = 0; i < n; ++i) EXPECT_EQ(list[i].spare, 0) << c.name;
    }
}

// Random lists check two rules at once: priorities never rise along the result, and no record is
// lost, doubled or altered. The order among equal priorities is left open.
TEST(CitizenAICandidates, SortPutsHighestFirstAndKeepsEveryRecord) {
    System::Random random(7);
    for (int round = 0; round < 300; ++round) {
        // At least one record and at most a full list, so the longest list the component can hold
        // is covered too.
        const int32 n = 1 + random.Rand(CitizenAILimits::MaxCandidates);
        std::vector<BehaviourCandidate> list(size_t(n), BehaviourCandidate{});
        // The index serves as the behaviour, so every record in a list is distinct and a lost one
        // cannot hide behind a twin.
        for (int32 i = 0; i < n; ++i) list[size_t(i)] = BehaviourCandidate{i, random.Rand(8), 0};
        std::vector<BehaviourCandidate> sorted = list;
        SortBehaviourCandidates(sorted.data(), n);
        for (int32 i = 1; i < n; ++i) ASSERT_GE(sorted[size_t(i - 1)].priority, sorted[size_t(i)].priority);
        std::vector<int32> before, after;
        // Packs a record into one number. Priorities stay below 8, so 16 per behaviour leaves no
        // overlap: behaviour 3 with priority 5 gives 53.
        for (int32 i = 0; i < n; ++i) before.push_back(list[size_t(i)].behaviour * 16 + list[size_t(i)].priority);
        for (int32 i = 0; i < n; ++i) after.push_back(sorted[size_t(i)].behaviour * 16 + sorted[size_t(i)].priority);
        // Sorting both sides removes the order, leaving a comparison of the contents alone.
        std::sort(before.begin(), before.end());
        std::sort(after.begin(), after.end());
        ASSERT_EQ(before, after);
    }
}

// ---------------------------------------------------------------- the decision on a real citizen

namespace {

// The citizen's reads come from a table; each builder pushes one step and notes its name.
class RecordingCalls : public CitizenAICalls {
public:
    // The citizen passed in is ignored: all citizens of a test share the one table, read afresh at
    // each call, so an edit to needs takes effect at the next decision.
    void ReadNeeds(const CitizenComponent&, CitizenNeeds& out) override { out = needs; }
    // Hands out the same full table as ReadNeeds, so a decision sees the same values whichever of
    // the two reads it uses.
    void ReadPressingNeeds(const CitizenComponent&, CitizenNeeds& out) override { out = needs; }
    bool IsInDanger(const CitizenComponent&) override { return needs.inDanger; }
    void RunLifeStep(CitizenComponent& c) override {
        log.push_back("life");
        // Kills the owner in the middle of the message, so a test can see whether the decision
        // after the life step is still made.
        if (dieInLifeStep) c.GetOwner()->Kill();
    }
    int32 GetCarriedAmount(const CitizenComponent&) override { return needs.carried; }
    // The town tests' professions are tokens, not resources.
    int32 GetCarryCapacity(const CitizenComponent&) override { return 10; }
    int32 GetGeneralCarryCapacity() override { return 10; }
    bool CanReach(const CitizenComponent&, const ComponentEntity*) override { return reachable; }
    // Eating clears the hunger in the shared table, so whatever the same step reads afterwards
    // already sees a fed citizen.
    void EatFrom(CitizenComponent&, ComponentEntity&) override { log.push_back("eat-at-home"), needs.hunger = 0.0f; }
    void DeliverCarriedGoods(CitizenComponent& c) override { Push(c, "deliver"); }
    void MarkBusy(CitizenComponent&) override { log.push_back("busy"); }
    void NoteMissingClothing(CitizenComponent&) override { log.push_back("no-clothing"); }
    void NoteMissingSupply(CitizenComponent&) override { log.push_back("no-supply"); }
    ComponentEntity* GetTreatmentPlace(const CitizenComponent&) override { return treatment; }
    void LeaveTreatment(CitizenComponent&) override { log.push_back("leave-treatment"); }
    CitizenComponent* GetParent(const CitizenComponent&) override { return parent; }
    // Answers for the parent alone. A deciding child therefore reaches the second parent only
    // through the first, and the citizen itself has no partner here.
    CitizenComponent* GetPartner(const CitizenComponent& c) override { return &c == parent ? partner : nullptr; }
    int32 GetAvailableFood(const ComponentEntity&) override { return homeFood; }
    // Without work it only logs and leaves the stack as it was, so the tests can tell a search
    // that failed from one that gave the citizen a chain.
    void FindLaborerWork(CitizenComponent& c) override { if (workFound) Push(c, "labour"); else log.push_back("no-labour"); }
    void FindOwnWork(CitizenComponent& c) override { if (workFound) Push(c, "work"); else log.push_back("no-work"); }
    void BuildEat(CitizenComponent& c, ComponentEntity*, const Math::Vector3&, bool) override { Push(c, "eat"); }
    // The message number goes into the log, so a test can tell which kind of visit was built.
    void BuildWorkAtLocation(CitizenComponent& c, const Math::Vector3&, int32 message, float) override {
        Push(c, "visit " + std::to_string(message));
    }
    void BuildGoHome(CitizenComponent& c, ComponentEntity*, const Math::Vector3&) override { Push(c, "home"); }
    // Keeps the target and the waiting time of the last call, since the pushed step itself carries
    // neither.
    void BuildFollowParent(CitizenComponent& c, const Math::Vector3& p, float wait) override {
        followed = p, waited = wait;
        Push(c, "follow");
    }
    void BuildLeisureVisit(CitizenComponent& c, ComponentEntity* site, const Math::Vector3& p, float stay, bool bonus) override {
        visitSite = site, visitPoint = p, visitStay = stay, visitBonus = bonus;
        Push(c, "leisure");
    }

    // Stands in for a whole chain: one animation step makes the stack non-empty, which is what
    // counts as being busy. It does not clear the stack first, so a chain already there stays and
    // the count grows.
    void Push(CitizenComponent& c, const std::string& what) {
        log.push_back(what);
        c.GetOwner()->GetComponent<CharacterComponent>()->actions.Push(std::make_unique<PlayAnimation>(nullptr, 0, 5.0f));
    }

    // The single source for the reads above; tests change its fields directly between steps.
    CitizenNeeds needs = Content();
    std::vector<std::string> log;
    bool reachable = true;
    bool workFound = true;
    bool dieInLifeStep = false;
    // Zero by default, so a citizen with a home finds nothing to eat there unless the test says
    // so.
    int32 homeFood = 0;
    ComponentEntity* treatment = nullptr;
    CitizenComponent* parent = nullptr;
    CitizenComponent* partner = nullptr;
    // What the last follow or leisure call was given; they keep their values until the next such
    // call.
    Math::Vector3 followed, visitPoint;
    float waited = 0.0f, visitStay = 0.0f;
    bool visitBonus = false;
    ComponentEntity* visitSite = nullptr;
};

// A town of 32 by 32 cells with one deciding citizen and the recording calls installed. The
// citizen's own fields matter little, as its needs come from the double's table.
class Decisions : public TownTest::Town {
protected:
    void SetUp() override {
        TownTest::Town::SetUp();
        MakeTown(32);
        // Only after MakeTown do the map and registry exist to be pointed at.
        aw.map = world->map.get();
        aw.registry = registry.get();
        aw.random = &random;
        ActionWorld::SetCurrent(&aw);
        CitizenAIComponent::SetCalls(&calls);
        // Made last, so that it enters the world with the action world and the calls already
        // installed.
        ai = MakeCitizen();
    }
    void TearDown() override {
        // Both static pointers lead to members of this fixture and would dangle once it is gone,
        // so they are withdrawn before the town is taken down.
        CitizenAIComponent::SetCalls(nullptr);
        ActionWorld::SetCurrent(nullptr);
        TownTest::Town::TearDown();
    }
    // The citizen is not moved to a cell. Its untouched transform lies at the centre of the map,
    // which the parent and leisure tests count on for their distances.
    CitizenAIComponent* MakeCitizen() {
        ComponentDescription* templ = Load<ComponentDescription>("citizen/DecidingCitizen.rsc");
        EXPECT_NE(templ, nullptr) << Errors();
        auto* e = new ComponentEntity(templ);
        entities.push_back(e);
        e->DispatchOnAddToWorld();
        return e->GetComponent<CitizenAIComponent>();
    }
    ActionStack& Stack(CitizenAIComponent* c) { return c->GetOwner()->GetComponent<CharacterComponent>()->actions; }

    ActionWorld aw;
    RecordingCalls calls;
    CitizenAIComponent* ai = nullptr;
};

}  // namespace

// Entering the world is enough to link the citizen; the test sets nothing by hand. A fresh
// component counts as being at leisure with nothing forced.
TEST_F(Decisions, TheComponentFindsItsCitizen) {
    ASSERT_NE(ai, nullptr);
    EXPECT_NE(ai->GetCitizen(), nullptr);
    EXPECT_EQ(ai->GetCurrentBehaviour(), B::Leisure);
    EXPECT_EQ(ai->GetForcedBehaviour(), B::None);
}

TEST_F(Decisions, AnIdleCitizenTakesTheHighestCandidateThatStarts) {
    calls.needs.toolCount = 0;   // {8, 5} first, but no supplier: cooldown, then own work {9, 2}
    ai->SlowUpdate(S(1.0));
    EXPECT_EQ(ai->GetCurrentBehaviour(), B::OwnWork);
    // The tool search failed without a log entry, so the only trace of it is the cooldown below.
    EXPECT_EQ(calls.log, (std::vector<std::string>{"work"}));
    // Still the full 75 s after a step of 1 s: the step counts cooldowns down first and the
    // decision sets new ones afterwards. The other order would leave 74.
    EXPECT_EQ(ai->GetCooldown(B::GetTool), S(75.0));
    EXPECT_FALSE(Stack(ai).IsEmpty());
}

TEST_F(Decisions, CooldownsSkipTheStarterAndRunDown) {
    // Longer than the first step of 1.5 s, so 0.5 s is left when the decision is made and own work
    // is passed over.
    ai->SetCooldown(B::OwnWork, S(2.0));
    // Unhappy enough that leisure is due after 75 s, so the 100 s set below raise it from priority
    // 0 to 2.
    calls.needs.happiness = 0.1f;
    ai->SetSinceLeisure(S(100.0));   // leisure {12, 2} ties with work: the cooldown decides
    ai->SlowUpdate(S(1.5));
    EXPECT_EQ(ai->GetCurrentBehaviour(), B::Leisure);
    EXPECT_EQ(ai->GetCooldown(B::OwnWork), S(0.5));
    EXPECT_TRUE(std::find(calls.log.begin(), calls.log.end(), "work") == calls.log.end());
    // Without a chain the next step decides again; with one left on the stack the citizen would
    // count as busy.
    Stack(ai).Clear();
    ai->SlowUpdate(S(1.0));   // runs out below zero: 0, and the work starts
    EXPECT_EQ(ai->GetCooldown(B::OwnWork), System::Time::Zero());
}

TEST_F(Decisions, ACitizenWithNothingToDoStandsASecondBeforeLookingAgain) {
    // With work refused and leisure on a long cooldown, no candidate of a content adult can start.
    calls.workFound = false;
    ai->SetCooldown(B::Leisure, S(3600.0));   // nowhere to go either
    const std::vector<std::string> once{"no-work"}, twice{"no-work", "no-work"};
    ai->SlowUpdate(S(1.0 / 60.0));
    EXPECT_EQ(calls.log, once);
    // The wait is set by the failed decision itself, so none of the current step has been taken
    // off it yet.
    EXPECT_EQ(ai->GetIdleWait(), S(CitizenAILimits::IdleWait));
    // The 59 steps use up 59/60 of the second, and the one after them ends it.
    for (int i = 0; i < 59; ++i) ai->SlowUpdate(S(1.0 / 60.0));
    EXPECT_EQ(calls.log, once) << "asked again within the second";
    ai->SlowUpdate(S(1.0 / 60.0));
    EXPECT_EQ(calls.log, twice) << "not asked once the second is over";

    // Danger is weighed all the same while it stands.
    calls.log.clear();
    // The idle wait holds back ordinary decisions only. Danger puts labour first, and as an urgent
    // decision stops there, own work is not asked and the log has a single entry.
    calls.needs.inDanger = true;
    ai->SlowUpdate(S(1.0 / 60.0));
    EXPECT_EQ(calls.log, (std::vector<std::string>{"no-labour"}));
    calls.needs.inDanger = false;

    // Work found while busy: the stand is over, and a chain that runs out brings the next
    // decision at once.
    Stack(ai).Clear();
    // Half a second is still to run, yet the message must lead to a decision at once and clear the
    // wait.
    ai->SetIdleWait(S(0.5));
    calls.log.clear();
    calls.workFound = true;
    ai->OnWorkEvent(0, nullptr, 0, 0);
    EXPECT_EQ(calls.log, (std::vector<std::string>{"life", "work"}));
    EXPECT_EQ(ai->GetIdleWait(), System::Time::Zero());
}

TEST_F(Decisions, AForcedBehaviourGoesFirstAndStaysUntilItStarts) {
    calls.needs.carried = 3;   // the food errand first delivers what the citizen carries
    ComponentEntity* house = Place("House", 10, 10);
    ai->GetCitizen()->home = house;
    // Counts as started because the delivery was built. The errand is kept as forced so that it is
    // taken up again once the hands are empty.
    EXPECT_TRUE(ai->StartStockHomeFood());
    EXPECT_EQ(ai->GetForcedBehaviour(), B::StockHomeFood);
    // Plays the end of the delivery, leaving the citizen idle for the next decision.
    Stack(ai).Clear();
    calls.log.clear();

    // Home unreachable now: the forced errand fails, stays set, and the decision goes on.
    calls.reachable = false;
    // Nothing left to deliver, so the errand now gets as far as the walk home and fails there.
    calls.needs.carried = 0;
    ai->SlowUpdate(S(1.0));
    EXPECT_EQ(ai->GetForcedBehaviour(), B::StockHomeFood);
    // A failed forced behaviour does not end the decision: the normal candidates still get their
    // turn in the same step.
    EXPECT_EQ(ai->GetCurrentBehaviour(), B::OwnWork);
    EXPECT_GT(ai->GetCooldown(B::StockHomeFood), System::Time::Zero());
    // The home was set by hand, so it is taken back by hand before the town goes down.
    ai->GetCitizen()->home = nullptr;
}

// An idle citizen walks down the list until something starts. One with a running chain tries the
// first urgent candidate only, and that one becomes the current behaviour even if nothing came of
// it.
TEST_F(Decisions, AnUrgentDecisionOverAChainTakesTheFirstCandidateEvenWhenItFails) {
    Stack(ai).Push(std::make_unique<PlayAnimation>(nullptr, 0, 60.0f));
    calls.needs.inDanger = true;
    calls.workFound = false;
    ai->SlowUpdate(S(1.0));
    EXPECT_EQ(ai->GetCurrentBehaviour(), B::LaborerWork);
    EXPECT_EQ(calls.log, (std::vector<std::string>{"no-labour"}));
    EXPECT_EQ(Stack(ai).GetCount(), 1);   // the old chain goes on
    // In danger and already on labour: no further urgent decision.
    calls.log.clear();
    // The danger lasts, but labour is already current, so the step must not ask for it a second
    // time. Otherwise a citizen in danger would search on every step.
    ai->SlowUpdate(S(1.0));
    EXPECT_TRUE(calls.log.empty());
}

TEST_F(Decisions, UrgentHungerEatsFromHomeFirstAndItsMarkerClearsAtTheThreshold) {
    ComponentEntity* house = Place("House", 10, 10);
    ai->GetCitizen()->home = house;
    // Food at home is enough; no supplier is needed for this first part.
    calls.homeFood = 3;
    calls.needs.hunger = 2.5f;   // urgent threshold 2
    ai->SlowUpdate(S(1.0));
    // Eating comes ahead of everything else in the step. Only the first entry is checked, since
    // the fed and idle citizen goes on to decide as usual.
    EXPECT_EQ(calls.log.front(), "eat-at-home");   // hunger falls to 0: no urgent decision
    EXPECT_FALSE(ai->IsUrgentFood());

    Stack(ai).Clear();
    calls.log.clear();
    calls.homeFood = 0;
    calls.needs.hunger = 2.5f;
    // A running chain makes the next decision an urgent one, which keeps its first candidate.
    Stack(ai).Push(std::make_unique<PlayAnimation>(nullptr, 0, 60.0f));
    ai->SlowUpdate(S(1.0));   // nothing at home, no food anywhere in town
    EXPECT_EQ(ai->GetCurrentBehaviour(), B::UrgentFood);   // the first candidate, though it failed
    EXPECT_TRUE(ai->IsUrgentFood());
    EXPECT_EQ(ai->GetCooldown(B::UrgentFood), S(3.75));
    // One failed search sets both food cooldowns, so the plain food behaviour does not repeat the
    // same search straight away.
    EXPECT_EQ(ai->GetCooldown(B::GetFood), S(3.75));
    EXPECT_EQ(Stack(ai).GetCount(), 1);

    // Equal to the threshold is no longer urgent, in line with the strict comparison in the
    // candidate table.
    calls.needs.hunger = calls.needs.urgentHunger;   // back at the threshold: the marker goes
    ai->SlowUpdate(S(1.0));
    EXPECT_FALSE(ai->IsUrgentFood());
    ai->GetCitizen()->home = nullptr;
}

// Run twice, first through the starter alone and then through a whole decision. With a treatment
// place the sick citizen has {5, 6} as its only candidate, so the second run can end nowhere else.
TEST_F(Decisions, SeekingTreatmentWithAPlaceCountsAsAStart) {
    calls.treatment = Place("Healer", 12, 12);
    calls.needs.diseased = calls.needs.hasTreatmentPlace = true;
    EXPECT_TRUE(ai->StartSeekTreatment());
    // The visit is built before the citizen is marked busy, and the log fixes that order.
    EXPECT_EQ(calls.log, (std::vector<std::string>{"visit 5", "busy"}));
    Stack(ai).Clear();
    calls.log.clear();
    ai->SlowUpdate(S(1.0));
    EXPECT_EQ(ai->GetCurrentBehaviour(), B::SeekTreatment);
}

TEST_F(Decisions, ClothingSearchWithoutSupplierNotesItAndWaits75Seconds) {
    calls.needs.clothingLevel = 0;
    // Calling the starter directly shows the failure and its cooldown; the later call through
    // StartBehaviour shows that the cooldown is respected.
    EXPECT_FALSE(ai->StartGetClothing());
    EXPECT_EQ(calls.log, (std::vector<std::string>{"no-clothing"}));
    EXPECT_EQ(ai->GetCooldown(B::GetClothing), S(75.0));
    calls.log.clear();
    EXPECT_FALSE(ai->StartBehaviour(B::GetClothing));   // on cooldown: the starter is not called
    EXPECT_TRUE(calls.log.empty());
}

// Each row prepares one reason to fail, or to put the errand off, and lists the cooldowns, log
// entries and forced behaviour that must follow.
TEST_F(Decisions, StartersThatFindNothingSetTheirCooldowns) {
    ComponentEntity* house = Place("House", 10, 10);
    struct Row {
        const char* name;
        int32 behaviour;
        void (*setup)(RecordingCalls&, CitizenComponent&, ComponentEntity* house);
        bool started;
        // Behaviour and seconds. Paired behaviours share a failure: GetFood also sets UrgentFood,
        // and UrgentWarmth also sets WarmUp, both to 3.75 s.
        std::vector<std::pair<int32, double>> cooldowns;
        std::vector<std::string> log;
        // Differs from None only where carried goods are delivered first; the health item is then
        // kept as forced and gets no cooldown, as it has not failed.
        int32 forced;
    };
    const Row rows[] = {
        {"no food anywhere", B::GetFood, [](RecordingCalls&, CitizenComponent&, ComponentEntity*) {}, false,
         {{B::GetFood, 3.75}, {B::UrgentFood, 3.75}}, {}, B::None},
        {"no warm place", B::UrgentWarmth, [](RecordingCalls& c, CitizenComponent&, ComponentEntity*) { c.needs.cold = 5.0f; },
         false, {{B::WarmUp, 3.75}, {B::UrgentWarmth, 3.75}}, {}, B::None},
        {"already clothed", B::GetClothing, [](RecordingCalls& c, CitizenComponent&, ComponentEntity*) { c.needs.clothingLevel = 1; },
         false, {{B::GetClothing, 75.0}}, {}, B::None},
        {"already has a tool", B::GetTool, [](RecordingCalls& c, CitizenComponent&, ComponentEntity*) { c.needs.toolCount = 1; },
         false, {{B::GetTool, 75.0}}, {}, B::None},
        {"health item while carrying", B::UseHealthItem,
         [](RecordingCalls& c, CitizenComponent&, ComponentEntity*) { c.needs.carried = 2; }, true, {{B::UseHealthItem, 0.0}},
         {"deliver"}, B::UseHealthItem},
        {"no health item", B::UseHealthItem, [](RecordingCalls&, CitizenComponent&, ComponentEntity*) {}, false,
         {{B::UseHealthItem, 75.0}}, {}, B::None},
        {"homeless food errand", B::StockHomeFood, [](RecordingCalls&, CitizenComponent&, ComponentEntity*) {}, false,
         {{B::StockHomeFood, 7.5}}, {}, B::None},
        {"no fuel supplier", B::StockHomeFuel,
         [](RecordingCalls&, CitizenComponent& c, ComponentEntity* h) { c.home = h; }, false, {{B::StockHomeFuel, 30.0}},
         {"no-supply"}, B::None},
    };
    for (const Row& r : rows) {
        // Everything a row may have touched is put back first. A cooldown left from an earlier row
        // would make StartBehaviour refuse before the starter is reached.
        calls.needs = Content();
        calls.log.clear();
        ai->GetCitizen()->home = nullptr;
        ai->SetForcedBehaviour(B::None);
        for (int32 b = 0; b < B::Count; ++b) ai->SetCooldown(b, System::Time::Zero());
        Stack(ai).Clear();
        // Runs after the reset, so a home or a need set by the row is not wiped again.
        r.setup(calls, *ai->GetCitizen(), house);
        EXPECT_EQ(ai->StartBehaviour(r.behaviour), r.started) << r.name;
        for (const auto& [b, seconds] : r.cooldowns)
            EXPECT_NEAR(ai->GetCooldown(b).AsSecondsDouble(), seconds, 1e-3) << r.name << " " << b;
        EXPECT_EQ(calls.log, r.log) << r.name;
        EXPECT_EQ(ai->GetForcedBehaviour(), r.forced) << r.name;
    }
    ai->GetCitizen()->home = nullptr;
}

TEST_F(Decisions, AChildFollowsEitherParent) {
    CitizenAIComponent* mother = MakeCitizen();
    CitizenAIComponent* father = MakeCitizen();
    // The parents stand on opposite sides of the child at the centre, so the point walked to shows
    // which of them was chosen: (6, 6) beside the mother at (5, 5), (24, 24) beside the father at
    // (25, 25).
    mother->GetOwner()->GetComponent<ModelComponent>()->transform = Math::Transform::FromTranslation(CellCentre(5, 5));
    father->GetOwner()->GetComponent<ModelComponent>()->transform = Math::Transform::FromTranslation(CellCentre(25, 25));
    calls.parent = mother->GetCitizen();
    calls.partner = father->GetCitizen();
    int32 byMother = 0, byFather = 0;
    // The choice is random, so it is repeated often enough for both parents to come up.
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(ai->StartFollowParent());
        // The walk ends on a neighbour cell of the followed parent, on the child's side.
        if ((calls.followed - CellCentre(6, 6)).Length() < 0.01f) ++byMother;
        if ((calls.followed - CellCentre(24, 24)).Length() < 0.01f) ++byFather;
        EXPECT_GE(calls.waited, 3.0f);
        EXPECT_LT(calls.waited, 10.0f);
        Stack(ai).Clear();
    }
    // Every walk ended at one of the two expected cells and none anywhere else.
    EXPECT_EQ(byMother + byFather, 40);
    EXPECT_GT(byMother, 0);
    EXPECT_GT(byFather, 0);
    // The partner is still set, but it is only found through the parent, so now there is nobody to
    // follow.
    calls.parent = nullptr;
    EXPECT_FALSE(ai->StartFollowParent());
}

TEST_F(Decisions, LeisureWithoutSitesWandersToANearbyConnectedCell) {
    calls.needs.leisureRange = 10;
    // A value other than zero, so the reset checked at the end can be seen.
    ai->SetSinceLeisure(S(500.0));
    ASSERT_TRUE(ai->StartLeisure());
    // No site and no bonus mark this as a plain walk and not a visit to a leisure building.
    EXPECT_EQ(calls.visitSite, nullptr);
    EXPECT_FALSE(calls.visitBonus);
    // Within 6 cells (plus the stand spread) of the citizen at the centre of the map.
    EXPECT_LE(std::abs(calls.visitPoint.x), 6.9f);
    EXPECT_LE(std::abs(calls.visitPoint.y), 6.9f);
    EXPECT_GE(calls.visitStay, 5.0f);
    EXPECT_LE(calls.visitStay, 15.0f);
    // The time since leisure starts again when the walk is built, not when it ends.
    EXPECT_EQ(ai->GetSinceLeisure(), System::Time::Zero());
}

TEST_F(Decisions, TheOnEmptyMessageRunsTheLifeStepAndSkipsTheTurnOfTheDead) {
    ai->OnWorkEvent(0, nullptr, 0, 0);
    EXPECT_EQ(calls.log, (std::vector<std::string>{"life", "work"}));
    Stack(ai).Clear();
    calls.log.clear();
    // The life step still runs and logs, but a citizen that dies in it must not be given work.
    calls.dieInLifeStep = true;
    ai->OnWorkEvent(0, nullptr, 0, 0);
    EXPECT_EQ(calls.log, (std::vector<std::string>{"life"}));
}

TEST_F(Decisions, AMessageWhileAChainRunsChangesNothing) {
    Stack(ai).Push(std::make_unique<PlayAnimation>(nullptr, 0, 60.0f));
    // The serial tells of changes that the count would miss, such as a chain replaced by another
    // of the same length.
    const uint32 before = Stack(ai).GetChangeSerial();
    const System::Time cooldown = S(10.0);
    ai->SetCooldown(B::GetTool, cooldown);
    ai->OnWorkEvent(0, nullptr, 0, 0);
    EXPECT_EQ(Stack(ai).GetChangeSerial(), before);
    // The message takes no time off the cooldowns either; only the life step has run.
    EXPECT_EQ(ai->GetCooldown(B::GetTool), cooldown);
    EXPECT_EQ(calls.log, (std::vector<std::string>{"life"}));
}

TEST_F(Decisions, TheShuffleFollowsTheSeed) {
    // Three candidates of priority 2: leisure due, own work, and the delivery... use equal priorities.
    calls.needs.happiness = 0.1f;
    calls.needs.carried = 2;
    // Past the 75 s of an unhappy citizen, so leisure has priority 2 and ties with own work. Goods
    // carried for a short while add the delivery at priority 1.
    ai->SetSinceLeisure(S(100.0));
    ai->SetCarryingTime(S(10.0));
    // Seeds the generator that the action world points at, then builds through the component,
    // which reads the needs from the double and shuffles before it sorts.
    const auto orderFor = [&](uint64 seed) {
        random.Seed(seed);
        BehaviourCandidate list[CitizenAILimits::MaxCandidates];
        const int32 n = ai->BuildCandidates(list, false);
        return AsPairs(list, n);
    };
    std::vector<Pairs> seen;
    for (uint64 seed = 1; seed <= 12; ++seed) {
        const Pairs a = orderFor(seed);
        // The same seed must give the same order again, or a run could not be repeated.
        EXPECT_EQ(a, orderFor(seed)) << seed;
        ASSERT_EQ(a.size(), 3u);
        // Shuffling may only swap equal priorities, so the delivery stays last for every seed.
        EXPECT_EQ(a.back(), std::make_pair(13, 1));
        if (std::find(seen.begin(), seen.end(), a) == seen.end()) seen.push_back(a);
    }
    EXPECT_EQ(seen.size(), 2u);   // leisure and work both come first for some seed
}

// ---------------------------------------------------------------- saved blocks

namespace {

// Wraps the component for saving. It either lets the component write itself or writes a block of a
// chosen version field by field; reading always goes through the component, so its own handling of
// old versions is what gets tested.
struct AIBody : Object::SavedBody {
    CitizenAIComponent* ai = nullptr;
    int32 writeVersion = -1;   // below 0: the component writes itself
    bool Serialize(IO::Stream& stream) override {
        if (writeVersion < 0 || stream.IsReading()) {
            ai->Persist(stream);
            return !stream.HasFailed();
        }
        // Supplies just the base part that comes before the versioned fields. From here on the
        // order of the writes must match the order in which the component reads.
        CitizenAIComponent fresh;
        fresh.Component::Persist(stream);
        IO::Serializer s(stream, writeVersion);
        // An empty link, so no citizen is written along with the block.
        CitizenComponent* none = nullptr;
        Object::InternalBasePtr::SerializeAs<CitizenComponent>(s, none, "citizen");
        int32 forced = 6;
        s.Serialize(forced, "forcedBehaviour");
        // Two cooldowns were added with version 5; older blocks end at 14 and the last two have to
        // be filled in on loading.
        const int32 count = writeVersion >= 5 ? 16 : 14;
        for (int32 i = 0; i < count; ++i) {
            // Each slot gets its own value, 1 s in the first and 14 or 16 s in the last, so a
            // shifted read shows up at once.
            System::Time t = System::Time::FromSeconds(double(i + 1));
            t.Serialize(s, "cooldown");
        }
        if (writeVersion >= 1) {
            // The two flags differ, so reading them in the wrong order would be noticed.
            bool food = true, warmth = false;
            s.Serialize(food, "urgentFood");
            s.Serialize(warmth, "urgentWarmth");
        }
        if (writeVersion >= 2) {
            int32 current = 9;
            s.Serialize(current, "currentBehaviour");
        }
        if (writeVersion >= 3) {
            System::Time t = System::Time::FromSeconds(42.0);
            t.Serialize(s, "sinceLeisure");
        }
        if (writeVersion >= 4) {
            System::Time t = System::Time::FromSeconds(99.0);
            t.Serialize(s, "carryingTime");
        }
        if (writeVersion >= 6) {
            System::Time t = System::Time::FromSeconds(0.25);
            t.Serialize(s, "idleWait");
        }
        return !s.HasFailed();
    }
};

}  // namespace

// Writes a block of each listed version, loads it and checks that the fields it holds arrive and
// that the ones it lacks get their defaults.
TEST(CitizenAISave, OlderBlocksLoadWithDefaults) {
    struct Row {
        int32 version;
        int32 cooldownsRead;
        double sinceLeisure, carrying, idleWait;
        int32 current;
    };
    // Version 1 has neither the current behaviour nor the times, so it falls back to 12, which is
    // leisure, and to zero. Version 3 adds the time since leisure but no carrying time.
    const Row rows[] = {{3, 14, 42, 0, 0, 9}, {4, 14, 42, 99, 0, 9}, {5, 16, 42, 99, 0, 9}, {6, 16, 42, 99, 0.25, 9},
                        {1, 14, 0, 0, 0, 12}};
    for (const Row& r : rows) {
        AIBody writer;
        writer.writeVersion = r.version;
        IO::MemoryStream out;
        ASSERT_TRUE(Object::PersistBody(out, writer)) << r.version;
        CitizenAIComponent loaded;
        // Filled beforehand with values that no block contains: loading an older block must reset
        // the fields it lacks and not leave what was there before.
        loaded.SetCooldown(15, S(500.0));
        loaded.SetIdleWait(S(7.0));
        AIBody reader;
        reader.ai = &loaded;
        IO::MemoryStream in(out.GetBytes());
        ASSERT_TRUE(Object::PersistBody(in, reader)) << r.version;
        EXPECT_EQ(loaded.GetForcedBehaviour(), 6);
        for (int32 i = 0; i < 16; ++i)
            EXPECT_EQ(loaded.GetCooldown(i), i < r.cooldownsRead ? S(i + 1) : System::Time::Zero()) << r.version << " " << i;
        EXPECT_EQ(loaded.GetSinceLeisure(), S(r.sinceLeisure)) << r.version;
        EXPECT_EQ(loaded.GetCarryingTime(), S(r.carrying)) << r.version;
        EXPECT_EQ(loaded.GetIdleWait(), S(r.idleWait)) << r.version;
        EXPECT_EQ(loaded.GetCurrentBehaviour(), r.current) << r.version;
        // Holds for all rows because the flags are in every block from version 1 on.
        EXPECT_TRUE(loaded.IsUrgentFood());
    }
}

TEST(CitizenAISave, CurrentBlockRoundTrips) {
    CitizenAIComponent saved;
    saved.SetForcedBehaviour(7);
    // Starts at zero and goes up in half seconds to 7.5, so both an idle slot and running ones
    // make the trip.
    for (int32 i = 0; i < 16; ++i) saved.SetCooldown(i, S(i * 0.5));
    saved.SetSinceLeisure(S(12.0));
    saved.SetCarryingTime(S(3.0));
    saved.SetIdleWait(S(0.75));
    AIBody writer;
    writer.ai = &saved;
    IO::MemoryStream out;
    ASSERT_TRUE(Object::PersistBody(out, writer));
    CitizenAIComponent loaded;
    AIBody reader;
    reader.ai = &loaded;
    IO::MemoryStream in(out.GetBytes());
    ASSERT_TRUE(Object::PersistBody(in, reader));
    EXPECT_EQ(loaded.GetForcedBehaviour(), 7);
    for (int32 i = 0; i < 16; ++i) EXPECT_EQ(loaded.GetCooldown(i), S(i * 0.5));
    EXPECT_EQ(loaded.GetSinceLeisure(), S(12.0));
    EXPECT_EQ(loaded.GetCarryingTime(), S(3.0));
    EXPECT_EQ(loaded.GetIdleWait(), S(0.75));
    // Never set on the saved component, so this checks that the starting behaviour survives the
    // trip.
    EXPECT_EQ(loaded.GetCurrentBehaviour(), B::Leisure);
}

// A step counts down only the cooldowns it knows to be running: over random settings, steps and
// loads they must read as every cooldown counted down and held at zero.
TEST_F(Decisions, CooldownsCountedDownOnlyWhileRunningMatchEveryOneCountedDown) {
    Stack(ai).Push(std::make_unique<PlayAnimation>(nullptr, 0, 1.0e6f));   // busy: no decision sets any
    CitizenComponent* citizen = ai->GetCitizen();
    // The simple model to compare with: every slot is counted down at every step, running or not.
    std::array<System::Time, B::Count> plain{};
    System::Random draw;
    // A fixed seed, so a failing round comes up again at the same place.
    draw.Seed(7);
    for (int32 round = 0; round < 2000; ++round) {
        // Out of ten draws, three set a cooldown, one saves and loads, and six take a step.
        const int32 what = draw.Rand(10);
        if (what < 3) {
            const int32 b = draw.Rand(B::Count);
            const int64 ticks = int64(draw.Rand(4)) * 100000 - 100000;   // negative, zero or a few steps
            // A negative value is read back as it was set and becomes zero only at the next step
            // that takes time, which the model mirrors.
            ai->SetCooldown(b, System::Time::FromTicks(ticks));
            plain[size_t(b)] = System::Time::FromTicks(ticks);
        } else if (what == 3) {
            // Saved, scrambled to all zero, and read back (without the citizen, which the
            // body would write out and read in anew).
            ai->SetCitizen(nullptr);
            AIBody writer;
            writer.ai = ai;
            IO::MemoryStream out;
            ASSERT_TRUE(Object::PersistBody(out, writer));
            // Wipes the live values first, so the ones compared afterwards can only have come from
            // the block. The component must also work out again which of them are running.
            for (int32 b = 0; b < B::Count; ++b) ai->SetCooldown(b, System::Time::Zero());
            AIBody reader;
            reader.ai = ai;
            IO::MemoryStream in(out.GetBytes());
            ASSERT_TRUE(Object::PersistBody(in, reader));
            ai->SetCitizen(citizen);
        } else {
            // Zero, 60000 or 120000 ticks. A cooldown of 100000 is thus either cut to 40000 and
            // then held at zero by the next step, or passes zero in one go.
            const System::Time elapsed = System::Time::FromTicks(int64(draw.Rand(3)) * 60000);
            ai->SlowUpdate(elapsed);
            // A step without time changes nothing, not even a negative value, so the model must
            // not raise it to zero here.
            if (!elapsed.IsZero())
                for (System::Time& t : plain) t = std::max(System::Time::Zero(), t - elapsed);
        }
        for (int32 b = 0; b < B::Count; ++b) ASSERT_EQ(ai->GetCooldown(b), plain[size_t(b)]) << round << " " << b;
    }
    // The chain lasted through all rounds, so no decision of an idle citizen added cooldowns the
    // model does not know about.
    EXPECT_FALSE(Stack(ai).IsEmpty());
}

// ---------------------------------------------------------------- with the real services

TEST_F(Decisions, AChainThatRunsOutMakesTheCitizenDecideInTheSameStep) {
    // The game's own calls and builders; only the carrying room is not asked of the town tests'
    // profession tokens.
    struct GameCalls : CitizenAICalls {
        int32 GetCarryCapacity(const CitizenComponent&) override { return 10; }
        int32 GetGeneralCarryCapacity() override { return 10; }
    } game;
    // Replaces the recording calls for this test, so nothing is logged and the needs come from the
    // citizen itself.
    CitizenAIComponent::SetCalls(&game);
    CitizenComponent& citizen = *ai->GetCitizen();
    citizen.age = 5.0f;   // an adult well within its lifespan
    citizen.health = 9.0f;
    citizen.lifespan = 15.0f;
    ActionStack* stack = Chains::BeginChain(citizen);
    ASSERT_NE(stack, nullptr);
    // A step of no length ends at the first update, so the chain runs out at once and the citizen
    // has to decide.
    stack->Push(std::make_unique<PlayAnimation>(nullptr, 0, 0.0f));
    // Set to something other than leisure, which is the starting value, so that the change below
    // proves a decision was made.
    ai->SetCurrentBehaviour(B::OwnWork);
    // No store has clothing and there is no work: the citizen wanders off at leisure.
    for (int i = 0; i < 3 && ai->GetCurrentBehaviour() != B::Leisure; ++i) stack->Update(System::Time::FromSeconds(1.0 / 60.0));
    EXPECT_EQ(ai->GetCurrentBehaviour(), B::Leisure);
    // The new chain is on the same stack, so the citizen never stood idle between the two.
    EXPECT_FALSE(stack->IsEmpty());
    // Shows that clothing was looked for and not found before the citizen turned to leisure.
    EXPECT_EQ(ai->GetCooldown(B::GetClothing), S(75.0));
    // Every read starts afresh: nothing of the doubles' table is left over.
    EXPECT_EQ(ai->GetNeeds().hungerThreshold, citizen.GetCitizenDescription()->hungerThreshold);
    stack->Clear();
    // The local calls end with this test, so the fixture's own are put back before the teardown
    // runs.
    CitizenAIComponent::SetCalls(&calls);
}
