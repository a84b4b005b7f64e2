#pragma once
// The player's list of events (deaths, births, illness, disasters, visitors, shortages,
// achievements, the end of a scenario). Each event is posted with a type (its text and
// category), a kind (its colour) and optionally the entity it concerns (the map cell the
// interface can jump to). The text is finished when posted, with the month and year of that
// moment.
//
// The log keeps the newest MaxRecords in memory and saves the newest SavedRecords. Records only
// ever leave from the front, so GetPostedCount (every record ever added) tells a reader which
// records are new since it last looked.
#include <deque>

#include "system/String.h"
#include "system/Types.h"

namespace IO { class Stream; }
namespace UI { class StringTable; }
class Calendar;
class ComponentEntity;

struct EventRecord {
    uint32 colour = 0xFFFFFFFF;
    System::String text;
    int32 type = 0;
    int32 kind = 0;
    int32 targetCell = -1;
    int32 category = -1;
    int32 icon = -1;

    friend bool operator==(const EventRecord&, const EventRecord&) = default;
};

// Event types with a meaning of their own to the log.
enum EventType : int32 {
    EventDeathFirst = 0,        // 0..7: the cause of death
    EventBirth = 8,
    EventDisease = 11,         // the first illness in a town where no one was sick
    EventOutbreak = 12,        // a field or a pasture
    EventMerchant = 13,
    EventNomads = 14,
    EventShortageFirst = 17,    // 17..22: resource category 0..5
    EventStorageFull = 23,      // 23, 24
    EventAchievement = 25,
    EventScenarioMet = 26,
    EventScenarioFailed = 27,
    EventScenarioMetUntitled = 28,
    EventScenarioFailedUntitled = 29,
    EventTornado = 30,
    EventFire = 31,
    EventTypeCount = 32,
};

// What posting needs of the running game: the player's speed control.
class EventLogHost {
public:
    virtual ~EventLogHost() = default;
    // An alarm was posted: the player's speed drops to 1 when the player asked for it.
    virtual void SlowDown() = 0;
};

class EventLog {
public:
    static constexpr int32 EventLogVersion = 1;
    static constexpr int32 NotifyGroupCount = 6;
    static constexpr int32 SavedRecords = 200;
    static constexpr int32 MaxRecords = 1000;

    EventLog();

    // The events and seasons tables ("Dialog/StringTable.rsc:events" and ":seasons").
    void SetTables(const UI::StringTable* events, const UI::StringTable* seasons);
    // The game's calendar for month names and years (else the running game's, if any).
    void SetCalendar(const Calendar* calendar) { m_calendar = calendar; }
    void SetHost(EventLogHost* host) { m_host = host; }

    // Text template of the type filled with (month name, year [, extra texts]).
    void Post(int32 type, int32 kind, const ComponentEntity* entity);
    void PostWithText(int32 type, int32 kind, const ComponentEntity* entity, const System::String& text);
    void PostFormatted(int32 type, int32 kind, const ComponentEntity* entity, const System::String& a,
                       const System::String& b, const System::String& c);
    // Appends a finished record (the oldest leaves when the log is full).
    void Add(const EventRecord& record);
    // The record a post of the type would add with these extra texts, not yet added; the posting
    // steps that others repeat (achievements) start from it.
    EventRecord MakeRecord(int32 type, int32 kind, const ComponentEntity* entity, const System::String* extra,
                           int32 extraCount) const;

    int32 GetCount() const { return static_cast<int32>(m_records.size()); }
    const EventRecord& GetRecord(int32 index) const { return m_records[static_cast<size_t>(index)]; }
    // Every record ever added (or loaded): count minus this is the index of the first new one
    // since a reader last saw postedCount.
    int64 GetPostedCount() const { return m_posted; }

    static uint32 GetKindColour(int32 kind);
    static int32 GetCategory(int32 type);
    static int32 GetIcon(int32 type);
    static int32 GetNotifyGroup(int32 type);
    // Types 11, 12, 30 and 31 slow the game down when "AutoSlow" is on.
    static bool IsAlarm(int32 type);

    bool GetNotifySwitch(int32 group) const;
    void SetNotifySwitch(int32 group, bool on);

    // The seasons-table entry of the current month.
    System::String GetMonthName() const;

    // Switches, then the newest SavedRecords. A short or damaged block fails and leaves the log
    // as it was.
    bool Serialize(IO::Stream& stream);
    // The block as Serialize writes it, but of the town's own events only: the newest
    // SavedRecords - spare records that are not achievements. An achievement is posted only the
    // first time the player earns it, so those records depend on the player's history; with
    // spare at least the number of achievements there are, the records written are the same
    // whoever plays, in the unbroken game and in one loaded from its save.
    bool WriteTownEvents(IO::Stream& stream, int32 spare) const;

private:
    System::String GetYearText() const;
    void Append(EventRecord record);

    const UI::StringTable* m_events = nullptr;
    const UI::StringTable* m_seasons = nullptr;
    const Calendar* m_calendar = nullptr;
    EventLogHost* m_host = nullptr;
    bool m_notify[NotifyGroupCount];
    std::deque<EventRecord> m_records;
    int64 m_posted = 0;
};

// The map cell at the centre of the entity's footprint; -1 without an entity or a footprint.
int32 GetEntityCenterCell(const ComponentEntity* entity);
