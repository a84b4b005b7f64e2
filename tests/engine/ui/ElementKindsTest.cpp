#include <functional>

#include "UITestSupport.h"
#include "ui/BorderElement.h"
#include "ui/ContainerElements.h"
#include "ui/ControlElements.h"
#include "ui/DocumentTextElement.h"
#include "ui/GraphElement.h"
#include "ui/NumberEditElement.h"
#include "ui/NumberElement.h"
#include "ui/RadioElement.h"
#include "ui/ScrollElement.h"
#include "ui/SliderElement.h"
#include "ui/SpinnerElement.h"
#include "ui/SpriteSheet.h"
#include "ui/TextElements.h"

using UITest::Event;
using UITest::OfType;

namespace {

RecorderUI* Recorder(const UI::DialogInstance& dialog) {
    return static_cast<RecorderUI*>(dialog.GetController(RecorderUI::GetStaticType()));
}

// An interface with the test window of every kind open.
class KindsFixture : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        kinds = Load<UI::Dialog>("ui/kinds.rsc");
        ASSERT_NE(kinds, nullptr) << Errors();
        dialog = new UI::DialogInstance(&ui, kinds);
        ui.AddDialog(dialog);
        ui.Update(0.0f);
    }
    template <class T>
    T* Find(const char* name) {
        T* e = dialog->FindElement<T>(name);
        EXPECT_NE(e, nullptr) << name;
        return e;
    }
    std::vector<Event>& Events() { return Recorder(*dialog)->events; }
    // A press and release at a point (interface units at scale 1 are pixels).
    void ClickAt(int32 x, int32 y) {
        ui.SetPointer(x, y, true);
        ui.Update(0.0f);
        ui.SetPointer(x, y, false);
        ui.Update(0.0f);
    }
    static void Centre(const UI::Element& e, int32& x, int32& y) {
        UI::Rect r = e.GetRect();
        x = r.x + r.width / 2;
        y = r.y + r.height / 2;
    }

    UI::UserInterface ui;
    UI::Dialog* kinds = nullptr;
    UI::DialogInstance* dialog = nullptr;
};

}  // namespace

TEST_F(KindsFixture, RadioButtonsTickOneAtATimeAndReportTheirIndex) {
    auto* radio = Find<UI::RadioElement>("toolBar");
    ASSERT_EQ(radio->GetCheckBoxCount(), 3);
    EXPECT_EQ(radio->GetActiveRadio(), -1);
    ASSERT_TRUE(ui.Click("tool1"));
    ASSERT_TRUE(ui.Click("tool2"));
    EXPECT_EQ(radio->GetActiveRadio(), 2);
    EXPECT_FALSE(Find<UI::CheckElement>("tool1")->IsChecked());
    // The selected box carries the lasting state bit, the others do not.
    EXPECT_TRUE(Find<UI::CheckElement>("tool2")->GetFlags() & UI::FlagSelected);
    EXPECT_FALSE(Find<UI::CheckElement>("tool1")->GetFlags() & UI::FlagSelected);
    // A second click on the ticked box unticks it: the set reports -1.
    ASSERT_TRUE(ui.Click("tool2"));
    EXPECT_EQ(OfType(Events(), UI::EventButtonBar),
              (std::vector<Event>{{22, 1000, 1, 0}, {22, 1000, 2, 0}, {22, 1000, -1, 0}}));
    EXPECT_EQ(OfType(Events(), UI::EventClick).size(), 3u);
    radio->SetActiveRadio(0);
    EXPECT_EQ(radio->GetActiveRadio(), 0);
    radio->SetActiveRadio(-1);
    EXPECT_EQ(radio->GetActiveRadio(), -1);
    EXPECT_EQ(OfType(Events(), UI::EventButtonBar).size(), 3u);   // setting by code reports nothing
    // A box taken out of the tree leaves the set without a dangling member.
    delete Find<UI::CheckElement>("tool1")->GetParent()->DetachChild(1);
    EXPECT_EQ(radio->GetCheckBoxCount(), 2);
}

