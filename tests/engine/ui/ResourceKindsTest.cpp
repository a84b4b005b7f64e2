/*
 * Drives element kinds, windows and captures through the fixture's resource files. Broken records
 * have to fail with a line and a message, a table is emptied and refilled from a template, a modal
 * question is asked inside a click handler, and a drawn button is captured, saved and loaded
 * again. The window tests follow one order: a DialogInstance is built over a loaded Dialog, added
 * to a UserInterface, and updated once before rectangles are read or buttons clicked. Closing a
 * window deletes it only at a later Update.
 */
#include <filesystem>

#include "UITestSupport.h"
#include "io/FileSystem.h"
#include "ui/ContainerElements.h"
#include "ui/ControlElements.h"
#include "ui/DialogHandle.h"
#include "ui/SpriteCapture.h"
#include "ui/TextElements.h"

using UITest::Event;
using UITest::OfType;

// Each case names an object in the file, the line its error must point at and a fragment of the
// message.
TEST_F(UIFixture, MalformedElementFieldsNameFileAndLine) {
    struct Case {
        const char* object;
        int32 line;
        const char* message;
    };
    const Case cases[] = {
        {"spinnerRange", 5, "below the minimum"},   {"spinnerStep", 11, "steps by 1"},
        {"spinnerValue", 17, "outside 0 to 5"},     {"numberEditRange", 23, "below the minimum"},
        {"sliderRange", 29, "above its minimum"},   {"sliderValue", 35, "outside the slider's range"},
        {"graphDivisions", 41, "divisions must be"}, {"graphMaximum", 47, "above 0"},
        {"borderThickness", 53, "thickness must be"}, {"scrollTarget", 59, "names the container"},
        {"progressMaximum", 65, "above 0"},         {"editLength", 71, "maxLength must be"},
        {"documentTag", 76, "unknown tag [bold]"},  {"documentLink", 81, "not closed"},
        {"buttonTooltip", 87, "not a Dialog"},           {"sliderMissing", 93, "value"},
    };
    // Loading the file reports every broken record of it; none of them loads.
    F().ClearErrors();
    F().FindOrLoad("ui/bad/kinds.rsc:spinnerRange");
    // Copied before the loop, so the checks below read what this first load reported and not what
    // the loop's own lookups may add.
    std::string errors = Errors();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        std::string path = std::string("ui/bad/kinds.rsc:") + c.object;
        EXPECT_EQ(F().FindOrLoad(path.c_str()), nullptr);
        EXPECT_NE(errors.find("kinds.rsc:" + std::to_string(c.line) + ":"), std::string::npos) << errors;
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
    }
}

TEST_F(UIFixture, TableRefilledFromItsTemplateKeepsIdsControllersAndLayout) {
    UI::Dialog* menu = Menu();
    ASSERT_NE(menu, nullptr);
    UI::UserInterface ui;
    auto* dialog = new UI::DialogInstance(&ui, menu);
    ui.AddDialog(dialog);
    ui.Update(0.0f);
    auto* table = dialog->FindElement<UI::TableElement>("tableSaves");
    ASSERT_NE(table, nullptr);
    std::vector<UI::Rect> firstLayout;
    // The first round records the layout and the next two must repeat it, so anything left over
    // from an earlier filling shows as a moved rectangle.
    for (int32 round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // As the tutorial's image table: empty it, keep its cells, place the rows by (row, column).
        int32 cells = table->ChildCount();
        table->RemoveChildren();
        // Null children hold the places of the removed ones, so the refill starts with the cell
        // count read before the emptying.
        for (int32 i = 0; i < cells; ++i) table->AddChild(nullptr);
        for (int32 j = 0; j < 5; ++j) {
            UI::Element* row = UI::Dialog::CreateElement(dialog, menu->GetTemplate(0));
            row->SetElementId(700 + j);
            // With three columns, j = 4 lands at row 1, column 1; the five rows fill the first
            // grid row and two cells of the second, with ids 700 to 704.
            ASSERT_TRUE(table->SetChild(row, j / 3, j % 3));
        }
        // A cell past the grid (and past its columns) appears.
        ASSERT_TRUE(table->SetChild(UI::Dialog::CreateElement(dialog, menu->GetTemplate(0)), 3, 1));
        ui.Update(0.0f);
        // Setting cell (3, 1) may add rows but not columns: the highest row index 3 makes four
        // rows, and the width stays three.
        EXPECT_EQ(table->GetColumnCount(), 3);
        EXPECT_EQ(table->GetRowCount(), 4);
        ASSERT_NE(table->GetCell(3, 1), nullptr);
        // Nothing is placed in row 2 during this round, yet row 3 must still be laid out below row
        // 1.
        EXPECT_GT(table->GetCell(3, 1)->GetRect().y, table->GetCell(1, 1)->GetRect().y);
        // Drawing without a video context still fills the draw list, which is what the next check
        // reads.
        ui.Draw(nullptr);
        EXPECT_TRUE(ui.GetDrawList().Draws(table->GetCell(3, 1)->FindElementType<UI::TextElement>()));
        std::vector<UI::Rect> layout;
        for (int32 j = 0; j < 5; ++j) {
            EXPECT_EQ(table->GetCell(j / 3, j % 3)->GetElementId(), 700 + j);
            layout.push_back(table->GetCell(j / 3, j % 3)->GetRect());
        }
        if (round == 0) firstLayout = layout;
        EXPECT_EQ(layout, firstLayout);
        EXPECT_EQ(dialog->GetControllerCount(), 1);   // rows bring no controllers of their own
    }
    // Clicks still reach the window's controller through a refilled row.
    auto* recorder = static_cast<RecorderUI*>(dialog->GetController(RecorderUI::GetStaticType()));
    ASSERT_TRUE(ui.Click("buttonNew"));
    // Exactly one event: a click delivered twice fails here just as a lost one does.
    EXPECT_EQ(OfType(recorder->events, UI::EventClick).size(), 1u);
}

