// Groups of nomads: spawned at the edge, admitted as families or sent away, and the group's list
// kept true when nomads go for other reasons.
#include "SiteTestSupport.h"
#include "game/citizen/CharacterComponent.h"
#include "game/citizen/ImmigrationComponent.h"
#include "game/citizen/NomadComponent.h"
#include "game/citizen/SiteLimits.h"
#include "game/citizen/actions/MoveTo.h"

using namespace SiteTest;

namespace {

class Immigration : public Sites {
protected:
    void SetUp() override {
        Sites::SetUp();
        camp = Spawn("citizen/Camp.rsc", 32, 32);
        immigration = camp->GetComponent<ImmigrationComponent>();
    }
    // A group of n nomads walking in; the first `arrived` of them are waiting.
    void Group(int32 n, int32 arrived, const char* path = "citizen/Nomad.rsc") {
        ComponentDescription* templ = Load<ComponentDescription>(path);
        ASSERT_NE(templ, nullptr) << Errors();
        for (int32 i = 0; i < n; ++i) {
            auto* e = new ComponentEntity(templ);
            e->GetComponent<NomadComponent>()->Setup(camp, CellCentre(2, 30 + i), CellCentre(34, 30));
            manager->Add(e, templ->GetUpdateGroup());
            immigration->nomads.push_back(e);
            if (i < arrived) {
                Machine(e)->RequestState(SiteLimits::StateWaiting);
                Machine(e)->Flush();
            }
        }
    }
    int32 CountLiving() const {
        int32 n = 0;
        for (ComponentEntity* e : immigration->nomads) n += !e->IsDead();
        return n;
    }

    ComponentEntity* camp = nullptr;
    ImmigrationComponent* immigration = nullptr;
};

}  // namespace

TEST_F(Immigration, FiveAcceptedNomadsBecomeAFamilyAndALoneManAndNoneIsLeftBehind) {
    Group(5, 4);   // the fifth is still walking in when the player accepts
    std::vector<ComponentEntity*> group = immigration->nomads;
    const int32 before = registry->CountCitizens();
    immigration->AdmitNomads();
    EXPECT_EQ(registry->CountCitizens() - before, 5);
    EXPECT_EQ(registry->GetImmigrants(), 5);
    EXPECT_FLOAT_EQ(registry->GetTradeDiseaseFactor(), 1.5f);
    EXPECT_TRUE(immigration->nomads.empty());
    for (ComponentEntity* e : group) EXPECT_TRUE(e->IsDead());
    // Adults between fertile from and until, children younger.
    for (int32 i = before; i < registry->CountCitizens(); ++i) {
        const float age = registry->GetCitizen(i)->age;
        const bool adult = i - before < 2 || i - before == 4;
        EXPECT_TRUE(adult ? age >= 2.0f && age <= 8.0f : age < 2.0f) << i - before << ": " << age;
    }
}

TEST_F(Immigration, ANomadThatGoesForAnotherReasonLeavesTheGroup) {
    Group(3, 1);
    ComponentEntity* gone = immigration->nomads[1];
    manager->Remove(gone);
    EXPECT_EQ(immigration->nomads.size(), 2u);
    EXPECT_EQ(std::count(immigration->nomads.begin(), immigration->nomads.end(), gone), 0);
    EXPECT_EQ(session.removed, (std::vector<ComponentEntity*>{gone}));
}

TEST_F(Immigration, SentAwayNomadsWalkBackAndForgetTheTown) {
    Group(3, 2);
    std::vector<ComponentEntity*> group = immigration->nomads;
    immigration->DismissNomads();
    EXPECT_TRUE(immigration->nomads.empty());
    for (ComponentEntity* e : group) {
        EXPECT_EQ(e->GetComponent<NomadComponent>()->central, nullptr);
        Machine(e)->Flush();
        EXPECT_EQ(Machine(e)->GetState(), SiteLimits::StateLeaving);
        EXPECT_FALSE(e->GetComponent<CharacterComponent>()->actions.IsEmpty());   // heading back
    }
    // Once the walk is over the nomad removes itself.
    group[0]->GetComponent<CharacterComponent>()->actions.Clear();
    group[0]->GetComponent<NomadComponent>()->LeavingUpdate();
    EXPECT_TRUE(group[0]->IsDead());
}

