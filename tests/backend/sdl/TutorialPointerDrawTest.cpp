// The tutorial's pointer as a real window draws it, in the lessons of the real content: the glow
// sits centred on the element the lesson speaks of and inside its window, and the arrow is drawn
// beside that element, or above a building, turned toward it. Where something is drawn is found
// by drawing the same frame with and without it and comparing the read-back pixels.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GameWindowFixture.h"
#include "game/entity/ComponentEntity.h"
#include "save/SavedState.h"
#include "game/session/GameCamera.h"
#include "game/session/GameLoop.h"
#include "game/session/Player.h"
#include "game/town/MapComponent.h"
#include "game/town/TownRegistry.h"
#include "game/tutorial/ScenarioStart.h"
#include "game/tutorial/TutorialServices.h"
#include "game/ui/frontend/TutorialHighlightDialog.h"
#include "game/ui/frontend/TutorialUI.h"
#include "game/world/Map.h"
#include "object/ExternalFactory.h"
#include "ui/ContainerElements.h"
#include "ui/ControlElements.h"
#include "ui/Dialog.h"
#include "ui/DialogInstance.h"
#include "ui/UIConstants.h"
#include "ui/UserInterface.h"

namespace {

using namespace WindowTest;

constexpr int32 ScreenWidth = 1280;
constexpr int32 ScreenHeight = 720;

// The pixels one part of the interface draws: a bounding box, their count and their centre.
struct Drawn {
    int32 count = 0;
    int32 x0 = ScreenWidth, y0 = ScreenHeight, x1 = -1, y1 = -1;
    double cx = 0.0, cy = 0.0;
    std::string Describe() const {
        return "[" + std::to_string(x0) + " " + std::to_string(y0) + " .. " + std::to_string(x1) + " " +
               std::to_string(y1) + "], " + std::to_string(count) + " pixels";
    }
};

Drawn Difference(const std::vector<uint32>& with, const std::vector<uint32>& without) {
    Drawn d;
    for (int32 y = 0; y < ScreenHeight; ++y)
        for (int32 x = 0; x < ScreenWidth; ++x) {
            const uint32 a = with[size_t(y) * ScreenWidth + size_t(x)], b = without[size_t(y) * ScreenWidth + size_t(x)];
            const int32 change = std::abs(int32(Red(a)) - int32(Red(b))) + std::abs(int32(Green(a)) - int32(Green(b))) +
                                 std::abs(int32(Blue(a)) - int32(Blue(b)));
            if (change < 48) continue;
            ++d.count;
            d.x0 = std::min(d.x0, x);
            d.y0 = std::min(d.y0, y);
            d.x1 = std::max(d.x1, x);
            d.y1 = std::max(d.y1, y);
            d.cx += x;
            d.cy += y;
        }
    if (d.count > 0) {
        d.cx /= d.count;
        d.cy /= d.count;
    }
    return d;
}

std::string Box(const UI::Rect& r) {
    return "[" + std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.width) + " " +
           std::to_string(r.height) + "]";
}

class TutorialPointerDraw : public GameWindow {
protected:
    TutorialPointerDraw() : GameWindow(ScreenWidth, ScreenHeight, "tutorial_pointer") {}

    void StartLessons(int32 percent) {
        if (m_game) m_game->Shutdown();
        m_game.reset();
        m_settings.uiScale = percent;
        GameStart start;
        System::String error;
        ASSERT_TRUE(MakeScenarioStart(FirstSteps, start, error)) << error.c_str();
        m_game = std::make_unique<GameLoop>(std::move(start));
        m_game->LoadAll();
        m_game->Startup();
        ASSERT_TRUE(m_game->HasLoaded()) << m_game->GetLoadError().c_str();
        Frames(90);
        m_game->GetUserInterface()->EnableCursor(false);
    }
    UI::UserInterface& Interface() const { return *m_game->GetUserInterface(); }
    TutorialUI* Lesson() const {
        for (UI::DialogInstance* d = Interface().GetFirstDialog(); d; d = Interface().GetNextDialog(d))
            if (auto* c = d->GetController(TutorialUI::GetStaticType())) return static_cast<TutorialUI*>(c);
        return nullptr;
    }
    TutorialHighlightDialog* Highlight() const {
        for (UI::DialogInstance* d = Interface().GetFirstDialog(); d; d = Interface().GetNextDialog(d))
            if (d->IsDerivedFrom<TutorialHighlightDialog>()) return static_cast<TutorialHighlightDialog*>(d);
        return nullptr;
    }
    std::vector<uint32> Draw() {
        BeginFrame();
        m_game->Draw(1.0f);
        return ReadFrame();
    }
    // What the element draws in the frame as it stands: the frame drawn again without it.
    Drawn DrawnBy(UI::Element* element) {
        const std::vector<uint32> with = Draw();
        element->SetFlagsOnOff(UI::FlagHidden, 0);
        const std::vector<uint32> without = Draw();
        element->SetFlagsOnOff(0, UI::FlagHidden);
        return Difference(with, without);
    }
    // A click by the pointer the player moves, through the window's events.
    void ClickAt(const UI::Rect& r) {
        ClickPixel(r.x + r.width / 2, r.y + r.height / 2);
        Frames(2);   // the lesson that follows settles
    }
};

