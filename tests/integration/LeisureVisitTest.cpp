// Leisure in the default start: the town's well is a place to pass the time, and its visitors
// find ground to stand on around it.
#include "../game/session/SessionFixture.h"
#include "game/citizen/CitizenAIComponent.h"
#include "game/citizen/CitizenComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"

using namespace SessionTest;

namespace {

class LeisureVisit : public EngineFixture {
protected:
    const char* DataFolder() const override { return "../../data"; }
};

TEST_F(LeisureVisit, CitizensOfTheDefaultStartPassTheirTimeAtTheWell) {
    GameStart start = NewGame(5);
    start.mapGenerator = Object::ExternalFactory::_singleton->FindOrLoad(System::String("Game/StartCondition/Settlers.rsc"));
    GameLoop& game = Start(std::move(start));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    const System::Time month = SessionLimits::MonthLength;
    RunGameTime(game, month);
    // A visit sets the time since the last one back to nothing; a town whose every visit fails
    // (nowhere to stand) shows a month or more on everyone.
    int32 adults = 0, visited = 0;
    EntityManager* entities = game.GetEntityManager();
    for (int32 i = 0; i < entities->GetEntityCount(); ++i) {
        ComponentEntity* e = entities->GetEntity(i);
        auto* citizen = e && !e->IsDead() ? e->GetComponent<CitizenComponent>() : nullptr;
        auto* ai = e ? e->GetComponent<CitizenAIComponent>() : nullptr;
        if (!citizen || !ai || citizen->IsChild()) continue;
        ++adults;
        if (ai->GetSinceLeisure() < month * 0.75) ++visited;
    }
    ASSERT_GT(adults, 0);
    EXPECT_GT(visited, 0) << "of " << adults << " adults";
}

}  // namespace