TEST_F(Immigration, TheCycleAnswersOnlyInItsOwnStates) {
    // Below the minimum population the camp stays idle.
    immigration->IdleUpdate();
    Machine(camp)->Flush();
    EXPECT_EQ(Machine(camp)->GetState(), SiteLimits::StateOperating);
    for (int32 i = 0; i < 3; ++i) AddCitizen();
    EXPECT_TRUE(immigration->CanAttract());
    // Accept and reject mean nothing before a group waits.
    EXPECT_FALSE(Machine(camp)->SendTrigger(SiteLimits::MessageAccept));
    EXPECT_FALSE(Machine(camp)->SendTrigger(SiteLimits::MessageNomadArrived));
    EXPECT_FALSE(immigration->IsAwaitingDecision());
    immigration->IdleUpdate();
    Machine(camp)->Flush();
    ASSERT_EQ(Machine(camp)->GetState(), SiteLimits::StateAwaitingGroup);
    EXPECT_GE(immigration->arrivalTimer, System::Time::FromSeconds(24.0 * 300.0));
    // The timer runs out outside the arrival months: the group waits for spring.
    session.month = 6;
    immigration->AwaitingGroupUpdate(System::Time::FromSeconds(100000.0));
    Machine(camp)->Flush();
    EXPECT_EQ(Machine(camp)->GetState(), SiteLimits::StateAwaitingGroup);
    session.month = 2;
    immigration->AwaitingGroupUpdate(System::Time::FromSeconds(1.0));
    Machine(camp)->Flush();
    ASSERT_EQ(Machine(camp)->GetState(), SiteLimits::StateGroupWalking);
    const int32 size = int32(immigration->nomads.size());
    ASSERT_GE(size, 2);
    for (int32 i = 0; i < size; ++i) Machine(camp)->SendTrigger(SiteLimits::MessageNomadArrived);
    Machine(camp)->Flush();
    ASSERT_TRUE(immigration->IsAwaitingDecision());
    EXPECT_EQ(session.events, (std::vector<int32>{SiteLimits::ArrivalEventType}));
    // The deadline sends them away without an answer.
    session.month = SiteLimits::DecisionDeadlineMonth;
    immigration->AwaitingPlayerUpdate();
    Machine(camp)->Flush();
    // Back to idle, and the town still attracts: straight on to wait for the next group.
    EXPECT_EQ(Machine(camp)->GetState(), SiteLimits::StateAwaitingGroup);
    EXPECT_TRUE(immigration->nomads.empty());
}

TEST_F(Immigration, GroupsAndNomadsReadBackByteForByte) {
    Group(3, 1);
    // Nomads standing still: a walk under way is the walk's own to save.
    for (ComponentEntity* e : immigration->nomads) e->GetComponent<CharacterComponent>()->actions.Clear();
    immigration->arrivedCount = 1;
    immigration->arrivalTimer = System::Time::FromSeconds(77.0);
    const std::vector<uint8> bytes = SaveAlone(immigration);
    auto* loaded = ReadBack<ImmigrationComponent>(bytes);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->nomads.size(), 3u);
    EXPECT_EQ(loaded->arrivedCount, 1);
    EXPECT_EQ(SaveAlone(loaded), bytes);

    auto* nomad = immigration->nomads[0]->GetComponent<NomadComponent>();
    const std::vector<uint8> nomadBytes = SaveAlone(nomad);
    auto* readNomad = ReadBack<NomadComponent>(nomadBytes);
    ASSERT_NE(readNomad, nullptr);
    EXPECT_EQ(readNomad->destination, nomad->destination);
    EXPECT_EQ(SaveAlone(readNomad), nomadBytes);

    for (size_t keep : {bytes.size() - 3, bytes.size() / 3}) {
        std::vector<uint8> cut(bytes.begin(), bytes.begin() + std::ptrdiff_t(keep));
        EXPECT_EQ(ReadBack<ImmigrationComponent>(cut), nullptr) << keep;
    }
}

