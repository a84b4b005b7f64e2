// Families of the real content made by the game's own calls (the partner search and the match,
// births, deaths that hand children on, newcomers let in): after every step the town passes its
// monthly check, saves, and loads as the same bytes. Nobody is matched with a child it or its
// partner raises; clocks saved at the edge of what a load reads stay within it in play.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../session/SessionFixture.h"
#include "game/citizen/CharacterComponent.h"
#include "game/citizen/CitizenComponent.h"
#include "game/citizen/CitizenLimits.h"
#include "game/citizen/CitizenNeighbours.h"
#include "game/citizen/ImmigrationComponent.h"
#include "game/citizen/ResidenceComponent.h"
#include "game/citizen/SiteLimits.h"
#include "game/entity/StateMachineComponent.h"
#include "game/session/TownInvariants.h"
#include "game/terrain/MapGenerator.h"
#include "game/town/TownRegistry.h"

using namespace SessionTest;

namespace {

class FamilyTown : public EngineFixture {
protected:
    const char* DataFolder() const override { return "../../data"; }

    // Seven couples with their children: founders 3.6 to 4.2, children up to 3. Nobody else is
    // near the ages the families below are given.
    GameLoop& StartSettlers() {
        GameStart start = NewGame(7);
        start.mapGenerator = Object::ExternalFactory::_singleton->FindOrLoad(System::String("Game/StartCondition/Settlers.rsc"));
        EXPECT_NE(Object::Cast<MapGenerator>(start.mapGenerator), nullptr);
        GameLoop& game = Start(std::move(start));
        EXPECT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
        m_check.Reset();
        return game;
    }

    // One more of the town's people, set up as the game sets up a newborn or a newcomer.
    static CitizenComponent* Spawn(GameLoop& game, int32 sex, float age, CitizenComponent* parent = nullptr) {
        TownRegistry& town = *game.GetTownRegistry();
        CitizenComponent* any = town.GetCitizen(0);
        ComponentDescription* templ = any->GetOwner()->GetTemplate();
        auto* entity = new ComponentEntity(templ);
        CitizenComponent* c = entity->GetComponent<CitizenComponent>();
        CitizenSetup setup;
        setup.position = parent ? parent->GetPosition() : any->GetPosition();
        setup.sex = sex;
        setup.isChild = age < any->GetCitizenDescription()->adultAge;
        setup.age = age;
        setup.parent = parent;
        setup.profession = CitizenNeighbours::Get().GetGeneralProfession();
        c->Setup(setup);
        game.GetEntityManager()->Add(entity, templ->GetUpdateGroup());
        return c;
    }

    // A household nobody lives in yet.
    static bool MoveIntoEmptyHousehold(GameLoop& game, CitizenComponent& c) {
        TownRegistry& town = *game.GetTownRegistry();
        for (int32 i = 0; i < town.CountResidences(); ++i) {
            ComponentEntity* e = town.GetResidence(i);
            const auto* r = e ? e->GetComponent<ResidenceComponent>() : nullptr;
            for (int32 k = 0; r && k < static_cast<int32>(r->households.size()); ++k)
                if (r->households[size_t(k)].empty()) {
                    c.SetHome(e, k);
                    return true;
                }
        }
        return false;
    }

    // The town passes its monthly check, saves, and loads again as the bytes it saved.
    void Holds(GameLoop& game, const std::string& step) {
        SCOPED_TRACE(step);
        for (const std::string& problem : m_check.Check(game)) ADD_FAILURE() << problem;
        const std::vector<uint8> body = game.WriteBody();
        GameLoop& loaded = Start(Saved(Save(game)));
        EXPECT_TRUE(loaded.HasLoaded()) << loaded.GetLoadError().c_str();
        if (loaded.HasLoaded()) EXPECT_TRUE(loaded.WriteBody() == body) << "the loaded town saves other bytes";
        EndGame(loaded);
        (void)game.WriteBody();   // the town played on is the current one again
    }

    // The partner search run as the slow update runs it, with nothing else to do.
    static void SearchForAPartner(CitizenComponent& c) {
        if (ActionStack* actions = c.GetActionStack()) actions->Clear();
        c.SlowUpdate(System::Time());
    }

    TownInvariants m_check;
};

}  // namespace

