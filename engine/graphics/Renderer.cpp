/*
 * Turns a scene into draw calls, once per call to Draw. Draw stores the camera's frustum and finds
 * the sun, then Gather has each geometry hand in its items through AddDrawItem and sorts them, and
 * DrawItems walks the sorted list. Geometries may test themselves with IsOutside while Gather
 * runs, so the frustum has to be set before it. The list keeps its unowned pointers after the
 * frame, until the next Gather clears it.
 */
#include "graphics/Renderer.h"

#include <algorithm>

#include "graphics/Geometry.h"
#include "graphics/GraphicsLimits.h"
#include "graphics/Material.h"
#include "graphics/Scene.h"
#include "graphics/SunLight.h"
#include "video/Context.h"

namespace Graphics {

Renderer::Renderer() = default;

void Renderer::AddDrawItem(Geometry* geometry, const MaterialInstance* material, int32 layer, int32 id,
                           float depthBias, float scale, int32 count, void* data, int32 extra) {
    // Items beyond the limit are dropped silently. Scene visits global objects first, so the slots
    // go to them before the others.
    if (!geometry || m_items.size() >= size_t(Limits::MaxDrawItems)) return;
    DrawItem item;
    item.geometry = geometry;
    item.material = material;
    item.layer = layer;
    item.id = id;
    item.depthBias = depthBias;
    item.scale = scale;
    item.count = count;
    item.data = data;
    item.extra = extra;
    item.sortValue = geometry->GetSortValue();
    item.batchKey = geometry->GetBatchKey(id);
    // The index before the push is unique within one Gather, so the comparison there never ties.
    item.order = static_cast<uint32>(m_items.size());
    m_items.push_back(item);
}

bool Renderer::IsOutside(const Volume::Box& worldBox) const {
    // A geometry without bounds has not said where it is: draw it rather than lose it.
    if (worldBox.IsEmpty()) return false;
    return m_cullFrustum.TestBox(worldBox) == Volume::Frustum::Outside;
}

void Renderer::Gather(Scene& scene, int32 shader) {
    m_items.clear();
    m_shader = shader;
    scene.ForEach([&](Geometry* g) {
        if (shader == ShaderMain) ++m_counters.objects;
        g->AddDrawItems(scene, *this);
    });
    // Layers first, then the geometries' sort values, then arrival: a stable, repeatable order.
    std::sort(m_items.begin(), m_items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        // Equal batch keys end up adjacent only within the same layer and sort value.
        if (a.sortValue != b.sortValue) return a.sortValue < b.sortValue;
        if (a.batchKey != b.batchKey) return a.batchKey < b.batchKey;
        return a.order < b.order;
    });
}

void Renderer::DrawItems(Video::Context& context, float interpolation, const Camera& camera) {
    const MaterialInstance* last = nullptr;
    bool first = true;
    for (size_t i = 0; i < m_items.size();) {
        const DrawItem& item = m_items[i];
        // A null material equals the initial value of last, so first makes the opening run count.
        // Materials A, A, B, A give three batches.
        if (first || item.material != last) ++m_counters.batches;
        first = false;
        last = item.material;
        size_t end = i + 1;
        // Key 0 opts out of batching. Three neighbours with one key, layer and material but ids 0,
        // 0, 1 become a run of two and a single draw.
        if (item.batchKey != 0)
            while (end < m_items.size() && m_items[end].batchKey == item.batchKey &&
                   m_items[end].material == item.material && m_items[end].id == item.id &&
                   m_items[end].layer == item.layer)
                ++end;
        // Each item starts from its material's state and no vertex layout: a drawable that does
        // not set them itself (ground, weather) draws with its own material, never with what
        // the drawable before it left behind.
        MaterialInstance::Setup(item.material, context, Video::ProgramStandard);
        context.SetVertexLayout(Video::LayoutNone);
        if (end - i > 1) {
            m_batch.clear();
            for (size_t k = i; k < end; ++k) m_batch.push_back(m_items[k].geometry);
            item.geometry->DrawInstances(context, camera, item.material, interpolation, item.id, m_batch);
            // The run's first item is not counted: five items drawn together add 4.
            m_counters.instanced += static_cast<int32>(end - i - 1);
        } else {
            item.geometry->Draw(context, camera, item.material, interpolation, item.id, item.count, item.extra);
        }
        i = end;
    }
}

void Renderer::Draw(Video::Context& context, float interpolation, Scene& scene, const Camera& camera) {
    m_counters = Counters();
    // The context's totals run on across calls, so the difference from this snapshot is what this
    // call drew.
    Video::Context::Stats before = context.GetStats();
    m_cullCamera = camera;
    m_cullFrustum = camera.GetWorldFrustum();
    m_sun = nullptr;
    for (int32 i = 0; i < scene.GetGlobalObjectCount() && !m_sun; ++i)
        m_sun = dynamic_cast<const SunLight*>(scene.GetGlobalObject(i));
    context.SetCamera(camera.GetCameraToWorldMatrix(), camera.GetProjection());
    if (m_sun) context.SetSun(m_sun->GetDirection(), m_sun->GetColour(), m_sun->GetAmbient());

    Gather(scene, ShaderMain);
    m_counters.items = static_cast<int32>(m_items.size());
    DrawItems(context, interpolation, camera);
    m_shader = ShaderMain;

    const Video::Context::Stats& after = context.GetStats();
    m_counters.drawCalls = after.drawCalls - before.drawCalls;
    m_counters.triangles = after.triangles - before.triangles;
    m_counters.vertices = after.vertices - before.vertices;
}

}  // namespace Graphics
