#include "game/citizen/ActionStack.h"

#include <algorithm>

#include "game/citizen/actions/ActionLimits.h"
#include "game/entity/ComponentEntity.h"
#include "game/town/TownRegistry.h"
#include "game/town/TownServices.h"
#include "io/Serializer.h"
#include "object/PersistScope.h"

OBJECT_REGISTER_ABSTRACT(Action, "Object::Internal");

void Action::Persist(IO::Stream& stream) {
    Object::Internal::Persist(stream);
    IO::Serializer s(stream, ActionVersion);
    s.Serialize(m_started, "started");
}

ActionStack::~ActionStack() = default;

bool ActionStack::IsInStack(const Action* group) const {
    Settle();
    for (int32 i = 0; i <= m_top; ++i)
        if (m_slots[static_cast<size_t>(i)].get() == group) return true;
    return false;
}

Action* ActionStack::Push(std::unique_ptr<Action> head) {
    if (!head) return nullptr;
    Settle();
    if (m_slots.empty()) m_slots.resize(ActionLimits::FirstSlotCount);
    else if (static_cast<int32>(m_slots.size()) == m_top + 1) m_slots.resize(m_slots.size() * 2);
    ++m_changes;
    if (Action* covered = GetTopGroup()) {
        for (Action* m = covered; m; m = m->GetNext()) {
            if (!m->IsStarted()) continue;
            m->SetStarted(false);
            const uint32 before = m_changes;
            m->Stop(*this);
            if (m_changes != before && !IsInStack(covered)) break;
        }
    }
    // A Stop above may have changed the stack: the new head goes on whatever is top now.
    if (static_cast<int32>(m_slots.size()) == m_top + 1) m_slots.resize(m_slots.size() * 2);
    ++m_top;
    Action* raw = head.get();
    m_slots[static_cast<size_t>(m_top)] = std::move(head);
    m_topGroup = raw;
    for (const Action* m = raw; m; m = m->GetNext()) NoteTargets(*m);
    if (ComponentEntity* entity = m_holder ? m_holder->GetOwner() : nullptr) entity->Wake();
    return raw;
}

void ActionStack::LinkToTop(std::unique_ptr<Action> action) {
    Settle();
    Action* head = GetTopGroup();
    if (!head || !action) return;
    Action* last = head;
    while (last->GetNext()) last = last->GetNext();
    Action* linked = action.get();
    last->SetNext(std::move(action));
    ++m_links;
    NoteTargets(*linked);
}

void ActionStack::Clear() {
    Settle();
    // Detach first: a Cancel that reaches this stack again finds it empty.
    std::vector<std::unique_ptr<Action>> groups;
    for (int32 i = 0; i < static_cast<int32>(m_slots.size()); ++i)
        if (m_slots[static_cast<size_t>(i)]) groups.push_back(std::move(m_slots[static_cast<size_t>(i)]));
    std::unique_ptr<Action> onEmpty = std::move(m_onEmpty);
    m_top = -1;
    m_topGroup = nullptr;
    ++m_changes;
    ++m_clears;
    for (std::unique_ptr<Action>& group : groups)
        for (Action* m = group.get(); m; m = m->GetNext()) m->Cancel();
}

void ActionStack::SetOnEmpty(std::unique_ptr<Action> chain) { m_onEmpty = std::move(chain); }

int32 ActionStack::StartMembers(Action* group) {
    int32 r = ActionResult::Running;
    for (Action* m = group; m; m = m->GetNext()) {
        m->SetStarted(true);
        const uint32 before = m_changes;
        r = m->Start(*this);
        if (r != ActionResult::Running) break;
        // Pushed or cleared: the rest of this group is not ours to start now.
        if (m_changes != before) break;
    }
    return r;
}

void ActionStack::FindTopGroup() { m_topGroup = m_top >= 0 ? m_slots[static_cast<size_t>(m_top)].get() : nullptr; }

void ActionStack::PopTop() {
    Settle();
    std::unique_ptr<Action> group = std::move(m_slots[static_cast<size_t>(m_top)]);
    --m_top;
    FindTopGroup();
    ++m_changes;
    for (Action* m = group.get(); m; m = m->GetNext()) {
        if (!m->IsStarted()) continue;
        m->SetStarted(false);
        m->Stop(*this);
    }
}

bool ActionStack::StillHas(const Action* group, uint32 clearsBefore) const {
    // A clear deletes every group (and a new head may then reuse an old address).
    return m_clears == clearsBefore && IsInStack(group);
}