// The arrow off the element's corner that its angle names, pointing back at that corner: its
// pixels close to the element, and more of them (the head) toward it than away from it.
void ExpectArrowBeside(const Drawn& arrow, const UI::Rect& target, int32 angle, float scale) {
    SCOPED_TRACE("arrow " + arrow.Describe() + " beside " + Box(target) + " at " + std::to_string(angle));
    ASSERT_GT(arrow.count, 40) << "the arrow is drawn";
    const bool left = angle == 0 || angle == 90, above = angle == 0 || angle == 270;
    const int32 cornerX = left ? target.x : target.x + target.width;
    const int32 cornerY = above ? target.y : target.y + target.height;
    // Its sprite is 32 units square and bobs 8 units: every pixel lies within reach of the corner.
    const int32 reach = int32(std::ceil((32.0f + 8.0f + 2.0f) * scale));
    EXPECT_LE(std::abs(arrow.x0 - cornerX), reach);
    EXPECT_LE(std::abs(arrow.x1 - cornerX), reach);
    EXPECT_LE(std::abs(arrow.y0 - cornerY), reach);
    EXPECT_LE(std::abs(arrow.y1 - cornerY), reach);
    // On the corner's side of the element, not over it.
    if (left) EXPECT_LE(arrow.cx, cornerX);
    else EXPECT_GE(arrow.cx, cornerX);
    if (above) EXPECT_LE(arrow.cy, cornerY);
    else EXPECT_GE(arrow.cy, cornerY);
    // Turned toward the corner: the arrow's mass (its head) lies on the corner's side of its box.
    const double boxX = 0.5 * (arrow.x0 + arrow.x1), boxY = 0.5 * (arrow.y0 + arrow.y1);
    EXPECT_LT(std::abs(arrow.cx - cornerX), std::abs(boxX - cornerX)) << "the arrow points away from the element";
    EXPECT_LT(std::abs(arrow.cy - cornerY), std::abs(boxY - cornerY)) << "the arrow points away from the element";
}

// The glow centred on the element, a margin on every side, and inside the element's window.
void ExpectGlowAround(const Drawn& glow, const UI::Rect& target, const UI::Rect& window, float scale) {
    SCOPED_TRACE("glow " + glow.Describe() + " around " + Box(target) + " in " + Box(window));
    ASSERT_GT(glow.count, 0) << "the glow is drawn";
    const double tx = target.x + 0.5 * (target.width - 1), ty = target.y + 0.5 * (target.height - 1);
    EXPECT_NEAR(0.5 * (glow.x0 + glow.x1), tx, 2.0) << "the glow is not centred on its element";
    EXPECT_NEAR(0.5 * (glow.y0 + glow.y1), ty, 2.0) << "the glow is not centred on its element";
    EXPECT_LT(glow.x0, target.x);
    EXPECT_GT(glow.x1, target.x + target.width - 1);
    EXPECT_LE(glow.x1 - glow.x0 + 1, target.width + int32(std::ceil(2 * HighlightLimits::GlowMargin * scale)) + 2);
    EXPECT_TRUE(glow.x0 >= window.x && glow.y0 >= window.y && glow.x1 < window.x + window.width &&
                glow.y1 < window.y + window.height)
        << "the glow sticks out of its window";
}

