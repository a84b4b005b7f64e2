// The state machine over a chain of controller nodes: what is accepted, in which order callbacks run,
// triggers, and the state across a save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/entity/StateMachine.h"
#include "game/entity/StateNode.h"
#include "io/MemoryStream.h"
#include "io/Serializer.h"

namespace {

std::vector<std::string> g_log;

// Owners whose callbacks log and can be told to answer true or request a state.
struct Owner {
    const char* name = "?";
    bool enterHandles = false;
    int32 requestOnEnter = -1;     // state id to request from the next enter callback
    int32 requestOnUpdate = -1;
    bool loopForever = false;      // an enter that always requests the other state
};

template <class Self>
struct Callbacks {
    static void Log(Owner& o, const std::string& what, StateMachine& m) {
        g_log.push_back(std::string(o.name) + "." + what + std::to_string(m.GetCurrentState()));
    }
    static bool Enter(Self& o, StateMachine& m) {
        Log(o, "enter", m);
        if (o.loopForever) m.RequestState(m.GetCurrentState() == 2 ? 3 : 2);
        if (o.requestOnEnter >= 0) {
            int32 s = o.requestOnEnter;
            o.requestOnEnter = -1;
            m.RequestState(s);
        }
        return o.enterHandles;
    }
    static bool Exit(Self& o, StateMachine& m) { Log(o, "exit", m); return false; }
    static bool Update(Self& o, StateMachine& m, const System::Time&) {
        Log(o, "update", m);
        if (o.requestOnUpdate >= 0) {
            int32 s = o.requestOnUpdate;
            o.requestOnUpdate = -1;
            m.RequestState(s);
        }
        return false;
    }
    static bool Step(Self& o, StateMachine& m, const System::Time&) { Log(o, "step", m); return false; }
    static void Handler(Self& o, StateMachine& m, int32 stateIndex, int32 transitionIndex) {
        Log(o, "handler" + std::to_string(stateIndex) + ":" + std::to_string(transitionIndex) + "@", m);
    }
    static bool TriggerA(Self& o, StateMachine& m, int32 index, int32 msg) {
        Log(o, "triggerA" + std::to_string(index) + ":" + std::to_string(msg) + "@", m);
        return true;
    }
    static bool TriggerB(Self& o, StateMachine& m, int32, int32) { Log(o, "triggerB@", m); return false; }
};

struct Root : Owner {
    static bool SetupStates() {
        StateTable<Root>::AddState(0);
        return true;
    }
};

// First controller: 2 -> 3 (handler), 9; 3 -> 2; 9 -> 2. Trigger 5 on state 2 (twice: the first wins).
struct First : Owner {
    using C = Callbacks<First>;
    static bool SetupStates() {
        using T = StateTable<First>;
        T::AddState(2, T::Enter(C::Enter), T::Exit(C::Exit), nullptr, T::Update(C::Update));
        T::AddTransition(3, C::Handler);
        T::AddTransition(9);
        T::AddTrigger(5, C::TriggerA);
        T::AddTrigger(5, C::TriggerB);
        T::AddState(3, T::Enter(C::Enter), T::Exit(C::Exit), nullptr, T::Update(C::Update));
        T::AddTransition(2);
        T::AddState(9, T::Enter(C::Enter), nullptr, nullptr, nullptr);
        T::AddTransition(2);
        return true;
    }
};

// Second controller (linked last, answers first): declares 2 and 3 but lists only 2 -> 3, with a
// trigger 6, and a step callback on 3.
struct Second : Owner {
    using C = Callbacks<Second>;
    static bool SetupStates() {
        using T = StateTable<Second>;
        T::AddState(2, T::Enter(C::Enter), T::Exit(C::Exit), nullptr, T::Update(C::Update));
        T::AddTransition(3);
        T::AddTrigger(6, C::TriggerA);
        T::AddState(3, T::Enter(C::Enter), T::Exit(C::Exit), T::Step(C::Step), nullptr);
        return true;
    }
};
// Each callback goes in its own wrapper: enter and exit swapped, or step and update swapped,
// do not compile, nor does a bare function.
template <class T, class... A>
concept CanAddState = requires(A... a) { StateTable<T>::AddState(0, a...); };
using FirstTable = StateTable<First>;
static_assert(CanAddState<First, FirstTable::Enter, FirstTable::Exit, FirstTable::Step, FirstTable::Update>);
static_assert(!CanAddState<First, FirstTable::Exit, FirstTable::Enter>);
static_assert(!CanAddState<First, FirstTable::Enter, FirstTable::Exit, FirstTable::Update>);
static_assert(!CanAddState<First, StateCallbacks<First>::EnterFunction>);

STATE_TABLE_REGISTER(Root);
STATE_TABLE_REGISTER(First);
STATE_TABLE_REGISTER(Second);

struct Chain {
    Root rootOwner;
    First first;
    Second second;
    TableStateNode<Root> root{&rootOwner};
    TableStateNode<First> firstNode{&first};
    TableStateNode<Second> secondNode{&second};
    StateMachine machine{&root};

