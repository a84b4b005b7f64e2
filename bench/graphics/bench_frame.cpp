// One frame on the renderer side: a town of 2,000 walking characters, 1,000 buildings and the
// ground of a 512 map (256 chunk meshes of 32 x 32 cells), all in view, prepared and submitted
// through the headless recorder and through OpenGL in a window (under Xvfb in CI).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/sdl/SdlBackend.h"
#include "graphics/AnimationGroup.h"
#include "graphics/Camera.h"
#include "graphics/GraphicsMesh.h"
#include "graphics/MeshInstance.h"
#include "graphics/Renderer.h"
#include "graphics/Scene.h"
#include "graphics/SunLight.h"
#include "system/Random.h"
#include "video/Context.h"
#include "video/Device.h"

namespace {

using Node = Graphics::GraphicsMesh::Node;
using Shape = Graphics::GraphicsMesh::Shape;

// Owns everything the benchmark draws. Instances point at the meshes and at the walk, and the
// scene at instances and the sun, all by plain address, so a Town must stay where it was built.
// Members are destroyed in reverse order of declaration, so the scene goes first and the meshes
// last.
struct Town {
    Graphics::GraphicsMesh person, house, barn;
    std::vector<std::unique_ptr<Graphics::GraphicsMesh>> chunks;
    Graphics::AnimationGroup walk;
    std::vector<std::unique_ptr<Graphics::MeshInstance>> instances;
    // Non-owning pointers to the people among the instances, the only ones that need an update
    // each frame. They stay valid while the instances vector grows, because only the owning
    // pointers move and not the objects.
    std::vector<Graphics::MeshInstance*> walkers;
    Graphics::SunLight sun;
    Graphics::Scene scene;

