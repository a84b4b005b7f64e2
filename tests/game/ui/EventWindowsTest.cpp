// The event log window, the notice ribbon and the pop-up over their dialogs under data/, in a
// running town, driven by clicks; records are added to the town's own log.
#include <algorithm>
#include <regex>
#include <string>

#include "GameUIFixture.h"
#include "audio/Scene.h"
#include "game/citizen/CitizenNeighbours.h"
#include "game/data/Calendar.h"
#include "game/data/Disease.h"
#include "game/session/EventLog.h"
#include "game/session/GameCamera.h"
#include "game/session/Player.h"
#include "game/entity/ComponentDescription.h"
#include "object/ExternalFactory.h"
#include "game/ui/game/EventLogUI.h"
#include "game/ui/game/EventNotifyDialog.h"
#include "game/world/Map.h"
#include "io/MemoryStream.h"
#include "ui/ControlElements.h"
#include "ui/TextElements.h"

namespace {

using GameUITest::GameUIFixture;

class EventWindowsTest : public GameUIFixture {
protected:
    static EventRecord Record(const std::string& text, int32 kind = 1, int32 cell = -1, int32 notice = 0,
                              int32 popup = -1, int32 type = 2) {
        EventRecord r;
        r.text = text.c_str();
        r.kind = kind;
        r.colour = EventLog::GetKindColour(kind);
        r.type = type;
        r.targetCell = cell;
        r.category = notice;
        r.icon = popup;
        return r;
    }
    // The ribbon the game opened at start (open from the first frame on).
    static EventNotifyDialog* Ribbon(GameLoop& game) {
        Frame(game);
        UI::UserInterface& ui = *game.GetUserInterface();
        for (UI::DialogInstance* d = ui.GetFirstDialog(); d; d = ui.GetNextDialog(d))
            if (auto* ribbon = Object::Cast<EventNotifyDialog>(d)) return ribbon;
        return nullptr;
    }
    static int32 CountPopups(GameLoop& game) {
        UI::UserInterface& ui = *game.GetUserInterface();
        int32 n = 0;
        for (UI::DialogInstance* d = ui.GetFirstDialog(); d; d = ui.GetNextDialog(d))
            n += Object::Cast<EventPopupDialog>(d) ? 1 : 0;
        return n;
    }
    static Math::Vector3 CellPoint(GameLoop& game, int32 cell) {
        Map& map = *game.GetMap();
        const int32 s = map.GetSize();
        const float half = float(s / 2) - 0.5f;
        return map.GetSurfacePoint(float(cell % s) - half, float(cell / s) - half, false);
    }
    static bool LooksAt(GameLoop& game, const Math::Vector3& p) {
        const Math::Vector3 at = game.GetCamera()->GetLookAt();
        return std::abs(at.x - p.x) < 1e-3f && std::abs(at.y - p.y) < 1e-3f;
    }
    static std::string RowText(UI::DialogInstance* w, int32 row) {
        return w->FindElement<UI::TextElement>(("rowText" + std::to_string(row)).c_str())->GetText().c_str();
    }
    static UI::Element* Row(UI::DialogInstance* w, int32 row) {
        return w->FindElement(("rowButton" + std::to_string(row)).c_str());
    }
};

TEST_F(EventWindowsTest, TheLogPagesThroughItsEntriesAndLooksAtTheirPlaces) {
    GameLoop& game = StartTown(3);
    EventLog& log = *game.GetEventLog();
    ASSERT_LE(log.GetCount(), 3) << "a new town starts with few events";
    const int32 cell = game.GetMap()->GetSize() * 20 + 17;
    while (log.GetCount() < 2) log.Add(Record("Jan 1: filler", 0));
    log.Add(Record("Jan 1: the newest", 2, cell));
    UI::DialogInstance* window = OpenWindow(game, "Dialog/EventLog.rsc");
    auto* controller = Controller<EventLogUI>(window);
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->GetRowCount(), 10);

