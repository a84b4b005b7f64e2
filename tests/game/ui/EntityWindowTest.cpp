// Entity windows of the real content: every template's window builds with the elements its
// panels look up, fits its screen at two interface scales, turns to the page its entity's state
// calls for, and pins where the player leaves it.
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "EntityWindowFixture.h"
#include "game/PlayerDriver.h"
#include "game/citizen/ChainBuildersNeeds.h"
#include "game/citizen/CitizenAIComponent.h"
#include "game/citizen/CitizenComponent.h"
#include "game/economy/MarketLocationComponent.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/economy/StorageComponent.h"
#include "game/entity/StateMachineComponent.h"
#include "game/entity/presentation/StatusIconComponent.h"
#include "game/terrain/Terrain.h"
#include "game/terrain/TerrainTypes.h"
#include "game/work/Work.h"
#include "game/work/WorkManager.h"
#include "game/ui/game/CitizenUI.h"
#include "game/ui/game/HomePanels.h"
#include "game/ui/game/ToolUI.h"
#include "object/TypeInfo.h"
#include "ui/ContainerElements.h"
#include "ui/ElementDescription.h"
#include "ui/ControlElements.h"
#include "ui/NumberElement.h"
#include "ui/SliderElement.h"
#include "ui/SpinnerElement.h"
#include "ui/TextElements.h"
#include "game/ui/game/FollowDialog.h"
#include "video/Backend.h"
#include "video/Device.h"
#include "volume/Rectangle.h"
#include "game/session/Player.h"
#include <cmath>

using namespace UITest;

namespace {

// The elements each panel looks up by name, with the kind it needs (a miss or another kind fails).
struct Needed {
    // The name as the panel's code looks it up. It must match the element's name in the dialog
    // content exactly.
    const char* name;
    // Held as a function and not as a type, so the table can be written with KindOf and the type
    // is asked for when an element is checked. A class derived from this kind is accepted too.
    Object::Type (*kind)();
};
template <class T>
Object::Type KindOf() {
    return T::GetStaticType();
}
// Keyed by the panel's type name. An entry with an empty list says that the panel is known and
// needs nothing by name; a panel with no entry fails the window test, so a new panel used by a tab
// has to be added here together with its elements.
const std::map<std::string, std::vector<Needed>>& PanelElements() {
    static const std::map<std::string, std::vector<Needed>> table = {
        {"CitizenUI",
         {{"imageMale", KindOf<UI::ImageElement>}, {"imageFemale", KindOf<UI::ImageElement>},
          {"numberAge", KindOf<UI::NumberElement>}, {"textName", KindOf<UI::TextElement>},
          {"textNameIs", KindOf<UI::TextElement>}, {"textProfession", KindOf<UI::TextElement>},
          {"textEducatedNo", KindOf<UI::TextElement>}, {"textEducatedYes", KindOf<UI::TextElement>},
          {"textClothing", KindOf<UI::TextElement>}, {"textTool", KindOf<UI::TextElement>},
          {"textAction", KindOf<UI::TextElement>}, {"groupHearts", KindOf<UI::RibbonElement>},
          {"groupStars", KindOf<UI::RibbonElement>}, {"buttonHome", KindOf<UI::ButtonElement>},
          {"buttonProfession", KindOf<UI::ButtonElement>}, {"buttonFollow", KindOf<UI::ButtonElement>}}},
        {"WorkPlaceUI",
         {{"workPlaceCount", KindOf<UI::LabelElement>}, {"maxCount", KindOf<UI::TextElement>},
          {"workerCountUp", KindOf<UI::ButtonElement>}, {"workerCountDown", KindOf<UI::ButtonElement>},
          {"jobCountUp", KindOf<UI::ButtonElement>}, {"jobCountDown", KindOf<UI::ButtonElement>},
          {"workPlaceButton", KindOf<UI::ButtonElement>}}},
        {"BuildUI",
         {{"storageTable", KindOf<UI::RibbonElement>}, {"progress", KindOf<UI::ProgressElement>},
          {"buttonPause", KindOf<UI::CheckElement>}}},
        {"DestroyUI",
         {{"progressRemove", KindOf<UI::ProgressElement>}, {"progressDestruct", KindOf<UI::ProgressElement>},
          {"textRemove", KindOf<UI::TextElement>}, {"textUpgrade", KindOf<UI::TextElement>},
          {"textFixing", KindOf<UI::TextElement>}, {"textDamage", KindOf<UI::TextElement>},
          {"buttonReclaim", KindOf<UI::ButtonElement>}, {"buttonRebuild", KindOf<UI::ButtonElement>},
          {"buttonDestroy", KindOf<UI::ButtonElement>}}},
        {"ResidenceUI", {{"residenceTable", KindOf<UI::TableElement>}}},
        {"StorageUI", {{"storageTable", KindOf<UI::TableElement>}}},
        {"StorageCapacityUI", {{"progressCapacity", KindOf<UI::ProgressElement>}}},
        {"ProductionUI", {{"production", KindOf<UI::GroupElement>}}},
        {"ConsumeProduceUI", {{"comboProduct", KindOf<UI::ComboElement>}, {"progressRemaining", KindOf<UI::ProgressElement>}}},
        {"CropUI", {{"selectResource", KindOf<UI::ComboElement>}, {"yield", KindOf<UI::ProgressElement>}}},
        {"OrchardUI", {{"selectResource", KindOf<UI::ComboElement>}, {"yield", KindOf<UI::ProgressElement>}}},
        {"PastureUI", {{"selectResource", KindOf<UI::ComboElement>}, {"slider", KindOf<UI::SliderElement>}}},
        {"AttendanceUI", {{"progressAttendance", KindOf<UI::ProgressElement>}}},
        {"CemeteryUI", {{"progressGraves", KindOf<UI::ProgressElement>}}},
        {"ImmigrationUI",
         {{"textNone", KindOf<UI::TextElement>}, {"textNomad", KindOf<UI::TextElement>},
          {"buttonAllow", KindOf<UI::ButtonElement>}, {"buttonDeny", KindOf<UI::ButtonElement>}}},
        {"StatusIconUI", {{"icons", KindOf<UI::RibbonElement>}}},
        {"ControlUI", {}},
        {"RadiusUI", {}},
        {"TradeOpenUI", {{"buttonOpenTrade", KindOf<UI::ButtonElement>}}},
    };
    return table;
}

// Every template of the content that describes a window.
std::vector<std::string> TemplatesWithWindows() {
    // Finds the templates by reading their text instead of loading them, so that one that fails to
    // load still appears in the list and is reported by the test that uses it.
    std::vector<std::string> paths;
    const std::filesystem::path root = std::filesystem::path(TestData::Dir()) / ".." / ".." / "data";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "Template")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".rsc") continue;
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The newline in front and the space behind restrict the match to a UIDescription block
        // that starts its own line without indentation. A longer name that merely begins or ends
        // the same way does not match.
        if (text.find("\nUIDescription ") != std::string::npos)
            paths.push_back(std::filesystem::relative(entry.path(), root).generic_string());
    }
    // A directory walk has no promised order. Sorting makes the windows open in the same order on
    // each machine, so a failure that depends on the order can be repeated.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Counts the controllers of an element and of everything below it. A null page counts as zero,
