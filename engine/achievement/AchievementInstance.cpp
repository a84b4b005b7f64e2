/*
 * Runs one achievement: setting it builds and starts the goals, and each update moves them on
 * until one fails or all are met, after which updates do nothing.
 */
#include "achievement/AchievementInstance.h"

#include "achievement/Achievement.h"
#include "io/Serializer.h"

namespace Achievement {

OBJECT_REGISTER(AchievementInstance, "Object::Internal");

void AchievementInstance::SetAchievement(Achievement* achievement) {
    m_achievement = achievement;
    m_met = false;
    m_failed = false;
    m_goals.Build(achievement);
    m_goals.StartAll();
}

void AchievementInstance::Update(System::Time time) {
    if (m_met || m_failed) return;
    m_goals.Update(time);
    // Failure is tested first, so it wins if both answers come in the same update.
    if (m_goals.HasAnyFailed()) m_failed = true;
    else if (m_goals.AreAllMet()) m_met = true;
}

constexpr int32 AchievementInstanceVersion = 0;

// The order of the fields is the saved format.
void AchievementInstance::Persist(IO::Stream& stream) {
    Object::Internal::Persist(stream);
    IO::Serializer s(stream, AchievementInstanceVersion);
    m_achievement.Serialize(s, "achievement");
    s.Serialize(m_met, "met");
    s.Serialize(m_failed, "failed");
    m_goals.Persist(s);
}

}  // namespace Achievement