    // Three entries in ten rows: the last three rows, oldest first; the rest empty and idle.
    for (int32 row = 0; row < 7; ++row) {
        EXPECT_EQ(RowText(window, row), "") << row;
        EXPECT_FALSE(Row(window, row)->IsEnabled()) << row;
        EXPECT_FALSE(Row(window, row)->IsVisible()) << row;
    }
    for (int32 row = 7; row < 10; ++row) {
        EXPECT_EQ(RowText(window, row), log.GetRecord(row - 7).text.c_str());
        EXPECT_TRUE(Row(window, row)->IsVisible()) << row;
    }
    EXPECT_TRUE(Row(window, 9)->IsEnabled());
    EXPECT_EQ(window->FindElement<UI::TextElement>("rowText9")->GetColor(), System::Color(0xFF8080FFu));
    EXPECT_FALSE(window->FindElement("buttonNext")->IsEnabled());
    EXPECT_FALSE(window->FindElement("buttonBottom")->IsEnabled());
    // Everything is on the page: there is nothing older to go back to.
    EXPECT_FALSE(window->FindElement("buttonPrevious")->IsEnabled());

    UI::UserInterface& ui = *game.GetUserInterface();
    ASSERT_TRUE(ui.Click("rowButton9"));
    EXPECT_TRUE(LooksAt(game, CellPoint(game, cell)));

    // Twelve entries: two pages back reach the oldest, and no further.
    while (log.GetCount() < 12) log.Add(Record("Feb 1: later " + std::to_string(log.GetCount()), 0));
    Frame(game);
    ASSERT_TRUE(window->FindElement("buttonPrevious")->IsEnabled());
    ASSERT_TRUE(ui.Click("buttonPrevious"));
    Frame(game);
    EXPECT_EQ(controller->GetOffset(), 1);
    EXPECT_EQ(RowText(window, 0), log.GetRecord(1).text.c_str());
    EXPECT_EQ(RowText(window, 9), log.GetRecord(10).text.c_str());
    ASSERT_TRUE(ui.Click("buttonPrevious"));
    Frame(game);
    EXPECT_EQ(controller->GetOffset(), 2);
    EXPECT_EQ(RowText(window, 0), log.GetRecord(0).text.c_str());
    EXPECT_FALSE(window->FindElement("buttonPrevious")->IsEnabled());
    EXPECT_FALSE(ui.Click("buttonPrevious"));
    // A click that reaches the controller anyway (a hot key) pages no further back either.
    controller->OnElementEvent(nullptr, 18, 100, 0, 0, 0, nullptr);
    EXPECT_EQ(controller->GetOffset(), 2);

    ASSERT_TRUE(window->FindElement("buttonNext")->IsEnabled());
    ASSERT_TRUE(ui.Click("buttonNext"));
    Frame(game);
    EXPECT_EQ(controller->GetOffset(), 1);
    EXPECT_TRUE(window->FindElement("buttonPrevious")->IsEnabled());
    ASSERT_TRUE(ui.Click("buttonBottom"));
    Frame(game);
    EXPECT_EQ(controller->GetOffset(), 0);
    EXPECT_EQ(RowText(window, 9), log.GetRecord(11).text.c_str());
    // Next at the newest page stays there (the button is idle; a click event changes nothing).
    controller->OnElementEvent(nullptr, 18, 101, 0, 0, 0, nullptr);
    EXPECT_EQ(controller->GetOffset(), 0);
}