void ActionStack::PayOwed() const {
    Action* group = m_quietGroup;
    const System::Time owed = m_owed;
    m_quiet = 0;
    m_owed = System::Time::Zero();
    m_quietGroup = nullptr;
    if (group && !owed.IsZero()) group->CatchUp(owed);
}

void ActionStack::RunGroups(const System::Time& step) {
    Settle();
    while (m_top >= 0) {
        Action* group = m_topGroup;
        if (!group) {
            --m_top;
            FindTopGroup();
            continue;
        }
        int32 r = ActionResult::Running;
        if (!group->IsStarted()) {
            const uint32 before = m_changes;
            const uint32 clears = m_clears;
            r = StartMembers(group);
            if (m_top < 0) {
                if (r == ActionResult::Failed) Clear();
                break;
            }
            if (m_changes != before) {
                if (!StillHas(group, clears)) {
                    // Cleared and planned anew from inside a Start: the new plan is not ours to
                    // judge by our answer; it starts on the next step.
                    return;
                }
                if (m_topGroup != group) {
                    // A Start pushed a group (a delivery pushing its walk): the new top group is
                    // updated in this pass and started on the next step.
                    if (r == ActionResult::Failed) {
                        Clear();
                        return;
                    }
                    group = m_topGroup;
                    r = ActionResult::Running;
                }
            }
        }
        if (r == ActionResult::Running) {
            for (Action* m = group; m; m = m->GetNext()) {
                const uint32 before = m_changes;
                const uint32 clears = m_clears;
                r = m->Update(*this, step);
                if (m_changes != before) {
                    // The stack changed under this group: act on the answer only while the group
                    // is still on top; anything else ends the pass.
                    const bool alive = StillHas(group, clears);
                    if (alive && m_topGroup == group) {
                        if (r != ActionResult::Running) break;
                        continue;
                    }
                    if (r == ActionResult::Failed && alive) Clear();
                    if (m_top < 0) RunOnEmpty();
                    return;
                }
                if (r != ActionResult::Running) break;
            }
            if (r == ActionResult::Running) {
                // Still on top and alone in its group: its next steps may run only its clock.
                if (group == m_topGroup && !group->GetNext()) {
                    m_quiet = group->QuietSteps(step);
                    if (m_quiet > 0) {
                        m_quietStep = step;
                        m_quietGroup = group;
                    }
                }
                return;
            }
        }
        if (r == ActionResult::Finished) {
            PopTop();
            continue;
        }
        if (r == ActionResult::Failed) {
            Clear();
            return;
        }
    }
    if (m_top < 0) RunOnEmpty();
}

void ActionStack::RunOnEmpty() {
    // Detached while it runs: a receiver that re-plans installs its own chain, which must not
    // delete this one under it.
    std::unique_ptr<Action> chain = std::move(m_onEmpty);
    if (!chain) return;
    for (Action* m = chain.get(); m; m = m->GetNext()) {
        m->SetStarted(true);
        if (m->Start(*this) != ActionResult::Running) break;
    }
    // A plan made from inside the chain runs without an on-empty chain of its own: its owner
    // notices the empty stack at its next periodic turn.
    m_onEmpty.reset();
}

void ActionStack::SlowUpdate(const System::Time& elapsed) {
    Settle();
    Action* group = GetTopGroup();
    for (Action* m = group; m; m = m->GetNext()) {
        if (!m->IsStarted()) continue;
        const uint32 before = m_changes;
        m->SlowUpdate(*this, elapsed);
        if (m_changes != before) break;
    }
}

void ActionStack::NoteTargets(const Action& action) const {
    if (TownRegistry* town = TownServices::GetCurrent().registry) town->NoteActionTargets(m_holder, action);
}

bool ActionStack::CancelIfRefersTo(const ComponentEntity* entity) {
    Settle();
    for (int32 i = 0; i <= m_top; ++i)
        for (const Action* m = m_slots[static_cast<size_t>(i)].get(); m; m = m->GetNext())
            if (m->RefersTo(entity)) {
                Clear();
                return true;
            }
    return false;
}

