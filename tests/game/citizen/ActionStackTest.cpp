#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/citizen/ActionStack.h"
#include "game/citizen/actions/WorkActions.h"
#include "io/MemoryStream.h"
#include "io/Serializer.h"
#include "object/PersistScope.h"

namespace {

using Log = std::vector<std::string>;

// An action that records every call and answers from a script.
class Rec : public Action {
    OBJECT_TYPE(Rec)
public:
    Rec() = default;
    Rec(std::string name, Log* log, int32 start, std::vector<int32> updates = {})
        : m_name(std::move(name)), m_log(log), m_start(start), m_updates(std::move(updates)) {}

    int32 Start(ActionStack& stack) override {
        Note("start");
        if (onStart) return onStart(stack);
        return m_start;
    }
    int32 Update(ActionStack& stack, const System::Time&) override {
        Note("update");
        if (onUpdate) return onUpdate(stack);
        if (m_updates.empty()) return ActionResult::Running;
        const int32 r = m_updates.front();
        if (m_updates.size() > 1) m_updates.erase(m_updates.begin());
        return r;
    }
    void SlowUpdate(ActionStack&, const System::Time&) override { Note("slow"); }
    void Stop(ActionStack&) override { Note("stop"); }
    void Cancel() override { Note("cancel"); }
    ~Rec() override { Note("delete"); }

    void Persist(IO::Stream& stream) override {
        Action::Persist(stream);
        IO::Serializer s(stream, 0);
        s.Serialize(m_start, "start");
    }

    std::function<int32(ActionStack&)> onStart;
    std::function<int32(ActionStack&)> onUpdate;

private:
    void Note(const char* what) {
        if (m_log) m_log->push_back(m_name + ":" + what);
    }
    std::string m_name;
    Log* m_log = nullptr;
    int32 m_start = ActionResult::Running;
    std::vector<int32> m_updates;
};

constexpr int32 Going = ActionResult::Running, Done = ActionResult::Finished, Fail = ActionResult::Failed;
const System::Time Step = System::Time::FromSeconds(1.0 / 60.0);

std::unique_ptr<Rec> Make(const char* name, Log& log, int32 start, std::vector<int32> updates = {}) {
    return std::make_unique<Rec>(name, &log, start, std::move(updates));
}

}  // namespace

OBJECT_REGISTER(Rec, "Action");

// One row: groups pushed bottom first, one step run, the calls expected in order.
struct RunCase {
    const char* name;
    std::vector<std::pair<int32, std::vector<int32>>> groups;   // bottom first
    bool onEmpty;
    Log expected;
    int32 topAfter;
};

TEST(ActionStackRun, OneStepByTable) {
    const std::vector<RunCase> cases = {
        {"start 1 then update 0 pops, next group starts in the same step",
         {{Going, {Going}}, {Going, {Done}}}, false,
         {"g1:start", "g1:update", "g1:stop", "g1:delete", "g0:start", "g0:update"}, 0},
        {"start 0 pops without an update",
         {{Going, {Going}}, {Done, {}}}, false,
         {"g1:start", "g1:stop", "g1:delete", "g0:start", "g0:update"}, 0},
        {"a failure cancels every member and drops the on-empty chain",
         {{Going, {Going}}, {Going, {Going}}, {Fail, {}}}, true,
         {"g2:start", "g0:cancel", "g1:cancel", "g2:cancel", "e:delete", "g0:delete", "g1:delete", "g2:delete"}, -1},
        {"the last pop runs the on-empty chain once, never updated",
         {{Done, {}}}, true,
         {"g0:start", "g0:stop", "g0:delete", "e:start", "e:delete"}, -1},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        {
            ActionStack stack;
            int i = 0;
            for (const auto& [start, updates] : c.groups)
                stack.Push(Make(("g" + std::to_string(i++)).c_str(), log, start, updates));
            if (c.onEmpty) stack.SetOnEmpty(Make("e", log, Done));
            log.clear();
            stack.Update(Step);
            EXPECT_EQ(stack.GetTop(), c.topAfter);
            EXPECT_EQ(log, c.expected);
            EXPECT_EQ(stack.GetOnEmpty(), nullptr);
            log.clear();
        }
    }
}