// The first illness in a healthy town is announced in a sentence made for it, whatever the
// disease's name reads like ("a cold", "the flux"); a second case is not announced.
// The log opened from the toolbar and shut by its own button (or Escape, its hot key) stays shut
// in the saved game: it reopened by itself after every load. Empty, it says so in its list.
TEST_F(EventWindowsTest, TheLogShutByItsButtonStaysShutInTheSavedGame) {
    GameLoop& game = StartTown(3);
    UI::UserInterface& ui = *game.GetUserInterface();
    Player& player = *game.GetPlayer();
    auto* templ = Object::Cast<ComponentDescription>(
        Object::ExternalFactory::_singleton->FindOrLoad(System::String("Game/Window/EventLog.rsc")));
    ASSERT_NE(templ, nullptr);
    auto findLog = [&] {
        UI::DialogInstance* found = nullptr;
        for (UI::DialogInstance* d = ui.GetFirstDialog(); d && !found; d = ui.GetNextDialog(d))
            if (d->GetController(EventLogUI::GetStaticType()) && !d->HasClosed()) found = d;
        return found;
    };
    auto savedOpen = [&] {
        IO::MemoryStream out;
        EXPECT_TRUE(player.Persist(out));
        IO::MemoryStream in(out.GetBytes());
        Player read;
        EXPECT_TRUE(read.Persist(in));
        const Player::WindowRecord* record = read.FindDescriptionRecord(templ);
        return record && record->open;
    };
    ui.SetScreenSize(1280, 720);
    Frame(game);
    for (const char* how : {"buttonClose", "its hot key"}) {
        SCOPED_TRACE(how);
        ASSERT_TRUE(ui.Click("Toolbar_EventLogWindow"));
        Frame(game, 2);
        UI::DialogInstance* log = findLog();
        ASSERT_NE(log, nullptr);
        EXPECT_TRUE(savedOpen()) << "an open log is open again after the load";
        if (std::string(how) == "buttonClose") {
            ASSERT_TRUE(ui.Click("buttonClose"));
        } else {
            // Escape presses the close button.
            auto* close = log->FindElement<UI::ButtonElement>("buttonClose");
            ASSERT_NE(close, nullptr);
            ui.SendEvent(close, UI::EventClick, 0);
        }
        Frame(game, 2);
        EXPECT_EQ(findLog(), nullptr);
        EXPECT_FALSE(savedOpen());
        // The toolbar opens it again with one press.
        ASSERT_TRUE(ui.Click("Toolbar_EventLogWindow"));
        Frame(game, 2);
        EXPECT_NE(findLog(), nullptr);
        ASSERT_TRUE(ui.Click("Toolbar_EventLogWindow"));
        Frame(game, 2);
        EXPECT_EQ(findLog(), nullptr);
    }

    // With nothing in the log the list says so; the first event takes its place.
    EventLog& log = *game.GetEventLog();
    {
        // Emptied by reading a fresh log over it.
        EventLog fresh;
        IO::MemoryStream out;
        ASSERT_TRUE(fresh.Serialize(out));
        IO::MemoryStream in(out.GetBytes());
        ASSERT_TRUE(log.Serialize(in));
        ASSERT_EQ(log.GetCount(), 0);
    }
    ASSERT_TRUE(ui.Click("Toolbar_EventLogWindow"));
    Frame(game, 2);
    UI::DialogInstance* window = findLog();
    ASSERT_NE(window, nullptr);
    UI::Element* empty = window->FindElement("textEmpty");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->IsVisible());
    EXPECT_GT(empty->GetRect().height, 0);
    log.Add(Record("Jan 1: the first", 0));
    Frame(game);
    EXPECT_FALSE(empty->IsVisible());
    EXPECT_EQ(RowText(window, 9), "Jan 1: the first");
}

TEST_F(EventWindowsTest, AFirstIllnessIsAnnouncedInASentenceOfItsOwn) {
    GameLoop& game = StartTown(3);
    TownRegistry& town = *game.GetTownRegistry();
    EventLog& log = *game.GetEventLog();
    ASSERT_GE(town.CountCitizens(), 2);
    CitizenComponent& first = *town.GetCitizen(0);
    CitizenComponent& second = *town.GetCitizen(1);
    CitizenNeighbours& session = CitizenNeighbours::Get();
    ASSERT_GT(session.CountDiseases(), 0);
    static const std::regex doubled(R"(\b(\w+) \1\b)");
    for (int32 k = 0; k < session.CountDiseases(); ++k) {
        const Disease* disease = session.GetDisease(k);
        ASSERT_NE(disease, nullptr);
        const std::string name = session.GetDiseaseName(*disease).c_str();
        SCOPED_TRACE(name);
        for (CitizenComponent* c : {&first, &second}) {
            c->disease = nullptr;
            c->diseaseTimer = System::Time();
        }
        ASSERT_FALSE(town.AnyCitizenSick());
        const int32 before = log.GetCount();
        first.SetDisease(disease);
        ASSERT_EQ(log.GetCount(), before + 1);
        const EventRecord& notice = log.GetRecord(before);
        EXPECT_EQ(notice.type, EventDisease);
        EXPECT_EQ(notice.kind, 3);
        EXPECT_EQ(notice.category, 1);
        EXPECT_EQ(notice.colour, 0xFFFF6060u);
        const std::string text = notice.text.c_str();
        EXPECT_EQ(text, std::string(log.GetMonthName().c_str()) + ", year " + FormatCurrentYear().c_str() +
                            ": A townsperson has fallen ill with " + name + ".");
        EXPECT_FALSE(std::regex_search(text, doubled)) << text;
        second.SetDisease(disease);
        EXPECT_EQ(log.GetCount(), before + 1) << "only the first case is announced";
    }
}

