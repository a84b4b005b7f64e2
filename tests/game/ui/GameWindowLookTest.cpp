// The windows of a running game as a player sees them on the smallest screen the game is made for
// (1280 x 720) at the largest interface size the options offer: each titled, inside the screen and
// clear of the status bar, its numbers with their labels and units, no text left as a raw "{0}".
#include <memory>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "GameUIFixture.h"
#include "game/economy/TradeComponent.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/session/EventLog.h"
#include "game/session/GameSettings.h"
#include "game/ui/frontend/HelpUI.h"
#include "game/ui/game/EntityUI.h"
#include "game/ui/game/EventLogUI.h"
#include "game/ui/game/EventNotifyDialog.h"
#include "game/ui/game/GameWindows.h"
#include "game/ui/game/StatusBarUI.h"
#include "game/ui/game/ToolUI.h"
#include "object/ExternalFactory.h"
#include "ui/ContainerElements.h"
#include "ui/ControlElements.h"
#include "ui/TextElements.h"

namespace {

using GameUITest::GameUIFixture;

// Used with 1280 x 720, this leaves the windows the least room, so it is where they are likeliest
// to run off the screen.
constexpr float LargestScale = 1.5f;   // the Options' largest "UIScale"

// Each test starts its own town, sets a screen and scale, and only then reads rectangles through
// StatusBarFoot, Faults or the elements themselves. The order matters because a rectangle holds
// the result of the last layout: a foot read at one scale cannot be compared with a window laid
// out at another.
class GameWindowLookTest : public GameUIFixture {
protected:
    // Leaves the interface laid out for 1280 x 720 at LargestScale, ready to be measured. Any
    // later Frame may undo the size, so measure before running another one.
    static void SmallScreen(GameLoop& game) {
        UI::UserInterface& ui = *game.GetUserInterface();
        ui.SetScreenSize(1280, 720);
        ui.SetScale(LargestScale);
        Frame(game);
        // The game takes its screen size from the video device on every frame, so the Frame above
        // may have replaced the size just set. Setting it again and calling UpdateLayout directly
        // lays the windows out without another frame in between.
        ui.SetScreenSize(1280, 720);
        ui.UpdateLayout();
    }

    // Gives the text of a text, label or button element, taking the first kind that matches. Any
    // other element gives an empty string, which Faults finds nothing in and which callers treat
    // as "shows nothing". The const_cast is there only to hand the element to Object::Cast;
    // nothing is changed through it.
    static std::string Shown(const UI::Element& e) {
        if (auto* t = Object::Cast<UI::TextElement>(const_cast<UI::Element*>(&e))) return t->GetText().c_str();
        if (auto* l = Object::Cast<UI::LabelElement>(const_cast<UI::Element*>(&e))) return l->GetText().c_str();
        if (auto* b = Object::Cast<UI::ButtonElement>(const_cast<UI::Element*>(&e))) return b->GetText().c_str();
        return {};
    }

    // What a player would see wrong in the window: an element off the screen, a raw parameter.
    static std::vector<std::string> Faults(UI::UserInterface& ui, UI::DialogInstance& window) {
        // Matches a number in braces, such as "{0}" or "{12}", anywhere in the text, but not "{}"
        // or "{name}".
        static const std::regex raw(R"(\{[0-9]+\})");
        // Interface units, not pixels, because GetRect below is in interface units too.
        const int32 w = ui.GetScreenUnitsWidth(), h = ui.GetScreenUnitsHeight();
        std::vector<std::string> faults;
        // An explicit stack walks the element tree from the root. The flag beside each element
        // says whether some ancestor is a container.
        std::vector<std::pair<UI::Element*, bool>> stack{{window.GetRoot(), false}};
        while (!stack.empty()) {
            auto [e, clipped] = stack.back();
            stack.pop_back();
            // Skipping here comes before the children are pushed, so everything below a hidden
            // element is skipped with it. Null children are dropped here as well.
            if (!e || !e->IsVisible()) continue;
            const UI::Rect& r = e->GetRect();
            // Elements of no size draw nothing and are let through, and those within a container
            // may lie outside the screen because they can be scrolled out of view. The limits are
            // inclusive: with w = 800, an element at x = 750 passes with width 50 (ends at 800)
            // and is a fault with width 60 (ends at 810).
            if (!clipped && r.width > 0 && r.height > 0 && (r.x < 0 || r.y < 0 || r.x + r.width > w || r.y + r.height > h))
                faults.push_back(std::string(e->GetName().c_str()) + " leaves the screen");
            // Checked for clipped elements too: a raw parameter is wrong even where it must first
            // be scrolled to.
            if (const std::string text = Shown(*e); std::regex_search(text, raw))
                faults.push_back(std::string(e->GetName().c_str()) + " shows \"" + text + "\"");
            // The container itself was tested above with its own flag; only what lies below it is
            // excused from the screen check.
            const bool inside = clipped || Object::Cast<UI::ContainerElement>(e) != nullptr;
            for (int32 i = 0; i < e->ChildCount(); ++i) stack.emplace_back(e->Child(i), inside);
        }
        return faults;
    }

