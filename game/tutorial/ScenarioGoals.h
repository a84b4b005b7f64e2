#pragma once
// The goals scenarios and achievements are made of. The engine's achievement instance keeps one
// goal instance per goal; the three plain goals answer Evaluate from the running game, a TimeGoal
// and a FinishTutorialGoal are decided by their own instances.
//
// The running scenario's instance is updated with the game time that passed (none while the
// player pauses, more at higher speeds), so a TimeGoal counts game time; the tutorial, updated
// through the same call, is still asked every frame, with time 0 while paused.
//
//   StatGoal citizens { stringTable = ref "Dialog/StringTable.rsc:goals"  text = "GoalCitizens"
//                       statistic = 5  operator = 10  constant = 20 }
#include <vector>

#include "achievement/Goal.h"
#include "achievement/GoalInstance.h"
#include "game/terrain/DescriptionRef.h"
#include "game/tutorial/ResourceRef.h"
#include "object/ExternalPtr.h"
#include "system/Time.h"

class Tutorial;
namespace IO { class Serializer; }
class TutorialInstance;

namespace GoalLimits {
// Time goals count in units of one game year of simulation time.
constexpr float DurationUnitSeconds = 3600.0f;
// The GameLoop flags a tutorial game runs with: no disease outbreaks, fires or tornadoes, no
// deaths, no saving or pause key, and the debug panel's tutorial mark.
constexpr uint32 TutorialFlags = 0x5F0;
// Where the tutorial's window opens: this far left of the right edge, this far down.
constexpr int32 TutorialWindowRightOffset = 464;
constexpr int32 TutorialWindowTop = 32;
// A building's window that would open over the lesson window stands this far to its left.
constexpr int32 LessonWindowGap = 8;
constexpr int32 StatisticCount = 30;
}  // namespace GoalLimits

// Each listed building stands (all), or none of them does.
class BuildingGoal : public Achievement::Goal {
    OBJECT_RESOURCE_TYPE(BuildingGoal)

    int32 GetFileVersion() const override { return 2; }
    bool Serialize(IO::Stream& stream) override;
    int32 Evaluate() const override;

    bool all = true;
    // Mutable: a look-up is cached in the reference, which a const evaluation may refresh.
    mutable std::vector<DescriptionRef> buildings;
};

class PopulationGoal : public Achievement::Goal {
    OBJECT_RESOURCE_TYPE(PopulationGoal)

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;
    int32 Evaluate() const override;

    int32 target = 100;
};

// Compares a statistic of the running game with a constant (even operators) or with a second
// statistic (odd operators); with failMode the goal fails once the comparison holds.
class StatGoal : public Achievement::Goal {
    OBJECT_RESOURCE_TYPE(StatGoal)

    enum Operator : int32 {
        Equal = 0, EqualOther = 1, NotEqual = 2, NotEqualOther = 3, Less = 4, LessOther = 5,
        LessEqual = 6, LessEqualOther = 7, Greater = 8, GreaterOther = 9, GreaterEqual = 10, GreaterEqualOther = 11,
    };

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;
    int32 Evaluate() const override;

    // One of the thirty numbered statistics of the running game (0 for any other id or without a
    // running game); mask and argument are this goal's.
    int32 GetStatistic(int32 id, Object::External* resource) const;
    static bool Compare(int32 op, int32 a, int32 b);
    // The produced-goods series statistic 20 reads for a mask; -1 when no listed bit is set.
    static int32 ProducedSeries(uint32 mask);

    int32 statistic = 5;
    int32 otherStatistic = 5;
    int32 op = GreaterEqual;
    int32 constant = 1;
    bool failMode = false;
    // Mutable: each evaluation refreshes the cached look-up instead of searching by path.
    mutable ResourceRef resource;
    mutable ResourceRef otherResource;
    uint32 goodsMask = 0x20;
    int32 argument = 1;

private:
    void CheckFields(IO::Serializer& s) const;
};

class TimeGoal : public Achievement::Goal {
    OBJECT_RESOURCE_TYPE(TimeGoal)

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetInstanceType() const override;

    int32 duration = 1;
    bool flag = false;
};

class FinishTutorialGoal : public Achievement::Goal {
    OBJECT_RESOURCE_TYPE(FinishTutorialGoal)

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetInstanceType() const override;

    Object::ExternalPtr<Tutorial> tutorial;
};

// Counts the time during which every other goal of its list was met; one frame without them
// starts the count again.
class TimeGoalInstance : public Achievement::GoalInstance {
    OBJECT_TYPE(TimeGoalInstance)

    void Update(System::Time time, Achievement::GoalList& list) override;
    bool IsComplete() const override;
    void Persist(IO::Stream& stream) override;

    System::Time elapsed;
};

// Runs the goal's tutorial; complete once its last step has ended. A restored instance keeps its
// saved tutorial and is not started again.
class FinishTutorialInstance : public Achievement::GoalInstance {
    OBJECT_TYPE(FinishTutorialInstance)

    FinishTutorialInstance();
    ~FinishTutorialInstance() override;

    void Start() override;
    void Update(System::Time time, Achievement::GoalList& list) override;
    bool IsComplete() const override;
    void Persist(IO::Stream& stream) override;

    TutorialInstance* GetTutorial() const { return m_tutorial; }

private:
    TutorialInstance* m_tutorial = nullptr;
};