namespace {

// A head as an internal-object reference; on reading, anything but an action is dropped.
void SerializeHead(IO::Serializer& s, std::unique_ptr<Action>& head, const char* label) {
    Object::Internal* object = head.get();
    Object::InternalBasePtr::Serialize(s, object, Action::GetStaticType(), label);
    if (s.IsReading() && !s.IsDependencyPass()) {
        (void)head.release();   // the object read is owned by the new pointer below
        head.reset(object ? Object::Cast<Action>(static_cast<Object::Base*>(object)) : nullptr);
    }
}

// A head read into a new stack: taken only when this read made it (the scope's next object), so
// that an action some other stack already owns, named again by a damaged save, is never owned
// twice. made collects the scope's index of every head taken.
void ReadHead(IO::Serializer& s, std::unique_ptr<Action>& head, const char* label, std::vector<int32>& made) {
    Object::PersistScope* scope = Object::PersistScope::Find(s.GetStream());
    const int32 next = scope ? scope->GetReadCount() : 0;
    Object::Internal* object = nullptr;
    Object::InternalBasePtr::Serialize(s, object, Action::GetStaticType(), label);
    if (!object) return;
    if (!scope || scope->GetReadCount() <= next || scope->GetRead(next) != object) {
        if (!s.HasFailed()) s.Fail("action stack: an action is named twice");
        return;
    }
    head.reset(Object::Cast<Action>(static_cast<Object::Base*>(object)));
    made.push_back(next);
}

// The actions chained after a head: a hunter's look-out runs beside its walk, and a game loaded
// without it would hunt otherwise than the one that was saved.
void WriteMembers(IO::Serializer& s, Action* head) {
    int32 count = 0;
    for (Action* m = head ? head->GetNext() : nullptr; m; m = m->GetNext()) ++count;
    s.SerializeCount(count, "members");
    for (Action* m = head ? head->GetNext() : nullptr; m; m = m->GetNext()) {
        Object::Internal* object = m;
        Object::InternalBasePtr::Serialize(s, object, Action::GetStaticType(), "member");
    }
}

void ReadMembers(IO::Serializer& s, Action* head, std::vector<int32>& made) {
    int32 count = 0;
    if (!s.SerializeCount(count, "members", 1)) return;
    if (count > 0 && !head) {
        s.Fail("action stack: members saved for an empty group");
        return;
    }
    Action* last = head;
    for (int32 i = 0; i < count && !s.HasFailed(); ++i) {
        std::unique_ptr<Action> member;
        ReadHead(s, member, "member", made);
        if (!member) {
            if (!s.HasFailed()) s.Fail("action stack: a group member is missing");
            return;
        }
        Action* taken = member.get();
        last->SetNext(std::move(member));
        last = taken;
    }
}

}  // namespace

bool ActionStack::Serialize(IO::Serializer& s) {
    // A save writes the clocks as the skipped steps left them.
    Settle();
    int32 top = m_top;
    int32 count = static_cast<int32>(m_slots.size());
    s.Serialize(top, "top");
    if (!s.SerializeCount(count, "slots", 1)) return false;
    if (s.IsReading()) {
        if (s.IsDependencyPass()) return !s.HasFailed();
        if (count > ActionLimits::MaxSavedSlots || top < -1 || top >= count) {
            s.Fail("action stack: top or slot count out of range");
            return false;
        }
        std::vector<std::unique_ptr<Action>> slots(static_cast<size_t>(count));
        std::vector<int32> made;
        const bool members = s.GetVersion() >= ActionStackMembersVersion;
        for (int32 i = 0; i < count; ++i) {
            ReadHead(s, slots[static_cast<size_t>(i)], "group", made);
            if (members) ReadMembers(s, slots[static_cast<size_t>(i)].get(), made);
        }
        std::unique_ptr<Action> onEmpty;
        ReadHead(s, onEmpty, "onEmpty", made);
        if (members) ReadMembers(s, onEmpty.get(), made);
        if (s.HasFailed()) {
            // The heads read go with the slots: the scope forgets them, so that nothing walks
            // them once they are freed.
            if (Object::PersistScope* scope = Object::PersistScope::Find(s.GetStream()))
                for (int32 index : made) scope->ForgetRead(index);
            return false;
        }
        // Nothing of the old stack is cancelled: a loaded stack replaces a fresh one.
        m_slots = std::move(slots);
        m_onEmpty = std::move(onEmpty);
        m_top = top;
        FindTopGroup();
        ++m_changes;
        return true;
    }
    const bool members = s.GetVersion() >= ActionStackMembersVersion;
    for (int32 i = 0; i < count; ++i) {
        SerializeHead(s, m_slots[static_cast<size_t>(i)], "group");
        if (members) WriteMembers(s, m_slots[static_cast<size_t>(i)].get());
    }
    SerializeHead(s, m_onEmpty, "onEmpty");
    if (members) WriteMembers(s, m_onEmpty.get());
    return !s.HasFailed();
}
