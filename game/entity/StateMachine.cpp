#include "game/entity/StateMachine.h"

#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityLimits.h"
#include "game/entity/StateNode.h"
#include "io/Serializer.h"

StateNode* StateMachine::FindAnswering(StateNode* from, int32 stateId, int32& index) const {
    StateNode* root = from;
    for (StateNode* n = from ? from->GetLeaf() : nullptr; n; n = n->GetParent()) {
        root = n;
        int32 i = n->FindState(stateId);
        if (i >= 0) {
            index = i;
            return n;
        }
    }
    // No node declares the id (a table error): stay on the root without a record, so no callback
    // runs and every request is refused until the data is fixed.
    index = -1;
    return root;
}

void StateMachine::OfferAlongChain(Offer what, const System::Time& time) {
    StateNode* node = m_node;
    int32 index = m_currentIndex;
    while (node) {
        if (index >= 0) {
            bool handled = false;
            switch (what) {
                case Offer::Enter: handled = node->CallEnter(*this, index); break;
                case Offer::Exit: handled = node->CallExit(*this, index); break;
                case Offer::Step: handled = node->CallStepUpdate(*this, time, index); break;
                case Offer::Update: handled = node->CallUpdate(*this, time, index); break;
            }
            if (handled) return;
        }
        node = node->GetParent();
        if (node) index = node->FindState(m_currentId);
    }
}

bool StateMachine::IsIdleAtStep() const {
    if (m_pendingId != -1) return false;
    if (m_currentId == -1) return true;
    // The nodes a step offer would ask, in its order.
    int32 index = m_currentIndex;
    for (StateNode* node = m_node; node;) {
        if (node->HasStep(index)) return false;
        node = node->GetParent();
        if (node) index = node->FindState(m_currentId);
    }
    return true;
}

void StateMachine::WakeHolder() const {
    if (ComponentEntity* entity = m_holder ? m_holder->GetOwner() : nullptr) entity->Wake();
}

void StateMachine::Run(const System::Time& time, bool periodic, bool runUpdate) {
    bool updated = false;
    int32 changes = 0;
    for (;;) {
        if (m_pendingId != -1) {
            if (changes >= EntityLimits::MaxStateChangesPerRun) return;   // left pending for the next run
            ++changes;
            // Leave.
            if (m_currentId != -1) {
                OfferAlongChain(Offer::Exit, time);
                if (m_pendingTransition >= 0 && m_node)
                    m_node->CallTransitionHandler(*this, m_currentIndex, m_pendingTransition);
            }
            // Switch.
            m_currentId = m_pendingId;
            int32 index = -1;
            m_node = FindAnswering(m_node, m_currentId, index);
            m_currentIndex = static_cast<int8>(index);
            m_pendingId = -1;
            m_pendingTransition = -1;
            // Enter; an enter callback may make another state pending.
            OfferAlongChain(Offer::Enter, time);
            if (m_pendingId != -1) continue;
        }
        if (!runUpdate || updated || m_currentId == -1) return;
        updated = true;
        OfferAlongChain(periodic ? Offer::Update : Offer::Step, time);
        if (m_pendingId == -1) return;
    }
}

int32 StateMachine::RequestState(int32 stateId) {
    if (m_currentId == -1) Flush();
    if (!m_node || m_currentId == -1) return -1;
    int32 target = stateId;
    int32 t = m_node->FindTransition(m_currentIndex, target);
    if (t < 0) return -1;
    m_pendingTransition = static_cast<int8>(t);
    m_pendingId = static_cast<int8>(stateId);
    WakeHolder();
    return stateId;
}

bool StateMachine::SendTrigger(int32 messageId) {
    if (!m_node || m_currentId == -1) return false;
    return m_node->DispatchTrigger(*this, m_currentIndex, messageId);
}

void StateMachine::Serialize(IO::Serializer& s, const char* label) {
    char fields[4] = {static_cast<char>(m_currentId), static_cast<char>(m_currentIndex),
                      static_cast<char>(m_pendingId), static_cast<char>(m_pendingTransition)};
    s.BeginRecord(label);
    s.Serialize(fields[0], "currentId");
    s.Serialize(fields[1], "currentIndex");
    s.Serialize(fields[2], "pendingId");
    s.Serialize(fields[3], "pendingTransition");
    s.EndRecord();
    if (s.IsReading()) {
        m_currentId = static_cast<int8>(fields[0]);
        m_currentIndex = static_cast<int8>(fields[1]);
        m_pendingId = static_cast<int8>(fields[2]);
        m_pendingTransition = static_cast<int8>(fields[3]);
    }
}

void StateMachine::ReselectNode(StateNode* root) {
    if (root) m_node = root;
    if (m_currentId == -1) {
        m_currentIndex = -1;
        return;
    }
    // The saved index belonged to the node that answered when the game was saved; the template may
    // have changed since, so both indices are looked up again.
    int32 index = -1;
    m_node = FindAnswering(m_node, m_currentId, index);
    m_currentIndex = static_cast<int8>(index);
    if (m_pendingId != -1 && m_pendingTransition >= 0) {
        int32 target = m_pendingId;
        int32 t = m_node ? m_node->FindTransition(m_currentIndex, target) : -1;
        if (t < 0) {
            // The current state no longer lists the pending target: refuse it as a new request would be.
            m_pendingId = -1;
            m_pendingTransition = -1;
        } else {
            m_pendingTransition = static_cast<int8>(t);
        }
    }
}
