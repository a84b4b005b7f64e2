#pragma once
// One step of what a character does (walk, work, take goods, report a task). Actions of one step
// are chained through next into a group; the ActionStack runs the group on top.
//
// Ownership: an action owns its successor, so deleting a group's head deletes the group. An
// action never deletes itself. Start and Update may clear, push onto or refill the stack that
// runs them (a message that re-plans, a removal that cancels workers): the stack, not the
// action, checks afterwards whether the action still exists.
#include <memory>

#include "object/Internal.h"
#include "system/Time.h"
#include "system/Types.h"

class ActionStack;
class ComponentEntity;

// What Start and Update answer.
namespace ActionResult {
constexpr int32 Finished = 0;
constexpr int32 Running = 1;
constexpr int32 Failed = 2;
}  // namespace ActionResult

// The entities an action would touch: at most a target or two and the actor's own entity.
struct ActionTargets {
    static constexpr int32 Capacity = 4;
    const ComponentEntity* entities[Capacity] = {};
    int32 count = 0;
    void Add(const ComponentEntity* e) {
        if (e && count < Capacity) entities[count++] = e;
    }
    bool Has(const ComponentEntity* e) const {
        for (int32 i = 0; i < count; ++i)
            if (entities[i] == e) return true;
        return false;
    }
};

// Version of the base block every action writes first.
inline constexpr int32 ActionVersion = 0;

class Action : public Object::Internal {
    OBJECT_TYPE(Action)

    Action() = default;
    ~Action() override = default;
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    // The started flag; next is not saved (only group heads are).
    void Persist(IO::Stream& stream) override;

    virtual int32 Start(ActionStack& stack) = 0;
    virtual int32 Update(ActionStack& /*stack*/, const System::Time& /*step*/) { return ActionResult::Finished; }
    virtual void SlowUpdate(ActionStack& /*stack*/, const System::Time& /*elapsed*/) {}
    // After an Update that answered Running: how many further Updates of this step length would
    // do nothing but add the step to the action's own clock and answer Running again. The stack
    // skips them and later hands the time over at once through CatchUp, before anything else
    // reaches the action.
    virtual int32 QuietSteps(const System::Time& /*step*/) const { return 0; }
    virtual void CatchUp(const System::Time& /*skipped*/) {}
    virtual void Stop(ActionStack& /*stack*/) {}
    // Undoes reservations and claims, reports an abandoned task. Called only by Clear, started or not.
    virtual void Cancel() {}
    // The entities the action would touch. The town files every member of a group under them when it
    // joins the stack, so a deleted entity finds the chains aimed at it without a walk over every
    // character; an action that aims elsewhere mid-way tells its stack (ActionStack::NoteTargets).
    virtual void ListTargets(ActionTargets& /*out*/) const {}
    // Whether the action would touch the entity (the town drops chains aimed at a deleted one).
    bool RefersTo(const ComponentEntity* entity) const {
        if (!entity) return false;
        ActionTargets targets;
        ListTargets(targets);
        return targets.Has(entity);
    }

    Action* GetNext() const { return m_next.get(); }
    void SetNext(std::unique_ptr<Action> next) { m_next = std::move(next); }
    std::unique_ptr<Action> TakeNext() { return std::move(m_next); }
    bool IsStarted() const { return m_started; }
    void SetStarted(bool started) { m_started = started; }

private:
    std::unique_ptr<Action> m_next;
    bool m_started = false;
};