    explicit Chain(bool withSecond = true) {
        first.name = "A";
        second.name = "B";
        root.SetChild(&firstNode);
        firstNode.SetParent(&root);
        if (withSecond) {
            firstNode.SetChild(&secondNode);
            secondNode.SetParent(&firstNode);
        }
        g_log.clear();
    }
};

const System::Time kSecond = System::Time::FromTicks(System::Time::TicksPerSecond);

}  // namespace

TEST(StateTable, BuildsOnceWithRecordsInOrder) {
    const auto& t = StateTable<First>::Get();
    EXPECT_TRUE(t.IsBuilt());
    ASSERT_EQ(t.GetCount(), 3);
    EXPECT_EQ(t.GetRecord(0).id, 2);
    EXPECT_EQ(t.GetRecord(0).transitions.count, 2);
    EXPECT_EQ(t.GetRecord(0).triggers.count, 2);
    EXPECT_EQ(t.GetRecord(2).id, 9);
    // A second Get does not run the builder again.
    EXPECT_EQ(StateTable<First>::Get().GetCount(), 3);
}

TEST(StateMachine, NewMachineEntersStateZeroOfTheRootWithoutCallbacks) {
    Chain c;
    EXPECT_EQ(c.machine.GetState(), 0);
    c.machine.Flush();
    EXPECT_EQ(c.machine.GetCurrentState(), 0);
    EXPECT_EQ(c.machine.GetNode(), &c.root);
    EXPECT_TRUE(g_log.empty());
    // The root lists no transition: every request is refused.
    EXPECT_EQ(c.machine.RequestState(2), -1);
}

TEST(StateMachine, EnterRunsFromTheLastLinkedUntilOneHandles) {
    Chain c;
    c.machine.SetPendingState(2);
    c.machine.Flush();
    EXPECT_EQ((std::vector<std::string>{"B.enter2", "A.enter2"}), g_log);
    EXPECT_EQ(c.machine.GetNode(), &c.secondNode);

    Chain d;
    d.second.enterHandles = true;
    d.machine.SetPendingState(2);
    d.machine.Flush();
    EXPECT_EQ((std::vector<std::string>{"B.enter2"}), g_log);
}

TEST(StateMachine, OnlyTheAnsweringNodesTransitionsCount) {
    Chain c;
    c.machine.SetPendingState(2);
    c.machine.Flush();
    // B answers for 2 and lists only 3; A's 2 -> 9 does not count.
    EXPECT_EQ(c.machine.RequestState(9), -1);
    EXPECT_EQ(c.machine.RequestState(2), -1);   // the current state itself is refused
    EXPECT_EQ(c.machine.RequestState(3), 3);
    EXPECT_EQ(c.machine.GetState(), 3);
    EXPECT_EQ(c.machine.GetCurrentState(), 2);
    // A refused request after an accepted one leaves the accepted one pending.
    EXPECT_EQ(c.machine.RequestState(9), -1);
    EXPECT_EQ(c.machine.GetState(), 3);

    // Without B, A answers and 9 is allowed; the last accepted request wins.
    Chain a(false);
    a.machine.SetPendingState(2);
    a.machine.Flush();
    EXPECT_EQ(a.machine.RequestState(9), 9);
    EXPECT_EQ(a.machine.RequestState(3), 3);
    g_log.clear();
    a.machine.Flush();
    EXPECT_EQ(a.machine.GetCurrentState(), 3);
    // Exit, then the handler of transition 0 of record 0, then enter.
    EXPECT_EQ((std::vector<std::string>{"A.exit2", "A.handler0:0@2", "A.enter3"}), g_log);
}

