// Grazing deer, characters standing still and buildings whose state asks for nothing each step rest between the changes that wake them (and skip
// the steps that would only redo their settled pass), and an idle loop's clock is worked out from
// game time. None of it may show in the game: a town whose components never rest nor skip, one
// whose do, and one whose every model is looked at after each frame (as a drawn frame does) go on
// to the same saved bytes.
#include <filesystem>

#include "SessionFixture.h"
#include "game/citizen/CharacterComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/StateMachineComponent.h"
#include "game/entity/presentation/ModelComponent.h"
#include "object/ExternalFactory.h"

using namespace SessionTest;

namespace {

class RestingTown : public EngineFixture {
protected:
    const char* DataFolder() const override { return "../../data"; }

    static GameStart RestingSettlers(int32 seed) {
        GameStart start = NewGame(seed);
        start.mapGenerator = Object::ExternalFactory::_singleton->FindOrLoad(System::String("Game/StartCondition/Settlers.rsc"));
        return start;
    }

    // Every model's pose and clock read, as drawing a frame reads them.
    static void LookAtEveryModel(GameLoop& game) {
        EntityManager& entities = *game.GetEntityManager();
        for (int32 i = 0; i < entities.GetEntityCount(); ++i)
            if (auto* model = entities.GetEntity(i)->GetComponent<ModelComponent>()) {
                (void)model->meshInstance.GetNodeToWorld(0);
                (void)model->meshInstance.GetAnimationTime();
            }
    }

    struct Run {
        uint64 hash = 0;
        int32 restingModels = 0;
        int32 restingCharacters = 0;
        int32 restingMachines = 0;
    };

    Run Play(bool neverRest, bool look) {
        ComponentEntity::_neverRest = neverRest;
        std::filesystem::remove_all(m_dir + "/save");
        GameLoop& game = Start(RestingSettlers(5));
        Run run;
        EXPECT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
        if (!game.HasLoaded()) return run;
        const System::Time week = System::Time::FromSeconds(SessionLimits::MonthLength.AsSeconds() / 4.0);
        const System::Time perFrame = Engine::MainLoop::FixedStep * static_cast<int64>(SessionLimits::FastestSpeed);
        // A week at full speed (a frame of many steps, the ground work in the last), then a second
        // at normal speed, where every step does the ground work and a still body rests at once.
        for (System::Time t; t < week + System::Time::FromSeconds(1); t += perFrame) {
            const bool fast = t < week;
            game.GetPlayer()->paused = false;
            game.GetPlayer()->gameSpeed = fast ? SessionLimits::FastestSpeed : 1;
            game.Update(Engine::MainLoop::FixedStep);
            if (!fast) t -= perFrame - Engine::MainLoop::FixedStep;
            if (look) LookAtEveryModel(game);
        }
        EntityManager& entities = *game.GetEntityManager();
        for (int32 i = 0; i < entities.GetEntityCount(); ++i) {
            ComponentEntity* e = entities.GetEntity(i);
            if (auto* model = e->GetComponent<ModelComponent>(); model && e->IsResting(model)) ++run.restingModels;
            if (auto* character = e->GetComponent<CharacterComponent>(); character && e->IsResting(character))
                ++run.restingCharacters;
            if (auto* machine = e->GetComponent<StateMachineComponent>(); machine && e->IsResting(machine))
                ++run.restingMachines;
        }
        run.hash = GameLoop::HashBody(game.WriteBody());
        EndGame(game);
        ComponentEntity::_neverRest = false;
        return run;
    }
};

}  // namespace

TEST_F(RestingTown, RestingAndLookingChangeNothingTheGameSaves) {
    const Run stepped = Play(true, false);
    EXPECT_EQ(stepped.restingModels + stepped.restingCharacters + stepped.restingMachines, 0);
    const Run resting = Play(false, false);
    // The herds graze: many of their models and bodies are at rest.
    EXPECT_GT(resting.restingModels, 20);
    EXPECT_GT(resting.restingCharacters, 20);
    // The settlers' buildings, built or still sites, sit in states that wake them when asked.
    EXPECT_GT(resting.restingMachines, 10);
    EXPECT_EQ(resting.hash, stepped.hash);
    const Run looked = Play(false, true);
    EXPECT_EQ(looked.hash, stepped.hash);
}
