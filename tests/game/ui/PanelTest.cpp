// The panels on real towns, driven through their windows: the worker buttons and the walk through
// the workers, the site's tally, the year's tallies, the recipe and the switches; and the faults
// a panel must not bring in: opening windows never changes the game.
#include <cmath>
#include <fstream>
#include <set>
#include <vector>

#include "EntityWindowFixture.h"
#include "game/citizen/CitizenComponent.h"
#include "game/citizen/ResidenceComponent.h"
#include "game/economy/ConsumeProduceComponent.h"
#include "game/economy/StorageComponent.h"
#include "game/economy/TrackerComponent.h"
#include "game/data/Calendar.h"
#include "game/data/Profession.h"
#include "game/data/ProfessionList.h"
#include "game/tools/BuildComponent.h"
#include "game/tools/ClearAreaComponent.h"
#include "game/ui/game/CitizenUI.h"
#include "game/ui/game/FollowDialog.h"
#include "game/ui/game/GoodsPanels.h"
#include "game/ui/game/HomePanels.h"
#include "game/ui/game/SitePanels.h"
#include "game/ui/game/WorkPlaceUI.h"
#include "game/work/WorkPlaceComponent.h"
#include "system/Filename.h"
#include "ui/ContainerElements.h"
#include "ui/Dialog.h"
#include "ui/NumberEditElement.h"
#include "ui/SpinnerElement.h"
#include "ui/ElementDescription.h"
#include "ui/ControlElements.h"
#include "ui/NumberElement.h"
#include "ui/TextElements.h"

using namespace UITest;

namespace {

// Plays short stretches of real towns and checks the windows opened on their buildings, sites and
// citizens. A typical test starts a town, opens a window, clicks a named element or sends its
// event, lets a frame pass, and then compares the controller's rows and numbers with the
// components behind them. The frame matters, since results are read only after the interface has
// had its turn. Clicks that ask to see an entity are read back from host.shown in the order they
// came. A few tests need no town and run tables of cases through the panels' static rules.
class Panels : public EntityWindowFixture {
protected:
    // The cast is unchecked: it holds because the controller is looked up by T's own static type.
    // A null window gives null, so callers assert the result before they use it.
    template <class T>
    static T* Panel(UI::DialogInstance* window) {
        return window ? static_cast<T*>(window->GetController(T::GetStaticType())) : nullptr;
    }
    // The frame after CloseDialog gives the interface its turn to deal with the close, before the
    // test deletes the entity that was shown or counts the windows still open.
    static void Close(GameLoop& game, UI::DialogInstance* window) {
        game.GetUserInterface()->CloseDialog(window);
        Frame(game);
    }
};

}  // namespace