namespace {

// Asks a question from inside its click handler, as the save window asks before overwriting.
class AskingDialog : public UI::DialogInstance {
    OBJECT_TYPE(AskingDialog)
public:
    AskingDialog() = default;
    AskingDialog(UI::UserInterface* ui, const UI::Dialog* dialog, const UI::Dialog* question)
        : UI::DialogInstance(ui, dialog), m_question(question) {}
    // Only a click with id 0 asks the question. The handler then stays on the stack while the
    // modal frames run, which is the situation the test is about.
    void OnElementEvent(UI::Element* element, int32 type, int32 id, int32, int32, int32, void*) override {
        if (type != UI::EventClick || id != 0) return;
        // The question is a local, so ShowDialog must be finished with it when it returns; unlike
        // the windows handed to AddDialog, it is not allocated with new.
        UI::DialogInstance ask(GetInterface(), m_question);
        answer = GetInterface()->ShowDialog(&ask);
        // Checked after the modal frames have run: the clicked element must still belong to this
        // window and be the one found under its name, so the frames neither deleted nor replaced
        // it.
        clickedStillThere = element->GetDialog() == this && FindElement("buttonNew") == element;
    }
    const UI::Dialog* m_question = nullptr;
    // Starts at -1 because 0 is a real answer; a question that was never asked would otherwise
    // look answered.
    int32 answer = -1;
    bool clickedStillThere = false;
};
OBJECT_REGISTER(AskingDialog, "UI::DialogInstance");

}  // namespace

TEST_F(UIFixture, ModalQuestionInsideAHandlerKeepsHotKeysAndTheCallersFrame) {
    UI::Dialog* menu = Menu();
    auto* confirm = Load<UI::Dialog>("ui/menu.rsc:confirm");
    ASSERT_NE(confirm, nullptr);
    UI::UserInterface ui;
    int32 backdrops = 0;
    ui.SetModalBackdrop([&](Video::Context*) { ++backdrops; });
    // The pump presses Cancel on the question's third frame, as a player would.
    ui.SetModalPump([&](UI::UserInterface& self, int32 frame) {
        self.Draw(nullptr);
        // Frames count from 0, so 2 is the third. The frame is drawn before the press, which gives
        // the question three drawn frames.
        if (frame == 2) self.PressInput(8);
        // The limit keeps a question that ignores the press from holding the test for ever.
        return frame < 100;
    });
    auto* dialog = new AskingDialog(&ui, menu, confirm);
    UI::DialogHandle handle(dialog);
    ui.AddDialog(dialog);
    ui.Update(0.0f);
    ASSERT_TRUE(ui.Click("buttonNew"));
    EXPECT_EQ(dialog->answer, 0);   // "No" carries Cancel; plain windows answer 0 on close
    EXPECT_TRUE(dialog->clickedStillThere);
    // One backdrop for each of the frames 0, 1 and 2 at the least.
    EXPECT_GE(backdrops, 3);
    // The window the game keeps a handle to: reachable while open, null once closed.
    EXPECT_EQ(handle.Get(), dialog);
    // Closing clears the handle at once although the window is deleted only by the following
    // Update. After that Update the dialog pointer must not be used; the handle may still be
    // asked.
    ui.CloseDialog(dialog);
    EXPECT_EQ(handle.Get(), nullptr);
    ui.Update(0.0f);   // deleted now
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_FALSE(handle);
}

TEST_F(UIFixture, SpriteCaptureWritesWhatTheViewportShows) {
    UI::Dialog* menu = Menu();
    UI::UserInterface ui;
    auto* dialog = new UI::DialogInstance(&ui, menu);
    ui.AddDialog(dialog);
    ui.Update(0.0f);
    UI::Rect button = dialog->FindElement("buttonNew")->GetRect();
    UI::SpriteCapture capture;
    ui.BeginSpriteCapture(&capture, UI::Rect{button.x, button.y, button.width, button.height});
    // Ending with null is refused and leaves the capture running: the draw that follows is still
    // collected, and ending with the real capture succeeds.
    EXPECT_FALSE(ui.EndSpriteCapture(nullptr));
    ui.Draw(nullptr);
    ASSERT_TRUE(ui.EndSpriteCapture(&capture));
    EXPECT_EQ(capture.GetWidth(), button.width);
    ASSERT_FALSE(capture.GetItems().empty());
    for (const UI::DrawItem& item : capture.GetItems()) {
        // Item positions count from the corner of the captured rectangle, not of the screen, so
        // they lie between 0 and the button's width wherever the button stands.
        EXPECT_GE(item.x, 0);
        EXPECT_LE(item.x + item.width, button.width);
    }
    std::string dir = ::testing::TempDir() + "capture";
    std::string path = dir + "/Help/shot.rsc";
    ASSERT_TRUE(capture.SaveText(path, "resource"));
    // Lets the relative path below resolve to the file just written; the name after its colon is
    // the one given to SaveText.
    F().SetSearchDirectories({System::String(dir)});
    auto* read = Load<UI::SpriteCapture>("Help/shot.rsc:resource");
    ASSERT_NE(read, nullptr) << Errors();
    EXPECT_EQ(read->GetItems().size(), capture.GetItems().size());
    EXPECT_EQ(read->GetItems()[0].color, capture.GetItems()[0].color);
    std::filesystem::remove_all(dir);
}
