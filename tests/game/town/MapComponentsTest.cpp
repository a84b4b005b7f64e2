#include "TownTestSupport.h"
#include "game/entity/EntityManager.h"
#include "game/town/ContentReport.h"
#include "game/town/InteractComponent.h"
#include "game/town/MultiObjectComponent.h"
#include "game/world/Map.h"

using namespace TownTest;

namespace {

class MapComponents : public TownTest::Town {
protected:
    void SetUp() override {
        Town::SetUp();
        MakeTown(32);
        ContentReport::Clear();
    }
};

struct RotationCase {
    int32 rotation;    // as given
    int32 stored;      // as kept
};

class FootprintRotations : public MapComponents, public ::testing::WithParamInterface<RotationCase> {};

}  // namespace

TEST_P(FootprintRotations, PlacedOnAreaClearedAndClearedOnLeaving) {
    const RotationCase& p = GetParam();
    // The field's layout is 3 wide and 2 high; turned a quarter it covers 2 x 3 map cells.
    const bool quarter = p.stored == 90 || p.stored == 270;
    const int32 w = quarter ? 2 : 3, h = quarter ? 3 : 2, x = 5, y = 7;
    ComponentEntity* field = Make("Field");
    auto* footprint = field->GetComponent<MapComponent>();
    footprint->SetRect(x, y, w, h, p.rotation);
    EXPECT_EQ(footprint->GetRotation(), p.stored);
    field->DispatchOnAddToWorld();
    Map& map = *world->map;
    // Not placed on joining the world: only when the area has been cleared.
    EXPECT_FALSE(footprint->IsPlaced());
    EXPECT_EQ(map.GetGroundEntity(Cell(x, y)), nullptr);
    field->BroadcastEvent(EntityLimits::EventAreaCleared);
    ASSERT_TRUE(footprint->IsPlaced());
    const char* layout = "##.|#__|";
    for (int32 dy = 0; dy < h; ++dy)
        for (int32 dx = 0; dx < w; ++dx) {
            const char ch = layout[Map::FootprintLayoutIndex(dx, dy, w, h, p.stored)];
            const int32 cell = Cell(x + dx, y + dy);
            EXPECT_EQ(map.GetGroundEntity(cell), ch == '.' ? nullptr : field) << dx << "," << dy;
            EXPECT_EQ(map.GetCellType(cell), ch == '#' ? CellType::Slow : CellType::Open) << dx << "," << dy;
            // The zone is the cells' structure; its open cells count as a path instead.
            EXPECT_EQ(map.GetStructure(cell), ch == '.' ? nullptr : field) << dx << "," << dy;
            EXPECT_EQ(map.GetRoadCount(cell), ch == '.' ? 1 : 0) << dx << "," << dy;
        }
    footprint->PlaceOnMap();   // twice writes once
    field->Kill();
    EXPECT_FALSE(footprint->IsPlaced());
    for (int32 dy = 0; dy < h; ++dy)
        for (int32 dx = 0; dx < w; ++dx) {
            const int32 cell = Cell(x + dx, y + dy);
            EXPECT_EQ(map.GetGroundEntity(cell), nullptr);
            EXPECT_EQ(map.GetStructure(cell), nullptr);
            EXPECT_EQ(map.GetCellType(cell), CellType::Open);
            EXPECT_EQ(map.GetRoadCount(cell), 0);
        }
    footprint->RemoveFromMap();   // nothing placed: nothing happens
}

INSTANTIATE_TEST_SUITE_P(Rotations, FootprintRotations,
                         ::testing::Values(RotationCase{0, 0}, RotationCase{90, 90}, RotationCase{180, 180},
                                           RotationCase{270, 270}, RotationCase{450, 90}, RotationCase{-90, 270},
                                           RotationCase{720, 0}),
                         [](const auto& info) {
                             const int32 r = info.param.rotation;
                             return r < 0 ? "minus" + std::to_string(-r) : std::to_string(r);
                         });