TEST_F(EventWindowsTest, TogglesSwitchTheLogsNotifyFlagsAndNothingElse) {
    GameLoop& game = StartTown(3);
    EventLog& log = *game.GetEventLog();
    UI::DialogInstance* window = OpenWindow(game, "Dialog/EventLog.rsc");
    const Math::Vector3 before = game.GetCamera()->GetLookAt();
    UI::UserInterface& ui = *game.GetUserInterface();
    for (int32 j = 0; j < 5; ++j) {
        const std::string name = "notify" + std::to_string(j);
        bool was[EventLog::NotifyGroupCount];
        for (int32 g = 0; g < EventLog::NotifyGroupCount; ++g) was[g] = log.GetNotifySwitch(g);
        EXPECT_EQ(window->FindElement<UI::CheckElement>(name.c_str())->IsChecked(), was[j]);
        ASSERT_TRUE(ui.Click(name.c_str()));
        for (int32 g = 0; g < EventLog::NotifyGroupCount; ++g)
            EXPECT_EQ(log.GetNotifySwitch(g), g == j ? !was[g] : was[g]) << "toggle " << j << " group " << g;
    }
    const Math::Vector3 after = game.GetCamera()->GetLookAt();
    EXPECT_EQ(before.x, after.x);
    EXPECT_EQ(before.y, after.y);
}

