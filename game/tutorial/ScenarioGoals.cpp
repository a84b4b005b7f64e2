/*
 * Implements the goals that scenarios and achievements weigh against the running game. A goal
 * reads its fields inside one block that also wraps the base's part, then either answers Evaluate
 * from the running town or its statistics, or names an instance type that keeps state of its own.
 * Those instances are driven by Update, asked through IsComplete and carried through a saved game
 * by Persist. A StatGoal read from resource text also checks its fields, so that a content error
 * shows while loading and not as a goal that stays at zero.
 */
#include "game/tutorial/ScenarioGoals.h"

#include "achievement/GoalList.h"
#include "achievement/OwnedRead.h"
#include "engine/MainLoop.h"
#include "game/data/Clock.h"
#include "game/data/ResourceField.h"
#include "game/session/GameLoop.h"
#include "game/town/TownRegistry.h"
#include "game/tutorial/TutorialData.h"
#include "game/tutorial/TutorialInstance.h"
#include "game/data/Profession.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/entity/ComponentDescription.h"
#include "game/tutorial/ContentChecks.h"
#include "game/work/WorkPlaceComponent.h"
#include "io/Serializer.h"

OBJECT_REGISTER(BuildingGoal, "Achievement::Goal");
OBJECT_REGISTER(PopulationGoal, "Achievement::Goal");
OBJECT_REGISTER(StatGoal, "Achievement::Goal");
OBJECT_REGISTER(TimeGoal, "Achievement::Goal");
OBJECT_REGISTER(FinishTutorialGoal, "Achievement::Goal");
OBJECT_REGISTER(TimeGoalInstance, "Achievement::GoalInstance");
OBJECT_REGISTER(FinishTutorialInstance, "Achievement::GoalInstance");

namespace {
constexpr int32 OwnBlockVersion = 0;

// Null without a running game, so callers test the result before they count anything.
TownRegistry* RunningTown() {
    GameLoop* game = GameLoop::GetRunning();
    return game ? game->GetTownRegistry() : nullptr;
}
}  // namespace

// --- BuildingGoal ---------------------------------------------------------------------------

bool BuildingGoal::Serialize(IO::Stream& stream) {
    // One outer block around the base's part and ours, so resource text checks the fields as one.
    IO::Serializer s(stream, OwnBlockVersion);
    if (!Goal::Serialize(stream)) return false;
    s.Serialize(all, "all");
    int32 count = static_cast<int32>(buildings.size());
    if (s.BeginArray(count, "buildings", 1)) {
        // By now count holds the stored number, and the list is sized to it so that the loop below
        // reads one reference per entry. The dependency pass leaves the list's size alone.
        if (s.IsReading() && !s.IsDependencyPass()) buildings.assign(static_cast<size_t>(count), DescriptionRef());
        for (DescriptionRef& b : buildings) b.Serialize(s, nullptr);
        s.EndArray();
    }
    return !s.HasFailed();
}

// An entry counts once, however many zones of its template the town has. With three entries of
// which two are present, the "all" form is not met and the "none" form has failed. An entry whose
// template is not found counts as absent. An empty list meets both forms, as 0 equals 0 in either
// test.
int32 BuildingGoal::Evaluate() const {
    const TownRegistry* town = RunningTown();
    int32 present = 0;
    for (DescriptionRef& entry : buildings) {
        const ComponentDescription* templ = entry.Get();
        if (town && templ && town->CountZones(templ) > 0) ++present;
    }
    // The two forms report a miss differently: a missing building may still be built, so the goal
    // is merely not met, while a building that must not stand fails the goal.
    if (all) return present == static_cast<int32>(buildings.size()) ? Achievement::GoalMet : Achievement::GoalNotMet;
    return present == 0 ? Achievement::GoalMet : Achievement::GoalFailed;
}

// --- PopulationGoal -------------------------------------------------------------------------

bool PopulationGoal::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, OwnBlockVersion);
    if (!Goal::Serialize(stream)) return false;
    s.Serialize(target, "target");
    return !s.HasFailed();
}

int32 PopulationGoal::Evaluate() const {
    const TownRegistry* town = RunningTown();
    // Without a town the goal is not met whatever the target is. With one, reaching the target
    // exactly is enough: 100 citizens meet a target of 100.
    if (!town) return Achievement::GoalNotMet;
    return town->CountCitizens() >= target ? Achievement::GoalMet : Achievement::GoalNotMet;
}

// --- StatGoal -------------------------------------------------------------------------------

