// The event log: records, categories, the slow-down, and its saved block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestResources.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityServices.h"
#include "game/data/Calendar.h"
#include "game/session/EventLog.h"
#include "game/session/GameSettings.h"
#include "io/MemoryStream.h"
#include "ui/StringTable.h"

namespace {

// Drives an EventLog by itself, with a counting host, a hand-set calendar and string tables from
// the test resources. Posts go in through Post, PostFormatted, PostWithText or Add, and the tests
// read back the finished records, the fixed lookups by type and the host's counter. The save tests
// pass blocks through Serialize in both directions, including cut, forged and old ones. Tables and
// calendar are set before the first post, because a record's text is completed when it is posted.
struct SpeedHost : EventLogHost {
    int32 slowDowns = 0;
    void SlowDown() override { ++slowDowns; }
};

// Footprints for two fake entities: the first has one, the second (a citizen) none.
struct FootprintServices : EntityServices {
    // Only the address is compared, so the pointer need not lead to a real entity; another address
    // gets no footprint.
    const ComponentEntity* building = nullptr;
    int32 GetMapSize() const override { return 256; }
    bool GetFootprint(const ComponentEntity& entity, Footprint& out) override {
        if (&entity != building) return false;
        out.column = 10;
        out.row = 20;
        out.width = 3;
        out.height = 2;
        return true;
    }
};

// Gives each test a fresh log wired to tables, calendar and host. The log is declared last and so
// destroyed first, while the calendar and host whose addresses it was given still exist.
struct EventLogTest : TestResources::FreshResources {
    void SetUp() override {
        FreshResources::SetUp();
        events = Load<UI::StringTable>("data/Strings.rsc:events");
        seasons = Load<UI::StringTable>("data/Strings.rsc:seasons");
        ASSERT_NE(events, nullptr) << Errors();
        ASSERT_NE(seasons, nullptr) << Errors();
        log.SetTables(events, seasons);
        log.SetCalendar(&calendar);
        log.SetHost(&host);
    }
    // Serialize works in both directions: an empty stream is written to, while one built from
    // bytes is read.
    std::vector<uint8> Save() {
        IO::MemoryStream out;
        EXPECT_TRUE(log.Serialize(out));
        return out.GetBytes();
    }
    UI::StringTable* events = nullptr;
    UI::StringTable* seasons = nullptr;
    Calendar calendar;
    SpeedHost host;
    EventLog log;
};

}  // namespace

TEST_F(EventLogTest, PostsFinishTheTextWithMonthYearAndNames) {
    calendar.SetYear(3);
    calendar.SetTime(System::Time::FromSeconds(3599.0));
    log.PostFormatted(EventBirth, 0, nullptr, "Alder", "", "");
    // Moving the calendar before anything is checked shows that a text is fixed at posting: the
    // first record keeps Deepwinter although the time is now back at zero, which reads as Thaw.
    calendar.SetTime(System::Time());
    log.Post(EventDeathFirst, 1, nullptr);
    log.PostFormatted(EventDisease, 3, nullptr, "Brook", "Fever", "");
    ASSERT_EQ(log.GetCount(), 3);
    EXPECT_EQ(log.GetRecord(0).text, "Alder was born in Deepwinter of year 3");
    EXPECT_EQ(log.GetRecord(1).text, "Thaw 3: starved");
    EXPECT_EQ(log.GetRecord(2).text, "Brook caught Fever");
    // The second argument of a post picks the colour: 1 gives yellow here and 3 the light red
    // below, as in the colour table of the next test.
    EXPECT_EQ(log.GetRecord(1).colour, 0xFFFFFF00u);
    EXPECT_EQ(log.GetRecord(2).colour, 0xFFFF6060u);
    EXPECT_EQ(log.GetRecord(2).category, 1);
    // Without an entity there is no place to point at, which is stored as -1.
    EXPECT_EQ(log.GetRecord(0).targetCell, -1);
    // A type beyond the table: its (empty) text is still recorded.
    log.Post(40, 9, nullptr);
    EXPECT_EQ(log.GetCount(), 4);
    EXPECT_EQ(log.GetRecord(3).category, -1);
    // Kind 9 lies beyond the six colours as well, and falls back to opaque white.
    EXPECT_EQ(log.GetRecord(3).colour, 0xFFFFFFFFu);
}

