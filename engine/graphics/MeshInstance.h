#pragma once
// One placed, possibly animated, copy of a GraphicsMesh: its materials, tint and scale, the
// animation it plays (with the previous one blending out), the node placements that result,
// and the root motion of the current step. Everything the simulation reads back (timing,
// root motion, node transforms, bounds) is computed here, with no GPU involved.
#include <vector>

#include "graphics/AnimationGroup.h"
#include "graphics/Geometry.h"
#include "math/Quaternion.h"
#include "math/Transform.h"
#include "math/Vector3.h"
#include "math/Vector4.h"
#include "system/Time.h"
#include "system/Types.h"

namespace IO { class Serializer; class Stream; }

namespace Graphics {

class GraphicsMesh;
class AnimationGroup;
class MaterialInstance;
class AnimationManager;
struct Animation;

class MeshInstance : public Geometry {
public:
    MeshInstance();
    ~MeshInstance() override;

    // Set by the game loop for every step of a frame but the last: those steps advance the
    // clocks and root motion only, and leave attached geometries where they are.
    static bool _rootOnlyUpdates;
    // Tests take every step through the whole of Update, to compare.
    static bool _fullSteps;

    // The mesh shown (null: nothing). Materials go back to the mesh's first set; the
    // animation stops.
    void SetMesh(const GraphicsMesh* mesh);
    const GraphicsMesh* GetMesh() const { return m_mesh; }

    // Material slots (up to the mesh's slot count; later slots are ignored).
    void SetMaterialInstance(int32 index, const MaterialInstance* material);
    const MaterialInstance* GetMaterialInstance(int32 index) const;
    int32 GetMaterialInstanceCount() const { return static_cast<int32>(m_materials.size()); }
    // Every slot from material set n of the mesh; false when the mesh has no such set.
    bool SetMaterialSet(int32 set);

    // A per-instance colour and parameter vector handed to the shaders.
    void SetTint(const Math::Vector4& tint) { m_tint = tint; }
    const Math::Vector4& GetTint() const { return m_tint; }
    // x, y, z scale the model; w is passed to the shaders untouched.
    void SetScale(const Math::Vector4& scale);
    const Math::Vector4& GetScale() const { return m_scale; }

    // Plays animation index of group from start, blending from the current pose over blend,
    // at rate (1 normal, 2 twice as fast; negative rates count as 0, the rate is capped at
    // Limits::MaxAnimationRate). An index outside the
    // group, or no group, stops the animation.
    void PlayAnimation(const AnimationGroup* group, int32 index, System::Time start, System::Time blend, float rate);
    void StopAnimation();
    // True while an animation plays: a looping one until it is replaced or stopped, a
    // non-looping one until its end is reached.
    bool IsAnimating() const { return !m_current.finished && m_current.Get(); }
    const AnimationGroup* GetAnimationGroup() const { return m_current.group; }
    int32 GetAnimationIndex() const { return m_current.index; }
    System::Time GetAnimationTime() const { return CurrentTime(); }
    float GetAnimationRate() const { return m_current.rate; }
    void SetAnimationRate(float rate);

    // The root motion of the last Update, in the instance's space (forward is +y): the
    // distance the animation carries the model over that step.
    const Math::Vector3& RootAnimationOffset() const { return m_rootOffset; }

    // Advances the animation by dt and, unless root-only updates are on, moves the geometries
    // attached to this one. Node placements are worked out when first asked for after a
    // change, so a step of many characters costs only their clocks.
    void Update(System::Time dt) override;
    // The step of a lone looping track (a walk under way) whose last step had the same length
    // and rate: only its clock moves, its root motion stays. False, and nothing done, for any
    // other; Update then takes the step.
    bool StepSteady(System::Time dt) {
        if (!m_steady || dt.Ticks() != m_current.stepDt || (!_rootOnlyUpdates && HasChildren())) return false;
        StepSteadyClock();
        return true;
    }
    void AddDrawItems(Scene& scene, Renderer& renderer) override;
    void Draw(Video::Context& context, const Camera& camera, const MaterialInstance* material,
              float interpolation, int32 itemId, int32 value, int32 extra) override;
    Math::Transform GetSubTransform(int32 node) const override;
    // Instances of one mesh draw each part once for the whole batch.
    uint64 GetBatchKey(int32 itemId) const override;
    void DrawInstances(Video::Context& context, const Camera& camera, const MaterialInstance* material,
                       float interpolation, int32 itemId, const std::vector<Geometry*>& batch) override;

    // Node placements: in the mesh's space, and in the world (through the instance's
    // transform and scale). An unknown node gives the instance's own placement.
    const Math::Transform& GetNodeToModel(int32 node) const;
    Math::Transform GetNodeToWorld(int32 node) const;
    int32 GetNodeIndex(const char* name) const;

