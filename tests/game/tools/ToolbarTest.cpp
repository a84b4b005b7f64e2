// The toolbar: hot keys from the level's pool, the game's bars built from the content, and the
// buttons kept in step with the Player.
#include <vector>

#include "game/PlayerDriver.h"
#include "game/session/SessionFixture.h"
#include "game/session/GlobalData.h"
#include "game/tools/EditTool.h"
#include "game/tools/PlacementTool.h"
#include "game/tools/Toolbar.h"
#include "game/tools/ToolbarDialog.h"
#include "game/town/TownRegistry.h"
#include "object/ExternalFactory.h"
#include "ui/ControlElements.h"
#include "ui/UserInterface.h"

using namespace SessionTest;

namespace {

// AssignHotKeys returns one key per entry, in entry order, with -1 for none. Explicit keys are
// taken out of the pool before the automatic entries draw from it, whatever the order: in the
// second case 25 stands between two automatic entries, which get 24 and 26.
TEST(ToolbarHotKeys, TheLevelsPoolServesAutomaticEntriesAfterExplicitOnes) {
    // For an automatic entry the input of 8 is only a filler. It appears in none of the expected
    // lists, so an entry that kept its own input instead of drawing from the pool would fail.
    struct Entry {
        bool autoKey;
        uint32 input;
        uint32 type;
    };
    const uint32 T = ToolbarLimits::ToolButton, S = ToolbarLimits::SpeedLabel;
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        // The depth picks the pool: 0 starts at 24, 1 at 35 and 2 at 45. At depth 3 an automatic
        // entry gets -1, while an explicit key such as 40 is still kept.
        int32 depth;
        std::vector<int32> keys;
    } cases[] = {
        {"automatic keys in order", {{true, 8, T}, {true, 8, T}, {true, 8, T}}, 0, {24, 25, 26}},
        {"an explicit key leaves the pool, wherever it stands",
         {{true, 8, T}, {false, 25, T}, {true, 8, T}}, 0, {24, 25, 26}},
        {"two entries may share an explicit key", {{false, 30, T}, {false, 30, T}, {true, 8, T}}, 0, {30, 30, 24}},
        {"the speed label takes none", {{true, 8, S}, {true, 8, T}}, 0, {-1, 24}},
        {"a sub-bar's pool", {{true, 8, T}, {true, 8, T}}, 1, {35, 36}},
        {"the third level's pool", {{true, 8, T}}, 2, {45}},
        {"deeper levels have none", {{true, 8, T}, {false, 40, T}}, 3, {-1, 40}},
        {"an exhausted pool leaves the rest without",
         std::vector<Entry>(11, {true, 8, T}), 0, {24, 25, 26, 27, 28, 29, 30, 31, 32, -1, -1}},
    };
    for (const Case& c : cases) {
        // The vector has its full size from the start, so the pointers collected in the loop below
        // stay valid until the call.
        std::vector<Toolbar> storage(c.entries.size());
        std::vector<const Toolbar*> entries;
        for (size_t i = 0; i < c.entries.size(); ++i) {
            storage[i].autoHotKey = c.entries[i].autoKey;
            storage[i].hotKeyInput = c.entries[i].input;
            storage[i].entryType = c.entries[i].type;
            entries.push_back(&storage[i]);
        }
        EXPECT_EQ(ToolbarDialog::AssignHotKeys(entries, c.depth), c.keys) << c.what;
    }
}

// Depth is the number of parents above an entry: a has none and counts 0, c goes through b to a
// and counts 2.
TEST(ToolbarDepth, ACycleOfParentsEndsTheCount) {
    Toolbar a, b, c;
    b.parent = &a;
    c.parent = &b;
    EXPECT_EQ(a.GetDepth(), 0);
    EXPECT_EQ(c.GetDepth(), 2);
    // Now c leads to b, b to a and a back to c, so no entry without a parent is left to end the
    // walk. The count has to stop by a bound of its own, at 16 or below.
    a.parent = &c;   // damaged data: a ring
    EXPECT_LE(c.GetDepth(), 16);
}

