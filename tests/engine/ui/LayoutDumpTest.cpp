// The layout dump's state lines: a script driving the window waits on them instead of on time,
// so each must say what is on the screen now, no sooner and no later.
#include <string>

#include "UITestSupport.h"
#include "ui/ControlElements.h"
#include "ui/Dialog.h"
#include "ui/LayoutDump.h"

namespace {

class LayoutDumpFixture : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        kinds = Load<UI::Dialog>("ui/kinds.rsc");
        ASSERT_NE(kinds, nullptr) << Errors();
        dialog = new UI::DialogInstance(&ui, kinds);
        ui.AddDialog(dialog);
        ui.Update(0.0f);
    }
    // The value of a state line ("" when the dump has none of that key).
    std::string State(const std::string& key) {
        const std::string dump = UI::LayoutDump::Describe(ui);
        const std::string head = "state\t" + key + "\t";
        const size_t at = dump.find(head);
        if (at == std::string::npos) return "";
        const size_t start = at + head.size();
        return dump.substr(start, dump.find('\n', start) - start);
    }

    UI::UserInterface ui;
    UI::Dialog* kinds = nullptr;
    UI::DialogInstance* dialog = nullptr;
};

TEST_F(LayoutDumpFixture, TooltipIsUpOnlyOnceItShowsAndNamesItsElement) {
    auto* tool = dialog->FindElement<UI::CheckElement>("tool0");
    ASSERT_NE(tool, nullptr);
    const UI::Rect r = tool->GetRect();
    ui.SetPointer(r.x + r.width / 2, r.y + r.height / 2, false);
    ui.Update(0.0f);
    // Resting, not yet shown: a picture now would have no tooltip in it.
    ui.Update(UI::TooltipDelaySeconds / 2);
    EXPECT_EQ(State("tooltip"), "-");
    ui.Update(UI::TooltipDelaySeconds / 2 + 0.01f);
    ASSERT_NE(ui.GetTooltip(), nullptr);
    EXPECT_EQ(State("tooltip"), std::string(kinds->GetPath().c_str()) + "\troot/toolBar/tool0");
    // The pointer gone, the line says so at once.
    ui.SetPointer(r.x + 250, r.y + 300, false);
    ui.Update(0.1f);
    EXPECT_EQ(State("tooltip"), "-");
}

TEST_F(LayoutDumpFixture, FadeCoversUntilItHasRunItsCourse) {
    ui.SetFullscreenFade(true, System::Color(0xFF000000u), true);
    EXPECT_EQ(State("fade"), "100");
    ui.SetFullscreenFade(false, System::Color(0xFF000000u), false);
    ui.Update(0.05f);
    const std::string part = State("fade");
    EXPECT_NE(part, "0");
    EXPECT_NE(part, "100");
    for (int32 i = 0; i < 200 && State("fade") != "0"; ++i) ui.Update(0.05f);
    EXPECT_EQ(State("fade"), "0");
}

TEST_F(LayoutDumpFixture, LoopStateKeepsOneLineAKeyWithItsLatestValue) {
    ui.SetDumpState("tool", "RoadTool\tTemplate/Building/DirtRoad.rsc");
    ui.SetDumpState("drag", "1");
    ui.SetDumpState("tool", "EditTool\t-");
    const std::string dump = UI::LayoutDump::Describe(ui);
    EXPECT_EQ(State("tool"), "EditTool\t-");
    EXPECT_EQ(dump.find("RoadTool"), std::string::npos);
    EXPECT_EQ(State("drag"), "1");
    // In the order first set, before the windows.
    EXPECT_LT(dump.find("state\ttool"), dump.find("state\tdrag"));
    EXPECT_LT(dump.find("state\tdrag"), dump.find("dialog\t"));
}

}  // namespace
