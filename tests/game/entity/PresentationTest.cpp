// The presentation components against the engine's headless scenes: what they put into the scenes
// and when, and that nothing is left behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "TestData.h"
#include "EntityDoubles.h"
#include "FakeWorld.h"
#include "audio/SoundEffect.h"
#include "game/entity/EntityManager.h"
#include "game/entity/presentation/AmbientEmitterComponent.h"
#include "game/entity/presentation/AmbientEnvironmentComponent.h"
#include "game/entity/presentation/DecalComponent.h"
#include "game/entity/presentation/FloorComponent.h"
#include "game/entity/presentation/HighlightComponent.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/entity/presentation/ParticleComponent.h"
#include "game/entity/presentation/PickingComponent.h"
#include "game/entity/presentation/StatusIconComponent.h"
#include "game/entity/presentation/StorageDisplayComponent.h"
#include "game/entity/presentation/UIComponent.h"
#include "graphics/AnimationGroup.h"
#include "graphics/GraphicsMesh.h"
#include "graphics/Material.h"
#include "graphics/Particle.h"
#include "io/MemoryStream.h"
#include "pointlist/PointList.h"
#include "picking/PickingMesh.h"
#include "ui/SpriteSheet.h"

using namespace EntityTest;

namespace {

// A tenth of a second per step makes the expected values easy to follow: a half-second fade moves
// the opacity by 0.2 a step, and a quarter-second animation is over within three steps.
const System::Time kStep = System::Time::FromTicks(System::Time::TicksPerSecond / 10);

// Go on with the returned pointer rather than with the one passed in, because the path decides
// which object is in use. StoragePilesFollowTheShares relies on this: it passes null and expects
// the mesh registered earlier under that path.
template <class T>
T* Resource(const std::string& path, T* fresh) {
    return AddOnce(path, fresh);
}

// A model with `variants` looks of `meshes` stages each.
ModelDescription* Model(const std::string& name, int32 variants, int32 meshes, int32 defaultMesh = 0,
                        bool random = false) {
    // Every stage gets its own mesh under a path built from name, variant and stage, so stage 2 of
    // variant 0 of "Hut" is Test/Mesh/Hut0_2.rsc. The storage test rebuilds these paths by hand,
    // so the pattern must stay the same in both places.
    auto* d = new ModelDescription();
    d->variants.SetCount(variants);
    for (int32 v = 0; v < variants; ++v) {
        d->variants[v].meshes.SetCount(meshes);
        for (int32 m = 0; m < meshes; ++m)
            d->variants[v].meshes[m] =
                Resource("Test/Mesh/" + name + std::to_string(v) + "_" + std::to_string(m) + ".rsc", new Graphics::GraphicsMesh());
    }
    // A default of -1 is allowed and makes a model that starts hidden.
    d->defaultMeshIndex = defaultMesh;
    d->randomVariant = random;
    return Resource("Test/Model/" + name + ".rsc", d);
}

Graphics::MaterialInstance* Material(const std::string& name) {
    return Resource("Test/Material/" + name + ".rsc", new Graphics::MaterialInstance());
}

using Log = std::vector<std::string>;

// The world is declared before the manager, so it is constructed first and destroyed last.
// Entities still held by the manager can reach the scenes for as long as they exist.
struct PresentationTest : ::testing::Test {
    FakeWorld world;
    EntityManager manager;

    // The default footprint is column 10, row 12, 2 wide, 3 high, rotation 0. It is stored under
    // the entity's address before the entity joins the manager, so components that ask for it
    // while being added get an answer. The caller still has to add the entity.
    ComponentEntity* Build(const char* name, std::vector<Description*> list, Footprint f = {10, 12, 2, 3, 0}) {
        auto* e = new ComponentEntity(Template(name, std::move(list)));
        world.footprints[e] = f;
        return e;
    }
    // The entities are cleared first, since live ones rightly hold scene objects; whatever remains
    // after that was left behind by a component. The call log is global, so it is emptied here to
    // keep one test's events out of the next test's counts.
    void TearDown() override {
        manager.ClearAll();
        EXPECT_EQ(world.graphics.GetObjectCount(), 0);
        EXPECT_EQ(world.picking.GetMeshCount(), 0);
        EXPECT_TRUE(world.liveDecals.empty());
        g_calls.clear();
    }
    std::vector<uint8> Save() { return SaveManager(manager); }
    // Footprints are keyed by entity address, so the saved entities' entries do not apply to the
    // newly created ones. The callback fills them in as part of the load, which lets components
    // that place themselves by footprint find theirs.
    void Load(EntityManager& into, const std::vector<uint8>& bytes, Footprint footprint = {10, 12, 2, 3, 0}) {
        // Footprints belong to the world's map components: give the loaded entities theirs.
        EXPECT_TRUE(LoadManager(into, bytes, [&] {
            // All loaded entities get the same footprint. The default matches the one in Build, so
            // a test that built its entity elsewhere has to pass that place again.
            for (int32 i = 0; i < into.GetEntityCount(); ++i) world.footprints[into.GetEntity(i)] = footprint;
        }));
    }
};

// Entries are compared as whole strings. In "event0:1" the part after the colon matches the first
// argument of the Probe in the entity, so Probe(2, 0) is counted as "event0:2".
int32 CountEvents(const Log& log, const std::string& what) {
    return static_cast<int32>(std::count(log.begin(), log.end(), what));
}

}  // namespace

TEST_F(PresentationTest, ModelIsInTheSceneOnlyWhileInTheWorld) {
    // Two variants of three stages make (1, 2) the last valid pair. The probe sits beside the
    // model and records the events the model sends to its entity.
    ComponentEntity* e = Build("PModel", {Model("Hut", 2, 3), Probe(1, 0)});
    auto* model = e->GetComponent<ModelComponent>();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetFlags(), 0x83u);
    // Placing a built entity before it joins the world shows nothing yet.
    model->SetVariantAndMesh(1, 2);
    // The chosen stage is still remembered: it is the one that enters the scene on Add, and the
    // one the later SetMesh(2) repeats.
    EXPECT_EQ(world.graphics.GetObjectCount(), 0);
    manager.Add(e, 6);
    EXPECT_EQ(world.graphics.GetObjectCount(), 1);
    EXPECT_TRUE(model->IsInScene());

    // Joining the world may log events of its own, so the log is cleared before each counted
    // action.
    g_calls.clear();
    model->SetMesh(2, false);   // same mesh: one event, no scene change
    EXPECT_EQ(CountEvents(g_calls, "event0:1"), 1);
    g_calls.clear();
    model->SetMesh(-1, false);  // hidden: leaves the scene, event from leaving and at the end
    EXPECT_EQ(world.graphics.GetObjectCount(), 0);
    EXPECT_EQ(CountEvents(g_calls, "event0:1"), 2);
    model->SetMesh(0, false);
    EXPECT_EQ(world.graphics.GetObjectCount(), 1);

    g_calls.clear();
    manager.Remove(e);
    EXPECT_EQ(world.graphics.GetObjectCount(), 0);
    // Leaving through Remove sends one event, while hiding by SetMesh(-1) sent two, because
    // SetMesh adds its own at the end.
    EXPECT_EQ(CountEvents(g_calls, "event0:1"), 1);
    // A removed entity's model does not come back by a late mesh change.
    model->SetMesh(1, true);
    EXPECT_EQ(world.graphics.GetObjectCount(), 0);
}