// A mother with a grown son takes a man younger than the son, has a child by him and dies: her
// children are the man's now, the son older than his parent. The town the game made must load.
TEST_F(FamilyTown, ChildrenHandedToAYoungerStepParentLoad) {
    GameLoop& game = StartSettlers();
    CitizenComponent* mother = Spawn(game, 0, 5.0f);
    ASSERT_TRUE(MoveIntoEmptyHousehold(game, *mother));
    CitizenComponent* son = Spawn(game, 1, 4.0f, mother);
    CitizenComponent* man = Spawn(game, 1, 3.8f);
    ASSERT_EQ(son->home, mother->home);
    Holds(game, "a mother and her grown son");

    // The son is older than the partner age and first in the town's order: only the rule keeps
    // him out of his mother's search.
    EXPECT_EQ(mother->FindPartner(), man);
    SearchForAPartner(*mother);
    ASSERT_EQ(mother->partner, man);
    EXPECT_EQ(man->home, mother->home);
    Holds(game, "she takes a man younger than her son");

    mother->GiveBirth();
    CitizenComponent* baby = mother->firstChild->prevSibling;
    ASSERT_NE(baby, son);
    ASSERT_EQ(baby->parent, mother);
    Holds(game, "she has his child");

    ASSERT_TRUE(mother->Die(CitizenLimits::DeathDisaster));
    EXPECT_EQ(son->parent, man);
    EXPECT_EQ(baby->parent, man);
    EXPECT_LT(man->age, son->age);
    Holds(game, "she dies: her children are his");

    RunGameTime(game, SessionLimits::MonthLength);
    Holds(game, "a month on");
}