TEST_F(TutorialPointerDraw, TheLessonsPointerStandsBesideWhatTheLessonSpeaksOf) {
    for (int32 percent : {100, 150}) {
        SCOPED_TRACE(percent);
        StartLessons(percent);
        const float scale = float(percent) / 100.0f;
        TutorialUI* lesson = Lesson();
        ASSERT_NE(lesson, nullptr) << "the lesson window is open";
        TutorialHighlightDialog* highlight = Highlight();
        ASSERT_NE(highlight, nullptr) << "the first lesson points at Go on";
        ASSERT_NE(highlight->arrow, nullptr);
        ASSERT_NE(highlight->glowGroup, nullptr);

        // The first lesson: "Go on", arrow off its lower left corner.
        const UI::Rect next = lesson->nextButton->GetScreenRect();
        ExpectArrowBeside(DrawnBy(highlight->arrow), next, 90, scale);
        ExpectGlowAround(DrawnBy(highlight->glowGroup), next, lesson->GetWindow()->GetRoot()->GetScreenRect(), scale);

        // Go on, pressed by the pointer: the speed lesson hides it and points at the toolbar's
        // faster button instead, whose press ends the lesson.
        ClickAt(next);
        Frames(4);
        EXPECT_TRUE(lesson->nextButton->IsHidden()) << "the speed lesson's lock leaves Go on showing";
        highlight = Highlight();
        ASSERT_NE(highlight, nullptr) << "the speed lesson points at the faster button";
        UI::Element* faster = nullptr;
        for (UI::DialogInstance* d = Interface().GetFirstDialog(); d && !faster; d = Interface().GetNextDialog(d))
            if (UI::Element* e = d->FindElement("Toolbar_Faster"); e && e->IsVisible()) faster = e;
        ASSERT_NE(faster, nullptr);
        ExpectArrowBeside(DrawnBy(highlight->arrow), faster->GetScreenRect(), 270, scale);
        m_game->GetPlayer()->gameSpeed = 1;
        ClickAt(faster->GetScreenRect());
        Frames(4);
        EXPECT_EQ(m_game->GetPlayer()->gameSpeed, 2) << "the faster button was pressed";
        EXPECT_EQ(Highlight(), nullptr) << "the lesson after it points at nothing yet";

        // The building lesson locks nothing and Go on does not end it: disabled, and so not drawn.
        EXPECT_FALSE(lesson->nextButton->IsEnabled()) << "Go on is usable in a lesson it does not end";
        const std::vector<uint32> shown = Draw();
        const uint32 flags = lesson->nextButton->GetFlags();
        lesson->nextButton->SetFlagsOnOff(UI::FlagHidden, 0);
        const Drawn goOn = Difference(shown, Draw());
        lesson->nextButton->SetFlagsOnOff(flags & UI::FlagHidden, ~flags & UI::FlagHidden);
        EXPECT_EQ(goOn.count, 0) << "Go on is drawn in a lesson it does not end: " << goOn.Describe();
    }
}

TEST_F(TutorialPointerDraw, TheArrowStandsAboveItsBuildingPointingDown) {
    for (int32 percent : {100, 150}) {
        SCOPED_TRACE(percent);
        StartLessons(percent);
        TownRegistry& town = *m_game->GetTownRegistry();
        ASSERT_GT(town.CountResidences(), 0);
        ComponentEntity* home = town.GetResidence(0);
        int32 x = 0, y = 0, w = 0, h = 0;
        home->GetComponent<MapComponent>()->GetRect(x, y, w, h);
        Math::Vector3 p = m_game->GetMap()->GetCellSurfacePoint(x + w / 2, y + h / 2);
        p.z = 0.0f;
        m_game->GetCamera()->SetLookAt(p);
        m_game->GetCamera()->UpdateTransform();
        auto* dialog = Object::Cast<UI::Dialog>(Object::ExternalFactory::_singleton->FindOrLoad("Dialog/TutorialHighlight.rsc"));
        ASSERT_NE(dialog, nullptr);
        auto* highlight = new TutorialHighlightDialog(&Interface(), dialog, nullptr, nullptr, 0, home);
        Interface().AddDialog(highlight);
        m_game->GetPlayer()->paused = true;
        Frames(3);
        UI::Rect units;
        ASSERT_TRUE(GetTutorialPlayer().GetEntityScreenRect(home, units)) << "the home is on screen";
        const UI::Rect r{Interface().ToPixels(units.x), Interface().ToPixels(units.y), Interface().ToPixels(units.width),
                         Interface().ToPixels(units.height)};
        const Drawn arrow = DrawnBy(highlight->arrow);
        SCOPED_TRACE("arrow " + arrow.Describe() + " over the home at " + Box(r));
        ASSERT_GT(arrow.count, 40) << "the arrow is drawn";
        const double centreX = r.x + 0.5 * r.width, centreY = r.y + 0.5 * r.height;
        const double bob = 8.0 * Interface().GetScale() + 2.0;
        // Above the centre of the building's picture, its tip reaching down to it.
        EXPECT_LE(arrow.y1, centreY + bob);
        EXPECT_GE(arrow.y1, centreY - bob - 4.0 * Interface().GetScale());
        EXPECT_LT(arrow.x0, centreX + 2.0);
        EXPECT_GT(arrow.x1, centreX - 2.0);
        EXPECT_TRUE(r.Contains(arrow.x1, arrow.y1)) << "the arrow's tip is on the building";
        // Pointing down at it: its head, the heavier end, is the lower one.
        EXPECT_GT(arrow.cy, 0.5 * (arrow.y0 + arrow.y1)) << "the arrow points away from the building";
        Interface().CloseDialog(highlight);
        Frames(1);
    }
}