TEST_F(KindsFixture, SpinnerStepsTypesAndClampsItsValue) {
    auto* spinner = Find<UI::SpinnerElement>("spinCount");
    EXPECT_EQ(spinner->GetValue(), 10);
    EXPECT_EQ(spinner->GetStep(), 5);
    spinner->SetElementId(6502);
    EXPECT_EQ(spinner->GetField()->GetElementId(), 6502);
    UI::Rect r = spinner->GetRect();
    int32 buttonX = r.x + r.width - UI::SpinnerButtonWidth / 2;
    ClickAt(buttonX, r.y + 2);                  // up
    ClickAt(buttonX, r.y + r.height - 2);       // down
    ClickAt(buttonX, r.y + r.height - 2);       // down
    EXPECT_EQ(OfType(Events(), UI::EventSpinner),
              (std::vector<Event>{{21, 6502, 15, 0}, {21, 6502, 10, 0}, {21, 6502, 5, 0}}));
    // The wheel over it steps too, and the range holds.
    ui.SetPointer(r.x + 2, r.y + 2, false);
    ui.InjectWheel(20);
    ui.Update(0.0f);
    EXPECT_EQ(spinner->GetValue(), 50);
    // Typing: active while the field has the focus, the typed number clamped on Enter.
    ClickAt(r.x + 4, r.y + r.height / 2);
    EXPECT_TRUE(spinner->IsActive());
    EXPECT_TRUE(ui.HoldsKeyboard());
    ui.InjectKey(UI::EditKeyBackspace);
    ui.InjectKey(UI::EditKeyBackspace);
    ui.InjectText("7x3");   // letters do not go in
    EXPECT_EQ(spinner->GetField()->GetText(), "73");
    EXPECT_EQ(spinner->GetValue(), 50);   // not yet
    ui.InjectKey(UI::EditKeyEnter);
    EXPECT_FALSE(spinner->IsActive());
    EXPECT_EQ(spinner->GetValue(), 50);   // 73 clamped to the maximum: no change, no event
    EXPECT_EQ(spinner->GetField()->GetText(), "50");
    spinner->SetRange(0, 999);
    ClickAt(r.x + 4, r.y + r.height / 2);
    ui.InjectKey(UI::EditKeyHome);
    ui.InjectText("1");
    ui.InjectKey(UI::EditKeyEnter);
    EXPECT_EQ(spinner->GetValue(), 150);
    EXPECT_EQ(OfType(Events(), UI::EventSpinner).back(), (Event{21, 6502, 150, 0}));
    spinner->SetValue(-4);
    EXPECT_EQ(spinner->GetValue(), 0);
}

TEST_F(KindsFixture, NumberFieldsTakeDigitsWithinTheirRange) {
    auto* edit = Find<UI::NumberEditElement>("editSeed");
    EXPECT_EQ(edit->GetValue(), 42);
    EXPECT_EQ(edit->GetMaximum(), 9999);
    EXPECT_EQ(edit->GetMaxLength(), 4);
    ASSERT_TRUE(ui.Click("editSeed"));
    ui.InjectKey(UI::EditKeyEnd);
    ui.InjectText("123456");   // the field holds four digits
    EXPECT_EQ(edit->GetText(), "4212");
    ui.InjectKey(UI::EditKeyEnter);
    EXPECT_EQ(edit->GetValue(), 4212);
    EXPECT_EQ(OfType(Events(), UI::EventSpinner), (std::vector<Event>{{21, 40, 4212, 0}}));
    edit->SetValue(123456);
    EXPECT_EQ(edit->GetValue(), 9999);
    // Full, the field starts a new number with what is typed; Escape brings the old one back.
    ASSERT_TRUE(ui.Click("editSeed"));
    ui.InjectText("7");
    EXPECT_EQ(edit->GetText(), "7");
    ui.InjectText("5");
    EXPECT_EQ(edit->GetText(), "75");
    ui.InjectKey(UI::EditKeyEscape);
    EXPECT_EQ(edit->GetText(), "9999");
    EXPECT_EQ(edit->GetValue(), 9999);

    auto* number = Find<UI::NumberElement>("numberStock");
    EXPECT_EQ(number->GetValue(), 17);
    number->SetValue(-250);
    ui.Draw(nullptr);
    ASSERT_NE(ui.GetDrawList().FindText(number), nullptr);
    EXPECT_EQ(ui.GetDrawList().FindText(number)->text, "-250");
    number->SetColor(0x00FFFFFFu);   // alpha 0 hides it
    ui.Draw(nullptr);
    EXPECT_FALSE(ui.GetDrawList().Draws(number));

    auto* progress = Find<UI::ProgressElement>("progressBuild");
    EXPECT_FLOAT_EQ(progress->GetMaximum(), 1.0f);
    progress->SetValue(0.25f);
    EXPECT_FLOAT_EQ(progress->GetFraction(), 0.25f);
    progress->SetValue(3.0f);
    EXPECT_FLOAT_EQ(progress->GetFraction(), 1.0f);
    progress->SetMaximum(0.0f);
    EXPECT_FLOAT_EQ(progress->GetFraction(), 0.0f);
}