bool StatGoal::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, OwnBlockVersion);
    if (!Goal::Serialize(stream)) return false;
    s.Serialize(statistic, "statistic");
    s.Serialize(otherStatistic, "otherStatistic");
    s.Serialize(op, "operator");
    s.Serialize(constant, "constant");
    s.Serialize(failMode, "failMode");
    resource.Serialize(s, "resource");
    otherResource.Serialize(s, "otherResource");
    s.Serialize(goodsMask, "goodsMask");
    s.Serialize(argument, "argument");
    // Runs after the last field is read, because the checks weigh fields against each other, such
    // as a statistic against its resource and mask.
    if (ContentChecks::IsReadingText(s)) CheckFields(s);
    return !s.HasFailed();
}

namespace {
// What the resource of a statistic must be; null when any or none will do.
const char* NeedOf(int32 id, Object::External* found) {
    auto* templ = Object::Cast<ComponentDescription>(found);
    // The text completes the message "statistic N needs ...", so each one is a noun with its
    // article.
    switch (id) {
        case 1: case 2:
            return templ && templ->FindDescription<RawMaterialDescription>() ? nullptr : "a goods template";
        case 21: case 22:
            return templ && templ->FindDescription<WorkPlaceDescription>() ? nullptr : "a work place template";
        case 9: return Object::Cast<Profession>(found) ? nullptr : "a Profession";
        case 18: case 25: case 29: return templ ? nullptr : "an entity template";
        default: return nullptr;
    }
}
}  // namespace

// Checks only the sides the operator uses. Operator 10 is even and compares with the constant, so
// statistic and resource are looked at; operator 11 is odd and adds otherStatistic and
// otherResource. The loop ends as soon as the serializer has failed.
void StatGoal::CheckFields(IO::Serializer& s) const {
    if (op < Equal || op > GreaterEqualOther) ContentChecks::Fail(s, "operator", "operators run from 0 to 11");
    const bool usesOther = (op & 1) != 0;
    for (int32 side = 0; side < (usesOther ? 2 : 1) && !s.HasFailed(); ++side) {
        const int32 id = side == 0 ? statistic : otherStatistic;
        const char* label = side == 0 ? "statistic" : "otherStatistic";
        const ResourceRef& ref = side == 0 ? resource : otherResource;
        // The checks further down choose by id, so an id outside the range skips them.
        if (id < 0 || id >= GoalLimits::StatisticCount) {
            ContentChecks::Fail(s, label, System::String::Format("statistic %d is not one of the 30 (0 to 29)", id));
            continue;
        }
        // A statistic given the wrong kind of resource would read 0 for ever.
        const char* field = side == 0 ? "resource" : "otherResource";
        // Loads by path and does not ask the reference, which finds only what something else has
        // already loaded.
        Object::External* found = ContentChecks::Load(ref.path);
        // A named resource that did not load is reported by its own name, not as a wrong kind.
        if (!found && !ref.path.IsEmpty())
            ContentChecks::Fail(s, field, System::String::Format("missing resource '%s'", ref.path.c_str()));
        else if (const char* need = NeedOf(id, found))
            ContentChecks::Fail(s, field, System::String::Format("statistic %d needs %s", id, need));
        // Both sides share the goal's one goodsMask, so it is tested for whichever side holds a
        // statistic that reads it. For statistic 20 a mask of 0x20 has a listed bit and passes; a
        // mask with no listed bit gives -1 and is refused.
        if (id == 20 && ProducedSeries(goodsMask) < 0)
            ContentChecks::Fail(s, "goodsMask", "statistic 20 needs one of the bits 0x20000 0x4000 0x40 0x20 0x2000 "
                                                "0x1000 0x800 0x400 0x200 (firewood and coal have no series)");
        if ((id == 14 || id == 19 || id == 21) && goodsMask == 0)
            ContentChecks::Fail(s, "goodsMask", System::String::Format("statistic %d counts nothing with no bits", id));
    }
}

bool StatGoal::Compare(int32 op, int32 a, int32 b) {
    // An odd operator differs from the even one before it only in where b comes from, so each pair
    // shares a comparison. An operator outside the enum holds for no values.
    switch (op) {
        case Equal: case EqualOther: return a == b;
        case NotEqual: case NotEqualOther: return a != b;
        case Less: case LessOther: return a < b;
        case LessEqual: case LessEqualOther: return a <= b;
        case Greater: case GreaterOther: return a > b;
        case GreaterEqual: case GreaterEqualOther: return a >= b;
        default: return false;
    }
}

