/*
 * Tests achievements from their resource files through running instances to awards and saved
 * games. Two goal types are defined here: SwitchGoal answers from a global array that the tests
 * set, and HoldGoal leaves the decision to its own instance type, which accumulates time. An
 * update passes from the manager or an achievement instance to the goal instances, and the manager
 * reports a newly met achievement by its index in the list. The fixture loads the shared resources
 * and gives each test an empty award directory.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TestData.h"
#include "achievement/Achievement.h"
#include "achievement/AchievementInstance.h"
#include "achievement/AchievementManager.h"
#include "achievement/Goal.h"
#include "achievement/GoalInstance.h"
#include "achievement/GoalList.h"
#include "io/MemoryStream.h"
#include "object/PersistScope.h"
#include "io/Serializer.h"
#include "object/ExternalFactory.h"
#include "object/ExternalList.h"
#include "object/Internal.h"

namespace {

namespace fs = std::filesystem;

// Shared by all SwitchGoal objects and set back to zero in SetUp, so answers don't carry over from
// one test to the next.
int32 g_answers[2] = {};

// A goal that answers what the test sets in its slot.
class SwitchGoal : public Achievement::Goal {
    OBJECT_RESOURCE_TYPE(SwitchGoal)
    bool Serialize(IO::Stream& stream) override {
        // The base class reads its part first, so a derived goal's own data follows it in the
        // stream. The same order applies wherever these classes serialize or persist.
        if (!Goal::Serialize(stream)) return false;
        IO::Serializer s(stream, 0);
        s.Serialize(m_slot, "slot");
        return !s.HasFailed();
    }
    // A slot outside 0 and 1 answers 0 instead of reading past the array, since the slot comes
    // from a resource file.
    int32 Evaluate() const override { return m_slot >= 0 && m_slot < 2 ? g_answers[m_slot] : 0; }

private:
    int32 m_slot = 0;
};
OBJECT_REGISTER(SwitchGoal, "Achievement::Goal");

// A goal decided by its own instance: held for some seconds while the other goals are met.
class HoldGoal : public Achievement::Goal {
    OBJECT_RESOURCE_TYPE(HoldGoal)
    bool Serialize(IO::Stream& stream) override {
        if (!Goal::Serialize(stream)) return false;
        IO::Serializer s(stream, 0);
        s.Serialize(seconds, "seconds");
        return !s.HasFailed();
    }
    // Defined after HoldInstance, because its body needs that class to be complete.
    Object::Type GetInstanceType() const override;
    float seconds = 1.0f;
};
OBJECT_REGISTER(HoldGoal, "Achievement::Goal");

class HoldInstance : public Achievement::GoalInstance {
    OBJECT_TYPE(HoldInstance)
    void Update(System::Time time, Achievement::GoalList& list) override {
        // The step is added first and then discarded if another goal isn't met, so a step in which
        // another goal lapses counts for nothing. The base update runs last, once held has its
        // value for this step.
        held += time;
        if (!list.AreGoalsMetExcept(this)) held = System::Time();
        GoalInstance::Update(time, list);
    }
    bool IsComplete() const override {
        // The cast relies on HoldInstance being created only for a HoldGoal, which GetInstanceType
        // arranges. Without a goal the instance is never complete.
        auto* goal = static_cast<HoldGoal*>(GetGoal());
        return goal && held.AsSeconds() >= goal->seconds;
    }
    void Persist(IO::Stream& stream) override {
        GoalInstance::Persist(stream);
        IO::Serializer s(stream, 0);
        // The time held so far belongs to the saved game; without it a restored achievement would
        // start counting from zero.
        held.Serialize(s, "held");
    }
    System::Time held;
};
OBJECT_REGISTER(HoldInstance, "Achievement::GoalInstance");

Object::Type HoldGoal::GetInstanceType() const { return HoldInstance::GetStaticType(); }

class AchievementTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Object::ExternalFactory::_singleton->SetSearchDirectories({System::String(TestData::Path("services"))});
    }
    void SetUp() override {
        g_answers[0] = g_answers[1] = 0;
        dir = fs::temp_directory_path() / "steading-achievements";
        fs::remove_all(dir);
        // The award file is a static setting of the manager, so it must be set before a test
        // creates one. Pointing it into a directory that was just removed means no earlier award
        // is found.
        Achievement::AchievementManager::SetAwardFile((dir / "achievements.txt").string());
        auto& factory = *Object::ExternalFactory::_singleton;
        list = Object::Cast<Object::ExternalList>(factory.FindOrLoad("Achievement/Achievements.rsc:list"));
        builder = Object::Cast<Achievement::Achievement>(factory.FindOrLoad("Achievement/Achievements.rsc:builder"));
        patient = Object::Cast<Achievement::Achievement>(factory.FindOrLoad("Achievement/Achievements.rsc:patient"));
        // Ends the setup if a resource is missing, as the tests use these pointers without
        // checking them.
        ASSERT_TRUE(list && builder && patient);
    }
    void TearDown() override {
        // The setting outlives the test, so it is replaced before its directory is removed.
        Achievement::AchievementManager::SetAwardFile("");
        fs::remove_all(dir);
    }
    static System::Time Seconds(double s) { return System::Time::FromSeconds(s); }

    fs::path dir;
    Object::ExternalList* list = nullptr;
    Achievement::Achievement* builder = nullptr;
    Achievement::Achievement* patient = nullptr;
};

TEST_F(AchievementTest, ResourcesReadTheirTextsAndGoals) {
    EXPECT_EQ(builder->GetTitle(), "BuilderTitle");
    EXPECT_EQ(builder->GetDescription(), "BuilderText");
    EXPECT_EQ(builder->GetSpriteName(), "AchievementBuilder");
    ASSERT_EQ(builder->GetGoalCount(), 2);
    EXPECT_EQ(builder->GetGoal(1)->GetText(), "GoalSecond");
    EXPECT_EQ(builder->GetGoal(2), nullptr);

    // A goal reference that names nothing is an error of the achievement's file.
    auto& factory = *Object::ExternalFactory::_singleton;
    factory.SetQuiet(true);
    // The factory is shared by all tests. Clearing its errors makes the first one in the list
    // belong to the load below.
    factory.ClearErrors();
    EXPECT_EQ(factory.FindOrLoad("Achievement/BadGoalRef.rsc"), nullptr);
    factory.SetQuiet(false);
    // The factory reports a broken file once per run (a repeated test finds it quiet).
    static bool reported = false;
    if (!reported) {
        ASSERT_FALSE(factory.GetErrors().empty());
        const std::string error = factory.GetErrors().front().str();
        EXPECT_NE(error.find("BadGoalRef.rsc:7"), std::string::npos) << error;
        EXPECT_NE(error.find("nosuchgoal"), std::string::npos) << error;
        reported = true;
    }

    // An instance without an achievement has no goals and is never met.
    Achievement::AchievementInstance none;
    none.SetAchievement(nullptr);
    none.Update(Seconds(1));
    EXPECT_FALSE(none.IsMet());
    EXPECT_EQ(none.GetGoalList().GetGoalCount(), 0);
}

TEST_F(AchievementTest, InstanceIsMetWhenAllGoalsAreAndFailureIsFinal) {
    Achievement::AchievementInstance instance;
    instance.SetAchievement(builder);
    Achievement::GoalList& goals = instance.GetGoalList();
    ASSERT_EQ(goals.GetGoalCount(), 2);
    // Goal instances stand in the same order as the achievement's goals, which lets the tests
    // address both by one index.
    EXPECT_EQ(goals.GetGoal(0)->GetGoal(), builder->GetGoal(0));

    g_answers[0] = Achievement::GoalMet;
    instance.Update(Seconds(1));
    EXPECT_TRUE(goals.GetGoal(0)->IsMet());
    // Passing null excepts no goal, so this asks whether all are met. Excepting goal 1 leaves only
    // goal 0, which is met.
    EXPECT_FALSE(goals.AreGoalsMetExcept(nullptr));
    EXPECT_TRUE(goals.AreGoalsMetExcept(goals.GetGoal(1)));
    EXPECT_FALSE(instance.IsMet());

    // Met follows the goal's answer while the achievement is still open.
    g_answers[0] = Achievement::GoalNotMet;
    instance.Update(Seconds(1));
    EXPECT_FALSE(goals.GetGoal(0)->IsMet());

    g_answers[1] = Achievement::GoalFailed;
    instance.Update(Seconds(1));
    EXPECT_TRUE(instance.HasFailed());
    EXPECT_TRUE(goals.GetGoal(1)->HasFailed());
    // Both goals now answer met, yet the achievement stays failed: once a goal has failed, later
    // answers can't reopen it.
    g_answers[0] = g_answers[1] = Achievement::GoalMet;
    instance.Update(Seconds(1));
    EXPECT_TRUE(instance.HasFailed());
    EXPECT_FALSE(instance.IsMet());
}

TEST_F(AchievementTest, InstanceGoalsCountTimeAndRestartWhenAnotherGoalLapses) {
    Achievement::AchievementInstance instance;
    instance.SetAchievement(patient);
    ASSERT_NE(Object::Cast<HoldInstance>(instance.GetGoalList().GetGoal(1)), nullptr);
    g_answers[0] = Achievement::GoalMet;
    // The hold goal needs 10 seconds, so nine steps of one second fall just short. After the lapse
    // the count starts again, and nine more steps are still not enough although 18 seconds have
    // been held in total.
    for (int i = 0; i < 9; ++i) instance.Update(Seconds(1));
    EXPECT_FALSE(instance.IsMet());
    g_answers[0] = Achievement::GoalNotMet;   // one lapse restarts the count
    instance.Update(Seconds(1));
    g_answers[0] = Achievement::GoalMet;
    for (int i = 0; i < 9; ++i) instance.Update(Seconds(1));
    EXPECT_FALSE(instance.IsMet());
    instance.Update(Seconds(1));
    EXPECT_TRUE(instance.IsMet());
}

TEST_F(AchievementTest, ManagerAwardsOnceRemembersAndReportsByIndex) {
    std::vector<int32> events;
    {
        Achievement::AchievementManager manager;
        manager.SetAchievements(list);
        ASSERT_EQ(manager.GetAchievementCount(), 3);   // the goal in the list is not an achievement
        EXPECT_EQ(manager.GetAchievement(1), patient);
        manager.SetEventHandler([&](int32 index) { events.push_back(index); });
        manager.Update(Seconds(1));   // no game yet: nothing runs
        manager.Reset();
        g_answers[0] = g_answers[1] = Achievement::GoalMet;
        // Builder is met in this first step and must not be reported again in the second. Patient
        // has held for only 2 of its 10 seconds by then, so index 0 is the only event.
        manager.Update(Seconds(1));
        manager.Update(Seconds(1));
        EXPECT_EQ(events, std::vector<int32>{0});
        EXPECT_TRUE(manager.IsAchievementAwarded(0));
        EXPECT_FALSE(manager.IsAchievementAwarded(1));
        EXPECT_FALSE(manager.IsAchievementAwarded(2));   // no goals: never met
        EXPECT_EQ(manager.GetAwardedCount(), 1);
    }
    // A later run (a new manager) knows the award; a new game does not run it again.
    Achievement::AchievementManager again;
    again.SetAchievements(list);
    EXPECT_TRUE(again.IsAchievementAwarded(0));
    again.Reset();
    // Reset creates no instance for an achievement already awarded, so callers must expect null
    // from GetInstance.
    EXPECT_EQ(again.GetInstance(0), nullptr);
    EXPECT_NE(again.GetInstance(1), nullptr);
}

TEST_F(AchievementTest, RunningInstancesSurviveASavedGame) {
    IO::MemoryStream stream;
    // Only slot 0 is met, which lets patient count its time while builder stays open for want of
    // its second goal.
    g_answers[0] = Achievement::GoalMet;
    {
        Achievement::AchievementManager manager;
        manager.SetAchievements(list);
        manager.Reset();
        for (int i = 0; i < 6; ++i) manager.Update(Seconds(1));   // patient: 6 of 10 seconds held
        {
            Object::PersistScope scope(stream);
            manager.Persist(stream);
        }
        ASSERT_FALSE(stream.HasFailed());
    }
    // Turns the written stream back for reading. Persist serves both directions, so the same call
    // that saved the first manager now fills the second.
    stream.Reset();
    std::vector<int32> events;
    Achievement::AchievementManager restored;
    restored.SetAchievements(list);
    restored.SetEventHandler([&](int32 index) { events.push_back(index); });
    {
        Object::PersistScope scope(stream);
        // Reset isn't called on this manager first; Persist itself creates the running instances
        // from the saved data.
        restored.Persist(stream);
    }
    ASSERT_FALSE(stream.HasFailed()) << stream.GetError().c_str();
    ASSERT_NE(restored.GetInstance(1), nullptr);
    EXPECT_EQ(restored.GetInstance(1)->GetAchievement(), patient);
    restored.Update(Seconds(3));
    EXPECT_TRUE(events.empty());
    restored.Update(Seconds(1));   // 6 + 3 + 1 = 10 seconds
    EXPECT_EQ(events, std::vector<int32>{1});

    // A damaged save restores no instance and leaves the manager usable.
    std::vector<uint8> bytes = stream.GetBytes();
    // Keeping only a third of the bytes makes the data end partway through the read.
    bytes.resize(bytes.size() / 3);
    IO::MemoryStream damaged(std::move(bytes));
    {
        Object::PersistScope scope(damaged);
        restored.Persist(damaged);
    }
    EXPECT_TRUE(damaged.HasFailed());
    restored.Reset();
    // Index 0 is the one to ask for: patient, at index 1, was awarded above and would get no new
    // instance.
    EXPECT_NE(restored.GetInstance(0), nullptr);
}

}  // namespace