// which lets tabs without a page template go through the same sum. A root with one controller and
// two children with one each gives 3.
int32 ControllersIn(const UI::ElementDescription* e) {
    if (!e) return 0;
    int32 n = static_cast<int32>(e->GetControllers().size());
    for (int32 i = 0; i < e->GetChildCount(); ++i) n += ControllersIn(e->GetChild(i));
    return n;
}

// Every shown element lies inside the window, and the window inside the screen.
void ExpectInside(const UI::Element& e, const UI::Rect& window, const std::string& where) {
    // A hidden element ends the walk here, its children included, since they are not shown either.
    if (!e.IsVisible()) return;
    const UI::Rect r = e.GetScreenRect();
    // An element without an area cannot stick out, so its own edges are not compared. Its children
    // are still visited, because they may have an area of their own.
    if (r.width > 0 && r.height > 0) {
        EXPECT_GE(r.x, window.x) << where << " " << e.GetName().c_str();
        EXPECT_GE(r.y, window.y) << where << " " << e.GetName().c_str();
        EXPECT_LE(r.x + r.width, window.x + window.width) << where << " " << e.GetName().c_str();
        EXPECT_LE(r.y + r.height, window.y + window.height) << where << " " << e.GetName().c_str();
    }
    for (int32 i = 0; i < e.ChildCount(); ++i)
        if (const UI::Element* child = e.Child(i)) ExpectInside(*child, window, where);
}

// No shown text, label or button is wider than the element the layout gave it.
void ExpectTextsFit(UI::Element& e, const std::string& where) {
    if (!e.IsVisible()) return;
    const bool holdsText = e.IsDerivedFrom(UI::TextElement::GetStaticType()) || e.IsDerivedFrom(UI::LabelElement::GetStaticType()) ||
                           e.IsDerivedFrom(UI::ButtonElement::GetStaticType());
    // An element without a set width takes its size from its text, so there is nothing to
    // overflow. The check concerns texts, labels and buttons whose width was fixed in the content.
    if (holdsText && e.GetFixedWidth() > 0) {
        int32 w = 0, h = 0;
        // Asks for the size the text would need, to be compared with the rectangle the layout
        // gave. The layout must therefore be up to date before this function is called.
        e.ComputeSize(w, h);
        // A text of a set width and free height breaks into lines at its width: it must be as tall
        // as its lines instead.
        const bool wraps = e.IsDerivedFrom(UI::TextElement::GetStaticType()) && e.GetFixedHeight() <= 0;
        if (wraps) EXPECT_LE(h, e.GetRect().height) << where << " " << e.GetName().c_str() << " is too short for its lines";
        else EXPECT_LE(w, e.GetRect().width) << where << " " << e.GetName().c_str() << " is too narrow for its text";
    }
    for (int32 i = 0; i < e.ChildCount(); ++i)
        if (UI::Element* child = e.Child(i)) ExpectTextsFit(*child, where);
}

class EntityWindow : public EntityWindowFixture {};

}  // namespace

