// The placement panel over "Dialog/CreateBar.rsc", opened by the Player for real templates:
// costs by material and multiplier, the hidden parts, and content that names more materials
// than the panel has labels.
#include <cmath>
#include <filesystem>
#include <fstream>

#include "GameUIFixture.h"
#include "game/tools/BuildComponent.h"
#include "game/tools/Toolbar.h"
#include "game/ui/game/BuildRequirementUI.h"
#include "game/ui/game/ToolUI.h"
#include "ui/String.h"
#include "ui/TextElements.h"
#include "ui/TextLayout.h"

namespace {

using GameUITest::GameUIFixture;

class BuildRequirementTest : public GameUIFixture {
protected:
    // FindOrLoad takes the path relative to the data folder. The cast gives null when the resource
    // is of another kind, so a caller working from a fixed path asserts on the result and the walk
    // over the templates skips it.
    static ComponentDescription* Template(const char* path) {
        return Object::Cast<ComponentDescription>(Object::ExternalFactory::_singleton->FindOrLoad(System::String(path)));
    }
    // Opens the panel through the Player, as the game does, and hands the window back through the
    // reference parameter. The frame between opening and fetching the controller lets the
    // interface update and lay out before a test reads the labels.
    static BuildRequirementUI* OpenFor(GameLoop& game, ComponentDescription* placed, UI::DialogInstance*& window) {
        window = game.GetPlayer()->OpenCreateBar(placed);
        Frame(game);
        return Controller<BuildRequirementUI>(window);
    }
    // The element found is used without a null check, so the name must be that of a label the
    // window really holds. Hidden labels still answer with their text; visibility is tested
    // separately.
    static std::string Label(UI::DialogInstance* w, const char* name) {
        return w->FindElement<UI::LabelElement>(name)->GetText().c_str();
    }
};

TEST_F(BuildRequirementTest, CostsFollowTheMaterialsAndTheMultiplier) {
    GameLoop& game = StartTown(2);
    ComponentDescription* bakery = Template("Template/Building/Bakery.rsc");
    ASSERT_NE(bakery, nullptr);
    const BuildDescription* build = bakery->FindDescription<BuildDescription>();
    ASSERT_NE(build, nullptr);
    ASSERT_EQ(build->requirements.size(), 2u);   // fewer materials than labels
    UI::DialogInstance* window = nullptr;
    BuildRequirementUI* panel = OpenFor(game, bakery, window);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetPlaced(), bakery);

    // The expected numbers are read from the template itself, so a change of the bakery's costs in
    // the content leaves this test valid. What it does fix is the number of materials, two, which
    // is why the third label must be hidden.
    const int32 first = build->requirements[0].count, second = build->requirements[1].count;
    EXPECT_EQ(Label(window, "labelBuild0"), std::to_string(first));
    EXPECT_EQ(Label(window, "labelBuild1"), std::to_string(second));
    EXPECT_FALSE(window->FindElement("labelBuild0")->IsHidden());
    EXPECT_TRUE(window->FindElement("labelBuild2")->IsHidden());
    EXPECT_TRUE(window->FindElement("labelBuildMulti")->IsHidden());

    // The order matters. Zero comes first and one last, so a panel that multiplied the number
    // already shown would stay at 0. With a cost of 12 the label must read 0, then 36, then 12,
    // each time worked out from the template's count.
    struct Case {
        int32 count;
    } cases[] = {{0}, {3}, {1}};
    for (const Case& c : cases) {
        panel->SetCountMultiplier(c.count);
        EXPECT_EQ(Label(window, "labelBuild0"), std::to_string(first * c.count));
        EXPECT_EQ(Label(window, "labelBuild1"), std::to_string(second * c.count));
        EXPECT_TRUE(window->FindElement("labelBuild2")->IsHidden());
    }

    // An empty size hides the line altogether; a later non-empty one must bring it back, with the
    // word from the string table put in front of it.
    panel->SetSize("");
    EXPECT_TRUE(window->FindElement("textSize")->IsHidden());
    panel->SetSize("3x4");
    EXPECT_FALSE(window->FindElement("textSize")->IsHidden());
    EXPECT_EQ(std::string(window->FindElement<UI::TextElement>("textSize")->GetText().c_str()), "Size 3x4");
}

