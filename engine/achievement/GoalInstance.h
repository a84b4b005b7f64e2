#pragma once
// The running state of one goal. The base update asks the goal: failed is final, met follows the
// goal's answer from update to update; an instance that decides by itself (IsComplete) counts
// as met while it says so.
#include "object/ExternalPtr.h"
#include "object/Internal.h"
#include "system/Time.h"

namespace Achievement {

class Goal;
class GoalList;

class GoalInstance : public Object::Internal {
    OBJECT_TYPE(GoalInstance)

    GoalInstance() = default;
    ~GoalInstance() override = default;

    void SetGoal(Goal* goal) { m_goal = goal; }
    Goal* GetGoal() const { return m_goal; }

    // Called once when the instance begins (not again after a restore).
    virtual void Start() {}
    virtual void Update(System::Time time, GoalList& list);
    virtual bool IsComplete() const { return false; }

    bool IsMet() const;
    bool HasFailed() const { return m_state == 2; }
    int32 GetState() const { return m_state; }

    void Persist(IO::Stream& stream) override;

private:
    Object::ExternalPtr<Goal> m_goal;
    int32 m_state = 0;   // GoalState
};

}  // namespace Achievement
