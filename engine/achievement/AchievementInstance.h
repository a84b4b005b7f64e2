#pragma once
// A running achievement or scenario: its goal instances and whether it is met or failed. Both
// answers are final once reached.
#include "achievement/GoalList.h"
#include "object/ExternalPtr.h"
#include "object/Internal.h"
#include "system/Time.h"

namespace Achievement {

class Achievement;

class AchievementInstance : public Object::Internal {
    OBJECT_TYPE(AchievementInstance)

    AchievementInstance() = default;
    ~AchievementInstance() override = default;

    // Builds and starts the goal instances (null: none).
    void SetAchievement(Achievement* achievement);
    Achievement* GetAchievement() const { return m_achievement; }

    void Update(System::Time time);
    // Met: every goal met (an achievement without goals is never met). Failed: a goal failed.
    bool IsMet() const { return m_met; }
    bool HasFailed() const { return m_failed; }

    GoalList& GetGoalList() { return m_goals; }
    const GoalList& GetGoalList() const { return m_goals; }

    void Persist(IO::Stream& stream) override;

private:
    Object::ExternalPtr<Achievement> m_achievement;
    GoalList m_goals;
    bool m_met = false;
    bool m_failed = false;
};

}  // namespace Achievement
