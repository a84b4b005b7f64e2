/*
 * Turns a goal's answers into a stored state that IsMet reads and Persist saves.
 */
#include "achievement/GoalInstance.h"

#include "achievement/Goal.h"
#include "io/Serializer.h"

namespace Achievement {

OBJECT_REGISTER(GoalInstance, "Object::Internal");

void GoalInstance::Update(System::Time, GoalList&) {
    if (m_state == GoalFailed) return;
    int32 answer = m_goal ? m_goal->Evaluate() : GoalNotMet;
    if (answer == GoalFailed) m_state = GoalFailed;
    else if (answer == GoalMet || IsComplete()) m_state = GoalMet;
    else m_state = GoalNotMet;
}

bool GoalInstance::IsMet() const {
    if (m_state == GoalFailed) return false;
    // IsComplete is asked again here, so an instance that completes between two updates counts as
    // met before Update stores it.
    return m_state == GoalMet || IsComplete();
}

constexpr int32 GoalInstanceVersion = 0;

void GoalInstance::Persist(IO::Stream& stream) {
    Object::Internal::Persist(stream);
    IO::Serializer s(stream, GoalInstanceVersion);
    m_goal.Serialize(s, "goal");
    s.Serialize(m_state, "state");
    // A state outside 0 to 2 in a save, such as 7, becomes GoalNotMet.
    if (s.IsReading() && (m_state < GoalNotMet || m_state > GoalFailed)) m_state = GoalNotMet;
}

}  // namespace Achievement
