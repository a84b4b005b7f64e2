// The staffing lesson in a real window at 1280 x 720 with the interface at 150, reached by the
// pointer from the first lesson: a citizen stands on the site's cells right under the pointer, in
// front of the site, and the click where the arrow points opens the site's window all the same.
#include <memory>

#include "GameWindowFixture.h"
#include "achievement/AchievementInstance.h"
#include "achievement/GoalInstance.h"
#include "game/citizen/CitizenComponent.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/entity/presentation/PickingComponent.h"
#include "game/session/GameCamera.h"
#include "game/session/GameLoop.h"
#include "game/session/Player.h"
#include "game/session/PlayerLimits.h"
#include "game/town/MapComponent.h"
#include "game/town/TownRegistry.h"
#include "game/tutorial/ScenarioGoals.h"
#include "game/tutorial/ScenarioStart.h"
#include "game/tutorial/TutorialInstance.h"
#include "game/tutorial/UIPath.h"
#include "game/ui/frontend/TutorialUI.h"
#include "game/world/Map.h"
#include "object/ExternalFactory.h"
#include "picking/PickingMesh.h"
#include "picking/Scene.h"
#include "ui/ControlElements.h"
#include "ui/DialogInstance.h"
#include "ui/UserInterface.h"

namespace {

using namespace WindowTest;

// Plays the opening lessons by simulated clicks, then sets up a pick in which a citizen and a
// building compete for the same pixel. The helpers find the running tutorial and turn elements and
// world points into window pixels. The test runs as a chain: each click must advance the tutorial
// before the next target exists, the building must be placed before the citizen is moved onto it,
// and the overlap is proved before the final click. The result is read from the open window and
// the entity it belongs to.
class TutorialSiteClick : public GameWindow {
protected:
    TutorialSiteClick() : GameWindow(1280, 720, "tutorial_site") {}

