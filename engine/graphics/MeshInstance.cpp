/*
 * Plays swing animations on a shared mesh and draws the result with the instance's own materials,
 * tint and scale. Update moves the clocks, root motion and blend, and only marks the pose as out
 * of date; the node transforms are worked out when something asks for them. At most two tracks run
 * at once, the current one and the one blending out. A simple looping animation can instead hand
 * its time to an outside clock, and whatever changes the track must first fold that time back in.
 */
#include "graphics/MeshInstance.h"

#include <bit>
#include <cmath>

#include "graphics/AnimationEvent.h"
#include "graphics/AnimationGroup.h"
#include "graphics/AnimationManager.h"
#include "graphics/GraphicsLimits.h"
#include "graphics/GraphicsMesh.h"
#include "graphics/Material.h"
#include "graphics/Renderer.h"
#include "io/Serializer.h"
#include "video/DrawState.h"
#include "math/Scalar.h"
#include "object/ExternalPtr.h"
#include "video/Buffers.h"
#include "video/Context.h"

namespace Graphics {

// When set, Update leaves the children alone. The flag below keeps Update from marking a track as
// steady, so later steps are worked out in full.
bool MeshInstance::_rootOnlyUpdates = false;
bool MeshInstance::_fullSteps = false;

namespace {
// Returned by reference for a node index out of range, so it has to outlive the call.
const Math::Transform kIdentity;

// Sine and cosine of an angle in radians, to float precision, without the library's slow
// paths: posing runs for every swing of every animated model that is looked at.
void SinCosRadians(float x, float& sine, float& cosine) {
    constexpr float kHalfPi = 1.57079632679f;
    float scaled = x * (1.0f / kHalfPi);
    // Rounds to the nearest quarter turn, halves going away from zero. For x = 2, scaled is 1.273,
    // the quadrant is 1 and r is 0.429; the sine is then the cosine of r, 0.909, and the cosine is
    // minus its sine, -0.416.
    int32 quadrant = int32(scaled + (scaled >= 0 ? 0.5f : -0.5f));
    float r = x - float(quadrant) * kHalfPi;   // within +-pi/4
    float r2 = r * r;
    // Taylor series, accurate enough only because r was first brought close to zero.
    float s = r * (1.0f + r2 * (-1.0f / 6 + r2 * (1.0f / 120 + r2 * (-1.0f / 5040))));
    float c = 1.0f + r2 * (-0.5f + r2 * (1.0f / 24 + r2 * (-1.0f / 720 + r2 * (1.0f / 40320))));
    // Quadrants swap and negate the pair; done without branches, as phases are all over.
    const bool odd = quadrant & 1;
    // The bit tests also hold for negative quadrants: -1 has bit 2 set, so an angle of -pi/2 gives
    // a sine of -1.
    const float sineSign = (quadrant & 2) ? -1.0f : 1.0f;
    const float cosineSign = ((quadrant + 1) & 2) ? -1.0f : 1.0f;
    sine = (odd ? c : s) * sineSign;
    cosine = (odd ? s : c) * cosineSign;
}

float SinRadians(float x) {
    float s, c;
    SinCosRadians(x, s, c);
    return s;
}

// A turn about a unit axis.
Math::Quaternion Turn(const Math::Vector3& axis, float degrees) {
    float s, c;
    // A quaternion holds half the angle: a turn of 90 degrees takes the sine and cosine of 45,
    // both 0.707.
    SinCosRadians(degrees * (Math::Scalar::DegToRad * 0.5f), s, c);
    return Math::Quaternion(axis.x * s, axis.y * s, axis.z * s, c);
}

// Divides in double, as tick counts can be too large for a float to hold exactly. The duration
// must not be zero.
float CyclePhase(System::Time time, System::Time duration) {
    return float(double(time.Ticks()) / double(duration.Ticks()));
}
}  // namespace

MeshInstance::MeshInstance() { SetFlags(1); }

// The manager must not be left holding a pointer to a destroyed instance.
MeshInstance::~MeshInstance() {
    if (m_manager) m_manager->Remove(this);
}

// Everything indexed by the mesh's slots or nodes is rebuilt here: materials, node transforms and
// the swing-to-node lists of both tracks. Overrides made with SetMaterialInstance are lost when
// the mesh changes, but setting the same mesh again keeps them.
void MeshInstance::SetMesh(const GraphicsMesh* mesh) {
    if (mesh == m_mesh) return;
    m_mesh = mesh;
    m_materials.clear();
    if (mesh) {
        // Slots start empty, so one that set 0 does not list stays null instead of keeping the old
        // mesh's material.
        m_materials.assign(size_t(mesh->GetMaterialSlotCount()), nullptr);
        SetMaterialSet(0);
        m_nodeToModel.resize(size_t(mesh->GetNodeCount()));
        for (int32 i = 0; i < mesh->GetNodeCount(); ++i) m_nodeToModel[size_t(i)] = mesh->GetNode(i).bindToModel;
    } else {
        m_nodeToModel.clear();
    }
    // Animations keep playing on the new mesh, by node name.
    MapNodes(m_current);
    MapNodes(m_previous);
    m_poseDirty = true;
    UpdateBounds();
}

// The list grows to fit the index, with null in the slots between. An index outside the limits is
// ignored.
void MeshInstance::SetMaterialInstance(int32 index, const MaterialInstance* material) {
    if (index < 0 || index >= Limits::MaxMaterialSlots) return;
    if (index >= int32(m_materials.size())) m_materials.resize(size_t(index) + 1, nullptr);
    m_materials[size_t(index)] = material;
}

const MaterialInstance* MeshInstance::GetMaterialInstance(int32 index) const {
    return index >= 0 && index < int32(m_materials.size()) ? m_materials[size_t(index)] : nullptr;
}

// Replaces only the slots the set lists; the others keep their material. False means nothing was
// changed.
bool MeshInstance::SetMaterialSet(int32 set) {
    if (!m_mesh || set < 0 || set >= m_mesh->GetMaterialSetCount()) return false;
    const auto& list = m_mesh->GetMaterialList(set);
    for (int32 i = 0; i < list.GetCount(); ++i) SetMaterialInstance(i, list[i]);
    return true;
}

void MeshInstance::SetScale(const Math::Vector4& scale) {
    // Growing plants and animals set their scale at every slow update, mostly to what it was.
    if (scale == m_scale) return;
    m_scale = scale;
    UpdateBounds();
}

void MeshInstance::UpdateBounds() {
    Volume::Box box;
    if (m_mesh && !m_mesh->GetBounds().IsEmpty()) {
        Math::Vector3 s(m_scale.x, m_scale.y, m_scale.z);
        // A negative scale swaps the corners, so they are sorted again: an extent of -1 to 2
        // scaled by -2 gives 2 and -4, stored as -4 to 2.
        Math::Vector3 a = m_mesh->GetBounds().min * s, b = m_mesh->GetBounds().max * s;
        box = Volume::Box(Math::Vector3::Min(a, b), Math::Vector3::Max(a, b));
    }
    SetBounds(box);
}

// Keeps one entry per swing, -1 where the mesh has no such node, because PoseNodes pairs swings
// and nodes by position. It has to run again whenever the track's animation or the mesh changes.
void MeshInstance::MapNodes(Track& track) const {
    track.nodes.clear();
    const Animation* a = track.Get();
    if (!a) return;
    for (const AnimationSwing& swing : a->swings)
        track.nodes.push_back(static_cast<int16>(m_mesh ? m_mesh->GetNodeIndexFromName(swing.node) : -1));
}

void MeshInstance::PlayAnimation(const AnimationGroup* group, int32 index, System::Time start, System::Time blend,
                                 float rate) {
    // The deferred time has to go into the current track before that track is copied as the
    // outgoing one, or the blend would start from an old moment.
    if (m_deferClock) Resume(*m_deferClock);
    m_steady = false;
    const Animation* a = group ? group->GetAnimation(index) : nullptr;
    if (!a) {
        StopAnimation();
        return;
    }
    // Only one outgoing track is kept: a play during a blend drops the older animation and blends
    // from the current one.
    if (blend > System::Time::Zero() && m_current.Get()) {
        m_previous = m_current;
        m_blendTime = blend;
        m_blendLeft = blend;
    } else {
        m_previous = Track();
        m_blendTime = m_blendLeft = System::Time::Zero();
    }
    m_current = Track();
    m_current.group = group;
    m_current.index = index;
    // Writes into m_current, so it has to follow the reset of the track above.
    SetAnimationRate(rate);
    if (start < System::Time::Zero()) start = System::Time::Zero();
    // With a duration of 100 ticks, a start of 250 becomes 50 when looping. Without looping it is
    // held at 100 and the track counts as finished, so it shows its last pose.
    if (a->looping) start = System::Time::FromTicks(start.Ticks() % a->duration.Ticks());
    else if (start >= a->duration) {
        start = a->duration;
        m_current.finished = true;
    }
    m_current.time = start;
    MapNodes(m_current);
    m_poseDirty = true;
}

void MeshInstance::SetAnimationRate(float rate) {
    // DeferredTime counts clock ticks one for one, which holds only at rate 1, so the time passed
    // so far is settled before the rate changes.
    if (m_deferClock) Resume(*m_deferClock);
    m_steady = false;
    // NaN and negative rates stand still.
    m_current.rate = rate > 0 ? (rate < Limits::MaxAnimationRate ? rate : Limits::MaxAnimationRate) : 0.0f;
}

void MeshInstance::StopAnimation() {
    // No Resume is needed, as the track whose time it would settle is thrown away below.
    m_deferClock = nullptr;
    m_steady = false;
    m_current = Track();
    m_previous = Track();
    m_blendTime = m_blendLeft = System::Time::Zero();
    m_rootOffset = Math::Vector3();
    m_poseDirty = true;
}

// Moves one track by dt and adds the ground it covered to rootMotion. An empty or finished track,
// or a step that is not positive, changes nothing.
void MeshInstance::Advance(Track& track, System::Time dt, Math::Vector3& rootMotion, bool fireEvents) {
    const Animation* a = track.Get();
    if (!a || track.finished || dt <= System::Time::Zero()) return;
    const int64 duration = a->duration.Ticks();
    const int64 from = track.time.Ticks();
    // The scaled step is kept until dt or the rate changes, which spares the multiplication on
    // steady frames. Update also compares these values to decide whether the track is steady.
    if (dt.Ticks() != track.stepDt || track.rate != track.stepRate) {
        track.stepDt = dt.Ticks();
        track.stepRate = track.rate;
        track.stepSpan = (dt * double(track.rate)).Ticks();
    }
    int64 to = from + track.stepSpan;
    if (!a->looping && to >= duration) {
        // The last step stops exactly at the end, so the root motion below covers only the part of
        // the step that was played.
        to = duration;
        track.finished = true;
    }
    // Root motion is the share of a cycle the step covered.
    const int64 span = to - from;
    // The share is recomputed only when an input changes. Comparing the motion by its bits lets
    // even a NaN match itself. With a motion of 2 per cycle, 25 ticks out of 100 give a share of
    // 0.5.
    if (span != track.shareSpan || duration != track.shareDuration || std::bit_cast<uint32>(a->rootMotion) != std::bit_cast<uint32>(track.shareMotion)) {
        track.shareSpan = span;
        track.shareDuration = duration;
        track.shareMotion = a->rootMotion;
        track.share = a->rootMotion * float(double(span) / double(duration));
    }
    rootMotion += Math::Vector3(0, track.share, 0);
    if (fireEvents && !a->events.empty()) {
        // Every mark passed in (from, to], over as many cycles as the step spans.
        for (int64 cycle = 0; from < to && cycle * duration < to; ++cycle)
            for (const AnimationMark& mark : a->events) {
                // With a duration of 100, a step from 90 to 210 fires a mark at 5 twice, at 105
                // and 205; its time in cycle 0 is already behind. The open lower end keeps a mark
                // that ended one step from firing again in the next.
                int64 t = cycle * duration + mark.time.Ticks();
                if (t > from && t <= to && mark.event) mark.event->Trigger(GetTransform());
            }
    }
    // A step is mostly shorter than a cycle: one subtraction wraps it, with no division.
    if (a->looping && to >= duration) to = to - duration < duration ? to - duration : to % duration;
    track.time = System::Time::FromTicks(to);
}

// The current track moves first and alone fires events. The root offset left behind is the motion
// of this step only, not a running total.
void MeshInstance::Update(System::Time dt) {
    // A deferred clock owes nothing to a step: the game clock already counts it.
    if (m_deferClock) return;
    // A step taken here skips all the work below, including the test that sets m_steady.
    if (StepSteady(dt)) return;
    Math::Vector3 current, previous;
    Advance(m_current, dt, current, true);
    if (m_blendLeft > System::Time::Zero() && m_previous.Get()) {
        // The outgoing track keeps moving so the blend does not freeze it, but its marks stay
        // silent.
        Advance(m_previous, dt, previous, false);
        m_blendLeft -= dt;
        if (m_blendLeft <= System::Time::Zero()) {
            // The step that ends the blend takes its root motion from the current track alone.
            m_blendLeft = System::Time::Zero();
            m_previous = Track();
            m_rootOffset = current;
        } else {
            // The weight grows as the blend runs down: with 50 of 200 ticks left, the current
            // track counts 0.75 and the outgoing one 0.25. PoseNodes uses the same weight, so
            // motion and pose stay together.
            float w = 1.0f - float(double(m_blendLeft.Ticks()) / double(m_blendTime.Ticks()));
            m_rootOffset = current * w + previous * (1.0f - w);
        }
    } else {
        // Only a track that played has anything to let go of.
        if (m_previous.group) m_previous = Track();
        m_rootOffset = current;
    }
    // Only marks the pose: several steps without a look at the nodes cost one posing at most.
    if (m_current.Get() || m_previous.Get()) m_poseDirty = true;
    if (!_rootOnlyUpdates && HasChildren()) UpdateChildren();
    // Alone, looping and with no marks, the track's next steps of this length come out as this
    // one did but for the clock.
    const Animation* a = m_current.Get();
    // The cached step must be the one just taken, at the present rate and duration. A later change
    // to the track has to clear the flag, as PlayAnimation, SetAnimationRate and StopAnimation do.
    m_steady = !_fullSteps && a && a->looping && !m_current.finished && a->events.empty() && !m_previous.group &&
               m_current.stepDt == dt.Ticks() && m_current.stepRate == m_current.rate && m_current.shareSpan == m_current.stepSpan &&
               m_current.shareDuration == a->duration.Ticks() && m_current.shareDuration > 0;
}

// A finished track or one at rate 0 does not count, even if its animation has root motion. The
// outgoing track counts only while the blend has time left.
bool MeshInstance::HasRootMotion() const {
    const Animation* cur = m_current.finished ? nullptr : m_current.Get();
    const Animation* prev = m_blendLeft > System::Time::Zero() && !m_previous.finished ? m_previous.Get() : nullptr;
    return (cur && cur->rootMotion != 0 && m_current.rate > 0) || (prev && prev->rootMotion != 0 && m_previous.rate > 0);
}

// Lets the time be read from an outside clock in place of steps. That works only when a step would
// do nothing but move the time: looping, rate 1, no root motion, marks, blend or children. The
// pointer is kept, so the clock must stay alive until Resume or StopAnimation. If a clock is
// already in use, the call returns true and keeps that one.
bool MeshInstance::DeferClock(const System::Time* clock) {
    if (m_deferClock) return true;
    const Animation* a = m_current.Get();
    if (!clock || !a || !a->looping || m_current.finished || m_current.rate != 1.0f || a->rootMotion != 0 ||
        !a->events.empty() || m_previous.Get() || HasChildren() || a->duration <= System::Time::Zero())
        return false;
    m_deferClock = clock;
    // Later readings count from this moment, and m_current.time stays as it was until Resume.
    m_deferredAt = *clock;
    m_steady = false;
    return true;
}

System::Time MeshInstance::DeferredTime(System::Time now) const {
    const Animation* a = m_current.Get();
    const int64 duration = a ? a->duration.Ticks() : 0;
    // Steps only move the clock forward: a time before the deferral owes nothing.
    if (duration <= 0 || now <= m_deferredAt) return m_current.time;
    // With 80 of 100 ticks played and 250 passed since, this gives (80 + 50) % 100 = 30. Taking
    // the remainder of the elapsed time first keeps the sum small however long the clock has run.
    return System::Time::FromTicks((m_current.time.Ticks() + (now - m_deferredAt).Ticks() % duration) % duration);
}

// Code that needs the current track's time while a clock may be deferred has to read it here, as
// m_current.time is then out of date.
System::Time MeshInstance::CurrentTime() const { return m_deferClock ? DeferredTime(*m_deferClock) : m_current.time; }

void MeshInstance::Resume(System::Time now) {
    if (!m_deferClock) return;
    // Settles the time owed and then lets go of the clock, so the same span is not counted twice.
    // The caller gives the moment, which need not be the clock's present reading.
    m_current.time = DeferredTime(now);
    m_deferClock = nullptr;
    m_poseDirty = true;
}

void MeshInstance::UpdateHierarchy() {
    // The nodes come first, so that children updated next can use the new pose.
    PoseNodes();
    UpdateChildren();
}

// Fills the cached node transforms from the bind pose, the swings and the bob. It is const because
// the getters call it when the cache is out of date.
void MeshInstance::PoseNodes() const {
    m_poseDirty = false;
    // Notes the clock reading this pose belongs to; with a deferred clock no Update marks the pose
    // as out of date.
    if (m_deferClock) m_posedAt = *m_deferClock;
    if (!m_mesh) return;
    const int32 count = m_mesh->GetNodeCount();
    m_nodeToModel.resize(size_t(count));
    const Animation* cur = m_current.Get();
    // The test on the time left also guards the division by m_blendTime below.
    const Animation* prev = m_blendLeft > System::Time::Zero() ? m_previous.Get() : nullptr;
    if (!cur && !prev) {
        for (int32 i = 0; i < count; ++i) m_nodeToModel[size_t(i)] = m_mesh->GetNode(i).bindToModel;
        return;
    }
    // Per node: the turn the swings give it and whether it has one.
    m_scratchTurn.resize(size_t(count));
    // Only the flags are cleared. A turn left from an earlier pose is not read until its flag is
    // set again.
    m_scratchTurned.assign(size_t(count), 0);
    float wCur = 1.0f;
    if (prev) wCur = 1.0f - float(double(m_blendLeft.Ticks()) / double(m_blendTime.Ticks()));
    const System::Time currentTime = CurrentTime();
    auto apply = [&](const Track& track, System::Time time, const Animation* a, float weight) {
        if (!a || weight <= 0) return;
        float phase = CyclePhase(time, a->duration);
        // Stops at the shorter list, as the swings and their mapped nodes are separate arrays.
        for (size_t k = 0; k < a->swings.size() && k < track.nodes.size(); ++k) {
            int32 node = track.nodes[k];
            if (node < 0) continue;
            const AnimationSwing& swing = a->swings[k];
            // The weight scales the angle itself: a swing of 30 degrees at weight 0.5 and a
            // quarter of the cycle gives 15 degrees.
            float angle = weight * swing.angle * SinRadians((phase + swing.phase) * Math::Scalar::TwoPi);
            Math::Quaternion turn = Turn(swing.axis, angle);
            // The first swing of a node needs no product.
            if (m_scratchTurned[size_t(node)]) m_scratchTurn[size_t(node)] = m_scratchTurn[size_t(node)] * turn;
            else m_scratchTurn[size_t(node)] = turn, m_scratchTurned[size_t(node)] = 1;
        }
    };
    apply(m_current, currentTime, cur, wCur);
    // The outgoing track's turns are multiplied onto the current ones, so a node moved by both
    // gets the two reduced turns one after the other.
    apply(m_previous, m_previous.time, prev, 1.0f - wCur);
    float lift = 0;
    // Rises and falls twice per cycle and never goes below zero: a bob of 0.1 gives 0 at phase 0,
    // 0.1 at phase 0.25 and 0 again at 0.5.
    if (cur && cur->bob != 0) lift += wCur * cur->bob * 0.5f * (1.0f - std::cos(CyclePhase(currentTime, cur->duration) * 2.0f * Math::Scalar::TwoPi));
    if (prev && prev->bob != 0)
        lift += (1.0f - wCur) * prev->bob * 0.5f * (1.0f - std::cos(CyclePhase(m_previous.time, prev->duration) * 2.0f * Math::Scalar::TwoPi));

    // Nodes come after their parents. Most nodes are either untouched or only shifted with
    // their parent; only turned nodes and their children need full products.
    constexpr uint8 Bound = 0, Shifted = 1, Posed = 2;
    // Kept per thread so that posing many models reuses the memory.
    thread_local std::vector<uint8> state;
    thread_local std::vector<Math::Vector3> shift;
    // Shifts are not cleared, because one is read only from a parent marked Shifted, which has
    // written it in this pass.
    state.assign(size_t(count), Bound);
    shift.resize(size_t(count));
    for (int32 i = 0; i < count; ++i) {
        const GraphicsMesh::Node& node = m_mesh->GetNode(i);
        const bool turned = m_scratchTurned[size_t(i)] != 0;
        // Only node 0 is lifted directly; its descendants get the lift through their parents.
        const bool lifted = i == 0 && lift != 0;
        const uint8 parentState = node.parent >= 0 ? state[size_t(node.parent)] : Bound;
        Math::Transform& out = m_nodeToModel[size_t(i)];
        if (!turned && parentState != Posed) {
            out = node.bindToModel;
            Math::Vector3 d = parentState == Shifted ? shift[size_t(node.parent)] : Math::Vector3();
            // The lift runs along the node's own bound up axis, so a tilted root rises along its
            // tilt.
            if (lifted) d += node.bindToModel.GetAxis(2) * lift;
            if (parentState == Shifted || lifted) {
                out.SetTranslation(out.GetTranslation() + d);
                // Stores the whole shift, the parent's part included, so a child needs to look no
                // further than its parent.
                shift[size_t(i)] = d;
                state[size_t(i)] = Shifted;
            }
            continue;
        }
        // Turned in the node's own space, then placed as bound: one rotation, no product.
        Math::Transform local = node.bindToParent;
        if (turned) local.SetRotation(node.bindRotation * m_scratchTurn[size_t(i)]);
        if (lifted) local.SetTranslation(local.GetTranslation() + node.bindToParent.GetAxis(2) * lift);
        // The local transform applies first and the parent's after it. The parent's entry is
        // already final because it has a lower index.
        out = node.parent >= 0 ? local * m_nodeToModel[size_t(node.parent)] : local;
        state[size_t(i)] = Posed;
    }
}

// Poses only if the cache is out of date. The reference points into that cache, so a later posing
// or a change of mesh can alter or invalidate it.
const Math::Transform& MeshInstance::GetNodeToModel(int32 node) const {
    if (PoseStale()) PoseNodes();
    return node >= 0 && node < int32(m_nodeToModel.size()) ? m_nodeToModel[size_t(node)] : kIdentity;
}

Math::Transform MeshInstance::GetNodeToWorld(int32 node) const {
    if (PoseStale()) PoseNodes();
    // An unknown node falls back to the placement of the whole model.
    if (node < 0 || node >= int32(m_nodeToModel.size())) return GetTransform();
    Math::Transform local = m_nodeToModel[size_t(node)];
    // The scale moves the node but is left out of the result: at scale 2 a node at height 1 lands
    // at height 2, and what is attached there keeps its own size.
    local.SetTranslation(local.GetTranslation() * Math::Vector3(m_scale.x, m_scale.y, m_scale.z));
    return local * GetTransform();
}

Math::Transform MeshInstance::GetSubTransform(int32 node) const { return GetNodeToWorld(node); }

int32 MeshInstance::GetNodeIndex(const char* name) const {
    return m_mesh ? m_mesh->GetNodeIndexFromName(name) : -1;
}

// Adds one item per material slot. The slot number goes along as the item id, and the draw calls
// use it to pick the matching parts.
void MeshInstance::AddDrawItems(Scene&, Renderer& renderer) {
    if (!m_mesh || m_mesh->GetParts().empty()) return;
    if (!IsSky() && renderer.IsOutside(GetWorldBounds())) {
        renderer.NoteCulled();
        return;
    }
    // Shadows take only opaque slots; each slot is one item.
    for (int32 slot = 0; slot < m_mesh->GetMaterialSlotCount(); ++slot) {
        const MaterialInstance* material = GetMaterialInstance(slot);
        const Material* base = material ? material->GetMaterial() : nullptr;
        bool blended = base && base->GetBlend() != Material::BlendNone;
        // A slot without a material counts as opaque, so it still casts a shadow.
        if (renderer.GetShader() == Renderer::ShaderShadow && blended) continue;
        renderer.AddDrawItem(this, material, blended ? Renderer::LayerBlended : Renderer::LayerOpaque, slot, 0.0f, 1.0f, 1,
                             nullptr, 0);
    }
}

// Reads the mesh without a check, so the caller must know there is one. One slot with the sky
// program makes the whole instance count as sky.
bool MeshInstance::IsSky() const {
    // The sky is drawn around the camera wherever its own placement is, so it is never culled.
    for (int32 slot = 0; slot < m_mesh->GetMaterialSlotCount(); ++slot) {
        const MaterialInstance* material = GetMaterialInstance(slot);
        if (material && material->GetMaterial() && material->GetMaterial()->GetProgram() == Video::ProgramSky) return true;
    }
    return false;
}

Math::Matrix MeshInstance::GetDrawMatrix(float interpolation) const {
    Math::Matrix scale;
    scale.m[0][0] = m_scale.x;
    scale.m[1][1] = m_scale.y;
    scale.m[2][2] = m_scale.z;
    // The scale stands on the right, so it acts on the vertices before the placement does.
    return GetInterpolatedTransform(interpolation).ToMatrix() * scale;
}

uint64 MeshInstance::GetBatchKey(int32 itemId) const {
    // Meshes order by when they were made, never by address; the slot keeps parts apart.
    if (!m_mesh) return 0;
    // The low five bits hold the slot: serial 3 with slot 2 gives 3 * 32 + 2 = 98.
    return m_mesh->GetDrawSerial() << 5 | uint64(itemId & 31);
}

// Draws one slot for a batch of instances, with one call per part. Every entry must be a
// MeshInstance sharing this one's mesh and the given material, as both are taken from here for the
// whole batch.
void MeshInstance::DrawInstances(Video::Context& context, const Camera& camera, const MaterialInstance* material,
                                 float interpolation, int32 itemId, const std::vector<Geometry*>& batch) {
    if (!m_mesh || !m_mesh->GetVertexBuffer()) return;
    // Placements and colours of one part for the whole batch; kept between frames so a steady
    // scene allocates nothing.
    static std::vector<Math::Matrix> transforms;
    static std::vector<Math::Vector4> colours;
    static std::vector<Math::Matrix> worlds;
    // Placement and colour are the same for every part, so they are worked out once per instance;
    // only the pose is redone per part.
    worlds.resize(batch.size());
    colours.resize(batch.size());
    transforms.resize(batch.size());
    for (size_t i = 0; i < batch.size(); ++i) {
        const auto* instance = static_cast<const MeshInstance*>(batch[i]);
        worlds[i] = instance->GetDrawMatrix(interpolation);
        const Math::Vector4& tint = instance->m_tint;
        colours[i] = Math::Vector4(tint.x, tint.y, tint.z, tint.w * instance->GetInterpolatedOpacity(interpolation));
    }
    (void)camera;
    MaterialInstance::Setup(material, context, Video::ProgramStandard);
    context.SetVertexLayout(Video::LayoutMesh);
    // White and identity leave the tint and placement to the per-instance arrays.
    context.SetColor(1, 1, 1, 1);
    context.SetTransform(Math::Matrix::Identity());
    context.SetVertexBuffer(m_mesh->GetVertexBuffer(), int32(sizeof(GraphicsMesh::Vertex)));
    context.SetIndexBuffer(m_mesh->GetIndexBuffer());
    const int32 vertices = static_cast<int32>(m_mesh->GetVertices().size());
    for (const GraphicsMesh::Part& part : m_mesh->GetParts()) {
        if (part.material != itemId) continue;
        const GraphicsMesh::Node& node = m_mesh->GetNode(part.node);
        for (size_t i = 0; i < batch.size(); ++i) {
            const auto* instance = static_cast<const MeshInstance*>(batch[i]);
            // Takes a vertex from its bound place into the node's space and out again by the
            // present pose. In the bind pose the two cancel out.
            Math::Transform pose = node.modelToBind * instance->GetNodeToModel(part.node);
            transforms[i] = worlds[i] * pose.ToMatrix();
        }
        context.DrawIndexedInstances(Video::PrimitiveTriangleList, 0, vertices, part.firstIndex, part.indexCount,
                                     transforms.data(), colours.data(), int32(batch.size()));
    }
}

// The same drawing for a single instance, with the tint and the transform set on the context
// instead of in arrays.
void MeshInstance::Draw(Video::Context& context, const Camera&, const MaterialInstance* material, float interpolation,
                        int32 itemId, int32, int32) {
    if (!m_mesh || !m_mesh->GetVertexBuffer()) return;
    MaterialInstance::Setup(material, context, Video::ProgramStandard);
    context.SetVertexLayout(Video::LayoutMesh);
    float opacity = GetInterpolatedOpacity(interpolation);
    context.SetColor(m_tint.x, m_tint.y, m_tint.z, m_tint.w * opacity);
    Math::Matrix world = GetDrawMatrix(interpolation);
    context.SetVertexBuffer(m_mesh->GetVertexBuffer(), int32(sizeof(GraphicsMesh::Vertex)));
    context.SetIndexBuffer(m_mesh->GetIndexBuffer());
    const int32 vertices = static_cast<int32>(m_mesh->GetVertices().size());
    for (const GraphicsMesh::Part& part : m_mesh->GetParts()) {
        if (part.material != itemId) continue;
        // Vertices are stored bound; the node's pose moves them from there.
        const GraphicsMesh::Node& node = m_mesh->GetNode(part.node);
        Math::Transform pose = node.modelToBind * GetNodeToModel(part.node);
        context.SetTransform(world * pose.ToMatrix());
        context.DrawIndexed(Video::PrimitiveTriangleList, 0, vertices, part.firstIndex, part.indexCount);
    }
}

// 1: the animation blending out, so a loaded character's first steps move as before the save.
constexpr int32 MeshInstanceVersion = 1;
// A stream of an earlier version has no blend data, and Serialize then skips SerializeBlend.
constexpr int32 MeshInstanceBlendSince = 1;

// Has to run after the current track is read: a blend needs a track to blend into, and
// PlayAnimation would clear a restored one.
void MeshInstance::SerializeBlend(IO::Serializer& s) {
    bool blending = m_blendLeft > System::Time::Zero() && m_previous.Get() != nullptr;
    s.Serialize(blending, "blending");
    if (!blending) return;
    AnimationGroup* group = const_cast<AnimationGroup*>(m_previous.group);
    // A read starts from null, so the group this instance held before is not taken for the loaded
    // one.
    if (s.IsReading()) group = nullptr;
    Object::ExternalPtr<AnimationGroup>::Serialize(s, group, "previousGroup");
    int32 index = m_previous.index;
    System::Time time = m_previous.time, total = m_blendTime, left = m_blendLeft;
    float rate = m_previous.rate;
    bool finished = m_previous.finished;
    s.Serialize(index, "previousIndex");
    time.Serialize(s, "previousTime");
    s.Serialize(rate, "previousRate");
    s.Serialize(finished, "previousFinished");
    total.Serialize(s, "blendTime");
    left.Serialize(s, "blendLeft");
    // On writing there is nothing to apply, and on the dependency pass or after a failure the
    // values are not used.
    if (!s.IsReading() || s.IsDependencyPass() || s.HasFailed()) return;
    // A blend that cannot be played (a changed group, damaged times) is dropped, not guessed.
    Track previous;
    previous.group = group;
    previous.index = index;
    const Animation* a = previous.Get();
    // The rate test is written as a negation so that NaN fails it too. Time left above the total
    // would give a negative weight: 150 of 100 ticks gives -0.5.
    if (!m_current.Get() || !a || !(rate >= 0 && rate <= Limits::MaxAnimationRate) || left <= System::Time::Zero() ||
        left > total || time < System::Time::Zero() || time > a->duration)
        return;
    previous.time = time;
    previous.rate = rate;
    previous.finished = finished;
    // Node indices are not saved; they are found again by name on the present mesh, and SetMesh
    // repeats this if the mesh comes later.
    MapNodes(previous);
    // A steady step would pass over the blend, so full steps have to run until it ends.
    m_steady = false;
    m_previous = std::move(previous);
    m_blendTime = total;
    m_blendLeft = left;
}

bool MeshInstance::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, MeshInstanceVersion);
    // A deferred clock is saved as the per-step clock would stand; a read starts per-step again.
    if (s.IsReading()) {
        m_deferClock = nullptr;
        m_steady = false;
    }
    m_tint.Serialize(s, "tint");
    m_scale.Serialize(s, "scale");
    bool playing = m_current.Get() != nullptr;
    s.Serialize(playing, "playing");
    if (playing) {
        AnimationGroup* group = const_cast<AnimationGroup*>(m_current.group);
        Object::ExternalPtr<AnimationGroup>::Serialize(s, group, "group");
        int32 index = m_current.index;
        s.Serialize(index, "index");
        System::Time time = CurrentTime();
        time.Serialize(s, "time");
        float rate = m_current.rate;
        s.Serialize(rate, "rate");
        bool finished = m_current.finished;
        s.Serialize(finished, "finished");
        if (s.IsReading() && !s.HasFailed()) {
            // Goes through PlayAnimation so that loaded values get the same limits: the time is
            // wrapped or held at the end, the rate is bounded and the nodes are mapped.
            PlayAnimation(group, index, time, System::Time::Zero(), rate);
            // PlayAnimation starts a fresh track, so the saved flag is put back, without undoing a
            // finish it found itself. A missing animation leaves no track to mark.
            if (m_current.Get()) m_current.finished = finished || m_current.finished;
        }
    } else if (s.IsReading()) {
        m_current = Track();
        m_previous = Track();
    }
    if (s.GetVersion() >= MeshInstanceBlendSince) SerializeBlend(s);
    int32 materials = static_cast<int32>(m_materials.size());
    if (s.SerializeCount(materials, "materialCount")) {
        if (materials > Limits::MaxMaterialSlots) {
            s.Fail("too many material slots");
            // Keeps the loop from running on a count that was refused.
            materials = 0;
        }
        for (int32 i = 0; i < materials && !s.HasFailed(); ++i) {
            // Takes the raw pointer out, lets the serializer write or replace it, and stores it
            // back only on reading.
            MaterialInstance* m = const_cast<MaterialInstance*>(GetMaterialInstance(i));
            Object::ExternalPtr<MaterialInstance>::Serialize(s, m, "material");
            if (s.IsReading()) SetMaterialInstance(i, m);
        }
    }
    if (s.IsReading()) {
        // The scale was read straight into its member, past SetScale, so the bounds have to be
        // brought up to date here.
        UpdateBounds();
        m_poseDirty = true;
    }
    return !s.HasFailed();
}

}  // namespace Graphics
