#pragma once
// A character's actions, the current one last. The stack owns its actions.
#include <memory>
#include <vector>

#include "game/citizen/Action.h"

class ActionStack {
public:
    void Push(std::unique_ptr<Action> action) { m_entries.push_back(std::move(action)); }
    // Cancels and deletes every action; the stack is then empty.
    void Clear() { m_entries.clear(); }
    int32_t GetCount() const { return static_cast<int32_t>(m_entries.size()); }
    Action* GetEntry(int32_t index) const { return m_entries[static_cast<size_t>(index)].get(); }
    bool IsEmpty() const { return m_entries.empty(); }

private:
    std::vector<std::unique_ptr<Action>> m_entries;
};