TEST_F(KindsFixture, SliderFollowsItsThumbAndReportsEachChange) {
    auto* slider = Find<UI::SliderElement>("sliderMusic");
    EXPECT_FLOAT_EQ(slider->GetValue(), 50.0f);
    slider->SetParameter(0, "50");
    EXPECT_EQ(slider->GetText(), "Music 50");
    UI::Rect r = slider->GetTrackRect();
    ASSERT_EQ(r.x, slider->GetRect().x);
    // A press at the far left, then a quarter of the way along the track (past the thumb's half),
    // then a drag to the right end.
    ui.SetPointer(r.x, r.y + 4, true);
    ui.Update(0.0f);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.0f);
    const float travel = float(r.width - UI::SliderThumbWidth);
    ASSERT_GT(travel, 20.0f);
    ui.SetPointer(r.x + UI::SliderThumbWidth / 2 + int32(travel / 4), r.y + 4, true);
    ui.Update(0.0f);
    EXPECT_NEAR(slider->GetValue(), 25.0f, 100.0f / travel);
    ui.SetPointer(r.x + 1000, r.y + 400, true);   // dragging past the end holds at the maximum
    ui.Update(0.0f);
    ui.SetPointer(r.x + 1000, r.y + 400, false);
    ui.Update(0.0f);
    EXPECT_FLOAT_EQ(slider->GetValue(), 100.0f);
    const std::vector<Event> events = OfType(Events(), UI::EventSlider);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].a, 0);
    EXPECT_NEAR(events[1].a, 25, 1);
    EXPECT_EQ(events[2].a, 100);
    ui.SetPointer(r.x + 5, r.y + 4, false);
    ui.InjectWheel(-2);
    ui.Update(0.0f);
    EXPECT_FLOAT_EQ(slider->GetValue(), 90.0f);
    slider->SetRange(75.0f, 150.0f);
    slider->SetValue(10.0f);
    EXPECT_FLOAT_EQ(slider->GetValue(), 75.0f);
    slider->SetRange(5.0f, 5.0f);   // an empty range is refused
    EXPECT_FLOAT_EQ(slider->GetMaximum(), 150.0f);
}