TEST_F(EntityWindow, EveryTemplatesWindowHoldsWhatItsPanelsLookUpAndFitsTheScreen) {
    GameLoop& game = StartSettlers();
    UI::UserInterface& ui = *game.GetUserInterface();
    const std::vector<std::string> paths = TemplatesWithWindows();
    // A floor on the number of windows found, so a wrong folder or a changed file format cannot
    // turn the loop below into an empty pass.
    ASSERT_GE(paths.size(), 25u);
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        ComponentDescription* templ = Template(path.c_str());
        ASSERT_NE(templ, nullptr);
        const UIDescription* d = templ->FindDescription<UIDescription>();
        ASSERT_NE(d, nullptr);
        // The town's own entity where it has one, so that the panels show real values.
        ComponentEntity* live = FindEntity(game, path.c_str());
        // Where the town has no such entity, one is made just for the window. It is owned by this
        // loop and deleted at its end; an entity of the town must not be.
        ComponentEntity* entity = live ? live : new ComponentEntity(templ);
        UI::DialogInstance* window = Open(game, *entity);
        ASSERT_NE(window, nullptr);
        // The frame, which attaches one controller per tab as it is made (and those its page
        // holds), then the entity window.
        int32 nested = 0;
        for (int32 i = 0; i < d->tabs.GetCount(); ++i) nested += ControllersIn(d->tabs[i].pageTemplate.Get());
        // The 2 stands for the frame and the entity window, which every window has. Three tabs,
        // one of whose pages brings a controller of its own, give 2 + 3 + 1 = 6. This exact count
        // is what makes the index arithmetic below reliable.
        ASSERT_EQ(window->GetControllerCount(), 2 + d->tabs.GetCount() + nested);
        EXPECT_NE(window->GetController(ToolUI::GetStaticType()), nullptr);
        auto* entityUI = static_cast<EntityUI*>(window->GetController(EntityUI::GetStaticType()));
        ASSERT_NE(entityUI, nullptr);
        EXPECT_EQ(entityUI->entity, entity);
        ASSERT_NE(entityUI->pages, nullptr);
        // Pages 0, 2, 3 and 4 must exist for each template, since the entity's state may call for
        // them, and so must the page the template names as its default.
        for (int32 page : {0, 2, 3, 4, d->defaultPage}) EXPECT_NE(entityUI->pages->GetPage(page), nullptr) << page;
        for (const char* name : {"checkPin", "buttonCenter"}) EXPECT_NE(window->FindElement(name), nullptr) << name;
        // A page's own controllers are attached as it is made, just before its tab's.
        for (int32 i = 0, at = 1; i < d->tabs.GetCount(); ++i, ++at) {
            const UITab& tab = d->tabs[i];
            EXPECT_NE(window->FindElement(tab.elementName.str()), nullptr) << tab.elementName.c_str();
            // Steps over the page's own controllers to reach the tab's panel. The frame is at
            // index 0, so with two nested controllers the first tab's panel is at 1 + 2 = 3, and
            // the loop's increment then starts the next tab at 4.
            at += ControllersIn(tab.pageTemplate.Get());
            UI::DialogController* panel = window->GetControllerAt(at);
            ASSERT_NE(panel, nullptr);
            const std::string type = panel->TypeName();
            EXPECT_EQ(panel->Type(), tab.controllerType) << type;
            const auto it = PanelElements().find(type);
            ASSERT_NE(it, PanelElements().end()) << "no element list for " << type;
            for (const Needed& need : it->second) {
                // The panel's own container is searched before the whole window because names
                // repeat between panels: storageTable is a ribbon for BuildUI and a table for
                // StorageUI. Searching the window first could find the other panel's element and
                // report the wrong kind.
                UI::Element* e = panel->GetContainer() ? panel->GetContainer()->FindElement(need.name) : nullptr;
                if (!e) e = window->FindElement(need.name);
                ASSERT_NE(e, nullptr) << type << " needs " << need.name;
                EXPECT_TRUE(e->IsDerivedFrom(need.kind())) << type << ": " << need.name << " is a " << e->TypeName();
            }
        }
        // Both scales on a 1280 x 720 screen, on every page the window can show.
        for (float scale : {1.0f, 2.0f}) {
            ui.SetScreenSize(1280, 720);
            ui.SetScale(scale);
            for (int32 page : {0, 2, 3, 4}) {
                // The page is set by hand and only the layout is run. A full frame would also
                // update the window's controller, which could turn back to the page the entity's
                // state calls for.
                entityUI->pages->SetActivePage(page);
                ui.UpdateLayout();
                const std::string where = path + " scale " + std::to_string(int32(scale)) + " page " + std::to_string(page);
                const UI::Rect outer = window->GetRoot()->GetScreenRect();
                EXPECT_GE(outer.x, 0) << where;
                EXPECT_GE(outer.y, 0) << where;
                EXPECT_LE(outer.x + outer.width, 1280) << where;
                EXPECT_LE(outer.y + outer.height, 720) << where;
                ExpectInside(*window->GetRoot(), outer, where);
                ExpectTextsFit(*window->GetRoot(), where);
            }
        }
        // The scale is put back before the next window opens, since the interface is shared by the
        // whole loop.
        ui.SetScale(1.0f);
        ui.CloseDialog(window);
        Frame(game);
        // The frame after closing comes first, because the window's controller holds a pointer to
        // the entity until the window is gone.
        if (!live) delete entity;
    }
}

TEST_F(EntityWindow, ThePageFollowsTheEntitysState) {
    GameLoop& game = StartSettlers();
    ComponentEntity* cottage = FindEntity(game, "Template/Building/Cottage.rsc");
    ComponentEntity* field = FindEntity(game, "Template/Building/CropField.rsc");
    ASSERT_NE(cottage, nullptr);
    ASSERT_NE(field, nullptr);
    // Made from the storehouse template but never placed or built, so its state is that of a site
    // still waiting. It stays outside the town, and the test deletes it after its window has
    // closed.
    auto* site = new ComponentEntity(Template("Template/Building/Storehouse.rsc"));
    auto* citizen = game.GetTownRegistry()->GetCitizen(0)->GetOwner();
    struct Case {
        const char* what;
        ComponentEntity* entity;
        int32 page;
    };
    // The cottage and the field come finished with the start condition. The citizen stands for
    // entities that have neither building nor removal state and must fall back to page 0.
    const Case cases[] = {
        {"a finished building shows its own page", cottage, 0},
        {"a site not built yet shows the site", site, 2},
        {"a citizen has neither site nor removal", citizen, 0},
        {"a working field shows its own page", field, 0},
    };
    for (const Case& c : cases) {
        UI::DialogInstance* window = Open(game, *c.entity);
        ASSERT_NE(window, nullptr) << c.what;
        auto* entityUI = static_cast<EntityUI*>(window->GetController(EntityUI::GetStaticType()));
        EXPECT_EQ(entityUI->GetActivePage(), c.page) << c.what;
        game.GetUserInterface()->CloseDialog(window);
        Frame(game);
    }
    // A removal asked for shows the removal page at once, before the state is entered.
    UI::DialogInstance* window = Open(game, *cottage);
    // This part comes last because the request changes the cottage's state machine, and the table
    // above still needs it as a finished building.
    auto* entityUI = static_cast<EntityUI*>(window->GetController(EntityUI::GetStaticType()));
    StateMachine& machine = cottage->GetComponent<StateMachineComponent>()->GetMachine();
    // The request has to be accepted, which a result of zero or more shows. Otherwise the window
    // would have no reason to turn and the failure below would be misread as a fault of the page.
    ASSERT_GE(machine.RequestState(3), 0);
    Frame(game);
    EXPECT_EQ(entityUI->GetActivePage(), 3);
    game.GetUserInterface()->CloseDialog(window);
    Frame(game);
    delete site;
}