TEST_F(MapComponents, CentreCellAndABuildingIsBothStructureAndGroundEntity) {
    ComponentEntity* yard = Make("Yard");
    auto* footprint = yard->GetComponent<MapComponent>();
    footprint->SetRect(10, 20, 3, 2, 0);
    int32 c, r;
    footprint->GetCenterCell(c, r);
    EXPECT_EQ(c, 11);
    EXPECT_EQ(r, 21);
    EXPECT_EQ(footprint->GetCenterCellIndex(), 21 * 32 + 11);
    EXPECT_EQ(footprint->GetArea(), 6);

    ComponentEntity* house = Place("House", 4, 4, 2, 2);   // placed on attach, with a zone
    EXPECT_EQ(world->map->GetStructure(Cell(5, 5)), house);
    EXPECT_EQ(world->map->GetGroundEntity(Cell(5, 5)), house);
    EXPECT_EQ(world->map->GetCellType(Cell(5, 5)), CellType::Blocked);
}

TEST_F(MapComponents, MultiObjectPartsFollowTheirController) {
    EntityManager manager;
    auto make = [&](const char* name) { return new ComponentEntity(Template(name)); };
    ComponentEntity* fence = make("Fence");
    ComponentEntity* posts[2] = {make("Post"), make("Post")};
    ComponentEntity* stray = make("Citizen");   // a part without a footprint: content error
    auto* multi = fence->GetComponent<MultiObjectComponent>();
    for (int32 i = 0; i < 2; ++i) {
        posts[i]->GetComponent<MapComponent>()->SetRect(3 + i, 3, 1, 1, 0);
        posts[i]->GetComponent<ModelComponent>()->transform = Math::Transform::FromTranslation(CellCentre(3 + i, 3));
        multi->AddPart(posts[i]);
        manager.Add(posts[i], 3);
    }
    multi->AddPart(nullptr);
    multi->AddPart(stray);
    manager.Add(stray, 0);
    manager.Add(fence, 3);   // enters state 2: the posts' footprints go down
    for (ComponentEntity* post : posts) EXPECT_TRUE(post->GetComponent<MapComponent>()->IsPlaced());
    EXPECT_EQ(world->map->GetGroundEntity(Cell(4, 3)), posts[1]);
    EXPECT_EQ(ContentReport::GetReports().size(), 1u);

    // The controller's interaction points are its parts': two doors each, numbered on.
    auto* interact = fence->GetComponent<InteractComponent>();
    EXPECT_EQ(interact->CountPoints(0), 4);
    const Math::Vector3 third = interact->GetPointTransform(0, 2);
    EXPECT_EQ(third.x, CellCentre(4, 3).x);
    EXPECT_EQ(third.y, CellCentre(4, 3).y - 2.0f);
    EXPECT_EQ(interact->GetPointTransform(0, 4).x, 0.0f);

    // Events reach the parts: taking a post off the grid and clearing the area puts it back.
    posts[0]->GetComponent<MapComponent>()->RemoveFromMap();
    fence->BroadcastEvent(EntityLimits::EventAreaCleared);
    EXPECT_TRUE(posts[0]->GetComponent<MapComponent>()->IsPlaced());

    // The controller leaving takes its live parts with it, once each.
    manager.Remove(posts[1]);
    manager.Remove(fence);
    for (ComponentEntity* post : posts) EXPECT_TRUE(post->IsDead());
    EXPECT_EQ(world->map->GetGroundEntity(Cell(3, 3)), nullptr);
    manager.Update(System::Time::FromTicks(1));
    manager.ClearAll();
}

TEST_F(MapComponents, NearestPointReportsOnlyItsOwnImprovement) {
    ComponentEntity* yard = Place("Yard", 10, 10);
    auto* interact = yard->GetComponent<InteractComponent>();
    EXPECT_EQ(interact->CountPoints(0), 1);   // "Use" is no kind
    EXPECT_EQ(interact->CountPoints(2), 1);
    Math::Vector3 out(7, 7, 7);
    int32 best = 0;   // an earlier list already found something at no cost
    EXPECT_FALSE(interact->FindNearestPoint(0, CellCentre(10, 4), out, best));
    EXPECT_EQ(out.x, 7.0f);
    EXPECT_TRUE(interact->FindNearestUsePoint(CellCentre(10, 4), out));
    EXPECT_EQ(world->map->CellIndexAt(out), Cell(10, 8));
    Math::Vector3 position;
    float heading = 0;
    EXPECT_TRUE(interact->FindNamedPoint("create", position, heading));
    EXPECT_EQ(world->map->CellIndexAt(position), Cell(12, 10));
    EXPECT_FALSE(interact->FindNamedPoint("chimney", position, heading));
}
