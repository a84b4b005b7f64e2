// The sprite-capture tool: a box dragged with the road-method key held, captured two frames after
// the button, written into the source tree's data folder; paths that would leave it refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "../session/SessionFixture.h"
#include "game/ui/frontend/MessageDialog.h"
#include "game/ui/frontend/SpriteCaptureUI.h"
#include "input/Configuration.h"
#include "input/KeyCodes.h"
#include "io/TextReader.h"
#include "ui/DialogInstance.h"
#include "ui/SpriteCapture.h"
#include "ui/TextElements.h"
#include "ui/UserInterface.h"

#ifndef NDEBUG
namespace {

// BoxLines counts lines of this colour to find the tool's outline, and the capture test checks
// that no captured item has it, so the value has to match the colour the tool draws its box with.
constexpr uint32 BoxColour = 0xFFFF00FFu;

// Runs the capture tool in a real interface, with input fed through the fake backend and a scratch
// source folder to write into. A test drags a box, types a path, clicks the button and then counts
// frames, since a capture is spread over the frames after the click.
class SpriteCaptureTool : public SessionTest::EngineFixture {
protected:
    const char* DataFolder() const override { return "frontend"; }
    void SetUp() override {
        SessionTest::EngineFixture::SetUp();
        m_source = m_dir + "/source";
        std::filesystem::create_directories(m_source);
        // Set before the dialog and its controller exist, so the tool finds the scratch folder
        // whenever it reads the variable. The last argument replaces a value already in the
        // environment.
        setenv("STEADING_SOURCE_DIR", m_source.c_str(), 1);
        // At scale 1 the mouse positions given to Drag can be compared directly with the corners
        // GetBox returns.
        m_ui.SetScale(1.0f);
        m_ui.SetScreenSize(800, 600);
        m_window = new UI::DialogInstance(&m_ui, LoadDialogResource("SpriteCapture.rsc"));
        m_ui.AddDialog(m_window);
        m_ui.Update(0.0f);
        m_tool = Object::Cast<SpriteCaptureUI>(m_window->GetController(SpriteCaptureUI::GetStaticType()));
        ASSERT_NE(m_tool, nullptr);
        Frame();   // the device's first read has no earlier state to find presses against
    }
    void TearDown() override {
        // The environment belongs to the whole process, so a value left here would reach the tests
        // that run later.
        unsetenv("STEADING_SOURCE_DIR");
        SessionTest::EngineFixture::TearDown();
    }

    // One frame as the game runs it: input read, interface updated, then drawn.
    void Frame() {
        // The device is read first so that keys and positions just set on the backend count in
        // this same frame. Drawing comes last and leaves the draw list that BoxLines reads.
        Input::Configuration::Get()->GetDevice().Update();
        m_ui.Update(1.0f / 60.0f);
        m_ui.Draw(nullptr);
    }
    // Takes three frames: press at the start, move to the end, release. The move has a frame of
    // its own so that the end point is seen while the button is still down.
    void Drag(int32 fromX, int32 fromY, int32 toX, int32 toY, bool boxKey = true) {
        m_backend.SetKey(Input::KeyLeftControl, boxKey);
        m_backend.SetMousePosition(float(fromX), float(fromY));
        m_backend.SetMouseButton(Input::MouseLeft, true);
        Frame();
        // The key goes up while the button is held: it matters only at the press, and the box must
        // go on following the mouse without it.
        m_backend.SetKey(Input::KeyLeftControl, false);
        m_backend.SetMousePosition(float(toX), float(toY));
        Frame();
        m_backend.SetMouseButton(Input::MouseLeft, false);
        Frame();
    }
    // Gives 4 when the outline is drawn, one line for each side, and 0 when it is hidden. It sees
    // only what the last Frame drew.
    int32 BoxLines() const {
        int32 lines = 0;
        for (const UI::DrawItem& item : m_ui.GetDrawList())
            if (item.kind == UI::DrawItem::Line && item.color == BoxColour) ++lines;
        return lines;
    }
    void Name(const char* path) { m_window->FindElement<UI::EditElement>("editCapture")->SetText(path); }
    // The typed path has no extension: "pond" is expected at data/pond.rsc under the source
    // folder.
    std::string Target(const char* path) const { return m_source + "/data/" + path + ".rsc"; }
    // The capture as the file holds it.
    static bool ReadBack(const std::string& file, UI::SpriteCapture& capture) {
        System::String error;
        auto document = IO::TextDocument::Load(file.c_str(), error);
        if (!document || document->GetObjectCount() != 1) return false;
        IO::TextReadStream stream(*document, 0);
        return capture.Serialize(stream);
    }