TEST_F(EntityWindow, ThePinRemembersTheWindowAndClosingForgetsIt) {
    GameLoop& game = StartSettlers();
    ComponentEntity* cottage = FindEntity(game, "Template/Building/Cottage.rsc");
    UI::DialogInstance* window = Open(game, *cottage);
    ASSERT_NE(window, nullptr);
    auto* frame = static_cast<ToolUI*>(window->GetController(ToolUI::GetStaticType()));
    // A known place, so the position handed to the host can be compared exactly. It must be set
    // before the pin is clicked, since the pin remembers where the window is at that moment.
    window->SetUpperLeft(300, 200, false);
    Frame(game);
    EXPECT_EQ(frame->movable, 0) << "an unpinned window is placed over its entity, not dragged";
    ASSERT_TRUE(game.GetUserInterface()->Click("checkPin"));
    Frame(game);
    ASSERT_EQ(host.remembered.size(), 1u);
    EXPECT_EQ(host.remembered[0].entity, cottage);
    EXPECT_EQ(host.remembered[0].x, 300);
    EXPECT_EQ(host.remembered[0].y, 200);
    EXPECT_EQ(frame->movable, 1);
    // The second click takes the pin off: the host is told to forget the entity, and the window
    // can no longer be dragged.
    ASSERT_TRUE(game.GetUserInterface()->Click("checkPin"));
    Frame(game);
    ASSERT_EQ(host.forgotten.size(), 1u);
    EXPECT_EQ(frame->movable, 0);
    ASSERT_TRUE(game.GetUserInterface()->Click("buttonClose"));
    Frame(game);
    EXPECT_FALSE(game.GetUserInterface()->IsDialogOpen(window));
    // One call came from taking off the pin and the second comes from closing, although the window
    // is no longer pinned by then. The host must accept being told to forget an entity it does not
    // remember.
    EXPECT_EQ(host.forgotten.size(), 2u) << "closing by any means forgets the pinned entry";
    EXPECT_EQ(host.noTool, 1) << "the close button also drops the active tool";
}

TEST_F(EntityWindow, DraggingTheTitleOfAnUnpinnedWindowPinsItWhereItIsDropped) {
    GameLoop& game = StartSettlers();
    // Drives the pointer through the backend, so the press, the moves and the release pass through
    // the same input path as a real hand, instead of being set on the interface directly.
    SessionTest::PlayerDriver hand(m_backend, game);
    game.GetPlayer()->paused = true;
    ComponentEntity* cottage = FindEntity(game, "Template/Building/Cottage.rsc");
    UI::DialogInstance* window = Open(game, *cottage);
    ASSERT_NE(window, nullptr);
    auto* entityUI = static_cast<EntityUI*>(window->GetController(EntityUI::GetStaticType()));
    // A press on the title text (it covers most of the border) that moves off it in steps.
    const UI::Rect title = window->FindElement("labelTitle")->GetScreenRect();
    // One starting point serves both cases. That works because the first case must leave the
    // window where it was, so the title is still under the pointer for the second.
    const float x = float(title.x + title.width / 2), y = float(title.y + title.height / 2);
    struct Case {
        int32 dx, dy;
        bool pinned;
    };
    // The small movement comes first: a hand that shakes by a few units while clicking must not
    // pin or move the window. The longer one pins it and carries it along by the full distance.
    for (const Case& c : {Case{4, -5, false}, Case{60, 40, true}}) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        const int32 left = window->GetUpperLeftX(), top = window->GetUpperLeftY();
        // The pointer arrives in a frame of its own before the button goes down, so the press
        // lands on the title and not on whatever was under the pointer before.
        hand.PointAt(x, y);
        hand.Frame();
        hand.MouseDown();
        hand.Frame();
        for (int32 step = 1; step <= 3; ++step) {
            // Whole-number division, with the multiplication first so that the last step lands
            // exactly on the goal. For 4 and -5 the offsets are 1 and -1, then 2 and -3, then 4
            // and -5; for 60 and 40 they are 20 and 13, 40 and 26, 60 and 40.
            hand.PointAt(x + float(c.dx * step / 3), y + float(c.dy * step / 3));
            hand.Frame();
        }
        hand.MouseUp();
        hand.Frames(3);
        EXPECT_EQ(entityUI->IsPinned(), c.pinned);
        EXPECT_EQ(window->GetUpperLeftX(), c.pinned ? left + c.dx : left);
        EXPECT_EQ(window->GetUpperLeftY(), c.pinned ? top + c.dy : top);
        if (c.pinned) {
            ASSERT_FALSE(host.remembered.empty());
            EXPECT_EQ(host.remembered.back().x, left + c.dx) << "remembered where it was dropped";
            EXPECT_EQ(host.remembered.back().y, top + c.dy);
        }
    }
}

