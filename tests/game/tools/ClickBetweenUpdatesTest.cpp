// A window on a display faster than the game's step draws frames that run no update. A click made
// during such a frame reaches the next update that runs, once: a button of the toolbar and a tool
// on the map each see it, through the main loop as a window runs it.
#include <cstdlib>
#include <functional>
#include <vector>

#include "ClockedBackend.h"
#include "game/PlayerDriver.h"
#include "game/session/SessionFixture.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/tools/PlacementTool.h"
#include "game/town/MapComponent.h"
#include "object/ExternalFactory.h"
#include "system/Application.h"
#include "ui/Element.h"
#include "ui/UserInterface.h"

using namespace SessionTest;

namespace {

// What the player does at the end of a frame, and how much time passes before the next one.
struct FrameScript {
    std::function<void(ClockedBackend&)> action;
    double stepsAfter = 1.0;
};

class ClickBetweenUpdates : public EngineFixture {
protected:
    const char* DataFolder() const override { return "../../data"; }

    // Runs the game under the main loop on a clock, one frame per script entry; answers how many
    // updates each frame ran.
    std::vector<int32> Run(GameLoop& game, ClockedBackend& clock, std::vector<FrameScript> script) {
        class Driven : public Engine::UpdateLoop {
        public:
            Driven(GameLoop& g, ClockedBackend& c, std::vector<FrameScript>& s, std::vector<int32>& u)
                : game(g), clock(c), script(s), updates(u) {}
            bool Update(System::Time dt) override {
                ++updates.back();
                return game.Update(dt);
            }
            void Draw(float) override { EndOfFrame(); }
            void DrawFailed() override { EndOfFrame(); }
            void EndOfFrame() {
                const size_t frame = updates.size() - 1;
                if (frame + 1 >= script.size()) System::Application::Quit();
                if (frame < script.size()) {
                    if (script[frame].action) script[frame].action(clock);
                    clock.AdvanceClock(script[frame].stepsAfter * Engine::MainLoop::FixedStep.AsSecondsDouble() + 1e-7);
                }
                updates.push_back(0);
            }
            GameLoop& game;
            ClockedBackend& clock;
            std::vector<FrameScript>& script;
            std::vector<int32>& updates;
        };
        std::vector<int32> updates = {0};
        clock.Install();
        System::Application::ResetQuit();
        m_main->Run(new Driven(game, clock, script, updates));
        System::Application::ResetQuit();
        m_backend.Install();
        updates.pop_back();
        return updates;
    }
    static ComponentDescription* Template(const char* path) {
        return Object::Cast<ComponentDescription>(Object::ExternalFactory::_singleton->FindOrLoad(System::String(path)));
    }
    static int32 Count(GameLoop& game, const ComponentDescription* templ) {
        int32 n = 0;
        EntityManager& entities = *game.GetEntityManager();
        for (int32 i = 0; i < entities.GetEntityCount(); ++i)
            n += !entities.GetEntity(i)->IsDead() && entities.GetEntity(i)->GetTemplate() == templ;
        return n;
    }
};

TEST_F(ClickBetweenUpdates, ReachesTheToolbarAndTheToolOnce) {
    GameLoop& game = Start(RiverTradeStart(7));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    PlayerDriver hand(m_backend, game);
    Player& player = hand.GetPlayer();
    hand.Frames(2, 1);
    player.paused = true;
    ClockedBackend clock;

    // A tap on "Faster" in a frame that runs no update: the bar sees it in the next one, once.
    UI::Element* button = game.GetUserInterface()->FindOpenElement(System::String("Toolbar_Faster"));
    ASSERT_NE(button, nullptr);
    const UI::Rect r = button->GetScreenRect();
    const float bx = float(r.x + r.width / 2), by = float(r.y + r.height / 2);
    const int32 speed = player.gameSpeed;
    ASSERT_LT(speed, 10);
    auto tap = [](ClockedBackend& c) {
        c.SetMouseButton(Input::MouseLeft, true);
        c.SetMouseButton(Input::MouseLeft, false);
    };
    // Pointer over the button, an update to see it there, the tap half a step later, a frame of
    // no update, then updates.
    std::vector<int32> updates =
        Run(game, clock,
            {{[&](ClockedBackend& c) { c.SetMousePosition(bx, by); }, 1.0}, {tap, 0.5}, {{}, 0.5}, {{}, 1.0}, {{}, 1.0}});
    EXPECT_EQ(updates, std::vector<int32>({1, 1, 0, 1, 1}));
    EXPECT_GT(player.gameSpeed, speed) << "the click reached the bar";
    // The speeds go 1, 2, 5, 10: one click is one step up.
    EXPECT_EQ(player.gameSpeed, speed == 1 ? 2 : speed == 2 ? 5 : 10);
    // A tap before a slow frame that runs three updates is one click too, not three.
    const int32 before = player.gameSpeed;
    ASSERT_LT(before, 10);
    updates = Run(game, clock, {{tap, 3.0}, {{}, 1.0}});
    EXPECT_EQ(updates, std::vector<int32>({1, 3}));
    EXPECT_EQ(player.gameSpeed, before == 2 ? 5 : 10);
    const int32 faster = player.gameSpeed;

    // The cottage tool on open ground: the button goes down in a frame of no update and up in the
    // next; the update after them places one site.
    ASSERT_TRUE(hand.ClickButton("Toolbar_Homes"));
    ASSERT_TRUE(hand.ClickButton("Toolbar_BuildCottage"));
    auto* tool = Object::Cast<PlacementTool>(player.GetTool());
    ASSERT_NE(tool, nullptr);
    int32 sx = -1, sy = -1;
    {
        const ComponentDescription* store = Template("Template/Building/Storehouse.rsc");
        EntityManager& entities = *game.GetEntityManager();
        for (int32 i = 0; i < entities.GetEntityCount() && sx < 0; ++i)
            if (ComponentEntity* e = entities.GetEntity(i); !e->IsDead() && e->GetTemplate() == store) {
                int32 w = 0, h = 0;
                e->GetComponent<MapComponent>()->GetRect(sx, sy, w, h);
            }
    }
    ASSERT_GE(sx, 0) << "no storehouse";
    hand.LookAtCell(sx, sy);
    Math::Vector2 point;
    bool found = false;
    for (int32 ring = 4; ring < 14 && !found; ++ring)
        for (int32 dy = -ring; dy <= ring && !found; ++dy)
            for (int32 dx = -ring; dx <= ring && !found; ++dx) {
                if (std::abs(dx) != ring && std::abs(dy) != ring) continue;
                if (!hand.PointAtCell(sx + dx, sy + dy)) continue;
                hand.Frame();
                PlacedFootprint f;
                found = tool->GetFootprint(f) && tool->CanPlace(f) && hand.CellToScreen(sx + dx, sy + dy, point);
            }
    ASSERT_TRUE(found) << "no open ground near the storehouse";
    ComponentDescription* cottage = Template("Template/Building/Cottage.rsc");
    const int32 cottages = Count(game, cottage);
    updates = Run(game, clock,
                  {{[&](ClockedBackend& c) { c.SetMousePosition(point.x, point.y); }, 1.0},
                   {[](ClockedBackend& c) { c.SetMouseButton(Input::MouseLeft, true); }, 0.5},
                   {[](ClockedBackend& c) { c.SetMouseButton(Input::MouseLeft, false); }, 0.5},
                   {{}, 1.0},
                   {{}, 1.0}});
    EXPECT_EQ(updates, std::vector<int32>({1, 1, 0, 1, 1}));
    EXPECT_EQ(Count(game, cottage), cottages + 1) << "the press reached the tool";
    EXPECT_EQ(player.gameSpeed, faster) << "and not the bar";
}

}  // namespace
