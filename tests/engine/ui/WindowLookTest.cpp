// The look every window shares, read from the draw list: panels, order, the modal cover, the
// controls' states, text tooltips, and a click whose press and release came between two frames.
#include <algorithm>
#include <cmath>
#include <vector>

#include "UITestSupport.h"
#include "input/Device.h"
#include "ui/ControlElements.h"
#include "ui/SliderElement.h"
#include "ui/Font.h"
#include "ui/ScrollElement.h"
#include "ui/SpriteSheet.h"
#include "ui/TextElements.h"
#include "ui/TextLayout.h"

using UITest::Event;
using UITest::OfType;

namespace {

class WindowLook : public UIFixture {
protected:
    UI::DialogInstance* Open(const char* path) {
        auto* resource = Load<UI::Dialog>(path);
        EXPECT_NE(resource, nullptr) << Errors();
        auto* dialog = new RecordingDialog(&ui, resource);
        ui.AddDialog(dialog);
        ui.Update(0.0f);
        return dialog;
    }
    // Index of the first and last draw item of elements of the dialog; -1 when none.
    std::pair<int32, int32> Span(const UI::DialogInstance* dialog) const {
        int32 first = -1, last = -1;
        const UI::DrawList& list = ui.GetDrawList();
        for (int32 i = 0; i < list.GetCount(); ++i)
            if (list[i].element && list[i].element->GetDialog() == dialog) {
                if (first < 0) first = i;
                last = i;
            }
        return {first, last};
    }
    const UI::DrawItem* Panel(const UI::DialogInstance* dialog) const {
        for (const UI::DrawItem& item : ui.GetDrawList())
            if (item.element == dialog->GetRoot() && item.kind == UI::DrawItem::Rectangle &&
                item.color == UI::WindowPanelColor)
                return &item;
        return nullptr;
    }
    std::vector<const UI::DrawItem*> ItemsOf(const UI::Element* e) const {
        std::vector<const UI::DrawItem*> items;
        for (const UI::DrawItem& item : ui.GetDrawList())
            if (item.element == e) items.push_back(&item);
        return items;
    }
    // The text an element draws last: its label, over the label's shadow.
    const UI::DrawItem* LabelOf(const UI::Element* e) const {
        const UI::DrawItem* found = nullptr;
        for (const UI::DrawItem* item : ItemsOf(e))
            if (item->kind == UI::DrawItem::Text) found = item;
        return found;
    }
    void PointAt(const UI::Element& e, bool down = false) {
        UI::Rect r = e.GetScreenRect();
        ui.SetPointer(r.x + r.width / 2, r.y + r.height / 2, down);
    }

