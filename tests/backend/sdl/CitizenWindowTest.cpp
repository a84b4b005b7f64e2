// A citizen's window in the real window: a click on a citizen of a running town opens it over the
// citizen, it draws inside its rectangle, the rectangle doubles at "UIScale" 200, and dragging its
// title border with the mouse pins it where it was dropped.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TestData.h"
#include "GameWindowFixture.h"
#include "engine/Engine.h"
#include "engine/MainLoop.h"
#include "game/citizen/CitizenComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/session/GameCamera.h"
#include "game/session/GameLoop.h"
#include "game/session/GameSettings.h"
#include "game/session/GlobalData.h"
#include "game/session/Player.h"
#include "game/town/TownRegistry.h"
#include "game/ui/game/EntityUI.h"
#include "game/ui/game/GameWindows.h"
#include "input/Configuration.h"
#include "object/ExternalFactory.h"
#include "object/ExternalList.h"
#include "save/SavedState.h"
#include "ui/DialogInstance.h"
#include "ui/Dialog.h"
#include "ui/UserInterface.h"
#include "video/Device.h"
#include "volume/Rectangle.h"

namespace {

using namespace WindowTest;

constexpr int32 ScreenWidth = 1280;
constexpr int32 ScreenHeight = 720;

class CitizenWindow : public GameWindow {
protected:
    CitizenWindow() : GameWindow(ScreenWidth, ScreenHeight, "citizen_window") {}

    GameLoop& StartTown(int32 uiScale) {
        if (m_game) m_game->Shutdown();
        m_game.reset();
        m_settings.uiScale = uiScale;
        GameStart start;
        start.seed = 5;
        start.townName = "Brackenford";
        auto* factory = Object::ExternalFactory::_singleton;
        start.terrainGenerator = factory->FindOrLoad(System::String("Game/Terrain/Meadows.rsc"));
        start.climateGenerator = factory->FindOrLoad(System::String("Game/Climate/Temperate.rsc"));
        start.mapGenerator = factory->FindOrLoad(System::String("Game/StartCondition/Settlers.rsc"));
        m_game = std::make_unique<GameLoop>(std::move(start));
        m_game->LoadAll();
        m_game->Startup();
        EXPECT_TRUE(m_game->HasLoaded()) << m_game->GetLoadError().c_str();
        m_game->GetPlayer()->paused = true;
        // The town fades in from black at the start.
        for (int32 i = 0; i < 600 && Ui().GetFullscreenFadeAlpha() > 0.0f; ++i) Frames(1);
        EXPECT_EQ(Ui().GetFullscreenFadeAlpha(), 0.0f);
        return *m_game;
    }

    // Frames as the main loop runs them, the world held still: events, devices, game.
    void Frames(int32 count) {
        for (int32 i = 0; i < count; ++i) {
            Window()->PumpEvents();
            Input::Configuration::Get()->GetDevice().Update();
            m_game->GetPlayer()->paused = true;
            m_game->Update(Engine::MainLoop::FixedStep);
        }
    }
    std::vector<uint32> Draw() {
        BeginFrame();
        m_game->Draw(1.0f);
        return ReadFrame();
    }

    UI::UserInterface& Ui() { return *m_game->GetUserInterface(); }

    // Where the entity shows on the screen, in pixels; false when it does not.
    bool Shown(ComponentEntity* entity, float& x, float& y) {
        Volume::Rectangle r;
        if (!m_game->GetPlayer()->GetEntityScreenRect(entity, r)) return false;
        x = (r.left + r.right) * 0.5f * Ui().GetScale();
        y = (r.top + r.bottom) * 0.5f * Ui().GetScale();
        return true;
    }

