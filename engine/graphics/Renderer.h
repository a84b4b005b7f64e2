#pragma once
// Draws a scene through a camera: every object hands in its draw items (culled against the
// camera), the items are sorted by layer, sort value and material, and each is drawn by its
// geometry. Counters of the last frame are kept for the debug panel and tests.
#include <vector>

#include "graphics/Camera.h"
#include "system/Types.h"
#include "volume/Frustum.h"

namespace Video { class Context; }

namespace Graphics {

class Geometry;
class MaterialInstance;
class Scene;
class SunLight;

class Renderer {
public:
    // Passes the renderer gathers items for (GetShader while AddDrawItems runs).
    enum Shader : int32 { ShaderMain = 0, ShaderShadow = 1 };
    // Items draw in increasing layer. Drawables pick their own (the terrain uses 1 to 3 and
    // its water 0x3900 and up, status icons 0x8000, weather 0xFFFF); the engine's own
    // drawables use these.
    enum Layer : int32 { LayerOpaque = 0, LayerBlended = 0x7000, LayerOutline = 0x7800 };

    struct DrawItem {
        Geometry* geometry = nullptr;
        const MaterialInstance* material = nullptr;
        int32 layer = 0;
        int32 id = 0;
        float depthBias = 0;
        float scale = 1;
        int32 count = 1;
        void* data = nullptr;
        int32 extra = 0;
        int32 sortValue = 0;
        uint64 batchKey = 0;   // equal keys draw together (Geometry::GetBatchKey)
        uint32 order = 0;      // arrival order, keeps the sort stable
    };

    struct Counters {
        int32 objects = 0;      // objects asked for items
        int32 items = 0;        // items drawn in the main pass
        int32 shadowItems = 0;  // items drawn in the shadow pass
        int32 culled = 0;       // objects whose bounds lay outside the view
        int32 drawCalls = 0;
        int32 triangles = 0;
        int32 vertices = 0;
        int32 batches = 0;      // runs of items sharing a material
        int32 instanced = 0;    // items drawn as instances of another
    };

    Renderer();

    // Draws the scene; interpolation places moving objects between the frame's start (0)
    // and their current state (1).
    void Draw(Video::Context& context, float interpolation, Scene& scene, const Camera& camera);

    // Called by geometries from AddDrawItems.
    void AddDrawItem(Geometry* geometry, const MaterialInstance* material, int32 layer, int32 id, float depthBias,
                     float scale, int32 count, void* data, int32 extra);
    int32 GetShader() const { return m_shader; }
    const Camera& GetCullCamera() const { return m_cullCamera; }
    // The view volume in world space.
    const Volume::Frustum& GetCullFrustum() const { return m_cullFrustum; }
    // True when a world box lies wholly outside the view.
    bool IsOutside(const Volume::Box& worldBox) const;
    // Geometries that skipped themselves as outside the view say so, for the counters.
    void NoteCulled() { ++m_counters.culled; }

    // The shadow-quality setting. Kept for the options; no shadow pass is drawn yet (image
    // targets exist now, but nothing samples a shadow map).
    void SetQuality(int32 quality) { m_quality = quality; }
    int32 GetQuality() const { return m_quality; }

    const SunLight* GetSunLight() const { return m_sun; }
    const Counters& GetCounters() const { return m_counters; }
    const std::vector<DrawItem>& GetLastItems() const { return m_items; }

private:
    void Gather(Scene& scene, int32 shader);
    void DrawItems(Video::Context& context, float interpolation, const Camera& camera);

    std::vector<DrawItem> m_items;
    std::vector<Geometry*> m_batch;   // scratch, kept between frames
    Camera m_cullCamera;
    Volume::Frustum m_cullFrustum;
    const SunLight* m_sun = nullptr;
    int32 m_shader = ShaderMain;
    int32 m_quality = 1;
    Counters m_counters;
};

}  // namespace Graphics