    UI::UserInterface ui;
};

TEST_F(WindowLook, EveryWindowDrawsItsPanelFirstAndWholeBeforeTheNext) {
    UI::DialogInstance* back = Open("ui/look.rsc");
    UI::DialogInstance* front = Open("ui/look.rsc:front");
    ui.Draw(nullptr);
    const UI::DrawItem* backPanel = Panel(back);
    const UI::DrawItem* frontPanel = Panel(front);
    ASSERT_NE(backPanel, nullptr);
    ASSERT_NE(frontPanel, nullptr);
    // The panel spans the root with its padding, and comes before anything of its window.
    EXPECT_EQ((UI::Rect{backPanel->x, backPanel->y, backPanel->width, backPanel->height}), back->GetRoot()->GetScreenRect());
    EXPECT_EQ(&ui.GetDrawList()[Span(back).first], backPanel);
    EXPECT_EQ(&ui.GetDrawList()[Span(front).first], frontPanel);
    // The window opened last lies over the other as a whole: none of the older one's items after it.
    EXPECT_LT(Span(back).second, Span(front).first);
    ui.BringDialogToFront(back);
    ui.Draw(nullptr);
    EXPECT_LT(Span(front).second, Span(back).first);

    // A layer flagged plain, and a window showing nothing, get no panel.
    UI::DialogInstance* plain = Open("ui/look.rsc:plain");
    ui.Draw(nullptr);
    EXPECT_EQ(Panel(plain), nullptr);
    EXPECT_TRUE(ui.GetDrawList().Draws(plain->FindElement("textPlain")));
    front->FindElement("buttonFront")->Hide();
    ui.Update(0.0f);
    ui.Draw(nullptr);
    EXPECT_EQ(Panel(front), nullptr);
}

TEST_F(WindowLook, ThePanelTakesThePointerButAPlacingPaddingDoesNot) {
    UI::DialogInstance* window = Open("ui/look.rsc");
    UI::Rect root = window->GetRoot()->GetScreenRect();
    // In the padding, beside every element: over the window, so the world below gets no click.
    ui.SetPointer(root.x + 2, root.y + root.height - 3, false);
    ui.Update(0.0f);
    EXPECT_TRUE(ui.IsPointerOverInterface());
    ui.SetPointer(root.x + root.width + 3, root.y + 2, false);
    ui.Update(0.0f);
    EXPECT_FALSE(ui.IsPointerOverInterface());

    // A bar placed 300 units from the left by its padding: its panel hugs the button, with the
    // margin of its framing sides, and the space that places it lets the pointer through.
    UI::DialogInstance* placed = Open("ui/look.rsc:placed");
    ui.Draw(nullptr);
    const UI::DrawItem* panel = Panel(placed);
    ASSERT_NE(panel, nullptr);
    UI::Rect button = placed->FindElement("buttonPlaced")->GetScreenRect();
    EXPECT_EQ(panel->x, button.x - 4);
    EXPECT_EQ(panel->y, button.y - 4);
    EXPECT_EQ(panel->width, button.width + 8);
    EXPECT_EQ(panel->height, button.height + 8);
    ui.SetPointer(button.x - 50, button.y + 30, false);
    ui.Update(0.0f);
    EXPECT_FALSE(ui.IsPointerOverInterface());
}

// A window brought to the front or opened while the question is asked (one that follows what it
// points at, a frame round a button) stays under the question and its dimming.
TEST_F(WindowLook, AModalWindowDimsWhatLiesUnderIt) {
    UI::DialogInstance* back = Open("ui/look.rsc");
    auto* question = new RecordingDialog(&ui, Load<UI::Dialog>("ui/look.rsc:front"));
    UI::DialogInstance* later = nullptr;
    int32 dim = -1;
    ui.SetModalPump([&](UI::UserInterface& self, int32 frame) {
        if (frame == 0) {
            later = new RecordingDialog(&self, Load<UI::Dialog>("ui/look.rsc:plain"));
            self.AddDialog(later);
            return true;
        }
        if (frame > 1) return false;
        self.BringDialogToFront(back);
        self.Draw(nullptr);
        const UI::DrawList& list = self.GetDrawList();
        for (int32 i = 0; i < list.GetCount(); ++i)
            if (list[i].color == UI::ModalDimColor && list[i].width == self.GetScreenWidth() &&
                list[i].height == self.GetScreenHeight())
                dim = i;
        EXPECT_GT(dim, Span(back).second) << "a window brought to the front lies over the question";
        EXPECT_GT(dim, Span(later).second) << "a window opened under the question lies over it";
        EXPECT_LT(dim, Span(question).first);
        return false;
    });
    ui.ShowDialog(question);
    EXPECT_GE(dim, 0);
    delete question;
    // No question, no cover.
    ui.Draw(nullptr);
    for (const UI::DrawItem& item : ui.GetDrawList()) EXPECT_NE(item.color, UI::ModalDimColor);
}

TEST_F(WindowLook, ButtonsCentreTheirLabelAndShowThePointerAndTheirState) {
    UI::DialogInstance* window = Open("ui/look.rsc");
    auto* ok = window->FindElement<UI::ButtonElement>("buttonOk");
    ASSERT_NE(ok, nullptr);
    auto faceOf = [&]() {
        ui.Draw(nullptr);
        return ItemsOf(ok).front()->color;
    };
    ui.Draw(nullptr);
    const UI::DrawItem* label = LabelOf(ok);
    ASSERT_NE(label, nullptr);
    UI::Rect r = ok->GetScreenRect();
    EXPECT_EQ(label->alignX, 1);   // across: centred by the backend in the item's width
    EXPECT_EQ(label->x, r.x);
    EXPECT_NEAR(double(label->width), double(r.width), 1.0);
    EXPECT_NEAR(double(label->y - r.y), double(r.y + r.height - (label->y + label->height)), 1.0);   // down: middle
    EXPECT_GT(label->y, r.y);

    const uint32 resting = faceOf();
    PointAt(*ok);
    ui.Update(0.0f);
    const uint32 hover = faceOf();
    PointAt(*ok, true);
    ui.Update(0.0f);
    const uint32 held = faceOf();
    EXPECT_NE(resting, hover);
    EXPECT_NE(hover, held);
    EXPECT_NE(resting, held);
    ui.SetPointer(0, 0, false);
    ui.Update(0.0f);
    ok->Enable(false);
    ui.Update(0.0f);
    ui.Draw(nullptr);
    EXPECT_EQ(LabelOf(ok)->color & 0xFFFFFF, UI::DisabledTextColor & 0xFFFFFF);
}

// A picture taller than its line is shrunk to the line: it neither runs into the next row nor
// lies under the words, which start right of it.
TEST_F(WindowLook, ALabelsPictureKeepsToItsLineAndBesideItsWords) {
    UI::DialogInstance* window = Open("ui/look.rsc:labelled");
    auto* label = window->FindElement<UI::LabelElement>("labelGoods");
    ASSERT_NE(label, nullptr);
    UI::SpriteSheet sheet(nullptr, 64, 64, System::String(), System::String());
    sheet.SetSpriteInfo(0, UI::SpriteSheet::SpriteInfo{System::String(), 0, 0, 32, 32});
    label->SetSprite(UI::Sprite(&sheet, 0));
    int32 w = 0, h = 0, textW = 0;
    label->ComputeSize(w, h);
    EXPECT_EQ(h, 16);
    label->SetSprite(UI::Sprite());
    label->ComputeSize(textW, h);
    label->SetSprite(UI::Sprite(&sheet, 0));
    EXPECT_EQ(w, textW + 16 + UI::CharacterWidth / 2);
    ui.Update(0.0f);
    ui.Draw(nullptr);
    const UI::Rect r = label->GetScreenRect();
    const UI::DrawItem* picture = nullptr;
    for (const UI::DrawItem* item : ItemsOf(label))
        if (item->kind == UI::DrawItem::SpriteQuad) picture = item;
    const UI::DrawItem* words = ui.GetDrawList().FindText(label);
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(picture->height, r.height);
    EXPECT_LE(picture->y + picture->height, r.y + r.height);
    EXPECT_GE(words->x, picture->x + picture->width);
    EXPECT_LE(words->x + words->width, r.x + r.width);
    label->SetSprite(UI::Sprite());   // the sheet goes before the window
}

TEST_F(WindowLook, CheckBoxesTickAndBarsAndSlidersShowTheirValueReadably) {
    UI::DialogInstance* window = Open("ui/look.rsc");
    auto* check = window->FindElement<UI::CheckElement>("checkSound");
    ASSERT_NE(check, nullptr);
    auto lines = [&]() {
        ui.Draw(nullptr);
        int32 n = 0;
        for (const UI::DrawItem* item : ItemsOf(check)) n += item->kind == UI::DrawItem::Line;
        return n;
    };
    EXPECT_EQ(lines(), 0);
    ASSERT_TRUE(ui.Click("checkSound"));
    EXPECT_TRUE(check->IsChecked());
    EXPECT_GE(lines(), 4);   // two strokes with weight
    // The words sit beside the box, not over it.
    const UI::DrawItem* words = ui.GetDrawList().FindText(check);
    ASSERT_NE(words, nullptr);
    EXPECT_GE(words->x, check->GetBoxRect().x + check->GetBoxRect().width);

    // The bar's label over a white fill is dark; over the bare track light, on a dark shadow.
    auto* bar = window->FindElement<UI::ProgressElement>("progressStock");
    bar->SetValue(1.0f);
    bar->SetParameter(0, "12");
    ui.Draw(nullptr);
    std::vector<const UI::DrawItem*> texts;
    for (const UI::DrawItem* item : ItemsOf(bar))
        if (item->kind == UI::DrawItem::Text) texts.push_back(item);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1]->text, "Stored 12");
    EXPECT_LT(texts[1]->color & 0xFFFFFF, 0x202020u);
    bar->SetValue(0.0f);
    ui.Draw(nullptr);
    texts.clear();
    for (const UI::DrawItem* item : ItemsOf(bar))
        if (item->kind == UI::DrawItem::Text) texts.push_back(item);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_LT(texts[0]->color & 0xFFFFFF, 0x202020u);
    EXPECT_EQ(texts[1]->color, 0xFFFFFFFFu);

    // The slider's "{0}" is its value until the window puts something of its own there.
    auto* slider = window->FindElement<UI::SliderElement>("sliderVolume");
    EXPECT_EQ(slider->GetText(), "40");
    slider->SetValue(75.4f);
    EXPECT_EQ(slider->GetText(), "75");
    slider->SetParameter(0, "Loud");
    slider->SetValue(10.0f);
    EXPECT_EQ(slider->GetText(), "Loud");
}