// Two things are followed here: the entity's 0x04 flag, which changes as soon as a component
// starts or stops asking for steps, and the manager's step set, which catches up during an Update.
TEST_F(PresentationTest, ModelStepsOnlyWhileAnimating) {
    auto* group = new Graphics::AnimationGroup();
    Graphics::Animation wave;
    wave.name = "wave";
    // A quarter of a second is shorter than three steps of kStep, so the loop below surely runs
    // past the end.
    wave.duration = System::Time::FromTicks(System::Time::TicksPerSecond / 4);
    System::String error;
    ASSERT_TRUE(group->Add(wave, error)) << error.c_str();
    group = Resource("Test/Wave.rsc", group);
    ModelDescription* d = Model("Waver", 1, 1);
    d->variants[0].animationGroup = group;
    ComponentEntity* e = Build("PAnimated", {d});
    manager.Add(e, 6);
    auto* model = e->GetComponent<ModelComponent>();
    // A model that is merely shown costs no steps.
    EXPECT_EQ(manager.GetStepSetCount(), 0);
    model->PlayAnimation(0, 0, 0, 1.0f);
    EXPECT_TRUE(e->GetFlags() & 0x04);
    manager.Update(kStep);
    EXPECT_EQ(manager.GetStepSetCount(), 1);
    // Together with the step above this makes 0.6 s, well past the 0.25 s of the animation.
    for (int32 i = 0; i < 5; ++i) manager.Update(kStep);
    // The animation ended: the model stopped asking for steps and leaves the set at the next flush.
    EXPECT_FALSE(e->GetFlags() & 0x04);
    // One more Update is needed because the set is brought up to date there, not at the moment the
    // flag falls.
    manager.Update(kStep);
    EXPECT_EQ(manager.GetStepSetCount(), 0);
}

// The first two parts build entities on the stack that do not join the manager, so they check the
// choice made at construction without touching a scene.
TEST_F(PresentationTest, ModelVariantsAndHiddenModels) {
    // The random flag draws from the game's generator and ignores the default variant.
    ModelDescription* randomModel = Model("Tree", 4, 1, 0, true);
    // Were the default used, the set below would hold just the value 3, so more than one value
    // also proves that it is ignored.
    randomModel->defaultVariant = 3;
    std::set<int32> seen;
    // With four equally likely variants, forty equal draws in a row are practically impossible, so
    // the check does not depend on the generator's seed.
    for (int32 i = 0; i < 40; ++i) {
        ComponentEntity e(Template("PRandom", {randomModel}));
        seen.insert(e.GetComponent<ModelComponent>()->meshVariant);
    }
    EXPECT_GT(seen.size(), 1u);
    // With one variant the draw has a single possible outcome, index 0.
    ComponentEntity single(Template("PSingle", {Model("Rock", 1, 1, 0, true)}));
    EXPECT_EQ(single.GetComponent<ModelComponent>()->meshVariant, 0);

    // A default mesh of -1 starts hidden: nothing enters or leaves, no event.
    ComponentEntity* hidden = Build("PHidden", {Model("Ghost", 1, 2, -1), Probe(2, 0)});
    manager.Add(hidden, 6);
    EXPECT_EQ(world.graphics.GetObjectCount(), 0);
    // The log is cleared after Add, so the count below covers the removal alone. A model that was
    // not in the scene has nothing to leave and must stay silent.
    g_calls.clear();
    manager.Remove(hidden);
    EXPECT_EQ(CountEvents(g_calls, "event0:2"), 0);
    ModelComponent* m = hidden->GetComponent<ModelComponent>();
    m->SetMaterialSet(1);   // nothing to do on a hidden model
    EXPECT_EQ(m->GetNodeIndex(""), -1);
    EXPECT_EQ(m->GetMeshVariantCount(), 1);
    // The count is the number of stages in the current variant, and hiding the model does not
    // change it.
    EXPECT_EQ(m->GetCurrentMeshCount(), 2);
}

TEST_F(PresentationTest, ModelReturnsToTheSceneAfterLoadExactlyWhenItWasThere) {
    // The entities are added in this order and read back by index after the load: 0 is the shown
    // one, 1 the hidden one.
    ComponentEntity* shown = Build("PSave1", {Model("House", 1, 2)});
    ComponentEntity* hidden = Build("PSave2", {Model("Shed", 1, 2)});
    manager.Add(shown, 6);
    manager.Add(hidden, 6);
    // A position and yaw away from the defaults show that the transform is read from the save and
    // not rebuilt.
    shown->GetComponent<ModelComponent>()->SetPositionYaw(Math::Vector3(3, 4, 0), 90);
    hidden->GetComponent<ModelComponent>()->SetMesh(-1, false);
    const auto bytes = Save();
    manager.ClearAll();
    // The scene must be empty here, otherwise the single object counted after the load could be
    // one that had stayed.
    ASSERT_EQ(world.graphics.GetObjectCount(), 0);

    Load(manager, bytes);
    EXPECT_EQ(world.graphics.GetObjectCount(), 1);
    const ModelComponent* m = manager.GetEntity(0)->GetComponent<ModelComponent>();
    EXPECT_TRUE(m->IsInScene());
    EXPECT_FLOAT_EQ(m->transform.GetTranslation().x, 3);
    EXPECT_FLOAT_EQ(m->yaw, 90);
    EXPECT_EQ(manager.GetEntity(1)->GetComponent<ModelComponent>()->meshIndex, -1);
}

// The picking mesh is chosen by the model's current variant and stage. Attach is the step that
// brings the registration in line with the model, so it is called by hand after each mesh change
// before the scene is checked.
TEST_F(PresentationTest, PickingFollowsTheModelAndReturnsTheEntity) {
    auto* picking = new PickingDescription();
    picking->meshes.SetCount(1);
    // One picking mesh per stage, in the same layout as the two stages of the model built below.
    picking->meshes[0].SetCount(2);
    picking->meshes[0][0] = Resource("Test/Pick0.rsc", new Picking::PickingMesh());
    picking->meshes[0][1] = Resource("Test/Pick1.rsc", new Picking::PickingMesh());
    picking = Resource("Test/Picking.rsc", picking);
    ComponentEntity* e = Build("PPick", {Model("Barn", 1, 2), picking});
    auto* p = e->GetComponent<PickingComponent>();
    EXPECT_EQ(p->GetFlags(), 0xC3u);
    manager.Add(e, 6);
    ASSERT_NE(p->GetHandle(), Picking::Scene::InvalidHandle);
    // The entity is stored as user data, which is how a hit on the mesh leads back to its entity.
    EXPECT_EQ(world.picking.GetUserData(p->GetHandle()), e);
    p->Attach();
    p->Attach();
    // Repeated Attach calls replace the registration instead of adding to it; a leftover from an
    // earlier call would show as a count of 2 or 3.
    EXPECT_EQ(world.picking.GetMeshCount(), 1);
    e->GetComponent<ModelComponent>()->SetMesh(-1, false);
    p->Attach();
    // Attach on a hidden model takes the old mesh out, finds none to register, and resets the
    // handle to InvalidHandle.
    EXPECT_EQ(world.picking.GetMeshCount(), 0);
    EXPECT_EQ(p->GetHandle(), Picking::Scene::InvalidHandle);
    p->SetUserData(nullptr);   // unregistered: only stored
    EXPECT_EQ(p->GetUserData(), nullptr);
    e->GetComponent<ModelComponent>()->SetMesh(1, false);
    p->Attach();
    // Showing stage 1 again registers its mesh, so a hidden spell does not end the component's
    // use.
    EXPECT_EQ(world.picking.GetMeshCount(), 1);
    manager.Remove(e);
    EXPECT_EQ(world.picking.GetMeshCount(), 0);
}

// The count of meshes over a map cell is shared state of the world. The floor raises it for its
// cells once and lowers it on removal; a load has to register the mesh without raising it again,
// because the counts are kept with the map.
TEST_F(PresentationTest, FloorCountsItsCellsOnceAcrossSaves) {
    auto* floor = new FloorDescription();
    floor->floorMesh = Resource("Test/FloorMesh.rsc", new Picking::PickingMesh());
    floor = Resource("Test/Floor.rsc", floor);
    // Columns 4 and 5 in rows 5 and 6. On a map 64 cells wide these are the indices 324, 325, 388
    // and 389.
    const Footprint place{4, 5, 2, 2, 0};
    // Reads the counts row by row for any footprint, so the expectations can be written as four
    // equal numbers.
    auto countsOver = [&](const Footprint& f) {
        std::vector<int32> counts;
        for (int32 row = f.row; row < f.row + f.height; ++row)
            for (int32 column = f.column; column < f.column + f.width; ++column)
                counts.push_back(world.meshCounts[row * world.mapSize + column]);
        return counts;
    };
    ComponentEntity* e = Build("PFloor", {Model("Hall", 1, 1), floor}, place);
    manager.Add(e, 6);
    auto* f = e->GetComponent<FloorComponent>();
    EXPECT_FALSE(f->IsAttached());   // waits for the cleared ground
    // Event 4 must not attach the floor; it waits for event 1.
    e->BroadcastEvent(4);
    EXPECT_FALSE(f->IsAttached());
    e->BroadcastEvent(1);
    EXPECT_TRUE(f->IsAttached());
    e->BroadcastEvent(1);   // re-attaching first detaches
    // Had the second event 1 attached without detaching first, the cells would stand at 2.
    EXPECT_EQ(countsOver(place), std::vector<int32>(4, 1));

    // The map's saved counts come back with the map (here: the world keeps them); the loaded floor,
    // on the same footprint, registers its mesh again without counting any of its cells twice.
    const auto bytes = Save();
    // A second manager in the same world: the original floor stays in place while its saved copy
    // is loaded on top of it.
    EntityManager loaded;
    Load(loaded, bytes, place);
    EXPECT_TRUE(loaded.GetEntity(0)->GetComponent<FloorComponent>()->IsAttached());
    EXPECT_EQ(countsOver(place), std::vector<int32>(4, 1));
    // Its removal lowers exactly its own footprint.
    loaded.ClearAll();
    // The loaded floor raised nothing itself but takes over the duty to lower the counts, so 1
    // becomes 0 while the original still stands.
    EXPECT_EQ(countsOver(place), std::vector<int32>(4, 0));
    manager.Remove(e);
    manager.Update(kStep);
    // The original went too: the shared world now holds both removals.
    EXPECT_EQ(countsOver(place), std::vector<int32>(4, -1));
}

