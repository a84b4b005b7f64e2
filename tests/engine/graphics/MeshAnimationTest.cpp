/*
 * Exercises skeletal animation from loaded resources to drawn frames: the clock, root motion,
 * blending, event marks, attached meshes, saving, and the mesh, renderer and outline code around
 * them. Most tests build a Figure, start an animation by index with PlayAnimation, advance it with
 * Update and then read the clock, the last step's root offset or a node's placement. Shortcuts
 * that skip work (root-only steps, deferral to a game clock, StepSteady) are run beside an
 * instance stepped in full, and clocks or saved bytes must match. The event counter and the
 * switches on MeshInstance are static, so one test's setting reaches the next unless it is put
 * back.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>

#include "TestResources.h"
#include "graphics/AnimationEvent.h"
#include "graphics/AnimationGroup.h"
#include "graphics/AnimationManager.h"
#include "graphics/Camera.h"
#include "graphics/EdgeMesh.h"
#include "graphics/GraphicsMesh.h"
#include "graphics/Material.h"
#include "graphics/MeshInstance.h"
#include "graphics/Renderer.h"
#include "graphics/Scene.h"
#include "io/MemoryStream.h"
#include "io/Serializer.h"
#include "video/Context.h"
#include "video/Device.h"

// An animation event that counts its triggers (test fixtures refer to it by class name).
class CountingEvent : public Graphics::AnimationEvent {
    OBJECT_RESOURCE_TYPE(CountingEvent)
    bool Serialize(IO::Stream& stream) override {
        // The same method serves loading and saving, so a field added here travels both ways and
        // its order becomes part of the stored layout.
        IO::Serializer s(stream, 0);
        label.Serialize(s, "label");
        return !s.HasFailed();
    }
    void Trigger(const Math::Transform& transform) override {
        // Root motion and marks are handled inside Update, so a single call may raise this several
        // times: one 3 s step of the walk raises it six times.
        ++triggers;
        last = transform.GetTranslation();
    }
    System::String label;
    // Static because the events live inside the loaded group, where a test has no handle on them.
    // The count runs on across instances and tests, so a test sets it to zero just before the
    // steps it measures.
    static inline int triggers = 0;
    static inline Math::Vector3 last;
};
OBJECT_REGISTER(CountingEvent, "Graphics::AnimationEvent");

namespace {

using TestResources::Load;
using System::Time;

// Positions within Anims.rsc, which must keep this order. The tests lean on these traits: the walk
// loops, covers 1.2 in a 1 s cycle and carries event marks; the chop ends after 2 s and has no
// root motion; the run covers 4.0 in 1 s; the idle loops without root motion or marks.
constexpr int32 kWalk = 0, kChop = 1, kRun = 2, kIdle = 3;

// A mesh instance ready to animate, with the group its animations come from. Each Figure has its
// own instance, while mesh and group are pointers to loaded resources it does not free.
struct Figure {
    const Graphics::GraphicsMesh* mesh = Load<Graphics::GraphicsMesh>("graphics/Figure.rsc");
    const Graphics::AnimationGroup* group = Load<Graphics::AnimationGroup>("graphics/Anims.rsc");
    Graphics::MeshInstance instance;
    Figure() {
        // Non-fatal checks, because gtest's ASSERT macros return from the function and do not
        // compile in a constructor. After a failed load the body carries on with a null pointer,
        // so a test that dereferences the mesh has to check it itself.
        EXPECT_NE(mesh, nullptr) << TestResources::LoadError("graphics/Figure.rsc");
        EXPECT_NE(group, nullptr) << TestResources::LoadError("graphics/Anims.rsc");
        instance.SetMesh(mesh);
    }
    // Steps of dt, returning the root-motion distance covered.
    float Run(int steps, Time dt) {
        float distance = 0;
        for (int i = 0; i < steps; ++i) {
            instance.Update(dt);
            distance += instance.RootAnimationOffset().Length();
        }
        return distance;
    }
};

// Compares component by component, so the tolerance applies to each axis and not to the distance
// between the points. A failure is reported at these lines rather than the caller's, and a
// tolerance of 0 demands equal values.
void ExpectNear(const Math::Vector3& a, const Math::Vector3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(GraphicsMesh, BuildsShapesNodesAndMaterialSets) {
    Figure f;
    ASSERT_NE(f.mesh, nullptr);
    EXPECT_EQ(f.mesh->GetNodeCount(), 5);
    EXPECT_EQ(f.mesh->GetNodeIndexFromName("tool"), 3);
    EXPECT_EQ(f.mesh->GetNodeIndexFromName("nose"), -1);
    // A name that is not found and an empty name both give -1, which GetNodeToWorld later accepts
    // as "no node".
    EXPECT_EQ(f.mesh->GetNodeIndexFromName(""), -1);
    // box 12, cylinder 6 sides x 2 + 2 caps x 6, cone 8 + 8, prism 2 + 2 + 2 + 1 + 1, quad 2
    EXPECT_EQ(f.mesh->GetTriangleCount(), 12 + 24 + 16 + 8 + 2);
    EXPECT_EQ(f.mesh->GetMaterialSlotCount(), 2);
    EXPECT_EQ(f.mesh->GetMaterialSetCount(), 2);
    const Volume::Box& b = f.mesh->GetBounds();
    EXPECT_NEAR(b.min.z, 0.0f, 1e-5f);
    // The figure stands on z = 0, so its height is max.z itself; the scaling test further down
    // doubles this 1.9 to 3.8.
    EXPECT_NEAR(b.max.z, 1.9f, 1e-5f);   // the cone's tip
    // Each (material, node) run is one part; the parts cover every index once.
    int32 indices = 0;
    for (const auto& part : f.mesh->GetParts()) indices += part.indexCount;
    EXPECT_EQ(indices, int32(f.mesh->GetIndices().size()));

    // Compared by address: loading the same name again has to hand back the object the mesh
    // already refers to.
    EXPECT_EQ(f.instance.GetMaterialInstance(0), Load<Graphics::MaterialInstance>("graphics/Materials.rsc:cloth"));
    EXPECT_TRUE(f.instance.SetMaterialSet(1));
    EXPECT_EQ(f.instance.GetMaterialInstance(0), Load<Graphics::MaterialInstance>("graphics/Materials.rsc:burnt"));
    // With two sets the valid indices are 0 and 1, so 2 is the first one refused.
    EXPECT_FALSE(f.instance.SetMaterialSet(2));
}

TEST(Animation, NonLoopingAnimationEndsAtItsDuration) {
    Figure f;
    f.instance.PlayAnimation(f.group, kChop, Time(), Time(), 1.0f);
    const Time step = Time::FromSeconds(0.1);
    // 19 steps of 0.1 s leave the clock at 1.9 s, one step short of the end; the two steps after
    // it would reach 2.1 s.
    f.Run(19, step);
    EXPECT_TRUE(f.instance.IsAnimating()) << "at 1.9 s of a 2 s animation";
    f.Run(2, step);
    EXPECT_FALSE(f.instance.IsAnimating()) << "at 2.1 s";
    // The clock stops at the duration instead of keeping the overshoot, so it reads exactly 2.0 s
    // and not 2.1 s.
    EXPECT_EQ(f.instance.GetAnimationTime(), Time::FromSeconds(2.0));

    // Rate 2 halves the time; a start time counts toward the end.
    f.instance.PlayAnimation(f.group, kChop, Time(), Time(), 2.0f);
    // Nine steps at rate 2 advance the clock 9 x 0.2 = 1.8 s. The tenth lands on 2.0 s exactly,
    // and reaching the duration already counts as the end.
    f.Run(9, step);
    EXPECT_TRUE(f.instance.IsAnimating());
    f.Run(1, step);
    EXPECT_FALSE(f.instance.IsAnimating());
    f.instance.PlayAnimation(f.group, kChop, Time::FromSeconds(1.5), Time(), 1.0f);
    // 1.5 s at the start plus 5 x 0.1 s is again exactly 2.0 s.
    f.Run(5, step);
    EXPECT_FALSE(f.instance.IsAnimating());

    // A looping animation keeps playing; a bad index stops everything.
    f.instance.PlayAnimation(f.group, kWalk, Time(), Time(), 1.0f);
    // 10 s of stepping takes the 1 s walk through ten cycles.
    f.Run(100, step);
    EXPECT_TRUE(f.instance.IsAnimating());
    // Index 99 stops the walk that is still playing, rather than being ignored.
    f.instance.PlayAnimation(f.group, 99, Time(), Time(), 1.0f);
    EXPECT_FALSE(f.instance.IsAnimating());
    f.instance.PlayAnimation(nullptr, 0, Time(), Time(), 1.0f);
    EXPECT_FALSE(f.instance.IsAnimating());
}

TEST(Animation, RootMotionCoversItsDistancePerCycle) {
    struct Case {
        int32 animation;
        float rate;
        double seconds;
        int steps;
        float distance;
        bool rootOnly;
    };
    // The 2.5 s walk takes 150 steps of 1/60 s, averaging 0.02 each, and crosses the cycle's end
    // twice on the way. Movement on both sides of a wrap has to be counted for the sum to reach
    // 3.0.
    const Case cases[] = {
        {kWalk, 1.0f, 1.0, 60, 1.2f, false},   // one cycle
        {kWalk, 1.0f, 2.5, 150, 3.0f, false},  // two and a half cycles
        {kWalk, 1.0f, 1.0, 60, 1.2f, true},    // root-only steps move just as far
        {kWalk, 2.0f, 1.0, 60, 2.4f, false},   // twice as fast: twice as far in the same time
        {kRun, 1.0f, 1.0, 7, 4.0f, false},     // steps that do not divide the cycle
        {kChop, 1.0f, 3.0, 30, 0.0f, false},   // no root motion
    };
    for (const Case& c : cases) {
        Figure f;
        // The switch is static and affects every instance, so it is put back right after the run,
        // before the results are checked.
        Graphics::MeshInstance::_rootOnlyUpdates = c.rootOnly;
        f.instance.PlayAnimation(f.group, c.animation, Time(), Time(), c.rate);
        // Step length is the total time over the step count: the run takes seven steps of 1/7 s.
        // The tolerance below covers rounding in the summed floats.
        float distance = f.Run(c.steps, Time::FromSeconds(c.seconds / c.steps));
        Graphics::MeshInstance::_rootOnlyUpdates = false;
        EXPECT_NEAR(distance, c.distance, 1e-3f) << "animation " << c.animation << " rate " << c.rate;
        // Forward is the instance's +y.
        EXPECT_FLOAT_EQ(f.instance.RootAnimationOffset().x, 0.0f);
    }
}

// A walk reuses the clock ticks and root share of its last step while nothing changes: a new
// rate, a new step length or a step past the cycle's end must each give what a step worked out
// afresh gives, to the bit.
TEST(Animation, EachStepMovesAsAStepWorkedOutAfresh) {
    struct Change {
        double seconds;
        float rate;
    };
    // Repeated entries let a step reuse the previous one's work, and the changed ones must make it
    // start over. In the first round the clock stands at 0.12 s when the 0.7 s step at rate 1.3
    // adds 0.91 s, passing the 1 s cycle end; the 2.5 s step passes more than one. A round adds
    // about 3.56 s in all, so the next one begins at another point of the cycle.
    const Change steps[] = {{1.0 / 60, 1.0f}, {1.0 / 60, 1.0f}, {1.0 / 60, 1.3f}, {1.0 / 60, 1.3f}, {1.0 / 30, 1.3f},
                            {0.7, 1.3f},      {2.5, 1.0f},      {1.0 / 60, 0.0f}, {1.0 / 60, 1.0f}, {1.0 / 60, 1.0f}};
    Figure f;
    f.instance.PlayAnimation(f.group, kWalk, Time(), Time(), 1.0f);
    for (int round = 0; round < 3; ++round) {
        for (const Change& c : steps) {
            const Time dt = Time::FromSeconds(c.seconds);
            // Read before the update, since the fresh instance has to start from the clock this
            // step starts from.
            const Time before = f.instance.GetAnimationTime();
            // Called only on a real change, so that setting the same rate again cannot disturb
            // what the last step left to reuse.
            if (f.instance.GetAnimationRate() != c.rate) f.instance.SetAnimationRate(c.rate);
            f.instance.Update(dt);
            // A new instance for every step has no previous step to draw on, so its result is
            // worked out in full.
            Graphics::MeshInstance fresh;
            fresh.SetMesh(f.mesh);
            fresh.PlayAnimation(f.group, kWalk, before, Time(), c.rate);
            fresh.Update(dt);
            ASSERT_EQ(f.instance.RootAnimationOffset().y, fresh.RootAnimationOffset().y) << round << " " << c.seconds << " " << c.rate;
            ASSERT_EQ(f.instance.GetAnimationTime(), fresh.GetAnimationTime()) << round << " " << c.seconds << " " << c.rate;
        }
    }
}

TEST(Animation, BlendingMixesTheOutgoingAnimation) {
    Figure f;
    const Time step = Time::FromSeconds(0.1);
    f.instance.PlayAnimation(f.group, kWalk, Time(), Time(), 1.0f);
    f.Run(3, step);
    EXPECT_NEAR(f.instance.RootAnimationOffset().y, 0.12f, 1e-4f);
    // The blend weight is that of the step's end: after 0.1 s of 0.2 s it is one half, giving 0.5
    // x 0.12 + 0.5 x 0.4 = 0.26. The second step ends at full weight and already moves as the run
    // alone.
    f.instance.PlayAnimation(f.group, kRun, Time(), Time::FromSeconds(0.2), 1.0f);
    f.Run(1, step);   // halfway through the blend: half walk (0.12), half run (0.4)
    EXPECT_NEAR(f.instance.RootAnimationOffset().y, 0.26f, 1e-4f);
    f.Run(1, step);   // blend done
    EXPECT_NEAR(f.instance.RootAnimationOffset().y, 0.4f, 1e-4f);
    f.Run(1, step);
    EXPECT_NEAR(f.instance.RootAnimationOffset().y, 0.4f, 1e-4f);
}

TEST(Animation, NodeTransformsFollowTheInstanceAndTheSwing) {
    Figure f;
    const int32 tool = f.mesh->GetNodeIndexFromName("tool");
    f.instance.SetTransform(Math::Transform::FromYawPitchOffset(90, 0, Math::Vector3(10, 0, 0)));
    f.instance.Update(Time());
    // Bound pose: the tool hand at (0.3, 0.1, 0.9) in the figure; yaw 90 turns x to y, y to -x.
    ExpectNear(f.instance.GetNodeToModel(tool).GetTranslation(), Math::Vector3(0.3f, 0.1f, 0.9f));
    // The model offset (0.3, 0.1) turns into (-0.1, 0.3), and adding the instance's (10, 0, 0)
    // gives (9.9, 0.3).
    ExpectNear(f.instance.GetNodeToWorld(tool).GetTranslation(), Math::Vector3(9.9f, 0.3f, 0.9f));
    // Scale stretches the offsets from the model's origin.
    f.instance.SetScale(Math::Vector4(2, 2, 2, 1));
    // Scale comes first, then rotation, then the offset: (0.6, 0.2, 1.8) turns into (-0.2, 0.6,
    // 1.8) and moves to (9.8, 0.6, 1.8). The instance's own position of 10 is not scaled.
    ExpectNear(f.instance.GetNodeToWorld(tool).GetTranslation(), Math::Vector3(9.8f, 0.6f, 1.8f));
    EXPECT_NEAR(f.instance.GetBoundingBox().max.z, 3.8f, 1e-4f);
    f.instance.SetScale(Math::Vector4(1, 1, 1, 1));
    // The chop swings the arm 90 degrees about x at its start, carrying the hand forward.
    f.instance.PlayAnimation(f.group, kChop, Time(), Time(), 1.0f);
    // A step of zero length leaves the clock at the start and still poses the nodes there.
    f.instance.Update(Time());
    // The numbers fit a pivot at y 0, z 1.4: the hand's offset from it, (0.1, -0.5) in y and z,
    // turns into (0.5, 0.1). Node-to-model ignores the instance's yaw, which is still 90 here.
    ExpectNear(f.instance.GetNodeToModel(tool).GetTranslation(), Math::Vector3(0.3f, 0.5f, 1.5f));
    // Unknown nodes give the instance's own placement.
    ExpectNear(f.instance.GetNodeToWorld(-1).GetTranslation(), Math::Vector3(10, 0, 0));
    ExpectNear(f.instance.GetNodeToWorld(42).GetTranslation(), Math::Vector3(10, 0, 0));
}

TEST(Animation, RootOnlyStepsLeaveAttachedMeshesAlone) {
    Figure f;
    const int32 tool = f.mesh->GetNodeIndexFromName("tool");
    Graphics::MeshInstance carried;
    // The carried instance has no mesh; following a node needs only its transform.
    carried.AttachTo(&f.instance, tool);
    f.instance.PlayAnimation(f.group, kChop, Time(), Time(), 1.0f);
    // This full step of zero length puts the carried mesh at the hand's starting place, which the
    // root-only steps below must leave as it is.
    f.instance.Update(Time());
    Math::Vector3 before = carried.GetTransform().GetTranslation();
    Graphics::MeshInstance::_rootOnlyUpdates = true;
    float distance = f.Run(5, Time::FromSeconds(0.1));
    Graphics::MeshInstance::_rootOnlyUpdates = false;
    EXPECT_EQ(distance, 0.0f);
    ExpectNear(carried.GetTransform().GetTranslation(), before);
    EXPECT_EQ(f.instance.GetAnimationTime(), Time::FromSeconds(0.5));
    // Node placements read in between are those of the current time all the same.
    Math::Vector3 hand = f.instance.GetNodeToWorld(tool).GetTranslation();
    EXPECT_GT((hand - before).Length(), 0.05f);
    // With the switch off again, a zero-length step is enough to bring the attached mesh up to the
    // hand without moving the clock.
    f.Run(1, Time::FromSeconds(0.0));
    ExpectNear(carried.GetTransform().GetTranslation(), hand);
}

TEST(Animation, AttachedMeshFollowsTheToolNode) {
    Figure f;
    Graphics::MeshInstance carried;
    carried.SetMesh(f.mesh);
    const int32 tool = f.mesh->GetNodeIndexFromName("tool");
    carried.AttachTo(&f.instance, tool);
    f.instance.SetTransform(Math::Transform::FromYawPitchOffset(30, 0, Math::Vector3(1, 2, 3)));
    f.instance.PlayAnimation(f.group, kChop, Time(), Time(), 1.0f);
    f.Run(4, Time::FromSeconds(0.1));
    ExpectNear(carried.GetTransform().GetTranslation(), f.instance.GetNodeToWorld(tool).GetTranslation());
    // The position alone would not show a lost rotation, so one axis is compared too.
    ExpectNear(carried.GetTransform().GetAxis(1), f.instance.GetNodeToWorld(tool).GetAxis(1));
    carried.Detach();
    // Read after Detach, so the check below says that the figure's later steps no longer move the
    // mesh.
    Math::Vector3 where = carried.GetTransform().GetTranslation();
    f.Run(4, Time::FromSeconds(0.1));
    ExpectNear(carried.GetTransform().GetTranslation(), where);
}

TEST(Animation, EventsFireWhenTheClockPassesTheirMarks) {
    struct Case {
        double seconds;
        int steps;
        int triggers;
    };
    // The walk has two marks per cycle. The single 3 s step must fire all six it passes, not just
    // those of its last cycle. No mark has fired by 0.2 s and one has by 0.25 s.
    const Case cases[] = {{1.0, 10, 2}, {2.0, 20, 4}, {3.0, 1, 6}, {0.2, 2, 0}, {0.25, 1, 1}};
    for (const Case& c : cases) {
        Figure f;
        f.instance.SetTransform(Math::Transform::FromTranslation(Math::Vector3(4, 5, 6)));
        f.instance.PlayAnimation(f.group, kWalk, Time(), Time(), 1.0f);
        CountingEvent::triggers = 0;
        f.Run(c.steps, Time::FromSeconds(c.seconds / c.steps));
        EXPECT_EQ(CountingEvent::triggers, c.triggers) << c.seconds << " s in " << c.steps << " steps";
        // The walk's root motion is reported but not applied to the instance, so even after 3 s
        // the events arrive with the placement set above.
        if (c.triggers) ExpectNear(CountingEvent::last, Math::Vector3(4, 5, 6));
    }
}

TEST(Animation, InstanceStateSurvivesSerialize) {
    Figure f;
    f.instance.SetTint(Math::Vector4(0.5f, 0.25f, 1, 1));
    f.instance.SetMaterialSet(1);
    f.instance.PlayAnimation(f.group, kWalk, Time(), Time(), 1.5f);
    f.Run(2, Time::FromSeconds(0.1));
    IO::MemoryStream out;
    ASSERT_TRUE(f.instance.Serialize(out));

    // A stream built over existing bytes is for reading, a default one for writing; Serialize
    // takes its direction from the stream.
    IO::MemoryStream in(out.GetData(), size_t(out.GetSize()));
    Graphics::MeshInstance restored;
    restored.SetMesh(f.mesh);
    ASSERT_TRUE(restored.Serialize(in)) << in.GetError().c_str();
    EXPECT_TRUE(restored.IsAnimating());
    // The group comes back as the same loaded resource, compared by address, and not as a copy.
    EXPECT_EQ(restored.GetAnimationGroup(), f.group);
    EXPECT_EQ(restored.GetAnimationIndex(), kWalk);
    EXPECT_EQ(restored.GetAnimationTime(), f.instance.GetAnimationTime());
    EXPECT_FLOAT_EQ(restored.GetAnimationRate(), 1.5f);
    EXPECT_EQ(restored.GetTint(), f.instance.GetTint());
    EXPECT_EQ(restored.GetMaterialInstance(0), f.instance.GetMaterialInstance(0));
    // Both go on in step.
    f.Run(3, Time::FromSeconds(0.1));
    restored.Update(Time::FromSeconds(0.3));
    EXPECT_EQ(restored.GetAnimationTime(), f.instance.GetAnimationTime());

    // A cut-short save fails cleanly.
    IO::MemoryStream cut(out.GetData(), size_t(out.GetSize() / 2));
    Graphics::MeshInstance broken;
    EXPECT_FALSE(broken.Serialize(cut));
}

// Saved halfway through a blend from walking to running, a restored figure covers the ground the
// saved one does, step for step, until the blend ends.
TEST(Animation, ABlendGoesOnThroughSerialize) {
    Figure f;
    f.instance.PlayAnimation(f.group, kWalk, Time(), Time(), 1.0f);
    f.Run(3, Time::FromSeconds(0.1));
    f.instance.PlayAnimation(f.group, kRun, Time(), Time::FromSeconds(0.5), 1.0f);
    // The save is taken 0.2 s into a 0.5 s blend. Of the five steps that follow, three finish the
    // blend and two run past its end, so both the outgoing clock and the blend's progress must
    // survive the save.
    f.Run(2, Time::FromSeconds(0.1));
    IO::MemoryStream out;
    ASSERT_TRUE(f.instance.Serialize(out));
    IO::MemoryStream in(out.GetData(), size_t(out.GetSize()));
    Graphics::MeshInstance restored;
    restored.SetMesh(f.mesh);
    ASSERT_TRUE(restored.Serialize(in)) << in.GetError().c_str();
    for (int i = 0; i < 5; ++i) {
        f.instance.Update(Time::FromSeconds(0.1));
        restored.Update(Time::FromSeconds(0.1));
        ExpectNear(restored.RootAnimationOffset(), f.instance.RootAnimationOffset());
    }
}

// An idle loop left to the game clock reads, poses and saves as one stepped every step, over
// steps of uneven length; a change to it takes the clock up where the steps would have left it.
TEST(Animation, ADeferredIdleLoopFollowsTheGameClock) {
    Figure stepped, deferred;
    for (Figure* f : {&stepped, &deferred}) {
        f->instance.PlayAnimation(f->group, kIdle, Time::FromSeconds(0.2), Time(), 1.0f);
        f->instance.Update(Time::FromSeconds(0.05));
    }
    // The game clock starts at 10 s while the animation stands at 0.25 s: only the time that
    // passes on the clock after Defer counts, not its value.
    Time clock = Time::FromSeconds(10);
    // The instance keeps reading the clock through this pointer, so the clock must outlive the
    // deferral.
    ASSERT_TRUE(deferred.instance.Defer(&clock));
    EXPECT_TRUE(deferred.instance.IsDeferred());
    const Time steps[] = {Time::FromSeconds(1.0 / 60), Time::FromSeconds(0.1), Time::FromTicks(7), Time::FromSeconds(1.3)};
    // Forty rounds use each of the four lengths ten times, over 14 s in all. A difference in
    // rounding between adding steps and reading the clock would show in the exact comparison
    // below.
    for (int round = 0; round < 40; ++round) {
        const Time dt = steps[round % 4];
        clock += dt;
        stepped.instance.Update(dt);
        deferred.instance.Update(dt);   // owes nothing: the clock counts the step
    }
    EXPECT_EQ(deferred.instance.GetAnimationTime(), stepped.instance.GetAnimationTime());
    EXPECT_EQ(deferred.instance.RootAnimationOffset(), Math::Vector3());
    EXPECT_TRUE(deferred.instance.IsAnimating());
    ExpectNear(deferred.instance.GetNodeToModel(1).GetTranslation(), stepped.instance.GetNodeToModel(1).GetTranslation());
    const int32 arm = stepped.mesh->GetNodeIndexFromName("armR");
    const Math::Quaternion a = deferred.instance.GetNodeToModel(arm).GetRotation();
    const Math::Quaternion b = stepped.instance.GetNodeToModel(arm).GetRotation();
    EXPECT_NEAR(a.x, b.x, 1e-6f);
    EXPECT_NEAR(a.w, b.w, 1e-6f);

    // The saved bytes are the stepped instance's.
    IO::MemoryStream one, two;
    ASSERT_TRUE(stepped.instance.Serialize(one));
    // A deferred instance saves the time it would have reached, so a save does not show whether it
    // was deferred.
    ASSERT_TRUE(deferred.instance.Serialize(two));
    ASSERT_EQ(one.GetSize(), two.GetSize());
    EXPECT_EQ(0, std::memcmp(one.GetData(), two.GetData(), size_t(one.GetSize())));

    // Woken a step before the clock (its step not yet run), it goes on from there in step.
    clock += Time::FromSeconds(0.25);
    // Resume takes the clock up to which steps count as done. The 0.25 s just added is still owed
    // and is paid by the Update below; resuming at the full clock would count it twice.
    deferred.instance.Resume(clock - Time::FromSeconds(0.25));
    EXPECT_FALSE(deferred.instance.IsDeferred());
    stepped.instance.Update(Time::FromSeconds(0.25));
    deferred.instance.Update(Time::FromSeconds(0.25));
    EXPECT_EQ(deferred.instance.GetAnimationTime(), stepped.instance.GetAnimationTime());
    // A new animation blends out of the clock the steps would have reached.
    ASSERT_TRUE(deferred.instance.Defer(&clock));
    // The deferred figure gets no Update for these two steps. PlayAnimation has to settle the 0.5
    // s from the clock by itself and end the deferral before it starts the blend.
    clock += Time::FromSeconds(0.1);
    clock += Time::FromSeconds(0.4);
    stepped.instance.Update(Time::FromSeconds(0.1));
    stepped.instance.Update(Time::FromSeconds(0.4));
    for (Figure* f : {&stepped, &deferred}) f->instance.PlayAnimation(f->group, kWalk, Time(), Time::FromSeconds(0.3), 1.0f);
    EXPECT_FALSE(deferred.instance.IsDeferred());
    IO::MemoryStream three, four;
    ASSERT_TRUE(stepped.instance.Serialize(three));
    ASSERT_TRUE(deferred.instance.Serialize(four));
    ASSERT_EQ(three.GetSize(), four.GetSize());
    EXPECT_EQ(0, std::memcmp(three.GetData(), four.GetData(), size_t(three.GetSize())));
}

// A lone loop under way steps only its clock (StepSteady, as a carried walk is stepped); every
// change of animation, rate, step length or blend, a save, and attached meshes at a full step
// send it back through the whole step. Both ways land on the same clocks, root motion, marks
// fired and saved bytes.
TEST(Animation, SteadyStepsComeOutAsFullSteps) {
    enum Op { Step, Play, Rate, Stop, Attach, Detach, Reload, RootOnly, FullStep };
    struct Action {
        Op op;
        int32 count = 1;       // steps
        double seconds = 0.0;  // step length, or the blend of a Play
        int32 index = 0;
        float rate = 1.0f;
    };
    const double frame = 1.0 / 60;
    // Each kind of interruption is followed by ordinary frames, so the quick way must be left and
    // taken up again. The 0.2 s blend into the walk lasts 12 frames, leaving 33 of its 45 as a
    // lone loop. The 7e-7 s steps barely move the clock, the 2.5 s ones skip whole cycles, and 150
    // frames carry the chop past its 2 s end.
    const Action script[] = {
        {Play, 1, 0.0, kRun, 1.0f}, {Step, 30, frame},  {Step, 5, 1.0 / 30}, {Step, 3, frame},
        {Rate, 1, 0.0, 0, 1.3f},    {Step, 20, frame},  {Step, 1, 0.0},      {Step, 4, frame},
        {Play, 1, 0.2, kWalk},      {Step, 45, frame},  {Play, 1, 0.1, kRun, 0.7f}, {Step, 50, frame},
        {Step, 9, 7e-7},            {Step, 2, 2.5},     {RootOnly},          {Step, 9, frame},
        {Attach},                   {Step, 3, frame},   {FullStep},          {Step, 2, frame},
        {RootOnly},                 {Step, 5, frame},   {Detach},            {FullStep},
        {Step, 5, frame},           {Reload},           {Step, 12, frame},   {Stop},
        {Step, 3, frame},           {Play, 1, 0.0, kIdle, 1.5f},             {Step, 40, frame},
        {Play, 1, 0.0, kChop},      {Step, 150, frame}, {Play, 1, 0.0, kRun}, {Step, 20, frame},
    };
    Figure full, steady;
    Graphics::MeshInstance fullTool, steadyTool;
    const int32 tool = full.mesh->GetNodeIndexFromName("tool");
    int32 fast = 0, fullMarks = 0, steadyMarks = 0;
    for (const Action& a : script) {
        // An action reaches both figures before either is stepped, so they always start a step
        // from matching state.
        for (Figure* f : {&full, &steady}) {
            Graphics::MeshInstance& carried = f == &full ? fullTool : steadyTool;
            switch (a.op) {
                case Play: f->instance.PlayAnimation(f->group, a.index, Time(), Time::FromSeconds(a.seconds), a.rate); break;
                case Rate: f->instance.SetAnimationRate(a.rate); break;
                case Stop: f->instance.StopAnimation(); break;
                case Attach: carried.AttachTo(&f->instance, tool); break;
                case Detach: carried.Detach(); break;
                case Reload: {
                    IO::MemoryStream out;
                    ASSERT_TRUE(f->instance.Serialize(out));
                    IO::MemoryStream in(out.GetData(), size_t(out.GetSize()));
                    // Read back into the instance that wrote it, so what the earlier steps left
                    // behind must not alter the steps after it.
                    ASSERT_TRUE(f->instance.Serialize(in)) << in.GetError().c_str();
                    break;
                }
                case RootOnly: Graphics::MeshInstance::_rootOnlyUpdates = true; break;
                case FullStep: Graphics::MeshInstance::_rootOnlyUpdates = false; break;
                case Step: break;
            }
        }
        for (int32 n = 0; a.op == Step && n < a.count; ++n) {
            const Time dt = Time::FromSeconds(a.seconds);
            CountingEvent::triggers = 0;
            // Static, so it is raised only around the full figure's update; left on, it would
            // reach the steady one as well.
            Graphics::MeshInstance::_fullSteps = true;
            full.instance.Update(dt);
            Graphics::MeshInstance::_fullSteps = false;
            fullMarks += CountingEvent::triggers;
            CountingEvent::triggers = 0;
            // False means the step was not taken and Update has to take it. Exactly one of the two
            // moves the clock in each step.
            if (steady.instance.StepSteady(dt)) ++fast;
            else steady.instance.Update(dt);
            steadyMarks += CountingEvent::triggers;
            ASSERT_EQ(full.instance.GetAnimationTime(), steady.instance.GetAnimationTime()) << &a - script << " " << n;
            // Comparing bit patterns is stricter than comparing floats: 0.0 and -0.0 would count
            // as different. The message names the action's position in the script and the step
            // within it.
            ASSERT_EQ(std::bit_cast<uint32>(full.instance.RootAnimationOffset().y), std::bit_cast<uint32>(steady.instance.RootAnimationOffset().y))
                << &a - script << " " << n;
            ASSERT_EQ(full.instance.IsAnimating(), steady.instance.IsAnimating()) << &a - script << " " << n;
        }
    }
    Graphics::MeshInstance::_rootOnlyUpdates = false;
    // Without this the test would also pass if StepSteady refused every step and Update did all
    // the work. The script holds 418 steps, and more than 150 must go the quick way.
    EXPECT_GT(fast, 150);
    // Two counts of zero would agree without proving anything, so some marks must have fired.
    EXPECT_GT(fullMarks, 0);
    EXPECT_EQ(fullMarks, steadyMarks);
    ExpectNear(steadyTool.GetTransform().GetTranslation(), fullTool.GetTransform().GetTranslation(), 0.0f);
    IO::MemoryStream one, two;
    ASSERT_TRUE(full.instance.Serialize(one));
    ASSERT_TRUE(steady.instance.Serialize(two));
    ASSERT_EQ(one.GetSize(), two.GetSize());
    EXPECT_EQ(0, std::memcmp(one.GetData(), two.GetData(), size_t(one.GetSize())));
}

// Only a loop whose steps do nothing but move its clock is left to the game clock.
TEST(Animation, OnlyAQuietLoopIsDeferred) {
    // Declared outside the loop, so it outlives the figure that is deferred to it.
    Time clock;
    struct Case {
        const char* what;
        int32 index;
        float rate;
        Time blend;
        bool deferred;
    } cases[] = {
        {"idle loop", kIdle, 1.0f, Time(), true},
        {"walk: root motion and events", kWalk, 1.0f, Time(), false},
        {"run: root motion", kRun, 1.0f, Time(), false},
        {"chop: ends", kChop, 1.0f, Time(), false},
        {"idle at another rate", kIdle, 1.5f, Time(), false},
        {"idle blending in", kIdle, 1.0f, Time::FromSeconds(0.5), false},
    };
    for (const Case& c : cases) {
        Figure f;
        // The run gives the blending case something to blend out of. In the cases with no blend
        // time the second call replaces it at once.
        f.instance.PlayAnimation(f.group, kRun, Time(), Time(), 1.0f);
        f.instance.PlayAnimation(f.group, c.index, Time(), c.blend, c.rate);
        // 0.1 s into a 0.5 s blend the idle is still mixing with the run, which is why that case
        // refuses deferral and still reports root motion.
        f.instance.Update(Time::FromSeconds(0.1));
        EXPECT_EQ(f.instance.Defer(&clock), c.deferred) << c.what;
        EXPECT_EQ(f.instance.HasRootMotion(), c.index == kWalk || c.index == kRun || c.blend > Time()) << c.what;
    }
    Figure still;
    // An instance that was never given an animation has no loop to leave to the clock.
    EXPECT_FALSE(still.instance.Defer(&clock));
    EXPECT_FALSE(still.instance.HasRootMotion());
}

TEST(Animation, ManagerAdvancesItsInstancesAndForgetsDestroyedOnes) {
    Figure f;
    // Declared after the figure, so it is destroyed first, while the figure's instance is still
    // registered.
    Graphics::AnimationManager manager;
    manager.Add(&f.instance);
    {
        Graphics::MeshInstance temporary;
        manager.Add(&temporary);
        EXPECT_EQ(manager.GetCount(), 2);
    }
    // Destroying an instance takes it off the manager's list, which would otherwise keep a
    // dangling pointer for the next Update.
    EXPECT_EQ(manager.GetCount(), 1);
    f.instance.PlayAnimation(f.group, kChop, Time(), Time(), 1.0f);
    for (int i = 0; i < 21; ++i) manager.Update(Time::FromSeconds(0.1), false);
    EXPECT_FALSE(f.instance.IsAnimating());
    // The manager's clock adds up every step, 21 x 0.1 s, while the chop it drives ended at 2.0 s.
    EXPECT_EQ(manager.GetTime(), Time::FromSeconds(2.1));

    // The clock travels with a saved game; a cut-short block is refused.
    IO::MemoryStream out;
    ASSERT_TRUE(manager.Serialize(out));
    IO::MemoryStream in(out.GetData(), size_t(out.GetSize()));
    Graphics::AnimationManager restored;
    ASSERT_TRUE(restored.Serialize(in));
    EXPECT_EQ(restored.GetTime(), manager.GetTime());
    // A block just one byte short has to be refused too.
    IO::MemoryStream cut(out.GetData(), size_t(out.GetSize() - 1));
    Graphics::AnimationManager broken;
    EXPECT_FALSE(broken.Serialize(cut));
}

TEST(Renderer, DrawsMeshPartsAndCountsTheFrame) {
    Figure f;
    Graphics::Scene scene;
    Graphics::Renderer renderer;
    renderer.SetQuality(0);
    // Ten units along +y is in front of a camera with the default placement; the same distance
    // along -y, further down, is behind it.
    f.instance.SetTransform(Math::Transform::FromTranslation(Math::Vector3(0, 10, 0)));
    scene.AddObject(&f.instance);
    Graphics::Camera camera(Volume::Frustum(0.5f, 100, 90, 60), Math::Transform3(), true);
    renderer.Draw(Video::Device::Get().GetContext(), 1.0f, scene, camera);
    EXPECT_EQ(renderer.GetCounters().items, 2);   // two material slots
    EXPECT_EQ(renderer.GetCounters().drawCalls, int32(f.mesh->GetParts().size()));
    EXPECT_EQ(renderer.GetCounters().triangles, f.mesh->GetTriangleCount());
    EXPECT_EQ(renderer.GetCounters().culled, 0);
    // Behind the camera: nothing drawn.
    f.instance.SetTransform(Math::Transform::FromTranslation(Math::Vector3(0, -10, 0)));
    renderer.Draw(Video::Device::Get().GetContext(), 1.0f, scene, camera);
    // Culling counts the whole object once, not its two items. The counters describe the latest
    // Draw alone, so the triangles fall back to 0 instead of keeping the first frame's 62.
    EXPECT_EQ(renderer.GetCounters().culled, 1);
    EXPECT_EQ(renderer.GetCounters().triangles, 0);
}

TEST(EdgeMesh, OutlinesFollowTheirModel) {
    Figure f;
    const auto* outline = Load<Graphics::EdgeMesh>("graphics/Outline.rsc");
    ASSERT_NE(outline, nullptr) << TestResources::LoadError("graphics/Outline.rsc");
    // The fill repeats the whole model, so its index count has to match the figure's.
    EXPECT_EQ(outline->GetFillList().indexCount, int32(f.mesh->GetIndices().size()));
    // Every band edge is a quad: four vertices, six indices.
    EXPECT_GT(outline->GetBandList().vertexCount, 0);
    EXPECT_EQ(outline->GetBandList().vertexCount % 4, 0);
    // Two quads, for example, make 8 vertices and 8 / 4 x 6 = 12 indices.
    EXPECT_EQ(outline->GetBandList().indexCount, outline->GetBandList().vertexCount / 4 * 6);
    Graphics::EdgeMeshInstance instance;
    instance.SetMesh(outline, &f.instance);
    f.instance.SetTransform(Math::Transform::FromTranslation(Math::Vector3(3, 4, 0)));
    // The model was moved after SetMesh, so the outline must have picked up the new placement by
    // the end of this update.
    instance.Update(Time());
    EXPECT_EQ(instance.GetTransform().GetTranslation(), Math::Vector3(3, 4, 0));
    EXPECT_EQ(instance.GetMeshInstance(), &f.instance);
    // An outline over a model that goes away lets go of it.
    {
        Graphics::MeshInstance shortLived;
        instance.SetMesh(outline, &shortLived);
        EXPECT_EQ(instance.GetMeshInstance(), &shortLived);
    }
    // The model's destruction clears the outline's pointer to it; no call on the outline is
    // needed.
    EXPECT_EQ(instance.GetMeshInstance(), nullptr);
    // With no model left the update has nothing to follow, and the check is simply that it
    // returns.
    instance.Update(Time());
}

TEST(EdgeMesh, SetKeepsOnlyTrianglesInsideTheirVertices) {
    Graphics::EdgeMesh mesh;
    Collection::Array<uint16> fill, none;
    Collection::Array<Graphics::EdgeMesh::TriangleVertex> vertices, noVertices;
    Collection::Array<Graphics::EdgeMesh::EdgeVertex> band;
    for (int i = 0; i < 3; ++i) vertices.Append(Graphics::EdgeMesh::TriangleVertex(Math::Vector3(float(i), 0.5f, -1.25f)));
    // Two triangles, the second of which names vertex 5 while only 0 to 2 exist. Set drops that
    // triangle whole, so six indices become three.
    for (uint16 i : {0, 1, 2, 0, 2, 5}) fill.Append(i);
    Graphics::EdgeMesh::TriangleList list{0, 6, 0, 3}, empty;
    mesh.Set(list, empty, fill, vertices, none, noVertices, none, band, none, band, Volume::Box());
    EXPECT_EQ(mesh.GetFillIndices().GetCount(), 3);
    // The list's count has to shrink along with the index array, or a draw using it would run past
    // the indices kept.
    EXPECT_EQ(mesh.GetFillList().indexCount, 3);
    // Positions keep 1/256 precision; sides travel in the edge vertex.
    EXPECT_EQ(mesh.GetFillVertices()[2].ToVector(), Math::Vector3(2, 0.5f, -1.25f));
    Graphics::EdgeMesh::EdgeVertex edge(vertices[0], vertices[1], -512);
    EXPECT_EQ(edge.GetSide(), -512);
}

}  // namespace
