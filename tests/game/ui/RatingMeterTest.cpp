// The icon meter on the status bar's real hearts ribbon: half-icon steps, and no overflow for
// a kind without a scale or a value out of range.
#include <cmath>
#include <limits>

#include "GameUIFixture.h"
#include "game/ui/game/RatingMeter.h"
#include "ui/ControlElements.h"

namespace {

class RatingMeterTest : public GameUITest::GameUIFixture {};

TEST_F(RatingMeterTest, ShowsHalfIconStepsOnTheStatusBarRibbon) {
    UI::Dialog* dialog = LoadDialog("Dialog/StatusBar.rsc");
    ASSERT_NE(dialog, nullptr);
    UI::DialogInstance window(nullptr, dialog);
    RatingMeter meter;
    meter.Bind(window.FindElement("groupHearts"));
    ASSERT_EQ(meter.GetSlotCount(), 5);
    for (int32 i = 0; i < 5; ++i) {
        ASSERT_NE(meter.GetWhole(i), nullptr);
        ASSERT_NE(meter.GetHalf(i), nullptr);
    }

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float value, maximum;
        int32 whole;      // whole icons from the left
        int32 halfSlot;   // slot of the half icon, -1 none
    } cases[] = {
        {6.5f, 10.0f, 3, 3},    // c = 7
        {10.0f, 10.0f, 5, -1},  // c = 10
        {0.9f, 10.0f, 0, 0},    // c = 1
        {0.0f, 10.0f, 0, -1},
        {5.0f, 0.0f, 0, -1},    // a kind without a scale
        {5.0f, -2.0f, 0, -1},
        {nan, 10.0f, 0, -1},
        {inf, 10.0f, 5, -1},
        {1e30f, 10.0f, 5, -1},
        {-4.0f, 10.0f, 0, -1},
    };
    for (const Case& c : cases) {
        meter.SetValue(c.value, c.maximum);
        for (int32 i = 0; i < 5; ++i) {
            EXPECT_EQ(!meter.GetWhole(i)->IsHidden(), i < c.whole) << c.value << "/" << c.maximum << " slot " << i;
            EXPECT_EQ(!meter.GetHalf(i)->IsHidden(), i == c.halfSlot) << c.value << "/" << c.maximum << " slot " << i;
        }
    }
}

TEST_F(RatingMeterTest, AnElementThatIsNoRibbonGivesNoSlots) {
    UI::Dialog* dialog = LoadDialog("Dialog/StatusBar.rsc");
    ASSERT_NE(dialog, nullptr);
    UI::DialogInstance window(nullptr, dialog);
    RatingMeter meter;
    meter.Bind(window.FindElement("textPopulation"));
    meter.Bind(nullptr);
    EXPECT_EQ(meter.GetSlotCount(), 0);
    meter.SetValue(5.0f, 10.0f);   // nothing to show, nothing touched
    EXPECT_EQ(RatingMeter::HalfIcons(5.0f, 10.0f, 0), 0);
}

}  // namespace
