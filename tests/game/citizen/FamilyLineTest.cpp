// Families of the real content made by the game's own calls (the partner search and the match,
// births, deaths that hand children on, newcomers let in): after every step the town passes its
// monthly check, saves, and loads as the same bytes. Nobody is matched with a child it or its
// partner raises; clocks saved at the edge of what a load reads stay within it in play.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../session/SessionFixture.h"
#include "TestData.h"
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
#include "save/SaveLoad.h"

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

    // One more of the town's people, set up as the game sets up a newborn or a newcomer: born to
    // the parent, or a newcomer's child given to it.
    static CitizenComponent* Spawn(GameLoop& game, int32 sex, float age, CitizenComponent* parent = nullptr, bool born = false) {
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
        setup.born = born;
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
        if (loaded.HasLoaded()) {
            EXPECT_TRUE(loaded.WriteBody() == body) << "the loaded town saves other bytes";
        }
        EndGame(loaded);
        (void)game.WriteBody();   // the town played on is the current one again
    }

    // A grown child leaves its parent for a household of its own, as the slow update moves it.
    static bool MoveOut(GameLoop& game, CitizenComponent& c) {
        c.SetParent(nullptr);
        return MoveIntoEmptyHousehold(game, c);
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
    const auto widowAndSon = [](GameLoop& game, bool fullHouse) {
        CitizenComponent* widow = Spawn(game, 0, 10.0f);
        EXPECT_TRUE(MoveIntoEmptyHousehold(game, *widow));
        CitizenComponent* son = Spawn(game, 1, 9.0f, widow);
        const auto* house = widow->home ? widow->home->GetComponent<ResidenceComponent>() : nullptr;
        for (int32 i = 0; fullHouse && house && !house->IsHouseholdFull(widow->homeSlot) && i < 16; ++i)
            Spawn(game, 0, 1.0f, widow);
        if (fullHouse) {
            EXPECT_TRUE(house && house->IsHouseholdFull(widow->homeSlot));
        }
        return std::make_pair(widow, son);
    };
    // The survivor of a couple and the other's child, handed on at the death.
    const auto survivorAndStepChild = [](GameLoop& game, int32 survivorSex) {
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

// Kin are never partners, long after the links that made them kin are gone: a child that moved
// out, or was matched and widowed, keeps who bore and who raised it, and brothers and sisters
// (full, half and step) share one of them. In each row the other is the only single of its sex
// near the seeker's age and no link is left between the two, so the search would take it but for
// the record. The record outlives a save, a stranger of the same age is still found, and a pair
// matched all the same is what the monthly check names.
TEST_F(FamilyTown, KinAreNeverPartners) {
    struct Kin {
        CitizenComponent* seeker;
        CitizenComponent* other;
    };
    struct Row {
        const char* name;
        const char* kind;   // as the monthly check names it
        std::function<Kin(GameLoop&)> make;
    };
    // A woman in a household of her own.
    const auto woman = [](GameLoop& game, float age) {
        CitizenComponent* w = Spawn(game, 0, age);
        EXPECT_TRUE(MoveIntoEmptyHousehold(game, *w));
        return w;
    };
    // ... who takes a man half a year older.
    const auto couple = [&](GameLoop& game, float age) {
        CitizenComponent* w = woman(game, age);
        w->TakePartner(*Spawn(game, 1, age + 0.5f));
        return w;
    };
    const auto die = [](CitizenComponent* c) { EXPECT_TRUE(c->Die(CitizenLimits::DeathDisaster)); };
    const Row rows[] = {
        {"a mother and the son she bore, moved out", "a parent and its child",
         [&](GameLoop& g) {
             CitizenComponent* mother = woman(g, 10.0f);
             CitizenComponent* son = Spawn(g, 1, 9.0f, mother, true);
             EXPECT_TRUE(MoveOut(g, *son));
             return Kin{mother, son};
         }},
        {"a widower and the daughter born to him, moved out", "a parent and its child",
         [&](GameLoop& g) {
             CitizenComponent* mother = couple(g, 10.0f);
             CitizenComponent* father = mother->partner;
             CitizenComponent* daughter = Spawn(g, 0, 9.5f, mother, true);
             EXPECT_TRUE(MoveOut(g, *daughter));
             die(mother);
             return Kin{father, daughter};
         }},
        {"a man and the step-daughter handed to him, matched and widowed since", "one who raised the other",
         [&](GameLoop& g) {
             CitizenComponent* mother = woman(g, 10.0f);
             CitizenComponent* daughter = Spawn(g, 0, 9.5f, mother, true);
             CitizenComponent* man = Spawn(g, 1, 10.5f);
             mother->TakePartner(*man);
             die(mother);
             EXPECT_EQ(daughter->parent, man);
             CitizenComponent* husband = Spawn(g, 1, 9.5f);
             EXPECT_TRUE(MoveIntoEmptyHousehold(g, *husband));
             husband->TakePartner(*daughter);
             EXPECT_EQ(daughter->parent, nullptr);
             die(husband);
             return Kin{man, daughter};
         }},
        {"a widow and her late partner's son, moved out", "one who raised the other",
         [&](GameLoop& g) {
             CitizenComponent* first = couple(g, 10.5f);
             CitizenComponent* man = first->partner;
             CitizenComponent* son = Spawn(g, 1, 9.5f, first, true);
             die(first);
             CitizenComponent* widow = woman(g, 10.0f);
             widow->TakePartner(*man);
             EXPECT_EQ(son->home, widow->home);
             EXPECT_TRUE(MoveOut(g, *son));
             die(man);
             return Kin{widow, son};
         }},
        {"a widow and her late partner's son, who had left home before she came", "a parent's partner and its child",
         [&](GameLoop& g) {
             CitizenComponent* first = couple(g, 10.5f);
             CitizenComponent* man = first->partner;
             CitizenComponent* son = Spawn(g, 1, 9.5f, first, true);
             EXPECT_TRUE(MoveOut(g, *son));
             die(first);
             CitizenComponent* widow = woman(g, 10.0f);
             widow->TakePartner(*man);
             EXPECT_NE(son->home, widow->home);
             die(man);
             return Kin{widow, son};
         }},
        {"full brother and sister", "full brother and sister",
         [&](GameLoop& g) {
             CitizenComponent* mother = couple(g, 11.0f);
             CitizenComponent* brother = Spawn(g, 1, 9.5f, mother, true);
             CitizenComponent* sister = Spawn(g, 0, 9.5f, mother, true);
             EXPECT_TRUE(MoveOut(g, *brother));
             EXPECT_TRUE(MoveOut(g, *sister));
             return Kin{brother, sister};
         }},
        {"half brother and sister by their mother", "half brother and sister",
         [&](GameLoop& g) {
             CitizenComponent* mother = woman(g, 11.0f);
             CitizenComponent* brother = Spawn(g, 1, 9.5f, mother, true);
             mother->TakePartner(*Spawn(g, 1, 11.5f));
             CitizenComponent* sister = Spawn(g, 0, 9.5f, mother, true);
             EXPECT_TRUE(MoveOut(g, *brother));
             EXPECT_TRUE(MoveOut(g, *sister));
             return Kin{brother, sister};
         }},
        {"half brother and sister by their father", "half brother and sister",
         [&](GameLoop& g) {
             CitizenComponent* first = couple(g, 11.0f);
             CitizenComponent* father = first->partner;
             CitizenComponent* brother = Spawn(g, 1, 9.5f, first, true);
             die(first);
             CitizenComponent* second = woman(g, 11.0f);
             second->TakePartner(*father);
             CitizenComponent* sister = Spawn(g, 0, 9.5f, second, true);
             EXPECT_TRUE(MoveOut(g, *brother));
             EXPECT_TRUE(MoveOut(g, *sister));
             return Kin{brother, sister};
         }},
        {"step brother and sister, raised in one household", "step brother and sister",
         [&](GameLoop& g) {
             CitizenComponent* widow = woman(g, 11.0f);
             CitizenComponent* brother = Spawn(g, 1, 9.5f, widow, true);
             CitizenComponent* first = couple(g, 11.0f);
             CitizenComponent* widower = first->partner;
             CitizenComponent* sister = Spawn(g, 0, 9.5f, first, true);
             die(first);
             widow->TakePartner(*widower);
             EXPECT_EQ(sister->home, brother->home);
             EXPECT_TRUE(MoveOut(g, *brother));
             EXPECT_TRUE(MoveOut(g, *sister));
             return Kin{brother, sister};
         }},
        {"full brother and sister in one full household", "full brother and sister",
         [&](GameLoop& g) {
             CitizenComponent* mother = couple(g, 11.0f);
             CitizenComponent* brother = Spawn(g, 1, 9.5f, mother, true);
             CitizenComponent* sister = Spawn(g, 0, 9.5f, mother, true);
             EXPECT_TRUE(MoveOut(g, *brother));
             sister->SetParent(nullptr);
             sister->SetHome(brother->home, brother->homeSlot);
             const auto* house = brother->home->GetComponent<ResidenceComponent>();
             for (int32 i = 0; !house->IsHouseholdFull(brother->homeSlot) && i < 16; ++i) Spawn(g, 0, 1.0f, sister);
             EXPECT_TRUE(house->IsHouseholdFull(brother->homeSlot));
             return Kin{brother, sister};
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GameLoop& game = StartSettlers();
        const Kin kin = row.make(game);
        ASSERT_TRUE(kin.seeker && kin.other && kin.seeker->home);
        ASSERT_FALSE(kin.seeker->Raises(*kin.other) || kin.other->Raises(*kin.seeker)) << "a link is left between them";
        const char* kind = TownInvariants::KinKind(*kin.seeker, *kin.other);
        EXPECT_EQ(std::string(kind ? kind : "not kin"), row.kind);
        EXPECT_EQ(kin.seeker->FindPartner(), nullptr);
        SearchForAPartner(*kin.seeker);
        EXPECT_EQ(kin.seeker->partner, nullptr);
        Holds(game, "the kin as they stand");

        // The loaded town's search refuses them too.
        TownRegistry& town = *game.GetTownRegistry();
        const int64 at = town.GetCitizenOrder(kin.seeker);
        ASSERT_GE(at, 0);
        GameLoop& loaded = Start(Saved(Save(game)));
        ASSERT_TRUE(loaded.HasLoaded()) << loaded.GetLoadError().c_str();
        EXPECT_EQ(loaded.GetTownRegistry()->GetCitizen(static_cast<int32>(at))->FindPartner(), nullptr) << "after a load";
        EndGame(loaded);
        (void)game.WriteBody();

        const bool full = kin.seeker->home->GetComponent<ResidenceComponent>()->IsHouseholdFull(kin.seeker->homeSlot);
        CitizenComponent* stranger = Spawn(game, kin.other->sex, kin.other->age);
        EXPECT_EQ(TownInvariants::KinKind(*kin.seeker, *stranger), nullptr);
        EXPECT_EQ(kin.seeker->FindPartner(), full ? nullptr : stranger) << "a stranger of the same age";

        kin.seeker->SetPartner(kin.other);
        bool named = false;
        for (const std::string& problem : m_check.Check(game))
            named |= problem.find(std::string("partners who are kin (") + row.kind) != std::string::npos;
        EXPECT_TRUE(named) << "the monthly check passes a couple who are kin";
        // ... and a load refuses the town, naming them.
        GameLoop& refused = Start(Saved(Save(game)));
        EXPECT_FALSE(refused.HasLoaded()) << "a town with a couple who are kin loads";
        const std::string why = refused.GetLoadError().c_str();
        EXPECT_NE(why.find(std::string("partners who are kin (") + row.kind), std::string::npos) << why;
        EXPECT_NE(why.find(std::string(kin.seeker->name.c_str())), std::string::npos) << why;
        EndGame(refused);
        (void)game.WriteBody();
        EndGame(game);
    }
}

// Kin ids are each one citizen's and below the next the town gives: a town that broke that
// (strangers who would read as kin, a newborn given an id already held) is not written, as its
// load would refuse it.
TEST_F(FamilyTown, KinIdsTheTownNeverGivesAreNotSaved) {
    const struct {
        const char* name;
        const char* named;   // in the message
        std::function<void(TownRegistry&)> damage;
    } rows[] = {
        {"two citizens with one kin id", "two citizens with the kin id",
         [](TownRegistry& town) {
             // One who is neither its partner nor its kin: its own record stays sound.
             const CitizenComponent* first = town.GetCitizen(0);
             for (int32 i = 1; i < town.CountCitizens(); ++i)
                 if (CitizenComponent* c = town.GetCitizen(i); c != first->partner && !c->IsKin(*first)) {
                     c->lineId = first->lineId;
                     return;
                 }
             ADD_FAILURE() << "no stranger to the first citizen";
         }},
        {"a kin id the town has not given yet", "nextLineId",
         [](TownRegistry& town) { town.GetCitizen(0)->lineId = CitizenLimits::MaxLineId; }},
        {"a mother the town has not given an id yet", "mother 2147483647 is not below the next kin id",
         [](TownRegistry& town) { town.GetCitizen(0)->mother = CitizenLimits::MaxLineId; }},
        {"a partner the town has not given an id yet", "partnersHad 2147483647 is not below the next kin id",
         [](TownRegistry& town) { town.GetCitizen(0)->partnersHad.push_back(CitizenLimits::MaxLineId); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        GameLoop& game = StartSettlers();
        Save::SavedState good;
        ASSERT_TRUE(game.Store(good)) << game.GetStoreError().c_str();
        row.damage(*game.GetTownRegistry());
        Save::SavedState bad;
        EXPECT_FALSE(game.Store(bad));
        EXPECT_NE(std::string(game.GetStoreError().c_str()).find(row.named), std::string::npos) << game.GetStoreError().c_str();
        EndGame(game);
    }
}

// A town saved before kin were kept (oldsaves/KinUnknown.sav, an earlier build's default start on
// a small meadow, three years in) loads with nobody's kin known, so nobody is kept from a match by
// it, and plays a year with its monthly checks: a child born since is known by its mother, and the
// town saves and loads again as the same bytes.
TEST_F(FamilyTown, ATownSavedBeforeKinWereKeptLoadsWithItsKinUnknown) {
    Save::SaveInfo info;
    std::vector<uint8> body;
    System::String error;
    ASSERT_TRUE(Save::SaveLoad::ReadSaveToLoad(System::String(TestData::Path("oldsaves/KinUnknown.sav").c_str()), info, body, error))
        << error.c_str();
    GameLoop& game = Start(Saved(Save::SavedState(std::move(body))));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    TownRegistry& town = *game.GetTownRegistry();
    ASSERT_GE(town.CountCitizens(), 20);
    for (int32 i = 0; i < town.CountCitizens(); ++i) {
        const CitizenComponent* c = town.GetCitizen(i);
        EXPECT_TRUE(c->lineId == 0 && c->mother == 0 && c->father == 0 && c->raisedBy.empty()) << c->name.c_str();
    }
    m_check.Reset();
    for (int32 month = 0; month < 12; ++month) {
        RunGameTime(game, SessionLimits::MonthLength);
        for (const std::string& problem : m_check.Check(game)) ADD_FAILURE() << "month " << month << ": " << problem;
    }
    int32 known = 0;
    for (int32 i = 0; i < town.CountCitizens(); ++i) {
        const CitizenComponent* c = town.GetCitizen(i);
        if (c->mother == 0) continue;
        ++known;
        EXPECT_NE(c->lineId, 0u) << c->name.c_str();
        if (c->parent && c->born) {
            EXPECT_EQ(c->parent->lineId, c->mother) << c->name.c_str();
        }
    }
    EXPECT_GT(known, 0) << "no child born in the year is known by its mother";
    Holds(game, "a year after the load");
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