// A slider's number stands beside its track, never under the thumb, at every value, at both
// ends of each range, whoever writes the number, at any scale; and it fits where it is drawn.
TEST_F(WindowLook, ASlidersNumberIsNeverUnderItsThumb) {
    UI::DialogInstance* window = Open("ui/look.rsc");
    auto* slider = window->FindElement<UI::SliderElement>("sliderVolume");
    ASSERT_NE(slider, nullptr);
    struct Case {
        const char* text;
        float minimum, maximum;
        const char* own;   // what the window writes in "{0}" itself, or null
        float scale;
    };
    const Case cases[] = {
        {"{0}", 0.0f, 100.0f, nullptr, 1.0f},
        {"{0}%", 75.0f, 150.0f, nullptr, 1.5f},
        {"Music {0}", 0.0f, 100.0f, nullptr, 1.0f},
        {"{0}%", -1000.0f, 1000.0f, nullptr, 1.25f},
        {"{0}%", 0.0f, 100.0f, "", 1.5f},   // the number as the options window writes it
    };
    std::vector<UI::TextLine> lines;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.scale));
        ui.SetScale(c.scale);
        slider->SetText(UI::String(System::String(c.text)));
        slider->SetRange(c.minimum, c.maximum);
        for (int32 step = 0; step <= 100; ++step) {
            const float value = c.minimum + (c.maximum - c.minimum) * float(step) / 100.0f;
            slider->SetValue(value);
            if (c.own) slider->SetParameter(0, System::String::Format("%d", int32(std::lround(value))));
            ui.Update(0.0f);
            ui.Draw(nullptr);
            const UI::DrawItem* thumb = nullptr;
            std::vector<const UI::DrawItem*> texts;
            for (const UI::DrawItem* item : ItemsOf(slider)) {
                if (item->kind == UI::DrawItem::Text) texts.push_back(item);
                else if (item->kind == UI::DrawItem::Rectangle && (!thumb || item->height > thumb->height)) thumb = item;
            }
            ASSERT_NE(thumb, nullptr);
            ASSERT_FALSE(texts.empty());
            const UI::Rect whole = slider->GetScreenRect();
            for (const UI::DrawItem* text : texts) {
                const bool apart = text->x >= thumb->x + thumb->width || thumb->x >= text->x + text->width;
                EXPECT_TRUE(apart) << "at " << value << " \"" << text->text.c_str() << "\" [" << text->x << " "
                                   << text->width << "] lies over the thumb [" << thumb->x << " " << thumb->width << "]";
                EXPECT_GE(text->x, whole.x);
                EXPECT_LE(text->x + text->width, whole.x + whole.width);
                // The glyphs fit the column: right-aligned text wider than it would run left under the thumb.
                const float size = std::max(1.0f, std::round(float(UI::LineHeight) * c.scale));
                UI::BreakLines(text->text.str(), size, 0.0f, lines);
                ASSERT_FALSE(lines.empty());
                EXPECT_LE(int32(std::ceil(lines[0].width)), text->width + 1) << "at " << value << " " << text->text.c_str();
            }
        }
    }
    // The whole track still reaches both ends, and a press on the number moves nothing.
    ui.SetScale(1.0f);
    slider->SetText(UI::String(System::String("{0}")));
    slider->SetRange(0.0f, 100.0f);
    slider->SetValue(40.0f);
    ui.Update(0.0f);
    const UI::Rect track = slider->GetTrackRect(), number = slider->GetValueRect();
    EXPECT_GE(number.x, track.x + track.width);
    ui.SetPointer(number.x + number.width / 2, number.y + number.height / 2, true);
    ui.Update(0.0f);
    ui.SetPointer(number.x + number.width / 2, number.y + number.height / 2, false);
    ui.Update(0.0f);
    EXPECT_FLOAT_EQ(slider->GetValue(), 40.0f);
    ui.SetPointer(track.x + track.width - 1, track.y + track.height / 2, true);
    ui.Update(0.0f);
    ui.SetPointer(track.x + track.width - 1, track.y + track.height / 2, false);
    ui.Update(0.0f);
    EXPECT_FLOAT_EQ(slider->GetValue(), 100.0f);
}