TEST_F(EventWindowsTest, NoticeTextDropsTheDate) {
    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {
        {"March, year 2: A fire broke out", "A fire broke out"},
        {"No date here", "No date here"},
        {"Ends with a colon:", "Ends with a colon:"},
        {"a: b: c", "b: c"},
        {"x:y", ""},   // the character after the colon is taken as its blank
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(std::string(EventNotifyDialog::NoticeText(c.text).c_str()), c.shown) << c.text;
}

TEST_F(EventWindowsTest, TheRibbonKeepsTheNewestNoticesWithOneSound) {
    GameLoop& game = StartTown(3);
    EventLog& log = *game.GetEventLog();
    EventNotifyDialog* ribbon = Ribbon(game);
    ASSERT_NE(ribbon, nullptr) << "the game opens its ribbon at start";
    Frame(game);
    const int32 slots = ribbon->GetSlotCount();
    ASSERT_GE(slots, 2);
    log.SetNotifySwitch(0, true);
    log.SetNotifySwitch(1, false);

    // Never a notice: colour kind 0, a switched-off group, no notice icon.
    log.Add(Record("Jan 1: quiet", 0));
    log.Add(Record("Jan 1: switched off", 1, -1, 0, -1, 0));   // type 0: group 1
    log.Add(Record("Jan 1: no icon", 1, -1, -1));
    Frame(game);
    EXPECT_EQ(ribbon->GetNoticeCount(), 0);

    const int32 sounds = m_backend.GetStartedVoiceCount();
    for (int32 i = 0; i <= slots; ++i) log.Add(Record("Jan 1: event " + std::to_string(i), 1 + i % 4, -1, i % 12));
    Frame(game);
    ASSERT_EQ(ribbon->GetNoticeCount(), slots);
    for (int32 j = 0; j < slots; ++j) EXPECT_EQ(std::string(ribbon->GetNotice(j).text.c_str()), "event " + std::to_string(j + 1));
    EXPECT_EQ(ribbon->GetNotice(0).colour, 0xFF8080FFu);   // event 1 is of kind 2
    EXPECT_EQ(m_backend.GetStartedVoiceCount(), sounds + 1);

    // The slot shows the notice's text; the ribbon slides out.
    Frame(game, 5);
    EXPECT_GT(ribbon->GetSlide(), 0.0f);

    // Thirty seconds later they are gone and the ribbon slides back by a fifth each pass.
    for (int32 i = 0; i < 31 * 60; ++i) game.Update(Engine::MainLoop::FixedStep);
    EXPECT_EQ(ribbon->GetNoticeCount(), 0);
    const float slide = ribbon->GetSlide();
    Frame(game);
    EXPECT_NEAR(ribbon->GetSlide(), slide * 0.8f, 1e-3f);
}

// An achievement's notice sounds the warning as any notice does, but outside the town's saved
// sounds: the award is the player's, earned once, and the town must save the same without it.
// With a town event beside it the one warning is the town's.
TEST_F(EventWindowsTest, AnAchievementsNoticeSoundsItsWarningOutsideTheTownsSounds) {
    GameLoop& game = StartTown(3);
    EventLog& log = *game.GetEventLog();
    ASSERT_NE(Ribbon(game), nullptr);
    log.SetNotifySwitch(EventLog::GetNotifyGroup(EventAchievement), true);
    log.SetNotifySwitch(0, true);
    Audio::Scene& scene = *game.GetAudioScene();
    for (bool withTownEvent : {false, true}) {
        SCOPED_TRACE(withTownEvent ? "with a town event" : "alone");
        const int32 sounds = m_backend.GetStartedVoiceCount();
        const int32 playing = scene.GetEffectCount();
        IO::MemoryStream before;
        scene.Serialize(before);
        log.Add(Record("Jan 1: an award", 1, -1, 0, -1, EventAchievement));
        if (withTownEvent) log.Add(Record("Jan 1: a fire", 1, -1, 1));
        game.GetUserInterface()->Update(0.0f);
        EXPECT_EQ(m_backend.GetStartedVoiceCount(), sounds + 1) << "one warning";
        EXPECT_EQ(scene.GetEffectCount(), playing + 1);
        IO::MemoryStream after;
        scene.Serialize(after);
        EXPECT_EQ(before.GetBytes() != after.GetBytes(), withTownEvent) << "the saved sounds hold the warning";
    }
}

// The ribbon is transparent but where a notice shows: an empty one took the world's clicks at the
// top-left of the screen and drew its empty slots as white squares.
TEST_F(EventWindowsTest, TheRibbonTakesThePointerOnlyWhereANoticeShows) {
    GameLoop& game = StartTown(3);
    EventLog& log = *game.GetEventLog();
    log.SetNotifySwitch(0, true);
    EventNotifyDialog* ribbon = Ribbon(game);
    ASSERT_NE(ribbon, nullptr);
    Frame(game, 2);
    UI::Element* root = ribbon->GetRoot();
    ASSERT_NE(root, nullptr);
    const auto coveredPoints = [&](const UI::Rect& r) {
        int32 covered = 0;
        for (int32 y = r.y; y < r.y + r.height; y += 2)
            for (int32 x = r.x; x < r.x + r.width; x += 2) covered += root->Covers(x, y) ? 1 : 0;
        return covered;
    };
    // Where the ribbon's rows lie once all of them show.
    UI::Rect area = root->GetRect();
    area.height = std::max(area.height, 5 * 38);
    EXPECT_EQ(coveredPoints(area), 0) << "an empty ribbon takes no pointer";
    for (int32 j = 0; j < ribbon->GetSlotCount(); ++j) {
        UI::Element* slot = root->FindElement(("notice" + std::to_string(j)).c_str());
        ASSERT_NE(slot, nullptr);
        EXPECT_FALSE(slot->IsVisible()) << "empty slot " << j << " is drawn";
    }

    log.Add(Record("Jan 1: a fair wind", 1, -1, 2));
    Frame(game, 60);
    ASSERT_EQ(ribbon->GetNoticeCount(), 1);
    UI::Element* first = root->FindElement("notice0");
    ASSERT_TRUE(first && first->IsVisible());
    const UI::Rect shown = first->GetRect();
    EXPECT_GT(coveredPoints(shown), 0) << "the notice takes the pointer";
    for (int32 j = 1; j < ribbon->GetSlotCount(); ++j)
        EXPECT_FALSE(root->FindElement(("notice" + std::to_string(j)).c_str())->IsVisible()) << "empty slot " << j;
    UI::Rect below = area;
    below.y = shown.y + shown.height + 4;
    below.height = area.y + area.height - below.y;
    EXPECT_EQ(coveredPoints(below), 0) << "below the one notice the world takes the pointer";
}

TEST_F(EventWindowsTest, AFullLogStillRaisesNoticesAndAPlaceCanBeVisited) {
    GameLoop& game = StartTown(3);
    EventLog& log = *game.GetEventLog();
    log.SetNotifySwitch(0, true);
    EventNotifyDialog* ribbon = Ribbon(game);
    ASSERT_NE(ribbon, nullptr);
    Frame(game);
    while (log.GetCount() < EventLog::MaxRecords) log.Add(Record("Jan 1: old", 0));
    Frame(game);
    EXPECT_EQ(ribbon->GetNoticeCount(), 0);

    // The log no longer grows, yet a new record is a new notice.
    const int32 cell = game.GetMap()->GetSize() * 12 + 9;
    log.Add(Record("Jan 1: wolves by the river", 3, cell, 4));
    ASSERT_EQ(log.GetCount(), EventLog::MaxRecords);
    Frame(game);
    ASSERT_EQ(ribbon->GetNoticeCount(), 1);
    EXPECT_EQ(std::string(ribbon->GetNotice(0).text.c_str()), "wolves by the river");
    Frame(game);
    ASSERT_TRUE(game.GetUserInterface()->Click("notifyButton"));
    EXPECT_TRUE(LooksAt(game, CellPoint(game, cell)));
}

TEST_F(EventWindowsTest, APopupOpensForEventsWithAPictureAndClosesOnOk) {
    GameLoop& game = StartTown(3);
    EventLog& log = *game.GetEventLog();
    log.SetNotifySwitch(2, true);
    ASSERT_NE(Ribbon(game), nullptr);
    Frame(game);
    log.Add(Record("Apr 3: Fire in the bakery", 3, -1, 5, 12, EventFire));
    Frame(game, 2);
    ASSERT_EQ(CountPopups(game), 1);
    auto* text = game.GetUserInterface()->FindOpenElement("textEvent");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(static_cast<UI::TextElement*>(text)->GetText().c_str()), "Apr 3: Fire in the bakery");
    ASSERT_TRUE(game.GetUserInterface()->Click("buttonOk"));
    Frame(game);
    EXPECT_EQ(CountPopups(game), 0);
}

TEST_F(EventWindowsTest, ARibbonWithoutSlotsOrPopupRaisesNothingAndKeepsGoing) {
    GameLoop& game = StartTown(3);
    EventLog& log = *game.GetEventLog();
    log.SetNotifySwitch(2, true);
    // A dialog with no "notifyContent" and no reference 0: no slot to fill, no pop-up to open.
    UI::UserInterface& ui = *game.GetUserInterface();
    auto* bare = new EventNotifyDialog(&ui, LoadDialog("Dialog/EventLog.rsc"), nullptr);
    ui.AddDialog(bare);
    Frame(game);
    const int32 popups = CountPopups(game);
    log.Add(Record("Apr 3: Fire in the bakery", 3, 5, 5, 12, EventFire));
    Frame(game, 2);
    EXPECT_EQ(bare->GetSlotCount(), 0);
    EXPECT_EQ(bare->GetNoticeCount(), 0);
    // Only the game's own ribbon opened its pop-up.
    EXPECT_EQ(CountPopups(game), popups + 1);
}

}  // namespace