TEST_F(KindsFixture, GraphDrawsEachSeriesInItsColourInsideItsRectangle) {
    auto* graph = Find<UI::GraphElement>("graphData");
    graph->SetDivisions(0);
    const uint32 colours[] = {0xFFFFFF00u, 0xFF00FF00u, 0xFF8080FFu};
    for (int32 round = 0; round < 2; ++round) {   // refilled, as the graphs page does every frame
        graph->RemoveGraphs();
        for (int32 g = 0; g < 3; ++g) {
            EXPECT_EQ(graph->AddGraph(colours[g]), g);
            for (int32 i = 0; i < 38; ++i) graph->AddGraphPoint(float((i * (g + 3)) % 17) - 2.0f);   // some above, some below
        }
    }
    EXPECT_EQ(graph->GetGraphCount(), 3);
    EXPECT_EQ(graph->GetPointCount(2), 38);
    ui.Draw(nullptr);
    UI::Rect r = graph->GetScreenRect();
    int32 lines[3] = {};
    for (const UI::DrawItem& item : ui.GetDrawList()) {
        if (item.element != graph || item.kind != UI::DrawItem::Line) continue;
        for (int32 g = 0; g < 3; ++g)
            if (item.color == colours[g]) ++lines[g];
        for (auto [x, y] : {std::pair{item.x, item.y}, std::pair{item.endX, item.endY}}) {
            EXPECT_GE(x, r.x);
            EXPECT_GE(y, r.y);
            EXPECT_LT(x, r.x + r.width);
            EXPECT_LT(y, r.y + r.height);
        }
    }
    for (int32 g = 0; g < 3; ++g) EXPECT_EQ(lines[g], 37) << g;
    // Values at and past the top lie on the top edge.
    graph->RemoveGraphs();
    graph->AddGraph(0xFFFF0000u);
    graph->AddGraphPoint(10.0f);
    graph->AddGraphPoint(1000.0f);
    ui.Draw(nullptr);
    for (const UI::DrawItem& item : ui.GetDrawList())
        if (item.element == graph && item.color == 0xFFFF0000u) {
            EXPECT_EQ(item.y, r.y);
            EXPECT_EQ(item.endY, r.y);
        }
}

// Gaps (times with nothing recorded) keep their place along the width and break the line; a
// value alone between gaps is a short dash. Zeros in their place drew a line rising from nothing.
TEST_F(KindsFixture, GraphGapsBreakTheLineAndKeepTheirPlace) {
    auto* graph = Find<UI::GraphElement>("graphData");
    graph->SetDivisions(0);
    graph->SetMaximum(10.0f);
    graph->RemoveGraphs();
    graph->AddGraph(0xFF00FF00u);
    graph->AddGraphGap();
    graph->AddGraphGap();
    graph->AddGraphPoint(5.0f);   // alone: a dash
    graph->AddGraphGap();
    graph->AddGraphPoint(3.0f);
    graph->AddGraphPoint(4.0f);
    ASSERT_EQ(graph->GetPointCount(0), 6);
    EXPECT_TRUE(graph->IsGap(0, 1));
    EXPECT_FALSE(graph->IsGap(0, 2));
    EXPECT_EQ(graph->GetPoint(0, 0), 0.0f);
    ui.Draw(nullptr);
    const UI::Rect r = graph->GetScreenRect();
    auto xOf = [&](int32 i) { return r.x + (r.width - 1) * i / 5; };
    std::vector<UI::DrawItem> lines;
    for (const UI::DrawItem& item : ui.GetDrawList())
        if (item.element == graph && item.kind == UI::DrawItem::Line && item.color == 0xFF00FF00u) lines.push_back(item);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].y, lines[0].endY) << "the lone value is a level dash";
    EXPECT_LT(lines[0].x, xOf(2));
    EXPECT_GT(lines[0].endX, xOf(2));
    EXPECT_GT(lines[0].x, xOf(1));
    EXPECT_EQ(lines[1].x, xOf(4));
    EXPECT_EQ(lines[1].endX, xOf(5));
    // A series of gaps alone draws nothing.
    graph->RemoveGraphs();
    graph->AddGraph(0xFF00FF00u);
    graph->AddGraphGap();
    ui.Draw(nullptr);
    for (const UI::DrawItem& item : ui.GetDrawList()) EXPECT_FALSE(item.element == graph && item.color == 0xFF00FF00u);
}