TEST(ActionStackRun, CoveredGroupIsStoppedAndStartedAgain) {
    Log log;
    ActionStack stack;
    stack.Push(Make("walk", log, Going, {Going}));
    stack.Update(Step);
    stack.Push(Make("work", log, Going, {Done}));
    stack.Update(Step);
    EXPECT_EQ(log, (Log{"walk:start", "walk:update", "walk:stop", "work:start", "work:update", "work:stop",
                        "work:delete", "walk:start", "walk:update"}));
}

TEST(ActionStackRun, TwoMemberGroupEndsWithEitherMember) {
    Log log;
    ActionStack stack;
    stack.Push(Make("walk", log, Going, {Done}));
    stack.LinkToTop(Make("hunt", log, Going, {Going}));
    stack.Update(Step);
    EXPECT_EQ(log, (Log{"walk:start", "hunt:start", "walk:update", "walk:stop", "hunt:stop", "walk:delete", "hunt:delete"}));
    EXPECT_TRUE(stack.IsEmpty());

    // A head that is already there: the second member is neither started nor stopped.
    log.clear();
    stack.Push(Make("walk", log, Done));
    stack.LinkToTop(Make("hunt", log, Going));
    stack.Update(Step);
    EXPECT_EQ(log, (Log{"walk:start", "walk:stop", "walk:delete", "hunt:delete"}));
}

TEST(ActionStackRun, SlotsDoubleAndClearOnEmptyStackDropsTheChain) {
    Log log;
    ActionStack stack;
    for (int i = 0; i < 16; ++i) stack.Push(Make("g", log, Going));
    EXPECT_EQ(stack.GetSlotCount(), 16);
    stack.Push(Make("g", log, Going));
    EXPECT_EQ(stack.GetSlotCount(), 32);
    EXPECT_EQ(stack.GetTop(), 16);
    stack.Clear();
    stack.SetOnEmpty(Make("e", log, Done));
    log.clear();
    stack.Clear();
    EXPECT_EQ(log, (Log{"e:delete"}));
    EXPECT_EQ(stack.GetTop(), -1);
}

// Re-entrancy: a Start or Update that clears the stack or plans anew.
TEST(ActionStackReentry, ClearFromInsideStartAndUpdate) {
    Log log;
    ActionStack stack;
    // A message that re-plans from inside its Start (the stack cleared, a new group pushed).
    auto planner = Make("plan", log, Going);
    planner->onStart = [&log](ActionStack& s) {
        // The clear deletes this very action (and its closure): keep what we need on the stack.
        Log& l = log;
        s.Clear();
        s.Push(Make("new", l, Going, {Going}));
        s.SetOnEmpty(Make("newEmpty", l, Done));
        return Done;
    };
    stack.Push(Make("below", log, Going));
    stack.Push(std::move(planner));
    stack.Update(Step);
    ASSERT_EQ(stack.GetTop(), 0);
    EXPECT_EQ(log, (Log{"plan:start", "below:cancel", "plan:cancel", "below:delete", "plan:delete"}));
    log.clear();
    stack.Update(Step);
    EXPECT_EQ(log, (Log{"new:start", "new:update"}));

    // A death inside Update: the group is gone, nothing of it is touched, nothing else runs.
    log.clear();
    Rec* raw = static_cast<Rec*>(stack.GetTopGroup());
    raw->onUpdate = [&](ActionStack& s) {
        s.Clear();
        return Fail;
    };
    stack.Update(Step);
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_EQ(log, (Log{"new:update", "new:cancel", "newEmpty:delete", "new:delete"}));
}