// Opening every window of the town, month after month, leaves the game byte for byte as it was:
// no panel draws from the game's generator or rolls a tally over by looking at it.
TEST_F(Panels, OpeningEveryWindowEachFortnightLeavesTheSavedGameAsItWas) {
    std::vector<std::vector<uint8>> bodies;
    std::vector<std::vector<int64>> rows;
    // Plays the same start once and keeps its saved body, row ends and hash. The untouched run
    // must come first, because the comparison below takes bodies[0] as the reference and bodies[1]
    // as the run with windows.
    auto run = [&](bool look) {
        GameLoop& game = StartSettlers(11);
        // A workshop that leaves its recipe to chance, so its panel has something to show.
        if (ComponentEntity* mill = FindEntity(game, "Template/Building/Woodcutter.rsc"))
            if (auto* c = mill->GetComponent<ConsumeProduceComponent>()) c->SetSelectedRecipe(-1);
        // Each round takes the same four explicit frames and 150 seconds of game time in both
        // runs, 600 seconds over the four rounds. A step made in only one of the runs would make
        // the bodies differ for a reason that has nothing to do with the windows.
        for (int32 half = 0; half < 4; ++half) {
            // The same frames pass either way; only the windows differ.
            std::vector<UI::DialogInstance*> open;
            if (look) {
                EntityManager& entities = *game.GetEntityManager();
                // Entities for which OpenWindow gives null are passed over, so the loop can try
                // the whole list without knowing which kinds have panels.
                for (int32 i = 0; i < entities.GetEntityCount(); ++i)
                    if (ComponentEntity* e = entities.GetEntity(i))
                        if (UI::DialogInstance* w = EntityUI::OpenWindow(*game.GetUserInterface(), *e)) open.push_back(w);
                // Guards the test against passing for nothing: if hardly any window opened, the
                // two bodies would match without a panel having been tried.
                EXPECT_GT(open.size(), 20u);
            }
            // The windows stay open for three frames, so the panels get to update and not merely
            // to be created.
            Frame(game, 3);
            for (UI::DialogInstance* w : open) game.GetUserInterface()->CloseDialog(w);
            Frame(game);
            SessionTest::EngineFixture::RunGameTime(game, System::Time::FromSeconds(150.0));
        }
        // Body and row ends are taken before EndGame, while the game is still there to be written.
        bodies.push_back(game.WriteBody());
        rows.push_back(game.GetBodyRowEnds());
        const uint64 hash = GameLoop::HashBody(bodies.back());
        EndGame(game);
        return hash;
    };
    const uint64 untouched = run(false);
    EXPECT_EQ(run(true), untouched);
    // The hash only says that the runs differ; this part says where. Each differing byte is turned
    // into the row it lies in, and the set reports a row once however many of its bytes changed.
    std::set<size_t> differ;
    for (size_t i = 0; i < std::min(bodies[0].size(), bodies[1].size()); ++i)
        if (bodies[0][i] != bodies[1][i]) {
            // The row ends are exclusive, so the search stops at the first end greater than i.
            // With ends 10 and 25, byte 9 lies in row 0 and byte 10 already in row 1.
            size_t row = 0;
            while (row < rows[0].size() && rows[0][row] <= int64(i)) ++row;
            differ.insert(row);
        }
    for (size_t r : differ) ADD_FAILURE() << "row " << r << " differs";
    EXPECT_EQ(bodies[0].size(), bodies[1].size());
}

TEST_F(Panels, TheNextWorkerButtonWalksTheWorkersAndWrapsWhenWorkersLeave) {
    GameLoop& game = StartSettlers();
    ComponentEntity* hut = FindEntity(game, "Template/Building/GatherersHut.rsc");
    ASSERT_NE(hut, nullptr);
    auto* place = hut->GetComponent<WorkPlaceComponent>();
    ASSERT_EQ(place->GetWorkerCount(), 2) << "the start staffs the gatherers";
    UI::DialogInstance* window = Open(game, *hut);
    UI::UserInterface& ui = *game.GetUserInterface();
    // With two workers the walk goes from index 0 to 1, back to 0, and to 1 again, by the rule
    // tested in the next test. The third press matters: it leaves the walk on index 1, which is
    // out of range once a worker has left.
    for (int32 i = 0; i < 3; ++i) ASSERT_TRUE(ui.Click("workPlaceButton"));
    ASSERT_EQ(host.shown.size(), 3u);
    EXPECT_EQ(host.shown[0], place->workers[1]->GetOwner()) << "the first press shows the second worker";
    EXPECT_EQ(host.shown[1], place->workers[0]->GetOwner());
    EXPECT_EQ(host.shown[2], place->workers[1]->GetOwner());
    // One gatherer goes back to general work: the walk, standing past the last worker, starts over.
    ASSERT_TRUE(ui.Click("workerCountDown"));
    Frame(game);
    ASSERT_EQ(place->GetWorkerCount(), 1);
    ASSERT_TRUE(ui.Click("workPlaceButton"));
    ASSERT_EQ(host.shown.size(), 4u);
    EXPECT_EQ(host.shown[3], place->workers[0]->GetOwner());
    // A laborer is taken back into the trade.
    auto inTrade = [&] {
        int32 n = 0;
        for (int32 i = 0; i < game.GetTownRegistry()->CountCitizens(); ++i)
            n += game.GetTownRegistry()->GetCitizen(i)->profession == place->profession ? 1 : 0;
        return n;
    };
    // Taken after the first worker has left, so the button must add one to the reduced number and
    // not merely restore what the start had.
    const int32 before = inTrade();
    ASSERT_TRUE(ui.Click("workerCountUp"));
    Frame(game);
    EXPECT_EQ(inTrade(), before + 1);
    Close(game, window);
}

