// A layout is worked out again only when something it reads changed; whatever changed, the kept
// layout must be the one a fresh layout gives.
#include <functional>
#include <utility>
#include <vector>

#include "UITestSupport.h"
#include "ui/ContainerElements.h"
#include "ui/ControlElements.h"
#include "ui/UIConstants.h"
#include "ui/TextElements.h"

namespace {

void Collect(const UI::Element* e, std::vector<std::pair<const UI::Element*, UI::Rect>>& out) {
    if (!e) return;
    out.emplace_back(e, e->GetRect());
    for (int32 i = 0; i < e->ChildCount(); ++i) Collect(e->Child(i), out);
}

std::vector<std::pair<const UI::Element*, UI::Rect>> Rects(const UI::UserInterface& ui) {
    std::vector<std::pair<const UI::Element*, UI::Rect>> out;
    for (UI::DialogInstance* d = ui.GetFirstDialog(); d; d = ui.GetNextDialog(d)) Collect(d->GetRoot(), out);
    return out;
}

}  // namespace

TEST_F(UIFixture, KeptLayoutFollowsEveryChange) {
    UI::Dialog* menu = Menu();
    ASSERT_NE(menu, nullptr);
    UI::UserInterface ui;
    ui.SetScreenSize(1280, 720);
    auto* dialog = new UI::DialogInstance(&ui, menu);
    ui.AddDialog(dialog);
    // A scrolled view of a tall column, added by code.
    auto* view = new UI::ContainerElement();
    view->SetFixedSize(100, 40);
    view->SetArrange(UI::Arrange::Column, 0);
    for (int32 i = 0; i < 6; ++i) {
        auto* line = new UI::Element();
        line->SetFixedSize(100, 20);
        view->AddChild(line);
    }
    dialog->GetRoot()->AddChild(view);
    ui.Update(0.0f);

    // A frame in which nothing changed keeps the layout.
    const int32 before = ui.GetLayoutCount();
    ui.Update(0.0f);
    ui.Update(0.0f);
    EXPECT_EQ(ui.GetLayoutCount(), before);

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"longer text", [&] { dialog->FindElement<UI::TextElement>("textTitle")->SetText(UI::String("A much longer title than before")); }},
        {"hidden button", [&] { dialog->FindElement("buttonNew")->Hide(); }},
        {"shown again", [&] { dialog->FindElement("buttonNew")->Show(); }},
        {"other tab", [&] { dialog->FindElement<UI::TabElement>("tabOptions")->SetActiveTab(1); }},
        {"scrolled", [&] { view->SetOffsets(0, 30); }},
        {"fixed size", [&] { dialog->FindElement("buttonQuit")->SetFixedSize(150, 30); }},
        {"padding", [&] { dialog->GetRoot()->SetPadding(20, 20, 20, 20); }},
        {"screen size", [&] { ui.SetScreenSize(1920, 1080); }},
        {"scale", [&] { ui.SetScale(2.0f); }},
        {"moved window", [&] { dialog->SetUpperLeft(10, 12, false); }},
        {"second window", [&] { ui.AddDialog(new UI::DialogInstance(&ui, menu)); }},
    };
    for (const Change& change : changes) {
        const auto old = Rects(ui);
        change.apply();
        ui.Update(0.0f);
        const auto kept = Rects(ui);
        EXPECT_NE(kept, old) << change.what << " moved nothing: the case shows no fault";
        ui.ForceLayout();
        EXPECT_EQ(kept, Rects(ui)) << change.what;
    }
}

// Buttons are brought up to date only when something changed; a parent's enabling still reaches
// them, and so does a button added by code to an open window.
TEST_F(UIFixture, ButtonStatesFollowEnablingWhenKept) {
    UI::Dialog* menu = Menu();
    ASSERT_NE(menu, nullptr);
    UI::UserInterface ui;
    auto* dialog = new UI::DialogInstance(&ui, menu);
    ui.AddDialog(dialog);
    ui.Update(0.0f);
    UI::Element* button = dialog->FindElement("buttonQuit");
    auto unavailable = [](const UI::Element* e) { return (e->GetFlags() & UI::FlagUnavailable) != 0; };
    EXPECT_FALSE(unavailable(button));
    dialog->GetRoot()->Enable(false);
    ui.Update(0.0f);
    EXPECT_TRUE(unavailable(button));
    ui.Update(0.0f);
    EXPECT_TRUE(unavailable(button));
    dialog->GetRoot()->Enable(true);
    ui.Update(0.0f);
    EXPECT_FALSE(unavailable(button));

    auto* group = new UI::GroupElement();
    group->Enable(false);
    auto* added = new UI::ButtonElement();
    group->AddChild(added);
    ui.Update(0.0f);   // not yet in the window
    dialog->GetRoot()->AddChild(group);
    ui.Update(0.0f);
    EXPECT_TRUE(unavailable(added));
}

// The window under a resting pointer is kept too; what changes it without a new layout must
// still reach it: a flag, a drop-down list, a window letting the pointer through.
TEST_F(UIFixture, RestingPointerFollowsWhatItCouldFind) {
    UI::UserInterface ui;
    ui.SetScreenSize(800, 600);
    auto* dialog = new UI::DialogInstance(&ui, nullptr);
    ui.AddDialog(dialog);
    UI::Element* root = dialog->GetRoot();
    ASSERT_NE(root, nullptr);
    // A 100 by 60 window at the corner placed by a padding wider than a frame, which lets the
    // pointer through, with a combo in it.
    root->SetFixedSize(100, 60);
    root->SetPadding(25, 25, 25, 25);
    auto* combo = new UI::ComboElement();
    combo->SetFixedSize(60, 20);
    combo->AddItem(UI::String("one"));
    combo->AddItem(UI::String("two"));
    root->AddChild(combo);

    struct Step {
        const char* what;
        int32 x, y;
        std::function<void()> apply;
        bool over;
    };
    const Step steps[] = {
        {"padding", 5, 5, [] {}, false},
        {"padding again", 5, 5, [] {}, false},
        {"takes presses", 5, 5, [&] { root->SetFlagsOnOff(UI::FlagReceivesPresses, 0); }, true},
        {"lets the pointer through", 5, 5, [&] { dialog->SetIgnoresPointer(true); }, false},
        {"takes it again", 5, 5, [&] { dialog->SetIgnoresPointer(false); }, true},
        {"no presses", 5, 5, [&] { root->SetFlagsOnOff(0, UI::FlagReceivesPresses); }, false},
        {"below the window", 25, 65, [] {}, false},
        {"list open below it", 25, 65, [&] { combo->OnClick(); }, true},
        {"list closed", 25, 65, [&] { combo->Close(); }, false},
        {"window hidden", 30, 30, [&] { root->Hide(); }, false},
        {"window shown", 30, 30, [&] { root->Show(); }, true},
    };
    for (const Step& step : steps) {
        step.apply();
        ui.SetPointer(step.x, step.y, false);
        ui.Update(0.0f);
        EXPECT_EQ(ui.IsPointerOverInterface(), step.over) << step.what;
    }
}
