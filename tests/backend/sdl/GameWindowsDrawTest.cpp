// The windows of a running town as they reach the screen: the status bar draws inside its own
// rectangle at both interface scales, and the town hall's graph draws its first series in the
// slot's colour inside the graph and nowhere outside the window. The window is made 1280 x 720
// for these and put back afterwards.
#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "game/ui/GameUIFixture.h"
#include "game/ui/game/TownHallUI.h"
#include "ui/ContainerElements.h"
#include "ui/GraphElement.h"

namespace {

constexpr int32 ScreenWidth = 1280;
constexpr int32 ScreenHeight = 720;

class GameWindowsDraw : public GameUITest::GameUIFixture {
protected:
    void SetUp() override {
        std::string reason;
        m_window = WindowTest::Window(&reason);
        if (!m_window) GTEST_SKIP() << "no display for a window: " << reason;
        GameUIFixture::SetUp();
        if (HasFatalFailure()) return;
        m_window->Install();
        Resize(ScreenWidth, ScreenHeight);
    }
    void TearDown() override {
        if (!m_window) return;
        GameUIFixture::TearDown();
        Resize(WindowTest::Width, WindowTest::Height);
        m_window->Install();
        // The other window tests load their own resources from tests/data, quietly.
        auto& factory = *Object::ExternalFactory::_singleton;
        factory.SetLoadBit(-1);
        factory.Clean();
        factory.SetSearchDirectories({System::String(TestData::Dir())});
        factory.SetQuiet(true);
    }
    void Resize(int32 width, int32 height) {
        SDL_SetWindowSize(m_window->GetWindow(), width, height);
        // The display takes the new size in its own time: wait until a cleared frame fills it.
        for (int32 tries = 0; tries < 100; ++tries) {
            // The GL drawable follows the window at a buffer swap.
            SDL_GL_SwapWindow(m_window->GetWindow());
            SDL_PumpEvents();
            int w = 0, h = 0;
            SDL_GL_GetDrawableSize(m_window->GetWindow(), &w, &h);
            if (w == width && h == height) {
                m_window->GetVideo().SetSize(w, h);
                WindowTest::BeginFrame();
                const std::vector<uint32> frame = WindowTest::ReadFrame();
                if (!frame.empty() && (frame.back() & 0xFFFFFF) == (WindowTest::Background & 0xFFFFFF)) break;
            }
            SDL_Delay(10);
        }
        SDL_Event resized{};
        resized.type = SDL_WINDOWEVENT;
        resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        m_window->HandleEvent(resized);
    }
    // The interface alone over the background, read back, after two seconds: the game's fade
    // from black and the windows' fade-in are over by then.
    std::vector<uint32> DrawInterface(GameLoop& game) {
        Frame(game, 120);
        // The pointer is no part of any window.
        game.GetUserInterface()->EnableCursor(false);
        WindowTest::BeginFrame();
        game.GetUserInterface()->Draw(Video::Device::Get().GetContext());
        return WindowTest::ReadFrame();
    }
    static int32 Count(const std::vector<uint32>& frame, const UI::Rect& r, bool inside, bool (*match)(uint32)) {
        const int32 w = Video::Device::Get().GetWidth(), h = Video::Device::Get().GetHeight();
        int32 n = 0;
        for (int32 y = 0; y < h; ++y)
            for (int32 x = 0; x < w; ++x) {
                const bool in = x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
                if (in == inside && match(frame[size_t(y) * size_t(w) + size_t(x)])) ++n;
            }
        return n;
    }
    static bool In(const UI::Rect& r, int32 x, int32 y) {
        return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
    }
    static bool Ink(uint32 c) { return (c & 0xFFFFFF) != (WindowTest::Background & 0xFFFFFF); }
    static bool Yellow(uint32 c) {
        return WindowTest::Red(c) >= 250 && WindowTest::Green(c) >= 250 && WindowTest::Blue(c) <= 5;
    }
    void SetScale(GameLoop& game, int32 percent) {
        m_settings.uiScale = percent;
        m_global->ApplyToUserInterface(*game.GetUserInterface());
        Frame(game);
    }