// One text makes 0 the only valid status. 1 equals the number of texts and -1 lies below the
// range, so the two sides of the bounds check are both covered.
TEST(ToolbarStatus, AStatusBeyondTheTextsIsEmpty) {
    ToolbarDescription d;
    d.statusTexts.Append(System::String("PlaceAllowed"));
    EXPECT_EQ(d.GetStatusKey(0), "PlaceAllowed");
    EXPECT_TRUE(d.GetStatusKey(1).IsEmpty());
    EXPECT_TRUE(d.GetStatusKey(-1).IsEmpty());
}

class ToolbarInTown : public EngineFixture {
protected:
    const char* DataFolder() const override { return "../../data"; }
    // Sub-bars are ToolbarDialogs too and stand in the same dialog list. Only the root has no
    // parent, which is how it is told apart. Null means that the bar has not opened yet.
    static ToolbarDialog* RootBar(GameLoop& game) {
        UI::UserInterface* ui = game.GetUserInterface();
        for (UI::DialogInstance* d = ui->GetFirstDialog(); d; d = ui->GetNextDialog(d))
            if (auto* bar = Object::Cast<ToolbarDialog>(d); bar && !bar->GetParent()) return bar;
        return nullptr;
    }
    // FindOrLoad hands out the template the game itself works with. The maxCount test below
    // depends on this: it changes the template and expects the button on the bar to follow.
    static ComponentDescription* Template(const char* path) {
        return Object::Cast<ComponentDescription>(Object::ExternalFactory::_singleton->FindOrLoad(System::String(path)));
    }
};

TEST_F(ToolbarInTown, TheRootBarFollowsItsEntriesAndThePlayer) {
    GameLoop& game = Start(RiverTradeStart(5));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    PlayerDriver hand(m_backend, game);
    Player& player = hand.GetPlayer();
    hand.Frame();   // windows added at start-up open on the first frame
    ToolbarDialog* bar = RootBar(game);
    ASSERT_NE(bar, nullptr);
    // The root bar: the nine groups first, by order, so that keys 1 to 9 open them; the speed
    // controls after the town's windows take no number key: pause and resume none (Space toggles
    // the pause for itself), slower and faster keys of their own.
    const std::vector<std::string> groups = {"Toolbar_Homes",    "Toolbar_Storage",   "Toolbar_Food",
                                             "Toolbar_Farming",  "Toolbar_Industry",  "Toolbar_Services",
                                             "Toolbar_Transport", "Toolbar_Removal", "Toolbar_Bookmarks"};
    // This has to stop the test on failure, because the loop below reads a button at each of the
    // nine positions.
    ASSERT_GE(bar->GetButtonCount(), int32(groups.size()));
    for (size_t i = 0; i < groups.size(); ++i) {
        EXPECT_EQ(bar->GetButton(int32(i))->GetName(), groups[i].c_str()) << i;
        EXPECT_EQ(Object::Cast<UI::ButtonElement>(bar->GetButton(int32(i)))->GetHotKeyInput(), InputToolbar0 + int32(i));
    }
    // Looks the button up afresh by name on each call, so that the checks do not depend on where
    // the speed controls stand in the bar.
    auto button = [bar](const char* name) -> UI::Element* {
        for (int32 i = 0; i < bar->GetButtonCount(); ++i)
            if (bar->GetButton(i)->GetName() == name) return bar->GetButton(i);
        return nullptr;
    };
    const std::pair<const char*, int32> speedKeys[] = {
        {"Toolbar_Slower", InputSlower}, {"Toolbar_Pause", -1}, {"Toolbar_Resume", -1}, {"Toolbar_Faster", InputFaster}};
    for (const auto& [speed, key] : speedKeys) {
        ASSERT_NE(button(speed), nullptr) << speed;
        EXPECT_EQ(Object::Cast<UI::ButtonElement>(button(speed))->GetHotKeyInput(), key) << speed;
    }

    // Speed and pause buttons.
    player.gameSpeed = 1;
    // From 1 the steps go to 2, 5 and 10, and the fourth click must leave the speed at 10. Its
    // button is disabled by then, so a refused click is accepted there; the speed is still
    // compared after each round.
    for (int32 expected : {2, 5, 10, 10}) {
        ASSERT_TRUE(hand.ClickButton("Toolbar_Faster") || expected == 10);
        EXPECT_EQ(player.gameSpeed, expected);
    }
    EXPECT_FALSE(button("Toolbar_Faster")->IsEnabled());
    ASSERT_TRUE(hand.ClickButton("Toolbar_Slower"));
    EXPECT_EQ(player.gameSpeed, 5);
    ASSERT_TRUE(hand.ClickButton("Toolbar_Pause"));
    EXPECT_TRUE(player.paused);
    EXPECT_FALSE(button("Toolbar_Pause")->IsEnabled());
    ASSERT_TRUE(hand.ClickButton("Toolbar_Resume"));
    EXPECT_FALSE(player.paused);

    // A sub-bar opens on the first click and closes on the second.
    ASSERT_TRUE(hand.ClickButton("Toolbar_Homes"));
    ToolbarDialog* homes = bar->GetPopup();
    ASSERT_NE(homes, nullptr);
    EXPECT_EQ(homes->GetButton(0)->GetName(), "Toolbar_BuildCottage");
    EXPECT_EQ(Object::Cast<UI::ButtonElement>(homes->GetButton(0))->GetHotKeyInput(), InputTool0);
    ASSERT_TRUE(hand.ClickButton("Toolbar_Homes"));
    EXPECT_EQ(bar->GetPopup(), nullptr);

    // The tool button stays ticked while its tool is active and unticks when another one is chosen.
    ASSERT_TRUE(hand.ClickButton("Toolbar_Homes"));
    ASSERT_TRUE(hand.ClickButton("Toolbar_BuildCottage"));
    // The sub-bar was closed and opened again, so its button is fetched anew from the current
    // pop-up. Position 0 is the cottage, as checked above.
    auto* box = Object::Cast<UI::CheckElement>(bar->GetPopup()->GetButton(0));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsChecked());
    EXPECT_NE(Object::Cast<PlacementTool>(player.GetTool()), nullptr);
    // The tool is changed on the Player directly, with no button pressed. The bar can only learn
    // of it by comparing itself with the Player during the next frame.
    player.SetTool(Template("Template/Building/StoneHouse.rsc"));
    hand.Frame();
    EXPECT_FALSE(box->IsChecked());

    // A building that has reached its most is not offered.
    ComponentDescription* cottage = Template("Template/Building/Cottage.rsc");
    auto* shown = cottage->FindDescription<ToolbarDescription>();
    ASSERT_NE(shown, nullptr);
    const int32 most = shown->maxCount;
    // Lowering the limit to the number already standing reaches it without building anything. The
    // old value is put back below, which also shows that the button recovers.
    shown->maxCount = game.GetTownRegistry()->CountZones(cottage);
    hand.Frame();
    EXPECT_FALSE(box->IsEnabled());
    shown->maxCount = most;
    hand.Frame();
    EXPECT_TRUE(box->IsEnabled());
}

