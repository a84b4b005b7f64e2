#pragma once
// The stack of action groups of one character, run on every simulation step.
//
// The top group is started (its members in chain order) and updated; a finished group is popped
// and the next one starts in the same step; a failed one clears the whole stack, cancelling every
// member and deleting the on-empty chain unrun. When the last group is popped the on-empty chain
// (normally a message that makes the citizen decide again) is started once.
//
// Re-entrancy: an action's Start, Update, SlowUpdate, Stop or Cancel may clear the stack, push
// onto it or run it again (a re-plan from inside a message, a death, a job removal cancelling its
// workers). The stack counts its changes and, after every call into an action, touches that
// action's group again only when nothing changed or the group is still where it was. Clear and
// the on-empty run detach what they work on before calling out, so a nested Clear or SetOnEmpty
// never deletes an action that is still running.
//
// Saved: every group and the on-empty chain, each head with its members.
// Main thread only.
#include <memory>
#include <vector>

#include "game/citizen/Action.h"
#include "system/Time.h"
#include "system/Types.h"

namespace IO { class Serializer; }
class Component;
class ComponentEntity;

// The owner's block version from which a stack saves the actions chained after each head.
inline constexpr int32 ActionStackMembersVersion = 1;

class ActionStack {
public:
    ActionStack() = default;
    ~ActionStack();
    ActionStack(const ActionStack&) = delete;
    ActionStack& operator=(const ActionStack&) = delete;

    // The component that runs this stack: a push wakes its entity if it rests.
    void SetHolder(Component* holder) { m_holder = holder; }
    // Covers the running group (its started members are stopped) and puts head on top.
    Action* Push(std::unique_ptr<Action> head);
    // The action becomes the second member of the top group (whose head has no successor yet).
    void LinkToTop(std::unique_ptr<Action> action);
    // Cancels every member of every group (started or not), deletes them and the on-empty chain.
    void Clear();
    void SetOnEmpty(std::unique_ptr<Action> chain);
    Action* GetOnEmpty() const { return m_onEmpty.get(); }

    // The run loop; callers call it while the stack is not empty. A group of one action that
    // said its next steps only run its clock (a work animation, a wait) is not touched for them:
    // the stack keeps the time and hands it over before anything else reaches the group.
    void Update(const System::Time& step) {
        if (m_quiet > 0 && step == m_quietStep) {
            --m_quiet;
            m_owed += step;
            return;
        }
        RunGroups(step);
    }
    void SlowUpdate(const System::Time& elapsed);
    // Files the stack's holder in the town under the action's targets: an action that aims
    // elsewhere mid-way calls this (Push and LinkToTop do it for every member they add).
    void NoteTargets(const Action& action) const;
    // Clears the stack when any member of a group would touch the entity; true when it did.
    bool CancelIfRefersTo(const ComponentEntity* entity);

    // Top, slot count, and each group and the on-empty chain: its head, then (from the owner's
    // block version ActionStackMembersVersion on) the actions chained after it. A failed read
    // changes nothing.
    bool Serialize(IO::Serializer& s);

    int32 GetTop() const { return m_top; }
    bool IsEmpty() const { return m_top < 0; }
    int32 GetSlotCount() const { return static_cast<int32>(m_slots.size()); }
    // The actions handed out are brought up to date first.
    Action* GetSlot(int32 index) const {
        Settle();
        return m_slots[static_cast<size_t>(index)].get();
    }
    Action* GetTopGroup() const {
        Settle();
        return m_topGroup;
    }
    // The group heads from the bottom (the town's walk over every character's chain).
    int32 GetCount() const { return m_top + 1; }
    Action* GetEntry(int32 index) const { return GetSlot(index); }
    // Rises on every push, pop and clear (tests, and callers that must know whether a call
    // they made changed the plan).
    uint32 GetChangeSerial() const { return m_changes; }
    // Rises as well when a member is linked to the top group, which the change serial leaves
    // alone (the step's control flow reads that one).
    uint32 GetShapeSerial() const { return m_changes + m_links; }

private:
    void RunGroups(const System::Time& step);
    // Hands the skipped steps' time to the quiet group and ends the skipping.
    void Settle() const {
        if (m_quiet > 0 || !m_owed.IsZero()) PayOwed();
    }
    void PayOwed() const;
    // Starts the members of group; Running unless one answered otherwise.
    int32 StartMembers(Action* group);
    // Removes the group in the top slot, stopping its started members.
    void PopTop();
    // Reads the top slot into m_topGroup after m_top moved.
    void FindTopGroup();
    void RunOnEmpty();
    bool IsInStack(const Action* group) const;
    bool StillHas(const Action* group, uint32 clearsBefore) const;

    std::vector<std::unique_ptr<Action>> m_slots;
    std::unique_ptr<Action> m_onEmpty;
    Component* m_holder = nullptr;
    int32 m_top = -1;
    // The top slot's group, kept here: the step reads it for every character, and the slots
    // live elsewhere in memory.
    Action* m_topGroup = nullptr;
    uint32 m_changes = 0;
    uint32 m_clears = 0;
    uint32 m_links = 0;
    // Steps of m_quietStep still to skip, the time skipped so far and the group it belongs to.
    mutable int32 m_quiet = 0;
    mutable System::Time m_owed;
    mutable System::Time m_quietStep;
    mutable Action* m_quietGroup = nullptr;
};
