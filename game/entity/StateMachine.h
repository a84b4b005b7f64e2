#pragma once
// One entity's state machine over the chain of its controllers' state nodes. A requested state is
// accepted only when the current state lists it as a transition and is applied at the next Run:
// exit callbacks, the transition's handler, then enter callbacks of the new state.
#include "system/Time.h"
#include "system/Types.h"

namespace IO { class Serializer; }
class Component;
class StateNode;

class StateMachine {
public:
    // A machine with a holder wakes the holder's entity whenever a state falls pending, so that
    // the holder may rest while its state asks for nothing each step.
    explicit StateMachine(StateNode* root, Component* holder = nullptr) : m_node(root), m_holder(holder) {}
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    // Applies pending states, then offers one update (periodic: the update callback, else the
    // step callback) when runUpdate is set.
    void Run(const System::Time& time, bool periodic, bool runUpdate);
    void Update(const System::Time& elapsed) { Run(elapsed, true, true); }
    void StepUpdate(const System::Time& step) { Run(step, false, true); }
    void Flush() { Run(System::Time::Zero(), false, false); }

    // The requested id when the current state lists it, else -1 (nothing changes).
    int32 RequestState(int32 stateId);
    // No check: used for the initial state.
    void SetPendingState(int32 stateId) {
        m_pendingId = static_cast<int8>(stateId);
        WakeHolder();
    }
    // The pending id when one is set, else the current id (-1 when neither).
    int32 GetState() const { return m_pendingId != -1 ? m_pendingId : m_currentId; }
    // The result of the trigger handler that ran; false when none ran.
    bool SendTrigger(int32 messageId);

    // The four 8-bit fields, in the order current id, current index, pending id, pending transition.
    void Serialize(IO::Serializer& s, const char* label = nullptr);
    // After the chain has been relinked (a load), finds the node that answers for the current state
    // again and recomputes the indices against it.
    void ReselectNode(StateNode* root);

    int32 GetCurrentState() const { return m_currentId; }
    int32 GetCurrentIndex() const { return m_currentIndex; }
    int32 GetPendingState() const { return m_pendingId; }
    int32 GetPendingTransition() const { return m_pendingTransition; }
    StateNode* GetNode() const { return m_node; }
    // Whether a step would do nothing: no state pending and no node of the chain with a step
    // callback for the current state.
    bool IsIdleAtStep() const;

private:
    enum class Offer { Enter, Exit, Step, Update };
    void OfferAlongChain(Offer what, const System::Time& time);
    StateNode* FindAnswering(StateNode* from, int32 stateId, int32& index) const;
    void WakeHolder() const;

    StateNode* m_node;
    Component* m_holder = nullptr;
    int8 m_currentId = -1;
    int8 m_currentIndex = -1;
    int8 m_pendingId = 0;
    int8 m_pendingTransition = -1;
};
