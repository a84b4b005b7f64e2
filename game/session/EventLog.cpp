/*
 * Builds the player's event records, keeps them in a bounded queue and saves the newest of them.
 * The Post methods go through MakeRecord, which fills the type's text template and looks up
 * colour, category and icon, and then through Append, which adds the record and tells the host
 * about alarms. Add stores a finished record without raising an alarm. The tables and calendar
 * should be set before posting, since the text is fixed at that moment. Serialize and
 * WriteTownEvents share one record layout.
 */
#include "game/session/EventLog.h"

#include <algorithm>
#include <vector>

#include "game/entity/EntityServices.h"
#include "game/data/Calendar.h"
#include "game/session/GameSettings.h"
#include "io/Serializer.h"
#include "ui/StringTable.h"

namespace {

// One row of the table below. The event type is the row index, so the rows must stay in the order
// of EventType.
struct TypeInfo {
    int32 category;
    int32 icon;
    int32 group;
};

// Category, icon and notification group of types 0..31.
constexpr TypeInfo TypeTable[EventTypeCount] = {
    {0, -1, 1}, {0, -1, 1}, {0, -1, 0}, {0, -1, 1}, {0, -1, 1}, {0, -1, 1}, {0, -1, 1}, {0, -1, 1},   // deaths
    {-1, -1, 5}, {-1, -1, 5}, {-1, -1, 5},                                                               // 8..10
    {1, -1, 2}, {2, -1, 2}, {5, -1, 4}, {8, -1, 4},                                                      // 11..14
    {-1, -1, 5}, {-1, -1, 5},                                                                            // 15, 16
    {6, -1, 3}, {6, -1, 3}, {6, -1, 3}, {6, -1, 3}, {6, -1, 3}, {6, -1, 3},                              // shortages
    {7, -1, 3}, {7, -1, 3},                                                                              // storage full
    {9, -1, 5}, {10, 12, 5}, {11, 13, 5}, {10, 12, 5}, {11, 13, 5},                                      // 25..29
    {4, -1, 2}, {3, -1, 2},                                                                              // tornado, fire
};

// Group of a type beyond the table: announced with the general events.
constexpr int32 DefaultGroup = 5;
// Smallest saved record: colour, text length, five ints.
constexpr int32 MinRecordBytes = 4 + 4 + 5 * 4;

// Reading and writing both run through here, so the order of these calls is the saved format. A
// changed field also affects MinRecordBytes.
void SerializeRecord(IO::Serializer& s, EventRecord& r) {
    s.Serialize(r.colour, "colour");
    s.Serialize(r.text, "text");
    s.Serialize(r.type, "type");
    s.Serialize(r.kind, "kind");
    s.Serialize(r.targetCell, "targetCell");
    s.Serialize(r.category, "category");
    s.Serialize(r.icon, "icon");
}

}  // namespace

// Group 0 starts switched off and the others on; in the table only type 2 belongs to group 0.
EventLog::EventLog() {
    m_notify[0] = false;
    for (int32 i = 1; i < NotifyGroupCount; ++i) m_notify[i] = true;
}

void EventLog::SetTables(const UI::StringTable* events, const UI::StringTable* seasons) {
    m_events = events;
    m_seasons = seasons;
}

uint32 EventLog::GetKindColour(int32 kind) {
    switch (kind) {
        case 1: return 0xFFFFFF00;
        case 2: return 0xFF8080FF;
        case 3: return 0xFFFF6060;
        case 4: return 0xFFEA7517;
        default: return 0xFFFFFFFF;
    }
}

int32 EventLog::GetCategory(int32 type) {
    return type >= 0 && type < EventTypeCount ? TypeTable[type].category : -1;
}

int32 EventLog::GetIcon(int32 type) { return type >= 0 && type < EventTypeCount ? TypeTable[type].icon : -1; }

int32 EventLog::GetNotifyGroup(int32 type) {
    return type >= 0 && type < EventTypeCount ? TypeTable[type].group : DefaultGroup;
}

bool EventLog::IsAlarm(int32 type) {
    return type == EventDisease || type == EventOutbreak || type == EventTornado || type == EventFire;
}

bool EventLog::GetNotifySwitch(int32 group) const {
    return group >= 0 && group < NotifyGroupCount && m_notify[group];
}

void EventLog::SetNotifySwitch(int32 group, bool on) {
    if (group >= 0 && group < NotifyGroupCount) m_notify[group] = on;
}

// Without any calendar the month is taken as 0, and without a seasons table the name is empty.
System::String EventLog::GetMonthName() const {
    const Calendar* calendar = m_calendar ? m_calendar : Calendar::GetCurrent();
    const int32 month = calendar ? calendar->GetMonth() : 0;
    return m_seasons ? m_seasons->GetText(month) : System::String();
}

System::String EventLog::GetYearText() const {
    return m_calendar ? m_calendar->FormatYear() : FormatCurrentYear();
}

// Template arguments are numbered from 0: month, year, then the extra texts. There is room for
// three extras, and further ones are dropped.
EventRecord EventLog::MakeRecord(int32 type, int32 kind, const ComponentEntity* entity, const System::String* extra,
                                 int32 extraCount) const {
    System::String args[5];
    args[0] = GetMonthName();
    args[1] = GetYearText();
    int32 count = 2;
    for (int32 i = 0; i < extraCount && count < 5; ++i) args[count++] = extra[i];
    const System::String pattern = m_events ? m_events->GetText(type) : System::String();
    EventRecord record;
    record.colour = GetKindColour(kind);
    record.text = System::String::FormatIndexed(pattern, args, count);
    record.type = type;
    record.kind = kind;
    record.targetCell = GetEntityCenterCell(entity);
    record.category = GetCategory(type);
    record.icon = GetIcon(type);
    return record;
}

