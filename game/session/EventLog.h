#pragma once
// Interim event log until the session data classes land (replaced on merge).
#include "system/String.h"
#include "system/Types.h"
namespace IO { class Stream; }
namespace UI { class StringTable; }
class ComponentEntity;
class EventLog {
public:
    static constexpr int32 ScenarioMet = 26, ScenarioFailed = 27, ScenarioMetUntitled = 28,
                           ScenarioFailedUntitled = 29, KindScenario = 4;
    void SetTables(const UI::StringTable* events, const UI::StringTable* seasons) {
        m_events = events;
        m_seasons = seasons;
    }
    void Post(int32 type, int32 kind, ComponentEntity* entity) { PostWithText(type, kind, entity, ""); }
    void PostWithText(int32 type, int32, ComponentEntity*, const System::String&) { m_last = type; ++m_count; }
    void PostAchievement(const System::String&) { m_last = 25; ++m_count; }
    int32 GetCount() const { return m_count; }
    int32 GetLastType() const { return m_last; }
    bool Serialize(IO::Stream& stream);
private:
    const UI::StringTable* m_events = nullptr;
    const UI::StringTable* m_seasons = nullptr;
    int32 m_count = 0;
    int32 m_last = -1;
};