TEST_F(EntityWindow, AStorehouseHoldingEveryKindOfGoodsShowsEveryNameInFullAtBothScales) {
    GameLoop& game = StartSettlers();
    UI::UserInterface& ui = *game.GetUserInterface();
    ComponentEntity* storehouse = FindEntity(game, "Template/Building/Storehouse.rsc");
    ASSERT_NE(storehouse, nullptr);
    auto* storage = storehouse->GetComponent<StorageComponent>();
    const std::filesystem::path root = std::filesystem::path(TestData::Dir()) / ".." / ".." / "data";
    int32 kinds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root / "Template" / "Goods")) {
        const std::string path = "Template/Goods/" + entry.path().filename().string();
        // A file in the folder that does not load as a component description is left out and not
        // counted.
        if (const ComponentDescription* goods = Template(path.c_str())) {
            // Four digits for each kind, so the amounts take up room beside the names while the
            // number of kinds makes the list long.
            storage->Add(goods, 1234);
            ++kinds;
        }
    }
    ASSERT_GE(kinds, 20);
    UI::DialogInstance* window = Open(game, *storehouse);
    ASSERT_NE(window, nullptr);
    for (float scale : {1.0f, 2.0f}) {
        ui.SetScreenSize(1280, 720);
        ui.SetScale(scale);
        // The frame lets the storage panel fill its table from the new contents. The layout is
        // then brought up to date once more before the rectangles are read.
        Frame(game);
        ui.UpdateLayout();
        const std::string where = "scale " + std::to_string(int32(scale));
        const UI::Rect outer = window->GetRoot()->GetScreenRect();
        EXPECT_LE(outer.x + outer.width, 1280) << where;
        EXPECT_LE(outer.y + outer.height, 720) << where;
        ExpectInside(*window->GetRoot(), outer, where);
        ExpectTextsFit(*window->GetRoot(), where);
    }
    ui.SetScale(1.0f);
}

TEST_F(EntityWindow, ABuildingsReachLiesOnTheGroundWhileItsWindowIsOpen) {
    GameStart start = Settlers(7);
    // The reach is drawn on the terrain, so this game asks for generated ground. The assertion on
    // the number of cells makes sure that there is some.
    start.terrainGenerator = Object::ExternalFactory::_singleton->FindOrLoad(System::String("Game/Terrain/Meadows.rsc"));
    GameLoop& game = Start(std::move(start));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    ASSERT_GT(game.GetTerrain()->GetCells(), 0);
    ComponentEntity* well = FindEntity(game, "Template/Building/Well.rsc");
    ASSERT_NE(well, nullptr);
    // The description belongs to the template and is shared by each well made from it. The test
    // removes its material further down and has to put it back at the end.
    auto* reach = const_cast<RadiusDescription*>(well->GetTemplate()->FindDescription<RadiusDescription>());
    ASSERT_NE(reach, nullptr);
    ASSERT_NE(reach->material.Get(), nullptr);
    // A reference and not a copy: the checks after opening and closing have to see the terrain's
    // list as it is at that time.
    const std::vector<TerrainPatch>& decals = game.GetTerrain()->GetDecals();

    UI::DialogInstance* window = Open(game, *well);
    ASSERT_NE(window, nullptr);
    auto* panel = static_cast<RadiusUI*>(window->GetController(RadiusUI::GetStaticType()));
    ASSERT_NE(panel, nullptr);
    ASSERT_GE(panel->handle, 0);
    // Kept in a local because the panel goes away with its window, and the slot is looked at once
    // more after that.
    const int32 slot = panel->handle;
    ASSERT_LT(slot, int32(decals.size()));
    EXPECT_EQ(decals[size_t(slot)].slotId, slot);
    EXPECT_EQ(decals[size_t(slot)].material, reach->material.Get());
    // The patch runs from one side of the circle to the other, twice the radius: a radius of 10
    // gives a patch 20 wide and 20 high.
    EXPECT_EQ(decals[size_t(slot)].x1 - decals[size_t(slot)].x0, 2 * reach->radius) << "the ring spans the reach";
    EXPECT_EQ(decals[size_t(slot)].y1 - decals[size_t(slot)].y0, 2 * reach->radius);
    game.GetUserInterface()->CloseDialog(window);
    Frame(game);
    // The entry stays in the list and is marked free with -1, so the handles of other patches,
    // which are positions in the same list, remain valid.
    EXPECT_EQ(decals[size_t(slot)].slotId, -1) << "closing the window takes the ring off the ground";

    // A reach without a ring material shows nothing, and closing takes nothing off.
    Object::ExternalPtr<Graphics::MaterialInstance> material = reach->material;
    reach->material = nullptr;
    const size_t slots = decals.size();
    window = Open(game, *well);
    ASSERT_NE(window, nullptr);
    panel = static_cast<RadiusUI*>(window->GetController(RadiusUI::GetStaticType()));
    // A handle of -1 means that nothing was laid on the ground. Closing has to notice this and not
    // use it as a position in the list.
    EXPECT_EQ(panel->handle, -1);
    game.GetUserInterface()->CloseDialog(window);
    Frame(game);
    // The list has neither grown nor shrunk. Together with the handle this shows that no patch was
    // added for a reach without material.
    EXPECT_EQ(decals.size(), slots);
    reach->material = material.Get();
}