// Nobody is matched with a child it raises: its own, or one handed on to it at its partner's
// death. The child is the only single of the other sex near the seeker's age, so the search would
// take it but for the rule; the full household asks its own members alone.
TEST_F(FamilyTown, NoOneIsMatchedWithAChildItRaises) {
    struct Row {
        const char* name;
        // The seeker and the child it raises.
        std::function<std::pair<CitizenComponent*, CitizenComponent*>(GameLoop&)> make;
    };
    const auto widowAndSon = [this](GameLoop& game, bool fullHouse) {
        CitizenComponent* widow = Spawn(game, 0, 10.0f);
        EXPECT_TRUE(MoveIntoEmptyHousehold(game, *widow));
        CitizenComponent* son = Spawn(game, 1, 9.0f, widow);
        const auto* house = widow->home ? widow->home->GetComponent<ResidenceComponent>() : nullptr;
        for (int32 i = 0; fullHouse && house && !house->IsHouseholdFull(widow->homeSlot) && i < 16; ++i)
            Spawn(game, 0, 1.0f, widow);
        if (fullHouse) EXPECT_TRUE(house && house->IsHouseholdFull(widow->homeSlot));
        return std::make_pair(widow, son);
    };
    // The survivor of a couple and the other's child, handed on at the death.
    const auto survivorAndStepChild = [this](GameLoop& game, int32 survivorSex) {
        CitizenComponent* survivor = Spawn(game, survivorSex, 10.0f);
        EXPECT_TRUE(MoveIntoEmptyHousehold(game, *survivor));
        CitizenComponent* other = Spawn(game, 1 - survivorSex, 10.5f);
        survivor->TakePartner(*other);
        CitizenComponent* child = Spawn(game, 1 - survivorSex, 9.0f, other);
        EXPECT_TRUE(survivor->Raises(*child)) << "a partner's child is a step-child";
        EXPECT_TRUE(other->Die(CitizenLimits::DeathDisaster));
        EXPECT_EQ(child->parent, survivor);
        return std::make_pair(survivor, child);
    };
    const Row rows[] = {
        {"a widow and her own son", [&](GameLoop& g) { return widowAndSon(g, false); }},
        {"a widow and her own son in a full household", [&](GameLoop& g) { return widowAndSon(g, true); }},
        {"a widower and his late partner's daughter", [&](GameLoop& g) { return survivorAndStepChild(g, 1); }},
        {"a widow and her late partner's son", [&](GameLoop& g) { return survivorAndStepChild(g, 0); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GameLoop& game = StartSettlers();
        const auto [seeker, child] = row.make(game);
        ASSERT_TRUE(seeker && child && seeker->home);
        EXPECT_TRUE(seeker->Raises(*child));
        EXPECT_EQ(seeker->FindPartner(), nullptr);
        SearchForAPartner(*seeker);
        EXPECT_EQ(seeker->partner, nullptr);
        EXPECT_EQ(child->partner, nullptr);
        // Another of the right age is found as before.
        CitizenComponent* stranger = Spawn(game, child->sex, child->age);
        EXPECT_EQ(seeker->FindPartner(), seeker->home->GetComponent<ResidenceComponent>()->IsHouseholdFull(seeker->homeSlot)
                                             ? nullptr
                                             : stranger);
        Holds(game, "the family as it stands");
        EndGame(game);
    }
}

// Newcomers come as families: a woman with her children and a man she is paired with. When she
// dies, her children are his; when he dies, her minors die with no one to raise them and the
// grown leave. The town loads after each.
TEST_F(FamilyTown, NewcomerFamiliesPassTheirChildrenOnAndLoad) {
    GameLoop& game = StartSettlers();
    TownRegistry& town = *game.GetTownRegistry();
    ImmigrationComponent* immigration = nullptr;
    EntityManager& entities = *game.GetEntityManager();
    for (int32 i = 0; i < entities.GetEntityCount() && !immigration; ++i)
        immigration = entities.GetEntity(i)->GetComponent<ImmigrationComponent>();
    ASSERT_NE(immigration, nullptr);
    const int32 before = town.CountCitizens();
    immigration->SpawnNomads();
    ASSERT_FALSE(immigration->nomads.empty());
    immigration->AdmitNomads();
    ASSERT_GT(town.CountCitizens(), before);
    Holds(game, "a group let in");

    CitizenComponent* mother = nullptr;
    for (int32 i = before; i < town.CountCitizens() && !mother; ++i)
        if (CitizenComponent* c = town.GetCitizen(i); c->sex == 0 && c->partner && c->firstChild) mother = c;
    ASSERT_NE(mother, nullptr) << "no newcomer woman came with a partner and children";
    CitizenComponent* father = mother->partner;
    std::vector<CitizenComponent*> children;
    for (CitizenComponent* c = mother->firstChild; c;) {
        children.push_back(c);
        c = c->nextSibling == mother->firstChild ? nullptr : c->nextSibling;
    }
    ASSERT_TRUE(mother->Die(CitizenLimits::DeathDisaster));
    for (CitizenComponent* c : children) EXPECT_EQ(c->parent, father);
    Holds(game, "the newcomer mother dies");

    // The eldest comes of age first: the minors die with their last guardian, the grown leave.
    children.front()->age = children.front()->GetCitizenDescription()->adultAge + 0.5f;
    ASSERT_TRUE(father->Die(CitizenLimits::DeathDisaster));
    EXPECT_EQ(children.front()->parent, nullptr);
    Holds(game, "the newcomer father dies");

    RunGameTime(game, SessionLimits::MonthLength);
    Holds(game, "a month on");
}

// Clocks that count time since an event, and timers that only run out, saved at the edge of what
// a load reads back: the town loads, plays a month, and its next save loads again.
TEST_F(FamilyTown, ClocksSavedAtTheEdgeOfTheirRangeStayWithinItInPlay) {
    const System::Time edge = System::Time::FromTicks(System::Time::MaxSavedTicks - 1);
    struct Row {
        const char* name;
        std::function<bool(GameLoop&)> set;   // false when the town has nothing to set
    };
    // Children never work, so nothing rolls their accident clock and empties it.
    const auto firstChild = [](GameLoop& game) -> CitizenComponent* {
        TownRegistry& town = *game.GetTownRegistry();
        for (int32 i = 0; i < town.CountCitizens(); ++i)
            if (town.GetCitizen(i)->IsChild()) return town.GetCitizen(i);
        return nullptr;
    };
    const Row rows[] = {
        {"a child's time since the last accident roll",
         [&](GameLoop& game) {
             CitizenComponent* child = firstChild(game);
             if (child) child->accidentClock = edge;
             return child != nullptr;
         }},
        {"the green's wait for newcomers, run out",
         [&](GameLoop& game) {
             EntityManager& entities = *game.GetEntityManager();
             for (int32 i = 0; i < entities.GetEntityCount(); ++i)
                 if (auto* immigration = entities.GetEntity(i)->GetComponent<ImmigrationComponent>()) {
                     auto& machine = entities.GetEntity(i)->GetComponent<StateMachineComponent>()->GetMachine();
                     machine.RequestState(SiteLimits::StateAwaitingGroup);
                     immigration->arrivalTimer = -edge;
                     return machine.GetState() == SiteLimits::StateAwaitingGroup;
                 }
             return false;
         }},
    };
    // One town holds them all: a refusal names the field.
    GameLoop& game = StartSettlers();
    RunGameTime(game, System::Time::FromSeconds(20.0));
    for (const Row& row : rows) EXPECT_TRUE(row.set(game)) << row.name;
    GameLoop& loaded = Start(Saved(Save(game)));
    ASSERT_TRUE(loaded.HasLoaded()) << loaded.GetLoadError().c_str();
    RunGameTime(loaded, SessionLimits::MonthLength);
    Save::SavedState again;
    ASSERT_TRUE(loaded.Store(again)) << loaded.GetStoreError().c_str();
    GameLoop& reloaded = Start(Saved(again));
    EXPECT_TRUE(reloaded.HasLoaded()) << reloaded.GetLoadError().c_str();
}
