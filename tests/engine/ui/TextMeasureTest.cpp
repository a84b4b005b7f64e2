// A text's size is kept between layouts, and follows every change to what it shows and to the font.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ui/Font.h"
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
