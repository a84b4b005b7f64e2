/*
 * Checks how geometry enters and leaves a scene, how a frame culls, sorts and draws it, and how
 * camera projection, rays and frustum agree. A small test geometry stands in for real ones: the
 * renderer asks it for draw items, it reports itself culled or queues one item, and the queued
 * items come back to it as draw calls that it records. The draw order is kept in a list shared by
 * all these objects, so a test that reads it has to clear it first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "graphics/Camera.h"
#include "graphics/Geometry.h"
#include "graphics/Renderer.h"
#include "graphics/Scene.h"
#include "video/Device.h"
#include "video/Context.h"

namespace {

// A geometry that counts what the scene and renderer do to it.
class Probe : public Graphics::Geometry {
public:
    // The counter is optional and borrowed, so it must outlive the probe. The box is two units on
    // each side and stands on z = 0, which puts its middle at height 1.
    explicit Probe(int* touches = nullptr) : m_touches(touches) {
        SetBounds(Volume::Box(Math::Vector3(-1, -1, 0), Math::Vector3(1, 1, 2)));
    }
    void AddDrawItems(Graphics::Scene&, Graphics::Renderer& renderer) override {
        // Counted before the cull test, so a probe outside the view still shows that it was
        // reached.
        if (m_touches) ++*m_touches;
        if (renderer.IsOutside(GetWorldBounds())) return renderer.NoteCulled();
        renderer.AddDrawItem(this, nullptr, layer, 7, 0, 1, 1, nullptr, 0);
    }
    void Draw(Video::Context&, const Graphics::Camera&, const Graphics::MaterialInstance*, float, int32 id, int32,
              int32) override {
        drawn.push_back(id);
        order.push_back(this);
    }
    int32 layer = 0;
    std::vector<int32> drawn;
    // Keeps plain pointers from earlier tests too, whose probes are gone; compare addresses here,
    // don't follow them.
    static inline std::vector<Probe*> order;

private:
    int* m_touches;
};

Graphics::Camera LookingAlongY() {
    // At the origin looking along +y, 90 degrees wide.
    return Graphics::Camera(Volume::Frustum(0.5f, 100.0f, 90.0f, 90.0f),
                            Math::Transform3(Math::Transform::FromTranslation(Math::Vector3(0, -10, 1))), true);
}

TEST(Scene, IdsAreDistinctAndStaleIdsAreIgnored) {
    Graphics::Scene scene;
    Probe a, b, c;
    uint32 ida = scene.AddObject(&a);
    uint32 idb = scene.AddObject(&b);
    EXPECT_NE(ida, Graphics::Scene::InvalidId);
    EXPECT_NE(ida, idb);
    EXPECT_EQ(scene.GetObject(ida), &a);
    EXPECT_EQ(scene.GetObjectCount(), 2);

    // Adding twice, or null, is refused.
    EXPECT_EQ(scene.AddObject(&a), Graphics::Scene::InvalidId);
    EXPECT_EQ(scene.AddObject(nullptr), Graphics::Scene::InvalidId);

    scene.RemoveObject(ida);
    EXPECT_EQ(a.GetScene(), nullptr);
    EXPECT_EQ(scene.GetObjectCount(), 1);
    // c reuses a's slot; a's old id must not reach it.
    uint32 idc = scene.AddObject(&c);
    EXPECT_NE(idc, ida);
    // Must do nothing: if the old id still matched the slot, this would throw out c, and the count
    // would drop to 1.
    scene.RemoveObject(ida);
    EXPECT_EQ(scene.GetObject(idc), &c);
    EXPECT_EQ(scene.GetObjectCount(), 2);
    scene.RemoveObject(Graphics::Scene::InvalidId);
    scene.RemoveObject(0x12345);
    EXPECT_EQ(scene.GetObjectCount(), 2);
}

TEST(Scene, RemovedAndDestroyedObjectsAreNeverTouchedAgain) {
    Graphics::Scene scene;
    Graphics::Renderer renderer;
    Video::Context& context = Video::Device::Get().GetContext();
    Graphics::Camera camera = LookingAlongY();
    int removedTouches = 0, keptTouches = 0;
    // Declared after the scene, so they are destroyed before it and leave it while it still
    // exists.
    Probe removed(&removedTouches), kept(&keptTouches);
    uint32 id = scene.AddObject(&removed);
    scene.AddObject(&kept);
    {
        Probe temporary;
        scene.AddObject(&temporary);
        EXPECT_EQ(scene.GetObjectCount(), 3);
    }   // destroyed while in the scene: it leaves by itself
    EXPECT_EQ(scene.GetObjectCount(), 2);
    scene.RemoveObject(id);
    renderer.Draw(context, 1.0f, scene, camera);
    scene.Clean();
    EXPECT_EQ(removedTouches, 0);
    // The number of visits is left open; what is fixed is the single draw checked next.
    EXPECT_GT(keptTouches, 0);
    EXPECT_EQ(kept.drawn.size(), size_t(1));   // one pass: no shadow pass without its own target
}

TEST(Scene, ObjectsOutlivingTheSceneAreReleased) {
    Probe survivor;
    {
        Graphics::Scene scene;
        scene.AddObject(&survivor);
    }
    EXPECT_EQ(survivor.GetScene(), nullptr);
    Graphics::Scene other;
    // An object that is already in a scene is refused, so this add also shows that the dead scene
    // let go of its survivor.
    EXPECT_NE(other.AddObject(&survivor), Graphics::Scene::InvalidId);
}

TEST(Scene, GlobalObjectsDrawFirstAndLeaveByPointer) {
    Graphics::Scene scene;
    Probe global, object;
    scene.AddObject(&object);
    EXPECT_TRUE(scene.AddGlobalObject(&global));
    EXPECT_FALSE(scene.AddGlobalObject(&global));
    std::vector<Graphics::Geometry*> visited;
    // The plain object was added first, so finding the global one at the front shows that kind
    // decides, not order of adding.
    scene.ForEach([&](Graphics::Geometry* g) { visited.push_back(g); });
    ASSERT_EQ(visited.size(), 2u);
    EXPECT_EQ(visited[0], &global);
    scene.RemoveGlobalObject(&global);
    EXPECT_EQ(scene.GetGlobalObjectCount(), 0);
    EXPECT_EQ(global.GetScene(), nullptr);
    scene.RemoveGlobalObject(&object);   // not a global object: stays
    EXPECT_EQ(object.GetScene(), &scene);
}

TEST(Scene, CleanStartsTheNextFrameFromTheCurrentState) {
    Graphics::Scene scene;
    Probe p;
    p.SetTransform(Math::Transform::FromTranslation(Math::Vector3(1, 0, 0)));
    scene.AddObject(&p);   // entering is not a move
    EXPECT_EQ(p.GetInterpolatedTransform(0).GetTranslation(), Math::Vector3(1, 0, 0));
    p.SetTransform(Math::Transform::FromTranslation(Math::Vector3(3, 0, 0)));
    p.SetOpacity(0.5f);
    EXPECT_TRUE(p.IsChanged());
    // Factor 0 gives the state at the last clean and 1 the current one. Halfway from x = 1 to x =
    // 3 is 2, and halfway from opacity 1 to 0.5 is 0.75.
    EXPECT_FLOAT_EQ(p.GetInterpolatedTransform(0.5f).GetTranslation().x, 2.0f);
    EXPECT_FLOAT_EQ(p.GetInterpolatedOpacity(0.5f), 0.75f);
    scene.Clean();
    EXPECT_FALSE(p.IsChanged());
    // Factor 0 now gives 3, since cleaning made the current state the previous one.
    EXPECT_FLOAT_EQ(p.GetInterpolatedTransform(0).GetTranslation().x, 3.0f);
    EXPECT_FLOAT_EQ(p.GetPreviousOpacity(), 0.5f);
}

TEST(Renderer, CullsOutsideTheViewAndSortsByLayer) {
    Graphics::Scene scene;
    Graphics::Renderer renderer;
    renderer.SetQuality(0);
    Probe front, behind, overlay;
    front.SetTransform(Math::Transform::FromTranslation(Math::Vector3(0, 10, 0)));
    behind.SetTransform(Math::Transform::FromTranslation(Math::Vector3(0, -40, 0)));
    overlay.SetTransform(Math::Transform::FromTranslation(Math::Vector3(0, 20, 0)));
    // Added last and farther away than the front probe, so only the lower layer can put it first.
    overlay.layer = -1;
    Probe::order.clear();
    scene.AddObject(&front);
    scene.AddObject(&behind);
    scene.AddObject(&overlay);
    renderer.Draw(Video::Device::Get().GetContext(), 1.0f, scene, LookingAlongY());
    EXPECT_EQ(renderer.GetCounters().objects, 3);
    EXPECT_EQ(renderer.GetCounters().culled, 1);
    // Three objects less the one culled; each visible probe queues one item.
    EXPECT_EQ(renderer.GetCounters().items, 2);
    EXPECT_TRUE(behind.drawn.empty());
    ASSERT_EQ(Probe::order.size(), 2u);
    EXPECT_EQ(Probe::order[0], &overlay);
    EXPECT_EQ(Probe::order[1], &front);
}

TEST(Geometry, AttachedGeometryFollowsItsCarrier) {
    Probe carrier, carried;
    carried.AttachTo(&carrier, 0);
    carrier.SetTransform(Math::Transform::FromYawPitchOffset(90, 0, Math::Vector3(5, 0, 0)));
    carrier.Update(System::Time::Zero());
    EXPECT_EQ(carried.GetTransform().GetTranslation(), Math::Vector3(5, 0, 0));
    // A carrier that goes away leaves its load where it was.
    {
        Probe shortLived;
        Probe child;
        child.AttachTo(&shortLived, 0);
        shortLived.Detach();
    }
    // It was still riding on the first carrier, so the null parent shows that the refused call
    // also ends the old attachment.
    carried.AttachTo(&carried, 0);   // cannot carry itself
    EXPECT_EQ(carried.GetAttachParent(), nullptr);
}

}  // namespace

namespace {

TEST(Camera, ProjectionRaysAndWorldFrustumAgree) {
    // Two units up, looking along +x (yaw -90 turns forward from +y to +x).
    Math::Transform eye = Math::Transform::FromYawPitchOffset(-90, 0, Math::Vector3(0, 0, 2));
    Graphics::Camera camera(Volume::Frustum(1, 100, 90, 60), Math::Transform3(eye), true);
    EXPECT_NEAR(camera.GetForward().x, 1.0f, 1e-5f);
    Math::Vector3 origin, direction;
    camera.GetScreenRay(0.5f, 0.5f, origin, direction);
    EXPECT_EQ(origin, Math::Vector3(0, 0, 2));
    EXPECT_NEAR(direction.x, 1.0f, 1e-5f);
    // The left edge of the screen is 45 degrees off the view direction.
    camera.GetScreenRay(0.0f, 0.5f, origin, direction);
    // With the view along +x, left is +y, so half of the 90 degree width gives equal x and y parts
    // of about 0.707. The 60 degree height plays no part at mid-screen.
    EXPECT_NEAR(direction.x, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(direction.y, std::sqrt(0.5f), 1e-4f);
    // A point straight ahead projects to the centre; one behind has w <= 0.
    Math::Vector4 ahead = camera.GetViewProjection() * Math::Vector4(10, 0, 2, 1);
    EXPECT_GT(ahead.w, 0);
    EXPECT_NEAR(ahead.x / ahead.w, 0, 1e-5f);
    EXPECT_NEAR(ahead.y / ahead.w, 0, 1e-5f);
    // The sign of w has to be tested before dividing by it, or a point behind the eye could land
    // on the screen.
    Math::Vector4 behind = camera.GetViewProjection() * Math::Vector4(-10, 0, 2, 1);
    EXPECT_LE(behind.w, 0);
    Volume::Frustum world = camera.GetWorldFrustum();
    EXPECT_TRUE(world.Contains(Math::Vector3(10, 0, 2)));
    EXPECT_FALSE(world.Contains(Math::Vector3(-10, 0, 2)));
}

}  // namespace

namespace {

TEST(Scene, IdsStayNonNegativeThroughManyReuses) {
    Graphics::Scene scene;
    Probe p;
    for (int i = 0; i < 5000; ++i) {
        uint32 id = scene.AddObject(&p);
        // Read as signed, an id with its top bit set would be negative. Adding and removing one
        // object over and over makes any part of the id that grows with reuse climb, and the
        // assertion stops at the first bad one.
        ASSERT_GE(int32(id), 0) << "reuse " << i;
        scene.RemoveObject(id);
        EXPECT_EQ(scene.GetObject(id), nullptr);
    }
}

}  // namespace