// The glow is a frame around its element, not a wash over it: the element's own pixels stay as
// they are (Go on still reads as a button to press), the frame shows on all four sides, and
// around the toolbar's faster button it keeps off the buttons beside it.
TEST_F(TutorialPointerDraw, TheGlowFramesItsElementAndLeavesItReadable) {
    // The pixels the glow changes inside a rectangle, and the frame's on each side of one.
    const auto changedIn = [](const std::vector<uint32>& a, const std::vector<uint32>& b, const UI::Rect& r) {
        int32 n = 0;
        for (int32 y = std::max(r.y, 0); y < std::min(r.y + r.height, ScreenHeight); ++y)
            for (int32 x = std::max(r.x, 0); x < std::min(r.x + r.width, ScreenWidth); ++x) {
                const uint32 p = a[size_t(y) * ScreenWidth + size_t(x)], q = b[size_t(y) * ScreenWidth + size_t(x)];
                n += std::abs(int32(Red(p)) - int32(Red(q))) + std::abs(int32(Green(p)) - int32(Green(q))) +
                             std::abs(int32(Blue(p)) - int32(Blue(q))) >= 48
                         ? 1
                         : 0;
            }
        return n;
    };
    for (int32 percent : {100, 150}) {
        SCOPED_TRACE(percent);
        StartLessons(percent);
        TutorialUI* lesson = Lesson();
        ASSERT_NE(lesson, nullptr);
        TutorialHighlightDialog* highlight = Highlight();
        ASSERT_NE(highlight, nullptr);
        ASSERT_NE(highlight->glowGroup, nullptr);
        const int32 margin = Interface().ToPixels(HighlightLimits::GlowMargin);
        auto framed = [&](UI::Element* target) {
            const UI::Rect r = target->GetScreenRect();
            SCOPED_TRACE("around " + Box(r));
            const std::vector<uint32> with = Draw();
            highlight->glowGroup->SetFlagsOnOff(UI::FlagHidden, 0);
            const std::vector<uint32> without = Draw();
            highlight->glowGroup->SetFlagsOnOff(0, UI::FlagHidden);
            EXPECT_EQ(changedIn(with, without, r), 0) << "the glow covers its element";
            const UI::Rect sides[] = {{r.x, r.y - margin, r.width, margin},
                                      {r.x, r.y + r.height, r.width, margin},
                                      {r.x - margin, r.y, margin, r.height},
                                      {r.x + r.width, r.y, margin, r.height}};
            for (const UI::Rect& side : sides) {
                // The screen's edge cuts the frame off an element that stands at it.
                if (side.y + side.height > ScreenHeight || side.x + side.width > ScreenWidth) continue;
                EXPECT_GT(changedIn(with, without, side), std::min(side.width, side.height))
                    << "no frame beside " << Box(side);
            }
            return std::pair(with, without);
        };
        framed(lesson->nextButton);

        ClickAt(lesson->nextButton->GetScreenRect());
        Frames(4);
        highlight = Highlight();
        ASSERT_NE(highlight, nullptr);
        ASSERT_NE(highlight->glowGroup, nullptr);
        UI::Element* faster = nullptr;
        UI::DialogInstance* toolbar = nullptr;
        for (UI::DialogInstance* d = Interface().GetFirstDialog(); d && !faster; d = Interface().GetNextDialog(d))
            if (UI::Element* e = d->FindElement("Toolbar_Faster"); e && e->IsVisible()) faster = e, toolbar = d;
        ASSERT_NE(faster, nullptr);
        const auto [with, without] = framed(faster);
        // The toolbar's other buttons, the menu button beside it among them, stay readable: the
        // frame, 13 units off the faster button, may cross a neighbour's face with one thin
        // edge (2 units thick), never fill it.
        const UI::Rect f = faster->GetScreenRect();
        const int32 edge = Interface().ToPixels(2) + 1;
        std::vector<UI::Element*> stack{toolbar->GetRoot()};
        int32 others = 0;
        while (!stack.empty()) {
            UI::Element* e = stack.back();
            stack.pop_back();
            for (int32 i = 0; i < e->ChildCount(); ++i) stack.push_back(e->Child(i));
            if (e == faster || !e->AsButton() || !e->IsVisible()) continue;
            const UI::Rect r = e->GetScreenRect();
            if (std::abs(r.y - f.y) > f.height || std::abs(r.x - f.x) > 3 * f.width) continue;
            ++others;
            // Its face, inside the few pixels of its own frame.
            const UI::Rect face{r.x + 3, r.y + 3, r.width - 6, r.height - 6};
            EXPECT_LE(changedIn(with, without, face), edge * std::max(face.width, face.height))
                << "the glow covers the button at " << Box(r);
        }
        EXPECT_GT(others, 0) << "no button beside the faster one";
    }
}