// The next index is index + 1 if that lies within the workers, otherwise 0. Index 2 of 3 gives 3
// and wraps; index 5 of 2 is left over from a larger staff and wraps too. Index -3 shows that the
// upper bound alone is not enough: -2 is below the count but no worker's index.
TEST_F(Panels, TheCycleIndexWrapsWheneverItIsNotBelowTheWorkerCount) {
    struct Case {
        int32 index, workers, next;
    };
    for (const Case& c : {Case{0, 3, 1}, Case{2, 3, 0}, Case{1, 1, 0}, Case{5, 2, 0}, Case{-3, 2, 0}})
        EXPECT_EQ(WorkPlaceUI::NextCycleIndex(c.index, c.workers), c.next) << c.index << " of " << c.workers;
}

TEST_F(Panels, TheSiteTalliesDeliveriesWorkAndClearingEvenWithoutARowForThem) {
    GameLoop& game = StartSettlers();
    ComponentDescription* templ = Template("Template/Building/Storehouse.rsc");   // 24 logs, 8 stone, 15 work
    // This site is made by hand and belongs to the test, so its stock and progress are exactly
    // what is set here. The window has to be closed before the site is deleted at the end.
    auto* site = new ComponentEntity(templ);
    auto* storage = site->GetComponent<StorageComponent>();
    auto* build = site->GetComponent<BuildComponent>();
    ASSERT_NE(storage, nullptr);
    ASSERT_NE(build, nullptr);
    const ComponentDescription* logs = Template("Template/Goods/Logs.rsc");
    const ComponentDescription* stone = Template("Template/Goods/Stone.rsc");
    storage->Add(logs, 12);
    storage->Add(stone, 4);
    storage->Reserve(stone, 4);   // on its way out again: not delivered
    build->progress = 3;
    UI::DialogInstance* window = Open(game, *site);
    auto* panel = Panel<BuildUI>(window);
    ASSERT_NE(panel, nullptr);
    // The ribbon has six children but the panel five rows: child 0 is the clearing row, and
    // rows[i] stands in child i + 1. Logs, stone and work fill the first three rows and leave two
    // empty.
    ASSERT_EQ(panel->rows.size(), 5u);
    EXPECT_EQ(panel->rows[0].total->GetText(), System::String("12 / 24"));
    EXPECT_EQ(panel->rows[1].total->GetText(), System::String("0 / 8"));
    EXPECT_EQ(panel->rows[2].total->GetText(), System::String("3 / 15")) << "the row after the materials counts the work";
    EXPECT_EQ(panel->rows[2].label->GetText(), System::String("Building work")) << "and says so";
    EXPECT_EQ(panel->rows[3].label->GetText(), System::String(""));
    EXPECT_EQ(panel->rows[3].total->GetText(), System::String("")) << "rows past the work stand empty";
    // and take no room; nor does the clearing row of a site with nothing to clear.
    UI::Element* shownRibbon = panel->GetContainer()->FindElement("storageTable");
    ASSERT_NE(shownRibbon, nullptr);
    ASSERT_EQ(shownRibbon->ChildCount(), 6);
    // The first entry of the visibility table below is false only because this site has nothing to
    // clear; the check makes that condition explicit.
    const auto* clearing = site->GetComponent<ClearAreaComponent>();
    ASSERT_TRUE(clearing == nullptr || clearing->initialOccupied == 0);
    const bool visible[] = {false, true, true, true, false, false};
    for (int32 k = 0; k < shownRibbon->ChildCount(); ++k)
        EXPECT_EQ(!shownRibbon->Child(k)->IsHidden(), visible[k]) << "ribbon row " << k;
    // The pause switch is grey only with a word why.
    const bool pauses = site->GetComponent<WorkPlaceComponent>() != nullptr;
    // The switch and its explanation are opposites: with a workplace on the site the switch is
    // enabled and the text hidden, without one it is the other way round.
    UI::Element* pause = panel->GetContainer()->FindElement("buttonPause");
    UI::Element* why = panel->GetContainer()->FindElement("textNoPause");
    ASSERT_TRUE(pause && why);
    EXPECT_EQ(pause->IsEnabled(), pauses);
    EXPECT_EQ(why->IsHidden(), pauses);
    // All units are summed before dividing, instead of averaging the rows: 15 of 47 is about
    // 0.319, and adding a half before the cut to a whole number gives 32 percent. The reserved
    // stone adds nothing to the 15, yet its 8 needed units stay in the 47.
    const float all = (12.0f + 0.0f + 3.0f) / (24.0f + 8.0f + 15.0f);
    EXPECT_FLOAT_EQ(panel->progress->GetValue(), all);
    EXPECT_EQ(panel->progress->GetText(), System::String::Format("Progress %i%%", static_cast<int32>(all * 100.0f + 0.5f)));

    // A ribbon with a single material row: only the logs are shown, yet the work counts.
    UI::Element* ribbon = panel->GetContainer()->FindElement("storageTable");
    while (ribbon->ChildCount() > 2) delete ribbon->DetachChild(ribbon->ChildCount() - 1);
    // The rows must be gathered anew, since those built earlier refer to elements just deleted.
    // Without a row, stone drops out of the sum while work stays in it: 15 of 39 instead of 15 of
    // 47.
    panel->OnCreated();
    panel->OnUpdateLayout();
    ASSERT_EQ(panel->rows.size(), 1u);
    const float shown = (12.0f + 3.0f) / (24.0f + 15.0f);
    EXPECT_FLOAT_EQ(panel->progress->GetValue(), shown);
    Close(game, window);
    delete site;
}

