/*
 * Implements the entity services on plain public fields, so a test sets up the answers and then
 * inspects what was recorded. Queries look up maps and fall back to a default when there is no
 * entry, while structure, decal and abort calls only change counters and lists. Cell maps are
 * keyed by row * mapSize + column, so mapSize has to be set before they are filled. Constructing
 * the object makes it the current service and destroying it leaves none, so it should outlive the
 * components that use it.
 */
#pragma once
// The running game as the presentation components see it: real engine scenes, a small map whose
// ground is flat at height 0, footprints and storages assigned per entity, and recorded terrain
// and structure calls.
#include <map>
#include <string>
#include <vector>

#include "audio/Scene.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityServices.h"
#include "graphics/Scene.h"
#include "math/Transform.h"
#include "picking/Scene.h"
#include "system/Random.h"

namespace EntityTest {

class FakeWorld : public EntityServices {
public:
    FakeWorld() { SetCurrent(this); }
    ~FakeWorld() override { SetCurrent(nullptr); }

    // The scenes are members, so these pointers stay owned by the world and are valid only as long
    // as it is.
    Graphics::Scene* GetGraphicsScene() override { return &graphics; }
    Picking::Scene* GetPickingScene() override { return &picking; }
    Audio::Scene* GetAudioScene() override { return &audio; }
    System::Random* GetRandom() override { return &random; }

    int32 GetMapSize() const override { return mapSize; }
    Math::Vector3 GetSurfacePoint(const Math::Vector3& p) override { return Math::Vector3(p.x, p.y, groundHeight); }
    // Mesh and transform are ignored. With countCells, each cell of the w by h rectangle gains
    // one: column 3, row 2, width 2, height 1 on a 64 map raises keys 131 and 132. A handle is
    // returned either way.
    uint32 AddStructureMesh(const Picking::PickingMesh*, const Math::Transform&, int32 c, int32 r, int32 w, int32 h,
                            bool countCells) override {
        if (countCells)
            for (int32 y = r; y < r + h; ++y)
                for (int32 x = c; x < c + w; ++x) ++meshCounts[y * mapSize + x];
        return nextHandle++;
    }
    // Works from the rectangle, not the handle, so it must match the one that was added. Cells
    // that drop back to 0 keep their map entry, so compare values rather than the size of the map.
    void RemoveStructureMesh(uint32, int32 c, int32 r, int32 w, int32 h) override {
        for (int32 y = r; y < r + h; ++y)
            for (int32 x = c; x < c + w; ++x) --meshCounts[y * mapSize + x];
    }
    int32 GetCellType(int32 column, int32 row) override {
        auto it = cellTypes.find(row * mapSize + column);
        return it == cellTypes.end() ? 2 : it->second;
    }
    ComponentEntity* GetCellObject(int32 column, int32 row) override {
        auto it = cellObjects.find(row * mapSize + column);
        return it == cellObjects.end() ? nullptr : it->second;
    }
    // Without a material nothing is recorded and the slot is -1. Otherwise the decal goes into two
    // records: decals keeps everything ever added, liveDecals only what has not been removed.
    // Slots are not reused.
    int32 AddDecal(const TerrainDecal& decal) override {
        if (!decal.material) return -1;
        decals.push_back(decal);
        liveDecals[nextDecal] = decal;
        return nextDecal++;
    }
    void RemoveDecal(int32 slot) override { liveDecals.erase(slot); }
    void GetCellTriangles(int32 c, int32 r, Math::Vector3 points[6]) override {
        // Puts the world origin at the middle of the map: with mapSize 64, column 0 starts at x =
        // -32 and column 33 covers x from 1 to 2.
        const float half = static_cast<float>(mapSize / 2);
        const Math::Vector3 a(c - half, r - half, 0), b(c + 1 - half, r - half, 0), d(c - half, r + 1 - half, 0),
            e(c + 1 - half, r + 1 - half, 0);
        // Two triangles that share the diagonal from a to e.
        const Math::Vector3 tri[6] = {a, b, e, a, e, d};
        for (int32 i = 0; i < 6; ++i) points[i] = tri[i];
    }
    float GetTemperature() override { return temperature; }
    bool IsStatusIconEnabled() override { return iconsEnabled; }
    bool IsWorldDrawn() const override { return worldDrawn; }
    int32 GetStatusIconOpacity() override { return iconOpacity; }
    bool GetFootprint(const ComponentEntity& e, Footprint& out) override {
        auto it = footprints.find(&e);
        if (it == footprints.end()) return false;
        out = it->second;
        return true;
    }
    // Having an entry in parts is enough, even one with an empty list.
    bool IsMultiObject(const ComponentEntity& e) override { return parts.count(&e) != 0; }
    int32 GetPartCount(const ComponentEntity& e) override {
        auto it = parts.find(&e);
        return it == parts.end() ? 0 : static_cast<int32>(it->second.size());
    }
    // There is no range check: the entity needs an entry in parts, and i must lie between 0 and
    // GetPartCount - 1.
    ComponentEntity* GetPart(const ComponentEntity& e, int32 i) override { return parts[&e][static_cast<size_t>(i)]; }
    bool GetStorage(const ComponentEntity& e, Collection::Array<StoredGoods>& entries, int32& capacity) override {
        auto it = storages.find(&e);
        if (it == storages.end()) return false;
        // Emptied only once a storage is found, so a false result leaves the caller's array and
        // capacity untouched.
        entries.SetCount(0);
        for (const StoredGoods& g : it->second.entries) entries.Append(g);
        capacity = it->second.capacity;
        return true;
    }
    int32 GetSpacePerUnit(const ComponentDescription& item) override {
        auto it = spacePerUnit.find(&item);
        return it == spacePerUnit.end() ? 1 : it->second;
    }
    void AbortActionsOn(ComponentEntity& e) override { aborted.push_back(&e); }

    struct Storage {
        std::vector<StoredGoods> entries;
        int32 capacity = 0;
    };

    Graphics::Scene graphics;
    Picking::Scene picking;
    Audio::Scene audio;
    // The fixed seed gives the same sequence on every run.
    System::Random random{1234};
    int32 mapSize = 64;
    float groundHeight = 0;
    std::map<int32, int32> meshCounts;
    std::map<int32, int32> cellTypes;
    std::map<int32, ComponentEntity*> cellObjects;
    std::vector<TerrainDecal> decals;
    std::map<int32, TerrainDecal> liveDecals;
    float temperature = 60;
    bool iconsEnabled = true;
    bool worldDrawn = true;
    int32 iconOpacity = 100;
    // Keyed by address, and entries stay until the test erases them, so an entity later created at
    // the same address would pick up the old one.
    std::map<const ComponentEntity*, Footprint> footprints;
    std::map<const ComponentEntity*, std::vector<ComponentEntity*>> parts;
    std::map<const ComponentEntity*, Storage> storages;
    std::map<const ComponentDescription*, int32> spacePerUnit;
    std::vector<ComponentEntity*> aborted;
    uint32 nextHandle = 1;
    int32 nextDecal = 0;
};

}  // namespace EntityTest