TEST_F(WindowLook, TooltipTextShowsAfterARestInABoxInsideTheScreen) {
    UI::DialogInstance* window = Open("ui/look.rsc");
    UI::Element* button = window->FindElement("buttonTip");
    ASSERT_EQ(button->GetTooltip().ToString(), "Opens the town");   // from the resource's tooltipText
    PointAt(*button);
    ui.Update(0.0f);
    ui.Update(UI::TooltipDelaySeconds * 0.5f);
    EXPECT_EQ(ui.GetTooltipText(), "");
    ui.Update(UI::TooltipDelaySeconds * 0.6f);
    EXPECT_EQ(ui.GetTooltipText(), "Opens the town");
    EXPECT_EQ(ui.GetTooltip(), nullptr);   // no window: the interface draws the box
    ui.Draw(nullptr);
    const UI::DrawItem& text = ui.GetDrawList().GetItems().back();
    EXPECT_EQ(text.text, "Opens the town");
    EXPECT_GT(text.y, ui.GetPointerY());

    // A text set by code on an element that takes no clicks (a figure of a bar) shows too, and
    // near the screen's corner the box stays inside it.
    UI::Element* name = window->FindElement("textName");
    name->SetTooltip(UI::String("Your town's name, as long as a whole sentence about it"));
    ui.SetScreenSize(360, 60);
    ui.SetPointer(name->GetScreenRect().x + 4, name->GetScreenRect().y + 4, false);
    ui.Update(0.0f);
    EXPECT_EQ(ui.GetTooltipText(), "");   // the old one went with the pointer
    ui.Update(UI::TooltipDelaySeconds + 0.1f);
    ASSERT_TRUE(ui.IsTextTooltipShown());
    ui.Draw(nullptr);
    UI::Rect box = ui.GetTextTooltipRect();
    EXPECT_GE(box.x, 0);
    EXPECT_LE(box.x + box.width, ui.GetScreenWidth());
    EXPECT_LE(box.y + box.height, ui.GetScreenHeight());

    // A press puts it away; so does closing the window.
    ui.SetPointer(ui.GetPointerX(), ui.GetPointerY(), true);
    ui.Update(0.0f);
    EXPECT_FALSE(ui.IsTextTooltipShown());
    ui.SetPointer(ui.GetPointerX(), ui.GetPointerY(), false);
    ui.Update(UI::TooltipDelaySeconds + 0.1f);
    ui.Update(UI::TooltipDelaySeconds + 0.1f);
    ASSERT_TRUE(ui.IsTextTooltipShown());
    ui.CloseDialog(window);
    ui.Update(0.0f);
    EXPECT_FALSE(ui.IsTextTooltipShown());
    ui.Draw(nullptr);
    EXPECT_EQ(ui.GetDrawList().GetCount(), 0);
}