TEST_F(KindsFixture, ScrolledPageClipsItsContentAndItsHitTests) {
    auto* view = Find<UI::ContainerElement>("pageView");
    auto* page = Find<UI::DocumentTextElement>("page");
    auto* bar = Find<UI::ScrollElement>("scrollPage");
    ASSERT_EQ(page->GetLinkCount(), 2);
    EXPECT_EQ(page->GetLink(1), "bakery");
    EXPECT_EQ(page->GetLink(2), "");
    ASSERT_GT(view->GetContentHeight(), view->GetRect().height);
    UI::Rect viewRect = view->GetRect();

    // Nothing of the page is drawn outside the view.
    auto checkClipped = [&] {
        ui.Draw(nullptr);
        int32 drawn = 0;
        for (const UI::DrawItem& item : ui.GetDrawList()) {
            if (item.element != page) continue;
            ++drawn;
            EXPECT_LT(item.y, viewRect.y + viewRect.height);
            EXPECT_GT(item.y + item.height, viewRect.y);
        }
        EXPECT_GT(drawn, 0);
    };
    checkClipped();

    // The first link, clicked where it lies: event 18 with its index.
    int32 link = -1;
    for (int32 y = viewRect.y; y < viewRect.y + viewRect.height && link < 0; ++y)
        for (int32 x = viewRect.x; x < viewRect.x + viewRect.width; ++x)
            if (page->GetLinkAt(x, y) == 0) {
                ClickAt(x, y);
                link = 0;
                break;
            }
    ASSERT_EQ(link, 0);
    EXPECT_EQ(OfType(Events(), UI::EventClick), (std::vector<Event>{{18, 3701, 0, 0}}));

    // The wheel scrolls the view; the bar's position is the view's offset.
    ui.SetPointer(viewRect.x + 5, viewRect.y + 5, false);
    ui.InjectWheel(-1);
    ui.Update(0.0f);
    EXPECT_GT(view->GetOffsetsY(), 0);
    EXPECT_FLOAT_EQ(bar->GetPosition(), float(view->GetOffsetsY()));
    checkClipped();
    bar->SetPosition(100000.0f);
    ui.Update(0.0f);
    EXPECT_EQ(view->GetOffsetsY(), view->GetMaxOffsetY());
    checkClipped();
    // The page's first line is scrolled away above the view: a click there does not reach it.
    UI::Rect pageRect = page->GetRect();
    ASSERT_LT(pageRect.y, viewRect.y);
    EXPECT_EQ(dialog->GetRoot()->HitTest(pageRect.x + 4, pageRect.y + 2), nullptr);
    bar->SetPosition(0.0f);
    ui.Update(0.0f);
    EXPECT_EQ(view->GetOffsetsY(), 0);
}