TEST(StateMachine, LeaveRunsExitsAlongTheChainThenTheAnsweringHandler) {
    Chain c;
    c.machine.SetPendingState(2);
    c.machine.Flush();
    c.machine.RequestState(3);
    g_log.clear();
    c.machine.Flush();
    // B's transition 2 -> 3 has no handler; A's is not asked.
    EXPECT_EQ((std::vector<std::string>{"B.exit2", "A.exit2", "B.enter3", "A.enter3"}), g_log);
}

TEST(StateMachine, RequestBeforeTheFirstRunEntersTheInitialStateFirst) {
    Chain c;
    c.machine.SetPendingState(2);
    EXPECT_EQ(c.machine.RequestState(3), 3);
    EXPECT_EQ((std::vector<std::string>{"B.enter2", "A.enter2"}), g_log);
    EXPECT_EQ(c.machine.GetCurrentState(), 2);
}

TEST(StateMachine, EnterThatRequestsLeavesInTheSameRun) {
    Chain c;
    c.second.requestOnEnter = 3;
    c.machine.SetPendingState(2);
    c.machine.Flush();
    EXPECT_EQ(c.machine.GetCurrentState(), 3);
    EXPECT_EQ((std::vector<std::string>{"B.enter2", "A.enter2", "B.exit2", "A.exit2", "B.enter3", "A.enter3"}),
              g_log);
}

TEST(StateMachine, UpdateThatRequestsIsAppliedWithoutAnotherUpdate) {
    Chain c(false);
    c.machine.SetPendingState(2);
    c.machine.Flush();
    c.first.requestOnUpdate = 3;
    g_log.clear();
    c.machine.Update(kSecond);
    EXPECT_EQ(c.machine.GetCurrentState(), 3);
    EXPECT_EQ((std::vector<std::string>{"A.update2", "A.exit2", "A.handler0:0@2", "A.enter3"}), g_log);
}

TEST(StateMachine, StepPathCallsStepCallbacksOnly) {
    Chain c;
    c.machine.SetPendingState(3);
    c.machine.Flush();
    g_log.clear();
    c.machine.StepUpdate(kSecond);
    EXPECT_EQ((std::vector<std::string>{"B.step3"}), g_log);
    g_log.clear();
    c.machine.Update(kSecond);
    EXPECT_EQ((std::vector<std::string>{"A.update3"}), g_log);
}

// A step does nothing while no state is pending and no node answering the current state (the
// answering one or any above it) has a step callback: only then may the holder rest.
TEST(StateMachine, IdleAtStepOnlyWithoutPendingStateOrStepCallback) {
    struct Case {
        bool withSecond;
        int32 state;
        int32 request;   // asked after entering, -1 for none
        bool idle;
    };
    const Case cases[] = {
        {true, 2, -1, true},    // 2 has update callbacks only
        {true, 3, -1, false},   // the leaf's step callback on 3
        {false, 3, -1, true},   // without the leaf nobody steps in 3
        {true, 9, -1, true},    // answered by the first node, the leaf is passed over
        {true, 2, 3, false},    // a request stands
        {true, 0, -1, true},    // the root alone
    };
    for (const Case& k : cases) {
        Chain c(k.withSecond);
        if (k.state != 0) c.machine.SetPendingState(k.state);
        EXPECT_FALSE(c.machine.IsIdleAtStep()) << "pending " << k.state;
        c.machine.Flush();
        if (k.request >= 0) { ASSERT_EQ(c.machine.RequestState(k.request), k.request); }
        EXPECT_EQ(c.machine.IsIdleAtStep(), k.idle) << "state " << k.state << " leaf " << k.withSecond;
        // Whatever it answers, a step changes nothing when it says idle.
        g_log.clear();
        const int32 before = c.machine.GetCurrentState();
        c.machine.StepUpdate(kSecond);
        if (k.idle) {
            EXPECT_TRUE(g_log.empty()) << "state " << k.state;
            EXPECT_EQ(c.machine.GetCurrentState(), before);
        }
    }
}