// A worker handed the town's tools (the uses one set gives, as the fetching chain passes them on)
// reads "Good" under "Tool"; the panel shows a person's age, five times the game's, so the start's couples
// read as young grown-ups and their children as children.
TEST_F(EntityWindow, ACitizenWithTheTownsToolsReadsGoodToolAndAPersonsAge) {
    GameLoop& game = StartSettlers();
    TownRegistry& town = *game.GetTownRegistry();
    // The uses one set of tools gives are read from the content, so the ratings below keep their
    // meaning when that number is changed.
    const auto* tools = Template("Template/Goods/Tools.rsc")->FindDescription<RawMaterialDescription>();
    ASSERT_NE(tools, nullptr);
    CitizenComponent* worker = nullptr;
    CitizenComponent* child = nullptr;
    for (int32 i = 0; i < town.CountCitizens(); ++i) {
        CitizenComponent* c = town.GetCitizen(i);
        if (!worker && c->IsAdult()) worker = c;
        if (!child && c->IsChild()) child = c;
    }
    ASSERT_TRUE(worker && child);
    struct Case {
        const char* what;
        CitizenComponent* citizen;
        int32 toolUses;
        const char* tool;
        int32 youngest, oldest;
    };
    // The first two cases use the same worker, in this order. With 100 uses in a set, the worker
    // is handed 100 and then 50, and "Poor" is read only if the second amount replaces the first;
    // added together they would be 150.
    const Case cases[] = {
        {"a worker with the town's tools", worker, tools->toolDurability, "Good", 15, 25},
        {"a worker with a worn-out rating", worker, tools->toolDurability / 2, "Poor", 15, 25},
        {"a child", child, 0, "None", 0, 14},
    };
    for (const Case& c : cases) {
        // The event is sent before the window opens, so the panel's first reading already has it.
        // The child gets no event and shows what a citizen without tools reads.
        if (c.toolUses > 0) c.citizen->OnWorkEvent(CitizenMessage::Tool, nullptr, c.toolUses, 0);
        UI::DialogInstance* window = Open(game, *c.citizen->GetOwner());
        ASSERT_NE(window, nullptr) << c.what;
        auto* tool = window->FindElement<UI::TextElement>("textTool");
        auto* age = window->FindElement<UI::NumberElement>("numberAge");
        ASSERT_TRUE(tool && age) << c.what;
        EXPECT_EQ(std::string(tool->GetText().c_str()), c.tool) << c.what;
        EXPECT_GE(age->GetValue(), c.youngest) << c.what;
        EXPECT_LE(age->GetValue(), c.oldest) << c.what;
        game.GetUserInterface()->CloseDialog(window);
        Frame(game);
    }
}

// Every value of a citizen's window stands beside its own label: the labels in one column, the
// values in another, at both interface scales, for a grown-up and for a child.
TEST_F(EntityWindow, EveryValueOfACitizensWindowStandsBesideItsLabel) {
    GameLoop& game = StartSettlers();
    UI::UserInterface& ui = *game.GetUserInterface();
    TownRegistry& town = *game.GetTownRegistry();
    CitizenComponent* adult = nullptr;
    CitizenComponent* child = nullptr;
    for (int32 i = 0; i < town.CountCitizens(); ++i) {
        CitizenComponent* c = town.GetCitizen(i);
        if (!adult && c->IsAdult()) adult = c;
        if (!child && c->IsChild()) child = c;
    }
    ASSERT_TRUE(adult && child);
    // Nine names for eight visible rows: textEducatedNo and textEducatedYes are two answers to the
    // same question, and one of them is hidden.
    const char* values[] = {"numberAge", "textProfession", "textEducatedNo", "textEducatedYes", "textClothing",
                            "textTool", "textAction", "groupHearts", "groupStars"};
    for (CitizenComponent* citizen : {adult, child}) {
        UI::DialogInstance* window = Open(game, *citizen->GetOwner());
        ASSERT_NE(window, nullptr);
        for (float scale : {1.0f, 1.5f}) {
            ui.SetScreenSize(1280, 720);
            ui.SetScale(scale);
            Frame(game);
            ui.UpdateLayout();
            const std::string where = std::string(citizen->name.c_str()) + " at scale " + std::to_string(scale);
            // Sets, because equal left edges fall together into one entry. A single entry at the
            // end means one straight column; a second means that some row is out of line. They
            // start afresh at each scale.
            std::set<int32> labelLefts, valueLefts;
            std::set<std::string> labels;
            int32 shown = 0;
            for (const char* name : values) {
                UI::Element* value = window->FindElement(name);
                ASSERT_NE(value, nullptr) << name;
                if (!value->IsVisible()) continue;
                ++shown;
                const UI::Rect v = value->GetScreenRect();
                UI::Element* row = value->GetParent();
                UI::TextElement* label = nullptr;
                // Looks through the value's own row for the first visible, non-empty text that
                // ends at or before the value's left edge. A text to its right, or one that
                // overlaps it, does not count as its label.
                for (int32 i = 0; row && i < row->ChildCount() && !label; ++i) {
                    auto* t = Object::Cast<UI::TextElement>(row->Child(i));
                    if (t && t != value && t->IsVisible() && !std::string(t->GetText().c_str()).empty() &&
                        t->GetScreenRect().x + t->GetScreenRect().width <= v.x)
                        label = t;
                }
                ASSERT_NE(label, nullptr) << where << ": " << name << " stands without a label";
                const UI::Rect l = label->GetScreenRect();
                // Together the two comparisons say that label and value overlap in height. A label
                // from 100 to 120 goes with a value from 110 to 130, but not with one from 120 to
                // 140, which would stand in the next row.
                EXPECT_LT(l.y, v.y + v.height) << where << " " << name;
                EXPECT_LT(v.y, l.y + l.height) << where << " " << name;
                // The insertion fails when the same words were already used in this window, which
                // would leave two values that the player cannot tell apart.
                EXPECT_TRUE(labels.insert(label->GetText().c_str()).second)
                    << where << ": the label '" << label->GetText().c_str() << "' names two values";
                labelLefts.insert(l.x);
                valueLefts.insert(v.x);
            }
            EXPECT_EQ(shown, 8) << where;
            EXPECT_EQ(labelLefts.size(), 1u) << where << ": the labels do not start in one column";
            EXPECT_EQ(valueLefts.size(), 1u) << where << ": the values do not start in one column";
        }
        ui.SetScale(1.0f);
        ui.CloseDialog(window);
        Frame(game);
    }
}

