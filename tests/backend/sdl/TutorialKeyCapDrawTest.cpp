// The first lesson's key pictures as a real window shows them: each key a light cap with its
// name drawn on it in dark ink, at every interface scale the options offer.
#include <memory>
#include <string>
#include <vector>

#include "GameWindowFixture.h"
#include "game/session/GameLoop.h"
#include "game/tutorial/ScenarioStart.h"
#include "input/Configuration.h"
#include "ui/DialogInstance.h"
#include "ui/Element.h"
#include "ui/TextElements.h"
#include "ui/UserInterface.h"

namespace {

// Steps the game in a fixed-size window, reads one drawn frame back and counts bright and dark
// pixels inside rectangles taken from the live interface tree. The fixture advances the game and
// gathers elements by name; the test restarts the game for each scale and measures each cap and
// name. Nothing is stepped between the draw and the measurements, because the rectangles and the
// pixels must describe the same moment. The width also serves as the row stride into the frame.
constexpr int32 LessonWidth = 1280;
constexpr int32 LessonHeight = 720;

class TutorialKeyCaps : public WindowTest::GameWindow {
protected:
    TutorialKeyCaps() : GameWindow(LessonWidth, LessonHeight, "key_caps") {}

    // Events are pumped before the device update and the game step, so input that arrives is seen
    // in the same pass.
    void Frames(int32 count) {
        for (int32 i = 0; i < count; ++i) {
            WindowTest::Window()->PumpEvents();
            Input::Configuration::Get()->GetDevice().Update();
            m_game->Update(Engine::MainLoop::FixedStep);
        }
    }
    // Depth first, appending to the list so that one list can gather several dialogs. A hidden
    // element ends the descent, so a name inside a hidden parent is not counted.
    static void Collect(UI::Element* e, const char* name, std::vector<UI::Element*>& out) {
        if (!e || !e->IsVisible()) return;
        if (e->GetName() == name) out.push_back(e);
        for (int32 i = 0; i < e->ChildCount(); ++i) Collect(e->Child(i), name, out);
    }
    // An unweighted sum of the channels: a grey of 170 gives 510 and passes as light, a grey of 80
    // gives 240 and passes as ink.
    static uint32 Brightness(uint32 p) { return WindowTest::Red(p) + WindowTest::Green(p) + WindowTest::Blue(p); }
};

TEST_F(TutorialKeyCaps, EachKeyIsACapWithItsNameOnIt) {
    // The lesson is placed for the player's scale when it starts: a game of its own at each.
    for (int32 percent : {100, 125, 150}) {
        SCOPED_TRACE(percent);
        if (m_game) m_game->Shutdown();
        m_game.reset();
        m_settings.uiScale = percent;
        GameStart start;
        System::String error;
        ASSERT_TRUE(MakeScenarioStart(WindowTest::FirstSteps, start, error)) << error.c_str();
        m_game = std::make_unique<GameLoop>(std::move(start));
        m_game->LoadAll();
        m_game->Startup();
        ASSERT_TRUE(m_game->HasLoaded()) << m_game->GetLoadError().c_str();
        UI::UserInterface& ui = *m_game->GetUserInterface();
        Frames(90);
        // 125 percent must read back as 1.25; otherwise the loop could measure one scale three
        // times and still pass.
        ASSERT_FLOAT_EQ(ui.GetScale(), float(percent) / 100.0f);
        // The cursor's own pixels could be counted as ink or face.
        ui.EnableCursor(false);
        WindowTest::BeginFrame();
        m_game->Draw(1.0f);
        const std::vector<uint32> frame = WindowTest::ReadFrame();
        std::vector<UI::Element*> names;
        for (UI::DialogInstance* d = ui.GetFirstDialog(); d; d = ui.GetNextDialog(d)) Collect(d->GetRoot(), "keyName", names);
        // Fatal, since an empty list would skip every check below.
        ASSERT_EQ(names.size(), 4u) << "the lesson's four movement keys";
        for (UI::Element* name : names) {
            const std::string key = Object::Cast<UI::TextElement>(name)->GetText().c_str();
            SCOPED_TRACE(key);
            ASSERT_FALSE(key.empty());
            ASSERT_NE(name->GetParent(), nullptr);
            const UI::Rect cap = name->GetParent()->GetScreenRect(), text = name->GetScreenRect();
            // A cap without area would pass the light share as 0 >= 0.
            ASSERT_GT(cap.width, 4);
            ASSERT_GT(cap.height, 4);
            // Fatal because the loops below index the frame directly from the cap's corners.
            ASSERT_TRUE(cap.x + cap.width <= LessonWidth && cap.y + cap.height <= LessonHeight && cap.x >= 0 && cap.y >= 0)
                << "the cap [" << cap.x << " " << cap.y << " " << cap.width << " " << cap.height << "] leaves the screen";
            EXPECT_TRUE(text.x >= cap.x && text.y >= cap.y && text.x + text.width <= cap.x + cap.width &&
                        text.y + text.height <= cap.y + cap.height)
                << "the name lies off its cap";
            // The cap's face is light; the name's ink on it is dark.
            int32 light = 0, ink = 0, all = 0;
            for (int32 y = cap.y; y < cap.y + cap.height; ++y)
                for (int32 x = cap.x; x < cap.x + cap.width; ++x) {
                    const uint32 b = Brightness(frame[size_t(y) * LessonWidth + size_t(x)]);
                    light += b >= 500 ? 1 : 0;
                    ink += b <= 250 ? 1 : 0;
                    ++all;
                }
            // Doubling avoids a rounded half: of 900 pixels, 450 must be light. Sums from 251 to
            // 499 count as neither light nor ink.
            EXPECT_GE(light * 2, all) << "a light face";
            EXPECT_GE(ink, 6) << "the name drawn on the face";
            // Where the name stands: dark letters on the light face, not light letters on the
            // window's dark panel.
            int32 lightUnderName = 0, inkOnName = 0, underName = 0;
            for (int32 y = text.y; y < text.y + text.height; ++y)
                for (int32 x = text.x; x < text.x + text.width; ++x) {
                    const uint32 b = Brightness(frame[size_t(y) * LessonWidth + size_t(x)]);
                    lightUnderName += b >= 500 ? 1 : 0;
                    inkOnName += b <= 250 ? 1 : 0;
                    ++underName;
                }
            // An empty name box would pass here with 0 >= 0, but fails the ink count that follows.
            EXPECT_GE(lightUnderName * 2, underName) << "the name stands on the face";
            EXPECT_GE(inkOnName, 6) << "dark letters where the name is";
        }
    }
}

}  // namespace
