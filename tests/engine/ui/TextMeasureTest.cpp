// A text's size is kept between layouts, and follows every change to what it shows and to the font;
// a layout works each element's size out once, and the next layout sees what changed since.
#include <gtest/gtest.h>

#include <cstdlib>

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
