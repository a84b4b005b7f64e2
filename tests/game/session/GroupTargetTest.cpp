// An action that rides behind the head of its group (a hunter's look-out beside his walk or his
// wait) is told when its target goes, as the head is: the town of the real content, a look-out
// from its hunting lodge, and the lodge demolished under it.
#include "SessionFixture.h"
#include "game/citizen/ChainBuildersNature.h"
#include "game/citizen/CharacterComponent.h"
#include "game/citizen/CitizenComponent.h"
#include "game/citizen/actions/NatureActions.h"
#include "game/economy/HuntComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/town/TownRegistry.h"
#include "object/ExternalFactory.h"

using namespace SessionTest;

namespace {

class GroupTarget : public EngineFixture {
protected:
    const char* DataFolder() const override { return "../../data"; }
};

// Whether any action of the stack, head or member, is a look-out from the entity (compared,
// never read).
bool WatchesFrom(const ActionStack& stack, const ComponentEntity* entity) {
    for (int32 g = 0; g < stack.GetCount(); ++g)
        for (const Action* m = stack.GetEntry(g); m; m = m->GetNext())
            if (const auto* hunt = Object::Cast<HuntAnimal>(m); hunt && hunt->GetHuntingSpot() == entity) return true;
    return false;
}

}  // namespace

// The lodge's own hunters are let go by its job when it goes; a look-out that watches from it for
// no job of it (what a damaged save or a chain of another job would hold) learns of it only as
// a member of its group.
TEST_F(GroupTarget, ALookOutIsDroppedWhenItsHuntingPlaceIsDemolished) {
    GameStart start = NewGame(7);
    start.mapGenerator = Object::ExternalFactory::_singleton->FindOrLoad(System::String("Game/StartCondition/Settlers.rsc"));
    GameLoop& game = Start(std::move(start));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    RunGameTime(game, System::Time::FromSeconds(10.0));
    EntityManager& entities = *game.GetEntityManager();
    ComponentEntity* lodge = nullptr;
    CitizenComponent* watcher = nullptr;
    for (int32 i = 0; i < entities.GetEntityCount(); ++i)
        if (ComponentEntity* e = entities.GetEntity(i); !e->IsDead() && e->GetComponent<HuntComponent>()) lodge = e;
    ASSERT_NE(lodge, nullptr) << "the start has no hunting lodge";
    TownRegistry& town = *game.GetTownRegistry();
    for (int32 i = 0; i < town.CountCitizens() && !watcher; ++i)
        if (CitizenComponent* c = town.GetCitizen(i); c->workPlace != lodge && c->GetOwner()->GetComponent<CharacterComponent>())
            watcher = c;
    ASSERT_NE(watcher, nullptr);
    HuntChain chain;
    chain.huntingSpot = lodge;
    chain.waitSeconds = 600.0f;
    BuildHuntActions(*watcher, chain);
    const ActionStack& stack = watcher->GetOwner()->GetComponent<CharacterComponent>()->actions;
    ASSERT_TRUE(WatchesFrom(stack, lodge));
    ASSERT_FALSE(Object::Cast<HuntAnimal>(stack.GetEntry(stack.GetCount() - 1))) << "the look-out rides behind the wait";

    entities.Remove(lodge);
    // The look-out reads its spot at every slow update: a month of play reaches a freed one.
    RunGameTime(game, System::Time::FromSeconds(2.0));
    EXPECT_FALSE(WatchesFrom(stack, lodge)) << "the citizen still watches from a demolished hunting place";
    RunGameTime(game, SessionLimits::MonthLength);
    Save::SavedState saved;
    EXPECT_TRUE(game.Store(saved)) << game.GetStoreError().c_str();
}