TEST(ActionStackReentry, OnEmptyChainThatPlansAgainRunsOnceAndSurvivesItself) {
    Log log;
    ActionStack stack;
    stack.Push(Make("last", log, Done));
    auto message = Make("msg", log, Done);
    message->onStart = [&log](ActionStack& s) {
        // A builder: clear, install its own message, push.
        Log& l = log;
        s.Clear();
        s.SetOnEmpty(Make("msg2", l, Done));
        s.Push(Make("next", l, Going));
        return Done;
    };
    stack.SetOnEmpty(std::move(message));
    stack.Update(Step);
    // The new plan stands; its own on-empty chain is dropped (the owner decides again on its turn).
    EXPECT_EQ(stack.GetTop(), 0);
    EXPECT_EQ(stack.GetOnEmpty(), nullptr);
    EXPECT_EQ(log, (Log{"last:start", "last:stop", "last:delete", "msg:start", "msg2:delete", "msg:delete"}));
}

TEST(ActionStackReentry, StartThatPushesAWalkUpdatesTheWalkUnstarted) {
    Log log;
    ActionStack stack;
    auto deliver = Make("deliver", log, Going, {Done});
    int starts = 0;
    deliver->onStart = [&](ActionStack& s) {
        // The first start walks elsewhere; the second delivers there.
        if (starts++ == 0) s.Push(Make("walk", log, Going, {Done}));
        return Going;
    };
    stack.Push(std::move(deliver));
    stack.Update(Step);
    EXPECT_EQ(log, (Log{"deliver:start", "deliver:stop", "walk:update", "walk:delete", "deliver:start", "deliver:update",
                        "deliver:stop", "deliver:delete"}));
}

namespace {

// The stack inside a block of the given version, as a character saves it.
struct StackBody : Object::SavedBody {
    ActionStack* stack;
    int32 version;
    StackBody(ActionStack* st, int32 v) : stack(st), version(v) {}
    bool Serialize(IO::Stream& stream) override {
        IO::Serializer s(stream, version);
        return stack->Serialize(s);
    }
};

}  // namespace

TEST(ActionStackSave, WholeGroupsRoundTrip) {
    ActionStack stack;
    stack.Push(std::make_unique<Rec>("below", nullptr, Done));
    stack.Push(std::make_unique<Rec>("walk", nullptr, Going));
    stack.GetTopGroup()->SetStarted(true);
    auto lookout = std::make_unique<Rec>("lookout", nullptr, Fail);
    lookout->SetStarted(true);
    stack.LinkToTop(std::move(lookout));
    stack.GetTopGroup()->GetNext()->SetNext(std::make_unique<Rec>("third", nullptr, Done));
    auto chain = std::make_unique<Rec>("e1", nullptr, Done);
    chain->SetNext(std::make_unique<Rec>("e2", nullptr, Going));
    stack.SetOnEmpty(std::move(chain));

    IO::MemoryStream out;
    StackBody saving(&stack, ActionStackMembersVersion);
    ASSERT_TRUE(Object::PersistBody(out, saving));
    IO::MemoryStream in(out.GetBytes());
    ActionStack loaded;
    StackBody loading(&loaded, ActionStackMembersVersion);
    ASSERT_TRUE(Object::PersistBody(in, loading));

    ASSERT_EQ(loaded.GetTop(), 1);
    EXPECT_EQ(loaded.GetSlot(0)->GetNext(), nullptr);
    const Action* walk = loaded.GetTopGroup();
    ASSERT_NE(walk->GetNext(), nullptr);
    EXPECT_TRUE(walk->GetNext()->IsStarted());
    ASSERT_NE(walk->GetNext()->GetNext(), nullptr);
    EXPECT_FALSE(walk->GetNext()->GetNext()->IsStarted());
    EXPECT_EQ(walk->GetNext()->GetNext()->GetNext(), nullptr);
    ASSERT_NE(loaded.GetOnEmpty(), nullptr);
    EXPECT_NE(loaded.GetOnEmpty()->GetNext(), nullptr);

    // The loaded stack writes the same bytes.
    IO::MemoryStream again;
    StackBody resaving(&loaded, ActionStackMembersVersion);
    ASSERT_TRUE(Object::PersistBody(again, resaving));
    EXPECT_EQ(again.GetBytes(), out.GetBytes());
}