void EventLog::Post(int32 type, int32 kind, const ComponentEntity* entity) {
    Append(MakeRecord(type, kind, entity, nullptr, 0));
}

void EventLog::PostWithText(int32 type, int32 kind, const ComponentEntity* entity, const System::String& text) {
    Append(MakeRecord(type, kind, entity, &text, 1));
}

void EventLog::PostFormatted(int32 type, int32 kind, const ComponentEntity* entity, const System::String& a,
                             const System::String& b, const System::String& c) {
    const System::String extra[3] = {a, b, c};
    Append(MakeRecord(type, kind, entity, extra, 3));
}

void EventLog::Append(EventRecord record) {
    const int32 type = record.type;
    // The record is in the log before the host is called, so SlowDown already finds it there.
    Add(record);
    if (IsAlarm(type) && m_host) m_host->SlowDown();
}

void EventLog::Add(const EventRecord& record) {
    m_records.push_back(record);
    // Counts records that have since left the front too. A reader that last saw 1200 and now sees
    // 1203 in a full log of 1000 starts at index 997.
    ++m_posted;
    while (static_cast<int32>(m_records.size()) > MaxRecords) m_records.pop_front();
}

bool EventLog::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, EventLogVersion);
    bool notify[NotifyGroupCount];
    // The switches go through a local copy, so a read that fails later leaves the members alone.
    for (int32 i = 0; i < NotifyGroupCount; ++i) {
        notify[i] = m_notify[i];
        s.Serialize(notify[i], "notify");
    }
    if (s.IsWriting()) {
        if (s.GetVersion() >= 1) {
            int32 count = static_cast<int32>(m_records.size());
            // With 450 records held, 200 are saved: indices 250 to 449, oldest first.
            const int32 saved = count < SavedRecords ? count : SavedRecords;
            int32 written = saved;
            s.SerializeCount(written, "count", MinRecordBytes);
            for (int32 i = count - saved; i < count; ++i) SerializeRecord(s, m_records[static_cast<size_t>(i)]);
        }
        return !s.HasFailed();
    }
    // A dependency pass ends here, before the records are read or any member is replaced.
    if (s.IsDependencyPass()) return !s.HasFailed();

    std::deque<EventRecord> records;
    if (s.GetVersion() >= 1) {
        int32 count = 0;
        s.SerializeCount(count, "count", MinRecordBytes);
        // Refused before the loop, so an oversized count never leads to reading records.
        if (!s.HasFailed() && count > SavedRecords) {
            s.Fail(System::String::Format("event log: %i records, at most %i are saved", count, SavedRecords));
            return false;
        }
        for (int32 i = 0; i < count && !s.HasFailed(); ++i) {
            EventRecord record;
            SerializeRecord(s, record);
            records.push_back(std::move(record));
        }
    }
    if (s.HasFailed()) return false;
    // Members change only from here on, once everything has been read. A block of version 0 holds
    // no records and so empties the log.
    for (int32 i = 0; i < NotifyGroupCount; ++i) m_notify[i] = notify[i];
    m_records = std::move(records);
    // The count restarts at the number loaded, so a reader's remembered count from before the load
    // no longer applies.
    m_posted = static_cast<int64>(m_records.size());
    return true;
}

bool EventLog::WriteTownEvents(IO::Stream& stream, int32 spare) const {
    IO::Serializer s(stream, EventLogVersion);
    bool notify[NotifyGroupCount];
    for (int32 i = 0; i < NotifyGroupCount; ++i) {
        notify[i] = m_notify[i];
        s.Serialize(notify[i], "notify");
    }
    // A spare of 30 leaves room for 170 records; a negative spare counts as 0, and 200 or more
    // leaves none.
    const int32 wanted = std::max(0, SavedRecords - std::max(0, spare));
    std::vector<EventRecord> town;
    // Collected from the newest backwards, so skipped achievements make room for older town
    // events; the loop below reverses the list to write oldest first.
    for (auto r = m_records.rbegin(); r != m_records.rend() && static_cast<int32>(town.size()) < wanted; ++r)
        if (r->type != EventAchievement) town.push_back(*r);
    int32 count = static_cast<int32>(town.size());
    s.SerializeCount(count, "count", MinRecordBytes);
    for (auto r = town.rbegin(); r != town.rend(); ++r) SerializeRecord(s, *r);
    return !s.HasFailed();
}

int32 GetEntityCenterCell(const ComponentEntity* entity) {
    EntityServices* services = EntityServices::GetCurrent();
    if (!entity || !services) return -1;
    Footprint footprint;
    if (!services->GetFootprint(*entity, footprint)) return -1;
    // Arithmetic halving: floor, also for negative sizes.
    const int32 x = footprint.column, y = footprint.row;
    const int32 w = footprint.width, h = footprint.height;
    // Cells are numbered row by row. On a map of size 256, a footprint 3 wide and 4 high at column
    // 10, row 20 gives (20 + 2) * 256 + 10 + 1 = 5643.
    return (y + (h >> 1)) * services->GetMapSize() + x + (w >> 1);
}