// A need of zero must give 0; a plain division would make 0 / 0 not a number, which no progress
// bar can show. Otherwise the result is done over needed, so 5 of 10 is 0.5 and 10 of 10 is a full
// bar.
TEST_F(Panels, ASiteWithNothingToDoShowsZeroAndAFinishedSiteKeepsItsValues) {
    struct Case {
        float done, needed, shown;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{5, 10, 0.5f}, Case{10, 10, 1.0f}})
        EXPECT_FLOAT_EQ(PanelKit::Fraction(c.done, c.needed), c.shown);
}

TEST_F(Panels, TheRecipeShownWithoutAChoiceIsTheLikeliestAndTheLimitNeverDividesByZero) {
    struct Recipe {
        int32 selected;
        std::vector<float> weights;
        int32 shown;
    };
    // A choice of 0 or more is shown as it is, whatever the weights. With -1 the heaviest weight
    // wins, so {1, 3, 2} shows index 1, and an empty list falls back to 0. Another negative number
    // is not read as "no choice": -5 shows 0 although index 1 weighs more.
    for (const Recipe& r : {Recipe{2, {1, 1, 1}, 2}, Recipe{-1, {1, 3, 2}, 1}, Recipe{-1, {}, 0}, Recipe{-5, {1, 9}, 0}})
        EXPECT_EQ(ConsumeProduceUI::ShownRecipe(r.selected, r.weights), r.shown);
    struct Limit {
        int32 produced, limit;
        float remaining;
    };
    // The share left is 1 - produced / limit, so 5 of 20 leaves 0.75. A limit of -1 leaves the
    // full share, a limit of 0 gives 0 without dividing, and 30 of 20 stops at 0 instead of going
    // negative.
    for (const Limit& l : {Limit{7, -1, 1.0f}, Limit{0, 0, 0.0f}, Limit{5, 20, 0.75f}, Limit{30, 20, 0.0f}})
        EXPECT_FLOAT_EQ(ConsumeProduceUI::Remaining(l.produced, l.limit), l.remaining) << l.produced << "/" << l.limit;
}