// A text of fixed width breaks into lines where it is drawn: it is as tall as those lines at
// every scale, and what follows starts below it.
TEST_F(WindowLook, ATextOfFixedWidthIsAsTallAsItsLinesAndAListThatFitsShowsNoThumb) {
    UI::DialogInstance* window = Open("ui/look.rsc:wrapped");
    UI::Element* text = window->FindElement("textLong");
    UI::Element* below = window->FindElement("textBelow");
    for (float scale : {1.0f, 1.5f}) {
        SCOPED_TRACE(scale);
        ui.SetScale(scale);
        ui.Update(0.0f);
        ui.Draw(nullptr);
        const UI::DrawItem* drawn = LabelOf(text);
        ASSERT_NE(drawn, nullptr);
        const float size = std::round(float(UI::LineHeight) * scale);
        std::vector<UI::TextLine> lines;
        UI::BreakLines(drawn->text.c_str(), size, float(drawn->width), lines);
        ASSERT_GE(lines.size(), 3u);
        EXPECT_GE(drawn->height + 1, int32(std::ceil(float(lines.size()) * UI::Font::Get().GetLineHeight(size))));
        EXPECT_GE(below->GetScreenRect().y, drawn->y + drawn->height);
    }

    // A list that fits its view shows the bar's track without a thumb; one that does not, both.
    ui.SetScale(1.0f);
    auto* bar = window->FindElement<UI::ScrollElement>("scrollList");
    ui.Update(0.0f);
    ui.Draw(nullptr);
    EXPECT_EQ(ItemsOf(bar).size(), 1u);
    window->FindElement<UI::TextElement>("textRow")->SetText(UI::String("1\n2\n3\n4\n5\n6\n7\n8"));
    ui.Update(0.0f);
    ui.Draw(nullptr);
    EXPECT_EQ(ItemsOf(bar).size(), 2u);
}