// The decal's terrain arguments are built from the description, the footprint and the model's
// variant. Events make the component rebuild them, replacing the live decal.
TEST_F(PresentationTest, DecalArgumentsFollowAlphaVariantAndFrames) {
    auto* decal = new DecalDescription();
    decal->alpha = 0.5f;
    decal->materials.Append(Material("Yard"));
    // One frame for a model of two variants: variant 0 uses it, variant 1 has none.
    decal->frames.SetCount(1);
    decal->frames[0] = DecalFrame{0.25f, 0.5f, 0.75f, 1.0f};
    decal->lateLayer = true;
    decal = Resource("Test/Decal.rsc", decal);
    ComponentEntity* e = Build("PDecal", {Model("Yard", 2, 1), decal}, Footprint{7, 8, 3, 2, 90});
    manager.Add(e, 6);
    auto* d = e->GetComponent<DecalComponent>();
    ASSERT_TRUE(d->IsAttached());
    TerrainDecal got = world.liveDecals.at(d->decalSlot);
    // 0.5 * 255 = 127.5, cut down to 127.
    EXPECT_EQ(got.alpha, 127);
    EXPECT_EQ(got.firstColumn, 7);
    // The last column and row are inclusive: 7 + 3 - 1 = 9 and 8 + 2 - 1 = 9.
    EXPECT_EQ(got.lastColumn, 9);
    EXPECT_EQ(got.lastRow, 9);
    EXPECT_EQ(got.rotation, 90);
    EXPECT_FLOAT_EQ(got.uMin, 0.25f);
    EXPECT_TRUE(got.lateLayer);
    EXPECT_FALSE(got.ring);

    // Cleared ground raises the alpha; a second time changes nothing.
    e->BroadcastEvent(1);
    // The old decal must be gone once the brighter one is there, or two would lie on the same
    // ground.
    EXPECT_EQ(world.liveDecals.size(), 1u);
    EXPECT_EQ(world.liveDecals.at(d->decalSlot).alpha, 255);
    // This list grows with each decal made, unlike liveDecals. An unchanged size therefore shows
    // that the second event did not even replace the decal by an equal one.
    const size_t made = world.decals.size();
    e->BroadcastEvent(1);
    EXPECT_EQ(world.decals.size(), made);

    // Variant 1 has no frame: the whole texture.
    e->GetComponent<ModelComponent>()->meshVariant = 1;
    // The variant was written straight into the field, so the decal has not heard of it until this
    // event makes it look again.
    e->BroadcastEvent(5);
    EXPECT_FLOAT_EQ(world.liveDecals.at(d->decalSlot).uMin, 0.0f);
    EXPECT_FLOAT_EQ(world.liveDecals.at(d->decalSlot).uMax, 1.0f);

    manager.Remove(e);
    EXPECT_TRUE(world.liveDecals.empty());
    d->SetAlpha(0.3f);   // not attached: not stored
    // The 1.0 is what the cleared ground left; the 0.3 was dropped because there was no decal to
    // apply it to. The index below behaves differently and is kept for a later attach.
    EXPECT_FLOAT_EQ(d->alpha, 1.0f);
    d->SetIndex(1);      // stored, nothing attached
    EXPECT_EQ(d->materialIndex, 1);
    EXPECT_TRUE(world.liveDecals.empty());
}

// Three conditions are kept apart: a set bit makes the component ask for steps, the global setting
// decides whether the icon is shown, and a step brings the icon in line with the setting.
TEST_F(PresentationTest, StatusIconsShowWhileABitIsSet) {
    auto* sheet = Resource("Test/Icons.rsc", new UI::SpriteSheet());
    auto* icons = new StatusIconDescription();
    icons->spriteSheet = sheet;
    icons = Resource("Test/StatusIcons.rsc", icons);
    ComponentEntity* e = Build("PIcons", {Model("Home", 1, 1), icons});
    manager.Add(e, 6);
    auto* s = e->GetComponent<StatusIconComponent>();
    EXPECT_EQ(s->GetFlags(), 0xC2u);
    EXPECT_FALSE(s->IsShown());

    // Status numbers wrap at the 32 bits of the mask: 33 - 32 = 1, so 33 and 1 name the same bit.
    s->SetStatus(33, true);   // bit 1
    EXPECT_TRUE(s->IsStatusSet(1));
    EXPECT_TRUE(s->IsShown());
    // The model and the icon.
    EXPECT_EQ(world.graphics.GetObjectCount(), 2);
    EXPECT_TRUE(e->GetFlags() & 0x04);
    s->SetStatus(4, true);
    // Clearing bit 1 through the number 1 undoes what 33 set. Bit 4 is still on, so the icon must
    // stay until that goes too.
    s->SetStatus(1, false);
    EXPECT_TRUE(s->IsShown());
    s->SetStatus(4, false);
    EXPECT_FALSE(s->IsShown());
    EXPECT_FALSE(e->GetFlags() & 0x04);
    EXPECT_EQ(world.graphics.GetObjectCount(), 1);

    // Switched off: the bit and the update stay, the icon waits for the setting.
    world.iconsEnabled = false;
    // The component has to keep asking for steps although nothing is shown, since a step is what
    // notices the setting being switched back on.
    s->SetStatus(2, true);
    EXPECT_FALSE(s->IsShown());
    EXPECT_TRUE(e->GetFlags() & 0x04);
    world.iconsEnabled = true;
    manager.Update(kStep);
    EXPECT_TRUE(s->IsShown());
    // The setting is a percentage: 40 becomes an opacity of 0.4 at the next step.
    world.iconOpacity = 40;
    manager.Update(kStep);
    EXPECT_FLOAT_EQ(s->geometry.GetOpacity(), 0.4f);
    world.iconsEnabled = false;
    manager.Update(kStep);
    EXPECT_FALSE(s->IsShown());
    // The icon is brought back so that the removal below has something to clear.
    world.iconsEnabled = true;
    manager.Update(kStep);

    // Removal clears the shown icon; a dead entity takes no new bits.
    manager.Remove(e);
    EXPECT_EQ(s->GetStatusBits(), 0u);
    EXPECT_FALSE(s->IsShown());
    // A bit accepted after removal could put an icon over an entity that has left the world.
    s->SetStatus(3, true);
    EXPECT_EQ(s->GetStatusBits(), 0u);
}