TEST_F(Immigration, AWaitingNomadStrollsOnlyOverOpenGround) {
    // Around the waiting point (34, 30) only the column 40 is open ground; the rest is built on.
    std::vector<std::string> picture(64, std::string(64, '.'));
    for (int32 r = 20; r < 40; ++r)
        for (int32 c = 24; c < 44; ++c) picture[size_t(r)][size_t(c)] = c == 40 ? '.' : '#';
    MakeTownFrom(picture);
    sites.map = world->map.get();
    sites.registry = registry.get();
    Group(1, 1);
    auto* nomad = immigration->nomads[0]->GetComponent<NomadComponent>();
    auto& actions = immigration->nomads[0]->GetComponent<CharacterComponent>()->actions;
    actions.Clear();
    for (int32 i = 0; i < 20; ++i) {
        nomad->wanderTimer = System::Time::Zero();
        nomad->Stroll(System::Time::FromSeconds(1.0));
        auto* walk = Object::Cast<MoveTo>(static_cast<Object::Base*>(actions.GetTopGroup()));
        ASSERT_NE(walk, nullptr);
        const int32 cell = world->map->CellIndexAt(walk->GetTarget());
        EXPECT_EQ(cell % 64, 40);
        EXPECT_LE(world->map->GetCellType(cell), 2);
        // Not again until the next interval: 15 to 45 s.
        actions.Clear();
        EXPECT_GE(nomad->wanderTimer, System::Time::FromSeconds(15.0));
        EXPECT_LE(nomad->wanderTimer, System::Time::FromSeconds(45.0));
    }
    // Nothing open at all: it stays where it is.
    for (int32 r = 20; r < 40; ++r) world->map->SetCellType(Cell(40, r), CellType::Blocked);
    nomad->wanderTimer = System::Time::Zero();
    nomad->Stroll(System::Time::FromSeconds(1.0));
    EXPECT_TRUE(actions.IsEmpty());
}

// A walk in that ends short of the waiting point is no arrival: where the ground joins the camp
// the nomad walks again, and after a second failure, or at once where its ground is walled off,
// it is set down at its waiting point. Only then does it wait, and taken in it settles there.
TEST_F(Immigration, ANomadWhoseWalkFailsArrivesOnlyAtItsWaitingPoint) {
    struct Case {
        const char* name;
        bool walledIn;
        int32 walks;   // walks that end short before it waits
    };
    for (const Case& c : {Case{"on ground that joins the camp", false, 2}, Case{"on a pocket walled in", true, 1}}) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> picture(64, std::string(64, '.'));
        if (c.walledIn)
            for (int32 r = 27; r <= 33; ++r)
                for (int32 col = 0; col <= 5; ++col)
                    if (r == 27 || r == 33 || col == 5) picture[size_t(r)][size_t(col)] = '^';
        MakeTownFrom(picture);
        sites.map = world->map.get();
        sites.registry = registry.get();
        immigration->nomads.clear();
        Group(1, 0, "citizen/Nomad.rsc:settling");
        ComponentEntity* e = immigration->nomads[0];
        auto* nomad = e->GetComponent<NomadComponent>();
        auto* character = e->GetComponent<CharacterComponent>();
        Machine(e)->Flush();
        for (int32 walk = 0; walk < c.walks; ++walk) {
            ASSERT_EQ(Machine(e)->GetState(), SiteLimits::StateWalkingIn) << walk;
            EXPECT_EQ(world->map->CellIndexAt(character->GetPosition()), Cell(2, 30));
            character->actions.Clear();   // the walk ended where it began
            nomad->WalkingInUpdate();
            Machine(e)->Flush();
        }
        EXPECT_EQ(Machine(e)->GetState(), SiteLimits::StateWaiting);
        EXPECT_EQ(world->map->CellIndexAt(character->GetPosition()), Cell(34, 30));
        // Reads back with its count of failed walks.
        const std::vector<uint8> bytes = SaveAlone(nomad);
        auto* read = ReadBack<NomadComponent>(bytes);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->walkTries, nomad->walkTries);

        // Cut off again where it stands (a save of an earlier build kept such groups): taken in,
        // it settles at its waiting point all the same.
        nomad->Setup(camp, CellCentre(2, 30), CellCentre(34, 30));
        const int32 before = registry->CountCitizens();
        immigration->AdmitNomads();
        ASSERT_EQ(registry->CountCitizens(), before + 1);
        const int32 settled = world->map->CellIndexAt(registry->GetCitizen(before)->GetPosition());
        EXPECT_EQ(settled, c.walledIn ? Cell(34, 30) : Cell(2, 30));
    }
}

TEST_F(Immigration, GroupFractionsTheWrongWayRoundAreRefused) {
    EXPECT_EQ(Load<ImmigrationDescription>("citizen/Camp.rsc:badFractions"), nullptr);
    EXPECT_NE(Errors().find("groupFraction"), std::string::npos) << Errors();
}
