// The look every window shares, as pixels in a real window: a panel under a window's text that
// hides the window behind it, labels in the middle of their buttons, a tick in a ticked box, an
// open list that hides the boxes under it.
#include <cmath>

#include "TestResources.h"
#include "WindowFixture.h"
#include "ui/ControlElements.h"
#include "ui/Dialog.h"
#include "ui/DialogInstance.h"
#include "ui/SpinnerElement.h"
#include "ui/UIConstants.h"
#include "ui/UserInterface.h"

namespace {

using namespace WindowTest;

uint32 LookPixel(const std::vector<uint32>& frame, int32 x, int32 y) { return frame[size_t(y) * Width + size_t(x)]; }

// The white of text (the panel, faces and frames are darker or tinted).
bool IsTextInk(uint32 p) { return Red(p) > 180 && Green(p) > 180 && Blue(p) > 180; }

int32 CountInk(const std::vector<uint32>& frame, const UI::Rect& r, bool (*ink)(uint32)) {
    int32 n = 0;
    for (int32 y = std::max(0, r.y); y < std::min(Height, r.y + r.height); ++y)
        for (int32 x = std::max(0, r.x); x < std::min(Width, r.x + r.width); ++x) n += ink(LookPixel(frame, x, y));
    return n;
}

class WindowLookDraw : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_WINDOW();
        ui.SetScreenSize(Width, Height);
        window = Open("ui/look.rsc");
        ASSERT_NE(window, nullptr);
    }
    UI::DialogInstance* Open(const char* path) {
        auto* resource = TestResources::Load<UI::Dialog>(path);
        if (!resource) return nullptr;
        auto* dialog = new UI::DialogInstance(&ui, resource);
        ui.AddDialog(dialog);
        ui.Update(0.0f);
        return dialog;
    }
    std::vector<uint32> Drawn() {
        BeginFrame();
        ui.Draw(Video::Device::Get().GetContext());
        return ReadFrame();
    }
    UI::Rect PixelRect(const char* name) { return window->FindElement(name)->GetScreenRect(); }

    UI::UserInterface ui;
    UI::DialogInstance* window = nullptr;
};

TEST_F(WindowLookDraw, AWindowDrawsItsBackgroundUnderItsTextAndHidesTheOneBehind) {
    std::vector<uint32> frame = Drawn();
    UI::Rect root = PixelRect("root");
    UI::Rect name = PixelRect("textName");
    // In the padding: the panel, dark and not the cleared frame. At the edge: the light frame.
    for (int32 y : {root.y + 4, root.y + root.height / 2, root.y + root.height - 5}) {
        uint32 p = LookPixel(frame, root.x + 4, y);
        EXPECT_NE(p & 0xFFFFFF, Background & 0xFFFFFF) << y;
        EXPECT_LT(Red(p) + Green(p) + Blue(p), 150u) << y;
        uint32 edge = LookPixel(frame, root.x + 1, y);
        EXPECT_GT(Red(edge), 140u) << y;
    }
    EXPECT_EQ(LookPixel(frame, root.x + root.width + 2, root.y + 4) & 0xFFFFFF, Background & 0xFFFFFF);
    // The text shows on the panel.
    const int32 ink = CountInk(frame, name, IsTextInk);
    EXPECT_GT(ink, 20);

    // A window opened over it hides its text: none of the name's ink shows through, where the
    // front window has no text of its own (its label sits in its middle, right of the name).
    UI::DialogInstance* front = Open("ui/look.rsc:front");
    ASSERT_NE(front, nullptr);
    frame = Drawn();
    UI::Rect frontLabel = front->FindElement("buttonFront")->GetScreenRect();
    UI::Rect left{name.x, name.y, std::min(name.width, frontLabel.x + frontLabel.width / 2 - 24 - name.x), name.height};
    ASSERT_GT(left.width, 30);
    EXPECT_EQ(CountInk(frame, left, IsTextInk), 0);
    ui.CloseDialog(front);
    ui.Update(0.0f);
    frame = Drawn();
    EXPECT_GT(CountInk(frame, left, IsTextInk), 10);
}

TEST_F(WindowLookDraw, AButtonShowsItsLabelInItsMiddleAtEachScale) {
    for (float scale : {1.0f, 1.5f}) {
        ui.SetScale(scale);
        ui.Update(0.0f);
        std::vector<uint32> frame = Drawn();
        UI::Rect button = PixelRect("buttonOk");
        int32 left = Width, right = -1, top = Height, bottom = -1;
        for (int32 y = button.y; y < button.y + button.height; ++y)
            for (int32 x = button.x; x < button.x + button.width; ++x)
                if (IsTextInk(LookPixel(frame, x, y))) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        ASSERT_GE(right, 0) << "no label drawn at scale " << scale;
        // "OK" has no descender: its ink is the capital height, centred within a pixel or two.
        EXPECT_NEAR((left + right) / 2.0, button.x + (button.width - 1) / 2.0, 2.0) << scale;
        EXPECT_NEAR((top + bottom) / 2.0, button.y + (button.height - 1) / 2.0, 2.5 * scale) << scale;
    }
}

TEST_F(WindowLookDraw, ATickedBoxShowsItsTick) {
    auto* check = window->FindElement<UI::CheckElement>("checkSound");
    ASSERT_NE(check, nullptr);
    auto tick = [](uint32 p) { return Red(p) > 180 && Green(p) > 160 && Blue(p) < 190; };
    std::vector<uint32> frame = Drawn();
    UI::Rect box = check->GetBoxRect();
    UI::Rect inside{box.x + 2, box.y + 2, box.width - 4, box.height - 4};
    EXPECT_EQ(CountInk(frame, inside, tick), 0);
    check->SetChecked(true);
    frame = Drawn();
    EXPECT_GT(CountInk(frame, inside, tick), box.width);
    // The words stay beside the box.
    EXPECT_EQ(CountInk(frame, inside, IsTextInk), 0);
}