    // Finds the bar among the open dialogs by its controller's type, so it does not depend on the
    // resource's path. Null when no open dialog has one.
    static UI::DialogInstance* StatusBar(UI::UserInterface& ui) {
        for (UI::DialogInstance* d = ui.GetFirstDialog(); d; d = ui.GetNextDialog(d))
            if (d->GetController(StatusBarUI::GetStaticType())) return d;
        return nullptr;
    }

    // The first row below the bar, in interface units: a bar at y = 0 of height 30 gives 30, and a
    // window whose y is 30 is clear of it. Without a bar the answer is 0, which any window at y >=
    // 0 would satisfy, so a test that relies on it should first make sure that the bar is there.
    static int32 StatusBarFoot(UI::UserInterface& ui) {
        UI::DialogInstance* bar = StatusBar(ui);
        return bar && bar->GetRoot() ? bar->GetRoot()->GetRect().y + bar->GetRoot()->GetRect().height : 0;
    }

    // True only when the two share some area. Rectangles that merely touch do not overlap: x = 0
    // with width 10 against x = 10 fails the test 10 < 10.
    static bool Overlap(const UI::Rect& a, const UI::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }

    // The result is compared by address in FindEntity, so it has to come from the same factory
    // that the town's content is loaded through.
    static ComponentDescription* Template(const char* path) {
        return Object::Cast<ComponentDescription>(Object::ExternalFactory::_singleton->FindOrLoad(System::String(path)));
    }

    // The first entity, in the manager's order, built from exactly this template object. Null when
    // the town has none, in which case the caller builds one itself.
    static ComponentEntity* FindEntity(GameLoop& game, const ComponentDescription* templ) {
        EntityManager& entities = *game.GetEntityManager();
        for (int32 i = 0; i < entities.GetEntityCount(); ++i)
            if (ComponentEntity* e = entities.GetEntity(i); e && e->GetTemplate() == templ) return e;
        return nullptr;
    }