TEST(ActionStackSave, DamagedGroupsFailWithoutLeaks) {
    ActionStack stack;
    stack.Push(std::make_unique<Rec>("walk", nullptr, Going));
    stack.LinkToTop(std::make_unique<Rec>("lookout", nullptr, Going));
    IO::MemoryStream out;
    StackBody saving(&stack, ActionStackMembersVersion);
    ASSERT_TRUE(Object::PersistBody(out, saving));
    const std::vector<uint8> bytes = out.GetBytes();

    // Every single-byte change of the saved block either reads or fails, and never leaks or
    // double-frees (the sanitizers watch).
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::vector<uint8> damaged = bytes;
        damaged[i] ^= 0x5A;
        IO::MemoryStream in(damaged);
        ActionStack loaded;
        StackBody loading(&loaded, ActionStackMembersVersion);
        if (!Object::PersistBody(in, loading)) { EXPECT_TRUE(loaded.IsEmpty()) << "byte " << i; }
    }
}

TEST(ActionStackSave, HeadsAndOnEmptyChainRoundTrip) {
    Log log;
    ActionStack stack;
    for (int i = 0; i < 3; ++i) stack.Push(std::make_unique<Rec>("g", nullptr, i));
    static_cast<Rec*>(stack.GetTopGroup())->SetStarted(true);
    stack.LinkToTop(std::make_unique<Rec>("second", nullptr, Going));
    stack.SetOnEmpty(std::make_unique<Rec>("e", nullptr, Done));

    struct Body : Object::SavedBody {
        ActionStack* stack;
        explicit Body(ActionStack* st) : stack(st) {}
        bool Serialize(IO::Stream& stream) override {
            IO::Serializer s(stream, 0);
            return stack->Serialize(s);
        }
    };
    IO::MemoryStream out;
    Body saving(&stack);
    ASSERT_TRUE(Object::PersistBody(out, saving));
    IO::MemoryStream in(out.GetBytes());
    ActionStack loaded;
    Body loading(&loaded);
    ASSERT_TRUE(Object::PersistBody(in, loading));
    EXPECT_EQ(loaded.GetTop(), 2);
    EXPECT_EQ(loaded.GetSlotCount(), 16);
    for (int i = 0; i < 3; ++i) ASSERT_NE(loaded.GetSlot(i), nullptr);
    for (int i = 3; i < 16; ++i) EXPECT_EQ(loaded.GetSlot(i), nullptr);
    EXPECT_TRUE(loaded.GetSlot(2)->IsStarted());
    EXPECT_EQ(loaded.GetSlot(2)->GetNext(), nullptr);   // only heads are saved
    EXPECT_NE(loaded.GetOnEmpty(), nullptr);
}

namespace {

std::vector<uint8> Saved(ActionStack& stack) {
    IO::MemoryStream out;
    StackBody body(&stack, ActionStackMembersVersion);
    EXPECT_TRUE(Object::PersistBody(out, body));
    return out.GetBytes();
}

}  // namespace