    // Pans the camera until the entity shows at the pixel, measuring how the picture follows the
    // look-at point; false when it cannot be brought there.
    bool BringTo(ComponentEntity* entity, float tx, float ty) {
        GameCamera& camera = *m_game->GetCamera();
        for (int32 step = 0; step < 8; ++step) {
            camera.UpdateTransform();
            float x = 0, y = 0;
            if (!Shown(entity, x, y)) return false;
            if (std::abs(tx - x) < 3.0f && std::abs(ty - y) < 3.0f) return true;
            const Math::Vector3 at = camera.GetLookAt();
            float jx[2] = {}, jy[2] = {};
            for (int32 axis = 0; axis < 2; ++axis) {
                Math::Vector3 probe = at;
                (axis == 0 ? probe.x : probe.y) += 1.0f;
                camera.SetLookAt(probe);
                camera.UpdateTransform();
                float px = 0, py = 0;
                const bool seen = Shown(entity, px, py);
                camera.SetLookAt(at);
                if (!seen) return false;
                jx[axis] = px - x;
                jy[axis] = py - y;
            }
            const float det = jx[0] * jy[1] - jx[1] * jy[0];
            if (std::abs(det) < 1e-4f) return false;
            const float ex = tx - x, ey = ty - y;
            Math::Vector3 next = at;
            next.x += (ex * jy[1] - jx[1] * ey) / det;
            next.y += (jx[0] * ey - ex * jy[0]) / det;
            camera.SetLookAt(next);
        }
        return false;
    }

    // The citizen nearest the middle of the screen, brought by the camera to a spot in the lower
    // half that no window covers; the pixel it shows at.
    ComponentEntity* CitizenInView(int32& x, int32& y) {
        TownRegistry& town = *m_game->GetTownRegistry();
        ComponentEntity* best = nullptr;
        float bestDistance = 0;
        for (int32 i = 0; i < town.CountCitizens(); ++i) {
            CitizenComponent* citizen = town.GetCitizen(i);
            ComponentEntity* c = citizen ? citizen->GetOwner() : nullptr;
            float cx = 0, cy = 0;
            if (!c || !Shown(c, cx, cy)) continue;
            const float d = std::abs(cx - ScreenWidth / 2) + std::abs(cy - ScreenHeight / 2);
            if (!best || d < bestDistance) {
                best = c;
                bestDistance = d;
            }
        }
        if (!best) return nullptr;
        struct Spot {
            int32 x, y;
        };
        for (const Spot spot : {Spot{800, 560}, Spot{700, 600}, Spot{900, 520}, Spot{560, 620}, Spot{640, 400}}) {
            if (Ui().GetFirstContainedDialog(spot.x, spot.y) || !BringTo(best, float(spot.x), float(spot.y))) continue;
            Frames(2);
            float cx = 0, cy = 0;
            if (!Shown(best, cx, cy)) continue;
            x = int32(cx);
            y = int32(cy);
            return best;
        }
        return nullptr;
    }

    UI::DialogInstance* EntityWindow(EntityUI*& panel) {
        for (UI::DialogInstance* d = Ui().GetFirstDialog(); d; d = Ui().GetNextDialog(d))
            if (auto* e = static_cast<EntityUI*>(d->GetController(EntityUI::GetStaticType())); e && !d->HasClosed()) {
                panel = e;
                return d;
            }
        panel = nullptr;
        return nullptr;
    }