// The panel beside the ghost names what is placed as its window names it once it stands, for
// every template the toolbar places; the status sentence takes the toolbar's name in.
TEST_F(BuildRequirementTest, TitleIsTheWindowsNameAndTheStatusTakesTheToolbarName) {
    GameLoop& game = StartTown(2);
    // The expected title is looked up in the entity window's own string table, the one the window
    // uses once the building stands, and not in a table of the placement panel.
    const UI::Dialog* entityWindow = LoadDialog("Dialog/EntityWindow.rsc");
    ASSERT_NE(entityWindow, nullptr);
    const std::filesystem::path root = std::filesystem::path(TestData::Dir()) / ".." / ".." / "data";
    int32 placed = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "Template")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".rsc") continue;
        // The resource factory knows templates by their path below the data folder with forward
        // slashes, so the path from the directory walk is made relative and generic before it is
        // looked up.
        const std::string path = std::filesystem::relative(entry.path(), root).generic_string();
        ComponentDescription* templ = Template(path.c_str());
        const ToolbarDescription* toolbar = templ ? templ->FindDescription<ToolbarDescription>() : nullptr;
        // A template without a toolbar description cannot be picked for placing, so it has no
        // panel to compare. It is skipped before the counter goes up.
        if (!toolbar) continue;
        SCOPED_TRACE(path);
        ++placed;
        UI::DialogInstance* window = nullptr;
        BuildRequirementUI* panel = OpenFor(game, templ, window);
        ASSERT_NE(panel, nullptr);
        const std::string title = window->FindElement<UI::TextElement>("textTitle")->GetText().c_str();
        EXPECT_FALSE(title.empty());
        EXPECT_EQ(title, std::string(ToolUI::TitleOf(*templ, entityWindow->GetStringTable()).ToString().c_str()));
        // Some tools have no status sentence. Where there are several, the first stands for the
        // rest: it must contain the toolbar's name for the tool, which is looked up here
        // independently of the panel.
        if (toolbar->statusTexts.GetCount() > 0) {
            panel->SetStatus(toolbar->statusTexts[0]);
            const std::string name = UI::String(toolbar->stringTable.Get(), toolbar->nameKey).ToString().c_str();
            const std::string status = window->FindElement<UI::TextElement>("textStatus")->GetText().c_str();
            EXPECT_NE(status.find(name), std::string::npos) << "'" << status << "' leaves out '" << name << "'";
        }
        game.GetUserInterface()->CloseDialog(window);
        Frame(game);
    }
    // Guards the loop above: a wrong data folder or a failed lookup would leave nothing to
    // compare, and the test would pass without having opened a single panel.
    EXPECT_GE(placed, 20);
    UI::DialogInstance* window = nullptr;
    BuildRequirementUI* panel = OpenFor(game, Template("Template/Building/Cottage.rsc"), window);
    ASSERT_NE(panel, nullptr);
    // An empty status key hides the sentence, just as an empty size hides the size line. A
    // multiplier of zero is different: the cost is still written, as "0".
    panel->SetStatus("");
    EXPECT_TRUE(window->FindElement("textStatus")->IsHidden());
    panel->SetCountMultiplier(0);
    EXPECT_EQ(Label(window, "labelBuild0"), "0");
}

// Logs carry no BuildDescription, which the assertion makes sure of first. The multiplier of 4
// then has nothing to multiply, and setting it must not bring a label back into view.
TEST_F(BuildRequirementTest, SomethingWithoutCostsShowsNoCostLabel) {
    GameLoop& game = StartTown(2);
    ComponentDescription* logs = Template("Template/Goods/Logs.rsc");
    ASSERT_NE(logs, nullptr);
    ASSERT_EQ(logs->FindDescription<BuildDescription>(), nullptr);
    UI::DialogInstance* window = nullptr;
    BuildRequirementUI* panel = OpenFor(game, logs, window);
    ASSERT_NE(panel, nullptr);
    panel->SetCountMultiplier(4);
    for (const char* name : {"labelBuild0", "labelBuild1", "labelBuild2", "labelBuildMulti"})
        EXPECT_TRUE(window->FindElement(name)->IsHidden()) << name;
    EXPECT_EQ(panel->GetUnitCostCount(), 0);
}

TEST_F(BuildRequirementTest, ContentWithMoreMaterialsThanLabelsIsRefused) {
    auto* factory = Object::ExternalFactory::_singleton;
    // The test's folder is added to a copy of the current search directories, so the game's own
    // content can still be found while the two small files written below are compiled by bare
    // name.
    std::vector<System::String> dirs = factory->GetSearchDirectories();
    dirs.push_back(m_dir.c_str());
    factory->SetSearchDirectories(dirs);
    const std::string path = m_dir + "/FourMaterials.rsc";
    // The stream is a temporary that is flushed and closed at the end of the statement, so the
    // file is complete before CompileInto reads it. The items are null because the number of
    // entries is what decides here.
    std::ofstream(path) << "BuildDescription {\n"
                           "    requirements = [ { count = 1 item = null } { count = 1 item = null }\n"
                           "                     { count = 1 item = null } { count = 1 item = null } ]\n"
                           "    work = 1\n    multiPartNote = false\n}\n";
    BuildDescription four;
    EXPECT_EQ(Object::ExternalFactory::_singleton->CompileInto(four, "FourMaterials.rsc"), Object::External::CompileResult::Failed);
    const std::string three = m_dir + "/ThreeMaterials.rsc";
    std::ofstream(three) << "BuildDescription {\n"
                            "    requirements = [ { count = 1 item = null } { count = 2 item = null }\n"
                            "                     { count = 3 item = null } ]\n"
                            "    work = 1\n    multiPartNote = true\n}\n";
    BuildDescription ok;
    // The limit from the other side: three entries match labelBuild0 to labelBuild2 and compile,
    // while the fourth entry above made the compile fail.
    EXPECT_EQ(Object::ExternalFactory::_singleton->CompileInto(ok, "ThreeMaterials.rsc"), Object::External::CompileResult::Ok);
    EXPECT_EQ(ok.requirements.size(), 3u);
}