TEST_F(Panels, LastYearsTalliesShowAfterTheNewYearWithoutRollingTheTrackerOver) {
    GameLoop& game = StartSettlers();
    auto* pasture = new ComponentEntity(Template("Template/Building/Pasture.rsc"));
    auto* tracker = pasture->GetComponent<TrackerComponent>();
    ASSERT_NE(tracker, nullptr);
    const ComponentDescription* wool = Template("Template/Goods/Wool.rsc");
    const ComponentDescription* mutton = Template("Template/Goods/Mutton.rsc");
    tracker->Add(wool, 9);
    tracker->Add(mutton, 4);
    const int32 year = tracker->GetYear();
    // Only the calendar moves on; the tracker still stands in the old year. The panel therefore
    // has to work out for itself that the tracker's current tallies are now last year's.
    game.GetCalendar()->SetYear(year + 1);
    UI::DialogInstance* window = Open(game, *pasture);
    auto* panel = Panel<ProductionUI>(window);
    ASSERT_NE(panel, nullptr);
    ASSERT_GE(panel->sets[0].size(), 2u);
    EXPECT_TRUE(panel->sets[0][0].number->IsHidden()) << "nothing made yet this year";
    // sets[0] holds this year and sets[1] the year before. The 9 wool and 4 mutton have to appear
    // in the second set, although the tracker still keeps them under Current, as the count of 2
    // below confirms.
    EXPECT_EQ(panel->sets[1][0].number->GetValue(), 9);
    EXPECT_EQ(panel->sets[1][1].number->GetValue(), 4);
    EXPECT_TRUE(panel->sets[1][2].number->IsHidden());
    EXPECT_EQ(tracker->GetYear(), year) << "the tracker is read, not rolled over";
    EXPECT_EQ(tracker->GetCount(TrackerComponent::Current), 2);
    Close(game, window);
    delete pasture;
}

TEST_F(Panels, ASwitchWorksOnlyWhileItsPartOffersIt) {
    GameLoop& game = StartSettlers();
    ComponentEntity* hut = FindEntity(game, "Template/Building/GatherersHut.rsc");
    UI::DialogInstance* window = Open(game, *hut);
    UI::UserInterface& ui = *game.GetUserInterface();
    auto* pickup = Object::Cast<UI::CheckElement>(static_cast<Object::Base*>(window->FindElement("checkPickup")));
    ASSERT_NE(pickup, nullptr);
    EXPECT_TRUE(pickup->IsEnabled());
    const bool before = pickup->IsChecked();
    ASSERT_TRUE(ui.Click("checkPickup"));
    Frame(game);
    EXPECT_NE(pickup->IsChecked(), before) << "the click switched the part and the box follows it";

    // A switch naming a part the building lacks stands disabled and a press does nothing.
    auto* config = new ControlUIConfig();
    config->controlId = 1;
    config->componentType = Object::Type(Object::Factory::FindTypeInfo("ForesterComponent")->GetTypeId());
    window->AddController(ControlUI::GetStaticType(), hut, config, Object::Cast<UI::ElementDescription>(
        Object::ExternalFactory::_singleton->FindOrLoad(System::String("Dialog/EntityPanels.rsc:switchPlantingPanel"))), "slotMain");
    Frame(game);
    UI::Element* planting = window->FindElement("checkPlanting");
    ASSERT_NE(planting, nullptr);
    EXPECT_FALSE(planting->IsEnabled());
    // Click returns false for the disabled box, where it returned true for the pickup box above;
    // that is how the test sees that the press was refused.
    EXPECT_FALSE(ui.Click("checkPlanting"));
    Close(game, window);
    delete config;
}

TEST_F(Panels, GoodsSortByCodeUnitsNotByDictionary) {
    struct Case {
        const char* a;
        const char* b;
        bool before;
    };
    // Text is compared by its UTF-16 units. The last case tells this apart from comparing code
    // points or UTF-8 bytes: U+1F34E is greater than U+FF21, and F0 greater than EF, but the first
    // surrogate D83C is smaller than FF21. Equal names give false both ways, as a sort's
    // comparison requires.
    const Case cases[] = {
        {"Iron", "Iron ore", true},   // a prefix first
        {"Zinc", "apple", true},      // every capital before every small letter
        {"", "Ale", true},            // no text before any
        {"Ale", "", false},
        {"Pear", "Pear", false},
        {"\xC3\xA9tain", "zinc", false},                 // U+00E9 after 'z'
        {"\xF0\x9F\x8D\x8E", "\xEF\xBC\xA1", true},      // a surrogate pair (D83C) before U+FF21
    };
    for (const Case& c : cases) EXPECT_EQ(PanelKit::NameBefore(c.a, c.b), c.before) << c.a << " / " << c.b;
}