// The low bit of op picks the right-hand side. With operator 10, constant 1 and a statistic of 3
// the comparison 3 >= 1 holds: the goal is met, or failed if failMode is set. In failMode the goal
// counts as met for as long as the comparison does not hold.
int32 StatGoal::Evaluate() const {
    const int32 a = GetStatistic(statistic, resource.Get());
    const int32 b = (op & 1) ? GetStatistic(otherStatistic, otherResource.Get()) : constant;
    const bool holds = Compare(op, a, b);
    if (!failMode) return holds ? Achievement::GoalMet : Achievement::GoalNotMet;
    return holds ? Achievement::GoalFailed : Achievement::GoalMet;
}

// --- TimeGoal -------------------------------------------------------------------------------

bool TimeGoal::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, OwnBlockVersion);
    if (!Goal::Serialize(stream)) return false;
    // The goal's clock stops at the longest clock: a longer hold could never be met.
    DataField::Span(s, duration, "duration", GoalLimits::DurationUnitSeconds, "years");
    s.Serialize(flag, "flag");
    return !s.HasFailed();
}

Object::Type TimeGoal::GetInstanceType() const { return TimeGoalInstance::GetStaticType(); }

// Time is added first and cleared afterwards, so a frame with another goal unmet leaves exactly
// zero, that frame's own time included. This instance is left out of the question because it is
// itself incomplete while it counts and would otherwise keep resetting its own clock. The base
// update comes last and works with the settled count.
void TimeGoalInstance::Update(System::Time time, Achievement::GoalList& list) {
    GameClock::CountOn(elapsed, time);
    if (!list.AreGoalsMetExcept(this)) elapsed = System::Time();
    GoalInstance::Update(time, list);
}

// A duration of 2 is complete once elapsed reaches 2 * 3600 = 7200 seconds. An instance whose goal
// is not a TimeGoal waits for one unit.
bool TimeGoalInstance::IsComplete() const {
    const auto* goal = Object::Cast<TimeGoal>(GetGoal());
    const int32 duration = goal ? goal->duration : 1;
    return elapsed.AsSeconds() >= static_cast<float>(duration) * GoalLimits::DurationUnitSeconds;
}

// The elapsed time is kept after the base's part, so a restored goal goes on from the time already
// held.
void TimeGoalInstance::Persist(IO::Stream& stream) {
    GoalInstance::Persist(stream);
    IO::Serializer s(stream, OwnBlockVersion);
    elapsed.Serialize(s, "elapsed");
}

// --- FinishTutorialGoal ---------------------------------------------------------------------

bool FinishTutorialGoal::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, OwnBlockVersion);
    if (!Goal::Serialize(stream)) return false;
    tutorial.Serialize(s, "tutorial");
    return !s.HasFailed();
}

Object::Type FinishTutorialGoal::GetInstanceType() const { return FinishTutorialInstance::GetStaticType(); }

// Constructor and destructor are defined here because the header only declares TutorialInstance,
// and deleting one needs the complete type.
FinishTutorialInstance::FinishTutorialInstance() = default;

FinishTutorialInstance::~FinishTutorialInstance() { delete m_tutorial; }

// A second start drops the tutorial of the first. Begin is called even when the goal names no
// tutorial, and is then given null.
void FinishTutorialInstance::Start() {
    delete m_tutorial;
    m_tutorial = new TutorialInstance();
    const auto* goal = Object::Cast<FinishTutorialGoal>(GetGoal());
    if (m_tutorial) m_tutorial->Begin(goal ? goal->tutorial.Get() : nullptr);
}

void FinishTutorialInstance::Update(System::Time time, Achievement::GoalList&) {
    if (m_tutorial) m_tutorial->Update(time);
}

// An instance that was neither started nor restored holds no tutorial and is not complete.
bool FinishTutorialInstance::IsComplete() const { return m_tutorial && m_tutorial->IsFinished(); }

void FinishTutorialInstance::Persist(IO::Stream& stream) {
    GoalInstance::Persist(stream);
    IO::Serializer s(stream, OwnBlockVersion);
    // A real read replaces the pointer, so the tutorial held so far is deleted first or it would
    // leak. Writing and the dependency pass take the path below, which works on the tutorial
    // already held.
    if (s.IsReading() && !s.IsDependencyPass()) {
        delete m_tutorial;
        m_tutorial = Achievement::ReadOwned<TutorialInstance>(s, "tutorial", "tutorial of a goal");
        return;
    }
    Object::InternalBasePtr::SerializeAs(s, m_tutorial, "tutorial");
}