    Town() {
        System::String error;
        // A person: six parts on six nodes, as the game's characters.
        std::vector<Node> nodes(7);
        const char* names[] = {"root", "legL", "legR", "body", "armL", "armR", "tool"};
        // Each entry is the index of the node's parent, with -1 for the root, and a parent comes
        // before its children. The tool (6) hangs from armR (5), that from the body (3), and that
        // from the root (0).
        const int parents[] = {-1, 0, 0, 0, 3, 3, 5};
        for (int i = 0; i < 7; ++i) {
            nodes[size_t(i)].name = names[i];
            nodes[size_t(i)].parent = parents[i];
            nodes[size_t(i)].position = Math::Vector3(0, 0, i == 0 ? 0.0f : 0.5f);
        }
        std::vector<Shape> parts(6);
        // Parts go on nodes 0 to 5, so node 6, the tool, has no shape of its own.
        for (int i = 0; i < 6; ++i) {
            parts[size_t(i)].node = i;
            parts[size_t(i)].size = Math::Vector3(0.2f, 0.2f, 0.5f);
        }
        person.Build(nodes, parts, error);
        Graphics::Animation cycle;
        cycle.name = "walk";
        cycle.duration = System::Time::FromSeconds(1.0);
        cycle.looping = true;
        for (const char* n : {"legL", "legR", "armL", "armR"}) {
            Graphics::AnimationSwing swing;
            // A swing finds its node by name, so these strings must match the names given to the
            // nodes above.
            swing.node = n;
            swing.angle = 25;
            cycle.swings.push_back(swing);
        }
        walk.Add(cycle, error);
        // Two kinds of building: walls and a roof.
        Node root;
        // This single node serves the house, the barn and every ground chunk.
        root.name = "root";
        Shape walls, roof;
        walls.size = Math::Vector3(3, 3, 2);
        roof.kind = Graphics::GraphicsMesh::ShapePrism;
        roof.position = Math::Vector3(0, 0, 2);
        roof.size = Math::Vector3(3.2f, 3.2f, 1.2f);
        house.Build({root}, {walls, roof}, error);
        // The braces copied the shapes for the house, so both can be changed and used again for
        // the barn. The roof's height follows the walls: 2 for the house, 3 here.
        walls.size = Math::Vector3(5, 4, 3);
        roof.position = Math::Vector3(0, 0, 3);
        barn.Build({root}, {walls, roof}, error);
        // The ground: 16 x 16 chunks of 32 x 32 flat cells.
        for (int cy = 0; cy < 16; ++cy)
            for (int cx = 0; cx < 16; ++cx) {
                std::vector<Shape> cells;
                cells.reserve(32 * 32);
                for (int y = 0; y < 32; ++y)
                    for (int x = 0; x < 32; ++x) {
                        Shape cell;
                        cell.kind = Graphics::GraphicsMesh::ShapeQuad;
                        cell.colour = 0xFF407030u;
                        // Positions are local to the chunk and run from 0.5 to 31.5. The
                        // instance's transform adds 32 per chunk, so the last cell of chunk 15
                        // lies at 480 + 31.5 = 511.5 on the map.
                        cell.position = Math::Vector3(x + 0.5f, y + 0.5f, 0);
                        cell.size = Math::Vector3(1, 1, 0);
                        cells.push_back(cell);
                    }
                auto chunk = std::make_unique<Graphics::GraphicsMesh>();
                chunk->Build({root}, cells, error);
                auto instance = std::make_unique<Graphics::MeshInstance>();
                // The instance and the scene take raw addresses before ownership moves into the
                // vectors below. Moving a unique_ptr leaves its object in place, so those
                // addresses hold.
                instance->SetMesh(chunk.get());
                instance->SetTransform(Math::Transform::FromTranslation(Math::Vector3(cx * 32.0f, cy * 32.0f, 0)));
                scene.AddObject(instance.get());
                instances.push_back(std::move(instance));
                chunks.push_back(std::move(chunk));
            }
        // A fixed seed repeats the same sequence of draws on each run. Buildings and people share
        // it, so an extra draw for a building shifts all that follow.
        System::Random random(5);
        for (int i = 0; i < 1000; ++i) {
            auto b = std::make_unique<Graphics::MeshInstance>();
            // Multiples of three become barns: i = 0, 3, up to 999 gives 334 barns and 666 houses.
            b->SetMesh(i % 3 ? &house : &barn);
            b->SetTransform(Math::Transform::FromYawPitchOffset(
                random.RandFloat() * 360, 0, Math::Vector3(random.RandFloat() * 512, random.RandFloat() * 512, 0)));
            scene.AddObject(b.get());
            instances.push_back(std::move(b));
        }
        for (int i = 0; i < 2000; ++i) {
            auto p = std::make_unique<Graphics::MeshInstance>();
            p->SetMesh(&person);
            p->SetTransform(Math::Transform::FromTranslation(
                Math::Vector3(random.RandFloat() * 512, random.RandFloat() * 512, 0)));
            // Each walker gets its own random time against the one-second cycle, so the crowd does
            // not move in one phase.
            p->PlayAnimation(&walk, 0, System::Time::FromSeconds(random.RandFloat()), System::Time(), 1.0f);
            scene.AddObject(p.get());
            // The raw pointer has to be taken before the move on the next line, which leaves p
            // null.
            walkers.push_back(p.get());
            instances.push_back(std::move(p));
        }
        sun.Set(Math::Vector3(0.3f, 0.4f, -0.8f), Math::Vector4(1, 1, 1, 1), Math::Vector4(0.3f, 0.3f, 0.3f, 1));
        scene.AddGlobalObject(&sun);
    }
};

// Argument 0 keeps the window pointer null and draws through the headless device; argument 1 opens
// an OpenGL window first. Both then run the same loop over the same town.
void BM_DrawTownFrame(benchmark::State& state) {
    std::unique_ptr<Sdl::SdlBackend> window;
    if (state.range(0) == 1) {
        std::string error;
        Sdl::SdlBackend::Options options;
        options.width = 1280;
        options.height = 720;
        // Waiting for the display would otherwise be counted as frame time.
        options.verticalSync = false;
        options.frameCap = 0;
        options.audio = false;
        window = Sdl::SdlBackend::Create(options, error);
        if (!window) {
            // SkipWithError only marks the run as failed, so the return is what keeps the rest
            // from running without a window.
            state.SkipWithError(("no display for OpenGL: " + error).c_str());
            return;
        }
        // The backend is installed before the town, the renderer and the device lookup below, so
        // none of them starts under another one.
        window->Install();
    }
    {
        Town town;
        Graphics::Renderer renderer;
        // High over the map's south edge, looking north and down: the whole town in view.
        Math::Transform3 eye(Math::Transform::FromYawPitchOffset(0, -40, Math::Vector3(256, -250, 300)));
        // The farthest ground corners are about 858 units from the eye (256 across, 762 along, 300
        // down), well within the 2000 given here.
        Graphics::Camera camera(Volume::Frustum(1.0f, 2000.0f, 90.0f, 60.0f), eye, true);
        Video::Device& device = Video::Device::Get();
        Video::Context& context = device.GetContext();
        const System::Time step = System::Time::FromTicks(System::Time::TicksPerSecond / 60);
        for (auto _ : state) {
            // Advancing the walkers is kept out of the measure, yet it must happen each frame so
            // that the poses drawn keep changing.
            state.PauseTiming();
            for (Graphics::MeshInstance* p : town.walkers) p->Update(step);
            state.ResumeTiming();
            context.Reset();
            context.Clear(Video::ClearColour | Video::ClearDepth, 0xFF8090A0u, 1.0f, 0);
            renderer.Draw(context, 1.0f, town.scene, camera);
            // Present is inside the timed part, so the figure covers handing the frame over as
            // well as preparing it.
            device.Present();
        }
        // The counters are read once after the loop and are not divided by the iterations. This
        // has to stay inside the block, where the renderer still exists.
        state.counters["draw_calls"] = renderer.GetCounters().drawCalls;
        state.counters["triangles"] = renderer.GetCounters().triangles;
        state.counters["items"] = renderer.GetCounters().items;
        state.counters["culled"] = renderer.GetCounters().culled;
        state.SetLabel(window ? "opengl" : "headless");
    }
    // The block above has ended, so the town and the renderer are already gone when the backend is
    // released. In the headless case the pointer is null and this does nothing.
    window.reset();
}
BENCHMARK(BM_DrawTownFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