// A work animation or a wait alone in its group is not touched for the steps that only run its
// clock. The skipping stack must finish it on the same step as one that touches it every step,
// and whatever reaches the group between (a save, a slow update, a group pushed over it) must see
// the clock those steps would have left.
TEST(ActionStackQuiet, ClockedGroupsEndOnTheirStepAndShowTheirClocks) {
    enum class Between { Nothing, Save, SlowUpdate, PushAndPop };
    struct Case {
        bool work;        // PerformWork, else PlayAnimation
        double steps;     // duration in steps
        Between between;  // what reaches the stack, and after which step
        int32 at;
    };
    const Case cases[] = {
        {false, 0.0, Between::Nothing, 0},     {false, 1.0, Between::Nothing, 0},
        {false, 1.5, Between::Nothing, 0},     {false, 10.0, Between::Nothing, 0},
        {true, 0.0, Between::Nothing, 0},      {true, 1.0, Between::Nothing, 0},
        {true, 10.5, Between::Nothing, 0},     {true, 10.0, Between::Save, 4},
        {false, 10.0, Between::Save, 4},       {false, 10.0, Between::SlowUpdate, 3},
        {true, 10.0, Between::SlowUpdate, 9},  {false, 12.0, Between::PushAndPop, 5},
        {true, 12.0, Between::PushAndPop, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << (k.work ? "work " : "wait ") << k.steps << " steps, between " << int(k.between)
                                        << " at " << k.at);
        const float seconds = float(k.steps * Step.AsSecondsDouble());
        const auto make = [&]() -> std::unique_ptr<Action> {
            if (k.work) {
                WorkOrder order;
                order.duration = seconds;
                return std::make_unique<PerformWork>(nullptr, order);
            }
            return std::make_unique<PlayAnimation>(nullptr, 0, seconds);
        };
        // The reference is asked for its top group before every step, which ends any skipping.
        ActionStack skipping, stepped;
        skipping.Push(make());
        stepped.Push(make());
        int32 endSkipping = -1, endStepped = -1;
        for (int32 i = 0; i < 40 && (endSkipping < 0 || endStepped < 0); ++i) {
            if (!skipping.IsEmpty()) skipping.Update(Step);
            if (!stepped.IsEmpty()) {
                (void)stepped.GetTopGroup();
                stepped.Update(Step);
            }
            if (skipping.IsEmpty() && endSkipping < 0) endSkipping = i;
            if (stepped.IsEmpty() && endStepped < 0) endStepped = i;
            if (i != k.at || skipping.IsEmpty()) continue;
            switch (k.between) {
                case Between::Nothing: break;
                case Between::Save: EXPECT_EQ(Saved(skipping), Saved(stepped)); break;
                case Between::SlowUpdate:
                    skipping.SlowUpdate(Step);
                    stepped.SlowUpdate(Step);
                    break;
                case Between::PushAndPop:
                    // A covered group is stopped; when it is back on top it starts again and runs
                    // on from its clock.
                    for (ActionStack* stack : {&skipping, &stepped}) {
                        stack->Push(std::make_unique<PlayAnimation>(nullptr, 0, 0.0f));
                        stack->Update(Step);
                        stack->Update(Step);
                    }
                    break;
            }
        }
        EXPECT_GE(endStepped, 0);
        EXPECT_EQ(endSkipping, endStepped);
    }
}

// The skipped time reaches a save made at any step, and the loaded clock runs on from it.
TEST(ActionStackQuiet, SkippedStepsAreSavedAndRunOnAfterALoad) {
    ActionStack skipping, stepped;
    skipping.Push(std::make_unique<PlayAnimation>(nullptr, 0, float(20 * Step.AsSecondsDouble())));
    stepped.Push(std::make_unique<PlayAnimation>(nullptr, 0, float(20 * Step.AsSecondsDouble())));
    for (int32 i = 0; i < 7; ++i) {
        skipping.Update(Step);
        (void)stepped.GetTopGroup();
        stepped.Update(Step);
    }
    const std::vector<uint8> bytes = Saved(skipping);
    EXPECT_EQ(bytes, Saved(stepped));
    IO::MemoryStream in(bytes);
    ActionStack loaded;
    StackBody loading(&loaded, ActionStackMembersVersion);
    ASSERT_TRUE(Object::PersistBody(in, loading));
    int32 steps = 0;
    while (!loaded.IsEmpty() && steps < 40) {
        loaded.Update(Step);
        ++steps;
    }
    // Seven of the twenty steps ran before the save; the twentieth ends it.
    EXPECT_EQ(steps, 13);
}