TEST(DocumentMarkup, ParsesTheTagsAndRefusesMistakes) {
    struct Case {
        const char* text;
        bool ok;
        const char* error;
    };
    const Case cases[] = {
        {"plain words", true, ""},
        {"[center][font=title]Title[/font]\n[*]item [color=FF8000]warm[/color] [[x]", true, ""},
        {"a [link=t]b[/link] [link=u]c[/link]", true, ""},
        {"[bold]x", false, "unknown tag"},
        {"[link=t]open", false, "not closed"},
        {"[link=t][link=u]x[/link][/link]", false, "inside a link"},
        {"x[/link]", false, "without a link"},
        {"[color=red]x", false, "bad colour"},
        {"[font=huge]x", false, "unknown font"},
        {"a\nb [*]c", false, "starts a line"},
        {"unclosed [", false, "without its ']'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        System::String error;
        EXPECT_EQ(UI::DocumentTextElement::CheckMarkup(c.text, error), c.ok) << error.str();
        EXPECT_NE(error.str().find(c.error), std::string::npos) << error.str();
    }
    // Broken markup from a table is shown as it stands, links none.
    UI::DocumentTextElement page;
    page.SetText(UI::String("see [link=x]here"));
    EXPECT_EQ(page.GetLinkCount(), 0);
    page.SetText(UI::String("a [link=mill]mill[/link]"));
    EXPECT_EQ(page.GetLink(0), "mill");
}

TEST_F(KindsFixture, TypingWithEditingKeysUpToTheLimitWhileHotKeysWait) {
    auto* edit = Find<UI::EditElement>("editName");
    ASSERT_TRUE(ui.Click("editName"));
    EXPECT_TRUE(ui.HoldsKeyboard());
    ui.InjectText("Oakfordshire");   // eight characters at most
    EXPECT_EQ(edit->GetText(), "Oakfords");
    EXPECT_EQ(edit->GetCaret(), 8);
    ui.InjectKey(UI::EditKeyBackspace);
    ui.InjectKey(UI::EditKeyHome);
    ui.InjectKey(UI::EditKeyDelete);
    ui.InjectText("B");
    ui.InjectKey(UI::EditKeyRight);
    ui.InjectKey(UI::EditKeyRight);
    ui.InjectText("\xC3\xA9");   // a two-byte character counts once
    EXPECT_EQ(edit->GetText(), "Bak\xC3\xA9" "ford");
    EXPECT_EQ(edit->GetCaret(), 4);
    ui.InjectKey(UI::EditKeyLeft);
    ui.InjectKey(UI::EditKeyBackspace);
    EXPECT_EQ(edit->GetText(), "Ba\xC3\xA9" "ford");
    ui.InjectKey(UI::EditKeyEnd);
    EXPECT_EQ(edit->GetCaret(), 7);

    // The Cancel key (input 8) belongs to the field while it has the focus.
    ui.PressInput(8);
    ui.Update(0.0f);
    EXPECT_TRUE(OfType(Events(), UI::EventClick).empty());
    // Escape gives back the text it had, Enter keeps it; both let the keys go.
    ui.InjectKey(UI::EditKeyEscape);
    EXPECT_EQ(edit->GetText(), "");
    EXPECT_FALSE(ui.HoldsKeyboard());
    EXPECT_FALSE(ui.InjectKey(UI::EditKeyBackspace));
    ui.PressInput(8);
    ui.Update(0.0f);
    EXPECT_EQ(OfType(Events(), UI::EventClick), (std::vector<Event>{{18, 9, 0, 0}}));
    ASSERT_TRUE(ui.Type("editName", "Elm"));
    ui.InjectKey(UI::EditKeyEnter);
    EXPECT_EQ(edit->GetText(), "Elm");
}

TEST_F(KindsFixture, LockedWindowAnswersOnlyThroughItsUnlockedButton) {
    // The tutorial locks everything, then unlocks the allowed element.
    std::function<void(UI::Element*, bool)> setLock = [&](UI::Element* e, bool on) {
        e->SetFlagsOnOff(on ? UI::FlagTutorialLock : 0u, on ? 0u : UI::FlagTutorialLock);
        for (int32 i = 0; i < e->ChildCount(); ++i)
            if (UI::Element* child = e->Child(i)) setLock(child, on);
    };
    setLock(dialog->GetRoot(), true);
    setLock(Find<UI::Element>("buttonClose"), false);
    auto* tool = Find<UI::CheckElement>("tool0");
    tool->SetHotKeyInput(24);
    EXPECT_FALSE(ui.Click("tool0"));
    EXPECT_FALSE(ui.Click("editName"));
    ui.PressInput(24);
    ui.Update(0.0f);
    EXPECT_FALSE(tool->IsChecked());
    ASSERT_TRUE(ui.Click("buttonClose"));
    ui.PressInput(8);
    ui.Update(0.0f);
    EXPECT_EQ(OfType(Events(), UI::EventClick), (std::vector<Event>{{18, 9, 0, 0}, {18, 9, 0, 0}}));
    // A plain button shows its click to scripts for the frame after it, then not.
    EXPECT_TRUE(Find<UI::Element>("buttonClose")->GetFlags() & UI::FlagSelected);
    ui.Update(0.0f);
    EXPECT_FALSE(Find<UI::Element>("buttonClose")->GetFlags() & UI::FlagSelected);
    // A disabled button is marked unavailable at the next update.
    Find<UI::Element>("toolBar")->Enable(false);
    ui.Update(0.0f);
    EXPECT_TRUE(tool->GetFlags() & UI::FlagUnavailable);
    EXPECT_FALSE(Find<UI::Element>("buttonClose")->GetFlags() & UI::FlagUnavailable);
}

TEST_F(KindsFixture, HotKeysClickOneButtonPerInputFrontmostFirst) {
    auto* front = new UI::DialogInstance(&ui, kinds);
    ui.AddDialog(front);
    ui.Update(0.0f);
    ui.PressInput(8);
    ui.Update(0.0f);
    EXPECT_EQ(OfType(Recorder(*front)->events, UI::EventClick).size(), 1u);
    EXPECT_TRUE(OfType(Events(), UI::EventClick).empty());
}

TEST_F(KindsFixture, TooltipOpensAfterTheDelayAndClosesOnLeaveAndRemoval) {
    auto* tool = Find<UI::CheckElement>("tool0");
    tool->SetTooltip(UI::String("Build a road"));
    int32 x, y;
    Centre(*tool, x, y);
    ui.SetPointer(x, y, false);
    ui.Update(0.0f);
    ui.Update(UI::TooltipDelaySeconds / 2);
    EXPECT_EQ(ui.GetTooltip(), nullptr);
    ui.Update(UI::TooltipDelaySeconds / 2 + 0.01f);
    ASSERT_NE(ui.GetTooltip(), nullptr);
    EXPECT_EQ(ui.GetTooltip()->GetUserObject(), tool);
    auto* text = ui.GetTooltip()->FindElement<UI::TextElement>("textToolTip");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), "Build a road");
    // It never takes the pointer from the element it describes.
    ui.Update(0.1f);
    EXPECT_NE(ui.GetTooltip(), nullptr);
    // Leaving closes it.
    ui.SetPointer(x + 200, y + 300, false);
    ui.Update(0.1f);
    EXPECT_EQ(ui.GetTooltip(), nullptr);
    // Back on it and open again; the element going closes it.
    ui.SetPointer(x, y, false);
    ui.Update(0.0f);
    ui.Update(UI::TooltipDelaySeconds + 0.01f);
    ASSERT_NE(ui.GetTooltip(), nullptr);
    int32 open = ui.GetDialogCount();
    delete tool->GetParent()->DetachChild(0);
    EXPECT_EQ(ui.GetTooltip(), nullptr);
    ui.Update(0.0f);
    EXPECT_EQ(ui.GetDialogCount(), open - 1);
    // And with its window.
    auto* other = Find<UI::CheckElement>("tool1");
    other->SetTooltipDialog(Load<UI::Dialog>("ui/kinds.rsc:tip"));
    Centre(*other, x, y);
    ui.SetPointer(x, y, false);
    ui.Update(0.0f);
    ui.Update(UI::TooltipDelaySeconds + 0.01f);
    ASSERT_NE(ui.GetTooltip(), nullptr);
    ui.CloseDialog(dialog);
    EXPECT_EQ(ui.GetTooltip(), nullptr);
    ui.Update(0.0f);
    EXPECT_EQ(ui.GetDialogCount(), 0);
}

