#pragma once
// The static state table of one controller class: which states the class takes part in, what it
// does on entering, staying in and leaving each, where each may go next and which messages it
// answers. Filled once by the class's SetupStates before any entity exists; read-only afterwards.
//
// A controller class registers its table in its .cpp with STATE_TABLE_REGISTER(Class): the table
// is then built during static initialisation (and, in any case, on first use).
#include <cstddef>

#include "game/entity/EntityLimits.h"
#include "system/Time.h"
#include "system/Types.h"

class StateMachine;

// A list that holds its elements in place: no heap, fixed capacity.
template <class E, int32 Capacity>
struct FixedList {
    E items[Capacity] = {};
    int32 count = 0;

    // Appending past the capacity is a table-building error; it is dropped rather than written
    // past the end.
    bool Append(const E& e) {
        if (count >= Capacity) return false;
        items[count++] = e;
        return true;
    }
    void Clear() { count = 0; }
};

// Callback types over the owning controller class T. A null callback counts as "not handled".
template <class T>
struct StateCallbacks {
    using EnterFunction = bool (*)(T& owner, StateMachine& machine);
    using ExitFunction = bool (*)(T& owner, StateMachine& machine);
    using StepFunction = bool (*)(T& owner, StateMachine& machine, const System::Time& step);
    using UpdateFunction = bool (*)(T& owner, StateMachine& machine, const System::Time& elapsed);
    // Enter and exit share a signature, as do the every-step and the slow callback, so AddState
    // takes each wrapped in its own type: a callback written in another's place does not compile.
    struct Enter {
        constexpr Enter(std::nullptr_t = nullptr) {}
        constexpr explicit Enter(EnterFunction f) : function(f) {}
        EnterFunction function = nullptr;
    };
    struct Exit {
        constexpr Exit(std::nullptr_t = nullptr) {}
        constexpr explicit Exit(ExitFunction f) : function(f) {}
        ExitFunction function = nullptr;
    };
    struct Step {
        constexpr Step(std::nullptr_t = nullptr) {}
        constexpr explicit Step(StepFunction f) : function(f) {}
        StepFunction function = nullptr;
    };
    struct Update {
        constexpr Update(std::nullptr_t = nullptr) {}
        constexpr explicit Update(UpdateFunction f) : function(f) {}
        UpdateFunction function = nullptr;
    };
    using TransitionHandler = void (*)(T& owner, StateMachine& machine, int32 stateIndex, int32 transitionIndex);
    using TriggerHandler = bool (*)(T& owner, StateMachine& machine, int32 triggerIndex, int32 messageId);
};

template <class T>
struct StateRecord {
    using CB = StateCallbacks<T>;
    struct Transition {
        int32 target = -1;
        typename CB::TransitionHandler handler = nullptr;
    };
    struct Trigger {
        int32 message = -1;
        typename CB::TriggerHandler handler = nullptr;
    };

    int32 id = -1;
    typename CB::EnterFunction enter = nullptr;
    typename CB::StepFunction step = nullptr;
    typename CB::UpdateFunction update = nullptr;
    typename CB::ExitFunction exit = nullptr;
    FixedList<Transition, EntityLimits::MaxTransitions> transitions;
    FixedList<Trigger, EntityLimits::MaxTriggers> triggers;

    void ClearTransitions() { transitions.Clear(); }
};

template <class T>
class StateTable {
public:
    using CB = StateCallbacks<T>;
    using Record = StateRecord<T>;
    using Enter = typename CB::Enter;
    using Exit = typename CB::Exit;
    using Step = typename CB::Step;
    using Update = typename CB::Update;

    // The class's table, built by T::SetupStates on first use.
    static const StateTable& Get() {
        static const bool built = Build();
        (void)built;
        return Storage();
    }

    // Builder operations, for T::SetupStates: AddState(id, Enter(f), Exit(g), Step(h), Update(u)),
    // any of them left out or nullptr.
    static void AddState(int32 id, Enter enter = nullptr, Exit exit = nullptr, Step step = nullptr,
                         Update update = nullptr) {
        Record r;
        r.id = id;
        r.enter = enter.function;
        r.exit = exit.function;
        r.step = step.function;
        r.update = update.function;
        Storage().m_records.Append(r);
    }
    static void AddTransition(int32 target, typename CB::TransitionHandler handler = nullptr) {
        StateTable& t = Storage();
        if (t.m_records.count == 0) return;
        t.m_records.items[t.m_records.count - 1].transitions.Append({target, handler});
    }
    static void AddTrigger(int32 message, typename CB::TriggerHandler handler) {
        StateTable& t = Storage();
        if (t.m_records.count == 0) return;
        t.m_records.items[t.m_records.count - 1].triggers.Append({message, handler});
    }

    int32 GetCount() const { return m_records.count; }
    const Record& GetRecord(int32 index) const { return m_records.items[index]; }
    bool IsBuilt() const { return m_built != 0; }

    ~StateTable() {
        for (int32 i = 0; i < m_records.count; ++i) {
            m_records.items[i].ClearTransitions();
            m_records.items[i].triggers.Clear();
        }
        m_records.Clear();
    }

private:
    StateTable() = default;
    static StateTable& Storage() {
        static StateTable table;
        return table;
    }
    static bool Build() {
        StateTable& t = Storage();
        t.m_built = T::SetupStates() ? 1 : 0;
        return true;
    }

    FixedList<Record, EntityLimits::MaxStates> m_records;
    int32 m_built = 0;
};

// Builds Class's table during static initialisation, right after the class registers.
#define STATE_TABLE_REGISTER(Class) \
    static const bool s_stateTableBuilt_##Class = (StateTable<Class>::Get(), true)
