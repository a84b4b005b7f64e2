#pragma once
// Doubles for the services the map asks of the rest of the game, and a map built from a picture.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/world/Map.h"
#include "io/Serializer.h"
#include "picking/PickingMesh.h"

namespace WorldTest {

// Opaque entity tokens: the map only stores and compares the pointers.
inline ComponentEntity* Entity(int index) {
    // Each index yields a distinct address inside one shared array, so equal indices give equal
    // pointers in every test. Valid indices are 0 to 63, and nothing may be read through the
    // pointer, as no entity lives there.
    static char storage[64];
    return reinterpret_cast<ComponentEntity*>(&storage[index]);
}
inline const ComponentDescription* Template(int index) {
    static char storage[16];
    return reinterpret_cast<const ComponentDescription*>(&storage[index]);
}

// Terrain as a height and a normal z per cell (by the map's own cell rule).
class FakeGround : public MapGround {
public:
    explicit FakeGround(int32 size) : size(size), heights(size_t(size) * size, 0.0f), normalZ(size_t(size) * size, 1.0f) {}
    int32 CellOf(float x, float y) const {
        // World origin lies at the middle of the map, with size / 2 rounded down: on a side of 13,
        // x = 0 falls in column 6 and x = -6 in column 0. Positions off the map clamp to the
        // nearest edge cell.
        int32 c = std::clamp(int32(x + float(size / 2)), 0, size - 1);
        int32 r = std::clamp(int32(y + float(size / 2)), 0, size - 1);
        return c + size * r;
    }
    float RayDown(float x, float y, Math::Vector3* normal) override {
        ++rayDowns;
        int32 cell = CellOf(x, y);
        if (normal) {
            // The normal tilts along x only and keeps unit length: a normal z of 0.6 gives (0.8,
            // 0, 0.6). The max keeps the root's argument from going negative if a test sets a
            // value beyond 1.
            float nz = normalZ[cell];
            *normal = Math::Vector3(std::sqrt(std::max(0.0f, 1 - nz * nz)), 0, nz);
        }
        return heights[cell];
    }
    // Writes are only recorded; heights stays as it was, so a later RayDown does not see them.
    void SetVertexHeight(float x, float y, float h) override { vertexWrites.push_back({x, y, h}); }
    void RebuildGroundOverlays(Map&) override { ++overlayRebuilds; }
    // A test that changes heights and notes it in GroundChanges, as the terrain does, says so.
    bool NotesHeightChanges() const override { return notesChanges; }

    int32 size;
    std::vector<float> heights;
    std::vector<float> normalZ;
    std::vector<Math::Vector3> vertexWrites;
    int overlayRebuilds = 0;
    int rayDowns = 0;
    bool notesChanges = false;
};

class FakeEntities : public MapEntities {
public:
    void RemoveEntity(ComponentEntity* e) override { removed.push_back(e); }
    // The answer depends on the occupant alone; with displaceable empty, nothing may be displaced.
    bool MayDisplace(ComponentEntity* occupant, ComponentEntity*) override {
        return std::find(displaceable.begin(), displaceable.end(), occupant) != displaceable.end();
    }
    bool IsNaturalResource(ComponentEntity* e) override {
        return std::find(resources.begin(), resources.end(), e) != resources.end();
    }
    const ComponentDescription* GetTemplate(ComponentEntity* e) override {
        auto it = templates.find(e);
        return it == templates.end() ? nullptr : it->second;
    }
    bool GetFootprint(ComponentEntity* e, int32& x, int32& y, int32& w, int32& h) override {
        auto it = footprints.find(e);
        // An entity without an entry leaves the four outputs untouched.
        if (it == footprints.end()) return false;
        x = it->second[0], y = it->second[1], w = it->second[2], h = it->second[3];
        return true;
    }
    // Entities save as their token index + 1 (0 for none), templates likewise.
    void SerializeEntity(IO::Serializer& s, ComponentEntity*& e) override {
        // Subtracting as char pointers gives the token's index, so Entity(5) is saved as 6 and
        // null as 0.
        int32 id = e ? int32(reinterpret_cast<char*>(e) - reinterpret_cast<char*>(Entity(0))) + 1 : 0;
        s.Serialize(id);
        // An id outside 1 to 64 reads back as null; the bound must match the size of the storage
        // in Entity.
        if (s.IsReading()) e = id > 0 && id <= 64 ? Entity(id - 1) : nullptr;
    }
    void SerializeTemplate(IO::Serializer& s, const ComponentDescription*& d) override {
        int32 id = d ? int32(reinterpret_cast<const char*>(d) - reinterpret_cast<const char*>(Template(0))) + 1 : 0;
        s.Serialize(id);
        // The limit of 16 follows the storage in Template, which is smaller than the one for
        // entities.
        if (s.IsReading()) d = id > 0 && id <= 16 ? Template(id - 1) : nullptr;
    }