    // A window without a ToolUI controller or a title element gives the same empty string as a
    // blank title, so one check for emptiness covers all of these.
    static std::string Title(UI::DialogInstance& window) {
        auto* frame = Controller<ToolUI>(&window);
        return frame && frame->title ? frame->title->GetText().c_str() : "";
    }
};

// The windows a click on the town opens, each placed as the edit tool places a window over an
// entity at the top of the screen: the window keeps out of the status bar and is titled.
TEST_F(GameWindowLookTest, EntityWindowsAreTitledReadableAndClearOfTheStatusBar) {
    GameLoop& game = StartTown(11, "RiverTrade");
    SmallScreen(game);
    UI::UserInterface& ui = *game.GetUserInterface();
    ASSERT_NE(StatusBar(ui), nullptr) << "the game opens its status bar at start";
    // Read once for all the cases: the loop calls SmallScreen again before it compares, so both
    // sides come from the same screen and scale.
    const int32 foot = StatusBarFoot(ui);
    ASSERT_GT(foot, 0);

    ComponentEntity* post = nullptr;
    EntityManager& entities = *game.GetEntityManager();
    for (int32 i = 0; i < entities.GetEntityCount() && !post; ++i)
        if (entities.GetEntity(i)->GetComponent<TradeComponent>()) post = entities.GetEntity(i);
    ASSERT_NE(post, nullptr);
    CitizenComponent* citizen = game.GetTownRegistry()->GetCitizen(0);
    ASSERT_NE(citizen, nullptr);

    // Either path or entity is set. A path is resolved in the loop to an entity of the town or,
    // failing that, to a newly made one.
    struct Case {
        const char* path;      // the template, or null for the entity given
        ComponentEntity* entity;
        std::string title;     // empty: any title but an empty one
    };
    const std::vector<Case> cases = {
        {nullptr, citizen->GetOwner(), citizen->name.c_str()},
        {"Template/Building/Stockyard.rsc", nullptr, "Stockyard"},
        {"Template/Town/Camp.rsc", nullptr, ""},
        {"Template/Building/Storehouse.rsc", nullptr, ""},
        {nullptr, post, ""},
    };
    // Owns the entities made for templates the town has no building of. It lives outside the loop
    // so that each of them outlasts the window opened over it, and the unique_ptrs keep their
    // addresses fixed as the vector grows.
    std::vector<std::unique_ptr<ComponentEntity>> made;
    for (const Case& c : cases) {
        ComponentEntity* entity = c.entity;
        if (!entity) {
            ComponentDescription* templ = Template(c.path);
            ASSERT_NE(templ, nullptr) << c.path;
            entity = FindEntity(game, templ);
            if (!entity) entity = made.emplace_back(std::make_unique<ComponentEntity>(templ)).get();
        }
        const std::string where = entity->GetTemplate()->GetPath().c_str();
        SCOPED_TRACE(where);
        UI::DialogInstance* window = EntityUI::OpenWindow(ui, *entity);
        ASSERT_NE(window, nullptr);
        Frame(game);
        // Over an entity near the top of the screen the window would rise to the screen's edge.
        window->SetUpperLeft(40, 0, true);
        // The position asked for above is y = 0, which is above the foot, so the check against
        // foot holds only if the layout itself moves the window down.
        SmallScreen(game);

        const std::string title = Title(*window);
        if (c.title.empty()) EXPECT_FALSE(title.empty()) << "an empty title bar";
        else EXPECT_EQ(title, c.title);
        EXPECT_GE(window->GetRoot()->GetRect().y, foot) << "the window hides the status bar";
        for (const std::string& f : Faults(ui, *window)) ADD_FAILURE() << f;

        // Compares addresses, so the labels are looked for only in the window of the citizen
        // picked above.
        if (entity == citizen->GetOwner())
            for (const char* label : {"labelAge", "labelHealth", "labelMood"}) {
                UI::Element* e = window->FindElement(label);
                ASSERT_NE(e, nullptr) << label;
                EXPECT_TRUE(e->IsVisible() && !Shown(*e).empty()) << label << " labels a citizen's number";
            }
        if (entity == post) {
            // The trader's picture sits beside the worker lines, not over them.
            auto* icon = window->FindElement<UI::ImageElement>("workPlaceIcon");
            ASSERT_NE(icon, nullptr);
            EXPECT_TRUE(icon->GetSprite().IsValid());
            EXPECT_FALSE(window->FindElement<UI::LabelElement>("workPlaceCount")->GetSprite().IsValid());
            for (const char* line : {"workPlaceCount", "maxCount", "workerCountUp", "workPlaceButton"}) {
                ASSERT_NE(window->FindElement(line), nullptr) << line;
                EXPECT_FALSE(Overlap(icon->GetRect(), window->FindElement(line)->GetRect())) << line;
            }
        }
        // Closed before the next case opens its own window and before an entity in made is
        // destroyed.
        ui.CloseDialog(window);
        Frame(game);
    }
    ui.SetScale(1.0f);
}

// The town window: titled, its close button in its title bar, every page on the screen below the
// status bar.
TEST_F(GameWindowLookTest, TheTownWindowSitsBelowTheStatusBarOnEveryPage) {
    GameLoop& game = StartTown(11, "RiverTrade");
    UI::DialogInstance* hall = OpenWindow(game, "Dialog/TownHall.rsc");
    ASSERT_NE(hall, nullptr);
    UI::UserInterface& ui = *game.GetUserInterface();
    auto* tabs = hall->FindElement<UI::TabElement>("tabs");
    ASSERT_NE(tabs, nullptr);
    for (const auto& [width, height, scale] : {std::tuple{1280, 720, LargestScale}, std::tuple{2560, 1440, 2.0f}}) {
        for (int32 tab = 0; tab < tabs->GetTabCount(); ++tab) {
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " page " + std::to_string(tab));
            // Chosen before the frames run, so that the rectangles read below belong to this page.
            tabs->SetActiveTab(tab);
            ui.SetScreenSize(width, height);
            ui.SetScale(scale);
            Frame(game, 2);
            // Set again after the frames for the same reason as in SmallScreen.
            ui.SetScreenSize(width, height);
            ui.UpdateLayout();
            EXPECT_FALSE(Title(*hall).empty());
            EXPECT_GE(hall->GetRoot()->GetRect().y, StatusBarFoot(ui));
            ASSERT_NE(hall->FindElement("borderTitle"), nullptr) << "a title bar";
            ASSERT_NE(hall->FindElement("buttonClose"), nullptr);
            // Only the vertical fit is compared: a bar at y = 10 of height 24 ends at 34, so a
            // button at y = 12 of height 20, ending at 32, lies inside it.
            const UI::Rect bar = hall->FindElement("borderTitle")->GetRect();
            const UI::Rect close = hall->FindElement("buttonClose")->GetRect();
            EXPECT_TRUE(close.y >= bar.y && close.y + close.height <= bar.y + bar.height) << "close lies outside the title bar";
            for (const std::string& f : Faults(ui, *hall)) ADD_FAILURE() << f;
        }
    }
    ui.SetScale(1.0f);
}