// An icon hangs over its owner in every drawn frame; while nothing draws the world its place
// waits, and the first step of a drawn frame catches up.
TEST_F(PresentationTest, StatusIconsFollowTheirOwnerOnlyWhileTheWorldIsDrawn) {
    auto* sheet = Resource("Test/Icons.rsc", new UI::SpriteSheet());
    auto* icons = new StatusIconDescription();
    icons->spriteSheet = sheet;
    icons = Resource("Test/StatusIconsMoving.rsc", icons);
    ComponentEntity* e = Build("PIconsMoving", {Model("Walker", 1, 1), icons});
    manager.Add(e, 6);
    auto* s = e->GetComponent<StatusIconComponent>();
    auto* model = e->GetComponent<ModelComponent>();
    s->SetStatus(3, true);
    // Reads the icon's place afresh on each call, so the same expression serves before and after a
    // step.
    const auto at = [&] { return s->geometry.GetTransform().GetTranslation(); };
    model->SetPositionYaw(Math::Vector3(5, 6, 0), 0.0f);
    manager.Update(kStep);
    EXPECT_FLOAT_EQ(at().x, 5.0f);

    // With drawing off, the model moves from x 5 to x 9 and a step runs, yet the icon must keep
    // its old place and stay shown: the step skips the placing, not the icon.
    world.worldDrawn = false;
    model->SetPositionYaw(Math::Vector3(9, 2, 0), 0.0f);
    manager.Update(kStep);
    EXPECT_FLOAT_EQ(at().x, 5.0f);
    EXPECT_TRUE(s->IsShown());
    world.iconOpacity = 30;
    manager.Update(kStep);
    // Still the opacity from before the change: the setting is not taken over during steps that
    // are not drawn.
    EXPECT_FLOAT_EQ(s->geometry.GetOpacity(), 1.0f);

    // One drawn step applies both delayed changes, the place and the 30 percent opacity.
    world.worldDrawn = true;
    manager.Update(kStep);
    EXPECT_FLOAT_EQ(at().x, 9.0f);
    EXPECT_FLOAT_EQ(at().y, 2.0f);
    EXPECT_FLOAT_EQ(s->geometry.GetOpacity(), 0.3f);
}

// The set bits are saved and the icon is rebuilt from them: the entity with bit 6 shows its icon
// again and the one without bits neither shows one nor asks for steps.
TEST_F(PresentationTest, StatusIconsComeBackAfterLoad) {
    auto* icons = Resource("Test/StatusIcons2.rsc", new StatusIconDescription());
    ComponentEntity* a = Build("PIconsA", {icons});
    ComponentEntity* b = Build("PIconsB", {icons});
    manager.Add(a, 6);
    manager.Add(b, 6);
    a->GetComponent<StatusIconComponent>()->SetStatus(6, true);
    const auto bytes = Save();
    manager.ClearAll();
    Load(manager, bytes);
    // Order of adding is the order in the save, so index 0 is the entity whose bit was set.
    auto* la = manager.GetEntity(0)->GetComponent<StatusIconComponent>();
    auto* lb = manager.GetEntity(1)->GetComponent<StatusIconComponent>();
    EXPECT_TRUE(la->IsStatusSet(6));
    EXPECT_TRUE(la->IsShown());
    EXPECT_FALSE(lb->IsShown());
    EXPECT_FALSE(manager.GetEntity(1)->GetFlags() & 0x04);
    // Without a model the icon stands above the footprint's centre cell.
    const Math::Vector3 p = la->geometry.GetTransform().GetTranslation();
    // The footprint given by Load is column 10, row 12, 2 wide and 3 high. Integer halves give the
    // centre cell 10 + 1 = 11 and 12 + 1 = 13; subtracting 31.5 turns a cell index into the world
    // position of its centre on the 64-cell map.
    EXPECT_FLOAT_EQ(p.x, 11 - 31.5f);
    EXPECT_FLOAT_EQ(p.y, 13 - 31.5f);
    EXPECT_FLOAT_EQ(p.z, 1.0f);
}

// The highlight has two forms. While the model is visible it shows an outline that belongs to the
// model's stage and has to follow it in steps; without a visible model it builds a fixed outline
// around the footprint. The model's change events switch between them.
TEST_F(PresentationTest, HighlightModelOutlineAndFootprintOutline) {
    auto* highlight = new HighlightDescription();
    highlight->outlines.SetCount(1);
    // One outline per stage, matching the two stages of the model.
    highlight->outlines[0].SetCount(2);
    highlight->firstMaterial = Material("Outline");
    highlight = Resource("Test/Highlight.rsc", highlight);
    ComponentEntity* e = Build("PHighlight", {Model("Mill", 1, 2), highlight}, Footprint{20, 20, 1, 1, 0});
    manager.Add(e, 6);
    auto* h = e->GetComponent<HighlightComponent>();
    // Taken before enabling, so the checks count just what the highlight adds.
    const int32 base = world.graphics.GetObjectCount();
    h->SetEnabled(true);
    EXPECT_TRUE(h->IsShowingModelOutline());
    EXPECT_EQ(world.graphics.GetObjectCount(), base + 1);
    EXPECT_TRUE(e->GetFlags() & 0x04);
    h->SetEnabled(true);   // no change, no refresh
    EXPECT_EQ(world.graphics.GetObjectCount(), base + 1);

    // The model hides: the outline is built around the footprint instead.
    e->GetComponent<ModelComponent>()->SetMesh(-1, false);
    EXPECT_TRUE(h->IsInScene());
    EXPECT_FALSE(h->IsShowingModelOutline());
    ASSERT_NE(h->ownOutline, nullptr);
    // The footprint is one cell with four sides: 4 vertices and 6 indices a side give 16 and 24.
    // The 6 fill vertices are two triangles over the cell.
    EXPECT_EQ(h->ownOutline->GetBandVertices().GetCount(), 16);
    EXPECT_EQ(h->ownOutline->GetBandIndices().GetCount(), 24);
    EXPECT_EQ(h->ownOutline->GetFillVertices().GetCount(), 6);
    // An outline around the footprint stands still, so the component gives up its steps.
    EXPECT_FALSE(e->GetFlags() & 0x04);

    // Leaving the world takes the outline away, and the model's own leaving event does not bring it back.
    e->GetComponent<ModelComponent>()->SetMesh(0, false);
    // No call to the highlight was made: showing the model again is enough to switch back.
    EXPECT_TRUE(h->IsShowingModelOutline());
    manager.Remove(e);
    EXPECT_FALSE(h->IsInScene());
    // The model and the outline must both be gone. The model's leaving sends an event, and a
    // refresh on it at this point would rebuild the outline for an entity outside the world.
    EXPECT_EQ(world.graphics.GetObjectCount(), 0);
}

TEST_F(PresentationTest, FootprintOutlineOnTheMapEdgeStaysAroundItsCells) {
    auto* highlight = new HighlightDescription();
    // No outlines and no model, so the footprint form is the one in use from the start.
    highlight->firstMaterial = Material("Outline");
    highlight = Resource("Test/HighlightEdge.rsc", highlight);
    // Last column and last row of the map: the far corners lie on the map's border.
    for (const Footprint f : {Footprint{63, 10, 1, 1, 0}, Footprint{5, 63, 2, 1, 0}, Footprint{62, 62, 2, 2, 0}}) {
        ComponentEntity* e = Build("PHighlightEdge", {highlight}, f);
        manager.Add(e, 6);
        // The three places cover the last column, the last row with a width of two, and the corner
        // with two cells each way.
        auto* h = e->GetComponent<HighlightComponent>();
        h->SetEnabled(true);
        ASSERT_NE(h->ownOutline, nullptr);
        // Every band end lies within the footprint's rectangle around the outline's origin.
        const Math::Vector3 origin = h->transform.GetTranslation();
        // The map is centred on the origin, so a cell's edge lies at its index minus half the map.
        // For column 63 this gives 31 to 32, and 32 is the border of the map.
        const float half = world.mapSize / 2;
        // The vertices are relative to the outline's own origin, so the limits are shifted by it
        // before comparing.
        const float minX = f.column - half - origin.x, maxX = f.column + f.width - half - origin.x;
        const float minY = f.row - half - origin.y, maxY = f.row + f.height - half - origin.y;
        for (const auto& v : h->ownOutline->GetBandVertices()) {
            const Math::Vector3 p = v.a.ToVector();
            // The small margin allows for the rounding of stored vertices. A corner bent back onto
            // another cell would miss by far more.
            EXPECT_GE(p.x, minX - 0.05f) << f.column << "," << f.row;
            EXPECT_LE(p.x, maxX + 0.05f) << f.column << "," << f.row;
            EXPECT_GE(p.y, minY - 0.05f) << f.column << "," << f.row;
            EXPECT_LE(p.y, maxY + 0.05f) << f.column << "," << f.row;
        }
        manager.Remove(e);
        // The Update lets the manager finish the removal before the next footprint is tried.
        manager.Update(kStep);
    }
}