// The lesson window keeps clear of what a lesson points at: the marked ground of the building
// lesson, once the camera has flown to it, lies outside the window on screen, at either scale.
TEST_F(TutorialPointerDraw, TheLessonWindowLeavesTheMarkedGroundInSight) {
    for (int32 percent : {100, 150}) {
        SCOPED_TRACE(percent);
        StartLessons(percent);
        TutorialUI* lesson = Lesson();
        ASSERT_NE(lesson, nullptr);
        // Through the first two lessons by the pointer: Go on, then the faster button.
        ClickAt(lesson->nextButton->GetScreenRect());
        Frames(4);
        UI::Element* faster = nullptr;
        for (UI::DialogInstance* d = Interface().GetFirstDialog(); d && !faster; d = Interface().GetNextDialog(d))
            if (UI::Element* e = d->FindElement("Toolbar_Faster"); e && e->IsVisible()) faster = e;
        ASSERT_NE(faster, nullptr);
        m_game->GetPlayer()->gameSpeed = 1;
        ClickAt(faster->GetScreenRect());
        // The camera's flight to the marked ground.
        Frames(120);
        const ForcedPlacement f = m_game->GetPlayer()->GetForcedPlacement();
        ASSERT_GE(f.columnA, 0) << "the building lesson marks no ground";
        Map& map = *m_game->GetMap();
        int32 x0 = ScreenWidth, y0 = ScreenHeight, x1 = -1, y1 = -1;
        for (int32 row : {f.rowA, f.rowB + 1})
            for (int32 column : {f.columnA, f.columnB + 1}) {
                Math::Vector2 p;
                ASSERT_TRUE(m_game->GetCamera()->WorldToScreen(map.GetCellSurfacePoint(column, row), p));
                x0 = std::min(x0, int32(p.x)), x1 = std::max(x1, int32(p.x));
                y0 = std::min(y0, int32(p.y)), y1 = std::max(y1, int32(p.y));
            }
        const UI::Rect ground{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
        const UI::Rect window = lesson->GetWindow()->GetRoot()->GetScreenRect();
        SCOPED_TRACE("the marked ground at " + Box(ground) + ", the lesson at " + Box(window));
        EXPECT_TRUE(ground.x >= 0 && ground.y >= 0 && ground.x + ground.width <= ScreenWidth &&
                    ground.y + ground.height <= ScreenHeight)
            << "the marked ground is not on the screen";
        const bool covered = ground.x < window.x + window.width && window.x < ground.x + ground.width &&
                             ground.y < window.y + window.height && window.y < ground.y + ground.height;
        EXPECT_FALSE(covered) << "the lesson window lies over the marked ground";

        // Dragged by its title over the marked ground, it stays where the player put it.
        UI::Element* title = lesson->GetWindow()->FindElement("borderTitle");
        ASSERT_NE(title, nullptr);
        const UI::Rect bar = title->GetScreenRect();
        const int32 fromX = bar.x + 8, fromY = bar.y + bar.height / 2;
        const int32 toX = fromX + (ground.x + ground.width / 2 - window.x) - 8, toY = fromY + (ground.y - window.y);
        PointerTo(fromX, fromY);
        Frames(2);
        PointerButton(fromX, fromY, true);
        Frames(2);
        PointerTo((fromX + toX) / 2, (fromY + toY) / 2);
        Frames(2);
        PointerTo(toX, toY);
        Frames(2);
        PointerButton(toX, toY, false);
        Frames(30);
        const UI::Rect moved = lesson->GetWindow()->GetRoot()->GetScreenRect();
        EXPECT_NEAR(moved.x, window.x + (toX - fromX), 2) << "the moved window was put back";
        EXPECT_NEAR(moved.y, window.y + (toY - fromY), 2) << "the moved window was put back";
    }
}

}  // namespace
