#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "TestResources.h"
#include "object/ExternalFactory.h"
#include "picking/PickingMesh.h"
#include "picking/Scene.h"

namespace {

using TestResources::Factory;

const Picking::PickingMesh* Mesh(const char* path) {
    return dynamic_cast<Picking::PickingMesh*>(Factory().FindOrLoad(path));
}

void ExpectNear(const Math::Vector3& a, const Math::Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

const Math::Vector3 kDown(0, 0, -1);

struct Stacked : ::testing::Test {
    const Picking::PickingMesh* floor = Mesh("picking/Floors.rsc:floor");
    const Picking::PickingMesh* roof = Mesh("picking/Floors.rsc:roof");
    Picking::Scene scene;
    int floorTag = 1, roofTag = 2;
    uint32 floorHandle = 0, roofHandle = 0;
    void SetUp() override {
        ASSERT_NE(floor, nullptr);
        ASSERT_NE(roof, nullptr);
        floorHandle = scene.AddMesh(floor, Math::Transform(), &floorTag);
        roofHandle = scene.AddMesh(roof, Math::Transform(), &roofTag);
    }
};

TEST_F(Stacked, NearestOfTwoMeshesWithPointAndNormal) {
    Picking::Scene::Hit hit;
    // From above: the roof (its triangles wound the other way still face the ray).
    ASSERT_TRUE(scene.Intersect(Math::Vector3(0.5f, -0.5f, 10), kDown, 100, hit));
    EXPECT_EQ(hit.handle, roofHandle);
    EXPECT_EQ(hit.userData, &roofTag);
    EXPECT_EQ(scene.GetUserData(hit.handle), &roofTag);
    ExpectNear(hit.point, Math::Vector3(0.5f, -0.5f, 2));
    ExpectNear(hit.normal, Math::Vector3(0, 0, 1));
    EXPECT_NEAR(hit.distance, 8.0f, 1e-4f);
    // The roof's second part (a small triangle at z 3) is nearer where it covers.
    ASSERT_TRUE(scene.Intersect(Math::Vector3(0.1f, 0.1f, 10), kDown, 100, hit));
    ExpectNear(hit.point, Math::Vector3(0.1f, 0.1f, 3));
    // From between the two, looking down: the floor; looking up: the roof from below.
    ASSERT_TRUE(scene.Intersect(Math::Vector3(0.5f, -0.5f, 1), kDown, 100, hit));
    EXPECT_EQ(hit.userData, &floorTag);
    ASSERT_TRUE(scene.Intersect(Math::Vector3(0.5f, -0.5f, 1), Math::Vector3(0, 0, 5), 100, hit));
    EXPECT_EQ(hit.userData, &roofTag);
    ExpectNear(hit.normal, Math::Vector3(0, 0, -1));
    // A slanted ray grazing the edge of the small triangle hits it first, at z 3.
    ASSERT_TRUE(scene.Intersect(Math::Vector3(-3, 0.5f, 6), Math::Vector3(1, 0, -1), 100, hit));
    ExpectNear(hit.point, Math::Vector3(0, 0.5f, 3));
    EXPECT_NEAR(hit.distance, 3 * std::sqrt(2.0f), 1e-4f);
    // Lower down it passes beside the triangle and reaches the roof proper.
    ASSERT_TRUE(scene.Intersect(Math::Vector3(-3, 0.5f, 5), Math::Vector3(1, 0, -1), 100, hit));
    ExpectNear(hit.point, Math::Vector3(0, 0.5f, 2));
}

TEST_F(Stacked, MissesOutsideAndRespectsTheDistanceLimit) {
    Picking::Scene::Hit hit;
    EXPECT_FALSE(scene.Intersect(Math::Vector3(1.5f, 0, 10), kDown, 100, hit));
    EXPECT_FALSE(scene.Intersect(Math::Vector3(0.5f, -0.5f, 10), Math::Vector3(0, 0, 1), 100, hit));
    EXPECT_FALSE(scene.Intersect(Math::Vector3(0.5f, -0.5f, 10), kDown, 7.9f, hit));
    EXPECT_TRUE(scene.Intersect(Math::Vector3(0.5f, -0.5f, 10), kDown, 8.0f, hit));
    // No limit at all; a removed mesh's slot is passed over on the way to the next one.
    const float unlimited = std::numeric_limits<float>::infinity();
    scene.RemoveMesh(roofHandle);
    ASSERT_TRUE(scene.Intersect(Math::Vector3(0.5f, -0.5f, 10), kDown, unlimited, hit));
    EXPECT_EQ(hit.handle, floorHandle);
    EXPECT_NEAR(hit.distance, 10.0f, 1e-4f);
    roofHandle = scene.AddMesh(roof, Math::Transform(), &roofTag);
    EXPECT_FALSE(scene.Intersect(Math::Vector3(0.5f, -0.5f, 10), Math::Vector3(), 100, hit));
    // A ray along an edge shared by two triangles still hits.
    EXPECT_TRUE(scene.Intersect(Math::Vector3(0, 0, 1), kDown, 100, hit));
    EXPECT_TRUE(scene.Intersect(Math::Vector3(0.25f, 0.25f, 1), kDown, 100, hit));
}

TEST_F(Stacked, TransformsAndRemovalApply) {
    Picking::Scene::Hit hit;
    // Lift and turn the floor: it now lies at z 5 around (10, 0).
    scene.SetTransform(floorHandle, Math::Transform::FromYawPitchOffset(45, 0, Math::Vector3(10, 0, 5)));
    ASSERT_TRUE(scene.Intersect(Math::Vector3(10, 1.3f, 20), kDown, 100, hit));
    EXPECT_EQ(hit.handle, floorHandle);
    ExpectNear(hit.point, Math::Vector3(10, 1.3f, 5));
    // Turned 45 degrees, the square's corner reaches 1.414 along y but not 1.5.
    EXPECT_FALSE(scene.Intersect(Math::Vector3(10, 1.5f, 20), kDown, 100, hit));
    EXPECT_FALSE(scene.Intersect(Math::Vector3(0.5f, -0.5f, 1), kDown, 100, hit));

    scene.RemoveMesh(roofHandle);
    EXPECT_FALSE(scene.IsValid(roofHandle));
    EXPECT_EQ(scene.GetUserData(roofHandle), nullptr);
    EXPECT_FALSE(scene.Intersect(Math::Vector3(0.5f, -0.5f, 10), kDown, 100, hit));
    // The freed slot's next mesh is not reached through the old handle.
    int other = 3;
    uint32 again = scene.AddMesh(roof, Math::Transform(), &other);
    EXPECT_NE(again, roofHandle);
    scene.SetMeshUserData(roofHandle, &floorTag);
    scene.SetTransform(roofHandle, Math::Transform::FromTranslation(Math::Vector3(0, 0, -50)));
    EXPECT_EQ(scene.GetUserData(again), &other);
    ASSERT_TRUE(scene.Intersect(Math::Vector3(0.5f, -0.5f, 10), kDown, 100, hit));
    EXPECT_EQ(hit.handle, again);
    EXPECT_EQ(scene.GetMeshCount(), 2);
}

// Boxes follow moves only when a query comes: whatever happened between two queries, the
// answer is the one for where the meshes stand at the second.
TEST_F(Stacked, MovesBetweenQueriesCountAtTheirLastPlacement) {
    Picking::Scene::Hit hit;
    const Math::Vector3 above(0.5f, -0.5f, 10);
    // Many moves, the last one back home: the roof is hit where it started.
    for (int i = 1; i <= 5; ++i)
        scene.SetTransform(roofHandle, Math::Transform::FromTranslation(Math::Vector3(float(i) * 20, 0, 0)));
    scene.SetTransform(roofHandle, Math::Transform());
    ASSERT_TRUE(scene.Intersect(above, kDown, 100, hit));
    EXPECT_EQ(hit.handle, roofHandle);
    // Moved away and queried, then moved back: the second query sees it back.
    scene.SetTransform(roofHandle, Math::Transform::FromTranslation(Math::Vector3(40, 0, 0)));
    ASSERT_TRUE(scene.Intersect(above, kDown, 100, hit));
    EXPECT_EQ(hit.handle, floorHandle);
    scene.SetTransform(roofHandle, Math::Transform::FromTranslation(Math::Vector3(0, 0, 1)));
    ASSERT_TRUE(scene.Intersect(above, kDown, 100, hit));
    EXPECT_EQ(hit.handle, roofHandle);
    ExpectNear(hit.point, Math::Vector3(0.5f, -0.5f, 3));
    // Moved, removed and its slot taken by a mesh elsewhere before any query: the newcomer
    // is hit where it was placed, the old move is not applied to it.
    scene.SetTransform(roofHandle, Math::Transform::FromTranslation(Math::Vector3(0, 0, 30)));
    scene.RemoveMesh(roofHandle);
    const uint32 newcomer = scene.AddMesh(roof, Math::Transform::FromTranslation(Math::Vector3(60, 0, 0)), &roofTag);
    ASSERT_TRUE(scene.Intersect(Math::Vector3(0.5f, -0.5f, 40), kDown, 100, hit));
    EXPECT_EQ(hit.handle, floorHandle);
    ASSERT_TRUE(scene.Intersect(Math::Vector3(60.5f, -0.5f, 10), kDown, 100, hit));
    EXPECT_EQ(hit.handle, newcomer);
    ExpectNear(hit.point, Math::Vector3(60.5f, -0.5f, 2));
}

TEST_F(Stacked, UserDataFiltersAndNullMeshes) {
    Picking::Scene::Hit hit;
    scene.SetMeshUserData(roofHandle, &floorTag, 7, 0,
                          [](uint32, void*, int32 group, int32) { return group != 7; });
    ASSERT_TRUE(scene.Intersect(Math::Vector3(0.5f, -0.5f, 10), kDown, 100, hit));
    EXPECT_EQ(hit.handle, floorHandle);
    uint32 nothing = scene.AddMesh(nullptr, Math::Transform(), &roofTag);
    EXPECT_TRUE(scene.IsValid(nothing));
    EXPECT_EQ(scene.GetUserData(nothing), &roofTag);
    ASSERT_TRUE(scene.Intersect(Math::Vector3(0.5f, -0.5f, 10), kDown, 100, hit));
    EXPECT_EQ(hit.handle, floorHandle);
}

TEST(PickingMesh, VerticesByMeshAndBrokenFiles) {
    const Picking::PickingMesh* roof = Mesh("picking/Floors.rsc:roof");
    ASSERT_NE(roof, nullptr);
    EXPECT_EQ(roof->GetMeshCount(), 2);
    EXPECT_EQ(roof->Vertices(0).GetCount(), 4);
    EXPECT_EQ(roof->Vertices(1).GetCount(), 3);
    EXPECT_EQ(roof->Vertices(2).GetCount(), 0);
    EXPECT_EQ(roof->GetTriangleCount(), 3);
    EXPECT_EQ(roof->GetBounds().max.z, 3.0f);

    struct Case {
        const char* path;
        const char* where;
        const char* what;
    };
    const Case cases[] = {
        {"picking/BadIndex.rsc", "BadIndex.rsc:3:", "index 3 is outside the 3 vertices"},
        {"picking/BadCount.rsc", "BadCount.rsc:3:", "do not make whole triangles"},
    };
    for (const Case& c : cases) {
        Factory().ClearErrors();
        EXPECT_EQ(Factory().FindOrLoad(c.path), nullptr);
        ASSERT_FALSE(Factory().GetErrors().empty()) << c.path;
        std::string error = Factory().GetErrors().back().str();
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
        EXPECT_NE(error.find(c.what), std::string::npos) << error;
    }

    Picking::PickingMesh built;
    Collection::Array<Math::Vector3> vertices;
    Collection::Array<int32> triangles;
    vertices.Append(Math::Vector3(0, 0, 0));
    triangles.Append(0);
    System::String error;
    EXPECT_FALSE(built.AddMesh(vertices, triangles, error));
    EXPECT_EQ(built.GetMeshCount(), 0);
}

}  // namespace

namespace {

TEST(PickingScene, HandlesStayNonNegativeThroughManyReuses) {
    Picking::Scene scene;
    for (int i = 0; i < 5000; ++i) {
        uint32 handle = scene.AddMesh(nullptr, Math::Transform());
        ASSERT_GE(int32(handle), 0) << "reuse " << i;
        scene.RemoveMesh(handle);
        EXPECT_FALSE(scene.IsValid(handle));
    }
}

}  // namespace