// The whole asks its parts first: as long as one of them shows its highlight, the whole adds
// nothing of its own. Otherwise it falls back to the outline around its footprint.
TEST_F(PresentationTest, HighlightOfAMultiPartEntityDefersToItsParts) {
    auto* highlight = new HighlightDescription();
    highlight->outlines.SetCount(1);
    highlight->outlines[0].SetCount(1);
    highlight->firstMaterial = Material("Outline");
    highlight = Resource("Test/Highlight2.rsc", highlight);
    ComponentEntity* part = Build("PPart", {Model("Fence", 1, 1), highlight});
    ComponentEntity* whole = Build("PWhole", {highlight}, Footprint{2, 2, 3, 1, 0});
    manager.Add(part, 6);
    manager.Add(whole, 6);
    // The parts must be known before the whole is enabled, since enabling makes the choice.
    world.parts[whole] = {part};
    part->GetComponent<HighlightComponent>()->SetEnabled(true);
    whole->GetComponent<HighlightComponent>()->SetEnabled(true);
    EXPECT_FALSE(whole->GetComponent<HighlightComponent>()->IsInScene());
    part->GetComponent<HighlightComponent>()->SetEnabled(false);
    // Switching off the part does not tell the whole, so the whole has to be asked to choose
    // again.
    whole->GetComponent<HighlightComponent>()->Refresh();
    EXPECT_TRUE(whole->GetComponent<HighlightComponent>()->IsInScene());   // its footprint now
    EXPECT_NE(whole->GetComponent<HighlightComponent>()->ownOutline, nullptr);
}

namespace {
// Emitters that differ in nothing but their index. The fade time of half a second means the
// opacity changes by 2 per second, from which the expected values in the particle tests follow.
ParticleDescription* Particles(const std::string& name, int32 count, bool startOnAdd, System::Time warmUp = {}) {
    auto* d = new ParticleDescription();
    d->emitters.SetCount(count);
    for (int32 k = 0; k < count; ++k) {
        d->emitters[k].particle = Resource("Test/Smoke.rsc", new Graphics::EmitterParticle());
        d->emitters[k].startOnAdd = startOnAdd;
        d->emitters[k].warmUp = warmUp;
        d->emitters[k].fadeTime = System::Time::FromTicks(System::Time::TicksPerSecond / 2);
    }
    return Resource("Test/Particles" + name + ".rsc", d);
}
}  // namespace

// Starting and stopping an emitter sets the direction of its fade; the steps then move the
// opacity, and the system leaves the scene when a fade-out reaches 0. One step later the component
// stops asking for updates.
TEST_F(PresentationTest, ParticlesStartOnAddAndFadeOutOnEvents) {
    ComponentEntity* e = Build("PParticles", {Particles("A", 2, true, System::Time::FromTicks(System::Time::TicksPerSecond))});
    // Build stored a footprint. It is removed here so that the systems have neither a model nor a
    // place to stand on.
    world.footprints.erase(e);
    manager.Add(e, 6);
    auto* p = e->GetComponent<ParticleComponent>();
    EXPECT_EQ(world.graphics.GetObjectCount(), 2);
    EXPECT_TRUE(e->GetFlags() & 0x04);
    // Without model or footprint the systems stand at the origin.
    EXPECT_FLOAT_EQ(p->GetSystem(0)->GetTransform().GetTranslation().x, 0);

    manager.Update(kStep);
    // 0.1 s of a 0.5 s fade is 0.2. The warm-up of one second does not count towards the fade.
    EXPECT_NEAR(p->GetSystem(0)->GetOpacity(), 0.2f, 1e-4);
    for (int32 i = 0; i < 5; ++i) manager.Update(kStep);
    // After six steps the sum would be 1.2; it is held at 1 and the fade rate drops to 0.
    EXPECT_FLOAT_EQ(p->GetSystem(0)->GetOpacity(), 1.0f);
    EXPECT_EQ(p->emitters[0].fadeRate, 0.0f);

    // Event 3 fades them out; they leave the scene at 0 and the component stops updating.
    e->BroadcastEvent(3);
    // The return value is the time in seconds until the emitter is gone: from full opacity at 2
    // per second, 0.5 s. Stopping an emitter that the event has already stopped changes nothing.
    EXPECT_NEAR(p->StopEmitter(0), 0.5f, 1e-6);
    // The step would take the opacity from 1 to -1, so this covers a fade that overshoots 0 in a
    // single step.
    manager.Update(System::Time::FromTicks(System::Time::TicksPerSecond));   // longer than the fade
    EXPECT_EQ(world.graphics.GetObjectCount(), 0);
    EXPECT_EQ(p->running[0], 0);
    manager.Update(kStep);
    EXPECT_FALSE(e->GetFlags() & 0x04);

    // Event 2 starts them again from 0.
    e->BroadcastEvent(2);
    EXPECT_EQ(world.graphics.GetObjectCount(), 2);
    EXPECT_FLOAT_EQ(p->GetSystem(1)->GetOpacity(), 0.0f);
    p->StopEmitter(1);   // only the rate changes now
    // Even at opacity 0 the stopped system stays in the scene until a step looks at it.
    EXPECT_EQ(world.graphics.GetObjectCount(), 2);
}

// Two ways of placing are compared in one entity: the first emitter stands at a named point of the
// model and follows it, the second ignores the model and stands over the footprint's centre on the
// ground.
TEST_F(PresentationTest, ParticlesArePlacedAtPointsOrOverTheFootprint) {
    auto* factory = Object::ExternalFactory::_singleton;
    // The factory is shared by all tests, so its search directories are saved, replaced for one
    // load and put back. They are restored before the ASSERT, because a failing ASSERT leaves the
    // test at once.
    const auto dirs = factory->GetSearchDirectories();
    factory->SetSearchDirectories({System::String(TestData::Dir())});
    auto* points = Object::Cast<Pathfinding::PointList>(static_cast<Object::Base*>(factory->FindOrLoad("entity/Points.rsc")));
    factory->SetSearchDirectories(dirs);
    ASSERT_NE(points, nullptr);

    auto* d = new ParticleDescription();
    d->pointList = points;
    d->emitters.SetCount(2);
    d->emitters[0].particle = Resource("Test/Smoke.rsc", new Graphics::EmitterParticle());
    d->emitters[0].node = "smoke";
    d->emitters[0].follow = true;
    d->emitters[1].particle = d->emitters[0].particle;
    d->emitters[1].ignoreModel = true;
    d = Resource("Test/ParticlesPlaced.rsc", d);
    ComponentEntity* e = Build("PParticlesPlaced", {Model("Forge", 1, 1), d}, Footprint{40, 30, 3, 2, 0});
    // Position and ground height are set before Add, since the systems are placed when the entity
    // joins the world.
    e->GetComponent<ModelComponent>()->SetPositionYaw(Math::Vector3(5, 6, 0), 0);
    world.groundHeight = 2;
    manager.Add(e, 6);
    auto* p = e->GetComponent<ParticleComponent>();
    const Math::Vector3 a = p->GetSystem(0)->GetTransform().GetTranslation();
    // The model stands at (5, 6) and the point adds 1 in both directions, giving (6, 7).
    EXPECT_FLOAT_EQ(a.x, 6);
    EXPECT_FLOAT_EQ(a.y, 7);
    EXPECT_FLOAT_EQ(a.z, 4.5f);
    const Math::Vector3 b = p->GetSystem(1)->GetTransform().GetTranslation();
    // The centre cell is 40 + 3 / 2 = 41 and 30 + 2 / 2 = 31 with integer halves. The model at (5,
    // 6) has no influence here.
    EXPECT_FLOAT_EQ(b.x, 41 - 31.5f);
    EXPECT_FLOAT_EQ(b.y, 31 - 31.5f);
    EXPECT_FLOAT_EQ(b.z, 2);
    // The following emitter moves with the model; the other stays.
    e->GetComponent<ModelComponent>()->SetPositionYaw(Math::Vector3(-5, 0, 0), 0);
    // Moving the model does not move the system by itself; the step does. The point's offset of 1
    // is kept: -5 + 1 = -4.
    manager.Update(kStep);
    EXPECT_FLOAT_EQ(p->GetSystem(0)->GetTransform().GetTranslation().x, -4);
    EXPECT_FLOAT_EQ(p->GetSystem(1)->GetTransform().GetTranslation().x, 41 - 31.5f);
}

