/*
 * Creates, advances and saves the goal instances of one achievement. Build replaces the list with
 * new instances, which StartAll then starts; Persist, when reading, refills the list from the
 * stream and starts nothing. Both go through Clear, which deletes the old instances, so a pointer
 * taken from GetGoal must not be kept across them.
 */
#include "achievement/GoalList.h"

#include "achievement/Achievement.h"
#include "achievement/Goal.h"
#include "achievement/GoalInstance.h"
#include "achievement/OwnedRead.h"
#include "io/Serializer.h"

namespace Achievement {

GoalList::~GoalList() { Clear(); }

void GoalList::Clear() {
    for (GoalInstance* goal : m_goals) delete goal;
    m_goals.clear();
}

void GoalList::Build(const Achievement* achievement) {
    Clear();
    if (!achievement) return;
    for (int32 i = 0; i < achievement->GetGoalCount(); ++i) {
        Goal* goal = achievement->GetGoal(i);
        GoalInstance* instance = nullptr;
        if (goal) instance = Object::Cast<GoalInstance>(Object::Factory::CreateObject(goal->GetInstanceType()));
        // A goal that failed to load, or whose instance class is unknown, still holds its
        // place: a plain instance without a goal, which is never met.
        if (!instance) instance = new GoalInstance();
        if (!instance) continue;
        instance->SetGoal(goal);
        m_goals.push_back(instance);
    }
}

void GoalList::StartAll() {
    for (GoalInstance* goal : m_goals) goal->Start();
}

GoalInstance* GoalList::GetGoal(int32 index) const {
    if (index < 0 || index >= GetGoalCount()) return nullptr;
    return m_goals[index];
}

bool GoalList::AreGoalsMetExcept(const GoalInstance* except) const {
    // Leaving one out lets an instance ask about the rest from its own IsComplete without IsMet
    // calling back into it. An empty list answers true.
    for (const GoalInstance* goal : m_goals)
        if (goal != except && !goal->IsMet()) return false;
    return true;
}

bool GoalList::HasAnyFailed() const {
    for (const GoalInstance* goal : m_goals)
        if (goal->HasFailed()) return true;
    return false;
}

void GoalList::Update(System::Time time) {
    // Goals update in list order, so one that looks at the list sees new states before it and old
    // ones after it.
    for (GoalInstance* goal : m_goals) goal->Update(time, *this);
}

void GoalList::Persist(IO::Serializer& s) {
    int32 count = GetGoalCount();
    s.SerializeCount(count, "goals", 4);
    if (s.IsReading()) {
        Clear();
        for (int32 i = 0; i < count && !s.HasFailed(); ++i) {
            // A null result adds nothing, so the list can end up shorter than count.
            if (GoalInstance* goal = ReadOwned<GoalInstance>(s, nullptr, "goal")) m_goals.push_back(goal);
        }
    } else {
        for (GoalInstance* goal : m_goals) {
            Object::InternalPtr<GoalInstance> ptr(goal);
            ptr.Serialize(s, nullptr);
        }
    }
}

}  // namespace Achievement
