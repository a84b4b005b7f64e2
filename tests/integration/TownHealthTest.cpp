// The default start's diet keeps its people well: potatoes, beans and cabbage, berries and
// mushrooms, venison. A town whose health only ever fell caught every disease going and lost its
// mothers in childbirth, and shrank though its stores were full.
#include "../game/session/SessionFixture.h"
#include "game/citizen/CitizenComponent.h"
#include "game/citizen/CitizenDescription.h"
#include "game/town/TownRegistry.h"

using namespace SessionTest;

namespace {

class TownHealth : public EngineFixture {
protected:
    const char* DataFolder() const override { return "../../data"; }
};

TEST_F(TownHealth, TheSettlersStayWellThroughTheirFirstTwoYears) {
    GameStart start = NewGame(4);
    start.mapGenerator = Object::ExternalFactory::_singleton->FindOrLoad(System::String("Game/StartCondition/Settlers.rsc"));
    GameLoop& game = Start(std::move(start));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    RunGameTime(game, SessionLimits::MonthLength * 24);
    const TownRegistry& town = *game.GetTownRegistry();
    float sum = 0.0f, first = 0.0f;
    int32 count = 0;
    for (int32 i = 0; i < town.CountCitizens(); ++i) {
        const CitizenComponent* c = town.GetCitizen(i);
        if (!c || !c->GetCitizenDescription()) continue;
        first = c->GetCitizenDescription()->initialHealth;
        sum += c->health;
        ++count;
    }
    ASSERT_GT(count, 0);
    // Judged over three months of meals (a meal or two) hardly anyone could eat three groups:
    // the town's mean fell by more than a point and a half in two years.
    EXPECT_GE(sum / static_cast<float>(count), first - 1.0f) << "mean health of " << count << " people";
}

}  // namespace