    void Click(int32 x, int32 y) { ClickPixel(x, y); }

};

TEST_F(CitizenWindow, AClickOnACitizenDrawsItsWindowOverItAndTheTitleDragsItToAPin) {
    UI::Rect sizes[2];
    for (int32 pass = 0; pass < 2; ++pass) {
        const int32 uiScale = pass == 0 ? 100 : 200;
        SCOPED_TRACE("UIScale " + std::to_string(uiScale));
        StartTown(uiScale);
        ASSERT_FLOAT_EQ(Ui().GetScale(), uiScale / 100.0f);
        ASSERT_EQ(Ui().GetScreenUnitsWidth(), ScreenWidth * 100 / uiScale);
        int32 x = 0, y = 0;
        ASSERT_NE(CitizenInView(x, y), nullptr) << "a citizen in view, clear of the windows";
        const std::vector<uint32> bare = Draw();
        Click(x, y);
        EntityUI* panel = nullptr;
        UI::DialogInstance* window = EntityWindow(panel);
        ASSERT_NE(window, nullptr) << "the click at " << x << "," << y << " opened no window";
        ComponentEntity* citizen = panel->GetEntity();
        ASSERT_NE(citizen, nullptr);
        EXPECT_NE(citizen->GetComponent<CitizenComponent>(), nullptr) << "the window is a citizen's";
        EXPECT_FALSE(panel->IsPinned());

        // Over the citizen: centred on its picture and standing on its top, as far as the screen lets;
        // where the band between the status bar and the toolbar leaves no room above, beside it.
        const UI::Rect frame = window->GetRoot()->GetRect();
        Volume::Rectangle shown;
        ASSERT_TRUE(m_game->GetPlayer()->GetEntityScreenRect(citizen, shown));
        const int32 left = std::clamp(int32((shown.left + shown.right) * 0.5f) - frame.width / 2, 0,
                                      Ui().GetScreenUnitsWidth() - frame.width);
        const int32 top = GameWindows::FreeRowsY(Ui(), int32(shown.top) - frame.height, frame.height);
        if (top + frame.height <= int32(shown.top)) {
            EXPECT_NEAR(frame.x, left, 2);
            EXPECT_NEAR(frame.y, top, 2);
        } else {
            EXPECT_TRUE(frame.x >= int32(shown.right) || frame.x + frame.width <= int32(shown.left))
                << "the window at x " << frame.x << " to " << frame.x + frame.width << " covers the citizen at "
                << shown.left << " to " << shown.right;
        }

        // Drawn: most of the window's rectangle differs from the town without it, and its panel's too.
        const std::vector<uint32> drawn = Draw();
        auto changed = [&](const UI::Rect& r) {
            int32 count = 0;
            for (int32 py = std::max(0, r.y); py < std::min(ScreenHeight, r.y + r.height); ++py)
                for (int32 px = std::max(0, r.x); px < std::min(ScreenWidth, r.x + r.width); ++px)
                    count += (drawn[size_t(py) * ScreenWidth + px] & 0xFFFFFF) != (bare[size_t(py) * ScreenWidth + px] & 0xFFFFFF);
            return count;
        };
        const UI::Rect outer = window->GetRoot()->GetScreenRect();
        ASSERT_GT(outer.width * outer.height, 0);
        EXPECT_GT(changed(outer), outer.width * outer.height / 2);
        UI::Element* page = window->FindElement("pages");
        ASSERT_NE(page, nullptr);
        const UI::Rect inner = page->GetScreenRect();
        EXPECT_GT(changed(inner), inner.width * inner.height / 4) << "the citizen panel's own page";
        sizes[pass] = outer;

        // Dragged by the title border: more than the few units a steady hand moves, then dropped.
        UI::Element* border = window->FindElement("borderTitle");
        ASSERT_NE(border, nullptr);
        const UI::Rect grip = border->GetScreenRect();
        const int32 gx = grip.x + grip.width / 2, gy = grip.y + grip.height / 2;
        const int32 dx = -120, dy = 60;
        PointerTo(gx, gy);
        Frames(1);
        PointerButton(gx, gy, true);
        Frames(1);
        for (int32 step = 1; step <= 4; ++step) {
            PointerTo(gx + dx * step / 4, gy + dy * step / 4);
            Frames(1);
        }
        PointerButton(gx + dx, gy + dy, false);
        Frames(3);
        EXPECT_TRUE(panel->IsPinned()) << "a dragged window is pinned";
        const UI::Rect dropped = window->GetRoot()->GetRect();
        EXPECT_NEAR(dropped.x, frame.x + Ui().ToUnits(dx), 2);
        EXPECT_NEAR(dropped.y, frame.y + Ui().ToUnits(dy), 2);
        Frames(30);
        EXPECT_EQ(window->GetRoot()->GetRect().x, dropped.x) << "a pinned window stays where it was dropped";
        EXPECT_EQ(window->GetRoot()->GetRect().y, dropped.y);
    }
    EXPECT_NEAR(sizes[1].width, 2 * sizes[0].width, 2);
    EXPECT_NEAR(sizes[1].height, 2 * sizes[0].height, 2);
}

}  // namespace