// A sub-bar opens just above the root bar, centred on its button, and goes when its tool is put
// away; browsing a sub-bar without taking a tool leaves it open.
TEST_F(ToolbarInTown, ASubBarOpensAboveItsButtonAndClosesWithItsTool) {
    GameLoop& game = Start(RiverTradeStart(5));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    PlayerDriver hand(m_backend, game);
    Player& player = hand.GetPlayer();
    hand.Frame();
    ToolbarDialog* bar = RootBar(game);
    ASSERT_NE(bar, nullptr);
    UI::UserInterface* ui = game.GetUserInterface();
    // These groups stand first, sixth and last among the nine, so centring is tested at both ends
    // of the group buttons as well as between them.
    for (const char* group : {"Toolbar_Homes", "Toolbar_Services", "Toolbar_Bookmarks"}) {
        SCOPED_TRACE(group);
        ASSERT_TRUE(hand.ClickButton(group));
        hand.Frame();
        hand.Frame();
        ToolbarDialog* popup = bar->GetPopup();
        ASSERT_NE(popup, nullptr);
        UI::Element* opener = bar->GetButton(0);
        for (int32 i = 0; i < bar->GetButtonCount(); ++i)
            if (bar->GetButton(i)->GetName() == group) opener = bar->GetButton(i);
        const UI::Rect b = opener->GetRect(), p = popup->GetRoot()->GetRect(), root = bar->GetRoot()->GetRect();
        // Screen y grows downwards: the pop-up's lower edge, y plus height, has to meet the upper
        // edge of the root bar with no gap and no overlap.
        EXPECT_EQ(p.y + p.height, root.y) << "just above the bar";
        EXPECT_NEAR(p.x + p.width / 2, b.x + b.width / 2, 1) << "centred on its button";
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x + p.width, ui->GetScreenUnitsWidth());
        // Every button of the pop-up within the pop-up's own rectangle.
        for (int32 i = 0; i < popup->GetButtonCount(); ++i) {
            const UI::Rect r = popup->GetButton(i)->GetRect();
            EXPECT_TRUE(r.x >= p.x && r.y >= p.y && r.x + r.width <= p.x + p.width && r.y + r.height <= p.y + p.height)
                << popup->GetButton(i)->GetName().c_str();
        }
        hand.Frame();
        EXPECT_NE(bar->GetPopup(), nullptr) << "no tool taken: the sub-bar stays";
        // Closing the sub-bar here also lets the next group start with none open; its click would
        // otherwise meet a bar that still has a pop-up.
        ASSERT_TRUE(hand.ClickButton(group));
        EXPECT_EQ(bar->GetPopup(), nullptr);
    }
    ASSERT_TRUE(hand.ClickButton("Toolbar_Homes"));
    ASSERT_TRUE(hand.ClickButton("Toolbar_BuildCottage"));
    hand.Frame();
    ASSERT_NE(bar->GetPopup(), nullptr);
    player.SetTool(nullptr);   // a right click, the tool's own end, a window
    hand.Frame();
    EXPECT_EQ(bar->GetPopup(), nullptr);
}