    // The mesh's bounds, scaled: the local bounding box callers measure models by.
    const Volume::Box& GetBoundingBox() const { return GetBounds(); }

    // Saves the look and the animation state (the mesh itself is set by the owner).
    bool Serialize(IO::Stream& stream);

    // Recomputes the node placements now, whatever the root-only flag says.
    void UpdateHierarchy();

    // A looping animation at rate 1 with no root motion, no events, no blend and nothing
    // attached leaves nothing for the steps to do but move its clock, which is then worked out
    // from clock (a game clock that the steps advance by their dt) whenever it is read, drawn or
    // saved. True when the instance took it up; Update is then not needed until Resume.
    bool Defer(const System::Time* clock) {
        // A walk carries its model: most refusals are this one, answered without a call.
        if (!m_deferClock && m_current.rate == 1.0f && !m_current.finished)
            if (const Animation* a = m_current.Get(); a && a->rootMotion != 0) return false;
        return DeferClock(clock);
    }
    // Brings the deferred clock to now and takes per-step updates again (no-op when not deferred).
    void Resume(System::Time now);
    bool IsDeferred() const { return m_deferClock != nullptr; }
    // True when a playing track carries the model (its root motion moves it when its clock runs).
    bool HasRootMotion() const;
    // A looping animation with root motion plays at a positive rate: its steps neither end it nor
    // let it defer, so they only move its clock and root motion (until it is replaced or stopped).
    bool WalksOn() const {
        const Animation* a = m_current.finished ? nullptr : m_current.Get();
        return a && a->looping && a->rootMotion != 0 && m_current.rate > 0;
    }

private:
    friend class AnimationManager;
    struct Track {
        const AnimationGroup* group = nullptr;
        int32 index = -1;
        System::Time time;
        float rate = 1.0f;
        bool finished = false;
        // The clock ticks and root share of the last step, reused while the step, the rate and
        // the animation's cycle stay the same (every step of a walk).
        int64 stepDt = -1;
        float stepRate = 0.0f;
        int64 stepSpan = 0;
        int64 shareSpan = -1;
        int64 shareDuration = 0;
        float shareMotion = 0.0f;
        float share = 0.0f;
        // Last: only posing reads it, and the step's fields share their cache lines.
        std::vector<int16> nodes;   // mesh node of each swing, -1 when the mesh lacks it
        const Animation* Get() const { return group ? group->GetAnimation(index) : nullptr; }
    };
    bool DeferClock(const System::Time* clock);
    // What Advance does to a lone looping track whose step, rate and cycle stay the same.
    void StepSteadyClock() {
        const int64 duration = m_current.shareDuration;
        int64 to = m_current.time.Ticks() + m_current.stepSpan;
        if (to >= duration) to = to - duration < duration ? to - duration : to % duration;
        m_current.time = System::Time::FromTicks(to);
        m_poseDirty = true;
    }
    void MapNodes(Track& track) const;
    void SerializeBlend(IO::Serializer& s);
    void Advance(Track& track, System::Time dt, Math::Vector3& rootMotion, bool fireEvents);
    // The current track's clock; a deferred one worked out for the game clock's time, exact as
    // every step adds its own dt at rate 1.
    System::Time CurrentTime() const;
    System::Time DeferredTime(System::Time now) const;
    bool PoseStale() const { return m_poseDirty || (m_deferClock && *m_deferClock != m_posedAt); }
    void PoseNodes() const;
    void UpdateBounds();
    Math::Matrix GetDrawMatrix(float interpolation) const;
    bool IsSky() const;

    const GraphicsMesh* m_mesh = nullptr;
    std::vector<const MaterialInstance*> m_materials;
    Math::Vector4 m_tint{1, 1, 1, 1};
    Math::Vector4 m_scale{1, 1, 1, 1};
    // What every step of a walking model reads and writes, side by side.
    const System::Time* m_deferClock = nullptr;
    System::Time m_blendLeft;   // still to go
    Math::Vector3 m_rootOffset;
    mutable bool m_poseDirty = false;
    // The last step left a track that StepSteady can step (cleared by whatever changes a track).
    bool m_steady = false;
    Track m_current;
    Track m_previous;           // blending out
    System::Time m_blendTime;   // total blend
    mutable std::vector<Math::Transform> m_nodeToModel;
    mutable std::vector<Math::Quaternion> m_scratchTurn;
    mutable std::vector<uint8> m_scratchTurned;   // 1 where m_scratchTurn holds a turn
    System::Time m_deferredAt;           // the game time m_current.time belongs to
    mutable System::Time m_posedAt;      // the game time of a deferred instance's last pose
    AnimationManager* m_manager = nullptr;
};

}  // namespace Graphics