// A press and its release that reach the device between two frames click, whichever way the
// button was before.
TEST_F(WindowLook, APressAndReleaseBetweenTwoFramesClick) {
    UI::DialogInstance* window = Open("ui/look.rsc");
    auto* record = static_cast<RecordingDialog*>(window);
    UI::Rect r = window->FindElement("buttonOk")->GetScreenRect();
    Input::Device mouse;
    Platform::InputSnapshot state;
    state.mouseX = float(r.x + r.width / 2);
    state.mouseY = float(r.y + r.height / 2);
    auto frame = [&](bool down, int32 presses, int32 releases) {
        state.mouseButtons[0] = down;
        state.mousePresses[0] = uint8(presses);
        state.mouseReleases[0] = uint8(releases);
        mouse.Apply(state);
        ui.ReadPointer(mouse);
        ui.Update(1.0f / 60.0f);
    };
    auto clicks = [&]() { return OfType(record->events, UI::EventClick).size(); };
    frame(false, 0, 0);

    // Down and up again: the state shows nothing, the counts show the tap.
    frame(false, 1, 1);
    EXPECT_TRUE(mouse.Pressed(Input::DeviceMouse, 0, Input::MouseLeft));
    EXPECT_TRUE(mouse.Released(Input::DeviceMouse, 0, Input::MouseLeft));
    EXPECT_FALSE(mouse.IsDown(Input::DeviceMouse, 0, Input::MouseLeft));
    EXPECT_EQ(clicks(), 1u);
    EXPECT_TRUE(ui.WasPointerPressed());
    frame(false, 0, 0);
    EXPECT_EQ(clicks(), 1u);   // spent
    EXPECT_FALSE(mouse.Pressed(Input::DeviceMouse, 0, Input::MouseLeft));

    // Held from the last frame, up and down again: the release clicks, the new press holds.
    frame(true, 1, 0);
    EXPECT_EQ(clicks(), 1u);
    frame(true, 1, 1);
    EXPECT_EQ(clicks(), 2u);
    EXPECT_TRUE(ui.IsPointerDown());
    frame(false, 0, 1);
    EXPECT_EQ(clicks(), 3u);
}

}  // namespace
