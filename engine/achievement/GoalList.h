#pragma once
// The goal instances of one running achievement, in the achievement's goal order. Owns them.
#include <vector>

#include "system/Time.h"
#include "system/Types.h"

namespace IO { class Serializer; }

namespace Achievement {

class Achievement;
class GoalInstance;

class GoalList {
public:
    GoalList() = default;
    ~GoalList();
    GoalList(const GoalList&) = delete;
    GoalList& operator=(const GoalList&) = delete;

    // One new instance per goal of the achievement (of the goal's instance type), not started.
    void Build(const Achievement* achievement);
    void StartAll();
    void Clear();

    int32 GetGoalCount() const { return static_cast<int32>(m_goals.size()); }
    GoalInstance* GetGoal(int32 index) const;
    // Every goal but except is met.
    bool AreGoalsMetExcept(const GoalInstance* except) const;
    bool AreAllMet() const { return !m_goals.empty() && AreGoalsMetExcept(nullptr); }
    bool HasAnyFailed() const;

    void Update(System::Time time);
    // The instances as an object graph (count, then each instance).
    void Persist(IO::Serializer& s);

private:
    std::vector<GoalInstance*> m_goals;
};

}  // namespace Achievement