TEST_F(Panels, AHouseListsItsResidentsAndTheirButtonsShowThem) {
    GameLoop& game = StartSettlers();
    ComponentEntity* home = nullptr;
    // The families move in over their first days.
    for (int32 day = 0; day < 30 && !home; ++day) {
        RunGameTime(game, System::Time::FromSeconds(10.0));
        for (int32 i = 0; i < game.GetTownRegistry()->CountResidences() && !home; ++i) {
            ComponentEntity* e = game.GetTownRegistry()->GetResidence(i);
            if (e->GetComponent<ResidenceComponent>()->GetResidentCount() >= 2) home = e;
        }
    }
    ASSERT_NE(home, nullptr);
    const auto& family = home->GetComponent<ResidenceComponent>()->households[0];
    UI::DialogInstance* window = Open(game, *home);
    auto* panel = Panel<ResidenceUI>(window);
    ASSERT_NE(panel, nullptr);
    // There must be more rows than family members, or the checks for rows without a resident would
    // not run at all.
    ASSERT_GT(panel->rows.size(), family.size());
    for (size_t i = 0; i < panel->rows.size(); ++i) {
        const bool lives = i < family.size();
        EXPECT_EQ(panel->rows[i].go->IsEnabled(), lives) << i;
        EXPECT_EQ(panel->rows[i].name->GetText(), lives ? family[i]->name : System::String()) << i;
        if (!lives) {
            EXPECT_TRUE(panel->rows[i].male->IsHidden() && panel->rows[i].female->IsHidden()) << i;
        }
    }
    // The second row is pressed, not the first, so a panel that showed the head of the list for
    // every button would fail here.
    game.GetUserInterface()->SendEvent(panel->rows[1].go, 18);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0], family[1]->GetOwner());
    Close(game, window);
}

TEST_F(Panels, OneFollowWindowAtATimeAndItClosesWithThePanel) {
    GameLoop& game = StartSettlers();
    TownRegistry& town = *game.GetTownRegistry();
    UI::UserInterface& ui = *game.GetUserInterface();
    // Walks the interface's own list of dialogs. One that has closed but is still listed is not
    // counted, so the result does not depend on when it is removed.
    auto countFollow = [&] {
        int32 n = 0;
        for (UI::DialogInstance* d = ui.GetFirstDialog(); d; d = ui.GetNextDialog(d))
            n += Object::Cast<FollowDialog>(d) && !d->HasClosed() ? 1 : 0;
        return n;
    };
    UI::DialogInstance* window = Open(game, *town.GetCitizen(0)->GetOwner());
    auto* panel = Panel<CitizenUI>(window);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(ui.Click("buttonFollow"));
    Frame(game);
    UI::DialogInstance* follow = panel->GetFollowWindow();
    ASSERT_NE(follow, nullptr);
    ASSERT_TRUE(ui.Click("buttonFollow"));
    Frame(game);
    EXPECT_EQ(panel->GetFollowWindow(), follow) << "a second press brings the same window forward";
    EXPECT_EQ(countFollow(), 1);
    Close(game, window);
    EXPECT_EQ(countFollow(), 0) << "the follow window closes with its panel";

    // Closed the other way round, the panel lets go of the window.
    window = Open(game, *town.GetCitizen(1)->GetOwner());
    // The panel has to be fetched again, because the earlier pointer belonged to the controller of
    // the window that was closed.
    panel = Panel<CitizenUI>(window);
    ASSERT_TRUE(ui.Click("buttonFollow"));
    Frame(game);
    ASSERT_NE(panel->GetFollowWindow(), nullptr);
    ui.CloseDialog(panel->GetFollowWindow());
    Frame(game);
    EXPECT_EQ(panel->GetFollowWindow(), nullptr);
    Close(game, window);
}