// The tooltip reuses the window the pointer routing found, unless a click since could have
// changed the windows: here a hot key closes the window in the very frame the tooltip is due.
TEST_F(KindsFixture, AWindowClosedByAHotKeyGetsNoTooltipInThatFrame) {
    auto* answering = new RecordingDialog(&ui, kinds);
    answering->answerClicks = true;
    ui.AddDialog(answering);
    ui.Update(0.0f);
    ASSERT_EQ(ui.GetFirstDialog(), answering);
    auto* tool = answering->FindElement<UI::CheckElement>("tool0");
    ASSERT_NE(tool, nullptr);
    tool->SetTooltip(UI::String("Build a road"));
    int32 x, y;
    Centre(*tool, x, y);
    ui.SetPointer(x, y, false);
    ui.Update(0.0f);
    ui.Update(UI::TooltipDelaySeconds / 2);
    ui.PressInput(8);
    ui.Update(UI::TooltipDelaySeconds);
    EXPECT_FALSE(ui.IsDialogOpen(answering));
    EXPECT_EQ(ui.GetTooltip(), nullptr) << "no tooltip for an element of a closed window";
    // Without the hot key the same rest opens it.
    auto* again = new RecordingDialog(&ui, kinds);
    ui.AddDialog(again);
    ui.Update(0.0f);
    auto* tool2 = again->FindElement<UI::CheckElement>("tool0");
    ASSERT_NE(tool2, nullptr);
    tool2->SetTooltip(UI::String("Build a road"));
    ui.Update(0.0f);
    ui.Update(UI::TooltipDelaySeconds + 0.01f);
    ASSERT_NE(ui.GetTooltip(), nullptr);
    EXPECT_EQ(ui.GetTooltip()->GetUserObject(), tool2);
}