// What a citizen is doing reads the same in its window and in the window that follows it, for
// every behaviour and for work at another trade's job.
TEST_F(EntityWindow, ACitizensWindowAndItsFollowWindowNameWhatItDoesAlike) {
    GameLoop& game = StartSettlers();
    TownRegistry& town = *game.GetTownRegistry();
    CitizenComponent* adult = nullptr;
    for (int32 i = 0; i < town.CountCitizens() && !adult; ++i)
        if (town.GetCitizen(i)->IsAdult()) adult = town.GetCitizen(i);
    ASSERT_NE(adult, nullptr);
    UI::DialogInstance* window = Open(game, *adult->GetOwner());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(game.GetUserInterface()->Click("buttonFollow"));
    Frame(game);
    auto* panel = static_cast<CitizenUI*>(window->GetController(CitizenUI::GetStaticType()));
    ASSERT_NE(panel, nullptr);
    UI::DialogInstance* follow = panel->GetFollowWindow();
    ASSERT_NE(follow, nullptr) << "the Follow button opened no window";
    auto* ai = adult->GetOwner()->GetComponent<CitizenAIComponent>();
    ASSERT_NE(ai, nullptr);
    // The first job found whose profession is not the citizen's own. It stays at -1 when the town
    // has none, and the last round of the loop below is then left out.
    int32 foreign = -1;
    for (const auto& [id, job] : game.GetWorkManager()->GetJobs())
        if (job->GetProfession() != adult->profession && foreign < 0) foreign = id;
    const int32 savedJob = adult->currentJob;
    std::set<std::string> said;
    // The loop includes ActivityOtherJob, which comes after the real behaviours. It is not set as
    // a behaviour itself: that round is made from own work combined with a job of another
    // profession.
    for (int32 behaviour = 0; behaviour <= CitizenUI::ActivityOtherJob; ++behaviour) {
        if (behaviour == CitizenUI::ActivityOtherJob) {
            if (foreign < 0) break;
            ai->SetCurrentBehaviour(CitizenBehaviour::OwnWork);
            adult->currentJob = foreign;
        } else {
            ai->SetCurrentBehaviour(behaviour);
            // Without a job, own work reads as the citizen's own trade. A job left over from
            // before could make that round say the same as the last one.
            adult->currentJob = -1;
        }
        // The frames keep the game paused, so the citizen does not choose another behaviour in
        // between, and both windows have time to read the one set here.
        Frame(game, 2);
        const std::string inWindow = window->FindElement<UI::TextElement>("textAction")->GetText().c_str();
        const std::string following = follow->FindElement<UI::TextElement>("textAction")->GetText().c_str();
        EXPECT_FALSE(inWindow.empty()) << "behaviour " << behaviour;
        EXPECT_EQ(inWindow, following) << "behaviour " << behaviour;
        // A sentence that was said before means that two behaviours look the same to the player.
        // The set runs over the whole loop, so it also compares behaviours that are far apart.
        EXPECT_TRUE(said.insert(inWindow).second) << "'" << inWindow << "' names two behaviours";
    }
    adult->currentJob = savedJob;
}

// A warning in a window's footer says what it warns of, for a home, a field and a citizen, bit
// by bit; and a field asks for its crop above the list it is chosen from.
TEST_F(EntityWindow, EveryWarningInAWindowSaysWhatItIsAndAFieldAsksForItsCrop) {
    GameLoop& game = StartSettlers();
    CitizenComponent* citizen = game.GetTownRegistry()->GetCitizen(0);
    ASSERT_NE(citizen, nullptr);
    // The field is the second entry and is opened once more by its index after the loop, so the
    // order of this list matters.
    ComponentEntity* cases[] = {FindEntity(game, "Template/Building/Cottage.rsc"),
                                FindEntity(game, "Template/Building/CropField.rsc"), citizen->GetOwner()};
    for (ComponentEntity* entity : cases) {
        ASSERT_NE(entity, nullptr);
        const std::string what = entity->GetTemplate()->GetPath().c_str();
        auto* status = entity->GetComponent<StatusIconComponent>();
        ASSERT_NE(status, nullptr) << what;
        // The warnings the entity really has are kept and set again afterwards, since the game
        // goes on being used after its window closes.
        const uint32 saved = status->GetStatusBits();
        UI::DialogInstance* window = Open(game, *entity);
        ASSERT_NE(window, nullptr) << what;
        UI::Element* icons = window->FindElement("icons");
        ASSERT_NE(icons, nullptr) << what;
        ASSERT_GE(icons->ChildCount(), 6) << what;
        // The position of a child in the ribbon is the number of its status bit. The other bits
        // are cleared first, so the line must be visible because of this bit alone.
        for (int32 bit = 0; bit < icons->ChildCount(); ++bit) {
            status->ClearAllStatus();
            status->SetStatus(uint32(bit), true);
            Frame(game);
            auto* line = Object::Cast<UI::LabelElement>(icons->Child(bit));
            ASSERT_NE(line, nullptr) << what << " bit " << bit << " is a picture without words";
            EXPECT_TRUE(line->IsVisible()) << what << " bit " << bit;
            EXPECT_FALSE(std::string(line->GetText().c_str()).empty()) << what << " bit " << bit;
            ExpectTextsFit(*line, what + " bit " + std::to_string(bit));
        }
        status->ClearAllStatus();
        // There is no call here that sets the bits as a whole, so they are put back one at a time:
        // a saved value of 5 sets bit 0 and bit 2.
        for (int32 bit = 0; bit < 32; ++bit)
            if ((saved >> bit) & 1u) status->SetStatus(uint32(bit), true);
        game.GetUserInterface()->CloseDialog(window);
        Frame(game);
    }

    UI::DialogInstance* window = Open(game, *cases[1]);
    ASSERT_NE(window, nullptr);
    UI::Element* list = window->FindElement("selectResource");
    ASSERT_NE(list, nullptr);
    UI::Element* panel = list->GetParent();
    UI::TextElement* ask = nullptr;
    // Walks the children in front of the list and keeps the last visible text, the one nearest to
    // the list. The walk ends at the list itself, so a text that comes after it cannot be taken
    // for the question.
    for (int32 i = 0; i < panel->ChildCount() && panel->Child(i) != list; ++i)
        if (auto* t = Object::Cast<UI::TextElement>(panel->Child(i)); t && t->IsVisible()) ask = t;
    ASSERT_NE(ask, nullptr) << "nothing above the crop list asks for a crop";
    EXPECT_FALSE(std::string(ask->GetText().c_str()).empty());
    EXPECT_LE(ask->GetScreenRect().y + ask->GetScreenRect().height, list->GetScreenRect().y);
    game.GetUserInterface()->CloseDialog(window);
    Frame(game);
}