TEST(StateMachine, TriggersReachOnlyTheAnsweringRecord) {
    Chain c;
    c.machine.SetPendingState(2);
    c.machine.Flush();
    g_log.clear();
    EXPECT_FALSE(c.machine.SendTrigger(5));   // A's trigger; B answers for 2
    EXPECT_TRUE(c.machine.SendTrigger(6));
    EXPECT_EQ((std::vector<std::string>{"B.triggerA0:6@2"}), g_log);

    Chain a(false);
    a.machine.SetPendingState(2);
    a.machine.Flush();
    g_log.clear();
    EXPECT_TRUE(a.machine.SendTrigger(5));   // two triggers for 5: the first runs
    EXPECT_EQ((std::vector<std::string>{"A.triggerA0:5@2"}), g_log);
    EXPECT_FALSE(a.machine.SendTrigger(7));
}

TEST(StateMachine, EnterCyclesAreBoundedPerRun) {
    Chain c(false);
    c.machine.SetPendingState(2);
    c.first.loopForever = true;
    c.machine.Flush();   // must return
    EXPECT_NE(c.machine.GetPendingState(), -1);   // the rest waits for the next run
    c.first.loopForever = false;
    c.machine.Flush();
    EXPECT_EQ(c.machine.GetPendingState(), -1);
}

TEST(StateMachine, UndeclaredPendingStateStaysOnTheRootWithoutCallbacks) {
    Chain c;
    c.machine.SetPendingState(42);
    c.machine.Flush();
    EXPECT_EQ(c.machine.GetCurrentState(), 42);
    EXPECT_EQ(c.machine.GetCurrentIndex(), -1);
    EXPECT_EQ(c.machine.RequestState(2), -1);
    EXPECT_FALSE(c.machine.SendTrigger(5));
    c.machine.Update(kSecond);
    EXPECT_TRUE(g_log.empty());
}

TEST(StateMachine, SaveAndLoadKeepsStateAndPendingRequest) {
    Chain c(false);
    c.machine.SetPendingState(2);
    c.machine.Flush();
    ASSERT_EQ(c.machine.RequestState(3), 3);

    IO::MemoryStream out;
    {
        IO::Serializer s(out, 0);
        c.machine.Serialize(s);
    }
    IO::MemoryStream in(out.GetBytes());
    Chain loaded(false);
    {
        IO::Serializer s(in, 0);
        loaded.machine.Serialize(s);
    }
    ASSERT_FALSE(in.HasFailed());
    loaded.machine.ReselectNode(&loaded.root);
    EXPECT_EQ(loaded.machine.GetCurrentState(), 2);
    EXPECT_EQ(loaded.machine.GetState(), 3);
    EXPECT_EQ(loaded.machine.GetNode(), &loaded.firstNode);
    g_log.clear();
    loaded.machine.StepUpdate(kSecond);
    // The saved request is applied with the saved transition's handler; no enter for the old state.
    EXPECT_EQ((std::vector<std::string>{"A.exit2", "A.handler0:0@2", "A.enter3"}), g_log);
}

TEST(StateMachine, LoadAgainstAChangedChainRecomputesIndices) {
    // Saved while B answered for 3 (index 1 of B's table); the loaded entity has only A, where 3 is
    // record 1 too, but 2 would be record 0: check with a saved current state of 9 (A's record 2).
    Chain saved(false);
    saved.machine.SetPendingState(2);
    saved.machine.Flush();
    saved.machine.RequestState(9);
    saved.machine.Flush();
    IO::MemoryStream out;
    {
        IO::Serializer s(out, 0);
        saved.machine.Serialize(s);
    }
    IO::MemoryStream in(out.GetBytes());
    Chain loaded(true);   // B is now the leaf but does not declare 9
    {
        IO::Serializer s(in, 0);
        loaded.machine.Serialize(s);
    }
    loaded.machine.ReselectNode(&loaded.root);
    EXPECT_EQ(loaded.machine.GetNode(), &loaded.firstNode);
    EXPECT_EQ(loaded.machine.GetCurrentIndex(), 2);
    EXPECT_EQ(loaded.machine.RequestState(2), 2);
}
