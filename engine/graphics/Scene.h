#pragma once
// The set of geometries that are drawn. Objects are added for an id and removed by it;
// global objects (terrain, sun, sky, weather) are kept apart and drawn first. Ids carry a
// reuse count, so removing by a stale id does nothing. The scene does not own its objects.
#include <vector>

#include "system/Types.h"

namespace Graphics {

class Geometry;

class Scene {
public:
    static constexpr uint32 InvalidId = 0xFFFFFFFFu;

    Scene() = default;
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The id of the added object; InvalidId for null or an object already in a scene.
    uint32 AddObject(Geometry* geometry);
    // Removes the object of that id; an unknown or stale id is ignored.
    void RemoveObject(uint32 id);
    Geometry* GetObject(uint32 id) const;
    int32 GetObjectCount() const { return m_liveCount; }

    // False for null or an object already in a scene.
    bool AddGlobalObject(Geometry* geometry);
    void RemoveGlobalObject(Geometry* geometry);
    int32 GetGlobalObjectCount() const { return static_cast<int32>(m_globals.size()); }
    Geometry* GetGlobalObject(int32 index) const { return m_globals[index]; }

    // End of frame: every object's current state becomes the start of the next frame.
    void Clean();

    // Visits the global objects in the order they were added, then the objects by id slot.
    template <class F>
    void ForEach(F&& visit) const {
        for (Geometry* g : m_globals) visit(g);
        for (Geometry* g : m_slots)
            if (g) visit(g);
    }

    // Any geometry leaving its scene (on removal or destruction) comes through here.
    void Forget(Geometry* geometry);

private:
    std::vector<Geometry*> m_globals;
    std::vector<Geometry*> m_slots;
    std::vector<uint32> m_generations;
    std::vector<uint32> m_free;   // free slots, reused last-freed first
    int32 m_liveCount = 0;
};

}  // namespace Graphics
