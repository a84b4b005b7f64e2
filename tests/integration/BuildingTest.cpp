// A building written in resource text, built into an entity and stood in a world of real scenes
// and a real map: it shows, it can be clicked, it claims its cells, it raises the ground it
// stands on, it runs its states, and taking it away leaves nothing behind.
#include "Fixture.h"
#include "game/entity/presentation/FloorComponent.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/entity/presentation/PickingComponent.h"

using namespace Integration;

namespace {

std::vector<std::string> ComponentTypes(const ComponentEntity& e) {
    std::vector<std::string> names;
    for (int32 i = 0; i < e.GetComponentCount(); ++i)
        names.push_back(e.GetComponentAt(i) ? e.GetComponentAt(i)->TypeName() : "null");
    return names;
}

TEST_F(IntegrationTest, BuildingFromResourceTextStandsInTheScenesAndOnTheMap) {
    auto* t = Load<ComponentDescription>(kWorkshop);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetUpdateGroup(), 1);
    auto* work = t->FindDescription<WorkshopDescription>();
    ASSERT_NE(work, nullptr);
    EXPECT_EQ(work->shiftsPerBatch, 2);

    Session session;
    const int32 column = 10, row = 12, width = 3, height = 2;
    ComponentEntity* e = session.Place(kWorkshop, column, row, width, height);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(ComponentTypes(*e), (std::vector<std::string>{"StateMachineComponent", "ModelComponent",
                                                             "PickingComponent", "FloorComponent",
                                                             "WorkshopController"}));
    EXPECT_TRUE(e->IsInWorld());

    // Shown: the model's instance is the scene's one object.
    auto* model = e->GetComponent<ModelComponent>();
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(model->IsInScene());
    EXPECT_EQ(session.graphics.GetObjectCount(), 1);
    EXPECT_EQ(session.graphics.GetObject(model->sceneObject), &model->meshInstance);
    EXPECT_NE(model->meshInstance.GetMesh(), nullptr);

    // Clickable: a ray from above finds the roof and answers the entity.
    auto* picking = e->GetComponent<PickingComponent>();
    ASSERT_NE(picking, nullptr);
    EXPECT_EQ(session.picking.GetMeshCount(), 1);
    EXPECT_EQ(session.picking.GetUserData(picking->GetHandle()), e);
    const Math::Vector3 centre = model->transform.GetTranslation();
    EXPECT_FLOAT_EQ(centre.x, -4.5f);   // the middle of columns 10 to 12 on a map of 32
    EXPECT_FLOAT_EQ(centre.y, -3.0f);
    Picking::Scene::Hit hit;
    ASSERT_TRUE(session.picking.Intersect(centre + Math::Vector3(1.2f, 0.7f, 20), Math::Vector3(0, 0, -1), 100, hit));
    EXPECT_EQ(hit.userData, e);
    EXPECT_NEAR(hit.point.z, 2.0f, 1e-4f);
    EXPECT_FALSE(session.picking.Intersect(centre + Math::Vector3(2.0f, 0, 20), Math::Vector3(0, 0, -1), 100, hit));

    // On the map: its cells and no others, as the map and the entity services both see them.
    for (int32 r = row - 1; r <= row + height; ++r)
        for (int32 c = column - 1; c <= column + width; ++c) {
            const bool inside = c >= column && c < column + width && r >= row && r < row + height;
            const int32 cell = session.map.CellIndex(c, r);
            EXPECT_EQ(session.map.GetOccupant(cell), inside ? e : nullptr) << c << "," << r;
            EXPECT_EQ(session.GetCellObject(c, r), inside ? e : nullptr) << c << "," << r;
            EXPECT_EQ(session.GetCellType(c, r), inside ? CellType::Blocked : CellType::Open) << c << "," << r;
            EXPECT_EQ(session.map.GetCell(cell).meshCount, inside ? 1 : 0) << c << "," << r;
        }

    // Its floor stands in the map's structure scene: the surface there is the deck, not the ground.
    EXPECT_EQ(session.map.GetStructureScene().GetMeshCount(), 1);
    EXPECT_NEAR(session.GetSurfacePoint(centre).z, 0.5f, 1e-4f);
    EXPECT_NEAR(session.map.GetSurfacePoint(centre.x, centre.y, true).z, 0.0f, 1e-4f);

    // It runs its states: idle, then two working shifts, then idle with a batch made.
    StateMachine& machine = e->GetComponent<StateMachineComponent>()->GetMachine();
    auto* controller = e->GetComponent<WorkshopController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(machine.GetCurrentState(), 2);
    std::vector<int32> states;
    for (int32 i = 0; i < 4; ++i) {
        session.Step(kStep);
        states.push_back(machine.GetState());
    }
    EXPECT_EQ(states, (std::vector<int32>{3, 3, 2, 3}));
    EXPECT_EQ(controller->batches, 1);

    // Taken away: out of every scene and off every cell at once, deleted by the next step.
    session.Remove(e);
    EXPECT_FALSE(e->IsInWorld());
    EXPECT_EQ(session.graphics.GetObjectCount(), 0);
    EXPECT_EQ(session.picking.GetMeshCount(), 0);
    EXPECT_EQ(session.map.GetStructureScene().GetMeshCount(), 0);
    EXPECT_FALSE(session.picking.Intersect(centre + Math::Vector3(0, 0, 20), Math::Vector3(0, 0, -1), 100, hit));
    for (int32 r = row; r < row + height; ++r)
        for (int32 c = column; c < column + width; ++c) {
            const int32 cell = session.map.CellIndex(c, r);
            EXPECT_EQ(session.map.GetOccupant(cell), nullptr);
            EXPECT_EQ(session.map.GetCellType(cell), CellType::Open);
            EXPECT_EQ(session.map.GetCell(cell).meshCount, 0);
        }
    EXPECT_NEAR(session.GetSurfacePoint(centre).z, 0.0f, 1e-4f);
    EXPECT_EQ(session.entities.GetEntityCount(), 1);
    session.Step(kStep);
    EXPECT_EQ(session.entities.GetEntityCount(), 0);
}

TEST_F(IntegrationTest, BuildingsDoNotShareCells) {
    Session session;
    ComponentEntity* first = session.Place(kWorkshop, 4, 4, 3, 2);
    ASSERT_NE(first, nullptr);
    // Overlapping the first is refused and leaves nothing behind; beside it is fine.
    EXPECT_EQ(session.Place(kWorkshop, 6, 5, 3, 2), nullptr);
    EXPECT_EQ(session.entities.GetEntityCount(), 1);
    EXPECT_EQ(session.graphics.GetObjectCount(), 1);
    EXPECT_EQ(session.picking.GetMeshCount(), 1);
    EXPECT_EQ(session.map.GetOccupant(session.map.CellIndex(6, 5)), first);
    ComponentEntity* second = session.Place(kWorkshop, 7, 4, 3, 2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(session.graphics.GetObjectCount(), 2);
    EXPECT_EQ(session.map.GetStructureScene().GetMeshCount(), 2);

    // A click between their roofs picks the one it lands on.
    Picking::Scene::Hit hit;
    const Math::Vector3 down(0, 0, -1);
    ASSERT_TRUE(session.picking.Intersect(session.CellCentre(session.map.CellIndex(6, 4)) + Math::Vector3(0, 0, 9), down,
                                          100, hit));
    EXPECT_EQ(hit.userData, first);
    ASSERT_TRUE(session.picking.Intersect(session.CellCentre(session.map.CellIndex(7, 4)) + Math::Vector3(0, 0, 9), down,
                                          100, hit));
    EXPECT_EQ(hit.userData, second);
}

}  // namespace