TEST_F(KindsFixture, PaddedFullScreenRootLetsClicksThrough) {
    auto* padded = new UI::DialogInstance(&ui, Load<UI::Dialog>("ui/kinds.rsc:padded"));
    ui.AddDialog(padded);
    ui.Update(0.0f);
    // The padded root spans the screen's corner down to its button, in front of the window.
    EXPECT_EQ(ui.GetFirstDialog(), padded);
    UI::Rect root = padded->GetRoot()->GetRect();
    UI::Rect close = Find<UI::Element>("buttonClose")->GetRect();
    ASSERT_TRUE(root.Contains(close.x + 2, close.y + 2));
    ASSERT_TRUE(ui.Click("buttonClose"));
    EXPECT_EQ(OfType(Events(), UI::EventClick).size(), 1u);
    // The padded window's own content still takes its clicks.
    EXPECT_TRUE(ui.Click("buttonPadded"));
    EXPECT_EQ(ui.GetFirstContainedDialog(close.x + 2, close.y + 2), dialog);
}

TEST_F(KindsFixture, BorderFramesItsParentAndTakesNoPlace) {
    auto* image = Find<UI::ImageElement>("imageNotice");
    UI::BorderElement* border = image->GetBorder();
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->GetRect(), image->GetRect());
    EXPECT_EQ(Find<UI::Element>("toolBar")->GetBorder(), nullptr);
    border->SetColor(0xFFFF0000u);
    ui.Draw(nullptr);
    int32 sides = 0;
    for (const UI::DrawItem& item : ui.GetDrawList())
        if (item.element == border) {
            ++sides;
            EXPECT_EQ(item.color, 0xFFFF0000u);
            EXPECT_TRUE(image->GetRect().Contains(item.x, item.y));
        }
    EXPECT_EQ(sides, 4);
}

// A combo's item picture is a small square left of the item's name, in the box and in the open
// list; stretched over the whole box it hid the name.
TEST_F(UIFixture, ComboItemPictureStandsBesideItsName) {
    UI::UserInterface ui;
    ui.SetScreenSize(800, 600);
    UI::SpriteSheet sheet(nullptr, 64, 64, "", "");
    sheet.AddSpriteInfo({"crop", 0, 0, 64, 64});
    auto* dialog = new UI::DialogInstance(&ui, nullptr);
    ui.AddDialog(dialog);
    auto* combo = new UI::ComboElement();
    combo->SetFixedSize(200, 24);
    combo->AddItem(UI::String("Cabbage"), UI::Sprite(&sheet, "crop"));
    combo->AddItem(UI::String("Plain"));
    combo->SetCurrentItem(0);
    dialog->GetRoot()->AddChild(combo);
    ui.Update(0.0f);
    combo->OnClick();   // the list open too
    ui.Draw(nullptr);
    const UI::Rect box = combo->GetScreenRect();
    std::vector<UI::DrawItem> sprites;
    for (const UI::DrawItem& item : ui.GetDrawList())
        if (item.element == combo && item.kind == UI::DrawItem::SpriteQuad) sprites.push_back(item);
    ASSERT_EQ(sprites.size(), 2u);   // the box's and the list row's; the plain item has none
    for (const UI::DrawItem& s : sprites) {
        EXPECT_EQ(s.width, s.height);
        EXPECT_GT(s.width, 0);
        EXPECT_LT(s.width, box.height);
        EXPECT_GE(s.x, box.x);
        EXPECT_LT(s.x + s.width, box.x + box.width / 4);
    }
    const UI::DrawItem* name = ui.GetDrawList().FindText(combo);
    ASSERT_NE(name, nullptr);
    EXPECT_GE(name->x, sprites[0].x + sprites[0].width);
}