// Which emitters run is saved, but not how far their fade had come.
TEST_F(PresentationTest, RunningParticlesRestartAfterLoad) {
    ComponentEntity* e = Build("PParticlesSave", {Particles("B", 2, false)});
    manager.Add(e, 6);
    EXPECT_EQ(world.graphics.GetObjectCount(), 0);
    e->GetComponent<ParticleComponent>()->StartEmitter(1);
    // An index beyond the two emitters must be ignored, both now and in the save made below.
    e->GetComponent<ParticleComponent>()->StartEmitter(7);   // no such emitter
    // One full second completes the fade-in, so the emitter is saved at opacity 1. The 0 expected
    // after the load therefore shows a fresh start.
    for (int32 i = 0; i < 10; ++i) manager.Update(kStep);
    const auto bytes = Save();
    manager.ClearAll();
    Load(manager, bytes);
    auto* p = manager.GetEntity(0)->GetComponent<ParticleComponent>();
    EXPECT_EQ(world.graphics.GetObjectCount(), 1);
    EXPECT_EQ(p->running[0], 0);
    EXPECT_EQ(p->running[1], 1);
    EXPECT_FLOAT_EQ(p->GetSystem(1)->GetOpacity(), 0.0f);
}

// Entities with the same sound share one running effect and add an emitter to it each. The effect
// ends when its last emitter goes.
TEST_F(PresentationTest, AmbientEmittersShareRunningEffects) {
    auto* emitterDesc = new AmbientEmitterDescription();
    emitterDesc->sounds.Append(Resource("Test/Fire.rsc", new Audio::SoundEffect()));
    emitterDesc->autoplay = true;
    emitterDesc = Resource("Test/Emitter.rsc", emitterDesc);
    ComponentEntity* a = Build("PAmbientA", {emitterDesc});
    ComponentEntity* b = Build("PAmbientB", {emitterDesc});
    manager.Add(a, 6);
    manager.Add(b, 6);
    auto* ea = a->GetComponent<AmbientEmitterComponent>();
    auto* eb = b->GetComponent<AmbientEmitterComponent>();
    ASSERT_NE(ea->slots[0].effectId, 0u);
    EXPECT_EQ(ea->slots[0].effectId, eb->slots[0].effectId);
    const uint32 id = ea->slots[0].effectId;
    EXPECT_EQ(world.audio.GetEmitterCount(id), 2);
    ea->StartSlot(0);   // already running: no second emitter
    EXPECT_EQ(world.audio.GetEmitterCount(id), 2);
    manager.Remove(a);
    // The first removal takes away one emitter; stopping the whole effect here would silence the
    // other entity.
    EXPECT_TRUE(world.audio.IsEffectPlaying(id));
    EXPECT_EQ(world.audio.GetEmitterCount(id), 1);
    manager.Remove(b);
    EXPECT_FALSE(world.audio.IsEffectPlaying(id));
    ea->StopSlot(0);    // silent: nothing happens
    // The description has one sound, so slot 5 is out of range and must be ignored.
    ea->StartSlot(5);   // no such slot
}