TEST_F(EventLogTest, CategoriesIconsAndGroupsFollowTheType) {
    struct Case {
        int32 type, category, icon, group;
    };
    // Each row is type, category, icon, group, with -1 for no category or no icon. Types 28 and 29
    // repeat the values of 26 and 27, the only rows with an icon. Types outside the known range,
    // such as 32 and -1, answer no category, no icon and group 5 instead of failing.
    const Case cases[] = {{0, 0, -1, 1},  {2, 0, -1, 0},  {7, 0, -1, 1},   {8, -1, -1, 5},  {10, -1, -1, 5},
                          {11, 1, -1, 2}, {12, 2, -1, 2}, {13, 5, -1, 4},  {14, 8, -1, 4},  {16, -1, -1, 5},
                          {17, 6, -1, 3}, {22, 6, -1, 3}, {24, 7, -1, 3},  {25, 9, -1, 5},  {26, 10, 12, 5},
                          {27, 11, 13, 5}, {28, 10, 12, 5}, {29, 11, 13, 5}, {30, 4, -1, 2}, {31, 3, -1, 2},
                          {32, -1, -1, 5}, {-1, -1, -1, 5}};
    for (const Case& c : cases) {
        EXPECT_EQ(EventLog::GetCategory(c.type), c.category) << c.type;
        EXPECT_EQ(EventLog::GetIcon(c.type), c.icon) << c.type;
        EXPECT_EQ(EventLog::GetNotifyGroup(c.type), c.group) << c.type;
    }
    const uint32 colours[] = {0xFFFFFFFF, 0xFFFFFF00, 0xFF8080FF, 0xFFFF6060, 0xFFEA7517, 0xFFFFFFFF};
    for (int32 kind = 0; kind < 6; ++kind) EXPECT_EQ(EventLog::GetKindColour(kind), colours[kind]) << kind;
    // Group 0 starts switched off and the rest on; the save tests rely on these defaults to tell a
    // loaded switch from an untouched one.
    EXPECT_FALSE(log.GetNotifySwitch(0));
    for (int32 g = 1; g < EventLog::NotifyGroupCount; ++g) EXPECT_TRUE(log.GetNotifySwitch(g));
}

// Whether the game slows is the player's choice ("AutoSlow"), decided by the Player alone.
TEST_F(EventLogTest, AlarmsAskThePlayerToSlowDown) {
    log.Post(EventOutbreak, 3, nullptr);
    EXPECT_EQ(host.slowDowns, 1);
    log.Post(EventAchievement, 4, nullptr);
    // The count stays at 1: an achievement, posted with kind 4, asks for nothing, while the
    // outbreak and the fire, both kind 3, ask once each.
    EXPECT_EQ(host.slowDowns, 1);
    log.Post(EventFire, 3, nullptr);
    EXPECT_EQ(host.slowDowns, 2);
}

TEST_F(EventLogTest, TargetCellIsTheFootprintCentre) {
    FootprintServices services;
    // Two aligned bytes lend their addresses as entities. No ComponentEntity is ever built there,
    // so the code under test may compare these pointers but not read through them.
    alignas(ComponentEntity) char buildingTag = 0, citizenTag = 0;
    const auto* building = reinterpret_cast<const ComponentEntity*>(&buildingTag);
    const auto* citizen = reinterpret_cast<const ComponentEntity*>(&citizenTag);
    services.building = building;
    EntityServices::SetCurrent(&services);
    log.Post(EventFire, 3, building);
    log.Post(EventDeathFirst, 1, citizen);
    // The current services are global and this object lives on the stack, so the pointer is
    // cleared before the test ends.
    EntityServices::SetCurrent(nullptr);
    // Half of each size, rounded down, is added to the corner: width 3 and height 2 both add 1,
    // giving column 11 and row 21, so cell 21 * 256 + 11 = 5387.
    EXPECT_EQ(log.GetRecord(0).targetCell, (20 + 1) * 256 + 10 + 1);
    EXPECT_EQ(log.GetRecord(1).targetCell, -1);
}

TEST_F(EventLogTest, SaveKeepsTheNewest200AndReloadsByteIdentical) {
    for (int32 i = 0; i < 250; ++i) log.PostWithText(EventBirth, 0, nullptr, System::String::Format("n%i", i));
    log.SetNotifySwitch(3, false);
    EXPECT_EQ(log.GetCount(), 250);
    const std::vector<uint8> bytes = Save();

    // This log has no tables or calendar, so the texts it shows can only come from the saved
    // block.
    EventLog read;
    IO::MemoryStream in(bytes);
    ASSERT_TRUE(read.Serialize(in)) << in.GetError().str();
    ASSERT_EQ(read.GetCount(), EventLog::SavedRecords);
    // Of 250 records the newest 200 are saved, so the first one read is number 50 (n50) and the
    // last is number 249.
    EXPECT_EQ(read.GetRecord(0), log.GetRecord(50));
    EXPECT_EQ(read.GetRecord(199), log.GetRecord(249));
    EXPECT_FALSE(read.GetNotifySwitch(3));

    IO::MemoryStream again;
    ASSERT_TRUE(read.Serialize(again));
    EXPECT_EQ(again.GetBytes(), bytes);
}

