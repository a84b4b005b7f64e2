#pragma once
// What the map asks of the rest of the game. The game session wires these to the terrain, the
// structure picking scene, the entity manager, the work manager and the town registry; tests
// give doubles. A missing service is skipped (flat ground at height 0, no jobs, ...).
#include <atomic>

#include "math/Vector3.h"
#include "system/Types.h"

namespace IO { class Serializer; }
class ComponentEntity;
class ComponentDescription;
class RawMaterialDescription;
class Map;

// Raised by every change to what the ground work finds under a point (terrain heights, floors
// laid or taken up, paths made or unmade), in any map of the process: a character standing still
// may skip looking at the ground again while it has not moved.
namespace GroundChanges {
inline std::atomic<uint64> count{0};
inline void Note() { count.fetch_add(1, std::memory_order_relaxed); }
inline uint64 Get() { return count.load(std::memory_order_relaxed); }
}  // namespace GroundChanges

// Raised by every change of a cell's type or zone and by every grid made or read, in any map of
// the process: an answer worked out from types and zones holds while the count stands.
namespace CellChanges {
inline std::atomic<uint64> count{0};
inline void Note() { count.fetch_add(1, std::memory_order_relaxed); }
inline uint64 Get() { return count.load(std::memory_order_relaxed); }
}  // namespace CellChanges

// The type of one cell, read again only when the cell, the map or the cell-change count moved:
// a walker asks at every step for the cell it mostly stood in, which on a large map is seldom in
// the cache. Not saved.
class CellTypeMemo {
public:
    uint8 Get(const Map& map, int32 cell) {
        const uint64 changes = CellChanges::Get();
        if (cell != m_cell || &map != m_map || changes != m_changes) return Read(map, cell, changes);
        return m_type;
    }

private:
    uint8 Read(const Map& map, int32 cell, uint64 changes);
    const Map* m_map = nullptr;
    uint64 m_changes = 0;
    int32 m_cell = -1;
    uint8 m_type = 0;
};

// One cell of the ground's heightmap: its corner heights, from which the height of any point over
// it follows. A walker keeps the cell it stands in while no ground change is noted, and works its
// heights out from here as the ground's own ray would, to the bit.
struct GroundCell {
    float offset = 0.0f;   // added to a world coordinate gives the ground's own
    int32 column = -1;     // -1: no cell kept
    int32 row = -1;
    float h00 = 0.0f, h10 = 0.0f, h01 = 0.0f, h11 = 0.0f;
    // The heights a ray from above reaches; a plane outside them answers 0.
    float highest = 0.0f, lowest = 0.0f;

    bool Holds(float x, float y) const {
        return column >= 0 && static_cast<int32>(x + offset) == column && static_cast<int32>(y + offset) == row;
    }
    // The height of the cell's triangle under (x, y) and the plane's slopes, inside the cell.
    float PlaneAt(float x, float y, float& slopeX, float& slopeY) const {
        const float fx = (x + offset) - static_cast<float>(column), fy = (y + offset) - static_cast<float>(row);
        float base;   // the triangle's plane: z = base + slopeX * fx + slopeY * fy
        if (((column + row) & 1) != 0) {
            if (fx >= fy) base = h00, slopeX = h10 - h00, slopeY = h11 - h10;
            else base = h00, slopeX = h11 - h01, slopeY = h01 - h00;
        } else if (fx + fy <= 1.0f) {
            base = h00, slopeX = h10 - h00, slopeY = h01 - h00;
        } else {
            slopeX = h11 - h01, slopeY = h11 - h10;
            base = h11 - slopeX - slopeY;
        }
        return base + slopeX * fx + slopeY * fy;
    }
    bool Reaches(float z) const { return !(z > highest || z < lowest); }
    // What a ray straight down finds over the cell.
    float HeightAt(float x, float y) const {
        float slopeX, slopeY;
        const float z = PlaneAt(x, y, slopeX, slopeY);
        return Reaches(z) ? z : 0.0f;
    }
};

// The terrain under the map.
class MapGround {
public:
    virtual ~MapGround() = default;
    // The heightmap cell under (x, y); false off the heightmap or for a ground that keeps none.
    virtual bool GetGroundCell(float /*x*/, float /*y*/, GroundCell& /*cell*/) const { return false; }
    // True for a ground that notes each change of its heights in GroundChanges; any other is
    // looked at afresh each time.
    virtual bool NotesHeightChanges() const { return false; }
    // The terrain height under (x, y) (a ray from above, straight down); the unit normal of the
    // surface there when asked.
    virtual float RayDown(float x, float y, Math::Vector3* normal) = 0;
    // Stores the height of the terrain vertex under (x, y).
    virtual void SetVertexHeight(float x, float y, float height) = 0;
    // Redraws the road and ground overlays from the cells' ground kinds.
    virtual void RebuildGroundOverlays(Map& map) = 0;
};

// The entities that occupy cells.
class MapEntities {
public:
    virtual ~MapEntities() = default;
    // Takes the entity out of the world (an occupant displaced by a new footprint).
    virtual void RemoveEntity(ComponentEntity* entity) = 0;
    // Whether a footprint of newcomer may displace occupant (natural resources and piles left
    // on a cleared site may go; a building never silently does).
    virtual bool MayDisplace(ComponentEntity* occupant, ComponentEntity* newcomer) = 0;
    virtual bool IsNaturalResource(ComponentEntity* entity) = 0;
    virtual const ComponentDescription* GetTemplate(ComponentEntity* entity) = 0;
    // The entity's footprint rectangle; false when it has none.
    virtual bool GetFootprint(ComponentEntity* entity, int32& x, int32& y, int32& w, int32& h) = 0;
    // Saved references: an entity (null when it does not resolve to an entity) and a template.
    virtual void SerializeEntity(IO::Serializer& s, ComponentEntity*& entity) = 0;
    virtual void SerializeTemplate(IO::Serializer& s, const ComponentDescription*& description) = 0;
};

// Road jobs on the work manager.
class MapRoadJobs {
public:
    virtual ~MapRoadJobs() = default;
    // Registers a road job for the cell, remembering what to restore when it is cancelled.
    virtual void AddRoadJob(int32 cell, int32 jobValue, const RawMaterialDescription* material,
                            int32 savedRoadLevel, int32 savedGroundKind, int32 savedType) = 0;
    // Takes the first job (by id) whose site is the cell; when it is a road job, reads back what
    // it remembered, removes it and returns true.
    virtual bool TakeRoadJob(int32 cell, int32& savedRoadLevel, int32& savedGroundKind, int32& savedType) = 0;
};

// The town's registry of shore cells.
class MapTown {
public:
    virtual ~MapTown() = default;
    virtual void AddWaterPair(int32 landCell, int32 waterCell) = 0;
};

struct MapServices {
    MapGround* ground = nullptr;
    MapEntities* entities = nullptr;
    MapRoadJobs* roads = nullptr;
    MapTown* town = nullptr;
};