// An open list lies over the boxes below its own: its face is one colour over them and over the
// bare panel alike (nothing shows through), inside a frame, at each scale.
TEST_F(WindowLookDraw, AnOpenListHidesTheBoxesUnderIt) {
    UI::DialogInstance* boxes = Open("ui/look.rsc:combos");
    ASSERT_NE(boxes, nullptr);
    auto* land = boxes->FindElement<UI::ComboElement>("comboLand");
    ASSERT_NE(land, nullptr);
    for (float scale : {1.0f, 1.5f}) {
        SCOPED_TRACE(scale);
        ui.SetScale(scale);
        ui.Update(0.0f);
        if (!land->IsOpen()) land->OnClick();
        ASSERT_TRUE(land->IsOpen());
        ui.Update(0.0f);
        const std::vector<uint32> frame = Drawn();
        const UI::Rect box = land->GetScreenRect();
        const UI::Rect below = boxes->FindElement("comboSize")->GetScreenRect();
        const int32 row = ui.ToPixels(land->GetListRowHeight());
        const UI::Rect units = land->GetRect();
        const int32 listBottom = ui.ToPixels(units.y + units.height + land->GetItemCount() * land->GetListRowHeight());
        ASSERT_GT(listBottom, below.y + below.height) << "the list reaches over the next box";
        ASSERT_LE(listBottom, Height);
        // No box shows a strip of itself below the list, which read as one more, empty row: the
        // list ends at the foot of the last box it reaches.
        for (const char* name : {"comboSize", "comboClimate", "comboStart"}) {
            const UI::Rect other = boxes->FindElement(name)->GetScreenRect();
            EXPECT_FALSE(other.y < listBottom && listBottom < other.y + other.height)
                << name << " shows below the list, from " << listBottom << " to " << other.y + other.height;
        }
        // The rows under the current one, right of their words (the boxes' marks lie there).
        const int32 frameWidth = std::max(1, int32(scale + 0.25f));
        const int32 left = box.x + box.width / 2, right = box.x + box.width - frameWidth - 1;
        const int32 top = box.y + box.height + row, bottom = listBottom - frameWidth - 1;
        const uint32 face = LookPixel(frame, left, top) & 0xFFFFFF;
        int32 other = 0;
        for (int32 y = top; y < bottom; ++y)
            for (int32 x = left; x < right; ++x) other += (LookPixel(frame, x, y) & 0xFFFFFF) != face ? 1 : 0;
        EXPECT_EQ(other, 0) << "something shows through the list";
        EXPECT_LT(Red(face) + Green(face) + Blue(face), 200u) << "a dark face";
        // The frame: lighter than the face down the list's sides.
        const uint32 edge = LookPixel(frame, box.x, (top + bottom) / 2);
        EXPECT_GT(Red(edge) + Green(edge) + Blue(edge), Red(face) + Green(face) + Blue(face) + 100u);
        // The list's own words show.
        EXPECT_GT(CountInk(frame, UI::Rect{box.x, top, box.width / 2, bottom - top}, IsTextInk), 10);
    }
    ui.SetScale(1.0f);
}

// A number box's step buttons each carry an arrow, up on the upper one and down on the lower:
// light rows in each button, the arrow's narrow point at one end and its wide base at the other.
TEST_F(WindowLookDraw, ANumberBoxsStepButtonsShowTheirArrows) {
    UI::DialogInstance* boxes = Open("ui/look.rsc:spinners");
    ASSERT_NE(boxes, nullptr);
    auto* spinner = boxes->FindElement<UI::SpinnerElement>("spinnerKeep");
    ASSERT_NE(spinner, nullptr);
    auto light = [](uint32 p) { return Red(p) > 170 && Green(p) > 170 && Blue(p) > 150; };
    for (float scale : {1.0f, 1.5f}) {
        SCOPED_TRACE(scale);
        ui.SetScale(scale);
        ui.Update(0.0f);
        const std::vector<uint32> frame = Drawn();
        const UI::Rect box = spinner->GetScreenRect();
        const int32 buttons = ui.ToPixels(UI::SpinnerButtonWidth), frameWidth = std::max(1, int32(scale + 0.25f));
        // Inside each button's frame.
        const int32 x = box.x + box.width - buttons + frameWidth, w = buttons - 2 * frameWidth;
        const int32 half = box.height / 2;
        for (const bool up : {true, false}) {
            SCOPED_TRACE(up ? "up" : "down");
            const int32 top = (up ? box.y : box.y + half) + frameWidth, bottom = (up ? box.y + half : box.y + box.height) - frameWidth;
            std::vector<int32> rows;
            for (int32 y = top; y < bottom; ++y)
                if (const int32 n = CountInk(frame, UI::Rect{x, y, w, 1}, light); n > 0) rows.push_back(n);
            ASSERT_GE(rows.size(), 2u) << "a step button without an arrow";
            // The arrow's point is narrow and its base wide.
            if (up) EXPECT_LT(rows.front(), rows.back()) << "the upper button's arrow does not point up";
            else EXPECT_GT(rows.front(), rows.back()) << "the lower button's arrow does not point down";
        }
    }
}

}  // namespace
