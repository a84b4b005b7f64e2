/*
 * Carries out the small steps that a citizen's chain of actions is built from. The timed steps set
 * up a character in Start, then Update counts elapsed time towards a duration, while QuietSteps
 * tells how many coming updates would only answer Running; time added through CatchUp goes to the
 * same clock. The other steps act in Start itself, through the action neighbours, the current map
 * or a component of the target, and some undo or report in Cancel. Each Persist handles the base
 * state first, then its own fields under its own version number.
 */
#include "game/citizen/actions/WorkActions.h"

#include <algorithm>
#include <cstdint>

#include "game/citizen/CharacterComponent.h"
#include "game/citizen/CitizenComponent.h"
#include "game/citizen/actions/ActionLimits.h"
#include "game/citizen/actions/ActionWorld.h"
#include "game/entity/ComponentEntity.h"
#include "game/world/Map.h"
#include "io/Serializer.h"

OBJECT_REGISTER(PerformWork, "Action");
OBJECT_REGISTER(PlayAnimation, "Action");
OBJECT_REGISTER(ShowTool, "Action");
OBJECT_REGISTER(CompleteTask, "Action");
OBJECT_REGISTER(CompleteRoad, "Action");
OBJECT_REGISTER(SendComponentMessage, "Action");

namespace {

// Gives null for a null citizen, one without an owner or an owner without a character, so callers
// skip the visual part and the work itself still runs.
CharacterComponent* CharacterOf(const CitizenComponent* citizen) {
    return citizen && citizen->GetOwner() ? citizen->GetOwner()->GetComponent<CharacterComponent>() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- PerformWork

PerformWork::PerformWork(CitizenComponent* worker, const WorkOrder& order)
    : m_worker(worker),
      m_yaw(order.yaw),
      m_animation(order.animation),
      m_duration(System::Time::FromSeconds(order.duration)),
      m_toolUse(order.toolUse),
      m_tag(order.tag) {
    // The tool count is read here, at construction, and not again when the work starts. An order
    // built while no uses are left keeps its longer duration even if a tool arrives before Start.
    if (m_toolUse && worker && ActionWorld::Neighbours().GetToolCount(*worker) <= 0)
        m_duration = m_duration * static_cast<double>(ActionWorld::Neighbours().GetNoToolSlowdown(*worker));
}

int32 PerformWork::Start(ActionStack& /*stack*/) {
    if (CharacterComponent* character = CharacterOf(m_worker)) {
        character->PlayAnimation(m_animation);
        // Speed stays at zero while the work animation plays; Idle must set it back when the step
        // ends.
        character->speed = 0.0f;
        // A yaw outside the range, such as the default -1000, leaves the character facing as it
        // was.
        if (m_yaw >= -180.0f && m_yaw <= 180.0f) character->FaceDirection(Math::Vector3::FromYawPitch(m_yaw, 0.0f));
    }
    // One tool use is spent per started work, whatever its duration. The check above zero keeps
    // the count from going negative when the work runs without a tool.
    if (m_toolUse && m_worker) {
        ActionNeighbours& n = ActionWorld::Neighbours();
        const int32 tools = n.GetToolCount(*m_worker);
        if (tools > 0) n.SetToolCount(*m_worker, tools - 1);
    }
    return ActionResult::Running;
}

int32 PerformWork::Update(ActionStack& /*stack*/, const System::Time& step) {
    // The clock is tested before the step is added, so finishing takes one update more than
    // filling the duration. With 10 ticks and steps of 4, three updates bring the clock to 12 and
    // the fourth ends the work. The accident is rolled only on that last update, and a hit makes
    // the whole step fail.
    if (m_elapsed >= m_duration) {
        if (m_worker && ActionWorld::Neighbours().RollWorkAccident(*m_worker)) return ActionResult::Failed;
        return ActionResult::Finished;
    }
    m_elapsed += step;
    return ActionResult::Running;
}

int32 PerformWork::QuietSteps(const System::Time& step) const {
    // An Update while the clock is short of the duration only adds the step.
    const int64 left = (m_duration - m_elapsed).Ticks();
    // Zero means the next Update must really run: either the work is due to end, or the step would
    // not move the clock.
    if (step.Ticks() <= 0 || left <= 0) return 0;
    // Rounds up the steps needed to fill the duration, since Update still answers Running on the
    // one that reaches it. With 10 ticks left and steps of 4 this is 9 / 4 + 1 = 3; with 8 left it
    // is 7 / 4 + 1 = 2. The cap keeps the result within int32.
    return static_cast<int32>(std::min<int64>((left - 1) / step.Ticks() + 1, INT32_MAX));
}

// Shared by Stop and Cancel, so the character gets animation 0 and a speed equal to its model
// scale back whichever way the work ends.
void PerformWork::Idle() {
    if (CharacterComponent* character = CharacterOf(m_worker)) {
        character->PlayAnimation(0);
        character->speed = character->GetModelScale();
    }
}

void PerformWork::Stop(ActionStack& /*stack*/) { Idle(); }
void PerformWork::Cancel() { Idle(); }
void PerformWork::ListTargets(ActionTargets& out) const {
    if (m_worker) out.Add(m_worker->GetOwner());
}

void PerformWork::Persist(IO::Stream& stream) {
    Action::Persist(stream);
    IO::Serializer s(stream, PerformWorkVersion);
    Object::InternalBasePtr::SerializeAs<CitizenComponent>(s, m_worker, "worker");
    s.Serialize(m_yaw, "yaw");
    s.Serialize(m_animation, "animation");
    // The saved duration already includes any no-tool slowdown, so loading must not apply it
    // again.
    m_duration.Serialize(s, "duration");
    m_elapsed.Serialize(s, "elapsed");
    s.Serialize(m_toolUse, "toolUse");
    s.Serialize(m_tag, "tag");
}

// ---------------------------------------------------------------- PlayAnimation

PlayAnimation::PlayAnimation(ComponentEntity* target, int32 animation, float duration)
    : m_target(target), m_animation(animation), m_duration(System::Time::FromSeconds(duration)) {}

int32 PlayAnimation::Start(ActionStack& /*stack*/) {
    if (CharacterComponent* character = m_target ? m_target->GetComponent<CharacterComponent>() : nullptr) {
        character->PlayAnimation(m_animation);
        character->speed = character->GetModelScale();
    }
    return ActionResult::Running;
}

// Unlike PerformWork, this adds the step first and then tests, so the update that reaches the
// duration also finishes. Nothing here resets the animation at the end; it stays until something
// else changes it.
int32 PlayAnimation::Update(ActionStack& /*stack*/, const System::Time& step) {
    m_elapsed += step;
    return m_elapsed < m_duration ? ActionResult::Running : ActionResult::Finished;
}

int32 PlayAnimation::QuietSteps(const System::Time& step) const {
    // An Update that leaves the clock short of the duration answers Running.
    const int64 left = (m_duration - m_elapsed).Ticks();
    if (step.Ticks() <= 0 || left <= 0) return 0;
    // One fewer than in PerformWork, because the update that fills the duration must not be
    // skipped. With 10 ticks left and steps of 4 it is 9 / 4 = 2, and the third update finishes;
    // with 8 left it is 1.
    return static_cast<int32>(std::min<int64>((left - 1) / step.Ticks(), INT32_MAX));
}

void PlayAnimation::Persist(IO::Stream& stream) {
    Action::Persist(stream);
    IO::Serializer s(stream, PlayAnimationVersion);
    Object::InternalBasePtr::SerializeAs<ComponentEntity>(s, m_target, "target");
    s.Serialize(m_animation, "animation");
    m_duration.Serialize(s, "duration");
    m_elapsed.Serialize(s, "elapsed");
}

// ---------------------------------------------------------------- ShowTool

int32 ShowTool::Start(ActionStack& /*stack*/) {
    if (m_citizen) {
        ActionNeighbours& n = ActionWorld::Neighbours();
        // The carried-goods value is negative and so needs its own test beside the tool range.
        // Other values, the default -1 among them, empty the hand.
        if ((m_tool >= 0 && m_tool <= ActionLimits::HighestToolModel) || m_tool == ActionLimits::ShowCarriedGoods)
            n.AttachTool(*m_citizen, m_tool);
        else
            n.DetachTool(*m_citizen);
    }
    return ActionResult::Running;
}

void ShowTool::Cancel() {
    if (m_citizen) ActionWorld::Neighbours().DetachTool(*m_citizen);
}

void ShowTool::ListTargets(ActionTargets& out) const {
    if (m_citizen) out.Add(m_citizen->GetOwner());
}

void ShowTool::Persist(IO::Stream& stream) {
    Action::Persist(stream);
    IO::Serializer s(stream, ShowToolVersion);
    Object::InternalBasePtr::SerializeAs<CitizenComponent>(s, m_citizen, "citizen");
    s.Serialize(m_tool, "tool");
}

// ---------------------------------------------------------------- CompleteTask

int32 CompleteTask::ResolveJob() {
    // Swaps the current-job marker for the worker's actual job and stores it, so later calls and
    // saves keep to that job even if the worker's current job changes.
    if (m_jobId == ActionLimits::CurrentJobId && m_worker) m_jobId = ActionWorld::Neighbours().GetCurrentJob(*m_worker);
    return m_jobId;
}

int32 CompleteTask::Start(ActionStack& /*stack*/) {
    // Held in a local because the id is still needed for RemoveWork after OnTaskDone, when this
    // action may be gone.
    const int32 job = ResolveJob();
    // A negative id means there is no job to tell, which counts as success and lets the chain go
    // on.
    if (job < 0) return ActionResult::Finished;
    ActionNeighbours& n = ActionWorld::Neighbours();
    // The job's answer may cancel its workers (this stack among them): nothing of ours is read after.
    if (n.OnTaskDone(job, m_worker, m_target, m_flags) == 1) n.RemoveWork(job);
    return ActionResult::Finished;
}

void CompleteTask::Cancel() {
    const int32 job = ResolveJob();
    if (job >= 0) ActionWorld::Neighbours().OnTaskAbandoned(job, m_worker, m_target, m_flags);
}

void CompleteTask::ListTargets(ActionTargets& out) const {
    out.Add(m_target);
    if (m_worker) out.Add(m_worker->GetOwner());
}

void CompleteTask::Persist(IO::Stream& stream) {
    Action::Persist(stream);
    IO::Serializer s(stream, CompleteTaskVersion);
    Object::InternalBasePtr::SerializeAs<CitizenComponent>(s, m_worker, "worker");
    Object::InternalBasePtr::SerializeAs<ComponentEntity>(s, m_target, "target");
    s.Serialize(m_flags, "flags");
    // Blocks of version 0 carry no job id. They get the current-job marker, which ResolveJob turns
    // into a job when the step starts or is cancelled.
    if (s.GetVersion() >= 1) s.Serialize(m_jobId, "jobId");
    else if (s.IsReading()) m_jobId = ActionLimits::CurrentJobId;
}

// ---------------------------------------------------------------- CompleteRoad

int32 CompleteRoad::Start(ActionStack& /*stack*/) {
    Map* map = ActionWorld::GetCurrent().map;
    // Without a map or with an invalid cell nothing is laid, yet the step still finishes rather
    // than failing the chain.
    if (map && map->IsValidCell(m_cell)) map->CompleteRoadCell(m_cell, m_groundValue, static_cast<uint8>(m_newType));
    return ActionResult::Finished;
}

void CompleteRoad::Persist(IO::Stream& stream) {
    Action::Persist(stream);
    IO::Serializer s(stream, CompleteRoadVersion);
    s.Serialize(m_cell, "cell");
    s.Serialize(m_groundValue, "groundValue");
    s.Serialize(m_newType, "newType");
}

// ---------------------------------------------------------------- SendComponentMessage

int32 SendComponentMessage::Start(ActionStack& /*stack*/) {
    Component* receiver = m_target ? m_target->GetComponentExact(m_type) : nullptr;
    if (!receiver) return ActionResult::Failed;
    // The receiver may re-plan this very stack: nothing of ours is read after the call.
    receiver->OnWorkEvent(m_message, m_sender, m_argument, m_second);
    return ActionResult::Finished;
}

void SendComponentMessage::Persist(IO::Stream& stream) {
    Action::Persist(stream);
    IO::Serializer s(stream, SendComponentMessageVersion);
    Object::InternalBasePtr::SerializeAs<ComponentEntity>(s, m_target, "target");
    Object::InternalBasePtr::SerializeAs<ComponentEntity>(s, m_sender, "sender");
    m_type.Serialize(s, "type");
    s.Serialize(m_message, "message");
    // Both numbers pass through unsigned copies, so -1 is stored as 4294967295 and comes back as
    // -1. When writing, the assignments at the end only put the same values back.
    uint32 first = static_cast<uint32>(m_argument), second = static_cast<uint32>(m_second);
    s.Serialize(first, "argument");
    s.Serialize(second, "second");
    m_argument = static_cast<int32>(first);
    m_second = static_cast<int32>(second);
}