namespace {
// The headless video device at a chosen size: the interface reads its screen from it each frame.
// It is the device's backend while it lives and puts the one before back however the test ends,
// a failed assertion too: no later test may draw through a screen that is gone.
class SizedScreen : public Video::HeadlessBackend {
public:
    // The backend in use is remembered before this one takes its place. Several of these must
    // therefore end in the reverse order of their making, as local variables do.
    SizedScreen() : m_previous(&Video::Device::Get().GetBackend()) { Video::Device::Get().SetBackend(this); }
    ~SizedScreen() override {
        Video::Device& device = Video::Device::Get();
        // If the device was using its own headless backend, it is given null instead of that
        // backend's address. Another backend is put back by its pointer and must still be alive at
        // this point.
        device.SetBackend(m_previous == &device.GetHeadlessBackend() ? nullptr : m_previous);
    }
    // A copy would put the previous backend back when it ends, while the first object is still
    // meant to be in use.
    SizedScreen(const SizedScreen&) = delete;
    SizedScreen& operator=(const SizedScreen&) = delete;
    int32 GetWidth() const override { return width; }
    int32 GetHeight() const override { return height; }
    // Read anew by the two getters at each call, so a test can change the size of the screen while
    // the object stays installed.
    int32 width = 1280, height = 720;

private:
    Video::Backend* m_previous;
};
}  // namespace

// Follow holds the citizen at the middle of the screen. Its window, opened as a click on the
// citizen opens it (it stands over its entity), goes beside the citizen where there is no room
// above, and keeps clear of the spot, whole on the screen: on a small screen at a large scale and
// on a large one.
TEST_F(EntityWindow, FollowMovesTheCitizensWindowOffTheSpotTheCameraHoldsIt) {
    // Declared outside the loop and before the games, so the screen outlives them both.
    SizedScreen screen;
    const struct {
        int32 width, height, percent;
    } screens[] = {{1280, 720, 150}, {2560, 1440, 100}};
    for (const auto& s : screens) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height) + " at " + std::to_string(s.percent));
        // The size is set before the game starts, so the interface and the camera begin with it
        // and do not have to follow a change.
        screen.width = s.width;
        screen.height = s.height;
        GameLoop& game = StartSettlers();
        UI::UserInterface& ui = *game.GetUserInterface();
        ui.SetScale(float(s.percent) / 100.0f);
        Frame(game, 2);
        TownRegistry& town = *game.GetTownRegistry();
        CitizenComponent* adult = nullptr;
        for (int32 i = 0; i < town.CountCitizens() && !adult; ++i)
            if (town.GetCitizen(i)->IsAdult()) adult = town.GetCitizen(i);
        ASSERT_NE(adult, nullptr);
        // Goes through the Player and not through the fixture's Open, because the Player places
        // the window over its entity as a click does. That starting position is the one Follow has
        // to clear.
        game.GetPlayer()->ShowEntity(nullptr, adult->GetOwner());
        Frame(game, 3);
        UI::DialogInstance* window = nullptr;
        // The Player's call gives no window back here, so the open dialogs are searched for the
        // one that has the Follow button.
        for (UI::DialogInstance* d = ui.GetFirstDialog(); d && !window; d = ui.GetNextDialog(d))
            if (d->FindElement("buttonFollow")) window = d;
        ASSERT_NE(window, nullptr) << "no window of the citizen";
        const int32 width = ui.GetScreenUnitsWidth();
        // The width in interface units is the pixel width divided by the scale: 1280 at 150
        // percent gives 853.33, rounded to 853, and 2560 at 100 percent stays 2560. The
        // comparisons below are made in these units.
        ASSERT_EQ(width, int32(std::lround(s.width * 100.0 / s.percent)));
        ASSERT_TRUE(ui.Click("buttonFollow"));
        // Several frames, so that the camera can reach the citizen and the window can move aside
        // before their positions are compared.
        Frame(game, 4);
        auto* panel = static_cast<CitizenUI*>(window->GetController(CitizenUI::GetStaticType()));
        ASSERT_NE(panel->GetFollowWindow(), nullptr);
        const UI::Rect r = window->GetRoot()->GetRect();
        // Where the citizen shows, in interface units: at the middle of the screen.
        Volume::Rectangle figure;
        ASSERT_TRUE(game.GetPlayer()->GetEntityScreenRect(adult->GetOwner(), figure));
        // Five percent of the width is allowed on either side: on the small screen about 43 units
        // around 426.5. If the camera did not hold the citizen, a window that keeps clear of it
        // would prove nothing.
        EXPECT_NEAR((figure.left + figure.right) * 0.5f, width * 0.5f, width * 0.05f) << "the camera holds the citizen";
        // Two rectangles overlap when each begins before the other ends, in both directions. A
        // window from 0 to 300 and a figure from 410 to 440 do not, since 410 is not below 300;
        // edges that merely touch do not count either.
        const bool covers = float(r.x) < figure.right && figure.left < float(r.x + r.width) &&
                            float(r.y) < figure.bottom && figure.top < float(r.y + r.height);
        EXPECT_FALSE(covers) << "the window [" << r.x << " " << r.y << " " << r.width << " " << r.height
                             << "] covers the followed citizen [" << figure.left << " " << figure.top << " "
                             << figure.right << " " << figure.bottom << "]";
        EXPECT_GE(r.x, 0);
        EXPECT_LE(r.x + r.width, width);
        // Ends this game before the next round changes the screen and starts another.
        EndGame(game);
    }
}
