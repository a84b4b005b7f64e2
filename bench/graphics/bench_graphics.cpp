// Picking rays against a town's worth of placed meshes, and the per-step update of
// thousands of animated characters.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "graphics/AnimationGroup.h"
#include "graphics/GraphicsMesh.h"
#include "graphics/MeshInstance.h"
#include "picking/PickingMesh.h"
#include "picking/Scene.h"
#include "system/Random.h"

namespace {

// A house-sized picking shape: a 2 x 2 x 2 box of 12 triangles.
std::unique_ptr<Picking::PickingMesh> MakeBox() {
    auto mesh = std::make_unique<Picking::PickingMesh>();
    Collection::Array<Math::Vector3> v;
    // The bits of i choose the corner: bit 0 gives x, bit 1 y and bit 2 z. For i = 5 the corner is
    // (1, -1, 2). The box stands on z = 0 rather than being centred on it.
    for (int i = 0; i < 8; ++i) v.Append(Math::Vector3(i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 2.f : 0.f));
    Collection::Array<int32> t;
    // Two triangles a side, in the order bottom, top, y = -1, y = 1, x = -1, x = 1. The indices
    // rely on the corner numbering above.
    const int32 faces[] = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                           2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    for (int32 i : faces) t.Append(i);
    System::String error;
    mesh->AddMesh(v, t, error);
    return mesh;
}

// All placements share one box, so the work lies in searching the scene and not in the meshes' own
// size. The box is declared before the scene that points at it and so outlives it.
void BM_PickRay2000Meshes(benchmark::State& state) {
    auto box = MakeBox();
    Picking::Scene scene;
    System::Random random(7);
    // 2,000 buildings scattered over a 256 x 256 map.
    for (int i = 0; i < 2000; ++i) {
        Math::Vector3 at(random.RandFloatTol() * 128, random.RandFloatTol() * 128, 0);
        scene.AddMesh(box.get(), Math::Transform::FromYawPitchOffset(random.RandFloat() * 360, 0, at), nullptr);
    }
    // Clicks: rays from a camera 40 units up, toward random ground points.
    std::vector<std::pair<Math::Vector3, Math::Vector3>> rays;
    // Rays are made ahead so that random draws and square roots stay out of the timed loop. The
    // count must remain a power of two for the mask used there.
    for (int i = 0; i < 1024; ++i) {
        Math::Vector3 eye(random.RandFloatTol() * 100, random.RandFloatTol() * 100 - 30, 40);
        // A ray drops 40 units while going 10 to 50 forward and up to 30 sideways, so it meets the
        // ground within about 71 units, far short of the limit of 400 passed to Intersect.
        Math::Vector3 target(eye.x + random.RandFloatTol() * 30, eye.y + 30 + random.RandFloatTol() * 20, 0);
        rays.push_back({eye, (target - eye).Normalized()});
    }
    size_t i = 0;
    int64 hits = 0;
    for (auto _ : state) {
        Picking::Scene::Hit hit;
        // The mask wraps the index: after 1023 comes 1024 & 1023 = 0, without a division.
        const auto& ray = rays[i++ & 1023];
        // The result is added as a number, so hit_share below is its mean per ray. A share near
        // zero would mean the rays mostly measure misses.
        hits += scene.Intersect(ray.first, ray.second, 400, hit);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_share"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_PickRay2000Meshes);

// The instances hold the addresses of mesh and group, so a Characters must not be moved, and both
// members are declared first to be destroyed last.
struct Characters {
    Graphics::GraphicsMesh mesh;
    Graphics::AnimationGroup group;
    std::vector<std::unique_ptr<Graphics::MeshInstance>> instances;

    explicit Characters(int count) {
        using Node = Graphics::GraphicsMesh::Node;
        std::vector<Node> nodes(7);
        const char* names[] = {"root", "legL", "legR", "body", "armL", "armR", "tool"};
        const int parents[] = {-1, 0, 0, 0, 3, 3, 5};
        for (int i = 0; i < 7; ++i) {
            nodes[size_t(i)].name = names[i];
            nodes[size_t(i)].parent = parents[i];
            nodes[size_t(i)].position = Math::Vector3(0.1f * i, 0, 0.5f);
        }
        std::vector<Graphics::GraphicsMesh::Shape> shapes(6);
        // The tool node gets no shape here, but it is still a node whose pose can be asked for.
        for (int i = 0; i < 6; ++i) shapes[size_t(i)].node = i;
        System::String error;
        mesh.Build(nodes, shapes, error);
        Graphics::Animation walk;
        walk.name = "walk";
        walk.duration = System::Time::FromSeconds(1.0);
        walk.looping = true;
        walk.rootMotion = 1.4f;
        walk.bob = 0.03f;
        for (const char* n : {"legL", "legR", "armL", "armR"}) {
            Graphics::AnimationSwing swing;
            swing.node = n;
            swing.angle = 25;
            walk.swings.push_back(swing);
        }
        group.Add(walk, error);
        System::Random random(3);
        for (int i = 0; i < count; ++i) {
            auto instance = std::make_unique<Graphics::MeshInstance>();
            instance->SetMesh(&mesh);
            instance->PlayAnimation(&group, 0, System::Time::FromSeconds(random.RandFloat()), System::Time(), 1.0f);
            instances.push_back(std::move(instance));
        }
    }
};

// One iteration steps all 5,000 characters, so a reported 1,000 microseconds means 0.2 for each.
void BM_Update5000AnimatedCharacters(benchmark::State& state) {
    Characters characters(5000);
    // This switch is static and applies to every MeshInstance, so it is set from the argument
    // before the loop starts.
    Graphics::MeshInstance::_rootOnlyUpdates = state.range(0) != 0;
    const System::Time step = System::Time::FromTicks(System::Time::TicksPerSecond / 60);
    for (auto _ : state)
        for (auto& instance : characters.instances) instance->Update(step);
    // Put back so that benchmarks run later in the same process, such as the one reading hands,
    // get full updates.
    Graphics::MeshInstance::_rootOnlyUpdates = false;
    state.SetLabel(state.range(0) ? "root only" : "full");
}
BENCHMARK(BM_Update5000AnimatedCharacters)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The worst case: every character's hand is read after every step (as if all carried tools),
// so every pose is worked out.
void BM_Update5000AndPoseEveryHand(benchmark::State& state) {
    Characters characters(5000);
    const System::Time step = System::Time::FromTicks(System::Time::TicksPerSecond / 60);
    // The name is looked up once, outside the timed loop. The tool is the deepest node, four links
    // in all: tool, armR, body, root.
    const int32 hand = characters.mesh.GetNodeIndexFromName("tool");
    float sum = 0;
    for (auto _ : state)
        for (auto& instance : characters.instances) {
            instance->Update(step);
            // Reading the hand straight after each step asks for a fresh pose every time. The sum
            // gives the value a use, and DoNotOptimize below keeps the compiler from dropping it.
            sum += instance->GetNodeToWorld(hand).GetTranslation().z;
        }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_Update5000AndPoseEveryHand)->Unit(benchmark::kMicrosecond);

}  // namespace
