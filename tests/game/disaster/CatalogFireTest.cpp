// The catalog's own buildings under data/ burn as the fire's rules say: a fire takes hold, burns
// out, and leaves the building a ruin down to its frame, blackened, on scorched ground; its flames
// show while it burns.
#include <gtest/gtest.h>

#include "DisasterTown.h"
#include "game/disaster/DisasterLimits.h"
#include "game/disaster/FireComponent.h"
#include "game/entity/presentation/DecalComponent.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/entity/presentation/ParticleComponent.h"
#include "game/tools/DestroyComponent.h"
#include "game/town/MapComponent.h"
#include "graphics/Particle.h"

namespace {

using namespace DisasterTest;

// State numbers that StateOf is compared with: Ignite puts the building in the first, and burning
// out leaves it in the second.
constexpr int32 Damaged = 6, Ruin = 7;

class CatalogFire : public Town {
protected:
    void SetUp() override {
        Town::SetUp();
        // Template paths such as Template/Building/Bakery.rsc are relative to the content
        // directory, so it has to be on the list beside the tests' own data.
        F().SetSearchDirectories({System::String(TestData::Dir()), System::String((TestData::Dir() + "/../../data").c_str())});
        session.flags = DisasterLimits::NoFires;   // only the fires a test lights
    }
    // Returns null when the template does not load, so callers assert before using the result. The
    // template must have a model and a map component, as both are used unchecked. Position and
    // cells are set before the manager gets the entity, so its first updates already find it in
    // place.
    ComponentEntity* Building(const char* path, int32 column, int32 row, int32 w, int32 h) {
        ComponentDescription* templ = Load(path);
        if (!templ) return nullptr;
        auto* e = new ComponentEntity(templ);
        e->GetComponent<ModelComponent>()->transform = Math::Transform::FromTranslation(CellCentre(column, row));
        e->GetComponent<MapComponent>()->SetRect(column, row, w, h, 0);
        manager.Add(e, templ->GetUpdateGroup());
        Run(2);
        return e;
    }
};

TEST_F(CatalogFire, ACatalogBuildingBurnsDownToABlackenedFrameOnScorchedGround) {
    const struct {
        const char* path;
        int32 w, h;
    } buildings[] = {{"Template/Building/TownHall.rsc", 5, 5}, {"Template/Building/Bakery.rsc", 4, 3}};
    // The town hall stands at column 6 and the bakery at 6 + 5 + 4 = 15, so their footprints never
    // overlap.
    int32 column = 6;
    for (const auto& b : buildings) {
        SCOPED_TRACE(b.path);
        ComponentEntity* e = Building(b.path, column, 10, b.w, b.h);
        column += b.w + 4;
        ASSERT_NE(e, nullptr);
        auto* fire = e->GetComponent<FireComponent>();
        auto* model = e->GetComponent<ModelComponent>();
        auto* ground = e->GetComponent<DecalComponent>();
        auto* flames = e->GetComponent<ParticleComponent>();
        ASSERT_TRUE(fire && model && ground && flames && e->GetComponent<DestroyComponent>());
        // Systems 0 and 1 are both indexed below, so the count is asserted first. System 1 is the
        // fire's; system 0 has to stay off while the building burns.
        ASSERT_EQ(flames->running.GetCount(), 2);
        EXPECT_EQ(flames->running[1], 0);
        // Were the building damaged already, the state check after Ignite would prove nothing.
        ASSERT_NE(StateOf(e), Damaged);
        // The standing building shows mesh 2; the ruin must drop to mesh 1.
        EXPECT_EQ(model->meshIndex, 2);
        EXPECT_EQ(ground->materialIndex, 0);

        fire->Ignite();
        ASSERT_TRUE(fire->IsBurning());
        EXPECT_EQ(StateOf(e), Damaged);
        EXPECT_NE(flames->running[1], 0) << "no flames on a burning building";
        EXPECT_EQ(flames->running[0], 0);
        // One update longer than the remaining burn time, by a second, ends the fire at once
        // instead of running the town through it. The two runs after it let the building's state
        // and looks follow.
        fire->SlowUpdate(fire->GetBurnTimer() + System::Time::FromSeconds(1));
        Run(2);
        EXPECT_FALSE(fire->IsBurning());
        EXPECT_EQ(StateOf(e), Ruin);
        EXPECT_EQ(model->meshIndex, 1) << "a ruin keeps its frame";
        EXPECT_EQ(ground->materialIndex, 1) << "the ground under a ruin is scorched";
        EXPECT_EQ(flames->running[1], 0);
    }
}

// Nobody draws this world: the flames keep their time for a look instead of running particles.
TEST_F(CatalogFire, FlamesNobodyDrawsRunNoParticles) {
    ComponentEntity* e = Building("Template/Building/Bakery.rsc", 6, 10, 4, 3);
    ASSERT_NE(e, nullptr);
    auto* flames = e->GetComponent<ParticleComponent>();
    // The system itself is read below, so it must exist as well as the component.
    ASSERT_TRUE(flames && flames->GetSystem(1));
    e->GetComponent<FireComponent>()->Ignite();
    Run(30);
    // The flames count as running though no particle lives: the time run is kept as deferred.
    EXPECT_NE(flames->running[1], 0);
    EXPECT_EQ(flames->GetSystem(1)->GetLiveCount(), 0);
    EXPECT_EQ(flames->GetSystem(1)->GetDeferred(), System::Time::FromSeconds(0.5));
}

}  // namespace