    // Reached through the scenario's first goal; null when there is no scenario or that goal is of
    // another kind.
    TutorialInstance* Tutorial() const {
        Achievement::AchievementInstance* scenario = m_game->GetScenarioInstance();
        auto* goal = scenario ? Object::Cast<FinishTutorialInstance>(scenario->GetGoalList().GetGoal(0)) : nullptr;
        return goal ? goal->GetTutorial() : nullptr;
    }
    // The centre of an element, clicked by the pointer.
    void ClickElement(const UI::Element& element) {
        const UI::Rect r = element.GetScreenRect();
        ClickPixel(r.x + r.width / 2, r.y + r.height / 2);
    }
    // The camera's transform is refreshed first, so the projection matches where the camera is
    // now. False means either that the projection failed or that the pixel lies outside the
    // window: at a width of 1280, x = 1279 is in and 1280 is out.
    bool OnScreen(const Math::Vector3& point, int32& x, int32& y) const {
        Math::Vector2 p;
        m_game->GetCamera()->UpdateTransform();
        if (!m_game->GetCamera()->WorldToScreen(point, p)) return false;
        x = int32(p.x), y = int32(p.y);
        return x >= 0 && y >= 0 && x < m_width && y < m_height;
    }
};

TEST_F(TutorialSiteClick, AClickThroughACitizenStandingOnTheSiteOpensTheSite) {
    m_settings.uiScale = 150;
    GameStart start;
    System::String error;
    ASSERT_TRUE(MakeScenarioStart(FirstSteps, start, error)) << error.c_str();
    m_game = std::make_unique<GameLoop>(std::move(start));
    m_game->LoadAll();
    m_game->Startup();
    ASSERT_TRUE(m_game->HasLoaded()) << m_game->GetLoadError().c_str();
    Frames(90);
    TutorialInstance* tutorial = Tutorial();
    ASSERT_NE(tutorial, nullptr);
    TutorialUI* lesson = tutorial->GetUI();
    ASSERT_NE(lesson, nullptr);
    Player& player = *m_game->GetPlayer();
    UI::UserInterface& ui = *m_game->GetUserInterface();

    // The welcome's Go on, the faster button, the marked ground: each by the pointer.
    ClickElement(*lesson->nextButton);
    Frames(4);
    // Steps count from 0, so leaving the welcome gives 1. The check is fatal because later clicks
    // rely on this lesson having begun.
    ASSERT_EQ(tutorial->GetStepIndex(), 1);
    UI::Element* faster = ui.FindOpenElement("Toolbar_Faster");
    ASSERT_NE(faster, nullptr);
    ClickElement(*faster);
    Frames(4);
    ASSERT_EQ(tutorial->GetStepIndex(), 2);
    // The ground's pixel moves while the camera flies, so it is projected only afterwards. The
    // wait ends with the flight, and the cap of 600 keeps an endless flight from hanging the test.
    for (int32 i = 0; i < 600 && player.IsFlying(); ++i) Frames(1);
    const ForcedPlacement marked = player.GetForcedPlacement();
    ASSERT_GE(marked.columnA, 0);
    Map& map = *m_game->GetMap();
    int32 px = 0, py = 0;
    // Integer halves pick one cell near the middle: columns 10 to 13 give 23 / 2 = 11.
    const Math::Vector3 ground =
        map.GetCellCentrePoint(map.CellIndex((marked.columnA + marked.columnB) / 2, (marked.rowA + marked.rowB) / 2), true);
    ASSERT_TRUE(OnScreen(ground, px, py)) << "the marked ground is off the screen";
    ClickPixel(px, py);
    Frames(4);
    ASSERT_EQ(tutorial->GetStepIndex(), 3) << "the lodge was not placed";

    // The town holds still; a citizen stands in the middle of the site.
    player.paused = true;
    Frames(2);
    const auto* lodgeTemplate =
        Object::Cast<ComponentDescription>(Object::ExternalFactory::_singleton->FindOrLoad("Template/Building/ForestersLodge.rsc"));
    TownRegistry& town = *m_game->GetTownRegistry();
    // Exactly one, so index 0 below can only be the lodge this test placed.
    ASSERT_EQ(town.CountZones(lodgeTemplate), 1);
    ComponentEntity* lodge = town.GetZone(lodgeTemplate, 0);
    int32 x = 0, y = 0, w = 0, h = 0;
    lodge->GetComponent<MapComponent>()->GetRect(x, y, w, h);
    ASSERT_GT(town.CountCitizens(), 0);
    ComponentEntity* citizen = town.GetCitizen(0)->GetOwner();
    auto* model = citizen->GetComponent<ModelComponent>();
    auto* picking = citizen->GetComponent<PickingComponent>();
    const auto* pickingLook = citizen->GetTemplate()->FindDescription<PickingDescription>();
    ASSERT_TRUE(model && picking && pickingLook);
    const Math::Vector3 middle = map.GetCellCentrePoint(map.CellIndex(x + w / 2, y + h / 2), true);
    model->SetPositionYaw(middle, 0.0f);
    // The picking shape is handed the model's new transform, so that the ray meets the citizen
    // where it now stands.
    picking->SetTransform(model->transform);
    // Chosen by the model's own variant and index, so the bounds belong to the look this citizen
    // wears.
    const Picking::PickingMesh* mesh = pickingLook->GetMesh(model->meshVariant, model->meshIndex);
    ASSERT_NE(mesh, nullptr);
    const Volume::Box body = mesh->GetBounds().Transformed(model->transform);
    // Aims at the middle of the body's box rather than at the feet, which stand on the cell's
    // centre.
    ASSERT_TRUE(OnScreen((body.min + body.max) * 0.5f, px, py)) << "the citizen is off the screen";
    // The pick ray is asked for without a position, so the pointer has to be moved and seen by the
    // game first.
    PointerTo(px, py);
    Frames(2);

    // The ray under the pointer meets the citizen first, and the ground under it is the site's.
    Math::Vector3 origin, direction;
    ASSERT_TRUE(player.GetPickRay(origin, direction));
    Picking::Scene::Hit hit;
    ASSERT_TRUE(m_game->GetPickingScene()->Intersect(origin, direction, PlayerLimits::PickLength, hit));
    // A void pointer carries no type, so the citizen is cast to one particular base before
    // comparing; the address of another base could differ.
    ASSERT_EQ(hit.userData, static_cast<void*>(static_cast<Object::Internal*>(citizen)))
        << "the pointer is not on the citizen";
    // Asked of the map's cells, not of the picked object. Both checks are fatal: without the
    // overlap, the click would prove nothing about clicking through a citizen.
    ASSERT_EQ(map.GetStructure(player.GetCellUnderRay(origin, direction)), lodge) << "the citizen is not over the site";

    ClickPixel(px, py);
    Frames(2);
    UI::DialogInstance* window = nullptr;
    ASSERT_NE(FindElementByUIPath(&ui, "DialogInstance:EntityUI:root:ForestersLodge", &window), nullptr)
        << "the click on the site through the citizen did nothing";
    // The path only shows that a window of this kind is open; its user object ties it to this very
    // lodge.
    EXPECT_EQ(window->GetUserObject(), lodge);
}

}  // namespace