// The event log and the help, opened from the toolbar's buttons as a player opens them: between
// the status bar and the toolbar on a small screen at the largest scale and on a large one.
TEST_F(GameWindowLookTest, TheEventLogAndTheHelpOpenBetweenTheStatusBarAndTheToolbar) {
    GameLoop& game = StartTown(11, "RiverTrade");
    UI::UserInterface& ui = *game.GetUserInterface();
    for (const auto& [width, height, scale] : {std::tuple{1280, 720, LargestScale}, std::tuple{1280, 720, 1.0f},
                                               std::tuple{2560, 1440, 2.0f}})
        for (const auto& [button, controller] : {std::pair{"Toolbar_EventLogWindow", EventLogUI::GetStaticType()},
                                                 std::pair{"Toolbar_HelpWindow", HelpUI::GetStaticType()}}) {
            SCOPED_TRACE(std::string(button) + " at " + std::to_string(width) + "x" + std::to_string(height) + " at " +
                         std::to_string(scale));
            ui.SetScreenSize(width, height);
            ui.SetScale(scale);
            Frame(game);
            ASSERT_TRUE(ui.Click(button));
            Frame(game, 2);
            UI::DialogInstance* window = nullptr;
            for (UI::DialogInstance* d = ui.GetFirstDialog(); d && !window; d = ui.GetNextDialog(d))
                if (d->GetController(controller)) window = d;
            ASSERT_NE(window, nullptr);
            int32 top = 0, bottom = 0;
            // Gives the rows between the two bars: top is the first free one and bottom the limit
            // a window may reach but not pass. With 30 and 430, a window at y = 30 of height 400
            // just fits.
            GameWindows::FreeRows(ui, top, bottom);
            ASSERT_GT(top, 0) << "the status bar is up";
            const UI::Rect r = window->GetRoot()->GetRect();
            EXPECT_GE(r.y, top) << "the window hides the status bar";
            EXPECT_LE(r.y + r.height, bottom) << "the window hides the toolbar";
            for (const std::string& f : Faults(ui, *window)) ADD_FAILURE() << f;
            // Every round clicks the button twice, so that the next round's first click opens the
            // window again instead of closing one left open.
            ASSERT_TRUE(ui.Click(button));
            Frame(game);
        }
    ui.SetScale(1.0f);
}

// A notice draws its message: beside its icon, or inside its button when it has a place.
TEST_F(GameWindowLookTest, ANoticeShowsItsMessageWithOrWithoutAPlace) {
    GameLoop& game = StartTown(3);
    EventLog& log = *game.GetEventLog();
    log.SetNotifySwitch(0, true);
    UI::UserInterface& ui = *game.GetUserInterface();
    EventNotifyDialog* ribbon = nullptr;
    Frame(game);
    for (UI::DialogInstance* d = ui.GetFirstDialog(); d && !ribbon; d = ui.GetNextDialog(d)) ribbon = Object::Cast<EventNotifyDialog>(d);
    ASSERT_NE(ribbon, nullptr);
    // A negative cell means the record has no place. The order of adding matters: the first record
    // is expected in notice0 and the second in notice1.
    for (int32 cell : {-1, 4100}) {
        EventRecord r;
        r.text = cell < 0 ? "May 2: A calm month" : "May 2: A fire at the mill";
        r.kind = 3;
        r.colour = EventLog::GetKindColour(3);
        r.type = 2;
        r.targetCell = cell;
        r.category = 2;
        r.icon = -1;
        log.Add(r);
    }
    // Half a second of interface time at 1/60 s a frame, with the world paused, for the ribbon to
    // take up both records before they are counted.
    Frame(game, 30);
    SmallScreen(game);
    ASSERT_EQ(ribbon->GetNoticeCount(), 2);
    struct Expect {
        const char* slot;
        bool button;
        const char* text;
    };
    // The expected words lack the "May 2: " that the records begin with: a notice shows its
    // message without the date.
    for (const Expect& e : {Expect{"notice0", false, "A calm month"}, Expect{"notice1", true, "A fire at the mill"}}) {
        SCOPED_TRACE(e.slot);
        UI::Element* slot = ribbon->FindElement(e.slot);
        ASSERT_TRUE(slot && slot->IsVisible());
        // Both slots must have the button; what differs is whether it is visible, which is only so
        // for the record with a cell.
        UI::Element* button = slot->FindElement("notifyButton");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->IsVisible(), e.button);
        UI::Element* holder = e.button ? button : slot;
        // The slot's own text comes first; the button's is inside it.
        auto* text = Object::Cast<UI::TextElement>(e.button ? button->FindElement("notifyText") : slot->Child(1));
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->IsVisible());
        EXPECT_EQ(std::string(text->GetText().c_str()), e.text);
        EXPECT_TRUE(Overlap(text->GetRect(), holder->GetRect()));
        // Needed beside the overlap check, which a text of zero width would still pass when it
        // lies within its holder.
        EXPECT_GT(text->GetRect().width, 0);
    }
    for (const std::string& f : Faults(ui, *ribbon)) ADD_FAILURE() << f;
    ui.SetScale(1.0f);
}