// The environment counts which entry covers the most cells of its area and gives that entry's two
// sounds to the emitter beside it: warm in slot 0, cold in slot 1. The temperature splits the
// volume between them.
TEST_F(PresentationTest, AmbientEnvironmentChoosesTheDominantEntryAndCrossFades) {
    auto* warm = Resource("Test/Birds.rsc", new Audio::SoundEffect());
    auto* cold = Resource("Test/Wind.rsc", new Audio::SoundEffect());
    auto* water = Resource("Test/Waves.rsc", new Audio::SoundEffect());
    auto* emitterDesc = new AmbientEmitterDescription();
    // Two empty slots, to be filled by the environment.
    emitterDesc->sounds.SetCount(2);
    emitterDesc = Resource("Test/Emitter2.rsc", emitterDesc);
    auto* env = new AmbientEnvironmentDescription();
    env->entries.SetCount(2);
    // The first field is a mask of cell types: this entry takes type 2, the next one takes types 7
    // and 8.
    env->entries[0] = AmbientEnvironmentEntry{1u << 2, nullptr, warm, cold, 1};
    env->entries[1] = AmbientEnvironmentEntry{(1u << 7) | (1u << 8), nullptr, water, water, 1};
    env = Resource("Test/Environment.rsc", env);
    ComponentEntity* e = Build("PEnvironment", {emitterDesc, env});
    auto* area = e->GetComponent<AmbientEnvironmentComponent>();

    // 4 x 4 cells: 10 water, 6 land.
    for (int32 i = 0; i < 10; ++i) world.cellTypes[(i / 4) * world.mapSize + (i % 4)] = 7;
    // The share of the warm sound is (38.5 - 32) / (45 - 32) = 0.5, and the cold one gets the
    // rest.
    world.temperature = 38.5f;   // halfway between 32 and 45
    // The area is set before Add, so the right sounds are in place when the emitter starts.
    area->SetArea(0, 0, 4, 4);
    EXPECT_EQ(area->FindDominantEntry(), 1);
    manager.Add(e, 6);
    auto* emitter = e->GetComponent<AmbientEmitterComponent>();
    EXPECT_EQ(emitter->slots[0].sound.Get(), water);
    EXPECT_FLOAT_EQ(emitter->slots[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(emitter->slots[1].volume, 0.5f);
    // The sound comes from the middle of the area, 0 + 4 / 2 = 2, turned into a world position.
    EXPECT_FLOAT_EQ(emitter->position.x, 2 - 31.5f);

    // Equal tallies go to the first entry; a sound change restarts the running slot.
    for (int32 i = 8; i < 10; ++i) world.cellTypes[(i / 4) * world.mapSize + (i % 4)] = 2;
    // Two water cells became type 2, which leaves 8 against 8. The temperature lies below the cold
    // threshold, so the warm share is held at 0 instead of turning negative.
    world.temperature = 10;
    area->UpdateSound();
    EXPECT_EQ(area->FindDominantEntry(), 0);
    EXPECT_EQ(emitter->slots[0].sound.Get(), warm);
    EXPECT_FLOAT_EQ(emitter->slots[0].volume, 0.0f);
    EXPECT_FLOAT_EQ(emitter->slots[1].volume, 1.0f);

    // Equal thresholds switch at once instead of dividing by zero.
    env->warmTemperature = env->coldTemperature = 40;
    world.temperature = 40;
    area->UpdateSound();
    // At the shared threshold itself the warm sound has the full volume.
    EXPECT_FLOAT_EQ(emitter->slots[0].volume, 1.0f);
    // The description stays registered under its path after the test, so its thresholds are put
    // back.
    env->warmTemperature = 45;
    env->coldTemperature = 32;
}

// Each of the four cells of the footprint is one slot for a pile. A good's share of the capacity
// is turned into a number of piles, and whole piles use the highest stage while the remainder
// picks a lower one.
TEST_F(PresentationTest, StoragePilesFollowTheShares) {
    ComponentDescription* logs = Template("PGoodsLogs", {Model("LogPile", 1, 4)});
    ComponentDescription* stone = Template("PGoodsStone", {Model("StonePile", 1, 4)});
    // One unit of logs takes five times the space of one unit of stone, so shares follow space and
    // not the number of units.
    world.spacePerUnit[logs] = 5;
    world.spacePerUnit[stone] = 1;
    auto* displayDesc = Resource("Test/StorageDisplay.rsc", new StorageDisplayDescription());
    ComponentEntity* e = Build("PStorage", {displayDesc}, Footprint{6, 9, 2, 2, 0});
    manager.Add(e, 6);
    auto* display = e->GetComponent<StorageDisplayComponent>();
    ASSERT_EQ(display->slots.GetCount(), 4);
    // A slot may keep its mesh object while it is out of the scene, so visibility is judged by the
    // scene id and not by the mesh pointer.
    auto shown = [&](int32 k) -> const Graphics::GraphicsMesh* {
        return display->slots[k].sceneId >= 0 ? display->slots[k].mesh->GetMesh() : nullptr;
    };
    auto pile = [&](const char* model, int32 i) {
        // Passing null means the mesh must already be registered, which the two Model calls above
        // have done.
        return Resource<Graphics::GraphicsMesh>(std::string("Test/Mesh/") + model + "0_" + std::to_string(i) + ".rsc", nullptr);
    };

    // Worked case: 7 logs take 35 of 93, times 4 slots is 1.5, so one full pile and one at stage
    // 2. 25 stone take 25 of 93, about 1.08, so one full pile and one at stage 0. 30 logs would
    // need 6 piles and are held at the 4 slots. Goods with amount 0 take no slot.
    const struct {
        std::vector<StoredGoods> goods;
        int32 capacity;
        std::vector<const Graphics::GraphicsMesh*> expected;
    } cases[] = {
        {{}, 100, {nullptr, nullptr, nullptr, nullptr}},
        {{{logs, 30}}, 100, {pile("LogPile", 3), pile("LogPile", 3), pile("LogPile", 3), pile("LogPile", 3)}},
        {{{stone, 10}}, 100, {pile("StonePile", 1), nullptr, nullptr, nullptr}},
        // Shares 1.5 and 1.0: full + mid stage, then full + smallest.
        {{{logs, 7}, {stone, 25}}, 93, {pile("LogPile", 3), pile("LogPile", 2), pile("StonePile", 3), pile("StonePile", 0)}},
        {{{logs, 0}, {stone, 25}}, 100, {pile("StonePile", 3), pile("StonePile", 0), nullptr, nullptr}},
        // No capacity: nothing instead of a division by zero.
        {{{logs, 5}}, 0, {nullptr, nullptr, nullptr, nullptr}},
    };
    for (const auto& c : cases) {
        world.storages[e] = FakeWorld::Storage{c.goods, c.capacity};
        // Changing the storage does not reach the display by itself; Refresh reads it again. The
        // cases share one entity, so this also checks that piles of the previous case disappear.
        display->Refresh();
        for (int32 k = 0; k < 4; ++k) EXPECT_EQ(shown(k), c.expected[k]) << "slot " << k;
    }
    // Piles stand at the cell centres on the ground; neighbours stand crosswise.
    for (int32 k = 0; k < 4; ++k) {
        // The last case left all slots out of the scene, but their mesh objects still carry the
        // place and turn they were given.
        const Math::Transform& t = display->slots[k].mesh->GetTransform();
        // Slots run along the row first: slot 3 is column 7, row 10.
        const int32 column = 6 + k % 2, row = 9 + k / 2;
        EXPECT_FLOAT_EQ(t.GetTranslation().x, column - 31.5f);
        EXPECT_FLOAT_EQ(t.GetTranslation().y, row - 31.5f);
        const Math::Vector3 facing = t.Rotate(Math::Vector3::UnitY());
        // A pile turned by a quarter has its Y axis lying along X, so the Y part is near 0 instead
        // of near 1. Cell (6, 9) has the odd sum 15 and is not turned; its neighbour (7, 9) is.
        const bool turned = std::fabs(facing.y) < 0.5f;
        EXPECT_EQ(turned, (column + row) % 2 == 0) << k;
    }
    manager.Remove(e);
    EXPECT_EQ(world.graphics.GetObjectCount(), 0);
}

// The settings are a plain block of bytes kept for the entity's window and saved with the entity.
TEST_F(PresentationTest, EntityWindowSettings) {
    auto* none = Resource("Test/UINone.rsc", new UIDescription());
    ComponentEntity bare(Template("PUINone", {none}));
    // A description without settings creates no component at all.
    EXPECT_EQ(bare.GetComponentCount(), 0);

    auto* ui = new UIDescription();
    ui->settingsSize = 8;
    ui = Resource("Test/UI.rsc", ui);
    ComponentEntity* e = Build("PUI", {ui});
    auto* c = e->GetComponent<UIComponent>();
    ASSERT_EQ(c->GetSettingsSize(), 8);
    for (int32 i = 0; i < 8; ++i) EXPECT_EQ(c->GetSettingsData()[i], 0);
    // The last byte is marked, since it is the first to be lost if a load cuts the block short.
    c->GetSettingsData()[7] = 42;
    manager.Add(e, 6);
    const auto bytes = Save();

    // A saved block keeps its size; a description that grew since gets the extra bytes zeroed.
    for (int32 size : {8, 4, 12}) {
        // The description is changed after the save was made. Size 4 must not shrink the saved 8
        // bytes, while 12 extends them: the mark at byte 7 survives and byte 11 reads as 0.
        ui->settingsSize = size;
        EntityManager loaded;
        Load(loaded, bytes);
        const auto* lc = loaded.GetEntity(0)->GetComponent<UIComponent>();
        EXPECT_EQ(lc->GetSettingsSize(), std::max(size, 8));
        EXPECT_EQ(lc->settings[7], 42);
        if (size > 8) {
            EXPECT_EQ(lc->settings[11], 0);
        }
    }
    // The loop ends with 12, and the entity in the manager still uses this description.
    ui->settingsSize = 8;
}

TEST_F(PresentationTest, FloorRemovalLowersTheCellsItCounted) {
    auto* floor = new FloorDescription();
    floor->floorMesh = Resource("Test/FloorMesh.rsc", new Picking::PickingMesh());
    // The floor attaches on Add, so no event is needed before its cell is counted.
    floor->attachOnAdd = true;
    floor = Resource("Test/FloorOnAdd.rsc", floor);
    ComponentEntity* e = Build("PFloorMoved", {Model("Shed", 1, 1), floor}, Footprint{4, 5, 1, 1, 0});
    manager.Add(e, 6);
    // Row 5, column 4: 5 * 64 + 4 = 324.
    const int32 counted = 5 * world.mapSize + 4;
    EXPECT_EQ(world.meshCounts[counted], 1);
    // The footprint answers other cells by the time the entity goes: the counted ones come down.
    world.footprints[e] = Footprint{20, 21, 1, 1, 0};
    // The component has to remember which cells it raised. Asking for the footprint again at
    // removal would leave the old cell at 1 and push the new one to -1.
    manager.Remove(e);
    EXPECT_EQ(world.meshCounts[counted], 0);
    EXPECT_EQ(world.meshCounts[21 * world.mapSize + 20], 0);
}

// The other fade test overshoots 0; this one lands on it exactly. The values 0.5 and 1 have no
// rounding error in a float, so a comparison that waits for less than 0 would keep the system for
// another step.
TEST_F(PresentationTest, ParticlesFadingOutExactlyToZeroLeaveTheScene) {
    // Fade time 0.5 s: quarter-second steps land on 1, 0.5 and exactly 0.
    const System::Time quarter = System::Time::FromTicks(System::Time::TicksPerSecond / 4);
    ComponentEntity* e = Build("PParticlesExact", {Particles("C", 1, true)});
    manager.Add(e, 6);
    auto* p = e->GetComponent<ParticleComponent>();
    // Two steps of 0.25 s at 2 per second complete the fade-in: 0.5, then 1.
    manager.Update(quarter);
    manager.Update(quarter);
    ASSERT_FLOAT_EQ(p->GetSystem(0)->GetOpacity(), 1.0f);
    p->StopEmitter(0);
    manager.Update(quarter);
    EXPECT_FLOAT_EQ(p->GetSystem(0)->GetOpacity(), 0.5f);
    // Half faded is still in the scene.
    EXPECT_EQ(world.graphics.GetObjectCount(), 1);
    manager.Update(quarter);
    EXPECT_EQ(world.graphics.GetObjectCount(), 0);
    EXPECT_EQ(p->running[0], 0);
}

// The sides of the area come from the save and decide how many cells an update walks, so the load
// has to reject a negative or oversized value.
TEST_F(PresentationTest, CorruptAmbientAreaFailsTheLoad) {
    auto* emitterDesc = new AmbientEmitterDescription();
    emitterDesc->sounds.SetCount(2);
    emitterDesc = Resource("Test/Emitter2.rsc", emitterDesc);
    auto* env = new AmbientEnvironmentDescription();
    env->entries.SetCount(1);
    env = Resource("Test/EnvironmentOne.rsc", env);
    ComponentEntity* e = Build("PEnvironmentCorrupt", {emitterDesc, env});
    manager.Add(e, 6);
    struct Case {
        int32 width, height;
        bool loads;
    };
    // A valid area comes first, to show that the others fail because of their size and not for
    // another reason.
    for (const Case& c : {Case{8, 8, true}, Case{-1, 8, false}, Case{8, 1 << 30, false}}) {
        auto* area = e->GetComponent<AmbientEnvironmentComponent>();
        // Written straight into the fields, so that the bad value reaches the save.
        area->width = c.width;
        area->height = c.height;
        const auto bytes = Save();
        EntityManager loaded;
        EXPECT_EQ(LoadManager(loaded, bytes), c.loads) << c.width << " x " << c.height;
        // Whatever was read stays within bounds: an update walks the area without hanging.
        for (int32 i = 0; i < loaded.GetEntityCount(); ++i)
            if (auto* a = loaded.GetEntity(i)->GetComponent<AmbientEnvironmentComponent>()) {
                // A failed load may still leave entities in the manager. They are checked as well,
                // because later code could step them.
                EXPECT_LE(a->width, EntityLimits::MaxAmbientAreaSide);
                EXPECT_LE(a->height, EntityLimits::MaxAmbientAreaSide);
            }
        loaded.ClearAll();
    }
}

// Being highlighted belongs to the moment and is not restored. The enabled highlight of the
// original asks for steps, so its flags must not come back with the save either, or the loaded
// entity would be stepped for nothing.
TEST_F(PresentationTest, LoadedHighlightIsOffAndDoesNotStep) {
    auto* highlight = new HighlightDescription();
    highlight->outlines.SetCount(1);
    highlight->outlines[0].SetCount(1);
    highlight->firstMaterial = Material("Outline");
    highlight = Resource("Test/HighlightLoad.rsc", highlight);
    ComponentEntity* e = Build("PHighlightLoad", {Model("Barn", 1, 1), highlight});
    manager.Add(e, 6);
    e->GetComponent<HighlightComponent>()->SetEnabled(true);
    // Makes sure the original does ask for steps; otherwise the checks on the loaded one would
    // prove nothing.
    ASSERT_TRUE(e->GetFlags() & EntityLimits::HookUpdate);
    const auto bytes = Save();
    EntityManager loaded;
    Load(loaded, bytes);
    const ComponentEntity* le = loaded.GetEntity(0);
    const auto* lh = le->GetComponent<HighlightComponent>();
    EXPECT_FALSE(lh->IsEnabled());
    EXPECT_FALSE(lh->IsInScene());
    // The component's flag and the entity's flag are checked apart, since the entity carries its
    // own copy and could be left with a stale one.
    EXPECT_FALSE(lh->GetFlags() & EntityLimits::HookUpdate);
    EXPECT_FALSE(le->GetFlags() & EntityLimits::HookUpdate);
    loaded.Update(kStep);
    // The model beside it is not animating, so nothing else in the entity asks for steps.
    EXPECT_EQ(loaded.GetStepSetCount(), 0);
    loaded.ClearAll();
}

// The slots follow the number of sounds in the description. When that number falls, the surplus
// slots must stop their effect before they go, because nobody else would know its id afterwards.
TEST_F(PresentationTest, EmitterSlotsDroppedByTheDescriptionStopTheirSounds) {
    auto* emitterDesc = new AmbientEmitterDescription();
    emitterDesc->sounds.Append(Resource("Test/Mill.rsc", new Audio::SoundEffect()));
    emitterDesc->sounds.Append(Resource("Test/Brook.rsc", new Audio::SoundEffect()));
    emitterDesc = Resource("Test/EmitterShrinking.rsc", emitterDesc);
    ComponentEntity* e = Build("PAmbientShrinking", {emitterDesc});
    manager.Add(e, 6);
    auto* emitter = e->GetComponent<AmbientEmitterComponent>();
    // The id is kept here because the slot that holds it will be gone when the effect is checked.
    const uint32 dropped = emitter->slots[1].effectId;
    ASSERT_NE(dropped, 0u);
    ASSERT_TRUE(world.audio.IsEffectPlaying(dropped));

    // Live: the description loses its second sound; the next slot change trims the slots.
    emitterDesc->sounds.SetCount(1);
    // The volume change and the slot change both concern slot 0; slot 1 is trimmed as a side
    // effect.
    emitter->SetSlotVolume(0, 0.5f);
    emitter->SetSlot(0, emitterDesc->sounds[0].Get(), 0.5f);
    EXPECT_EQ(emitter->slots.GetCount(), 1);
    EXPECT_FALSE(world.audio.IsEffectPlaying(dropped));
    manager.ClearAll();

    // Across a save: the sounds come back with the audio scene, and the loaded emitter stops the
    // one its shrunk description no longer has.
    emitterDesc->sounds.SetCount(2);
    // The second sound is put back so that the save below is made with two running slots.
    emitterDesc->sounds[1] = Resource("Test/Brook.rsc", new Audio::SoundEffect());
    ComponentEntity* again = Build("PAmbientShrinking", {emitterDesc});
    manager.Add(again, 6);
    const uint32 brook = again->GetComponent<AmbientEmitterComponent>()->slots[1].effectId;
    const auto bytes = Save();
    IO::MemoryStream audio;
    // The same call writes the audio scene here and reads it back after Reset.
    ASSERT_TRUE(world.audio.Serialize(audio));
    manager.ClearAll();
    audio.Reset();
    // Clearing the manager stopped the sounds, so the audio scene is read back first. The loaded
    // entity then finds its saved effect ids playing again, as in a full load.
    ASSERT_TRUE(world.audio.Serialize(audio));
    ASSERT_TRUE(world.audio.IsEffectPlaying(brook));
    // The description shrinks between save and load, so the save holds one slot more than is
    // wanted.
    emitterDesc->sounds.SetCount(1);
    EntityManager loaded;
    Load(loaded, bytes);
    EXPECT_EQ(loaded.GetEntity(0)->GetComponent<AmbientEmitterComponent>()->slots.GetCount(), 1);
    EXPECT_FALSE(world.audio.IsEffectPlaying(brook));
    loaded.ClearAll();
    // The registered description gets its two slots back.
    emitterDesc->sounds.SetCount(2);
}

// A component whose description has left the template is kept aside as retired at load. It no
// longer takes part in the entity, so a sound it had running must be stopped then.
TEST_F(PresentationTest, RetiredEmittersStopTheirSounds) {
    auto* emitterDesc = new AmbientEmitterDescription();
    emitterDesc->sounds.Append(Resource("Test/Forge.rsc", new Audio::SoundEffect()));
    emitterDesc = Resource("Test/EmitterRetired.rsc", emitterDesc);
    // The template is kept in a variable because the test changes it later, which is why the
    // entity is not made with Build.
    ComponentDescription* t = Template("PAmbientRetired", {Model("Smithy", 1, 1), emitterDesc});
    ComponentEntity* e = new ComponentEntity(t);
    world.footprints[e] = Footprint{10, 12, 2, 3, 0};
    manager.Add(e, 6);
    const uint32 forge = e->GetComponent<AmbientEmitterComponent>()->slots[0].effectId;
    ASSERT_NE(forge, 0u);
    const auto bytes = Save();
    IO::MemoryStream audio;
    ASSERT_TRUE(world.audio.Serialize(audio));
    manager.ClearAll();
    audio.Reset();
    ASSERT_TRUE(world.audio.Serialize(audio));
    // The sound is known to be playing just before the load, so the silence checked below comes
    // from the retirement.
    ASSERT_TRUE(world.audio.IsEffectPlaying(forge));

    // The template no longer has an emitter: the saved one is retired, and silenced.
    t->GetDescriptions().SetCount(1);
    // Just the model is left in the template now, while the save still holds data for both
    // components.
    EntityManager loaded;
    Load(loaded, bytes);
    const ComponentEntity* le = loaded.GetEntity(0);
    // The retired component is no longer found by type; it shows in the retired count alone.
    EXPECT_EQ(le->GetComponent<AmbientEmitterComponent>(), nullptr);
    EXPECT_EQ(le->GetRetiredCount(), 1);
    EXPECT_FALSE(world.audio.IsEffectPlaying(forge));
    loaded.ClearAll();
    // The template is made whole again for any later use under its name.
    t->GetDescriptions().Append(emitterDesc);
}
