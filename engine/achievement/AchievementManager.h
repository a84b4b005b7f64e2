#pragma once
// The achievements of the game: the list, one running instance per achievement not yet awarded,
// and the awards, which are remembered in the player's data directory across games.
#include <functional>
#include <vector>

#include "system/String.h"
#include "system/Time.h"
#include "system/Types.h"

namespace IO { class Stream; }
namespace Object { class ExternalList; }

namespace Achievement {

class Achievement;
class AchievementInstance;

class AchievementManager {
public:
    using EventHandler = std::function<void(int32 achievementIndex)>;

    AchievementManager();
    ~AchievementManager();
    AchievementManager(const AchievementManager&) = delete;
    AchievementManager& operator=(const AchievementManager&) = delete;

    static AchievementManager* _singleton;

    // The entries of the list that are achievements, in list order. Loads the remembered awards.
    void SetAchievements(Object::ExternalList* list);
    // Tests and tools: the achievements directly.
    void SetAchievements(const std::vector<Achievement*>& achievements);
    // Called with an achievement's index when it is awarded; null for none.
    void SetEventHandler(EventHandler handler) { m_handler = std::move(handler); }

    // A new game: fresh instances for every achievement not yet awarded.
    void Reset();
    // The running instances, saved with a game and matched by achievement path on reading.
    void Persist(IO::Stream& stream);
    // Advances the instances; an instance that is met awards its achievement.
    void Update(System::Time time);

    int32 GetAchievementCount() const { return static_cast<int32>(m_entries.size()); }
    Achievement* GetAchievement(int32 index) const;
    bool IsAchievementAwarded(int32 index) const;
    int32 GetAwardedCount() const;
    AchievementInstance* GetInstance(int32 index) const;

    // The file the awards are kept in (default: "achievements.txt" in the save directory).
    static void SetAwardFile(const System::String& path) { s_awardFile = path; }
    static System::String GetAwardFile();
    bool LoadAwards();
    bool SaveAwards() const;

private:
    struct Entry {
        Achievement* achievement = nullptr;
        AchievementInstance* instance = nullptr;
        bool awarded = false;
    };
    void DropInstances();

    std::vector<Entry> m_entries;
    EventHandler m_handler;
    static inline System::String s_awardFile;
};

}  // namespace Achievement