// The town-wide profession table in a window of its own: a cell per profession, counts and
// ranges by the rules, typed counts moving workers one at a time, and the walk through a trade.
TEST_F(Panels, TheProfessionTableCountsTheTradesAndMovesWorkersOneAtATime) {
    GameLoop& game = StartSettlers();
    UI::UserInterface& ui = *game.GetUserInterface();
    auto* factory = Object::ExternalFactory::_singleton;
    // The fixture's own directory is added to the existing search directories, so the file written
    // there is found by its bare name while the sprite sheet it refers to is still found in the
    // old ones.
    std::vector<System::String> dirs = factory->GetSearchDirectories();
    dirs.push_back(m_dir.c_str());
    factory->SetSearchDirectories(dirs);
    // The stream is a temporary, so the file is closed and complete at the end of this statement,
    // before FindOrLoad reads it. The order of the cell's children matters below: 1 is the
    // spinner, 3 the number of jobs and 4 the button, and the checks reach them by index.
    std::ofstream(m_dir + "/ProfessionTable.rsc") << R"(Dialog {
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" layout = "column 2" text = ""
      controllers = [ { type = "ProfessionUI" config = null } ]
      children = [
        { kind = "table" name = "professionTable" text = "" columns = 2
          children = [
            { kind = "group" name = "cellProfession" layout = "row 4" text = ""
              children = [
                { kind = "label" name = "labelProfession" rect = [ 0 0 110 16 ] text = "" tooltip = null }
                { kind = "spinner" name = "spinnerProfession" rect = [ 0 0 70 16 ] text = ""
                  minimum = 0 maximum = 0 step = 1 value = 0 tooltip = null }
                { kind = "text" name = "textJobs" rect = [ 0 0 30 16 ] text = "jobs" table = null }
                { kind = "number" name = "numberJobs" rect = [ 0 0 30 16 ] text = "" value = 0 }
                { kind = "button" name = "buttonNext" rect = [ 0 0 40 16 ] text = "next" tooltip = null }
              ] }
          ] }
      ] }
}
)";
    auto* dialog = Object::Cast<UI::Dialog>(factory->FindOrLoad(System::String("ProfessionTable.rsc")));
    ASSERT_NE(dialog, nullptr);
    auto* window = new UI::DialogInstance(&ui, dialog);
    ui.AddDialog(window);
    Frame(game);
    auto* panel = Panel<ProfessionUI>(window);
    ASSERT_NE(panel, nullptr);

    const ProfessionList& list = *game.GetProfessions();
    const int32 n = list.GetCount();
    ASSERT_GE(n, 5);
    ASSERT_EQ(list.Get(0), list.GetGeneral()) << "the general trade sorts first";
    auto* table = Object::Cast<UI::TableElement>(window->FindElement("professionTable"));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetColumnCount(), 2);
    // Two columns need half the trades, rounded up: five trades take three rows.
    EXPECT_EQ(table->GetRowCount(), (n + 1) / 2);
    TownRegistry& town = *game.GetTownRegistry();
    // Counts afresh from the citizens at each call, so the panel's numbers are checked against the
    // town and not against themselves.
    auto eligibleOf = [&](const Profession* p) {
        int32 count = 0;
        for (int32 i = 0; i < town.CountCitizens(); ++i)
            count += PanelKit::IsEligible(*town.GetCitizen(i)) && town.GetCitizen(i)->profession == p ? 1 : 0;
        return count;
    };
    const ComponentEntity* hut = FindEntity(game, "Template/Building/GatherersHut.rsc");
    ASSERT_NE(hut, nullptr);
    const Profession* gatherer = hut->GetComponent<WorkPlaceComponent>()->profession;
    int32 g = -1, idle = -1;
    for (int32 i = 0; i < n; ++i) {
        const Profession* p = list.Get(i);
        // Cells fill column by column. With three rows, trade 4 lies in row 4 % 3 = 1 and column 4
        // / 3 = 1.
        UI::Element* cell = table->GetCell(i % table->GetRowCount(), i / table->GetRowCount());
        ASSERT_NE(cell, nullptr) << i;
        auto* spinner = Object::Cast<UI::SpinnerElement>(cell->Child(1));
        ASSERT_NE(spinner, nullptr);
        EXPECT_EQ(spinner->GetName(), System::Filename::GetPathIdentifer(p->GetPath())) << i;
        EXPECT_EQ(spinner->GetElementId(), ProfessionUI::IdSpinner + i);
        EXPECT_EQ(cell->Child(4)->GetElementId(), ProfessionUI::IdCycle + i);
        EXPECT_EQ(cell->Child(3)->IsHidden(), i == 0) << "the general trade offers no jobs";
        EXPECT_EQ(panel->counts[size_t(i)], eligibleOf(p)) << i;
        if (p == gatherer) g = i;
        // Remembers the first trade that nobody follows, leaving out the general one. It stays -1
        // if each trade has someone, and the last check is then skipped.
        if (i > 0 && eligibleOf(p) == 0 && idle < 0) idle = i;
    }
    ASSERT_GT(g, 0);
    auto spinnerOf = [&](int32 i) {
        return Object::Cast<UI::SpinnerElement>(table->GetCell(i % table->GetRowCount(), i / table->GetRowCount())->Child(1));
    };
    const int32 general = panel->counts[0], gathering = panel->counts[size_t(g)];
    // Workers move only between the trade and the laborers, so this sum stays the same through all
    // the typing below and is the most the trade can ever reach.
    const int32 pool = general + gathering;
    ASSERT_GE(pool, 2);
    EXPECT_EQ(spinnerOf(0)->GetMinimum(), general);
    EXPECT_EQ(spinnerOf(0)->GetMaximum(), general) << "the general trade's count cannot be moved";
    EXPECT_EQ(spinnerOf(g)->GetMinimum(), 0);
    EXPECT_EQ(spinnerOf(g)->GetMaximum(), pool);
    EXPECT_EQ(spinnerOf(g)->GetField()->GetMaximum(), pool);
    EXPECT_EQ(panel->jobs[size_t(g)]->GetValue(), hut->GetComponent<WorkPlaceComponent>()->GetWorkerSlots());

    // Typed counts move workers between the trade and the laborers, as many as the difference.
    auto typeCount = [&](int32 i, int32 value) {
        UI::NumberEditElement* field = spinnerOf(i)->GetField();
        ui.SetFocus(field);
        // Backspaces clear the old number first; otherwise the typed digits would be added to it.
        // Six are enough for a count of up to six digits.
        for (int32 k = 0; k < 6; ++k) ui.InjectKey(UI::EditKeyBackspace);
        ui.InjectText(std::to_string(value).c_str());
        Frame(game, 2);   // the player takes a moment before Enter: the table keeps what was typed
        ui.InjectKey(UI::EditKeyEnter);
        Frame(game);
    };
    // Goes to both ends of the range, empty and full, and finishes on the original number, so the
    // walk below finds the trade staffed as at the start. With 6 laborers and 2 gatherers, typing
    // 8 leaves no laborer and typing 0 leaves 8.
    for (const int32 target : {0, pool, 0, gathering}) {
        typeCount(g, target);
        EXPECT_EQ(eligibleOf(gatherer), target);
        EXPECT_EQ(eligibleOf(list.GetGeneral()), pool - target);
        EXPECT_EQ(panel->counts[size_t(g)], target);
        EXPECT_EQ(spinnerOf(g)->GetMaximum(), pool);
    }

    // The walk through a trade shows its people in turn and comes back round.
    const int32 walkers = eligibleOf(gatherer);
    ASSERT_GE(walkers, 1);
    // As many presses as there are people must give as many different entities; a repeat would
    // leave the set smaller. One press more must then land on somebody already seen.
    std::set<ComponentEntity*> seen;
    for (int32 k = 0; k < walkers; ++k) {
        ui.SendEvent(table->GetCell(g % table->GetRowCount(), g / table->GetRowCount())->Child(4), 18);
        ASSERT_EQ(host.shown.size(), size_t(k + 1));
        EXPECT_EQ(host.shown.back()->GetComponent<CitizenComponent>()->profession, gatherer);
        seen.insert(host.shown.back());
    }
    EXPECT_EQ(seen.size(), size_t(walkers)) << "each of the trade once before any again";
    ui.SendEvent(table->GetCell(g % table->GetRowCount(), g / table->GetRowCount())->Child(4), 18);
    EXPECT_TRUE(seen.count(host.shown.back()));
    // A trade nobody follows shows nobody.
    if (idle > 0) {
        const size_t shown = host.shown.size();
        ui.SendEvent(table->GetCell(idle % table->GetRowCount(), idle / table->GetRowCount())->Child(4), 18);
        EXPECT_EQ(host.shown.size(), shown);
    }
    ui.CloseDialog(window);
    Frame(game);
}
