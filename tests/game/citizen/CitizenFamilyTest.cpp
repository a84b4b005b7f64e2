/*
 * Exercises citizens' family life, choice of work place and saving by building small towns and
 * driving them a step at a time. The tests place houses, workshops and citizens through the
 * inherited helpers, set needs, room or flags directly, then run a citizen's slow update and look
 * at the links it changed. A town-wide consistency check runs after updates and after many of the
 * direct changes, so a broken link shows up near its cause. The save tests reuse the same towns:
 * they write the citizens to a memory block, read it back as separate objects and compare, or
 * damage the block and expect a refusal.
 */
#include <algorithm>
#include <cstring>
#include <string>

#include "CitizenTestSupport.h"
#include "game/work/WorkPlaceComponent.h"
#include "game/world/Map.h"
#include "io/MemoryStream.h"
#include "io/Serializer.h"
#include "object/PersistScope.h"

using namespace CitizenTest;
using namespace CitizenLimits;

namespace {

// Gives the tests their town plus helpers for updates, couples and children. The helpers check as
// they go, so a test that uses them gets the consistency check without asking for it.
class CitizenFamily : public CitizenTown {
protected:
    // With the default of zero seconds the citizen takes its decisions while no time passes, so
    // ages, needs and timers stay where the test put them. Pass seconds only when the passing of
    // time is the point.
    void Update(CitizenComponent* c, float seconds = 0.0f) {
        c->SlowUpdate(System::Time::FromSeconds(seconds));
        EXPECT_TRUE(Consistent());
    }
    // A couple in a house of its own.
    void Couple(CitizenComponent*& woman, CitizenComponent*& man, ComponentEntity*& house) {
        // The ages 3.0 and 3.5 pass the pairing rules: both are above the partner age of 2.0 and
        // they lie half a year apart. Only the woman is updated, and the man is paired by her
        // search. The house must stand before that update. A failed ASSERT in here leaves only
        // this helper, not the calling test.
        house = AddHouse(8, 8);
        woman = Citizen(3.0f, 0);
        man = Citizen(3.5f, 1);
        Update(woman);
        ASSERT_EQ(woman->partner, man);
    }
    // Links the child through SetParent instead of a birth, so its age is free to choose and no
    // pregnancy or birth event is involved. If the parent has a partner, both are recorded as
    // having raised the child, which the save tests rely on.
    CitizenComponent* Child(CitizenComponent* parent, float age = 0.5f) {
        CitizenComponent* c = Citizen(age, 1);
        c->SetParent(parent);
        EXPECT_TRUE(Consistent());
        return c;
    }
    // Casts away const to write into the description the citizen points at. The change is not
    // private to this citizen: it reaches whoever else uses the same description.
    CitizenDescription& Tuning(CitizenComponent* c) { return const_cast<CitizenDescription&>(*c->GetCitizenDescription()); }
};

// Lines and homes name people by their first name alone: a newcomer gets one nobody in the town
// bears while the generator has one to give, and a name still when it has none.
TEST_F(CitizenFamily, ANewCitizenTakesAFirstNameNobodyInTheTownBears) {
    // Hands out the queued names in order and then "Ada" without end, which stands for a generator
    // that has run out of fresh names.
    struct Names : RecordedSession {
        std::vector<std::string> queue;
        System::String GeneratePersonName(bool) override {
            if (queue.empty()) return "Ada";
            const std::string next = queue.front();
            queue.erase(queue.begin());
            return System::String(next.c_str());
        }
    } names;
    // This session replaces the fixture's while the test runs, so it needs the general trade and
    // the flags that citizens read from the current session.
    names.general = trades.laborer;
    names.flags = CitizenLimits::FlagNoDeaths;
    CitizenNeighbours::SetCurrent(&names);
    // The first citizen draws "Ada". The second draws "Ada", finds it taken, draws again and gets
    // "Cleo", which empties the queue. The third can only draw "Ada", so creation has to stop
    // drawing at some point and accept a name already borne.
    names.queue = {"Ada", "Ada", "Cleo"};
    const CitizenComponent* first = Citizen(3.0f, 0);
    const CitizenComponent* second = Citizen(3.0f, 0);
    EXPECT_EQ(first->name, "Ada");
    EXPECT_EQ(second->name, "Cleo");
    EXPECT_TRUE(names.queue.empty());
    const CitizenComponent* third = Citizen(3.0f, 0);
    EXPECT_EQ(third->name, "Ada") << "the draws end";
    // The citizens are removed while their session is still current, and the fixture's session is
    // put back before the local one goes out of scope. Otherwise the current pointer would be left
    // on a destroyed object.
    manager.ClearAll();
    CitizenNeighbours::SetCurrent(&session);
}

TEST_F(CitizenFamily, AHomelessAdultMovesInAndFindsAPartnerWhoFollows) {
    CitizenComponent *woman, *man;
    ComponentEntity* house;
    Couple(woman, man, house);
    EXPECT_EQ(woman->home, house);
    EXPECT_EQ(man->home, house);
    // Sharing the house is not enough: partners form one household and so hold the same slot in
    // it.
    EXPECT_EQ(man->homeSlot, woman->homeSlot);
    EXPECT_TRUE(woman->moodBits & MoodPartner);
    EXPECT_TRUE(man->moodBits & MoodPartner);
}

TEST_F(CitizenFamily, PartnersMustBeOlderThanThePartnerAgeAndCloseInAge) {
    AddHouse(8, 8);
    CitizenComponent* woman = Citizen(2.0f, 0);
    Citizen(2.0f, 1);   // exactly the partner age: too young
    Citizen(5.5f, 1);   // more than the window apart
    Update(woman);
    // Having a home shows that the update did run its housing step, so the empty partner link
    // below is not for want of a home.
    EXPECT_NE(woman->home, nullptr);
    EXPECT_EQ(woman->partner, nullptr);
}

// The town files singles by partner and year of age; each change must reach it, or the search
// passes over someone the town's order puts first.
TEST_F(CitizenFamily, AWidowerIsSingleAgainAndFirstInTheTownsOrder) {
    AddHouse(8, 8);
    CitizenComponent* woman = Citizen(4.0f, 0);
    Update(woman);   // a home, nobody to pair with yet: the town's index stands from here on
    ASSERT_NE(woman->home, nullptr);
    CitizenComponent* widower = Citizen(5.0f, 1);
    CitizenComponent* wife = Citizen(5.0f, 0);
    // Pairing takes the widower out of the singles after the town's index already stands, and the
    // wife's death has to put him back. If either change missed the index, the search would pass
    // him over.
    widower->SetPartner(wife);
    // At 4.5 this man is nearer to the woman's 4.0 than the widower at 5.0, yet the widower is
    // expected. Both are within the window, and the town's order decides, not the smallest
    // difference in age.
    CitizenComponent* later = Citizen(4.5f, 1);
    EXPECT_TRUE(Consistent());
    EXPECT_TRUE(wife->Die(DeathDisaster));
    EXPECT_EQ(widower->partner, nullptr);
    Update(woman);
    EXPECT_EQ(woman->partner, widower);
    EXPECT_EQ(later->partner, nullptr);
}

TEST_F(CitizenFamily, OneWhoAgesIntoTheWindowIsFound) {
    // Two years pass in one update below, and without these flags hunger or cold could interfere
    // with the man before he is searched for.
    session.flags = FlagNoHunger | FlagNoCold;
    AddHouse(8, 8);
    CitizenComponent* woman = Citizen(10.0f, 0);
    Update(woman);
    ASSERT_NE(woman->home, nullptr);
    CitizenComponent* man = Citizen(5.5f, 1);
    Update(woman);
    EXPECT_EQ(woman->partner, nullptr) << "four and a half years apart";
    // 7200 seconds make two years, so 3600 seconds are one. The man goes from 5.5 to 7.5 while the
    // woman stays at 10.0, which narrows the gap from 4.5 to 2.5 years. His filed year of age must
    // move with him, since the woman searches by it.
    Update(man, 7200.0f);   // two years on, with no home of his own to search from
    ASSERT_NEAR(man->age, 7.5f, 0.01f);
    ASSERT_EQ(man->home, nullptr);
    Update(woman);
    EXPECT_EQ(woman->partner, man);
    EXPECT_EQ(man->home, woman->home);
}

TEST_F(CitizenFamily, APartnerDoesNotMoveIntoAFullHousehold) {
    ComponentEntity* house = AddHouse(8, 8);
    // The woman takes the only place. A partner has to live in the same household, so with no room
    // left the pair is not formed at all, and the man stays both single and homeless.
    session.room[house] = 1;
    CitizenComponent* woman = Citizen(3.0f, 0);
    CitizenComponent* man = Citizen(3.0f, 1);
    Update(woman);
    EXPECT_EQ(woman->home, house);
    EXPECT_EQ(woman->partner, nullptr);
    EXPECT_EQ(man->partner, nullptr);
    EXPECT_EQ(man->home, nullptr);
}

TEST_F(CitizenFamily, ConceptionWaitsForRoomInTheHousehold) {
    ComponentEntity* house = AddHouse(8, 8);
    session.room[house] = 2;   // room for the couple, not for a child
    CitizenComponent* woman = Citizen(3.0f, 0);
    CitizenComponent* man = Citizen(3.5f, 1);
    Update(woman);
    ASSERT_EQ(woman->partner, man);
    EXPECT_EQ(woman->pregnancyTimer, 0.0f);
    // One more place is the only thing that changes between the two updates, so the start of the
    // 900-second timer is due to it alone.
    session.room[house] = 3;
    Update(woman);
    EXPECT_EQ(woman->pregnancyTimer, 900.0f);
    // Starving loses the pregnancy.
    woman->hunger = 90.0f;
    // Taking the third place away again keeps her from conceiving anew in the same update, which
    // could hide the loss.
    session.room[house] = 2;
    Update(woman);
    EXPECT_EQ(woman->pregnancyTimer, 0.0f);
}

TEST_F(CitizenFamily, BirthAddsAChildThatLivesWithItsMother) {
    CitizenComponent *woman, *man;
    ComponentEntity* house;
    Couple(woman, man, house);
    // With both chances at zero the mother survives the birth whatever is drawn, and the checks on
    // her below hold on every run.
    Tuning(woman).childbirthDeathHealthy = 0.0f;
    Tuning(woman).childbirthDeathUnhealthy = 0.0f;
    // One second is left and the update passes two, so the timer runs out within this single step.
    woman->pregnancyTimer = 1.0f;
    // Clearing the mood first proves that the birth bit found afterwards was set by this birth.
    woman->moodBits = 0;
    Update(woman, 2.0f);
    ASSERT_EQ(registry->CountCitizens(), 3);
    // The couple hold places 0 and 1 in the registry, and the newborn is added behind them.
    CitizenComponent* baby = registry->GetCitizen(2);
    EXPECT_EQ(baby->parent, woman);
    EXPECT_EQ(woman->firstChild, baby);
    EXPECT_EQ(baby->home, house);
    EXPECT_EQ(baby->profession, trades.laborer);
    EXPECT_TRUE(baby->IsChild());
    // The timer is not left near zero after a birth but is set far below it, so code that reads it
    // must allow for large negative values.
    EXPECT_LT(woman->pregnancyTimer, -1700.0f);
    EXPECT_TRUE(woman->moodBits & MoodBirth);
    EXPECT_TRUE(man->moodBits & MoodBirth);
    EXPECT_EQ(session.CountEvents(EventBirth), 1);
}

TEST_F(CitizenFamily, ChildrenFollowTheirParentHomeAndWhenItMoves) {
    CitizenComponent *woman, *man;
    ComponentEntity* house;
    Couple(woman, man, house);
    CitizenComponent* a = Child(woman);
    CitizenComponent* b = Child(woman);
    EXPECT_EQ(a->home, house);
    ComponentEntity* other = AddHouse(20, 8);
    // Only the mother is moved. Her children are carried along by SetHome itself, with no update
    // in between.
    woman->SetHome(other, 0);
    EXPECT_EQ(a->home, other);
    EXPECT_EQ(b->home, other);
    EXPECT_TRUE(Consistent());
    // A child left homeless (its home went out of reach) rejoins its parent when idle.
    woman->SetHome(house, 0);
    // The slot 7 is ignored when there is no house: a homeless citizen has slot -1. The parent
    // link is untouched, which the next line depends on.
    b->SetHome(nullptr, 7);
    EXPECT_EQ(b->homeSlot, -1);
    // The child already belongs to the woman, so it is taken out first to keep it from being
    // linked twice. Adding it back is what gives it her current home.
    b->parent->RemoveChild(b);
    woman->AddChild(b);
    EXPECT_EQ(b->home, house);
    EXPECT_TRUE(Consistent());
}

TEST_F(CitizenFamily, DeathsRepairTheRingWhereverTheChildSits) {
    CitizenComponent *woman, *man;
    ComponentEntity* house;
    Couple(woman, man, house);
    // The children form a ring that starts at firstChild and is linked by nextSibling. The deaths
    // shrink it from 0,1,2,3 to 0,2,3, then 2,3, then 2, then nothing.
    CitizenComponent* kids[4] = {Child(woman), Child(woman), Child(woman), Child(woman)};
    EXPECT_TRUE(kids[1]->Die(DeathDisaster));   // middle
    EXPECT_TRUE(Consistent());
    EXPECT_TRUE(kids[0]->Die(DeathDisaster));   // head
    EXPECT_EQ(woman->firstChild, kids[2]);
    EXPECT_TRUE(Consistent());
    EXPECT_TRUE(kids[3]->Die(DeathDisaster));   // last
    // A single child points at itself, not at null. A walk over the siblings must therefore end on
    // coming back to the first child.
    EXPECT_EQ(kids[2]->nextSibling, kids[2]);
    EXPECT_TRUE(kids[2]->Die(DeathDisaster));   // only
    EXPECT_EQ(woman->firstChild, nullptr);
    EXPECT_TRUE(Consistent());
    // Relatives mourn; dying twice announces once.
    EXPECT_TRUE(woman->moodBits & MoodMournedUnburied);
    // A second Die still returns true, since the citizen is dead, but it must not announce again:
    // the count stays at the four deaths above.
    EXPECT_TRUE(kids[2]->Die(DeathDisaster));
    EXPECT_EQ(session.CountEvents(DeathDisaster), 4);
}

TEST_F(CitizenFamily, APartnerTakesTheChildrenOfTheDead) {
    CitizenComponent *woman, *man;
    ComponentEntity* house;
    Couple(woman, man, house);
    CitizenComponent* a = Child(woman);
    CitizenComponent* b = Child(woman);
    // Old age leaves a different mourning mood from the disaster deaths in the test before, so the
    // cause has to reach the relatives. The children must be handed over before the mother's links
    // are cleared, or they would count as having no guardian.
    EXPECT_TRUE(woman->Die(DeathOldAge));
    EXPECT_EQ(a->parent, man);
    EXPECT_EQ(b->parent, man);
    EXPECT_EQ(man->partner, nullptr);
    EXPECT_EQ(a->home, man->home);
    EXPECT_TRUE(Consistent());
    EXPECT_TRUE(man->moodBits & MoodMournedUnburiedOld);
}

TEST_F(CitizenFamily, WithoutAPartnerMinorsDieAndOlderChildrenLeave) {
    AddHouse(8, 8);
    CitizenComponent* mother = Citizen(6.0f, 0);
    Update(mother);
    // Age decides what becomes of them: at 1.0 the child dies for lack of a guardian, and at 2.5
    // it lives on, but without parent or home. Only the first death counts as DeathNoGuardian.
    CitizenComponent* minor = Child(mother, 1.0f);
    CitizenComponent* older = Child(mother, 2.5f);
    EXPECT_TRUE(mother->Die(DeathDisaster));
    EXPECT_TRUE(IsGone(minor));
    EXPECT_FALSE(IsGone(older));
    EXPECT_EQ(older->parent, nullptr);
    EXPECT_EQ(older->home, nullptr);
    EXPECT_EQ(session.CountEvents(DeathNoGuardian), 1);
    EXPECT_TRUE(Consistent());
}

TEST_F(CitizenFamily, WithDeathsOffARemovedParentOrphansItsMinorsAndTheRemovalEnds) {
    AddHouse(8, 8);
    CitizenComponent* mother = Citizen(6.0f, 0);
    Update(mother);
    CitizenComponent* a = Child(mother, 0.5f);
    CitizenComponent* b = Child(mother, 1.0f);
    session.flags = FlagNoDeaths;
    EXPECT_FALSE(mother->Die(DeathDisaster));
    // Die has just been refused, so the mother goes through the manager instead. The same flag
    // refuses the minors' deaths, and they have to be unlinked alive. If they stayed in the ring,
    // clearing it by deaths alone could not finish.
    manager.Remove(mother->GetOwner());   // gone by another cause
    EXPECT_FALSE(IsGone(a));
    EXPECT_FALSE(IsGone(b));
    EXPECT_EQ(a->parent, nullptr);
    EXPECT_EQ(b->parent, nullptr);
    EXPECT_EQ(registry->CountCitizens(), 2);
    EXPECT_TRUE(Consistent());
}

TEST_F(CitizenFamily, AnAdultChildLeavesHomeWithHappinessAndItsOwnHousehold) {
    ComponentEntity* first = AddHouse(8, 8);
    CitizenComponent* mother = Citizen(6.0f, 0);
    Update(mother);
    ASSERT_EQ(mother->home, first);
    CitizenComponent* son = Child(mother, 2.5f);
    EXPECT_EQ(son->home, first);
    // The second house appears only once the son lives with his mother, so his move comes from his
    // own update and not from where he was first placed.
    ComponentEntity* second = AddHouse(20, 8);
    Update(son);
    EXPECT_EQ(son->parent, nullptr);
    EXPECT_EQ(son->home, second);
    EXPECT_TRUE(son->moodBits & MoodMovedOut);
}

TEST_F(CitizenFamily, AnIdleAdultTakesTheWorkPlaceWithTheMostRoomAndMovesWhenTheBalanceIsOff) {
    // Sets the trade and the slots on the component before the place is registered under that
    // trade, so it is complete by the time citizens can find it.
    auto workshop = [this](int32 column, int32 slots) {
        ComponentEntity* w = Place("Workshop", column, 20);
        auto* place = w->GetComponent<WorkPlaceComponent>();
        place->profession = trades.smith;
        place->SetWorkerSlots(slots);
        registry->AddWorkPlace(w, trades.smith);
        return w;
    };
    ComponentEntity* small = workshop(4, 1);
    ComponentEntity* large = workshop(12, 3);
    AddHouse(8, 8);
    CitizenComponent* smith = Citizen(5.0f, 1);
    smith->profession = trades.smith;
    Update(smith);
    EXPECT_EQ(smith->workPlace, large);
    EXPECT_TRUE(Icon(smith, IconNoWorkplace));   // icons come before the work place step
    // The first update gave him the work place after the icons had been set, so it takes a second
    // one to clear the icon.
    Update(smith);
    EXPECT_FALSE(Icon(smith, IconNoWorkplace));
    // Free slots 1 and 2 now: no reason to move.
    EXPECT_FALSE(smith->ShouldChangeWorkplace());
    // He fills the one slot left at the large workshop, which leaves it 0 free against 4 at the
    // small one. That is uneven enough to move, whereas 2 against 1 was not.
    large->GetComponent<WorkPlaceComponent>()->SetWorkerSlots(1);
    small->GetComponent<WorkPlaceComponent>()->SetWorkerSlots(4);
    EXPECT_TRUE(smith->ShouldChangeWorkplace());
    // Clearing the link from the citizen's side must also strike him from the work place's own
    // list of employees.
    smith->SetWorkplace(nullptr);
    EXPECT_FALSE(large->GetComponent<WorkPlaceComponent>()->IsEmployee(smith));
}

// The balance of a trade counts only the places the citizen can reach: a walled-off one standing
// empty is no reason to move, and an uneven pair within reach still is.
TEST_F(CitizenFamily, AWorkPlaceOutOfReachDoesNotUnbalanceTheTrade) {
    auto workshop = [this](int32 column, int32 row, int32 slots) {
        ComponentEntity* w = Place("Workshop", column, row);
        auto* place = w->GetComponent<WorkPlaceComponent>();
        place->profession = trades.smith;
        place->SetWorkerSlots(slots);
        registry->AddWorkPlace(w, trades.smith);
        return w;
    };
    // Blocks the edge of a square from 21 to 31 in both directions. The edge has no gap, so the
    // workshop placed at 25,24 cannot be reached from outside.
    for (int32 r = 21; r <= 31; ++r)
        for (int32 c = 21; c <= 31; ++c)
            if (r == 21 || r == 31 || c == 21 || c == 31) services.map->SetCellType(Cell(c, r), CellType::Blocked);
    ComponentEntity* own = workshop(4, 20, 2);
    ComponentEntity* near = workshop(12, 20, 2);
    ComponentEntity* walled = workshop(25, 24, 6);
    CitizenComponent* smith = Citizen(25.0f, 1);
    smith->profession = trades.smith;
    smith->SetWorkplace(own);
    // Makes sure the wall does cut off one place and not the other, because the checks below mean
    // nothing otherwise.
    ASSERT_FALSE(smith->CanReach(walled));
    ASSERT_TRUE(smith->CanReach(near));
    EXPECT_FALSE(smith->ShouldChangeWorkplace());   // free 1 and 2 within reach, 6 beyond
    // Now 3 are free here against 1 at his own place. A difference of one is left alone, and a
    // difference of two is reason to move.
    near->GetComponent<WorkPlaceComponent>()->SetWorkerSlots(3);
    EXPECT_TRUE(smith->ShouldChangeWorkplace());
    smith->SetWorkplace(nullptr);
}

// ---- Saving

class CitizenSave : public CitizenFamily {
protected:
    // Writes the number of citizens and then each of them through the object serializer. The bytes
    // are taken only after the serializer and the scope have ended.
    std::vector<uint8> Write(const std::vector<CitizenComponent*>& people) {
        IO::MemoryStream out;
        {
            Object::PersistScope scope(out);
            IO::Serializer s(out, 0);
            int32 n = static_cast<int32>(people.size());
            s.SerializeCount(n, "count");
            for (CitizenComponent* c : people) Object::InternalBasePtr::SerializeAs<CitizenComponent>(s, c, "citizen");
        }
        return out.GetBytes();
    }
    // Returns true only if neither the serializer nor the stream has failed. The objects created
    // on the way are kept for TearDown even when the read fails, so tests must not delete the
    // copies.
    bool Read(const std::vector<uint8>& bytes, std::vector<CitizenComponent*>& people) {
        IO::MemoryStream in(bytes);
        bool ok;
        {
            Object::PersistScope scope(in);
            {
                IO::Serializer s(in, 0);
                int32 n = 0;
                s.SerializeCount(n, "count", 4);
                people.assign(size_t(n), nullptr);
                for (CitizenComponent*& c : people) Object::InternalBasePtr::SerializeAs<CitizenComponent>(s, c, "citizen");
                ok = !s.HasFailed();
            }
            // Must run while the scope is open, as it holds the list of objects read. Components
            // that have an owner are left to their entity; only those a broken read left without
            // one are kept separately, so nothing is deleted twice.
            for (Object::Internal* o : scope.GetReadObjects()) {
                if (auto* e = Object::Cast<ComponentEntity>(o)) loaded.push_back(e);
                else if (auto* c = Object::Cast<Component>(o); c && !c->GetOwner()) strays.push_back(c);
            }
        }
        readError = in.GetError();
        return ok && !in.HasFailed();
    }
    // Whether a write of the citizens fails, and why.
    bool WriteFails(const std::vector<CitizenComponent*>& people, System::String& why) {
        IO::MemoryStream out;
        {
            Object::PersistScope scope(out);
            IO::Serializer s(out, 0);
            int32 n = static_cast<int32>(people.size());
            s.SerializeCount(n, "count");
            for (CitizenComponent* c : people) Object::InternalBasePtr::SerializeAs<CitizenComponent>(s, c, "citizen");
        }
        why = out.GetError();
        return out.HasFailed();
    }
    void TearDown() override {
        for (ComponentEntity* e : loaded) delete e;
        for (Component* c : strays) delete c;
        CitizenFamily::TearDown();
    }
    // The tests address these five by index: 0 the woman, 1 the man, 2 and 3 their children, 4 the
    // loner. Keep that order when adding people. The fields set by hand differ from what a fresh
    // citizen has, so losing one in a save would show.
    std::vector<CitizenComponent*> Population() {
        CitizenComponent *woman, *man;
        ComponentEntity* house;
        Couple(woman, man, house);
        CitizenComponent* a = Child(woman);
        Child(woman, 1.5f);
        Citizen(4.0f, 1, 3, 3);   // a loner without a home
        woman->SetDisease(LoadDisease("mild"));
        a->eatenKinds.push_back(CitizenTemplate());
        a->careBits = CareAte | CareFoodB;
        woman->toolRating = 50;
        woman->clothingRecord = 2;
        std::vector<CitizenComponent*> all;
        for (int32 i = 0; i < registry->CountCitizens(); ++i) all.push_back(registry->GetCitizen(i));
        return all;
    }
    std::vector<ComponentEntity*> loaded;
    std::vector<Component*> strays;
    System::String readError;
};

TEST_F(CitizenSave, RoundTripIsByteIdenticalAndKeepsTheFamily) {
    const std::vector<CitizenComponent*> people = Population();
    const std::vector<uint8> first = Write(people);
    std::vector<CitizenComponent*> copies;
    ASSERT_TRUE(Read(first, copies));
    ASSERT_EQ(copies.size(), people.size());
    std::vector<const CitizenComponent*> view(copies.begin(), copies.end());
    EXPECT_TRUE(Consistent(view, false));
    for (size_t i = 0; i < people.size(); ++i) {
        ASSERT_NE(copies[i], nullptr);
        EXPECT_EQ(copies[i]->name, people[i]->name);
        EXPECT_EQ(copies[i]->age, people[i]->age);
        EXPECT_EQ(copies[i]->disease, people[i]->disease);
        EXPECT_EQ(copies[i]->profession, people[i]->profession);
        EXPECT_EQ(copies[i]->eatenKinds, people[i]->eatenKinds);
        EXPECT_EQ(copies[i]->toolRating, people[i]->toolRating);
        EXPECT_EQ(copies[i]->clothingRecord, people[i]->clothingRecord);
        EXPECT_EQ(copies[i]->ownWorkCount, 0);
        EXPECT_EQ(copies[i]->lineId, people[i]->lineId);
        EXPECT_EQ(copies[i]->mother, people[i]->mother);
        EXPECT_EQ(copies[i]->father, people[i]->father);
        EXPECT_EQ(copies[i]->raisedBy, people[i]->raisedBy);
        EXPECT_EQ(copies[i]->partnersHad, people[i]->partnersHad);
        EXPECT_EQ(copies[i]->GetCitizenDescription(), people[i]->GetCitizenDescription());
    }
    // The links must lead to the loaded copies, not back to the citizens that were saved.
    EXPECT_EQ(copies[0]->partner, copies[1]);
    EXPECT_EQ(copies[2]->parent, copies[0]);
    // The children were given to the woman: she and her partner raise them, and so they are kin
    // to them and to each other after the load as before.
    EXPECT_EQ(copies[2]->raisedBy, (std::vector<uint32>{copies[0]->lineId, copies[1]->lineId}));
    EXPECT_EQ(copies[0]->partnersHad, (std::vector<uint32>{copies[1]->lineId}));
    EXPECT_EQ(copies[1]->partnersHad, (std::vector<uint32>{copies[0]->lineId}));
    EXPECT_TRUE(copies[2]->IsKin(*copies[3]));
    EXPECT_TRUE(copies[0]->IsKin(*copies[2]));
    EXPECT_FALSE(copies[4]->IsKin(*copies[2]));
    EXPECT_EQ(copies[0]->home, copies[1]->home);
    EXPECT_EQ(copies[4]->home, nullptr);
    EXPECT_EQ(copies[4]->homeSlot, -1);
    // Writing the copies again also covers what is not compared above, such as careBits.
    EXPECT_EQ(Write(copies), first);
}

TEST_F(CitizenSave, DamagedBlocksFailCleanly) {
    const std::vector<uint8> good = Write(Population());
    // The count lies in bytes 8 to 11, which is why a cut at 12 leaves just the count. Setting
    // byte 8 to 0x7F turns 5 citizens into 127 where the low byte comes first, far more than the
    // block holds.
    struct Damage {
        const char* name;
        std::function<void(std::vector<uint8>&)> apply;
    } table[] = {
        {"cut after the count", [](std::vector<uint8>& b) { b.resize(12); }},
        {"cut in the first citizen", [](std::vector<uint8>& b) { b.resize(b.size() / 4); }},
        {"cut in the middle", [](std::vector<uint8>& b) { b.resize(b.size() / 2); }},
        {"cut one byte short", [](std::vector<uint8>& b) { b.pop_back(); }},
        {"count beyond the bytes", [](std::vector<uint8>& b) { b[8] = 0x7F; }},
        {"the second half overwritten", [](std::vector<uint8>& b) {
             std::fill(b.begin() + std::ptrdiff_t(b.size() / 2), b.end(), uint8(0xFF));
         }},
    };
    for (const Damage& d : table) {
        SCOPED_TRACE(d.name);
        std::vector<uint8> bytes = good;
        d.apply(bytes);
        std::vector<CitizenComponent*> copies;
        EXPECT_FALSE(Read(bytes, copies));
    }
}

// A kin record the game never makes (an id past the range, a raiser or partner of id 0, more
// raisers or partners than a lifetime gives, the citizen among its own elders or partners) is refused by the load with the field named,
// and the save refuses to write it.
TEST_F(CitizenSave, AKinRecordTheGameNeverMakesIsRefusedBothWays) {
    const std::vector<CitizenComponent*> people = Population();
    CitizenComponent& child = *people[2];
    // Marks no other bytes of the block hold, to find the fields by.
    child.lineId = 0x3A5C0101u;
    child.mother = 0x3A5C0102u;
    child.father = 0x3A5C0103u;
    child.raisedBy = {0x3A5C0104u, 0x3A5C0105u};
    child.partnersHad = {0x3A5C0106u, 0x3A5C0107u};
    const std::vector<uint8> good = Write(people);
    // Finds a mark by its four bytes as they lie in memory, so it relies on the block storing ids
    // in the same byte order.
    const auto at = [&](uint32 mark) {
        const uint8* bytes = reinterpret_cast<const uint8*>(&mark);
        const auto found = std::search(good.begin(), good.end(), bytes, bytes + 4);
        EXPECT_NE(found, good.end());
        return static_cast<size_t>(found - good.begin());
    };
    // Describes one bad value twice: as four bytes patched into a good block for the load, and as
    // a change to the live child for the save. An offset of a list's first mark minus 4 is the
    // list's count. Where a citizen is put among its own elders or partners, the error names
    // lineId, not the list.
    struct Row {
        const char* field;
        size_t offset;
        uint32 value;
        std::function<void(CitizenComponent&)> set;
    } rows[] = {
        {"lineId", at(0x3A5C0101u), 0x80000000u, [](CitizenComponent& c) { c.lineId = 0x80000000u; }},
        {"mother", at(0x3A5C0102u), 0xFFFFFFFFu, [](CitizenComponent& c) { c.mother = 0xFFFFFFFFu; }},
        {"father", at(0x3A5C0103u), 0x80000000u, [](CitizenComponent& c) { c.father = 0x80000000u; }},
        {"raisedBy", at(0x3A5C0105u), 0u, [](CitizenComponent& c) { c.raisedBy[1] = 0; }},
        {"raisedBy", at(0x3A5C0104u) - 4, uint32(MaxRaisers + 1),
         [](CitizenComponent& c) { c.raisedBy.assign(size_t(MaxRaisers + 1), 7u); }},
        {"lineId", at(0x3A5C0102u), 0x3A5C0101u, [](CitizenComponent& c) { c.mother = c.lineId; }},
        {"lineId", at(0x3A5C0105u), 0x3A5C0101u, [](CitizenComponent& c) { c.raisedBy[1] = c.lineId; }},
        {"partnersHad", at(0x3A5C0107u), 0u, [](CitizenComponent& c) { c.partnersHad[1] = 0; }},
        {"partnersHad", at(0x3A5C0106u), 0x80000000u, [](CitizenComponent& c) { c.partnersHad[0] = 0x80000000u; }},
        {"partnersHad", at(0x3A5C0106u) - 4, uint32(MaxPartnersHad + 1),
         [](CitizenComponent& c) { c.partnersHad.assign(size_t(MaxPartnersHad + 1), 7u); }},
        {"lineId", at(0x3A5C0107u), 0x3A5C0101u, [](CitizenComponent& c) { c.partnersHad[1] = c.lineId; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.field);
        std::vector<uint8> bytes = good;
        std::memcpy(bytes.data() + row.offset, &row.value, 4);
        std::vector<CitizenComponent*> copies;
        EXPECT_FALSE(Read(bytes, copies));
        // Checking the name in the error proves that the intended rule refused the block, and not
        // some later failure caused by the patch.
        EXPECT_NE(std::string(readError.c_str()).find(row.field), std::string::npos) << readError.c_str();

        // The child is shared by all rows, so its kin fields are kept here and put back after the
        // failed write. Otherwise a later row would fail because of an earlier one.
        const uint32 lineId = child.lineId, mother = child.mother, father = child.father;
        const std::vector<uint32> raisedBy = child.raisedBy, partnersHad = child.partnersHad;
        row.set(child);
        System::String why;
        EXPECT_TRUE(WriteFails(people, why));
        EXPECT_NE(std::string(why.c_str()).find(row.field), std::string::npos) << why.c_str();
        child.lineId = lineId;
        child.mother = mother;
        child.father = father;
        child.raisedBy = raisedBy;
        child.partnersHad = partnersHad;
    }
    // With the fields restored, the same child saves and loads. Its marks belong to nobody in the
    // block, so a kin id need not name a saved citizen.
    std::vector<CitizenComponent*> copies;
    EXPECT_TRUE(Read(Write(people), copies)) << readError.c_str();
}

}  // namespace
