// The characters of the real default content (citizens at work, deer grazing and wandering) step
// their walking models' clocks at their own turn, skip a walk's step inside a cell, step a walk
// under way by its clock alone and work their ground out from the cells they stand in. Nothing of
// it may show: a town stepped in full and one that does all that have every walker at the same
// place, heading and clock after every frame, and go on to the same saved bytes.
#include <bit>
#include <filesystem>
#include <utility>
#include <vector>

#include "SessionFixture.h"
#include "game/citizen/CharacterComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/world/GroundMemo.h"
#include "graphics/MeshInstance.h"
#include "object/ExternalFactory.h"

using namespace SessionTest;

namespace {

class CarriedClockTown : public EngineFixture {
protected:
    const char* DataFolder() const override { return "../../data"; }

    struct Run {
        std::vector<uint32> trace;
        uint64 hash = 0;
        int32 carried = 0;
        int32 cruising = 0;
    };

    // Every walker's place, heading, clock and root motion.
    static void Note(GameLoop& game, Run& run) {
        EntityManager& entities = *game.GetEntityManager();
        for (int32 i = 0; i < entities.GetEntityCount(); ++i) {
            ComponentEntity* e = entities.GetEntity(i);
            const CharacterComponent* character = e->GetComponent<CharacterComponent>();
            const ModelComponent* model = character ? character->GetModel() : nullptr;
            if (!model) continue;
            const Math::Vector3 p = model->transform.GetTranslation();
            const int64 clock = model->meshInstance.GetAnimationTime().Ticks();
            run.trace.insert(run.trace.end(), {static_cast<uint32>(i), std::bit_cast<uint32>(p.x),
                                               std::bit_cast<uint32>(p.y), std::bit_cast<uint32>(p.z),
                                               std::bit_cast<uint32>(model->yaw), static_cast<uint32>(clock),
                                               std::bit_cast<uint32>(model->meshInstance.RootAnimationOffset().y)});
            run.carried += model->IsHandedOver();
            run.cruising += character->GetCruisingWalk() != nullptr;
        }
    }

    Run Play(bool fullSteps) {
        ModelComponent::_ownSteps = CharacterComponent::_fullWalkSteps = fullSteps;
        Graphics::MeshInstance::_fullSteps = GroundMemo::_askAfresh = fullSteps;
        std::filesystem::remove_all(m_dir + "/save");
        GameStart start = NewGame(3);
        start.mapGenerator = Object::ExternalFactory::_singleton->FindOrLoad(System::String("Game/StartCondition/Settlers.rsc"));
        GameLoop& game = Start(std::move(start));
        Run run;
        EXPECT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
        if (!game.HasLoaded()) return run;
        // Five days at full speed (a frame of many steps, the ground work in the last), then ten
        // seconds at normal speed, where every step is a frame and is looked at.
        const System::Time days = System::Time::FromSeconds(SessionLimits::MonthLength.AsSeconds() / 6.0);
        const System::Time perFrame = Engine::MainLoop::FixedStep * static_cast<int64>(SessionLimits::FastestSpeed);
        for (System::Time t; t < days; t += perFrame) {
            game.GetPlayer()->paused = false;
            game.GetPlayer()->gameSpeed = SessionLimits::FastestSpeed;
            game.Update(Engine::MainLoop::FixedStep);
            Note(game, run);
        }
        for (int32 i = 0; i < 600; ++i) {
            game.GetPlayer()->paused = false;
            game.GetPlayer()->gameSpeed = 1;
            game.Update(Engine::MainLoop::FixedStep);
            Note(game, run);
        }
        run.hash = GameLoop::HashBody(game.WriteBody());
        EndGame(game);
        ModelComponent::_ownSteps = CharacterComponent::_fullWalkSteps = false;
        Graphics::MeshInstance::_fullSteps = GroundMemo::_askAfresh = false;
        return run;
    }
};

}  // namespace

TEST_F(CarriedClockTown, WalkersMoveTheSameWhenTheirCharactersStepTheirClocksAndSkipWalkSteps) {
    const Run own = Play(true);
    const Run carried = Play(false);
    EXPECT_EQ(own.carried + own.cruising, 0);
    // Citizens and deer walked: many frames found a model carried and a walk skipping its steps.
    EXPECT_GT(carried.carried, 1000);
    EXPECT_GT(carried.cruising, 1000);
    ASSERT_EQ(own.trace.size(), carried.trace.size());
    size_t first = 0;
    while (first < own.trace.size() && own.trace[first] == carried.trace[first]) ++first;
    EXPECT_EQ(first, own.trace.size()) << "first difference at entry " << first / 7 << ", field " << first % 7;
    EXPECT_EQ(own.hash, carried.hash);
}