    UI::UserInterface m_ui;
    UI::DialogInstance* m_window = nullptr;
    SpriteCaptureUI* m_tool = nullptr;
    std::string m_source;
};

TEST_F(SpriteCaptureTool, ABoxDraggedEitherWayIsWrittenTwoFramesAfterThePress) {
    EXPECT_EQ(m_window->FindElement<UI::EditElement>("editCapture")->GetText(), System::String("Game/Help/Dialog/"));
    struct Case { int32 fromX, fromY, toX, toY; const char* path; int32 x1, y1, x2, y2; };
    // The second drag runs from bottom right to top left and must give the same ordered corners as
    // the first. The third never leaves its pixel.
    const Case cases[] = {
        {90, 95, 170, 125, "Game/Help/Dialog/pondDown", 90, 95, 170, 125},
        {170, 125, 90, 95, "Game/Help/Dialog/pondUp", 90, 95, 170, 125},
        {300, 250, 300, 250, "Game/Help/Dialog/dot", 300, 250, 300, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Drag(c.fromX, c.fromY, c.toX, c.toY);
        EXPECT_FALSE(m_tool->IsDragging());
        EXPECT_EQ(BoxLines(), 4) << "the outline shows the dragged box";
        Name(c.path);
        ASSERT_TRUE(m_ui.Click("buttonCapture"));
        int32 x1, y1, x2, y2;
        m_tool->GetBox(x1, y1, x2, y2);
        EXPECT_EQ(x1, c.x1);
        EXPECT_EQ(y1, c.y1);
        EXPECT_EQ(x2, c.x2);
        EXPECT_EQ(y2, c.y2);
        // The first frame after the click only takes the outline away; the file must not exist
        // until the second.
        Frame();
        EXPECT_EQ(BoxLines(), 0) << "the outline is not captured";
        EXPECT_FALSE(std::filesystem::exists(Target(c.path)));
        Frame();
        ASSERT_TRUE(std::filesystem::exists(Target(c.path))) << m_tool->GetError().c_str();
        EXPECT_TRUE(m_tool->GetError().IsEmpty());
        EXPECT_FALSE(m_tool->IsCapturing());
        Frame();
        EXPECT_EQ(BoxLines(), 4) << "the outline is back";

        UI::SpriteCapture capture;
        ASSERT_TRUE(ReadBack(Target(c.path), capture));
        // Both corners belong to the box, hence the 1: 90 to 170 is 81 wide, 95 to 125 is 31 high,
        // and the dot is 1 by 1.
        EXPECT_EQ(capture.GetWidth(), c.x2 - c.x1 + 1);
        EXPECT_EQ(capture.GetHeight(), c.y2 - c.y1 + 1);
        bool subject = false;
        for (const UI::DrawItem& item : capture.GetItems()) {
            EXPECT_NE(item.color, BoxColour);
            subject |= item.kind == UI::DrawItem::Text && item.text == System::String("Millpond");
        }
        // True for the two wide boxes and false for the dot, which lies away from the text, so
        // items outside the box must be left out as well.
        EXPECT_EQ(subject, c.x1 != c.x2) << "the text under the box is in the capture";
    }
}

TEST_F(SpriteCaptureTool, APressWithoutTheKeyStartsNoBox) {
    // Leaves a known box behind, which the second drag would replace if a press without the key
    // could start one.
    Drag(90, 95, 170, 125);
    Drag(10, 10, 300, 250, false);
    int32 x1, y1, x2, y2;
    m_tool->GetBox(x1, y1, x2, y2);
    EXPECT_EQ(x1, 90);
    EXPECT_EQ(y1, 95);
    EXPECT_EQ(x2, 170);
    EXPECT_EQ(y2, 125);
}

// The typed path is the developer's raw text: nothing outside the data folder is written, and a
// write that fails is reported with the box and the tool as they were.
TEST_F(SpriteCaptureTool, PathsOutsideTheDataFolderAndFailedWritesAreRefused) {
    // "Game/Help/..\..\pond" would resolve to a place inside the data folder and is refused all
    // the same: a parent step is not allowed wherever it leads.
    const char* refused[] = {"/tmp/pond", "\\pond", "Game/../../pond", "..", "Game/Help/..\\..\\pond",
                             "Game/Help/Dialog/", "", "C:pond"};
    Drag(90, 95, 170, 125);
    for (const char* path : refused) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(SpriteCaptureUI::CheckPath(path).IsEmpty());
        Name(path);
        ASSERT_TRUE(m_ui.Click("buttonCapture"));
        // The refusal comes from the click itself, with no frame in between.
        EXPECT_FALSE(m_tool->IsCapturing());
        EXPECT_FALSE(m_tool->GetError().IsEmpty());
        Frame();
        // A capture would have hidden the outline in this frame, so four lines also show that none
        // began.
        EXPECT_EQ(BoxLines(), 4);
    }
    // Two dots inside a name are no parent step, so "my..pond" passes.
    for (const char* path : {"pond", "Game/Help/Dialog/pond", "Game/Help/my..pond"})
        EXPECT_TRUE(SpriteCaptureUI::CheckPath(path).IsEmpty()) << path;
    EXPECT_FALSE(std::filesystem::exists(m_dir + "/pond.rsc"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/pond.rsc"));

    // The source folder is a file: the write fails.
    std::filesystem::remove_all(m_source);
    std::ofstream(m_source) << "not a folder";
    Name("Game/Help/Dialog/pond");
    // The path itself is good, so the click starts a capture and the error can appear only once
    // the second frame tries to write.
    ASSERT_TRUE(m_ui.Click("buttonCapture"));
    Frame();
    Frame();
    EXPECT_FALSE(m_tool->IsCapturing());
    EXPECT_NE(m_tool->GetError().Find("could not be written"), -1) << m_tool->GetError().c_str();
    Frame();
    EXPECT_EQ(BoxLines(), 4);
}

}  // namespace
#endif
