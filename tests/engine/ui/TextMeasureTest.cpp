// A text's size is kept between layouts, and follows every change to what it shows and to the font;
// a layout works each element's size out once, and the next layout sees what changed since.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ui/Element.h"
#include "ui/Font.h"
#include "ui/NumberElement.h"
#include "ui/TextElements.h"
#include "ui/TextLayout.h"
#include "ui/UIConstants.h"

namespace {

void FreshTextSize(const char* text, int32& width, int32& height) {
    UI::MeasureText(text, float(UI::LineHeight), width, height);
}

}  // namespace

TEST(TextMeasure, FollowsTheShownTextItsParametersAndTheFont) {
    UI::TextContent content;
    content.SetText(UI::String("Welcome to {0}"));
    int32 w = 0, h = 0, ew = 0, eh = 0;
    content.Measure(w, h);
    FreshTextSize("Welcome to {0}", ew, eh);
    EXPECT_EQ(w, ew);
    EXPECT_EQ(h, eh);

    const struct {
        const char* parameter;
        const char* shown;
    } cases[] = {{"Oakford", "Welcome to Oakford"}, {"Ox", "Welcome to Ox"}, {"Ox\nand Mill", "Welcome to Ox\nand Mill"}};
    for (const auto& c : cases) {
        content.SetParameter(0, c.parameter);
        content.Measure(w, h);
        FreshTextSize(c.shown, ew, eh);
        EXPECT_EQ(w, ew) << c.shown;
        EXPECT_EQ(h, eh) << c.shown;
    }
    content.SetText(UI::String("A much longer line of text than before"));
    content.Measure(w, h);
    FreshTextSize("A much longer line of text than before", ew, eh);
    EXPECT_EQ(w, ew);

    // A font loaded again counts as another font: what was measured under the old one is measured anew.
    UI::Font& font = UI::Font::Get();
    const uint32 before = font.GetGeneration();
    const char* path = std::getenv("STEADING_FONT");
    if (font.IsLoaded() && font.Load(path && *path ? path : UI::DefaultFontPath)) {
        EXPECT_NE(font.GetGeneration(), before);
        content.Measure(w, h);
        EXPECT_EQ(w, ew);
    }
}

TEST(TextMeasure, AParameterSetAgainKeepsItsSizeAndANumberFollowsItsValue) {
    UI::TextContent content;
    content.SetText(UI::String("{0} people"));
    int32 w = 0, h = 0, ew = 0, eh = 0;
    for (const char* value : {"12", "12", "7", "7", "1024"}) {
        content.SetParameter(0, value);
        content.Measure(w, h);
        FreshTextSize((std::string(value) + " people").c_str(), ew, eh);
        EXPECT_EQ(w, ew) << value;
    }

    UI::NumberElement number;
    for (int32 value : {0, 7, 1234567, -5, -5, 7}) {
        number.SetValue(value);
        number.GetPaddedSize(w, h);
        FreshTextSize(std::to_string(value).c_str(), ew, eh);
        EXPECT_EQ(w, ew) << value;
    }
}

TEST(TextMeasure, ALayoutMeasuresOnceAndTheNextSeesTheChange) {
    UI::Element root;
    root.SetArrange(UI::Arrange::Row, 4);
    auto* column = new UI::Element;
    column->SetArrange(UI::Arrange::Column, 0);
    auto* number = new UI::NumberElement;
    auto* label = new UI::TextElement;
    label->SetText(UI::String("Stores"));
    column->AddChild(number);
    column->AddChild(label);
    root.AddChild(column);
    auto* tail = new UI::TextElement;
    tail->SetText(UI::String("end"));
    root.AddChild(tail);

    // Sizes outside a layout are worked out afresh each time: the reference.
    auto layOut = [&] {
        const UI::Element::SizePass pass;
        int32 w = 0, h = 0;
        root.GetPaddedSize(w, h);
        root.ComputeLayout(0, 0, w, h);
    };
    for (int32 value : {5, 99999, 3}) {
        number->SetValue(value);
        layOut();
        int32 w = 0, h = 0;
        root.GetPaddedSize(w, h);
        EXPECT_EQ(root.GetRect().width, w) << value;
        column->GetPaddedSize(w, h);
        EXPECT_EQ(tail->GetRect().x, w + 4) << value;
    }
    // Inside one layout, a change still reaches the sizes asked for after it.
    const UI::Element::SizePass pass;
    int32 before = 0, after = 0, h = 0;
    root.GetPaddedSize(before, h);
    number->SetValue(123456789);
    root.GetPaddedSize(after, h);
    EXPECT_GT(after, before);
}

// A line too long for its width breaks after a space or after a slash, so that a folder path
// breaks between its folders; a word with neither breaks between characters.
TEST(TextMeasure, LinesBreakAtSpacesAndAfterSlashes) {
    const float size = float(UI::LineHeight);
    const UI::Font& font = UI::Font::Get();
    const auto width = [&](const char* text) { return font.MeasureLine(text, size); };
    const struct {
        const char* text;
        float maxWidth;
        std::vector<std::string> lines;
    } cases[] = {
        {"/home/player/steading/mods", width("/home/player/steading/"), {"/home/player/steading/", "mods"}},
        {"/home/player/steading/mods", width("/home/player/st"), {"/home/player/", "steading/mods"}},
        {"keep gallery/mods", width("keep gallery/mo"), {"keep gallery/", "mods"}},
        {"Logs / Stone", width("Logs /"), {"Logs /", "Stone"}},
        {"Woodcutters", width("Woodcut"), {"Woodcut", "ters"}},
    };
    std::vector<UI::TextLine> lines;
    for (const auto& c : cases) {
        UI::BreakLines(c.text, size, c.maxWidth + 0.5f, lines);
        std::vector<std::string> got;
        for (const UI::TextLine& line : lines) got.emplace_back(std::string(c.text).substr(line.begin, line.end - line.begin));
        EXPECT_EQ(got, c.lines) << c.text;
        for (const UI::TextLine& line : lines) EXPECT_LE(line.width, c.maxWidth + 0.5f) << c.text;
    }
}

// A text cut to a width ends with an ellipsis and fits it; one that fits stays whole.
TEST(TextMeasure, ATextCutToAWidthEndsWithAnEllipsis) {
    const float size = float(UI::LineHeight);
    const UI::Font& font = UI::Font::Get();
    const std::string ellipsis = "\xE2\x80\xA6";
    const std::string adapter = "llvmpipe (LLVM 15.0.7, 256 bits)";
    std::string out;
    EXPECT_FALSE(UI::CutToWidth(adapter, size, font.MeasureLine(adapter, size), out));
    EXPECT_EQ(out, adapter);
    for (float share : {0.9f, 0.5f, 0.2f}) {
        const float room = font.MeasureLine(adapter, size) * share;
        EXPECT_TRUE(UI::CutToWidth(adapter, size, room, out));
        ASSERT_GE(out.size(), ellipsis.size());
        EXPECT_EQ(out.substr(out.size() - ellipsis.size()), ellipsis) << out;
        EXPECT_EQ(adapter.rfind(out.substr(0, out.size() - ellipsis.size()), 0), 0u) << out;
        EXPECT_LE(font.MeasureLine(out, size), room) << out;
        EXPECT_NE(out[out.size() - ellipsis.size() - 1], ' ') << out;
    }
    // Too narrow for a letter: the ellipsis alone says something was there.
    EXPECT_TRUE(UI::CutToWidth(adapter, size, 1.0f, out));
    EXPECT_EQ(out, ellipsis);
}
