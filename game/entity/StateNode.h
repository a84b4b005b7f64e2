/*
 * Lets the state machine run callbacks of different controller classes through one interface. The
 * virtual methods take a record index, and the template turns it into a typed call on its owner,
 * using the one table that all instances of the class share. The machine gets an index from
 * FindState and passes it back to the same node, since another node's table may hold the state
 * elsewhere. A false result from an enter, exit, step or update call sends the offer on to the
 * parent.
 */
#pragma once
// A controller's window onto its class's state table. The nodes of one entity form a chain under
// the state machine component's root; the node linked last (the leaf) answers first.
#include "game/entity/StateTable.h"
#include "system/Time.h"
#include "system/Types.h"

class StateMachine;

class StateNode {
public:
    StateNode() = default;
    virtual ~StateNode() = default;
    // Neighbouring nodes and the machine hold plain pointers to a node, so a copy would have links
    // that nothing points back to.
    StateNode(const StateNode&) = delete;
    StateNode& operator=(const StateNode&) = delete;

    // Every index argument is a record index of this node's own table; an index outside the table
    // (-1 included) finds nothing and calls nothing.
    virtual int32 FindState(int32 stateId) const = 0;
    // targetId goes in as the wanted state and comes back as -1 when it is not listed, so a caller
    // that still needs the id passes a copy.
    virtual int32 FindTransition(int32 stateIndex, int32& targetId) const = 0;
    virtual bool DispatchTrigger(StateMachine& machine, int32 stateIndex, int32 messageId) = 0;
    virtual bool CallEnter(StateMachine& machine, int32 stateIndex) = 0;
    virtual bool CallExit(StateMachine& machine, int32 stateIndex) = 0;
    virtual void CallTransitionHandler(StateMachine& machine, int32 stateIndex, int32 transitionIndex) = 0;
    virtual bool CallStepUpdate(StateMachine& machine, const System::Time& step, int32 stateIndex) = 0;
    virtual bool CallUpdate(StateMachine& machine, const System::Time& elapsed, int32 stateIndex) = 0;
    virtual bool HasStep(int32 stateIndex) const = 0;
    virtual bool IsBuilt() const = 0;

    StateNode* GetParent() const { return m_parent; }
    StateNode* GetChild() const { return m_child; }
    void SetParent(StateNode* parent) { m_parent = parent; }
    void SetChild(StateNode* child) { m_child = child; }
    StateNode* GetLeaf() {
        StateNode* n = this;
        while (n->m_child) n = n->m_child;
        return n;
    }

private:
    StateNode* m_parent = nullptr;
    StateNode* m_child = nullptr;
};

// The node over StateTable<T>, embedded in every instance of T (T's constructor passes itself).
template <class T>
class TableStateNode final : public StateNode {
public:
    using Table = StateTable<T>;
    // Get builds the table if this is its first use. The owner is only stored here, since its own
    // constructor is still running.
    explicit TableStateNode(T* owner) : m_owner(owner), m_table(&Table::Get()) {}

    int32 FindState(int32 stateId) const override {
        // The first match wins: with ids 0, 3 and 5, state 3 gives index 1, and a second record
        // with id 3 would not be found.
        for (int32 i = 0; i < m_table->GetCount(); ++i)
            if (m_table->GetRecord(i).id == stateId) return i;
        return -1;
    }
    int32 FindTransition(int32 stateIndex, int32& targetId) const override {
        if (Valid(stateIndex)) {
            const auto& list = m_table->GetRecord(stateIndex).transitions;
            for (int32 i = 0; i < list.count; ++i)
                if (list.items[i].target == targetId) return i;
        }
        targetId = -1;
        return -1;
    }
    // The first entry for the message ends the search, even when its handler is null. The handler
    // receives the entry's position in the trigger list, not the state index.
    bool DispatchTrigger(StateMachine& machine, int32 stateIndex, int32 messageId) override {
        if (!Valid(stateIndex)) return false;
        const auto& list = m_table->GetRecord(stateIndex).triggers;
        for (int32 i = 0; i < list.count; ++i) {
            if (list.items[i].message != messageId) continue;
            return list.items[i].handler ? list.items[i].handler(*m_owner, machine, i, messageId) : false;
        }
        return false;
    }
    bool CallEnter(StateMachine& machine, int32 stateIndex) override {
        if (!Valid(stateIndex)) return false;
        auto cb = m_table->GetRecord(stateIndex).enter;
        return cb ? cb(*m_owner, machine) : false;
    }
    bool CallExit(StateMachine& machine, int32 stateIndex) override {
        if (!Valid(stateIndex)) return false;
        auto cb = m_table->GetRecord(stateIndex).exit;
        return cb ? cb(*m_owner, machine) : false;
    }
    // The machine calls this after the exit callbacks and before it switches, so stateIndex is the
    // state being left and transitionIndex counts within that state's list.
    void CallTransitionHandler(StateMachine& machine, int32 stateIndex, int32 transitionIndex) override {
        if (!Valid(stateIndex)) return;
        const auto& list = m_table->GetRecord(stateIndex).transitions;
        if (transitionIndex < 0 || transitionIndex >= list.count) return;
        if (auto h = list.items[transitionIndex].handler) h(*m_owner, machine, stateIndex, transitionIndex);
    }
    bool CallStepUpdate(StateMachine& machine, const System::Time& step, int32 stateIndex) override {
        if (!Valid(stateIndex)) return false;
        auto cb = m_table->GetRecord(stateIndex).step;
        return cb ? cb(*m_owner, machine, step) : false;
    }
    bool CallUpdate(StateMachine& machine, const System::Time& elapsed, int32 stateIndex) override {
        if (!Valid(stateIndex)) return false;
        auto cb = m_table->GetRecord(stateIndex).update;
        return cb ? cb(*m_owner, machine, elapsed) : false;
    }
    // Looks for the callback without running it, which lets the machine tell whether its holder
    // may rest.
    bool HasStep(int32 stateIndex) const override { return Valid(stateIndex) && m_table->GetRecord(stateIndex).step; }
    bool IsBuilt() const override { return m_table->IsBuilt(); }
    T* GetOwner() const { return m_owner; }

private:
    bool Valid(int32 index) const { return index >= 0 && index < m_table->GetCount(); }

    T* m_owner;
    const Table* m_table;
};
