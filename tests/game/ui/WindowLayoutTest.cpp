// Every window of a running game over its dialog under data/, laid out on a 1280 x 720 screen at
// "UIScale" 100 and 200: no element leaves the screen and no text is wider than its element.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestData.h"

#include "GameUIFixture.h"
#include "game/economy/TradeComponent.h"
#include "game/entity/EntityManager.h"
#include "game/ui/game/EventNotifyDialog.h"
#include "game/ui/game/FollowDialog.h"
#include "game/ui/game/ToolTips.h"
#include "ui/ContainerElements.h"
#include "ui/ControlElements.h"
#include "ui/TextElements.h"

namespace {

using GameUITest::GameUIFixture;

class WindowLayoutTest : public GameUIFixture {
protected:
    // What is wrong with the window's layout, one line per fault.
    static void Check(UI::UserInterface& ui, UI::DialogInstance* window, std::vector<std::string>& faults) {
        const int32 w = ui.GetScreenUnitsWidth(), h = ui.GetScreenUnitsHeight();
        // What a scrolling container holds is cut to its view: only the view must fit.
        std::vector<std::pair<UI::Element*, bool>> stack{{window->GetRoot(), false}};
        const std::string dialog = window->GetDialog() ? window->GetDialog()->GetPath().c_str() : "?";
        while (!stack.empty()) {
            auto [e, clipped] = stack.back();
            stack.pop_back();
            if (!e || !e->IsVisible()) continue;
            const UI::Rect& r = e->GetRect();
            const std::string where = dialog + " " + e->GetName().c_str();
            if (!clipped && r.width > 0 && r.height > 0 && (r.x < 0 || r.y < 0 || r.x + r.width > w || r.y + r.height > h))
                faults.push_back(where + " leaves the screen");
            const bool inside = clipped || Object::Cast<UI::ContainerElement>(e) != nullptr;
            if (auto* text = Object::Cast<UI::TextElement>(e); text && e->GetFixedWidth() > 0) {
                int32 tw = 0, th = 0;
                text->ComputeSize(tw, th);
                if (tw > e->GetFixedWidth()) faults.push_back(where + " text wider than its element");
            }
            for (int32 i = 0; i < e->ChildCount(); ++i) stack.emplace_back(e->Child(i), inside);
        }
    }
};

TEST_F(WindowLayoutTest, EveryWindowFitsTheScreenAtBothScales) {
    GameLoop& game = StartTown(11, "RiverTrade");
    Frame(game);
    UI::UserInterface& ui = *game.GetUserInterface();
    TownRegistry& town = *game.GetTownRegistry();
    ComponentEntity* post = nullptr;
    EntityManager& entities = *game.GetEntityManager();
    for (int32 i = 0; i < entities.GetEntityCount() && !post; ++i)
        if (entities.GetEntity(i)->GetComponent<TradeComponent>()) post = entities.GetEntity(i);
    ASSERT_NE(post, nullptr);

    // The windows a game opens at start are open; the others are opened as their openers do.
    OpenWindow(game, "Dialog/EventLog.rsc");
    UI::DialogInstance* hall = OpenWindow(game, "Dialog/TownHall.rsc");
    ASSERT_NE(hall, nullptr);
    auto* hallTabs = hall->FindElement<UI::TabElement>("tabs");
    ASSERT_NE(hallTabs, nullptr);
    FollowDialog::Open(&ui, LoadDialog("Dialog/Follow.rsc"), nullptr, town.GetCitizen(0));
    game.GetPlayer()->OpenCreateBar(Object::Cast<ComponentDescription>(
        Object::ExternalFactory::_singleton->FindOrLoad(System::String("Template/Building/Bakery.rsc"))));
    ui.AddDialog(new EventPopupDialog(&ui, LoadDialog("Dialog/EventPopup.rsc"), "March, year 1: A fire", 12));
    Frame(game);

    UI::ButtonElement button;
    button.SetHotKeyInput(24);
    TitleDescRecord record("Well", "Water for the houses around it.");
    button.SetUserData(&record);
    for (const char* tip : {"Dialog/ToolTipHotKey.rsc", "Dialog/ToolTipTitleDesc.rsc"})
        ui.AddDialog(new UI::DialogInstance(&ui, LoadDialog(tip), nullptr, &button));
    Frame(game);

    for (float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        ui.SetScreenSize(1280, 720);
        ui.SetScale(scale);
        ui.UpdateLayout();
        std::vector<std::string> faults;
        int32 windows = 0;
        for (UI::DialogInstance* d = ui.GetFirstDialog(); d; d = ui.GetNextDialog(d)) {
            // The toolbar places its own buttons; its tests see to it.
            if (d->GetDialog() && d->GetDialog()->GetPath() == "Dialog/Toolbar.rsc") continue;
            Check(ui, d, faults);
            ++windows;
        }
        EXPECT_GE(windows, 10);
        for (const std::string& f : faults) ADD_FAILURE() << f;

        // Every page of the town hall, each filled as the town stands.
        for (int32 tab = 0; tab < hallTabs->GetTabCount(); ++tab) {
            hallTabs->SetActiveTab(tab);
            Frame(game);
            ui.SetScreenSize(1280, 720);
            ui.UpdateLayout();
            std::vector<std::string> pageFaults;
            Check(ui, hall, pageFaults);
            for (const std::string& f : pageFaults) ADD_FAILURE() << "town hall page " << tab << ": " << f;
        }
        hallTabs->SetActiveTab(0);
    }

    // The trade window, the largest: a row per kind of goods on every page, at each scale.
    auto* trade = new UI::DialogInstance(&ui, LoadDialog("Dialog/Trade.rsc"), nullptr, post);
    ui.AddDialog(trade);
    Frame(game);
    auto* tradeTabs = trade->FindElement<UI::TabElement>("tradeTabs");
    ASSERT_NE(tradeTabs, nullptr);
    for (float scale : {1.0f, 1.5f, 2.0f})
        for (int32 tab = 0; tab < tradeTabs->GetTabCount(); ++tab) {
            SCOPED_TRACE("trade window at scale " + std::to_string(scale) + ", page " + std::to_string(tab));
            tradeTabs->SetActiveTab(tab);
            ui.SetScale(scale);
            Frame(game);
            ui.SetScreenSize(1280, 720);
            ui.UpdateLayout();
            std::vector<std::string> faults;
            Check(ui, trade, faults);
            for (const std::string& f : faults) ADD_FAILURE() << f;
        }
    ui.SetScale(1.0f);
}

// Every dialog under data/, each opened alone over a running town, on both screens the game is
// made for and at the two scales a player is most likely to choose.
TEST_F(WindowLayoutTest, EveryDialogFitsBothScreensAtBothScales) {
    GameLoop& game = StartTown(11, "RiverTrade");
    Frame(game);
    UI::UserInterface& ui = *game.GetUserInterface();
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(TestData::Path("../../data/Dialog"))) {
        std::ifstream file(entry.path());
        std::string line;
        bool dialog = false;
        while (!dialog && std::getline(file, line)) dialog = line.rfind("Dialog {", 0) == 0;
        if (dialog) paths.push_back("Dialog/" + entry.path().filename().string());
    }
    std::sort(paths.begin(), paths.end());
    ASSERT_GE(paths.size(), 30u);
    for (const std::string& path : paths) {
        // The toolbar places its own buttons; its tests see to it.
        if (path == "Dialog/Toolbar.rsc") continue;
        UI::DialogInstance* window = OpenWindow(game, path.c_str());
        ASSERT_NE(window, nullptr) << path;
        for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}})
            for (float scale : {1.0f, 1.5f}) {
                ui.SetScale(scale);
                Frame(game);
                ui.SetScreenSize(width, height);
                ui.UpdateLayout();
                std::vector<std::string> faults;
                Check(ui, window, faults);
                for (const std::string& f : faults)
                    ADD_FAILURE() << f << " on " << width << "x" << height << " at " << int32(scale * 100) << "%";
            }
        ui.SetScale(1.0f);
        ui.CloseDialog(window);
        Frame(game);
    }
}

}  // namespace