// The status bar: a backdrop, the temperature's unit as the options set it, the weather in words
// and each problem's count with what it counts.
TEST_F(GameWindowLookTest, TheStatusBarNamesWhatItsFiguresCount) {
    GameLoop& game = StartTown(5);
    UI::UserInterface& ui = *game.GetUserInterface();
    Frame(game);
    UI::DialogInstance* bar = StatusBar(ui);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->GetRoot()->DrawsBackground());

    GameSettings settings;
    GameSettings* before = GameSettings::GetCurrent();
    GameSettings::SetCurrent(&settings);
    auto* degrees = bar->FindElement<UI::TextElement>("textDegrees");
    ASSERT_NE(degrees, nullptr);
    // Both values are tried on the open bar, so the unit must follow a change of the setting
    // within one frame.
    for (bool celsius : {false, true}) {
        settings.showCelcius = celsius;
        Frame(game);
        EXPECT_EQ(std::string(degrees->GetText().c_str()), celsius ? "\u00b0C" : "\u00b0F");
    }
    // The current settings point at a local of this test, so the earlier ones are put back before
    // it goes out of scope.
    GameSettings::SetCurrent(before);

    // Counts the weather pictures that are not hidden. Exactly one may show; hidden ones are not
    // asked for their words.
    int32 shown = 0;
    for (const char* name : {"imageRain", "imageCloudy", "imagePartlySunny", "imageSunny", "imageSnow"}) {
        UI::Element* weather = bar->FindElement(name);
        ASSERT_NE(weather, nullptr) << name;
        if (weather->IsHidden()) continue;
        ++shown;
        EXPECT_FALSE(Shown(*weather).empty()) << name << " is an unlabelled square";
    }
    EXPECT_EQ(shown, 1);

    // Every problem's count says what it counts.
    static const std::regex bare(R"(^[0-9]+$)");
    // Fails on a text of digits alone: "3" is a fault, while "3 homeless" is not. An empty text
    // also passes, since the pattern needs at least one digit.
    for (const char* name : {"numberStatusHome", "numberStatusFood", "numberStatusCold", "numberStatusJob",
                             "numberStatusTool", "numberStatusDisease"}) {
        auto* count = bar->FindElement<UI::TextElement>(name);
        ASSERT_NE(count, nullptr) << name;
        EXPECT_FALSE(std::regex_search(std::string(count->GetText().c_str()), bare)) << name << ": " << count->GetText().c_str();
    }
    SmallScreen(game);
    for (const std::string& f : Faults(ui, *bar)) ADD_FAILURE() << f;
    ui.SetScale(1.0f);
}

// The developer panel lists the town's wildlife grids.
TEST_F(GameWindowLookTest, TheDeveloperPanelListsTheWildlife) {
    GameLoop& game = StartTown(11);
    const int32 sites = game.GetTownRegistry()->CountPopulationSites();
    // With no sites, an empty list would satisfy the checks below and prove nothing.
    ASSERT_GT(sites, 0) << "the start lays out wildlife";
    UI::DialogInstance* panel = OpenWindow(game, "Dialog/Debug.rsc");
    ASSERT_NE(panel, nullptr);
    auto* combo = panel->FindElement<UI::ComboElement>("drawCombo");
    ASSERT_NE(combo, nullptr);
    // Asserted rather than expected, so that the loop below never asks for an item past the end of
    // the list.
    ASSERT_EQ(combo->GetItemCount(), sites);
    for (int32 i = 0; i < sites; ++i) EXPECT_FALSE(combo->GetItemText(i).IsEmpty()) << i;
}

}  // namespace