    std::vector<ComponentEntity*> removed;
    std::vector<ComponentEntity*> displaceable;
    std::vector<ComponentEntity*> resources;
    std::map<ComponentEntity*, const ComponentDescription*> templates;
    std::map<ComponentEntity*, std::array<int32, 4>> footprints;
};

class FakeRoads : public MapRoadJobs {
public:
    struct Job {
        int32 cell, value, level, ground, type;
    };
    void AddRoadJob(int32 cell, int32 value, const RawMaterialDescription*, int32 level, int32 ground, int32 type) override {
        jobs.push_back({cell, value, level, ground, type});
    }
    // Hands over the oldest job for the cell and removes it, so a second job on the same cell
    // needs another call. Without a match the outputs keep their values.
    bool TakeRoadJob(int32 cell, int32& level, int32& ground, int32& type) override {
        for (size_t i = 0; i < jobs.size(); ++i)
            if (jobs[i].cell == cell) {
                level = jobs[i].level, ground = jobs[i].ground, type = jobs[i].type;
                jobs.erase(jobs.begin() + long(i));
                return true;
            }
        return false;
    }
    std::vector<Job> jobs;
};

class FakeTown : public MapTown {
public:
    void AddWaterPair(int32 land, int32 water) override { pairs.push_back({land, water}); }
    std::vector<std::pair<int32, int32>> pairs;
};

// Heights that classify as each picture character: '.' open (2), ',' shallow (7), '~' deep (8),
// 'r' rough (10), '^' steep (6). Other characters are set after classification: '#' blocked (5),
// '=' road (0), 's' slow (3), 'f' ford (9), 'p' path (11).
struct World {
    std::unique_ptr<FakeGround> ground;
    FakeEntities entities;
    FakeRoads roads;
    FakeTown town;
    std::unique_ptr<Map> map;

    int32 Cell(int32 column, int32 row) const { return map->CellIndex(column, row); }
};

inline std::unique_ptr<World> MakeWorld(const std::vector<std::string>& picture) {
    // The World is on the heap because the map receives addresses of its members, which must not
    // change when the result is returned.
    auto w = std::make_unique<World>();
    // The number of rows sets the side of the square map. Shorter rows are filled up with open
    // ground, so "" is a fully open row, and characters past the side are ignored.
    int32 size = int32(picture.size());
    w->ground = std::make_unique<FakeGround>(size);
    for (int32 r = 0; r < size; ++r)
        for (int32 c = 0; c < size; ++c) {
            char ch = c < int32(picture[r].size()) ? picture[r][c] : '.';
            float h = 0;
            if (ch == ',') h = -0.5f;
            else if (ch == '~') h = -2.0f;
            else if (ch == 'r') h = 1.0f;
            else if (ch == '^') h = 3.0f;
            // Characters without a height of their own, such as '#', stay at 0 here and get their
            // type in the second pass.
            w->ground->heights[size_t(c + size * r)] = h;
        }
    w->map = std::make_unique<Map>();
    MapServices services;
    services.ground = w->ground.get();
    services.entities = &w->entities;
    services.roads = &w->roads;
    services.town = &w->town;
    w->map->SetServices(services);
    // Services and heights have to be in place by now, since the cells are classified from the
    // ground.
    w->map->Init(size);
    for (int32 r = 0; r < size; ++r)
        for (int32 c = 0; c < size; ++c) {
            char ch = c < int32(picture[r].size()) ? picture[r][c] : '.';
            // 255 means no override, leaving the cell with the type its height gave it.
            uint8 t = 255;
            if (ch == '#') t = CellType::Blocked;
            else if (ch == '=') t = CellType::Road0;
            else if (ch == 's') t = CellType::Slow;
            else if (ch == 'f') t = CellType::Ford;
            else if (ch == 'p') t = CellType::Path;
            if (t != 255) w->map->SetCellType(w->Cell(c, r), t);
        }
    return w;
}

// An open square map of the given size.
inline std::unique_ptr<World> MakeOpenWorld(int32 size) {
    return MakeWorld(std::vector<std::string>(size_t(size), std::string(size_t(size), '.')));
}

// A flat square deck two units across, centred on its origin (the tests place it).
inline bool MakeSquareDeck(Picking::PickingMesh& deck, System::String& error) {
    Collection::Array<Math::Vector3> vertices;
    for (auto v : {Math::Vector3(-1, -1, 0), Math::Vector3(1, -1, 0), Math::Vector3(1, 1, 0), Math::Vector3(-1, 1, 0)})
        vertices.Append(v);
    Collection::Array<int32> triangles;
    // Two triangles share the diagonal from corner 0 to corner 2, both counter-clockwise when seen
    // from above.
    for (int32 i : {0, 1, 2, 0, 2, 3}) triangles.Append(i);
    return deck.AddMesh(vertices, triangles, error);
}

}  // namespace WorldTest