// What stops a placement is read beside the ghost: the longest sentences, with the longest names
// the tools put in, wrap inside the panel's status line at the scales the options offer.
TEST_F(BuildRequirementTest, StatusSentencesFitTheirLine) {
    GameLoop& game = StartTown(2);
    struct Case {
        const char* path;
        const char* key;
    } cases[] = {
        {"Template/Building/HerbalistsHut.rsc", "PlaceRefused"},
        {"Template/Building/ForestersLodge.rsc", "PlaceAllowed"},
        {"Template/Building/Cottage.rsc", "PlaceRefused"},
        {"Template/Building/CropField.rsc", "AreaRefused"},
        {"Template/Building/DirtRoad.rsc", "RoadAllowed"},
        {"Template/Building/PavedRoad.rsc", "RoadRefused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.key);
        ComponentDescription* placed = Template(c.path);
        ASSERT_NE(placed, nullptr);
        UI::DialogInstance* window = nullptr;
        BuildRequirementUI* panel = OpenFor(game, placed, window);
        ASSERT_NE(panel, nullptr);
        panel->SetStatus(c.key);
        auto* status = window->FindElement<UI::TextElement>("textStatus");
        ASSERT_NE(status, nullptr);
        // A hidden or missing sentence would count as zero lines and pass the height check below,
        // so the test stops here if the key has no text.
        ASSERT_FALSE(status->IsHidden()) << "no sentence under " << c.key;
        const std::string text = status->GetText().c_str();
        for (float scale : {1.0f, 1.5f}) {
            // Broken into lines as the interface draws it at that scale.
            const float size = std::round(float(UI::LineHeight) * scale);
            std::vector<UI::TextLine> lines;
            // The width grows with the rounded text size, not with the raw scale. If the line
            // height were 15 and the element 300 wide, scale 1.5 would give a size of 23 and a
            // width of 300 * 23 / 15 + 1 = 461. The extra unit absorbs rounding.
            UI::BreakLines(text, size, float(status->GetFixedWidth()) * size / float(UI::LineHeight) + 1.0f, lines);
            // The height is compared in unscaled units on both sides: two lines at a line height
            // of 15 need 30, whatever the scale. The scale matters only through the place where
            // the lines break.
            EXPECT_LE(int32(lines.size()) * UI::LineHeight, status->GetFixedHeight())
                << "'" << text << "' runs below its line at " << scale;
        }
    }
}

// A cost reads as its material's icon followed by the amount: the number is never drawn over
// the icon.
TEST_F(BuildRequirementTest, CostNumbersStandBesideTheirIcons) {
    GameLoop& game = StartTown(2);
    UI::DialogInstance* window = nullptr;
    ASSERT_NE(OpenFor(game, Template("Template/Building/Bakery.rsc"), window), nullptr);
    UI::UserInterface& ui = *game.GetUserInterface();
    for (float scale : {1.0f, 1.5f}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        // The order is fixed: the scale changes the sizes, the layout places the elements with
        // them, and drawing fills the list read below. Without the layout, the items would still
        // have the positions of the previous scale.
        ui.SetScale(scale);
        ui.UpdateLayout();
        ui.Draw(nullptr);
        for (const char* name : {"labelBuild0", "labelBuild1"}) {
            SCOPED_TRACE(name);
            const UI::Element* label = window->FindElement(name);
            const UI::DrawItem* icon = nullptr;
            const UI::DrawItem* number = nullptr;
            // One label puts both its icon and its number into the draw list under the same
            // element, so the two are told apart by the kind of item.
            for (const UI::DrawItem& item : ui.GetDrawList().GetItems()) {
                if (item.element != label) continue;
                if (item.kind == UI::DrawItem::SpriteQuad) icon = &item;
                if (item.kind == UI::DrawItem::Text) number = &item;
            }
            ASSERT_NE(icon, nullptr);
            ASSERT_NE(number, nullptr);
            // The number may start exactly where the icon ends: an icon at 100 with a width of 24
            // allows a number from 124 on.
            EXPECT_GE(number->x, icon->x + icon->width) << "'" << number->text.c_str() << "' over its icon";
        }
    }
    ui.SetScale(1.0f);
}

}  // namespace