TEST_F(EventLogTest, MemoryKeepsTheNewestRecords) {
    // The type field serves as a serial number here. With 30 records too many, numbers 0 to 29
    // drop out and number 30 becomes the oldest, while the posted count still includes the dropped
    // ones.
    for (int32 i = 0; i < EventLog::MaxRecords + 30; ++i) log.Add(EventRecord{0xFFFFFFFF, "", i, 0, -1, -1, -1});
    EXPECT_EQ(log.GetCount(), EventLog::MaxRecords);
    EXPECT_EQ(log.GetRecord(0).type, 30);
    EXPECT_EQ(log.GetRecord(log.GetCount() - 1).type, EventLog::MaxRecords + 29);
    EXPECT_EQ(log.GetPostedCount(), EventLog::MaxRecords + 30);
}

TEST_F(EventLogTest, DamagedBlocksFailAndLeaveTheLogAsItWas) {
    for (int32 i = 0; i < 5; ++i) log.PostWithText(EventBirth, 0, nullptr, System::String::Format("n%i", i));
    const std::vector<uint8> bytes = Save();

    EventLog kept;
    kept.Post(EventOutbreak, 3, nullptr);
    // The saved block has this switch on, so turning it off here makes even a partly applied load
    // visible.
    kept.SetNotifySwitch(1, false);
    const EventRecord before = kept.GetRecord(0);

    // Truncated anywhere inside the block.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        // The cut runs from an empty stream to one byte short of the whole. The same log takes
        // each attempt, so a trace left by one failure would show in the next.
        IO::MemoryStream in(bytes.data(), cut);
        EXPECT_FALSE(kept.Serialize(in)) << cut;
        ASSERT_EQ(kept.GetCount(), 1) << cut;
        EXPECT_EQ(kept.GetRecord(0), before) << cut;
        EXPECT_FALSE(kept.GetNotifySwitch(1)) << cut;
    }

    // More records announced than a log ever saves.
    IO::MemoryStream forged;
    {
        // The inner scope ends the Serializer before the stream's bytes are taken for reading.
        IO::Serializer s(forged, EventLog::EventLogVersion);
        for (int32 i = 0; i < EventLog::NotifyGroupCount; ++i) {
            bool on = true;
            s.Serialize(on);
        }
        // One more than the 200 a log saves, and all 201 records really follow, so the refusal
        // comes from the limit and not from a stream that ends early.
        int32 count = 201;
        s.Serialize(count);
        for (int32 i = 0; i < 201; ++i) {
            EventRecord r;
            r.colour = 1;
            s.Serialize(r.colour);
            s.Serialize(r.text);
            // Five integers follow the text in a record; their values do not matter here, so one
            // field is written five times.
            for (int32 k = 0; k < 5; ++k) s.Serialize(r.type);
        }
    }
    IO::MemoryStream in(forged.GetBytes());
    EXPECT_FALSE(kept.Serialize(in));
    // Checking the message proves that the count was refused, not some later part of the block.
    EXPECT_NE(in.GetError().str().find("at most 200"), std::string::npos) << in.GetError().str();
    EXPECT_EQ(kept.GetCount(), 1);
}

TEST_F(EventLogTest, AnOldBlockHoldsOnlyTheSwitches) {
    IO::MemoryStream old;
    {
        IO::Serializer s(old, 0);
        for (int32 i = 0; i < EventLog::NotifyGroupCount; ++i) {
            // Even groups on and odd ones off reverses the defaults of groups 0 and 1, so both
            // checks below fail if the switches were not read.
            bool on = i % 2 == 0;
            s.Serialize(on);
        }
    }
    log.Post(EventBirth, 0, nullptr);
    IO::MemoryStream in(old.GetBytes());
    ASSERT_TRUE(log.Serialize(in)) << in.GetError().str();
    // Loading replaces the log: the birth posted above is gone although the old block carries no
    // records.
    EXPECT_EQ(log.GetCount(), 0);
    EXPECT_TRUE(log.GetNotifySwitch(0));
    EXPECT_FALSE(log.GetNotifySwitch(1));
}