// The town's own windows open from the root bar and close again on a second click.
TEST_F(ToolbarInTown, TheTownWindowsOpenAndCloseFromTheBar) {
    GameLoop& game = Start(RiverTradeStart(5));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    PlayerDriver hand(m_backend, game);
    hand.Frame();
    UI::UserInterface* ui = game.GetUserInterface();
    // A window is recognised by the type of its controller, not by a dialog name. Null means that
    // no dialog in the list has such a controller.
    auto openWith = [ui](const char* controller) -> UI::DialogInstance* {
        const Object::Type type = Object::Factory::GetTypeIdFromName(controller);
        for (UI::DialogInstance* d = ui->GetFirstDialog(); d; d = ui->GetNextDialog(d))
            if (d->GetController(type)) return d;
        return nullptr;
    };
    for (const auto& [button, controller] : {std::pair{"Toolbar_TownHallWindow", "TownHallUI"},
                                             std::pair{"Toolbar_EventLogWindow", "EventLogUI"},
                                             std::pair{"Toolbar_HelpWindow", "HelpUI"}}) {
        // A window that was already open would be closed by the first click and turn the checks
        // below round, so the test first makes sure that it is not there.
        ASSERT_EQ(openWith(controller), nullptr) << controller;
        ASSERT_TRUE(hand.ClickButton(button)) << button;
        hand.Frame();
        EXPECT_NE(openWith(controller), nullptr) << controller;
        ASSERT_TRUE(hand.ClickButton(button)) << button;
        hand.Frame();
        EXPECT_EQ(openWith(controller), nullptr) << controller;
    }
}

// The buttons move between 1, 2, 5 and 10. A speed of 3 is none of these, so it is written
// straight to the Player, saved and loaded, and the bar must bring it back to 1.
TEST_F(ToolbarInTown, ALoadedSpeedOffTheStepsContinuesAtOne) {
    GameLoop& game = Start(RiverTradeStart(5));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    game.GetPlayer()->gameSpeed = 3;
    const Save::SavedState saved = Save(game);
    EndGame(game);
    GameLoop& loaded = Start(Saved(saved));
    ASSERT_TRUE(loaded.HasLoaded()) << loaded.GetLoadError().c_str();
    // The correction is expected after one fixed step of the loaded game; the root bar must have
    // opened by then too.
    loaded.Update(Engine::MainLoop::FixedStep);
    ASSERT_NE(RootBar(loaded), nullptr);
    EXPECT_EQ(loaded.GetPlayer()->gameSpeed, 1);
}

}  // namespace