    Sdl::SdlBackend* m_window = nullptr;
};

TEST_F(GameWindowsDraw, StatusBarDrawsInItsRectangleAtBothScales) {
    GameLoop& game = StartTown(8);
    UI::UserInterface& ui = *game.GetUserInterface();
    ASSERT_EQ(Video::Device::Get().GetWidth(), ScreenWidth);
    Frame(game);
    UI::DialogInstance* bar = nullptr;
    for (UI::DialogInstance* d = ui.GetFirstDialog(); d; d = ui.GetNextDialog(d))
        if (!bar && d->GetDialog() && d->GetDialog()->GetPath() == "Dialog/StatusBar.rsc") bar = d;
    ASSERT_NE(bar, nullptr) << "the game opens its status bar";
    for (int32 percent : {100, 200}) {
        SCOPED_TRACE("UIScale " + std::to_string(percent));
        SetScale(game, percent);
        ASSERT_EQ(ui.GetScale(), percent / 100.0f);
        const UI::Rect r = bar->GetRoot()->GetScreenRect();
        ASSERT_GT(r.width, 0);
        ASSERT_GT(r.height, 0);
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.width, ScreenWidth);
        EXPECT_LE(r.y + r.height, ScreenHeight);
        // What the other windows cover counts for neither side.
        std::vector<UI::Rect> others;
        for (UI::DialogInstance* d = ui.GetFirstDialog(); d; d = ui.GetNextDialog(d))
            if (d != bar) others.push_back(d->GetRoot()->GetScreenRect());
        const std::vector<uint32> frame = DrawInterface(game);
        int32 inside = 0, outside = 0, area = 0;
        for (int32 y = 0; y < ScreenHeight; ++y)
            for (int32 x = 0; x < ScreenWidth; ++x) {
                if (std::any_of(others.begin(), others.end(), [&](const UI::Rect& o) { return In(o, x, y); })) continue;
                const bool ink = Ink(frame[size_t(y) * ScreenWidth + size_t(x)]);
                if (In(r, x, y)) {
                    ++area;
                    inside += ink;
                } else {
                    outside += ink;
                }
            }
        // Its texts, figures and meters are drawn on its rectangle, nothing beyond it.
        EXPECT_GT(inside, area / 20);
        EXPECT_EQ(outside, 0);
    }
    SetScale(game, 100);
}

TEST_F(GameWindowsDraw, TownHallGraphDrawsItsFirstSeriesInsideTheGraph) {
    GameLoop& game = StartTown(8);
    TownRegistry& town = *game.GetTownRegistry();
    // A year of census: the citizens' line stands well above the graph's floor.
    while (town.GetSampleCount() < 48) town.TakeCensus();
    UI::DialogInstance* hall = OpenWindow(game, "Dialog/TownHall.rsc");
    ASSERT_NE(Controller<TownHallUI>(hall), nullptr);
    auto* tabs = hall->FindElement<UI::TabElement>("tabs");
    ASSERT_NE(tabs, nullptr);
    for (int32 t = 0; t < tabs->GetTabCount(); ++t)
        if (tabs->GetTabPage(t)->FindElement("graphData")) tabs->SetActiveTab(t);
    Frame(game);
    auto* graph = hall->FindElement<UI::GraphElement>("graphData");
    ASSERT_NE(graph, nullptr);
    ASSERT_TRUE(graph->IsVisible());
    ASSERT_EQ(graph->GetGraphColor(0), System::Color(0xFFFFFF00u));

    const std::vector<uint32> frame = DrawInterface(game);
    const UI::Rect inside = graph->GetScreenRect();
    const UI::Rect window = hall->GetRoot()->GetScreenRect();
    // The line runs across the graph: yellow in most of its columns.
    int32 columns = 0;
    const int32 w = Video::Device::Get().GetWidth();
    for (int32 x = inside.x; x < inside.x + inside.width; ++x)
        for (int32 y = inside.y; y < inside.y + inside.height; ++y)
            if (Yellow(frame[size_t(y) * size_t(w) + size_t(x)])) {
                ++columns;
                break;
            }
    EXPECT_GT(columns, inside.width * 3 / 4);
    EXPECT_EQ(Count(frame, window, false, Yellow), 0);
}

}  // namespace
